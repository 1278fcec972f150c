// Layer animation steps: the per-step routines that animate a primitive's
// four ring records (counters, fades, growth, angles, wandering points and
// radius profiles). The launching effect fills the rings; these steps only
// change them. A ring "runs" once its counter, after counting, is above 0: a
// ring launched with a negative counter waits.

#include <algorithm>
#include <cmath>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "platform/rand.h"

using prim::CosDeg;
using prim::Mod;
using prim::SinDeg;
using prim::Trunc;
using prim::Wrap360;

namespace {

bool Active(const EffectRing& r) { return r.active == 1; }

// Counts the ring's step; true when it runs.
bool CountRuns(EffectRing& r) { return ++r.frame > 0; }

// Adds to the alpha, not above cap.
void RaiseAlpha(EffectRing& r, int by, int cap) { SetRingAlpha(r, std::min(r.alpha + by, cap)); }
// Takes from the alpha, not below 0.
void LowerAlpha(EffectRing& r, int by) { SetRingAlpha(r, std::max(r.alpha - by, 0)); }
// Takes from the alpha; below 0 the ring ends.
void FadeOut(EffectRing& r, int by) {
  SetRingAlpha(r, r.alpha - by);
  if (r.alpha < 0) {
    r.alpha = 0;
    r.active = 0;
  }
}

int16_t AddWrapped(int16_t angle, int by) { return Wrap360(angle + by); }
// An angle of 360 or more loses 360.
int16_t Normalised(int16_t angle) { return static_cast<int16_t>(angle >= 360 ? angle - 360 : angle); }

// The radii of a ring drawing: R + R c sin(9k) sin(phase), the phase running
// with the counter, two rings a quarter turn apart and two at double speed.
void RingProfile(EffectRing& r, int ringIndex, float c) {
  const int phase = ringIndex < 2 ? Mod(r.frame + 90 * ringIndex, 360) : Mod(2 * (r.frame + 45 * ringIndex), 360);
  const float s = GetSinDeg(phase);
  for (int k = 0; k < 21; ++k) r.heights[k] = r.height + r.height * c * GetSinDeg(9 * k) * s;
}

// A current angle chasing its target by the shorter way round; true when it
// reached the target (the caller draws a new one).
bool Chase(float* current, float target, float step) {
  const float d = *current - target;
  if (d >= 0.0f && d < 180.0f) {
    *current -= step;
    return *current <= target;
  }
  if (d < -180.0f) {
    *current -= step;
    return *current <= target - 360.0f;
  }
  *current += step;
  return *current >= target;
}

// A float frame index one frame on, back to 0 at the frame count.
void NextFrame(float* frame, int count) {
  *frame += 1.0f;
  if (*frame >= static_cast<float>(count)) *frame = 0.0f;
}

// The growing, fading edge bands of 139, 144 and 158: the tilt closes by one
// a step, the radius grows; the alpha rises until the radius reaches the
// threshold, then falls, and an exhausted band starts again small.
struct BandRule {
  float threshold;
  float restartRadius;
  bool onlyBeforeEnd;  // restart only while 30 steps or more remain
  float profile;
};

void StepBand(CEffectPrim& p, EffectRing& r, int ringIndex, const BandRule& rule, int rise, int16_t restartTilt) {
  r.tilt = static_cast<int16_t>(r.tilt - 1);
  if (r.tilt < 10) {
    r.tilt = 10;
    r.alpha = 0;
  }
  r.radius += 0.07f;
  if (r.radius < rule.threshold) {
    SetRingAlpha(r, r.alpha + rise);
  } else {
    SetRingAlpha(r, r.alpha - 3);
    if (r.alpha < 1) {
      r.alpha = 0;
      if (!rule.onlyBeforeEnd || r.frame < p.m_lifetime - 30) {
        r.radius = rule.restartRadius;
        r.tilt = restartTilt;
      }
    }
  }
  RingProfile(r, ringIndex, rule.profile);
}

// Every active ring of 144 and 158 as one band.
void StepBands(CEffectPrim& p, const BandRule& rule) {
  p.FollowOwner();
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (Active(r) && CountRuns(r)) StepBand(p, r, i, rule, 10, 74);
  }
}

