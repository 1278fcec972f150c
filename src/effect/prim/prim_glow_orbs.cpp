// Wandering and falling glow orbs: small camera-facing glows moving on their
// own around the primitive's position. 150 is a spray of four rising sprites
// per ring that fade in above the ground and out as they climb; 155 and 170
// two orbs per ring flying off on wandering headings, each a blended halo and
// a red or blue body over all scenery; 157 one red-rimmed orb per ring
// dropping to the ground; 151 draws nothing but, while its circling point is
// above the ground, starts a small effect on a target actor at every drawing.
//
// Ring fields: radius the sprite size. 150: grown 10..12 red, green and blue
// in percent, sprites at vectors 2, 0, 3, 1. 155 and 170: orbs at vectors 2
// and 0 with the alphas heights 12 and 13, grown[0] 1 for red. 157: alpha,
// grown[0] the colour scheme, vectors[0] the centre. 151: frame the age,
// heights[10] the target actor id, heights[13] the launch strength, grown[0]
// the effect choice, vectors[2] the circling point.

#include <algorithm>
#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "effect/tolv_effect.h"
#include "world/able_to_make_effect.h"

using prim::Trunc;

namespace {

constexpr int kDepthInFront = 1;

void GlowAt(CEffectPrim& p, int* count, int alpha, const C3dVector c[4], const C3dVector& at, const C3dMatrix& view,
            int16_t blend, uint8_t red, uint8_t green, uint8_t blue, uint8_t depth) {
  p.AddQuad(count, alpha, c[0] + at, c[1] + at, c[2] + at, c[3] + at, view, blend, 0, 0, red, green, blue, 0, 1, 0, 1,
            depth);
}

// 150: alpha 50, rising from 0 over the first half unit above the ground and
// falling to nothing from 4 units up.
int SprayAlpha(float y0) {
  float a = 50.0f;
  if (y0 < -4.0f) a = (y0 + 4.0f) * 15.0f + 50.0f;
  if (y0 > -0.5f) a = -100.0f * y0;
  return std::max(Trunc(a), 0);
}

}  // namespace

namespace prim {

void Render150(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const auto channel = [&r](int k) { return static_cast<uint8_t>(Trunc(static_cast<float>(r.grown[k]) * 2.57f)); };
    C3dVector c[4];
    BillboardCorners(p, r.radius, c);
    for (int v : {2, 0, 3, 1}) {
      const C3dVector& at = r.vectors[v];
      const float y0 = c[0].y + at.y;
      if (!(y0 <= 0.0f)) continue;  // below the ground
      GlowAt(p, &count, SprayAlpha(y0), c, at, view, CEffectPrim::kBlendAdditive, channel(10), channel(11), channel(12),
             0);
    }
  }
}

// 155 and 170: a blended white halo at a third of the alpha, then the body.
void RenderOrbs(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const bool red = r.grown[0] == 1;
    C3dVector c[4];
    BillboardCorners(p, r.radius, c);
    const struct { int vector, alpha; } orbs[2] = {{2, 12}, {0, 13}};
    for (const auto& orb : orbs) {
      const int alpha = std::max(Trunc(r.heights[orb.alpha]), 0);
      const C3dVector& at = r.vectors[orb.vector];
      GlowAt(p, &count, alpha / 3, c, at, view, 1, 255, 255, 255, kDepthInFront);
      GlowAt(p, &count, alpha, c, at, view, CEffectPrim::kBlendAdditive, red ? 255 : 50, 50, red ? 50 : 255,
             kDepthInFront);
    }
  }
}

void Render157(CEffectPrim& p, const C3dMatrix& view) {
  static constexpr uint8_t kCore[3][3] = {{255, 255, 255}, {255, 160, 160}, {255, 90, 90}};
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const int alpha = std::max<int>(r.alpha, 0);
    C3dVector c[4];
    BillboardCorners(p, r.radius, c);
    const uint8_t scheme = r.grown[0];
    if (scheme < 3)
      GlowAt(p, &count, alpha, c, r.vectors[0], view, CEffectPrim::kBlendAdditive, kCore[scheme][0], kCore[scheme][1],
             kCore[scheme][2], kDepthInFront);
    for (C3dVector& corner : c) corner *= 1.1f;
    GlowAt(p, &count, alpha, c, r.vectors[0], view, CEffectPrim::kBlendAdditive, 255, 1, 1, kDepthInFront);
  }
}

// Done in the drawing, so the number of effects started grows with the frame rate.
void Render151(CEffectPrim& p, const C3dMatrix&) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    C3dVector c[4];
    BillboardCorners(p, r.radius, c);
    if (c[0].y + r.vectors[2].y > 0.0f) continue;  // below the ground
    if (r.frame >= 300 || Trunc(r.heights[13]) <= 0) continue;
    auto* target = dynamic_cast<CAbleToMakeEffect*>(ActorOfId(r.heights[10]));
    CTolvEffect* effect = target ? target->LaunchEffect(r.grown[0] == 0 ? 850 : 932) : nullptr;
    if (!effect) continue;
    const float at[3] = {r.vectors[2].x, r.vectors[2].y, r.vectors[2].z};
    effect->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(at), 0, 0, 0);
  }
}

}  // namespace prim
