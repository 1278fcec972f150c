#pragma once
// The trade window (window 31): both offers side by side, up to ten items and
// an amount of zizu each. Items are dragged in from the inventory, zizu typed
// into the money field; ok locks the own offer (offering the typed zizu
// first), exchange confirms once both offers are locked, cancel breaks the
// trade off. Every step is a request to the game mode; the offers live in the
// session and the server's answers arrive as window messages (23 re-read,
// 50 partner, 51 and 52 locks). The window never closes itself. Main thread
// only.

#include <cstdint>
#include <string>
#include <vector>

#include "session/item_data.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;

class UIExchangeWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 560;
  static constexpr int kHeight = 377;
  static constexpr int kOkId = 161;
  static constexpr int kCancelId = 162;
  static constexpr int kExchangeId = 207;
  static constexpr int kRowHeight = 30;
  static constexpr int kHiddenOffset = 120;  // a button this far down is out of the window

  UIExchangeWnd();
  ~UIExchangeWnd() override;

  void OnDrop(int x, int y, const DragState* drag) override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnWheel(int delta) override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  // The item drawn in the row under the window point (an empty record when
  // none); *partner tells which side.
  CItemData ItemAt(int x, int y, bool* partner) const;

  UIBitmapButton* m_ok = nullptr;         // child
  UIBitmapButton* m_exchange = nullptr;   // child
  UIBitmapButton* m_cancel = nullptr;     // child
  UIEditCtrl* m_moneyEdit = nullptr;      // child; null once the own offer is locked
  UICheckBox* m_screenshotBox = nullptr;  // child
  int m_ownLocked = 0;
  int m_partnerLocked = 0;
  int m_okPressed = 0;
  int m_exchangePressed = 0;
  int m_cancelPressed = 0;
  std::vector<CItemData> m_ownItems;
  std::vector<CItemData> m_partnerItems;
  std::string m_partnerName;
  int32_t m_partnerCharId = 0;
  int16_t m_partnerLevel = 0;
  uint8_t m_screenshot = 0;
  int m_lastInputLength = 0;
  std::string m_lastAcceptedInput;

 private:
  void Reread();
  void PlaceButtons();
  void HideMoneyInput();
  void PressOk();
  void PressExchange();
  void PressCancel();
  // The rows as drawn: a pet egg marked as hatched takes none.
  static std::vector<const CItemData*> DrawnRows(const std::vector<CItemData>& items);
  void RestoreSnapshot(const uint8_t* bytes, size_t length);
};

// Pet eggs (ids 9001 to 9998) whose second status flag is set are not shown
// in the trade lists.
bool IsHiddenTradeItem(const CItemData& item);
