#pragma once
// What the server told of this map and the values kept for all of it (a
// group of CGameModeState, reached through MapState()): the map's camera,
// the repeating sounds, the replay's packet list, the status id tables, the
// memorial dungeon and account values and a few display switches. Per map:
// made with the mode and kept to its end (the map-entry reset only empties
// the replay's packet list). Main thread only.

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct LoopSound {
  std::string waveName;
  int actorId = 0;  // 0: not positioned
  int intervalMs = 0;
  uint32_t nextPlay = 0;
};

class CModeMapState {
 public:
  CModeMapState();

  int m_bOpenCameraMap = 1;
  int m_bMapCamera = 0;
  std::array<int16_t, 9> m_mapCamera{};
  float m_cameraAngle = 0.0f;
  std::list<std::vector<uint8_t>> m_replayList;
  std::vector<LoopSound> m_loopSounds;
  // A value kept for item 607; gaining that item sets it back to 0.
  int m_item607Value = 0;
  // The two values the account-values window (275) shows, as the server
  // last sent them.
  std::array<int32_t, 2> m_accountValues{};
  // The value of the memorial dungeon's state packet (0x02CE) as the server
  // last sent it; the dungeon itself is the session's record.
  int32_t m_memorialWaitValue = 0;
  std::vector<int> m_indexStatusIds;
  std::vector<int> m_bitStatusIds;
};
