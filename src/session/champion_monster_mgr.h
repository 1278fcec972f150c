#pragma once
// The size factors and effects of selected monsters
// ("System/monster_size_effect_new.lub"): the actor drawing scales such a
// monster's sprite, and the appear handlers launch its effects on the new
// actor. One instance per process, made and loaded by the start-up chain of
// managers and deleted by its teardown. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

class CGameObject;
struct lua_State;

// How an effect is launched on an actor; filled at start-up by the program
// (the effect and actor code sit above the session). Unset entries launch
// nothing.
struct CChampionEffectHost {
  // The pooled effect manager: owner id, effect id, position (x, y, z);
  // false when it made no effect.
  bool (*launchPooled)(int ownerId, int effectId, float x, float y, float z) = nullptr;
  // The actor's own launch, with the offset (x, y, z) and angle 0 (the
  // object is an actor).
  void (*launchOnActor)(CGameObject& actor, int effectId, float x, float y, float z) = nullptr;
};

class CChampionMonsterMgr {
 public:
  class lcData {
   public:
    virtual ~lcData() = default;
    float m_size = 0.0f;
    std::vector<int32_t> m_effectIds;
  };

  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CChampionMonsterMgr* GetInstance();
  // Runs the script; false (after a box captioned "ChampionMonsterMgr") when
  // it cannot be run or its "main" refuses. Records added before stay.
  bool Load();

  static void SetEffectHost(const CChampionEffectHost& host);
  static const CChampionEffectHost& GetEffectHost();

  // The first size of an id stays; later calls change nothing.
  void AddItem(int32_t monsterId, float size);
  // Dropped when the monster has no record yet.
  void AddEffect(int32_t monsterId, int32_t effectId);
  bool HasMonster(int32_t monsterId) const;
  // 0 for a monster without a record.
  float GetSize(int32_t monsterId) const;
  // Launches the monster's effects on the actor at its position, each by the
  // pooled manager or, when that refuses, by the actor itself. Returns -1.
  int LaunchEffects(int32_t monsterId, CGameObject& actor, int ownerId) const;

  static int Lua_AddItem(lua_State* L);
  static int Lua_AddEffect(lua_State* L);

  virtual ~CChampionMonsterMgr();
  CChampionMonsterMgr(const CChampionMonsterMgr&) = delete;
  CChampionMonsterMgr& operator=(const CChampionMonsterMgr&) = delete;

  bool m_bOk = false;
  std::map<int32_t, lcData> m_monsters;

 private:
  CChampionMonsterMgr();
};
