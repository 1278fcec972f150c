#pragma once
// The main window and its events. SDL's events are translated here, and only
// here, into the window messages the game's window procedure expects: Windows
// virtual-key codes with their key-data word (repeat count 1, set-1 scan code
// in bits 16-23, extended bit 24, Alt bit 29, previous-state bit 30,
// transition bit 31), Alt combinations and F10 as system keys, Print Screen
// only as a key-up, wheel steps of +-120, close and quit as the close
// message, focus changes as activate messages. Headless (TOLV_HEADLESS=1) no
// window is made and SDL is not touched: only posted messages arrive.
// Main thread only.
#include <cstdint>
#include <string>

#include "platform/text_input.h"

union SDL_Event;

namespace plat {

// Message numbers, as the window procedure compares them.
inline constexpr int kWmCreate = 0x0001;
inline constexpr int kWmDestroy = 0x0002;
inline constexpr int kWmMove = 0x0003;
inline constexpr int kWmActivate = 0x0006;
inline constexpr int kWmSetFocus = 0x0007;
inline constexpr int kWmKillFocus = 0x0008;
inline constexpr int kWmPaint = 0x000F;
inline constexpr int kWmClose = 0x0010;
inline constexpr int kWmEraseBkgnd = 0x0014;
inline constexpr int kWmSetCursor = 0x0020;
inline constexpr int kWmNcActivate = 0x0086;
inline constexpr int kWmKeyDown = 0x0100;
inline constexpr int kWmKeyUp = 0x0101;
inline constexpr int kWmChar = 0x0102;
inline constexpr int kWmSysKeyDown = 0x0104;
inline constexpr int kWmSysKeyUp = 0x0105;
inline constexpr int kWmSysCommand = 0x0112;
inline constexpr int kWmEnterMenuLoop = 0x0211;
inline constexpr int kWmExitMenuLoop = 0x0212;
inline constexpr int kWmEnterSizeMove = 0x0231;
inline constexpr int kWmExitSizeMove = 0x0232;
inline constexpr int kWmMouseMove = 0x0200;
inline constexpr int kWmLButtonDown = 0x0201;
inline constexpr int kWmLButtonUp = 0x0202;
inline constexpr int kWmLButtonDblClk = 0x0203;
inline constexpr int kWmRButtonDown = 0x0204;
inline constexpr int kWmRButtonUp = 0x0205;
inline constexpr int kWmRButtonDblClk = 0x0206;
inline constexpr int kWmMouseWheel = 0x020A;
inline constexpr int kWmImeSetContext = 0x0281;
// Ours: a composition or commit of the input method (WindowMessage::text).
inline constexpr int kWmTextInput = 0x8001;

// Hit-test code of the client area (WM_SETCURSOR's low word of lParam).
inline constexpr int kHitClient = 1;
// System-command codes (low 4 bits clear).
inline constexpr int kScClose = 0xF060;
inline constexpr int kScKeyMenu = 0xF100;

inline constexpr int kVkPrintScreen = 0x2C;
inline constexpr int kVkF10 = 0x79;

struct WindowMessage {
  int message = 0;
  intptr_t wParam = 0;
  intptr_t lParam = 0;
  TextInputEvent text;  // kWmTextInput only
};

// lParam of the mouse messages: x in the low 16 bits, y in the high 16, signed.
inline intptr_t MakeMouseLParam(int x, int y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

struct MainWindowDesc {
  std::string title;               // UTF-8
  int x = 0, y = 0;                // outer position on the desktop
  int width = 1024, height = 768;  // client size
  bool fullScreen = false;
};

// Creates the main window (shown). False when it cannot be made. Headless:
// nothing is created and it succeeds.
bool CreateMainWindow(const MainWindowDesc& desc);
// The SDL window for the graphics device, or null (headless, or none).
void* GetMainWindowHandle();
bool HasMainWindow();
void DestroyMainWindow();
// The main window's left and top edges on the desktop; false (and 0, 0) when
// there is no window. Headless: where it was created.
bool GetMainWindowPosition(int& x, int& y);

// The desktop's size in pixels (headless: 1920 x 1080).
void GetDesktopSize(int& width, int& height);
// The cursor in the main window's client coordinates (headless: the last
// mouse message posted).
void GetCursorClientPos(int& x, int& y);
// Moves the cursor to a point of the client area (headless: what
// GetCursorClientPos answers until the next mouse message).
void SetCursorClientPos(int x, int y);
void ShowSystemCursor(bool show);
// Keeps the cursor inside the window (grab) or frees it.
void ClipCursorToMainWindow(bool clip);
void MinimizeMainWindow();
void MaximizeMainWindow();
void FocusMainWindow();
bool IsMainWindowMinimized();

// Messages posted by the program itself (or tests) come before the system's.
void PostWindowMessage(const WindowMessage& message);
// Takes the next message; false when none waits.
bool PeekWindowMessage(WindowMessage& out);

// The translation of one SDL event: up to 4 messages into out; returns how
// many. Modifier state comes from the event itself; the one thing kept from
// the event before is whether it was a key-down: the text right after it is
// that key's character (TextInputEvent::fromKey), dropped when the key was
// pressed with the left Alt held (a system character, never typed).
int TranslateSdlEvent(const SDL_Event& event, WindowMessage* out, int capacity);
// Virtual key and set-1 scan code (bit 8: extended) of an SDL scancode; 0 when
// the key has no code.
int VirtualKeyOfScancode(int sdlScancode, int* scanCode);

}  // namespace plat
