// The actor messages that give an actor its identity, place and movement and
// end its life: the appear records (3, 4, 5, 6, 122, 123), the walks (0, 19,
// 144), the placement (61), death (12, 28), standing up again (98) and
// leaving the server (99).

#include <cmath>

#include "3dlib/world.h"
#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "session/session_clock.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/actor_msgs.h"
#include "world/actor_placed_hook.h"
#include "world/actor_records.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/mode_requests.h"

namespace {

constexpr int kArrivalEffect = 344;   // message 4 with appearance mode 2
constexpr int kDashEffect = 166;      // message 144 on player jobs
constexpr int kDashEffectTint = 243;  // its parameters: (0xFFFF, 243, 100)
constexpr int kGuildFlagJob = 722;    // takes the guild pair when it appears standing
constexpr uint32_t kHalfTransparent = 0x44FFFFFFu;
constexpr int kHidingBit6 = 1 << 6;
constexpr int kReplayFinished = 6;  // the replay state of a playback at its start
// A dying monster's id moves out of the way of a new actor with the same id.
constexpr int kDeadIdBase = 100000;
constexpr int kDashSpeed = 15;
constexpr int kDashMotion = 7;

bool IsMonsterJob(int job) { return (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999); }

uint32_t ServerTick() { return SessionClock().GetServerTick(); }

bool IsCompanionKind(uint8_t kind) {
  return kind == CGameActor::kKindHomun || kind == CGameActor::kKindMerc || kind == CGameActor::kKindCompanion4;
}

void DeleteWindowIfOpen(int id) { DeleteWnd(id); }

void ClearPendingMove(std::array<int32_t, 3>& move) {
  if (move[2] != 0) move = {};
}

}  // namespace

void CGameActor::ClearCompanionPendingMoves() {
  ClearPendingMove(SessionCompanions().HomunPendingMove());
  ClearPendingMove(SessionCompanions().MercPendingMove());
}

void CGameActor::PlaceInCell(int cellX, int cellY, int subX, int subY) {
  const CGameModeState* state = GetGameModeState();
  const C3dAttr* grid = state && state->m_world ? state->m_world->m_attr : nullptr;
  if (!state || !grid) return;
  state->CellToWorld(cellX, cellY, &m_pos.x, &m_pos.z);
  const float step = static_cast<float>(grid->m_cellSize) / 16.0f;
  m_pos.x += step * static_cast<float>(subX - 8);
  m_pos.z += step * static_cast<float>(subY - 8);
  m_pos.y = grid->GetHeight(m_pos.x, m_pos.z);
}

