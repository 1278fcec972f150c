#pragma once
// The game mode's request codes of the NPC conversation and the emotion:
// contacting an NPC (10), the dialogue's next page (22) and end (89), the
// menu's choice (23), the number (99) and text (165) answers, the warp
// destination (74), closing the NPC windows (40), an emotion (31), the spell
// list's answers (164, 257) and the collection machine's draw (281). Each
// checks its guards against the game mode's published state, builds its
// packet and sends it through the windows' packet road (SendWindowPacket).
// The game mode's request table calls HandleNpcRequest for these codes.
// Main thread only.

#include <cstdint>
#include <span>

class CGameModeState;

// The argument of request 10: the NPC the player clicked.
struct NpcContactRecord {
  uint32_t id = 0;
  uint32_t job = 0;
  uint8_t kind = 0;
};

// The codes HandleNpcRequest answers, for the game mode's request table.
std::span<const int> GetNpcRequestCodes();

// True when code is one of this family (then *result, when given, is the
// request's answer: 1 when a packet went out, else 0); false for any other
// code, which is left alone.
bool HandleNpcRequest(CGameModeState& state, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                      int* result = nullptr);

// The answers' bounds.
inline constexpr size_t kNpcTextAnswerMax = 361;  // bytes of a text answer
inline constexpr int kEmotionCount = 93;          // emotions are 0..92
inline constexpr uint32_t kEmotionGuardMs = 2500;
inline constexpr int kWarpNpcJob = 45;  // contacting it starts leaving the map