// The glow orbs of 155 and 170: two groups of five values (base, target,
// current, second target, second current) chase their targets; the orbs
// move along the resulting angles at the ring's speed.
void StepOrbs(CEffectPrim& p, bool wide) {
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    ++r.frame;
    float* h = r.heights;
    for (int g : {0, 5}) {
      if (Chase(&h[g + 2], h[g + 1], 2.0f))
        h[g + 1] =
            wide ? h[g] + static_cast<float>(plat::Rand() % 360) : h[g] - 45.0f + static_cast<float>(plat::Rand() % 91);
      if (Chase(&h[g + 4], h[g + 3], 1.0f)) h[g + 3] = 175.0f + static_cast<float>(plat::Rand() % 11);
    }
    for (int i = 0; i < 10; ++i) h[i] = Wrap360(h[i]);
    const int riseUntil = wide ? 50 : 10;
    const int fallAfter = wide ? 60 : 20;
    for (float* alpha : {&h[12], &h[13]}) {
      if (r.frame < riseUntil) *alpha = std::min(*alpha + 25.0f, 255.0f);
      if (r.frame > fallAfter) {
        *alpha -= 3.0f;
        if (*alpha < 0.0f) {
          *alpha = 0.0f;
          r.active = 0;
        }
      }
    }
    const float s = r.height;
    r.vectors[2].x += CosDeg(h[2]) * s;
    r.vectors[2].z += SinDeg(h[2]) * s;
    r.vectors[2].y -= SinDeg(h[4]) * s;
    r.vectors[0].x += CosDeg(h[7]) * s;
    r.vectors[0].z += SinDeg(h[7]) * s;
    r.vectors[0].y += SinDeg(h[9]) * s;
  }
}

// The texture-scrolling kinds 163..166.
template <class Extra>
void StepScroll(CEffectPrim& p, Extra extra) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (Active(r) && CountRuns(r)) extra(r);
  }
}

}  // namespace

namespace prim {

void Wander(float* angle, float* target, float rise, float fall) {
  auto draw = [](float a) {
    const int whole = Trunc(a);
    return whole > 0 ? plat::Rand() % whole : 0;
  };
  if (*target <= *angle) {
    *angle = std::max(*angle - fall, 0.0f);
    if (*angle <= *target) *target = static_cast<float>(359 - draw(*angle));
  } else {
    *angle = std::min(*angle + rise, 359.0f);
    if (*target < *angle) *target = static_cast<float>(draw(*angle));
  }
}

// A history ring: the heading turns, the alpha fades after step 60, and on
// the first running step the history of edge values is pushed up 21 times.
bool Step135(CEffectPrim& p) {
  p.FollowOwner();
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r)) continue;
    ++r.frame;
    r.vectors[0] = p.m_pos - C3dVector(0.0f, 10.0f, 0.0f);
    if (r.frame <= 0) continue;
    if (r.frame > 10 * i) r.tilt = AddWrapped(r.tilt, r.aux == 1 ? 2 : -2);
    if (r.frame > 60) LowerAlpha(r, 6);
    if (r.frame != 1) continue;
    // The history holds vectors[1].y entries (at most the 20 after slot 0).
    const int n = std::clamp(Trunc(r.vectors[1].y), 0, 20);
    for (int rep = 0; rep < 21; ++rep) {
      r.heights[0] += 9.0f;
      if (r.heights[0] > 180.0f) {
        r.heights[0] = 180.0f;
        continue;
      }
      for (int j = n; j >= 1; --j) {
        r.heights[j] = r.heights[j - 1];
        r.grown[j] = r.grown[j - 1];
      }
    }
  }
  return true;
}

