#include "world/msg_effect.h"

#include <algorithm>
#include <cmath>

#include "3dlib/world.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "resource/gat_res.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "world/game_actor.h"
#include "world/mode_services.h"

namespace {

constexpr float kFrameMs = 24.0f;
// The request the local player's emotion sends when it has played.
constexpr int kRequestEmotionDone = 33;
// How far a cart keeps behind its owner.
constexpr float kCartGap = 5.0f;
// Owner states the following pets answer.
constexpr int kOwnerWalking = 1, kOwnerDead = 3, kOwnerHit = 4;

const CRenderObject* AsRenderObject(const CGameObject* object) { return dynamic_cast<const CRenderObject*>(object); }

}  // namespace

CMsgEffect::CMsgEffect() {
  m_baseAction = 0;
  m_curMotion = 0;
  m_isScreenSpace = true;
  m_depthLevel = -1;
}

CMsgEffect::~CMsgEffect() {
  if (m_owner) m_owner->SendMsg(this, kMsgOwnerGoneBack, 0, 0, 0, 0);
}

float CMsgEffect::Elapsed() const { return static_cast<float>(plat::GetTickMs() - m_actionStartTime) / kFrameMs; }

int CMsgEffect::MotionCount() const {
  const CActRes* act = GetAct();
  return act ? act->GetMotionCount(m_curAction) : 0;
}

