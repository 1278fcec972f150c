#pragma once
// The pet tables of "system\PetEvolutionCln_true.lub", keyed by pet-egg item
// id: which eggs an egg evolves into with which materials, and which pets
// feed themselves. Made and loaded together by CreateInstance when the
// session is constructed (a failed load leaves no instance), destroyed with
// the session. Main thread only.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "session/result_msg.h"

struct lua_State;

struct CPetEvolutionEntry {
  int32_t m_evolvedEggId = 0;
  std::vector<std::pair<int32_t, int32_t>> m_materials;  // (item id, count), no item twice
};

class CPetEvolutionMgr {
 public:
  // Creates and loads; false (no instance) when one exists or the load fails.
  static bool CreateInstance();
  static void DestroyInstance();
  static CPetEvolutionMgr* GetInstance();

  // One material of the evolution egg -> evolved; the first call for a pair
  // makes the evolution. A material already listed is refused.
  CResultMsg InsertRecipe(int32_t egg, int32_t evolvedEgg, int32_t material, int32_t count);
  CResultMsg InsertPetAutoFeeding(int32_t egg);
  bool IsAutoFeedingPet(int32_t egg) const;
  // The evolved eggs of an egg, in the order their evolutions were made.
  std::pair<bool, std::vector<int32_t>> GetRecipe(int32_t egg) const;
  // The materials of one evolution.
  std::pair<bool, std::vector<std::pair<int32_t, int32_t>>> GetRecipeList(int32_t egg, int32_t evolvedEgg) const;

  static int Lua_InsertEvolutionRecipeLGU(lua_State* L);
  static int Lua_InsertPetAutoFeeding(lua_State* L);

  virtual ~CPetEvolutionMgr();
  CPetEvolutionMgr(const CPetEvolutionMgr&) = delete;
  CPetEvolutionMgr& operator=(const CPetEvolutionMgr&) = delete;

  bool m_bOk = false;
  std::map<int32_t, std::vector<CPetEvolutionEntry>> m_recipes;
  std::vector<int32_t> m_autoFeedingPetList;

 private:
  CPetEvolutionMgr();
  bool Load();
};
