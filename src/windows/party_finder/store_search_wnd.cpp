#include "windows/party_finder/store_search_wnd.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "app/mode.h"
#include "platform/byte_writer.h"
#include "session/item_table.h"
#include "session/session_lookups.h"
#include "session/session_records.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "windows/party_finder/party_finder_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr uint16_t kPacketSearch = 0x0940;
constexpr uint16_t kPacketMore = 0x0819;
constexpr uint16_t kPacketAskShop = 0x0838;
constexpr uint16_t kPacketClosed = 0x083B;
constexpr size_t kSearchHeader = 15;
constexpr size_t kMaxPacket = 2048;
constexpr int kEditLength = 50;

constexpr int kTypeMsgs[] = {1778, 1779};
constexpr int kTitleMsg = 1780, kShopColumnMsg = 1781, kCountColumnMsg = 1782, kPriceColumnMsg = 1783;
constexpr int kItemColumnMsg = 1060, kCountShownMsg = 1802, kPartialMsg = 1788, kCardHintMsg = 1801;
constexpr int kPrevMsg = 1053, kNextMsg = 1054, kAskShopMsg = 1785;
// Status lines and boxes.
constexpr int kTooManyIdsMsg = 1784, kNoItemNameMsg = 1809, kNoItemMsg = 1799, kNoCardMsg = 1812, kBadPriceMsg = 1804,
              kSearchedMsg = 1803, kCode2Msg = 1798, kCode3Msg = 1800, kCode4Msg = 1797, kNothingFoundMsg = 1102;
// Result codes of message 60.
constexpr int kCodeNewSearch = 0, kCodeTooMany = 1, kCodeTwo = 2, kCodeThree = 3, kCodeFour = 4;

constexpr int kListTop = 80, kRowsTop = 100;
constexpr uint32_t kHeaderFill = 0xDFFFFE, kFrame = 0xC0C0C0, kHoverFill = 0xFBDFCA;
constexpr uint32_t kLabelColour = 0x7F3CFF, kNoticeColour = 0x0000FF;
constexpr uint32_t kPageButtonColour = 0x8E8E8E, kPageButtonOver = 0xEFB700;
constexpr int kShopNameCursor = 2;

std::vector<CStoreSearchResult>& Results() { return SessionRecords().StoreSearchResults(); }
bool ServerHasMore() { return SessionRecords().StoreSearchValueA() != 0; }

void SendIdOnly(uint16_t id) { SendWindowPacket({static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)}); }

// A price field: 0 when empty; nullopt unless the text is exactly its value
// written back in decimal (no leading zeros, sign or trailing characters,
// nothing beyond 32 bits).
std::optional<int> ReadPrice(std::string_view text) {
  if (text.empty()) return 0;
  size_t at = 0;
  const bool negative = text[0] == '-';
  if (negative) at = 1;
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  const int parsed = static_cast<int>(value);
  if (std::to_string(parsed) != text) return std::nullopt;
  return parsed;
}

UIEditCtrl* MakeSearchEdit(UIWindow& wnd, int x, int y) {
  auto* edit = new UIEditCtrl();
  edit->Create(76, 16);
  edit->Move(x, y);
  edit->SetMaxLength(kEditLength);
  edit->SetBackColor(232, 232, 232);
  edit->SetFrameColor(192, 192, 192);
  edit->m_noFrame = 0;
  wnd.AddChild(edit);
  return edit;
}

UITextButton* MakePageButton(UIWindow& wnd, int msg, int id) {
  auto* button = new UITextButton();
  button->SetText(GetMsgStr(msg), static_cast<int>(kPageButtonColour), 0, 12, false, false);
  button->m_overColour = kPageButtonOver;
  button->SetToolTip(GetMsgStr(msg));
  button->m_id = id;
  wnd.AddChild(button);
  return button;
}

}  // namespace

UISerachStoreInfoWnd::UISerachStoreInfoWnd() { m_id = kWndStoreSearch; }
UISerachStoreInfoWnd::~UISerachStoreInfoWnd() = default;

