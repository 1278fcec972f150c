#include "windows/mail/mail_wnds.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/packet_writer.h"
#include "platform/clock.h"
#include "session/session_ids.h"
#include "session/session_lookups.h"
#include "session/session_name_tables.h"
#include "session/session_records.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl3.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/item_tag_ctrl.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/game_requests.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/mail_data_mgr.h"
#include "windows/mileage_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kSourceMailCompose = 15;
constexpr size_t kNameField = 24;
constexpr int kSlotStep = 34;
constexpr uint32_t kLinkColour = 0xD630A9;  // item links in the mail body

constexpr uint32_t kSearchLabelColour = 0x654939;  // the search choices' labels (GDI order)

std::string MailPath(std::string_view name) {
  return BasicInterfacePath(std::string("tqdexsystem\\renewal\\") + std::string(name));
}

void Notice(int msgId, uint32_t colour = kChatLightYellow) { ShowChatLine(GetMsgStr(msgId), colour); }

bool IsOpen(int id) { return WindowMgr().GetWindow(id) != nullptr; }

UIBitmapButton* MailButton(UIWindow& wnd, int id, int x, int y, const char* stem, int tooltip = 0) {
  const std::string s = std::string(stem);
  UIBitmapButton* button =
      MakeBitmapButton(wnd, id, x, y, MailPath(s + "_out.bmp"), MailPath(s + "_over.bmp"), MailPath(s + "_press.bmp"));
  if (button && tooltip) button->SetToolTip(GetMsgStr(tooltip));
  return button;
}

void SetDisabled(UIBitmapButton* button, int flag) {
  if (!button) return;
  button->m_disabled = static_cast<uint8_t>(flag != 0);
  button->Invalidate();
}

// The pending item slots with an amount, in slot order.
std::vector<CItemData> PendingItems() {
  std::vector<CItemData> items;
  for (int k = 0; k < kMailItemSlots; ++k) {
    const CItemData item = SessionRecords().GetPendingItem(k);
    if (item.m_count > 0) items.push_back(item);
  }
  return items;
}

int64_t CharacterZizu() { return SessionStatus().m_charStatus.zizu; }

std::string NoReplyStripped(const std::string& title, bool* found) {
  const NoReplyTag tag = ParseNoReplyTag(title);
  if (found) *found = tag.found;
  return tag.found ? tag.text : title;
}

// The item's balloon over slot k of a mail window.
void ShowSlotBalloon(UIWindow& wnd, int slot, const CItemData& item) {
  if (item.m_itemId.empty() || item.m_count == 0) return;
  std::string text = item.GetItemName();
  if (item.m_identified && item.m_optionCount > 0)
    text = FormatTableText(GetMsgStr(2600), {text, std::to_string(item.m_optionCount)});
  ShowItemBalloon(wnd, slot * kSlotStep + 30, 290, text, CSessionLookups::GetItemNameColor(item));
}

// The item in the slot under the point, which becomes the hovered slot;
// cleared when there is none.
CItemData SlotItemAt(const std::vector<CItemData>& items, int x, int y, int* hovered) {
  const int k = MailItemSlotAt(x, y, items.size());
  if (k < 0) return CItemData();
  *hovered = k;
  return items[static_cast<size_t>(k)];
}

void DrawSlots(UIWindow& wnd, const std::vector<CItemData>& items, bool tinted) {
  for (int k = 0; k < kMailItemSlots; ++k)
    DrawUiBitmap(wnd, 26 + kSlotStep * k, 319, MailPath("shadow_item_off.bmp"), true);
  for (size_t k = 0; k < items.size() && k < static_cast<size_t>(kMailItemSlots); ++k) {
    const int x = static_cast<int>(k) * kSlotStep;
    DrawUiBitmap(wnd, 26 + x, 319, MailPath("shadow_item_on.bmp"), true);
    if (tinted) {
      DrawItemIcon(wnd, 30 + x, 309, items[k]);
    } else {
      DrawItemIconWithCount(wnd, 30 + x, 309, items[k]);
    }
  }
}

}  // namespace

int MailItemSlotAt(int x, int y, size_t itemCount) {
  if (x < 30 || x > 190 || y < 309 || y > 333) return -1;
  for (size_t k = 0; k < itemCount; ++k) {
    const int left = 30 + kSlotStep * static_cast<int>(k);
    if (x > left && x < left + 24) return static_cast<int>(k);
  }
  return -1;
}

bool HasMailLinkTag(const std::string& text) {
  for (const char* tag : {"<NAVIL>", "</NAVIL>", "<ITEML>", "</ITEML>"})
    if (text.find(tag) != std::string::npos) return true;
  return false;
}

std::vector<uint8_t> MakeMailboxRequest(uint16_t id) {
  const CMailDataMgr* data = MailData();
  auto lowest = [data](int kind) { return static_cast<uint64_t>(data ? data->LowestId(kind) : 0); };
  return PacketWriter(id).U64(lowest(kMailBoxDefault)).U64(lowest(kMailBoxReturn)).U64(lowest(kMailBoxAdmin)).Finish();
}

// --- The inbox --------------------------------------------------------------------------

UITqdexInboxWnd::UITqdexInboxWnd() {
  // The server sends the lists again; until then the inbox shows its notice.
  if (CMailDataMgr* data = MailData()) data->m_listReceived = false;
  SendWindowPacket(MakeMailboxRequest(0x0AC0));
}

UITqdexInboxWnd::~UITqdexInboxWnd() = default;

