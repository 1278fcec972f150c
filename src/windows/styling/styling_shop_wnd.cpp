#include "windows/styling/styling_shop_wnd.h"

#include <memory>
#include <string>

#include "app/text_util.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/styling/display_character.h"
#include "windows/styling/my_style_wnd.h"
#include "windows/styling/second_costume_wnd.h"
#include "windows/styling/show_info_wnd.h"
#include "windows/styling/styling_pages.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMsgAskBuy = 2818;
constexpr int kMsgTitle = 2813;
constexpr int kMsgZizuCaption = 2773;

std::string ShopPath(const std::string& name) { return UiPath("styleshop\\" + name); }

}  // namespace

std::string FormatShopZizu(int zizu) {
  char buffer[kIntWithCommasSize];
  return std::string(FormatIntWithCommas(zizu, buffer)) + "\tz";
}

UIStylingShopWnd::UIStylingShopWnd() { m_id = kWndStylingShop; }
UIStylingShopWnd::~UIStylingShopWnd() = default;

UIStylingShopWnd* UIStylingShopWnd::Find() {
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  return mgr ? dynamic_cast<UIStylingShopWnd*>(mgr->GetWindow(kWndStylingShop)) : nullptr;
}

void UIStylingShopWnd::OnCreate(int width, int height) {
  MakeCloseButton(*this, "", width);
  AddTab("tab_hair_off.bmp", "tab_hair_off.bmp", "tab_hair_on.bmp", kHairTabId, new UIBasicStylingWnd(),
         GetMsgStr(2837));
  m_tabs.front().second->m_show = true;
  m_tabs.front().first->SetState(2);
  AddTab("tab_accessories_off.bmp", "tab_accessories_off_over.bmp", "tab_accessories_on.bmp", kAccessoryTabId,
         new UIAccessoryCusWnd(), GetMsgStr(2831));
  AddTab("tab_2ndcostume_off.bmp", "tab_2ndcostume_off.bmp", "tab_2ndcostume_off.bmp", kCostumeTabId,
         new UI2ndCostumeWnd(), GetMsgStr(2832));
  m_favourites = new UIMyStyleWnd();
  AddTab("tab_favorite_off.bmp", "tab_favorite_off_over.bmp", "tab_favorite_on.bmp", kFavouritesTabId, m_favourites,
         GetMsgStr(2833));

  m_mainPreview = new UIDisplayCharacter();
  m_mainPreview->Create(120, 120);
  m_mainPreview->m_show = false;
  AddChild(m_mainPreview);

  m_buyButton = new UIBitmapButton();
  SetBuyEnabled(true);
  m_buyButton->Create(m_buyButton->m_bitmapWidth, m_buyButton->m_bitmapHeight);
  m_buyButton->Move(316, 226);
  m_buyButton->m_id = kBuyButtonId;
  AddChild(m_buyButton);

  auto* caption = new UIStaticText();
  caption->Create(50, 12);
  caption->Move(9, 230);
  caption->SetFont(0, 11, false);
  caption->SetTextColor(132, 90, 90);
  caption->SetText(GetMsgStr(kMsgZizuCaption), 0);
  AddChild(caption);

  m_zizuLabel = new UIStaticText();
  m_zizuLabel->Create(200, 12);
  m_zizuLabel->Move(50, 230);
  m_zizuLabel->SetFont(0, 11, false);
  m_zizuLabel->SetTextColor(132, 90, 90);
  // The amount when the shop opened; it is not followed afterwards.
  m_zizuLabel->SetText(FormatShopZizu(SessionStatus().m_charStatus.zizu).c_str(), 0);
  AddChild(m_zizuLabel);
}

void UIStylingShopWnd::AddTab(const char* normal, const char* hover, const char* pressed, int tabId,
                              UIStylingshopTabParentWnd* page, const char* tooltip) {
  auto* button = new UIStylingShopButton();
  button->SetBitmapName(ShopPath(normal).c_str(), 0);
  button->SetBitmapName(ShopPath(hover).c_str(), 1);
  button->SetBitmapName(ShopPath(pressed).c_str(), 2);
  button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
  button->Move(3, static_cast<int>(m_tabs.size()) * button->m_h + 21);
  button->m_id = tabId;
  button->SetToolTip(tooltip);
  AddChild(button);
  page->Create(static_cast<int>(m_w * 0.905), static_cast<int>(m_h * 0.885 - 17));
  page->Move(static_cast<int>(m_w * 0.1), 17);
  page->m_show = false;
  AddChild(page);
  m_tabs.emplace_back(button, page);
}

UIStylingshopTabParentWnd* UIStylingShopWnd::FindPage(int tabId) const {
  for (const auto& [button, page] : m_tabs)
    if (button->m_id == tabId) return page;
  return nullptr;
}

UIAccessoryCusWnd* UIStylingShopWnd::FindAccessoryPage() const {
  return dynamic_cast<UIAccessoryCusWnd*>(FindPage(kAccessoryTabId));
}

