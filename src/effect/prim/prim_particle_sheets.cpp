// Particle sheets (29, 80): four small glowing camera-facing squares per ring
// record, up to sixteen per primitive, whose alpha depends on their height:
// sparks rising from the ground, snow or leaves falling, sparks swirling
// outwards, and (80) a thin sheet of rising sparks. 29 follows its owner;
// 80 stays where it was launched. Particle positions are offsets from m_pos,
// and each particle drifts by the sines of two wandering angles.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"

using prim::SinDeg;
using prim::Trunc;

namespace {

// Particle codes (ring grown[0], signed).
constexpr int kFallingDrift = 14;
constexpr int kSwirl = 15;
constexpr int kStraightFall = 16;
constexpr int kTallFirst = 11;  // the first particle climbs higher; the others are not drawn

struct Particle {
  int vector;            // its position: vectors[vector]
  int pair;              // its wander pairs start at heights[pair] and heights[pair + 2]
  float fallX, fallZ;    // drift signs of the falling code 14
  float swirlX, swirlZ;  // of the swirl, code 15
  float riseX, riseZ;    // of the rising codes (and of 80)
};
constexpr Particle kParticles[4] = {
    {2, 0, 1, -1, 1, 1, 1, 1},
    {0, 4, 1, -1, -1, -1, -1, -1},
    {3, 8, 1, -1, 1, -1, 1, -1},
    {1, 12, -1, 1, -1, 1, -1, 1},
};

int Code(const EffectRing& r) { return static_cast<int8_t>(r.grown[0]); }

// The drift of one particle by the current angles of its two pairs.
void Drift(C3dVector& v, const EffectRing& r, const Particle& k, float signX, float signZ, float by) {
  v.x += signX * SinDeg(r.heights[k.pair]) * by;
  v.z += signZ * SinDeg(r.heights[k.pair + 2]) * by;
}

void StepParticle29(EffectRing& r, int index) {
  const Particle& k = kParticles[index];
  C3dVector& v = r.vectors[k.vector];
  const float y = v.y;
  const float speed = r.height;
  const int code = Code(r);
  if (code == kFallingDrift) {
    if (y > -40.0f) Drift(v, r, k, k.fallX, k.fallZ, 0.1f);
    if (y > 0.0f) v = C3dVector(0.0f, -40.0f, 0.0f);  // back to 40 above
    v.y += speed;
  } else if (code == kStraightFall) {
    if (y > 0.0f) v = C3dVector(static_cast<float>(plat::Rand() % 35 - 17), -40.0f, 0.0f);
    v.y += speed;
  } else if (code == kSwirl) {
    Drift(v, r, k, k.swirlX, k.swirlZ, 0.1f);
    // Far enough out on x (or on z while x is near) the particle dims until
    // it returns to the centre.
    int out = std::abs(static_cast<int16_t>(Trunc(v.x)));
    if (out < 10) out = std::abs(static_cast<int16_t>(Trunc(v.z)));
    if (out > 10) {
      uint8_t& phase = r.grown[1 + index];
      phase = static_cast<uint8_t>(phase + 5);
      if (phase > 119) {
        phase = 0;
        v.x = 0.0f;
        v.z = 0.0f;
      }
    }
  } else {
    if (y < 0.0f) {
      Drift(v, r, k, k.riseX, k.riseZ, 0.15f);
      const float top = code == kTallFirst && index == 0 ? -50.0f : -30.0f;
      if (y < top) {
        const bool scattered = code == kTallFirst;
        v.x = scattered ? static_cast<float>(plat::Rand() % 15 - 8) : 0.0f;
        v.z = scattered ? static_cast<float>(plat::Rand() % 15 - 8) : 0.0f;
        v.y = static_cast<float>(plat::Rand() % 100);
      }
    }
    v.y -= speed;
  }
}

void StepParticle80(EffectRing& r, const Particle& k) {
  C3dVector& v = r.vectors[k.vector];
  if (v.y < 0.0f) {
    Drift(v, r, k, k.riseX, k.riseZ, 0.01f);
    if (v.y < -8.0f) {
      const bool wide = r.grown[12] == 0;
      float x = static_cast<float>(wide ? plat::Rand() % 45 - 22 : plat::Rand() % 25 - 12);
      v.y = static_cast<float>(plat::Rand() % 30);
      float z = static_cast<float>(plat::Rand() % 11 - 5);
      if (r.grown[11] == 1) std::swap(x, z);  // the sheet turned by 90 degrees
      v.x = x;
      v.z = z;
    }
  }
  v.y -= r.height;
}

// The alpha of a particle at height y (an offset from m_pos, smaller is higher).
int ParticleAlpha(const EffectRing& r, int index, float y) {
  const int code = Code(r);
  float a;
  if (code == kTallFirst && index == 0) {
    a = y < -40.0f ? (y + 40.0f) * 25.0f + 250.0f : 250.0f;
  } else if (code < 2 || code == kTallFirst) {
    a = y < -20.0f ? (y + 20.0f) * 25.0f + 250.0f : 250.0f;  // fades out 20..30 up
  } else if (code == kFallingDrift || code == kStraightFall) {
    // 150 at 10 units up, 0 at m_pos; 100 higher up to 40 units, then gone.
    a = y >= -10.0f ? (y + 10.0f) * -15.0f + 150.0f : y < -40.0f ? 0.0f : 100.0f;
  } else if (code == kSwirl) {
    a = 255.0f - 2.0f * static_cast<float>(r.grown[1 + index]);
  } else if (y <= -0.5f) {
    a = y < -4.0f ? (y + 4.0f) * 15.0f + 50.0f : 50.0f;
  } else {
    a = -100.0f * y;
  }
  return std::max(Trunc(a), 0);
}

struct ParticleLook {
  uint8_t red, green, blue;
  int copies;  // 0: not drawn
};

ParticleLook LookOf(const EffectRing& r, int index, float y) {
  const int code = Code(r);
  if (code == kSwirl) {
    switch (r.grown[5]) {
      case 7:
        return {250, 70, 100, 1};
      case 8:
        return {250, 250, 10, 1};
      default:
        return {70, 120, 100, 1};
    }
  }
  if (!(y <= 0.0f)) return {0, 0, 0, 0};  // below m_pos
  switch (code) {
    case 0:
      return {255, 255, 255, 2};  // twice: double brightness
    case 1:
      return {80, 80, 255, 2};
    case 3:
      return {255, 255, 55, 1};
    case 10:
    case kFallingDrift:
      return {255, 255, 255, 1};
    case kTallFirst:
      return index == 0 ? ParticleLook{155, 155, 155, 1} : ParticleLook{0, 0, 0, 0};
    default:
      return {70, 120, 100, 1};
  }
}

}  // namespace

namespace prim {

bool Step29(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    for (int pair = 0; pair < 8; ++pair) Wander(&r.heights[2 * pair], &r.heights[2 * pair + 1], 3.0f, 2.0f);
    for (int k = 0; k < 4; ++k) StepParticle29(r, k);
  }
  return true;
}

bool Step80(CEffectPrim& p) {
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    for (int pair = 0; pair < 8; ++pair) Wander(&r.heights[2 * pair], &r.heights[2 * pair + 1]);
    for (const Particle& k : kParticles) StepParticle80(r, k);
  }
  return true;
}

void RenderParticleSheets(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    C3dVector q[4];
    BillboardCorners(p, r.radius, q);
    for (int k = 0; k < 4; ++k) {
      const C3dVector& v = r.vectors[kParticles[k].vector];
      const ParticleLook look = LookOf(r, k, v.y);
      const int alpha = ParticleAlpha(r, k, v.y);
      for (int n = 0; n < look.copies; ++n)
        p.AddQuad(&count, alpha, v + q[0], v + q[1], v + q[2], v + q[3], view, CEffectPrim::kBlendAdditive, 0, 0,
                  look.red, look.green, look.blue, 0, 1, 0, 1, 0);
    }
  }
}

}  // namespace prim