void UITqdexInboxWnd::OnCreate(int width, int) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "", width);
  static constexpr const char* kTabStems[4] = {"btn_listtab_admin", "btn_listtab_default", "btn_listtab_return",
                                               "btn_listtab_search"};
  for (int t = 0; t < 4; ++t) {
    auto* tab = new UIBmpRadioBtn();
    const std::string stem = kTabStems[t];
    tab->SetBitmapName(MailPath(stem + "_out.bmp").c_str(), 0);
    tab->SetBitmapName(MailPath(stem + "_over.bmp").c_str(), 1);
    tab->SetBitmapName(MailPath(stem + "_press.bmp").c_str(), 2);
    tab->Move(19 + 68 * t, 86);
    tab->m_id = kMailCtrlTab;
    AddChild(tab);
    m_tabs[t] = tab;
  }
  m_refresh = MailButton(*this, kMailCtrlRefresh, 248, 20, "btn_refresh", 2849);
  m_write = MailButton(*this, kMailCtrlWrite, 277, 18, "btn_write", 1026);
  // A row's title or sender: a text button, inactive until the row has mail.
  const auto rowButton = [this](int colour, int fontHeight, bool outline, int tipMsgId, int id, int x, int y) {
    auto* button = new UITextButton();
    button->SetText("", colour, 0, fontHeight, outline, false);
    button->m_overColour = 0x51417E;
    button->SetToolTip(GetMsgStr(tipMsgId));
    button->m_id = id;
    button->Move(x, y);
    AddChild(button);
    button->SetActive(false);
    return button;
  };
  for (int i = 0; i < kRows; ++i) {
    const int y = 121 + 44 * i;
    auto* check = new UICheckBox();
    check->Create(14, 14);
    check->SetBitmaps(MailPath("checkbox_on.bmp").c_str(), MailPath("checkbox_off.bmp").c_str(), "");
    check->Move(17, y + 7);
    AddChild(check);
    check->SetShow(false);
    m_checks[i] = check;
    m_titles[i] = rowButton(0, 12, false, 2702, kMailCtrlTitle, 69, y);
    m_senders[i] = rowButton(0x844A42, 11, true, 2701, kMailCtrlSender, 71, y + 20);
  }
  m_delete = MailButton(*this, kMailCtrlDelete, 4, 392, "btn_delete", 2703);
  m_prev = MailButton(*this, kMailCtrlPrevPage, 255, 390, "btn_prev", 1297);
  m_next = MailButton(*this, kMailCtrlNextPage, 279, 390, "btn_next", 1298);
  auto radio = [this](int x, int label, bool on) {
    auto* r = new UIRadioBtn();
    r->Create(51, 12);
    r->Move(x, 68);
    r->m_value = kMailCtrlSearch;
    r->m_id = kMailCtrlTab;
    r->m_customUncheckedName = MailPath("checkbox_search_off.bmp");
    r->m_customCheckedName = MailPath("checkbox_search_on.bmp");
    r->m_labelColour = kSearchLabelColour;
    r->SetText(GetMsgStr(label));
    r->SendMsg(this, 13, on ? 1 : 0, 0, 0, 0);
    AddChild(r);
    return r;
  };
  m_byTitle = radio(22, 3192, true);
  m_bySender = radio(73, 3193, false);
  m_searchText = new UIEditCtrl();
  m_searchText->Create(132, 18);
  m_searchText->Move(133, 65);
  m_searchText->SetMaxLength(16);
  m_searchText->SetFrameColor(173, 173, 173);
  AddChild(m_searchText);
  MailButton(*this, kMailCtrlSearch, 264, 65, "btn_search");
  const CMailDataMgr* data = MailData();
  const int current = data ? data->m_currentBox : 0;
  static constexpr int kTabOfBox[3] = {1, 0, 2};
  if (current < 3) m_tabs[kTabOfBox[current]]->SendMsg(this, 13, 1, 0, 0, 0);
  Invalidate();
}

bool UITqdexInboxWnd::IsBlocked() const { return IsOpen(kWndMailCompose) || IsOpen(kWndMailRead); }

size_t UITqdexInboxWnd::ShownCount() const {
  if (m_searchMode) return m_results.size();
  const CMailDataMgr* data = MailData();
  const CMailDataMgr::Box* box = data ? data->GetBox(data->m_currentBox) : nullptr;
  return box ? box->size() : 0;
}

void UITqdexInboxWnd::ClearChecks() {
  for (UICheckBox* check : m_checks) {
    if (!check) continue;
    check->SetCheckNoNotify(0);
  }
  for (int& id : m_rowIds) id = 0;
}

void UITqdexInboxWnd::EnableButtons(int flag) {
  for (UIBitmapButton* b : {m_prev, m_next, m_refresh, m_delete, m_write}) SetDisabled(b, flag);
  Invalidate();
}

void UITqdexInboxWnd::ResetPage() {
  m_page = 0;
  ClearChecks();
  Invalidate();
}

void UITqdexInboxWnd::NextPage() {
  ++m_page;
  ClearChecks();
  Invalidate();
}

void UITqdexInboxWnd::EmptyRow(int row) {
  m_checks[row]->SetShow(false);
  m_checks[row]->SetCheckNoNotify(0);
  m_rowIds[row] = 0;
  m_senders[row]->SetActive(false);
  m_titles[row]->SetActive(false);
}

