#pragma once
// UIStylingShopWnd (window 281): the styling shop the map server opens. Four
// tab pages (hair, headgear, second costume, favourites), a hidden preview
// that carries the composed look from page to page, the buy button (enabled
// while every listed change is affordable), the zizu the character had when
// the shop opened, and the close button. Buying asks first and then sends one
// purchase request 0x0A46 per visible page; closing sends 0x0A48. The price
// lists, previews and pages reach the shop through Find. Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/frame_wnd.h"

class UIAccessoryCusWnd;
class UIBitmapButton;
class UIDisplayCharacter;
class UIMyStyleWnd;
class UIStaticText;
class UIStylingShopButton;
class UIStylingshopTabParentWnd;
class UIWindowMgr;

inline constexpr uint16_t kPacketStylingShopClosed = 0x0A48;

class UIStylingShopWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 410, kHeight = 255;
  static constexpr int kHairTabId = 177, kAccessoryTabId = 474, kCostumeTabId = 475, kFavouritesTabId = 473;
  static constexpr int kBuyButtonId = 201;

  UIStylingShopWnd();
  ~UIStylingShopWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The open shop, or null.
  static UIStylingShopWnd* Find();

  void AddTab(const char* normal, const char* hover, const char* pressed, int tabId, UIStylingshopTabParentWnd* page,
              const char* tooltip);
  void SwitchTab(int tabId);
  void Buy();
  void UpdateFavouriteMark();
  bool AddToFavourites();
  void ShowFavouriteLook(const UIDisplayCharacter* preview);
  UIAccessoryCusWnd* FindAccessoryPage() const;
  UIStylingshopTabParentWnd* FindPage(int tabId) const;
  bool IsFavouritesPageShown() const;
  bool IsFavouritesFull() const;
  void UpdateBuyFromFavourite();
  void SetBuyEnabled(bool enabled);

  // The tabs in the order they were added, each with its page.
  std::vector<std::pair<UIStylingShopButton*, UIStylingshopTabParentWnd*>> m_tabs;
  UIDisplayCharacter* m_mainPreview = nullptr;
  UIBitmapButton* m_buyButton = nullptr;
  UIStaticText* m_zizuLabel = nullptr;
  UIMyStyleWnd* m_favourites = nullptr;
};

// The zizu label's text: the amount with a comma before every group of three
// digits, then "\tz".
std::string FormatShopZizu(int zizu);

// The styling shop (281) and the dress room (259).
void RegisterStylingWindows(UIWindowMgr& mgr);
