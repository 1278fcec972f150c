// The login mode's request messages: what the login windows, the frame and
// the packet handlers ask of the mode, and the choices of service, sub-service
// and server.

#include <cstdio>
#include <cstring>
#include <string>

#include "app/client_info.h"
#include "app/globals.h"
#include "mode/login_host.h"
#include "mode/login_mode.h"
#include "mode/skill_use_levels.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "session/login_records.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "session/tip_lists.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/frame_wnd.h"
#include "ui/language.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kMsgConnectionLost = 2;
constexpr int kMsgTimedOut = 1;
constexpr int kMsgServerClosed = 764;
constexpr int kBillingTextBytes = 256;  // the select window's buffer

std::string Num(int64_t v) { return std::to_string(v); }

void CopyText(char* to, size_t size, intptr_t from) {
  const char* text = reinterpret_cast<const char*>(from);
  std::memset(to, 0, size);
  if (text) std::memcpy(to, text, strnlen(text, size - 1));
}

}  // namespace

int CLoginMode::SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kLoginMsgWindowClosed:
      switch (a) {
        case kLoginMsgCloseMake:
          SetPending(kLoginCharMake);
          break;
        case kLoginMsgCloseSelect:
          SetPending(kLoginCharChosen);
          break;
        case kLoginMsgCloseToList:
          SetPending(kLoginCharSelect);
          break;
        case kLoginMsgBack:
          if (m_subMode == kLoginCharSelect) {
            WindowMgr().DeleteAllWindows();
            Connection().Disconnect();
            SetPending(kLoginServerList);
          }
          break;
        case kLoginMsgCloseDelete:
          SetPending(kLoginDeleteRequest);
          break;
        default:
          break;
      }
      return 0;
    case kLoginMsgConnectionLost:
      Connection().Disconnect();
      if (ShowBox(GetMsgStr(kMsgConnectionLost), kBoxKindOk, 1) != kBoxAnswerKeep) {
        BackToLoginStep();
      }
      return 0;
    case kLoginMsgFindSlot:
    case kLoginMsgLastChar:
    case kLoginMsgGetDeleteCode:
    case kLoginMsgGetEditText:
    case kLoginMsgGetMakeParams:
      // Their answer is a pointer: SendPointerMsg gives it.
      return 0;
    case kLoginMsgCharMenuLine: {
      UIWindow* select = GetWnd(kWndNewSelectChar);
      if (!select || a < 0 || static_cast<size_t>(a) >= m_charMenuActions.size()) return 0;
      switch (m_charMenuActions[static_cast<size_t>(a)]) {
        case '-':
          select->SendMsg(nullptr, kMsgButtonClick, kSelectCharMoveFrom);
          break;
        case '.':
          select->SendMsg(nullptr, kMsgButtonClick, kSelectCharMoveHere);
          break;
        case '/':
          select->SendMsg(nullptr, kMsgButtonClick, kSelectCharRename);
          break;
        default:
          break;
      }
      return 0;
    }
    case kLoginMsgBackToLogin:
      BackToLoginStep();
      return 0;
    case kLoginMsgConnectAccount:
      SetPending(kLoginAccount);
      return 0;
    case kLoginMsgChooseServer:
      ChooseServer(static_cast<int>(a));
      return 0;
    case kLoginMsgMakeChar:
      SetPending(kLoginMakeRequest);
      return 0;
    case kLoginMsgBack:
      if (m_subMode == kLoginServerList || m_subMode == kLoginReplayList) return SendMsg(kLoginMsgDisconnect);
      if (m_subMode == kLoginZoneChoice) SetPending(kLoginCharSelect);
      return 0;
    case kLoginMsgPassword:
      CopyText(m_password, sizeof m_password, a);
      return 0;
    case kLoginMsgUserId:
      CopyText(m_userId, sizeof m_userId, a);
      Session().Login().accountName = m_userId;
      return 0;
    case kLoginMsgSelectChar:
      return SelectCharacterIntoSession();
    case kLoginMsgDisconnect:
      Connection().Disconnect();
      BackToLoginStep();
      return 0;
    case kLoginMsgSetDeleteCode:
      WindowMgr().InvalidateAll();
      CopyText(m_deleteCode, sizeof m_deleteCode, a);
      return 0;
    case kLoginMsgSetEditText:
      CopyText(m_editText, sizeof m_editText, a);
      return 0;
    case kLoginMsgSetMakeParams:
      if (a) std::memcpy(m_makeParams.data(), reinterpret_cast<const int32_t*>(a), sizeof m_makeParams);
      return 0;
    case kLoginMsgNoticeConfirmed:
      if (b == 178) return CMode::SendMsg(kModeMsgQuit);
      SetPending(kLoginServiceList);
      return 0;
    case kLoginMsgChooseConnection:
      ChooseConnection(static_cast<int>(a));
      return 0;
    case kLoginMsgBillingText:
      if (a) FormatBillingText(reinterpret_cast<char*>(a));
      return 0;
    case kLoginMsgTimeOut:
      Connection().Disconnect();
      if (ShowBox(GetMsgStr(kMsgTimedOut), kBoxKindOk) != kBoxAnswerKeep) {
        m_stateEnterTime = plat::GetTickMs();
        BackToLoginStep();
      }
      return 0;
    case kLoginMsgChooseSubConnection:
      ChooseSubConnection(static_cast<int>(a));
      return 0;
    case kLoginMsgNothing:
      return 0;
    case kLoginMsgReplayNotice:
      Connection().DisableSending();
      SetPending(kLoginReplayList);
      return 0;
    case kLoginMsgReplayChosen:
      SetSexAndJobNames(CReplayMgr::GetInstance() ? CReplayMgr::GetInstance()->GetInfo().sex : 0);
      SetPending(kLoginReplayStart);
      return 0;
    case kLoginMsgChooseZone:
      if (a == -1) return 0;
      if (a >= 0 && static_cast<size_t>(a) < m_zones.size()) {
        const ZoneRecord chosen = m_zones[static_cast<size_t>(a)];
        m_zones.assign(1, chosen);
        SetPending(kLoginZoneChosen);
      }
      return 0;
    case kLoginMsgSetPending:
      SetPending(static_cast<int>(a));
      return 0;
    default:
      return CMode::SendMsg(message, a, b, c, d);
  }
}

