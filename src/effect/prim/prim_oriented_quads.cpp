// Oriented and crossed quads: the general movers for textured pictures that
// fly, grow, roll and can home in on the owner effect's target. 15 draws one
// quad turned by its orientation matrix, 16 two crossed quads along its path
// (seen from every side), 22 a screen-aligned picture at a fixed depth that
// stays where it was launched.

#include <algorithm>

#include "3dlib/renderer.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/gfx_types.h"

using prim::AlongThirdRow;
using prim::GroundHeight;
using prim::IsMultiple;
using prim::Trunc;

namespace {

// A change value of this marks it as not set.
constexpr float kUnset = 0.0001f;

constexpr uint32_t kFlagScrollTexture = 0x2;
constexpr uint32_t kFlagStopOnGround = 0x4;
constexpr uint32_t kFlagQuadFromCentre = 0x8;
constexpr uint32_t kFlagReportPosition = 0x10;
constexpr uint32_t kFlagFlipHeight = 0x20;
constexpr uint32_t kFlagFaceCamera = 0x40;
constexpr uint32_t kFlagStandOnEdge = 0x80;
constexpr uint32_t kFlagVelocityMode = 0x100;
constexpr uint32_t kFlagCameraAndFacing = 0x200;
constexpr uint32_t kFlagHoming = 0x400;
constexpr uint32_t kFlagCycleColours = 0x800;

void Replace(float* field, float value) {
  if (value != kUnset) *field = value;
}
void Replace(C3dVector* field, const C3dVector& value) {
  Replace(&field->x, value.x);
  Replace(&field->y, value.y);
  Replace(&field->z, value.z);
}

void ResetChanges(CEffectPrim& p) {
  for (float* v : {&p.m_change0, &p.m_change1, &p.m_change2, &p.m_change3, &p.m_change4, &p.m_change5}) *v = kUnset;
  p.m_changeVel = C3dVector(kUnset, kUnset, kUnset);
  p.m_changeAccel = C3dVector(kUnset, kUnset, kUnset);
}

// Red wraps at both ends; green and blue stop at them.
void StepPlainColour(CEffectPrim& p) {
  p.m_red += p.m_redStep;
  p.m_green += p.m_greenStep;
  p.m_blue += p.m_blueStep;
  if (p.m_red > 255) p.m_red = 0;
  if (p.m_red < 0) p.m_red = 255;
  p.m_green = std::clamp(p.m_green, 0, 255);
  p.m_blue = std::clamp(p.m_blue, 0, 255);
}

// Cycling colours: every channel runs round 0..254. A channel held at 254
// slows the cycle to one colour step every m_colorStepDelay steps.
void StepCyclingColour(CEffectPrim& p) {
  bool due = true;
  if (p.m_red == 254 || p.m_green == 254 || p.m_blue == 254) {
    if (p.m_colorStepDelay != 0) ++p.m_colorStepCount;
    due = p.m_colorStepCount >= p.m_colorStepDelay;
    if (due) p.m_colorStepCount = 0;
  }
  if (due) {
    p.m_red += p.m_redStep;
    p.m_green += p.m_greenStep;
    p.m_blue += p.m_blueStep;
  }
  for (int* c : {&p.m_red, &p.m_green, &p.m_blue}) {
    if (*c >= 255) *c = 0;
    if (*c < 0) *c = 254;
  }
}

// The orientation of the quad for this step.
void Orient(CEffectPrim& p) {
  const bool hasView = EffectView() != nullptr;
  if (p.m_flags & kFlagCameraAndFacing) {
    if (!hasView) return;
    p.m_matrix2.MakeRotationZ(DegToRad(Trunc(CameraLatitude())));
    p.m_matrix2.AppendRotationY(DegToRad(Trunc(p.m_angle)));
  } else if (p.m_flags & kFlagFaceCamera) {
    if (!hasView) return;
    p.m_yaw = CameraLongitude() + 90.0f;
    p.m_spin = CameraLatitude();
    p.m_matrix2.MakeRotationX(DegToRad(Trunc(p.m_pitch)));
    p.m_matrix2.AppendRotationZ(DegToRad(Trunc(p.m_spin)));
    p.m_matrix2.AppendRotationY(DegToRad(Trunc(p.m_yaw)));
  } else {
    p.m_matrix2.MakeRotationZ(DegToRad(Trunc(p.m_spin)));
    p.m_matrix2.AppendRotationX(DegToRad(Trunc(p.m_pitch)));
    p.m_matrix2.AppendRotationY(DegToRad(Trunc(p.m_yaw)));
  }
}

// One step of the mover. An anchored mover (22) keeps the base it was
// launched at, takes the acceleration change too and keeps its change values.
bool StepMover(CEffectPrim& p, bool anchored) {
  IEffectPrimOwner* owner = p.m_ownerEffect;
  if (!anchored && owner) p.m_basePos = owner->GetEffectPos() + p.m_ownerOffset;
  if (p.m_frame == p.m_changeFrame) {
    Replace(&p.m_widthSpeed, p.m_change3);
    Replace(&p.m_heightSpeed, p.m_change4);
    Replace(&p.m_speed, p.m_change0);
    Replace(&p.m_widthAccel, p.m_change2);
    Replace(&p.m_heightAccel, p.m_change5);
    Replace(&p.m_accel, p.m_change1);
    Replace(&p.m_step, p.m_changeVel);
    if (anchored) {
      Replace(&p.m_velAccel, p.m_changeAccel);
    } else {
      p.m_changed = 1;
      ResetChanges(p);
    }
  }
  p.m_step += p.m_velAccel;
  p.m_speed += p.m_accel;
  p.m_widthSpeed += p.m_widthAccel;
  p.m_heightSpeed += p.m_heightAccel;
  p.m_yawSpeed += p.m_yawAccel;
  p.m_pitchSpeed += p.m_pitchAccel;

  if ((p.m_flags & kFlagHoming) || !(p.m_flags & kFlagVelocityMode)) p.m_step = AlongThirdRow(p.m_matrix, p.m_speed);
  p.m_offset += p.m_step;
  const C3dVector base = anchored ? p.m_basePos + p.m_ownerOffset : p.m_basePos;
  if (p.m_flags & kFlagHoming) {
    // The test is made where the primitive stands, before it takes this
    // step's move.
    const C3dVector& here = p.m_pos;
    const C3dVector target = owner ? owner->GetEffectTargetPos() : here;
    const float dx = here.x - target.x, dz = here.z - target.z;
    if (dx * dx + dz * dz <= 9.0f) {
      p.m_arrived = 1;
      return false;
    }
    p.m_yaw = p.m_angle;
  }
  p.m_pos = base + p.m_offset;

  p.m_width += p.m_widthSpeed;
  p.m_height += p.m_heightSpeed;
  p.m_yaw += p.m_yawSpeed;
  p.m_pitch += p.m_pitchSpeed;
  if (p.m_height > p.m_heightMax) {
    p.m_heightSpeed = 0;
    p.m_heightAccel = 0;
  }
  Orient(p);

  if (p.m_flags & kFlagScrollTexture) {
    p.m_v0 = static_cast<float>(p.m_interval) / 10.0f;
    p.m_v1 = p.m_v0 + 1.0f;
    ++p.m_interval;
    if (p.m_interval >= 10 || p.m_interval < 0) p.m_interval = 0;
  }
  if ((p.m_flags & kFlagReportPosition) && owner) owner->SetEffectTargetPos(p.m_offset + p.m_ownerOffset);
  if ((p.m_flags & kFlagStopOnGround) && GroundHeight(p.m_pos.x, p.m_pos.z) < p.m_pos.y) {
    p.m_flags &= ~kFlagStopOnGround;
    p.m_frame = p.m_lifetime - 25;
    p.m_speed = 0;
    if (owner) owner->SetEffectStepCounter(1);
  }
  if ((p.m_flags & kFlagFlipHeight) && IsMultiple(p.m_frame, p.m_flipInterval)) p.m_heightSpeed = -p.m_heightSpeed;
  if (p.m_flags & kFlagCycleColours)
    StepCyclingColour(p);
  else
    StepPlainColour(p);
  p.StepAlpha();
  return p.StepTextureFrame();
}

// A point of the quad frame: a along the first row, b along the second, c
// along the third, plus the translation and the centre.
C3dVector InFrame(const C3dMatrix& m, const C3dVector& centre, float a, float b, float c) {
  return C3dVector(centre.x + a * m.m[0] + b * m.m[3] + c * m.m[6] + m.m[9],
                   centre.y + a * m.m[1] + b * m.m[4] + c * m.m[7] + m.m[10],
                   centre.z + a * m.m[2] + b * m.m[5] + c * m.m[8] + m.m[11]);
}

}  // namespace

