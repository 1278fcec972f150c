// The local player's actor: its messages (what the map input asks of it),
// the state change that flushes a waiting walk, turning body and head, and
// the per-step work of the held walk. The pending actions are in
// player_action.cpp.

#include "world/player.h"

#include <algorithm>
#include <cmath>

#include "3dlib/world.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "session/guild_data.h"
#include "session/login_records.h"
#include "session/session_clock.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/effect_router.h"
#include "world/game_mode_state.h"
#include "world/world_spawn.h"

namespace {

constexpr int kMsgNoMarkedTarget = 3287;  // the red line when no target is marked

constexpr uint32_t kRepeatHeadStart = 1200;  // the clocks start this far back
constexpr int kEffectPlayerAura = 164;
constexpr int kEffectDeath = 372;
constexpr int kDeathEffectFrames = 300;
constexpr int kStateChatStand = 6;
// Ground-skill objects that a plain attack can hit.
constexpr int kAttackableObjectClasses[] = {141, 143, 152, 218, 222, 230};
// Skills that stay usable while the body-state bit 1 is set.
constexpr int kSkillsWhileBit1[] = {137, 212, 529, 530, 592};
constexpr int kGroundSkillsWhileBit1[] = {137, 212, 529, 530};
// Ground skills that open a window instead of a request.
constexpr int kSkillTalkboxTrap = 125;
constexpr int kSkillGraffiti = 220;
constexpr int kMsgGroundSkillRecord = 68;

template <size_t N>
bool Contains(const int (&list)[N], int value) {
  for (int v : list)
    if (v == value) return true;
  return false;
}

uint32_t Now() { return plat::GetTickMs(); }

// Angle from (x0, z0) toward (x1, z1) in [0, 360): 0 is "north" (-z).
float AngleToward(float x0, float z0, float x1, float z1) {
  float angle = std::atan2(x1 - x0, -(z1 - z0)) / 3.141592f * 180.0f;
  if (angle < 0.0f) angle += 360.0f;
  if (angle >= 360.0f) angle -= 360.0f;
  return angle;
}

}  // namespace

bool IsAttackableObjectClass(int classId) { return Contains(kAttackableObjectClasses, classId); }

// The server's movement speed value of the player (milliseconds per cell).
static int SessionMoveSpeed() { return static_cast<int>(SessionCharacterData().params[0]); }

CPlayer::CPlayer() {
  const uint32_t now = Now();
  m_lastAttackTime = m_lastApproachTime = m_lastMoveRequestTime = now - kRepeatHeadStart;
  m_heldMoveTime = now;
}

CPlayer::~CPlayer() = default;

void CPlayer::PlaceAtStart() {
  const CGameModeState* mode = GetGameModeState();
  m_gid = SessionStatus().m_accountId;
  m_angle = static_cast<float>((SessionStatus().m_startDir + 4) * 45);
  if (mode) {
    mode->CellToWorld(SessionStatus().m_startX, SessionStatus().m_startY, &m_pos.x, &m_pos.z);
    if (mode->m_world && mode->m_world->m_attr) m_pos.y = mode->m_world->m_attr->GetHeight(m_pos.x, m_pos.z);
  }
  if (mode) mode->WorldToCell(m_pos.x, m_pos.z, &m_destCellX, &m_destCellY);
  m_moveCellX = m_destCellX;
  m_moveCellY = m_destCellY;
  m_groundCellX = m_groundCellY = 0;
  // After a map change the own emblem shows at once, before any guild packet.
  m_guildId = g_guildData.m_guildId;
  m_emblemVersion = g_guildData.m_emblemVersion;
  m_pathStep = -1;
  m_actionMode = kActionNone;
  m_pendingMove = 0;
  m_pendingMoveX = m_pendingMoveY = -1;
  SetState(kStateStand, true);
  m_moveSpeed = SessionMoveSpeed();
  const CSessionCharacterData& look = SessionCharacterData();
  const CSessionStatus& status = SessionStatus();
  const int weaponItems = (look.weapon & 0xFFFF) | static_cast<int>(static_cast<uint32_t>(look.shield) << 16);
  // The look is built under the session's condition words (the riding and
  // costume bits choose the body); the words go back for the state change
  // below, which turns them into overlays, colours and hiding.
  const int keptBody = m_bodyState, keptHealth = m_healthState;
  const uint32_t keptOptions = m_options;
  m_bodyState = status.m_playerState;
  m_options = static_cast<uint32_t>(status.m_bodyState);
  m_healthState = status.m_healthState;
  // The costume comes first: the body and its palette are named with it.
  SetCostume(look.bodyStyle, false);
  SetAppearanceEx(status.GetDisplayJob(), status.m_sex, status.m_hairStyle, weaponItems, look.headBottom, look.headTop,
                  look.headMid, status.m_hairColor, look.bodyPalette, status.m_bodyState);
  m_bodyState = keptBody;
  m_options = keptOptions;
  m_healthState = keptHealth;
  SetRobe(status.m_robeView, false);
  SetOptionState(status.m_playerState, static_cast<uint32_t>(status.m_bodyState), status.m_healthState, false);
  // Effect 164 starts with the first step: the world lists the player only
  // after it is made, and an effect must come after its owner in that list.
  m_startEffectDue = 1;
}

