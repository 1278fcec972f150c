// The player's pending action, one step per logic tick: walk toward the
// target until it is in reach, then send the action's request once. Reach is
// range x 5 + 5.5 world units (a cell is 5 units); a vanished target ends the
// action.

#include <algorithm>
#include <cmath>

#include "3dlib/world.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/session_status.h"
#include "ui/game_requests.h"
#include "world/actor_msgs.h"
#include "world/game_mode_state.h"
#include "world/mode_picking.h"
#include "world/player.h"

namespace {

constexpr float kCellUnits = 5.0f;
constexpr float kReachSlack = 5.5f;
constexpr float kLargeTargetSize = 20.0f;
constexpr int kSkillNoRangeFloor = 124;
constexpr int kChaseObjectClasses[] = {141, 143, 152};

bool InReach(float distance, int range) { return distance <= static_cast<float>(range) * kCellUnits + kReachSlack; }

int AttackRange() { return SessionStatus().Numbers().attackRange; }

// States in which the player may start an action of each kind.
bool CanAttackIn(int job, int state) {
  const bool base = state == 0 || state == 1 || state == 4;
  if (job == 16 || job == 4017 || job == 4039) return base || state == 7 || state == 8;
  if ((job >= 4046 && job <= 4242) || job == 24 || job == 25) return base || state == 7 || state == 8 || state >= 16;
  return base;
}
bool CanCastIn(int state) { return state == 0 || state == 1 || state == 4 || state >= 16; }

float AngleToward(float x0, float z0, float x1, float z1) {
  float angle = std::atan2(x1 - x0, -(z1 - z0)) / 3.141592f * 180.0f;
  if (angle < 0.0f) angle += 360.0f;
  return angle >= 360.0f ? angle - 360.0f : angle;
}

}  // namespace

float CPlayer::GetEffectiveDistance(const CGameActor& target) const {
  const C3dVector p = target.GetPos();
  float distance = GetDistance3(p.x, p.y, p.z);
  if (target.m_modelKind == 1) {
    distance -= kLargeTargetSize;
  } else {
    const int size = const_cast<CGameActor&>(target).GetNpcLocationRadius();
    if (size > 0) distance -= static_cast<float>((size + 1) * 4);
  }
  return std::max(0.0f, distance);
}

void CPlayer::AdjustTargetCell(const CGameActor& target, int* x, int* y) const {
  const int s = target.m_modelKind == 1 ? 5 : const_cast<CGameActor&>(target).GetNpcLocationRadius();
  if (s == 0) return;
  const C3dVector p = target.GetPos();
  const float a = AngleToward(m_pos.x, m_pos.z, p.x, p.z);
  if (a < 25.0f || a >= 340.0f) {
    *y += s;
  } else if (a < 70.0f) {
    *x += s, *y += s;
  } else if (a < 115.0f) {
    *x += s;
  } else if (a < 160.0f) {
    *x += s, *y -= s;
  } else if (a < 205.0f) {
    *y -= s;
  } else if (a < 250.0f) {
    *x -= s, *y += s;
  } else if (a < 295.0f) {
    *x -= s;
  } else {
    *x -= s, *y -= s;
  }
}

void CPlayer::ApproachCell(int x, int y) {
  m_destCellX = x;
  m_destCellY = y;
  SendMsg(this, kActorMsgWalkRequest, x, y, 0, 0);
}

void CPlayer::ProcessAction() {
  switch (m_actionMode) {
    case kActionAttack:
    case kActionChase:
      ProcessAttack();
      break;
    case kActionPickUp:
      ProcessPickUp();
      break;
    case kActionSkillOnActor:
      ProcessSkillOnActor();
      break;
    case kActionSkillOnCell:
      ProcessSkillOnCell();
      break;
    case kActionSkillOnObject:
      ProcessSkillOnObject();
      break;
    default:
      break;
  }
}

void CPlayer::ProcessAttack() {
  CGameActor* target = FindActorById(m_actionTargetId);
  if (!target) {
    SendMsg(this, kActorMsgCancelAction, 0, 0, 0, 0);
    return;
  }
  if (target->m_state == kStateDead || !CanAttackIn(GetDisplayJob(), m_state)) return;
  const CGameModeState* mode = GetGameModeState();
  const uint32_t now = plat::GetTickMs();
  if (InReach(GetEffectiveDistance(*target), AttackRange()) || OnDestCell()) {
    if (m_holdState == 2) SendMsg(this, kActorMsgCancelAction, 0, 0, 0, 0);
    if (m_actionSent || now - m_lastAttackTime < kAttackRepeatMs) return;
    ++m_attackCount;
    m_lastAttackTime = now;
    m_actionSent = 1;
    SendMsg(this, m_holdState == 2 ? kActorMsgSingleAttack : kActorMsgContinuousAttack, m_actionTargetId, target->m_job,
            0, 0);
    return;
  }
  if (!mode) return;
  C3dVector aim = target->GetPos();
  if (m_actionMode == kActionAttack) {
    int cx = 0, cy = 0;
    mode->WorldToCell(aim.x, aim.z, &cx, &cy);
    mode->CellToWorld(cx, cy, &aim.x, &aim.z);
  }
  int x = 0, y = 0;
  mode->GetCellInRange(m_pos.x, m_pos.z, aim.x, aim.z, &x, &y, AttackRange());
  const uint32_t interval = m_actionMode == kActionChase ? kChaseApproachMs : kApproachMs;
  if ((x == m_destCellX && y == m_destCellY) || m_state == kStateAttack || m_actionSent ||
      now - m_lastApproachTime < interval)
    return;
  m_lastApproachTime = now;
  ApproachCell(x, y);
}