bool Step136(CEffectPrim& p) {
  p.FollowOwner();
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r) || !CountRuns(r)) continue;
    r.arc = AddWrapped(r.arc, -10);
    if (r.frame == 1) r.startAngle = static_cast<int16_t>(plat::Rand() % 360);
    if (r.frame >= 2 && r.frame <= 10) SetRingAlpha(r, r.alpha + 10);
    if (r.frame > 100) FadeOut(r, 1);
  }
  return true;
}

// A wall that rises between steps 100 and 115 and sinks after step 124.
bool Step137(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    r.startAngle = AddWrapped(r.startAngle, 1);
    ++r.frame;
    if (r.frame > 124) {
      LowerAlpha(r, 15);
      r.height = std::max(r.height - 5.0f, 0.0f);
    }
    float v = r.height;
    if (r.frame < 100)
      v = 0.0f;
    else if (r.frame <= 115)
      v = GetSinDeg(6 * (r.frame - 100)) * r.height;
    v = std::max(v, 0.0f);
    std::fill(std::begin(r.heights), std::end(r.heights), v);
  }
  return true;
}

// A glow orbiting its centre with a wobble.
bool Step138(CEffectPrim& p) {
  p.FollowOwner();
  p.RefreshBillboard();
  EffectRing& r = p.m_rings[0];
  if (!Active(r)) return true;
  ++r.frame;
  if (r.frame <= 100) RaiseAlpha(r, 2, 255);
  float* h = r.heights;
  Wander(&h[0], &h[1]);
  Wander(&h[2], &h[3]);
  Wander(&h[4], &h[5]);
  const int mode = r.grown[0];
  const bool orbit = mode == 0 || (mode <= 9 && r.frame % 2 == 0) || (mode >= 10 && r.frame % (mode - 9) == 0);
  if (orbit) h[6] = Wrap360(h[6] + 1.0f);
  if (h[10] == 1.0f) {
    r.vectors[0] = C3dVector(0.7f * SinDeg(h[0]) + 5.5f * SinDeg(h[6]), 0.7f * SinDeg(h[4]),
                             0.7f * SinDeg(h[2]) + 5.5f * CosDeg(h[6]));
  } else {
    const float k = mode == 0 ? 1.0f : 0.5f;
    r.vectors[0] =
        C3dVector(k * SinDeg(h[0]) + 7.0f * SinDeg(h[6]), k * SinDeg(h[4]), k * SinDeg(h[2]) + 7.0f * CosDeg(h[6]));
  }
  r.vectors[0].y += h[7];
  h[8] = Wrap360(h[8] + 5.0f + static_cast<float>(plat::Rand() % 5));
  return true;
}

// Growing, leaning edge bands that start again small while time is left;
// kind 22 (in aux) rises more slowly and restarts steeper.
bool Step30(CEffectPrim& p) {
  p.FollowOwner();
  static constexpr BandRule kRule{4.0f, 3.37f, true, 0.3f};
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r) || !CountRuns(r)) continue;
    const bool slow = r.aux == 22;
    StepBand(p, r, i, kRule, slow ? 5 : 10, slow ? 64 : 74);
  }
  return true;
}

// Edge bands whose strip colour scheme (m_size) cycles through four colours.
bool Step139(CEffectPrim& p) {
  p.FollowOwner();
  static constexpr BandRule kRule{4.0f, 3.37f, true, 0.3f};
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r)) continue;
    ++r.frame;
    // The strip colour scheme: 4, 6, 7 and 8 at counters 0, 25, 50 and 75 (mod 100).
    static constexpr float kSchemes[4] = {4, 6, 7, 8};
    const int phase = r.frame % 100;
    if (phase >= 0 && phase % 25 == 0) p.m_size = kSchemes[phase / 25];
    if (r.frame <= 0) continue;
    const bool slow = r.aux == 22;
    StepBand(p, r, i, kRule, slow ? 5 : 10, slow ? 64 : 74);
  }
  return true;
}

