#pragma once
// The two slot machines, small animated windows without buttons: the pet
// taming machine (window 91, UIPetTamingDeceiveWnd) and the collection draw
// (window 196, CUICollectionSystemWnd). Each idles until the player clicks
// it; the click sends its request once and starts the spin; the server's
// answer (window message 80 with a non-zero a) names the frame the spin
// stops on (7 success, 3 failure), and the window closes itself two seconds
// after it has come to rest. The pictures are one action/sprite pair drawn
// about the window's centre. Main thread only.

#include <cstdint>
#include <string>

#include "platform/tick_stamp.h"
#include "ui/frame_wnd.h"

class UIWindowMgr;

// The taming machine counts draws: the frame shown is tick / delay; every
// completed turn after the click makes the next one slower.
class UIPetTamingDeceiveWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 196;
  static constexpr int kHeight = 256;
  static constexpr const char* kSprName = "SlotMachine.spr";
  static constexpr const char* kActName = "SlotMachine.act";

  UIPetTamingDeceiveWnd();
  ~UIPetTamingDeceiveWnd() override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // The frame shown now.
  int Frame() const { return m_delay > 0 ? m_tick / m_delay : 0; }
  bool IsResting() const { return Frame() == m_stopFrame && m_delay <= m_stopLimit; }

  int m_delay = 1;
  int m_action = 0;
  int m_tick = 0;
  uint32_t m_target = 0;
  int m_stopFrame = -1;
  int m_stopLimit = 10000;
  plat::TickStamp m_restTime;  // the first rest; not set before it
  bool m_clicked = false;
};

// The collection machine steps by time: one motion per frame interval (15 ms
// while it spins freely, 200 ms once the result is known).
class CUICollectionSystemWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 196;
  static constexpr int kHeight = 256;
  static constexpr const char* kSprName = "collection_slotmachine.spr";
  static constexpr const char* kActName = "collection_slotmachine.act";
  static constexpr int kFastInterval = 15;
  static constexpr int kResultInterval = 200;

  CUICollectionSystemWnd();
  ~CUICollectionSystemWnd() override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int m_interval = kFastInterval;
  int m_parameter = -1;
  int m_action = 0;
  int m_motion = 0;
  int m_stopMotion = -1;
  bool m_stopped = false;
  uint32_t m_clock = 0;
};

// Windows 91 and 196: 196 x 256 at the screen's centre.
void RegisterSlotMachineWindows(UIWindowMgr& mgr);
