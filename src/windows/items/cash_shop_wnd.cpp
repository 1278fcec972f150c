#include "windows/items/cash_shop_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/globals.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_common.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"
#include "windows/windows_host.h"

namespace {

// The subkey of the program key that keeps the last chosen tab.
constexpr const char* kCashShopSubkey = "\\CashShop";
constexpr const char* kCashCategoryValue = "CASH_CATEGORY";

constexpr uint16_t kPacketAskShop = 0x0844;
constexpr uint16_t kPacketShopClosed = 0x084A;
constexpr uint16_t kPacketPurchase = 0x0848;
constexpr uint16_t kPacketAskStock = 0x09C3;
constexpr size_t kMaxPacket = 2048;

constexpr int kMsgSearchCaption = 2071;
constexpr int kMsgNothingFound = 1069;
constexpr int kMsgConfirmCash = 1253;
constexpr int kMsgNotEnoughCash = 1254;
constexpr int kMsgConfirmCashAndFree = 1312;
constexpr int kMsgTooManyFreePoints = 1860;
constexpr int kMsgSoldOut = 2523;
constexpr int kMsgStockLeft = 2524;
constexpr int kMsgPriceWord = 1854;
constexpr int kMsgStockWord = 1855;
constexpr int kMsgAmountWord = 1856;
constexpr int kMsgFreePoints = 1857;
constexpr int kMsgCashPoints = 1858;
constexpr int kMsgUseFreePoints = 1306;
constexpr int kMsgOfferWord = 2522;

constexpr int kMessageBoxWidth = 280, kMessageBoxHeight = 120;
constexpr uint32_t kStockColour = 0x0096FF, kStockSecondColour = 0xA0A0A0;
// Where the shop opens while no saved place is valid.
constexpr WindowLayoutRecord kDefaultLayout{0, 30, 640, 508};
constexpr int kEditGrey = 215;
constexpr int kCallButtonId = UInCash_CallWnd::kButtonId;

// The tabs' bitmap stems: "<stem>b" is the normal face, "<stem>a" the chosen one.
constexpr const char* kTabStems[UInCashWnd::kTabCount] = {
    "\xBD\xC5\xB1\xD4",                  // 신규 (new)
    "\xC0\xCE\xB1\xE2",                  // 인기 (popular)
    "\xC7\xD1\xC1\xA4",                  // 한정 (limited)
    "\xC0\xD3\xB4\xEB\xC0\xE5\xBA\xF1",  // 임대장비 (rented equipment)
    "\xBF\xB5\xB1\xB8\xC0\xE5\xBA\xF1",  // 영구장비 (permanent equipment)
    "\xB9\xF6\xC7\xC1",                  // 버프 (buffs)
    "\xC8\xB8\xBA\xB9",                  // 회복 (recovery)
    "\xB1\xE2\xC5\xB8",                  // 기타 (other)
    "\xC6\xAF\xB0\xA1",                  // 특가 (special offers)
    "\xB0\xCB\xBB\xF6",                  // 검색 (search results)
};
constexpr int kTabTooltips[UInCashWnd::kTabCount] = {1846, 1847, 1848, 1849, 1850, 1851, 1852, 1853, 2520, 1095};

// "유저인터페이스\collection\<resource name>.bmp", the catalogue's pictures.
// An item the tables do not know has no picture (its name falls back).
std::string CollectionPicture(const CItemData& item) {
  const char* resource = item.GetResourceName();
  return resource && resource[0] ? UiPath("collection\\" + std::string(resource) + ".bmp") : std::string();
}

UIBitmapButton* AddFourStateButton(UIWindow& wnd, int id, int x, int y, const std::string& normal,
                                   const std::string& over, const std::string& pressed, const std::string& disabled,
                                   const char* tooltip) {
  UIBitmapButton* button = MakeBitmapButton(wnd, id, x, y, normal, over, pressed);
  button->SetBitmapName(disabled.c_str(), 3);
  if (tooltip) button->SetToolTip(tooltip);
  return button;
}

// The name centred on a point of its cell; a name too wide for the fitted
// width is fitted to it over two rows from its left end.
constexpr int kNameWidth = 100;
void DrawCentredName(UIWindow& wnd, int centre, int y, const CItemData& item) {
  const int width = std::min(ItemNameLinesWidth(wnd, item, false), kNameWidth);
  DrawItemName(wnd, centre - width / 2, y, kNameWidth, item, 12);
}

void Red(const std::string& text) { ShowRedChatLine(text); }

void SendIdOnly(uint16_t id) { SendWindowPacket(PacketWriter(id).Finish()); }

// The typed points as the standard decimal conversion reads them: leading
// blanks skipped, a sign, then the digits up to the first other character
// (none is 0 points). A negative number or one past 64 bits is nullopt:
// never points the player has.
std::optional<int64_t> ParsePoints(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (value > (INT64_MAX - 9) / 10) return std::nullopt;
    value = value * 10 + (*p - '0');
  }
  if (negative && value != 0) return std::nullopt;
  return value;
}

}  // namespace

