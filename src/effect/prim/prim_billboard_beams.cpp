// Billboard beams, projectiles and rays: camera-facing shapes placed along a
// line in the ground plane. 133 is a beam of fourteen growing shapes strung
// from 12 units above the launch position to a target point, with an
// animated image sequence; 134 a projectile, one shape with four fading
// followers, reaching the target point in a set number of steps; 141 light
// rays around the owner growing inward from their tips, drawn over
// everything.
//
// Ring fields: alpha; arc the shape (or ray) angle; frame the age;
// heights[8] the wobble angle, heights[10] the shape kind; grown[0] the
// texture frame or index; tilt the direction along the line; radius the
// size (141: the ray length); vectors[0] the target point's x and z (141:
// the centre). Ring 0's grown[2] is the layout mode of 133 and the colour
// mode of 134, its grown[5] (signed) 134's travel steps. 141: startAngle
// the progress 0..100.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;
using prim::SinDeg;
using prim::Trunc;

namespace {

constexpr int kWobble = 8;
constexpr int kMode = 2, kTravelSteps = 5;

void ClampAlpha(EffectRing& r) { SetRingAlpha(r, std::clamp<int>(r.alpha, 0, 255)); }

// The shape of size s turned to face the camera, four points around 0.
void Shape(const CEffectPrim& p, const EffectRing& r, float s, C3dVector c[4]) {
  int a[4];
  prim::ShapeAngles(r.arc, r.heights[10], a);
  for (int k = 0; k < 4; ++k) c[k] = C3dVector(s * GetCosDeg(a[k]), 0, s * GetSinDeg(a[k]));
  RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
}

// The ground-plane distance from the launch position to the target point.
float LineLength(const CEffectPrim& p, const EffectRing& r) {
  const float dx = r.vectors[0].x - p.m_pos.x, dz = r.vectors[0].z - p.m_pos.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The point e along the line, which starts 12 units above the launch position.
C3dVector LinePoint(const CEffectPrim& p, const EffectRing& r, float e) {
  return C3dVector(p.m_pos.x + e * GetCosDeg(r.tilt), p.m_pos.y - 12.0f, p.m_pos.z + e * GetSinDeg(r.tilt));
}

}  // namespace

namespace prim {

bool Step133(CEffectPrim& p) {
  p.RefreshBillboard();
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  ++r.frame;
  if (r.frame % 4 == 0) {
    ++r.grown[0];
    if (r.grown[0] >= p.m_textureCount) r.grown[0] = 0;
  }
  if (r.frame < 30) SetRingAlpha(r, r.alpha + 10);
  if (r.frame > 80) SetRingAlpha(r, r.alpha - 3);
  ClampAlpha(r);
  return true;
}

void Render133(CEffectPrim& p, const C3dMatrix& view) {
  const uint8_t layout = p.m_rings[0].grown[kMode];
  if (layout != 0 && layout != 3 && layout != 4) return;
  const int frames = std::max(p.m_textureCount, 1);
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float d = LineLength(p, r), w = r.radius;
    for (int n = 4; n <= 17; ++n) {
      const float fn = static_cast<float>(n);
      const float s = (fn * w / 14.0f) * (fn + 46.0f) / 50.0f + 0.05f * w * SinDeg(r.heights[kWobble]);
      C3dVector c[4];
      Shape(p, r, s, c);
      const C3dVector at = LinePoint(p, r, d * fn / 12.0f);
      for (C3dVector& corner : c) corner += at;
      if (layout == 4) {
        const auto texture = static_cast<int8_t>((r.grown[0] + n) % frames);
        p.AddQuad(&count, r.alpha, c[1], c[0], c[3], c[2], view, CEffectPrim::kBlendAdditive, texture, 1, 255, 150, 150,
                  0, 1, 0, 1, 0);
      } else {
        p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, 1, static_cast<int8_t>(r.grown[0]), 1, 255, 255, 255,
                  0, 1, 0, 1, 0);
      }
    }
  }
}

bool Step134(CEffectPrim& p) {
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    r.arc = Wrap360(r.arc + 1);
    ++r.frame;
    if (r.frame < 10) SetRingAlpha(r, r.alpha + 25);
    if (r.frame > 40) SetRingAlpha(r, r.alpha - 5);
    ClampAlpha(r);
  }
  return true;
}

void Render134(CEffectPrim& p, const C3dMatrix& view) {
  static constexpr uint8_t kBlue[4][3] = {{55, 55, 255}, {105, 105, 255}, {75, 75, 255}, {85, 85, 255}};
  const uint8_t mode = p.m_rings[0].grown[kMode];
  if (mode > 3) return;
  const int steps = static_cast<int8_t>(p.m_rings[0].grown[kTravelSteps]);
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float d = LineLength(p, r);
    // A projectile given no travel time has arrived at once.
    const float head = steps == 0 ? d : d / static_cast<float>(steps) * static_cast<float>(r.frame);
    C3dVector c[4];
    Shape(p, r, r.radius + 0.05f * r.radius * SinDeg(r.heights[kWobble]), c);
    for (int k = 0; k <= 4; ++k) {
      const C3dVector at = LinePoint(p, r, std::max(head - 2.0f * static_cast<float>(k), 0.0f));
      const int alpha = k == 0 ? r.alpha : std::max(r.alpha - (5 + k) * 20, 0);
      p.AddQuad(&count, alpha, c[1] + at, c[0] + at, c[3] + at, c[2] + at, view, CEffectPrim::kBlendAdditive,
                static_cast<int8_t>(r.grown[0]), 1, kBlue[mode][0], kBlue[mode][1], kBlue[mode][2], 0, 1, 0, 1, 0);
    }
  }
}

// A ray of length L along its angle from r' = L - p L / 50 out to L, L wide,
// facing the camera around the centre and drawn over everything.
void Render141(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float len = r.radius, half = len / 2.0f;
    const float inner = len - static_cast<float>(r.startAngle) * len / 50.0f;
    const auto along = [&r](int angle, float d) {
      const int a = Mod(r.arc + angle, 360);
      return C3dVector(d * GetCosDeg(a), 0, d * GetSinDeg(a));
    };
    const C3dVector from = along(0, inner), to = along(0, len);
    C3dVector c[4] = {from + along(-90, half), from + along(90, half), to + along(90, half), to + along(-90, half)};
    RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
    for (C3dVector& corner : c) corner += r.vectors[0];
    p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, CEffectPrim::kBlendAdditive,
              static_cast<int8_t>(r.grown[0]), 1, 100, 100, 255, 0, 1, 0, 1, 1);
  }
}

}  // namespace prim
