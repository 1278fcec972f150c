#pragma once
// The program's one top-level window: its creation from the display options,
// the window procedure, the message pump that every mode frame calls, and the
// foreground state it drives. Main thread only.
#include <cstdint>

namespace plat {
struct WindowMessage;
}

// Display options the window and the device need: the mode, the last window
// position and size, and cursor clipping. Loaded with the session's options at
// start-up and saved at shutdown in the current user's program key.
struct CDisplayOptions {
  int width = 1024;
  int height = 768;
  int bitsPerPixel = 32;
  int fullScreen = 0;
  int windowXPos = -1;  // -1: never saved (centred)
  int windowYPos = -1;
  int windowWidth = 0;  // the size the saved position belongs to
  int windowHeight = 0;
  int mouseExclusive = 0;  // clip the cursor to the window
};
extern CDisplayOptions g_displayOptions;
void LoadDisplayOptions();
// False when the store refuses.
bool SaveDisplayOptions();

struct WindowPlacement {
  int x = 0;
  int y = 0;
};
// Where the window goes: (0, 0) in full screen; else the saved position when
// the saved size is the current one, otherwise centred; a position that would
// push the window off the screen is centred again, a negative one becomes 0.
WindowPlacement ComputeWindowPlacement(int screenWidth, int screenHeight, const CDisplayOptions& options);

bool CreateMainWindow();
// The window procedure. kWmTextInput carries a plat::TextInputEvent* in lParam.
intptr_t MainWndProc(void* window, int message, intptr_t wParam, intptr_t lParam);
int PumpMessages();
void SetAppActive(bool active);
void ClipCursorToWindow();
void CloseMainWindow();
