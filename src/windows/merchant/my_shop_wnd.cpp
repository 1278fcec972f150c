#include "windows/merchant/my_shop_wnd.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_common.h"
#include "windows/merchant/merchant_common.h"
#include "windows/status/frame_helpers.h"
#include "world/mode_services.h"

namespace {

constexpr int kFrameHeight = 38;
constexpr int kMsgTitleSet = 36;
constexpr uint16_t kSnapVendBegin = 21000, kSnapVendEnd = 21001, kSnapBuyBegin = 21050, kSnapBuyEnd = 21051,
                   kSnapBuyLimit = 21052;

int Request(int code, intptr_t a = 0) { return SendModeRequest(code, a, 0, 0, 0); }

}  // namespace

UIMerchantItemMyShopWnd::UIMerchantItemMyShopWnd(int shopType) : m_shopType(shopType) {
  m_id = shopType == 1 ? kWndMyBuyingStore : kWndMyVendShop;
  m_buttonBarStyle = 1;
}

void UIMerchantItemMyShopWnd::OnCreate(int width, int height) {
  const bool buying = m_shopType == 1;
  if (buying) AddLimitLabel();
  m_titleLabel = AddShopTitle(*this, 240, GetMsgStr(buying ? 1734 : 3237));
  m_resizer = AddResizeGrip(*this, kGripCorner, width, height);
  AddGridScrollBar(width, height - kFrameHeight);
  m_soundCheck = MakeCheckBox(*this, kCtrlMerchantCheck, 240, 12, GetMsgStr(buying ? 2698 : 2642), 12,
                              height - (buying ? 12 : 18), SessionInventory().SaleSoundSwitch() ? 1 : 0, "");
  m_soundCheck->FitWidthToLabel();
  m_buttons[0] = MakeBitmapButton(*this, kCtrlShopClose, width - 61, height - 24, UiPath("btn_close.bmp"),
                                  UiPath("btn_close_a.bmp"), UiPath("btn_close_b.bmp"));
  m_columns = (width - kGridX) / kCell;
  m_rows = (height - kFrameHeight) / kCell;
  SendMsg(this, kMsgReread);
}

void UIMerchantItemMyShopWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIMerchantItemMyShopWnd::GetStateSnapshot(std::vector<char>* out) {
  if (m_shopType == 1) {
    AppendEmptySnapshot(out, kSnapBuyBegin, kSnapBuyEnd);
  } else {
    AppendEmptySnapshot(out, kSnapVendBegin, kSnapVendEnd);
  }
}

void UIMerchantItemMyShopWnd::SetPositionShopView() {
  m_positionShop = 1;
  auto* button = new UIBasicButton();
  button->Create(42, 20);
  button->SetText(42, GetMsgStr(2925));
  button->Move(m_w - button->m_w - 66, m_h - 24);
  button->m_id = kCtrlPositionShopClose;
  AddChild(button);
  SessionInventory().SaleSoundSwitch() = 0;
  if (m_soundCheck) m_soundCheck->SetShow(false);
  Invalidate();
}

void UIMerchantItemMyShopWnd::SetLimit(int limit) { ShowLimit(limit, m_h - 26); }

void UIMerchantItemMyShopWnd::Refresh() { ShowIndexedRecords(SessionInventory().MyVendItems()); }

void UIMerchantItemMyShopWnd::ResizeByGrip(int wantedWidth, int wantedHeight) {
  if (!ResizeMerchantGrid(*this, wantedWidth, wantedHeight)) return;
  if (m_soundCheck) m_soundCheck->Move(12, m_h - 12 - (m_shopType == 1 ? 0 : 6));
  if (m_buttons[0]) m_buttons[0]->Move(m_w - 61, m_h - 24);
  if (m_limitLabel) m_limitLabel->Move(12, m_h - 26);
}

void UIMerchantItemMyShopWnd::Close() {
  const bool buying = m_shopType == 1;
  UIWindowMgr& mgr = WindowMgr();
  CSessionInventory& session = SessionInventory();
  const int self = buying ? kWndMyBuyingStore : kWndMyVendShop;
  if (m_positionShop) {
    mgr.DeleteWindow(self);
    Request(kReqCloseNpcWindows);
    session.ClearMyVendItems();
    return;
  }
  const int x = m_x, y = m_y;
  Request(buying ? kReqCloseOwnBuyingStore : kReqCloseOwnVending);
  Request(kReqCloseNpcWindows);
  mgr.DeleteWindow(self);
  // The sale log takes the place on the screen.
  if (UIWindow* log = mgr.MakeWindow(buying ? kWndBuyingStoreLog : kWndVendSaleLog)) {
    log->SetShow(true);
    log->Move(x, y);
  }
  session.ClearMyVendItems();
}

