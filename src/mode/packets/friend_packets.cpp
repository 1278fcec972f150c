#include "mode/packets/friend_packets.h"

#include <string>
#include <vector>

#include "mode/packets/packet_body.h"
#include "platform/byte_reader.h"
#include "session/party_booking_data.h"
#include "session/session_refresh.h"
#include "session/session_social.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/windows_host.h"

using plat::FixedTextView;
using plat::LoadLeI16;
using plat::LoadLeI32;

namespace {

constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)
constexpr size_t kFriendEntrySize = 32;
constexpr size_t kBookingHeader = 5;
constexpr int kMsgFriendAdded = 821, kMsgFriendRefused = 822, kMsgFriendListFull = 819, kMsgFriendTheirsFull = 820;
constexpr int kMsgNoBookingResults = 1827;

CPartyMemberRecord FriendRecord(const uint8_t* p, int offline) {
  CPartyMemberRecord r;
  r.m_valid = 1;
  r.m_accountId = LoadLeI32(p);
  r.m_charId = LoadLeI32(p + 4);
  r.m_name = std::string(FixedTextView(p + 8, 24));
  r.m_offline = offline;
  return r;
}

UIWindow* BookingList() { return GetWnd(kWndPartyFinder); }

void InvalidateBookingList() {
  if (UIWindow* list = BookingList()) list->Invalidate();
}

}  // namespace

std::span<const PacketRoute<CFriendPackets>> CFriendPackets::Routes() {
  using C = CFriendPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {kPacketFriendList, &C::OnFriendList},         {kPacketFriendState, &C::OnFriendState},
      {kPacketFriendResult, &C::OnFriendResult},     {kPacketFriendRemoved, &C::OnFriendRemoved},
      {kPacketBookingResults, &C::OnBookingResults}, {kPacketBookingNew, &C::OnBookingNew},
      {kPacketBookingJobs, &C::OnBookingJobs},       {kPacketBookingRemoved, &C::OnBookingRemoved}};
  return kRoutes;
}

void CFriendPackets::OnFriendList(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketFriendList) return;
  const std::span<const uint8_t> body = VariableBody(packet, 4);
  if (body.empty()) return;
  CSessionSocial& s = SessionSocial();
  s.ClearMemberNames();
  if (body.size() == 4) return;  // no friends, no redraw
  for (size_t at = 4; at + kFriendEntrySize <= body.size(); at += kFriendEntrySize)
    s.UpdateMemberNameEntry(FriendRecord(body.data() + at, 1));
  SessionRefresh().RefreshPartyWindow();
}

void CFriendPackets::OnFriendState(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketFriendState || packet.size() < 11) return;
  if (SessionSocial().SetFriendOfflineFlag(LoadLeI32(packet.data() + 2), LoadLeI32(packet.data() + 6), packet[10]))
    SessionRefresh().RefreshPartyWindow();
}

void CFriendPackets::OnFriendResult(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketFriendResult || packet.size() < 36) return;
  CSessionSocial& s = SessionSocial();
  const uint8_t* p = packet.data();
  const int result = LoadLeI16(p + 2);
  const CPartyMemberRecord r = FriendRecord(p + 4, 0);
  RaiseChatWindow();
  switch (result) {
    case 0:
      ShowChatLine(FormatTableText(GetMsgStr(kMsgFriendAdded), {r.m_name}), kChatCyan);
      s.UpdateMemberNameEntry(r);
      SessionRefresh().RefreshPartyWindow();
      break;
    case 1:
      ShowChatLine(FormatTableText(GetMsgStr(kMsgFriendRefused), {r.m_name}), kChatRed);
      break;
    case 2:
      ShowChatLine(GetMsgStr(kMsgFriendListFull), kChatRed);
      break;
    case 3:
      ShowChatLine(FormatTableText(GetMsgStr(kMsgFriendTheirsFull), {r.m_name}), kChatRed);
      break;
    default:
      break;
  }
}

void CFriendPackets::OnFriendRemoved(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketFriendRemoved || packet.size() < 10) return;
  if (SessionSocial().RemoveMemberByCharId(LoadLeI32(packet.data() + 6))) SessionRefresh().RefreshPartyWindow();
}

void CFriendPackets::OnBookingResults(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketBookingResults || !SessionSocial().PartyBooking()) return;
  const std::span<const uint8_t> body = VariableBody(packet, kBookingHeader);
  if (body.empty()) return;
  CPartyBookingData& board = *SessionSocial().PartyBooking();
  std::vector<CPartyBookingRecord> records;
  for (size_t at = kBookingHeader; at + CPartyBookingRecord::kSize <= body.size(); at += CPartyBookingRecord::kSize) {
    CPartyBookingRecord record;
    if (CPartyBookingRecord::Read(body.subspan(at, CPartyBookingRecord::kSize), record)) records.push_back(record);
  }
  board.m_searchDone = 1;
  if (!BookingList()) return;
  if (records.empty()) {
    ShowWindowsMessageBox(GetMsgStr(kMsgNoBookingResults), kMessageCaption, false, 280, 120);
    board.m_moreResults = 0;
  } else {
    board.SetSearchResults(records, body[4]);
  }
  InvalidateBookingList();
}

void CFriendPackets::OnBookingNew(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketBookingNew || !SessionSocial().PartyBooking()) return;
  CPartyBookingRecord record;
  if (packet.size() < 2 + CPartyBookingRecord::kSize ||
      !CPartyBookingRecord::Read(packet.subspan(2, CPartyBookingRecord::kSize), record))
    return;
  SessionSocial().PartyBooking()->OnNewEntry(record);
  InvalidateBookingList();
}

void CFriendPackets::OnBookingJobs(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketBookingJobs || packet.size() < 18 || !SessionSocial().PartyBooking()) return;
  int16_t jobs[6];
  for (size_t i = 0; i < 6; ++i) jobs[i] = LoadLeI16(packet.data() + 6 + 2 * i);
  SessionSocial().PartyBooking()->UpdateEntry(LoadLeI32(packet.data() + 2), jobs);
  InvalidateBookingList();
}

void CFriendPackets::OnBookingRemoved(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (PacketId(packet) != kPacketBookingRemoved || packet.size() < 6 || !SessionSocial().PartyBooking()) return;
  SessionSocial().PartyBooking()->RemoveEntry(LoadLeI32(packet.data() + 2));
  InvalidateBookingList();
}
