// The ground and glow handlers of the object effects: streaks shooting out
// from the owner in four directions, flat glowing discs and magic circles
// under it, beams of light to a target actor, and the small glowing things
// around the owner or the target: particle sheets, floating motes, drifting
// glow copies, a glow that follows a target, hopping and rising sprites and
// pulsing spikes. Each launch sets up its records with its own random
// angles, so that every launch looks different.
#include "3dmath/math3d.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_routines.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"

using tolv_handlers::Rand;

namespace {

float RandF(int n) { return static_cast<float>(Rand(n)); }
int16_t RandAngle() { return static_cast<int16_t>(Rand(360)); }

constexpr int kStreakPrim = 75;
constexpr int kDiscPrim = 28;
constexpr int kCirclePrim = 26;
constexpr int kBeamPrim = 38;
constexpr int kSheetPrim = 29;
constexpr int kMotePrim = 27;
constexpr int kGlowCopyPrim = 115;
constexpr int kGlowPairPrim = 111;
constexpr int kSoulGlowPrim = 109;
constexpr int kHoppingPrim = 94;
constexpr int kRisingPrim = 96;
constexpr int kSpikePrim = 81;

// The disc pair under the owner: two faces turned half round.
void SetDiscPair(CEffectPrim* prim, float radius, int16_t alpha) {
  CTolvEffect::ClearRings(prim);
  for (int i = 0; i < 2; ++i) {
    EffectRing& r = CTolvEffect::StartRing(prim, i);
    r.radius = radius;
    r.tilt = static_cast<int16_t>(180 * i);
    r.alpha = alpha;
    r.heights[0] = -1.0f;
  }
}

// Four angles of wandering in consecutive heights entries from first.
void Wanders(EffectRing& r, int first, int count) {
  for (int i = 0; i < count; ++i) r.heights[first + i] = RandF(360);
}

}  // namespace

// Four streaks from the owner, 90 degrees apart from the turn: the height of
// their outer end, and whether they move slowly.
void CTolvEffect::LaunchStreaks(const char* texture, float size, int turn, float height, uint8_t slow) {
  CEffectPrim* prim = LaunchStandard(kStreakPrim, {texture});
  prim->m_size = size;
  ClearRings(prim);
  for (int k = 0; k < 4; ++k) {
    EffectRing& r = StartRing(prim, k);
    r.height = height;
    r.startAngle = static_cast<int16_t>(90 * k + turn);
    r.alpha = 0;
    r.radius = 2.0f;
    r.heights[0] = 1.0f;
    r.grown[0] = slow;
  }
}

// a.n[0] the turn; the unturned call also plays the .str animation (its
// result is the effect's, where the caller uses it).
bool CTolvEffect::ScriptGreenStreaks(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame == 5) LaunchStreaks("effect\\magic_green.tga", 9, a.n[0], 2.0f, 0);
  if (a.n[0] == 0) return StepStrAnimation(0.0f, 0.0f, 0.0f);
  return true;
}

// Launches on the step it is called on (the caller picks it).
bool CTolvEffect::ScriptBlueStreaks(const TolvScriptArgs& a) {
  FollowOwner();
  LaunchStreaks("effect\\magic_blue.tga", 4, a.n[0], 1.5f, 0);
  return true;
}

bool CTolvEffect::ScriptSlowStreaks(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame == 0) LaunchStreaks("effect\\magic_blue.tga", 4, a.n[0], 0.0f, 1);
  return true;
}

// a.tex the texture, a.n[0] the kind (its size; kind 3 wider). The discs
// of the never-ending effects relaunch when the frame wraps.
bool CTolvEffect::ScriptAuraDisc(const TolvScriptArgs& a) {
  WrapLongFrame(true);
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  static constexpr float kSizes[4] = {4, 15, 17, 18};
  CEffectPrim* prim = LaunchStandard(kDiscPrim, {a.tex});
  prim->m_size = kSizes[k >= 0 && k <= 3 ? k : 0];
  SetDiscPair(prim, k == 3 ? 24.0f : 15.0f, 200);
  return true;
}

bool CTolvEffect::ScriptWideDisc(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kDiscPrim, {a.tex});
  prim->m_size = 4;
  SetDiscPair(prim, 46, 25);
  return true;
}

// a.tex the circle, a.n[0] the kind: 0 and 2 the bright circle, 1 and 3 the
// faint turned one (2 and 3 wider), 4 and 14 sized by message 46, 5 a glow.
bool CTolvEffect::ScriptMagicCircle(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(kCirclePrim, {a.tex});
  prim->m_size = k == 4 || k == 14 ? 111.0f : k == 5 ? 112.0f : 110.0f;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  if (k == 2 || k == 3) {
    r.radius = 40;
  } else if (k == 4 || k == 14) {
    const float size = MsgParam(0);
    r.radius = size > 0 ? size : 40.0f;
  } else {
    r.radius = 30;
  }
  if (k == 1 || k == 3) {
    r.startAngle = 358;
    r.alpha = 50;
    r.heights[0] = -0.4f;
  } else {
    r.startAngle = 0;
    r.alpha = k == 4 || k == 5 || k == 14 ? 250 : 200;
    r.heights[0] = -0.5f;
  }
  r.heights[4] = static_cast<float>(k);
  return true;
}

