// The thrown-item, streak and shockwave handlers of the object effects: an
// item picture thrown at the target point, item pictures scattered on the
// ground around the player, line streaks and cloud trails toward the
// target, and radial shockwaves whose primitives of successive steps point
// their rings in the next directions until the circle is closed.
#include <algorithm>
#include <cmath>

#include "3dlib/world.h"
#include "3dmath/math3d.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"

using tolv_handlers::Rand;

namespace {

float RandF(int n) { return static_cast<float>(Rand(n)); }

constexpr int kThrownItemPrim = 53;
constexpr int kScatteredItemPrim = 123;
constexpr int kStreakPrim = 56;
constexpr int kCloudTrailPrim = 69;
constexpr uint32_t kBlendedNoDepthFlags = 513;
// The flight's step count is looked for among this many steps.
constexpr int kMaxFlightSteps = 100;

// The ground distance from the effect to its target; 0 for a target that is
// no number.
float ThrowDistance(const CTolvEffect& e) {
  const float dx = e.m_target.x - e.m_pos.x, dz = e.m_target.z - e.m_pos.z;
  const float d = std::sqrt(dx * dx + dz * dz);
  return std::isfinite(d) ? d : 0.0f;
}

// The streaks of 893, 836 and 904, by the sizes that differ.
struct Streaks {
  float heightBase;
  int heightRange;
  int reachBase, reachRange;
  int lifeBase;
  float spinBase;
  int spinRange;
};

void SetStreakRings(CTolvEffect& e, CEffectPrim* prim, bool down, const Streaks& s) {
  CTolvEffect::ClearRings(prim);
  const int16_t dir = tolv_handlers::TargetDirection(e);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = CTolvEffect::StartRing(prim, i);
    r.radius = 100;
    r.heights[0] = down ? -15 - RandF(11) : 15 + RandF(11);
    r.heights[1] = RandF(200);
    r.height = s.heightBase + 0.1f * RandF(s.heightRange);
    r.heights[2] = static_cast<float>(s.reachBase + Rand(s.reachRange));
    r.grown[0] = static_cast<uint8_t>(s.lifeBase + Rand(3));
    r.heights[3] = s.spinBase + 0.1f * RandF(s.spinRange);
    r.tilt = dir;
    r.alpha = 0;
  }
}

// The cloud trails of 892 and 1030: each ring starts near the effect, a
// little behind along the way to the target, and waits up to 19 steps.
struct CloudTrail {
  float spreadScale, spreadShift;
  bool fixedStep;
  float radiusBase, radiusScale;
  float style;
};

void LaunchCloudTrail(CTolvEffect& e, const CloudTrail& t) {
  CEffectPrim* prim = e.LaunchStandard(kCloudTrailPrim, {"effect\\cloud11.tga"});
  prim->m_size = 0;
  prim->m_offset = e.m_target;
  const int16_t dir = tolv_handlers::TargetDirection(e);
  for (EffectRing& r : prim->m_rings) {
    r.active = 1;
    r.frame = -Rand(20);
    r.startAngle = dir;
    r.alpha = 0;
    const float x0 = e.m_pos.x + t.spreadScale * RandF(100) - t.spreadShift;
    const float z0 = e.m_pos.z + t.spreadScale * RandF(100) - t.spreadShift;
    const float s = t.fixedStep ? 100.0f : 0.15f * RandF(100);
    r.heights[1] = s;
    r.vectors[0] = C3dVector(x0 - s * GetCosDeg(dir), e.m_pos.y, z0 - s * GetSinDeg(dir));
    r.vectors[1] = r.vectors[0];
    r.height = 0.25f;
    r.heights[0] = 8 + 0.04f * RandF(100);
    r.radius = t.radiusBase + t.radiusScale * RandF(100);
    r.heights[4] = t.style;
  }
}

// The shockwaves: the ring values that differ.
struct Shockwave {
  int primId;
  float radius;
  int16_t alpha;
  float height;
  bool lowHeights;  // heights 1 (and 10 for the low wave) written
  bool lowWave;
};

