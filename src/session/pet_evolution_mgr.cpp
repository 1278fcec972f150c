#include "session/pet_evolution_mgr.h"

#include <algorithm>
#include <new>

#include "session/lua_table_mgr.h"

namespace {

CPetEvolutionMgr* s_instance = nullptr;

// Pet eggs have item ids 9001 to 9998.
bool IsPetEgg(int32_t id) { return id >= 9001 && id <= 9998; }

}  // namespace

CPetEvolutionMgr::CPetEvolutionMgr() { m_bOk = true; }
CPetEvolutionMgr::~CPetEvolutionMgr() = default;

bool CPetEvolutionMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new (std::nothrow) CPetEvolutionMgr();
  if (!s_instance) return false;
  if (!s_instance->m_bOk || !s_instance->Load()) {
    DestroyInstance();
    return false;
  }
  return true;
}

void CPetEvolutionMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CPetEvolutionMgr* CPetEvolutionMgr::GetInstance() { return s_instance; }

bool CPetEvolutionMgr::Load() {
  return RunLuaTableScript({"system\\PetEvolutionCln_true.lub"},
                           {{"InsertEvolutionRecipeLGU", &CPetEvolutionMgr::Lua_InsertEvolutionRecipeLGU},
                            {"InsertPetAutoFeeding", &CPetEvolutionMgr::Lua_InsertPetAutoFeeding}},
                           "CPetEvolutionMgr", LuaTableWording::ErrorColon);
}

CResultMsg CPetEvolutionMgr::InsertRecipe(int32_t egg, int32_t evolvedEgg, int32_t material, int32_t count) {
  std::vector<CPetEvolutionEntry>& entries = m_recipes[egg];
  auto entry = std::find_if(entries.begin(), entries.end(),
                            [&](const CPetEvolutionEntry& e) { return e.m_evolvedEggId == evolvedEgg; });
  if (entry == entries.end()) {
    entries.push_back(CPetEvolutionEntry{evolvedEgg, {{material, count}}});
    return {};
  }
  for (const auto& pair : entry->m_materials) {
    if (pair.first == material) return {false, "duplicate material ITID"};
  }
  entry->m_materials.emplace_back(material, count);
  return {};
}

CResultMsg CPetEvolutionMgr::InsertPetAutoFeeding(int32_t egg) {
  if (IsAutoFeedingPet(egg)) return {false, "PetEggITID already exist in AutoFeedingPetList"};
  m_autoFeedingPetList.push_back(egg);
  return {};
}

bool CPetEvolutionMgr::IsAutoFeedingPet(int32_t egg) const {
  return std::find(m_autoFeedingPetList.begin(), m_autoFeedingPetList.end(), egg) != m_autoFeedingPetList.end();
}

std::pair<bool, std::vector<int32_t>> CPetEvolutionMgr::GetRecipe(int32_t egg) const {
  auto it = m_recipes.find(egg);
  if (it == m_recipes.end() || it->second.empty()) return {false, {}};
  std::vector<int32_t> evolved;
  for (const CPetEvolutionEntry& entry : it->second) evolved.push_back(entry.m_evolvedEggId);
  return {true, evolved};
}

std::pair<bool, std::vector<std::pair<int32_t, int32_t>>> CPetEvolutionMgr::GetRecipeList(int32_t egg,
                                                                                          int32_t evolvedEgg) const {
  auto it = m_recipes.find(egg);
  if (it == m_recipes.end()) return {false, {}};
  for (const CPetEvolutionEntry& entry : it->second) {
    if (entry.m_evolvedEggId == evolvedEgg) return {true, entry.m_materials};
  }
  return {false, {}};
}

int CPetEvolutionMgr::Lua_InsertEvolutionRecipeLGU(lua_State* L) {
  const LuaTableArgs args(L, 4);
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "argment 1st is must number");
  if (!args.IsNumber(2)) return LuaTableReply(L, false, "argment 2nd is must number");
  if (!args.IsNumber(3)) return LuaTableReply(L, false, "argment 3th is must number");
  if (!args.IsNumber(4)) return LuaTableReply(L, false, "argment 4th is must number");
  const int32_t egg = args.ToInt(1);
  const int32_t evolved = args.ToInt(2);
  const int32_t count = args.ToInt(4);
  if (!IsPetEgg(egg)) return LuaTableReply(L, false, FormatToString("PetEgg Item %d not found or not petegg", egg));
  if (!IsPetEgg(evolved)) {
    return LuaTableReply(L, false, FormatToString("Revolutuion PetEgg Item %d not found or not petegg", evolved));
  }
  if (count <= 0) return LuaTableReply(L, false, FormatToString("Material Item Cnt %d Error", count));
  CPetEvolutionMgr* mgr = GetInstance();
  if (!mgr) return LuaTableGood(L);
  const CResultMsg result = mgr->InsertRecipe(egg, evolved, args.ToInt(3), count);
  if (!result.m_bOk) return LuaTableReply(L, false, FormatToString("InsertRecipe : %s", result.m_message.c_str()));
  return LuaTableGood(L);
}

int CPetEvolutionMgr::Lua_InsertPetAutoFeeding(lua_State* L) {
  const LuaTableArgs args(L, 1);
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "argment 1st is must number");
  const int32_t egg = args.ToInt(1);
  if (!IsPetEgg(egg)) return LuaTableReply(L, false, FormatToString("PetEgg Item %d not found or not petegg", egg));
  CPetEvolutionMgr* mgr = GetInstance();
  if (!mgr) return LuaTableGood(L);
  const CResultMsg result = mgr->InsertPetAutoFeeding(egg);
  if (!result.m_bOk) {
    return LuaTableReply(L, false, FormatToString("InsertPetAutoFeeding : %s", result.m_message.c_str()));
  }
  return LuaTableGood(L);
}
