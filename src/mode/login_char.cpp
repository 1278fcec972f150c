// The character server (character lists, make, delete, refusals) and the
// hand-over to the map server, whose acceptance starts the game mode on the
// same connection.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/globals.h"
#include "app/mode_mgr.h"
#include "mode/login_host.h"
#include "mode/login_mode.h"
#include "mode/packed_position.h"
#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/session_clock.h"
#include "session/session_current_map.h"
#include "session/session_status.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"

namespace {

constexpr int kMsgWaitEntering = 121;
constexpr int kCharSize = static_cast<int>(CharacterInfo::kSize);

// Deletion times arrive as seconds from now and are kept as absolute times.
void MakeDeleteTimeAbsolute(CharacterInfo& info) {
  if (info.DeleteTime() != 0) info.SetDeleteTime(info.DeleteTime() + static_cast<uint32_t>(plat::GetTimeSeconds()));
}

void CopyRecord(CharacterInfo& to, const uint8_t* from) { std::memcpy(to.bytes.data(), from, CharacterInfo::kSize); }

}  // namespace

void CLoginMode::RewriteMapName(CharacterInfo& info) {
  const std::string map = info.MapName();
  info.SetMapName(SessionCurrentMap().MakeRswName(map.c_str()));
}

CharacterInfo* CLoginMode::FindCharBySlot(int slot) {
  for (int i = 0; i < CharCountRef() && i < kMaxChars; ++i) {
    if (Chars()[static_cast<size_t>(i)].Slot() == slot) return &Chars()[static_cast<size_t>(i)];
  }
  return nullptr;
}

CharacterInfo* CLoginMode::FindCharById(int32_t charId) {
  for (int i = 0; i < CharCountRef() && i < kMaxChars; ++i) {
    if (Chars()[static_cast<size_t>(i)].CharId() == charId) return &Chars()[static_cast<size_t>(i)];
  }
  return nullptr;
}

