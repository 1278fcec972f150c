// The particle-burst handlers of the object effects: primitives that hold up
// to sixteen small particles in their four ring records (four per record, a
// point and four spin angles each): water splashes, a splash sized, turned and
// tinted by its launcher, sparkles, motes on a sphere, lightning and stone
// fragments, frost, and notes flying toward the target.
#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "3dmath/math3d.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"

using tolv_handlers::Rand;

namespace {

float RandF(int n) { return static_cast<float>(Rand(n)); }

constexpr int kSplashPrim = 80;
constexpr int kSizedSplashPrim = 150;
constexpr int kSparklePrim = 130;
constexpr int kSpherePrim = 159;
constexpr int kFragmentPrim = 157;
constexpr int kThunderPrim = 145;
constexpr int kFrostPrim = 132;
constexpr int kNotePrim = 170;
constexpr int kNoteLinePrim = 155;
constexpr int kLightPrim = 151;

// Where each of a record's four particles (A, B, C, D) keeps its point; its
// spin angles are heights 4i .. 4i + 3.
constexpr int kParticlePoint[4] = {2, 0, 3, 1};
// The fragments fall every tenth step up to this one.
constexpr int kFragmentSteps = 1000;
// The notes fly on steps 0, 10 and 20.
constexpr int kNoteSteps = 30;
constexpr int kThunderMax = 5;

// One particle's point and its four spin angles.
void SetParticle(EffectRing& r, int particle, const C3dVector& point) {
  r.vectors[kParticlePoint[particle]] = point;
  for (int j = 0; j < 4; ++j) r.heights[4 * particle + j] = RandF(360);
}

// The splash picture, drawn at random: one in ten the big drop.
struct SplashPicture {
  const char* texture;
  float radius;
};
SplashPicture DrawSplashPicture() {
  if (Rand(10) == 0) return {"effect\\waterp1.tga", 7.0f};
  return {"effect\\freeze_a_small.bmp", 4.5f};
}

// Heights 0..n-1 brought into 0..359 by one turn.
void WrapAngles(EffectRing& r, int n) {
  for (int i = 0; i < n; ++i) r.heights[i] = prim::Wrap360(r.heights[i]);
}

// A note's five angles from heights[at]: the direction, two turns, 180, 180.
void SetNoteAngles(EffectRing& r, int at, int dir, int spread, int shift) {
  r.heights[at] = static_cast<float>(dir);
  r.heights[at + 1] = static_cast<float>(dir + shift + Rand(spread));
  r.heights[at + 2] = static_cast<float>(dir + shift + Rand(spread));
  r.heights[at + 3] = 180;
  r.heights[at + 4] = 180;
}

}  // namespace

// a.n[0], a.n[1] the bits a and b: b 1 a narrow splash, a 1 turned a quarter.
bool CTolvEffect::ScriptSplash(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int bitA = a.n[0], bitB = a.n[1];
  const SplashPicture picture = DrawSplashPicture();
  CEffectPrim* prim = LaunchStandard(kSplashPrim, {picture.texture});
  prim->m_size = 4;
  for (EffectRing& r : prim->m_rings) {
    r.active = 1;
    r.height = 0.05f;
    r.grown[11] = static_cast<uint8_t>(bitA);
    r.grown[12] = static_cast<uint8_t>(bitB);
    r.radius = picture.radius;
    for (int p = 0; p < 4; ++p) {
      float x = bitB == 0 ? RandF(45) - 22 : RandF(23) - 11;
      const float y = RandF(30);
      float z = RandF(11) - 5;
      if (bitA == 1) std::swap(x, z);
      SetParticle(r, p, C3dVector(x, y, z));
    }
    r.grown[0] = 2;
  }
  return true;
}

