#pragma once
// Registers the illustration (78), clan (237), transformation menu (291) and
// warp destination list (308) windows with the window manager.

class UIWindowMgr;

void RegisterPictureWindows(UIWindowMgr& mgr);