intptr_t CLoginMode::SendPointerMsg(int message, intptr_t a) {
  switch (message) {
    case kLoginMsgFindSlot:
      return reinterpret_cast<intptr_t>(FindCharBySlot(static_cast<int>(a)));
    case kLoginMsgLastChar:
      return CharCountRef() > 0 ? reinterpret_cast<intptr_t>(&Chars()[static_cast<size_t>(CharCountRef() - 1)]) : 0;
    case kLoginMsgGetDeleteCode:
      return reinterpret_cast<intptr_t>(m_deleteCode);
    case kLoginMsgGetEditText:
      return reinterpret_cast<intptr_t>(m_editText);
    case kLoginMsgGetMakeParams:
      return reinterpret_cast<intptr_t>(m_makeParams.data());
    case kLoginMsgSetPending:
      SetPending(static_cast<int>(a));
      return reinterpret_cast<intptr_t>(m_deleteCode);
    default:
      return 0;
  }
}

int CLoginMode::SelectCharacterIntoSession() {
  const int slot = g_loginShared.current.Slot();
  CSession& session = Session();
  CSessionCharacterData& character = session.Character();
  character.selectedSlot = slot;
  LoadSkillUseLevels();
  const CharacterInfo* found = FindCharBySlot(slot);
  if (!found) return 0;
  const CharacterInfo& c = *found;
  character.selectedSlot = c.Slot();
  session.m_job = c.Job();
  session.InvalidateWindows();
  session.RefreshJobInfo();
  character.charId = c.CharId();
  // The status record's copy is the one the options window's title and the
  // guild's own-member checks read.
  SessionStatus().m_charStatus.charId = c.CharId();
  auto param = [&](int n, int64_t v) {
    character.params[static_cast<size_t>(n)] = v;
    session.InvalidateWindows();
  };
  param(0, c.U16(62));
  param(11, c.U16(72));
  param(12, c.U16(74));
  param(9, c.U16(48));
  for (int n = 13; n <= 18; ++n) param(n, c.bytes[static_cast<size_t>(112 + n - 13)]);
  character.params[1] = c.I64(4);
  character.params[5] = c.I32(50);
  character.params[6] = c.I32(54);
  character.params[7] = c.U16(58);
  character.params[8] = c.U16(60);
  session.m_hp = c.I32(50);
  session.m_maxHp = c.I32(54);
  session.m_sp = c.U16(58);
  session.m_maxSp = c.U16(60);
  character.params[20] = c.I32(12);
  character.params[2] = c.I64(16);
  param(3, c.I32(40));
  param(4, c.I32(44));
  character.levelSideValue = c.I32(24);
  session.InvalidateWindows();
  character.extraByte = c.bytes[119];
  session.m_hairStyle = c.U16(66);
  character.weapon = c.U16(70);
  character.headBottom = c.U16(76);
  character.shield = c.U16(78);
  int palette = c.I16(86);
  if (c.Job() >= 4001 && c.Job() <= 4007 && palette < 1) palette = 1;
  character.bodyPalette = palette;
  session.m_hairColor = c.U16(84);
  character.headTop = c.U16(80);
  character.headMid = c.U16(82);
  session.m_robeView = c.I32(142);
  character.bodyStyle = c.U16(68);
  // The condition words the player's actor is built with; a condition
  // packet (0x0119) sets the same values later.
  session.m_playerState = c.I32(28);
  session.m_healthState = c.I32(32);
  session.m_bodyState = c.I32(36);
  session.SetCharacterName(c.Name().c_str());
  return 0;
}

