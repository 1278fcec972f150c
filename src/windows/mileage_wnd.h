#pragma once
// Three small heads-up windows near the top right of the screen:
// UIMileageWnd (267), a one-hour countdown and a point counter of the
// premium-service mileage, driven by the server; UIOpenMailBoxWnd (262), the
// new-mail icon that opens the mail inbox; UIOpenRoulletteWnd (268), the
// roulette icon that asks the server to open the roulette. The mileage state
// lives in the session, so a window made on the next map starts where the
// last one stopped. Main thread only.

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

// What the game keeps of the mileage for the whole run: the window is made
// anew on every map and the game replays the last state into it while the
// service is active. The two shown options are flipped by chat commands.
struct CMileageState {
  int32_t active = 0;
  int32_t points = 0;
  int32_t elapsedSeconds = 0;
  int32_t background = 1;
  int32_t showMileageWnd = 1;
  int32_t showRouletteIcon = 1;
};
CMileageState& MileageState();

class UIMileageWnd : public UIFrameWnd {
 public:
  static constexpr int kFullHour = 3600;
  static constexpr int kPointLimit = 300;  // the countdown stops at this many points
  static constexpr uint16_t kRequest = 0x0A16;

  UIMileageWnd();
  ~UIMileageWnd() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnDown(int x, int y) override {}
  void OnMouseMove(int x, int y) override {}
  void OnLBtnUp(int x, int y) override;
  // 34: a = active, b = points, c = elapsed seconds of the hour, d = background.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // "-- : --" at the point limit, else minutes and seconds left.
  std::string TimeText() const;
  int RemainingSeconds() const { return m_remaining; }
  int Points() const { return m_points; }

 private:
  uint32_t m_lastTick = 0;
  int m_points = 0;
  int m_remaining = 0;
  int m_background = 1;
  std::string m_toolTip;
};

class UIOpenMailBoxWnd : public UIFrameWnd {
 public:
  static constexpr int kIconButton = 169;
  UIOpenMailBoxWnd();
  ~UIOpenMailBoxWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

class UIOpenRoulletteWnd : public UIFrameWnd {
 public:
  static constexpr int kIconButton = 169;
  static constexpr uint16_t kOpenRequest = 0x0A19;
  UIOpenRoulletteWnd();
  ~UIOpenRoulletteWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

// Registers windows 262, 267 and 268.
class UIWindowMgr;
void RegisterMileageWindows(UIWindowMgr& mgr);
// The mail inbox was closed: the new-mail icon, when shown, closes too and
// the menu icon bar's mail mark is cleared.
void OnMailInboxClosed(UIWindowMgr& mgr);
