// The thrown-object and volley handlers of the object effects: objects that
// fly from the owner to the target point and climb or drop to its height, a
// returning boomerang, items falling onto the owner, dust at the target,
// bursts of small squares, a tinted grid flash, volleys of thin beams toward
// the target, and single primitives of a kind of their own (storm layers,
// flash clusters, a dome, wings, a rainbow, sparks rising from the player).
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

constexpr uint32_t kNoDepthBit = 0x200;
constexpr int kThrownPrim = 42;
constexpr int kDelayedThrownPrim = 97;
constexpr int kBoomerangPrim = 116;
constexpr int kFallingPrim = 87;
constexpr int kGridPrim = 72;
constexpr int kSquareBurstPrim = 44;
constexpr int kDustPrim = 45;
constexpr int kBeamVolleyPrim = 69;
constexpr int kStormPrim = 103;
constexpr int kFlashPrim = 35;
constexpr int kDomePrim = 104;
constexpr int kWingPrim = 76;
constexpr int kRainbowPrim = 93;
constexpr int kPlayerSparkPrim = 52;

constexpr const char* kBoomerangWave = "effect\\cru_shield boomerang.wav";
constexpr const char* kBlueIvy = "effect\\blue_ivy.bmp";

// Ground distance from the effect to the target.
float GroundDistance(const CTolvEffect& e) {
  const float dx = e.m_target.x - e.m_pos.x, dz = e.m_target.z - e.m_pos.z;
  return FloatSqrt(dx * dx + dz * dz);
}

// The echo copies the primitive fills from ring 0 as it flies.
void EchoRings(CEffectPrim* prim) {
  for (int i = 1; i < 4; ++i) {
    EffectRing& r = CTolvEffect::StartRing(prim, i);
    r.alpha = 0;
  }
}

// Ring 0 of an object thrown at the target point: it travels the ground
// distance at 2 a step and climbs or drops so that it meets the target's
// height there. Straight above or below (no ground distance), or with a
// target that is no number, it keeps its height.
EffectRing& SetThrownRing(CTolvEffect& e, CEffectPrim* prim) {
  const float d = GroundDistance(e);
  CTolvEffect::ClearRings(prim);
  EffectRing& r = CTolvEffect::StartRing(prim, 0);
  r.height = d;
  r.radius = 7;
  r.heights[8] = 0;
  r.alpha = 255;
  r.vectors[0] = C3dVector(e.m_pos.x, e.m_pos.y - 8, e.m_pos.z);
  r.startAngle = 0;
  r.heights[1] = 2.0f;
  const float rise = d > 0 ? (2.0f / d) * (e.m_target.y - e.m_pos.y) : 0.0f;
  r.heights[2] = std::isfinite(rise) ? rise : 0.0f;
  r.arc = 0;
  r.grown[0] = r.grown[1] = r.grown[2] = 0;
  EchoRings(prim);
  return r;
}

// The ivy thrown at the target: 15 steps late, larger with the level.
void ThrowIvy(CTolvEffect& e, int primId) {
  CEffectPrim* prim = e.LaunchStandard(primId, {kBlueIvy});
  prim->m_size = 0;
  prim->m_offset = e.m_target;
  EffectRing& r = SetThrownRing(e, prim);
  r.frame = -15;
  r.radius = 2.0f + 0.4f * static_cast<float>(std::clamp(e.m_level, 0, CTolvEffect::kMaxLevel));
  r.alpha = 5;
  r.grown[2] = 1;
  r.heights[7] = 0;
}

// A burst of small squares flying out of the effect; the effect sinks 9.
struct SquareBurst {
  int delayBase, delayRange;
  float speed, halfSide;
  uint8_t sideSign;
};