// A beam from the effect to the actor whose id the launcher put in the
// target's y; no beam is drawn without one.
void CTolvEffect::LaunchBeam(const char* texture, int16_t alpha, float tube, float mode) {
  CEffectPrim* prim = LaunchStandard(kBeamPrim, {texture});
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.alpha = alpha;
  r.radius = 0;
  r.height = tube;
  r.heights[4] = mode;
  r.vectors[1] = m_pos;
  r.heights[0] = m_target.y;
  if (const CGameObject* target = prim::ActorOfId(m_target.y))
    r.vectors[3] = target->GetPos();
  else
    r.active = 0;
}

bool CTolvEffect::ScriptSoulBeam(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 0) LaunchBeam("effect\\alpha_center.tga", 0, 0.2f, 2);
  return true;
}

bool CTolvEffect::ScriptWideSoulBeam(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 0) LaunchBeam("effect\\alpha_center.tga", 0, 0.7f, 3);
  return true;
}

// a.n[0] the beam mode (0 or 4).
bool CTolvEffect::ScriptCloudBeam(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame == 0) LaunchBeam("effect\\cloud11.tga", 45, 0.4f, a.n[0] == 2 ? 4.0f : 0.0f);
  return true;
}

// a.n[0] the kind: the picture, how many of the four records draw, where
// the four particles of each start and their code. The never-ending sheets
// relaunch when the frame wraps.
bool CTolvEffect::ScriptParticleSheet(const TolvScriptArgs& a) {
  WrapLongFrame(true);
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(kSheetPrim, {k == 3   ? "effect\\ghost.bmp"
                                                  : k == 0 ? "effect\\freezing_circle.bmp"
                                                           : "effect\\whitelight.tga"});
  prim->m_size = k == 2 ? 7.0f : 0.0f;
  // The four particles in the order they are filled.
  static constexpr int kParticleVectors[4] = {2, 0, 3, 1};
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = prim->m_rings[i];
    r.active = k == 3 ? i == 0 : k == 7 ? i <= 1 : 1;
    r.height = k == 3 ? 0.6f : 0.15f;
    r.radius = k == 1 || k == 4 || k == 5 || k == 6 ? 2.4f : k == 3 ? 3.2f : 0.8f;
    for (int p = 0; p < 4; ++p) {
      C3dVector& v = r.vectors[kParticleVectors[p]];
      if (k == 3) {
        v.x = RandF(15) - 8;
        v.z = RandF(15) - 8;
      } else if (k == 6) {
        v.x = RandF(35) - 17;
        v.z = 0;
      } else {
        v.x = v.z = 0;
      }
      v.y = RandF(100);
      Wanders(r, 4 * p, 4);
    }
    uint8_t code = 0;
    switch (k) {
      case 4:
        for (int p = 0; p < 4; ++p) r.vectors[kParticleVectors[p]].y = -40.0f - 10.0f * static_cast<float>(p);
        code = 14;
        break;
      case 5:
      case 7:
        for (int p = 0; p < 4; ++p) r.vectors[kParticleVectors[p]].y = 0;
        code = 15;
        for (int g = 1; g <= 4; ++g) r.grown[g] = 0;
        r.grown[5] = static_cast<uint8_t>(k);
        break;
      case 6:
        for (int p = 0; p < 4; ++p) r.vectors[kParticleVectors[p]].y = -40.0f - RandF(40);
        code = 16;
        break;
      case 1:
        code = 1;
        break;
      case 3:
        code = 11;
        break;
      default:
        break;
    }
    r.grown[0] = code;
  }
  return true;
}

// a.tex the texture, a.n[0] l (the motes float 2l units high), a.n[1] the kind.
bool CTolvEffect::ScriptFloatingMotes(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kMotePrim, {a.tex});
  prim->m_size = 0;
  const float lift = -2.0f * static_cast<float>(a.n[0]);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.height = 0.15f;
    r.radius = 1.0f;
    for (C3dVector& v : r.vectors) v = C3dVector(0, lift, 0);
    Wanders(r, 0, 8);
    r.grown[0] = 1;
    r.grown[1] = a.n[1] == 2 ? 2 : 0;
  }
  return true;
}

