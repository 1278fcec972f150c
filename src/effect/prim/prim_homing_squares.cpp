// Flying squares and movers: a point crossing the ground plane from the
// launch position. 119 (flat) and 126 (upright, like a rolling wheel) are
// spinning squares flying straight at a target point, speeding up while they
// fade; 122 and 125 are flat spinning squares curving in towards a target
// actor (122 can also turn back home); each leaves a ghost trail of three
// fainter copies in rings 1..3. 120 draws nothing: up to four invisible
// movers head for a target point and the first keeps starting effects on the
// local player's actor at its own position.
//
// Ring fields: alpha, frame the age, startAngle the travel direction,
// heights[1] the speed, tilt the spin, radius the half-diagonal, vectors[0]
// the centre (absolute). grown[0] the launch mode of 120, grown[1] the state
// of 122 and 125 (0 homing, 10 fading, 20 returning), grown[2] their side,
// grown[3] the colour code, grown[4] 122's early fade. The target point of
// 119, 120 and 126 is the x and z of m_offset; the target actor of 122 and
// 125 the actor id held in m_offset's y.

#include <algorithm>
#include <cstdint>

#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "effect/tolv_effect.h"
#include "platform/rand.h"
#include "world/able_to_make_effect.h"

using prim::CosDeg;
using prim::SinDeg;
using prim::Trunc;
using prim::Wrap360;

namespace {

constexpr int kSpeed = 1;
constexpr int kLaunchMode = 0, kState = 1, kSide = 2, kColour = 3, kEarlyFade = 4;
constexpr uint8_t kHoming = 0, kFading = 10, kReturning = 20;

// Every third step the ghosts take the place, spin and 0.8 of the alpha of
// the copy in front of them.
void ShiftGhosts(CEffectPrim& p) {
  if (p.m_rings[0].frame % 3 != 0) return;
  for (int k = 3; k >= 1; --k) {
    EffectRing& ghost = p.m_rings[k];
    const EffectRing& ahead = p.m_rings[k - 1];
    ghost.vectors[0] = ahead.vectors[0];
    ghost.tilt = ahead.tilt;
    SetRingAlpha(ghost, Trunc(0.8f * static_cast<float>(ahead.alpha)));
  }
}

void Advance(EffectRing& r, float speed) {
  r.vectors[0].x += CosDeg(r.startAngle) * speed;
  r.vectors[0].z += SinDeg(r.startAngle) * speed;
}

int16_t TowardsTargetPoint(const CEffectPrim& p) {
  return GetDirectionDeg(p.m_offset.x - p.m_pos.x, p.m_offset.z - p.m_pos.z);
}
int16_t Towards(const C3dVector& from, const C3dVector& to) { return GetDirectionDeg(to.x - from.x, to.z - from.z); }

// 119 and 126: brighten by `rise` up to `cap` over steps 2..10 while
// speeding up by 2 %, then fade by `fall` while speeding up by 4 %.
bool StepStraight(CEffectPrim& p, int rise, int cap, int fall) {
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  if (++r.frame <= 0) return true;
  r.tilt = Wrap360(r.tilt + 30);
  if (r.frame == 1) r.startAngle = TowardsTargetPoint(p);
  float& speed = r.heights[kSpeed];
  if (r.frame <= 10) {
    if (r.frame >= 2) {
      SetRingAlpha(r, std::min(r.alpha + rise, cap));
      speed *= 1.02f;
    }
  } else {
    SetRingAlpha(r, r.alpha - fall);
    speed *= 1.04f;
    if (r.alpha < 0) {
      r.alpha = 0;
      r.active = 0;
    }
  }
  Advance(r, speed);
  ShiftGhosts(p);
  return true;
}

// Turns d by `by` unless it already points within 3 degrees of w; true when
// it did point there.
bool TurnTowards(int16_t* d, int w, int by) {
  if (*d >= w - 3 && *d <= w + 3) return true;
  *d = Wrap360(*d + by);
  return false;
}

// 122 (returning) and 125 (stops homing once aimed): curve in on the target
// actor, the side choosing the turning way.
bool StepHoming(CEffectPrim& p, bool returns) {
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  if (++r.frame <= 0) return true;
  uint8_t& state = r.grown[kState];
  const bool side0 = r.grown[kSide] == 0;
  const CGameObject* target = prim::ActorOfId(p.m_offset.y);
  if (!target) {
    if (!returns)
      state = kFading;
    else if (state < kFading)
      state = kReturning;
    // Without a target there is no direction to take on the first step.
    if (r.frame == 1) return true;
  }
  r.tilt = Wrap360(r.tilt + 30);
  if (r.frame == 1) {
    const int offset = returns ? 90 : 25 + plat::Rand() % 21;
    r.startAngle = Wrap360(Towards(p.m_pos, target->GetPos()) + (side0 ? offset : -offset));
  }
  if (r.frame >= 2 && r.frame <= 20) {
    SetRingAlpha(r, returns ? std::min(r.alpha + 15, 250) : std::min(r.alpha + 8, 120));
  } else if (r.frame >= 21) {
    if (!returns || r.frame > 140 || (r.frame > 90 && r.grown[kEarlyFade] == 1)) state = kFading;
  }
  if (r.frame >= 6) {
    const int turn = side0 ? -5 : 5;
    if (state == kHoming && target) {
      const bool aimed = TurnTowards(&r.startAngle, Towards(r.vectors[0], target->GetPos()), turn);
      if (aimed && !returns) state = kFading;
    } else if (state == kFading) {
      for (EffectRing& ring : p.m_rings) {
        SetRingAlpha(ring, ring.alpha - 5);
        if (ring.alpha < 0) {
          ring.alpha = 0;
          ring.active = 0;
        }
      }
      r.startAngle = Wrap360(r.startAngle + (side0 ? -1 : 1));
    } else if (state == kReturning && returns) {
      TurnTowards(&r.startAngle, Towards(r.vectors[0], p.m_pos), turn);
      if (r.frame > 50) state = kFading;
    }
  }
  Advance(r, r.heights[kSpeed]);
  ShiftGhosts(p);
  return true;
}

struct Look {
  bool shown;
  uint8_t red, green, blue;
  int16_t blend;
};
Look LookOf(uint8_t code) {
  if (code == 0) return {true, 80, 80, 255, CEffectPrim::kBlendAdditive};
  if (code == 1) return {true, 80, 255, 80, CEffectPrim::kBlendAdditive};
  if (code == 2) return {true, 255, 255, 255, 1};
  return {false, 0, 0, 0, 0};
}

// The corner angles of a square spun by s: s + 90, + 180, + 270, + 360.
int CornerAngle(int16_t s, int k) {
  const int a = s + 90 * (k + 1);
  return a > 359 ? a - 360 : a;
}

// The player's actor starts an effect and is told the mover's place (and a
// second record when one is given).
void StartOnPlayer(int effectId, const C3dVector& at, const float* second) {
  CWorld* world = EffectWorld();
  auto* player = world ? dynamic_cast<CAbleToMakeEffect*>(world->m_player) : nullptr;
  CTolvEffect* effect = player ? player->LaunchEffect(effectId) : nullptr;
  if (!effect) return;
  const float first[3] = {at.x, at.y, at.z};
  effect->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(first),
                  reinterpret_cast<intptr_t>(second), 0, 0);
}

}  // namespace

