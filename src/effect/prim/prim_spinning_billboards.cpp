// Spinning billboards: camera-facing squares that spin or repeat. 131 is ten
// nested squares, blue with a brighter core, swelling and fading like a ring
// wave; 136 a column of 36 squares winding upward around a centre with a
// larger glow column behind it; 138 a single spinning wisp with a pulsing
// halo orbiting the owner.
//
// Ring fields. 131: frame the age, heights[0] a sideways offset, heights[1..10]
// the alphas of the squares from the outermost in, grown[0] the texture,
// grown[4] the mode (ring 0's also makes it follow the owner), radius the
// size, vectors the corners of the latest drawing. 136 and 138: see their
// steps; 138 draws ring 0 only, with grown[0] its mode, heights[8] the wobble
// angle and vectors[0] the centre relative to m_pos.

#include <algorithm>
#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;
using prim::SinDeg;
using prim::Trunc;

namespace {

constexpr int kNestMode = 4;
constexpr uint8_t kPacked = 2;
constexpr int kInnermost = 10;

struct Rgb {
  uint8_t red, green, blue;
};
struct WispLook {
  Rgb core;
  int16_t coreBlend;
  Rgb halo;
  int8_t haloTexture;
};
WispLook WispLookOf(uint8_t mode) {
  switch (mode) {
    case 10:
      return {{255, 255, 255}, 1, {255, 20, 20}, 1};
    case 11:
      return {{200, 200, 50}, 0, {200, 200, 50}, 0};
    case 12:
      return {{50, 50, 255}, 0, {50, 50, 255}, 0};
    case 13:
      return {{100, 150, 100}, 0, {100, 150, 100}, 0};
    default:
      return {{0, 0, 255}, 0, {255, 255, 0}, 0};
  }
}

}  // namespace

namespace prim {

bool Step131(CEffectPrim& p) {
  p.RefreshBillboard();
  if (p.m_rings[0].grown[kNestMode] == 1) p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1 || ++r.frame <= 0) continue;
    float* alpha = r.heights;
    if (r.frame < 20)
      for (int j = 1; j <= kInnermost; ++j) alpha[j] = std::min(alpha[j] + 13.0f, 70.0f + 20.0f * (j - 1));
    if (r.frame >= 20)
      for (int j = 1; j < kInnermost; ++j) alpha[j] = std::max(alpha[j] - 5.0f, 0.0f);
    if (r.frame >= 101) {
      alpha[kInnermost] -= 5.0f;
      if (alpha[kInnermost] < 0.0f) alpha[kInnermost] = 0.0f;
      // The core grows faster while it fades.
      if (alpha[kInnermost] > 0.0f) r.radius *= 1.01f;
    }
    r.radius *= 1.01f;
  }
  return true;
}

void Render131(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const bool packed = r.grown[kNestMode] == kPacked;
    for (int n = 0; n < 10; ++n) {
      const float size = r.radius + static_cast<float>(packed ? n : 3 * n);
      for (int k = 0; k < 4; ++k) {
        static constexpr int kSlot[4] = {2, 0, 1, 3};
        r.vectors[kSlot[k]] = C3dVector(size * GetCosDeg(45 + 90 * k), 0, size * GetSinDeg(45 + 90 * k));
      }
      C3dVector c[4] = {r.vectors[2], r.vectors[0], r.vectors[1], r.vectors[3]};
      for (C3dVector& corner : c) corner.x += r.heights[0];
      RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
      const float lift = packed ? 40.0f : 30.0f;
      for (C3dVector& corner : c) corner.y -= lift;
      const int alpha = Trunc(r.heights[kInnermost - n]);
      if (alpha <= 0) continue;
      const uint8_t rb = n == 0 ? 55 : 5;
      p.AddQuad(&count, alpha, c[1], c[0], c[3], c[2], view, CEffectPrim::kBlendAdditive,
                static_cast<int8_t>(r.grown[0]), 0, rb, rb, 255, 0, 1, 0, 1, 0);
    }
  }
}

// The column, then the same column twice the size as its glow.
void Render136(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (int16_t k = 0; k < 4; ++k) {
    const EffectRing& r = p.m_rings[k];
    if (r.active != 1 || r.alpha <= 0) continue;
    p.AddSpiralColumn(view, &count, 1.0f, k, 1, 55, 55, 255);
    p.AddSpiralColumn(view, &count, 2.0f, k, CEffectPrim::kBlendAdditive, 25, 25, 255);
  }
}

void Render138(CEffectPrim& p, const C3dMatrix& view) {
  const EffectRing& r = p.m_rings[0];
  if (r.active != 1 || r.alpha <= 0) return;
  const WispLook look = WispLookOf(r.grown[0]);
  const float wobble = 0.05f * r.radius * SinDeg(r.heights[8]);
  const int spin = Mod(2 * r.frame, 360);
  const auto square = [&](float s, C3dVector c[4]) {
    for (int k = 0; k < 4; ++k) {
      const int a = spin + 90 * k;
      c[k] = C3dVector(s * GetCosDeg(a), 0, s * GetSinDeg(a));
    }
    RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
    for (int k = 0; k < 4; ++k) c[k] += r.vectors[0];
  };
  int count = 0;
  C3dVector c[4];
  square(r.radius + wobble, c);
  p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, look.coreBlend, 0, 0, look.core.red, look.core.green,
            look.core.blue, 0, 1, 0, 1, 0);
  // The halo pulses between one and three times the size every 18 steps.
  const float pulse = 2.0f * GetSinDeg(Mod(5 * r.frame, 90)) + 1.0f;
  square(pulse * r.radius + wobble, c);
  p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, CEffectPrim::kBlendAdditive, look.haloTexture, 0,
            look.halo.red, look.halo.green, look.halo.blue, 0, 1, 0, 1, 0);
}

}  // namespace prim
