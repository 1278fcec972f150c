#pragma once
// UIShowInfoWnd: the price list beside a styling-shop preview. It lists what
// the preview changes against the character's current appearance, one row
// per changed part kind with its price, whether the player can pay it (zizu
// rows together: each is checked against the sum of the checked rows above
// it) and a check box per row; it decides whether the shop's buy button is
// enabled and builds the purchase request 0x0A46. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ui_window.h"

class UICheckBox;
class UIDisplayCharacter;

inline constexpr uint16_t kPacketStylingPurchase = 0x0A46;
inline constexpr int kStylingPurchaseLength = 14;

class UIShowInfoWnd : public UIWindow {
 public:
  static constexpr int kRows = 6;
  static constexpr int kCheckBoxId = 166;
  // Layouts: the hair page, the favourite slots, the headgear page.
  static constexpr int kLayoutHair = 177, kLayoutFavourite = 473, kLayoutAccessory = 474;

  UIShowInfoWnd();
  ~UIShowInfoWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void Reset();
  void SetLayout(int layout);
  void SetPreview(UIDisplayCharacter* preview) { m_preview = preview; }
  void CollectChanges();
  // Clears the whole list when a listed change was undone (or, for a Doram
  // character, when the chosen hair style takes no colour).
  void ValidateChangeList(bool* colourable);
  void GetPayment(int kind, int* zizu, int* item, int* alternative) const;
  bool CheckAffordable(int row, int64_t zizu, int item, int alternative);
  bool CheckZizu(int64_t price, int row);
  void DrawPaymentIcon(int kind, int zizu, int item, bool affordable, int row);
  // Sends 0x0A46 with the goods positions of the checked rows; false, and
  // nothing sent, without a checked row.
  bool SendPurchase();
  // The request SendPurchase would send; empty without a checked row.
  std::vector<uint8_t> BuildPurchase() const;

  int RowHeight() const { return m_h / kRows; }

  UIDisplayCharacter* m_preview = nullptr;
  std::array<UICheckBox*, kRows> m_boxes{};
  bool m_showHint = false, m_showIcons = false, m_separators = false;
  int m_boxTop = 5;
  int m_fontHeight = 12;
  bool m_allAffordable = false;
  std::array<bool, kRows> m_listed{};  // by part kind - 1
  std::vector<int> m_changes;          // part kinds in the order found
  int m_iconX = 0, m_iconY = 0;
  int m_textX = 0, m_textY = 0;
  std::string m_rowBitmap;  // empty: none

 private:
  void ClearChanges();
  void DrawStruckText(int row, const char* text, uint32_t colour, bool struck);
};