void CLoginMode::FormatBillingText(char* out) {
  const uint32_t kind = static_cast<uint32_t>(m_slotInfo[1]) << 24 | static_cast<uint32_t>(m_slotInfo[2]) << 16 |
                        static_cast<uint32_t>(m_slotInfo[3]) << 8 | m_slotInfo[4];
  auto be = [&](size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(m_slotInfo[at]) << 24 |
                                static_cast<uint32_t>(m_slotInfo[at + 1]) << 16 |
                                static_cast<uint32_t>(m_slotInfo[at + 2]) << 8 | m_slotInfo[at + 3]);
  };
  const int32_t a = be(5), b = be(9);
  auto hms = [&](int id, int32_t seconds) {
    return FormatTableText(GetMsgStr(id), {Num(seconds / 3600), Num((seconds / 60) % 60), Num(seconds % 60)});
  };
  std::string text;
  switch (kind) {
    case 100:
      text = FormatTableText(GetMsgStr(533), {Num(a / 60)});
      break;
    case 200:
      text = hms(534, a);
      break;
    case 300:
      text = GetMsgStr(535);
      break;
    case 400:
      text = hms(536, b - a);
      break;
    case 500:
      text = a != 0 ? hms(537, a) : hms(538, b);
      break;
    case 600:
      text = GetMsgStr(539);
      break;
    case 700:
      text = GetMsgStr(540);
      break;
    case 800:
      text = GetMsgStr(541);
      break;
    default:
      text = GetMsgStr(100);
      break;
  }
  std::snprintf(out, kBillingTextBytes, "%s", text.c_str());
}

void CLoginMode::ChooseConnection(int index) {
  m_connectionIndex = index;
  g_loginShared.chosenConnection = index;
  ClientInfo::ReadConnection(index);
  if (g_serviceType == 19) {
    // The display language follows the chosen connection.
    const bool arabic = index == 1;
    if (g_currentLanguage) {
      g_currentLanguage->SetLanguageId(arabic ? 1 : 9);
      g_currentLanguage->SetLanguageFolder(arabic ? "uae\\" : "english\\");
    }
    // The tip of the day is read from the file of the chosen language.
    g_altLanguageSelected = arabic ? 1 : 0;
    // Arabic chat rows are right-aligned.
    SetChatRightToLeft(arabic);
    Session().LoadMannerTable();
  }
  SetPending(g_serviceType == 5 || g_serviceType == 7 ? kLoginSubServiceList : kLoginStart);
}

void CLoginMode::ChooseSubConnection(int index) {
  m_subConnectionIndex = index;
  m_subConnections.clear();
  ClientInfo::ReadSubConnection(m_connectionIndex, index);
  SetPending(kLoginStart);
}

void CLoginMode::ChooseServer(int index) {
  if (index < 0 || index >= m_serverCount) return;
  m_selectedServer = index;
  const ServerRecord& server = m_servers[static_cast<size_t>(index)];
  if (server.Kind() == 3) {
    ShowBox(GetMsgStr(kMsgServerClosed), kBoxKindOk);
    SetPending(kLoginServerList);
    return;
  }
  const std::string name = server.Name();
  Session().Login().serverName = name;
  ServerAddress& addr = g_loginShared.charServer;
  addr = ServerAddress{};
  const uint32_t ip = server.Ip();
  std::snprintf(addr.ip, sizeof addr.ip, "%u.%u.%u.%u", ip & 0xFF, (ip >> 8) & 0xFF, (ip >> 16) & 0xFF, ip >> 24);
  addr.port = server.Port();
  std::snprintf(addr.hostPort, sizeof addr.hostPort, "%.128s", server.HostPort().c_str());
  g_loginShared.serverName = name;
  g_loginShared.offerReturnEnabled = false;
  SetPending(kLoginCharServer);
}