void LaunchShockwave(CTolvEffect& e, const char* texture, const Shockwave& w) {
  if (e.m_frame >= 3) return;
  CEffectPrim* prim = e.LaunchStandard(w.primId, {texture});
  for (EffectRing& r : prim->m_rings) r.active = 0;
  for (int k = 0; k < 4; ++k) {
    EffectRing& r = CTolvEffect::StartRing(prim, k);
    r.radius = w.radius;
    r.alpha = w.alpha;
    r.tilt = static_cast<int16_t>((4 * e.m_frame + k) * 30);
    r.startAngle = 0;
    r.height = w.height;
    r.heights[0] = -5;
    if (w.lowHeights) r.heights[1] = 0;
    if (w.lowWave) r.heights[10] = 0;
  }
}

}  // namespace

// a.tex the item, a.n[0] the kind: the item flies to the target point on the
// kind's step, climbing or dropping to the target's height.
bool CTolvEffect::ScriptThrownItem(const TolvScriptArgs& a) {
  FollowOwner();
  const int kind = a.n[0];
  const int launchStep = kind == 10 ? 5 : kind == 11 ? 10 : 0;
  if (m_frame != launchStep) return true;
  CEffectPrim* prim = LaunchStandard(kThrownItemPrim, {a.tex});
  prim->m_size = 0;
  prim->m_offset = m_target;
  const float d = ThrowDistance(*this);
  EffectRing& r = StartRing(prim, 0);
  r.height = d;
  r.radius = kind == 2 ? 2.0f : kind == 3 ? 4.0f : 3.0f;
  r.heights[8] = 0;
  r.alpha = 255;
  r.vectors[0] = C3dVector(m_pos.x, 0, m_pos.z);
  r.vectors[2].y = m_pos.y - 8;
  r.startAngle = 0;
  const float speed = kind == 2 ? 2.0f : kind == 3 ? 3.0f : d / 25;
  r.heights[1] = speed;
  // Straight above or below the target there is no way to climb along.
  const float rise = d > 0 ? speed / d * (m_target.y - m_pos.y) : 0.0f;
  r.heights[2] = std::isfinite(rise) ? rise : 0.0f;
  r.arc = kind == 3 ? 330 : 0;
  r.grown[0] = 0;
  r.heights[7] = 0;
  switch (kind) {
    case 0:
      r.grown[2] = 8;
      break;
    case 1:
      r.grown[2] = 9;
      r.grown[3] = static_cast<uint8_t>(m_level);
      break;
    case 10:
    case 11:
      r.grown[2] = 9;
      r.grown[3] = 4;
      break;
    case 2:
      r.grown[2] = 0;
      break;
    case 3:
      r.grown[2] = 15;
      break;
    default:
      break;
  }
  for (int i = 0; i < kMaxFlightSteps; ++i) {
    if (d < static_cast<float>(i) * speed) {
      r.grown[1] = static_cast<uint8_t>(i);
      break;
    }
  }
  for (int i = 1; i < 4; ++i) {
    prim->m_rings[i].active = 1;
    prim->m_rings[i].alpha = 0;
  }
  return true;
}

// a.n[0] the kind: item pictures scattered on the ground in a square of side
// 160 around the player, whoever owns the effect.
bool CTolvEffect::ScriptScatteredItems(const TolvScriptArgs& a) {
  const CWorld* world = EffectWorld();
  if (world && world->m_player) m_pos = world->m_player->GetPos();
  if (m_frame != 0) return true;
  static constexpr const char* kPotions[3] = {
      "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC8\xAD\xBF\xB0\xBA\xB4.bmp",
      "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBF\xB0\xBB\xEA\xBA\xB4.bmp",
      "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBE\xCB\xC4\xDA\xBF\xC3.bmp"};
  const char* texture =
      a.n[0] == 0
          ? "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC7\xCF\xBE\xE1\xC7\xE3\xBA\xEA.bmp"
      : a.n[0] == 1 ? "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC8\xAD\xC0\xCC\xC6\xAE\xBD\xBD"
                      "\xB8\xB2\xC6\xF7\xBC\xC7.bmp"
                    : kPotions[Rand(3)];
  CEffectPrim* prim = LaunchStandard(kScatteredItemPrim, {texture});
  for (EffectRing& r : prim->m_rings) {
    r.active = 1;
    r.frame = 0;
    r.heights[7] = 3.0f;
    r.arc = static_cast<int16_t>(Rand(360));
    r.alpha = 0;
    r.grown[0] = 0;
    r.startAngle = static_cast<int16_t>(static_cast<int16_t>(m_lifetime) - 50);
    const float x = m_pos.x + RandF(160) - 80;
    const float z = m_pos.z + RandF(160) - 80;
    r.vectors[0] = C3dVector(x, tolv_handlers::GroundHeight(x, z) - 5 - RandF(66), z);
    for (int j = 0; j < 4; ++j) r.heights[j] = RandF(360);
    r.radius = 3.0f + 0.1f * RandF(11);
    r.heights[8] = RandF(360);
    r.grown[2] = 7;
  }
  return true;
}

