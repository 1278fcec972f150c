#include "windows/chat/navigation_help_wnd.h"

#include "ui/controls/button.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"

namespace {
// The help's lines by message id; 0 is an empty separator line.
constexpr int kHelpLines[] = {2241, 0,    2242, 2243, 2244, 0,    2245, 2246, 2247, 0,    2248, 0,    2249, 0,    2250,
                              0,    2251, 0,    2252, 0,    2253, 2254, 0,    2255, 2256, 0,    3216, 0,    3217, 3218};
constexpr int kHelpLineWidth = 48;
}  // namespace

UINavigationHelpWnd::UINavigationHelpWnd() { m_id = kWndNaviHelp; }
UINavigationHelpWnd::~UINavigationHelpWnd() = default;

void UINavigationHelpWnd::OnCreate(int width, int height) {
  m_viewer = new UITextViewer();
  m_viewer->Create(5, 22, width - 10, height - 27, 0);
  m_viewer->m_bgRed = m_viewer->m_bgGreen = m_viewer->m_bgBlue = 210;
  AddChild(m_viewer);
  for (const int id : kHelpLines) {
    m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(id ? GetMsgStr(id) : " "), kHelpLineWidth);
  }
  MakeCloseButton(*this, GetMsgStr(2202), width);
}

void UINavigationHelpWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(2240), m_w);
  DrawBodyBackground(*this, 17, m_w, "");
}

intptr_t UINavigationHelpWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kCloseButtonId) {
    DeleteWnd(kWndNaviHelp);
  }
  return 0;
}
