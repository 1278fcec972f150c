// Attacks and hits: an attack (message 11) splits its damage into timed hit
// records queued on the target (27, 130, 133); a due record comes back as a
// hit message that plays the hurt motion, the hit sound and effects and shows
// the damage as floating digits (88) or a zero-damage marker (89).

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "3dlib/world.h"
#include "platform/clock.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "world/actor_msgs.h"
#include "world/combat_records.h"
#include "world/effect_router.h"
#include "world/game_mode_state.h"
#include "world/msg_effect.h"
#include "world/npc.h"
#include "world/overlay_maker.h"
#include "world/world_spawn.h"

namespace {

// The messages of the hit family, by their shorter names here.
constexpr int kMsgHit = kActorMsgHit;
constexpr int kMsgQueueHit = kActorMsgQueueHit;
constexpr int kMsgHitNoHurt = kActorMsgHitNoHurt;
constexpr int kMsgMarker92 = kActorMsgMarker92;
constexpr int kMsgHitYellow = kActorMsgHitYellow;
constexpr int kMsgHitForcedZero = kActorMsgHitForcedZero;
constexpr int kMsgMarker95 = kActorMsgMarker95;
constexpr int kMsgHitTinted = kActorMsgHitTinted;
constexpr int kMsgHitTintedNoHurt = kActorMsgHitTintedNoHurt;
constexpr int kMsgHitTwoNumbers = kActorMsgHitTwoNumbers;
constexpr int kMsgHitSecond22Marked = kActorMsgHitSecondMarked;
constexpr int kMsgQueueHit129 = kActorMsgQueueHitMarked;
constexpr int kMsgMarker131 = kActorMsgMarker131;
constexpr int kMsgHitSecond22 = kActorMsgHitSecond;
constexpr int kMsgHitYellowTwo = kActorMsgHitYellowTwo;
constexpr int kMsgZeroDamage = kActorMsgZeroDamage;
constexpr int kMsgEffect336 = kActorMsgEffect336;

constexpr int kNoNumber = -30000;
constexpr int kCastReleaseEffect = 131;
constexpr int kNoHitSound = -2;
constexpr int kTurnEffect = 122;
constexpr int kHitIntervalMs = 200;
constexpr int kMaxHits = 36;
constexpr int kMaxShown = 999999;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kHealColour = 0x72u;
constexpr uint32_t kHighlight = 0xFF1E90FFu;

constexpr int kKindHeal = 0, kKindPlain = 14, kKindYellow = 16, kKindFirstOfTwo = 21, kKindSecond = 22;

// Adds without leaving the 32-bit range (queued running totals of huge hits).
int32_t SaturatingAdd(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

// Monster class ids and the display jobs drawn as monsters.
bool IsMonsterJob(int job) { return CSessionIds::IsMonsterClassId(job) || IsMonsterDisplayJob(job); }

bool IsListed(int job, std::initializer_list<int> jobs) {
  return std::find(jobs.begin(), jobs.end(), job) != jobs.end();
}

CWorld* World() {
  CGameModeState* state = GetGameModeState();
  return state ? state->m_world : nullptr;
}

}  // namespace

void CGameActor::AttachUnnamedOverlay(int kind, int show) {
  CGameObject* overlay = MakeOverlay(RunningWorld(), kind, m_pos, m_gid, show);
  if (!overlay) return;
  m_attached.push_back(overlay);
  overlay->SendMsg(this, kActorMsgAttached, 0, 0, 0, 0);
}

void CGameActor::OnActionMsg(intptr_t p1) {
  const auto* record = reinterpret_cast<const ActionRecord*>(p1);
  if (!record) return;
  CWorld* world = World();
  CGameObject* target = FindActorById(record->targetId);
  if (!target && world) target = world->FindSkill(static_cast<uint32_t>(record->targetId));
  m_targetId = record->targetId;

  const int type = record->actionType;
  int count = record->hitCount;
  if (count < 1 || count > kMaxHits || (type != 8 && type != 9 && type != 13)) count = 1;
  const int32_t perHit = record->totalDamage / count;

  switch (type) {
    case 1:
      SetState(kStateAction, false);
      return;
    case 2:
      SetState(kStateRest, false);
      return;
    case 3:
      SetState(kStateStand, false);
      return;
    case 0:
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
      break;
    default:  // 5, 6, 7, 12 and values outside the range do nothing
      return;
  }

  // An attack that ends a cast (the charge state's tick has set its pose)
  // shows the cast's release once.
  if (m_stateActionSet) {
    if (CGameObject* effect = EffectAsObject(LaunchEffect(kCastReleaseEffect)))
      effect->SendMsg(this, kActorMsgAttached, 0, 0, 0, 0);
    m_stateActionSet = 0;
  }
  SetMoveSpeed(record->attackMotionMs);
  if (record->targetId != m_gid) SetState(kStateAttack, false);
  if (target) {
    const C3dVector at = target->GetPos();
    SetDirectionTo(at.x, at.z);
  } else if (const CGameObject* player = world ? world->m_player : nullptr) {
    const C3dVector p = player->GetPos();
    SetDirectionTo(2 * m_pos.x - p.x, 2 * m_pos.z - p.z);
  }

  const int job = GetDisplayJob();
  // The motion at which the attack lands; a motion not yet known lands at once.
  const float landing = m_attackMotion * m_motionDelay * 24.0f;
  int delay = std::isfinite(landing) && landing > 0 ? static_cast<int>(std::min(landing, 60000.0f)) : 0;
  if (job == 1016 || job == 1420)
    delay += 192;
  else if (job == 1285 || job == 1830)
    delay += 912;
  else if (job == 1286 || job == 1287 || job == 1829)
    delay += 408;

  int code = kMsgHit, hitEffect = -1;
  if (type == 4 || type == 9)
    code = kMsgHitNoHurt;
  else if (type == 10)
    code = kMsgHitYellow, hitEffect = 1;
  else if (type == 11)
    code = kMsgHitForcedZero;
  else if (type == 13)
    code = kMsgHitYellowTwo, hitEffect = 1;

  if (!target) return;
  int secondEffect = IsListed(job, {4046, 4047, 4048, 4225, 4226, 4238}) ? 434 : 0;
  if (record->targetId == m_gid) secondEffect = kNoHitSound;

  HitRecord hit;
  hit.targetId = record->targetId;
  hit.msgCode = code;
  hit.damage = perHit;
  const uint32_t t0 = plat::GetTickMs() + static_cast<uint32_t>(delay);
  hit.showTime = t0;
  hit.attackerId = m_gid;
  hit.cellX = record->cellX;
  hit.cellY = record->cellY;
  hit.effectId = hitEffect;
  hit.secondEffectId = secondEffect;
  hit.secondDamage = 1;
  hit.motionFactor = static_cast<float>(record->hurtMotionMs) / 288.0f;
  hit.highlight = record->highlight != 0;
  auto queue = [&](int32_t runningTotal) {
    target->SendMsg(this, kMsgQueueHit, reinterpret_cast<intptr_t>(&hit), runningTotal, 0, 0);
  };
  queue(count == 1 ? 0 : perHit);

  int32_t total = perHit;
  const bool twoHanded =
      record->leftDamage != 0 && (IsMonsterJob(job) || job > 4000 || IsListed(job, {12, 4013, 4035}));
  for (int i = 2; i <= count; ++i) {
    total = SaturatingAdd(total, perHit);
    hit.showTime = twoHanded ? t0 + 100 : t0 + static_cast<uint32_t>(kHitIntervalMs * (i - 1));
    queue(total);
  }
  if (twoHanded) {
    hit.damage = record->leftDamage;
    hit.showTime = t0 + kHitIntervalMs / 4 + kHitIntervalMs + kHitIntervalMs / 2;
    queue(count == 1 ? 0 : SaturatingAdd(total, record->leftDamage));
  }
}

void CGameActor::OnQueueHitMsg(int msg, intptr_t p1, intptr_t p2) {
  const auto* record = reinterpret_cast<const HitRecord*>(p1);
  if (!record) return;
  HitRecord copy = *record;
  if (p2 != 0) {
    if (msg == kMsgQueueHit) {
      if (copy.msgCode != kMsgHitYellowTwo) copy.msgCode = kMsgHitTwoNumbers;
    } else {
      copy.msgCode = msg == kMsgQueueHit129 ? kMsgHitSecond22Marked : kMsgHitSecond22;
    }
    copy.secondDamage = static_cast<int32_t>(p2);
  }
  m_hitQueue.push_back(copy);
}

void CGameActor::OnHitMsg(int msg, intptr_t p1) {
  const auto* hit = reinterpret_cast<const HitRecord*>(p1);
  if (!hit) return;
  if (msg == kMsgHitTinted || msg == kMsgHitTintedNoHurt)
    m_fixedColor = hit->secondEffectId == 198 ? 0xFF042BA4u : hit->secondEffectId == 184 ? 0xFF505050u : kRed;

  CGameModeState* state = GetGameModeState();
  C3dVector hitPos = m_pos;
  if (state && hit->cellX != -1 && hit->cellY != -1 && state->m_world && state->m_world->m_attr)
    state->CellToWorld(hit->cellX, hit->cellY, &hitPos.x, &hitPos.z);
  CGameActor* attacker = FindActorById(hit->attackerId);
  const bool playerAttacked = hit->attackerId == SessionStatus().m_accountId;

  int32_t damage = msg == kMsgHitForcedZero ? 0 : hit->damage;
  bool healing = false;
  if (damage < 0 && damage != kNoNumber) {
    healing = true;
    damage = damage == INT32_MIN ? INT32_MAX : -damage;
  }

  if (damage != 0) {
    if (playerAttacked)
      m_playerLastDamage = damage;
    else
      m_zeroDamageCount = 0;
    m_lastHitTime = plat::GetTickMs();
    m_useFixedColor = hit->secondEffectId != kNoHitSound;
    if (hit->secondEffectId != kNoHitSound) {
      const char* wave = nullptr;
      if (msg == kMsgHitTinted || msg == kMsgHitTintedNoHurt) {
        wave = SessionNameTables().GetWeaponHitSoundName(-1);
      } else if (IsPcJob(m_job)) {
        wave = SessionNameTables().GetJobHitSoundName(m_job);
      } else if (attacker) {
        int weapon = attacker->GetWeapon();
        if (IsListed(attacker->GetDisplayJob(), {12, 4013, 4035, 4059, 4065, 4101})) weapon &= 0xFFFF;
        if (weapon > 1000) weapon = CSessionIds::GetItemViewId(weapon);
        wave = SessionNameTables().GetWeaponHitSoundName(weapon);
      } else {
        wave = SessionNameTables().GetWeaponHitSoundName(-1);
      }
      const CWorld* world = state ? state->m_world : nullptr;
      if (wave && *wave && world && world->m_player) {
        const C3dVector p = world->m_player->GetPos();
        CSoundMgr::PlayWave(wave, m_pos.x - p.x, 0.0f, m_pos.z - p.z, 250, 40, 1.0f);
      }
    }
    if (CGameObject* effect = EffectAsObject(LaunchEffect(hit->effectId)))
      effect->SendMsg(this, kActorMsgEffectParam, 1, 0, 0, 0);
    if (hit->secondEffectId == kTurnEffect) {
      m_angle += 90.0f;
      if (m_angle > 360.0f) m_angle -= 360.0f;
    } else if (hit->secondEffectId != kNoHitSound) {
      IEffectRouter* router = GetEffectRouter();
      const bool pooled = router && router->IsRegistered(hit->secondEffectId) &&
                          router->LaunchPooled(m_gid, hit->secondEffectId, hitPos.x, hitPos.y, hitPos.z, 0, -1, 0);
      if (!pooled) {
        if (CGameObject* effect = EffectAsObject(LaunchEffect(hit->secondEffectId))) {
          effect->SendMsg(this, kActorMsgEffectParam, 1, 0, 0, 0);
          if ((hit->secondEffectId == 216 || hit->secondEffectId == 217) && attacker) {
            const C3dVector at = attacker->m_pos;
            effect->SendMsg(this, kActorMsgSetPos, reinterpret_cast<intptr_t>(&at), 0, 0, 0);
          }
        }
      }
    }

    auto number = [&](int32_t value, uint32_t colour, int kind, bool first = false) {
      if (hit->highlight && !(first && msg == kMsgHitYellowTwo)) colour = kHighlight;
      SendMsg(nullptr, kActorMsgFloatNumber, value, static_cast<intptr_t>(colour), kind, 0);
    };
    const bool monsterTarget = IsMonsterJob(m_job);
    if (healing) {
      number(damage, kHealColour, kKindHeal);
    } else if (msg == kMsgHitYellow) {
      number(damage, kYellow, kKindYellow);
      SendMsg(nullptr, kMsgMarker92, 0, 0, 0, 0);
    } else if (monsterTarget) {
      switch (msg) {
        case kMsgHitSecond22Marked:
          number(hit->secondDamage, kWhite, kKindSecond);
          SendMsg(nullptr, kMsgMarker131, 0, 0, 0, 0);
          break;
        case kMsgHitSecond22:
          number(hit->secondDamage, kWhite, kKindSecond);
          break;
        case kMsgHitTwoNumbers:
          number(damage, kWhite, kKindFirstOfTwo);
          number(hit->secondDamage, kYellow, kKindSecond);
          break;
        case kMsgHitYellowTwo:
          number(damage, kYellow, kKindYellow, true);
          SendMsg(nullptr, kMsgMarker92, 0, 0, 0, 0);
          number(hit->secondDamage, kYellow, kKindSecond);
          break;
        default:
          number(damage, kWhite, kKindPlain);
          break;
      }
    } else {
      number(damage, kRed, kKindPlain);
    }

    if (!healing) {
      const bool pcJob = IsPcJob(m_job);
      if (m_state != kStateDead && !(pcJob && m_state == kStateAttack) && msg != kMsgHitNoHurt &&
          msg != kMsgHitTintedNoHurt) {
        // A blow carries no knock-back: the hurt state's slide ends where the
        // actor stands (the slide target was never set, so every hurt actor
        // slid to the map's origin).
        m_slideTargetX = m_pos.x;
        m_slideTargetZ = m_pos.z;
        SetState(kStateHit, false);
      }
      const float f = hit->motionFactor;
      if (f > 1.0f)
        m_repeatCount = f;
      else
        m_motionDelay = pcJob ? m_motionDelay * f : f;
    }
  } else if (msg == kMsgHitForcedZero) {
    SendMsg(nullptr, kMsgMarker95, 0, 0, 0, 0);
  } else if (attacker) {
    const bool ownActor = m_gid == SessionStatus().m_accountId;
    if (IsMonsterJob(attacker->GetDisplayJob())) {
      if (ownActor && (CSessionIds::HasStatusIcon(19) || CSessionIds::HasStatusIcon(104)))
        SendMsg(nullptr, kMsgEffect336, 0, 0, 0, 0);
      else
        SendMsg(nullptr, kMsgZeroDamage, static_cast<intptr_t>(kWhite), 0, 0, 0);
    } else {
      SendMsg(nullptr, kMsgZeroDamage, static_cast<intptr_t>(kRed), 0, 0, 0);
    }
  }

  if (m_pendingDeath && m_hitQueue.size() <= 1) SendMsg(nullptr, kActorMsgDieNow, 0, 0, 0, 0);
}

void CGameActor::OnFloatNumberMsg(intptr_t value, intptr_t colour, intptr_t kind) {
  if (value == kNoNumber) return;
  int64_t shown = value;
  if (m_gid == SessionStatus().m_accountId && (CSessionIds::HasStatusIcon(34) || CSessionIds::HasStatusIcon(347)))
    shown = 10000 + std::rand() % 22001;
  shown = std::clamp<int64_t>(shown, 0, kMaxShown);
  const int digits = shown > 99999 ? 6 : shown > 9999 ? 5 : shown > 999 ? 4 : shown > 99 ? 3 : shown > 9 ? 2 : 1;

  CWorld* world = World();
  if (!world) return;
  const int numberKind = static_cast<int>(kind);
  if (numberKind == kKindSecond) {
    // A new second number replaces the one shown.
    for (auto it = m_attached.begin(); it != m_attached.end();) {
      auto* digit = dynamic_cast<CMsgEffect*>(*it);
      if (!digit || digit->m_kind != kKindSecond) {
        ++it;
        continue;
      }
      digit->SendMsg(this, kMsgOwnerGone, 0, 0, 0, 0);
      digit->m_owner = nullptr;
      it = m_attached.erase(it);
      world->RemoveGameObject(digit);
    }
  }
  for (int i = 0; i < digits; ++i, shown /= 10) {
    auto* digit = new CMsgEffect();
    digit->m_argb = static_cast<uint32_t>(colour);
    digit->SendMsg(this, CMsgEffect::kMsgSetKind, m_gid, numberKind, 0, 0);
    const C3dVector at = m_pos;
    digit->SendMsg(this, CMsgEffect::kMsgDigit, reinterpret_cast<intptr_t>(&at), static_cast<intptr_t>(shown % 10),
                   (digits - 1) * 4 - 8 * i, 0);
    digit->SendMsg(this, CMsgEffect::kMsgAttached, 0, 0, 0, 0);
    if (numberKind == kKindSecond) digit->m_scale = 0.5f;
    world->AddGameObject(digit);
    m_attached.push_back(digit);
  }
}

void CGameActor::OnZeroDamageMsg(intptr_t colour) {
  CGameModeState* state = GetGameModeState();
  // "/miss" switches the markers on and off.
  if (!SessionOptions().m_bMakeMissEffect || !state || !state->m_world) return;
  CGameObject* marker = SpawnMsgMarker(*state->m_world, m_pos, static_cast<uint32_t>(colour), m_gid);
  if (!marker) return;
  m_attached.push_back(marker);
  marker->SendMsg(this, kActorMsgAttached, 0, 0, 0, 0);
  ++m_zeroDamageCount;
}

void CGameActor::OnAttackInPlaceMsg() {
  SetState(kStateAttack, false);
  m_attackMotion = static_cast<float>(GetAttackMotion());
  RegisterPos();
  m_actionStartTime = plat::GetTickMs();
  m_curMotion = 4;
  m_motionDelay = 1.0f;
  m_curAction += GetDirection(m_angle);
  if (m_pendingDeath && m_hitQueue.size() <= 1) SendMsg(nullptr, kActorMsgDieNow, 0, 0, 0, 0);
}
