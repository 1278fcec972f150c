#include "platform/text_input.h"

#include <SDL.h>

#include "platform/env.h"
#include "platform/window.h"

namespace plat {
namespace {

// Per process; mirrors what was asked of SDL, and stands in for it headless.
struct TextInputState {
  bool enabled = false;
  int clearCount = 0;
  bool shift = false;
  bool control = false;
  bool alt = false;
};
TextInputState g_textInput;

// Length of a text in a fixed field, never past the field.
size_t BoundedLength(const char* text, size_t fieldSize) {
  size_t length = 0;
  while (length < fieldSize && text[length]) ++length;
  return length;
}

bool UseSdl() { return !IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void SetTextInputEnabled(bool enabled) {
  g_textInput.enabled = enabled;
  if (!UseSdl()) return;
  if (enabled) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool IsTextInputEnabled() { return g_textInput.enabled; }

void SetTextInputRect(int x, int y, int width, int height) {
  if (!UseSdl()) return;
  SDL_Rect rect{x, y, width, height};
  SDL_SetTextInputRect(&rect);
}

void ClearComposition() {
  ++g_textInput.clearCount;
  if (UseSdl()) SDL_ClearComposition();
}

int GetClearCompositionCount() { return g_textInput.clearCount; }

bool IsModifierDown(int virtualKey) {
  if (!UseSdl()) {
    if (virtualKey == kVkShift) return g_textInput.shift;
    if (virtualKey == kVkControl) return g_textInput.control;
    return virtualKey == kVkMenu && g_textInput.alt;
  }
  const SDL_Keymod mods = SDL_GetModState();
  if (virtualKey == kVkShift) return (mods & KMOD_SHIFT) != 0;
  if (virtualKey == kVkControl) return (mods & KMOD_CTRL) != 0;
  if (virtualKey == kVkMenu) return (mods & KMOD_ALT) != 0;
  return false;
}

void SetHeadlessModifierDown(int virtualKey, bool down) {
  if (virtualKey == kVkShift) g_textInput.shift = down;
  if (virtualKey == kVkControl) g_textInput.control = down;
  if (virtualKey == kVkMenu) g_textInput.alt = down;
}

void SetModifierDown(int virtualKey, bool down) {
  if (!UseSdl()) {
    SetHeadlessModifierDown(virtualKey, down);
    return;
  }
  const int bits = virtualKey == kVkShift     ? KMOD_LSHIFT
                   : virtualKey == kVkControl ? KMOD_LCTRL
                   : virtualKey == kVkMenu    ? KMOD_LALT
                                              : 0;
  const int mods = static_cast<int>(SDL_GetModState());
  SDL_SetModState(static_cast<SDL_Keymod>(down ? mods | bits : mods & ~bits));
}

bool TranslateTextInputEvent(const SDL_Event& event, TextInputEvent& out) {
  if (event.type == SDL_TEXTEDITING) {
    out.kind = TextInputEvent::Kind::Composition;
    out.utf8.assign(event.edit.text, BoundedLength(event.edit.text, sizeof event.edit.text));
    out.cursor = event.edit.start;
    return true;
  }
  if (event.type == SDL_TEXTINPUT) {
    out.kind = TextInputEvent::Kind::Commit;
    out.utf8.assign(event.text.text, BoundedLength(event.text.text, sizeof event.text.text));
    out.cursor = 0;
    return true;
  }
  return false;
}

}  // namespace plat
