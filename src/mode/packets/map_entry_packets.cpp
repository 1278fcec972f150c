#include "mode/packets/map_entry_packets.h"

#include <cstdio>
#include <string>

#include "3dlib/overlays.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "mode/disconnect_texts.h"
#include "mode/game_mode.h"
#include "mode/game_mode_hosts.h"
#include "mode/login_host.h"
#include "mode/login_mode.h"
#include "mode/packed_position.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/skill_use_levels.h"
#include "net/packet_id_key_stream.h"
#include "net/packet_writer.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/clan_info_mgr.h"
#include "session/login_records.h"
#include "session/session_clock.h"
#include "session/session_current_map.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_records.h"
#include "session/session_shortcuts.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/game_actor.h"
#include "world/mode_entry_state.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"

namespace {

constexpr int kMsgTextConnectFailed = 1;
constexpr int kMsgTextWaitEntering = 121;
constexpr int kMsgTextWaitConnecting = 122;
constexpr int kMsgTextQuitRefused = 502;
constexpr int kMsgTextDisconnectedUnknown = 1816;
constexpr int kMsgTextInstanceClosed = 1349;
constexpr int kActorMsgLeavingMap = 8;
constexpr uint32_t kEnterSendDelayMs = 1000;

// The 16-byte map name field as text, without its 4-character extension.
std::string MapBaseName(const uint8_t* field) {
  std::string name(plat::FixedTextView(field, 16));
  if (name.size() >= 4) name.resize(name.size() - 4);
  return name;
}

void OpenWaitWindow(int msgText) {
  UIWindowMgr& mgr = WindowMgr();
  if (UIWindow* wait = mgr.MakeWindow(kWndWait))
    wait->SendMsg(nullptr, kMsgWaitText, reinterpret_cast<intptr_t>(GetMsgStr(msgText)), 17, 1);
  mgr.SetModalResult(kBoxAnswerCancel);
}

// A box asked for while another is open: the text of a joined box goes into
// that box (and the call waits for its answer), any other opens over it, so
// the player reads every reason before the connection's end acts on it.
int ModeBox(const std::string& text, int kind, UIBoxJoin join) {
  return WindowMgr().MessageBox(text, kind, 1, kModeBoxCaption, 280, 120, join);
}

// The replay pauses at a map change: the recorder stops writing (its window
// goes) and the player stops the clock.
void PauseReplayForMapChange() {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay) return;
  if (replay->GetState() == 2) {
    replay->SetState(3);
    if (UIWindow* rec = GetWnd(kWndReplayRecControl)) rec->SendMsg(nullptr, kMsgReplayRecPaused, 0, 0, 0, 0);
    DeleteWnd(kWndReplayRecControl);
  } else if (replay->GetState() == 7) {
    replay->SetState(8);
  }
}

}  // namespace

std::span<const PacketRoute<CMapEntryPackets>> CMapEntryPackets::Routes() {
  using C = CMapEntryPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x0093, &C::OnServerReady},        {0x0073, &C::OnMapServerAccept},
                                               {0x02EB, &C::OnMapServerAccept},    {0x0091, &C::OnMapMove},
                                               {0x0092, &C::OnMapServerMove},      {0x0AC7, &C::OnMapServerMove},
                                               {0x00B3, &C::OnRestartAnswer},      {0x0081, &C::OnDisconnectReason},
                                               {0x018B, &C::OnQuitAnswer},         {0x02D5, &C::OnInstanceDisconnect},
                                               {0x0A5D, &C::OnDetectorDisconnect}, {0x007F, &C::OnServerTime}};
  return kRoutes;
}

// Waiting for the server is the same guard a warp contact sets: while it
// stands no other such request goes, and the server's ready packet (or the
// frame, five seconds on) lifts it.
void CMapEntryPackets::SetWaitingServer(bool on) {
  m_mode.EntryState().m_bLeaving = on ? 1 : 0;
  if (on) m_mode.EntryState().m_leaveTime = plat::GetTickMs();
}

void CMapEntryPackets::OnServerReady(const uint8_t*, size_t) { SetWaitingServer(false); }

