#include "platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

struct KeyCase {
  SDL_Event event;
  int count;
  int message;
  intptr_t vk;
  uint32_t keyData;
};

TEST(WindowEvents, KeyTranslationTable) {
  const KeyCase cases[] = {
      {Key(SDL_KEYDOWN, SDL_SCANCODE_A), 1, plat::kWmKeyDown, 'A', 0x001E0001u},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_A, 0, 1), 1, plat::kWmKeyDown, 'A', 0x401E0001u},  // repeat: previous state
      {Key(SDL_KEYUP, SDL_SCANCODE_A), 1, plat::kWmKeyUp, 'A', 0xC01E0001u},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_0), 1, plat::kWmKeyDown, '0', 0x000B0001u},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_1), 1, plat::kWmKeyDown, '1', 0x00020001u},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), 1, plat::kWmKeyDown, 0x0D, 0x001C0001u},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_F1), 1, plat::kWmKeyDown, 0x70, 0x003B0001u},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_F10), 1, plat::kWmSysKeyDown, 0x79, 0x00440001u},  // F10 is a system key
      {Key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT), 1, plat::kWmSysKeyDown, 0x73, 0x203E0001u},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_UP), 1, plat::kWmKeyDown, 0x26, 0x01480001u},  // extended
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL), 1, plat::kWmKeyDown, 0x11, 0x011D0001u},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_PRINTSCREEN), 0, 0, 0, 0},  // only its key-up exists
      {Key(SDL_KEYUP, SDL_SCANCODE_PRINTSCREEN), 1, plat::kWmKeyUp, 0x2C, 0xC1370001u},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_KP_5), 1, plat::kWmKeyDown, 0x65, 0x004C0001u},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_APPLICATION), 0, 0, 0, 0},  // no code: dropped
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.event.key.keysym.scancode));
    plat::WindowMessage out[4];
    ASSERT_EQ(plat::TranslateSdlEvent(c.event, out, 4), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(out[0].message, c.message);
    EXPECT_EQ(out[0].wParam, c.vk);
    EXPECT_EQ(static_cast<uint32_t>(out[0].lParam), c.keyData);
  }
}

TEST(WindowEvents, MouseWindowAndTextTranslation) {
  plat::WindowMessage out[4];
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 12;
  e.motion.y = 34;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out, 4), 1);
  EXPECT_EQ(out[0].message, plat::kWmMouseMove);
  EXPECT_EQ(out[0].lParam, (34 << 16) | 12);

  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.clicks = 2;  // still a press: the window asks for no double-click messages
  ASSERT_EQ(plat::TranslateSdlEvent(e, out, 4), 1);
  EXPECT_EQ(out[0].message, plat::kWmLButtonDown);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_RIGHT;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out, 4), 1);
  EXPECT_EQ(out[0].message, plat::kWmRButtonUp);

  e = SDL_Event{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -2;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out, 4), 1);
  EXPECT_EQ(out[0].message, plat::kWmMouseWheel);
  EXPECT_EQ(static_cast<int16_t>((out[0].wParam >> 16) & 0xFFFF), -240);

  e = SDL_Event{};
  e.type = SDL_QUIT;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out, 4), 1);
  EXPECT_EQ(out[0].message, plat::kWmClose);

  e = SDL_Event{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out, 4), 1);
  EXPECT_EQ(out[0].message, plat::kWmClose);
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out, 4), 3);
  EXPECT_EQ(out[0].message, plat::kWmNcActivate);
  EXPECT_EQ(out[0].wParam, 0);
  EXPECT_EQ(out[1].message, plat::kWmActivate);
  EXPECT_EQ(out[2].message, plat::kWmKillFocus);
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  ASSERT_EQ(plat::TranslateSdlEvent(e, out, 4), 3);
  EXPECT_EQ(out[0].wParam, 1);
  EXPECT_EQ(out[2].message, plat::kWmSetFocus);
  // A small output array is never overrun.
  ASSERT_EQ(plat::TranslateSdlEvent(e, out, 1), 1);

  e = SDL_Event{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xED\x95\x9C");
  ASSERT_EQ(plat::TranslateSdlEvent(e, out, 4), 1);
  EXPECT_EQ(out[0].message, plat::kWmTextInput);
  EXPECT_EQ(out[0].text.utf8, "\xED\x95\x9C");
}

