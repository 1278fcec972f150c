#pragma once
// The whole life of the client on the main thread: start-up in a fixed order,
// the mode loop, and shutdown in a fixed order. main() calls it with the raw
// command line (the arguments joined by single spaces).
//
// Environment (test hooks, never command-line words):
//   TOLV_MANUAL_CLOCK=1         the platform clock becomes a manual one that
//                               advances only on sleep;
//   TOLV_CLOSE_AFTER_FRAMES=N   the window is closed after N frames of the mode
//                               loop (headless without it: after 180 frames).
int WinMain(void* instance, void* prevInstance, const char* cmdLine, int showCmd);