void UITqdexInboxWnd::DrawStatusIcons(int row, uint8_t flags, bool read, bool returned) {
  const char* state = returned ? "icon_status_mail_returned.bmp"
                      : read   ? "icon_status_mail_read.bmp"
                               : "icon_status_mail_received.bmp";
  DrawUiBitmap(*this, 36, 124 + 44 * row, MailPath(state), true);
  const bool zizu = flags & kMailHasZizu, items = flags & kMailHasItems;
  const char* icon = zizu && items ? "icon_zizu_n_item.bmp"
                     : zizu        ? "icon_zizu.bmp"
                     : items       ? "icon_item.bmp"
                                   : nullptr;
  if (!icon) return;
  DrawUiBitmap(*this, 216, 139 + 44 * row, MailPath("shadow_item_on.bmp"), true);
  DrawUiBitmap(*this, 219, 127 + 44 * row, MailPath(icon), true);
}

bool UITqdexInboxWnd::DrawExpiry(int row, int32_t expiry, bool returned) {
  const int64_t left = static_cast<int64_t>(expiry) - plat::GetTimeSeconds();
  if (left < 1) return false;
  const std::string text = left >= 86400  ? MsgWithNumber(2852, left / 86400)
                           : left >= 3600 ? MsgWithNumber(2851, left / 3600)
                                          : MsgWithNumber(2850, left / 60);
  if (returned) {
    TextOutCentered(260, 125 + 44 * row, GetMsgStr(2853), 0, 0, 11, 0x666673, false);
    TextOutCentered(260, 138 + 44 * row, text, 0, 0, 11, 0x666673, false);
  } else {
    TextOutCentered(260, 130 + 44 * row, text, 0, 0, 11, 0x0A0AE9, true);
  }
  return true;
}

void UITqdexInboxWnd::FillRow(int row, int64_t id, const std::string& sender, const std::string& title, bool read,
                              bool removed) {
  bool noReply = false;
  const std::string shownTitle = ExpandMsgTags(NoReplyStripped(title, &noReply));
  const int value = static_cast<int>(static_cast<int32_t>(id));
  UICheckBox* check = m_checks[row];
  UITextButton* s = m_senders[row];
  UITextButton* t = m_titles[row];
  s->SetToolTip(noReply ? "" : GetMsgStr(2701));
  check->SetShow(true);
  m_rowIds[row] = value;
  s->SetText(ExpandMsgTags(sender).c_str(), 0x844A42, 0, 11, true, false);
  s->SetWidthEllipsis(140, s->m_h);
  s->m_textDataValue = value;
  s->SetActive(true);
  t->SetText(shownTitle.c_str(), read ? 0xC8C8C8 : 0, 0, 12, false, false);
  t->SetWidthEllipsis(140, t->m_h);
  t->m_textDataValue = value;
  t->SetActive(true);
  if (!removed) return;
  m_rowIds[row] = -1;
  s->SetActive(false);
  t->SetText(GetMsgStr(2907), 0xC8C8C8, 0, 12, false, false);
  t->SetWidthEllipsis(140, t->m_h);
  t->m_textDataValue = -1;
}

void UITqdexInboxWnd::OnDraw() {
  ClearDC(0xFF00FF);
  DrawUiBitmap(*this, 0, 0, MailPath("bg_tqdex_list.bmp"), false);
  CMailDataMgr* data = MailData();
  if (!data || !data->m_listReceived) {
    DrawUiBitmap(*this, 31, 154, MailPath("img_notice.bmp"), true);
    // The notice breaks into lines of the box's width, each centred, 15 apart.
    std::vector<std::string> lines;
    SplitTextToLines(lines, GetMsgStr(3190), 248, 0, 12, false);
    for (size_t k = 0; k < lines.size(); ++k)
      TextOutCentered(31, 229 + 15 * static_cast<int>(k), lines[k], 248, 0, 12, 0, false);
    TextOutCentered(31, 270, GetMsgStr(3191), 248, 0, 18, 0xC89482, true);
    return;
  }
  if (m_searchMode) {
    for (int i = 0; i < kRows; ++i) {
      const size_t index = static_cast<size_t>(m_page) * kRows + static_cast<size_t>(i);
      if (index >= m_results.size()) {
        EmptyRow(i);
        continue;
      }
      const MailSearchResult& r = m_results[index];
      const CMailInfo* mail = data->Find(r.tab, r.id);
      if (!mail) continue;
      const bool returned = r.tab == kMailBoxReturn;
      DrawStatusIcons(i, mail->attachFlags, mail->opened, returned);
      if (!DrawExpiry(i, mail->expiryTime, returned)) {
        data->GetBox(r.tab)->erase(r.id);
        continue;
      }
      FillRow(i, r.id, mail->SenderText(), mail->title, mail->opened, mail->deleted);
    }
  } else if (CMailDataMgr::Box* box = data->GetBox(data->m_currentBox)) {
    const bool returned = data->m_currentBox == kMailBoxReturn;
    auto it = box->begin();
    for (int skip = m_page * kRows; skip > 0 && it != box->end(); --skip) ++it;
    int row = 0;
    while (row < kRows && it != box->end()) {
      const CMailInfo& mail = it->second;
      DrawStatusIcons(row, mail.attachFlags, mail.opened, returned);
      if (!DrawExpiry(row, mail.expiryTime, returned)) {
        it = box->erase(it);  // expired: gone, and the next mail takes this row
        continue;
      }
      FillRow(row, it->first, mail.SenderText(), mail.title, mail.opened, mail.deleted);
      ++it;
      ++row;
    }
    for (; row < kRows; ++row) EmptyRow(row);
  }
  const std::string count = std::to_string(data->m_statusValue);
  TextOutRightAligned(273, 46, count, 0, 0, 10, 0xC89482, false);
  TextOut(273, 46, GetMsgStr(3034), 0, 0, 10, 0xC89482, false);
}

void UITqdexInboxWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UITqdexInboxWnd::SelectTab(UIWindow* tab) {
  for (UIBmpRadioBtn* t : m_tabs) t->SendMsg(this, 13, 0, 0, 0, 0);
  if (tab) tab->SendMsg(this, 13, 1, 0, 0, 0);
  ClearChecks();
  m_page = 0;
  CMailDataMgr* data = MailData();
  if (tab == m_tabs[0] && data) data->m_currentBox = kMailBoxAdmin;
  if (tab == m_tabs[1] && data) data->m_currentBox = kMailBoxDefault;
  if (tab == m_tabs[2] && data) data->m_currentBox = kMailBoxReturn;
  m_searchMode = tab == m_tabs[3];
  Invalidate();
}

void UITqdexInboxWnd::Search(const std::string& text, bool bySender) {
  m_results.clear();
  CMailDataMgr* data = MailData();
  if (!data) return;
  // Every box in its own order, then larger sort keys first (stable). A
  // sender or title ends at its first zero byte, as it is shown.
  std::vector<std::pair<int32_t, MailSearchResult>> found;
  for (int tab = 0; tab < kMailBoxCount; ++tab) {
    for (const auto& [id, mail] : *data->GetBox(tab)) {
      const std::string_view field = bySender ? mail.sender : mail.title;
      if (field.substr(0, field.find('\0')).find(text) != std::string_view::npos)
        found.push_back({mail.reserved, {tab, id}});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& f : found) m_results.push_back(f.second);
}

void UITqdexInboxWnd::SearchTitle(const std::string& text) { Search(text, false); }
void UITqdexInboxWnd::SearchSender(const std::string& text) { Search(text, true); }

void UITqdexInboxWnd::DeleteMail(int tab, int64_t id) {
  CMailDataMgr* data = MailData();
  const CMailInfo* mail = data ? data->Find(tab, id) : nullptr;
  if (!mail) return;
  if (mail->attachFlags & (kMailHasZizu | kMailHasItems)) {
    Notice(2612);
    return;
  }
  SendGameModeRequest(kReqMailDelete, static_cast<intptr_t>(id), data->m_currentBox);
  if (IsOpen(kWndMailRead)) WindowMgr().DeleteWindow(kWndMailRead);
}

void UITqdexInboxWnd::DeleteChecked() {
  std::vector<MailSearchResult> chosen;
  const CMailDataMgr* data = MailData();
  for (int i = 0; i < kRows; ++i) {
    UICheckBox* check = m_checks[i];
    if (check->GetCheck() == 0 || !check->m_show || m_rowIds[i] == -1) continue;
    if (m_searchMode) {
      const size_t index = static_cast<size_t>(m_page) * kRows + static_cast<size_t>(i);
      if (index < m_results.size()) chosen.push_back(m_results[index]);
    } else {
      chosen.push_back({data ? data->m_currentBox : 0, static_cast<int64_t>(m_rowIds[i])});
    }
  }
  if (chosen.empty()) return;
  if (ShowWindowsMessageBox(GetMsgStr(2854), kMessageBoxCaption, true, 280, 120) != kMsgBoxOk) return;
  ClearChecks();
  for (const MailSearchResult& r : chosen) DeleteMail(r.tab, r.id);
}

intptr_t UITqdexInboxWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (IsBlocked()) return 0;
  const CMailDataMgr* data = MailData();
  if (!data || !data->m_listReceived) {
    if (message == kMsgButtonClick && a == kMailCtrlClose) {
      SendWindowPacket(PacketWriter(0x09E9).Finish());
      WindowMgr().DeleteWindow(kWndMailInbox);
    }
    return 0;
  }
  if (message >= 99) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  switch (message) {
    case kMsgEnter:
      if (sender == m_searchText) return SendMsg(this, kMsgButtonClick, kMailCtrlSearch);
      return 0;
    case kMailMsgRefresh:
      ResetPage();
      EnableButtons(0);
      return 0;
    case kMailMsgItemLink: {
      // a: the text button's control id, b: the row's id (sign-extended).
      const int64_t id = static_cast<int32_t>(b);
      if (a == kMailCtrlTitle) {
        SendGameModeRequest(kReqMailRead, static_cast<intptr_t>(id), data->m_currentBox);
      } else if (a == kMailCtrlSender && data->m_currentBox == kMailBoxDefault) {
        const CMailInfo* mail = MailData()->Find(kMailBoxDefault, id);
        const std::string name = mail ? mail->SenderText() : std::string();
        if (mail && !(mail->attachFlags & kMailNoReply) && !name.empty() && !ParseNoReplyTag(mail->title).found)
          SendGameModeRequest(kReqMailTo, reinterpret_cast<intptr_t>(name.c_str()));
      }
      return 0;
    }
    case kMsgButtonClick:
      break;
    default:
      return 0;
  }
  switch (a) {
    case kMailCtrlClose:
      SendWindowPacket(PacketWriter(0x09E9).Finish());
      WindowMgr().DeleteWindow(kWndMailInbox);
      return 0;
    case kMailCtrlDelete:
      DeleteChecked();
      return 0;
    case kMailCtrlTab:
      if (b == kMailCtrlSearch) {
        m_byTitle->SendMsg(this, 13, sender == m_byTitle, 0, 0, 0);
        m_bySender->SendMsg(this, 13, sender == m_bySender, 0, 0, 0);
        Invalidate();
      } else {
        SelectTab(sender);
      }
      return 0;
    case kMailCtrlWrite:
      SendGameModeRequest(kReqMailTo, 0);
      return 0;
    case kMailCtrlPrevPage:
      if (--m_page < 0) {
        m_page = 0;
      } else {
        ClearChecks();
      }
      Invalidate();
      return 0;
    case kMailCtrlNextPage:
      if (ShownCount() > static_cast<size_t>(m_page + 1) * kRows) NextPage();
      return 0;
    case kMailCtrlSearch: {
      const std::string text = m_searchText->GetText();
      if (m_byTitle->m_state) {
        SearchTitle(text);
      } else if (m_bySender->m_state) {
        SearchSender(text);
      }
      SendMsg(m_tabs[3], kMsgButtonClick, kMailCtrlTab, 0);
      return 0;
    }
    case kMailCtrlRefresh:
      ClearChecks();
      SendWindowPacket(MakeMailboxRequest(0x0AC1));
      EnableButtons(1);
      return 0;
    default:
      return 0;
  }
}

