// Drifting glow sprites: small additive squares that always face the camera
// and drift around the owner. 109 is one sprite per ring swinging across the
// view in a wave that, while it floats above the ground, keeps starting
// effect 506 on a target actor; 111 is three wisps per ring (one rising, one
// sinking, one drifting sideways); 115 three sparks flying straight out and
// slowing down; 130 a swarm of four blinking motes per ring wandering in a
// square of 60 units around the owner.
//
// Ring fields: radius is the sprite size; frame the ring's age. 109: heights
// 10 the target actor id, 13 the alpha; vectors[1].x the wave angle and
// vectors[2] (sideways distance, height, 0). 111 and 115: height the speed,
// heights 0..11 six wander pairs (111) or the headings and elevations of the
// copies (115: entries 0/2, 4/6, 8/10), heights 12..14 the copies' alphas,
// heights 15 the colour scheme; copies 1, 2, 3 are centred on vectors 2, 0, 3.
// 130: heights 0..15 eight wander pairs, grown 0 the mode (1 = one rising
// mote), grown 5 the colour code, grown 7..10 blink counters and 11..14
// signed alphas of copies 1..4, centred on vectors 2, 0, 3, 1.

#include <algorithm>
#include <cstdint>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "effect/tolv_effect.h"
#include "platform/rand.h"
#include "world/able_to_make_effect.h"

using prim::BillboardCorners;
using prim::Trunc;

namespace {

float S(float d) { return prim::SinDeg(d); }
float C(float d) { return prim::CosDeg(d); }

constexpr int kGlowEffect = 506;  // what a floating 109 sprite starts on its target

// One additive quad of the whole texture 0, corners relative to m_pos.
void GlowQuad(CEffectPrim& p, int* count, int alpha, const C3dVector c[4], const C3dVector& centre,
              const C3dMatrix& view, uint8_t red, uint8_t green, uint8_t blue) {
  p.AddQuad(count, alpha, c[0] + centre, c[1] + centre, c[2] + centre, c[3] + centre, view, CEffectPrim::kBlendAdditive,
            0, 0, red, green, blue, 0, 1, 0, 1, 0);
}

// The step start the four ids share: the camera turn and the owner's position.
void FaceAndFollow(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
}

void LowerTo0(float* alpha, float by) { *alpha = std::max(*alpha - by, 0.0f); }

// The three copies of 111 and 115: their centres and alphas.
constexpr int kWispCentre[3] = {2, 0, 3};
constexpr int kWispAlpha = 12;
constexpr int kWispScheme = 15;

struct Rgb {
  uint8_t red, green, blue;
};
// The colours of copies 1, 2, 3 by scheme 0..4; other schemes draw nothing.
constexpr Rgb kWispColours[5][3] = {
    {{80, 80, 255}, {80, 80, 255}, {80, 80, 255}},       {{255, 200, 200}, {255, 200, 200}, {255, 200, 200}},
    {{255, 160, 160}, {255, 160, 160}, {255, 160, 160}}, {{255, 120, 120}, {255, 120, 120}, {255, 120, 120}},
    {{40, 40, 255}, {10, 10, 255}, {70, 70, 255}},
};

// 130's motes: centres, blink counters and signed alphas of copies 1..4.
constexpr int kMoteCentre[4] = {2, 0, 3, 1};
constexpr int kMoteCounter = 7;
constexpr int kMoteAlpha = 11;
constexpr int kMoteMode = 0, kMoteColour = 5;
constexpr uint8_t kRisingMote = 1;
constexpr int kMoteAlphaMax = 120;

int MoteAlpha(const EffectRing& r, int copy) { return static_cast<int8_t>(r.grown[kMoteAlpha + copy]); }
void SetMoteAlpha(EffectRing& r, int copy, int alpha) {
  r.grown[kMoteAlpha + copy] = static_cast<uint8_t>(static_cast<int8_t>(std::clamp(alpha, -128, 127)));
}

// A mote outside the square fades by 2 and, once nearly gone, starts over
// (rising mote: at the centre, the ring's age back to 0; others: at a random
// point within 15 of the centre); a mote inside may blink: a counter started
// at 1 by a one-in-n draw counts up each step from that same step on, dims
// the mote while it is at most 90, brightens it while at most 119 and stops
// at 120.
void FadeOrBlink(EffectRing& r, int copy, bool rising, int n) {
  C3dVector& at = r.vectors[kMoteCentre[copy]];
  const bool out = std::abs(Trunc(at.x)) >= 30 || std::abs(Trunc(at.z)) >= 30;
  if (out || (rising && r.frame > 3000)) {
    SetMoteAlpha(r, copy, MoteAlpha(r, copy) - 2);
    if (MoteAlpha(r, copy) >= 2) return;
    if (rising) {
      r.frame = 0;
      at = C3dVector();
    } else {
      at.x = static_cast<float>(plat::Rand() % 31 - 15);
      at.z = static_cast<float>(plat::Rand() % 31 - 15);
    }
    return;
  }
  uint8_t& counter = r.grown[kMoteCounter + copy];
  if (plat::Rand() % n == 0 && MoteAlpha(r, copy) > 100 && counter == 0) counter = 1;
  if (counter == 0) return;
  ++counter;
  if (counter <= 90)
    SetMoteAlpha(r, copy, std::max(MoteAlpha(r, copy) - 6, 0));
  else if (counter <= 119)
    SetMoteAlpha(r, copy, std::min(MoteAlpha(r, copy) + 4, kMoteAlphaMax));
  else
    counter = 0;
}

}  // namespace

