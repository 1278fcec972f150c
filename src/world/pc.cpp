// The player character actor: its layers, its per-tick work and its states.

#include "world/pc.h"

#include <algorithm>
#include <cstring>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/client_info.h"
#include "app/lua_bridge.h"
#include "platform/clock.h"
#include "platform/rand.h"
#include "resource/act_res.h"
#include "resource/imf_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "session/session_world.h"
#include "sound/sound_mgr.h"
#include "ui/controls/gauge.h"
#include "world/game_mode_state.h"
#include "world/mode_requests.h"
#include "world/msg_effect.h"
#include "world/overlay_maker.h"
#include "world/world_spawn.h"

namespace {

// Operator looks, code page 949: the body of each sex ("인간족\몸통\남\운영자_남",
// "인간족\몸통\여\운영자_여") and the weapon ("인간족\운영자\운영자_남_검",
// "인간족\운영자\운영자_여_검"), without the extension.
constexpr const char* kOperatorBody[2] = {
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBF\xEE\xBF\xB5\xC0\xDA_\xBF\xA9",
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2"};
constexpr const char* kOperatorWeapon[2] = {
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA_\xBF\xA9_\xB0\xCB",
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2_\xB0\xCB"};

// Messages this actor sends itself.
constexpr int kMsgShowTargetCursor = 134, kMsgHideTargetCursor = 135;
constexpr int kOverlayAdd = 50, kOverlayRemove = 53;
constexpr int kLookOverlayKind = 44;
// The upper bound of the camera distance on outdoor maps.
constexpr float kOutdoorMaxDistance = 400.0f;

bool Bit(uint32_t word, int n) { return ((word >> n) & 1u) != 0; }

template <class T>
void Release(T*& res) {
  if (res) res->Unlock();
  res = nullptr;
}

bool IsOwnAccount(int gid) { return gid == SessionStatus().m_accountId; }

}  // namespace

CPc::CPc() {
  m_hpGage = nullptr;
  m_rendered = 0;
  // Every player character (other players', the own one and their copies)
  // is marked from its construction: the effect owners and the effect
  // drawings tell player characters apart by it.
  m_isPlayerKind = 1;
}

CPc::~CPc() {
  for (int i = 0; i < kLayerCount; ++i) {
    Release(m_layerActs[static_cast<size_t>(i)]);
    Release(m_layerSprs[static_cast<size_t>(i)]);
  }
  Release(m_imf);
  Release(m_headPal);
  // The HP gauge goes with the base actor (posted for deletion there).
}

// --- Layers.

namespace {
// The name a layer takes: the operator look replaces the body and weapon
// names and leaves the glow empty.
std::string LayerName(int index, const std::string& name, int gid, int sex, const char* ext) {
  if (!IsYellowAID(static_cast<uint32_t>(gid))) return name;
  const int s = sex == 0 ? 0 : 1;
  if (index == CPc::kLayerBody) return std::string(kOperatorBody[s]) + ext;
  if (index == CPc::kLayerWeapon) return std::string(kOperatorWeapon[s]) + ext;
  if (index == CPc::kLayerGlow) return {};
  return name;
}
}  // namespace

void CPc::SetLayerAct(int index, const std::string& requested) {
  if (index < 0 || index >= kLayerCount) return;
  const auto i = static_cast<size_t>(index);
  const std::string name = LayerName(index, requested, m_gid, m_sex, ".Act");
  // An unchanged name keeps what it holds (a missing file is not asked again).
  if (name == m_layerActNames[i]) return;
  Release(m_layerActs[i]);
  m_layerActs[i] = LockRememberedResAs<CActRes>(name);
  m_layerActNames[i] = name;
}

void CPc::SetLayerSpr(int index, const std::string& requested) {
  if (index < 0 || index >= kLayerCount) return;
  const auto i = static_cast<size_t>(index);
  const std::string name = LayerName(index, requested, m_gid, m_sex, ".Spr");
  if (name == m_layerSprNames[i]) return;
  Release(m_layerSprs[i]);
  m_layerSprs[i] = LockRememberedResAs<CSprRes>(name);
  m_layerSprNames[i] = name;
}

CActRes* CPc::GetLayerAct(int index) const {
  return index >= 0 && index < kLayerCount ? m_layerActs[static_cast<size_t>(index)] : nullptr;
}

CSprRes* CPc::GetLayerSpr(int index) const {
  return index >= 0 && index < kLayerCount ? m_layerSprs[static_cast<size_t>(index)] : nullptr;
}

void CPc::SetLayerActs(const LayerNames& names) {
  for (int i = 0; i < kLayerCount; ++i) SetLayerAct(i, names[static_cast<size_t>(i)]);
}

void CPc::SetLayerSprs(const LayerNames& names) {
  for (int i = 0; i < kLayerCount; ++i) SetLayerSpr(i, names[static_cast<size_t>(i)]);
}

void CPc::LoadLayer(int index, const std::string& act, const std::string& spr) {
  SetLayerAct(index, act);
  SetLayerSpr(index, spr);
  if (index != kLayerBody) return;
  // The base's action tables, motion clock and sounds follow the body.
  const auto body = static_cast<size_t>(kLayerBody);
  SetAct(m_layerActs[body] ? m_layerActNames[body].c_str() : "");
  SetSpr(m_layerSprs[body] ? m_layerSprNames[body].c_str() : "");
}

// --- Per tick.

bool CPc::OnProcess() {
  ProcessIdleEffects();
  ProcessQueuedHits();
  PlaceAttachedWindows();
  if (m_hpGage && g_renderer) {
    const int rows = g_renderer->GetHeight() * 12 / 480;
    m_hpGage->Move(m_screenX - 30, m_screenY + ToScreenInt(static_cast<float>(rows) * m_perspScale));
  }
  PlaceHpGauge();
  const uint32_t now = plat::GetTickMs();
  if (m_useFixedColor && now - m_lastHitTime > 100) {
    m_fixedColor = kNoFixedColor;
    m_useFixedColor = false;
  }
  if (m_argb != 0xFFFFFFFFu) AddArgb(8, 8, 8, 8);
  const bool alive = ProcessState();
  PlayMotionSounds();
  if (m_layerSoundPending) {
    float px = 0, pz = 0;
    const CGameModeState* state = GetGameModeState();
    if (state && state->m_world && state->m_world->m_player) {
      const C3dVector p = state->m_world->m_player->GetPos();
      px = p.x;
      pz = p.z;
    }
    m_layerSoundName[sizeof m_layerSoundName - 1] = '\0';
    CSoundMgr::PlayWave(m_layerSoundName, m_pos.x - px, 0.0f, m_pos.z - pz, 250, 40, 1.0f);
    m_layerSoundPending = 0;
  }
  UpdateLookOverlay(WantsLookOverlay());
  const CGameModeState* state = GetGameModeState();
  const bool marked = SessionCompanions().m_homunId != -1 && state && state->m_world &&
                      state->m_world->IsMarkedTarget(static_cast<uint32_t>(m_gid));
  SendMsg(this, marked ? kMsgShowTargetCursor : kMsgHideTargetCursor, 0, 0, 0, 0);
  return alive;
}

void CPc::UpdateLookOverlay(bool flag) {
  if (flag && !Bit(m_options, 1) && !Bit(m_options, 2) && !Bit(m_options, 6)) {
    if (m_lookOverlay) return;
    CGameObject* overlay = MakeOverlay(RunningWorld(), kLookOverlayKind, m_pos, m_gid, 1);
    if (!overlay) return;
    m_attached.push_back(overlay);
    overlay->SendMsg(this, kOverlayAdd, 0, 0, 0, 0);
    m_lookOverlay = overlay;
    return;
  }
  if (!m_lookOverlay) return;
  // The overlay stays in the attached list until it reports its end
  // (message 48), so that a character deleted before then still tells it.
  CGameObject* overlay = m_lookOverlay;
  m_lookOverlay = nullptr;
  overlay->SendMsg(this, kOverlayRemove, 0, 0, 0, 0);
}

bool CPc::ProcessState() {
  const uint32_t now = plat::GetTickMs();
  if (m_holdUntil != 0 && plat::TimeReached(now, m_holdUntil)) {
    m_holdMotion = false;
    m_holdUntil = 0;
  }
  if (!CheckFadeOut()) return false;
  switch (m_state) {
    case kStateAttack:
      ProcessMotion();
      if (m_motionFinished) SetState(kStateStand, true);
      return true;
    case kStateDead:
      m_timedActionOn = m_stepSeqOn = m_doubleRunOn = 0;
      m_holdMotion = false;
      ProcessMotion();
      return true;
    case kStateRest:
      ProcessMotion();
      return true;
    case kStateAttack2:
    case 45:
      ProcessMotion();
      if (m_motionFinished) SetState(kStateStand, true);
      return true;
    case kStateFaceTarget: {
      ProcessMotion();
      const uint32_t frame = (now - m_actionStartTime) / 24;
      if (frame % 34 == 0 && m_targetId != 0) {
        const CGameModeState* state = GetGameModeState();
        if (state && state->m_world)
          if (const CGameActor* target = state->m_world->GetGameActor(static_cast<uint32_t>(m_targetId)))
            SetDirectionTo(target->m_pos.x, target->m_pos.z);
      }
      return true;
    }
    default:
      return CGameActor::ProcessState();
  }
}

int CPc::GetStateActionBase(int state) const {
  const int job = GetDisplayJob();
  switch (state) {
    case 6:
      return 16;
    case 0:
      return 32;
    case 8:
      return job == 4218 || job == 4220 ? 40 : 96;
    case 7: {
      static constexpr int kSlow[] = {19, 20, 14, 4042, 4043, 4037, 4046, 4047, 4048, 24, 4225, 4226, 4238, 4228};
      if (std::find(std::begin(kSlow), std::end(kSlow), job) != std::end(kSlow)) return 32;
      return job == 4218 || job == 4220 ? 80 : 96;
    }
    default:
      return 0;
  }
}

namespace {
bool IsRandomAttackJob(int job) {
  return job == 4046 || job == 4047 || job == 4048 || job == 4225 || job == 4226 || job == 4238;
}
}  // namespace

void CPc::SetState(int state, bool flag) {
  if (m_state == kStateDead || m_stateLocked || state == -1) return;
  if (m_state == kStateHit && flag) {
    m_pos.x = m_slideTargetX;
    m_pos.z = m_slideTargetZ;
  }
  const int m = GetSpriteOverrideId() < 1 ? GetStateActionBase(state) : GetActionBase(state);
  const int job = GetDisplayJob();
  CGameModeState* mode = GetGameModeState();
  const auto attack = [&](bool randomKind, bool askArrow) {
    m_stateActionSet = 0;
    if (m_bodyState != 1 && m_bodyState != 2) m_holdMotion = false;
    bool kind = SessionWorld().IsWeaponForJob(job, m_sex, m_weapon);
    if (randomKind && IsRandomAttackJob(job)) kind = plat::Rand() % 10 < 7;
    CGameActor::SetState(kind ? kStateAttack3 : kStateAttack, flag);
    // The hit frame of the attack action ("atk" event) stands for the
    // session's attack-hit table.
    m_attackMotion = static_cast<float>(GetAttackMotion());
    bool arrow = false;
    if (askArrow) {
      const int view = m_weapon > 104 ? CSessionIds::GetItemViewId(m_weapon) : m_weapon;
      if (SessionScripts().m_luaBridge)
        CallLuaFunction(SessionScripts().m_luaBridge, "IsItemUsingArrow", "d>b", view, &arrow);
    } else {
      arrow = m_weapon == 13 || m_weapon == 14;
    }
    const float delay = m_motionDelay > 0 ? m_motionDelay : 1.0f;
    if (arrow && mode) {
      if (mode->m_world) SpawnProjectile(*mode->m_world, m_pos, m_targetId, m_motionDelay * m_attackMotion, 0);
      m_attackMotion += 8.0f / delay;
    }
    if (askArrow && CSessionIds::IsDoramJob(job) && m_doramSkillFlag && mode) {
      if (mode->m_world) SpawnProjectile(*mode->m_world, m_pos, m_targetId, m_motionDelay * m_attackMotion, job);
      m_attackMotion += 8.0f / delay;
    }
  };
  switch (state) {
    case kStateStand: {
      const int left = m_state;
      CGameActor::SetState(kStateStand, flag);
      if (IsOwnAccount(m_gid) && (job == 4047 || job == 4226) && mode && mode->m_view) {
        CView* view = mode->m_view;
        if (view->m_destDistance > kOutdoorMaxDistance) view->m_destDistance = kOutdoorMaxDistance;
      }
      m_curMotion = m_headFacing;
      if (left == kStateAttack || left == kStateHit || left == kStateFaceTarget || m_stateValue4 != 0)
        SetAction(m, 4, 0);
      if (mode) mode->PendingRequests().m_bItemUsePending = 0;
      break;
    }
    case kStateWalk:
      m_stateActionSet = 0;
      if (m_bodyState != 1 && m_bodyState != 2) m_holdMotion = false;
      m_headFacing = 0;
      CGameActor::SetState(kStateWalk, flag);
      break;
    case kStateAttack:
      attack(true, true);
      break;
    case kStateAttack3:
      attack(false, false);
      break;
    case kStateRest:
      RegisterPos();
      SetAction(m, 4, 1);
      m_motionFinished = true;
      m_curMotion = m_headFacing;
      break;
    case kStateAttack2: {
      // A dance or song waits while the character sits or holds its pose.
      if (m_state == kStateRest || m_heldPose) return;
      SetAction(m, 6, 1);
      static constexpr int kFast[] = {4020, 4021, 4015, 4066, 4073, 15, 4016, 4038, 4070, 4077};
      if (std::find(std::begin(kFast), std::end(kFast), job) != std::end(kFast)) {
        SetSeqTicksPerStep(4);
        SetTimedAction(96, 0, 0, 96, 0, 1, 400, 0);
      } else if (job == 25 || job == 4222) {
        SetSeqTicksPerStep(4);
        SetTimedAction(96, 2, 5, 96, 5, 1, 1000, 0);
      } else if (job == 24 || job == 4228) {
        SetSeqTicksPerStep(4);
        SetTimedAction(96, 0, 3, 96, 3, 1, 1000, 0);
      }
      m_attackMotion = 6.0f;
      break;
    }
    case kStateFaceTarget:
      RegisterPos();
      SetAction(m, 6, 1);
      m_motionFinished = true;
      break;
    default:
      CGameActor::SetState(state, flag);
      return;
  }
  m_curAction = m_baseAction + GetDirection(m_angle);
  m_state = state;
  m_actionStartTime = plat::GetTickMs();
}
