// The ground-point and single-ring handlers of the object effects. The
// ground-point ones place their primitives at world points on or near the
// ground under the owner or the target (puffs, snow, pictures at the target,
// a tree, frost sticks, a white glow, electric bolts, a note picture); the
// single-ring ones launch one primitive on the first step with mostly one
// ring set up: flipbooks of numbered textures, a glowing picture, a line
// toward the target, bubbles and a pair of circles. Some take their size and
// start angle from message 46, with a default when those are out of range or
// no numbers.
#include <algorithm>
#include <string>
#include <vector>

#include "3dmath/math3d.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"

using tolv_handlers::Rand;

namespace {

float RandF(int n) { return static_cast<float>(Rand(n)); }

constexpr int kPuffPrim = 59;
constexpr int kTargetPicturePrim = 140;
constexpr int kTreePrim = 160;
constexpr int kFrostStickPrim = 141;
constexpr int kWhiteGlowPrim = 136;
constexpr int kBoltPrim = 135;
constexpr int kNotePicturePrim = 156;
constexpr int kFlipbookPrim = 143;
constexpr int kCompPrim = 148;
constexpr int kPicturePrim = 147;
constexpr int kLinePrim = 154;
constexpr int kBubbleArcPrim = 146;
constexpr int kCirclePairPrim = 161;
constexpr int kWaterPrim = 142;

// The puffs come on every fourth step up to this one, the snow every eighth
// up to the next, the target pictures every 25th up to the last.
constexpr int kPuffSteps = 21;
constexpr int kSnowSteps = 101;
constexpr int kTargetPictureSteps = 81;

// Message 46's size and start angle as the flipbooks take them: the size when
// it is at least the floor, the whole degrees when 0 <= angle < 360.
float MsgSize(const CTolvEffect& e, float floor, float fallback) {
  const std::optional<float> v = tolv_handlers::MsgNumber(e, 0);
  return v && *v >= floor ? *v : fallback;
}
int16_t MsgAngle(const CTolvEffect& e, int16_t fallback) {
  const std::optional<float> v = tolv_handlers::MsgNumber(e, 1);
  return v && *v >= 0 && *v < 360 ? static_cast<int16_t>(*v) : fallback;
}

// Ring 0 on, the others off.
EffectRing& OnlyRing0(CEffectPrim* prim) {
  for (int i = 1; i < 4; ++i) prim->m_rings[i].active = 0;
  return CTolvEffect::StartRing(prim, 0);
}

// The values a rising puff or snowflake shares.
void SetPuffRing(EffectRing& r) {
  r.frame = 0;
  r.heights[8] = 0;
  r.alpha = 0;
  r.startAngle = 0;
  r.heights[1] = 0;
  r.arc = 0;
  r.grown[0] = 0;
  r.grown[1] = 1;
  r.heights[7] = 0;
}

}  // namespace

// a.tex the picture of kind 2, a.n[0] the kind: puffs rising at points under
// the owner (kind 2: the picture, wider, two of them).
bool CTolvEffect::ScriptGroundPuffs(const TolvScriptArgs& a) {
  FollowOwner();
  const int kind = a.n[0];
  if (m_frame == 0) {
    if (kind == 0) PlaySound("_heal_effect.wav", -40);
    if (kind == 1) PlaySound("effect\\\xC8\xED\xB1\xE2.wav", -80);
  }
  if (m_frame >= kPuffSteps || m_frame % 4 != 0) return true;
  const bool picture = kind == 2;
  CEffectPrim* prim = picture ? LaunchStandard(kPuffPrim, {a.tex, a.tex})
                              : LaunchStandard(kPuffPrim, {"effect\\pok1.tga", "effect\\pok3.tga"});
  prim->m_size = 0;
  prim->m_pos = m_pos;
  const uint8_t rise = kind == 3 ? 18 : kind == 1 ? 1 : 11;
  for (int j = 0; j < 4; ++j) {
    EffectRing& r = prim->m_rings[j];
    r.active = picture && j >= 2 ? 0 : 1;
    if (picture && j < 2) r.radius = 2.0f + 0.1f * RandF(11);
    if (!picture) r.radius = 1.5f + 0.1f * RandF(10);
    const int spread = picture ? 19 : 7, half = spread / 2;
    const float dx = RandF(spread) - static_cast<float>(half);
    const float dz = RandF(spread) - static_cast<float>(half);
    r.vectors[0] = C3dVector(m_pos.x + dx, m_pos.y - 6, m_pos.z + dz);
    SetPuffRing(r);
    r.heights[2] = 0.2f + 0.01f * RandF(20);
    r.grown[2] = rise;
  }
  return true;
}