UInCashWnd::UInCashWnd() { m_id = kWndCashShop; }

UInCashWnd::~UInCashWnd() = default;

int UInCashWnd::StoredTab() {
  const auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey + kCashShopSubkey);
  uint32_t value = 0;
  if (!key || !key->GetDword(kCashCategoryValue, value)) return 0;
  return std::clamp(static_cast<int32_t>(value), 0, kTabCount - 1);
}

std::string UInCashWnd::OfferTimeLeft(const CItemData& entry, uint32_t now) {
  // The timer wraps: the distance is taken modulo 2^32, an end behind now
  // reads as a negative span.
  const auto left = static_cast<int32_t>(static_cast<uint32_t>(entry.m_listValue) - now);
  const int seconds = std::max(left, 0) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

void UInCashWnd::StoreInfo() {
  if (!m_layout) return;
  m_layout->rect.x = m_x;
  m_layout->rect.y = m_y;
}

UIBitmapButton* UInCashWnd::TabButton(int tab) const { return tab >= 0 && tab < kTabCount ? m_controls[tab] : nullptr; }

void UInCashWnd::OnCreate(int width, int height) {
  SessionInventory().ClearShopItems();
  m_basketView.clear();
  m_pageCount = 1;
  m_page = 1;
  SessionInventory().ClearTabItemList(kSearchTab);
  SendMsg(this, kMsgRefresh);

  MakeCloseButton(*this, "Alt+X", width);

  m_searchCaption = new UIStaticText();
  m_searchCaption->Create(10, 14);
  m_searchCaption->Move(20, 26);
  m_searchCaption->m_fontHeight = 12;
  m_searchCaption->m_bold = true;
  m_searchCaption->SetTextAutoWidth(GetMsgStr(kMsgSearchCaption));
  AddChild(m_searchCaption);

  m_searchEdit = new UIEditCtrl2();
  m_searchEdit->Create(64, 18);
  m_searchEdit->Move(20 + m_searchCaption->m_w, 22);
  m_searchEdit->SetMaxLength(20);
  m_searchEdit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
  AddChild(m_searchEdit);

  for (int i = 0; i < kTabCount; ++i) {
    const std::string normal = BasicInterfacePath(std::string(kTabStems[i]) + "b.bmp");
    const std::string chosen = BasicInterfacePath(std::string(kTabStems[i]) + "a.bmp");
    const int id = i < kSpecialTab ? kFirstTabId + i : (i == kSpecialTab ? kSpecialTabId : kSearchTabId);
    m_controls[i] =
        AddFourStateButton(*this, id, 4, 74 + 45 * i, normal, chosen, chosen, chosen, GetMsgStr(kTabTooltips[i]));
  }
  const auto pageButton = [&](int slot, int id, int x, const char* stem, const char* tooltip) {
    const std::string name = BasicInterfacePath(std::string(stem) + ".bmp");
    m_controls[slot] = AddFourStateButton(*this, id, x, height - 55, name, name, name, name, tooltip);
  };
  pageButton(10, kFirstPageId, 203, "ZT_FirstPage", GetMsgStr(1844));
  pageButton(11, kPrevPageId, 216, "ZT_PrevPage", "<=");
  pageButton(12, kNextPageId, 276, "ZT_NextPage", "=>");
  pageButton(13, kLastPageId, 290, "ZT_LastPage", GetMsgStr(1845));
  const auto uiButton = [&](int slot, int id, int x, int y, const char* stem, const char* tooltip) {
    const std::string s(stem);
    m_controls[slot] = AddFourStateButton(*this, id, x, y, UiPath(s + ".bmp"), UiPath(s + "_a.bmp"),
                                          UiPath(s + "_b.bmp"), UiPath(s + "_a.bmp"), tooltip);
  };
  uiButton(14, kBuyId, width - 150, height - 40, "btn_buy", GetMsgStr(1842));
  uiButton(15, kCancelId, width - 100, height - 40, "btn_cancel", GetMsgStr(1843));
  uiButton(16, kCloseId, width - 50, height - 40, "btn_close", GetMsgStr(1299));
  uiButton(17, kFindId, m_searchEdit->m_x + m_searchEdit->m_w + 10, 22, "btn_find", GetMsgStr(1095));
  uiButton(18, kRefreshId, -100, -100, "btn_refresh", GetMsgStr(2521));

  m_freeEdit = new UIEditCtrl2();
  m_freeEdit->Create(64, 14);
  m_freeEdit->Move(358, height - 38);
  m_freeEdit->SetMaxLength(64);
  m_freeEdit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
  AddChild(m_freeEdit);

  m_basketBar = new UIScrollBar();
  m_basketBar->Create(width - 15, 17, 1, 463);
  m_basketBar->SetRange(4, 4, 8);
  m_basketBar->SetPos(0);
  m_basketBar->SetShow(false);
  AddChild(m_basketBar);
}

void UInCashWnd::PlaceRefreshButton() {
  UIBitmapButton* refresh = m_controls[18];
  if (!refresh) return;
  if (m_tab == kSpecialTab) {
    refresh->Move(m_w - refresh->m_w - 10, 22);
  } else {
    refresh->Move(-100, -100);
  }
}

void UInCashWnd::ChooseTab(int tab) {
  if (UIBitmapButton* previous = TabButton(m_tab)) previous->m_disabled = 0;
  m_tab = std::clamp(tab, 0, kTabCount - 1);
  if (UIBitmapButton* chosen = TabButton(m_tab)) chosen->m_disabled = 1;
  PlaceRefreshButton();
  if (auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey + kCashShopSubkey))
    key->SetDword(kCashCategoryValue, static_cast<uint32_t>(m_tab));
  SendMsg(this, kMsgNewPages);
  Invalidate();
}