// a.n[0] 0: streaks slanting down, 1: up.
bool CTolvEffect::ScriptLineStreaks(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kStreakPrim, {"effect\\line3.tga"});
  SetStreakRings(*this, prim, a.n[0] == 0, {0.3f, 4, 20, 31, 30, 1.5f, 21});
  return true;
}

// a.n[0] 10: down, 11: up; a.tex the streak. Wider, shorter-lived and drawn
// blended.
bool CTolvEffect::ScriptThrowStreaks(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kStreakPrim, {a.tex}, kBlendedNoDepthFlags);
  SetStreakRings(*this, prim, a.n[0] == 10, {0.5f, 6, 40, 31, 10, 1.0f, 11});
  return true;
}

bool CTolvEffect::ScriptCloudTrails(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame < 2) LaunchCloudTrail(*this, {0.06f, 3, false, 20, 0.2f, 4});
  if (m_frame == 10) PlaySound("effect\\EF_hit2.wav");
  if (m_frame == 20) PlaySound("effect\\EF_hit4.wav");
  return true;
}

bool CTolvEffect::ScriptLongCloudTrails(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame < 2) LaunchCloudTrail(*this, {0.3f, 15, true, 100, 0.5f, 5});
  if (m_frame == 10) PlaySound("effect\\EF_hit2.wav");
  if (m_frame == 20) PlaySound("effect\\EF_hit4.wav");
  return true;
}

// a.tex the wave's texture. Three primitives on steps 0..2, twelve
// directions 30 degrees apart.
bool CTolvEffect::ScriptShockwave(const TolvScriptArgs& a) {
  FollowOwner();
  LaunchShockwave(*this, a.tex, {163, 50, 255, 0, true, false});
  return true;
}
bool CTolvEffect::ScriptTallShockwave(const TolvScriptArgs& a) {
  FollowOwner();
  LaunchShockwave(*this, a.tex, {164, 100, 255, 15, true, false});
  return true;
}
bool CTolvEffect::ScriptLowShockwave(const TolvScriptArgs& a) {
  FollowOwner();
  LaunchShockwave(*this, a.tex, {165, 0, 0, 15, true, true});
  return true;
}
bool CTolvEffect::ScriptGlowShockwave(const TolvScriptArgs& a) {
  FollowOwner();
  LaunchShockwave(*this, a.tex, {162, 100, 255, 0, false, false});
  return true;
}

// Two primitives on steps 0 and 1, eight directions 45 degrees apart: an
// inner faint wave and an outer bright one.
bool CTolvEffect::ScriptDoubleShockwave(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame >= 2) return true;
  struct Wave {
    float radius;
    int16_t alpha;
    float spread, grow;
  };
  static constexpr Wave kWaves[2] = {{6, 205, 0.01f, 0}, {10.5f, 255, 0.015f, 1.0f}};
  for (const Wave& w : kWaves) {
    CEffectPrim* prim = LaunchStandard(166, {a.tex});
    for (int k = 0; k < 4; ++k) {
      EffectRing& r = StartRing(prim, k);
      r.radius = w.radius;
      r.alpha = w.alpha;
      r.tilt = static_cast<int16_t>((4 * m_frame + k) * 45);
      r.startAngle = 0;
      r.heights[0] = -5;
      r.heights[1] = 0;
      r.heights[9] = 0;
      r.heights[2] = w.spread;
      r.heights[3] = w.grow;
    }
  }
  return true;
}
