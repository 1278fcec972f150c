#pragma once
// What the window manager needs of the renderer to put the windows on the
// screen. The renderer implements it and installs it at start-up; the manager
// draws nothing without one (tests install a recording fake). Main thread.
//
// A window's surface is uploaded only when the window was redrawn since its
// last upload; the renderer keeps one texture per window until ForgetWindow.

#include <cstdint>

class UISurface;
class UIWindow;
struct UIRect;

class UIScreenCompositor {
 public:
  virtual ~UIScreenCompositor() = default;
  // The background picture at (x, y); changed is true on the first draw after
  // it was set.
  virtual void DrawWallpaper(const UISurface& wallpaper, int x, int y, bool changed) = 0;
  // A translucent rectangle behind a window (screen coordinates).
  virtual void DrawBackdrop(const UIRect& rect, uint32_t argb) = 0;
  // The window's surface (render mode 0) or primitives (render mode 1)
  // changed: copy them to its texture.
  virtual void UploadWindow(const UIWindow& window) = 0;
  // Puts the window's texture at the screen position with the alpha (0-255).
  virtual void PutWindow(const UIWindow& window, int x, int y, int alpha) = 0;
  // The window is being deleted: free what the renderer keeps for it.
  virtual void ForgetWindow(const UIWindow& window) = 0;
  // The mouse cursor of the type and animation frame at the screen point.
  virtual void DrawCursor(int type, int frame, int x, int y) = 0;
};
