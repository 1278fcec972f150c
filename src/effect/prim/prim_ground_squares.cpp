// Ground squares and sparkles: up to four flat textured squares lying around
// the owner, one per ring record, that turn, pulse and fade (26, 28, 39, 67,
// 88 and 161 share the drawing), and the sparkles of 27 that circle the owner
// facing the camera and flicker. All of them follow the owner effect.

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"

using prim::Mod;
using prim::Trunc;

namespace {

float S(int d) { return GetSinDeg(d); }
float C(int d) { return GetCosDeg(d); }

// The look of the squares by the colour selector m_size.
struct SquareLook {
  float size;
  uint8_t red, green, blue;
  int16_t blend;
  uint8_t depthMode;
  int copies;  // queued twice for a brighter square
};
constexpr SquareLook kSquareLooks[] = {
    {100, 255, 255, 255, 0, 0, 2}, {101, 255, 0, 0, 0, 0, 2},    {102, 255, 255, 0, 0, 0, 1},
    {110, 255, 255, 255, 1, 0, 1}, {0, 255, 255, 255, 1, 0, 1},  {111, 55, 55, 255, 0, 0, 1},
    {112, 105, 225, 105, 0, 0, 1}, {113, 5, 5, 255, 0, 1, 1},    {114, 155, 5, 5, 0, 1, 1},
    {15, 35, 255, 35, 0, 0, 1},    {17, 105, 105, 255, 0, 0, 1}, {18, 35, 35, 255, 0, 0, 1},
};
constexpr SquareLook kPlainSquare = {0, 255, 255, 255, 0, 0, 1};

SquareLook LookOf(float size) {
  for (const SquareLook& l : kSquareLooks)
    if (l.size == size) return l;
  return kPlainSquare;
}

// The squares turn by their own angle for these selectors; the others lie at
// a fixed angle per record.
bool TurnsBySelector(float size, const EffectRing& r) {
  return size == 0 || size == 100 || size >= 110 || (size == 4 && r.heights[4] == 4);
}

// Squares spin by whole degrees, kept in 0..359.
int16_t Turned(int16_t angle, int by) { return static_cast<int16_t>(Mod(angle + by, 360)); }

}  // namespace

namespace prim {

bool Step26(CEffectPrim& p) {
  p.FollowOwner();
  EffectRing& r = p.m_rings[0];
  r.startAngle = Turned(r.startAngle, r.heights[4] == 14 ? -1 : 1);
  p.StepTextureFrame();
  return true;
}

bool Step28(CEffectPrim& p) {
  p.FollowOwner();
  for (int i = 0; i < 2; ++i) p.m_rings[i].tilt = Turned(p.m_rings[i].tilt, 3);
  p.StepTextureFrame();
  return true;
}

bool Step39(CEffectPrim& p) {
  p.FollowOwner();
  for (int i = 0; i < 2; ++i) {
    EffectRing& r = p.m_rings[i];
    if (r.active != 1) continue;
    if (r.heights[4] == 4) r.startAngle = Turned(r.startAngle, 6);
    r.tilt = Turned(r.tilt, r.heights[4] == 2 ? 1 : 3);
  }
  return true;
}

bool Step67(CEffectPrim& p) {
  p.FollowOwner();
  EffectRing& r = p.m_rings[0];
  ++r.frame;
  if (r.frame > 0 && r.frame % 2 == 1) SetRingAlpha(r, std::max(r.alpha - 1, 0));
  return true;
}

bool Step88(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active == 0) continue;
    ++r.frame;
    if (r.frame <= 0) continue;
    if (r.frame < 11)
      SetRingAlpha(r, r.alpha + (p.m_size == 113 ? 6 : 2));
    else
      SetRingAlpha(r, std::max(r.alpha - 1, 0));
    r.radius *= 1.07f;
  }
  return true;
}

void RenderGroundSquares(CEffectPrim& p, const C3dMatrix& view) {
  const SquareLook look = LookOf(p.m_size);
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (r.active != 1) continue;
    // Pulses between 0.8 and 1.0 of the size as the phase turns.
    const float size = 0.8f * r.radius + (S(r.tilt) + 1.0f) * 0.1f * r.radius;
    const int a = TurnsBySelector(p.m_size, r) ? r.startAngle : 23 * i;
    C3dVector corner[4];
    for (int k = 0; k < 4; ++k) {
      const int angle = Mod(a + 90 * k, 360);
      corner[k] = C3dVector(C(angle) * size, r.heights[0], S(angle) * size);
    }
    r.vectors[2] = corner[0];
    r.vectors[0] = corner[1];
    r.vectors[1] = corner[2];
    r.vectors[3] = corner[3];
    for (int n = 0; n < look.copies; ++n)
      p.AddQuad(&count, r.alpha, corner[0], corner[1], corner[2], corner[3], view, look.blend, 0, 0, look.red,
                look.green, look.blue, 0, 1, 0, 1, look.depthMode);
  }
}

bool Step27(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
  // The sparkles in drawing order, each with its circling angle and the
  // signs of its sideways nudge.
  struct Sparkle {
    int vector, angle;
    float signX, signZ;
  };
  static constexpr Sparkle kSparkles[] = {{2, 4, 1, 1}, {0, 5, -1, -1}, {3, 6, 1, -1}, {1, 7, -1, 1}};
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    Wander(&r.heights[0], &r.heights[1]);
    Wander(&r.heights[2], &r.heights[3]);
    for (int k = 4; k < 8; ++k) {
      r.heights[k] -= 1.0f;
      if (r.heights[k] < 0) r.heights[k] += 360.0f;
    }
    for (const Sparkle& s : kSparkles) {
      C3dVector& v = r.vectors[s.vector];
      const float angle = r.heights[s.angle];
      v.x = SinDeg(angle) * 20.0f;
      v.z = CosDeg(angle) * 20.0f;
      if (v.y < 0) {
        v.x += s.signX * SinDeg(r.heights[0]) * 2.5f;
        v.z += s.signZ * SinDeg(r.heights[2]) * 2.5f;
      }
    }
  }
  return true;
}

void Render27(CEffectPrim& p, const C3dMatrix& view) {
  static constexpr int kOrder[] = {2, 0, 3, 1};
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const bool green = r.grown[1] == 2;
    for (int s : kOrder) {
      C3dVector c[4];
      for (int k = 0; k < 4; ++k) c[k] = C3dVector(r.radius * C(45 + 90 * k), 0, r.radius * S(45 + 90 * k));
      RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
      for (C3dVector& corner : c) corner += r.vectors[s];
      const float y = c[0].y;
      if (!(y <= 0)) continue;  // below the primitive's ground (or not a number)
      int alpha = green ? 150 : 130;
      if (y < -1) alpha = std::max(Trunc((y + 1) * 4 + 130), 0);  // fades as it rises
      p.AddQuad(&count, alpha, c[0], c[1], c[2], c[3], view, 0, 0, 0, green ? 155 : 255, 255, green ? 155 : 255, 0, 1,
                0, 1, 0);
    }
  }
}

}  // namespace prim