void CMapEntryPackets::ConnectMapServer(const MapServerTarget& target) {
  m_mode.NameCache().m_actorNames.clear();
  m_mode.NameCache().m_charNames.clear();
  SessionRecords().ResetStoreSearchResults();
  SessionShortcuts().ClearShortcutSlots();
  // The player's actor applies the font of status 856 again from the new server.
  SessionStatus().Numbers().playerFontCode = 0;
  // What belongs to the old map server: the inventory, the ping samples
  // and the worn slots come again from the new one.
  SessionInventory().ClearInventory();
  SessionClock().ClearPingSamples();
  SessionEquipment().ClearEquipSlots();
  std::snprintf(SessionCurrentMap().m_mapName, sizeof SessionCurrentMap().m_mapName, "%s", target.mapName.c_str());
  SessionStatus().m_startX = target.x;
  SessionStatus().m_startY = target.y;
  ServerAddress& address = g_loginShared.mapServer;
  address = ServerAddress{};
  std::snprintf(address.ip, sizeof address.ip, "%u.%u.%u.%u", target.ip[0], target.ip[1], target.ip[2], target.ip[3]);
  address.port = target.port;
  std::snprintf(address.hostPort, sizeof address.hostPort, "%s", target.hostText.c_str());
  CTolvConnection& conn = Connection();
  conn.Disconnect();
  g_statusIconList.clear();
  SetWaitingServer(true);
  if (CGameActor* player = mappk::PlayerActor(m_mode)) player->SendMsg(nullptr, kActorMsgLeavingMap, 0, 0, 0, 0);
  // A running distortion of mode 2 is stretched until the new map.
  if (g_screenEffectCount > 0 && g_screenEffectMode == 2) g_screenEffectCount = 10001;
  if (g_replayPlaying) {
    OpenWaitWindow(kMsgTextWaitConnecting);
    return;
  }
  if (!conn.Connect(&address)) {
    conn.Disconnect();
    if (ModeBox(GetMsgStr(kMsgTextConnectFailed), kBoxKindOkAlt, UIBoxJoin::kJoin) != kBoxAnswerKeep)
      m_mode.SendMsg(kModeMsgBackToLogin);
    return;
  }
  if (CPacketIdKeyStream* keys = CPacketIdKeyStream::GetInstance()) keys->Next(1);
  conn.SetEarliestSendTime(plat::GetTickMs() + kEnterSendDelayMs);
  const int32_t accountId = SessionStatus().m_accountId;
  const int32_t charId = SessionCharacterData().charId;
  const uint32_t loginId = SessionLoginData().loginKey1;
  // The chosen character's sex, which may differ from the account's.
  const auto sex = static_cast<uint8_t>(SessionStatus().GetSex());
  auto enter = PacketWriter(0x0888).I32(accountId).I32(charId).U32(loginId).U32(plat::GetTickMs()).U8(sex).Finish();
  conn.SendPacket(static_cast<int>(enter.size()), enter.data());
  conn.SetHold(true);
  OpenWaitWindow(kMsgTextWaitConnecting);
}

void CMapEntryPackets::OnMapServerAccept(const uint8_t* packet, size_t length) {
  const bool withFont = plat::LoadLeU16(packet) == 0x02EB;
  if (withFont) PauseReplayForMapChange();
  const PackedPosition pos = UnpackPosition(packet + 6);
  SessionClock().SetServerTick(plat::LoadLeU32(packet + 2));
  SessionStatus().SetStartPosition(pos.x, pos.y, pos.dir);
  if (withFont && length >= 13) SessionStatus().Numbers().playerFontCode = packet[11];
  g_modeMgr.ChangeMode(1, std::string(SessionCurrentMap().m_mapName) + ".rsw");
  Connection().SetHold(false);
}

void CMapEntryPackets::OnMapMove(const uint8_t* packet, size_t) {
  const std::string name = MapBaseName(packet + 2);
  SessionStatus().m_startX = plat::LoadLeI16(packet + 18);
  SessionStatus().m_startY = plat::LoadLeI16(packet + 20);
  PauseReplayForMapChange();
  if (name != SessionCurrentMap().m_mapName) {
    std::snprintf(SessionCurrentMap().m_mapName, sizeof SessionCurrentMap().m_mapName, "%s", name.c_str());
    g_modeMgr.ChangeMode(1, name + ".rsw");
    OpenWaitWindow(kMsgTextWaitEntering);
    SessionRecords().ResetStoreSearchResults();
  } else {
    m_mode.ResetWorldObjects();
    m_mode.OnMapEnterEvents();
    m_mode.FadeOut(false);
  }
  for (auto it = g_statusIconList.begin(); it != g_statusIconList.end(); ++it) {
    if (it->statusId == 200 || it->statusId == 201) {
      g_statusIconList.erase(it);
      break;
    }
  }
  SessionRecords().ReturnPendingItems();
  SessionRecords().ClearPendingItems();
}