bool CLoginMode::HandleCharPacket(const uint8_t* p, int len, bool* stop) {
  const int id = CConnection::GetPacketId(p);
  switch (id) {
    case 0x006b:
      OnCharList(p, len);
      return true;
    case 0x082d:
      std::copy(p + 4, p + 9, g_loginShared.slotCounts.begin());
      for (CharacterInfo& c : Chars()) c.bytes.fill(0);
      g_loginShared.charCount = 0;
      m_pagedCharCount = 0;
      std::memcpy(m_slotInfo.data(), p + 9, m_slotInfo.size());
      return true;
    case 0x09a0: {
      const uint32_t pages = LoadU32(p + 2);
      // A page count beyond what the slots can fill is the server's mistake;
      // asking for it would only flood the connection.
      const uint32_t asked = std::min<uint32_t>(pages, kMaxChars);
      for (uint32_t i = 0; i < asked; ++i) Send(PacketWriter(0x09a1).Finish());
      return true;
    }
    case 0x099d:
      OnPagedCharList(p, len);
      return true;
    case 0x0448: {
      const int n = std::min((len - 4) / kCharSize, kMaxChars);
      for (CharacterInfo& c : Chars()) c.bytes.fill(0);
      for (int i = 0; i < n; ++i) CopyRecord(Chars()[static_cast<size_t>(i)], p + 4 + i * kCharSize);
      CharCountRef() = n;
      SetPending(kLoginCharSelect);
      return true;
    }
    case 0x028b:
      OnUnifiedCharList(p, len);
      return true;
    case 0x020d: {
      g_loginShared.slotTable.clear();
      for (int at = 4; at + 24 <= len; at += 24) {
        std::array<uint8_t, 24> record{};
        std::memcpy(record.data(), p + at, record.size());
        g_loginShared.slotTable.push_back(record);
      }
      return true;
    }
    case 0x006d:
      OnCharMade(p);
      return true;
    case 0x006e: {
      const int code = p[2];
      const int text = code == 0    ? 10
                       : code == 1  ? 298
                       : code == 2  ? 1272
                       : code == 3  ? 1355
                       : code == 11 ? 1363
                       : code == 12 ? 2018
                                    : 11;
      ShowBox(GetMsgStr(text), kBoxKindOk);
      SetPending(kLoginCharSelect);
      return true;
    }
    case 0x006f:
      OnCharDeleted();
      return true;
    case 0x0070: {
      const int code = p[2];
      const int text = code == 0 ? (g_serviceType == 0 ? 303 : 301) : code == 1 ? 1356 : code == 2 ? 1928 : 12;
      ShowBox(GetMsgStr(text), kBoxKindOk);
      SetPending(kLoginCharSelect);
      return true;
    }
    case 0x0828: {
      const int32_t charId = static_cast<int32_t>(LoadU32(p + 2));
      const int32_t result = static_cast<int32_t>(LoadU32(p + 6));
      const uint32_t seconds = LoadU32(p + 10);
      if (result == 1) {
        if (CharacterInfo* c = FindCharById(charId)) {
          c->SetDeleteTime(static_cast<uint32_t>(plat::GetTimeSeconds()) + seconds);
        }
        SetPending(kLoginCharSelect);
        return true;
      }
      if (result == 2) return true;
      static constexpr int kTexts[] = {1816, 0, 0, 1817, 1818, 1819, 2981, 3092};
      const int text = result >= 0 && result <= 7 ? kTexts[result] : 1816;
      ShowBox(GetMsgStr(text), kBoxKindOk);
      return true;
    }
    case 0x082a: {
      const int32_t result = static_cast<int32_t>(LoadU32(p + 6));
      if (result == 1) {
        m_deleteReservePending = 1;
      } else {
        static constexpr int kTexts[] = {1816, 0, 1820, 1817, 1821, 1822, 2369, 301, 3044};
        const int text = result >= 0 && result <= 8 ? kTexts[result] : 1816;
        ShowBox(GetMsgStr(text), kBoxKindOk);
      }
      if (m_deleteReservePending != 1) SetPending(kLoginCharSelect);
      return true;
    }
    case 0x082c: {
      const int32_t charId = static_cast<int32_t>(LoadU32(p + 2));
      const int32_t result = static_cast<int32_t>(LoadU32(p + 6));
      if (result == 1) {
        if (CharacterInfo* c = FindCharById(charId)) c->SetDeleteTime(0);
        SetPending(kLoginCharSelect);
      } else {
        ShowBox(GetMsgStr(result == 2 ? 1817 : 1816), kBoxKindOk);
      }
      return true;
    }
    case 0x006c: {
      Connection().Disconnect();
      const int code = p[2];
      if (code == 1) {
        ShowBox(GetMsgStr(208), kBoxKindOk, 1);
      } else {
        ShowBox(GetMsgStr(code == 111 ? 1865 : 9), kBoxKindOk);
      }
      BackToLoginStep();
      return true;
    }
    case 0x02ca: {
      const int code = p[2];
      if (code >= 0 && code <= 4) {
        ShowBox(GetMsgStr(1350 + code), kBoxKindOk);
      } else if (code == 5) {
        ShowBox(GetMsgStr(1364), kBoxKindOk);
      }
      SetPending(Connection().m_socket == plat::kInvalidSocket ? kLoginStart : kLoginCharSelect);
      return true;
    }
    case 0x0851:
      return true;
    case 0x0071:
    case 0x0ac5:
      OnMapServerInfo(p, len);
      return true;
    case 0x0073:
    case 0x02eb:
      OnMapAccept(p, len);
      *stop = true;
      return true;
    default:
      return false;
  }
}

void CLoginMode::OnCharList(const uint8_t* p, int len) {
  std::memcpy(m_slotInfo.data(), p + 4, m_slotInfo.size());
  const int n = (len - 27) / kCharSize;
  const int kept = std::min(n, kMaxChars);
  for (CharacterInfo& c : Chars()) c.bytes.fill(0);
  for (int i = 0; i < kept; ++i) {
    CopyRecord(Chars()[static_cast<size_t>(i)], p + 27 + i * kCharSize);
    RewriteMapName(Chars()[static_cast<size_t>(i)]);
  }
  CharCountRef() = kept;
  g_loginShared.charCount = kept;
  if ((len - 27) % kCharSize != 0) {
    char text[128];
    std::snprintf(text, sizeof text, "CHARACTER_INFO size error!! character num : %d  CHARACTER_INFO size : %d", n,
                  kCharSize);
    ShowBox(text, kBoxKindOk);
  }
}

void CLoginMode::OnPagedCharList(const uint8_t* p, int len) {
  if ((len - 4) % kCharSize != 0) {
    char text[96];
    std::snprintf(text, sizeof text, "CHARACTER_INFO size error!! CHARACTER_INFO size : %d", kCharSize);
    ShowBox(text, kBoxKindOk);
    return;
  }
  const int n = (len - 4) / kCharSize;
  if (m_pagedCharCount + n > kMaxChars) {
    char text[64];
    std::snprintf(text, sizeof text, "CHARACTER_INFO Cnt Over %d / %d", m_pagedCharCount + n, kMaxChars);
    ShowBox(text, kBoxKindOk);
    return;
  }
  for (int i = 0; i < n; ++i) {
    CharacterInfo& c = Chars()[static_cast<size_t>(m_pagedCharCount + i)];
    CopyRecord(c, p + 4 + i * kCharSize);
    MakeDeleteTimeAbsolute(c);
  }
  m_pagedCharCount += n;
  if (n == 3) return;  // a full page: more follow
  CharCountRef() = m_pagedCharCount;
  g_loginShared.charCount = m_pagedCharCount;
  m_pagedCharCount = 0;
  m_deleteReservePending = 0;
  for (int i = 0; i < CharCountRef(); ++i) RewriteMapName(Chars()[static_cast<size_t>(i)]);
  SetPending(kLoginCharSelect);
}

