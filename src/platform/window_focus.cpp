#include "platform/window_focus.h"

// Alone in its compiler run: the X headers define names (None, Status, Bool)
// that other sources use for their own.
#include <SDL.h>
#include <SDL_syswm.h>

namespace plat {

intptr_t FocusedDisplayWindow(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!window) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(info.info.x11.display, &focus, &revert);
  return focus == None || focus == PointerRoot ? 0 : static_cast<intptr_t>(focus);
#else
  (void)window;
  return 0;
#endif
}

}  // namespace plat