// Three glowing copies per record drifting off in random directions, from step 30.
bool CTolvEffect::ScriptGlowCopies(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 30) return true;
  CEffectPrim* prim = LaunchStandard(kGlowCopyPrim, {a.tex});
  prim->m_size = 0;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.height = 1.0f;
    r.radius = 2.5f + 0.1f * RandF(6);
    r.vectors[2] = r.vectors[0] = r.vectors[3] = C3dVector(0, 0, 0);
    for (int c = 1; c <= 3; ++c) {
      r.heights[4 * (c - 1)] = RandF(360);
      r.heights[4 * (c - 1) + 2] = RandF(180);
      r.heights[11 + c] = 230;
    }
    r.heights[15] = static_cast<float>(1 + Rand(3));
  }
  return true;
}

// a.n[0] the colour scheme: 0 plain, 2 the fourth, 3 one of the first three.
bool CTolvEffect::ScriptTargetGlowPair(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = LaunchStandard(kGlowPairPrim, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  for (int i = 0; i < 2; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.height = 0.07f;
    r.radius = 1.0f + 0.1f * RandF(11);
    r.vectors[2] = r.vectors[0] = r.vectors[3] = m_target;
    Wanders(r, 0, 12);
    r.heights[12] = r.heights[13] = r.heights[14] = 0;
    r.heights[15] = k == 2 ? 4.0f : k == 3 ? static_cast<float>(1 + Rand(3)) : 0.0f;
  }
  return true;
}

// A glow beside the actor whose id the launcher put in the target's y (the
// primitive decides what to draw without one).
bool CTolvEffect::ScriptSoulGlow(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kSoulGlowPrim, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  EffectRing& r = StartRing(prim, 0);
  r.radius = 2.5f;
  r.heights[10] = m_target.y;
  r.heights[13] = r.heights[14] = r.heights[15] = 0;
  Wanders(r, 0, 4);
  r.vectors[1].x = 0;
  r.vectors[2] = C3dVector(-30, -40, 0);
  return true;
}

// a.tex the sprite picture, a.n[0] the base heading, a.n[1] the kind (0 on
// step 35, 1 on step 0). The effect stays where it was launched.
bool CTolvEffect::ScriptHoppingSprites(const TolvScriptArgs& a) {
  if (m_frame != (a.n[1] == 0 ? 35 : 0)) return true;
  CEffectPrim* prim = LaunchStandard(kHoppingPrim, {a.tex});
  prim->m_size = 0;
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.radius = 2.5f + 0.2f * RandF(11);
    r.alpha = 0;
    const int heading = tolv_handlers::TurnDegrees(a.n[0], Rand(90));
    r.tilt = static_cast<int16_t>(heading);
    r.frame = -Rand(11);
    r.height = 0.03f;
    r.vectors[2] = C3dVector(4 * GetCosDeg(heading), 0, 4 * GetSinDeg(heading));
    r.vectors[0].y = -4;
    Wanders(r, 0, 4);
  }
  return true;
}

// a.tex the texture, a.n[0] the kind: 0 one large sprite on step 35, 1 four
// smaller ones on step 0. The effect stays where it was launched.
bool CTolvEffect::ScriptRisingSprites(const TolvScriptArgs& a) {
  const int k = a.n[0];
  if (m_frame != (k == 0 ? 35 : 0)) return true;
  CEffectPrim* prim = LaunchStandard(kRisingPrim, {a.tex});
  prim->m_size = 0;
  ClearRings(prim);
  const int count = k == 0 ? 1 : 4;
  const float spread = k == 0 ? 2.5f : 3.5f;
  for (int i = 0; i < count; ++i) {
    EffectRing& r = StartRing(prim, i);
    if (k == 0) {
      r.height = 0.1f + 0.01f * RandF(16);
      r.radius = 3.0f + 0.1f * RandF(11);
    } else {
      r.height = 0.08f + 0.005f * RandF(11);
      r.radius = 2.0f + 0.05f * RandF(11);
    }
    r.frame = -Rand(26);
    r.alpha = 0;
    const float y = -RandF(8);
    const int angle = Rand(360);
    r.vectors[2] = C3dVector(spread * GetCosDeg(angle), y, spread * GetSinDeg(angle));
    Wanders(r, 0, 4);
    r.grown[0] = k == 0 ? 1 : 2;
  }
  return true;
}

// Four spikes pulsing at random angles in one of two blues.
bool CTolvEffect::ScriptPulsingSpikes(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kSpikePrim);
  prim->m_textureCount = 2;
  SetPrimTexture(prim, a.tex);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.alpha = 40;
    r.radius = 1.0f;
    r.heights[3] = 10.0f;
    r.tilt = RandAngle();
    r.startAngle = RandAngle();
    r.arc = RandAngle();
    r.height = static_cast<float>(1 + Rand(2));
    const bool pale = Rand(2) == 0;
    r.heights[0] = pale ? 105.0f : 55.0f;
    r.heights[1] = pale ? 105.0f : 55.0f;
    r.heights[2] = pale ? 255.0f : 225.0f;
  }
  return true;
}