void CMapEntryPackets::OnMapServerMove(const uint8_t* packet, size_t length) {
  MapServerTarget target;
  target.mapName = MapBaseName(packet + 2);
  target.x = plat::LoadLeI16(packet + 18);
  target.y = plat::LoadLeI16(packet + 20);
  for (int i = 0; i < 4; ++i) target.ip[i] = packet[22 + i];
  target.port = plat::LoadLeU16(packet + 26);
  if (plat::LoadLeU16(packet) == 0x0AC7 && length >= 156)
    target.hostText = std::string(plat::FixedTextView(packet + 28, 128));
  ConnectMapServer(target);
}

void CMapEntryPackets::OnRestartAnswer(const uint8_t* packet, size_t) {
  // Any answer to the return request ends the route and the clan view.
  if (const auto reset = GetGameNaviHooks().reset) reset(true);
  if (CClanInfoMgr* clans = CClanInfoMgr::GetInstance()) clans->Reset();
  if (packet[2] != 1) return;
  SaveSkillUseLevels();
  Connection().Disconnect();
  g_loginStartState = kLoginCharServer;
  g_modeMgr.ChangeMode(0, "login.rsw");
}

std::string CMapEntryPackets::DisconnectReasonText(int code, int serviceType) {
  int text = 3;
  switch (code) {
    case 15:
      text = serviceType == 4 ? 579 : 0;
      break;
    case 115:
      text = 2347;
      break;
    default:
      text = SharedDisconnectText(code);
      break;
  }
  if (text == 0) return GetMsgStr(kMsgTextDisconnectedUnknown);
  return std::string(GetMsgStr(text)) + "(" + std::to_string(code) + ")";
}

void CMapEntryPackets::OnDisconnectReason(const uint8_t* packet, size_t) {
  Connection().Disconnect();
  ModeBox(DisconnectReasonText(packet[2], g_serviceType), kBoxKindOk, UIBoxJoin::kJoin);
  m_mode.SendMsg(kModeMsgQuit);
}

void CMapEntryPackets::OnQuitAnswer(const uint8_t* packet, size_t) {
  const int16_t result = plat::LoadLeI16(packet + 2);
  if (result == 0) {
    SaveSkillUseLevels();
    Connection().Disconnect();
    m_mode.SendMsg(kModeMsgQuit);
  } else if (result == 1) {
    ShowChatLine(GetMsgStr(kMsgTextQuitRefused), kChatRed);
  }
}

void CMapEntryPackets::OnInstanceDisconnect(const uint8_t*, size_t) {
  UIWindowMgr& mgr = WindowMgr();
  if (!mgr.GetWindow(kWndMemorialDun)) return;
  mgr.DeleteWindow(kWndMemorialDun);
  Connection().Disconnect();
  if (ModeBox(GetMsgStr(kMsgTextInstanceClosed), kBoxKindOk, UIBoxJoin::kJoin) != kBoxAnswerKeep)
    m_mode.SendMsg(kModeMsgBackToLogin);
}

void CMapEntryPackets::OnDetectorDisconnect(const uint8_t* packet, size_t) {
  const uint32_t kind = plat::LoadLeU32(packet + 2);
  if (kind == 0 || kind == 1) {
    ModeBox(GetMsgStr(kind == 0 ? 2869 : 2870), kBoxKindOk, UIBoxJoin::kSecondBox);
    Connection().Disconnect();
    m_mode.SendMsg(kModeMsgQuit);
  } else if (kind == 2) {
    WindowMgr().DeleteWindow(kWndMacroDetector);
    ModeBox(GetMsgStr(2871), kBoxKindOk, UIBoxJoin::kSecondBox);
  }
}

// The answer to the keep-alive: its delay is a round trip, and the first
// answer on a map sets the clock (the map entry resets the count).
void CMapEntryPackets::OnServerTime(const uint8_t* packet, size_t) {
  const uint32_t tick = plat::LoadLeU32(packet + 2);
  CModeRequests& requests = m_mode.PendingRequests();
  if (requests.m_serverTimeCount == 0)
    SessionClock().SetServerTick(tick);
  else
    SessionClock().AdjustServerTick(tick);
  ++requests.m_serverTimeCount;
  requests.m_bKeepAliveAnswered = 1;
  SessionClock().AddPingSample(static_cast<int32_t>(plat::GetTickMs() - requests.m_lastKeepAliveTime));
}
