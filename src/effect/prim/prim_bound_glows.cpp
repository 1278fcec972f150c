// Owner-bound glow billboards: glowing pictures that always face the camera
// and stay with their owner effect. 171 is a pulsing glow of two layers at a
// fixed point beside the owner; 145 a blue electric ball circling the owner
// with four vertical lightning sheets flaring around it; 156 a trembling ball
// hovering over the owner with a four-fold outline; 160 a large picture
// standing upright on the ground at the owner, drawn twice, the second copy
// pulsing.
//
// Ring 0 fields: alpha; frame the step count; arc the first corner angle
// (145: the spin of sheet 0); heights[8] the pulse angle; radius the size;
// vectors[0] the centre (171 and 145 relative to m_pos, 156 and 160 world
// points). 171: heights 0, 2, 4 wobble angles, 6 the orbit angle, 7 the
// height offset, 9 the pulse direction. 156: grown[0] the texture, grown[1]
// the blue outline. 160: heights[10] the shape, grown[0] the texture,
// grown[2] the colour scheme. 145's rings 0..3 are also its sheets: startAngle
// the direction, heights[12] the length, tilt the alpha.

#include <algorithm>
#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"

using prim::Mod;
using prim::SinDeg;

namespace {

constexpr int kPulse = 8;
constexpr int kPulseFalling = 9;
constexpr uint32_t kOuterFlags = 5, kCoreFlags = 257;

// One quad of the whole texture.
void Quad(CEffectPrim& p, int* count, int alpha, const C3dVector c[4], const C3dMatrix& view, int16_t blend,
          int texture, uint8_t absolute, uint8_t red, uint8_t green, uint8_t blue) {
  p.AddQuad(count, alpha, c[0], c[1], c[2], c[3], view, blend, static_cast<int8_t>(texture), absolute, red, green, blue,
            0, 1, 0, 1, 0);
}

void Move(C3dVector c[4], const C3dVector& by) {
  for (int k = 0; k < 4; ++k) c[k] += by;
}

// Billboard corners of size s around a centre.
void Glow(const CEffectPrim& p, float s, const C3dVector& centre, C3dVector c[4]) {
  prim::BillboardCorners(p, s, c);
  Move(c, centre);
}

// 160's colour schemes: per layer up to two quads, and the corner order.
struct Tint {
  int16_t blend;
  uint8_t red, green, blue;
};
struct Scheme {
  int quads[2];  // per layer
  Tint tint[2][2];
  bool swapped;  // corners c1, c0, c3, c2
};
bool SchemeOf(uint8_t id, Scheme* s) {
  constexpr int16_t kAdd = CEffectPrim::kBlendAdditive, kBlend = 1;
  switch (id) {
    case 0:
    case 3:
      *s = {{1, 1}, {{{kBlend, 255, 255, 255}}, {{kBlend, 255, 255, 255}}}, false};
      return true;
    case 19:
      *s = {{1, 1}, {{{kAdd, 205, 255, 205}}, {{kAdd, 105, 255, 105}}}, true};
      return true;
    case 20:
      *s = {{2, 2}, {{{kAdd, 255, 5, 5}, {kAdd, 255, 155, 155}}, {{kAdd, 255, 5, 5}, {kAdd, 255, 155, 155}}}, true};
      return true;
    case 21:
      *s = {{1, 0}, {{{kBlend, 225, 255, 225}}, {}}, true};
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace prim {

void BillboardCorners(const CEffectPrim& p, float s, C3dVector c[4]) {
  for (int k = 0; k < 4; ++k) c[k] = C3dVector(s * GetCosDeg(45 + 90 * k), 0, s * GetSinDeg(45 + 90 * k));
  RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
}

void ShapeAngles(int first, float kind, int a[4]) {
  int d1 = 0, d2 = 0;
  if (kind == 0.0f) d1 = 90, d2 = 90;
  if (kind == 1.0f) d1 = 60, d2 = 120;
  if (kind == 2.0f) d1 = 130, d2 = 50;
  const auto back = [](int angle, int by) { return angle - by < 0 ? angle - by + 360 : angle - by; };
  a[0] = first < 0 ? first + 360 : first;
  a[1] = back(a[0], d1);
  a[2] = back(a[1], d2);
  a[3] = back(a[2], d1);
}

bool Step171(CEffectPrim& p) {
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  p.RefreshBillboard();
  p.FollowOwner();
  ++r.frame;
  float* h = r.heights;
  if (h[kPulseFalling] == 0.0f) {
    SetRingAlpha(r, r.alpha + 4);
    if (r.alpha > 255) {
      r.alpha = 255;
      h[kPulseFalling] = 1.0f;
    }
  } else {
    SetRingAlpha(r, r.alpha - 2);
    if (r.alpha < 0) {
      r.alpha = 0;
      h[kPulseFalling] = 0.0f;
    }
  }
  r.vectors[0] =
      C3dVector(SinDeg(h[0]) + 15.0f * SinDeg(h[6]), SinDeg(h[4]) + h[7], SinDeg(h[2]) + 15.0f * CosDeg(h[6]));
  return true;
}

// The outer layer swells by up to a fifth as the glow brightens and sits a
// hair behind the core, which stays full white.
void Render171(CEffectPrim& p, const C3dMatrix& view) {
  const EffectRing& r = p.m_rings[0];
  if (r.active != 1) return;
  const float s = r.radius, a = r.alpha, wobble = s * 0.05f * SinDeg(r.heights[kPulse]);
  int count = 0;
  C3dVector c[4];
  Glow(p, s * (1.0f + 0.2f * a / 255.0f) + wobble, r.vectors[0], c);
  p.m_renderFlags = kOuterFlags;
  C3dMatrix behind = view;
  behind.AppendTranslation(C3dVector(0, 0, 0.01f));
  Quad(p, &count, r.alpha, c, behind, CEffectPrim::kBlendAdditive, 0, 0, 180, 180, 180);
  Glow(p, s + wobble, r.vectors[0], c);
  p.m_renderFlags = kCoreFlags;
  Quad(p, &count, 255, c, view, CEffectPrim::kBlendAdditive, 0, 0, 255, 255, 255);
}

void Render145(CEffectPrim& p, const C3dMatrix& view) {
  const EffectRing& glow = p.m_rings[0];
  if (glow.active != 1 || glow.alpha <= 0) return;
  const C3dVector& centre = glow.vectors[0];
  const float s = glow.radius, wobble = s * 0.05f * SinDeg(glow.heights[kPulse]);
  int count = 0;
  C3dVector c[4];
  Glow(p, s + wobble, centre, c);
  Quad(p, &count, glow.alpha, c, view, CEffectPrim::kBlendAdditive, 0, 0, 68, 42, 255);
  Glow(p, 0.5f * s + wobble, centre, c);
  Quad(p, &count, glow.alpha, c, view, CEffectPrim::kBlendAdditive, 0, 0, 155, 155, 255);
  static constexpr uint8_t kSheetGreen[4] = {105, 35, 75, 5};
  for (int k = 0; k < 4; ++k) {
    EffectRing& sheet = p.m_rings[k];
    const float len = sheet.heights[12], h = len / 2.0f;
    const int a = sheet.startAngle, back = a + 180 > 359 ? a - 180 : a + 180;
    const C3dVector p0 = centre + C3dVector(h * GetCosDeg(a), h, h * GetSinDeg(a));
    const C3dVector p1 = centre + C3dVector(h * GetCosDeg(back), h, h * GetSinDeg(back));
    sheet.vectors[3] = p0;
    sheet.vectors[1] = p1;
    if (!(len > 0.0f)) continue;
    const C3dVector up(0, len, 0);
    const C3dVector q[4] = {p0, p1, p1 - up, p0 - up};
    Quad(p, &count, sheet.tilt, q, view, CEffectPrim::kBlendAdditive, 1, 0, kSheetGreen[k], kSheetGreen[k], 255);
  }
}

// Five quads per ring: the body and four outline copies shifted by 0.2 along
// x and z; the corner angles tremble anew at every drawing.
void Render156(CEffectPrim& p, const C3dMatrix& view) {
  const bool blue = p.m_rings[0].grown[1] == 1;
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    float& pulse = r.heights[kPulse];
    if (!(pulse >= 0.0f && pulse <= 360.0f)) pulse = 0.0f;
    const float s = r.radius + r.radius * 0.05f * SinDeg(pulse);
    int a = Mod(r.arc, 360);
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      if (k > 0) {
        a += 85 + plat::Rand() % 16;
        if (a > 359) a -= 360;
      }
      c[k] = C3dVector(s * GetCosDeg(a), 0, s * GetSinDeg(a));
    }
    RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
    Move(c, r.vectors[0]);
    const int8_t texture = static_cast<int8_t>(r.grown[0]);
    p.AddQuad(&count, r.alpha, c[1], c[0], c[3], c[2], view, 1, texture, 1, 255, 255, 255, 0, 1, 0, 1, 0);
    const uint8_t rb = blue ? 5 : 255, g = blue ? 5 : 255;
    for (const C3dVector& by :
         {C3dVector(0.2f, 0, 0), C3dVector(-0.2f, 0, 0), C3dVector(0, 0, 0.2f), C3dVector(0, 0, -0.2f)}) {
      C3dVector o[4] = {c[0] + by, c[1] + by, c[2] + by, c[3] + by};
      p.AddQuad(&count, r.alpha / 2, o[1], o[0], o[3], o[2], view, CEffectPrim::kBlendAdditive, texture, 1, rb, g, 255,
                0, 1, 0, 1, 0);
    }
  }
}

// The picture stands on its centre: its corners are shifted so that their
// largest z is 0 before the camera turn lifts that edge into the lower edge.
void Render160(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    Scheme scheme;
    if (!SchemeOf(r.grown[2], &scheme)) continue;
    int a[4];
    ShapeAngles(r.arc, r.heights[10], a);
    const float sizes[2] = {r.radius, r.radius + r.radius * 0.05f * SinDeg(r.heights[kPulse])};
    for (int layer = 0; layer < 2; ++layer) {
      C3dVector c[4];
      float top = -1e30f;
      for (int k = 0; k < 4; ++k) {
        c[k] = C3dVector(sizes[layer] * GetCosDeg(a[k]), 0, sizes[layer] * GetSinDeg(a[k]));
        top = std::max(top, c[k].z);
      }
      for (C3dVector& corner : c) corner.z -= top;
      RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
      Move(c, r.vectors[0]);
      if (scheme.swapped) {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
      }
      for (int q = 0; q < scheme.quads[layer]; ++q) {
        const Tint& t = scheme.tint[layer][q];
        Quad(p, &count, r.alpha, c, view, t.blend, r.grown[0], 1, t.red, t.green, t.blue);
      }
    }
  }
}

}  // namespace prim