// Snow falling around the owner every eighth step.
bool CTolvEffect::ScriptSnowfall(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame >= kSnowSteps || m_frame % 8 != 0) return true;
  CEffectPrim* prim = LaunchStandard(kPuffPrim, {"effect\\E9_snow03.tga", "effect\\E9_snow02.tga"});
  prim->m_size = 0;
  prim->m_pos = m_pos;
  for (EffectRing& r : prim->m_rings) {
    r.active = 1;
    r.radius = 1.5f + 0.1f * RandF(6);
    const float dist = RandF(41);
    const int angle = Rand(360);
    const float drop = RandF(31);
    r.vectors[0] = C3dVector(m_pos.x + dist * GetCosDeg(angle), m_pos.y - 6 - drop, m_pos.z + dist * GetSinDeg(angle));
    SetPuffRing(r);
    r.heights[2] = 0.1f + 0.01f * RandF(20);
    r.grown[2] = 1;
  }
  return true;
}

// a.n[0] the picture's style: eight pictures shown at the target, with the
// meteor, mine and vortex sounds.
bool CTolvEffect::ScriptTargetPictures(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame == 0) {
    PlaySound("effect\\wizard_meteo.wav");
    PlaySound("effect\\hunter_blastmine.wav");
  }
  if (m_frame == 10 || m_frame == 20 || m_frame == 50 || m_frame == 80) PlaySound("effect\\wl_tetravortex.wav");
  if (m_frame >= kTargetPictureSteps || m_frame % 25 != 0) return true;
  CEffectPrim* prim = LaunchStandard(kTargetPicturePrim,
                                     {"effect\\tv-1.bmp", "effect\\tv-2.bmp", "effect\\tv-3.bmp", "effect\\tv-4.bmp",
                                      "effect\\tv-5.bmp", "effect\\tv-6.bmp", "effect\\tv-7.bmp", "effect\\tv-8.bmp"});
  EffectRing& r = OnlyRing0(prim);
  const float size = tolv_handlers::MsgNumber(*this, 0).value_or(0.0f);
  r.radius = size > 0 ? size : 30.0f;
  r.vectors[2].y = m_pos.y - 10;
  // The style of each of the four; the first one leaves it as the primitive has it.
  static constexpr int kStyles[][2] = {{970, 20}, {971, 18}, {972, 17}, {973, 19}};
  for (const auto& s : kStyles)
    if (s[0] == m_effectId) r.grown[2] = static_cast<uint8_t>(s[1]);
  r.arc = 120;
  r.heights[10] = 1.0f;
  r.heights[8] = 0;
  r.alpha = 200;
  r.vectors[0] = C3dVector(m_target.x, m_target.y - 35, m_target.z);
  r.startAngle = static_cast<int16_t>(Rand(360));
  r.grown[0] = 0;
  r.grown[4] = static_cast<uint8_t>(a.n[0]);
  return true;
}

// a.tex the tree, a.n[0] its style.
bool CTolvEffect::ScriptTree(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kTreePrim, {a.tex});
  prim->m_size = 0;
  EffectRing& r = OnlyRing0(prim);
  r.radius = 36;
  r.vectors[2].y = m_pos.y;
  r.grown[2] = 19;
  r.heights[10] = 0;
  r.arc = 135;
  r.heights[8] = 0;
  r.alpha = 0;
  r.vectors[0].x = m_pos.x;
  r.vectors[0].z = m_pos.z;
  r.startAngle = static_cast<int16_t>(Rand(360));
  r.grown[0] = 0;
  r.grown[4] = static_cast<uint8_t>(a.n[0]);
  return true;
}