// --- The reading window -----------------------------------------------------------------

UITqdexContentsWnd::UITqdexContentsWnd() = default;
UITqdexContentsWnd::~UITqdexContentsWnd() = default;

void UITqdexContentsWnd::OnCreate(int width, int) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "", width);
  CMailDataMgr* data = MailData();
  if (const CMailInfo* mail = data ? data->Find(data->m_currentBox, data->m_currentMailId) : nullptr)
    SetMail(mail->SenderText(), mail->title, mail->text, mail->itemCount, mail->zizu, mail->attachFlags);
  m_deleteButton = MailButton(*this, kMailCtrlDelete, 6, 376, "btn_delete");
}

void UITqdexContentsWnd::SetMail(const std::string& sender, const std::string& title, const std::string& text,
                                 uint8_t itemCount, int64_t zizu, uint8_t flags) {
  m_sender = ExpandMsgTags(sender);
  m_title = ExpandMsgTags(NoReplyStripped(title, &m_noReply));
  const std::string body = ExpandMsgTags(text);
  m_body = new UITqdexEditCtrl3();
  m_body->Create(267, 192);
  m_body->Move(15, 81);
  m_body->m_noScroll = 1;
  m_body->SetMaxLength(kBodyMax);
  m_body->SetBackColor(189, 206, 247);
  m_body->SetTextColor(49, 49, 49, 0xFFFFFFFF);
  m_body->m_disabled = 1;
  m_body->m_id = kMailCtrlReadBody;
  AddChild(m_body);
  // Another player's text is only shown: map-position links become link
  // buttons, item links their name buttons; nothing in it is run or used as
  // a format.
  if (body.find("<NAVIL>") != std::string::npos || body.find("</NAVIL>") != std::string::npos) {
    m_body->SendMsg(this, kMsgInsertNaviLink, reinterpret_cast<intptr_t>(body.c_str()));
  } else {
    m_body->SetText(body.c_str());
  }
  m_body->SetLinkButtonColour(0xD630A9);
  if (itemCount > 0) m_itemButton = MailButton(*this, kMailCtrlReceiveItems, 252, 312, "btn_receive");
  if (zizu > 0) {
    m_zizu = zizu;
    m_zizuButton = MailButton(*this, kMailCtrlReceiveZizu, 252, 345, "btn_receive");
  }
  const CMailDataMgr* data = MailData();
  if (data && data->m_currentBox == kMailBoxDefault && !(flags & kMailNoReply))
    m_replyButton = MailButton(*this, kMailCtrlWrite, 224, 376, "btn_reply");
  if (m_noReply) SendMsg(this, kMailMsgNoReply);
}

void UITqdexContentsWnd::SetItemButtonDisabled(bool disabled) {
  SetDisabled(m_itemButton, disabled);
  Invalidate();
}

void UITqdexContentsWnd::SetZizuButtonDisabled(bool disabled) {
  SetDisabled(m_zizuButton, disabled);
  Invalidate();
}

void UITqdexContentsWnd::OnItemsReceived() {
  if (m_itemButton) m_itemButton->SetActive(false);
  Invalidate();
}

void UITqdexContentsWnd::OnZizuReceived() {
  if (m_zizuButton) m_zizuButton->SetActive(false);
  m_zizu = 0;
  Invalidate();
}

CItemData UITqdexContentsWnd::GetItemAt(int x, int y) { return SlotItemAt(m_items, x, y, &m_hoveredSlot); }

void UITqdexContentsWnd::OnDraw() {
  ClearDC(0x00FF00FF);
  DrawUiBitmap(*this, 0, 0, MailPath("bg_tqdex_read.bmp"), false);
  DrawTitleBar(*this, true, GetMsgStr(2727), m_w);
  TextOut(8, 29, m_sender, 0, 0, 12, 0x95330F, true);
  TextOut(9, 52, m_title, 0, 0, 12, 0x313131, false);
  DrawUiBitmap(*this, 19, 342, MailPath("icon_zizu.bmp"), true);
  if (m_zizu > 0) TextOut(50, 350, MoneyText(m_zizu) + " Zizu", 0, 0, 11, 0x737373, true);
  DrawSlots(*this, m_items, false);
}

void UITqdexContentsWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UITqdexContentsWnd::OnMouseHover(int x, int y) { ShowSlotBalloon(*this, m_hoveredSlot, GetItemAt(x, y)); }

void UITqdexContentsWnd::OnRBtnDown(int x, int y) {
  const CItemData item = GetItemAt(x, y);
  if (!item.m_itemId.empty() && item.m_count > 0) ShowItemInfo(item, 0);
}

