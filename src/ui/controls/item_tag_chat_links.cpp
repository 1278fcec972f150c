#include "ui/controls/item_tag_chat_links.h"

#include <cstdint>

#include "ui/controls/edit_ctrl.h"
#include "ui/controls/item_tag_button.h"
#include "ui/msg_str.h"

namespace {

constexpr uint32_t kChatTagColour = 0x82F2E1;
constexpr int kTagFontHeight = 12;
constexpr int kMsgUnknownCreator = 581;

bool ShowsUnknownCreator(std::string_view text) {
  const std::string unknown = GetMsgStr(kMsgUnknownCreator);
  return !unknown.empty() && text.find(unknown) != std::string_view::npos;
}

}  // namespace

bool UIItemTagChatLinks::Decode(std::string_view body, std::string* name) {
  return UIEditCtrl::DecodeItemLink(body, name) != nullptr;
}

UIWindow* UIItemTagChatLinks::MakeButton(std::string_view body, const std::string& text) {
  std::string name;
  UIItemPtr item = UIEditCtrl::DecodeItemLink(body, &name);
  if (!item) return nullptr;
  auto* button = new UIItemTagButton();
  button->SetText(text.c_str(), static_cast<int>(kChatTagColour), 0, kTagFontHeight, false, false);
  button->SetToolTip(name.c_str());
  button->m_id = kItemLinkControlId;
  button->Resize(UIWindow::GetTextWidth(text, 0, 0, kTagFontHeight, false) + 1, button->m_h);
  // A made item whose maker's name is not known yet: the maker's character
  // id is card slot 3 shifted left by 16 plus card slot 2, asked for again
  // once names arrive.
  const CItemData* record = item.get();
  UIItemLinkInfo info;
  const UIControlsHost& host = GetUIControlsHost();
  if (ShowsUnknownCreator(text) && host.describeItem && host.describeItem(record, &info)) {
    button->SetCreatorId(
        static_cast<int>((static_cast<uint32_t>(info.cards[3]) << 16) + static_cast<uint32_t>(info.cards[2])));
  }
  button->SetItem(std::move(item));
  return button;
}

void UIItemTagChatLinks::RequestCreatorName(UIWindow* button) {
  auto* tag = dynamic_cast<UIItemTagButton*>(button);
  if (!tag || tag->GetCreatorId() == 0 || !requestCharName) return;
  if (!ShowsUnknownCreator(tag->m_caption)) return;
  requestCharName(tag->GetCreatorId());
}
