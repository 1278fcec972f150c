// The disc and ground-mark handlers of the object effects: footprints,
// target, frost, blast and spinning marks under the owner, stacked cloud and
// ring layers, pulsing and late discs and the glows of swords and guards.
// Each launches one primitive per launch step and sets up its records as
// discs; the primitive grows, turns and fades them.
#include <cmath>
#include <cstdint>

#include "3dlib/renderer.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"

using tolv_handlers::Rand;

namespace {

constexpr uint32_t kNoDepthBit = 0x200;
// The render flags a primitive is made with (blended).
constexpr uint32_t kConstructorFlags = kRpBlended;

// Four flat layers turned 45 degrees apart.
void SetLayers(CEffectPrim* prim, float spread, float second) {
  CTolvEffect::ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = CTolvEffect::StartRing(prim, i);
    r.height = 8;
    r.alpha = 0;
    r.radius = 8;
    r.arc = 360;
    r.heights[0] = spread;
    r.tilt = static_cast<int16_t>(45 * i);
    r.heights[1] = second * static_cast<float>(i);
  }
}

// A launcher's heading as a record angle: its whole part in the record's 16
// bits (the squares turn by it modulo 360 however large it is); a value with
// no whole part in the int range, or no number at all, gives 0.
int16_t WholeDegrees(float v) {
  if (!(std::fabs(v) < 2147483648.0f)) return 0;
  return static_cast<int16_t>(static_cast<int32_t>(v));
}

}  // namespace

// A second stack on step 4 while the first lives on.
bool CTolvEffect::ScriptCloudLayers(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0 && m_frame != 4) return true;
  CEffectPrim* prim = LaunchStandard(106, {a.tex});
  prim->m_size = 4;
  SetLayers(prim, 10, 22);
  return true;
}

bool CTolvEffect::ScriptBlueLayers(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  // Blended and drawn last without the depth test, over what stands in front.
  CEffectPrim* prim = LaunchStandard(105, {a.tex}, kConstructorFlags | kNoDepthBit);
  prim->m_size = 100;
  SetLayers(prim, 20, 0);
  return true;
}

// a.n[0] 0: the wide pillar; 1..10 narrower ones that use the second texture.
bool CTolvEffect::ScriptLightPillar(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(71, {"effect\\fullb.tga", "effect\\white02.bmp"}, kConstructorFlags | kNoDepthBit);
  m_pos.y -= 9;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  const int n = a.n[0];
  r.radius = n == 0 ? 50.0f : static_cast<float>(140 - 10 * n);
  r.grown[0] = n == 0 ? 0 : 1;
  r.alpha = 0;
  return true;
}

