#pragma once
// The window classes of the NPC conversation (16 dialogue, 17 menu, 39 warp
// destinations, 56 number input, 100 text input) with the saved layouts of
// 16 and 17, the item choice lists (73, 74, 90, 94, 99), the cart choice
// (95) and the slot machines (91, 196), for the windows library's
// registration; and the item-link road
// into the text input (the item windows' Shift-click on the field 469).

class CItemData;
class UIWindowMgr;

void RegisterNpcWindows(UIWindowMgr& mgr);
// Links the item into the open text input (window 100); nothing when closed.
void LinkItemIntoNpcTextInput(const CItemData* item);