int CPlayer::Request(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) const {
  CGameModeState* mode = GetGameModeState();
  return mode ? mode->SendRequest(code, a1, a2, a3, a4) : 0;
}

bool CPlayer::IsBlocked() const { return m_state == kStateRest || CSessionIds::IsBodyStateBit1(m_bodyState); }

void CPlayer::PlayerCell(int* x, int* y) const {
  *x = *y = 0;
  if (const CGameModeState* mode = GetGameModeState()) mode->WorldToCell(m_pos.x, m_pos.z, x, y);
}

bool CPlayer::OnDestCell() const {
  int x = 0, y = 0;
  PlayerCell(&x, &y);
  return x == m_destCellX && y == m_destCellY;
}

bool CPlayer::OnProcess() {
  if (m_startEffectDue) {
    m_startEffectDue = 0;
    SendMsg(nullptr, kMsgRemoveEffect, kEffectPlayerAura, 0, 0, 0);
    LaunchEffect(kEffectPlayerAura);
    if (g_statusRefreshCounter >= 2) RefreshStatusEffects();
  }
  // The held walk starts locally once half a round trip has passed without
  // the server's answer.
  if (m_heldMove) {
    const uint32_t now = Now();
    const auto halfTrip = static_cast<uint32_t>(std::max(0, SessionClock().AveragePing()) / 2);
    if (now - m_heldMoveTime > halfTrip) {
      ActorPathRecord record;
      record.moveStartTime = static_cast<int32_t>(SessionClock().GetServerTick());
      if (const CGameModeState* mode = GetGameModeState())
        mode->WorldToCellFine(m_pos.x, m_pos.z, &record.startX, &record.startY, &record.subX, &record.subY);
      record.endX = m_destCellX;
      record.endY = m_destCellY;
      SendMsg(nullptr, kActorMsgWalkPath, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    }
  }
  ProcessAction();
  CPc::OnProcess();
  return true;  // the world's player stays until the world goes
}

void CPlayer::WalkAlong(const ActorPathRecord& record) {
  m_heldMove = 0;
  m_pathStartTime = static_cast<uint32_t>(record.moveStartTime);
  const int speed = SessionMoveSpeed();
  bool found = FindPath(record.startX, record.startY, record.subX, record.subY, record.endX, record.endY, speed);
  const bool first = found;
  if (!found) {
    // The server's start cell may lie behind us: walk from where we stand.
    int x = 0, y = 0, sx = 8, sy = 8;
    if (const CGameModeState* mode = GetGameModeState()) mode->WorldToCellFine(m_pos.x, m_pos.z, &x, &y, &sx, &sy);
    found = FindPath(x, y, sx, sy, record.endX, record.endY, speed);
  }
  if (!found) return;
  m_destCellX = m_moveCellX = record.endX;
  m_destCellY = m_moveCellY = record.endY;
  SetState(kStateWalk, true);
  if (first) m_pathStep = 0;
}

int CPlayer::DirectionTo(float x, float z, float* directionAngle) const {
  const float angle = AngleToward(m_pos.x, m_pos.z, x, z);
  const int index = ((static_cast<int>(angle + 22.5f) + 180) / 45) % 8;
  *directionAngle = static_cast<float>((index + 4) * 45);
  return index;
}

void CPlayer::TurnToCell(int x, int y) {
  const CGameModeState* mode = GetGameModeState();
  if (!mode) return;
  float wx = 0, wz = 0;
  mode->CellToWorld(x, y, &wx, &wz);
  float g = 0;
  DirectionTo(wx, wz, &g);
  if (g >= 360.0f) g -= 360.0f;
  int d = static_cast<int>(m_angle - g);
  if (d < 0) d += 360;
  const int h = ((d / 45) % 8 + 8) % 8;
  const auto wrap = [](float a) { return a >= 360.0f ? a - 360.0f : a < 0.0f ? a + 360.0f : a; };
  switch (h) {
    case 0:
    case 4:
      m_headFacing = 0;
      m_angle = g;
      break;
    case 1:
      if (m_headFacing == 1) {
        m_headFacing = 0;
        m_angle = g;
      } else {
        m_headFacing = 1;
      }
      break;
    case 2:
    case 3:
      m_headFacing = 1;
      m_angle = wrap(g + 45.0f);
      break;
    case 7:
      if (m_headFacing == 2) {
        m_headFacing = 0;
        m_angle = g;
      } else {
        m_headFacing = 2;
      }
      break;
    default:  // 5, 6
      m_headFacing = 2;
      m_angle = wrap(g - 45.0f);
      break;
  }
  m_curMotion = m_headFacing;
  // The body snaps to its direction; the request carries that direction.
  const int direction = (static_cast<int>(std::lround(m_angle / 45.0f)) + 4) % 8;
  m_angle = static_cast<float>(((direction + 4) % 8) * 45);
  Request(kReqTurn, direction, m_headFacing);
}

void CPlayer::LaunchUiHiddenEffect() { m_uiHiddenEffect = LaunchEffect(kUiHiddenEffectId); }

int CPlayer::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  // The effect's end is the player's news too: the pointer must not outlive it.
  if (msg == kMsgEffectEnded && m_uiHiddenEffect) {
    IEffectRouter* router = GetEffectRouter();
    if (router && sender && router->AsObjectEffect(sender) == m_uiHiddenEffect) m_uiHiddenEffect = nullptr;
  }
  switch (msg) {
    case kActorMsgWalkPath:
      if (const auto* record = reinterpret_cast<const ActorPathRecord*>(p1)) WalkAlong(*record);
      return 0;
    case kActorMsgStand:
      SetState(kStateStand, true);
      return 0;
    case kActorMsgHoldWalk:
      m_heldMove = 1;
      m_heldMoveTime = Now();
      m_destCellX = static_cast<int>(p1);
      m_destCellY = static_cast<int>(p2);
      return 0;
    case kActorMsgAttackActor: {
      if (IsBlocked()) return 0;
      const CGameActor* target = FindActorById(static_cast<int>(p1));
      if (!target) return 0;
      m_actionTargetId = static_cast<int>(p1);
      m_actionMode = target->m_moveSpeed > 4 * m_moveSpeed / 3 ? kActionChase : kActionAttack;
      m_actionSent = 0;
      m_holdState = static_cast<int>(p2);
      m_attackCount = 0;
      return 0;
    }
    case kActorMsgCancelAction:
      m_actionSent = 0;
      m_actionMode = kActionNone;
      Request(kReqActorHold, 0);
      return 0;
    case kActorMsgAttackReleased:
      if (m_actionMode == kActionAttack || m_actionMode == kActionChase) {
        if (m_holdState != 0) m_holdState = 2;
        if (m_attackCount > 0) {
          SendMsg(this, kActorMsgCancelAction, 0, 0, 0, 0);
          Request(kReqStopAttack);
        }
      } else if (m_actionMode == kActionSkillOnActor) {
        Request(kReqActorHold, 0);
      }
      return 0;
    case kActorMsgTurnTo:
      if (m_state == kStateStand || m_state == kStateHit || m_state == kStateRest)
        TurnToCell(static_cast<int>(p1), static_cast<int>(p2));
      return 0;
    case kActorMsgWalkToCell:
      SendMsg(this, kActorMsgCancelAction, 0, 0, 0, 0);
      if (m_state == kStateAttack || m_state == kStateAction || m_state == kStateRest) {
        m_pendingMove = 1;
        m_pendingMoveX = static_cast<int>(p1);
        m_pendingMoveY = static_cast<int>(p2);
      } else {
        m_pendingMove = 0;
        m_pendingMoveX = m_pendingMoveY = -1;
        SendMsg(this, kActorMsgWalkRequest, p1, p2, 0, 0);
      }
      return 0;
    case kActorMsgPickUp:
      if (IsBlocked()) return 0;
      m_actionMode = kActionPickUp;
      m_actionTargetId = static_cast<int>(p1);
      return 0;
    case kActorMsgSingleAttack:
      Request(kReqAction, kActionRequestAttack, IsAttackableObjectClass(static_cast<int>(p2)) ? p1 : m_actionTargetId);
      return 0;
    case kActorMsgStandToggle:
    case kActorMsgSitToggle:
      if (CSessionIds::IsBodyStateBit1(m_bodyState)) return 0;
      if (m_state == kStateStand)
        Request(kReqAction, kActionRequestSit, m_actionTargetId);
      else if (m_state == kStateRest)
        Request(kReqAction, kActionRequestStand, m_actionTargetId);
      return 0;
    case kActorMsgContinuousAttack: {
      if (IsAttackableObjectClass(static_cast<int>(p2))) {
        Request(kReqAction, kActionRequestContinuous, p1);
        return 0;
      }
      const CGameActor* target = FindActorById(m_actionTargetId);
      if (!target || target->m_objectType != kKindPet) Request(kReqAction, kActionRequestContinuous, m_actionTargetId);
      return 0;
    }
    case kActorMsgSkillOnActor:
      if (m_state == kStateRest) return 0;
      if (CSessionIds::IsBodyStateBit1(m_bodyState) && !Contains(kSkillsWhileBit1, static_cast<int>(p2))) return 0;
      m_actionMode = kActionSkillOnActor;
      m_actionTargetId = static_cast<int>(p1);
      m_skillId = static_cast<int>(p2);
      return 0;
    case kActorMsgCastSkill:
      Request(kReqSkillOnActor, m_skillId, m_actionTargetId, m_skillLevel);
      return 0;
    case kActorMsgAttackToggle:
      if (IsBlocked()) return 0;
      m_actionMode = m_actionMode == kActionAttack ? kActionChase : kActionAttack;
      m_lastApproachTime = Now() - kRepeatHeadStart;
      m_actionTargetId = static_cast<int>(p1);
      m_actionSent = m_attackCount = 0;
      m_destCellX = m_destCellY = -1;
      return 0;
    case kActorMsgSkillOnCell:
      if (m_state == kStateRest) return 0;
      if (CSessionIds::IsBodyStateBit1(m_bodyState) && !Contains(kGroundSkillsWhileBit1, static_cast<int>(p1)))
        return 0;
      m_actionMode = kActionSkillOnCell;
      m_skillId = static_cast<int>(p1);
      m_groundCellX = static_cast<int>(p2);
      m_groundCellY = static_cast<int>(p3);
      m_actionTargetId = 0;
      return 0;
    case kActorMsgCastGroundSkill: {
      // A homunculus ground skill goes where the player marked a target.
      const CGameModeState* mode = GetGameModeState();
      if (SessionCompanions().m_homunId != -1 && CSessionIds::IsHomunSkill(m_skillId) && mode && mode->m_world &&
          mode->m_world->GetMarkedTargets().empty()) {
        ShowChatLine(GetMsgStr(kMsgNoMarkedTarget), kChatRed);
        return 0;
      }
      PlayerGroundSkill record{m_skillId, m_groundCellX, m_groundCellY, m_skillLevel};
      if (m_skillId == kSkillTalkboxTrap || m_skillId == kSkillGraffiti) {
        const int id = m_skillId == kSkillTalkboxTrap ? kWndTalkboxTrapInput : kWndGraffitiText;
        if (UIWindow* window = MakeWnd(id))
          window->SendMsg(nullptr, kMsgGroundSkillRecord, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
        return 0;
      }
      Request(kReqSkillOnCell, reinterpret_cast<intptr_t>(&record));
      return 0;
    }
    case kActorMsgSkillLevel:
      m_skillLevel = static_cast<int>(p1);
      return 0;
    case kActorMsgWalkRequest: {
      const uint32_t now = Now();
      if (now - m_lastMoveRequestTime < kWalkRequestMs) return 0;
      m_lastMoveRequestTime = now;
      Request(kReqWalk, p1, p2);
      return 0;
    }
    case kActorMsgSkillOnObject: {
      if (IsBlocked()) return 0;
      const auto* aim = reinterpret_cast<const PlayerSkillAim*>(p2);
      m_actionMode = kActionSkillOnObject;
      m_skillId = aim ? aim->skillId : 0;
      m_skillLevel = aim ? aim->level : 0;
      m_actionTargetId = static_cast<int>(p1);
      return 0;
    }
    case kActorMsgClearPath:
      m_path.Clear();
      return 0;
    default:
      return CPc::SendMsg(sender, msg, p1, p2, p3, p4);
  }
}

void CPlayer::SetState(int state, bool flag) {
  if (m_state == kStateDead) return;
  if (state != kStateWalk) m_destCellX = m_destCellY = -1;
  if (m_pendingMove && (m_state == kStateAttack || m_state == kStateAction || m_state == kStateChatStand)) {
    const int x = m_pendingMoveX, y = m_pendingMoveY;
    m_pendingMove = 0;
    m_pendingMoveX = m_pendingMoveY = -1;
    SendMsg(this, kActorMsgWalkRequest, x, y, 0, 0);
  }
  if (state == kStateDead) {
    Request(kReqHideMarker, 0);
    if (CWorld* world = RunningWorld()) LaunchEffectAt(*world, m_pos, kEffectDeath, kDeathEffectFrames, 0.0f);
  }
  CPc::SetState(state, flag);
}
