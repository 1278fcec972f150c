#include "windows/status/loading_wnd.h"

#include "app/globals.h"
#include "platform/rand.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"

namespace {

// Per process: the picture order survives the window.
struct LoadingPictureState {
  int32_t next = 0;
  bool random = false;
} g_pictures;

}  // namespace

std::string ChooseLoadingPicture() {
  const std::string fallback = UiPath("loading00.jpg");
  const auto count = static_cast<int32_t>(g_loadingScreens.size());
  if (g_pictures.random) return count > 0 ? g_loadingScreens[static_cast<size_t>(plat::Rand() % count)] : fallback;
  if (g_pictures.next >= 0 && g_pictures.next < count) return g_loadingScreens[static_cast<size_t>(g_pictures.next++)];
  g_pictures.next = 0;
  return fallback;
}

void SetLoadingPictureRandom(bool random) { g_pictures.random = random; }
void ResetLoadingPictureOrder() { g_pictures = LoadingPictureState{}; }

UILoadingWnd::UILoadingWnd() { m_id = kWndLoading; }
UILoadingWnd::~UILoadingWnd() = default;

void UILoadingWnd::OnCreate(int width, int height) {
  m_bar = new UIBarGraph2();
  m_bar->Create(kWidth, kHeight);
  m_bar->Move(0, 0);
  m_bar->SetPercent(0);
  const uint32_t chip = GetColorChip(22, 2);  // red | green << 8 | blue << 16
  m_bar->m_fillRed = static_cast<int>(chip & 0xFF);
  m_bar->m_fillGreen = static_cast<int>((chip >> 8) & 0xFF);
  m_bar->m_fillBlue = static_cast<int>((chip >> 16) & 0xFF);
  AddChild(m_bar);

  UIBitmapView picture;
  // A picture that cannot be had clears the wallpaper: the screen stays empty.
  WindowMgr().SetWallpaper(GetUiBitmap(ResolveUiPath(ChooseLoadingPicture()), &picture) ? &picture : nullptr);
}

intptr_t UILoadingWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgLoadingProgress) {
    m_bar->SetPercent(static_cast<float>(a));
    m_bar->Invalidate();
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
