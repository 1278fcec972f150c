#pragma once
// The machine's displays and the full-screen modes each offers, as the video
// system reports them. The game's device list is built from this once at
// start-up. Main thread only.

#include <optional>
#include <string>
#include <vector>

namespace plat {

struct DisplayModeDesc {
  int width = 0;
  int height = 0;
  // Storage bits of one pixel: 8, 16 (565 and 555 alike), 24 or 32.
  int bitsPerPixel = 0;
  int refreshRate = 0;  // Hz, 0 when unknown
};

struct DisplayDesc {
  std::string name;                    // UTF-8, may be empty
  std::vector<DisplayModeDesc> modes;  // in the order the system lists them
};

// Every display with its modes; nullopt when the video system cannot be
// started or refuses to list its displays. Headless: one display, "Headless
// display", with 640 x 480, 800 x 600 and 1024 x 768 at 16 and 32 bits.
std::optional<std::vector<DisplayDesc>> ListDisplays();

}  // namespace plat
