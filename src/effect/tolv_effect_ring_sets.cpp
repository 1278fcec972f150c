// The ring-set scripts of the object effects: the shared four-band ring-set
// launcher that many casting effects call twice (two nested sets), its four
// small starters, and the aura, wide, target, tall, aged, teleport and heart
// rings. Each launches one ring-band primitive and sets up its four bands.
#include <algorithm>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "platform/rand.h"

namespace {

constexpr int kRingSetPrim = 30;
constexpr int kAuraPrim = 23;
constexpr int kTargetRingPrim = 121;
constexpr int kTallRingPrim = 41;
constexpr int kTeleportPrim = 57;
constexpr int kHeartPrim = 110;
constexpr int kRingSetLifetime = 56;
// A ring set whose effect lives this long or less shows its bands one after
// another instead of all at once.
constexpr int kShortRingSet = 60;
constexpr const char* kBeginSpellWave = "effect\\EF_BeginSpell.wav";

// A band's values in the order the tables give them.
struct Band {
  float height;
  int16_t startAngle;
  int16_t alpha;
  float radius;
  int16_t tilt;
};

void SetBand(EffectRing& r, const Band& b, int16_t arc) {
  r.arc = arc;
  r.height = b.height;
  r.startAngle = b.startAngle;
  r.alpha = b.alpha;
  r.radius = b.radius;
  r.tilt = b.tilt;
  r.vectors[0].y = 0;
}

}  // namespace

void CTolvEffect::LaunchRingSet(int alpha, const char* texture, int kind) {
  FollowOwner();
  if (m_frame != 0) return;
  RaiseLifetime(kRingSetLifetime);
  CEffectPrim* prim = LaunchStandard(kRingSetPrim, {texture});
  // The strip colour scheme by kind; 5 for the others (0, 2, 22).
  static constexpr int kSchemes[][2] = {{1, 8}, {3, 10}, {4, 11}, {5, 4}, {6, 12}, {15, 7}};
  prim->m_size = 5;
  for (const auto& s : kSchemes)
    if (s[0] == kind) prim->m_size = static_cast<float>(s[1]);
  const float top = kind == 2 ? 25.0f : kind == 22 ? 15.0f : 20.0f;
  static constexpr int16_t kStart[4] = {180, 270, 0, 90};
  ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    SetBand(r, {top - static_cast<float>(i), kStart[i], static_cast<int16_t>(alpha + 45 * (3 - i)), 4.1f, 80}, 360);
    r.aux = static_cast<int16_t>(kind);
    if (m_lifetime <= kShortRingSet) {
      r.alpha = 0;
      r.frame = -5 * i;
    }
  }
}

void CTolvEffect::LaunchRingSetPair(const char* outer, const char* inner, int kind) {
  LaunchRingSet(45, outer, kind);
  LaunchRingSet(25, inner, kind);
}

// The ring-set starters: a sound on step 0 (but for 367), then two nested sets.
bool CTolvEffect::Script367(const TolvScriptArgs&) {
  LaunchRingSetPair("effect\\ring_white.tga", "effect\\ring_yellow.tga", 22);
  return true;
}

bool CTolvEffect::Script441(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 0) PlaySound(kBeginSpellWave, -100.0f);
  LaunchRingSetPair("effect\\ring_blue.tga", "effect\\ring_blue.tga", 5);
  return true;
}

bool CTolvEffect::Script342(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame == 0) PlaySound(kBeginSpellWave);
  LaunchRingSetPair(a.tex, a.tex, 3);
  return true;
}

// a.n[0] 0: with the sound.
bool CTolvEffect::Script454(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame == 0 && a.n[0] == 0) PlaySound(kBeginSpellWave);
  LaunchRingSetPair("effect\\ring_black.tga", "effect\\ring_black.tga", 6);
  return true;
}

bool CTolvEffect::ScriptAuraRing(const TolvScriptArgs& a) {
  WrapLongFrame(true);
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kAuraPrim, {a.tex});
  prim->m_size = a.n[0] == 1 ? 7.0f : 4.0f;
  ClearRings(prim);
  static constexpr Band kBands[3] = {{15, 0, 120, 3.9f, 55}, {13, 90, 120, 4.1f, 50}, {11, 180, 120, 4.3f, 45}};
  for (int i = 0; i < 3; ++i) SetBand(StartRing(prim, i), kBands[i], 315);
  return true;
}

