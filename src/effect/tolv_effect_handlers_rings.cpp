// The layered ring handlers of the object effects: each launches ring-band
// primitives whose four records are set up as bands around the effect (arc,
// height, start angle, alpha, radius, tilt), and plays the effect's sound.
// The bands animate and draw themselves.
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"

using tolv_handlers::Band;
using tolv_handlers::Rand;
using tolv_handlers::SetBand;

namespace {

constexpr const char* kGlassWallWave = "effect\\EF_GlassWall.wav";
constexpr float kStrOffsetY = -80.0f;

// Bands 0 .. count - 1 on with the values given; the rest off.
void SetBands(CEffectPrim* prim, const Band* bands, int count) {
  CTolvEffect::ClearRings(prim);
  for (int i = 0; i < count; ++i) SetBand(CTolvEffect::StartRing(prim, i), bands[i]);
}

// Glass-wall bands: a full circle at a random start angle each.
void SetGlassBands(CEffectPrim* prim, const float (&h)[3], const float (&r)[3], int16_t tilt, const int16_t (&aux)[3]) {
  CTolvEffect::ClearRings(prim);
  for (int i = 0; i < 3; ++i) {
    EffectRing& ring = CTolvEffect::StartRing(prim, i);
    SetBand(ring, {360, h[i], static_cast<int16_t>(Rand(360)), 0, r[i], tilt});
    ring.aux = aux[i];
  }
}

}  // namespace

// A staircase of four bands on step 1, and on step 2 one turned a degree
// further and 0.2 larger.
bool CTolvEffect::ScriptStaircaseRings(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 1 && m_frame != 2) return true;
  CEffectPrim* prim = LaunchStandard(107, {a.tex});
  prim->m_size = 12;
  const float grow = m_frame == 2 ? 0.2f : 0.0f;
  const int turn = m_frame == 2 ? 1 : 0;
  static constexpr int16_t kStart[4] = {270, 0, 90, 180};
  static constexpr int16_t kTilt[4] = {53, 60, 55, 50};
  Band bands[4];
  for (int i = 0; i < 4; ++i) {
    const float size = 2.5f * static_cast<float>(i + 1) + grow;
    bands[i] = {360, size, static_cast<int16_t>(kStart[i] + turn), 0, size, static_cast<int16_t>(kTilt[i] - turn)};
  }
  SetBands(prim, bands, 4);
  return true;
}

// The sound goes first, at the position of the step before: the effect only
// follows its owner on its first step.
bool CTolvEffect::ScriptFireWallRings(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_FireWall.wav");
  FollowOwner();
  CEffectPrim* prim = LaunchStandard(118, {a.tex});
  prim->m_size = 13;
  static constexpr Band kBands[4] = {
      {315, 25, 0, 0, 2.4f, 70}, {315, 22, 90, 0, 2.7f, 57}, {315, 19, 180, 0, 3.0f, 45}, {360, 30, 0, 0, 2.2f, 90}};
  SetBands(prim, kBands, 4);
  return true;
}

bool CTolvEffect::ScriptTwistedBand(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(50, {a.tex});
  prim->m_size = static_cast<float>(a.n[0]);
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  const float height = 25.0f + static_cast<float>(Rand(10));
  const auto start = static_cast<int16_t>(Rand(360));
  const auto alpha = static_cast<int16_t>(50 - Rand(10));
  SetBand(r, {315, height, start, alpha, 0.0f, 90});
  r.aux = static_cast<int16_t>(Rand(360));
  return true;
}

// One primitive on each of steps 0..3, its bands a little wider each step and
// jittered inwards (bands 0 and 2) or outwards (1 and 3).
bool CTolvEffect::ScriptGrowingRings(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame < 0 || m_frame > 3) return true;
  CEffectPrim* prim = LaunchStandard(169, {a.tex});
  prim->m_size = static_cast<float>(a.n[0]);
  ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    const auto start = static_cast<int16_t>(Rand(360));
    const auto alpha = static_cast<int16_t>(Rand(100));
    const float base = 2.0f * static_cast<float>(m_frame) + 0.5f * static_cast<float>(i + 1);
    const float jitter = 0.1f * static_cast<float>(Rand(21));
    SetBand(r, {360, static_cast<float>(15 + i), start, alpha, i % 2 == 0 ? base - jitter : base + jitter, 80});
    r.vectors[1].x = base;
  }
  return true;
}

bool CTolvEffect::ScriptSingleRing(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(36, {a.tex});
  prim->m_size = static_cast<float>(a.n[0]);
  ClearRings(prim);
  const auto start = static_cast<int16_t>(Rand(360));
  const auto alpha = static_cast<int16_t>(Rand(100));
  SetBand(StartRing(prim, 0), {360, 15, start, alpha, 2.6f, 80});
  return true;
}

bool CTolvEffect::ScriptWideBands(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(24, {a.tex});
  prim->m_size = 0;
  static constexpr Band kBands[4] = {
      {360, 40, 180, 0, 8.0f, 90}, {360, 39, 270, 0, 7.9f, 90}, {360, 38, 0, 0, 7.8f, 90}, {360, 37, 90, 0, 7.7f, 90}};
  SetBands(prim, kBands, 4);
  return true;
}

bool CTolvEffect::ScriptPortalRings(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_Portal.wav", -150.0f);
  CEffectPrim* prim = LaunchStandard(60, {"effect\\ring_blue.tga"});
  prim->m_size = 4;
  ClearRings(prim);
  static constexpr float kHeight[4] = {30, 30, 4, 4};
  static constexpr float kRadius[4] = {3.7f, 3.4f, 3.6f, 3.7f};
  static constexpr int16_t kTilt[4] = {90, 90, 10, 5};
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    SetBand(r, {360, kHeight[i], static_cast<int16_t>(Rand(360)), 0, kRadius[i], kTilt[i]});
    r.aux = 1400;
    for (uint8_t& g : r.grown) g = 2;
  }
  return true;
}

