// The ring-band handlers of the object effects: each launches a primitive
// whose four ring records are bands around the effect (height, radius, start
// angle, alpha and tilt of their own): plain and bubble ring sets, a cloud
// fan, waterfalls, a glowing column, small rising rings scattered around the
// owner, repeating ground rings, and the endless double ring with its ground
// glow and particle fountain.
#include <algorithm>
#include <string>
#include <vector>

#include "3dmath/math3d.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"
#include "effect/tolv_effect_script_kit.h"
#include "platform/rand.h"

using tolv_handlers::Band;
using tolv_handlers::Rand;
using tolv_handlers::SetBand;

namespace {

float RandF(int n) { return static_cast<float>(Rand(n)); }

constexpr int kPlainBandPrim = 31;
constexpr int kCloudFanPrim = 62;
constexpr int kDoubleRingPrim = 65;
constexpr int kGroundGlowPrim = 12;
constexpr int kFountainPrim = 7;
constexpr int kWaterfallPrim = 79;
constexpr int kBubbleRingPrim = 158;
constexpr int kBubbleSetPrim = 144;
constexpr int kSpellBubblePrim = 149;
constexpr int kFadingSetPrim = 139;
constexpr int kColumnPrim = 60;
constexpr int kRisingRingPrim = 137;
constexpr int kGroundRingPrim = 63;

constexpr int kBubbleLifetime = 100;
constexpr int kSpellBubbleLifetime = 120;
constexpr int kFadingSetLifetime = 56;
// A fading set whose effect lives this long or less shows its bands one by one.
constexpr int kShortFadingSet = 60;
// The ground rings come back this often while the effect lives.
constexpr int kGroundRingPeriod = 100;
// The double ring's glow lives as long as the endless effect.
constexpr int kEndless = 99999999;

constexpr const char* kBeginSpellWave = "effect\\EF_BeginSpell.wav";
constexpr int16_t kQuarterStarts[4] = {180, 270, 0, 90};

// The 27 bubble pictures.
const std::vector<std::string>& BubbleNames() {
  static const std::vector<std::string> names = tolv_handlers::NumberedNames("effect\\W_bubble", 27, ".tga");
  return names;
}

// Every ring on and cleared, then each band set.
void SetBands(CEffectPrim* prim, const Band (&bands)[4]) {
  CTolvEffect::ClearRings(prim);
  for (int i = 0; i < 4; ++i) SetBand(CTolvEffect::StartRing(prim, i), bands[i]);
}

// The bubble ring sets: four closed bands at quarter turns whose alphas step
// down by 45 from alpha + 135.
void SetBubbleBands(CEffectPrim* prim, int alpha, float top, float radius, int aux) {
  Band bands[4];
  for (int i = 0; i < 4; ++i)
    bands[i] = {360, top - static_cast<float>(i), kQuarterStarts[i], static_cast<int16_t>(alpha + 45 * (3 - i)), radius,
                80};
  SetBands(prim, bands);
  for (EffectRing& r : prim->m_rings) r.aux = static_cast<int16_t>(aux);
}

// The ring records of the small rising rings: all off, then all on at a
// random point around the effect, waiting a random number of steps.
struct RisingRings {
  int16_t alpha;
  float baseHeight, heightStep;
  int frameBase, frameRange;
  float distBase;
  int distRange;
  float distScale;  // the distance: distBase + distScale * (rand() % distRange)
};

void SetRisingRings(CEffectPrim* prim, const RisingRings& s) {
  for (EffectRing& r : prim->m_rings) r.active = 0;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = prim->m_rings[i];
    r = EffectRing{};
    r.active = 1;
    r.arc = 360;
    r.startAngle = static_cast<int16_t>(90 * i);
    r.alpha = s.alpha;
    r.height = s.baseHeight + s.heightStep * static_cast<float>(i);
    r.frame = s.frameBase + Rand(s.frameRange);
    const int angle = Rand(360);
    const float dist = s.distBase + s.distScale * RandF(s.distRange);
    r.vectors[0] = C3dVector(dist * GetCosDeg(angle), 0, dist * GetSinDeg(angle));
    r.radius = 0.15f + 0.015f * RandF(11);
    r.aux = 0;
    r.tilt = 90;
  }
}

}  // namespace