void UIStylingShopWnd::SwitchTab(int tabId) {
  for (const auto& [button, page] : m_tabs) {
    if (!page->m_show) continue;
    if (page != m_favourites && page->m_preview) m_mainPreview->CopyLook(*page->m_preview);
    break;
  }
  for (const auto& [button, page] : m_tabs) {
    if (button->m_id == tabId) {
      if (page != m_favourites && page->m_preview) page->m_preview->CopyLook(*m_mainPreview);
      page->m_show = true;
      page->InvalidateAll();
    } else {
      button->SetState(0);
      page->m_show = false;
    }
  }
  Invalidate();
}

void UIStylingShopWnd::Buy() {
  if (ShowWindowsMessageBox(GetMsgStr(kMsgAskBuy), kMessageBoxCaption, true, 280, 120) == kMsgBoxCancel) return;
  for (const auto& [button, page] : m_tabs) {
    if (!page->m_show) continue;
    if (page == m_favourites) {
      m_favourites->BuyFavourite();
    } else if (page->m_priceList) {
      page->m_priceList->SendPurchase();
    }
  }
  Invalidate();
}

intptr_t UIStylingShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  switch (a) {
    case kHairTabId:
    case kAccessoryTabId:
    case kFavouritesTabId:
      SwitchTab(static_cast<int>(a));
      break;
    case kCloseButtonId:
      SendWindowPacket(
          {static_cast<uint8_t>(kPacketStylingShopClosed), static_cast<uint8_t>(kPacketStylingShopClosed >> 8)});
      WindowMgr().DeleteWindow(kWndStylingShop);
      Invalidate();
      break;
    case kBuyButtonId:
      if (!m_buyButton->m_disabled) Buy();
      break;
    default:
      break;  // the second-costume tab changes no page
  }
  return 0;
}

void UIStylingShopWnd::UpdateFavouriteMark() {
  UIStylingshopTabParentWnd* lookPage = nullptr;
  for (const auto& [button, page] : m_tabs) {
    if (!page->m_show) continue;
    if (page == m_favourites) return;
    lookPage = page;
  }
  if (!lookPage || !lookPage->m_preview || !m_favourites) return;
  lookPage->m_preview->SetFavouriteMark(m_favourites->HasLook(lookPage->m_preview));
}

bool UIStylingShopWnd::AddToFavourites() {
  UIStylingshopTabParentWnd* lookPage = nullptr;
  for (const auto& [button, page] : m_tabs)
    if (page->m_show) lookPage = page;
  if (!m_favourites || !lookPage) return false;
  return m_favourites->AddFavourite(lookPage->m_preview);
}

void UIStylingShopWnd::ShowFavouriteLook(const UIDisplayCharacter* preview) {
  if (!preview || !IsFavouritesPageShown()) return;
  m_mainPreview->CopyLook(*preview);
  SendMsg(this, kMsgButtonClick, kHairTabId, 0, 0, 0);
}

bool UIStylingShopWnd::IsFavouritesPageShown() const { return m_favourites && m_favourites->m_show; }
bool UIStylingShopWnd::IsFavouritesFull() const { return m_favourites && m_favourites->IsFull(); }

void UIStylingShopWnd::UpdateBuyFromFavourite() {
  bool enabled = false;
  if (m_favourites && m_favourites->m_selected >= 0 && m_favourites->m_selected < UIMyStyleWnd::kSlots) {
    if (const UISlotOfMyStyleWnd* slot = m_favourites->m_slots[static_cast<size_t>(m_favourites->m_selected)])
      enabled = slot->m_priceList->m_allAffordable;
  }
  SetBuyEnabled(enabled);
}

void UIStylingShopWnd::SetBuyEnabled(bool enabled) {
  if (!m_buyButton) return;
  m_buyButton->m_disabled = enabled ? 0 : 1;
  const char* const faces[3] = {"btn_buy_out.bmp", "btn_buy_over.bmp", "btn_buy_down.bmp"};
  for (int state = 0; state < 3; ++state)
    m_buyButton->SetBitmapName(ShopPath(enabled ? faces[state] : "btn_buy_disable.bmp").c_str(), state);
  m_buyButton->Invalidate();
}

void UIStylingShopWnd::OnDraw() {
  UpdateFavouriteMark();
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(*this, true, GetMsgStr(kMsgTitle), 0);
  DrawUiBitmap(*this, 0, 0, ShopPath("bg_styling.bmp"), false);
  InvalidateAll();
}

void RegisterStylingWindows(UIWindowMgr& mgr) {
  UIWindowClass shop;
  shop.construct = [] { return std::make_unique<UIStylingShopWnd>(); };
  shop.width = UIStylingShopWnd::kWidth;
  shop.height = UIStylingShopWnd::kHeight;
  shop.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UIStylingShopWnd::kWidth) / 2;
    *y = (sh - UIStylingShopWnd::kHeight) / 2;
  };
  mgr.RegisterWindowClass(kWndStylingShop, std::move(shop));
  RegisterSecondCostumeWindow(mgr);
}
