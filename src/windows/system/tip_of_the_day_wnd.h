#pragma once
// The tip of the day (window 38, UITipOfTheDayWnd): one tip of the
// tip-of-the-day list at a time, with back and next moving in a ring, and the
// open-at-start check box it shares with the tip box. Main thread only.

#include <cstdint>

#include "session/tip_lists.h"
#include "ui/frame_wnd.h"

class UITextViewer;
class UIWindowMgr;

// Stores the open-at-start flag as the process-wide value and as the DWORD
// "SHOWTIPSATSTARTUP" under the program's key; a registry failure is silent.
void SaveShowAtStartup(int flag);

class UITipOfTheDayWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 180;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int GetIndex() const { return m_index; }
  int GetShowAtStartup() const { return m_showAtStartup; }
  UITextViewer* GetViewer() const { return m_viewer; }
  // Moves the ring by step (+1 next, -1 back) and shows that tip; nothing
  // without tips.
  void Step(int step);

 private:
  void ShowTip(const CTip& tip);
  UITextViewer* m_viewer = nullptr;  // child
  int32_t m_index = 0;
  int32_t m_showAtStartup = 1;
};
