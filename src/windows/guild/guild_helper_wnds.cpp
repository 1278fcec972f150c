#include "windows/guild/guild_helper_wnds.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "session/tip_lists.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kMsgGuideTitle = 2074;
constexpr int kMsgGuideText = 2075;
constexpr int kMsgTipTitle = 2078;
constexpr int kTipLineWidth = 50;
constexpr int kFadedAlpha = 128;

std::string HelperPath(const std::string& name) { return UiPath("guild_helper\\" + name); }

// Closes the window, or opens it when it was not open; the window opened, else null.
UIWindow* Toggle(int id) {
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.DeleteWindow(id)) return nullptr;
  return mgr.MakeWindow(id);
}

void FadeTo(UIWindow* window, int alpha) {
  if (!window) return;
  window->m_alphaTarget = alpha;
  window->m_fadeStartTick = plat::GetTickMs();
}

}  // namespace

SGuildHelperWndInfo::SGuildHelperWndInfo()
    : UILayoutRecord("GUILDHELPERWNDINFO", WindowLayoutRecord{230, 0, 200, 150}) {}

UIGuildHelperWnd::UIGuildHelperWnd() = default;
UIGuildHelperWnd::~UIGuildHelperWnd() = default;

void UIGuildHelperWnd::OnCreate(int width, int height) {
  const auto button = [this, height](int id, int x, const std::string& stem) {
    MakeBitmapButton(*this, id, x, height - 24, HelperPath(stem + ".bmp"), HelperPath(stem + "_a.bmp"),
                     HelperPath(stem + "_b.bmp"));
  };
  button(kHelpId, 8, "btn_help");
  button(kCreateId, 70, "create_guild");
  button(kOkId, width - 52, "btn_ok");
}

void UIGuildHelperWnd::OnDraw() {
  DrawTitleBar(*this, false, GetMsgStr(kMsgGuideTitle), m_w);
  DrawBodyBackground(*this, kTitleStripHeight, m_w, "");
  DrawButtonBar(*this, 0, m_w, 1);
  TextOut(15, 32, GetMsgStr(kMsgGuideText), 0, 0, 12, 0, false);
}

void UIGuildHelperWnd::PlaceCreateWindow() const {
  if (UIWindow* input = WindowMgr().GetWindow(kWndGuildCreate)) input->Move(m_x + m_w + 2, m_y);
}

void UIGuildHelperWnd::OnLBtnDown(int x, int y) {
  UIFrameWnd::OnLBtnDown(x, y);
  if (m_dragging) FadeTo(WindowMgr().GetWindow(kWndGuildCreate), kFadedAlpha);
}

void UIGuildHelperWnd::OnMouseMove(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  PlaceCreateWindow();
}

void UIGuildHelperWnd::OnLBtnUp(int x, int y) {
  UIFrameWnd::OnLBtnUp(x, y);
  FadeTo(WindowMgr().GetWindow(kWndGuildCreate), 255);
}

void UIGuildHelperWnd::StoreInfo() {
  if (!m_info) return;
  m_info->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

intptr_t UIGuildHelperWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgLayoutRecord:
      if (auto* info = dynamic_cast<SGuildHelperWndInfo*>(reinterpret_cast<UILayoutRecord*>(a))) {
        m_info = info;
        info->Validate(WindowMgr().GetScreenWidth(), WindowMgr().GetScreenHeight());
        Move(info->rect.x, info->rect.y);
      }
      return 0;
    case kMsgButtonClick:
      if (a == kOkId) {
        for (int id : {kWndGuildTip, kWndGuildCreate, kWndGuildHelper}) WindowMgr().DeleteWindow(id);
      } else if (a == kHelpId) {
        Toggle(kWndGuildTip);
      } else if (a == kCreateId) {
        if (Toggle(kWndGuildCreate)) PlaceCreateWindow();
      }
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

UIGuildTipWnd::UIGuildTipWnd() = default;
UIGuildTipWnd::~UIGuildTipWnd() = default;

void UIGuildTipWnd::OnCreate(int width, int height) {
  m_viewer = new UITextViewer();
  m_viewer->Create(10, 22, width - 15, height - 55, 0);
  AddChild(m_viewer);
  m_viewer->SetBackColor(GetColorChip(2, 2) | 0xFF000000u);
  for (const CTip& tip : g_guildTipList.GetAll()) {
    for (const std::string& line : tip) {
      std::vector<char> text(line.begin(), line.end());
      text.push_back('\0');
      m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(text.data()), kTipLineWidth);
    }
  }
  MakeBitmapButton(*this, kCloseId, width - 50, height - 24, UiPath("btn_close.bmp"), UiPath("btn_close_a.bmp"),
                   UiPath("btn_close_b.bmp"));
}

void UIGuildTipWnd::OnDraw() {
  DrawTitleBar(*this, false, GetMsgStr(kMsgTipTitle), m_w);
  DrawBodyBackground(*this, kTitleStripHeight, m_w, "");
  DrawButtonBar(*this, 0, m_w, 1);
}

intptr_t UIGuildTipWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kCloseId) {
    WindowMgr().DeleteWindow(kWndGuildTip);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void RegisterGuildHelperWindows(UIWindowMgr& mgr) {
  auto* info = static_cast<SGuildHelperWndInfo*>(mgr.AddLayoutRecord(std::make_unique<SGuildHelperWndInfo>()));
  UIWindowClass guide;
  guide.construct = [] { return std::make_unique<UIGuildHelperWnd>(); };
  guide.width = UIGuildHelperWnd::kWidth;
  guide.height = UIGuildHelperWnd::kHeight;
  guide.place = [](int sw, int sh, int* x, int* y) {
    *x = 220 + (sw - 640) / 2;
    *y = 120 + (sh - 480) / 2;
  };
  guide.layout = info;
  // The place is kept when the guide closes, not only when the program ends.
  guide.onClose = [](UIWindowMgr&, UIWindow& window) { window.StoreInfo(); };
  mgr.RegisterWindowClass(kWndGuildHelper, std::move(guide));

  UIWindowClass tips;
  tips.construct = [] { return std::make_unique<UIGuildTipWnd>(); };
  tips.width = UIGuildTipWnd::kWidth;
  tips.height = UIGuildTipWnd::kHeight;
  mgr.RegisterWindowClass(kWndGuildTip, std::move(tips));
}