// a.tex the texture, a.n[0] the band kind: four closed bands at quarter
// turns with growing radii.
bool CTolvEffect::ScriptPlainBands(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int kind = a.n[0];
  CEffectPrim* prim = LaunchStandard(kPlainBandPrim, {a.tex});
  prim->m_size = kind == 3 ? 17.0f : 0.0f;
  const float height = kind == 2 ? 15.0f : 25.0f;
  const int16_t tilt = kind == 2 ? 70 : 80;
  Band bands[4];
  for (int i = 0; i < 4; ++i)
    bands[i] = {360, height, static_cast<int16_t>(90 * i), 0, static_cast<float>(i + 1), tilt};
  SetBands(prim, bands);
  for (EffectRing& r : prim->m_rings) r.aux = static_cast<int16_t>(kind);
  return true;
}

// The same bands of a fixed height with the speeding strip (261).
bool CTolvEffect::ScriptSpeedingBands(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kPlainBandPrim, {a.tex});
  prim->m_size = 0;
  prim->m_accel = 99;
  Band bands[4];
  for (int i = 0; i < 4; ++i) bands[i] = {360, 25, static_cast<int16_t>(90 * i), 0, static_cast<float>(i + 1), 80};
  SetBands(prim, bands);
  for (EffectRing& r : prim->m_rings) r.aux = static_cast<int16_t>(a.n[0]);
  return true;
}

bool CTolvEffect::ScriptCloudFan(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kCloudFanPrim, {"effect\\cloud11.tga"});
  prim->m_size = 4;
  static constexpr Band kBands[4] = {
      {90, 8, 0, 0, 3.0f, 90}, {70, 8, 10, 0, 3.2f, 90}, {50, 8, 20, 0, 3.4f, 90}, {30, 8, 30, 0, 3.6f, 90}};
  static constexpr float kRowHeights[4] = {3.0f, 2.5f, 2.0f, 1.5f};
  SetBands(prim, kBands);
  for (int i = 0; i < 4; ++i)
    std::fill(std::begin(prim->m_rings[i].heights), std::end(prim->m_rings[i].heights), kRowHeights[i]);
  PlaySound("_heal_effect.wav");
  return true;
}

// a.tex the texture, a.n[0] the kind (0 or 1): two turning double rings on
// steps 1 and 2, an endless glow on the ground on step 0 and a fountain of
// sprite particles every tenth step.
bool CTolvEffect::ScriptDoubleRing(const TolvScriptArgs& a) {
  const int kind = a.n[0];
  WrapLongFrame(false);
  if (m_frame == 1 || m_frame == 2) {
    FollowOwner();
    const bool second = m_frame == 2;
    CEffectPrim* prim = LaunchStandard(kDoubleRingPrim, {a.tex});
    prim->m_size = kind == 1 ? 18.0f : second ? 4.0f : 11.0f;
    static constexpr int16_t kStarts[4] = {270, 0, 90, 180};
    static constexpr int16_t kTilts[4] = {53, 60, 55, 50};
    const float grow = second ? 0.2f : 0.0f;
    const int16_t turn = second ? 1 : 0;
    Band bands[4];
    for (int i = 0; i < 4; ++i) {
      const float size = 2.5f * static_cast<float>(i + 1) + grow;
      bands[i] = {360, size, static_cast<int16_t>(kStarts[i] + turn), 0, size, static_cast<int16_t>(kTilts[i] - turn)};
    }
    SetBands(prim, bands);
  }
  if (m_frame == 0) {
    CEffectPrim* glow = tolv_kit::Launch(*this, kGroundGlowPrim);
    glow->m_lifetime = kEndless;
    glow->m_flags |= CEffectPrim::kFlagMoveAtOnce;
    glow->m_radius = 15;
    glow->m_ownerOffset.y -= 1.5f;
    glow->m_pitch = 90;
    glow->m_alpha = 0;
    glow->m_alphaMax = 128;
    glow->m_alphaSpeed = glow->m_alphaMax / 10;
    glow->m_fadeOutFrame = glow->m_lifetime - 10;
    glow->InitParts();
    SetPrimTexture(glow, "effect\\alpha_down.tga");
  }
  if (m_frame % 10 == 0) {
    CEffectPrim* p = tolv_kit::Launch(*this, kFountainPrim);
    p->m_radius = 4.5f + 0.75f * static_cast<float>(Rand(200) / 100);
    p->m_radiusSpeed = 0.0005f;
    p->m_lifetime = 70;
    p->m_yaw = RandF(360);
    p->m_yawSpeed = Rand(2) == 0 ? 2.5f - 0.1f * RandF(11) : 0.1f * RandF(11) - 2.5f;
    p->m_riseSpeed = -0.3f;
    p->m_riseAccel = (p->m_riseSpeed / tolv_kit::Life(p)) / -1.5f;
    tolv_kit::Yaw(p->m_matrix, p->m_yaw);
    p->m_ownerOffset = tolv_kit::Along(p->m_matrix, 0, 0, p->m_radius);
    p->m_size = 0.7f + static_cast<float>(Rand(10) / 10);
    p->m_fadeOutFrame = tolv_kit::FadeLess(p, 3);
    p->SetSpr(TOLV_FX_DIR "particle1.spr");
    p->SetAct(TOLV_FX_DIR "particle1.act");
    p->InitParts();
  }
  return true;
}

