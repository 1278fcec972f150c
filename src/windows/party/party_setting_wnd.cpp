#include "windows/party/party_setting_wnd.h"

#include <array>
#include <memory>
#include <string>

#include "app/globals.h"
#include "session/character_numbers.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMaxNameBytes = 23;
constexpr int kNotLeaderLineKind = 9;
// A record the window accepts: its own width and height, on the screen.
const WindowLayoutRecord kDefaultRect{280, 246, 280, 180};

bool InParty() { return SessionSocial().GetPartyMemberCount() > 0; }
bool IsLeader() {
  const auto leader = GetUIWindowsHost().isPartyLeader;
  return leader && leader();
}

UIRadioBtn* MakeRadio(UIWindow& wnd, int x, int y, int textId, bool checked, bool enabled) {
  auto* radio = new UIRadioBtn();
  radio->Create(160, g_serviceType == 12 ? 17 : 12);
  radio->Move(x, y);
  radio->SetText(GetMsgStr(textId));
  radio->m_enabled = enabled ? 1 : 0;
  wnd.AddChild(radio);
  radio->SendMsg(&wnd, kMsgSetRadioState, checked ? 1 : 0, 0, 0, 0);
  return radio;
}

UIEditCtrl* MakeNameEdit(UIWindow& wnd, int width, int x, int y) {
  auto* edit = new UIEditCtrl();
  edit->Create(width, 20);
  edit->Move(x, y);
  edit->SetMaxLength(kMaxNameBytes);
  edit->SetBackColor(230, 230, 230);
  wnd.AddChild(edit);
  return edit;
}

void MakeOkCancel(UIWindow& wnd, int width, int height) {
  MakeBitmapButton(wnd, UIPartySettingWnd::kOkId, width - 92, height - 24, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"),
                   UiPath("btn_ok_b.bmp"));
  MakeBitmapButton(wnd, UIPartySettingWnd::kCancelId, width - 46, height - 24, UiPath("btn_cancel.bmp"),
                   UiPath("btn_cancel_a.bmp"), UiPath("btn_cancel_b.bmp"));
}

void DrawFrame(UIWindow& wnd, int titleId) {
  const int top = DrawTitleBar(wnd, true, GetMsgStr(titleId), 0);
  DrawBodyBackground(wnd, top, 0, "");
  DrawButtonBar(wnd, 2, 0, 1);
}

}  // namespace

UIPartySettingWnd::UIPartySettingWnd() { m_id = kWndPartySetup; }
UIPartySettingWnd::~UIPartySettingWnd() = default;

