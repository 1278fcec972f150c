#pragma once
// Stack capture for the crash report. Safe in a signal handler: no allocation.

#include <cstddef>

namespace plat {

// The first capture loads the unwinder, which allocates: call this once at
// start-up, before the crash handlers are installed.
void PrepareStackCapture();
// Fills frames with up to maxFrames return addresses of the calling thread;
// returns how many (0 for a null buffer or maxFrames <= 0).
int CaptureStack(void** frames, int maxFrames);
// Writes "module+0xoffset (symbol+0xoffset)" for addr into buf, or "0xaddr"
// when no module holds it; cut to fit and always terminated (size > 0).
// Async-signal-safe apart from dladdr, which the report calls after capture.
void DescribeAddress(const void* addr, char* buf, size_t size);

}  // namespace plat