// a.n[0..2] the bits a, b, c of the id: a waterfall of three pictures (set
// c) falling from four bands, near (b 1) or far (b 0).
bool CTolvEffect::ScriptWaterfallBands(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  const int bitA = a.n[0], bitB = a.n[1], bitC = a.n[2];
  const std::vector<std::string> names =
      tolv_handlers::NumberedNames("effect\\waterfall", 3, ".tga", bitC == 1 ? 31 : 11);
  CEffectPrim* prim = LaunchStandard(kWaterfallPrim, {names[0].c_str(), names[1].c_str(), names[2].c_str()});
  // The launcher's size as a whole number (a byte); no number counts as 0.
  const int size = tolv_handlers::WholePart(tolv_handlers::MsgNumber(*this, 0).value_or(0.0f), -32768, 32767);
  static constexpr float kHeights[4] = {80, 67, 54, 41};
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.alpha = 80;
    r.grown[0] = static_cast<uint8_t>(bitA);
    r.radius = static_cast<float>(i + (bitB == 0 ? 36 : 18));
    r.grown[2] = static_cast<uint8_t>(size);
    for (int j = 0; j < 20; ++j) r.heights[j] = 40.0f * static_cast<float>(j);
    r.vectors[0].z = static_cast<float>(i - 1);
    r.height = kHeights[i];
    r.grown[1] = 0;
  }
  return true;
}

// a.n[0] the alpha of the innermost band, a.n[1] the aux: 27 bubbles.
bool CTolvEffect::ScriptBubbleRings(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  RaiseLifetime(kBubbleLifetime);
  CEffectPrim* prim = LaunchStandard(kBubbleRingPrim);
  tolv_handlers::SetTextures(prim, BubbleNames());
  prim->m_size = 4;
  SetBubbleBands(prim, a.n[0], 30, 3.5f, a.n[1]);
  return true;
}

// a.n[0] the alpha, a.n[1] the kind (1: the wide strip).
bool CTolvEffect::ScriptBubbleSet(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  RaiseLifetime(kBubbleLifetime);
  CEffectPrim* prim = LaunchStandard(kBubbleSetPrim);
  tolv_handlers::SetTextures(prim, BubbleNames());
  prim->m_size = a.n[1] == 1 ? 4.0f : 0.0f;
  SetBubbleBands(prim, a.n[0], 30, 4.1f, a.n[1]);
  return true;
}