void CGameActor::OnAppearMsg(int msg, intptr_t p1, intptr_t p2) {
  if (msg == kActorMsgReappear || msg == kActorMsgAppear) {
    auto* record = reinterpret_cast<StandingAppearRecord*>(p1);
    if (!record) return;
    if (IsCompanionKind(m_objectType)) m_ownerValue = record->ownerValue;
    if (m_objectType == 0) m_charId = record->ownerValue;
    if (msg == kActorMsgAppear) {
      SetGid(record->gid);
      record->job = GetMountedJob(record->job, record->options);
      SetJobAndSex(record->job, record->sex, 0);
    }
    PlaceInCell(record->cellX, record->cellY, 8, 8);
    m_angle = static_cast<float>((record->dir + 4) * 45);
    for (int i = 0; i < 3; ++i) m_appearance[static_cast<size_t>(i)] = record->appearance[i];
    m_moveCellX = record->cellX;
    m_moveCellY = record->cellY;
    if (msg == kActorMsgAppear) {
      m_moveSpeed = record->speed;
      SetMoveSpeed(record->speed);
    }
    SetOptionState(record->bodyState, static_cast<uint32_t>(record->options), record->healthState, false);
    if (msg == kActorMsgReappear) {
      SetState(kStateStand, true);
      SetGuildEmblem(record->guildId, record->emblemVersion);
      return;
    }
    // Outside a replay's start every newcomer stands; the replay restores the
    // recorded stance.
    int state = kStateStand;
    const CReplayMgr* replay = CReplayMgr::GetInstance();
    if (replay && replay->GetState() == kReplayFinished)
      state = record->stance == 1 ? kStateDead : record->stance == 2 ? kStateRest : kStateStand;
    SetState(state, true);
    m_stateValue4 = record->stateValue4;
    if (record->job == kGuildFlagJob) SetGuildEmblem(record->guildId, record->emblemVersion);
    SetMarkValues(record->marks[0], record->marks[1]);
    if (p2 == 1) m_argb = kHalfTransparent;
    if (p2 == 2 && !(record->options & kHidingBit6)) LaunchEffect(kArrivalEffect);
    return;
  }

  // A moving actor: new (6, 122) or known (5, 123).
  auto* record = reinterpret_cast<MovingAppearRecord*>(p1);
  if (!record) return;
  const bool isNew = msg == kActorMsgAppearMoving || msg == kActorMsgAppearMoving2;
  if (IsCompanionKind(m_objectType)) m_ownerValue = record->ownerValue;
  if (m_objectType == 0) m_charId = record->ownerValue;
  if (isNew) SetGid(record->gid);
  record->job = GetMountedJob(record->job, record->options);
  m_appearance[2] = record->head;
  SetJobAndSex(record->job, record->sex, isNew ? 0 : 1);
  SetOptionState(record->bodyState, static_cast<uint32_t>(record->options), record->healthState, false);
  m_stateValue4 = record->stateValue4;
  SetGuildEmblem(record->guildId, record->emblemVersion);
  SetMarkValues(record->marks[0], record->marks[1]);
  m_moveSpeed = record->speed;
  SetMoveSpeed(record->speed);
  m_pathStartTime = static_cast<uint32_t>(record->moveStartTime);
  if (isNew) PlaceInCell(record->startX, record->startY, record->subX, record->subY);
  if (FindPath(record->startX, record->startY, record->subX, record->subY, record->endX, record->endY, record->speed)) {
    m_moveCellX = record->endX;
    m_moveCellY = record->endY;
    SetState(kStateWalk, true);
    m_pathStep = 0;
  } else if (isNew) {
    SetState(kStateStand, true);
  }
}

