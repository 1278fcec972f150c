#pragma once
// Test hooks come from the environment, never from the command line (the game
// searches its command line for substrings).

#include <string>

namespace plat {

// TOLV_HEADLESS=1: no window, no real message boxes, no sound device.
bool IsHeadless();
// Value of an environment variable, or fallback when unset.
std::string GetEnv(const char* name, const std::string& fallback = {});

}  // namespace plat