// a.n[1] the kind: bubbles, or (10) four flames.
bool CTolvEffect::ScriptSpellBubbles(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int kind = a.n[1];
  PlaySound(kBeginSpellWave, -100);
  RaiseLifetime(kSpellBubbleLifetime);
  CEffectPrim* prim = LaunchStandard(kSpellBubblePrim);
  tolv_handlers::SetTextures(prim,
                             kind == 10 ? tolv_handlers::NumberedNames("effect\\YBfire_", 4, ".bmp") : BubbleNames());
  prim->m_size = 0;
  static constexpr int16_t kTilts[4] = {75, 63, 52, 40};
  Band bands[4];
  for (int i = 0; i < 4; ++i) bands[i] = {360, 23, kQuarterStarts[i], 0, 4.3f, kTilts[i]};
  SetBands(prim, bands);
  for (EffectRing& r : prim->m_rings) r.aux = static_cast<int16_t>(kind);
  return true;
}

// a.n[0] the alpha, a.tex the texture: a set that shows its bands one by one
// when the effect is short.
bool CTolvEffect::ScriptFadingSet(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  RaiseLifetime(kFadingSetLifetime);
  CEffectPrim* prim = LaunchStandard(kFadingSetPrim, {a.tex});
  prim->m_size = 4;
  SetBubbleBands(prim, a.n[0], 20, 4.1f, 0);
  if (m_lifetime <= kShortFadingSet) {
    for (int i = 0; i < 4; ++i) {
      prim->m_rings[i].alpha = 0;
      prim->m_rings[i].frame = -5 * i;
    }
  }
  return true;
}

bool CTolvEffect::ScriptGlowColumn(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kColumnPrim, {a.tex});
  prim->m_size = 16;
  static constexpr float kHeights[3] = {74, 77, 80};
  static constexpr float kRadii[3] = {1.3f, 1.0f, 0.7f};
  ClearRings(prim);
  for (int i = 0; i < 3; ++i) {
    EffectRing& r = StartRing(prim, i);
    SetBand(r, {360, kHeights[i], static_cast<int16_t>(Rand(360)), 0, kRadii[i], 90});
    r.aux = 3080;
  }
  return true;
}

// a.tex the texture, a.n[0] the kind (3, 11 or 12): one primitive of four
// small rings rising at random points around the effect.
bool CTolvEffect::ScriptRisingRings(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  const int kind = a.n[0];
  CEffectPrim* prim = LaunchStandard(kRisingRingPrim, {a.tex});
  if (kind == 12) {
    static constexpr float kSizes[3] = {4, 40, 41};
    prim->m_size = kSizes[Rand(3)];
  } else {
    prim->m_size = kind == 3 ? 6.0f : 5.0f;
  }
  RisingRings s;
  if (kind == 12)
    s = {130, 30, 30, 50, 50, 0, 17, 1};
  else if (kind == 11)
    s = {50, 60, 20, 60, 40, 6, 31, 0.1f};
  else
    s = {150, 120, 0, 60, 40, 5, 0, 0};
  SetRisingRings(prim, s);
  return true;
}

// The same rings thrown toward the target: a.tex the texture.
bool CTolvEffect::ScriptTargetRisingRings(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  CEffectPrim* prim = LaunchStandard(kRisingRingPrim, {a.tex});
  prim->m_size = static_cast<float>(4 + Rand(5));
  SetRisingRings(prim, {150, 120, 0, 0, 100, 0, 41, 1});
  for (EffectRing& r : prim->m_rings) r.vectors[3] = m_target - m_pos;
  return true;
}

// a.n[0] the kind: three ground rings 10 steps apart, every 100 steps.
bool CTolvEffect::ScriptGroundRings(const TolvScriptArgs& a) {
  if (m_frame % kGroundRingPeriod != 0) return true;
  const int kind = a.n[0];
  CEffectPrim* prim = LaunchStandard(kGroundRingPrim, {"effect\\ring_white.tga"});
  prim->m_size = kind == 1 ? 8.0f : kind == 2 ? 6.0f : 4.0f;
  ClearRings(prim);
  for (int i = 0; i < 3; ++i) {
    EffectRing& r = StartRing(prim, i, -10 * i);
    SetBand(r, {360, 6.001f, static_cast<int16_t>(25 * i), 0, 0, static_cast<int16_t>(2 + i)});
    r.aux = 100;
  }
  prim->m_rings[3].aux = 4;
  return true;
}
