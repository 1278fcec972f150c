#pragma once
// The real OpenGL device (EGL surfaceless, llvmpipe) under the window
// manager, for tests that check what the player sees: opened on a screen of
// a given size, one frame of the windows drawn and read back, and closed in
// two steps so that a fixture can put its own tear-down between the windows
// and the device.

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/window_mgr.h"

class CRenderer;
class UIRenderAdapters;

namespace wtest {

class GlScreen {
 public:
  GlScreen();
  ~GlScreen();

  // Skips the test (GTEST_SKIP) without OpenGL here; the caller's SetUp
  // returns when the test IsSkipped or HasFatalFailure.
  void Open(UIWindowMgr* mgr, int width, int height, uint32_t clearArgb);
  // Deletes the windows and takes the render adapters off the manager.
  void CloseWindows();
  // Deletes the renderer, the texture manager and the device's objects.
  void CloseDevice();

  // One frame of the windows on the cleared screen, after one frame of input
  // with the mouse at the given place, read back into frame (RGB).
  void Shoot(int mouseX, int mouseY);
  uint32_t At(int x, int y) const { return frame[static_cast<size_t>(y) * m_width + x]; }

  CRenderer* renderer = nullptr;
  std::vector<uint32_t> frame;

 private:
  UIWindowMgr* m_mgr = nullptr;
  std::unique_ptr<UIRenderAdapters> m_adapters;
  int m_width = 0, m_height = 0;
  bool m_deviceOpened = false;
};

}  // namespace wtest