intptr_t UITqdexContentsWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  CMailDataMgr* data = MailData();
  if (message == kMailMsgRefresh) {
    m_items = PendingItems();
    Invalidate();
    return 0;
  }
  if (message == kMailMsgNoReply) {
    if (m_noReply && m_replyButton) {
      const std::string grey = MailPath("btn_reply_disable.bmp");
      for (int state = 0; state < 3; ++state) m_replyButton->SetBitmapName(grey.c_str(), state);
    }
    return 0;
  }
  if (message != kMsgButtonClick || !data) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  switch (a) {
    case kMailCtrlReceiveItems:
      if (m_items.empty()) return 0;
      SendWindowPacket(
          PacketWriter(0x09F3).U64(static_cast<uint64_t>(data->m_currentMailId)).U8(data->m_currentBox).Finish());
      SetItemButtonDisabled(true);
      return 0;
    case kMailCtrlReceiveZizu:
      if (m_zizu <= 0) return 0;
      SendWindowPacket(
          PacketWriter(0x09F1).U64(static_cast<uint64_t>(data->m_currentMailId)).U8(data->m_currentBox).Finish());
      SetZizuButtonDisabled(true);
      return 0;
    case kMailCtrlClose:
      WindowMgr().DeleteWindow(kWndMailRead);
      data->m_currentMailId = 0;
      if (UIWindow* inbox = WindowMgr().GetWindow(kWndMailInbox)) inbox->SendMsg(nullptr, kMailMsgChanged);
      return 0;
    case kMailCtrlDelete: {
      const CMailInfo* mail = data->Find(data->m_currentBox, data->m_currentMailId);
      if (!mail) return 0;
      if (mail->attachFlags & (kMailHasZizu | kMailHasItems)) {
        Notice(2612);
        return 0;
      }
      if (ShowWindowsMessageBox(GetMsgStr(356), kMessageBoxCaption, true, 280, 120) != kMsgBoxOk) return 0;
      SendGameModeRequest(kReqMailDelete, static_cast<intptr_t>(data->m_currentMailId), data->m_currentBox);
      if (IsOpen(kWndMailRead)) WindowMgr().DeleteWindow(kWndMailRead);
      return 0;
    }
    case kMailCtrlWrite:
      if (!m_noReply) SendGameModeRequest(kReqMailTo, reinterpret_cast<intptr_t>(m_sender.c_str()));
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- The compose window -----------------------------------------------------------------

namespace {

UIEditCtrl_Custom* ComposeBox(UIWindow& wnd, int x, int y, int w, int h) {
  auto* box = new UIEditCtrl_Custom();
  box->Create(w, h);
  box->Move(x, y);
  box->SetMaxLength(50);
  box->SetFrameColor(166, 166, 166);
  box->m_noFrame = 0;
  box->m_offsetX = 1;
  box->m_offsetY = 1;
  wnd.AddChild(box);
  return box;
}

UIStaticText* ReceiverText(UIWindow& wnd, int x, int y, int w) {
  auto* text = new UIStaticText();
  text->Create(w, 16);
  text->Move(x, y);
  text->SetTextColor(198, 40, 40);
  text->SetFont(0, 11, false);
  wnd.AddChild(text);
  text->SetShow(false);
  return text;
}

}  // namespace

UITqdexComposeWnd::UITqdexComposeWnd() = default;

UITqdexComposeWnd::~UITqdexComposeWnd() {
  // The link buttons stand on this window and go with its children.
  if (m_tags) m_tags->ForgetTags();
}

void UITqdexComposeWnd::OnProcess() {
  // The amount takes its thousands separators while it is typed.
  if (m_zizuBox && WindowMgr().GetFocus() == m_zizuBox) m_zizuBox->OnProcess();
}

void UITqdexComposeWnd::OnDrop(int x, int y, const DragState* drag) {
  (void)x;
  (void)y;
  // Only inventory items are attached, and only to the compose window open now.
  if (WindowMgr().GetWindow(kWndMailCompose) != this || !drag || drag->sourceKind != kDragFromInventory) {
    SendGameModeRequest(kReqEndDrag);
    return;
  }
  if (drag->count == 1) {
    SendMsg(this, kMsgCompleteDrop);
    return;
  }
  AskItemAmount(this, kAmountToMail);
}

void UITqdexComposeWnd::InsertItemLink(const CItemData* item) {
  if (!item || !m_body) return;
  if (!m_tags) m_tags = std::make_unique<UIItemTagOnMail>();
  InsertItemLinkInto(*m_tags, *m_body, item, kLinkColour);
  if (m_tags->GetTags().empty()) m_tags.reset();
}

void UITqdexComposeWnd::OnCreate(int width, int) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "", width);
  m_nameBox = ComposeBox(*this, 8, 26, 150, 18);
  m_nameBox->SetBackColor(255, 255, 255);
  m_nameBox->SetTextColor(49, 49, 49, 0xFFFFFFFF);
  m_receiverBox = ComposeBox(*this, 8, 26, 150, 18);
  m_receiverBox->SetBackColor(272 & 0xFF, 272 & 0xFF, 272 & 0xFF);
  m_receiverBox->SetTextColor(15, 51, 149, 0xFFFFFFFF);
  m_receiverBox->m_bold = 1;
  m_receiverBox->m_disabled = 1;
  m_receiverBox->SetShow(false);
  m_checkButton = MailButton(*this, kMailCtrlCheckName, 162, 26, "btn_confirm_id");
  m_levelText = ReceiverText(*this, 172, 25, 256);
  m_jobText = ReceiverText(*this, 172, 37, 256);
  m_codeText = ReceiverText(*this, 172, 49, 253);
  // The title box keeps the control's own colours and text placement.
  m_titleBox = new UIEditCtrl_Custom();
  m_titleBox->Create(155, 14);
  m_titleBox->Move(6, 50);
  m_titleBox->SetMaxLength(50);
  AddChild(m_titleBox);
  m_titleBox->SetText("TITLE");
  m_body = new UITqdexEditCtrl3();
  m_body->Create(267, 192);
  m_body->Move(15, 81);
  m_body->m_noScroll = 1;
  m_body->SetMaxLength(kBodyMax);
  m_body->SetBackColor(189, 206, 247);
  m_body->SetTextColor(49, 49, 49, 0xFFFFFFFF);
  m_body->m_id = kMailCtrlBody;
  AddChild(m_body);
  m_zizuBox = new UIEditCtrl_Currency();
  m_zizuBox->Create(84, 14);
  m_zizuBox->Move(45, 348);
  m_zizuBox->SetMaxLength(13);
  m_zizuBox->SetText("0");
  AddChild(m_zizuBox);
  m_sendButton = MailButton(*this, kMailCtrlSend, 226, 376, "btn_send");
}

