#include "platform/clipboard.h"

#include <SDL.h>

#include "platform/env.h"

namespace plat {
namespace {

std::string g_localClipboard;  // per process, used without a display

bool UseSystemClipboard() { return !IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

bool SetClipboardText(std::string_view utf8) {
  if (!UseSystemClipboard()) {
    g_localClipboard.assign(utf8);
    return true;
  }
  const std::string text(utf8);
  return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string GetClipboardText() {
  if (!UseSystemClipboard()) return g_localClipboard;
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace plat