void UInCashWnd::RebuildShown() {
  m_itemList.clear();
  for (const CItemData& entry : SessionInventory().TabItemLists()[static_cast<size_t>(m_tab)]) {
    if (entry.m_type == 0) continue;
    // Special offers without a running offer stay hidden.
    if (m_tab == kSpecialTab && entry.m_wearState == -1) continue;
    m_itemList.push_back(entry);
  }
  Invalidate();
}

void UInCashWnd::RebuildBasket() {
  m_basketView.clear();
  for (const CItemData& item : SessionInventory().ShopItems())
    if (item.m_type != 0) m_basketView.push_back(item);
  m_total = SessionInventory().GetBasketTotalPrice();
  Invalidate();
}

void UInCashWnd::ScrollBasketTo(int position) {
  m_basketPos = position;
  if (m_basketBar) {
    m_basketBar->SetPos(position);
    m_basketBar->Invalidate();
  }
  Invalidate();
}

void UInCashWnd::EmptyBasket() {
  m_total = 0;
  SessionInventory().ClearShopItems();
  m_basketView.clear();
  m_basketPos = 0;
  if (m_basketBar) {
    m_basketBar->SetPos(0);
    m_basketBar->Invalidate();
    m_basketBar->SetShow(false);
  }
  Invalidate();
}

