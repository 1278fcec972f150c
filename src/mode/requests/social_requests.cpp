#include "mode/requests/social_requests.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "mode/game_mode.h"
#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "session/session.h"
#include "ui/msg_str.h"
#include "ui/ui_ids.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"
#include "windows/windows_host.h"
#include "world/game_mode_state.h"

namespace {

constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)
constexpr uint32_t kJoinPause = 1000;  // ms a join request waits for its answer
constexpr size_t kNameField = 24;
constexpr int kMsgNameTooLong = 531, kMsgHashInName = 2839, kMsgInvited = 2059, kMsgLeaderElsewhere = 3273,
              kMsgLeaveAlone = 3257;
constexpr uint32_t kCyan = 0xFFFF00;  // GDI order
constexpr int kFriendAnswerControl = 192;

void Send(const PacketWriter& writer) {
  std::vector<uint8_t> packet = writer.Finish();
  CTolvConnection::GetInstance()->SendPacket(static_cast<int>(packet.size()), packet.data());
}

const char* Text(intptr_t p) { return p ? reinterpret_cast<const char*>(p) : ""; }
uint32_t U32(intptr_t v) { return static_cast<uint32_t>(v); }

void Box(int msg) { ShowWindowsMessageBox(GetMsgStr(msg), kMessageCaption, false, 280, 120); }

void Line(const std::string& text, uint32_t colour) {
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance())
    mgr->SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, 0, 0);
}

bool IsOpen(int id) {
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  return mgr && mgr->GetWindow(id);
}

// The 24-byte name fields take names of at most 23 bytes.
bool NameFits(std::string_view name) {
  if (name.size() < kNameField) return true;
  Box(kMsgNameTooLong);
  return false;
}

void JoinChatRoom(intptr_t roomId, intptr_t password) {
  CGameModeState* mode = GetGameModeState();
  if (!mode) return;
  const uint32_t now = plat::GetTickMs();
  if (mode->m_bRequest45Pending && now - mode->m_request45Time >= kJoinPause) mode->m_bRequest45Pending = 0;
  if (IsOpen(kWndChatRoom) || mode->m_bRequest45Pending) return;
  mode->m_bRequest45Pending = 1;
  mode->m_request45Time = now;
  char field[8] = {};
  if (password) {
    const char* text = Text(password);
    std::memcpy(field, text, strnlen(text, sizeof field));
  }
  Send(PacketWriter(0x00D9).U32(U32(roomId)).Bytes(field, sizeof field));
}

// Keeps the name for the later request that creates the party; the settings
// window the player confirms it in is made anew (58) or closed (284).
void MakeParty(int code, const char* name) {
  if (!g_session || g_session->GetPartyMemberCount() > 0) return;
  const std::string_view text(name);
  if (text.find('#') != std::string_view::npos) {
    Box(kMsgHashInName);
    return;
  }
  if (!NameFits(text)) return;
  g_session->m_pendingPartyName = text;
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  if (!mgr) return;
  if (code == kReqMakeParty) {
    mgr->DeleteWindow(kWndPartySetup);
    mgr->MakeWindow(kWndPartySetup);
  } else {
    mgr->DeleteWindow(kWndPartyMake);
  }
}

void LeaveParty() {
  CSession& s = *g_session;
  CGameModeState* mode = GetGameModeState();
  if (s.m_isPartyLeader && s.GetPartyMemberCount() > 1) {
    const std::string_view here = mode ? std::string_view(mode->m_mapName, strnlen(mode->m_mapName, sizeof mode->m_mapName))
                                       : std::string_view();
    bool anyOnline = false;
    int heir = 0;
    for (int i = 0; i < s.GetPartyMemberCount() && !heir; ++i) {
      const CPartyMemberRecord m = s.GetPartyMemberByIndex(i);
      if (m.m_accountId == s.m_accountId || m.m_offline) continue;
      anyOnline = true;
      if (m.m_mapName == here) heir = m.m_accountId;
    }
    if (heir) {
      if (mode) mode->SendRequest(kReqPartyLeader, heir);
    } else if (anyOnline) {
      Line(GetMsgStr(kMsgLeaderElsewhere), 0);
      return;
    } else if (ShowWindowsMessageBox(GetMsgStr(kMsgLeaveAlone), kMessageCaption, true, 280, 120) != kMsgBoxOk) {
      return;
    }
  }
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) mgr->DeleteWindow(kWndPartyInvite);
  Send(PacketWriter(0x0100));
}

}  // namespace

