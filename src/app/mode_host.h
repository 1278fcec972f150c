#pragma once
// What the mode base and the mode manager need from libraries above them (the
// window manager, the per-user configuration service, the configuration's
// regional homepage). Filled once at start-up, before the mode loop runs; an
// empty callback does nothing. Main thread.

#include <cstdint>
#include <functional>
#include <string>

struct ModeHost {
  // The window manager's message handler: (message, a, b, c) -> result.
  std::function<intptr_t(int message, intptr_t a, intptr_t b, intptr_t c)> sendWindowMgrMsg;
  // Posts the per-account configuration to the configuration service.
  std::function<void()> saveUserConfig;
  // The regional homepage opened when a service-type-11 client quits.
  std::function<std::string()> regionalHomepageUrl;
};

// Replaces the host; ModeHost{} empties it (tests).
void SetModeHost(ModeHost host);
const ModeHost& GetModeHost();

// Opens the regional homepage in the system browser for service type 11;
// nothing for other service types or without an address.
void OpenRegionalHomepage();