bool CTolvEffect::ScriptWideRing(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kAuraPrim, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  static constexpr Band kBands[3] = {{15, 0, 50, 12.9f, 55}, {13, 90, 50, 13.1f, 50}, {11, 180, 50, 13.3f, 45}};
  for (int i = 0; i < 3; ++i) {
    EffectRing& r = StartRing(prim, i);
    SetBand(r, kBands[i], 315);
    r.aux = 1;
  }
  return true;
}

// Stays where it is: the ring stands at the effect's target point.
bool CTolvEffect::ScriptTargetRing(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kTargetRingPrim, {a.tex});
  prim->m_size = 4;
  prim->m_offset = m_target;
  prim->m_ownerOffset = m_target2;
  ClearRings(prim);
  const float inner = m_target2.y == 0.0f ? 3.4f : 2.4f;
  for (int i = 0; i < 3; ++i) {
    const Band b{static_cast<float>(13 - 2 * i), static_cast<int16_t>(90 * i), 0, inner + 0.2f * static_cast<float>(i),
                 static_cast<int16_t>(55 - 5 * i)};
    SetBand(StartRing(prim, i), b, 315);
  }
  return true;
}

bool CTolvEffect::ScriptTallRings(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  const int kind = a.n[0];
  CEffectPrim* prim = LaunchStandard(kTallRingPrim, {a.tex});
  prim->m_size = kind == 2 ? 7.0f : kind == 3 ? 6.0f : 4.0f;
  ClearRings(prim);
  const float base = kind == 1 ? 11.0f : 2.0f;
  const int16_t alpha = kind == 1 ? 70 : 50;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i, 30 * i);
    SetBand(r, {120, static_cast<int16_t>(90 * i), alpha, base + 0.5f * static_cast<float>(i), 89}, 360);
  }
  return true;
}

// Starts its bands already aged, at their 200th step.
bool CTolvEffect::ScriptAgedRings(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kTallRingPrim, {a.tex});
  prim->m_size = 5;
  ClearRings(prim);
  if (a.n[0] != 0) return true;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i, 200);
    SetBand(r,
            {120, static_cast<int16_t>(90 * i), 40, 6.0f + 0.5f * static_cast<float>(i), static_cast<int16_t>(83 - i)},
            360);
    r.aux = 1;
  }
  return true;
}

bool CTolvEffect::ScriptTeleportRings(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  PlaySound("effect\\EF_Teleportation.wav");
  CEffectPrim* prim = LaunchStandard(kTeleportPrim, {a.tex});
  prim->m_size = 4;
  ClearRings(prim);
  const float f = 60.0f * static_cast<float>(a.n[0]);
  const float g = 2.0f * static_cast<float>(a.n[0]);
  static constexpr Band kBands[4] = {
      {100, 180, 100, 1.5f, 90}, {70, 270, 80, 3.0f, 89}, {40, 0, 60, 4.0f, 88}, {15, 90, 40, 5.0f, 87}};
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    Band b = kBands[i];
    b.height += f;
    b.radius -= g;
    SetBand(r, b, 360);
    // The band's full height, kept in a byte for the step's rise.
    r.grown[1] = static_cast<uint8_t>(static_cast<int>(b.height));
  }
  return true;
}

// One pair of small rings of the heart outline at (a.f, a.f2) from the effect.
bool CTolvEffect::ScriptHeartRing(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kHeartPrim, {a.tex});
  prim->m_size = 10;
  ClearRings(prim);
  static constexpr float kHeight[2] = {12, 25};
  static constexpr float kRadius[2] = {2.3f, 2.0f};
  static constexpr int16_t kTilt[2] = {86, 90};
  for (int i = 0; i < 2; ++i) {
    EffectRing& r = StartRing(prim, i);
    SetBand(r, {kHeight[i], static_cast<int16_t>(plat::Rand() % 360), 0, kRadius[i], kTilt[i]}, 360);
    r.aux = static_cast<int16_t>(m_lifetime - 25);
    r.vectors[0] = C3dVector(a.f, 1234.5f, a.f2);
    std::fill(std::begin(r.grown), std::end(r.grown), uint8_t{33});
  }
  return true;
}
