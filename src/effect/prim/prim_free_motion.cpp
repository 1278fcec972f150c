// Free motion and trails: the free-flying primitive 167 and the sprite
// kinds 152, 153 and 168 that animate their rings (or only their alpha) and
// close with the shared alpha step, the trail shift and the act-frame advance.

#include <algorithm>

#include "3dlib/view.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"
#include "world/game_mode_state.h"

using prim::CosDeg;
using prim::IsMultiple;
using prim::SinDeg;
using prim::Trunc;

namespace {

bool CloseSteps(CEffectPrim& p) {
  p.StepAlpha();
  p.ShiftParts();
  return p.StepActFrame();
}

// A point d along the matrix's third row plus its translation.
C3dVector AlongThirdRow(const C3dMatrix& m, float d) {
  return C3dVector(m.m[6] * d + m.m[9], m.m[7] * d + m.m[10], m.m[8] * d + m.m[11]);
}

float NegatedOnEven(float v) { return plat::Rand() % 2 == 0 ? -v : v; }

}  // namespace

namespace prim {

bool Step167(CEffectPrim& p) {
  // Rings move on the ground plane at speed heights[0] in direction startAngle.
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    r.vectors[0].x += GetCosDeg(r.startAngle) * r.heights[0];
    r.vectors[0].z += GetSinDeg(r.startAngle) * r.heights[0];
  }
  if (p.m_ownerEffect) p.m_basePos = p.m_ownerEffect->GetEffectPos() + p.m_ownerOffset;
  if (p.m_frame == p.m_changeFrame) {
    p.m_step = p.m_changeVel;
    p.m_velAccel = p.m_changeAccel;
  }
  p.m_speed += p.m_accel;
  p.m_sizeSpeed += p.m_sizeAccel;

  bool moved = false;
  if (p.m_flags & CEffectPrim::kFlagVelocity) {
    p.m_step += p.m_velAccel;
    moved = true;
  } else if ((p.m_flags & CEffectPrim::kFlagMoveAtOnce) || p.m_frame > p.m_moveDelay) {
    p.m_step = AlongThirdRow(p.m_matrix, p.m_speed);
    moved = true;
  }
  if (moved) {
    p.m_offset += p.m_step;
    p.m_spin += p.m_spinSpeed;
    p.m_size += p.m_sizeSpeed;
  }

  // Wobble: a new period and sideways drift now and then; only the x part
  // moves this kind (the z part is kept for the drawing).
  if (p.m_flags & CEffectPrim::kFlagWobble) {
    if (IsMultiple(p.m_frame, p.m_interval)) {
      p.m_interval = 12 + plat::Rand() % 8;
      p.m_drift.x = static_cast<float>(5 + plat::Rand() % 5) / 100.0f;
      p.m_drift.z = static_cast<float>(5 + plat::Rand() % 5) / 100.0f;
      p.m_drift.x = NegatedOnEven(p.m_drift.x);
      p.m_drift.z = NegatedOnEven(p.m_drift.z);
    }
    p.m_offset.x += p.m_drift.x;
  }
  // Random turns share the (possibly new) period.
  if ((p.m_flags & CEffectPrim::kFlagRandomTurns) && IsMultiple(p.m_frame, p.m_interval)) {
    p.m_speed = static_cast<float>(15 + plat::Rand() % 35) / 100.0f;
    p.m_yaw += static_cast<float>(plat::Rand() % 80 - 40);
    p.m_pitch += static_cast<float>(plat::Rand() % 80 - 40);
    p.m_matrix.MakeRotationY(DegToRad(Trunc(p.m_yaw)));
    p.m_matrix.AppendRotationX(DegToRad(Trunc(p.m_pitch)));
    p.m_interval = 5 + plat::Rand() % 10;
  }
  if ((p.m_flags & CEffectPrim::kFlagSmallTurns) && IsMultiple(p.m_frame, p.m_interval)) {
    p.m_yaw += static_cast<float>(plat::Rand() % 10 - 5);
    p.m_pitch += static_cast<float>(plat::Rand() % 10 - 5);
    p.m_matrix.MakeRotationX(DegToRad(Trunc(p.m_pitch)));
    p.m_matrix.AppendRotationY(DegToRad(Trunc(p.m_yaw)));
    p.m_interval = 5 + plat::Rand() % 15;
  }

  p.m_pos = p.m_basePos + p.m_offset;
  if ((p.m_flags & CEffectPrim::kFlagEndAtTarget) && p.m_ownerEffect) {
    const C3dVector target = p.m_ownerEffect->GetEffectTargetPos();
    if (p.GetDistance(target.x, target.z) <= 3.0f) return false;
  }
  if (p.m_flags & CEffectPrim::kFlagFaceCamera) {
    const CGameModeState* mode = GetGameModeState();
    const float longitude = mode && mode->m_view ? mode->m_view->m_curLongitude : 0.0f;
    p.m_spin = p.m_angle - longitude;
  }
  return CloseSteps(p);
}

// A sprite copy following its owner's action, for as long as its rings count.
bool Step168(CEffectPrim& p) {
  p.FollowOwner();
  if (p.m_ownerEffect) p.m_curAction = prim::Mod(p.m_ownerEffect->GetEffectAction(), 8);
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    p.m_alpha = 255;
  }
  return CloseSteps(p);
}

// A sprite that fades in over 50 steps and out over its last 50, once per
// active ring.
bool Step153(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame < 50) p.m_alpha = std::min(p.m_alpha + 5.0f, 150.0f);
    if (r.frame > p.m_lifetime - 50) p.m_alpha = std::max(p.m_alpha - 5.0f, 0.0f);
  }
  return CloseSteps(p);
}

// Three screen offsets wandering on six chasing angles.
bool Step152(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.tilt >= 360) r.tilt = static_cast<int16_t>(r.tilt - 360);
    if (r.startAngle >= 360) r.startAngle = static_cast<int16_t>(r.startAngle - 360);
    if (r.frame < 30) {
      if (r.grown[0] == 2)
        p.m_alpha = std::min(p.m_alpha + 3.0f, 100.0f);
      else
        p.m_alpha = std::min(p.m_alpha + 1.0f, 10.0f);
    }
    if (r.frame > p.m_lifetime - 30) p.m_alpha = std::max(p.m_alpha - 3.0f, 0.0f);
    float* h = r.heights;
    for (int i = 0; i < 6; ++i) {
      float& angle = h[i];
      float& target = h[i + 6];
      if (target <= angle) {
        angle -= 2.0f;
        if (angle <= target) target = static_cast<float>(plat::Rand() % 360);
      } else {
        angle += 2.0f;
        if (angle >= target) target = static_cast<float>(plat::Rand() % 360);
      }
      angle = prim::Wrap360(angle);
    }
    const float s = r.radius;
    r.vectors[2].x += CosDeg(h[0]) * s;
    r.vectors[2].y += SinDeg(h[1]) * s;
    r.vectors[0].x -= CosDeg(h[2]) * s;
    r.vectors[0].y += SinDeg(h[3]) * s;
    r.vectors[3].x -= CosDeg(h[4]) * s;
    r.vectors[3].y -= SinDeg(h[5]) * s;
  }
  return CloseSteps(p);
}

}  // namespace prim