void CGameActor::OnMoveMsg(int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  switch (msg) {
    case kActorMsgWalkPath: {
      const auto* record = reinterpret_cast<const ActorPathRecord*>(p1);
      if (!record) return;
      m_pathStartTime = static_cast<uint32_t>(record->moveStartTime);
      if (FindPath(record->startX, record->startY, record->subX, record->subY, record->endX, record->endY,
                   m_moveSpeed)) {
        m_moveCellX = record->endX;
        m_moveCellY = record->endY;
        SetState(kStateWalk, true);
        m_pathStep = 0;
      } else {
        SetState(kStateStand, true);
      }
      return;
    }
    case kActorMsgWalkTo: {
      const CGameModeState* state = GetGameModeState();
      if (!state) return;
      const int toX = static_cast<int>(p1), toY = static_cast<int>(p2);
      const bool stateFlag = p4 == 0;
      m_pathStartTime = ServerTick();
      int cellX = 0, cellY = 0, subX = 8, subY = 8;
      state->WorldToCellFine(m_pos.x, m_pos.z, &cellX, &cellY, &subX, &subY);
      const int speed = p3 != 0 ? static_cast<int>(p3) : m_keepPoseWhileMoving ? 55 : 2;
      if (FindPath(cellX, cellY, subX, subY, toX, toY, speed)) {
        m_moveCellX = toX;
        m_moveCellY = toY;
        PlaceInCell(toX, toY, 8, 8);
        UnregisterPos();
        SetState(kStateWalk, stateFlag);
        m_pathStep = 0;
        if (p3 == 0) {
          m_lockDirection = 1;
        } else {
          m_lockDirection = 0;
          m_holdMotion = true;
        }
      } else {
        ClearCompanionPendingMoves();
        SetState(kStateStand, stateFlag);
      }
      return;
    }
    case kActorMsgPlace: {
      const CGameModeState* state = GetGameModeState();
      if (!state || !state->m_world || !state->m_world->m_attr) return;
      m_moveCellX = static_cast<int>(p1);
      m_moveCellY = static_cast<int>(p2);
      state->CellToWorld(m_moveCellX, m_moveCellY, &m_pos.x, &m_pos.z);
      return;
    }
    case kActorMsgDash: {
      if (IsPcJob(GetDisplayJob())) {
        if (CTolvEffect* effect = LaunchEffect(kDashEffect)) {
          IEffectRouter* router = GetEffectRouter();
          if (CGameObject* object = router ? router->AsGameObject(effect) : nullptr)
            object->SendMsg(this, kActorMsgEffectParam, 0xFFFF, kDashEffectTint, 100, 0);
        }
        // A running fallen-angel animation shows at the cell dashed to, at
        // the height the actor has before it moves.
        if (const CGameModeState* state = GetGameModeState()) {
          float x = m_pos.x, z = m_pos.z;
          state->CellToWorld(static_cast<int>(p1), static_cast<int>(p2), &x, &z);
          NotifyActorPlaced(static_cast<int>(m_gid), x, m_pos.y, z);
        }
      }
      SendMsg(nullptr, kActorMsgWalkTo, p1, p2, kDashSpeed, 0);
      // Only the sprite clock restarts: a model actor's own SetAction would
      // switch it to another animation and overwrite the walking state.
      CRenderObject::SetAction(m_baseAction, 0, 1);
      m_curMotion = kDashMotion;
      m_holdMotion = true;
      return;
    }
    default:
      return;
  }
}

void CGameActor::OnLifeMsg(int msg) {
  switch (msg) {
    case kActorMsgDieNow:
      if (m_state != kStateDead) SetState(kStateDead, true);
      return;
    case kActorMsgDie: {
      if (SessionCompanions().IsHomunActor(m_gid)) {
        DeleteWindowIfOpen(kWndHomun);
        DeleteWindowIfOpen(kWndHomunSkillList);
        SessionCompanions().ResetHomunCounters();
        SessionCompanions().HomunActive() = 0;
      }
      if (SessionCompanions().IsMercActor(m_gid)) {
        DeleteWindowIfOpen(kWndMerc);
        DeleteWindowIfOpen(kWndMercSkillList);
        SessionCompanions().ResetMercCounters();
        SessionCompanions().MercActive() = 0;
        return;
      }
      const int job = GetDisplayJob();
      if (IsMonsterJob(job) || m_objectType == kKindMerc || CSessionIds::IsHomunJob(job)) SetGid(kDeadIdBase - m_gid);
      if (!m_hitQueue.empty() && !IsPcJob(job)) {
        m_pendingDeath = 1;
        return;
      }
      if (m_state != kStateDead) SetState(kStateDead, true);
      return;
    }
    case kActorMsgStandUp:
      // The state operation never leaves the dead state: write it directly.
      m_state = kStateStand;
      m_altDepth = false;
      m_isPickable = true;
      if (CGameModeState* state = GetGameModeState()) state->PendingRequests().m_bItemUsePending = 0;
      SetState(kStateStand, true);
      return;
    case kActorMsgLeave:
      BeginVanish();
      return;
    default:
      return;
  }
}

namespace {
ActorPlacedHook g_actorPlacedHook = nullptr;
}  // namespace

void SetActorPlacedHook(ActorPlacedHook hook) { g_actorPlacedHook = hook; }
bool HasActorPlacedHook() { return g_actorPlacedHook != nullptr; }

void NotifyActorPlaced(int actorId, float x, float y, float z) {
  if (g_actorPlacedHook) g_actorPlacedHook(actorId, x, y, z);
}