// a.tex the stick: four frost sticks growing one after another.
bool CTolvEffect::ScriptFrostSticks(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kFrostStickPrim, {a.tex});
  prim->m_size = 0;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i, -10 * i);
    r.radius = 20;
    r.grown[2] = 2;
    r.vectors[2].y = m_pos.y - static_cast<float>(30 - 10 * i);
    r.arc = 215;
    r.heights[8] = 0;
    r.alpha = 255;
    r.vectors[0].x = m_pos.x;
    r.vectors[0].z = m_pos.z;
    r.startAngle = 0;
    r.grown[0] = 0;
    r.grown[4] = 0;
  }
  return true;
}

bool CTolvEffect::ScriptWhiteGlow(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kWhiteGlowPrim, {a.tex});
  prim->m_size = 0;
  prim->m_pos = m_pos;
  EffectRing& r = OnlyRing0(prim);
  r.radius = 1.0f;
  r.heights[8] = 0;
  r.alpha = 0;
  r.vectors[0] = m_pos;
  r.startAngle = 0;
  r.heights[1] = 0;
  r.heights[2] = 0.1f + 0.01f * RandF(20);
  r.arc = 45;
  r.grown[0] = 0;
  r.grown[1] = 1;
  r.grown[2] = 1;
  r.heights[7] = 0;
  return true;
}

// a.n[1] the bolt's style: four bolts across the owner's facing.
bool CTolvEffect::ScriptElectricBolts(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kBoltPrim, {"effect\\elec1.tga"});
  prim->m_size = 0;
  ClearRings(prim);
  const CRenderObject* owner = OwnerObject();
  const int across = prim::Trunc(owner ? owner->m_angle : m_angle) - 90;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.height = 0.1f;
    r.alpha = static_cast<int16_t>(i == 0 ? 250 : 140 - 30 * i);
    r.tilt = static_cast<int16_t>(across < 0 ? across + 360 : across);
    r.radius = 20;
    r.vectors[1] = C3dVector(0.01f * RandF(11), 20, 0);
    r.vectors[0] = C3dVector(m_pos.x, m_pos.y - 10, m_pos.z);
    r.aux = static_cast<int16_t>(a.n[1]);
    r.arc = 0;
  }
  return true;
}

// a.tex the picture, a.n[0] its style.
bool CTolvEffect::ScriptNotePicture(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kNotePicturePrim, {a.tex});
  prim->m_size = 0;
  EffectRing& r = OnlyRing0(prim);
  r.radius = 6;
  r.heights[8] = 0;
  r.alpha = 120;
  r.vectors[0].x = m_pos.x;
  r.vectors[0].z = m_pos.z;
  r.vectors[2].y = m_pos.y - 6;
  r.startAngle = static_cast<int16_t>(Rand(360));
  r.arc = 45;
  r.grown[0] = 0;
  r.grown[1] = static_cast<uint8_t>(a.n[0]);
  return true;
}

// a.n[0] the kind (0 dust, 1 torch flame, 2 water), a.n[1] the start angle
// of kinds 0 and 1; water takes its size and angle from message 46.
bool CTolvEffect::ScriptFlipbook(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int kind = a.n[0];
  CEffectPrim* prim = LaunchStandard(kFlipbookPrim);
  tolv_handlers::SetTextures(prim, kind == 1   ? tolv_handlers::NumberedNames("effect\\torch_red", 13, ".bmp")
                                   : kind == 2 ? tolv_handlers::NumberedNames("effect\\W_c_", 51, ".tga", 0)
                                               : tolv_handlers::NumberedNames("effect\\dust", 9, ".bmp"));
  EffectRing& r = OnlyRing0(prim);
  if (kind == 2) {
    r.radius = MsgSize(*this, 5, 20);
    r.startAngle = MsgAngle(*this, 45);
    r.heights[2] = 1.0f;
  } else {
    r.radius = 18;
    r.startAngle = static_cast<int16_t>(a.n[1]);
    r.heights[2] = 0;
  }
  r.alpha = 200;
  r.tilt = static_cast<int16_t>(Rand(360));
  r.heights[0] = -2.0f;
  r.heights[1] = 0;
  return true;
}

// a.tex, a.tex2 the two pictures, sized and turned by message 46.
bool CTolvEffect::ScriptCompPictures(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kCompPrim, {a.tex, a.tex2});
  EffectRing& r = OnlyRing0(prim);
  r.radius = MsgSize(*this, 5, 20);
  r.startAngle = MsgAngle(*this, 45);
  r.tilt = static_cast<int16_t>(Rand(360));
  r.heights[0] = -2.0f;
  r.heights[1] = 0;
  return true;
}