// The splash of message 46: its size (at least 10, kept on the effect), its
// turn in whole degrees and a six-digit colour (red, green and blue
// percentages, two digits each). A value that is no number counts as unset.
bool CTolvEffect::ScriptSizedSplash(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  const SplashPicture picture = DrawSplashPicture();
  CEffectPrim* prim = LaunchStandard(kSizedSplashPrim, {picture.texture});
  prim->m_size = 4;
  const int turn = prim::Mod(prim::Trunc(tolv_handlers::MsgNumber(*this, 1).value_or(0.0f)), 360);
  // Digits of the absolute value; six of them at most.
  const float colourValue = std::fabs(tolv_handlers::MsgNumber(*this, 2).value_or(0.0f));
  const int colour = colourValue < 1e9f ? static_cast<int>(colourValue) % 1000000 : 0;
  // The size is raised to 10 on the effect itself, so it stays raised.
  if (!(tolv_handlers::MsgNumber(*this, 0).value_or(0.0f) >= 10)) m_aux[0] = std::bit_cast<int32_t>(10.0f);
  const int16_t size =
      static_cast<int16_t>(tolv_handlers::WholePart(tolv_handlers::MsgNumber(*this, 0).value_or(10.0f), 10, 32767));
  const float f = static_cast<float>(size) / 10.0f;
  for (EffectRing& r : prim->m_rings) {
    r.arc = static_cast<int16_t>(turn);
    r.tilt = size;
    r.grown[10] = static_cast<uint8_t>(colour / 10000);
    r.grown[11] = static_cast<uint8_t>(colour % 10000 / 100);
    r.grown[12] = static_cast<uint8_t>(colour % 100);
    r.active = 1;
    r.height = 0.05f;
    r.radius = picture.radius * f;
    const float c = GetCosDeg(turn), s = GetSinDeg(turn);
    for (int p = 0; p < 4; ++p) {
      const float x = f * (RandF(45) - 22);
      const float y = f * RandF(30);
      const float z = f * (RandF(11) - 5);
      SetParticle(r, p, C3dVector(x * c - z * s, y, x * s + z * c));
    }
    r.grown[0] = 2;
  }
  return true;
}

// a.n[0] the kind: sparkles of an endless effect; kind 1 one ring of four
// with the first at the centre.
bool CTolvEffect::ScriptSparkles(const TolvScriptArgs& a) {
  WrapLongFrame(true);
  FollowOwner();
  if (m_frame != 0) return true;
  const int kind = a.n[0];
  CEffectPrim* prim = LaunchStandard(kSparklePrim, {"effect\\whitelight.tga"});
  prim->m_size = 0;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = prim->m_rings[i];
    r.active = kind == 1 && i > 0 ? 0 : 1;
    r.height = 0.15f;
    r.radius = 2.4f;
    for (int p = 0; p < 4; ++p) {
      const float x = RandF(41) - 20;
      const float z = RandF(41) - 20;
      SetParticle(r, p, kind == 1 && p == 0 ? C3dVector(0, 0, 0) : C3dVector(x, 0, z));
    }
    std::fill(r.grown + 7, r.grown + 15, 0);
    r.grown[0] = static_cast<uint8_t>(kind);
    std::fill(r.grown + 1, r.grown + 5, 0);
    r.grown[5] = kind == 2 ? 10 : 8;
  }
  return true;
}

// a.tex the texture, a.n[0] the kind: motes on a sphere of radius 70, each
// ring waiting up to 100 steps.
bool CTolvEffect::ScriptSphereMotes(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kSpherePrim, {a.tex});
  for (EffectRing& r : prim->m_rings) {
    r.active = 1;
    r.heights[4] = 0;
    r.frame = -Rand(101);
    r.radius = 4;
    r.alpha = 0;
    const int lat = Rand(360), lon = Rand(360);
    r.tilt = static_cast<int16_t>(lat);
    r.startAngle = static_cast<int16_t>(lon);
    r.heights[0] = -5;
    r.heights[1] = 0.5f;
    r.grown[0] = r.grown[1] = 0;
    r.grown[2] = static_cast<uint8_t>(a.n[0]);
    const float cl = GetCosDeg(lat);
    r.vectors[0] = C3dVector(70 * cl * GetCosDeg(lon), 70 * cl * GetSinDeg(lon) - 5, 70 * GetSinDeg(lat));
  }
  return true;
}

// a.tex the texture: fragments falling every tenth step.
bool CTolvEffect::ScriptFragments(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame % 10 != 0 || m_frame >= kFragmentSteps) return true;
  CEffectPrim* prim = LaunchStandard(kFragmentPrim, {a.tex});
  prim->m_size = 0;
  for (EffectRing& r : prim->m_rings) {
    r.active = 1;
    r.height = 2.5f + 0.01f * RandF(51);
    r.radius = 7.0f + 0.1f * RandF(31);
    r.frame = 0;
    r.arc = static_cast<int16_t>(Rand(360));
    r.heights[0] = RandF(33);
    r.vectors[0].y = RandF(21) - 80;
    r.alpha = 0;
    r.grown[0] = static_cast<uint8_t>(Rand(3));
  }
  return true;
}

