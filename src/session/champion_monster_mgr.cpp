#include "session/champion_monster_mgr.h"

#include <new>

#include "3dlib/world_objects.h"
#include "3dmath/math3d.h"
#include "session/lua_table_mgr.h"

namespace {
CChampionMonsterMgr* s_instance = nullptr;
CChampionEffectHost s_effectHost;
}  // namespace

CChampionMonsterMgr::CChampionMonsterMgr() { m_bOk = true; }
CChampionMonsterMgr::~CChampionMonsterMgr() = default;

bool CChampionMonsterMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new (std::nothrow) CChampionMonsterMgr();
  if (!s_instance) return false;
  if (!s_instance->m_bOk) {
    DestroyInstance();
    return false;
  }
  return true;
}

void CChampionMonsterMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CChampionMonsterMgr* CChampionMonsterMgr::GetInstance() { return s_instance; }

void CChampionMonsterMgr::SetEffectHost(const CChampionEffectHost& host) { s_effectHost = host; }
const CChampionEffectHost& CChampionMonsterMgr::GetEffectHost() { return s_effectHost; }

bool CChampionMonsterMgr::Load() {
  return RunLuaTableScript(
      {"System/monster_size_effect_new.lub"},
      {{"AddItem", &CChampionMonsterMgr::Lua_AddItem}, {"AddEffect", &CChampionMonsterMgr::Lua_AddEffect}},
      "ChampionMonsterMgr", LuaTableWording::ErrorFound);
}

void CChampionMonsterMgr::AddItem(int32_t monsterId, float size) {
  lcData record;
  record.m_size = size;
  m_monsters.try_emplace(monsterId, std::move(record));
}

void CChampionMonsterMgr::AddEffect(int32_t monsterId, int32_t effectId) {
  auto it = m_monsters.find(monsterId);
  if (it != m_monsters.end()) it->second.m_effectIds.push_back(effectId);
}

bool CChampionMonsterMgr::HasMonster(int32_t monsterId) const { return m_monsters.count(monsterId) != 0; }

float CChampionMonsterMgr::GetSize(int32_t monsterId) const {
  auto it = m_monsters.find(monsterId);
  return it == m_monsters.end() ? 0.0f : it->second.m_size;
}

int CChampionMonsterMgr::LaunchEffects(int32_t monsterId, CGameObject& actor, int ownerId) const {
  auto it = m_monsters.find(monsterId);
  if (it == m_monsters.end()) return -1;
  for (int32_t effectId : it->second.m_effectIds) {
    const C3dVector pos = actor.GetPos();
    const bool launched =
        s_effectHost.launchPooled && s_effectHost.launchPooled(ownerId, effectId, pos.x, pos.y, pos.z);
    if (!launched && s_effectHost.launchOnActor) s_effectHost.launchOnActor(actor, effectId, pos.x, pos.y, pos.z);
  }
  return -1;
}

int CChampionMonsterMgr::Lua_AddItem(lua_State* L) {
  const LuaTableArgs args(L, 2);
  if (!args.IsNumber(2)) return LuaTableReply(L, false, "2nd argment is must number");
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "1st argment is must number");
  if (CChampionMonsterMgr* mgr = GetInstance()) mgr->AddItem(args.ToInt(1), args.ToFloat(2));
  return LuaTableGood(L);
}

int CChampionMonsterMgr::Lua_AddEffect(lua_State* L) {
  const LuaTableArgs args(L, 2);
  if (!args.IsNumber(2)) return LuaTableReply(L, false, "2nd argment is must number");
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "1st argment is must number");
  if (CChampionMonsterMgr* mgr = GetInstance()) mgr->AddEffect(args.ToInt(1), args.ToInt(2));
  return LuaTableGood(L);
}
