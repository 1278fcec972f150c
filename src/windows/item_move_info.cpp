#include "windows/item_move_info.h"

#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"

UIItemMoveInfo::UIItemMoveInfo() { m_item.Clear(); }
UIItemMoveInfo::~UIItemMoveInfo() = default;

void UIItemMoveInfo::OnMouseHover(int, int) {
  // The tooltip is the whole answer to hovering: no balloon, no state change.
  if (UIWindow* tooltip = MakeWnd(kWndItemMoveTooltip)) {
    tooltip->SendMsg(nullptr, kMsgShowItemMoveInfo, m_itemId, 0, 0, 0);
  }
}

void UIItemMoveInfo::OnMouseLeave() {
  SetWndShow(kWndItemMoveTooltip, false);
  Invalidate();
}
