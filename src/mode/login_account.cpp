// The login mode's packet loop and the account server: the login requests
// (token, plain, hashed), the acceptance with the server list, the refusals
// and the notices that may come before a character server is chosen.

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/auto_reply.h"
#include "app/error_msg.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "app/partial_shutdown_schedule.h"
#include "app/run_report.h"
#include "app/time_scheduler.h"
#include "mode/disconnect_texts.h"
#include "mode/login_host.h"
#include "mode/login_mode.h"
#include "net/md5.h"
#include "net/packet_length_table.h"
#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "platform/host_info.h"
#include "platform/process.h"
#include "resource/block_cipher.h"
#include "session/login_records.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"

namespace {

constexpr int kMsgWaitConnecting = 122;
constexpr int kMsgAutoReply = 940;
constexpr uint32_t kPlayTimeNoticeDelayMs = 90000;
constexpr char kThirdWrongPassword[] =
    "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xB8\xA6 3\xC8\xB8 "
    "\xC0\xDF\xB8\xF8\xC0\xD4\xB7\xC2\xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9. "
    "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xB8\xA6 \xC8\xAE\xC0\xCE\xC7\xD8\xC1\xD6\xBC\xBC\xBF\xE4.              "
    "\xC5\xAC\xB6\xF3\xC0\xCC\xBE\xF0\xC6\xAE \xBD\xC7\xC7\xE0\xC0\xBB \xC1\xBE\xB7\xE1\xC7\xD5\xB4\xCF\xB4\xD9.";
constexpr char kChangePassword[] =
    "\xBA\xF1\xB9\xD0 \xB9\xF8\xC8\xA3 \xBA\xAF\xB0\xE6 \xC8\xC4, \xB4\xD9\xBD\xC3 \xC1\xA2\xBC\xD3 "
    "\xC7\xD8\xC1\xD6\xBD\xC3\xB1\xE2 \xB9\xD9\xB6\xF8\xB4\xCF\xB4\xD9.";
// The service's own pages (settings with the same defaults as the maker's).
constexpr char kPasswordChangeUrl[] = "https://www.meridox.example/account/password";
constexpr char kAmericaSignUpUrl[] = "https://www.meridox.example/signup";
constexpr char kChinaSignUpUrl[] = "https://www.meridox.example/signup";

std::string Num(int64_t v) { return std::to_string(v); }

std::string Text(int id, std::initializer_list<std::string> args) { return FormatTableText(GetMsgStr(id), args); }

std::string_view TextOf(const char* buffer, size_t size) { return {buffer, strnlen(buffer, size)}; }

// Ids the login mode takes and drops.
bool IsIgnoredId(int id) {
  switch (id) {
    case 0x0069:
    case 0x0187:
    case 0x0283:
    case 0x08e4:
    case 0x09c2:
    case 0x0a4d:
    case 0x0a73:
    case 0x0a79:
    case 0x0a7b:
    case 0x0ad1:
    case 0x0ae0:
    case 0x0ae3:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string GetAdapterAddressText() {
  std::array<uint8_t, 6> mac{};
  if (!plat::GetFirstAdapterHardwareAddress(&mac)) return "11-22-33-44-55-66";
  char text[18];
  std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
  return text;
}

std::string GetLocalAddressText() {
  const std::vector<uint32_t> addresses = plat::GetLocalIPv4Addresses();
  if (addresses.empty()) return "111.111.111.111";
  const uint32_t a = addresses.front();  // network byte order: first octet lowest
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", a & 0xFF, (a >> 8) & 0xFF, (a >> 16) & 0xFF, a >> 24);
  return text;
}

void CLoginMode::ProcessPackets() {
  if (g_isReplayMode) return;
  CTolvConnection& conn = Connection();
  if (!conn.Poll()) {
    CMode* current = g_modeMgr.GetCurMode();
    (current ? current : this)->SendMsg(kLoginMsgConnectionLost);
  }
  if (g_loginShared.expectRawBytes) {
    uint8_t raw[4];
    if (conn.Recv(raw, 4, true) == 4) g_loginShared.expectRawBytes = false;
    return;
  }
  std::vector<uint8_t> packet;
  // Each packet in a block of its own length (see CConnection::TakePacket):
  // a box opened by a handler runs frames that come back here and receive.
  while (conn.TakePacket(&packet)) {
    const int id = CConnection::GetPacketId(packet.data());
    const int len = static_cast<int>(packet.size());
    const PacketLengthInfo info = CPacketLengthTable::GetInstance().Lookup(id);
    if (info.kind == 0 && len < info.value) {
      char text[160];
      std::snprintf(text, sizeof text, "Packet 0x%04X from the server is too short: %d bytes, at least %d expected.",
                    id, len, info.value);
      ShowBox(text, kBoxKindOk);
      continue;
    }
    bool stop = false;
    if (HandleAccountPacket(packet.data(), len)) continue;
    if (HandleCharPacket(packet.data(), len, &stop)) {
      if (stop) return;
      continue;
    }
    if (HandlePinPacket(packet.data(), len)) continue;
    if (IsIgnoredId(id)) continue;
    conn.ResetQueues();
  }
}

void CLoginMode::SendLoginRequest() {
  const int clientType = GetClientType(g_serviceType, g_serverType);
  if (g_passwordEncrypt) {
    Send(PacketWriter(0x01db).Finish());
    ShowWaitText(kMsgWaitConnecting);
    return;
  }
  if (g_serviceType == 0 || g_serviceType == 12 || g_serviceType == 18) {
    const std::string token = g_loginToken.substr(0, kLoginTokenMaxLen);
    PacketWriter w = PacketWriter::Variable(0x0825);
    w.I32(g_clientVersion).U8(clientType);
    w.Fixed(g_launchAccountName.substr(0, 50), 51);
    w.Fixed(GetAdapterAddressText(), 17);
    w.Fixed(GetLocalAddressText(), 15);
    w.Text(token);
    Send(w.Finish());
  } else {
    uint8_t password[24];
    std::memcpy(password, m_password, sizeof password);
    if (g_serviceType == 7) {
      uint8_t plain[24];
      AESDecryptFixedKey(password, plain, sizeof plain);
      std::memcpy(password, plain, sizeof password);
    }
    Send(PacketWriter(0x0064)
             .I32(g_clientVersion)
             .Fixed(TextOf(m_userId, 24), 24)
             .Bytes(password, sizeof password)
             .U8(clientType)
             .Finish());
  }
  ShowWaitText(kMsgWaitConnecting);
}

bool CLoginMode::HandleAccountPacket(const uint8_t* p, int len) {
  const int id = CConnection::GetPacketId(p);
  switch (id) {
    case 0x01dc:
      OnHashSalt(p, len);
      return true;
    case 0x0ac9:
      OnAcceptLogin(p, len, 4);
      return true;
    case 0x0ac4:
      OnAcceptLogin(p, len, 5);
      return true;
    case 0x006a:
      OnRefuseLogin(FieldText(p + 3, 20), p[2]);
      return true;
    case 0x083e:
      OnRefuseLogin(FieldText(p + 6, 20), static_cast<int32_t>(LoadU32(p + 2)));
      return true;
    case 0x09a5:
      m_blockSeconds = static_cast<int32_t>(LoadU32(p + 3));
      OnRefuseLogin(std::string(), p[2]);
      return true;
    case 0x0081:
      OnDisconnectNotice(p[2]);
      return true;
    case 0x0074:
      ShowBox(GetMsgStr(9), kBoxKindOk);
      Connection().Disconnect();
      BackToLoginStep();
      return true;
    case 0x0aca: {
      Connection().Disconnect();
      static constexpr int kTexts[] = {3202, 3196, 3197, 3198, 3199, 3200, 3201, 3214};
      const int code = p[2];
      const int text = code >= 1 && code <= 7 ? kTexts[code] : 3202;
      ShowBox(std::string(GetMsgStr(text)) + "(" + Num(code) + ")", kBoxKindOk);
      BackToLoginStep();
      return true;
    }
    case 0x01be:
      if (ShowBox(GetMsgStr(691), kBoxKindYesNo) == kBoxAnswerYes) {
        Send(PacketWriter(0x01bf).U8(1).Finish());
      } else {
        Connection().Disconnect();
        BackToLoginStep();
      }
      return true;
    case 0x023d:
      ShowBox(GetMsgStr(1020), kBoxKindOk);
      return true;
    case 0x01f1:
      ShowBox(std::string(reinterpret_cast<const char*>(p + 4),
                          strnlen(reinterpret_cast<const char*>(p + 4), static_cast<size_t>(len - 4))),
              kBoxKindOk, 1);
      BackToLoginStep();
      return true;
    case 0x01c7:
      ErrorMsg("No Packet Encryption !!!");
      return true;
    case 0x01b5:
      OnPlayTimeNotice(p);
      return true;
    case 0x0986:
      OnShutdownNotice(p);
      return true;
    case 0x0ade: {
      // The weight share (percent) at which the weight counts as heavy: the
      // basic information window and the weight notices compare with it.
      const int32_t value = static_cast<int32_t>(LoadU32(p + 2));
      if (value > 0) SessionStatus().m_charStatus.weightWarnPercent = value;
      return true;
    }
    default:
      return false;
  }
}

void CLoginMode::OnHashSalt(const uint8_t* p, int len) {
  const int clientType = GetClientType(g_serviceType, g_serverType);
  const size_t passwordLength = strnlen(m_password, sizeof m_password);
  CMD5 md5;
  md5.Init();
  if (g_passwordEncrypt2) {
    md5.Update(m_password, static_cast<int>(passwordLength));
    md5.Update(p + 4, len - 4);
  } else {
    md5.Update(p + 4, len - 4);
    md5.Update(m_password, static_cast<int>(passwordLength));
  }
  uint8_t digest[16];
  md5.Final(digest);
  const uint16_t requestId = g_serviceType == 5 ? 0x01fa : (g_serviceType == 2 ? 0x027c : 0x01dd);
  PacketWriter w(requestId);
  w.I32(g_clientVersion).Fixed(TextOf(m_userId, 24), 24).Bytes(digest, sizeof digest).U8(clientType);
  if (requestId == 0x01fa) w.U8(static_cast<uint32_t>(g_loginShared.chosenConnection + (g_isPcRoom ? 10 : 0)));
  if (requestId == 0x027c) w.Zeros(13);
  Send(w.Finish());
  ShowWaitText(kMsgWaitConnecting);
}

void CLoginMode::OnAcceptLogin(const uint8_t* p, int len, int version) {
  // A new login: nothing of the last one (its keys, its character list) may
  // remain; the account name was typed for this one.
  CSessionLoginData& login = SessionLoginData();
  const std::string accountName = login.accountName;
  Session().ResetLoginData();
  login.accountName = accountName;
  login.acceptTick = plat::GetTickMs();
  g_loginShared.charCount = 0;
  g_autoReplyText = GetMsgStr(kMsgAutoReply);
  login.loginKey1 = LoadU32(p + 4);
  SessionStatus().m_accountId = static_cast<int32_t>(LoadU32(p + 8));
  login.loginKey2 = LoadU32(p + 12);
  login.lastLoginIp = LoadU32(p + 16);
  login.lastLoginTime = FieldText(p + 20, 26);
  const uint8_t sexByte = p[46];
  const int sex = sexByte >= 10 ? sexByte - 10 : sexByte;
  SessionStatus().SetSex(sex);
  login.sexByte = static_cast<uint8_t>(sex);
  ApplyTextLayoutSwitch();
  const int header = version == 5 ? 64 : 47;
  if (version == 5) {
    std::memcpy(login.webToken.data(), p + 47, login.webToken.size());
    login.sharingValue = p[63];
  }
  const int count = std::min((len - header) / static_cast<int>(ServerRecord::kSize), kMaxServers);
  m_serverCount = count < 0 ? 0 : count;
  for (int i = 0; i < m_serverCount; ++i) {
    std::memcpy(m_servers[static_cast<size_t>(i)].bytes.data(), p + header + i * ServerRecord::kSize,
                ServerRecord::kSize);
  }
  Connection().Disconnect();
  g_loginShared.wrongPasswordCount = 0;
  SetPending(kLoginServerList);
}

void CLoginMode::OnRefuseLogin(const std::string& text, int code) {
  // Every refusal ends the program, whatever the player answers.
  NoteRunEnd("the account server refused the login (code " + Num(code) + ")");
  if (code != 18) Connection().Disconnect();
  std::string message;
  auto plain = [&](int id) { message = GetMsgStr(id); };
  switch (code) {
    case 0:
      plain(6);
      break;
    case 1:
      if (g_serviceType == 0 && ++g_loginShared.wrongPasswordCount >= 3) {
        if (ShowBox(kThirdWrongPassword, kBoxKindOk, 1) == kBoxAnswerOk) {
          plat::OpenUrl(g_homepageUrl.empty() ? kMakerHomepageUrl : g_homepageUrl);
        }
        QuitProgram();
        return;
      }
      plain(267);
      break;
    case 2:
      plain(8);
      break;
    case 4:
    case 5062:
      plain(266);
      break;
    case 5:
      plain(310);
      break;
    case 6:
      message = Text(449, {text});
      break;
    case 7:
      plain(439);
      break;
    case 8:
      plain(681);
      break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      plain(703 + code - 9);
      break;
    case 16:
      if (g_serviceType == 0) {
        if (ShowBox(kChangePassword, kBoxKindOk, 1) == kBoxAnswerOk) plat::OpenUrl(kPasswordChangeUrl);
        QuitProgram();
        return;
      }
      break;
    case 17:
      // Either answer ends the program; no further box.
      ShowBox(Text(1380, {text}), kBoxKindYesNo);
      QuitProgram();
      return;
    case 18:
      plain(1381);
      break;
    case 19:
      plain(1751);
      break;
    case 20:
      plain(1752);
      break;
    case 21:
    case 5018:
      plain(1786);
      break;
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 30:
      plain(3440);
      break;
    case 28:
      plain(2731);
      break;
    case 29:
      plain(2732);
      break;
    case 33:
      plain(2682);
      break;
    case 36: {
      const int32_t seconds = m_blockSeconds;
      const int32_t minutes = (seconds % 3600 + 59) / 60;
      message = Text(3453, {Num(seconds / 3600), Num(minutes)});
      break;
    }
    case 99:
      plain(368);
      break;
    case 100:
      message = Text(809, {text});
      break;
    case 101:
      message = Text(810, {text});
      break;
    case 102:
      plain(811);
      break;
    case 103:
      plain(859);
      break;
    case 104:
      plain(860);
      break;
    case 105:
      plain(1372);
      break;
    case 106:
      plain(1293);
      break;
    case 108:
      plain(1393);
      break;
    case 109:
      plain(1394);
      break;
    case 110:
      if (ShowBox(GetMsgStr(2345), kBoxKindOk, 1) == kBoxAnswerOk) plat::OpenUrl(GetMsgStr(2346));
      QuitProgram();
      return;
    case 112:
      plain(2410);
      break;
    case 242:
      plain(3439);
      break;
    case 5011:
      plain(1839);
      break;
    case 5012:
      message = Text(823, {text});
      break;
    case 5013:
    case 5054:
      plain(1789);
      break;
    case 5014:
    case 5016:
    case 5019:
    case 5021:
    case 5052:
    case 5053:
    case 5055:
    case 5056:
    case 5057:
    case 5058:
    case 5059:
    case 5060:
    case 5061:
      plain(1838);
      break;
    case 5015:
      plain(1840);
      break;
    case 5017:
      plain(1841);
      break;
    case 5050:
      plain(1830);
      break;
    case 5051:
      plain(5);
      break;
    case 5063:
      plain(1793);
      break;
    case 5064:
      plain(1794);
      break;
    default:
      break;
  }
  if (!message.empty()) {
    ShowBox(message + "(" + Num(code) + ")", kBoxKindOk);
    if (code == 5 || code == 99) SendMsg(kModeMsgQuit);
  }
  QuitProgram();
}

void CLoginMode::OnDisconnectNotice(int code) {
  NoteRunEnd("the server ended the connection (code " + Num(code) + ")");
  Connection().Disconnect();
  int text = 3;
  switch (code) {
    case 6:
      if (ShowBox(GetMsgStr(438), kBoxKindYesNo) == kBoxAnswerYes) {
        QuitProgram();
        OpenSignUpPage();
      }
      SendMsg(kModeMsgQuit);
      return;
    case 7:
      text = 439;
      break;
    case 8:
      text = 440;
      break;
    case 11:
    case 12:
    case 13:
    case 14:
      text = 575 + code - 11;
      break;
    case 16:
      text = 606;
      break;
    case 17:
      text = 607;
      break;
    case 18:
      text = 678;
      break;
    case 100:
      text = 1123;
      break;
    case 101:
      text = 1178;
      break;
    case 102:
      text = 1179;
      break;
    case 103:
    case 104:
    case 105:
      text = 1309 + code - 103;
      break;
    case 107:
      text = g_serviceType == 0 ? 1429 : -1;
      break;
    case 108:
      text = 1582;
      break;
    case 109:
      text = 1583;
      break;
    case 114:
      text = 2344;
      break;
    default:
      text = SharedDisconnectText(code);
      break;
  }
  std::string message;
  if (text == 1429) {
    message = Text(1429, {Num(9)});
  } else if (text >= 0) {
    message = GetMsgStr(text);
  }
  if (!message.empty()) ShowBox(message + "(" + Num(code) + ")", kBoxKindOk, 1);
  CMode* current = g_modeMgr.GetCurMode();
  (current ? current : this)->SendMsg(kModeMsgQuit);
}

void CLoginMode::OpenSignUpPage() {
  switch (g_serviceType) {
    case 0:
      plat::OpenUrl(GetMsgStr(g_loginShared.portalChoice == 1 ? 1308 : 528));
      break;
    case 1:
      plat::OpenUrl(kAmericaSignUpUrl);
      break;
    case 3:
      plat::OpenUrl(kChinaSignUpUrl);
      break;
    case 2:
      break;
    default:
      plat::OpenUrl(GetMsgStr(528));
      break;
  }
}

void CLoginMode::OnPlayTimeNotice(const uint8_t* p) {
  const int32_t a = static_cast<int32_t>(LoadU32(p + 2));
  const int32_t b = static_cast<int32_t>(LoadU32(p + 6));
  std::string text;
  if (a == -1 && b == -1) {
    text = std::string(GetMsgStr(725)) + "\n";
  } else if (a == -2 && b == -2) {
    text = std::string(GetMsgStr(680)) + "\n";
  } else if (a == -3 && b == -3) {
    text = std::string(GetMsgStr(1052)) + "\n";
  } else if (a != 0 && b != 0) {
    text = Text(726, {Num(a / 1440), Num((a / 60) % 24), Num(a % 60), Num(b / 60), Num(b % 60)});
  } else if (a != 0) {
    text = Text(533, {Num(a)}) + "\n" + Text(677, {Num(a / 1440), Num((a / 60) % 24), Num(a % 60)});
  } else if (b > 0) {
    text = std::string(GetMsgStr(541)) + "\n" + Text(679, {Num(b / 60), Num(b % 60)});
  } else {
    text = "\n";
  }
  m_stateEnterTime = plat::GetTickMs() + kPlayTimeNoticeDelayMs;
  ShowBox(text, kBoxKindOk, 1);
}

void CLoginMode::OnShutdownNotice(const uint8_t* p) {
  const int32_t target = static_cast<int32_t>(LoadU32(p + 2));
  const int32_t value = static_cast<int32_t>(LoadU32(p + 6));
  const plat::LocalTime t = plat::ToLocalTime(target);
  ShowBox(Text(2348, {Num(t.year), Num(t.month), Num(t.day), Num(t.hour), Num(t.minute), Num(t.second)}), kBoxKindOk,
          1);
  if (CTimeScheduler* scheduler = CTimeScheduler::GetInstance()) {
    auto schedule = std::make_unique<CPartialShutDownSchedule>(value, 3600, 1);
    schedule->SetTimes(target, value);
    // A newer notice replaces the countdown of the one before: the server
    // may send any number of them, and each would stay until its target.
    scheduler->ReplaceSchedule(std::move(schedule));
  }
}
