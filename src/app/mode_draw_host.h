#pragma once
// What the mode's drawing helpers (cursor, sprites and textures as screen
// quads, fades, the screenshot step) need from the 3D engine and from the
// libraries above the mode: the engine lies above app, so it fills these at
// start-up (FillModeDrawHost in 3dlib/mode_draw.h) and the start-up adds the
// rest. An empty member does nothing (or answers 0 / false). Main thread.

#include <cstdint>
#include <functional>
#include <string>

class CActRes;
class CSprRes;
class CTexture;

struct ModeDrawHost {
  // 3D engine.
  std::function<void(int x, int y, const CActRes* act, const CSprRes* spr, int action, int motion, float scale,
                     int angle, uint32_t argb)>
      drawActSprite;
  std::function<void(int left, int top, int right, int bottom, int angle, float rhw, uint32_t argb, CTexture* texture,
                     float u0, float v0, float u1, float v1)>
      drawTexture;
  std::function<void(int x, int y, int width, int height, uint32_t argb)> drawScreenRect;
  std::function<void(int x, int y, const char* text, uint32_t colour)> drawScreenText;
  std::function<int()> screenWidth;
  std::function<int()> screenHeight;
  std::function<void()> saveScreen;
  std::function<void()> restoreScreen;
  std::function<bool()> drawScene;
  std::function<void()> present;
  // Writes the whole back buffer as a JPEG file with the stamp picture named
  // stampName (missing: no stamp); false when nothing could be written.
  std::function<bool(const std::string& path, const std::string& stampName)> saveScreenshot;

  // Libraries above app (window manager, sound, session, mouse).
  std::function<void(int* x, int* y, int* leftButton)> getMouse;  // screen position and left button state
  std::function<void(int x, int y)> drawLogo;                     // "tolv_logo.bmp" at (x, y)
  std::function<void()> fadeOutStream;
  std::function<void()> fadeInStream;
  std::function<std::string()> selectedServerName;
  std::function<uint32_t()> characterId;
  // Tells the chat window (window-manager message 1) a line in 0x00RRGGBB.
  std::function<void(const std::string& text, uint32_t colour)> chatLine;
};

// Replaces the host; ModeDrawHost{} empties it (tests).
void SetModeDrawHost(ModeDrawHost host);
ModeDrawHost& GetModeDrawHost();
