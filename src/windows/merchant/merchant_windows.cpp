#include "windows/merchant/merchant_windows.h"

#include "session/session_inventory.h"
#include "ui/controls/actor_titles.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/merchant/item_log_wnd.h"
#include "windows/merchant/merchant_common.h"
#include "windows/merchant/merchant_purchase_wnd.h"
#include "windows/merchant/merchant_shop_wnd.h"
#include "windows/merchant/mirror_item_wnd.h"
#include "windows/merchant/my_shop_wnd.h"
#include "windows/merchant/shop_make_wnd.h"

void RegisterMerchantWindows(UIWindowMgr& mgr) {
  RegisterShopMakeWindows(mgr);
  RegisterMirrorWindows(mgr);
  RegisterMerchantShopWindows(mgr);
  RegisterMerchantPurchaseWindows(mgr);
  RegisterMyShopWindows(mgr);
  RegisterItemLogWindows(mgr);
}

void InstallMerchantHosts() {
  UIActorTitleHost titles = GetUIActorTitleHost();
  titles.isShopWindowOpen = [](bool buying) { return GetWnd(buying ? kWndBuyingStoreShop : kWndVendShop) != nullptr; };
  titles.clearVendLists = [] { SessionInventory().ClearVendLists(); };
  SetUIActorTitleHost(titles);
}

void ClearMerchantHosts() {
  UIActorTitleHost titles = GetUIActorTitleHost();
  titles.isShopWindowOpen = nullptr;
  titles.clearVendLists = nullptr;
  SetUIActorTitleHost(titles);
}

void MerchantPrintSaleList(UIWindow* setup) {
  if (auto* wnd = dynamic_cast<UIMerchantShopMakeWnd*>(setup)) wnd->PrintSaleList();
}

void MerchantPrintBuyList(UIWindow* setup) {
  if (auto* wnd = dynamic_cast<UIMerchantShopMakeWnd*>(setup)) wnd->PrintBuyList();
}

void MerchantMarkMirrorListReceived(UIWindow* setup) {
  if (auto* wnd = dynamic_cast<UIMerchantShopMakeWnd*>(setup)) wnd->SetPositionMode();
}

void MerchantShowSetupAgain(UIWindow* setup) {
  if (auto* wnd = dynamic_cast<UIMerchantShopMakeWnd*>(setup)) wnd->SetHidden(false);
}

void MerchantSetTimedForm(UIWindow* myShop) {
  if (auto* wnd = dynamic_cast<UIMerchantItemMyShopWnd*>(myShop)) wnd->SetPositionShopView();
}

void MerchantSetOpenTime(UIWindow* shop, uint32_t ms) {
  if (auto* timed = dynamic_cast<UITimedShopWnd*>(shop)) timed->SetOpenTime(ms);
}
