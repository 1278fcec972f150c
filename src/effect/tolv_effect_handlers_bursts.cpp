// The burst and fan handlers of the object effects: ray fans turned by a call
// index, spiral wave pairs, crossing streaks, a four-way shock wave, floating
// spheres counted by the launcher, petal clouds, rising flame columns and
// delayed sparks. The handler spreads the four records of its primitive over
// angles or offsets; the primitive moves and draws each record.
#include <cmath>
#include <string>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"

using tolv_handlers::Rand;

namespace {

float RandF(int n) { return static_cast<float>(Rand(n)); }

}  // namespace

// a.n[0] the call's index (turns the fan), a.n[1] the fan's kind.
bool CTolvEffect::ScriptRayFan(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int index = a.n[0], c = a.n[1];
  CEffectPrim* prim = LaunchStandard(89, {a.tex});
  ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    // Most kinds wait 24 steps before they show.
    EffectRing& r = StartRing(prim, i, c == 2 || c == 3 || c == 6 ? 0 : -24);
    r.heights[4] = static_cast<float>(c);
    r.radius = 2;
    r.tilt = static_cast<int16_t>(90 * i + (c == 3 ? 7 : 22) * index);
    r.startAngle = static_cast<int16_t>(Rand(360));
    r.alpha = 0;
    r.heights[0] = -12;
  }
  return true;
}

