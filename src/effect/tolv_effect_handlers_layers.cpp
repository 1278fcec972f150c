// The camera-facing layer handlers of the object effects: status icons over
// a character (notes, hearts, gem stones, cards, torches, glows), rising
// lines, a rising thunder particle and a healing sparkle. Each sets up the
// layer records of one primitive: texture index, tint, half-size, centre or
// height, spin and pulse phase; the primitive moves, pulses and fades them.
#include <cmath>
#include <cstring>
#include <string>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"
#include "resource/act_res.h"

using tolv_handlers::Rand;

namespace {

// The message-46 size is only used above 0.
bool HasSize(float p) { return p > 0.0f; }

// Layer record fields by their use.
void SetTint(EffectRing& r, int tint) { r.grown[2] = static_cast<uint8_t>(tint); }
void SetCentre(EffectRing& r, const C3dVector& pos) {
  r.vectors[0].x = pos.x;
  r.vectors[0].z = pos.z;
}

}  // namespace

float CTolvEffect::MsgParam(int index) const {
  if (index < 0 || index > 2) return 0.0f;
  float v;
  static_assert(sizeof v == sizeof m_aux[0]);
  std::memcpy(&v, &m_aux[index], sizeof v);
  return std::isfinite(v) ? v : 0.0f;
}

// a.n[0] the kind: which picture (some at random), size and tint.
bool CTolvEffect::ScriptStatusIcon(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  std::string texture = a.tex ? a.tex : "";
  if (k == 5) {
    static constexpr const char* kGems[3] = {"effect\\\xB7\xB9\xB5\xE5\xC1\xAA\xBD\xBA\xC5\xE6.bmp",
                                             "effect\\\xBA\xED\xB7\xE7\xC1\xAA\xBD\xBA\xC5\xE6.bmp",
                                             "effect\\\xBF\xBB\xB7\xCE\xBF\xEC\xC1\xAA\xBD\xBA\xC5\xE6.bmp"};
    texture = kGems[Rand(3)];
  } else if (k == 2) {
    texture = Rand(2) == 0 ? "effect\\melody_a.bmp" : "effect\\melody_b.bmp";
  } else if (k == 8) {
    texture = tolv_handlers::NumberedNames("effect\\spell_", 8, ".bmp")[static_cast<size_t>(Rand(8))];
  }
  CEffectPrim* prim = LaunchStandard(47);
  tolv_handlers::SetTextures(prim, {texture});
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = k == 1 ? 5.0f : k == 4 ? 15.0f : k == 6 ? 8.0f : k == 9 ? 1.5f : 3.0f;
  r.heights[8] = 0;
  r.alpha = 200;
  SetCentre(r, m_pos);
  r.vectors[2].y = m_pos.y - 6;
  r.startAngle = static_cast<int16_t>(Rand(360));
  r.arc = 45;
  r.grown[0] = 0;
  SetTint(r, 2);
  r.heights[7] = 0;
  switch (k) {
    case 4:
      r.heights[9] = 10;
      break;
    case 2:
      // The echo trail of the note: the primitive fills these.
      for (int i = 1; i < 4; ++i) StartRing(prim, i).alpha = 0;
      break;
    case 3:
      SetTint(r, 3);
      break;
    case 5:
    case 6:
      SetTint(r, 4);
      break;
    case 7:
      SetTint(r, 7);
      break;
    case 9:
      SetTint(r, 9);
      r.grown[3] = 6;
      break;
    default:
      break;
  }
  return true;
}

bool CTolvEffect::ScriptRisingLines(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(49, {a.tex});
  ClearRings(prim);
  for (int i = 0; i < 2; ++i) {
    EffectRing& r = StartRing(prim, i, Rand(11));
    r.radius = static_cast<float>(5 + Rand(6));
    r.heights[8] = 0;
    r.alpha = 0;
    SetCentre(r, m_pos);
    r.vectors[2].y = m_pos.y;
    r.arc = 45;
    r.grown[0] = 0;
    SetTint(r, 2);
    r.heights[7] = 0;
    r.grown[1] = static_cast<uint8_t>(a.n[0]);
  }
  return true;
}

// Climbs from h units above the owner (the message-46 size, 50 when it is 1
// or less) one unit a step, for h steps.
bool CTolvEffect::ScriptThunderParticle(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  float h = MsgParam(0);
  if (h <= 1.0f) h = 50.0f;
  CEffectPrim* prim = LaunchStandard(127, {"effect\\\xBD\xE3\xB4\xF5\xBD\xBA\xC5\xE8\xC6\xC4\xC6\xBC\xC5\xAC.tga"});
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = 1;
  r.alpha = 0;
  r.vectors[2] = C3dVector(0, -h, 0);
  r.startAngle = 0;
  r.heights[1] = 1;
  r.arc = static_cast<int16_t>(Rand(360));
  r.grown[0] = 0;
  SetTint(r, 2);
  // The climb's end frame is the whole part of the height kept in a byte: a
  // height above 255 starts that high and ends its climb at the low byte.
  r.grown[4] = static_cast<uint8_t>(std::fmod(std::floor(h), 256.0f));
  for (int i = 1; i < 4; ++i) StartRing(prim, i).alpha = 0;
  return true;
}

namespace {

// How far above the owner a kind-22 icon sits: from the owner's picture, or
// 30 units when it has none.
float StateIconOffset(const CRenderObject* owner) {
  const CActRes* act = owner ? owner->GetAct() : nullptr;
  const CMotion* motion = act ? act->GetMotion(0, 0) : nullptr;
  const CSprClip* clip = motion && !motion->sprClips.empty() ? motion->GetClip(0) : nullptr;
  const float d = clip ? static_cast<float>(clip->y) * 0.29f : 0.0f;
  return d != 0.0f ? d - 4.0f : -30.0f;
}

}  // namespace