// The launcher passes the number of bolts in the target's x (at most five).
bool CTolvEffect::ScriptThunderBolts(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  const float count = m_target.x;
  const int n = std::min(prim::Trunc(count), kThunderMax);
  for (int i = 0; i < n; ++i) {
    CEffectPrim* prim = LaunchStandard(kThunderPrim, {"effect\\thunder_center.bmp", "effect\\freeze_a.bmp"});
    EffectRing& r0 = prim->m_rings[0];
    r0.active = 1;
    for (int j = 0; j < 6; ++j) r0.heights[j] = RandF(360);
    r0.heights[6] = 360.0f * static_cast<float>(i) / count;
    r0.heights[7] = -15;
    r0.heights[8] = RandF(360);
    r0.heights[10] = 0;
    r0.radius = 1;
    r0.grown[0] = 1;
    r0.alpha = 0;
    for (int k = 0; k < 4; ++k) {
      EffectRing& r = prim->m_rings[k];
      r.frame = -20 * k;
      r.arc = static_cast<int16_t>(Rand(360));
      r.height = 3;
      r.startAngle = static_cast<int16_t>(Rand(360));
      r.tilt = 200;
    }
  }
  return true;
}

// a.tex the texture, a.n[0] the kind: frost on steps 0 and 10.
bool CTolvEffect::ScriptFrostBurst(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0 && m_frame != 10) return true;
  CEffectPrim* prim = LaunchStandard(kFrostPrim, {a.tex});
  prim->m_size = 1;
  tolv_handlers::SetSparkRecords(prim, a.n[0], 100);
  return true;
}

// a.tex the note, a.n[0] its kind: notes flying toward the target on steps
// 0, 10 and 20.
bool CTolvEffect::ScriptNotes(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame % 10 != 0 || m_frame >= kNoteSteps) return true;
  CEffectPrim* prim = LaunchStandard(kNotePrim, {a.tex});
  prim->m_size = 0;
  const int dir = tolv_handlers::TargetDirection(*this);
  for (EffectRing& r : prim->m_rings) {
    r.active = 1;
    r.height = 0.4f + 0.001f * RandF(21);
    r.frame = 0;
    r.tilt = static_cast<int16_t>(dir);
    r.radius = 3.0f + 0.1f * RandF(21);
    r.vectors[2] = r.vectors[0] = C3dVector(0, -5, 0);
    SetNoteAngles(r, 0, dir, 360, 0);
    SetNoteAngles(r, 5, dir, 360, 0);
    WrapAngles(r, 9);
    r.heights[12] = r.heights[13] = 0;
    r.grown[0] = static_cast<uint8_t>(a.n[0]);
  }
  return true;
}

// The same with one record and a narrower spread.
bool CTolvEffect::ScriptNoteLine(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame % 10 != 0 || m_frame >= kNoteSteps) return true;
  CEffectPrim* prim = LaunchStandard(kNoteLinePrim, {a.tex});
  prim->m_size = 0;
  const int dir = tolv_handlers::TargetDirection(*this);
  EffectRing& r = StartRing(prim, 0);
  for (int i = 1; i < 4; ++i) prim->m_rings[i].active = 0;
  r.height = 0.8f + 0.01f * RandF(21);
  r.radius = 3.0f + 0.1f * RandF(21);
  r.tilt = static_cast<int16_t>(dir);
  r.vectors[2] = r.vectors[0] = C3dVector(0, -5, 0);
  SetNoteAngles(r, 0, dir, 91, -45);
  r.heights[12] = 0;
  SetNoteAngles(r, 5, dir, 91, -45);
  WrapAngles(r, 10);
  r.heights[13] = 0;
  r.grown[0] = static_cast<uint8_t>(a.n[0]);
  return true;
}

// a.tex the texture, a.n[0] the kind: a light at the target's height.
bool CTolvEffect::ScriptTargetLight(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kLightPrim, {a.tex});
  prim->m_size = 0;
  EffectRing& r = StartRing(prim, 0);
  for (int i = 1; i < 4; ++i) prim->m_rings[i].active = 0;
  r.radius = 2.5f;
  r.heights[10] = m_target.y;
  r.heights[13] = r.heights[14] = r.heights[15] = 0;
  for (int j = 0; j < 4; ++j) r.heights[j] = RandF(360);
  r.vectors[kParticlePoint[3]].x = 5;
  r.vectors[kParticlePoint[0]] = C3dVector(-30 * GetSinDeg(90), -20 * GetSinDeg(0) - 40, 0);
  r.grown[0] = static_cast<uint8_t>(a.n[0]);
  return true;
}
