// Pyramids and ribbons: a four-sided pyramid flying along its motion matrix
// (9 and 117 share the drawing), and the spiral ribbon of 10 and 11 that
// winds upwards around the owner, one new wall segment a step, the older
// segments kept in the part records fading behind it.

#include <algorithm>
#include <array>

#include "3dlib/renderer.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/gfx_types.h"
#include "platform/rand.h"

using prim::AlongThirdRow;
using prim::CosDeg;
using prim::SinDeg;

namespace {

constexpr uint32_t kFlagStopAtInterval = 0x1;
constexpr uint32_t kFlagLeaveAgain = 0x2;
// Ring 0's grown[0]: a flickering blue additive glow.
constexpr uint8_t kFlickerMode = 3;
// 117 pulses in a six-step rhythm until this step.
constexpr int kPulseEnd = 550;
constexpr float kBurstSpeed = 1.18f, kBurstAccel = 0.01f;

C3dVector OwnerBase(const CEffectPrim& p) {
  return p.m_ownerEffect ? p.m_ownerEffect->GetEffectPos() + p.m_ownerOffset : p.m_basePos;
}

void Fly(CEffectPrim& p) {
  p.m_speed += p.m_accel;
  p.m_step = AlongThirdRow(p.m_matrix, p.m_speed);
  p.m_offset += p.m_step;
  p.m_pos = p.m_basePos + p.m_offset;
}

}  // namespace

namespace prim {

bool Step9(CEffectPrim& p) {
  p.m_basePos = OwnerBase(p);
  if (p.m_frame == p.m_changeFrame) {
    p.m_speed = p.m_change0;
    p.m_accel = p.m_change1;
  }
  Fly(p);
  if ((p.m_flags & kFlagStopAtInterval) && p.m_frame == p.m_interval) {
    p.m_speed = 0;
    p.m_accel = 0;
  }
  if (p.m_flags & kFlagLeaveAgain) {
    if (p.m_frame == p.m_lifetime - 30) {
      p.m_speed = p.m_changeVel.y;
      p.m_accel = p.m_changeAccel.y;
    }
  } else {
    p.StepAlpha();
  }
  return true;
}

bool Step117(CEffectPrim& p) {
  p.m_basePos = OwnerBase(p);
  if (p.m_frame < kPulseEnd) {
    if (p.m_frame % 6 == 2) {
      p.m_speed = p.m_change0;
      p.m_accel = p.m_change1;
    } else if (p.m_frame % 6 == 5) {
      p.m_speed = kBurstSpeed;
      p.m_accel = kBurstAccel;
    }
  } else if (p.m_frame == kPulseEnd) {
    p.m_speed = p.m_change0;
    p.m_accel = p.m_change1;
  }
  Fly(p);
  p.StepAlpha();
  return true;
}

// Four faces over a square base in the local x-y plane, the apex on the
// local z axis; the texture spreads over the faces from u 0 to 0.8.
void RenderPyramid(CEffectPrim& p, const C3dMatrix& view) {
  const float s = p.m_size, h = p.m_height;
  // The apex and the four base corners, each turned, placed and projected
  // once for the faces that share it.
  const C3dVector local[5] = {{0, 0, h}, {-s, -s, 0}, {s, -s, 0}, {-s, s, 0}, {s, s, 0}};
  constexpr int kFaces[4][3] = {{1, 0, 2}, {1, 0, 3}, {3, 0, 4}, {4, 0, 2}};
  uint32_t flags = kRpBlended;
  uint32_t src = plat::d3d::kBlendSrcAlpha, dest = plat::d3d::kBlendInvSrcAlpha;
  if (p.m_rings[0].grown[0] == kFlickerMode) {
    // Red is drawn before green.
    const int red = 40 + plat::Rand() % 11;
    const int green = 40 + plat::Rand() % 11;
    p.m_argb = prim::PackArgb(255, red, green, 255);
    flags = kRpBlended | kRpPreset;
    dest = plat::d3d::kBlendOne;
  }
  CTexture* texture = p.TextureAt(0);
  const C3dMatrix& m = p.m_matrix2;
  C3dVector world[5];
  for (int i = 0; i < 5; ++i) world[i] = m.TransformPoint(local[i]) + p.m_pos;
  CEffectPrim::ProjectedCorner projected[5];
  p.ProjectCorners(world, 5, view, 1, 0, projected);
  for (int k = 0; k < 4; ++k) {
    const int* face = kFaces[k];
    const float u0 = 0.2f * static_cast<float>(k), u1 = 0.2f * static_cast<float>(k + 1);
    AddProjectedTriangle(p, k, {&projected[face[0]], &projected[face[1]], &projected[face[2]]},
                         {{{u0, 1}, {u0, 0}, {u1, 1}}}, p.m_argb, texture, flags, src, dest);
  }
}

bool Step10(CEffectPrim& p) {
  p.m_basePos = OwnerBase(p);
  const C3dVector& base = p.m_basePos;
  const float a0 = p.m_yaw, a1 = p.m_yaw + p.m_yawSpeed, r = p.m_radius;
  // Angles are measured from -z towards +x.
  p.m_points[0] = C3dVector(base.x + SinDeg(a0) * r, base.y, base.z - CosDeg(a0) * r);
  p.m_points[1] = C3dVector(base.x + SinDeg(a1) * r, base.y + p.m_heightSpeed, base.z - CosDeg(a1) * r);
  p.m_points[2] = p.m_points[0] - C3dVector(0, p.m_size, 0);
  p.m_points[3] = p.m_points[1] - C3dVector(0, p.m_size, 0);
  p.StepAlpha();
  p.ShiftParts();
  p.m_yaw += p.m_yawSpeed;
  p.m_ownerOffset.y += p.m_heightSpeed;  // the next segment starts one rise higher
  return true;
}

void RenderRibbon(CEffectPrim& p, const C3dMatrix& view) {
  const int parts = std::clamp(p.m_partCount, 0, CEffectPrim::kMaxParts);
  CTexture* texture = p.TextureAt(0);
  for (int i = 0; i < parts; ++i) {
    const PrimPart& part = p.m_parts[i];
    // The two triangles share two of the four points: each is projected once.
    CEffectPrim::ProjectedCorner q[4];
    p.ProjectCorners(part.points, 4, view, 1, 0, q);
    AddProjectedTriangle(p, 2 * i, {&q[0], &q[1], &q[2]}, {{{0, 1}, {1, 1}, {0, 0}}}, part.argb, texture, kRpBlended);
    AddProjectedTriangle(p, 2 * i + 1, {&q[3], &q[2], &q[1]}, {{{1, 0}, {0, 0}, {1, 1}}}, part.argb, texture,
                         kRpBlended);
  }
}

}  // namespace prim