int CMsgEffect::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  switch (msg) {
    case kMsgSetKind:
      m_ownerId = static_cast<int>(p1);
      m_kind = static_cast<int>(p2);
      switch (m_kind) {
        case 3:
        case 31:
        case 27:
          m_isScreenSpace = false;
          m_depthLevel = 0;
          m_hasShadow = true;
          m_shadowScale = m_kind == 27 ? 2.0f : 1.0f;
          break;
        case 4:
          SetArgb(127, 255, 0, 0);
          break;
        case 7:
          SetArgb(127, -1, -1, -1);
          [[fallthrough]];
        case 5:
        case 6:
          m_isScreenSpace = false;
          m_depthLevel = 5;
          break;
        case 18:
          m_isScreenSpace = false;
          m_depthLevel = 0;
          break;
        default:
          break;
      }
      return 0;
    case kMsgSetPos: {
      m_isVisible = true;
      m_actionStartTime = plat::GetTickMs();
      if (const auto* names = reinterpret_cast<const char* const*>(p2)) {
        SetSpr(names[0] ? names[0] : "");
        SetAct(names[1] ? names[1] : "");
      }
      if (p3 == kLoopAction) {
        SetAction(10, 4, 0);
        m_state = kLoopStateValue;
        m_argb = 0xFFFF0000u;
      } else {
        SetAction(static_cast<int>(p3), 4, 1);
      }
      const auto* at = reinterpret_cast<const C3dVector*>(p1);
      const C3dVector pos = at ? *at : m_pos;
      auto placeAbove = [&](float lift) {
        m_pos = pos;
        m_pos.y -= lift;
      };
      switch (m_kind) {
        case 6:
          m_pos = pos;
          break;
        case 11:
        case 12:
          m_curMotion = 1;
          m_isVisible = false;
          break;
        case 3:
        case 27:
        case 31:
          break;
        case 13:
          placeAbove(12);
          m_originX = m_pos.x;
          m_curMotion = 0;
          m_scale = m_targetScale = 5;
          m_depthLevel = -5;
          m_baseY = m_pos.y;
          break;
        case 15:
        case 25:
          placeAbove(12);
          m_curMotion = 1;
          m_scale = m_targetScale = 3;
          m_depthLevel = -5;
          m_baseY = m_pos.y;
          m_argb = 0xFFAAAAAAu;
          break;
        case 19:
          placeAbove(12);
          m_curMotion = 0;
          m_depthLevel = -5;
          m_baseY = m_pos.y;
          break;
        case 24:
          placeAbove(2);
          m_curMotion = 0;
          m_scale = m_targetScale = 1;
          m_depthLevel = -5;
          m_baseY = m_pos.y;
          break;
        default:
          placeAbove(20);
          break;
      }
      return 0;
    }
    case kMsgDigit: {
      const bool digitKind = m_kind == 14 || m_kind == 16 || m_kind == 21 || m_kind == 22 || m_kind == 114;
      if (digitKind) {
        // "이팩트\숫자" (code page 949): the ten digits, one motion each.
        SetSpr("\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xFD\xC0\xDA.spr");
        SetAct("\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xFD\xC0\xDA.act");
        m_baseAction = m_curAction = 0;
        if (const auto* at = reinterpret_cast<const C3dVector*>(p1)) m_pos = *at;
        // Until an owner is followed, the digits drift from where they were put.
        m_origin.x = m_pos.x;
        m_origin.z = m_pos.z;
        m_isVisible = true;
        m_curMotion = p2 >= 0 && p2 <= 9 ? static_cast<int>(p2) : 0;
        m_pos.y -= m_kind == 22 ? 27.0f : 12.0f;
        m_baseY = m_pos.y;
        m_xShift = m_xOffset = static_cast<int>(p3);
        m_scale = m_targetScale = 5;
        m_depthLevel = -2;
        m_actionStartTime = plat::GetTickMs();
        if (m_kind == 114) m_originX = m_pos.x;
      } else if (m_kind == 13) {
        m_originX = m_pos.x;
      }
      return 0;
    }
    case kMsgAttached:
      m_owner = sender;
      if (sender) {
        const C3dVector o = sender->GetPos();
        if (m_kind == 3 || m_kind == 18 || m_kind == 27 || m_kind == 31) {
          const CRenderObject* ro = AsRenderObject(sender);
          const int a = ro ? static_cast<int>(ro->m_angle) : 0;
          m_pos.x = o.x - GetSinDeg(a) * 5;
          m_pos.z = o.z + GetCosDeg(a) * 5;
        } else if (m_kind == 6) {
          m_pos = o;
        }
      }
      return 0;
    case kMsgMoveTo: {
      const auto* to = reinterpret_cast<const C3dVector*>(p1);
      if (!to || (m_kind != 18 && m_kind != 27 && m_kind != 31)) return 0;
      m_origin = C3dVector((to->x - m_pos.x) / 10, (to->y - m_pos.y) / 10, (to->z - m_pos.z) / 10);
      m_moving = 1;
      if (m_kind == 18)
        m_phase = 0;
      else
        m_tick = 0;
      return 0;
    }
    case kMsgDetach:
      m_owner = nullptr;
      if (m_kind != 6 && !(m_kind >= 13 && m_kind <= 17) && m_kind != 21 && m_kind != 22 && m_kind != 25) m_ended = 1;
      return 0;
    case kMsgEnd:
      m_ended = 1;
      return 0;
    default:
      return CAbleToMakeEffect::SendMsg(sender, msg, p1, p2, p3, p4);
  }
}

void CMsgEffect::FollowOwner() {
  if (!m_owner) return;
  const C3dVector o = m_owner->GetPos();
  const float lift = m_state == kLoopStateValue ? 10.0f : 20.0f;
  switch (m_kind) {
    case 1:
    case 2:
    case 8:
    case 9:
    case 10:
      m_pos = C3dVector(o.x, o.y - lift, o.z);
      break;
    case 4:
    case 11:
      m_pos = C3dVector(o.x, o.y - 15, o.z);
      break;
    case 5:
      m_pos = o;
      break;
    case 7: {
      m_pos = C3dVector(o.x, o.y - 15, o.z);
      if (const CRenderObject* ro = AsRenderObject(m_owner)) m_angle = ro->m_angle;
      const int dir = GetDirection(m_angle);
      m_curAction = m_baseAction + dir;
      m_depthLevel = dir >= 2 && dir <= 5 ? 3 : -3;
      break;
    }
    case 12:
    case 26:
      m_pos = C3dVector(o.x, o.y - 20, o.z);
      break;
    case 28:
    case 29:
    case 30:
    case 34:
    case 35:
    case 36:
      m_pos = C3dVector(o.x - 3, o.y - lift, o.z);
      break;
    case 32:
      m_pos = C3dVector(o.x, o.y - 25, o.z);
      break;
    case 33: {
      const auto* actor = dynamic_cast<const CGameActor*>(m_owner);
      m_pos = C3dVector(o.x, o.y - (actor ? actor->GetHeadHeightOffset() : 0.0f) - 10, o.z);
      break;
    }
    case 114:
      m_pos.x = o.x;
      m_pos.z = o.z;
      break;
    case 3:
      WalkAfterOwner(o);
      break;
    case 18:
      ChaseOwner(o);
      break;
    case 27:
    case 31:
      FollowLikePet(o);
      break;
    // Placed once.
    case 6:
    case 19:
    case 20:
    case 23:
      break;
    default:
      if (m_kind >= 0 && m_kind <= 36) {
        m_pos.x = m_origin.x = o.x;
        m_pos.z = m_origin.z = o.z;
      }
      break;
  }
}