void UITqdexComposeWnd::SetReceiverName(const std::string& name) {
  if (m_nameBox) m_nameBox->SetText(name.c_str());
}

void UITqdexComposeWnd::SetReceiverInfo(int32_t charId, uint16_t job, uint16_t level, const std::string& name) {
  m_levelText->SetText(("Lv" + std::to_string(level)).c_str(), 0);
  m_levelText->SetShow(true);
  std::string jobName;
  if (job == 4046 || job == 4225) {
    jobName = GetMsgStr(3388);
  } else if (job < SessionNameTables().JobNameTable().size() && SessionNameTables().JobNameTable()[job]) {
    jobName = SessionNameTables().JobNameTable()[job];
  }
  m_jobText->SetText(jobName.c_str(), 0);
  m_jobText->SetShow(true);
  m_receiverId = charId;
  m_code = CSessionIds::MakeCharCodeText(charId);
  m_codeText->SetText(m_code.c_str(), 0);
  m_codeText->SetShow(true);
  m_nameBox->SetShow(false);
  m_checkButton->SetActive(false);
  m_receiverBox->SetShow(true);
  m_receiverBox->SetText(name.c_str());
  Invalidate();
}

int64_t UITqdexComposeWnd::GetZizuAmount() const {
  std::string text = m_zizuBox ? m_zizuBox->m_text : std::string();
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return std::strtoll(text.c_str(), nullptr, 10);
}

CItemData UITqdexComposeWnd::GetItemAt(int x, int y) { return SlotItemAt(m_items, x, y, &m_hoveredSlot); }

void UITqdexComposeWnd::OnDraw() {
  ClearDC(0x00FF00FF);
  DrawUiBitmap(*this, 0, 0, MailPath("bg_tqdex_read.bmp"), false);
  if (m_receiverBox && m_receiverBox->m_show) DrawUiBitmap(*this, 161, 21, MailPath("bg_id_balloon.bmp"), true);
  TextOut(261, 276, "/ " + std::to_string(kBodyMax), 0, 0, 10, 0xD66E44, false);
  TextOutRightAligned(258, 276, std::to_string(m_body ? m_body->GetTextLength() : 0), 0, 0, 10, 0xD66E44, false);
  DrawUiBitmap(*this, 199, 305, MailPath("bg_weight.bmp"), true);
  TextOut(245, 316, GetMsgStr(3035), 0, 0, 11, 0x737373, false);
  // The weight of the attached items, as the server's answers to adding and
  // taking them set it (a signed 16-bit value).
  TextOutRightAligned(244, 316, std::to_string(static_cast<int16_t>(SessionRecords().PendingItemWord())), 0, 0, 11,
                      0x737373, false);
  const int zizu = static_cast<int>(CharacterZizu());
  FillRect(35, 347, 95, 16, 0xFFFFFF);
  DrawBox(35, 347, 95, 16, 0xA6A6A6);
  DrawUiBitmap(*this, 19, 342, MailPath("icon_zizu.bmp"), true);
  TextOut(135, 350, "/", 0, 0, 11, 0x737373, false);
  TextOut(144, 350, MoneyText(zizu) + " Zizu", 0, 0, 11, 0x737373, true);
  DrawUiBitmap(*this, 9, 377, MailPath("bg_tax.bmp"), true);
  const int64_t amount = GetZizuAmount();
  m_fee = 2500 * static_cast<int64_t>(PendingItems().size()) + (2 * amount) / 100;
  TextOutRightAligned(104, 382, MoneyText(m_fee), 0, 0, 11, amount + m_fee > zizu ? 0x4E71CF : 0, false);
  if (m_zizuBox && !m_zizuBox->m_text.empty()) {
    const bool over = amount > zizu || amount + m_fee > zizu;
    m_zizuBox->SetTextColor(over ? 255 : 0, 0, 0, 0xFFFFFFFF);
  }
  DrawSlots(*this, m_items, m_fee > zizu);
  if (m_tags && m_body) {
    // The link buttons follow the body's text and go when their names do.
    m_tags->SetLines(m_body->m_lines);
    m_tags->SetTagText(m_body->GetText(), m_body->m_w);
    m_tags->SyncTags();
    if (m_tags->GetTags().empty()) m_tags.reset();
  }
}