void LaunchSquareBurst(CTolvEffect& e, const char* texture, int kind, const SquareBurst& b) {
  CEffectPrim* prim = e.LaunchStandard(kSquareBurstPrim, {texture});
  e.m_pos.y -= 9;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = CTolvEffect::StartRing(prim, i, -b.delayBase - Rand(b.delayRange));
    r.radius = -10;
    r.heights[0] = b.speed;
    r.tilt = static_cast<int16_t>(Rand(360));
    r.arc = static_cast<int16_t>(Rand(360));
    r.heights[1] = b.halfSide;
    r.alpha = 0;
    r.grown[0] = static_cast<uint8_t>(kind);
    r.grown[1] = b.sideSign;
  }
}

// The values of a volley's beams that differ between the volleys.
struct Volley {
  const char* texture;
  int lastStep;
  int (*delay)();
  float spread, spreadShift;  // start point: spread * rand() % 100 - shift
  float (*tube)();
  float liftBase, liftStep;
  float lengthStep, lengthBase;  // plus the ground distance when lengthBase < 0
  float mode;
};

// Four beams from points scattered around the owner and pulled back along
// the heading, each long enough to reach past the target.
void LaunchVolley(CTolvEffect& e, const Volley& v) {
  if (e.m_frame > v.lastStep) return;
  CEffectPrim* prim = e.LaunchStandard(kBeamVolleyPrim, {v.texture});
  prim->m_size = 0;
  prim->m_offset = e.m_target;
  const float dx = e.m_target.x - e.m_pos.x, dz = e.m_target.z - e.m_pos.z;
  const float d = FloatSqrt(dx * dx + dz * dz);
  const int heading = GetDirectionDeg(dx, dz);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = CTolvEffect::StartRing(prim, i, v.delay());
    r.startAngle = static_cast<int16_t>(heading);
    r.alpha = 0;
    // The x spread is drawn before the z spread.
    C3dVector start;
    start.x = e.m_pos.x + v.spread * RandF(100) - v.spreadShift;
    start.y = e.m_pos.y;
    start.z = e.m_pos.z + v.spread * RandF(100) - v.spreadShift;
    const float pull = 0.15f * RandF(100);
    r.heights[1] = pull;
    start.x -= pull * GetCosDeg(heading);
    start.z -= pull * GetSinDeg(heading);
    r.vectors[0] = start;
    r.vectors[1] = C3dVector(start.x, e.m_pos.y, start.z);
    r.height = v.tube();
    r.heights[0] = v.liftBase + v.liftStep * RandF(100);
    r.radius = v.lengthStep * RandF(100) + (v.lengthBase < 0 ? d : v.lengthBase);
    r.heights[4] = v.mode;
  }
}

}  // namespace

// a.tex the object: thrown at the target point on step 0.
bool CTolvEffect::ScriptThrownObject(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound(kBoomerangWave);
  CEffectPrim* prim = LaunchStandard(kThrownPrim, {a.tex});
  prim->m_size = 0;
  prim->m_offset = m_target;
  SetThrownRing(*this, prim);
  return true;
}

bool CTolvEffect::ScriptDelayedIvy(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 0) ThrowIvy(*this, kDelayedThrownPrim);
  return true;
}

bool CTolvEffect::ScriptIvyWithSound(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound("effect\\mon_\xC5\xBA\xC1\xF6\xBD\xC5\xC5\xEB.wav");
  ThrowIvy(*this, kThrownPrim);
  return true;
}

// a.tex the boomerang: five, three steps apart, each coming back to the
// owner from a random side after 15 steps of flight.
bool CTolvEffect::ScriptBoomerang(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame > 12 || m_frame % 3 != 0) return true;
  if (m_frame == 0) PlaySound(kBoomerangWave);
  CEffectPrim* prim = LaunchStandard(kBoomerangPrim, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.vectors[0] = C3dVector(m_pos.x, m_pos.y - 8, m_pos.z);
  r.radius = 5;
  r.heights[8] = 0;
  r.alpha = 25;
  const int heading = Rand(360);
  r.startAngle = static_cast<int16_t>(heading);
  r.heights[1] = 2.5f;
  r.vectors[0].x -= 37.5f * GetCosDeg(heading);
  r.vectors[0].z -= 37.5f * GetSinDeg(heading);
  r.arc = 0;
  r.grown[0] = r.grown[2] = 0;
  EchoRings(prim);
  return true;
}

