#include "mode/packets/skill_use_packets.h"

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/packets/skill_use_effects.h"
#include "platform/byte_reader.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_option_switches.h"
#include "session/session_queries.h"
#include "ui/game_requests.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/skill_unit.h"

namespace {

using namespace mappk;

// Skills whose target field is a map cell (x in the high half, y in the low).
constexpr int kCellSkills[] = {12, 18, 21, 70, 79, 83, 85, 89, 110, 478, 723, 733, 5006, 5028, 5042};
// Skills whose target field names a ground skill unit.
constexpr int kUnitSkills[] = {124, 131, 2573};
// Skills that keep the source's state.
constexpr int kNoCasterState[] = {263, 272, 273, 371, 2327, 2328, 2329};
constexpr int kSkillLevelUncapped = 9;
constexpr int kSkillsSetAttackState[] = {249, 8220};
constexpr int kSkillsShoutTarget[] = {334, 335};
constexpr int kSkillHomunRest = 244;
constexpr int kDefaultCasterState = 7;

template <size_t N>
bool In(const int (&list)[N], int value) {
  for (int v : list)
    if (v == value) return true;
  return false;
}

}  // namespace

std::span<const PacketRoute<CSkillUsePackets>> CSkillUsePackets::Routes() {
  using C = CSkillUsePackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x011A, &C::OnSkillUse}, {0x09CB, &C::OnSkillUse}};
  return kRoutes;
}

void CSkillUsePackets::OnSkillUse(const uint8_t* p, size_t) {
  if (plat::LoadLeU16(p) == 0x09CB)
    Use(plat::LoadLeU16(p + 2), plat::LoadLeI32(p + 4), plat::LoadLeI32(p + 12), plat::LoadLeU32(p + 8), p[16]);
  else
    Use(plat::LoadLeU16(p + 2), plat::LoadLeI16(p + 4), plat::LoadLeI32(p + 10), plat::LoadLeU32(p + 6), p[14]);
}

void CSkillUsePackets::Use(uint16_t skillId, int32_t amount, int32_t sourceId, uint32_t targetField, uint8_t result) {
  const int skill = skillId;
  CGameActor* source = PlayerOrActor(m_mode, sourceId);
  if (source) {
    if (In(kSkillsSetAttackState, skill)) source->SetState(CGameActor::kStateAttack, true);
    const bool monster = CSessionIds::IsMonsterActor(source);
    int action = -1;
    if (!monster && skill != kSkillLevelUncapped) {
      const intptr_t third = In(kSkillsShoutTarget, skill) ? static_cast<intptr_t>(targetField) : amount;
      m_mode.SendMsg(kReqSkillShout, skill, reinterpret_cast<intptr_t>(source), third, 0);
    } else {
      action = MonsterSkillAction(*source, skill, true);
      if (monster) m_mode.SendMsg(kReqSkillShout, skill, reinterpret_cast<intptr_t>(source), amount, 0);
    }
    if (action == -1 && !In(kNoCasterState, skill)) {
      int effect = -1, state = kDefaultCasterState;
      SessionQueries().GetSkillUseMotion(skill, &effect, &state);
      if (source->m_state != CGameActor::kStateWalk && state == CGameActor::kStateWalk) state = kDefaultCasterState;
      source->SetState(state, true);
    }
  }
  CGameActor* target = PlayerOrActor(m_mode, static_cast<int32_t>(targetField));
  CGameActor* unit = In(kUnitSkills, skill) && m_mode.m_world ? m_mode.m_world->GetSkill<CSkill>(targetField) : nullptr;

  if (In(kCellSkills, skill)) {
    if (source) {
      float x = 0, z = 0;
      m_mode.CellToWorld(static_cast<int>(targetField >> 16), static_cast<int>(targetField & 0xFFFF), &x, &z);
      source->SetDirectionTo(x, z);
    }
  } else if (skill == 124 || skill == 131) {
    if (unit && source) source->SetDirectionTo(unit->GetPos().x, unit->GetPos().z);
  } else {
    if (skill == kSkillHomunRest && IsPlayerId(sourceId)) {
      DeleteWnd(kWndHomun);
      DeleteWnd(kWndHomunSkillList);
      SessionCompanions().ResetHomunCounters();
      SessionOptions().m_onHoUserAI = 0;
    }
    if (source && target && source != target) source->SetDirectionTo(target->GetPos().x, target->GetPos().z);
  }
  if (result == 0) return;

  int level = amount < 1 ? 1 : amount;
  if (level > 10 && skill != kSkillLevelUncapped) level = 10;
  PlaySkillUseVisuals({m_mode, skill, amount, level, sourceId, targetField, source, target, unit, PlayerActor(m_mode)});
}