bool HandleSocialRequest(int code, intptr_t a, intptr_t b, intptr_t c, int* answer) {
  if (answer) *answer = 0;
  if (!g_session) return false;
  CSession& s = *g_session;
  switch (code) {
    case kReqJoinChatRoom: JoinChatRoom(a, b); return true;
    case kReqChatRoomRole: Send(PacketWriter(0x00E0).U32(U32(b)).Fixed(Text(a), kNameField)); return true;
    case kReqChatRoomExpel: Send(PacketWriter(0x00E2).Fixed(Text(a), kNameField)); return true;
    case kReqLeaveChatRoom:
      if (IsOpen(kWndChatRoom)) Send(PacketWriter(0x00E3));
      return true;
    case kReqMakeParty:
    case kReqMakePartyNamed: MakeParty(code, Text(a)); return true;
    case kReqMakePartyWith:
      Send(PacketWriter(0x01E8).Fixed(s.m_pendingPartyName, kNameField).U8(U32(a)).U8(U32(b)));
      return true;
    case kReqPartyInviteName: {
      const std::string name = Text(a);
      if (!NameFits(name)) return true;
      Send(PacketWriter(0x087A).Fixed(name, kNameField));
      if (s.m_isPartyLeader) Line(name + GetMsgStr(kMsgInvited), kCyan);
      return true;
    }
    case kReqPartyAnswer:
      if (b != 0) {
        if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) mgr->MakeWindow(kWndParty);
      }
      Send(PacketWriter(0x02C7).U32(U32(a)).U8(b != 0 ? 1 : 0));
      return true;
    case kReqPartyLeave: LeaveParty(); return true;
    case kReqPartyExpel: {
      if (!s.m_isPartyLeader) return true;
      const CPartyMemberRecord m = s.GetPartyMemberByName(Text(a));
      Send(PacketWriter(0x0103).U32(U32(m.m_accountId)).Fixed(Text(a), kNameField));
      return true;
    }
    case kReqPartyOption: Send(PacketWriter(0x0102).U32(U32(a))); return true;
    case kReqPartySettings: Send(PacketWriter(0x07D7).U32(U32(a)).U8(U32(b)).U8(U32(c))); return true;
    case kReqPartyLeader: Send(PacketWriter(0x07DA).U32(U32(a))); return true;
    case kReqFriendAnswer:
      if (c != 0) {
        if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) {
          if (UIWindow* party = mgr->MakeWindow(kWndParty)) party->SendMsg(nullptr, kMsgButtonClick, kFriendAnswerControl, 1);
        }
      }
      Send(PacketWriter(0x0208).U32(U32(a)).U32(U32(b)).U32(U32(c)));
      return true;
    case kReqFriendStep: Send(PacketWriter(0x0203).U32(U32(a)).U32(U32(b))); return true;
    case kReqMailTo: {
      const std::string name = Text(a);
      if (!NameFits(name)) return true;
      Send(PacketWriter(0x0A08).Fixed(name, kNameField));
      return true;
    }
    default: return false;
  }
}

void CGameMode::RegisterSocialRequests(GameRequestTable& table) {
  for (const int code : {kReqJoinChatRoom, kReqChatRoomRole, kReqChatRoomExpel, kReqLeaveChatRoom, kReqMakeParty,
                         kReqPartyInviteName, kReqPartyAnswer, kReqPartyLeave, kReqPartyExpel, kReqPartyOption,
                         kReqMakePartyWith, kReqFriendAnswer, kReqFriendStep, kReqPartySettings, kReqPartyLeader,
                         kReqMailTo, kReqMakePartyNamed})
    table.Add(code, &CGameMode::OnSocialRequest);
}

int CGameMode::OnSocialRequest(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t) {
  int answer = 0;
  HandleSocialRequest(code, a1, a2, a3, &answer);
  return answer;
}
