// Camera-facing glow layers (68, 147 share the drawing): per ring record a
// glow of ten concentric camera-facing squares of one texture (a letter, an
// item icon, a digit), each a little larger and fainter than the one inside
// it, brightening together and fading from the outside in. Up to four glows
// stand side by side above the primitive, each shifted sideways in the
// camera plane. The glow type of each ring picks colour, blend, lift, the
// growth from layer to layer and an outer quad.

#include <algorithm>
#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Trunc;

namespace {

constexpr int16_t kBlended = 1;
constexpr int16_t kAdditive = CEffectPrim::kBlendAdditive;
constexpr int kLayers = 10;  // heights[1..10]; 10 is the innermost

struct Rgb {
  uint8_t red, green, blue;
};
struct GlowLook {
  Rgb colour;
  int16_t blend;
  float lift;
  float growth;     // added to the radius per layer outwards
  bool wide;        // a rectangle wider than tall
  bool halfInner;   // the innermost layer is drawn twice, first at half alpha
  bool outer;       // each layer also draws an outer quad
  Rgb outerColour;  // additive
  float outerLift;
};

GlowLook LookOf(int type) {
  constexpr Rgb kWhite = {255, 255, 255}, kNone = {0, 0, 0};
  switch (type) {
    case 0:
      return {{0, 0, 0}, kBlended, 30, 3, false, false, false, kNone, 0};  // darkens
    case 2:
    case 4:
      return {kWhite, kBlended, 40, 1, false, false, false, kNone, 0};
    case 3:
      return {{10, 10, 10}, kBlended, 30, 3, false, true, false, kNone, 0};
    case 5:
      return {kWhite, kBlended, 30, 1, false, false, true, {5, 5, 255}, 30};
    case 6:
      return {kWhite, kAdditive, 40, 3, true, false, true, {5, 5, 255}, 40};
    case 7:
      return {kWhite, kAdditive, 40, 3, true, false, true, {255, 5, 5}, 40};
    default:
      return {kWhite, kBlended, 30, 3, false, false, false, kNone, 0};  // 1, 8 and above
  }
}

constexpr uint8_t kTypeFollowsOwner = 1;
constexpr uint8_t kTypeSlow = 2;
constexpr uint8_t kTypeEarlyFade = 4;

}  // namespace

namespace prim {

bool Step68(CEffectPrim& p) {
  p.RefreshBillboard();
  if (p.m_rings[0].grown[4] == kTypeFollowsOwner) p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame <= 0) continue;
    float* layer = r.heights;
    const int type = r.grown[4];
    if (type == kTypeSlow) {
      if (r.frame < 20) {
        for (int k = 1; k <= kLayers; ++k)
          layer[k] = std::min(layer[k] + 13.0f, 33.0f + 23.0f * static_cast<float>(k - 1));
      } else {
        for (int k = 1; k <= 8; ++k) layer[k] = std::max(layer[k] - 2.0f, 0.0f);
        if (r.frame > 100) {
          for (int k = 9; k <= 10; ++k) {
            layer[k] -= 5.0f;
            if (layer[k] > 0.0f) r.radius *= 1.005f;
            if (layer[k] < 0.0f) layer[k] = 0.0f;
          }
        }
      }
      continue;
    }
    if (r.frame < 20) {
      for (int k = 1; k <= kLayers; ++k)
        layer[k] = std::min(layer[k] + 13.0f, 70.0f + 20.0f * static_cast<float>(k - 1));
    } else {
      for (int k = 1; k <= 9; ++k) layer[k] = std::max(layer[k] - 5.0f, 0.0f);
      if (r.frame > (type == kTypeEarlyFade ? 25 : 140)) {
        // The innermost layer fades while the glow swells slightly.
        layer[10] -= 5.0f;
        if (layer[10] > 0.0f) r.radius *= 1.01f;
        if (layer[10] < 0.0f) layer[10] = 0.0f;
      }
    }
    if (r.frame < 50 && type != kTypeEarlyFade) r.radius -= 0.1f;
  }
  return true;
}

void RenderGlowLayers(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const GlowLook look = LookOf(r.grown[4]);
    const float side = r.heights[0];
    const int first = look.wide ? 35 : 45;
    const int angles[4] = {first, 180 - first, 180 + first, 360 - first};
    const auto texture = static_cast<int8_t>(r.grown[0]);
    // Turns, lifts and queues four corners in the order second, first,
    // fourth, third.
    auto queue = [&](const C3dVector unturned[4], float scale, float lift, int alpha, Rgb rgb, int16_t blend) {
      C3dVector c[4];
      for (int i = 0; i < 4; ++i) c[i] = unturned[i] * scale + C3dVector(side, 0.0f, 0.0f);
      RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
      for (C3dVector& corner : c) corner.y -= lift;
      p.AddQuad(&count, alpha, c[1], c[0], c[3], c[2], view, blend, texture, 0, rgb.red, rgb.green, rgb.blue, 0, 1, 0,
                1, 0);
    };
    for (int k = kLayers; k >= 1; --k) {
      const int alpha = Trunc(r.heights[k]);
      if (alpha <= 0) continue;
      const float radius = r.radius + look.growth * static_cast<float>(kLayers - k);
      C3dVector unturned[4];
      for (int i = 0; i < 4; ++i)
        unturned[i] = C3dVector(radius * GetCosDeg(angles[i]), 0.0f, radius * GetSinDeg(angles[i]));
      if (look.halfInner && k == kLayers) queue(unturned, 1.0f, look.lift, alpha / 2, look.colour, look.blend);
      queue(unturned, 1.0f, look.lift, alpha, look.colour, look.blend);
      if (look.outer) queue(unturned, 1.1f, look.outerLift, alpha, look.outerColour, kAdditive);
    }
  }
}

}  // namespace prim
