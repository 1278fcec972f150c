#include "windows/guild/guild_reason_wnds.h"

#include <memory>
#include <string>

#include "ui/chat_line.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/guild/guild_wnd.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kOkId = 161;
constexpr int kCancelId = 162;

UIEditCtrl* MakeEdit(UIWindow& parent, int x, int y, int w, int h, int maxChars, int grey) {
  auto* edit = new UIEditCtrl();
  edit->Create(w, h);
  edit->Move(x, y);
  edit->m_maxLength = maxChars;
  edit->SetBackColor(grey, grey, grey);
  parent.AddChild(edit);
  WindowMgr().SetFocus(edit);
  return edit;
}

void MakeOkCancel(UIFrameWnd& wnd, int okX, int cancelX, int y) {
  MakeBitmapButton(wnd, kOkId, okX, y, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"), UiPath("btn_ok_b.bmp"));
  MakeBitmapButton(wnd, kCancelId, cancelX, y, UiPath("btn_cancel.bmp"), UiPath("btn_cancel_a.bmp"),
                   UiPath("btn_cancel_b.bmp"));
  wnd.m_defPushId = kOkId;
}

void CloseWindow(int id) { WindowMgr().DeleteWindow(id); }

}  // namespace

UICreateGuildWnd::UICreateGuildWnd(Mode mode) : m_mode(mode) {}
UICreateGuildWnd::~UICreateGuildWnd() = default;

void UICreateGuildWnd::OnCreate(int width, int height) {
  m_edit = MakeEdit(*this, 20, 42, 120, 20, 23, 230);
  MakeOkCancel(*this, width - 92, width - 46, height - 24);
}

void UICreateGuildWnd::OnDraw() {
  const bool create = m_mode == Mode::Create;
  DrawBodyBackground(*this, 17, m_w, "");
  DrawButtonBar(*this, 0, m_w, 1);
  DrawTitleBar(*this, false, GetMsgStr(create ? 2076 : 2088), m_w);
  TextOut(10, 22, GetMsgStr(create ? 2077 : 2089), 0, 0, 12, 0, false);
}

void UICreateGuildWnd::Confirm() {
  const std::string name = m_edit->GetText();
  m_edit->SetText("");
  const int refusal = name.empty()                                                                              ? 2080
                      : name.find("<ITEML>") != std::string::npos || name.find("</ITEML>") != std::string::npos ? 2812
                                                                                                                : 0;
  if (refusal) {
    ShowChatLine(GetMsgStr(refusal), kChatRed);
    return;
  }
  if (m_mode == Mode::Create) {
    SendGuildRequest(kReqGuildCreate, reinterpret_cast<intptr_t>(name.c_str()));
  } else {
    SendGuildRequest(kReqGuildDisband, reinterpret_cast<intptr_t>(name.c_str()));
    CloseWindow(kWndGuildDisband);
  }
}

intptr_t UICreateGuildWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kOkId) {
    Confirm();
    return 0;
  }
  if (message == kMsgButtonClick && a == kCancelId) {
    CloseWindow(m_mode == Mode::Create ? kWndGuildCreate : kWndGuildDisband);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

UIGuildLeaveReasonDescWnd::UIGuildLeaveReasonDescWnd() = default;
UIGuildLeaveReasonDescWnd::~UIGuildLeaveReasonDescWnd() = default;

void UIGuildLeaveReasonDescWnd::OnCreate(int width, int height) {
  m_edit = MakeEdit(*this, 15, 22, width - 32, 16, 39, 232);
  MakeOkCancel(*this, width - 101, width - 55, height - 32);
}

void UIGuildLeaveReasonDescWnd::OnDraw() {
  DrawBodyBackground(*this, 0, m_w, "");
  TextOut(15, 6, ShortenText(GetMsgStr(LabelText()), m_w - 30, 0, 12, false), 0, 0, 12, 0, false);
}

void UIGuildLeaveReasonDescWnd::Confirm() {
  const std::string reason = m_edit->GetText();
  SendGuildRequest(kReqGuildLeave, reinterpret_cast<intptr_t>(reason.c_str()));
  CloseWindow(kWndGuildLeaveReason);
}

intptr_t UIGuildLeaveReasonDescWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                            intptr_t d) {
  if (message == kMsgButtonClick && a == kOkId) {
    Confirm();
    return 0;
  }
  if (message == kMsgButtonClick && a == kCancelId) {
    WindowMgr().DeleteWindow(WindowMgr().GetWindowId(this));
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

UIGuildBanReasonDescWnd::~UIGuildBanReasonDescWnd() = default;

intptr_t UIGuildBanReasonDescWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                          intptr_t d) {
  if (message == kMsgLayoutRecord) {
    if (const auto* ids = reinterpret_cast<const int32_t*>(a)) {
      for (int i = 0; i < 3; ++i) m_target[i] = ids[i];
    }
    return 0;
  }
  return UIGuildLeaveReasonDescWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGuildBanReasonDescWnd::Confirm() {
  const std::string reason = m_edit->GetText();
  int32_t target[3] = {m_target[0], m_target[1], m_target[2]};
  CloseWindow(kWndGuildExpelReason);
  SendGuildRequest(kReqGuildExpel, reinterpret_cast<intptr_t>(target), reinterpret_cast<intptr_t>(reason.c_str()));
}

void RegisterGuildReasonWindows(UIWindowMgr& mgr) {
  for (const auto& [id, mode] : {std::pair{kWndGuildCreate, UICreateGuildWnd::Mode::Create},
                                 std::pair{kWndGuildDisband, UICreateGuildWnd::Mode::Disband}}) {
    UIWindowClass cls;
    const UICreateGuildWnd::Mode m = mode;
    cls.construct = [m] { return std::make_unique<UICreateGuildWnd>(m); };
    cls.width = UICreateGuildWnd::kWidth;
    cls.height = UICreateGuildWnd::kHeight;
    cls.place = [](int sw, int sh, int* x, int* y) {
      *x = 200 + (sw - 640) / 2;
      *y = 120 + (sh - 480) / 2;
    };
    mgr.RegisterWindowClass(id, std::move(cls));
  }
  for (const int id : {kWndGuildLeaveReason, kWndGuildExpelReason}) {
    UIWindowClass cls;
    if (id == kWndGuildLeaveReason) {
      cls.construct = [] { return std::make_unique<UIGuildLeaveReasonDescWnd>(); };
    } else {
      cls.construct = [] { return std::make_unique<UIGuildBanReasonDescWnd>(); };
    }
    cls.width = UIGuildLeaveReasonDescWnd::kWidth;
    cls.height = UIGuildLeaveReasonDescWnd::kHeight;
    cls.place = [](int sw, int sh, int* x, int* y) {
      *x = 200 + (sw - 640) / 2;
      *y = 120 * sh / 480;
    };
    mgr.RegisterWindowClass(id, std::move(cls));
  }
}
