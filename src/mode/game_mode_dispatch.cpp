// CGameMode::ProcessPackets: the game mode's packet loop. Every whole packet
// waiting on the game connection (or, during playback, in the replay) is
// taken into a heap block of exactly its length and handed to the handler of
// its id in the packet table. A packet whose length disagrees with the packet
// length table is dropped alone; an id with no handler empties the
// connection's queues, since after a packet nobody understands the stream
// cannot be trusted to be framed right.
//
// Why a block per packet rather than one shared buffer: a handler that reads
// past its packet's end would otherwise read the stale bytes of an earlier
// packet, silently; outside an exact block the sanitizers stop it. A handler
// that opens a modal box runs nested frames, and those receive too: its own
// packet stays intact. The cost is one small allocation per packet: a frame
// that receives a whole poll of small packets pays about what clearing a
// 64 KiB buffer every frame cost, a frame with few packets far less
// (BM_TakePacketsPerFrame in bench/net_bench.cpp).

#include <cstring>
#include <vector>

#include "3dlib/renderer.h"
#include "mode/game_mode.h"
#include "mode/login_host.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/replay_events.h"
#include "net/connection.h"
#include "net/packet_length_table.h"
#include "net/replay_file.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "session/login_records.h"
#include "ui/balloon_text.h"
#include "ui/frame_wnd.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/mode_balloons.h"

namespace {

constexpr uint32_t kHourMs = 3600000;
constexpr int kNoticeLineWidth = 72;
constexpr int kNoticeY = 51;
constexpr uint32_t kPlayTimeColour = 0x0062B0FF;  // GDI order
constexpr const char* kPlayTimeFormat = "%d 시간이 경과했습니다.";
constexpr const char* kPlayTimeHealthLine = "과도한 게임이용은 정상적인 일상생활에 지장을 줄 수 있습니다.";

}  // namespace

bool CGameMode::IsPacketLengthValid(uint16_t id, const uint8_t* packet, size_t length) {
  if (length < 2) return false;
  // A recorded window event: its kind, then its total length.
  if (id == kReplayEventPacketId) return length >= 6 && plat::LoadLeU16(packet + 4) == length;
  const PacketLengthInfo info = CPacketLengthTable::GetInstance().Lookup(id);
  if (info.kind == 1) return length == static_cast<size_t>(info.value);
  // Variable (or an id the table does not know, which only replays carry):
  // the length field must tell the bytes held, and a variable packet must
  // hold its fixed part.
  if (length < 4 || plat::LoadLeU16(packet + 2) != length) return false;
  return info.kind != 0 || length >= static_cast<size_t>(info.value);
}

CGameMode::DispatchResult CGameMode::DispatchPacket(const uint8_t* packet, size_t length) {
  if (length < 2) return DispatchResult::kBadLength;
  const uint16_t id = CConnection::GetPacketId(packet);
  // The player's own recorded actions: their length field follows the event
  // number, and only a playback hands them here.
  if (id == replay::kEventPacketId) {
    if (length < 6 || plat::LoadLeU16(packet + 4) != length) return DispatchResult::kBadLength;
    if (g_replayPlaying) m_replayEvents->PlayUiEvent(packet, length);
    return DispatchResult::kHandled;
  }
  const GamePacketTable::Entry entry = GetPacketTable().Find(id);
  if (!entry) {
    ++m_unhandledPacketCount;
    return DispatchResult::kUnknownId;
  }
  if (!IsPacketLengthValid(id, packet, length)) {
    ++m_badLengthPacketCount;
    return DispatchResult::kBadLength;
  }
  ++m_packetCount;
  CPacketFamily* family = entry.family >= 0 ? m_packetFamilies[static_cast<size_t>(entry.family)].get() : nullptr;
  entry.call(family, entry.route, packet, length);
  return DispatchResult::kHandled;
}

void CGameMode::ProcessPackets() {
  CTolvConnection& conn = Connection();
  if (!g_replayPlaying) {
    ShowPlayTimeNotice();
    if (!conn.Poll()) SendMsg(1);  // connection lost; the queued packets are still handled
    if (g_loginShared.expectRawBytes) {
      uint8_t raw[4];
      if (conn.Recv(raw, 4, true) == 4) g_loginShared.expectRawBytes = false;
      return;
    }
  }
  CReplayMgr* replay = CReplayMgr::GetInstance();
  // Sampled once: a handler that pauses the recording (a map change) does
  // not stop the recording of the rest of this call.
  const int replayState = replay ? replay->GetState() : 0;
  if (replayState == 7) {
    if (UIWindow* control = GetWnd(kWndReplayControl)) control->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
  } else if (replayState == 2 && replay) {
    replay->WriteHeader(12);
    if (UIWindow* rec = GetWnd(kWndReplayRecControl)) rec->SendMsg(nullptr, kMsgReplayRecElapsed, 0, 0, 0, 0);
  }
  std::vector<uint8_t> packet;
  for (;;) {
    if (!g_replayPlaying) {
      if (!conn.TakePacket(&packet)) return;
      const uint16_t id = CConnection::GetPacketId(packet.data());
      const auto length = static_cast<uint16_t>(packet.size());
      if (replay) {
        if (replayState == 2) replay->RecordPacket(length, packet.data(), '*', 0);
        replay->KeepLastPacket(static_cast<int16_t>(id), length, packet.data());
      }
    } else if (!replay || !replay->TakePacket(&packet)) {
      return;
    }
    if (DispatchPacket(packet.data(), packet.size()) == DispatchResult::kUnknownId) conn.ResetQueues();
  }
}

void CGameMode::ShowPlayTimeNotice() {
  const uint32_t now = plat::GetTickMs();
  const uint32_t since = SessionLoginData().acceptTick;
  const int hours = static_cast<int>((now - since) / kHourMs);
  int& announced = g_gameModeGlobals.lastPlayTimeHour;
  if (hours <= 0 || hours == announced) return;
  // The notice balloon the broadcasts share, beneath every other window so
  // that it never covers one; it goes 20 s after this fill.
  UITransBalloonText* balloon = mappk::TouchNoticeBalloon(*this);
  if (!balloon) return;
  // The texts are written here in UTF-8; the balloon draws the service's code page.
  std::string first = kPlayTimeFormat;
  first.replace(first.find("%d"), 2, std::to_string(hours));
  balloon->SetText(plat::FromUtf8(first, plat::GetServiceCodePage()), kNoticeLineWidth);
  static_cast<UIBalloonText*>(balloon)->AddLine(plat::FromUtf8(kPlayTimeHealthLine, plat::GetServiceCodePage()));
  const int screenWidth = g_renderer ? g_renderer->GetWidth() : 640;
  balloon->Move((screenWidth - 640) / 2 + 320 - balloon->m_w / 2, kNoticeY);
  balloon->SetTextColor(kPlayTimeColour);
  announced = hours;
}
