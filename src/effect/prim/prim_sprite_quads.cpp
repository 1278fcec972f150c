// Camera-facing sprite quads (82, 95, 128 and 140 share the drawing): a
// textured picture on a quad that always faces the camera, one per ring
// record. A per-ring draw type picks the colour layers, the blend and the
// depth handling; a shape value makes it a square or a rhombus. The steps
// differ: 82 runs one of many alpha and spin programmes, 95 flares up and
// fades, 128 loops an animation over its textures (140 plays one once).

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;
using prim::SinDeg;

namespace {

constexpr int16_t kBlended = 1;
constexpr int16_t kAdditive = CEffectPrim::kBlendAdditive;

// Adds to the alpha while it is below the cap, not past it.
void RaiseTo(EffectRing& r, int by, int cap) {
  if (r.alpha < cap) SetRingAlpha(r, std::min(r.alpha + by, cap));
}
void ClampAlpha(EffectRing& r) { SetRingAlpha(r, std::clamp<int>(r.alpha, 0, 255)); }

float& Pulse(EffectRing& r) { return r.heights[8]; }
float BaseHeight(const EffectRing& r) { return r.vectors[2].y; }

struct Layer {
  uint8_t red, green, blue;
};
// The additive chain: draw type 2 queues every layer, each later type in the
// chain the tail from itself on.
struct ChainLink {
  int type;
  Layer layer;
};
constexpr ChainLink kChain[] = {
    {2, {130, 130, 250}},  {4, {255, 255, 255}}, {5, {125, 255, 125}},
    {10, {150, 150, 150}}, {12, {50, 50, 50}},   {15, {51, 153, 153}},
};

// The corners' angles of a shape: c1 at the spin angle, the others turned
// back by these steps; an unknown shape collapses the quad into a point.
struct Shape {
  int d1, d2, d3;
};
Shape ShapeOf(float value) {
  if (value == 0.0f) return {90, 90, 90};
  if (value == 1.0f) return {60, 120, 60};
  if (value == 2.0f) return {130, 50, 130};
  return {0, 0, 0};
}

// The layers of a ring repeat one quad: its corners are projected once
// (in the depth mode of the ring's draw type) and every layer takes them.
using Corner = CEffectPrim::ProjectedCorner;
void QueueQuad(CEffectPrim& p, int* count, const EffectRing& r, const Corner c[4], const C3dMatrix& view, Layer layer,
               int16_t blend, bool mirrored, uint8_t depth) {
  const auto texture = static_cast<int8_t>(r.grown[0]);
  const int a = mirrored ? 1 : 0, b = mirrored ? 0 : 1;
  const int c3 = mirrored ? 3 : 2, c4 = mirrored ? 2 : 3;
  p.AddProjectedQuad(count, r.alpha, c[a], c[b], c[c3], c[c4], view, blend, texture, layer.red, layer.green, layer.blue,
                     0, 1, 0, 1, depth);
}
constexpr uint8_t kOverEverything = 3;

// The programmes of 82 (ring 0's grown[4]) that set the alpha outright.
int FixedAlpha(int programme) {
  switch (programme) {
    case 16:
    case 17:
    case 18:
      return 100;
    case 10:
    case 11:
    case 12:
      return 150;
    case 14:
      return 50;
    case 13:
    case 15:
    case 19:
    case 21:
      return 250;
    default:
      return programme >= 23 ? 250 : -1;
  }
}

void StepProgrammeAlpha(EffectRing& r, int programme, int f) {
  switch (programme) {
    case 1:
    case 3:
      if (f < 200)
        RaiseTo(r, 10, 220);
      else
        SetRingAlpha(r, std::max(r.alpha - 5, 0));
      return;
    case 22:
      RaiseTo(r, 10, 220);
      return;
    case 0:
      SetRingAlpha(r, r.alpha + 1);
      return;
    case 20:
      RaiseTo(r, 5, 200);
      return;
    default:
      if (const int fixed = FixedAlpha(programme); fixed >= 0) r.alpha = static_cast<int16_t>(fixed);
      return;  // 2, 4..9 unchanged here
  }
}

void StepProgrammeSpin(EffectRing& r, int programme, int f) {
  const bool even = f % 2 == 0;
  switch (programme) {
    case 11:
    case 12:
    case 16:
    case 17:
      if (even) --r.arc;
      if (r.arc < 0) r.arc = static_cast<int16_t>(r.arc + 360);
      return;
    case 18:
      if (r.arc < 0) r.arc = static_cast<int16_t>(r.arc + 360);
      return;
    case 10:
    case 13:
    case 14:
    case 15:
    case 19:
      if (even) ++r.arc;
      if (r.arc >= 360) r.arc = static_cast<int16_t>(r.arc - 360);
      return;
    default:
      // The programmes below 10 do not turn, but fade slowly after step 300.
      if (programme < 10 && f > 300 && r.alpha > 0) --r.alpha;
      return;
  }
}

}  // namespace

