#pragma once
// Stack capture for the crash report. Safe in a signal handler: no allocation.

#include <cstddef>

namespace plat {

// Fills frames with up to maxFrames return addresses of the calling thread.
int CaptureStack(void** frames, int maxFrames);
// Writes "module+0xoffset (symbol)" for addr into buf (always terminated).
// Async-signal-safe apart from dladdr, which the report calls after capture.
void DescribeAddress(const void* addr, char* buf, size_t size);

}  // namespace plat
