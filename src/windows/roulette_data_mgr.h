#pragma once
// The roulette window's data: the prize table by (row, position), the
// player's coins, the current row, the stage and the result prize the
// server's answers set, and the start points of the marker and spin
// animations the window draws. One instance per process, made by the
// start-up chain of managers and deleted by its teardown. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <utility>

class CRouletteDataMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CRouletteDataMgr* GetInstance();

  struct Prize {
    int itemId = 0;
    int amount = 0;
  };
  struct Animation {
    bool running = false;
    int x = 0, y = 0;  // screen position it starts from
  };

  // The result prize by id (-1: none). The prize's place in the table is
  // looked up again when the table is loaded later.
  void SetResultItem(int prizeId);
  // The stage (a position) with its two flags.
  void SetStage(int stage, int flag, int flag2);
  void AddPrize(int row, int position, int itemId, int amount);
  const Prize* FindPrize(int row, int position) const;
  void StartMarker(int x, int y) { m_marker = {true, x, y}; }
  void StartSpin(int x, int y) { m_spin = {true, x, y}; }
  // Everything back to its start: no table, no stage, no result, no coins.
  void Clear();

  int32_t m_value = 0;  // from the open answer
  int m_row = 0;
  std::array<int32_t, 3> m_counters{};  // the coins the window shows
  int m_resultItem = -1;
  std::pair<int, int> m_resultPlace{-1, -1};  // (row, position) of the result prize, (-1, -1) none
  int m_stage = 0;
  int m_stageFlag = 0;
  int m_stageFlag2 = 0;
  bool m_tableLoaded = false;
  Animation m_marker;
  Animation m_spin;

  ~CRouletteDataMgr();
  CRouletteDataMgr(const CRouletteDataMgr&) = delete;
  CRouletteDataMgr& operator=(const CRouletteDataMgr&) = delete;

 private:
  CRouletteDataMgr();
  std::map<std::pair<int, int>, Prize> m_prizes;
};
