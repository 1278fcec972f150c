// Actor states, timed motions and movement along a path.

#include <algorithm>
#include <cmath>

#include "3dlib/world.h"
#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "platform/rand.h"
#include "resource/gat_res.h"
#include "session/session_clock.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_lookups.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace {

// Effects started by some poses.
constexpr int kPoseEffect = 449;
constexpr int kSitEffectA = 445, kSitEffectB = 446, kSitEffectC = 411, kSitEffectD = 1072;
// The missile of display job 1285 when it attacks.
constexpr int kMissileJob = 1285;
constexpr float kMissileSpeed = 28.0f;

bool IsMonsterJob(int job) { return (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999); }
bool IsDoramJob(int job) { return job >= 4217 && job <= 4221; }

// No fixed operator accounts are configured: every actor's idle pose holds
// its first frame.
bool IsOperatorAccount(int) { return false; }

uint32_t ServerTick() { return SessionClock().GetServerTick(); }

float GroundHeight(float x, float z, float fallback) {
  const CGameModeState* state = GetGameModeState();
  const C3dAttr* grid = state && state->m_world ? state->m_world->m_attr : nullptr;
  return grid ? grid->GetHeight(x, z) : fallback;
}

}  // namespace

int CGameActor::GetActionBase(int state) {
  if (GetSpriteOverrideId() >= 1) {
    switch (state) {
      case 0:
        return 0;
      case 1:
        return 8;
      case 3:
        return 32;
      case 4:
        return 24;
      default:
        return 16;
    }
  }
  switch (state) {
    case 0:
      return 0;
    case 1:
      return 8;
    case 2:
    case 43:
    case 44:
      return 80;
    case 3:
      return 64;
    case 4:
      return 48;
    case 5:
    case 20:
    case 25:
      return 24;
    case 11:
      return 32;
    case 12:
    case 19:
    case 28:
    case 40:
    case 42:
    case 50:
      return 40;
    case 13: {
      const int weapon = GetWeapon();
      const bool fits = weapon >= 0 && CSessionIds::IsWeaponClassInMotionSet(GetDisplayJob(), m_sex,
                                                                             SessionLookups().GetRealWeaponId(weapon));
      return fits ? 88 : 80;
    }
    case 16:
    case 17:
    case 21:
    case 22:
    case 23:
    case 24:
    case 27:
    case 30:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 41:
    case 45:
    case 47:
    case 48:
      return 96;
    case 26: {
      const int job = GetDisplayJob();
      return job == 4049 || job == 4227 ? 88 : 40;
    }
    case 9:
    case 18:
    case 32:
    case 49:
      return 88;
    default:
      return 0;
  }
}

int CGameActor::GetDirection(float angle) {
  const CGameModeState* state = GetGameModeState();
  if (!state) return 0;
  const float r = WrapDegrees(-state->GetCameraAngle() - angle);
  const int job = GetDisplayJob();
  const bool walkOrStand = m_baseAction == 0 || m_baseAction == 8 || m_baseAction == 16;
  const bool centred = (IsPcJob(job) && walkOrStand) || (job >= 46 && job <= 999 && m_baseAction == 0) ||
                       (job >= 6018 && job <= 6052 && walkOrStand);
  if (!centred) return std::clamp(static_cast<int>(r / 45.0f), 0, 7);
  if (r < 22.5f || r > 337.5f) return 0;
  return std::clamp(static_cast<int>((r + 22.5f) / 45.0f), 0, 7);
}

void CGameActor::FaceTarget() {
  if (const CGameActor* target = FindActorById(m_targetId)) SetDirectionTo(target->m_pos.x, target->m_pos.z);
}