void UISerachStoreInfoWnd::OnCreate(int width, int height) {
  const int typeXs[] = {10, 50};
  for (size_t i = 0; i < m_typeButtons.size(); ++i) {
    auto* button = new UIRadioBtn();
    button->Create(width / 2, 12);
    button->Move(typeXs[i], 40);
    button->SetText(GetMsgStr(kTypeMsgs[i]));
    button->m_id = kCtrlSearchType;
    AddChild(button);
    button->SendMsg(this, kMsgSetRadioState, static_cast<int>(i) == m_searchKind ? 1 : 0, 0, 0, 0);
    m_typeButtons[i] = button;
  }
  m_itemEdit = MakeSearchEdit(*this, 100, 36);
  m_cardEdit = MakeSearchEdit(*this, 187, 36);
  m_cardEdit->SetToolTip(GetMsgStr(kCardHintMsg));
  m_minPriceEdit = MakeSearchEdit(*this, 275, 36);
  m_maxPriceEdit = MakeSearchEdit(*this, 364, 36);
  m_partialCheck =
      MakeCheckBox(*this, kCtrlSearchPartial, 160, 12, GetMsgStr(kPartialMsg), 100, 60, m_partial ? 1 : 0, nullptr);
  m_findButton = MakeBitmapButton(*this, kCtrlPfFind, width - 45, 56, UiPath("btn_find.bmp"), UiPath("btn_find_a.bmp"),
                                  UiPath("btn_find_b.bmp"));
  m_prevButton = MakePageButton(*this, kPrevMsg, kCtrlSearchPrevPage);
  m_prevButton->Move(width / 2 - GetStringWidth(GetMsgStr(kPrevMsg), 0) - 20, height - 21);
  m_nextButton = MakePageButton(*this, kNextMsg, kCtrlSearchNextPage);
  m_nextButton->Move(width / 2 + 20, height - 21);
  MakeBaseButton(*this);
  MakeCloseButton(*this, nullptr, width);
  SendMsg(this, kMsgRefresh, 0);
}

void UISerachStoreInfoWnd::SetFindEnabled(bool enabled) {
  if (!m_findButton) return;
  m_findButton->m_disabled = enabled ? 0 : 1;
  m_findButton->Invalidate();
}

const CStoreSearchResult* UISerachStoreInfoWnd::RowResultAt(int x, int y, size_t* index) {
  m_hoverRow = -1;
  const std::vector<CStoreSearchResult>& results = Results();
  if (results.empty()) return nullptr;
  if (!(x > 5 && x < m_w - 10 && y > kRowsTop && y < kRowsTop + kRowsPerPage * m_rowHeight)) return nullptr;
  m_hoverRow = (y - kRowsTop) / m_rowHeight;
  const long long at = static_cast<long long>(m_hoverRow) + static_cast<long long>(m_page - 1) * kRowsPerPage;
  if (at < 0 || at >= static_cast<long long>(results.size())) return nullptr;
  if (index) *index = static_cast<size_t>(at);
  return &results[static_cast<size_t>(at)];
}

CItemData UISerachStoreInfoWnd::RowItemAt(int x, int y) {
  const CStoreSearchResult* result = RowResultAt(x, y);
  return result ? result->item : CItemData();
}

void UISerachStoreInfoWnd::OnDraw() {
  const bool noItemName = !m_itemEdit || std::string_view(m_itemEdit->GetText()).empty();
  SetFindEnabled(!noItemName);
  for (UIEditCtrl* edit : {m_cardEdit, m_minPriceEdit, m_maxPriceEdit})
    if (edit) edit->m_disabled = noItemName ? 1 : 0;

  DrawBodyBackground(*this, 17, m_w, "");
  DrawTitleBar(*this, true, GetMsgStr(kTitleMsg), m_w);
  const struct {
    const char* text;
    int x;
  } kLabels[] = {{"Type", 5}, {"Item", 98}, {"Card", 185}, {"Zizu", 273}};
  for (const auto& label : kLabels) TextOutWithOutline(label.x, 20, label.text, 0, kLabelColour, 0xFFFFFF, 0, 11, true);
  TextOut(353, 38, "~", 0, 0, 12, 0x000000, false);
  TextOutRightAligned(m_w - 60, 60, MsgWithNumber(kCountShownMsg, SessionRecords().StoreSearchValueB()), 0, 0, 12,
                      0x000000, false);

  FillRect(5, kListTop, m_w - 10, 20, kHeaderFill);
  DrawRoundBox(5, kListTop, m_w - 10, m_rowHeight * kRowsPerPage + 21, kFrame);
  DrawBox(50, kListTop, 110, 21, kFrame);
  DrawBox(330, kListTop, 30, 21, kFrame);
  FillRect(5, kRowsTop, m_w - 10, 1, kFrame);
  TextOutCentered(50, kListTop + 4, GetMsgStr(kShopColumnMsg), 110, 0, 12, 0x000000, false);
  TextOutCentered(170, kListTop + 4, GetMsgStr(kItemColumnMsg), 160, 0, 12, 0x000000, false);
  TextOutCentered(330, kListTop + 4, GetMsgStr(kCountColumnMsg), 30, 0, 12, 0x000000, false);
  TextOutCentered(360, kListTop + 4, GetMsgStr(kPriceColumnMsg), 75, 0, 12, 0x000000, false);
  if (!m_notice.empty()) TextOut(5, m_h - 20, m_notice, 0, 0, 12, kNoticeColour, false);

  const std::vector<CStoreSearchResult>& results = Results();
  const size_t first = static_cast<size_t>(std::max(m_page - 1, 0)) * kRowsPerPage;
  if (first > results.size()) return;
  for (int r = 0; r < kRowsPerPage && first + static_cast<size_t>(r) < results.size(); ++r) {
    const CStoreSearchResult& result = results[first + static_cast<size_t>(r)];
    const int y = kRowsTop + r * m_rowHeight;
    if (r == m_hoverRow) FillRect(5, y, m_w - 10, m_rowHeight, kHoverFill);
    DrawBox(50, y, 110, m_rowHeight, kFrame);
    DrawBox(330, y, 30, m_rowHeight, kFrame);
    if (r < kRowsPerPage - 1) FillRect(5, y + m_rowHeight, m_w - 10, 1, kFrame);
    DrawItemIcon(*this, 13, y, result.item);
    TextOut(55, y + 7, ShortenText(result.shopName, 100, 0, 12, false), 0, 0, 12, 0x000000, false);
    TextOut(165, y + 7, ShortenText(result.item.GetItemName(), 160, 0, 12, false), 0, 0, 12, 0x000000, false);
    TextOutCentered(330, y + 7, std::to_string(result.amount), 30, 0, 12, 0x000000, false);
    const std::string price = MoneyText(result.unitPrice) + " Z";
    DrawMoneyText(result.unitPrice, price, 435 - GetTextWidth(price, 0, 0, 12, false), y + 7);
  }
  TextOutCentered(0, m_h - 20, " " + std::to_string(m_page) + " ", m_w, 0, 12, 0x000000, false);
}