intptr_t UInCashWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  const auto basketCount = [] { return SessionInventory().GetShopItemCount(); };
  switch (message) {
    case kMsgButtonClick: {
      const int id = static_cast<int>(a);
      if (id >= kFirstTabId && id < kFirstTabId + kSpecialTab) {
        ChooseTab(id - kFirstTabId);
      } else if (id == kSpecialTabId) {
        ChooseTab(kSpecialTab);
      } else if (id == kSearchTabId) {
        ChooseTab(kSearchTab);
      } else if (id == kFirstPageId) {
        m_page = 1;
      } else if (id == kPrevPageId) {
        if (m_page > 1) --m_page;
      } else if (id == kNextPageId) {
        if (m_page < m_pageCount) ++m_page;
      } else if (id == kLastPageId) {
        m_page = m_pageCount;
      } else if (id == kFindId) {
        Search();
      } else if (id == kRefreshId) {
        AskStock();
      } else if (id == kBuyId) {
        Buy();
      } else if (id == kCancelId) {
        EmptyBasket();
      } else if (id == kCloseId) {
        ToggleCashShop();
        return 0;
      }
      Invalidate();
      return 0;
    }
    case kMsgScrollBarMoved: {
      const int count = basketCount();
      if (count >= 4 && a != 0) ScrollBasketTo(std::clamp(m_basketPos + (a > 0 ? 1 : -1), 0, count - 3));
      return 0;
    }
    case kMsgBasketUp:
      ScrollBasketTo(std::max(m_basketPos - 1, 0));
      return 0;
    case kMsgBasketDown: {
      const int count = basketCount();
      int limit = std::max(count - 3, 0);
      if (count >= 7) limit = std::min(limit, 4);
      ScrollBasketTo(std::min(m_basketPos + 1, std::max(limit, m_basketPos)));
      return 0;
    }
    case kMsgLayoutRecord: {
      m_layout = reinterpret_cast<UILayoutRecord*>(a);
      if (!m_layout) return 0;
      const UIWindowMgr& mgr = WindowMgr();
      if (!m_layout->rect.IsValid(mgr.GetScreenWidth(), mgr.GetScreenHeight())) m_layout->Reset();
      Move(m_layout->rect.x, m_layout->rect.y);
      return 0;
    }
    case kMsgCompleteDrop: {
      DragState* drag = ItemDrag();
      if (drag && drag->count > 0 && drag->sourceKind == kDragCatalogue) {
        AddFromDrag(*drag);
      } else if (drag && drag->count > 0 && drag->sourceKind == kDragBasket) {
        RemoveFromBasket(ItemFromDrag(*drag));
      }
      EndItemDrag();
      return 0;
    }
    case kMsgRefresh:
      RebuildShown();
      return 0;
    case kMsgCashShopOpen:
      ChooseTab(StoredTab());
      m_cashPoints = static_cast<int>(a);
      m_freePoints = static_cast<int>(b);
      return 0;
    case kMsgNewPages:
      m_pageCount = std::max(1, (SessionInventory().GetTabItemListCount(m_tab) + kPageSize - 1) / kPageSize);
      m_page = 1;
      SendMsg(this, kMsgRefresh);
      return 0;
    case kMsgCashShopValues:
      m_cashPoints = static_cast<int>(a);
      m_freePoints = static_cast<int>(b);
      if (m_freeEdit) m_freeEdit->SetText("0");
      SendMsg(this, kMsgButtonClick, kCancelId);
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UInCashWnd::AddFromDrag(DragState& drag) {
  CSessionInventory& session = SessionInventory();
  if (session.GetShopItemCount() >= kMaxBasket) return;
  int amount = drag.count;
  if (m_tab == kSpecialTab) {
    const CItemData* offer = session.FindTabItemById(kSpecialTab, ParseItemId(drag.itemId.c_str()));
    const int stock = offer ? offer->m_count : 0;
    if (stock < 1) {
      Red(GetMsgStr(kMsgSoldOut));
      return;
    }
    const int held = session.ShopHasItemId(drag.itemId.c_str());
    if (int64_t{stock} < int64_t{amount} + held) {
      ShowWindowsMessageBox(MsgWithNumber(kMsgStockLeft, stock).c_str(), kMessageBoxCaption, false, kMessageBoxWidth,
                            kMessageBoxHeight);
      amount = stock - held;
    }
    if (amount <= 0) return;
  }
  CItemData item = ItemFromDrag(drag);
  item.m_count = amount;
  item.m_type = item.m_type != 0 ? item.m_type : 4;
  item.m_wearState = static_cast<int16_t>(m_dragTab);
  session.AddBasketItem(item);
  RebuildBasket();
  const int n = session.GetShopItemCount();
  if (!m_basketBar) return;
  if (n == 4) {
    ScrollBasketTo(1);
    m_basketBar->SetShow(true);
    m_basketBar->SetRange(4, 4, 5);
  } else if (n >= 5 && n <= 7) {
    ScrollBasketTo(n - 3);
    m_basketBar->SetRange(4, 4, n + 1);
  }
}

void UInCashWnd::RemoveFromBasket(const CItemData& item) {
  CSessionInventory& session = SessionInventory();
  session.ReduceBasketItem(item);
  RebuildBasket();
  const int n = session.GetShopItemCount();
  if (!m_basketBar) return;
  if (n <= 3) {
    ScrollBasketTo(0);
    m_basketBar->SetRange(4, 4, 4);
    m_basketBar->SetShow(false);
  } else if (n <= 6) {
    m_basketBar->SetRange(4, 4, n + 1);
    ScrollBasketTo(std::min(m_basketPos, n - 3));
  }
}

void UInCashWnd::Search() {
  if (!m_searchEdit || m_searchEdit->GetTextLength() == 0) return;
  const std::string wanted = m_searchEdit->GetText();
  auto& lists = SessionInventory().TabItemLists();
  auto& results = lists[kSearchTab];
  results.clear();
  for (int tab = 0; tab < kSpecialTab; ++tab) {
    for (const CItemData& entry : lists[static_cast<size_t>(tab)]) {
      if (entry.m_name.find(wanted) == std::string::npos) continue;
      const int id = entry.GetIdNumber();
      const bool listed =
          std::any_of(results.begin(), results.end(), [id](const CItemData& r) { return r.GetIdNumber() == id; });
      if (!listed) results.push_back(entry);
    }
  }
  if (results.empty()) Red(GetMsgStr(kMsgNothingFound));
  m_searchEdit->SetText("");
  ChooseTab(kSearchTab);
}

void UInCashWnd::AskStock() {
  if (m_tab != kSpecialTab) return;
  const uint32_t account = static_cast<uint32_t>(SessionStatus().m_accountId);
  for (const CItemData& entry : m_itemList)
    SendWindowPacket(
        PacketWriter(kPacketAskStock).U32(account).U16(static_cast<uint16_t>(entry.GetIdNumber())).Finish());
}

void UInCashWnd::Buy() {
  if (m_total <= 0) return;
  const std::optional<int64_t> typed = ParsePoints(m_freeEdit ? m_freeEdit->GetText() : "");
  if (!typed || *typed > m_freePoints || *typed + m_cashPoints < m_total) {
    Red(GetMsgStr(kMsgNotEnoughCash));
    return;
  }
  const int64_t points = *typed;
  if (points > m_total) {
    Red(GetMsgStr(kMsgTooManyFreePoints));
    return;
  }
  const std::string text = points != 0 ? FormatTableText(GetMsgStr(kMsgConfirmCashAndFree),
                                                         {std::to_string(m_total - points), std::to_string(points)})
                                       : FormatTableText(GetMsgStr(kMsgConfirmCash), {std::to_string(m_total)});
  if (ShowWindowsMessageBox(text.c_str(), kMessageBoxCaption, true, kMessageBoxWidth, kMessageBoxHeight) != kMsgBoxOk)
    return;
  const auto& basket = SessionInventory().ShopItems();
  if (basket.empty()) return;
  PacketWriter packet = PacketWriter::Variable(kPacketPurchase);
  packet.U16(static_cast<uint32_t>(basket.size())).U32(static_cast<uint32_t>(points));
  for (const CItemData& item : basket) {
    packet.U32(static_cast<uint32_t>(item.GetIdNumber()));
    packet.U32(static_cast<uint32_t>(item.m_count));
    packet.U16(static_cast<uint16_t>(item.m_wearState));
  }
  std::vector<uint8_t> bytes = packet.Finish();
  if (bytes.size() > kMaxPacket) return;
  SendWindowPacket(bytes);
}

UInCashWnd::Hit UInCashWnd::HitAt(int x, int y) const {
  Hit hit;
  if (x < 64 || x > 620 || y < 50 || y > 472 || y < kGridTop) return hit;
  const int row = (y - kGridTop) / kCellHeight;
  if (x > 443) {
    const int index = m_basketPos + row;
    if (index < static_cast<int>(m_basketView.size())) hit = {Hit::kBasket, index};
    return hit;
  }
  const int cell = row + (x > 251 ? 4 : 0);
  const int index = (m_page - 1) * kPageSize + cell;
  if (index < static_cast<int>(m_itemList.size())) hit = {Hit::kCatalogue, index};
  return hit;
}

void UInCashWnd::OnLBtnDown(int x, int y) {
  if (y < 16) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const Hit hit = HitAt(x, y);
  if (hit.kind == Hit::kCatalogue) {
    const CItemData& entry = m_itemList[static_cast<size_t>(hit.index)];
    m_dragTab = static_cast<uint16_t>(entry.m_wearState);
    BeginItemDrag(kDragCatalogue, entry, 1, -1);
  } else if (hit.kind == Hit::kBasket) {
    const CItemData& entry = m_basketView[static_cast<size_t>(hit.index)];
    BeginItemDrag(kDragBasket, entry, entry.m_count, -1);
  }
}

void UInCashWnd::OnLBtnDblClk(int x, int y) {
  const Hit hit = HitAt(x, y);
  if (hit.kind != Hit::kBasket) return;
  const CItemData entry = m_basketView[static_cast<size_t>(hit.index)];
  RemoveFromBasket(entry);
  EndItemDrag();
}

void UInCashWnd::OnRBtnDown(int x, int y) {
  const Hit hit = HitAt(x, y);
  if (hit.kind == Hit::kCatalogue) ShowItemInfo(m_itemList[static_cast<size_t>(hit.index)], 0);
}

void UInCashWnd::OnWheel(int delta) {
  if (SessionInventory().GetShopItemCount() <= 3) return;
  SendMsg(this, delta > 0 ? kMsgBasketUp : kMsgBasketDown);
}

void UInCashWnd::OnDrop(int x, int y, const DragState* drag) {
  if (!drag || WindowMgr().GetWindow(kWndTrade)) {
    EndItemDrag();
    return;
  }
  if (drag->sourceKind == kDragCatalogue && x > 444) {
    WindowMgr().SetWindowShow(kWndItemDropCnt, true);
    if (UIWindow* box = WindowMgr().GetWindow(kWndItemDropCnt))
      box->SendMsg(this, kMsgItemAmountPurpose, kAmountToCashShop, 0);
    return;
  }
  if (drag->sourceKind == kDragBasket && x < 445) {
    const int held = SessionInventory().ShopHasItemId(drag->itemId.c_str());
    if (held <= 1) {
      SendMsg(this, kMsgCompleteDrop);
      return;
    }
    WindowMgr().SetWindowShow(kWndItemDropCnt, true);
    if (UIWindow* box = WindowMgr().GetWindow(kWndItemDropCnt))
      box->SendMsg(this, kMsgItemAmountPurpose, kAmountCashBasketToShop, held);
    return;
  }
  EndItemDrag();
}

void UInCashWnd::OnDraw() {
  DrawUiBitmap(*this, 0, 0, BasicInterfacePath("ZT_BackGround3.bmp"), false);
  const auto text = [&](int x, int y, const std::string& s) { TextOut(x, y, s, 0, 0, 12, 0x000000, false); };
  const auto right = [&](int x, int y, const std::string& s) {
    TextOutRightAligned(x, y, s, 0, 0, 12, 0x000000, false);
  };
  right(270, m_h - 55, std::to_string(m_page) + " / " + std::to_string(m_pageCount));
  TextOutWithShadow(74, m_h - 36, FormatTableText(GetMsgStr(kMsgFreePoints), {MoneyText(m_freePoints)}), 0, 0x000000,
                    0xFFFFFF, 0, 12, false);
  TextOutWithShadow(74, m_h - 17, FormatTableText(GetMsgStr(kMsgCashPoints), {MoneyText(m_cashPoints)}), 0, 0x000000,
                    0xFFFFFF, 0, 12, false);
  text(260, m_h - 36, GetMsgStr(kMsgUseFreePoints));
  text(427, m_h - 36, "C");
  text(260, m_h - 17, "Total              :      " + MoneyText(m_total));
  text(427, m_h - 17, "C");

  const int first = (m_page - 1) * kPageSize;
  const uint32_t now = plat::GetTickMs();
  for (int c = 0; c < kPageSize; ++c) {
    const size_t index = static_cast<size_t>(first + c);
    if (first + c < 0 || index >= m_itemList.size()) break;
    const CItemData& entry = m_itemList[index];
    const int x = c < 4 ? 71 : 257;
    const int y = kGridTop + kCellHeight * (c % 4);
    if (const std::string picture = CollectionPicture(entry); !picture.empty())
      DrawUiBitmap(*this, x, y, picture, true);
    DrawCentredName(*this, x + 90, y + 4, entry);
    text(x + 112, y + 64, GetMsgStr(kMsgPriceWord));
    right(x + 152, y + 84, " " + MoneyText(entry.m_price) + " C");
    if (m_tab != kSpecialTab) continue;
    const std::string stock = entry.m_count < 0
                                  ? std::string(GetMsgStr(kMsgStockWord)) + " : ??"
                                  : std::string(GetMsgStr(kMsgStockWord)) + " : " + std::to_string(entry.m_count);
    DrawTextTwoColors(*this, x + 10, y + 85, stock, kStockColour, kStockSecondColour, 0, 0, 12, false);
    text(x + 110, y + 20, GetMsgStr(kMsgOfferWord));
    right(x + 160, y + 40, OfferTimeLeft(entry, now));
  }

  for (int r = 0; r < 4; ++r) {
    const size_t index = static_cast<size_t>(m_basketPos + r);
    if (index >= m_basketView.size()) break;
    const CItemData& item = m_basketView[index];
    const int y = kGridTop + kCellHeight * r;
    if (const std::string picture = CollectionPicture(item); !picture.empty())
      DrawUiBitmap(*this, 453, y, picture, true);
    DrawCentredName(*this, 535, y + 4, item);
    text(565, y + 24, GetMsgStr(kMsgPriceWord));
    text(550, y + 42, " " + MoneyText(item.m_price) + " C");
    text(565, y + 66, GetMsgStr(kMsgStockWord));
    right(590, y + 84, " " + std::to_string(item.m_count) + " " + GetMsgStr(kMsgAmountWord));
  }
}

UInCash_CallWnd::UInCash_CallWnd() { m_id = kWndCashCall; }

UInCash_CallWnd::~UInCash_CallWnd() = default;

void UInCash_CallWnd::OnCreate(int, int) {
  const std::string face = BasicInterfacePath("ZT_CashShop.bmp");
  MakeBitmapButton(*this, kCallButtonId, 0, 0, face, face, face);
}

intptr_t UInCash_CallWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kCallButtonId) {
    AskForCashShop();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}

