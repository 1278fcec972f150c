#pragma once
// The marks the minimap shows (a group of CGameModeState, reached through
// Marks()): the server's two sets of indexed marks, the blinking marks, the
// NPC quest marks and the boss's cell. Per map: made with the mode; the map-
// entry reset empties the first indexed set, the blinking and the quest
// marks. Main thread only.

#include <cstdint>
#include <map>

struct MinimapMark {
  int x = 0;
  int y = 0;
  uint32_t colour = 0;  // ARGB
};

struct BlinkMark {
  int x = 0;
  int y = 0;
  int permanent = 0;
  uint32_t colour = 0;
  uint32_t arrivalTime = 0;
};

struct QuestMark {
  int16_t x = 0;
  int16_t y = 0;
  int16_t kind = 0;  // 9999: no mark
  int16_t icon = 0;  // "유저인터페이스\basic_interface\quest_%d.bmp"
};

class CModeMarks {
 public:
  void EraseBlinkMark(uint32_t key) { m_blinkMarks.erase(key); }
  // The quest mark of an NPC, or null.
  QuestMark* FindQuestMark(unsigned id);

  std::map<int, MinimapMark> m_minimapMarksA;
  std::map<int, MinimapMark> m_minimapMarksB;
  std::map<uint32_t, BlinkMark> m_blinkMarks;
  std::map<int, QuestMark> m_questMarks;
  int m_bossCellX = -1, m_bossCellY = -1;
  uint8_t m_bBossMark = 0;
};