// A texture animation that holds its last frame and then fades.
bool Step140(CEffectPrim& p) {
  p.RefreshBillboard();
  const int count = std::max(p.m_textureCount, 1);
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    ++r.frame;
    if (r.frame % 3 == 0) {
      int frame = r.grown[0] + 1;
      if (frame >= count) {
        frame = count - 1;
        r.alpha = static_cast<int16_t>(r.alpha - 15);
      }
      r.grown[0] = static_cast<uint8_t>(frame);
    }
    SetRingAlpha(r, std::clamp<int>(r.alpha, 0, 255));
  }
  return true;
}

bool Step141(CEffectPrim& p) {
  p.FollowOwner();
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r) || !CountRuns(r)) continue;
    r.startAngle = static_cast<int16_t>(r.startAngle + 5);  // a growth value
    if (r.startAngle > 100) {
      r.startAngle = 100;
      r.alpha = static_cast<int16_t>(r.alpha - 2);
    }
    SetRingAlpha(r, std::clamp<int>(r.alpha, 0, 255));
    r.vectors[0] = C3dVector(p.m_pos.x, r.vectors[2].y, p.m_pos.z);
  }
  return true;
}

bool Step142(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings)
    if (r.active > 0) ++r.frame;
  return true;
}

bool Step143(CEffectPrim& p) {
  p.FollowOwner();
  const float count = static_cast<float>(p.m_textureCount);
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    ++r.frame;
    if (r.heights[2] == 0.0f) {
      r.startAngle = AddWrapped(r.startAngle, 6);
      r.tilt = AddWrapped(r.tilt, 3);
    }
    if (r.frame % 4 == 0) r.heights[1] += 1.0f;
    if (r.heights[1] >= count && count > 0.0f) r.heights[1] -= count;
  }
  return true;
}

bool Step144(CEffectPrim& p) {
  StepBands(p, {4.0f, 3.37f, true, 0.3f});
  return true;
}

// A wobbling, orbiting glow (ring 0) and four sheets that grow from it,
// fade and start again in a new direction.
bool Step145(CEffectPrim& p) {
  p.FollowOwner();
  p.RefreshBillboard();
  EffectRing& glow = p.m_rings[0];
  if (!Active(glow)) return true;
  ++glow.frame;
  if (glow.frame <= 200) SetRingAlpha(glow, glow.alpha + 1);
  float* h = glow.heights;
  Wander(&h[0], &h[1]);
  Wander(&h[2], &h[3]);
  Wander(&h[4], &h[5]);
  if (glow.frame % 2 == 0) h[6] = Wrap360(h[6] + 1.0f);
  const float k = glow.grown[0] == 0 ? 1.0f : 0.5f;
  glow.vectors[0] = C3dVector(k * SinDeg(h[0]) + 7.0f * SinDeg(h[6]), k * SinDeg(h[4]) + h[7],
                              k * SinDeg(h[2]) + 7.0f * CosDeg(h[6]));
  h[8] = Wrap360(h[8] + 5.0f + static_cast<float>(plat::Rand() % 5));
  for (int i = 0; i < 4; ++i) {
    EffectRing& sheet = p.m_rings[i];
    if (i > 0) ++sheet.frame;  // the sheets count whether active or not
    if (sheet.frame <= 0) continue;
    sheet.arc = AddWrapped(sheet.arc, 1);
    sheet.height *= 1.02f;
    if (sheet.height > 6.0f) {
      sheet.tilt = static_cast<int16_t>(sheet.tilt - 3);
      if (sheet.tilt < 1) {
        sheet.height = 3.0f;
        sheet.startAngle = static_cast<int16_t>(plat::Rand() % 360);
        sheet.tilt = 200;
      }
    }
    sheet.heights[12] = std::max(SinDeg(sheet.arc) * sheet.height * 0.1f + sheet.height * 0.9f, 0.0f);
  }
  return true;
}

