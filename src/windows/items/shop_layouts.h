#pragma once
// The saved rectangles of the NPC shop windows: the list ("ITEMSHOPWNDINFO",
// shared by windows 22, 160 and 254), the purchase basket
// ("ITEMPURCHASEWNDINFO", 23 and 255) and the sell basket ("ITEMSELLWNDINFO",
// 24 and 161). A record is usable when it is at least 280 x 120 and lies on
// the screen; otherwise it takes its defaults.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/window_layout.h"

class UIWindow;

class ShopLayoutRecord : public UILayoutRecord {
 public:
  static constexpr int kMinWidth = 280;
  static constexpr int kMinHeight = 120;

  ShopLayoutRecord(std::string name, const WindowLayoutRecord& defaults);
  void Validate(int sw, int sh) override;
  // The test of Validate.
  bool IsUsable(int sw, int sh) const;
};

// The records with their names and defaults.
std::unique_ptr<ShopLayoutRecord> NewShopListLayout();
std::unique_ptr<ShopLayoutRecord> NewPurchaseLayout();
std::unique_ptr<ShopLayoutRecord> NewSellLayout();
// Takes a record handed with message 34: validated against the screen.
ShopLayoutRecord* TakeShopLayout(intptr_t record);
// Takes the record as above and, when there is one, sizes the window through
// its grip message (grip type gripType) and moves it to the record's place.
ShopLayoutRecord* ApplyShopLayout(UIWindow& wnd, intptr_t record, int gripType);
