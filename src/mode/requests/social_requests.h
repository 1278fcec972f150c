#pragma once
// The game mode's requests of the party, friend and chat-room windows: each
// checks its guards and builds its packet for the map server (or refuses
// with a line or a box). Main thread only.

#include <cstdint>

// Codes handled here.
inline constexpr int kReqJoinChatRoom = 45;    // a = room id, b = password text or null
inline constexpr int kReqChatRoomRole = 46;    // a = member name, b = role
inline constexpr int kReqChatRoomExpel = 47;   // a = member name
inline constexpr int kReqLeaveChatRoom = 48;
inline constexpr int kReqMakeParty = 58;       // a = party name
inline constexpr int kReqPartyInviteName = 59; // a = name
inline constexpr int kReqPartyAnswer = 60;     // a = party id, b = accept
inline constexpr int kReqPartyOption = 96;     // a = option
inline constexpr int kReqMakePartyWith = 169;  // a, b = the two options
inline constexpr int kReqFriendAnswer = 176;   // a, b, c = the answer's three words
inline constexpr int kReqFriendStep = 177;     // a, b
inline constexpr int kReqPartySettings = 260;  // a, b, c
inline constexpr int kReqMakePartyNamed = 284; // a = party name

// Runs the request when the code is one of these (answer in *answer, 0),
// true; false for any other code.
bool HandleSocialRequest(int code, intptr_t a, intptr_t b, intptr_t c, int* answer);
