#include "windows/social/illust_wnd.h"

#include <string_view>

#include "resource/res_mgr.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "windows/social/picture_window_ids.h"
#include "windows/status/frame_helpers.h"
#include "world/mode_services.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FF;
constexpr const char* const kPictureFolders[] = {"Illust\\", "cardbmp\\"};

// A picture name stays a file name: nothing that could leave the folders.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace

void UIIllustWnd::ShowPicture(const char* name) {
  const std::string_view file = name ? std::string_view(name) : std::string_view();
  // A picture that cannot be found shows nothing rather than the last one.
  m_picturePath.clear();
  if (IsPlainFileName(file)) {
    for (const char* folder : kPictureFolders) {
      const std::string path = UiPath(folder) + std::string(file);
      int w = 0, h = 0;
      if (!UiBitmapSize(path, &w, &h)) continue;
      m_picturePath = path;
      if (m_titleBar) {
        int titleW = 0, titleH = 0;
        UiBitmapSize(BasicInterfacePath("titlebar_left.bmp"), &titleW, &titleH);
        h += titleH;
      }
      if (w != m_w || h != m_h) Resize(w, h);
      break;
    }
  }
  Invalidate();
}

void UIIllustWnd::OnDraw() {
  ClearDC(kColourKey);
  const int y = m_titleBar ? DrawTitleBar(*this, false, "", m_w) : 0;
  if (!m_picturePath.empty()) DrawUiBitmap(*this, 0, y, m_picturePath, true);
}

void UIIllustWnd::OnDestroy() {
  // Illustrations are seen once: their bitmaps do not stay cached.
  if (m_picturePath.empty()) return;
  CResMgr* res = CResMgr::GetInstance();
  if (!res) return;
  if (CRes* bitmap = res->GetRes(ResolveUiPath(m_picturePath).c_str())) res->Unload(bitmap);
}

void UIIllustWnd::OnMouseMove(int x, int y) {
  if (m_closable) UIFrameWnd::OnMouseMove(x, y);
}

void UIIllustWnd::OnLBtnDown(int x, int y) {
  if (m_closable) UIFrameWnd::OnLBtnDown(x, y);
}

void UIIllustWnd::OnLBtnUp(int x, int y) {
  if (m_closable) UIFrameWnd::OnLBtnUp(x, y);
}

intptr_t UIIllustWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgIllustPicture:
      ShowPicture(reinterpret_cast<const char*>(a));
      return 0;
    case kMsgIllustMode:
      if (a == kModePlain) {
        m_titleBar = m_closable = 0;
        DeleteAllChildren();
      } else if (a == kModeTitleBar) {
        m_titleBar = 1;
      } else {
        if (UIWindow* close = MakeCloseButton(*this, "", m_w)) close->Move(m_w - 16, 3);
        m_closable = 1;
      }
      Invalidate();
      return 0;
    case kMsgButtonClick:
      if (a == kCtrlFrameClose) {
        SendModeRequest(kReqIllustration, reinterpret_cast<intptr_t>(""), -1, 0, 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return m_closable ? UIFrameWnd::SendMsg(sender, message, a, b, c, d) : UIWindow::SendMsg(sender, message, a, b, c, d);
}
