#include "windows/gl_screen.h"

#include <gtest/gtest.h>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "ui/render_adapters.h"

namespace wtest {

GlScreen::GlScreen() = default;

GlScreen::~GlScreen() {
  CloseWindows();
  CloseDevice();
}

void GlScreen::Open(UIWindowMgr* mgr, int width, int height, uint32_t clearArgb) {
  C3dDisplayMode mode{static_cast<uint32_t>(width), static_cast<uint32_t>(height), 32, 0};
  m_deviceOpened = true;
  if (g_3dDevice.Initialize(C3dDevice::kHeadlessWindow, "", "dev", &mode, 6) == k3dCreateDeviceFailed)
    GTEST_SKIP() << "no EGL surfaceless OpenGL here";
  m_width = width;
  m_height = height;
  ASSERT_TRUE(CTexMgr::CreateInstance());
  renderer = g_3dDevice.InitRenderer();
  ASSERT_NE(renderer, nullptr);
  renderer->m_bgColor = clearArgb;
  m_mgr = mgr;
  m_adapters = std::make_unique<UIRenderAdapters>();
  m_adapters->Install(mgr);
}

void GlScreen::CloseWindows() {
  if (!m_adapters) return;
  m_mgr->DeleteAllWindows();
  m_adapters->Uninstall();
  m_adapters.reset();
}

void GlScreen::CloseDevice() {
  if (!m_deviceOpened) return;
  m_deviceOpened = false;
  if (renderer) DeleteRenderer(renderer);
  renderer = nullptr;
  CTexMgr::DestroyInstance();
  g_3dDevice.DestroyObjects();
  m_width = m_height = 0;
}

void GlScreen::Shoot(int mouseX, int mouseY) {
  UIMouseInput mouse;
  mouse.x = mouseX;
  mouse.y = mouseY;
  m_mgr->OnProcess(mouse);
  renderer->ClearBackground();
  m_mgr->Render();
  ASSERT_TRUE(renderer->DrawScene());
  ASSERT_TRUE(renderer->LockBackBuffer());
  frame.assign(static_cast<size_t>(m_width) * m_height, 0);
  for (int y = 0; y < m_height; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(renderer->m_lpSurfacePtr + static_cast<size_t>(y) * renderer->m_lPitch);
    for (int x = 0; x < m_width; ++x) frame[static_cast<size_t>(y) * m_width + x] = row[x] & 0xFFFFFF;
  }
  renderer->UnlockBackBuffer();
  renderer->ClearRenderLists();
}

}  // namespace wtest
