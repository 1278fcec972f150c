// The aimed and arc handlers of the object effects: slashes and streaks
// turned towards the effect's target point, a shock disc and snow flakes
// thrown between the owner and the target, and electric arcs fanned around
// the owner. Each writes the ground direction it aims at into the tilt of its
// primitive's records.
#include "3dlib/renderer.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"

using tolv_handlers::Rand;

namespace {

constexpr uint32_t kNoDepthBit = 0x200;

// The ground direction from the effect to its target.
int16_t TowardsTarget(const CTolvEffect& e) {
  return GetDirectionDeg(e.m_target.x - e.m_pos.x, e.m_target.z - e.m_pos.z);
}

float Tenths(int n) { return 0.1f * static_cast<float>(Rand(n)); }

}  // namespace

bool CTolvEffect::ScriptShockDisc(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(98, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = 5;
  r.alpha = 0;
  r.vectors[0] = m_target;
  r.arc = static_cast<int16_t>(Rand(360));
  r.tilt = tolv_handlers::TurnDegrees(TowardsTarget(*this), 90);
  return true;
}

// a.n[0] the side: 0 to the left of the line to the target, 1 to the right.
bool CTolvEffect::ScriptTwinSlashes(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 40) return true;
  CEffectPrim* prim = LaunchStandard(55, {"effect\\slash01.tga"}, kRpBlended | kNoDepthBit);
  m_pos.y -= 9;
  ClearRings(prim);
  const float side = a.n[0] == 0 ? -1.0f : 1.0f;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.radius = 100;
    r.height = 1;
    r.heights[0] = side * (15.0f + 2.5f * static_cast<float>(i));
    r.tilt = TowardsTarget(*this);
    r.alpha = 0;
  }
  return true;
}

// a.n[0]: the tens digit the size class and texture, the units digit the
// side (0 left, 1 right).
bool CTolvEffect::ScriptFlyingLines(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(56, {k < 10 ? "effect\\line3.tga" : "effect\\line3y.tga"}, 513);
  ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.radius = 100;
    if (k % 10 == 0) r.heights[0] = static_cast<float>(-15 - Rand(11));
    if (k % 10 == 1) r.heights[0] = static_cast<float>(15 + Rand(11));
    r.heights[1] = static_cast<float>(Rand(200));
    if (k < 10) {
      r.height = 0.3f + Tenths(4);
      r.heights[2] = static_cast<float>(20 + Rand(31));
      r.grown[0] = static_cast<uint8_t>(Rand(3));
      r.heights[3] = 1.5f + Tenths(21);
    } else if (k >= 20) {
      r.height = 0.4f + Tenths(4);
      r.heights[2] = static_cast<float>(30 + Rand(31));
      r.grown[0] = static_cast<uint8_t>(20 + Rand(3));
      r.heights[3] = 1.5f + Tenths(21);
    } else {
      r.height = 0.5f + Tenths(6);
      r.heights[2] = static_cast<float>(40 + Rand(31));
      r.grown[0] = static_cast<uint8_t>(10 + Rand(3));
      r.heights[3] = 1.0f + Tenths(11);
    }
    r.tilt = TowardsTarget(*this);
    r.alpha = 0;
  }
  return true;
}

// Four flakes per primitive blown from the target back past the owner.
bool CTolvEffect::ScriptFlyingSnow(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(
      134, {"effect\\E9_snow.tga", "effect\\E9_snow01.tga", "effect\\E9_snow02.tga", "effect\\E9_snow03.tga"});
  prim->m_size = 0;
  prim->m_offset = m_target;
  ClearRings(prim);
  const float x = m_pos.x, y = m_pos.y, z = m_pos.z;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.radius = 2.5f + 0.08f * static_cast<float>(Rand(21));
    r.vectors[2].y = y - 12;
    r.grown[2] = static_cast<uint8_t>(Rand(4));
    r.heights[10] = 0;
    r.arc = static_cast<int16_t>(Rand(360));
    r.heights[8] = 0;
    r.alpha = 0;
    const int away = GetDirectionDeg(x - m_target.x, z - m_target.z) + 160;
    r.tilt = tolv_handlers::TurnDegrees(away, Rand(41));
    r.vectors[0] = C3dVector(m_target.x, y - 12, m_target.z);
    r.startAngle = static_cast<int16_t>(Rand(360));
    r.grown[0] = 3;
    r.grown[4] = static_cast<uint8_t>(a.n[0]);
    r.grown[5] = static_cast<uint8_t>(60 - Rand(21));
  }
  return true;
}

bool CTolvEffect::ScriptAimedArcs(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(102, {"effect\\elec1.tga"});
  prim->m_size = 0;
  ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.height = 0.1f;
    r.alpha = 0;
    r.tilt = TowardsTarget(*this);
    r.radius = 0;
    r.heights[0] = i % 2 == 0 ? 0.0f : 180.0f;
    r.vectors[1].x = 0.2f + 0.01f * static_cast<float>(Rand(6));
    r.vectors[0] = m_pos;
    r.vectors[1].y = 20;
    r.aux = static_cast<int16_t>(a.n[0]);
  }
  return true;
}

namespace {

// One fan of four arcs 45 degrees apart from b; the early fan starts a little
// higher and with a short arc.
void LaunchArcFan(CTolvEffect& e, const TolvScriptArgs& a, bool early) {
  CEffectPrim* prim = e.LaunchStandard(101, {"effect\\elec1.tga"});
  prim->m_size = 0;
  CTolvEffect::ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = CTolvEffect::StartRing(prim, i);
    r.height = 0.1f;
    r.alpha = 0;
    r.tilt = static_cast<int16_t>(45 * i + a.n[1]);
    r.radius = 0;
    r.heights[0] = 0;
    r.vectors[1].x = 0.01f * static_cast<float>(Rand(11));
    r.vectors[0] = C3dVector(e.m_pos.x, early ? e.m_pos.y - 5 : e.m_pos.y, e.m_pos.z);
    r.vectors[1].y = 20;
    r.grown[0] = 0;
    r.aux = static_cast<int16_t>(a.n[0]);
    r.arc = early ? 3 : 0;
  }
}

}  // namespace

bool CTolvEffect::ScriptArcFanEarly(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame >= 0 && m_frame <= 3) LaunchArcFan(*this, a, true);
  return true;
}

bool CTolvEffect::ScriptArcFanMiddle(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame >= 11 && m_frame <= 14) LaunchArcFan(*this, a, false);
  return true;
}

bool CTolvEffect::ScriptArcFanLate(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame >= 20 && m_frame <= 23) LaunchArcFan(*this, a, false);
  return true;
}
