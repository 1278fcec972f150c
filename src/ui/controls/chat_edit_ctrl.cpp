#include "ui/controls/chat_edit_ctrl.h"

#include <algorithm>

#include "ui/controls/item_tag_ctrl.h"
#include "ui/language.h"
#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"

namespace {

// The text length as the player sees it now: the global text input's while
// the control has the focus.
int CurrentLength(const UIEditCtrl& edit) { return edit.GetTextLength(); }

}  // namespace

UIChatEditCtrl::UIChatEditCtrl() { m_history.reserve(kEditHistoryMax); }

UIChatEditCtrl::~UIChatEditCtrl() {
  // The tag buttons are children of this line and go with it.
  if (m_itemTags) m_itemTags->ForgetTags();
}

void UIChatEditCtrl::OnDraw() {
  UIEditCtrl::OnDraw();
  if (!m_itemTags) return;
  m_itemTags->SetTagText(GetText(), m_w);
  m_itemTags->SyncTags();
  if (m_itemTags->GetTags().empty()) m_itemTags.reset();
}

bool UIChatEditCtrl::InsertItemLink(const CItemData* item) {
  const UIControlsHost& host = GetUIControlsHost();
  UIItemLinkInfo info;
  if (!item || !host.describeItem || !host.describeItem(item, &info)) return false;
  if (!m_itemTags) m_itemTags = std::make_unique<UIItemTagOnChat>(this);
  if (!m_itemTags->CanAddTag(info.name, m_w)) {
    if (m_itemTags->GetTags().empty()) m_itemTags.reset();
    return false;
  }
  m_itemTags->SetTagText(GetText(), m_w);
  std::string text;
  m_itemTags->MakeItemTagText(&text, info.name);
  CLanguage* lang = editctrl::Input();
  if (lang && IsFocused()) {
    lang->ClearInput();
    lang->InsertText(text);
    SyncFromInput();
  } else {
    SetText(text.c_str());
    MoveCaretToEnd();
  }
  return m_itemTags->EncodeItemLink(item, kChatTagColour);
}

void UIChatEditCtrl::ClearItemTags() {
  if (m_itemTags) m_itemTags->ClearTags();
  m_itemTags.reset();
}

std::string UIChatEditCtrl::GetChatSendText() {
  const std::string typed = GetText();
  if (m_itemTags && !m_itemTags->GetTagSendText().empty()) return m_itemTags->GetTagSendText();
  return typed;
}

void UIChatEditCtrl::OnLBtnDown(int x, int y) {
  if (!m_disabled) {
    WindowMgr().SetFocus(this);
  }
  // The chat window also sees the click, at the same screen point.
  if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}

void UIChatEditCtrl::PushHistory() {
  if (CurrentLength(*this) == 0) return;
  const std::string line = GetText();  // synchronised when focused
  const int size = static_cast<int>(m_history.size());
  if (m_historyCursor >= size) {
    if (m_history.size() >= kEditHistoryMax) {
      m_history.erase(m_history.begin());
      --m_historyCursor;
    }
    m_history.push_back(line);
    m_historyCursor = static_cast<int>(m_history.size()) - 1;
  } else {
    // A recalled line, perhaps edited, takes the place of the one recalled.
    m_history[static_cast<size_t>(std::max(m_historyCursor, 0))] = line;
  }
  ++m_historyCursor;
  if (m_historyCursor >= static_cast<int>(m_history.size())) {
    SetText("");
  } else {
    SetText(m_history[static_cast<size_t>(m_historyCursor)].c_str());
  }
}

intptr_t UIChatEditCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  const int size = static_cast<int>(m_history.size());
  switch (message) {
    case kMsgUp:
      if (size == 0) return 0;
      if (m_historyCursor >= size) {
        m_stashedLine = GetText();
        m_historyCursor = size;
      }
      if (m_historyCursor > 0) --m_historyCursor;
      SetText(m_history[static_cast<size_t>(m_historyCursor)].c_str());
      OnSetFocus();
      return 0;
    case kMsgDown:
      if (size == 0 || m_historyCursor >= size) return 0;
      ++m_historyCursor;
      SetText(m_historyCursor == size ? m_stashedLine.c_str()
                                      : m_history[static_cast<size_t>(m_historyCursor)].c_str());
      OnSetFocus();
      return 0;
    default:
      return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
  }
}

void UIWhisperEditCtrl::OnSetFocus() {
  UIEditCtrl::OnSetFocus();
  SelectAll();
}

void UIWhisperEditCtrl::OnKillFocus() {
  StoreName();
  SyncFromInput();
  Invalidate();
}

void UIWhisperEditCtrl::SetText(const char* text) {
  UIEditCtrl::SetText(text);
  if (!text || !*text) m_historyCursor = static_cast<int>(m_names.size());
}

void UIWhisperEditCtrl::StoreName() {
  if (CurrentLength(*this) == 0) {
    m_historyCursor = static_cast<int>(m_names.size());
    return;
  }
  const std::string name = GetText();
  for (const std::string& known : m_names) {
    if (known == name) return;
  }
  // At most 30 names, also when the new name follows a recalled one.
  if (m_names.size() >= kEditHistoryMax) m_names.erase(m_names.begin());
  // Either way the new name is the last one and the current one.
  m_names.push_back(name);
  m_historyCursor = static_cast<int>(m_names.size()) - 1;
  SetText(m_names[static_cast<size_t>(m_historyCursor)].c_str());
}

intptr_t UIWhisperEditCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  const int size = static_cast<int>(m_names.size());
  switch (message) {
    case kMsgUp:
      if (size == 0) return 0;
      m_historyCursor = std::min(m_historyCursor, size);
      if (m_historyCursor > 0) --m_historyCursor;
      SetText(m_names[static_cast<size_t>(m_historyCursor)].c_str());
      OnSetFocus();
      return 0;
    case kMsgDown:
      if (size == 0 || m_historyCursor >= size) return 0;
      ++m_historyCursor;
      SetText(m_historyCursor == size ? "" : m_names[static_cast<size_t>(m_historyCursor)].c_str());
      OnSetFocus();
      return 0;
    default:
      return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
  }
}