void CGameActor::SetState(int state, bool flag) {
  g_aiStateFlags[0] = g_aiStateFlags[1] = 0;
  if (m_state == kStateDead || m_stateLocked || state == -1) return;
  if (m_state == kStateHit && flag) {
    m_pos.x = m_slideTargetX;
    m_pos.z = m_slideTargetZ;
    m_pos.y = GroundHeight(m_pos.x, m_pos.z, m_pos.y);
  }
  const int m = GetActionBase(state);
  auto timed = [this](int ticks, int action, int start, int end, int next, int nextMotion, uint32_t ms, int loop) {
    SetSeqTicksPerStep(ticks);
    SetTimedAction(action, start, end, next, nextMotion, 1, ms, loop);
  };
  auto steps = [this](int ticks, std::initializer_list<std::pair<int, int>> pairs, uint32_t ms) {
    SetSeqTicksPerStep(ticks);
    int actions[5] = {}, motions[5] = {};
    int i = 0;
    for (const auto& [a, mo] : pairs) {
      actions[i] = a;
      motions[i] = mo;
      ++i;
    }
    SetMotionSequence(actions, motions, 1, ms, 0);
  };
  auto replaceEffects = [this](std::initializer_list<int> removed, std::initializer_list<int> launched) {
    for (int id : removed)
      for (size_t n = m_effects.size(); n > 0 && HasEffect(id); --n) SendMsg(this, kMsgRemoveEffect, id, 0, 0, 0);
    for (int id : launched) LaunchEffect(id);
  };
  constexpr int kLoop = 1;
  switch (state) {
    case 0:
      SetAction(m, 4, 0);
      if (!IsOperatorAccount(m_gid)) m_motionFinished = true;
      RegisterPos();
      break;
    case 1:
      if (!m_keepPoseWhileMoving) SetAction(m, 6, 0);
      UnregisterPos();
      break;
    case 7:
      if (m_state == kStateRest) return;
      [[fallthrough]];
    case 2:
    case 9:
      SetAction(m, 3, 1);
      FaceTarget();
      if (GetDisplayJob() == kMissileJob) LaunchMonsterMissile(m_targetId, kMissileSpeed);
      m_attackMotion = static_cast<float>(GetAttackMotion());
      RegisterPos();
      break;
    case 3:
      ClearSequences();
      m_holdMotion = false;
      if (m_bodyState == 2) {
        SendMsg(this, 59, 0, 0, 0, 0);
        SendMsg(this, 62, 0, 0, 0, 0);
      }
      m_altDepth = true;
      SetAction(m, 4, 1);
      break;
    case 4:
      if (AnySequenceOn()) return;
      if (CGameActor* target = FindActorById(m_targetId)) target->SendMsg(this, kMsgReleaseHeldB, 0, 0, 0, 0);
      SetAction(m, 5, 1);
      if (GetDisplayJob() != 230) RegisterPos();
      break;
    case 5:
      m_stateActionSet = 0;
      m_holdMotion = false;
      SetAction(m, 6, 1);
      break;
    case 11:
      SetAction(m, 6, 1);
      break;
    case 12:
      SetAction(m, 3, 1);
      RegisterPos();
      break;
    case 13:
      SetAction(IsPcJob(GetDisplayJob()) ? m : 16, 4, 1);
      m_holdMotion = true;
      break;
    case 16:
      timed(10, m, 1, 3, 0, 0, 99999999, kLoop);
      break;
    case 17:
      timed(10, m, 1, 3, m, 1, 99999999, kLoop);
      break;
    case 18:
      timed(10, m, 0, 0, m, 0, 3000, 0);
      break;
    case 19:
      steps(10, {{m, 0}, {m, 0}, {m, 0}, {m, 1}, {m, 1}}, 3000);
      if (!IsDoramJob(GetDisplayJob())) replaceEffects({kSitEffectB, kSitEffectA}, {kSitEffectA, kSitEffectC});
      break;
    case 20:
      steps(10, {{m, 1}, {m, 1}, {m, 1}, {m, 1}, {8, 5}}, 3000);
      break;
    case 21:
    case 22:
    case 23:
    case 24:
    case 25: {
      static constexpr int kFrames[] = {0, 2, 3, 4, 1};
      const int k = kFrames[state - 21];
      timed(10, m, k, k, m, k, 2000, 0);
      LaunchEffect(kPoseEffect);
      break;
    }
    case 26: {
      const int job = GetDisplayJob();
      if (job == 4049 || job == 4227)
        steps(5, {{m, 4}, {m, 5}, {m, 6}, {m, 7}, {m, 2}}, 500);
      else
        steps(4, {{m, 2}, {m, 3}, {m, 4}, {m, 4}, {m, 4}}, 500);
      break;
    }
    case 27:
      timed(10, m, 5, 5, m, 5, 3000, 0);
      break;
    case 28:
      steps(10, {{m, 0}, {m, 1}, {m, 2}, {m, 3}, {m, 4}}, 1000);
      break;
    case 30:
      timed(10, m, 1, 1, m, 1, 2000, 0);
      break;
    case 31:
      steps(5, {{80, 3}, {80, 5}, {80, 7}, {80, 8}, {80, 2}}, 500);
      break;
    case 32:
      steps(5, {{m, 4}, {m, 5}, {m, 6}, {m, 7}, {m, 2}}, 500);
      break;
    case 33:
      timed(10, m, 2, 2, m, 2, 1000, 0);
      break;
    case 34:
      timed(10, m, 3, 3, m, 3, 1000, 0);
      break;
    case 35:
      timed(6, m, 0, 1, m, 1, 500, 0);
      break;
    case 36:
      timed(6, m, 2, 5, m, 5, 1000, 0);
      break;
    case 37:
      if (plat::Rand() % 2 == 1)
        timed(10, m, 3, 3, m, 3, 500, 0);
      else
        timed(10, m, 2, 2, m, 2, 500, 0);
      break;
    case 38:
      if (plat::Rand() % 2 == 1)
        steps(6, {{m, 3}, {m, 2}, {m, 1}, {m, 0}, {m, 0}}, 1000);
      else
        timed(6, m, 0, 3, m, 3, 1000, 0);
      break;
    case 39:
    case 48:
      timed(6, m, 4, 5, m, 5, 500, 0);
      break;
    case 40:
      timed(6, m, 0, 2, m, 2, 500, 0);
      break;
    case 41:
      if (plat::Rand() % 2 == 1)
        timed(10, m, 2, 2, m, 2, 500, 0);
      else
        timed(10, m, 1, 1, m, 1, 500, 0);
      break;
    case 42:
      timed(10, m, 0, 0, m, 0, 500, 0);
      break;
    case 43:
      timed(10, m, 5, 5, m, 5, 500, 0);
      break;
    case 44:
      timed(10, m, 4, 4, m, 4, 500, 0);
      break;
    case 45:
      SetAction(m, 3, 1);
      break;
    case 46:
      SetSeqTicksPerStep(20);
      {
        const int actions[5] = {m, m, m, m, m}, motions[5] = {0, 0, 0, 1, 1};
        SetMotionSequence(actions, motions, 1, 3000, 0);
      }
      replaceEffects({kSitEffectB, kSitEffectD}, {kSitEffectD, kSitEffectC});
      break;
    case 47:
      timed(6, m, 0, 3, m, 3, 9999999, kLoop);
      break;
    case 49:
      timed(6, m, 0, 7, m, 7, 1000, 0);
      m_motionFinished = false;
      break;
    case 50:
      timed(10, m, 0, 0, m, 0, 9999999, 0);
      break;
    default:
      break;
  }
  m_curAction = GetDirection(m_angle) + m_baseAction;
  if (m_state == kStateStand || m_state == kStateRest) m_prevState = m_state;
  m_state = state == kStateAttackStored ? kStateAttack2 : state;
  m_actionStartTime = plat::GetTickMs();
}

