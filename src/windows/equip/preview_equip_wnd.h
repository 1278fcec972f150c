#pragma once
// UIPreviewEquipWnd (window 294): the player's own character as a paper doll,
// so that a headgear or a garment can be tried on before it is worn. The item
// information window's preview button makes it and sends it the item (message
// 23 with the item record); a second item adds to the first, an item that
// covers several headgear positions taking them all. The doll turns in eight
// directions and goes back to the worn look on reset. The window draws its
// background and the doll through its render-primitive list (render mode 1)
// and is drawn again every frame.
//
// Without a game mode, a world or a player character the window gets no doll
// and no rotate or reset buttons: only its title and close button.

#include <memory>

#include "ui/frame_wnd.h"
#include "ui/window_layout.h"

class CCharacterRender;
class CItemData;

// The window's saved place: usable when x is in 1 .. screen width - 120 and y
// in 1 .. screen height - 178; otherwise ((screen width - 640) / 2 + 60,
// screen height x 300 / 480).
class SPreviewEquipWndInfo : public UILayoutRecord {
 public:
  SPreviewEquipWndInfo();
  void Validate(int sw, int sh) override;
};

class UIPreviewEquipWnd : public UIFrameWnd {
 public:
  static constexpr int kCloseId = 178;
  static constexpr int kResetId = 340;
  static constexpr int kRotateLeftId = 361;
  static constexpr int kRotateRightId = 362;

  UIPreviewEquipWnd();
  ~UIPreviewEquipWnd() override;

  // The size the window manager gives the window: 280 x 260 while the
  // player's mount value is not 0, else 140 x 224.
  static void ChooseSize(int* width, int* height);

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void StoreInfo() override;
  // 6: 178 close, 340 reset, 361 turn left (direction + 1), 362 turn right;
  // 23: try the item (a = const CItemData*) on; 34: the saved place. Every
  // message then goes on to UIFrameWnd::SendMsg.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The look of the player character now, without a shadow; the direction
  // stays.
  void ResetToPlayer();
  // The location words of the worn headgears whose view numbers the doll shows.
  void ApplyWornHeadgearMasks();
  void TryOn(const CItemData& item);

  CCharacterRender* GetCharacterRender() const { return m_renderer.get(); }
  int GetDirection() const { return m_direction; }

 private:
  void Build(int width, int height);

  std::unique_ptr<CCharacterRender> m_renderer;
  int m_direction = 0;  // 0..7
  bool m_isMounted = false;
  SPreviewEquipWndInfo* m_info = nullptr;  // the window manager's
};
