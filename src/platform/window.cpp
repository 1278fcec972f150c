#include "platform/window.h"

#include <SDL.h>

#include <deque>
#include <utility>

#include "platform/env.h"
#include "platform/window_focus.h"

namespace plat {
namespace {

// Per process: the one main window and the messages posted to it.
struct WindowState {
  SDL_Window* window = nullptr;
  bool headlessOpen = false;
  int headlessX = 0, headlessY = 0;  // where the headless window was created
  bool videoInitialised = false;
  std::deque<WindowMessage> posted;
  int headlessCursorX = 0, headlessCursorY = 0;
  bool previousDown[SDL_NUM_SCANCODES] = {};
  // The event just translated was a key pressed with the left Alt held. The
  // text that comes right after it is that key's system character, which is
  // never typed (the right Alt may be AltGr, whose characters are text).
  bool leftAltKeyDown = false;
  // The event just translated was a key-down that became a key message: the
  // text right after it is that key's character.
  bool keyDownPosted = false;
};
WindowState g_state;

struct KeyCode {
  int scancode;
  int vk;
  int scan;  // set 1; 0x100 marks an extended key
};

// Keys by SDL scancode. Letters and digits are filled by the lookup below.
constexpr KeyCode kKeys[] = {
    {SDL_SCANCODE_RETURN, 0x0D, 0x1C},       {SDL_SCANCODE_ESCAPE, 0x1B, 0x01},
    {SDL_SCANCODE_BACKSPACE, 0x08, 0x0E},    {SDL_SCANCODE_TAB, 0x09, 0x0F},
    {SDL_SCANCODE_SPACE, 0x20, 0x39},        {SDL_SCANCODE_MINUS, 0xBD, 0x0C},
    {SDL_SCANCODE_EQUALS, 0xBB, 0x0D},       {SDL_SCANCODE_LEFTBRACKET, 0xDB, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD, 0x1B}, {SDL_SCANCODE_BACKSLASH, 0xDC, 0x2B},
    {SDL_SCANCODE_SEMICOLON, 0xBA, 0x27},    {SDL_SCANCODE_APOSTROPHE, 0xDE, 0x28},
    {SDL_SCANCODE_GRAVE, 0xC0, 0x29},        {SDL_SCANCODE_COMMA, 0xBC, 0x33},
    {SDL_SCANCODE_PERIOD, 0xBE, 0x34},       {SDL_SCANCODE_SLASH, 0xBF, 0x35},
    {SDL_SCANCODE_CAPSLOCK, 0x14, 0x3A},     {SDL_SCANCODE_F11, 0x7A, 0x57},
    {SDL_SCANCODE_F12, 0x7B, 0x58},          {SDL_SCANCODE_PRINTSCREEN, 0x2C, 0x137},
    {SDL_SCANCODE_SCROLLLOCK, 0x91, 0x46},   {SDL_SCANCODE_PAUSE, 0x13, 0x45},
    {SDL_SCANCODE_INSERT, 0x2D, 0x152},      {SDL_SCANCODE_HOME, 0x24, 0x147},
    {SDL_SCANCODE_PAGEUP, 0x21, 0x149},      {SDL_SCANCODE_DELETE, 0x2E, 0x153},
    {SDL_SCANCODE_END, 0x23, 0x14F},         {SDL_SCANCODE_PAGEDOWN, 0x22, 0x151},
    {SDL_SCANCODE_RIGHT, 0x27, 0x14D},       {SDL_SCANCODE_LEFT, 0x25, 0x14B},
    {SDL_SCANCODE_DOWN, 0x28, 0x150},        {SDL_SCANCODE_UP, 0x26, 0x148},
    {SDL_SCANCODE_LCTRL, 0x11, 0x1D},        {SDL_SCANCODE_RCTRL, 0x11, 0x11D},
    {SDL_SCANCODE_LSHIFT, 0x10, 0x2A},       {SDL_SCANCODE_RSHIFT, 0x10, 0x36},
    {SDL_SCANCODE_LALT, 0x12, 0x38},         {SDL_SCANCODE_RALT, 0x12, 0x138},
    {SDL_SCANCODE_KP_ENTER, 0x0D, 0x11C},    {SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0x37},
    {SDL_SCANCODE_KP_PLUS, 0x6B, 0x4E},      {SDL_SCANCODE_KP_MINUS, 0x6D, 0x4A},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F, 0x135},   {SDL_SCANCODE_KP_PERIOD, 0x6E, 0x53},
    {SDL_SCANCODE_KP_0, 0x60, 0x52},         {SDL_SCANCODE_KP_1, 0x61, 0x4F},
    {SDL_SCANCODE_KP_2, 0x62, 0x50},         {SDL_SCANCODE_KP_3, 0x63, 0x51},
    {SDL_SCANCODE_KP_4, 0x64, 0x4B},         {SDL_SCANCODE_KP_5, 0x65, 0x4C},
    {SDL_SCANCODE_KP_6, 0x66, 0x4D},         {SDL_SCANCODE_KP_7, 0x67, 0x47},
    {SDL_SCANCODE_KP_8, 0x68, 0x48},         {SDL_SCANCODE_KP_9, 0x69, 0x49},
};

// Set-1 scan codes of the letters, in alphabetical order.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                     0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

intptr_t KeyData(int scan, bool altDown, bool previousDown, bool release) {
  uint32_t data = 1;
  data |= static_cast<uint32_t>(scan & 0xFF) << 16;
  if (scan & 0x100) data |= 1u << 24;
  if (altDown) data |= 1u << 29;
  if (previousDown) data |= 1u << 30;
  if (release) data |= 1u << 31;
  return static_cast<intptr_t>(data);
}

bool EnsureVideo() {
  if (g_state.videoInitialised) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  g_state.videoInitialised = true;
  return true;
}

}  // namespace