bool CTolvEffect::ScriptFrostMark(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(131, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = 24;
  r.alpha = 0;
  r.grown[4] = 1;
  return true;
}

bool CTolvEffect::ScriptGlint(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(114, {a.tex});
  prim->m_size = 5;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = 1.6f;
  r.tilt = static_cast<int16_t>(Rand(360));
  r.startAngle = static_cast<int16_t>(Rand(360));
  r.alpha = 0;
  r.heights[0] = -12;
  r.grown[0] = static_cast<uint8_t>(Rand(31));  // a texture index
  return true;
}

// a.n[0] the kind: 1 a small mark, 2 a web, 3 a half moon, 4 a spinning disc.
bool CTolvEffect::ScriptSpinningMark(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(39, {a.tex});
  struct Kind {
    int k;
    float size, radius;
    int16_t start, alpha;
  };
  static constexpr Kind kKinds[] = {{1, 5, 7, 0, 100}, {2, 5, 12, 0, 100}, {3, 111, 10, 225, 250}, {4, 4, 12, 0, 200}};
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  for (const Kind& kind : kKinds) {
    if (kind.k != k) continue;
    prim->m_size = kind.size;
    r.radius = kind.radius;
    r.startAngle = kind.start;
    r.alpha = kind.alpha;
  }
  r.tilt = static_cast<int16_t>(Rand(360));
  r.heights[0] = -2;
  r.heights[4] = static_cast<float>(k);
  return true;
}

// a.n[0] the kind: 0 a red pulse (low with the lighter effects), 1 and 4 quick
// ones (4 with a random phase), 2 a long one.
bool CTolvEffect::ScriptPulseDisc(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(64, {a.tex});
  prim->m_size = 1;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.arc = static_cast<int16_t>(Rand(360));
  r.startAngle = 0;
  float spread = 2.5f;
  if (k == 0) {
    r.height = LighterEffects() ? 10.0f : 50.0f;
    r.alpha = 30;
    r.aux = 864;
    spread = 5;
  } else if (k == 2) {
    r.height = 32;
    r.alpha = 30;
    r.aux = 29999;
  } else {
    r.height = 16;
    r.alpha = 120;
    r.aux = 1880;
  }
  r.heights[0] = r.heights[1] = spread;
  r.heights[2] = 0;
  r.heights[3] = static_cast<float>(k);
  if (k == 4) r.heights[4] = static_cast<float>(Rand(50));
  r.heights[5] = r.heights[6] = 0;
  return true;
}

// Nothing before step 100; the effect then stands 10 units higher for the rest
// of that step.
bool CTolvEffect::ScriptLateDisc(const TolvScriptArgs& a) {
  if (m_frame != 100) return true;
  FollowOwner();
  CEffectPrim* prim = LaunchStandard(74, {a.tex});
  m_pos.y -= 10;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = 8;
  r.alpha = 0;
  r.arc = 360;
  return true;
}

// The footprint's heading is what its launcher put in the target's x.
bool CTolvEffect::ScriptFootprint(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const bool big = a.n[0] == 1;
  CEffectPrim* prim = LaunchStandard(67, {a.tex}, 1);
  prim->m_size = big ? 100.0f : 0.0f;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = big ? 6.0f : 5.0f;
  r.tilt = 0;
  r.startAngle = WholeDegrees(m_target.x);
  r.alpha = 150;
  r.heights[0] = -0.2f;
  return true;
}

bool CTolvEffect::ScriptTargetMark(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(112, {"effect\\magic_target.tga"});
  ClearRings(prim);
  StartRing(prim, 0).startAngle = 0;
  return true;
}

// a.n[0] the delay (negative: the mark waits that many steps), a.n[1] the
// kind (its size code; 3 a smaller mark at a random height).
bool CTolvEffect::ScriptDelayedBlastMark(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[1];
  CEffectPrim* prim = LaunchStandard(88, {a.tex});
  static constexpr int kSizes[][2] = {{1, 101}, {2, 102}, {3, 111}, {4, 113}, {10, 114}};
  for (const auto& s : kSizes)
    if (s[0] == k) prim->m_size = static_cast<float>(s[1]);
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0, a.n[0]);
  if (k == 3) {
    r.radius = 13;
    r.heights[0] = static_cast<float>(-5 - Rand(6));
  } else {
    r.radius = 15;
    r.heights[0] = -5;
  }
  r.tilt = 0;
  r.alpha = 0;
  return true;
}

namespace {

// The glow over a weapon or a guard: the texture and a second one.
void SetGlow(CEffectPrim* prim, float height, int textureFlag) {
  prim->m_size = 11;
  CTolvEffect::ClearRings(prim);
  EffectRing& r = CTolvEffect::StartRing(prim, 0);
  r.height = height;
  r.alpha = 0;
  r.radius = 1;
  r.heights[0] = 0;
  r.grown[0] = static_cast<uint8_t>(textureFlag);
}

}  // namespace

bool CTolvEffect::ScriptSwordGlow(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound("effect\\black_maximize_power_sword_bic.wav");
  SetGlow(LaunchStandard(61, {a.tex, "effect\\a01.bmp"}), 10, 1);
  return true;
}

bool CTolvEffect::ScriptGuardGlow(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound("effect\\kyrie_guard.wav");
  SetGlow(LaunchStandard(61, {a.tex, "effect\\guardK2.tga"}), 7.8f, a.n[0]);
  return true;
}