void CPlayer::ProcessSkillOnActor() {
  const bool self = m_actionTargetId == SessionStatus().m_accountId;
  CGameActor* target = self ? this : FindActorById(m_actionTargetId);
  if (!target) {
    SendMsg(this, kActorMsgCancelAction, 0, 0, 0, 0);
    return;
  }
  const CGameModeState* mode = GetGameModeState();
  if (!mode || !CanCastIn(m_state)) return;
  const int range = mode->GetSkillRange(m_skillId, m_skillLevel);
  if (InReach(GetEffectiveDistance(*target), range) || OnDestCell()) {
    SendMsg(this, kActorMsgCastSkill, 0, 0, 0, 0);
    SendMsg(this, kActorMsgCancelAction, 0, 0, 0, 0);
    return;
  }
  const C3dVector aim = target->GetPos();
  int x = 0, y = 0;
  mode->GetCellInRange(m_pos.x, m_pos.z, aim.x, aim.z, &x, &y, range);
  if ((x == m_destCellX && y == m_destCellY) || m_state == kStateAttack) return;
  m_destCellX = x;
  m_destCellY = y;
  AdjustTargetCell(*target, &x, &y);
  SendMsg(this, kActorMsgWalkRequest, x, y, 0, 0);
}

void CPlayer::ProcessSkillOnCell() {
  const CGameModeState* mode = GetGameModeState();
  if (!mode || !CanCastIn(m_state)) return;
  const int range = mode->GetSkillRange(m_skillId, m_skillLevel);
  float cx = 0, cz = 0;
  mode->CellToWorld(m_groundCellX, m_groundCellY, &cx, &cz);
  if (InReach(GetDistance(cx, cz), range) || OnDestCell()) {
    SendMsg(this, kActorMsgCastGroundSkill, 0, 0, 0, 0);
    SendMsg(this, kActorMsgCancelAction, 0, 0, 0, 0);
    return;
  }
  int x = 0, y = 0;
  mode->GetCellInRange(m_pos.x, m_pos.z, cx, cz, &x, &y, range);
  if ((x == m_destCellX && y == m_destCellY) || m_state == kStateAttack) return;
  ApproachCell(x, y);
}

void CPlayer::ProcessPickUp() {
  CGameModeState* mode = GetGameModeState();
  const CGameObject* item =
      mode && mode->m_world ? mode->m_world->FindItem(static_cast<uint32_t>(m_actionTargetId)) : nullptr;
  if (!item) {
    SendMsg(this, kActorMsgCancelAction, 0, 0, 0, 0);
    return;
  }
  if (m_state != kStateStand && m_state < 16) return;
  int px = 0, py = 0, ix = 0, iy = 0;
  PlayerCell(&px, &py);
  const C3dVector at = item->GetPos();
  mode->WorldToCell(at.x, at.z, &ix, &iy);
  int ax = ix, ay = iy;
  mode->GetAdjacentWalkableCell(&px, &py, &ax, &ay);
  if (std::abs(px - ix) <= 1 && std::abs(py - iy) <= 1) {
    SendMsg(this, kActorMsgTurnTo, ax, ay, 0, 0);
    if (!mode->Picking().IsPickupPending(m_actionTargetId)) {
      mode->Picking().PushPickupRequest(m_actionTargetId);
      Request(kReqPickUp, m_actionTargetId);
    }
    SendMsg(this, kActorMsgCancelAction, 0, 0, 0, 0);
    return;
  }
  if (ax == m_destCellX && ay == m_destCellY) return;
  ApproachCell(ax, ay);
}

void CPlayer::ProcessSkillOnObject() {
  const CGameModeState* mode = GetGameModeState();
  const auto* object =
      mode && mode->m_world
          ? dynamic_cast<const CRenderObject*>(mode->m_world->FindSkill(static_cast<uint32_t>(m_actionTargetId)))
          : nullptr;
  if (!object) {
    SendMsg(this, kActorMsgCancelAction, 0, 0, 0, 0);
    return;
  }
  int range = mode->GetSkillRange(m_skillId, m_skillLevel);
  if (Request(kReqSkillTargeting) == 0 && range < 5 && m_skillId != kSkillNoRangeFloor)
    range = std::max(5, AttackRange());
  if (!CanCastIn(m_state)) return;
  int ox = 0, oy = 0;
  float cx = 0, cz = 0;
  mode->WorldToCell(object->m_pos.x, object->m_pos.z, &ox, &oy);
  mode->CellToWorld(ox, oy, &cx, &cz);
  const int objectClass = object->m_job;
  if (InReach(GetDistance(cx, cz), range) || OnDestCell()) {
    if (IsAttackableObjectClass(objectClass) && m_skillId == 0) {
      SendMsg(this, kActorMsgSingleAttack, m_actionTargetId, objectClass, 0, 0);
      return;
    }
    SendMsg(this, kActorMsgCastSkill, 0, 0, 0, 0);
    SendMsg(this, kActorMsgCancelAction, 0, 0, 0, 0);
    return;
  }
  int x = 0, y = 0;
  mode->GetCellInRange(m_pos.x, m_pos.z, cx, cz, &x, &y, range);
  if (x == m_destCellX && y == m_destCellY) return;
  if (m_state == kStateAttack && std::find(std::begin(kChaseObjectClasses), std::end(kChaseObjectClasses),
                                           objectClass) == std::end(kChaseObjectClasses))
    return;
  ApproachCell(x, y);
}