namespace prim {

bool Step82(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  const int f = ++r.frame;
  const int programme = r.grown[4];
  if (f < 300) StepProgrammeAlpha(r, programme, f);
  if (programme == 2 && f > 40) {
    SetRingAlpha(r, r.alpha + (f < 62 ? 8 : -8));
    if (r.alpha > 0) r.radius += 0.7f;
  }
  StepProgrammeSpin(r, programme, f);
  ClampAlpha(r);
  if (programme < 30) Pulse(r) += 2.0f;
  if (Pulse(r) >= 360.0f) Pulse(r) -= 360.0f;
  r.vectors[0] = C3dVector(p.m_pos.x, BaseHeight(r), p.m_pos.z);
  return true;
}

bool Step95(CEffectPrim& p) {
  p.RefreshBillboard();
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  ++r.frame;
  if (Pulse(r) >= 360.0f) Pulse(r) -= 360.0f;
  if (r.frame < 31)
    SetRingAlpha(r, std::min(r.alpha + 10, 255));
  else
    SetRingAlpha(r, std::max(r.alpha - 3, 0));
  r.vectors[0].y = BaseHeight(r);
  return true;
}

bool Step128(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  ++r.frame;
  const int period = r.grown[4] == 0 ? 8 : 6;
  if (r.frame % period == 0) {
    const int next = r.grown[0] + 1;
    r.grown[0] = static_cast<uint8_t>(next >= p.m_textureCount ? 0 : next);
  }
  ClampAlpha(r);
  r.vectors[0] = C3dVector(p.m_pos.x, BaseHeight(r), p.m_pos.z);
  return true;
}

void RenderSpriteQuads(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha < 1) continue;
    const int type = r.grown[2];
    const float size = r.radius + 0.05f * r.radius * SinDeg(Pulse(r));
    const Shape shape = ShapeOf(r.heights[10]);
    const int a1 = Mod(r.arc, 360);
    const int a2 = Mod(a1 - shape.d1, 360);
    const int a3 = Mod(a2 - shape.d2, 360);
    const int a4 = Mod(a3 - shape.d3, 360);
    C3dVector c[4];
    const int angles[4] = {a1, a2, a3, a4};
    for (int k = 0; k < 4; ++k) {
      c[k] = C3dVector(size * GetCosDeg(angles[k]), 0.0f, size * GetSinDeg(angles[k]));
      if (type == 3) c[k] += C3dVector(3.1f, 0.0f, 6.0f);
      if (type > 16) c[k].z += 6.0f;
    }
    RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
    for (C3dVector& corner : c) corner += r.vectors[0];
    Corner projected[4];
    p.ProjectCorners(c, 4, view, 1, type == 16 ? kOverEverything : 0, projected);
    constexpr Layer kWhite = {255, 255, 255};
    switch (type) {
      case 0:
      case 3:
        QueueQuad(p, &count, r, projected, view, kWhite, kBlended, false, 0);
        break;
      case 16:
        QueueQuad(p, &count, r, projected, view, kWhite, kBlended, true, kOverEverything);
        break;  // over everything
      case 17:
        QueueQuad(p, &count, r, projected, view, kWhite, kAdditive, true, 0);
        break;
      case 18:
        QueueQuad(p, &count, r, projected, view, {5, 5, 255}, kAdditive, true, 0);
        QueueQuad(p, &count, r, projected, view, {155, 155, 255}, kAdditive, true, 0);
        break;
      case 19:
        QueueQuad(p, &count, r, projected, view, {5, 255, 5}, kAdditive, true, 0);
        QueueQuad(p, &count, r, projected, view, {155, 255, 155}, kAdditive, true, 0);
        break;
      case 20:
        QueueQuad(p, &count, r, projected, view, {255, 5, 5}, kAdditive, true, 0);
        QueueQuad(p, &count, r, projected, view, {255, 155, 155}, kAdditive, true, 0);
        break;
      default: {
        const auto* link =
            std::find_if(std::begin(kChain), std::end(kChain), [&](const ChainLink& l) { return l.type == type; });
        for (; link != std::end(kChain); ++link)
          QueueQuad(p, &count, r, projected, view, link->layer, kAdditive, true, 0);
        break;  // 1, 6..9, 11, 13, 14, 21 and above draw nothing
      }
    }
  }
}

}  // namespace prim
