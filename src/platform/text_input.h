#pragma once
// Text input and the input method: switching system text input on and off
// (it is on only while an edit control has the focus), placing the system's
// candidate window, clearing its composition, the Shift/Ctrl state, and the
// translation of SDL's text-editing and text-input events into our own
// struct. Main thread only. Headless (tests) nothing reaches SDL: the calls
// are recorded so that tests can check them, and the key state is set by the
// test.

#include <cstdint>
#include <string>

union SDL_Event;

namespace plat {

void SetTextInputEnabled(bool enabled);
bool IsTextInputEnabled();
// Where the system may put its candidate list, in window pixels.
void SetTextInputRect(int x, int y, int width, int height);
// Cancels the system's composition in progress.
void ClearComposition();
// Number of ClearComposition calls so far (for tests).
int GetClearCompositionCount();

// Virtual-key codes of the modifiers the text input asks about.
inline constexpr int kVkShift = 0x10;
inline constexpr int kVkControl = 0x11;
inline constexpr int kVkMenu = 0x12;  // Alt
// True while the modifier is held (SDL's modifier state; headless: as set).
bool IsModifierDown(int virtualKey);
void SetHeadlessModifierDown(int virtualKey, bool down);
// Holds or lets go of a modifier for synthetic input (the input script's
// Ctrl steps): SDL's modifier state, or headless as SetHeadlessModifierDown.
void SetModifierDown(int virtualKey, bool down);

struct TextInputEvent {
  enum class Kind { Composition, Commit };
  Kind kind = Kind::Commit;
  std::string utf8;  // the composition so far, or the committed text
  int cursor = 0;    // composition only: the system's cursor, in characters
  // Commit only: the character of the key whose key-down came just before it
  // (what a character message carries), not an input method's text.
  bool fromKey = false;
};
// False for an event that is no text-editing or text-input event.
bool TranslateTextInputEvent(const SDL_Event& event, TextInputEvent& out);

}  // namespace plat