// a.tex the item, a.n[0] the kind: 0 a cross from 115 up, 1..3 potions
// from 80 up in their tints, 4 a weapon from a random height.
bool CTolvEffect::ScriptFallingItem(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(kFallingPrim, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = k == 0 ? 12.0f : k == 4 ? 14.0f : 8.0f;
  r.alpha = 0;
  const float drop = k == 0 ? 115.0f : k == 4 ? 115.0f + RandF(56) : 80.0f;
  r.vectors[2] = C3dVector(0, -drop, 0);
  r.startAngle = 0;
  r.heights[1] = 3.0f;
  r.arc = static_cast<int16_t>(Rand(360));
  r.grown[0] = 0;
  if (k == 0 || k == 4) {
    r.grown[2] = 7;
  } else {
    r.grown[2] = 9;
    r.grown[3] = static_cast<uint8_t>(k == 1 ? 1 : k == 2 ? 3 : 4);
  }
  r.grown[4] = static_cast<uint8_t>(k);
  EchoRings(prim);
  return true;
}

// a.n[0] the colour: 0 white with the poison picture, 1 red, 2 blue.
bool CTolvEffect::ScriptGridFlash(const TolvScriptArgs& a) {
  WrapLongFrame(true);
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = m_lastPrim = LaunchPrim(kGridPrim, 0, 0, 0);
  prim->m_lifetime = m_lifetime;
  prim->m_textureCount = 1;
  SetPrimTexture(prim, k == 0 ? "effect\\poison_f.bmp" : "effect\\white02.bmp");
  prim->m_renderFlags |= kNoDepthBit;
  m_pos.y -= 9;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = 30;
  r.height = 0;
  r.alpha = 0;
  r.grown[10] = static_cast<uint8_t>(k);
  return true;
}

// a.tex the texture, a.n[0] the colour code.
bool CTolvEffect::ScriptSquareBurst(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame == 0) LaunchSquareBurst(*this, a.tex, a.n[0], {10, 25, 3, 0.7f, 24});
  return true;
}

// Follows the owner on step 0 only.
bool CTolvEffect::ScriptSoftSquareBurst(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  LaunchSquareBurst(*this, a.tex, a.n[0], {20, 10, 2, 1.0f, 16});
  return true;
}

// Dust rising at the target point and falling back.
bool CTolvEffect::ScriptTargetDust(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kDustPrim, {"effect\\thunder_center.bmp"});
  prim->m_size = 0;
  prim->m_offset = m_target;
  prim->m_pos = m_pos;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i, Rand(10) - 40);
    r.radius = 0.1f + 0.05f * RandF(16);
    r.heights[8] = 0;
    r.alpha = 0;
    r.vectors[0] = C3dVector(m_target.x, m_target.y - 8, m_target.z);
    r.startAngle = 0;
    r.heights[1] = 0.75f + 0.01f * RandF(50);
    r.heights[2] = 0.01f * RandF(200) - 1.0f;
    r.arc = 0;
    r.grown[0] = r.grown[1] = 0;
    r.grown[2] = 2;
    r.heights[7] = 0;
  }
  return true;
}

bool CTolvEffect::ScriptBeamVolley(const TolvScriptArgs&) {
  FollowOwner();
  LaunchVolley(*this, {"effect\\alpha_center.tga", 3, [] { return -45 - Rand(20); }, 0.08f, 4, [] { return 0.05f; }, 8,
                       0.04f, 0.6f, -1, 2});
  return true;
}

bool CTolvEffect::ScriptLongBeamVolley(const TolvScriptArgs&) {
  FollowOwner();
  LaunchVolley(*this, {"effect\\alpha_center.tga", 8, [] { return -30 - Rand(110); }, 0.08f, 4,
                       [] { return 0.02f + 0.008f * RandF(11); }, 4, 0.06f, 0.3f, -1, 3});
  return true;
}

