#pragma once
// The program's one top-level window: its creation from the display options,
// the window procedure, the message pump that every mode frame calls, and the
// foreground state it drives. Main thread only.
#include <cstdint>

namespace plat {
struct WindowMessage;
}

// Display options the window and the device use for this run: the mode, the
// last window position and the size it belongs to, and cursor clipping. The
// session's option values own them (the options file, read at start-up and
// written at shutdown by the session); this is the copy taken from them at
// start-up, never saved itself, so a change made in the game goes to the
// session's values and takes effect at the next start.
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
// Takes the display options from the session's option values (after
// CSession::LoadOptions); without a session the defaults stay. A mode the
// device cannot make falls back to 1024 x 768 (a depth other than 16 or 32 to
// 32), in the session's values too, so the next save keeps what was used.
// Before that, once, the values an older version kept in the registry's
// option key are taken where the options file has none, and deleted there.
void LoadDisplayOptions();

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