// Petal arcs that drift, flare and start again smaller until they are spent.
bool Step146(CEffectPrim& p) {
  static constexpr float kShape[21] = {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1,    1,    1,    1,   1,
                                       1,    1,    1,    1,    0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f};
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    if (CountRuns(r)) {
      const int a = Mod(r.startAngle - 15, 360);
      r.vectors[1].x += GetCosDeg(a);
      r.vectors[1].z += GetSinDeg(a);
      r.startAngle = Normalised(r.startAngle);
      if (r.frame < 10) {
        RaiseAlpha(r, 25, 250);
      } else {
        SetRingAlpha(r, r.alpha - 10);
        if (r.alpha < 0) {
          r.tilt = static_cast<int16_t>(r.tilt - 20);
          r.alpha = 0;
          r.frame = 0;  // the ring starts over
          r.radius -= 0.4f;
          if (r.tilt < 41) {
            r.tilt = 40;
            r.active = 0;
          }
        }
      }
    }
    const float swell = r.frame < 16 ? GetSinDeg(6 * r.frame) : 1.0f;
    for (int k = 0; k < 21; ++k) r.heights[k] = std::max(r.height * kShape[k] * swell, 0.0f);
  }
  return true;
}

// Camera-facing glow layers: ten layer alphas ramp up to their caps, then
// fade; glow types 6 and 7 let the outer layer swell away.
bool Step147(CEffectPrim& p) {
  p.RefreshBillboard();
  if (p.m_rings[0].grown[4] == 1) p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r) || !CountRuns(r)) continue;
    float* layer = r.heights;
    if (r.frame < 20) {
      for (int j = 1; j <= 10; ++j) layer[j] = std::min(layer[j] + 10.0f, 50.0f + 20.0f * static_cast<float>(j));
    } else {
      for (int j = 1; j <= 9; ++j) layer[j] = std::max(layer[j] - 4.0f, 0.0f);
      if ((r.grown[4] == 6 || r.grown[4] == 7) && r.frame > 90) {
        layer[10] = std::max(layer[10] - 5.0f, 0.0f);
        if (layer[10] > 0.0f) r.radius *= 1.01f;
      }
    }
    if (r.frame < 50) r.radius -= 0.2f;
  }
  return true;
}

bool Step148(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings)
    if (Active(r)) ++r.frame;
  return true;
}

bool Step149(CEffectPrim& p) {
  p.FollowOwner();
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (!Active(r) || !CountRuns(r)) continue;
    r.startAngle = AddWrapped(r.startAngle, 3);
    if (r.frame < 30) RaiseAlpha(r, 3, 100);
    if (r.frame > p.m_lifetime - 46) LowerAlpha(r, 2);
    RingProfile(r, i, 0.3f);
  }
  return true;
}

// Four points rising from below the ground with a sideways wobble, each
// starting again at a random place once high enough.
bool Step150(CEffectPrim& p) {
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    const float k = static_cast<float>(r.tilt) / 10.0f;
    float* h = r.heights;
    for (int pair = 0; pair < 8; ++pair) Wander(&h[2 * pair], &h[2 * pair + 1]);
    struct Riser {
      C3dVector* point;
      float dx, dz;  // the drift: signed sines of two wandering angles
      bool narrow;   // respawns in a narrower band when grown[12] is set
    };
    const Riser risers[4] = {
        {&r.vectors[2], SinDeg(h[0]), SinDeg(h[2]), r.grown[12] != 0},
        {&r.vectors[0], -SinDeg(h[4]), -SinDeg(h[6]), false},
        {&r.vectors[3], SinDeg(h[8]), -SinDeg(h[10]), false},
        {&r.vectors[1], -SinDeg(h[12]), SinDeg(h[14]), false},
    };
    const float ct = GetCosDeg(r.arc), st = GetSinDeg(r.arc);
    for (const Riser& riser : risers) {
      C3dVector& pt = *riser.point;
      if (pt.y < 0.0f) {
        pt.x += 0.01f * riser.dx;
        pt.z += 0.01f * riser.dz;
      }
      if (pt.y < -8.0f * k) {
        const int rx = riser.narrow ? plat::Rand() % 25 - 12 : plat::Rand() % 45 - 22;
        const int ry = plat::Rand() % 30;
        const int rz = plat::Rand() % 11 - 5;
        const float x = static_cast<float>(rx) * k, z = static_cast<float>(rz) * k;
        pt = C3dVector(x * ct - z * st, static_cast<float>(ry) * k, x * st + z * ct);
      }
      pt.y -= r.height;
    }
  }
  return true;
}