// a.n[0] the wave's kind c: 0/1 wide, 10/11 long (they live the effect's
// lifetime), 20/21 narrow; even kinds the outer wave, odd the inner.
bool CTolvEffect::ScriptWavePair(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int c = a.n[0];
  const bool even = c % 2 == 0;
  const int group = c / 10;  // 0 wide, 1 long, 2 narrow
  CEffectPrim* prim = LaunchStandard(90, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  const float base = group == 0 ? (even ? 12.5f : 14.0f) : (even ? 7.0f : 8.5f);
  const int16_t waveAux = c == 20 ? 2170 : c == 21 ? 2140 : even ? 2415 : 2385;
  for (int i = 0; i < 2; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.height = static_cast<float>(i + (even ? 30 : 20));
    r.alpha = even ? 65 : 32;
    r.aux = waveAux;
    r.heights[0] = r.heights[1] = 0.4f * static_cast<float>(i) + base;
    r.heights[4] = static_cast<float>(c);
  }
  const float step = group == 0 ? 53.2f : 30.2f;
  const float spread = group == 0 ? (even ? 13.3f : 14.8f) : (even ? 7.8f : 9.3f);
  for (int j = 0; j < 2; ++j) {
    EffectRing& r = StartRing(prim, 2 + j);
    r.height = static_cast<float>(j + 2 + (even ? 30 : 20));
    r.radius = step * static_cast<float>(j) + (even ? 0.0f : step / 2.0f);
    r.heights[0] = r.heights[1] = spread;
    r.heights[3] = c < 10 ? 26.6f : 18.6f;
    r.alpha = 15;
    r.aux = c > 19 ? 2170 : 2415;
    r.heights[4] = static_cast<float>(c);
  }
  if (group == 1) {
    const auto aux = static_cast<int16_t>(m_lifetime < 30001 ? m_lifetime - 90 : 30000);
    for (EffectRing& r : prim->m_rings) r.aux = aux;
  }
  return true;
}

// a.n[0] the kind: 0 scattered streaks, 1 and 2 two crossing pairs, 3 and 4 a
// plain cross.
bool CTolvEffect::ScriptCrossingStreaks(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(48, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  const int records = k >= 3 ? 2 : 4;
  for (int i = 0; i < records; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.arc = static_cast<int16_t>(Rand(360));
    if (k == 0) {
      r.vectors[2].x = RandF(40) - 20;
      r.vectors[2].z = RandF(40) - 20;
      r.vectors[0].x = r.vectors[0].z = 0;
      r.alpha = 15;
      continue;
    }
    if (k <= 2) {
      if (i < 2) {
        r.vectors[2].x = RandF(7) - 3;
        r.vectors[2].z = -3;
        r.vectors[0].x = -r.vectors[2].x;
        r.vectors[0].z = 3;
      } else {
        r.vectors[2].x = -3;
        r.vectors[2].z = RandF(7) - 3;
        r.vectors[0].x = 3;
        r.vectors[0].z = -r.vectors[2].z;
      }
      r.alpha = 50;
    } else {
      r.vectors[2].x = i == 0 ? 6.0f : 0.0f;
      r.vectors[2].z = i == 0 ? 0.0f : -6.0f;
      r.vectors[0].x = -r.vectors[2].x;
      r.vectors[0].z = -r.vectors[2].z;
      r.alpha = 100;
    }
    r.heights[0] = static_cast<float>(k);
  }
  return true;
}

// a.n[0] the first arm's direction.
bool CTolvEffect::ScriptFourWayShock(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(54, {"effect\\shockwave_c.bmp"});
  m_pos.y -= 9;
  ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.radius = 100;
    r.tilt = static_cast<int16_t>(90 * i + a.n[0]);
    r.alpha = 0;
  }
  return true;
}

// The launcher gives the number of spheres in the target's x; at most five
// are shown and the rest fold into the first ones as larger spheres or a
// second style. a.n[0] the kind.
bool CTolvEffect::ScriptSphereRing(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  // A count that is not a number shows nothing; a huge one folds like any
  // count above ten.
  const float c = std::isfinite(m_target.x) ? m_target.x : 0.0f;
  const int n = tolv_handlers::WholePart(c, 0, 5);
  for (int i = 0; i < n; ++i) {
    const auto fi = static_cast<float>(i);
    CEffectPrim* prim = LaunchStandard(32);
    EffectRing& r = prim->m_rings[0];
    r.active = 1;
    for (int h = 0; h <= 5; ++h) r.heights[h] = RandF(360);
    r.heights[7] = -15;
    r.heights[10] = 0;
    r.grown[0] = 0;
    const bool folded = c > 5 && c - fi >= 6;
    if (k == 1) {
      r.heights[6] = 72 * fi;
      r.heights[7] = -14;
      r.radius = 1.3f;
      r.heights[10] = 1;
    } else if (k == 3 || k == 4) {
      r.heights[6] = c > 5 ? 72 * fi : 360 * fi / c;
      r.radius = folded ? 2.0f : 1.0f;
      r.grown[0] = 1;
    } else {
      r.heights[6] = 72 * fi;
      r.radius = 2;
      if (c <= 10) {
        if (folded) r.grown[0] = 20;
      } else {
        r.grown[0] = c - fi < 11 ? 20 : 21;
      }
      if (k > 9) {
        r.heights[6] += RandF(360);
        if (r.heights[6] >= 360) r.heights[6] -= 360;
        r.grown[0] = static_cast<uint8_t>(k);
        r.radius = 6;
        prim->m_textureCount = 1;
      }
    }
    r.heights[8] = RandF(360);
    r.alpha = 0;
    r.frame = 0;
    const char* texture = "effect\\thunder_center.bmp";
    if (k == 4) texture = "effect\\RL_richs_coin_B\\rcoin1.bmp";
    if (k == 10) texture = "effect\\fire-1.bmp";
    if (k == 11) texture = "effect\\lightning-1.bmp";
    if (k == 12) texture = "effect\\water-1.bmp";
    if (k == 13) texture = "effect\\stone-1.bmp";
    SetPrimTexture(prim, texture);
  }
  return true;
}

// One of fifty petals; a.n[0] 0: each call also plays the wedding tune.
bool CTolvEffect::ScriptPetalCloud(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  if (a.n[0] == 0) PlaySound("effect\\wedding.wav");
  CEffectPrim* prim = LaunchStandard(78, {a.tex});
  ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.height = 0.3f + 0.01f * RandF(31);
    r.startAngle = static_cast<int16_t>(Rand(360));
    r.tilt = static_cast<int16_t>(45 * i);
    r.alpha = 0;
    for (int h = 0; h < 3; ++h) r.heights[h] = RandF(360);
    r.vectors[0].x = RandF(101) - 50;
    r.vectors[0].y = -110 - RandF(50);
    r.vectors[0].z = RandF(101) - 50;
    r.radius = 0.25f + 0.01f * RandF(26);
    r.arc = 0;
  }
  return true;
}

// a.n[0] the columns (records, at most four), a.n[1] their style.
bool CTolvEffect::ScriptFlameColumns(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const auto& f = tolv_handlers::kSuperFlashes;
  CEffectPrim* prim = LaunchStandard(99, {f[0], f[1], f[2], f[3], f[4]});
  prim->m_size = 0;
  tolv_handlers::SetFlashRecords(prim, a.n[0], 2, 40, 40, a.n[1]);
  return true;
}

// Two primitives, on steps 0 and 10, each of four sparks 20 steps apart; an
// effect that never ends starts over.
bool CTolvEffect::ScriptDelayedSparks(const TolvScriptArgs& a) {
  if (m_frame > kWrapFrame - 1) {
    m_frame = 0;
    m_lifetime = kWrapFrame + 1;
  }
  FollowOwner();
  if (m_frame != 0 && m_frame != 10) return true;
  CEffectPrim* prim = LaunchStandard(132, {a.tex});
  prim->m_size = 1;
  tolv_handlers::SetSparkRecords(prim, a.n[0], 200);
  return true;
}
