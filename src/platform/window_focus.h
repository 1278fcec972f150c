#pragma once
// The platform layer's own: which display window has the keyboard focus.

#include <cstdint>

struct SDL_Window;

namespace plat {

// The X window that has the keyboard focus now, for a window that lost it:
// 0 when the window is not on an X display or no window has the focus.
intptr_t FocusedDisplayWindow(SDL_Window* window);

}  // namespace plat