void UITqdexComposeWnd::OnLBtnDown(int x, int y) {
  if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
  const CItemData item = GetItemAt(x, y);
  if (item.m_index != 0) BeginItemDrag(kSourceMailCompose, item, item.m_count, -1);
}

void UITqdexComposeWnd::OnMouseHover(int x, int y) { ShowSlotBalloon(*this, m_hoveredSlot, GetItemAt(x, y)); }

void UITqdexComposeWnd::OnRBtnDown(int x, int y) {
  const CItemData item = GetItemAt(x, y);
  if (!item.m_itemId.empty() && item.m_count > 0) ShowItemInfo(item, 0);
}

void UITqdexComposeWnd::CheckName() {
  const std::string name = m_nameBox->m_text;
  const bool link = HasMailLinkTag(name);
  if (!name.empty() && name.size() < kNameField) {
    if (link) {
      Notice(2812);
    } else {
      SendWindowPacket(PacketWriter(0x0A13).Fixed(name, kNameField).Finish());
    }
    return;
  }
  if (name.size() >= kNameField) Notice(2599);
  Notice(link ? 2812 : 2595);
}

void UITqdexComposeWnd::Send() {
  const std::string title = m_titleBox->m_text;
  const int64_t zizu = CharacterZizu();
  int refusal = 0;
  const int64_t amount = GetZizuAmount();
  if (m_nameBox->m_text.empty() && m_receiverBox->m_text.empty()) {
    refusal = 2595;
  } else if (title.size() < 4 || title.size() > 51) {
    refusal = 2596;
  } else if (m_body->GetTextLength() > 1001) {
    refusal = 2628;
  } else if (amount > 0 && amount > zizu) {
    refusal = 2613;
  } else if ((amount > 0 && amount + m_fee > zizu) || (m_fee > 0 && m_fee > zizu)) {
    refusal = 2643;
  } else if (m_code.empty()) {
    refusal = 2611;
  }
  if (refusal) {
    Notice(refusal);
    return;
  }
  if (HasMailLinkTag(m_body->m_text)) {
    m_body->SetText("");
    Notice(3042, kChatRed);
    return;
  }
  MailSendRecord record;
  record.receiverId = m_receiverId;
  record.receiverName = m_receiverBox->m_text;
  record.title = title;
  if (!m_body->m_lines.empty()) {
    m_body->TakeText(record.text);
  } else {
    record.text = m_body->m_text;
  }
  if (m_tags) record.text += m_tags->GetTagSendText();
  // Amounts beyond 32 bits are refused above (no character holds that much),
  // so the record's 32-bit amount is the whole amount.
  record.zizu = static_cast<int32_t>(std::clamp<int64_t>(amount, 0, INT32_MAX));
  SendGameModeRequest(kReqMailSend, reinterpret_cast<intptr_t>(&record));
}

intptr_t UITqdexComposeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMailMsgRefresh:
      m_items = PendingItems();
      Invalidate();
      return 0;
    case kMsgCompleteDrop:
      if (const DragState* drag = ItemDrag())
        SendGameModeRequest(kReqMailAttachItem, drag->indexOrSkillId, drag->count);
      SendGameModeRequest(kReqEndDrag);
      return 0;
    case kMsgMailAttach:
      SendGameModeRequest(kReqMailDetachItem, a, b);
      SendGameModeRequest(kReqEndDrag);
      return 0;
    case kMsgItemLinkClicked:
      if (const auto* item = reinterpret_cast<const CItemData*>(c)) ShowItemInfo(*item, 0);
      return 0;
    case kMsgButtonClick:
      if (a == kMailCtrlClose) {
        WindowMgr().DeleteWindow(kWndMailCompose);
        return 0;
      }
      if (a == kMailCtrlCheckName) {
        CheckName();
        return 0;
      }
      if (a == kMailCtrlSend) {
        Send();
        return 0;
      }
      break;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Registration -----------------------------------------------------------------------

namespace {

template <class Window>
UIWindowClass MailClass(int width, int height, int x, int y) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Window>(); };
  cls.width = width;
  cls.height = height;
  cls.x = x;
  cls.y = y;
  return cls;
}

}  // namespace

void RegisterMailWindows(UIWindowMgr& mgr) {
  UIWindowClass inbox = MailClass<UITqdexInboxWnd>(UITqdexInboxWnd::kWidth, UITqdexInboxWnd::kHeight, 120, 120);
  inbox.onClose = [](UIWindowMgr& m, UIWindow&) { OnMailInboxClosed(m); };
  mgr.RegisterWindowClass(kWndMailInbox, std::move(inbox));
  mgr.RegisterWindowClass(
      kWndMailRead, MailClass<UITqdexContentsWnd>(UITqdexContentsWnd::kWidth, UITqdexContentsWnd::kHeight, 120, 120));
  UIWindowClass compose = MailClass<UITqdexComposeWnd>(UITqdexComposeWnd::kWidth, UITqdexComposeWnd::kHeight, 120, 120);
  // However the compose window closes, the server drops the mail being
  // written and the attached items go back to the inventory.
  compose.onClose = [](UIWindowMgr&, UIWindow&) { SendGameModeRequest(kReqMailCancel); };
  // The body takes the keyboard once the window is in the tree.
  compose.onOpen = [](UIWindowMgr& m, UIWindow& w) {
    if (auto* window = dynamic_cast<UITqdexComposeWnd*>(&w)) m.SetFocus(window->m_body);
  };
  mgr.RegisterWindowClass(kWndMailCompose, std::move(compose));
}
