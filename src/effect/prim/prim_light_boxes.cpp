// Light boxes: per ring record a translucent rectangular box standing on the
// ground around the primitive's position, four textured walls turned by an
// angle. 37 also lights the floor and grows slowly while its walls rise and
// sink; 64 lets its walls breathe and has a few colour modes, one with two
// diagonal inner walls. Neither follows the owner.

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"

using prim::Mod;
using prim::Trunc;

namespace {

constexpr int16_t kBlended = 1, kAdditive = 0;

// The floor corners C0..C3 (+X+Z, +X-Z, -X-Z, -X+Z) turned by the box angle,
// 1 unit above the position; the drawing keeps them in vectors 2, 0, 1, 3.
void FloorCorners(EffectRing& r, C3dVector c[4]) {
  const float x = r.heights[0], z = r.heights[1];
  const float cs = GetCosDeg(r.startAngle), sn = GetSinDeg(r.startAngle);
  const float sx[4] = {x, x, -x, -x}, sz[4] = {z, -z, -z, z};
  for (int k = 0; k < 4; ++k) c[k] = C3dVector(sx[k] * cs - sz[k] * sn, -1, sx[k] * sn + sz[k] * cs);
  r.vectors[2] = c[0];
  r.vectors[0] = c[1];
  r.vectors[1] = c[2];
  r.vectors[3] = c[3];
}

struct Colour {
  uint8_t red, green, blue;
};

// A wall from floor corner ci to cj up to the box's top.
void Wall(CEffectPrim& p, int* count, const EffectRing& r, const C3dVector& ci, const C3dVector& cj, int alpha,
          const C3dMatrix& view, int16_t blend, Colour c) {
  const float top = -1 - r.heights[2];
  const C3dVector ti(ci.x, top, ci.z), tj(cj.x, top, cj.z);
  p.AddQuad(count, alpha, ci, cj, tj, ti, view, blend, 0, 0, c.red, c.green, c.blue, 0, 1, 0, 1, 0);
}

void Walls(CEffectPrim& p, int* count, const EffectRing& r, const C3dVector c[4], const C3dMatrix& view, int16_t blend,
           Colour colour) {
  for (int k = 0; k < 4; ++k) Wall(p, count, r, c[k], c[(k + 1) % 4], r.alpha, view, blend, colour);
}

}  // namespace

namespace prim {

bool Step37(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame < 10) {
      SetRingAlpha(r, r.alpha + 9);
    } else {
      SetRingAlpha(r, r.alpha - 1);
      if (r.alpha < 1) {
        r.alpha = 0;
        if (r.frame > 30) r.active = 0;
      }
    }
    r.heights[0] += 0.005f;
    r.heights[1] += 0.005f;
    r.heights[2] = GetSinDeg(r.frame) * r.height;
  }
  return true;
}

void Render37(CEffectPrim& p, const C3dMatrix& view) {
  constexpr Colour kWhite = {255, 255, 255};
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha < 1) continue;
    C3dVector c[4];
    FloorCorners(r, c);
    Walls(p, &count, r, c, view, kBlended, kWhite);
    // The lit floor, seen from above and from below.
    const int alpha = r.alpha / 2;
    p.AddQuad(&count, alpha, c[0], c[1], c[2], c[3], view, kAdditive, 0, 0, 255, 255, 255, 0, 1, 0, 1, 0);
    p.AddQuad(&count, alpha, c[3], c[2], c[1], c[0], view, kAdditive, 0, 0, 255, 255, 255, 0, 1, 0, 1, 0);
  }
}

bool Step64(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame <= 0) continue;
    r.arc = static_cast<int16_t>(Mod(r.arc + 1, 360));
    if (r.aux < r.frame) SetRingAlpha(r, std::max(r.alpha - 2, 0));
    float h = r.height * 0.35f * GetSinDeg(r.arc) + r.height * 0.65f;
    if (r.frame < 90) h = GetSinDeg(r.frame) * h;  // the walls grow out of the ground
    r.heights[2] = h;
    if (r.heights[3] == 4) {
      float& pulse = r.heights[5];
      float& down = r.heights[6];
      if (down == 0) {
        pulse += 1;
        if (pulse > 200) {
          down = 1;
          pulse = 200;
        }
      } else {
        pulse -= 1;
        if (pulse < 0) {
          down = 0;
          pulse = 0;
        }
      }
    }
  }
  return true;
}

// A colour mode without a look of its own draws nothing.
void Render64(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha < 1) continue;
    C3dVector c[4];
    const float mode = r.heights[3];
    if (mode == 0) {
      FloorCorners(r, c);
      Walls(p, &count, r, c, view, kAdditive, {255, 255, 255});
    } else if (mode == 1) {
      FloorCorners(r, c);
      Walls(p, &count, r, c, view, kBlended, {235, 255, 235});
    } else if (mode == 2) {
      constexpr Colour kGrey = {80, 80, 80};
      FloorCorners(r, c);
      Walls(p, &count, r, c, view, kBlended, kGrey);
      const int inner = std::min(r.alpha * 2, 255);
      Wall(p, &count, r, c[0], c[2], inner, view, kBlended, kGrey);
      Wall(p, &count, r, c[1], c[3], inner, view, kBlended, kGrey);
    } else if (mode == 4) {
      FloorCorners(r, c);
      const auto blue = static_cast<uint8_t>(Trunc(r.heights[4] + r.heights[5]) & 0xFF);
      Walls(p, &count, r, c, view, kBlended, {255, 255, blue});
    }
  }
}

}  // namespace prim