int VirtualKeyOfScancode(int sdlScancode, int* scanCode) {
  int vk = 0, scan = 0;
  if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z) {
    vk = 'A' + (sdlScancode - SDL_SCANCODE_A);
    scan = kLetterScan[sdlScancode - SDL_SCANCODE_A];
  } else if (sdlScancode >= SDL_SCANCODE_1 && sdlScancode <= SDL_SCANCODE_0) {
    int index = sdlScancode - SDL_SCANCODE_1;  // 1..9 then 0
    vk = index == 9 ? '0' : '1' + index;
    scan = 0x02 + index;
  } else if (sdlScancode >= SDL_SCANCODE_F1 && sdlScancode <= SDL_SCANCODE_F10) {
    vk = 0x70 + (sdlScancode - SDL_SCANCODE_F1);
    scan = 0x3B + (sdlScancode - SDL_SCANCODE_F1);
  } else {
    for (const KeyCode& key : kKeys) {
      if (key.scancode == sdlScancode) {
        vk = key.vk;
        scan = key.scan;
        break;
      }
    }
  }
  if (scanCode) *scanCode = scan;
  return vk;
}

int TranslateSdlEvent(const SDL_Event& event, WindowMessage* out, int capacity) {
  int count = 0;
  auto push = [&](int message, intptr_t wParam, intptr_t lParam) {
    if (count < capacity) out[count++] = WindowMessage{message, wParam, lParam, {}};
  };
  const bool afterLeftAltKey = std::exchange(g_state.leftAltKeyDown, false);
  const bool afterKeyDown = std::exchange(g_state.keyDownPosted, false);
  switch (event.type) {
    case SDL_QUIT:
      push(kWmClose, 0, 0);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          push(kWmClose, 0, 0);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          push(kWmNcActivate, 1, 0);
          push(kWmActivate, 1, 0);
          push(kWmSetFocus, 0, 0);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The window that took the focus goes with the loss (the focus
          // rule keeps a full-screen game active for the browser's window).
          push(kWmNcActivate, 0, 0);
          push(kWmActivate, 0, FocusedDisplayWindow(g_state.window));
          push(kWmKillFocus, 0, 0);
          break;
        case SDL_WINDOWEVENT_MOVED:
          push(kWmMove, 0, MakeMouseLParam(event.window.data1, event.window.data2));
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          push(kWmPaint, 0, 0);
          break;
        case SDL_WINDOWEVENT_ENTER:
          push(kWmSetCursor, 0, kHitClient);
          break;
        case SDL_WINDOWEVENT_LEAVE:
          push(kWmSetCursor, 0, 0);
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      g_state.leftAltKeyDown = down && (event.key.keysym.mod & KMOD_LALT) != 0;
      int scan = 0;
      int vk = VirtualKeyOfScancode(event.key.keysym.scancode, &scan);
      if (vk == 0) break;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      // Windows delivers Print Screen only as its key-up.
      if (vk == kVkPrintScreen && down) break;
      const bool system = alt || vk == kVkF10 || vk == kVkMenu;
      const bool previous = down ? event.key.repeat != 0 : true;
      const int message = down ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
      push(message, vk, KeyData(scan, alt, previous, !down));
      g_state.keyDownPosted = down;
      break;
    }
    case SDL_MOUSEMOTION:
      push(kWmMouseMove, 0, MakeMouseLParam(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const intptr_t lParam = MakeMouseLParam(event.button.x, event.button.y);
      // The window class asks for no double-click messages: every press is a press.
      if (event.button.button == SDL_BUTTON_LEFT) push(down ? kWmLButtonDown : kWmLButtonUp, 0, lParam);
      if (event.button.button == SDL_BUTTON_RIGHT) push(down ? kWmRButtonDown : kWmRButtonUp, 0, lParam);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int steps = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      if (steps == 0) break;
      const uint32_t delta = static_cast<uint16_t>(static_cast<int16_t>(steps * 120));
      push(kWmMouseWheel, static_cast<intptr_t>(delta << 16), 0);
      break;
    }
    case SDL_TEXTEDITING:
    case SDL_TEXTINPUT: {
      if (event.type == SDL_TEXTINPUT && afterLeftAltKey) break;
      WindowMessage message;
      if (!TranslateTextInputEvent(event, message.text)) break;
      message.text.fromKey = event.type == SDL_TEXTINPUT && afterKeyDown;
      message.message = kWmTextInput;
      if (count < capacity) out[count++] = std::move(message);
      break;
    }
    default:
      break;
  }
  return count;
}

bool CreateMainWindow(const MainWindowDesc& desc) {
  if (IsHeadless()) {
    g_state.headlessOpen = true;
    g_state.headlessX = desc.x;
    g_state.headlessY = desc.y;
    return true;
  }
  if (!EnsureVideo()) return false;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (desc.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  g_state.window = SDL_CreateWindow(desc.title.c_str(), desc.x, desc.y, desc.width, desc.height, flags);
  return g_state.window != nullptr;
}

void* GetMainWindowHandle() { return g_state.window; }
bool HasMainWindow() { return g_state.window != nullptr || g_state.headlessOpen; }

void DestroyMainWindow() {
  if (g_state.window) SDL_DestroyWindow(g_state.window);
  g_state.window = nullptr;
  g_state.headlessOpen = false;
  g_state.posted.clear();
  if (g_state.videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g_state.videoInitialised = false;
}

bool GetMainWindowPosition(int& x, int& y) {
  x = y = 0;
  if (g_state.window) {
    SDL_GetWindowPosition(g_state.window, &x, &y);
    return true;
  }
  if (!g_state.headlessOpen) return false;
  x = g_state.headlessX;
  y = g_state.headlessY;
  return true;
}

void GetDesktopSize(int& width, int& height) {
  width = 1920;
  height = 1080;
  SDL_DisplayMode mode;
  if (!IsHeadless() && EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  }
}

void GetCursorClientPos(int& x, int& y) {
  if (!g_state.window) {
    x = g_state.headlessCursorX;
    y = g_state.headlessCursorY;
    return;
  }
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(g_state.window, &wx, &wy);
  x = gx - wx;
  y = gy - wy;
}

void SetCursorClientPos(int x, int y) {
  if (!g_state.window) {
    g_state.headlessCursorX = x;
    g_state.headlessCursorY = y;
    return;
  }
  SDL_WarpMouseInWindow(g_state.window, x, y);
}

void ShowSystemCursor(bool show) {
  if (g_state.window) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}
void ClipCursorToMainWindow(bool clip) {
  if (g_state.window) SDL_SetWindowGrab(g_state.window, clip ? SDL_TRUE : SDL_FALSE);
}
void MinimizeMainWindow() {
  if (g_state.window) SDL_MinimizeWindow(g_state.window);
}
void MaximizeMainWindow() {
  if (g_state.window) SDL_MaximizeWindow(g_state.window);
}
void FocusMainWindow() {
  if (g_state.window) SDL_RaiseWindow(g_state.window);
}
bool IsMainWindowMinimized() {
  return g_state.window && (SDL_GetWindowFlags(g_state.window) & SDL_WINDOW_MINIMIZED) != 0;
}

void PostWindowMessage(const WindowMessage& message) { g_state.posted.push_back(message); }

bool PeekWindowMessage(WindowMessage& out) {
  if (g_state.posted.empty() && g_state.window) {
    SDL_Event event;
    while (g_state.posted.empty() && SDL_PollEvent(&event)) {
      WindowMessage messages[4];
      int count = TranslateSdlEvent(event, messages, 4);
      for (int i = 0; i < count; ++i) g_state.posted.push_back(std::move(messages[i]));
    }
  }
  if (g_state.posted.empty()) return false;
  out = std::move(g_state.posted.front());
  g_state.posted.pop_front();
  if (!g_state.window && out.message >= kWmMouseMove && out.message <= kWmRButtonDblClk) {
    g_state.headlessCursorX = static_cast<int16_t>(out.lParam & 0xFFFF);
    g_state.headlessCursorY = static_cast<int16_t>((out.lParam >> 16) & 0xFFFF);
  }
  return true;
}

}  // namespace plat