// Sparks thrown up from a circle that widens by 0.05 a step.
bool Step151(CEffectPrim& p) {
  p.FollowOwner();
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r) || !CountRuns(r)) continue;
    const bool reversed = r.grown[0] == 1;
    const int fadeAfter = static_cast<int8_t>(r.grown[0]) >= 1 ? 90 : 270;
    if (r.frame <= 10)
      r.heights[13] += 20.0f;
    else if (r.frame > fadeAfter)
      r.heights[13] = std::max(r.heights[13] - 5.0f, 0.0f);
    r.vectors[1].x += 0.05f;
    const float radius = static_cast<float>(Trunc(r.vectors[1].x));
    int m = r.frame % 60;
    if (reversed) m = 60 - m;
    r.vectors[2] = C3dVector(GetSinDeg(6 * m) * radius, -25.0f, GetCosDeg(6 * m) * radius);
  }
  return true;
}

bool Step154(CEffectPrim& p) {
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    ++r.frame;
    if (r.frame < 16) RaiseAlpha(r, 13, 255);
    if (r.frame > 20) FadeOut(r, 3);
  }
  return true;
}

bool Step155(CEffectPrim& p) {
  StepOrbs(p, false);
  return true;
}

bool Step170(CEffectPrim& p) {
  StepOrbs(p, true);
  return true;
}

// A glow hovering over its owner and bobbing by 3 units.
bool Step156(CEffectPrim& p) {
  p.FollowOwner();
  p.RefreshBillboard();
  EffectRing& r = p.m_rings[0];
  if (!Active(r)) return true;
  ++r.frame;
  r.heights[8] = Wrap360(r.heights[8] + 5.0f);
  r.startAngle = AddWrapped(r.startAngle, 1);
  r.vectors[2].y = p.m_pos.y - 6.0f;
  r.vectors[0] = C3dVector(p.m_pos.x, GetSinDeg(r.startAngle) * 3.0f + p.m_pos.y - 6.0f, p.m_pos.z);
  return true;
}

// Orbs that fall to the ground on a circle and fade there.
bool Step157(CEffectPrim& p) {
  p.RefreshBillboard();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r)) continue;
    ++r.frame;
    if (r.frame < 10) {
      SetRingAlpha(r, r.alpha + 25);
      if (r.alpha > 254) r.alpha = 255;
    }
    if (r.vectors[0].y < 0.0f)
      r.vectors[0].y += r.height;
    else
      r.alpha = static_cast<int16_t>(r.alpha - 15);
    r.vectors[0].x = GetCosDeg(r.arc) * r.heights[0];
    r.vectors[0].z = GetSinDeg(r.arc) * r.heights[0];
    if (r.alpha < 0) {
      r.alpha = 0;
      r.active = 0;
    }
    r.arc = Normalised(r.arc);
  }
  return true;
}

bool Step158(CEffectPrim& p) {
  StepBands(p, {3.5f, 2.87f, false, 0.15f});
  return true;
}