namespace prim {

bool Step119(CEffectPrim& p) { return StepStraight(p, 25, 250, 5); }
bool Step126(CEffectPrim& p) { return StepStraight(p, 6, 60, 3); }
bool Step122(CEffectPrim& p) { return StepHoming(p, true); }
bool Step125(CEffectPrim& p) { return StepHoming(p, false); }

bool Step120(CEffectPrim& p) {
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1 || ++r.frame <= 0) continue;
    if (r.frame == 1) r.startAngle = TowardsTargetPoint(p);
    Advance(r, r.heights[kSpeed]);
  }
  return true;
}

// 119, 122 and 125: flat squares at the centre's height.
void RenderFlatSquares(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const Look look = LookOf(r.grown[kColour]);
    if (!look.shown) continue;
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      const int a = CornerAngle(r.tilt, k);
      c[k] = r.vectors[0] + C3dVector(r.radius * GetCosDeg(a), 0, r.radius * GetSinDeg(a));
    }
    p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, look.blend, 0, 1, look.red, look.green, look.blue, 0, 1, 0,
              1, 0);
  }
}

// 126: each square stands in the vertical plane of its own ring's travel
// direction; the trail does not copy the direction, so a ghost keeps the one
// it was launched with.
void Render126(CEffectPrim& p, const C3dMatrix& view) {
  int count = 0;
  for (const EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int16_t d = r.startAngle;
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      const int a = CornerAngle(r.tilt, k);
      const float across = r.radius * GetCosDeg(a);
      c[k] = r.vectors[0] + C3dVector(across * CosDeg(d), r.radius * GetSinDeg(a), across * SinDeg(d));
    }
    p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, CEffectPrim::kBlendAdditive, 0, 1, 80, 255, 80, 0, 1, 0, 1,
              0);
  }
}

// Done in the drawing, so once per drawn frame.
void Render120(CEffectPrim& p, const C3dMatrix&) {
  const EffectRing& r = p.m_rings[0];
  if (r.active != 1) return;
  if (r.grown[kLaunchMode] == 0) {
    if (r.frame % 8 != 0) return;
    const float second[3] = {static_cast<float>(r.frame), r.frame % 16 == 0 ? 0.0f : 1.0f, 0.0f};
    StartOnPlayer(552, r.vectors[0], second);
  } else if (r.grown[kLaunchMode] == 1) {
    StartOnPlayer(556, r.vectors[0], nullptr);
  }
}

}  // namespace prim