namespace prim {

bool Step15(CEffectPrim& p) { return StepMover(p, false); }
bool Step22(CEffectPrim& p) { return StepMover(p, true); }

void Render15(CEffectPrim& p, const C3dMatrix& view) {
  const float w = p.m_width;
  float top = -p.m_height, bottom = p.m_height;
  if (p.m_flags & kFlagStandOnEdge) {
    top = -2.0f * p.m_height;
    bottom = 0;
  }
  if (p.m_flags & kFlagQuadFromCentre) bottom = 0;
  const C3dMatrix& m = p.m_matrix2;
  const C3dVector d = InFrame(m, p.m_pos, 0, top, w), a = InFrame(m, p.m_pos, 0, top, -w);
  const C3dVector b = InFrame(m, p.m_pos, 0, bottom, w), c = InFrame(m, p.m_pos, 0, bottom, -w);
  CTexture* texture = p.TextureAt(p.m_curMotion);
  const float v0 = p.m_v0, v1 = p.m_v1;
  AddWorldTriangle(p, 0, {d, a, b}, {{{0, v0}, {1, v0}, {0, v1}}}, p.m_argb, texture, view, p.m_renderFlags);
  AddWorldTriangle(p, 1, {c, b, a}, {{{1, v1}, {0, v1}, {1, v0}}}, p.m_argb, texture, view, p.m_renderFlags);
}

void Render16(CEffectPrim& p, const C3dMatrix& view) {
  const float w = p.m_width, h = p.m_height;
  const C3dMatrix& m = p.m_matrix;
  CTexture* texture = p.TextureAt(p.m_curMotion);
  // Two quads crossing along the direction of travel (the third row).
  const C3dVector quads[2][4] = {{InFrame(m, p.m_pos, -h, 0, w), InFrame(m, p.m_pos, -h, 0, -w),
                                  InFrame(m, p.m_pos, h, 0, w), InFrame(m, p.m_pos, h, 0, -w)},
                                 {InFrame(m, p.m_pos, 0, -h, w), InFrame(m, p.m_pos, 0, -h, -w),
                                  InFrame(m, p.m_pos, 0, h, w), InFrame(m, p.m_pos, 0, h, -w)}};
  for (int q = 0; q < 2; ++q) {
    const C3dVector* c = quads[q];
    AddWorldTriangle(p, 2 * q, {c[0], c[1], c[2]}, {{{0, 1}, {1, 1}, {0, 0}}}, p.m_argb, texture, view, kRpBlended);
    AddWorldTriangle(p, 2 * q + 1, {c[3], c[2], c[1]}, {{{1, 0}, {0, 0}, {1, 1}}}, p.m_argb, texture, view, kRpBlended);
  }
}

void Render22(CEffectPrim& p, const C3dMatrix& view) {
  if (!g_renderer) return;
  float x = 0, y = 0, rhw = 0;
  g_renderer->ProjectPoint(p.m_pos, view, &x, &y, &rhw);
  const float k = g_renderer->GetSpriteScale(rhw);
  const float x1 = x + p.m_width * k, y1 = y - p.m_height * k;
  CTexture* texture = p.TextureAt(p.m_curMotion);
  const float corners[2][3][4] = {{{x, y, 0, 0}, {x1, y, 1, 0}, {x, y1, 0, 1}},
                                  {{x1, y, 1, 0}, {x, y1, 0, 1}, {x1, y1, 1, 1}}};
  RPTriangle* records = p.TriangleRecords();
  for (int t = 0; t < 2; ++t) {
    RPTriangle& tri = records[t];
    for (int i = 0; i < 3; ++i) {
      const float* c = corners[t][i];
      tri.verts[i] = D3DTLVERTEX{c[0], c[1], 0.8f, 1.0f, p.m_argb, 0xFF000000u, c[2], c[3]};
    }
    tri.texture = texture;
    tri.srcAlphaMode = plat::d3d::kBlendSrcAlpha;
    tri.destAlphaMode = plat::d3d::kBlendInvSrcAlpha;
    g_renderer->AddTriangleRP(&tri, p.m_renderFlags);
  }
}

}  // namespace prim