void AskForCashShop() {
  UIWindowMgr& mgr = WindowMgr();
  if (!mgr.GetWindow(kWndCashShop) && !mgr.GetWindow(kWndItemShop)) SendIdOnly(kPacketAskShop);
}

void ToggleCashShop() {
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.GetWindow(kWndCashShop)) {
    SendIdOnly(kPacketShopClosed);
    mgr.DeleteWindow(kWndCashShop);
    return;
  }
  SendIdOnly(kPacketAskShop);
}

void RegisterCashShopWindows(UIWindowMgr& mgr) {
  UIWindowClass shop;
  shop.construct = [] { return std::make_unique<UInCashWnd>(); };
  shop.width = UInCashWnd::kWidth;
  shop.height = UInCashWnd::kHeight;
  shop.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UInCashWnd::kWidth) / 2;
    *y = 30 * sh / 480;
  };
  shop.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(UInCashWnd::kLayoutName, kDefaultLayout));
  mgr.RegisterWindowClass(kWndCashShop, std::move(shop));

  UIWindowClass call;
  call.construct = [] { return std::make_unique<UInCash_CallWnd>(); };
  call.width = UInCash_CallWnd::kWidth;
  call.height = UInCash_CallWnd::kHeight;
  call.place = [](int sw, int, int* x, int* y) {
    *x = sw - 187;
    *y = 16;
  };
  mgr.RegisterWindowClass(kWndCashCall, std::move(call));
}