void UIMerchantItemMyShopWnd::ClosePositionShop() {
  if (!MerchantAsk(GetMsgStr(2926))) return;
  Request(kReqClosePositionShop, m_storeId);
  Request(kReqCloseNpcWindows);
  WindowMgr().DeleteWindow(m_shopType == 1 ? kWndMyBuyingStore : kWndMyVendShop);
}

intptr_t UIMerchantItemMyShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                          intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
      if (a == kCtrlShopClose) {
        Close();
      } else if (a == kCtrlMerchantCheck) {
        SessionInventory().SaleSoundSwitch() ^= 1;
      } else if (a == kCtrlPositionShopClose) {
        ClosePositionShop();
      }
      return 0;
    case kMsgResize:
      if (a == kGripCorner) ResizeByGrip(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgShopOwner:
      m_storeId = static_cast<int>(a);
      return 0;
    case kMsgLayoutRecord:
      m_layout = ApplyMerchantLayout(*this, a, kGripCorner);
      return 0;
    case kMsgTitleSet:
      if (m_titleLabel) {
        const std::string text =
            GetMsgStr(m_shopType == 1 ? 1734 : 226) + std::string(" : ") + SessionInventory().ShopTitle();
        m_titleLabel->SetText(text.c_str(), 1);
      }
      return 0;
    case kMsgShopMoneyLimit:
      if (m_shopType == 1) SetLimit(static_cast<int>(a));
      return 0;
    case kMsgRestoreSnapshot:
      RestoreLimitSnapshot(a, b, m_shopType == 1 ? kSnapBuyBegin : kSnapVendBegin,
                           m_shopType == 1 ? kSnapBuyEnd : kSnapVendEnd, kSnapBuyLimit);
      SendMsg(this, kMsgReread);
      SendMsg(this, kMsgTitleSet);
      return 0;
    default:
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIMerchantItemMyShopWnd::OnDraw() {
  UIItemBaseWnd::OnDraw();
  const int64_t left = ShopTimeLeft(m_openTime, m_duration);
  if (left <= 0) return;
  const bool buying = m_shopType == 1;
  const int inset = buying ? 12 : 20;
  TextOut(inset, m_h - inset, ShopTimeLeftText(left), 0, 0, buying ? 11 : 12, ShopTimeLeftColour(left), true);
}

void UIMerchantItemMyShopWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMerchantItemMyShopWnd::OnMouseHover(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0) return;
  const std::string name = item.GetItemName();
  const std::string price = MoneyText(item.m_price);
  std::string text;
  if (m_shopType == 1) {
    text = FormatTableText(GetMsgStr(1736), {name, price, std::to_string(item.m_count)});
  } else if (item.m_identified && item.m_optionCount > 0) {
    text = FormatTableText(GetMsgStr(2757), {name, std::to_string(item.m_optionCount), price});
  } else {
    text = name + " " + price + " Zizu";
  }
  ShowShopTooltip(*this, x, y, text, item);
}

void UIMerchantItemMyShopWnd::OnRBtnDown(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) ShowItemInfo(item, 0);
}

void RegisterMyShopWindows(UIWindowMgr& mgr) {
  UILayoutRecord* layout = mgr.AddLayoutRecord(std::make_unique<MerchantLayoutRecordMin>(
      "MERCHANTMYSHOPWNDINFO", WindowLayoutRecord{200, 120, 280, 120}, 280, 120));
  for (const int type : {0, 1}) {
    UIWindowClass own;
    own.construct = [type] { return std::make_unique<UIMerchantItemMyShopWnd>(type); };
    own.width = UIMerchantItemMyShopWnd::kWidth;
    own.height = UIMerchantItemMyShopWnd::kHeight;
    own.layout = layout;
    own.x = 200;
    own.y = 120;
    own.onClose = [](UIWindowMgr&, UIWindow& window) { window.StoreInfo(); };
    mgr.RegisterWindowClass(type == 1 ? kWndMyBuyingStore : kWndMyVendShop, std::move(own));
  }
}