void UISerachStoreInfoWnd::OnLBtnDblClk(int x, int y) {
  size_t index = 0;
  const CStoreSearchResult* result = RowResultAt(x, y, &index);
  if (!result || !(x > 50 && x < 160)) return;
  if (m_askBeforeShop && ShowWindowsMessageBox(GetMsgStr(kAskShopMsg), kMessageBoxCaption, true, 280, 120) != kMsgBoxOk)
    return;
  // The box may have run the frame: the results are looked up again.
  if (index >= Results().size()) return;
  const CStoreSearchResult& shop = Results()[index];
  std::array<int32_t, 3>& selection = SessionRecords().StoreSearchSelection();
  selection.fill(-1);
  std::vector<uint8_t> packet;
  plat::ByteWriter out(packet);
  out.U16(kPacketAskShop);
  out.U32(shop.ownerAccountId);
  out.U32(shop.shopId);
  out.U16(static_cast<uint16_t>(shop.item.GetIdNumber()));
  SendWindowPacket(packet);
  selection[2] = static_cast<int32_t>(shop.ownerAccountId);
}

void UISerachStoreInfoWnd::OnRBtnDown(int x, int y) {
  const CStoreSearchResult* result = RowResultAt(x, y);
  if (!result || !((x > 160 && x < 330) || (x >= 6 && x < 50))) return;
  ShowItemInfo(result->item, 0);
}

void UISerachStoreInfoWnd::OnMouseHover(int x, int y) {
  const CStoreSearchResult* result = RowResultAt(x, y);
  const bool shopColumn = x >= 51 && x <= 159;
  if (result && ((x >= 161 && x <= 329) || (x >= 6 && x <= 49) || shopColumn)) {
    int sx = (x - 40) / 32 * 32 + 40, sy = (y - 17) / 32 * 32 + 1;
    LocalToScreen(&sx, &sy);
    if (CMode* mode = GetCurrentUIMode()) {
      if (shopColumn) mode->SetCursor(kShopNameCursor);
      mode->ShowBalloonText(shopColumn ? result->shopName : result->item.GetItemName(), sx, sy,
                            CSessionLookups::GetItemNameColor(result->item), 0);
    }
  }
  Invalidate();
}

