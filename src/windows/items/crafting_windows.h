#pragma once
// The window classes of the crafting windows (79, 80, 81), the repair and
// weapon-refine lists (107, 111) and the refining window (295).

class UIWindowMgr;

void RegisterCraftingWindows(UIWindowMgr& mgr);
