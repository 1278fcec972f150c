#pragma once
// UIStatusWnd (window 11): the six basic stats with their bonuses and the
// points each raise costs, the combat values of the full status packet, the
// free status points and the guild name, all read from the session at every
// draw. An arrow beside a stat raises it by one (a request to the game mode,
// which sends one raise at a time); the arrows stand only beside the stats
// the free points can pay for. The window folds to its title row and keeps
// its place and fold in "STATUSWNDINFO.*". Main thread only.

#include <array>
#include <cstdint>

#include "ui/frame_wnd.h"

class FoldingLayoutRecord;
class UIBitmapButton;
class UIWindowMgr;

class UIStatusWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280, kHeight = 120;
  static constexpr int kAreaTop = 17;       // the stat area starts below the title row
  static constexpr int kArrowX = 79;        // an arrow that can be pressed
  static constexpr int kHiddenShift = 340;  // an arrow moved this far left lies outside the window
  static constexpr int kFirstArrowId = 182;
  static constexpr int kFirstStatusId = 13;  // STR; AGI .. LUK follow
  static constexpr std::array<int, 6> kRowOffsets = {6, 22, 38, 54, 70, 86};

  UIStatusWnd();
  ~UIStatusWnd() override;

  bool IsStatusWnd() override { return true; }
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The hover text of the cell under the point: its message id and the
  // balloon's place in window coordinates; false outside the cells.
  static bool HoverCellAt(int x, int y, int* msgId, int* balloonX, int* balloonY);
  // The attack-speed figure shown for an attack delay.
  static int AspdFigure(int delay) { return (2000 - delay) / 10; }

  std::array<UIBitmapButton*, 6> m_arrows{};
  int m_fullHeight = kHeight;
  FoldingLayoutRecord* m_record = nullptr;  // the window manager's; null until message 34

 private:
  void Refresh();
  void Raise(int stat);
  void DrawStats();
};

// Window 11 with its saved place ("STATUSWNDINFO"); opening it takes the
// level-up icon away.
void RegisterStatusWindow(UIWindowMgr& mgr);
