#include "windows/social/camera_info_wnd.h"

#include <cstdio>
#include <memory>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "ui/chat_line.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/mode_services.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FF;
constexpr uint32_t kTextColour = 0x0000FF;  // red, GDI order
bool g_cameraInfoShown = false;

std::string Line(const char* label, float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s : %4.3f", label, static_cast<double>(value));
  return buffer;
}

}  // namespace

void UIViewCameraInfoWnd::OnDraw() {
  ClearDC(kColourKey);
  const CWorld* world = RunningWorld();
  if (!world || !world->m_player || !RunningView()) return;
  const CView& view = *RunningView();
  const std::string lines[3] = {Line("range", view.m_curDistance), Line("rotation", view.m_curLongitude),
                                Line("latitude", view.m_curLatitude)};
  for (int i = 0; i < 3; ++i)
    TextOut(10, 10 + 15 * i, lines[i], static_cast<int>(lines[i].size()), 0, 12, kTextColour, true);
}

intptr_t UIViewCameraInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}

bool IsCameraInfoShown() { return g_cameraInfoShown; }
void ResetCameraInfo() { g_cameraInfoShown = false; }

void PlaceCameraInfo(UIWindowMgr& mgr, UIWindow& window) {
  if (const UIWindow* minimap = mgr.GetWindow(kWndMinimap))
    window.Move(minimap->m_x, minimap->m_y + minimap->m_h + 20);
  else
    window.Move(mgr.GetScreenWidth() - 200, 200);
  mgr.PutOnTop(&window);
  window.SetShow(g_cameraInfoShown);
}

UIWindowClass CameraInfoWindowClass() {
  UIWindowClass camera;
  camera.construct = [] { return std::make_unique<UIViewCameraInfoWnd>(); };
  camera.width = UIViewCameraInfoWnd::kWidth;
  camera.height = UIViewCameraInfoWnd::kHeight;
  camera.onOpen = PlaceCameraInfo;
  return camera;
}

bool ToggleCameraInfo() {
  UIWindowMgr& mgr = WindowMgr();
  UIWindow* window = mgr.GetWindow(kWndCameraInfo);
  if (!window) window = mgr.MakeWindow(kWndCameraInfo);
  g_cameraInfoShown = !g_cameraInfoShown;
  const char* line = g_cameraInfoShown ? "Camera Info On" : "Camera Info Off";
  // A hidden chat window would hide the notice.
  RaiseChatWindow();
  ShowChatLine(line, kChatLightYellow);
  if (window) window->SetShow(g_cameraInfoShown);
  return g_cameraInfoShown;
}