void CLoginMode::OnUnifiedCharList(const uint8_t* p, int len) {
  if (len < 24) return;
  std::memcpy(m_slotInfo.data(), p + 4, m_slotInfo.size());
  const int n = (len - 24) / kCharSize;
  const int start = 24 + (len - 24) % kCharSize;
  const int kept = std::min(n, kMaxChars);
  for (CharacterInfo& c : Chars()) c.bytes.fill(0);
  for (int i = 0; i < kept; ++i) CopyRecord(Chars()[static_cast<size_t>(i)], p + start + i * kCharSize);
  CharCountRef() = kept;
  g_loginShared.charCount = kept;
  SetPending(kLoginUnifiedChoice);
}

void CLoginMode::OnCharMade(const uint8_t* p) {
  CopyRecord(g_loginShared.current, p + 2);
  RewriteMapName(g_loginShared.current);
  if (CharCountRef() < kMaxChars) {
    Chars()[static_cast<size_t>(CharCountRef())] = g_loginShared.current;
    ++CharCountRef();
    g_loginShared.charCount = CharCountRef();
  }
  SetPending(kLoginCharSelect);
}

void CLoginMode::OnCharDeleted() {
  const int slot = g_loginShared.current.Slot();
  for (int i = 0; i < CharCountRef(); ++i) {
    if (Chars()[static_cast<size_t>(i)].Slot() != slot) continue;
    for (int j = i; j + 1 < CharCountRef(); ++j) Chars()[static_cast<size_t>(j)] = Chars()[static_cast<size_t>(j + 1)];
    Chars()[static_cast<size_t>(CharCountRef() - 1)].bytes.fill(0);
    --CharCountRef();
    g_loginShared.charCount = CharCountRef();
    break;
  }
  SetPending(kLoginCharSelect);
}

void CLoginMode::OnMapServerInfo(const uint8_t* p, int len) {
  SessionCharacterData().charId = static_cast<int32_t>(LoadU32(p + 2));
  CMode* current = g_modeMgr.GetCurMode();
  (current ? current : this)->SendMsg(kLoginMsgSelectChar, g_loginShared.current.Slot());
  if (UIWindow* select = GetWnd(kWndNewSelectChar)) PostDeleteWnd(select);
  std::string map = FieldText(p + 6, 16);
  if (map.size() > 4) map.resize(map.size() - 4);
  std::snprintf(SessionCurrentMap().m_mapName, sizeof SessionCurrentMap().m_mapName, "%s", map.c_str());
  ServerAddress& addr = g_loginShared.mapServer;
  addr = ServerAddress{};
  std::snprintf(addr.ip, sizeof addr.ip, "%u.%u.%u.%u", p[22], p[23], p[24], p[25]);
  addr.port = LoadU16(p + 26);  // unsigned, as a port is
  if (CConnection::GetPacketId(p) == 0x0ac5 && len >= 156) {
    std::snprintf(addr.hostPort, sizeof addr.hostPort, "%s", FieldText(p + 28, 128).c_str());
  }
  Connection().Disconnect();
  SetPending(kLoginMapServer);
}

void CLoginMode::OnMapAccept(const uint8_t* p, int len) {
  SessionClock().SetServerTick(LoadU32(p + 2));
  const PackedPosition pos = UnpackPosition(p + 6);
  SessionStatus().SetStartPosition(pos.x, pos.y, pos.dir);
  const bool withFont = CConnection::GetPacketId(p) == 0x02eb;
  // The player's own talk balloons take the font the map server names.
  if (withFont) SessionStatus().Numbers().playerFontCode = p[11];
  char world[80];
  std::snprintf(world, sizeof world, "%s.rsw", SessionCurrentMap().m_mapName);
  ChangeToGameMode(world);
  ShowWaitText(kMsgWaitEntering);
  Connection().SetHold(false);
  if (withFont) {
    // The character entering has no cart until its status says so.
    SessionStatus().m_charStatus.merchantValue = 0;
    if (UIWindow* equip = GetWnd(kWndEquip)) equip->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
    for (CharacterInfo& c : Chars()) c.bytes.fill(0);
  }
  (void)len;
}