void UISerachStoreInfoWnd::Search() {
  m_searching = true;
  SetFindEnabled(false);
  const auto fail = [this](int statusMsg) {
    if (statusMsg) m_notice = GetMsgStr(statusMsg);
    m_searching = false;
    SetFindEnabled(true);
    SendMsg(this, kMsgRefresh, 0);
  };
  const std::string itemName = m_itemEdit ? m_itemEdit->GetText() : "";
  if (itemName.empty()) return fail(kNoItemNameMsg);
  const std::vector<int> items = FindItemIdsByName(itemName, false, m_partial);
  if (items.empty()) return fail(kNoItemMsg);
  std::vector<int> cards;
  const std::string cardName = m_cardEdit ? m_cardEdit->GetText() : "";
  if (!cardName.empty()) {
    cards = FindItemIdsByName(cardName, true, m_partial);
    if (cards.empty()) return fail(kNoCardMsg);
  }
  if (items.size() + cards.size() > kMaxIds) {
    SendMsg(this, kMsgRefresh, 1, kCodeTooMany);
    return;
  }
  const std::string minText = m_minPriceEdit ? m_minPriceEdit->GetText() : "";
  const std::string maxText = m_maxPriceEdit ? m_maxPriceEdit->GetText() : "";
  const std::optional<int> minPrice = ReadPrice(minText), maxPrice = ReadPrice(maxText);
  if (!minPrice || !maxPrice || (!maxText.empty() && *maxPrice < *minPrice)) return fail(kBadPriceMsg);
  const size_t length = kSearchHeader + 2 * (items.size() + cards.size());
  if (length > kMaxPacket) return fail(0);

  std::vector<uint8_t> packet;
  plat::ByteWriter out(packet);
  out.U16(kPacketSearch);
  out.U16(static_cast<uint16_t>(length));
  out.U8(static_cast<uint8_t>(m_searchKind));
  out.I32(*maxPrice);
  out.I32(*minPrice);
  out.U8(static_cast<uint8_t>(items.size()));
  out.U8(static_cast<uint8_t>(cards.size()));
  for (const int id : items) out.U16(static_cast<uint16_t>(id));
  for (const int id : cards) out.U16(static_cast<uint16_t>(id));
  SendWindowPacket(packet);
}

void UISerachStoreInfoWnd::OnResultCode(int code) {
  m_notice.clear();
  switch (code) {
    case kCodeNewSearch:
      m_page = 1;
      Results().clear();
      SessionRecords().StoreSearchValueA() = 0;
      m_notice = GetMsgStr(kSearchedMsg);
      break;
    case kCodeTooMany:
      m_notice = GetMsgStr(kTooManyIdsMsg);
      break;
    case kCodeTwo:
      m_notice = GetMsgStr(kCode2Msg);
      break;
    case kCtrlStoreSearchClear:
      m_page = 1;
      break;
    default:
      break;
  }
  m_searching = false;
  SetFindEnabled(true);
}

void UISerachStoreInfoWnd::RefreshPageButtons() {
  const size_t count = Results().size();
  if (m_prevButton) m_prevButton->m_disabled = m_page != 1 ? 0 : 1;
  if (m_nextButton)
    m_nextButton->m_disabled = ServerHasMore() || static_cast<size_t>(m_page) * kRowsPerPage < count ? 0 : 1;
  Invalidate();
}

intptr_t UISerachStoreInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kCtrlShopClose:
          SendIdOnly(kPacketClosed);
          SessionRecords().ClearStoreSearchValues();
          Results().clear();
          DeleteWnd(kWndStoreSearch);
          return 0;
        case kCtrlSearchPartial:
          m_partial = b != 0;
          return 0;
        case kCtrlSearchType:
          for (size_t i = 0; i < m_typeButtons.size(); ++i) {
            if (!m_typeButtons[i]) continue;
            const bool pressed = m_typeButtons[i] == sender;
            m_typeButtons[i]->SendMsg(this, kMsgSetRadioState, pressed ? 1 : 0, 0, 0, 0);
            if (pressed) m_searchKind = static_cast<int>(i);
          }
          return 0;
        case kCtrlPfFind:
          Search();
          return 0;
        default:
          break;
      }
      break;
    case kMsgRefresh:
      if (a == 1) {
        const int code = static_cast<int>(b);
        if (code == kCodeThree) {
          m_notice.clear();
          ShowWindowsMessageBox(GetMsgStr(kCode3Msg), kMessageBoxCaption, false, 280, 120);
          return 0;
        }
        if (code == kCodeFour) {
          m_notice.clear();
          SessionRecords().ClearStoreSearchValues();
          ShowWindowsMessageBox(GetMsgStr(kCode4Msg), kMessageBoxCaption, false, 280, 120);
          return 0;
        }
        OnResultCode(code);
      } else if (a == 0 && Results().empty() && m_searching) {
        m_notice = GetMsgStr(kNothingFoundMsg);
      }
      RefreshPageButtons();
      return 0;
    case kMsgTextButtonClick:
      if (a == kCtrlSearchPrevPage) {
        if (m_page > 1) {
          --m_page;
          m_hoverRow = -1;
          SendMsg(this, kMsgRefresh, 0);
        }
        return 0;
      }
      if (a == kCtrlSearchNextPage) {
        m_hoverRow = -1;
        if (static_cast<size_t>(m_page) * kRowsPerPage < Results().size()) {
          ++m_page;
          SendMsg(this, kMsgRefresh, 0);
        } else if (ServerHasMore()) {
          ++m_page;
          SendIdOnly(kPacketMore);
        }
        return 0;
      }
      break;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
