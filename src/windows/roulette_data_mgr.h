#pragma once
// The roulette window's data (the prize table and the player's coins). Its operations come with the roulette window.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.

class CRouletteDataMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CRouletteDataMgr* GetInstance();

  ~CRouletteDataMgr();
  CRouletteDataMgr(const CRouletteDataMgr&) = delete;
  CRouletteDataMgr& operator=(const CRouletteDataMgr&) = delete;

 private:
  CRouletteDataMgr();
};
