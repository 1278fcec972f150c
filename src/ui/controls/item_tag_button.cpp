#include "ui/controls/item_tag_button.h"

#include "platform/text_input.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

// The chat window's input line: its descendant with the id 470.
UIEditCtrl* FindChatWindowInput(UIWindow* window) {
  if (!window) return nullptr;
  for (UIWindow* child : window->m_children) {
    if (child->m_id == kChatWndInputEditId && child->GetKind() == kEditKind) return static_cast<UIEditCtrl*>(child);
    if (UIEditCtrl* found = FindChatWindowInput(child)) return found;
  }
  return nullptr;
}

}  // namespace

bool LinkItemIntoFocusedEdit(const CItemData* item) {
  UIWindowMgr& mgr = WindowMgr();
  UIWindow* focus = mgr.GetFocus();
  const UIControlsHost& host = GetUIControlsHost();
  UIItemLinkInfo info;
  if (!item || !focus || focus->GetKind() != kEditKind || !host.describeItem || !host.describeItem(item, &info) ||
      !info.identified)
    return false;
  UIChatEditCtrl* line = nullptr;
  switch (focus->m_id) {
    case kChatLineEditId:
    case kChatWndSecondEditId:
      line = dynamic_cast<UIChatEditCtrl*>(focus);
      break;
    case kChatWndInputEditId:
      line = dynamic_cast<UIChatEditCtrl*>(FindChatWindowInput(mgr.GetWindow(kWndChat)));
      break;
    case kMailBodyEditId:
    case kMegaphoneEditId:
      if (!host.linkItemIntoWindow) return false;
      host.linkItemIntoWindow(focus->m_id, item);
      return true;
    default:
      return false;
  }
  return line && line->InsertItemLink(item);
}

UIItemTagButton::UIItemTagButton() = default;

UIItemTagButton::~UIItemTagButton() = default;

void UIItemTagButton::OnLBtnDown(int x, int y) {
  if (m_disabled) return;
  if (plat::IsModifierDown(plat::kVkShift)) {
    // The focus may be this button's own line; the copy outlives a re-link.
    LinkItemIntoFocusedEdit(m_item.get());
    return;
  }
  if (IsInside(x, y)) {
    m_state = 1;
    if (m_parent)
      m_parent->SendMsg(this, kMsgTextButtonClick, m_id, GetDataValue(), reinterpret_cast<intptr_t>(m_item.get()), 0);
  } else {
    m_state = 0;
  }
  Invalidate();
}

void UIItemTagButton::OnMouseHover(int x, int y) {
  // A name shown whole needs no tooltip.
  if (m_caption == "<" + m_toolTip + ">") return;
  UITextButton::OnMouseHover(x, y);
}