namespace prim {

bool Step109(CEffectPrim& p) {
  FaceAndFollow(p);
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame <= 0) continue;
    float& alpha = r.heights[13];
    if (r.frame <= 10) alpha += 20;
    if (r.frame > 170) LowerTo0(&alpha, 5);
    float& q = r.vectors[1].x;
    q = std::min(q + static_cast<float>(r.frame) / 10.0f / 3.0f, 359.0f);
    r.vectors[2] = C3dVector(static_cast<float>(Trunc(q) / 6 - 30), -20.0f * S(q) - 40.0f, 0.0f);
  }
  return true;
}

void Render109(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  const float yaw = p.BillboardYaw();
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    C3dVector c[4];
    BillboardCorners(p, r.radius, c);
    const C3dVector& wave = r.vectors[2];
    const C3dVector centre(wave.x * C(yaw), wave.y, wave.x * S(yaw));
    if (!(c[0].y + centre.y <= 0.0f)) continue;  // under the ground
    if (r.frame < 180) {
      // Drawn once per frame, so a floating sprite starts the effect every frame.
      auto* target = dynamic_cast<CAbleToMakeEffect*>(ActorOfId(r.heights[10]));
      if (CTolvEffect* effect = target ? target->LaunchEffect(kGlowEffect) : nullptr) {
        const float at[3] = {centre.x, centre.y, centre.z};
        effect->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(at), 0, 0, 0);
      }
    }
    GlowQuad(p, &count, Trunc(r.heights[13]), c, centre, view, 125, 125, 255);
  }
}

bool Step111(CEffectPrim& p) {
  FaceAndFollow(p);
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    float* h = r.heights;
    for (int pair = 0; pair < 6; ++pair) Wander(&h[2 * pair], &h[2 * pair + 1], 3, 2);
    for (int k = 0; k < 3; ++k) {
      if (r.frame < 10) h[kWispAlpha + k] += 20;
      if (r.frame > 30) LowerTo0(&h[kWispAlpha + k], 3);
    }
    const float v = r.height;
    C3dVector& rising = r.vectors[2];
    if (rising.y < 0) {
      rising.x += S(h[0]) * v;
      rising.z += S(h[2]) * v;
    }
    rising.y -= v;
    C3dVector& sinking = r.vectors[0];
    if (sinking.y < 0) {
      sinking.x -= S(h[4]) * v;
      sinking.z -= S(h[6]) * v;
    }
    sinking.y += v;
    C3dVector& drifting = r.vectors[3];
    if (drifting.y < 0) {
      drifting.x += 1.2f * v * S(h[8]);
      drifting.z -= 1.2f * v * S(h[10]);
    }
  }
  return true;
}