// a.n[0] the kind: size, height over the owner, tint and spin; kinds 10..18
// take their size from message 46 when one was given.
bool CTolvEffect::ScriptCardIcon(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  const float p = MsgParam(0);
  CEffectPrim* prim = LaunchStandard(82, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  const float y = m_pos.y;
  struct Kind {
    int k;
    float radius, sizeScale, rise;
    int tint, spin, pulse;  // spin -1: random
  };
  // sizeScale 0: a fixed radius; else p times it when message 46 gave a size.
  static constexpr Kind kKinds[] = {
      {1, 8, 0, -30, 0, 120, 1},     {2, 10, 0, -10, 2, 135, 0},    {3, 8, 0, -30, 3, 155, 2},
      {4, 6, 0, -30, 0, 135, 0},     {10, 70, 0.7f, 0, 10, -1, 0},  {11, 70, 0.7f, 0, 10, -1, 0},
      {12, 120, 1.2f, 0, 12, -1, 0}, {13, 300, 3, 0, 12, -1, 0},    {14, 30, 1, 0, 4, -1, 0},
      {15, 30, 1, 0, 15, -1, 0},     {16, 9.5f, 0.9f, 0, 5, -1, 0}, {17, 9.5f, 0.9f, 0, 5, -1, 0},
      {18, 9, 0.9f, 0, 5, -1, 0},    {19, 8, 0, -30, 15, -1, 0},    {21, 24, 0, -10, 4, 90, 0},
      {22, 4, 0, 0, 16, 135, 0},
  };
  Kind kind{0, 5, 0, -10, 2, 135, 0};
  for (const Kind& row : kKinds)
    if (row.k == k) kind = row;
  r.radius = kind.sizeScale > 0 && HasSize(p) ? p * kind.sizeScale : kind.radius;
  if (k == 17) r.radius *= 0.85f;
  r.vectors[2].y = k == 22 ? y + StateIconOffset(OwnerObject()) : y + kind.rise;
  SetTint(r, kind.tint);
  r.arc = static_cast<int16_t>(kind.spin < 0 ? Rand(360) : kind.spin);
  r.heights[10] = static_cast<float>(kind.pulse);
  r.heights[8] = 0;
  r.alpha = 0;
  SetCentre(r, m_pos);
  r.startAngle = static_cast<int16_t>(Rand(360));
  r.grown[0] = 0;
  r.grown[4] = static_cast<uint8_t>(k == 4 ? 1 : k);
  return true;
}

// a.n[0] 0: dust; 1..3 red, green and violet torches.
bool CTolvEffect::ScriptTorchAndDust(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  FollowOwner();
  const int k = a.n[0];
  static constexpr const char* kSets[4] = {"effect\\dust", "effect\\torch_red", "effect\\torch_green",
                                           "effect\\torch_violet"};
  const int set = k >= 0 && k <= 3 ? k : 0;
  CEffectPrim* prim = LaunchStandard(128);
  tolv_handlers::SetTextures(prim, tolv_handlers::NumberedNames(kSets[set], set == 0 ? 9 : 13, ".bmp"));
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  const float p = MsgParam(0);
  r.radius = HasSize(p) ? p : 20.0f;
  r.vectors[2].y = m_pos.y - 10;
  SetTint(r, 4);
  r.arc = 135;
  r.heights[10] = 0;
  r.heights[8] = 0;
  r.alpha = k == 0 ? 100 : 130;
  SetCentre(r, m_pos);
  r.startAngle = static_cast<int16_t>(Rand(360));
  r.grown[0] = 0;
  r.grown[4] = static_cast<uint8_t>(k);
  return true;
}

// Flies from the target point to the owner.
bool CTolvEffect::ScriptFlyingTorch(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  FollowOwner();
  CEffectPrim* prim = LaunchStandard(133);
  tolv_handlers::SetTextures(prim, tolv_handlers::NumberedNames("effect\\torch_red", 13, ".bmp"));
  prim->m_size = 0;
  prim->m_offset = m_target;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = 12;
  r.vectors[2].y = m_pos.y - 12;
  SetTint(r, 4);
  r.heights[10] = 0;
  r.arc = 135;
  r.heights[8] = 0;
  r.alpha = 0;
  r.tilt = tolv_handlers::TurnDegrees(GetDirectionDeg(m_pos.x - m_target.x, m_pos.z - m_target.z), 180);
  r.vectors[0] = C3dVector(m_target.x, m_pos.y - 12, m_target.z);
  r.startAngle = static_cast<int16_t>(Rand(360));
  r.grown[0] = 0;
  r.grown[4] = static_cast<uint8_t>(a.n[0]);
  return true;
}

bool CTolvEffect::ScriptHealingSparkle(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound("_heal_effect.wav", 150.0f);
  CEffectPrim* prim = LaunchStandard(58, {"effect\\pikapika2.bmp"});
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = 10;
  r.heights[8] = 0;
  r.alpha = 0;
  r.vectors[0] = C3dVector(m_pos.x, m_pos.y - 12, m_pos.z);
  r.heights[6] = 0.02f;
  r.arc = static_cast<int16_t>(Rand(360));
  r.grown[0] = 0;
  SetTint(r, 1);
  r.heights[8] = static_cast<float>(Rand(360));
  return true;
}
