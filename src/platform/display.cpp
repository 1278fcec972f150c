#include "platform/display.h"

#include <SDL.h>

#include <utility>

#include "platform/env.h"

namespace plat {

namespace {

std::vector<DisplayDesc> HeadlessDisplays() {
  DisplayDesc display;
  display.name = "Headless display";
  for (const int bits : {16, 32}) {
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768}}) {
      display.modes.push_back({w, h, bits, 60});
    }
  }
  return {display};
}

// Bits of storage per pixel: a 32-bit word holding 24 colour bits counts as
// 32, a 16-bit word holding 15 as 16.
int StorageBits(Uint32 format) {
  const int bytes = SDL_BYTESPERPIXEL(format);
  return bytes > 0 ? bytes * 8 : SDL_BITSPERPIXEL(format);
}

}  // namespace

std::optional<std::vector<DisplayDesc>> ListDisplays() {
  if (IsHeadless()) return HeadlessDisplays();
  // SDL counts its sub-system users: this pairs with the window's own use.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
  std::optional<std::vector<DisplayDesc>> result;
  const int count = SDL_GetNumVideoDisplays();
  if (count >= 0) {
    result.emplace();
    for (int i = 0; i < count; ++i) {
      DisplayDesc display;
      if (const char* name = SDL_GetDisplayName(i)) display.name = name;
      const int modes = SDL_GetNumDisplayModes(i);
      for (int m = 0; m < modes; ++m) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(i, m, &mode) != 0) continue;
        display.modes.push_back({mode.w, mode.h, StorageBits(mode.format), mode.refresh_rate});
      }
      result->push_back(std::move(display));
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return result;
}

}  // namespace plat