bool Step115(CEffectPrim& p) {
  FaceAndFollow(p);
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    float* h = r.heights;
    const float v = r.height;
    for (int k = 0; k < 3; ++k) {
      const float heading = h[4 * k], elevation = h[4 * k + 2];
      C3dVector& at = r.vectors[kWispCentre[k]];
      at.y -= v * S(elevation);
      at.x += v * C(elevation) * S(heading);
      at.z += v * C(elevation) * C(heading);
    }
    if (r.frame > 25) {
      r.height *= 0.9f;
      for (int k = 0; k < 3; ++k) LowerTo0(&h[kWispAlpha + k], 6);
    }
  }
  return true;
}

// 111 and 115: the three copies of each ring that are above the ground.
void RenderWisps(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const int scheme = Trunc(r.heights[kWispScheme]);
    if (scheme < 0 || scheme > 4) continue;
    C3dVector c[4];
    BillboardCorners(p, r.radius, c);
    for (int k = 0; k < 3; ++k) {
      const C3dVector& centre = r.vectors[kWispCentre[k]];
      if (!(centre.y + c[0].y <= 0.0f)) continue;
      const Rgb& rgb = kWispColours[scheme][k];
      GlowQuad(p, &count, std::max(Trunc(r.heights[kWispAlpha + k]), 0), c, centre, view, rgb.red, rgb.green, rgb.blue);
    }
  }
}

bool Step130(CEffectPrim& p) {
  FaceAndFollow(p);
  for (EffectRing& r : p.m_rings) {
    ++r.frame;
    if (r.active != 1) continue;
    const bool rising = r.grown[kMoteMode] == kRisingMote;
    const float v = rising ? 0.03f : 0.05f;
    for (int copy = 0; copy < 4; ++copy) {
      if (copy > 0 && rising) break;
      if (MoteAlpha(r, copy) < kMoteAlphaMax) SetMoteAlpha(r, copy, MoteAlpha(r, copy) + 1);
    }
    float* h = r.heights;
    for (int pair = 0; pair < 8; ++pair) Wander(&h[2 * pair], &h[2 * pair + 1], 3, 2);
    C3dVector& first = r.vectors[kMoteCentre[0]];
    const float d = v * S(h[0]);
    if (rising) {
      first.y += d;
    } else {
      first.x += d;
      first.z += v * S(h[2]);
    }
    FadeOrBlink(r, 0, rising, rising ? 20 : 125);
    if (rising) break;  // one rising mote: the later rings wait
    C3dVector& second = r.vectors[kMoteCentre[1]];
    second.x -= v * S(h[4]);
    second.z -= v * S(h[6]);
    C3dVector& third = r.vectors[kMoteCentre[2]];
    third.x += v * S(h[8]);
    third.z -= v * S(h[10]);
    C3dVector& fourth = r.vectors[kMoteCentre[3]];
    fourth.x -= v * S(h[12]);
    fourth.z += v * S(h[14]);
    for (int copy = 1; copy < 4; ++copy) FadeOrBlink(r, copy, false, 125);
  }
  return true;
}

void Render130(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    Rgb rgb{70, 120, 100};
    if (r.grown[kMoteColour] == 7) rgb = {250, 70, 100};
    if (r.grown[kMoteColour] == 8) rgb = {250, 250, 10};
    if (r.grown[kMoteColour] == 10) rgb = {250, 250, 250};
    C3dVector c[4];
    BillboardCorners(p, r.radius, c);
    for (int copy = 0; copy < 4; ++copy)
      GlowQuad(p, &count, std::max(2 * MoteAlpha(r, copy), 0), c, r.vectors[kMoteCentre[copy]], view, rgb.red,
               rgb.green, rgb.blue);
  }
}

}  // namespace prim
