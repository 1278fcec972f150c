#pragma once
// UIDisplayCharacter: the small standing character of the styling shop. It
// shows the own character in one of eight directions with a chosen hair
// style, hair colour, clothes colour, garment and three headgear, drawn layer
// by layer onto its own surface. With controls it offers buttons to step
// through hair styles and clothes colours, turn the character, go back to
// the current appearance and store the look as a favourite; the favourite
// slots hold previews without controls, and the shop holds a hidden one that
// carries the look between its pages. Main thread only.

#include <array>
#include <cstdint>

#include "ui/ui_window.h"
#include "windows/styling/character_layers.h"

class UIBitmapButton;

// What a preview shows: two looks are the same favourite when their six
// goods positions are equal.
struct StyleLook {
  int slot = 0;       // favourite slot 0..2
  int direction = 0;  // 0..7
  int garment = 0;
  int hairStyle = 0;
  int costume = 0;
  int hairColour = 0;               // 0: the sprite's own colours
  int clothesColour = 0;            // 0: the sprite's own colours
  int top = 0, mid = 0, lower = 0;  // headgear view ids, 0 none
  // Goods positions by part kind 1..6 at index kind - 1; 0 none.
  std::array<int, 6> goods{};
};

class UIDisplayCharacter : public UIWindow {
 public:
  static constexpr int kHairBackId = 427, kHairForwardId = 428;
  static constexpr int kClothesBackId = 331, kClothesForwardId = 332;
  static constexpr int kFavouriteId = 333, kResetId = 162;
  static constexpr int kTurnLeftId = 204, kTurnRightId = 203;

  explicit UIDisplayCharacter(bool noControls = false);
  ~UIDisplayCharacter() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void CopyLook(const UIDisplayCharacter& other);
  void SetLook(int hairStyle, int clothesColour, int hairColour, int top, int mid, int lower, int garment);
  void ResetToCurrentLook();
  // Sets the goods position of the kind (hair colour, style or clothes
  // colour) to the last table position holding the look's value.
  void FindGoodsPosition(const char* table, int kind);
  void SetFavouriteMark(bool marked);
  // Whether the slot's favourite is selected: the shadow bitmap follows.
  void SetShadowSelected(bool selected);
  bool SameFavourite(const UIDisplayCharacter& other) const { return look.goods == other.look.goods; }

  // The layer files, order and palettes of the current look and direction.
  styling::CharacterPicture BuildPicture() const;

  StyleLook look;
  const char* m_shadowBitmap;
  uint32_t m_startTime = 0;
  UIBitmapButton* m_favouriteButton = nullptr;
  bool m_favouriteMarked = false;
  bool m_noControls = false;
  int m_shadowX = 0, m_shadowY = 0;

 private:
  void CreateButtons();
  void StoreAsFavourite();
  int m_headOffsetX = 0, m_headOffsetY = 0;
};
