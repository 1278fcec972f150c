#include "windows/items/shop_layouts.h"

#include <cstdint>

#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"

ShopLayoutRecord::ShopLayoutRecord(std::string name, const WindowLayoutRecord& defaults)
    : UILayoutRecord(std::move(name), defaults) {}

bool ShopLayoutRecord::IsUsable(int sw, int sh) const {
  return rect.w >= kMinWidth && rect.h >= kMinHeight && rect.IsValid(sw, sh);
}

void ShopLayoutRecord::Validate(int sw, int sh) {
  if (!IsUsable(sw, sh)) Reset();
}

std::unique_ptr<ShopLayoutRecord> NewShopListLayout() {
  return std::make_unique<ShopLayoutRecord>("ITEMSHOPWNDINFO", WindowLayoutRecord{0, 120, 280, 312});
}
std::unique_ptr<ShopLayoutRecord> NewPurchaseLayout() {
  return std::make_unique<ShopLayoutRecord>("ITEMPURCHASEWNDINFO", WindowLayoutRecord{280, 280, 280, 152});
}
std::unique_ptr<ShopLayoutRecord> NewSellLayout() {
  return std::make_unique<ShopLayoutRecord>("ITEMSELLWNDINFO", WindowLayoutRecord{280, 280, 280, 152});
}

ShopLayoutRecord* TakeShopLayout(intptr_t record) {
  auto* layout = reinterpret_cast<ShopLayoutRecord*>(record);
  if (layout) layout->Validate(UIScreenWidth(), UIScreenHeight());
  return layout;
}

ShopLayoutRecord* ApplyShopLayout(UIWindow& wnd, intptr_t record, int gripType) {
  ShopLayoutRecord* layout = TakeShopLayout(record);
  if (layout) {
    wnd.SendMsg(&wnd, kMsgResize, gripType, layout->rect.w, layout->rect.h);
    wnd.Move(layout->rect.x, layout->rect.y);
  }
  return layout;
}
