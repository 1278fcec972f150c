#include "net/frame_timer.h"

#include "platform/clock.h"

int g_frameSkip = 1;

namespace {

// Per process; the base moves at every reset and every whole second counted.
struct FrameClock {
  uint32_t rate = 60;         // steps per second
  uint32_t baseTime = 0;      // timer value at which stepsCounted started
  uint32_t stepsCounted = 0;  // steps handed out since baseTime, below rate
};
FrameClock g_frameClock;

}  // namespace

bool InitFrameTimer(unsigned rate) {
  if (rate == 0 || rate > 1000) return false;
  g_frameClock.rate = rate;
  ResetFrameTimer();
  return true;
}

uint32_t ResetFrameTimer() {
  g_frameClock.baseTime = plat::GetTickMs();
  g_frameClock.stepsCounted = 0;
  return g_frameClock.baseTime;
}

unsigned GetFrameRate() { return g_frameClock.rate; }

unsigned GetElapsedFrames() {
  FrameClock& clock = g_frameClock;
  uint32_t now = plat::GetTickMs();
  // Unsigned difference: correct across the timer's wrap-around.
  uint64_t elapsedMs = static_cast<uint32_t>(now - clock.baseTime);
  uint64_t due = elapsedMs * clock.rate / 1000u;
  uint64_t n = due - clock.stepsCounted;
  // Move the base by whole seconds: rate steps take exactly 1000 ms, so no
  // time is lost and the product above stays small.
  uint64_t total = clock.stepsCounted + n;
  uint64_t seconds = total / clock.rate;
  clock.baseTime += static_cast<uint32_t>(seconds * 1000u);
  clock.stepsCounted = static_cast<uint32_t>(total % clock.rate);
  if (g_frameSkip == 0) return 1;
  return static_cast<unsigned>(n);
}
