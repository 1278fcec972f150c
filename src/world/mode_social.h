#pragma once
// The player's dealings with other players on this map (a group of
// CGameModeState, reached through Social()): the chat room the player is in
// or makes, the trade, whispers and whisper blocks, couple and party
// invitations and the typed lines the flood check compares. Per map: made
// with the mode; the map-entry reset closes the trade and forgets the last
// typed line. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string>

// A couple or adoption request from another player (packets 0x1e2, 0x1f6).
struct SocialRequest {
  int id1 = 0;
  int id2 = 0;
  char name[24] = {};
};

// The settings of a chat room the player makes or changes (requests 43 and
// 44); the game mode keeps a copy.
struct ChatRoomSettings {
  std::string title;
  std::string password;
  std::array<int32_t, 4> values{};  // public flag, a second word, member limit, a fourth word
};

// A member of the chat room the player is in: role 0 the owner, 1 a member.
struct ChatRoomMember {
  std::string name;
  int role = 1;
};

class CModeSocial {
 public:
  std::string m_blockName;
  std::string m_tradePartnerName;
  int m_bTradeOpen = 0;
  std::map<int, int> m_chatRoomOwners;
  std::string m_lastWhisperText;
  std::string m_lastWhisperName;
  SocialRequest m_socialRequest;
  // The chat room the player is in (or is making): its record is
  // m_chatRoomTitle, m_chatRoomPassword and m_chatRoomValues (room type,
  // member count, member limit, room id). The room window keeps its own copy
  // and the member list.
  std::string m_chatRoomTitle, m_chatRoomPassword;
  std::array<int, 4> m_chatRoomValues{};
  // The name of the last party invitation, while it waits for an answer.
  std::string m_inviterName;
  std::string m_lastChatLine;
  int m_chatRepeatCount = 0;
  int m_chatLogLines = 0;
};
