#include "windows/status/prohibit_list_wnd.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/client_info.h"
#include "session/login_records.h"
#include "session/session_prohibitions.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/cnt_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMsgTitle = 714, kMsgGive = 719, kMsgLiftAll = 720, kMsgShorten = 721;
constexpr int kMsgReduceLabel = 389, kMsgGiveLabel = 390;
constexpr int kLiftAllMinutes = 30000;
constexpr int kFontHeight = 12;

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

UIProhibitListWnd::UIProhibitListWnd() { m_id = kWndProhibitList; }

void UIProhibitListWnd::OnCreate(int width, int height) {
  MakeCloseButton(*this, nullptr, 0);
  auto* invisible = new UINoneVisibleButton();
  invisible->Create(120, 18);
  invisible->Move(350, 59);
  invisible->m_id = kCommandId;
  AddChild(invisible);
  const std::string normal = BasicInterfacePath("txtbox_btn_a.bmp");
  int bw = 0;
  UiBitmapSize(normal, &bw, nullptr);
  UIBitmapButton* command =
      MakeBitmapButton(*this, kCommandId, 270 - bw, 44, normal, BasicInterfacePath("txtbox_btn_b.bmp"),
                       BasicInterfacePath("txtbox_btn_c.bmp"));
  if (command) command->SetToolTip("Command");
  m_recordCount = static_cast<int>(SessionProhibitions().ProhibitionLog().size());
}

void UIProhibitListWnd::OnProcess() {
  const int count = static_cast<int>(SessionProhibitions().ProhibitionLog().size());
  if (count == m_recordCount) return;
  m_recordCount = count;
  Invalidate();
}

void UIProhibitListWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(kMsgTitle), m_w);
  DrawBodyBackground(*this, UIFrameWnd::kTitleStripHeight, m_w, "");
  int cw = 0, ch = 0;
  UiBitmapSize(UiPath("sysboxs_ld.bmp"), &cw, &ch);
  DrawUiBitmap(*this, 0, m_h - ch, UiPath("sysboxs_ld.bmp"), false);
  UiBitmapSize(UiPath("sysboxs_rd.bmp"), &cw, &ch);
  DrawUiBitmap(*this, m_w - cw, m_h - ch, UiPath("sysboxs_rd.bmp"), false);

  const std::string& server = SessionLoginData().serverName;
  int row = 0;
  char line[256];
  for (const CProhibitionRecord& record : SessionProhibitions().ProhibitionLog()) {
    if (record.targetId != m_accountId) continue;
    if (Field(record.serverName, sizeof record.serverName) != server) continue;
    if (row == 0) {
      std::snprintf(line, sizeof line, "AID : %d        CharacterName : %s", record.targetId,
                    Field(record.targetName, sizeof record.targetName).c_str());
      TextOut(10, 25, line, 0, 0, kFontHeight, 0x000000, false);
      std::snprintf(line, sizeof line, "ServerName : %s", server.c_str());
      TextOut(10, 41, line, 0, 0, kFontHeight, 0x000000, false);
    }
    // minutes, then year, month, day and hour, minute, second (code page 949 units).
    std::snprintf(line, sizeof line,
                  "ProhibitTime : %d\xBA\xD0   LogTime : %d\xB3\xE2 %d\xBF\xF9 %d\xC0\xCF   %d\xBD\xC3 %d\xBA\xD0 "
                  "%d\xC3\xCA",
                  record.minutes, static_cast<int>(record.date >> 16), static_cast<int>((record.date >> 8) & 0xFF),
                  static_cast<int>(record.date & 0xFF), static_cast<int>((record.time >> 16) & 0xFF),
                  static_cast<int>((record.time >> 8) & 0xFF), static_cast<int>(record.time & 0xFF));
    TextOut(10, kFirstLineY + kLinePitch * row, line, 0, 0, kFontHeight, 0x000000, false);
    ++row;
  }
}

std::string UIProhibitListWnd::Label(int msg) const {
  const std::string& server = SessionLoginData().serverName;
  int count = 0;
  for (const CProhibitionRecord& record : SessionProhibitions().ProhibitionLog())
    count += record.targetId == m_accountId && Field(record.serverName, sizeof record.serverName) == server;
  return FormatTableText(GetMsgStr(msg), {std::to_string(count)});
}

void UIProhibitListWnd::OpenCommandList() {
  DeleteWnd(kWndComboDrop);
  UIWindow* drop = MakeWnd(kWndComboDrop);
  if (!drop) return;
  for (const int msg : {kMsgGive, kMsgLiftAll, kMsgShorten})
    drop->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(GetMsgStr(msg)));
  drop->SendMsg(this, kMsgListSelect, 0);
  drop->Resize(130, 48);
  drop->SendMsg(this, kMsgComboNotifyWnd, kWndProhibitList);
  int x = 160, y = 44;
  LocalToScreen(&x, &y);
  drop->Move(x, y);
}

void UIProhibitListWnd::RunCommand(int index) {
  const auto own = static_cast<uint32_t>(SessionStatus().m_accountId);
  switch (index) {
    case 0:
      if (IsYellowAID(own)) OpenCountWnd(kReqMuteGive, Label(kMsgGiveLabel), 1);
      return;
    case 1:
      if (IsAdminAID(own)) SendGameModeRequest(kReqMuteReduce, kLiftAllMinutes);
      return;
    case 2:
      if (IsAdminAID(own)) OpenCountWnd(kReqMuteReduce, Label(kMsgReduceLabel), 1);
      return;
    default:
      return;
  }
}

intptr_t UIProhibitListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCloseButtonId) DeleteWnd(kWndProhibitList);
      if (a == kCommandId) OpenCommandList();
      return 0;
    case kMsgProhibitAccount:
      m_accountId = static_cast<int>(a);
      Invalidate();
      return 0;
    case kMsgComboChoice:
      RunCommand(static_cast<int>(a));
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