bool CGameActor::CheckFadeOut() {
  if (m_fadeDeadline == 0) return true;
  const uint32_t now = plat::GetTickMs();
  if (plat::TimeReached(now, m_fadeDeadline)) return false;
  const uint32_t left = (m_fadeDeadline - now) / 2;
  SetArgb(static_cast<int>(std::min<uint32_t>(left, 255)), -1, -1, -1);
  return true;
}

bool CGameActor::ProcessState() {
  const uint32_t now = plat::GetTickMs();
  if (m_holdUntil != 0 && plat::TimeReached(now, m_holdUntil)) {
    m_holdMotion = false;
    m_holdUntil = 0;
  }
  if (!CheckFadeOut()) return false;
  const uint32_t t = ServerTick();
  const C3dVector before = m_pos;
  switch (m_state) {
    case kStateStand:
      if (m_playMode == 1 && m_motionFinished) {
        SetState(kStateStand, true);
      } else if (m_objectType == kKindPet && m_gid == SessionCompanions().m_petId && m_petTalkTime != 0 &&
                 now - m_petTalkTime >= 3001) {
        // The own pet's idle talk needs its fullness and intimacy, which the
        // session does not hold yet: the talk time only lapses.
        m_petTalkTime = 0;
      }
      ProcessMotion();
      break;
    case 10:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 47:
    case 48:
    case 49:
    case 50:
      m_stateActionSet = 0;
      ProcessMotion();
      break;
    case kStateWalk:
      ProcessWalk(t);
      break;
    case kStateDead: {
      ClearSequences();
      m_holdMotion = false;
      m_stateActionSet = 0;
      ProcessMotion();
      if (m_motionFinished && m_hitQueue.empty()) {
        if (CGameModeState* state = GetGameModeState()) state->SendRequest(kRequestUnregisterPos, m_gid);
        const int job = GetDisplayJob();
        if ((job >= 32 && job <= 999) || IsMonsterJob(job) || m_objectType == kKindMerc ||
            CSessionIds::IsHomunJob(job)) {
          CreateCorpse();
          return false;
        }
      }
      break;
    }
    case kStateHit: {
      m_stateActionSet = 0;
      ProcessMotion();
      const uint32_t remaining = m_actionStartTime + 200 - now;
      const int32_t step = std::max<int32_t>(static_cast<int32_t>(now - m_lastTickTime), 0);
      if (remaining != 0) {
        const float f = static_cast<float>(step) / static_cast<float>(remaining);
        m_pos.x += (m_slideTargetX - m_pos.x) * f;
        m_pos.z += (m_slideTargetZ - m_pos.z) * f;
      }
      if (m_motionFinished) {
        m_pos.x = m_slideTargetX;
        m_pos.z = m_slideTargetZ;
        SetState(kStateStand, true);
      }
      break;
    }
    case kStateAction:
    case kStateAttack2:
    case 45:
      m_stateActionSet = 0;
      [[fallthrough]];
    case kStateAttack:
    case kStateAttack3:
    case kStateAttack4:
      ProcessMotion();
      if (m_motionFinished) SetState(kStateStand, true);
      break;
    case kStateFaceTarget:
      m_stateActionSet = 0;
      ProcessMotion();
      if (m_targetId != 0 && ((now - m_actionStartTime) / 24) % 34 == 0) FaceTarget();
      break;
    case kStateCharge:
      if (!m_stateActionSet) {
        SetAction(IsPcJob(GetDisplayJob()) ? GetActionBase(kStateCharge) : 16, 4, 1);
        m_holdMotion = true;
        m_stateActionSet = 1;
      }
      if (!plat::TimeReached(now, m_gaugeEndTime)) {
        ProcessMotion();
        break;
      }
      m_holdMotion = false;
      m_stateActionSet = 0;
      SetState(kStateStand, true);
      SendMsg(this, kMsgGaugeOff, 0, 0, 0, 0);
      ProcessMotion();
      break;
    default:
      break;
  }
  m_lastTickTime = now;
  m_lastServerTick = t;
  if (m_pos.x != before.x || m_pos.z != before.z) m_pos.y = GroundHeight(m_pos.x, m_pos.z, m_pos.y);
  return true;
}

