#include "mode/packets/chat_room_packets.h"

#include <iterator>
#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/packets/notice_lines.h"
#include "mode/packets/packet_body.h"
#include "platform/byte_reader.h"
#include "session/session_status.h"
#include "ui/controls/actor_titles.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/chat_room_wnd.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;

constexpr size_t kSignHeader = 17;
constexpr size_t kTitleMax = 60;
constexpr size_t kEnteredHeader = 8;
constexpr size_t kMemberRecord = 28;
constexpr size_t kNameBytes = 24;
constexpr size_t kRoomLineMax = 127;  // the joined and left lines are made in 128 bytes

constexpr int kMsgMemberJoined = 179;
constexpr int kMsgMemberLeft = 180;
constexpr int kMsgMemberExpelled = 181;
constexpr int kMsgRoomMade = 64;
constexpr int kMsgRoomMakeFailed[] = {65, 66};  // results 1 and 2

// The join failure's text by reason (0 to 7); 0 shows nothing.
constexpr int kJoinFailedTexts[] = {67, 7, 68, 0, 55, 432, 433, 434};

// The room record of a sign or settings packet.
SChatRoomInfo SignRecord(const uint8_t* packet, size_t length) {
  SChatRoomInfo info;
  info.roomId = LoadLeI32(packet + 8);
  info.memberLimit = LoadLeI16(packet + 12);
  info.memberCount = LoadLeI16(packet + 14);
  info.roomType = packet[16];
  info.title = CutTextToBytes(plat::FixedTextView(packet + kSignHeader, length - kSignHeader), kTitleMax);
  return info;
}

SChatRoomInfo CurrentRoom(const CGameModeState& game) {
  SChatRoomInfo info;
  info.title = game.Social().m_chatRoomTitle;
  info.password = game.Social().m_chatRoomPassword;
  info.roomType = game.Social().m_chatRoomValues[0];
  info.memberCount = game.Social().m_chatRoomValues[1];
  info.memberLimit = game.Social().m_chatRoomValues[2];
  info.roomId = game.Social().m_chatRoomValues[3];
  return info;
}

void StoreRoom(CGameModeState& game, const SChatRoomInfo& info) {
  game.Social().m_chatRoomTitle = info.title;
  game.Social().m_chatRoomPassword = info.password;
  game.Social().m_chatRoomValues = {info.roomType, info.memberCount, info.memberLimit, info.roomId};
}

UIChatRoomWnd* RoomWindow() { return dynamic_cast<UIChatRoomWnd*>(GetWnd(kWndChatRoom)); }

void Tell(UIWindow* window, int message, intptr_t a = 0, intptr_t b = 0) {
  if (window) window->SendMsg(nullptr, message, a, b, 0, 0);
}

void TellRoom(UIWindow* window, const SChatRoomInfo& info) {
  Tell(window, kMsgRoomInfo, reinterpret_cast<intptr_t>(&info));
}

void AddMember(UIWindow* window, const ChatRoomMember& member) {
  Tell(window, kMsgRoomAddMember, reinterpret_cast<intptr_t>(member.name.c_str()), member.role);
}

// The room window's own record with the member count a join or leave packet
// gives, shown again.
void TellRoomCount(UIChatRoomWnd* window, int memberCount) {
  if (!window) return;
  SChatRoomInfo info = window->GetRoom();
  info.memberCount = memberCount;
  TellRoom(window, info);
}

void RoomLine(UIWindow* window, int msgId, const std::string& name, uint32_t colour) {
  const std::string line = CutTextToBytes(NoticeFormat(msgId, {name}), kRoomLineMax);
  Tell(window, kMsgChatLine, reinterpret_cast<intptr_t>(line.c_str()), colour);
}

std::string OwnName() {
  const char* name = SessionStatus().GetCharacterName();
  return name ? name : "";
}

}  // namespace

std::span<const PacketRoute<CChatRoomPackets>> CChatRoomPackets::Routes() {
  using C = CChatRoomPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x00D7, &C::OnChatRoomSign},       {0x00DF, &C::OnChatRoomChanged},
                                               {0x00DB, &C::OnChatRoomEntered},    {0x00DC, &C::OnChatRoomMemberJoined},
                                               {0x00DD, &C::OnChatRoomMemberLeft}, {0x00DA, &C::OnChatRoomJoinFailed},
                                               {0x00D6, &C::OnChatRoomCreated}};
  return kRoutes;
}

void CChatRoomPackets::OnChatRoomSign(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, kSignHeader);
  if (body.empty()) return;
  const SChatRoomInfo info = SignRecord(body.data(), body.size());
  const int owner = LoadLeI32(packet + 4);
  m_game.Social().m_chatRoomOwners[info.roomId] = owner;
  if (CGameActor* actor = mappk::PlayerOrActor(m_game, owner))
    actor->SendMsg(nullptr, kActorMsgChatRoomTitle, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
}

