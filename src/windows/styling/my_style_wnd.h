#pragma once
// The styling shop's favourites page: up to three looks per character, each
// in a slot with its own preview (without controls) and price list. A click
// selects a slot, the slot's buttons turn or delete it, a double click shows
// it on the hair page, and buying buys the selected favourite and removes it.
// The favourites of every character live in one file (favourites_file.h),
// read when the page is made and written when it is destroyed. Main thread
// only.

#include <array>

#include "windows/styling/styling_pages.h"

class UIBitmapButton;

// Window message of the click window: a double click on the page.
inline constexpr int kMsgFavouriteDoubleClick = 121;

class UISlotOfMyStyleWnd : public UIStylingshopTabParentWnd {
 public:
  ~UISlotOfMyStyleWnd() override;
  void OnCreate(int width, int height) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // The slot's record with the current character's name.
  std::string FormatFavourite() const;
};

// An invisible window over the whole page that turns its clicks into
// messages to the page.
class UISlotForSelectWnd : public UIWindow {
 public:
  static constexpr int kId = 181;
  ~UISlotForSelectWnd() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
};

class UIMyStyleWnd : public UIStylingshopTabParentWnd {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kDeleteId = 178, kTurnLeftId = 204, kTurnRightId = 203;

  ~UIMyStyleWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  bool AddFavourite(UIDisplayCharacter* source);
  void BuyFavourite();
  bool HasLook(const UIDisplayCharacter* preview) const;
  bool IsFull() const;
  void LoadFavourites();
  void SaveFavourites();

  int m_selected = 0;
  std::array<UISlotOfMyStyleWnd*, kSlots> m_slots{};
  std::array<UIBitmapButton*, kSlots> m_deleteButtons{}, m_leftButtons{}, m_rightButtons{};

 private:
  UISlotOfMyStyleWnd* MakeSlot(int slot, const UIDisplayCharacter& look, bool atFront);
  void RemoveSlot(int slot);
  void ShowSlotButtons(int slot, bool on);
  // The slot whose button (of the kind) sent a message; -1 for none.
  int SlotOfButton(const std::array<UIBitmapButton*, kSlots>& buttons, const UIWindow* sender) const;
};
