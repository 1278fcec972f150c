#pragma once
// The fixed-step logic clock: how many whole logic steps are due since the
// last question, counted from the multimedia timer (plat::GetTickMs). The
// steps are counted exactly at the given rate (60 steps in every 1000 ms at
// rate 60), not with a period rounded to whole milliseconds; the remainder of
// the elapsed time is carried into the next question. Main thread only.

#include <cstdint>

// 1 at start: the number of steps follows the elapsed time; 0: every frame
// runs exactly one step. Toggled by a chat command of the game mode.
extern int g_frameSkip;

// Sets the rate in steps per second and restarts counting from now. A rate of
// 0 or above 1000 is refused (false) and the previous rate is kept; until the
// first call the rate is 60.
bool InitFrameTimer(unsigned rate);
// Restarts counting from now (time spent loading or inactive is not made up);
// returns the timer value used.
uint32_t ResetFrameTimer();
// The number of whole steps due since the last call (or the last reset);
// 1 whenever g_frameSkip is 0, though the count still advances.
unsigned GetElapsedFrames();
// The rate in use, in steps per second.
unsigned GetFrameRate();
