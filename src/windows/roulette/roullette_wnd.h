#pragma once
// UIRoulletteWnd (window 269): the roulette board. It draws the board, the
// prizes, the three balances and the stage prize and result item that
// CRoulletteMgr holds, offers the start button (the spin request 0x0A1F)
// and the take-prize button (0x0A21), names a prize in a balloon and opens
// the item information window on a right click. The highlight square is
// the manager's: the window hands it to the renderer after each draw.
// Closing goes through the window manager, which sends the close request
// 0x0A1D and clears the roulette state. In sprite mode (the saved option
// "SPRITEMODE" at 2) animated sprites stand over the start and take-prize
// buttons and the hover arrow while the mouse is on a button; a press of a
// sprite presses its button. Main thread only.

#include <array>
#include <cstdint>

#include "ui/frame_wnd.h"
#include "windows/server_window_ops.h"

class CItemData;
class UIBitmapButton;
class UISpriteButton;
class UIStaticText;
class UIWindowMgr;

inline constexpr uint16_t kPacketRouletteSpin = 0x0A1F;
inline constexpr uint16_t kPacketRouletteTakePrize = 0x0A21;
inline constexpr uint16_t kPacketRouletteClose = 0x0A1D;

class UIRoulletteWnd : public UIFrameWnd, public IRouletteWnd {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 497;
  static constexpr int kStartButtonId = 386;
  static constexpr int kTakePrizeButtonId = 387;
  static constexpr int kStartX = 339, kTakePrizeX = 203, kButtonY = 398;

  UIRoulletteWnd();
  ~UIRoulletteWnd() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void PostRender() override;
  void OnLBtnDown(int x, int y) override {}
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void SetStartAllowed(bool allowed) override { m_startAllowed = allowed; }

  // Places the start and take-prize buttons for the board's state.
  void PlaceButtons();
  bool InSpriteMode() const { return m_startSprite != nullptr; }
  // How many stages above the current one the hover arrow stands.
  static int ArrowOffset();
  // The prize under a window point (copied; an empty record off the
  // prizes), keeping the stage and cell hit.
  CItemData BoardHitTest(int x, int y);
  // The item under a point with the balloon's position: the board, the
  // stage prize area and the result item area.
  CItemData ItemAt(int x, int y, int* balloonX, int* balloonY);

  // Message texts: the start and take-prize sprites' tooltips.
  static constexpr int kStartTipMsg = 2684, kTakePrizeTipMsg = 2683;

  UIBitmapButton* m_startButton = nullptr;
  UISpriteButton* m_startSprite = nullptr;  // these three in sprite mode only
  UIBitmapButton* m_takePrizeButton = nullptr;
  UISpriteButton* m_takePrizeSprite = nullptr;
  UISpriteButton* m_arrowSprite = nullptr;
  bool m_startAllowed = true;
  int m_hoverStage = -1, m_hoverCell = -1;
  std::array<UIStaticText*, 3> m_balanceTexts{};

 private:
  void ProcessSprites();
  // A pressed sprite: parked, its tooltip emptied, and its button pressed.
  void PressThroughSprite(UISpriteButton& sprite, UIBitmapButton& button, int buttonId);
};

void RegisterRoulletteWindow(UIWindowMgr& mgr);
