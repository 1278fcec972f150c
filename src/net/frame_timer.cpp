#include "net/frame_timer.h"

#include "platform/clock.h"

int g_frameSkip = 1;

namespace {

// Per process; set at start-up, the base moves at every reset and question.
struct FrameClock {
  uint32_t baseTime = 0;  // timer value up to which steps have been counted
  uint32_t period = 16;   // milliseconds per step
};
FrameClock g_frameClock;

}  // namespace

bool InitFrameTimer(unsigned rate) {
  if (rate == 0 || rate > 1000) return false;
  g_frameClock.period = 1000u / rate;
  ResetFrameTimer();
  return true;
}

uint32_t ResetFrameTimer() {
  g_frameClock.baseTime = plat::GetTickMs();
  return g_frameClock.baseTime;
}

uint32_t GetFramePeriod() { return g_frameClock.period; }

unsigned GetElapsedFrames() {
  FrameClock& clock = g_frameClock;
  // Unsigned difference: correct across the timer's wrap-around.
  uint32_t elapsed = plat::GetTickMs() - clock.baseTime;
  uint32_t n = elapsed / clock.period;
  clock.baseTime += n * clock.period;
  if (g_frameSkip == 0) return 1;
  return n;
}
