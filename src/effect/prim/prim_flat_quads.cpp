// Flat quads moved through the world, not turned toward the camera: 75 sends
// low streaks outward along the ground, 78 lets squares tumble down from above
// and respawn (three falls each), 86 and 92 slide flat squares over the ground
// away from the centre while they fade, and 98 stands a diamond upright at the
// target point, facing along a heading, that flashes, grows and fades. Each
// ring record carries one quad (75 three, side by side).

#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"

using prim::Mod;
using prim::Trunc;
using prim::Wrap360;

namespace {

float S(int d) { return GetSinDeg(d); }
float C(int d) { return GetCosDeg(d); }

// Takes from the alpha; below 0 the ring switches itself off.
void FadeOut(EffectRing& r, int by) {
  SetRingAlpha(r, r.alpha - by);
  if (r.alpha < 0) {
    r.alpha = 0;
    r.active = 0;
  }
}

constexpr int16_t kBlended = 1, kAdditive = 0;

// A quad showing the whole texture.
void Quad(CEffectPrim& p, int* count, int alpha, const C3dVector (&c)[4], const C3dMatrix& view, int16_t blend,
          int8_t texture, bool world, uint8_t red, uint8_t green, uint8_t blue) {
  p.AddQuad(count, alpha, c[0], c[1], c[2], c[3], view, blend, texture, world ? 1 : 0, red, green, blue, 0, 1, 0, 1, 0);
}

uint8_t LowByte(float v) { return static_cast<uint8_t>(Trunc(v) & 0xFF); }

// The sliding squares of 86 and 92: brighten and speed up a little for nine
// steps, then fade and speed up faster; the centre moves every step.
void Slide(EffectRing& r) {
  float& speed = r.heights[1];
  if (r.frame >= 2 && r.frame <= 10) {
    SetRingAlpha(r, r.alpha + 10);
    speed *= 1.02f;
  } else if (r.frame >= 11) {
    speed *= 1.04f;
    FadeOut(r, 5);
  }
  r.vectors[0].x += C(r.startAngle) * speed;
  r.vectors[0].z += S(r.startAngle) * speed;
}

}  // namespace

namespace prim {

bool Step75(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    float& inner = r.heights[0];
    inner += 1;
    int brighten = 7;
    if (r.grown[0] == 1) {
      r.radius += 1;
      if (r.height < 2) r.height += 0.2f;
      brighten = 5;
    } else {
      r.radius += 2;
      if (r.height < 4) r.height += 0.4f;
    }
    // The fade and the brightening of one step are weighed together before
    // the streak may switch off, so a streak launched dark beyond the fading
    // distance still shows its net gain rather than vanishing unseen.
    int alpha = r.alpha;
    if (inner > 10) alpha -= 2;
    if (r.frame <= brighten) alpha += 5;
    SetRingAlpha(r, alpha);
    if (r.alpha < 0) {
      r.alpha = 0;
      r.active = 0;
    }
  }
  return true;
}

void Render75(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float inner = r.heights[0], outer = r.heights[0] + r.radius, h = r.height;
    for (int side = -1; side <= 1; ++side) {
      const int theta = Wrap360(r.startAngle + side);
      const bool middle = side == 0;
      const float hOut = middle ? h : 0.4f * h, hIn = middle ? 0.2f * h : 0.1f * h;
      const C3dVector c[4] = {{inner * C(theta), 0, inner * S(theta)},
                              {outer * C(theta), 0, outer * S(theta)},
                              {outer * C(theta), -hOut, outer * S(theta)},
                              {inner * C(theta), -hIn, inner * S(theta)}};
      Quad(p, &count, middle ? r.alpha : r.alpha / 3, c, view, kAdditive, 0, false, 255, 255, 255);
    }
  }
}

bool Step78(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    r.tilt = static_cast<int16_t>(r.tilt + 2 > 359 ? r.tilt + 2 - 360 : r.tilt + 2);
    C3dVector& pos = r.vectors[0];
    pos.y += r.radius;
    if (pos.y > -10) {
      SetRingAlpha(r, r.alpha - 10);
      if (r.alpha < 0) {
        // Landed; the count stays at its last fall so that it cannot wrap.
        r.arc = static_cast<int16_t>(std::min(r.arc + 1, 3));
        r.alpha = 0;
        if (r.arc < 3) {
          pos.x = static_cast<float>(plat::Rand() % 101 - 50);
          pos.z = static_cast<float>(plat::Rand() % 101 - 50);
          r.frame = 0;
          pos.y = static_cast<float>(-(plat::Rand() % 50) - 110);
        }
      }
    }
    if (r.frame < 60) SetRingAlpha(r, std::min(r.alpha + 5, 250));
  }
  return true;
}

void Render78(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const int b = r.tilt;
    const float d = r.height;
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      const int theta = Mod(r.startAngle + 90 * k, 360);
      c[k] = r.vectors[0] + C3dVector(d * C(theta), d * S(theta) * C(b), d * S(theta) * S(b));
    }
    Quad(p, &count, r.alpha, c, view, kAdditive, 0, false, LowByte(r.heights[0]), LowByte(r.heights[1]),
         LowByte(r.heights[2]));
  }
}

bool Step86(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    if (r.frame == 1) {
      // Aim at the effect's target point (the launcher put it in m_offset),
      // turned a little at random.
      const int turn = r.grown[1] == 1 ? plat::Rand() % 11 - 5 : plat::Rand() % 31 - 15;
      const int heading = GetDirectionDeg(p.m_offset.x - p.m_pos.x, p.m_offset.z - p.m_pos.z) + turn;
      r.startAngle = Wrap360(heading);
    }
    Slide(r);
  }
  return true;
}

bool Step92(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    if (++r.frame <= 0) continue;
    Slide(r);
  }
  return true;
}

void Render86(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      const int theta = Mod(r.startAngle + 45 + 90 * k, 360);
      c[k] = r.vectors[0] + C3dVector(r.radius * C(theta), 0, r.radius * S(theta));
    }
    const int type = r.grown[1];
    if (type == 1) {
      // Four frames in turn, six steps each.
      const int texture = r.frame > 0 ? (r.frame / 6) % 4 : 0;
      Quad(p, &count, r.alpha, c, view, kBlended, static_cast<int8_t>(texture), true, 205, 205, 255);
    } else if (type == 2) {
      Quad(p, &count, r.alpha, c, view, kBlended, 0, true, 0, 255, 0);
    } else {
      Quad(p, &count, r.alpha, c, view, kBlended, 0, true, 200, 200, 255);
    }
  }
}

bool Step98(CEffectPrim& p) {
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  ++r.frame;
  if (r.frame < 50) r.radius += 0.1f;
  if (r.frame <= 5)
    SetRingAlpha(r, r.alpha + 50);
  else
    SetRingAlpha(r, std::max(r.alpha - 3, 0));
  return true;
}

// A square standing in the vertical plane of the heading, drawn from its
// bottom corner round: the texture shows as a diamond.
void Render98(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int h = r.tilt;
    const float d = r.radius;
    C3dVector c[4];
    static constexpr int kCorners[4] = {90, 180, 270, 0};
    for (int k = 0; k < 4; ++k) {
      const int theta = kCorners[k];
      c[k] = r.vectors[0] + C3dVector(d * C(h) * C(theta), d * S(theta), d * S(h) * C(theta));
    }
    Quad(p, &count, r.alpha, c, view, kAdditive, 0, true, 60, 60, 255);
  }
}

}  // namespace prim