void UIPartySettingWnd::StoreInfo() {
  if (m_rect) m_rect->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

namespace {
// The session's three party options: the first of the party's sharing
// values, then the party's second and third options.
std::array<int32_t, 3> PartyOptionsOfSession() {
  return {SessionStatus().Numbers().partySharing[0], SessionSocial().PartyOption2(), SessionSocial().PartyOption3()};
}
}  // namespace

void UIPartySettingWnd::ReadChoices() {
  const std::array<int32_t, 3> options = PartyOptionsOfSession();
  m_choice1 = options[0] == 2 ? 0 : options[0];
  m_choice2 = options[1];
  m_choice3 = options[2];
}

void UIPartySettingWnd::ShowChoices() {
  const auto show = [](UIRadioBtn* const(&pair)[2], int choice) {
    for (int i = 0; i < 2; ++i)
      if (pair[i]) pair[i]->SendMsg(nullptr, kMsgSetRadioState, i == choice ? 1 : 0, 0, 0, 0);
  };
  show(m_option1, m_choice1);
  show(m_option2, m_choice2);
  show(m_option3, m_choice3);
}

void UIPartySettingWnd::OnCreate(int width, int height) {
  ReadChoices();
  m_layout = height == kHeightInParty ? kLayoutSettings : height == kHeightNamedParty ? kLayoutNamed : kLayoutNew;
  const bool leader = IsLeader();
  if (m_layout == kLayoutSettings) {
    m_option1[0] = MakeRadio(*this, 20, 42, 287, m_choice1 == 0, leader);
    m_option1[1] = MakeRadio(*this, 20, 62, 288, m_choice1 == 1, leader);
  }
  if (m_layout == kLayoutNamed) m_nameEdit = MakeNameEdit(*this, 100, 20, 38);
  const bool mayChange = !InParty() || leader;
  m_option2[0] = MakeRadio(*this, 20, m_layout + 37, 289, m_choice2 == 0, mayChange);
  m_option2[1] = MakeRadio(*this, 20, m_layout + 57, 290, m_choice2 == 1, mayChange);
  m_option3[0] = MakeRadio(*this, 20, m_layout + 102, 739, m_choice3 == 0, mayChange);
  m_option3[1] = MakeRadio(*this, 20, m_layout + 122, 740, m_choice3 == 1, mayChange);
  MakeOkCancel(*this, width, height);
  MakeBitmapButton(*this, 178, width - 14, 3, BasicInterfacePath("sys_close_off.bmp"),
                   BasicInterfacePath("sys_close_on.bmp"), BasicInterfacePath("sys_close_on.bmp"))
      ->SetToolTip("Alt+P");
  if (m_nameEdit) WindowMgr().SetFocus(m_nameEdit);
}

void UIPartySettingWnd::OnDraw() {
  DrawFrame(*this, m_layout == kLayoutNamed ? 2054 : 291);
  if (m_layout == kLayoutSettings) TextOut(10, 22, GetMsgStr(292), 0, 0, 12, 0, false);
  if (m_layout == kLayoutNamed) TextOut(10, 22, GetMsgStr(2057), 0, 0, 12, 0, false);
  TextOut(10, m_layout + 17, GetMsgStr(293), 0, 0, 12, 0, false);
  TextOut(10, m_layout + 82, GetMsgStr(738), 0, 0, 12, 0, false);
}

void UIPartySettingWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIPartySettingWnd::Ok() {
  if (m_layout != kLayoutNamed) WindowMgr().DeleteWindow(kWndPartySetup);
  if (!InParty()) {
    if (m_layout == kLayoutNamed) {
      const std::string name = m_nameEdit ? m_nameEdit->GetText() : "";
      if (name.find('#') != std::string::npos) return ShowRedChatLine(GetMsgStr(2839));
      if (name.find("<ITEML>") != std::string::npos || name.find("</ITEML>") != std::string::npos)
        return ShowRedChatLine(GetMsgStr(2812));
      if (name.empty()) return ShowRedChatLine(GetMsgStr(2073));
      SendGameModeRequest(kReqMakePartyNamed, reinterpret_cast<intptr_t>(name.c_str()));
      WindowMgr().DeleteWindow(kWndPartySetup);
      WindowMgr().DeleteWindow(kWndPartyMake);
    }
    // The game mode reads the two options as its first two arguments.
    SendGameModeRequest(kReqMakePartyWith, m_choice2, m_choice3);
    return;
  }
  if (!IsLeader()) return;
  const std::array<int32_t, 3> options = PartyOptionsOfSession();
  if (m_choice1 != options[0] || m_choice2 != options[1] || m_choice3 != options[2])
    SendGameModeRequest(kReqPartySettings, m_choice1, m_choice2, m_choice3);
}

void UIPartySettingWnd::RadioPressed(UIWindow* radio) {
  if (InParty() && !IsLeader()) {
    RaiseChatWindow();
    ShowChatLine(GetMsgStr(294), kChatLightCyan, kNotLeaderLineKind);
    return;
  }
  const auto take = [radio](UIRadioBtn* const(&pair)[2], int* choice) {
    for (int i = 0; i < 2; ++i)
      if (pair[i] && pair[i] == radio) *choice = i;
  };
  take(m_option1, &m_choice1);
  take(m_option2, &m_choice2);
  take(m_option3, &m_choice3);
  ShowChoices();
}

intptr_t UIPartySettingWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kOkId) {
        Ok();
      } else if (a == kCancelId || a == 178) {
        WindowMgr().DeleteWindow(kWndPartySetup);
        WindowMgr().DeleteWindow(kWndPartyMake);
      } else if (a == kRadioBtnId) {
        RadioPressed(sender);
      }
      return 0;
    case kMsgLayoutRecord: {
      m_rect = reinterpret_cast<UILayoutRecord*>(a);
      if (!m_rect) return 0;
      // The record keeps the window's own size, so a saved place survives.
      const int sw = WindowMgr().GetScreenWidth();
      const int sh = WindowMgr().GetScreenHeight();
      WindowLayoutRecord& r = m_rect->rect;
      if (r.w != m_w || r.h != m_h || r.x < 0 || r.y < 0 || r.x > sw - r.w || r.y > sh - r.h)
        r = WindowLayoutRecord{kDefaultRect.x, kDefaultRect.y, m_w, m_h};
      Move(r.x, r.y);
      // The window is on the screen now: the name field takes the keyboard.
      if (m_nameEdit) WindowMgr().SetFocus(m_nameEdit);
      return 0;
    }
    case kMsgPartyOptions:
      if (m_layout == kLayoutNew) {
        WindowMgr().DeleteWindow(kWndPartySetup);
        return 0;
      }
      Invalidate();
      ReadChoices();
      ShowChoices();
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Invitation by name (window 208) -----------------------------------------------

