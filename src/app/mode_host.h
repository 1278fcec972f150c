#pragma once
// What the mode base and the mode manager need from libraries above them (the
// window manager, the per-user configuration service, the configuration's
// regional homepage). Filled once at start-up, before the mode loop runs; an
// empty callback does nothing. Main thread.

#include <cstdint>
#include <functional>
#include <string>

class UITransBalloonText;

struct ModeHost {
  // The window manager's message handler: (message, a, b, c) -> result.
  std::function<intptr_t(int message, intptr_t a, intptr_t b, intptr_t c)> sendWindowMgrMsg;
  // The tooltip balloon: shows the text in `balloon` when that window is still
  // open (raised to the top), else in a new one added to the windows; moves it
  // near (x, y) on the screen; returns it (null when there are no windows).
  // colour is 0x00RRGGBB.
  std::function<UITransBalloonText*(UITransBalloonText* balloon, const std::string& text, int x, int y, uint32_t colour,
                                    int tag)>
      showBalloon;
  // Deletes the balloon at the next window frame when it is still open.
  std::function<void(UITransBalloonText* balloon)> deleteBalloon;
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