// An Alt combination's character is a system character, never text: the
// text that comes right after a key pressed with the left Alt is dropped. The
// right Alt may be AltGr, whose characters ("@" on a German Q) are typed, and
// a commit that comes later (an input method's) is text again. The text
// right after a key-down is marked as that key's character; any other is not.
TEST(WindowEvents, TextOfALeftAltKeyIsNotTyped) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "e");
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  struct Case {
    const char* name;
    std::vector<SDL_Event> before;
    int texts;
    bool fromKey;
  } const cases[] = {
      {"plain key", {Key(SDL_KEYDOWN, SDL_SCANCODE_E)}, 1, true},
      {"plain key, repeated", {Key(SDL_KEYDOWN, SDL_SCANCODE_E, 0, 1)}, 1, true},
      {"left Alt", {Key(SDL_KEYDOWN, SDL_SCANCODE_E, KMOD_LALT)}, 0, false},
      {"left Alt, repeated", {Key(SDL_KEYDOWN, SDL_SCANCODE_E, KMOD_LALT, 1)}, 0, false},
      {"right Alt (AltGr)", {Key(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_RALT)}, 1, true},
      {"left Alt, then another event", {Key(SDL_KEYDOWN, SDL_SCANCODE_E, KMOD_LALT), move}, 1, false},
      {"left Alt released", {Key(SDL_KEYDOWN, SDL_SCANCODE_E, KMOD_LALT), Key(SDL_KEYUP, SDL_SCANCODE_E)}, 1, false},
      {"a key, then another event", {Key(SDL_KEYDOWN, SDL_SCANCODE_E), move}, 1, false},
      {"a key, then a second text", {Key(SDL_KEYDOWN, SDL_SCANCODE_E), text}, 1, false},
  };
  plat::WindowMessage out[4];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const SDL_Event& e : c.before) plat::TranslateSdlEvent(e, out, 4);
    ASSERT_EQ(plat::TranslateSdlEvent(text, out, 4), c.texts);
    if (c.texts) {
      EXPECT_EQ(out[0].message, plat::kWmTextInput);
      EXPECT_EQ(out[0].text.fromKey, c.fromKey);
    }
  }
  // The composition of an input method is never dropped.
  SDL_Event editing{};
  editing.type = SDL_TEXTEDITING;
  std::snprintf(editing.edit.text, sizeof editing.edit.text, "%s", "\xEA\xB0\x80");
  plat::TranslateSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_E, KMOD_LALT), out, 4);
  EXPECT_EQ(plat::TranslateSdlEvent(editing, out, 4), 1);
  plat::TranslateSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_E), out, 4);
  ASSERT_EQ(plat::TranslateSdlEvent(editing, out, 4), 1);
  EXPECT_FALSE(out[0].text.fromKey);
}

TEST(WindowEvents, HeadlessWindowTakesOnlyPostedMessages) {
  int x = 1, y = 1;
  EXPECT_FALSE(plat::GetMainWindowPosition(x, y));
  EXPECT_EQ(x, 0);
  plat::MainWindowDesc desc;
  desc.x = -8;
  desc.y = 40;
  ASSERT_TRUE(plat::CreateMainWindow(desc));
  // The position it was made at is the one the options file keeps.
  ASSERT_TRUE(plat::GetMainWindowPosition(x, y));
  EXPECT_EQ(x, -8);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(plat::GetMainWindowHandle(), nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  plat::WindowMessage message;
  EXPECT_FALSE(plat::PeekWindowMessage(message));
  plat::PostWindowMessage(plat::WindowMessage{plat::kWmMouseMove, 0, plat::MakeMouseLParam(-5, 7), {}});
  ASSERT_TRUE(plat::PeekWindowMessage(message));
  plat::GetCursorClientPos(x, y);
  EXPECT_EQ(x, -5);
  EXPECT_EQ(y, 7);
  plat::DestroyMainWindow();
  EXPECT_FALSE(plat::HasMainWindow());
}

}  // namespace