// A blade that flies in towards the primitive, spins up for ten steps once
// close (state 1) and then circles slowly (state 2).
bool Step159(CEffectPrim& p) {
  p.FollowOwner();
  for (EffectRing& r : p.m_rings) {
    if (!Active(r) || !CountRuns(r)) continue;
    if (r.frame < 20) RaiseAlpha(r, 5, 255);
    uint8_t& state = r.grown[0];
    if (state == 0 && r.vectors[0].Length() < 12.0f) {
      state = 1;
      r.grown[1] = 0;
    }
    if (state == 1) {
      r.tilt = AddWrapped(r.tilt, 9);
      r.startAngle = Normalised(r.startAngle);
      if (++r.grown[1] > 9) state = 2;
      LowerAlpha(r, 2);
      r.radius *= 0.99f;
    } else if (state == 2) {
      r.tilt = AddWrapped(r.tilt, -3);
      r.startAngle = AddWrapped(r.startAngle, 1);
      if (r.frame > 300) {
        LowerAlpha(r, 1);
        r.radius *= 0.99f;
      }
    }
    const float cp = GetCosDeg(r.tilt), sp = GetSinDeg(r.tilt);
    const float cw = GetCosDeg(r.startAngle), sw = GetSinDeg(r.startAngle);
    const float speed = r.heights[1];
    r.vectors[0].x -= cw * cp * speed;
    r.vectors[0].y -= sw * cp * speed;
    r.vectors[0].z -= sp * speed;
  }
  return true;
}

bool Step160(CEffectPrim& p) {
  p.FollowOwner();
  p.RefreshBillboard();
  EffectRing& r = p.m_rings[0];
  if (!Active(r)) return true;
  ++r.frame;
  if (r.grown[4] == 31) {
    if (r.frame < 30) SetRingAlpha(r, r.alpha + 8);
  } else if (r.frame < 30) {
    RaiseAlpha(r, 3, 60);
  }
  SetRingAlpha(r, std::clamp<int>(r.alpha, 0, 255));
  r.heights[8] = Wrap360(r.heights[8] + 1.0f);
  r.vectors[0] = C3dVector(p.m_pos.x, r.vectors[2].y, p.m_pos.z);
  return true;
}

bool Step161(CEffectPrim& p) {
  p.FollowOwner();
  for (int i = 0; i < 2; ++i) {  // active or not
    EffectRing& r = p.m_rings[i];
    r.tilt = AddWrapped(r.tilt, 3);
    ++r.frame;
    if (r.frame > p.m_lifetime - 25) LowerAlpha(r, 8);
  }
  return true;
}

bool Step163(CEffectPrim& p) {
  StepScroll(p, [&p](EffectRing& r) { NextFrame(&r.heights[1], p.m_textureCount); });
  return true;
}

bool Step164(CEffectPrim& p) {
  StepScroll(p, [&p](EffectRing& r) {
    NextFrame(&r.heights[1], p.m_textureCount);
    r.radius -= 1.0f;  // the scroll offset; the dash spacing is the ring's height
    if (r.radius < 0.0f) r.radius += r.height;
  });
  return true;
}

bool Step165(CEffectPrim& p) {
  StepScroll(p, [&p](EffectRing& r) {
    RaiseAlpha(r, 2, 255);
    NextFrame(&r.heights[1], p.m_textureCount);
    r.radius -= 0.66f;
    if (r.radius < 0.0f) r.radius += r.height;
    r.heights[10] -= 1.0f;
    if (r.heights[10] < 0.0f) r.heights[10] += r.height;
  });
  return true;
}

bool Step166(CEffectPrim& p) {
  StepScroll(p, [&p](EffectRing& r) {
    NextFrame(&r.heights[1], p.m_textureCount);
    r.heights[9] += r.heights[2];  // a texture scroll phase 0..1
    if (r.heights[9] >= 1.0f) r.heights[9] -= 1.0f;
  });
  return true;
}

}  // namespace prim