UIPartyInvitationToWnd::UIPartyInvitationToWnd() { m_id = kWndPartyInvite; }
UIPartyInvitationToWnd::~UIPartyInvitationToWnd() = default;

void UIPartyInvitationToWnd::OnCreate(int width, int height) {
  m_charNameEdit = MakeNameEdit(*this, 120, 20, 42);
  MakeOkCancel(*this, width, height);
  WindowMgr().SetFocus(m_charNameEdit);
}

void UIPartyInvitationToWnd::OnDraw() {
  DrawFrame(*this, 2056);
  TextOut(10, 22, GetMsgStr(2058), 0, 0, 12, 0, false);
}

intptr_t UIPartyInvitationToWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  if (a == kOkId) {
    const std::string name = m_charNameEdit ? m_charNameEdit->GetText() : "";
    if (m_charNameEdit) m_charNameEdit->SelectAll();
    if (name.empty())
      ShowRedChatLine(GetMsgStr(2072));
    else
      SendGameModeRequest(kReqPartyInviteName, reinterpret_cast<intptr_t>(name.c_str()));
  } else if (a == kCancelId) {
    WindowMgr().DeleteWindow(kWndPartyInvite);
  }
  return 0;
}

// --- Registration -----------------------------------------------------------------

void RegisterPartySettingWindows(UIWindowMgr& mgr) {
  UILayoutRecord* rect = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>("PARTYSETTINGWNDINFO", kDefaultRect));
  const auto place = [](int sw, int sh, int* x, int* y) {
    *x = 200 + (sw - 640) / 2;
    *y = 120 * sh / 480;
  };
  UIWindowClass settings;
  settings.construct = [] { return std::make_unique<UIPartySettingWnd>(); };
  settings.size = [](int, int, int* w, int* h) {
    *w = UIPartySettingWnd::kWidth;
    *h = InParty() ? UIPartySettingWnd::kHeightInParty : UIPartySettingWnd::kHeightNewParty;
  };
  settings.place = place;
  settings.layout = rect;
  mgr.RegisterWindowClass(kWndPartySetup, std::move(settings));

  UIWindowClass named;
  named.construct = [] { return std::make_unique<UIPartySettingWnd>(); };
  named.width = UIPartySettingWnd::kWidth;
  named.height = UIPartySettingWnd::kHeightNamedParty;
  named.place = place;
  named.layout = rect;
  // One of the two at a time.
  named.canOpen = [](UIWindowMgr& m) { return m.GetWindow(kWndPartySetup) == nullptr; };
  mgr.RegisterWindowClass(kWndPartyMake, std::move(named));

  UIWindowClass invite;
  invite.construct = [] { return std::make_unique<UIPartyInvitationToWnd>(); };
  invite.width = UIPartyInvitationToWnd::kWidth;
  invite.height = UIPartyInvitationToWnd::kHeight;
  invite.place = place;
  invite.onOpen = [](UIWindowMgr& m, UIWindow& window) {
    if (auto* wnd = dynamic_cast<UIPartyInvitationToWnd*>(&window); wnd && wnd->m_charNameEdit)
      m.SetFocus(wnd->m_charNameEdit);
  };
  mgr.RegisterWindowClass(kWndPartyInvite, std::move(invite));
}
