#pragma once
// The map server's chat-room packets: a room sign over its owner and a room's
// changed settings, the answers to making and joining a room, the member list
// on entering and members joining and leaving. The room the player is in
// (record and members in room order) is kept in the game mode's state, where
// the room window finds it; the window (28) is made and told by id. Main
// thread only.
//
// Each handler takes the whole packet (id first) and its length; a packet
// shorter than its fields changes nothing, member records are read only while
// they lie wholly in the packet, and a list longer than the room's limit
// keeps the first names that fit.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CChatRoomPackets : public CPacketFamily {
 public:
  explicit CChatRoomPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CChatRoomPackets>> Routes();

 private:
  void OnChatRoomSign(const uint8_t* packet, size_t length);
  void OnChatRoomChanged(const uint8_t* packet, size_t length);
  void OnChatRoomEntered(const uint8_t* packet, size_t length);
  void OnChatRoomMemberJoined(const uint8_t* packet, size_t length);
  void OnChatRoomMemberLeft(const uint8_t* packet, size_t length);
  void OnChatRoomJoinFailed(const uint8_t* packet, size_t length);
  void OnChatRoomCreated(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
