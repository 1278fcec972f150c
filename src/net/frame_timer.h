#pragma once
// The fixed-step logic clock: how many whole logic steps are due since the
// last question, counted from the multimedia timer (plat::GetTickMs). The step
// period is 1000 / rate in whole milliseconds (16 ms at rate 60, so the logic
// runs 62.5 steps per second, which the game's timings are tuned to); the
// remainder of the elapsed time is carried into the next question. Main
// thread only.

#include <cstdint>

// 1 at start: the number of steps follows the elapsed time; 0: every frame
// runs exactly one step. Toggled by a chat command of the game mode.
extern int g_frameSkip;

// Sets the step period to 1000 / rate ms and restarts counting from now. A
// rate of 0 or above 1000 (no whole-millisecond period) is refused (false) and
// the previous period is kept; until the first call the period is 16 ms.
bool InitFrameTimer(unsigned rate);
// Restarts counting from now (time spent loading or inactive is not made up);
// returns the timer value used. The period is unchanged.
uint32_t ResetFrameTimer();
// The number of whole periods since the last call (or the last reset); the
// base time advances by exactly that many periods. 1 whenever g_frameSkip is
// 0, though the base time still advances.
unsigned GetElapsedFrames();
// The step period in milliseconds.
uint32_t GetFramePeriod();
