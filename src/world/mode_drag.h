#pragma once
// The item or skill dragged with the mouse, shared by every item window (a
// group of CGameModeState, reached through Drag(); the state's BeginItemDrag,
// EndItemDrag and DropDragAt change it). Per entry: the map-entry reset ends
// any drag. Main thread only.

#include <cstdint>

#include "ui/ui_window.h"  // DragState

class CModeDrag {
 public:
  DragState m_drag;  // the item or skill dragged with the mouse
  uint8_t m_bItemMoveReady = 1;
  // A replay playing with this set keeps its drag at the end request.
  uint8_t m_bDropAllowed = 0;
};