// Short thick cloud beams on steps 0 and 1, with three hit sounds.
bool CTolvEffect::ScriptCloudVolley(const TolvScriptArgs&) {
  FollowOwner();
  LaunchVolley(*this, {"effect\\cloud11.tga", 1, [] { return -Rand(20); }, 0.06f, 3, [] { return 0.25f; }, 8, 0.04f,
                       0.2f, 20, 0});
  if (m_frame == 10 || m_frame == 30) PlaySound("effect\\EF_hit2.wav");
  if (m_frame == 20) PlaySound("effect\\EF_hit4.wav");
  return true;
}

// a.tex the texture, a.n[0] the colour scheme (10: a tall narrow stack that
// fades its own way, 2 another fade).
bool CTolvEffect::ScriptStormLayers(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int n = a.n[0];
  CEffectPrim* prim = LaunchStandard(kStormPrim, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.alpha = 0;
  r.startAngle = static_cast<int16_t>(Rand(360));
  r.heights[1] = 5;
  r.grown[4] = static_cast<uint8_t>(n);
  const bool tall = n == 10;
  r.height = tall ? 14.0f : 40.0f;
  r.radius = tall ? 0.0f : 2.0f;
  r.heights[0] = tall ? 70.0f : 50.0f;
  r.grown[0] = tall ? 14 : 10;
  r.grown[5] = tall ? 1 : n == 2 ? 10 : 0;
  return true;
}

// a.n[0] how many records flash (at most four), a.n[1] 1: red.
bool CTolvEffect::ScriptFlashCluster(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const auto& f = tolv_handlers::kSuperFlashes;
  CEffectPrim* prim = LaunchStandard(kFlashPrim, {f[0], f[1], f[2], f[3], f[4]});
  tolv_handlers::SetFlashRecords(prim, a.n[0], 3.5f, 70, 60, a.n[1]);
  return true;
}

bool CTolvEffect::ScriptDome(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kDomePrim, {a.tex}, 1 | kNoDepthBit);
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.height = 8.0f;
  r.alpha = 0;
  r.radius = 8.0f;
  r.arc = 180;
  return true;
}

bool CTolvEffect::ScriptWings(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kWingPrim, {a.tex});
  prim->m_size = 4;
  ClearRings(prim);
  for (int i = 0; i < 2; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.height = 10;
    r.radius = 2;
    r.heights[0] = -8;
    r.startAngle = 0;
    r.arc = 0;
    r.alpha = 200;
    r.tilt = 0;
  }
  return true;
}

// An arc facing the camera as it stands on step 0.
bool CTolvEffect::ScriptRainbow(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  CEffectPrim* prim = LaunchStandard(kRainbowPrim, {a.tex});
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  const int facing = 360 - tolv_handlers::WholePart(CameraLongitude(), -36000, 36000);
  r.aux = static_cast<int16_t>(facing);
  r.alpha = 0;
  r.radius = 50;
  r.arc = 180;
  r.startAngle = 0;
  r.tilt = static_cast<int16_t>(facing);
  return true;
}

// Sparks that wait 300 steps and more, then rise from the local player
// (followed for as long as the effect lives, not the owner).
bool CTolvEffect::ScriptPlayerSparks(const TolvScriptArgs&) {
  const CWorld* world = EffectWorld();
  if (world && world->m_player) m_pos = world->m_player->GetPos();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kPlayerSparkPrim, {"effect\\pok1.tga", "effect\\pok3.tga", "effect\\pok2.tga"});
  m_pos.x -= 15;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i, -300 - Rand(50));
    r.startAngle = static_cast<int16_t>(Rand(360));
    for (C3dVector& v : r.vectors) v = m_pos;
    r.alpha = 0;
    r.height = 2.0f;
    r.grown[0] = static_cast<uint8_t>(Rand(5));
    r.grown[1] = 0;
    r.grown[3] = 0;
    r.grown[2] = static_cast<uint8_t>(20 * Rand(4));
    r.radius = 0.4f + 0.004f * RandF(100);
    r.arc = static_cast<int16_t>(Rand(360));
    r.tilt = static_cast<int16_t>(Rand(360));
  }
  return true;
}
