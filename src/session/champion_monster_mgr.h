#pragma once
// The champion-monster table ("System/monster_size_effect_new.lub"): size and effects of special monsters.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.

class CChampionMonsterMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CChampionMonsterMgr* GetInstance();
  // Loads the table; false when it cannot be read.
  bool Load();
  ~CChampionMonsterMgr();
  CChampionMonsterMgr(const CChampionMonsterMgr&) = delete;
  CChampionMonsterMgr& operator=(const CChampionMonsterMgr&) = delete;

 private:
  CChampionMonsterMgr();
};
