#pragma once
// The styling windows' bench: the windows' bench with the shop's goods tables
// (the default data's StylingShop_ functions over a table of the test's), a
// few headgear items in the item tables with their pictures, the shop's
// bitmaps, a sprite path builder that names every layer after its values, and
// the layer-order questions answered by small scripts.

#include <string>
#include <string_view>

#include "windows/windows_fixture.h"

class UIStylingShopWnd;
class UIBasicStylingWnd;
class UIAccessoryCusWnd;
class UIMyStyleWnd;

namespace wtest {

// Headgear items of the bench: item id, view id.
inline constexpr int kCap = 5001, kCapView = 11;
inline constexpr int kHat = 5002, kHatView = 12;
inline constexpr int kGlasses = 5003, kGlassesView = 13;

class StylingTest : public WindowsTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  static void Run(std::string_view source);

  UIStylingShopWnd* OpenShop();
  UIBasicStylingWnd* HairPage() const;
  UIAccessoryCusWnd* AccessoryPage() const;
  UIMyStyleWnd* Favourites() const;
  // A click on the shop's tab of the id.
  void ClickTab(int tabId);
  void Draw() { Frame(0, 0); }

  UIStylingShopWnd* shop = nullptr;
};

}  // namespace wtest