void CGameActor::ProcessWalk(uint32_t t) {
  if (m_path.IsEmpty()) return;
  const CGameModeState* state = GetGameModeState();
  const float oldX = m_pos.x, oldZ = m_pos.z;
  uint32_t arrival = 0;
  int cellX = 0, cellY = 0;
  m_pathStep = m_path.GetNextStep(t, &arrival, &cellX, &cellY);
  float targetX = m_pos.x, targetZ = m_pos.z;
  if (state) state->CellToWorld(cellX, cellY, &targetX, &targetZ);
  const int32_t span = std::max<int32_t>(static_cast<int32_t>(arrival - m_lastServerTick), 0);
  const int32_t elapsed = std::max<int32_t>(static_cast<int32_t>(t - m_lastServerTick), 0);
  if (span > 0 && elapsed > 0) {
    const float f = static_cast<float>(elapsed) / static_cast<float>(span);
    m_pos.x += (targetX - oldX) * f;
    m_pos.z += (targetZ - oldZ) * f;
  }
  const bool moved = m_pos.x != oldX || m_pos.z != oldZ;
  if (!m_lockDirection) {
    if (moved) m_angle = GetAngleBetween(oldX, oldZ, m_pos.x, m_pos.z);
    m_curAction = GetDirection(m_angle) + m_baseAction;
  }
  const float dx = m_pos.x - oldX, dz = m_pos.z - oldZ;
  m_walkedDistance += std::sqrt(dx * dx + dz * dz);
  if (!m_lockDirection) UpdateWalkMotion();
  if (m_pathStep == -1 && plat::TimeReached(t, arrival)) {
    m_pos.x = targetX;
    m_pos.z = targetZ;
    SetState(kStateStand, true);
    m_lockDirection = 0;
    m_holdMotion = false;
    if (m_keepPoseWhileMoving) {
      m_keepPoseWhileMoving = 0;
      SetTimedAction(96, 2, 2, 96, 2, 1, 3000, 0);
    }
    if (CGameModeState* mode = GetGameModeState()) mode->SetFollowTimes(0, 0);
  }
}

bool CGameActor::FindPath(int fromX, int fromY, int subX, int subY, int toX, int toY, int speed) {
  if (g_replayPlaying)
    if (CReplayMgr* replay = CReplayMgr::GetInstance())
      speed = static_cast<int>(static_cast<float>(speed) * replay->GetTimeFactor());
  if (!g_pathFinder.FindPath(m_pathStartTime, fromX, fromY, subX, subY, toX, toY, speed, &m_path)) return false;
  uint32_t last = 0;
  const uint32_t now = ServerTick();
  if (m_path.GetLastTime(&last) && !plat::TimeAfter(last, now)) {
    m_pathStartTime = now;
    return g_pathFinder.FindPath(m_pathStartTime, fromX, fromY, subX, subY, toX, toY, speed * 10 / 13, &m_path);
  }
  return true;
}

void CGameActor::BeginVanish() {
  SetGid(-1);
  m_auraOn = 0;
  m_hasShadow = false;
  m_fadeDeadline = plat::GetTickMs() + kFadeMs;
  if (m_fadeDeadline == 0) m_fadeDeadline = 1;
}

void CGameActor::HoldIdleMotion() {
  if (m_bodyState == 1 || m_bodyState == 2) m_holdMotion = true;
}