bool CTolvEffect::ScriptTeleportTower(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_Teleportation.wav");
  CEffectPrim* prim = LaunchStandard(60, {a.tex});
  prim->m_size = 4;
  static constexpr Band kBands[4] = {
      {360, 180, 270, 0, 1.8f, 90}, {360, 70, 180, 0, 2.0f, 88}, {360, 45, 90, 0, 2.2f, 86}, {360, 20, 0, 0, 2.4f, 84}};
  SetBands(prim, kBands, 4);
  static constexpr int16_t kAux[4] = {58, 60, 60, 60};
  for (int i = 0; i < 4; ++i) prim->m_rings[i].aux = kAux[i];
  return true;
}

// Ends the effect when its frame meets a lifetime lowered during the effect.
bool CTolvEffect::ScriptGlassWall(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame == 0) {
    PlaySound(kGlassWallWave);
    CEffectPrim* prim = LaunchStandard(60, {a.tex});
    prim->m_size = 10;
    SetGlassBands(prim, {34, 37, 40}, {3.6f, 3.3f, 3.0f}, 90, {5500, 3080, 3080});
  }
  StepStrAnimation(0.0f, kStrOffsetY, 0.0f);
  return m_frame != m_lifetime;
}

// Three stages: a low ring on step 0, the wall on step 30 with the sound, and
// (a.n[0] 0) a narrow top on step 60.
bool CTolvEffect::ScriptSteppedGlassWall(const TolvScriptArgs& a) {
  FollowOwner();
  const bool full = a.n[0] == 0;
  if (m_frame == 0 || m_frame == 30 || (full && m_frame == 60)) {
    if (m_frame == 30) PlaySound(kGlassWallWave);
    CEffectPrim* prim = LaunchStandard(60, {a.tex});
    prim->m_size = 16;
    static constexpr int16_t kAux[3] = {3080, 3080, 3080};
    if (m_frame == 0)
      SetGlassBands(prim, {13, 14, 15}, {3.6f, 3.3f, 3.0f}, 25, kAux);
    else if (m_frame == 30 && !full)
      SetGlassBands(prim, {24, 27, 30}, {3.6f, 3.3f, 3.0f}, 90, kAux);
    else if (m_frame == 30)
      SetGlassBands(prim, {34, 37, 40}, {3.6f, 3.3f, 3.0f}, 90, kAux);
    else
      SetGlassBands(prim, {74, 77, 80}, {1.3f, 1.0f, 0.7f}, 90, kAux);
  }
  return m_frame != m_lifetime;
}

bool CTolvEffect::ScriptTwinSpirals(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(108, {a.tex});
  prim->m_size = static_cast<float>(a.n[0]);
  static constexpr Band kSpirals[2][4] = {
      {{315, 27, 0, 0, 4.5f, 85}, {315, 28, 90, 0, 5.0f, 80}, {315, 29, 180, 0, 5.5f, 70}, {315, 30, 270, 0, 5.0f, 75}},
      {{315, 30, 90, 0, 5.5f, 50},
       {315, 29, 180, 0, 6.0f, 55},
       {315, 28, 270, 0, 6.5f, 65},
       {315, 27, 0, 0, 6.0f, 60}}};
  SetBands(prim, kSpirals[a.n[1] == 1 ? 1 : 0], 4);
  for (EffectRing& r : prim->m_rings) {
    r.vectors[1].x = static_cast<float>(r.tilt);
    r.vectors[1].y = r.height;
  }
  return true;
}

bool CTolvEffect::ScriptSlantedRings(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(113, {a.tex});
  prim->m_size = 4;
  ClearRings(prim);
  for (int i = 0; i < 4; ++i)
    SetBand(StartRing(prim, i),
            {315, 15, static_cast<int16_t>(Rand(360)), 0, 20.0f - 0.5f * static_cast<float>(i), 50});
  return true;
}

// Four quarter arms of a cross standing on the ground, each pushed 23 units
// out along its diagonal.
bool CTolvEffect::ScriptCrossArms(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const bool dark = a.n[1] == 1;
  PlaySound("effect\\cru_grand cross.wav");
  CEffectPrim* prim = LaunchStandard(34, {dark ? "effect\\ring_black.tga" : "effect\\ring_white.tga"});
  prim->m_size = dark ? 12.0f : 1.0f;
  static constexpr int16_t kStart[4] = {180, 90, 0, 270};
  static constexpr int8_t kPush[4][2] = {{23, 23}, {23, -23}, {-23, -23}, {-23, 23}};
  ClearRings(prim);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    SetBand(r, {90, 120, kStart[i], static_cast<int16_t>(a.n[0]), 19.9f, 90});
    r.grown[0] = static_cast<uint8_t>(kPush[i][0]);
    r.grown[1] = static_cast<uint8_t>(kPush[i][1]);
    r.grown[4] = dark ? 1 : 0;
  }
  return true;
}

bool CTolvEffect::ScriptCrossDisc(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(37, {a.n[0] == 0 ? "effect\\ring_yellow.tga" : "effect\\ring_black.tga"});
  prim->m_size = 1;
  ClearRings(prim);
  for (int i = 0; i < 2; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.height = 60;
    r.startAngle = static_cast<int16_t>(90 * i);
    r.alpha = 0;
    r.heights[0] = 24;
    r.heights[1] = 3.2f;
    r.heights[2] = 0;
  }
  return true;
}