// a.tex the picture, a.n[0] the kind (size and style).
bool CTolvEffect::ScriptGlowingPicture(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int kind = a.n[0];
  CEffectPrim* prim = LaunchStandard(kPicturePrim, {a.tex});
  prim->m_size = 0;
  EffectRing& r = OnlyRing0(prim);
  r.radius = kind == 0 ? 13.0f : 21.0f;
  r.grown[4] = static_cast<uint8_t>(kind == 1 ? 6 : kind == 2 ? 7 : 5);
  std::fill(std::begin(r.heights), std::end(r.heights), 0.0f);
  r.alpha = 0;
  r.grown[0] = 0;
  return true;
}

// a.n[0] the style, a.tex the line: a line toward the target.
bool CTolvEffect::ScriptTargetLine(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kLinePrim, {a.tex});
  EffectRing& r = OnlyRing0(prim);
  r.radius = 100;
  r.heights[0] = 50;
  r.height = 5;
  r.heights[2] = 80;
  r.tilt = tolv_handlers::TargetDirection(*this);
  r.alpha = 0;
  r.grown[0] = static_cast<uint8_t>(a.n[0]);
  return true;
}

// a.n[0] 1: the arcs shifted sideways. Thirteen bubble pictures on four
// open arcs facing away from the target, each 8 steps after the one before.
bool CTolvEffect::ScriptBubbleArcs(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  FollowOwner();
  CEffectPrim* prim = LaunchStandard(kBubbleArcPrim);
  tolv_handlers::SetTextures(prim, tolv_handlers::NumberedNames("effect\\W_bubble", 13, ".tga", 2, 2));
  const int16_t start = tolv_handlers::TurnDegrees(tolv_handlers::TargetDirection(*this), 195);
  static constexpr int16_t kTilts[4] = {70, 65, 60, 55};
  for (int j = 0; j < 4; ++j) {
    EffectRing& r = StartRing(prim, j, -8 * j);
    r.height = 30;
    r.startAngle = start;
    r.arc = 315;
    r.alpha = 0;
    r.radius = 3.0f - 0.1f * static_cast<float>(j);
    r.tilt = kTilts[j];
    r.vectors[0].y = 0;
    r.vectors[1].x = r.vectors[1].z = 0;
    r.vectors[3].x = a.n[0] == 1 ? 7.0f : 0.0f;
  }
  return true;
}

// a.tex the circle: two facing circles.
bool CTolvEffect::ScriptCirclePair(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kCirclePairPrim, {a.tex});
  prim->m_size = 18;
  for (int i = 0; i < 4; ++i) prim->m_rings[i].active = i < 2 ? 1 : 0;
  for (int i = 0; i < 2; ++i) {
    EffectRing& r = prim->m_rings[i];
    r.radius = 24;
    r.frame = 0;
    r.alpha = 200;
    r.heights[0] = -1;
    r.tilt = static_cast<int16_t>(180 * i);
  }
  return true;
}

// 117 water and bubble pictures, sized and turned by message 46; the angle
// is tested against its upper bound only and kept as it comes.
bool CTolvEffect::ScriptWaterSequence(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  FollowOwner();
  CEffectPrim* prim = LaunchStandard(kWaterPrim);
  std::vector<std::string> names = tolv_handlers::NumberedNames("effect\\W_C_water_", 30, ".tga", 0);
  for (const std::vector<std::string>& more : {tolv_handlers::NumberedNames("effect\\W_B_water_", 30, ".tga", 0),
                                               tolv_handlers::NumberedNames("effect\\W_bubble", 27, ".tga"),
                                               tolv_handlers::NumberedNames("effect\\W_A_water_", 30, ".tga", 0)})
    names.insert(names.end(), more.begin(), more.end());
  tolv_handlers::SetTextures(prim, names);
  EffectRing& r = StartRing(prim, 0);
  r.alpha = 230;
  r.vectors[0].z = 0;
  r.radius = MsgSize(*this, 20, 40);
  const std::optional<float> angle = tolv_handlers::MsgNumber(*this, 1);
  r.startAngle = angle && *angle < 360 ? static_cast<int16_t>(tolv_handlers::WholePart(*angle, -32768, 359)) : 0;
  return true;
}