float CMsgEffect::GroundHeight(float x, float z) {
  const CWorld* world = RunningWorld();
  return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

int CMsgEffect::Facing() const { return GetDirectionRounded(m_angle, true); }

void CMsgEffect::StepTowards(const C3dVector& to, float fraction) {
  const float dx = (to.x - m_pos.x) * fraction, dz = (to.z - m_pos.z) * fraction;
  m_pos.x += dx;
  m_pos.z += dz;
  m_walked += std::sqrt(dx * dx + dz * dz);
}

void CMsgEffect::WalkAfterOwner(const C3dVector& o) {
  m_curAction = m_baseAction + Facing();
  const float dist = GetDistance(o.x, o.z);
  if (dist > kCartGap) {
    // Stay kCartGap behind the owner, on the line from the owner to us.
    StepTowards(o, (dist - kCartGap) / dist);
    const int n = std::max(1, MotionCount());
    const float d = m_motionDelay > 0 ? m_motionDelay : 1.0f;
    m_curMotion = static_cast<int>(m_walked * 0.23f * 4.0f / d) % n;
  }
  SetDirectionTo(o.x, o.z);
  m_pos.y = GroundHeight(m_pos.x, m_pos.z);
}

void CMsgEffect::ChaseOwner(const C3dVector& o) {
  if (m_moving) return;  // the flight of message 29 moves it
  m_curAction = m_baseAction + Facing();
  const float dist = GetDistance(o.x, o.z);
  if (m_phase == 0) {
    if (dist > 25.0f) {
      StepTowards(o, 1.0f / 25.0f);
      m_curMotion = 8;
    } else {
      m_phase = 1;
    }
  } else if (dist > 12.0f) {
    StepTowards(o, 1.0f / dist);
  } else if (dist > 3.0f) {
    StepTowards(o, 1.0f / 20.0f);
  }
  SetDirectionTo(o.x, o.z);
  m_pos.y = GroundHeight(m_pos.x, m_pos.z) - 25.0f;
}

void CMsgEffect::FollowLikePet(const C3dVector& o) {
  const float dist = GetDistance(o.x, o.z);
  const auto* owner = AsRenderObject(m_owner);
  const int ownerState = owner ? owner->m_state : 0;
  if (m_moving) {
    m_curAction = m_baseAction + (Facing() + 4) % 8 + 16;
  } else if (dist > 15.0f) {
    // Close in by 0.7 a tick, never nearer than 14.9.
    const float keep = dist - 0.7f <= 15.0f ? 14.9f : dist - 0.7f;
    StepTowards(o, (dist - keep) / dist);
    m_curAction = m_baseAction + Facing() + 8;
    if (ownerState != kOwnerWalking && dist < 16.0f) m_curAction = m_baseAction + Facing();
  } else if (ownerState == kOwnerHit) {
    m_curAction = m_baseAction + Facing() + 24;
  } else if (ownerState == kOwnerDead) {
    m_curAction = m_baseAction + Facing() + 32;
  } else if (ownerState == 0 || dist <= 14.0f) {
    m_curAction = m_baseAction + Facing();
  }
  SetDirectionTo(o.x, o.z);
  m_pos.y = GroundHeight(m_pos.x, m_pos.z);
}

bool CMsgEffect::AnimateFlyingDigit(float e, float drift, float scaleStep, float scaleFloor) {
  if (!m_driftChosen) {
    // The digits fly away from the side the owner faces.
    const CRenderObject* ro = AsRenderObject(m_owner);
    const int a = ro && std::isfinite(ro->m_angle) ? static_cast<int>(ro->m_angle) : 0;
    if (a >= 0 && a < 90)
      m_drift.x = -drift, m_drift.z = drift;
    else if (a >= 90 && a < 180)
      m_drift.x = -drift, m_drift.z = -drift;
    else if (a >= 180 && a < 270)
      m_drift.x = drift, m_drift.z = -drift;
    else
      m_drift.x = drift, m_drift.z = drift;
    m_driftChosen = true;
  }
  m_pos.x = e / 3 * m_drift.x + m_origin.x + 3 * m_drift.x;
  m_pos.z = e / 3 * m_drift.z + m_origin.z + 3 * m_drift.z;
  m_pos.y = m_baseY + 8 - (2 - e / 30) * e + m_drift.y;
  // From the second tick on the numbers sit 4/3 lower.
  if (m_pos.y != 0) m_drift.y = 4.0f / 3.0f;
  const float scale = m_targetScale - scaleStep * e;
  m_scale = scale > scaleFloor ? scale : scaleFloor;
  return e <= kDigitFrames;
}

bool CMsgEffect::Animate() {
  const float e = Elapsed();
  const int n = MotionCount();
  const int count = n > 0 ? n : 1;
  const float d = m_motionDelay > 0 ? m_motionDelay : 1.0f;
  auto loopMotion = [&] { m_curMotion = static_cast<int>(e / d) % count; };
  switch (m_kind) {
    case 0:
    case 1:
    case 2:
    case 17:
      if (m_kind == 1 && m_state == kLoopStateValue) {
        m_curMotion = 15;
        SetArgb(255, 250, 80, 80);
        return true;
      }
      loopMotion();
      if (e / d / static_cast<float>(count) < 1.0f) return true;
      if (m_kind == 1 && m_ownerId == SessionStatus().m_accountId) SendModeRequest(kRequestEmotionDone);
      return false;
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 26:
    case 28:
    case 29:
    case 30:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
      loopMotion();
      return true;
    case 6:
      m_curMotion = static_cast<int>(e * 1.2f) % count;
      return e * 1.2f / static_cast<float>(count) < 1.0f;
    case 11:
    case 12: {
      const int frame = static_cast<int>(e);
      if (frame % 34 == 0 && frame != m_lastAction && m_owner) {
        m_lastAction = frame;
        m_owner->SendMsg(this, kMsgOwnerTick, 0, 0, 0, 0);
      }
      return true;
    }
    case 13:
      m_curAction = m_baseAction;
      m_pos.y = m_baseY - 0.54f * e;
      SetArgb(static_cast<int>(250 - 3 * e), -1, -1, -1);
      m_scale = 1;
      return e <= 80;
    case 14:
    case 21: {
      const bool alive = AnimateFlyingDigit(e, 0.8f, 0.24f, 1.2f);
      SetArgb(static_cast<int>(250 - 3.4f * e), -1, -1, -1);
      return alive;
    }
    case 15: {
      const bool alive = AnimateFlyingDigit(e, 0.5f, 0.144f, 1.0f);
      if (m_curMotion < n - 1) m_curMotion = static_cast<int>(0.5f * e) % count;
      SetArgb(static_cast<int>(255 - 3.45f * e), -1, -1, -1);
      return alive;
    }
    case 16: {
      const bool alive = AnimateFlyingDigit(e, 0.5f, 0.24f, 1.3f);
      SetArgb(static_cast<int>(250 - 3.4f * e), -1, -1, -1);
      return alive;
    }
    case 22:
      m_pos.y = m_baseY - 0.1f * e;
      m_scale = std::min(3.0f, m_scale + 0.18f * e);
      SetArgb(e > 90 ? static_cast<int>(250 - 8 * (e - 90)) : 250, -1, -1, -1);
      return e <= 120;
    case 24:
      m_curAction = m_baseAction;
      if (m_tick++ == 0) PlayAtObject("effect\\kyrie_guard.wav");
      if (m_curMotion < n - 1) ++m_curMotion;
      SetArgb(250, -1, -1, -1);
      m_scale = m_targetScale = 1.2f;
      return e <= 10;
    case 25: {
      m_pos.y = m_baseY - 0.1f * e - 15;
      m_curMotion = 0;
      const int alpha = e > 90 ? std::max(0, static_cast<int>(210 - 8 * (e - 90))) : 210;
      SetArgb(alpha, 150, 150, 255);
      m_scale = std::min(2.0f, m_scale + 0.15f * e);
      return e <= 120;
    }
    case 18:
      AnimateFlight(count, d);
      return true;
    case 27:
    case 31:
      m_curMotion = static_cast<int>(static_cast<float>(m_tick) / d) % count;
      if (m_moving) {
        if (m_curMotion >= count - 1) m_moving = 0;
        if (m_tick < 8) m_pos = m_pos + m_origin;
      }
      ++m_tick;
      return true;
    case 114: {
      m_curAction = m_baseAction;
      m_pos.y = m_baseY - 0.18f * e;
      SetArgb(static_cast<int>(250 - 2 * e), -1, -1, -1);
      const float scale = m_targetScale - 0.24f * e;
      m_scale = scale > 1 ? scale : 1;
      return e <= 120;
    }
    default:
      return true;
  }
}

void CMsgEffect::AnimateFlight(int count, float d) {
  if (m_moving && m_owner) {
    // Flung away from the owner: out along the step of message 29, up for
    // ten ticks, level, then down again with a bounce.
    const C3dVector o = m_owner->GetPos();
    SetDirectionTo(o.x, o.z);
    m_angle = std::fmod(m_angle + 180.0f, 360.0f);
    m_curAction = m_baseAction + 8 + Facing();
    m_pos.x += m_origin.x;
    m_pos.z += m_origin.z;
    if (m_tick < 11 || m_tick > 24) m_pos.y += m_origin.y;
    if (m_tick > 24 && !m_ended) {
      m_ended = 1;
      m_origin.y *= -1.9f;
    }
    m_curMotion = 0;
  } else if (m_phase) {
    const int every = std::max(1, static_cast<int>(d));
    if (m_tick % every == 0) m_curMotion = (m_curMotion + 1) % count;
  }
  ++m_tick;
}

void CMsgEffect::PlayAtObject(const char* wave) const {
  const CWorld* world = RunningWorld();
  const CGameObject* player = world ? world->m_player : nullptr;
  const C3dVector p = player ? player->GetPos() : m_pos;
  CSoundMgr::PlayWave(wave, m_pos.x - p.x, m_pos.y - p.y, m_pos.z - p.z, 250, 40, 1.0f);
}

bool CMsgEffect::OnProcess() {
  if (g_bProcessEffects <= 0) return true;
  if (m_ended) {
    // A flung kind-18 sprite lands before it goes: it lives while it still
    // flies for 35 ticks; after that one still flying settles and stays.
    if (m_kind != 18 || !m_show) return false;
    if (m_tick <= 35) {
      if (!m_moving) return false;
    } else {
      if (!m_moving) return false;
      m_moving = 0;
      m_ended = 0;
    }
  }
  FollowOwner();
  const bool quiet = (m_kind >= 13 && m_kind <= 18) || m_kind == 21 || m_kind == 22 || m_kind == 25 || m_kind == 114;
  if (!quiet) PlayMotionSounds();
  return Animate();
}

void CMsgEffect::Render(const C3dMatrix& view) {
  if (m_show) CRenderObject::Render(view);
}
