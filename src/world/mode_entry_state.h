#pragma once
// The player's situation on the map since it was entered (a group of
// CGameModeState, reached through EntryState()): leaving, talking to an NPC,
// dead, locked by a shop list, the head shakes counted and the replay's
// pause. Per entry: the map-entry reset sets them again. Main thread only.

#include <array>
#include <cstdint>

class CModeEntryState {
 public:
  int m_bLeaving = 0;
  uint32_t m_leaveTime = 0;
  // The lock: an NPC conversation or a shop list runs, or the player died.
  // Set by the NPC dialogs, the shop and store lists and the death; cleared
  // when the NPC windows close and by the stand-up. The map's clicks and
  // drops on the ground wait while it is set.
  int m_bNpcTalk = 0;
  int m_currentNpcId = 0;  // the NPC of the conversation last opened or closed by the server
  int m_bPlayerDead = 0;
  std::array<uint32_t, 6> m_headShakeTimes{};
  uint32_t m_replayPauseTime = 0;
};