void CChatRoomPackets::OnChatRoomChanged(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, kSignHeader);
  if (body.empty()) return;
  SChatRoomInfo info = SignRecord(body.data(), body.size());
  m_game.Social().m_chatRoomOwners[info.roomId] = LoadLeI32(packet + 4);
  if (info.roomId == m_game.Social().m_chatRoomValues[3]) {
    info.password = m_game.Social().m_chatRoomPassword;
    StoreRoom(m_game, info);
  }
  TellRoom(MakeWnd(kWndChatRoom), info);
}

void CChatRoomPackets::OnChatRoomEntered(const uint8_t* packet, size_t length) {
  const std::span<const uint8_t> body = VariableBody({packet, length}, kEnteredHeader);
  if (body.empty()) return;
  m_game.PendingRequests().m_bRequest45Pending = 0;
  const int roomId = LoadLeI32(packet + 4);
  const auto owner = m_game.Social().m_chatRoomOwners.find(roomId);
  CGameActor* actor =
      owner != m_game.Social().m_chatRoomOwners.end() ? mappk::PlayerOrActor(m_game, owner->second) : nullptr;
  if (!actor) return;
  SChatRoomInfo room;
  bool found = false;
  if (const auto* sign = dynamic_cast<const UIChatRoomTitle*>(actor->m_titleWnd)) {
    room.title = sign->m_title;
    room.password = sign->m_password;
    room.roomType = sign->m_roomType;
    room.memberCount = sign->m_memberCount;
    room.memberLimit = sign->m_memberLimit;
    room.roomId = sign->m_roomId;
    found = room.roomId == roomId;
  }
  actor->SendMsg(nullptr, kActorMsgChatRoomTitleOff, 0, 0, 0, 0);
  if (!found) return;

  // Every record the packet holds is a member, and the count is theirs,
  // whatever the sign said (the packet's length bounds them).
  std::vector<ChatRoomMember> members;
  const size_t records = (body.size() - kEnteredHeader) / kMemberRecord;
  members.reserve(records);
  for (size_t i = 0; i < records; ++i) {
    const uint8_t* record = body.data() + kEnteredHeader + i * kMemberRecord;
    members.push_back({NoticeText(record + 4, kNameBytes), LoadLeI32(record)});
  }
  room.memberCount = static_cast<int>(members.size());
  UIWindow* window = MakeWnd(kWndChatRoom);
  Tell(window, kMsgRoomClearMembers);
  TellRoom(window, room);
  for (const ChatRoomMember& member : members) AddMember(window, member);
  StoreRoom(m_game, room);
}

void CChatRoomPackets::OnChatRoomMemberJoined(const uint8_t* packet, size_t length) {
  if (length < 28) return;
  const std::string name = NoticeText(packet + 4, kNameBytes);
  UIChatRoomWnd* window = RoomWindow();
  TellRoomCount(window, LoadLeU16(packet + 2));
  AddMember(window, {name, 1});
  RoomLine(window, kMsgMemberJoined, name, kChatDarkTeal);
}

void CChatRoomPackets::OnChatRoomMemberLeft(const uint8_t* packet, size_t length) {
  if (length < 29) return;
  const std::string name = NoticeText(packet + 4, kNameBytes);
  if (name == OwnName()) {
    DeleteWnd(kWndChatRoom);
    DeleteWnd(kWndChatRoomChange);
    return;
  }
  UIChatRoomWnd* window = RoomWindow();
  TellRoomCount(window, LoadLeU16(packet + 2));
  Tell(window, kMsgRoomRemoveMember, reinterpret_cast<intptr_t>(name.c_str()));
  const uint8_t reason = packet[28];
  if (reason <= 1) RoomLine(window, reason == 0 ? kMsgMemberLeft : kMsgMemberExpelled, name, kChatMaroon);
}

void CChatRoomPackets::OnChatRoomJoinFailed(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  m_game.PendingRequests().m_bRequest45Pending = 0;
  const uint8_t reason = packet[2];
  if (reason < std::size(kJoinFailedTexts) && kJoinFailedTexts[reason] != 0)
    NoticeMsg(kJoinFailedTexts[reason], kChatRed, 0, kNoticeRaise);
}

void CChatRoomPackets::OnChatRoomCreated(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  m_game.PendingRequests().m_bRequest45Pending = 0;
  const uint8_t result = packet[2];
  if (result == 1 || result == 2) {
    NoticeMsg(kMsgRoomMakeFailed[result - 1], kChatRed, 0, kNoticeRaise);
    return;
  }
  if (result != 0) return;
  NoticeMsg(kMsgRoomMade, kChatCyan, 0, kNoticeRaise);
  m_game.Social().m_chatRoomValues[1] = 1;
  UIWindow* window = MakeWnd(kWndChatRoom);
  TellRoom(window, CurrentRoom(m_game));
  Tell(window, kMsgRoomClearMembers);
  AddMember(window, {OwnName(), 0});
}
