// Camera-facing sprite layers: up to four textured squares, one per ring
// record, that always face the camera. One drawing serves all of them (the
// tint of record 0 picks colour, blend and mirroring for every layer); the
// steps differ. 47, 49, 58, 87, 116 and 127 hover, pulse, climb or spin
// around the owner; 33, 42, 45, 53, 59, 97 and 123 travel through the world
// (sparks shot at a target or scattered, a boomerang, a thrown projectile, a
// spark that leaves effects behind it, drifting motes that respawn). Several
// drag fading copies of record 0 behind it through records 1..3 (the echo
// trail). Every step first turns the layers towards the camera and follows
// the owner effect.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/prim/prim_routines.h"
#include "effect/tolv_effect.h"
#include "platform/rand.h"
#include "world/able_to_make_effect.h"

using prim::CosDeg;
using prim::Mod;
using prim::SinDeg;
using prim::Trunc;
using prim::Wrap360;

namespace {

constexpr int16_t kBlended = 1, kAdditive = 0;

// The map whose bright layers are held at alpha 100 and whose motes spread
// twice as far.
constexpr const char* kDimMap = "ecl_fild01.rsw";
bool OnDimMap() { return std::strcmp(EffectMapName(), kDimMap) == 0; }

void LowerAlpha(EffectRing& r, int by) { SetRingAlpha(r, std::max(r.alpha - by, 0)); }

// Field names of a sprite layer.
float& Pulse(EffectRing& r) { return r.heights[8]; }
C3dVector& Centre(EffectRing& r) { return r.vectors[0]; }
int Tint(const CEffectPrim& p) { return p.m_rings[0].grown[2]; }

void Spin(EffectRing& r, int by) { r.arc = Wrap360(r.arc + by); }
void AdvancePulse(EffectRing& r, float by) { Pulse(r) = Wrap360(Pulse(r) + by); }

// Moves the centre along the ground by the heading (startAngle) and speed
// (heights[1]).
void MoveAlongHeading(EffectRing& r) {
  Centre(r).x += CosDeg(r.startAngle) * r.heights[1];
  Centre(r).z += SinDeg(r.startAngle) * r.heights[1];
}

// Every step of the layers begins here.
void Refresh(CEffectPrim& p) {
  p.RefreshBillboard();
  p.FollowOwner();
}

// The echo trail: records 2 -> 3, 1 -> 2, 0 -> 1 in this order, so that each
// takes the previous state of the one before it, at the source's alpha less
// the drop of that copy.
struct Echo {
  int drop[3];  // for the copies into records 3, 2, 1
  // The hovering sprite copies into the records its handler switched on and
  // restarts them in the second look; the others copy once record 0 is old
  // enough for that record.
  bool hovering;
};
constexpr Echo kClimbEcho = {{25, 25, 100}, false};
constexpr Echo kSparkEcho = {{25, 25, 150}, false};
constexpr Echo kHoverEcho = {{50, 50, 50}, true};

void EchoTrail(CEffectPrim& p, const Echo& echo) {
  const int frame = p.m_rings[0].frame;
  for (int to = 3; to >= 1; --to) {
    EffectRing& target = p.m_rings[to];
    const EffectRing& source = p.m_rings[to - 1];
    if (echo.hovering ? target.active == 0 : frame <= to) continue;
    target.arc = source.arc;
    target.radius = source.radius;
    target.heights[8] = source.heights[8];
    target.vectors[0] = source.vectors[0];
    target.grown[0] = source.grown[0];
    SetRingAlpha(target, std::max(source.alpha - echo.drop[3 - to], 0));
    if (echo.hovering) {
      target.radius += 0.5f;
      target.grown[2] = 2;
      target.frame = 0;
    }
  }
}

// The look of every layer by record 0's tint.
struct TintLook {
  bool draws;
  uint8_t red, green, blue;
  int16_t blend;
  bool mirrored;  // corners passed 1, 0, 3, 2
  bool halfAlpha;
  float lift;  // the corners are raised this much
};
constexpr TintLook kNoLook = {false, 0, 0, 0, 0, false, false, 0};

constexpr TintLook Look(uint8_t r, uint8_t g, uint8_t b, int16_t blend, bool mirrored) {
  return {true, r, g, b, blend, mirrored, false, 0};
}

TintLook LookOfSecondTint(int second) {
  switch (second) {
    case 1:
      return Look(255, 135, 135, kBlended, true);
    case 2:
      return Look(255, 205, 135, kBlended, true);
    case 3:
      return Look(255, 255, 135, kBlended, true);
    case 4:
      return Look(255, 255, 255, kBlended, true);
    case 5:
      return Look(135, 135, 255, kBlended, true);
    case 6:
      return Look(255, 255, 255, kAdditive, true);
    default:
      return kNoLook;
  }
}

TintLook LookOfTint(int tint, int second) {
  switch (tint) {
    case 0:
      return Look(255, 255, 255, kBlended, false);
    case 1:
      return Look(150, 150, 250, kAdditive, false);
    case 2:
      return Look(130, 130, 250, kAdditive, true);
    case 3:
      return Look(200, 200, 100, kAdditive, true);
    case 4:
      return Look(255, 255, 255, kBlended, true);
    case 7:
      return Look(255, 255, 255, kAdditive, true);
    case 8:
      return Look(135, 255, 135, kBlended, true);
    case 9:
      return LookOfSecondTint(second);
    case 10:
      return Look(250, 250, 150, kAdditive, true);
    case 11:
      return Look(220, 250, 220, kAdditive, true);
    case 12:
      return Look(252, 171, 143, kBlended, true);
    case 13:
      return Look(250, 100, 100, kAdditive, true);
    case 14:
      return Look(94, 0, 0, kBlended, true);
    case 15:
      return Look(255, 200, 255, kBlended, false);
    case 16:
      return Look(0, 0, 0, kBlended, true);
    case 17:
      return Look(255, 180, 180, kBlended, true);
    case 18:
      return {true, 255, 255, 255, kAdditive, true, true, 0};
    case 23:
      return Look(255, 255, 255, kAdditive, true);
    case 24:
      return Look(63, 72, 204, kAdditive, true);
    case 25:
      return {true, 255, 255, 255, kAdditive, true, false, 110};
    default:
      return kNoLook;  // 5, 6, 19..22, 26 and above
  }
}

// The boomerang's flight states.
constexpr uint8_t kOutbound = 0, kTurning = 1;

// The first steps of the boomerang and of the spark that leaves effects:
// counting, fade-in, echo, spin and the heading at the first step; false
// while the record waits.
bool StartSpark(CEffectPrim& p) {
  EffectRing& r = p.m_rings[0];
  ++r.frame;
  if (r.frame < 1) return false;
  const bool tint1 = Tint(p) == 1;
  if (tint1) {
    if (r.frame < 11) SetRingAlpha(r, r.alpha + 25);
    SetRingAlpha(r, std::min<int>(r.alpha, 255));
  }
  if (tint1 || r.frame % 3 == 0) EchoTrail(p, kSparkEcho);
  Spin(r, -15);
  if (r.frame == 1) {
    const C3dVector target = p.m_offset;
    r.startAngle = GetDirectionDeg(target.x - Centre(r).x, target.z - Centre(r).z);
  }
  return true;
}

// Mote kinds of the drifting motes.
constexpr int kFrozenKind = 99;

// A respawned mote's new place around m_pos.
void RespawnMote(CEffectPrim& p, EffectRing& r, int kind) {
  C3dVector& c = Centre(r);
  if (kind == 0 || kind == 2 || kind == 3 || kind == 5) {
    c.x = p.m_pos.x + static_cast<float>(plat::Rand() % 300 - 150);
    c.z = p.m_pos.z + static_cast<float>(plat::Rand() % 300 - 150);
    if (kind == 3) {
      const int below = plat::Rand() % 5;  // drawn before the height query
      c.y = prim::GroundHeight(c.x, c.z) - 20.0f - static_cast<float>(below);
    }
    return;
  }
  const int spread = OnDimMap() ? 400 : 200;
  float x = static_cast<float>(plat::Rand() % spread + 25);
  float z = static_cast<float>(plat::Rand() % spread + 25);
  if (plat::Rand() % 2 == 0) x = -x;
  if (plat::Rand() % 2 == 0) z = -z;
  c.x = p.m_pos.x + x;
  c.z = p.m_pos.z + z;
}

// How much a mote brightens this step by its kind.
int MoteFadeIn(const CEffectPrim& p, const EffectRing& r, int kind) {
  if (kind == 0) return r.frame < 80 && r.heights[6] > p.m_pos.y ? 2 : 0;
  if (kind == 2 || kind == 5) return r.frame < 80 ? 2 : 0;
  if (kind == 3) return r.frame < 170 ? 1 : 0;
  if (kind >= 11 && kind <= 14) return r.frame < 70 ? 1 : 0;
  return r.frame < 80 ? 3 : 0;
}

void StepMote(CEffectPrim& p, EffectRing& r, int kind) {
  ++r.frame;
  if (r.grown[2] == 23 && r.frame % 14 == 0) r.grown[0] = static_cast<uint8_t>(r.grown[0] >= 5 ? 0 : r.grown[0] + 1);
  SetRingAlpha(r, r.alpha + MoteFadeIn(p, r, kind));
  if (r.startAngle < r.frame) {
    SetRingAlpha(r, r.alpha - 1);
    if (r.alpha < 1) {
      r.alpha = 0;
      // A mote below its threshold stays dark.
      r.frame = kind == 0 && r.heights[6] < p.m_pos.y ? 300 : 0;
      RespawnMote(p, r, kind);
    }
  }
  prim::Wander(&r.heights[0], &r.heights[1]);
  prim::Wander(&r.heights[2], &r.heights[3]);
  const float w0 = SinDeg(r.heights[0]), w1 = SinDeg(r.heights[2]);
  C3dVector& c = Centre(r);
  switch (kind) {
    case 3:
      c.x += w0 * 0.015f;
      c.z += w1 * 0.015f;
      break;
    case 4:
      c.x += std::abs(w0) * 0.2f;
      c.z += w1 * 0.05f;
      break;
    case 5:
      c.x += w0 * 0.035f;
      c.z += w1 * 0.035f;
      break;
    default:
      c.x += w0 * 0.05f;
      c.z += w1 * 0.05f;
      break;
  }
}

// The effect the spark of 97 leaves behind every fourth step.
constexpr int kTrailEffectId = 416;

void LeaveEffect(const C3dVector& at) {
  CWorld* world = EffectWorld();
  auto* player = world ? dynamic_cast<CAbleToMakeEffect*>(world->m_player) : nullptr;
  if (!player) return;
  CTolvEffect* effect = player->LaunchEffect(kTrailEffectId);
  if (!effect) return;
  const float where[3] = {at.x, at.y, at.z};
  effect->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(where), 0, 0, 0);
}

// The climbing spinners: count, echo and fade in; true once the record runs.
bool StartClimb(CEffectPrim& p) {
  Refresh(p);
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return false;
  ++r.frame;
  if (r.frame <= 0) return false;
  EchoTrail(p, kClimbEcho);
  if (r.frame < 11) SetRingAlpha(r, r.alpha + 20);
  return true;
}

void Climb(CEffectPrim& p, EffectRing& r) {
  Spin(r, -15);
  r.vectors[2].y += r.heights[1];
  Centre(r) = p.m_pos + r.vectors[2];
}

}  // namespace

namespace prim {

// --- Hovering, pulsing and climbing layers.

bool Step47(CEffectPrim& p) {
  Refresh(p);
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  ++r.frame;
  if (r.frame % 6 == 0) EchoTrail(p, kHoverEcho);
  AdvancePulse(r, 5);
  r.startAngle = Wrap360(r.startAngle + 1);
  // Bobs 3 units up and down once per 360 steps, 6 units above the owner.
  Centre(r) = C3dVector(p.m_pos.x, p.m_pos.y - 6.0f + 3.0f * SinDeg(r.startAngle), p.m_pos.z);
  r.vectors[2].y = p.m_pos.y - 6.0f;
  if (Tint(p) == 7) Spin(r, 10);
  return true;
}

bool Step49(CEffectPrim& p) {
  Refresh(p);
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame < 11) {
      SetRingAlpha(r, r.alpha + 25);
    } else {
      SetRingAlpha(r, r.alpha - 5);
      if (r.alpha < 1) {
        r.alpha = 0;
        r.frame = 0;
        Centre(r).y = r.grown[1] != 0 ? p.m_pos.y - 5.0f : p.m_pos.y;
      }
      Centre(r).y -= 0.2f;  // climbs while it fades
    }
    AdvancePulse(r, 5);
    if (r.grown[1] == 1) Spin(r, 5);
  }
  return true;
}

bool Step58(CEffectPrim& p) {
  Refresh(p);
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  ++r.frame;
  AdvancePulse(r, 3);
  if (r.frame < 21) SetRingAlpha(r, r.alpha + 4);
  if (r.frame > 100) LowerAlpha(r, 1);
  return true;
}

bool Step127(CEffectPrim& p) {
  if (!StartClimb(p)) return true;
  EffectRing& r = p.m_rings[0];
  if (r.frame < static_cast<int8_t>(r.grown[4]))
    Climb(p, r);
  else
    LowerAlpha(r, 10);  // and stays where it is
  return true;
}

bool Step87(CEffectPrim& p) {
  if (!StartClimb(p)) return true;
  EffectRing& r = p.m_rings[0];
  uint8_t& mode = r.grown[4];
  constexpr uint8_t kShakeOnTop = 4;
  if (mode == kShakeOnTop) {
    Climb(p, r);
    if (r.vectors[2].y >= -60.0f && r.arc >= 250 && r.arc <= 280) {
      mode = 0;
      SendViewShake();
    }
  } else if (r.frame < 33) {
    if (mode == 0 || r.frame < 25) {
      Spin(r, -15);
      r.vectors[2].y += r.heights[1];
    }
    Centre(r) = p.m_pos + r.vectors[2];
  } else {
    if (r.frame == 33 && mode == 0) SendViewShake();
    LowerAlpha(r, 5);
  }
  return true;
}

bool Step116(CEffectPrim& p) {
  Refresh(p);
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  ++r.frame;
  if (r.frame <= 0) return true;
  if (r.frame % 3 == 0) EchoTrail(p, kSparkEcho);
  Spin(r, -15);
  if (r.frame < 6) SetRingAlpha(r, std::min(r.alpha + 45, 255));
  if (r.frame > 14) LowerAlpha(r, 10);
  MoveAlongHeading(r);
  return true;
}

// --- Travelling and wandering layers.

bool Step42(CEffectPrim& p) {
  Refresh(p);
  EffectRing& r = p.m_rings[0];
  if (r.active != 1 || !StartSpark(p)) return true;
  uint8_t& state = r.grown[1];
  if (state == kOutbound) {
    if (static_cast<float>(r.frame) * r.heights[1] > r.height) {
      if (Tint(p) == 1) {
        // A sideways kick at triple speed, then straight to fading.
        state = 2;
        r.heights[1] *= 3.0f;
        const int kick = plat::Rand() % 45;
        r.startAngle = Wrap360(r.startAngle + (plat::Rand() % 2 == 0 ? kick : -kick));
      } else {
        state = kTurning;
      }
    }
    Centre(r).y += r.heights[2];
  } else if (state == kTurning) {
    const int back = GetDirectionDeg(p.m_pos.x - Centre(r).x, p.m_pos.z - Centre(r).z);
    if (r.startAngle < back - 4 || r.startAngle > back + 4)
      r.startAngle = Wrap360(r.startAngle + 5);
    else
      state = 2;
  } else {
    LowerAlpha(r, 12);
    Centre(r).y -= r.heights[2];
  }
  MoveAlongHeading(r);
  return true;
}

bool Step97(CEffectPrim& p) {
  Refresh(p);
  EffectRing& r = p.m_rings[0];
  if (r.active != 1 || !StartSpark(p)) return true;
  MoveAlongHeading(r);
  if (r.frame % 4 == 0) LeaveEffect(Centre(r));
  return true;
}

bool Step45(CEffectPrim& p) {
  Refresh(p);
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame <= 0) continue;
    Spin(r, -5);
    if (r.frame == 1) {
      const C3dVector target = p.m_offset;
      const int toward = GetDirectionDeg(target.x - p.m_pos.x, target.z - p.m_pos.z);
      r.startAngle = Wrap360(toward + plat::Rand() % 60 - 30);
    } else if (r.frame <= 10) {
      SetRingAlpha(r, r.alpha + 15);
    } else {
      SetRingAlpha(r, r.alpha - 3);
      if (r.alpha < 0) {
        r.alpha = 0;
        r.active = 0;
      }
    }
    Centre(r).y += r.heights[2];
    MoveAlongHeading(r);
  }
  return true;
}

bool Step53(CEffectPrim& p) {
  Refresh(p);
  EffectRing& r = p.m_rings[0];
  if (r.active != 1) return true;
  ++r.frame;
  if (r.frame % 2 != 0) EchoTrail(p, kSparkEcho);
  const int tint = Tint(p);
  Spin(r, tint == 15 ? 45 : 10);
  if (r.frame == 1) {
    const C3dVector target = p.m_offset;
    r.startAngle = GetDirectionDeg(target.x - Centre(r).x, target.z - Centre(r).z);
  }
  const int flight = std::max<int>(static_cast<int8_t>(r.grown[1]), 1);
  float t = static_cast<float>(r.frame) / static_cast<float>(flight);
  if (t > 1.05f) {
    LowerAlpha(r, 20);  // lies where it landed
    return true;
  }
  t = std::min(t, 1.0f);
  const int arc = Trunc(t * 180.0f);
  const float rise = tint == 0 ? 10.0f : tint == 15 ? 1.0f : 30.0f;
  r.vectors[2].y += r.heights[2];
  Centre(r).y = r.vectors[2].y - GetSinDeg(arc) * rise;
  MoveAlongHeading(r);
  return true;
}

bool Step59(CEffectPrim& p) {
  Refresh(p);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p.m_rings[i];
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame <= 0) continue;
    Spin(r, -5);
    if (r.frame == 1) {
      r.startAngle = static_cast<int16_t>(plat::Rand() % 360);
    } else if (r.frame <= 10) {
      SetRingAlpha(r, r.alpha + 15);
    } else {
      // Each spark flickers to its second texture for two steps, the later
      // records earlier.
      if (r.grown[1] == 1) r.grown[0] = static_cast<uint8_t>(r.frame == 35 - 7 * i || r.frame == 36 - 7 * i);
      SetRingAlpha(r, r.alpha - 3);
      if (r.alpha < 0) {
        r.alpha = 0;
        r.active = 0;
      }
    }
    Centre(r).y -= r.heights[2];
    MoveAlongHeading(r);
  }
  return true;
}

bool Step33(CEffectPrim& p) {
  Refresh(p);
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    const int kind = Trunc(r.heights[7]);
    if (kind < kFrozenKind) StepMote(p, r, kind);
    AdvancePulse(r, 1);
  }
  return true;
}

bool Step123(CEffectPrim& p) {
  Refresh(p);
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1) continue;
    ++r.frame;
    if (r.frame < 50) SetRingAlpha(r, r.alpha + 5);
    if (r.startAngle < r.frame) SetRingAlpha(r, r.alpha - 5);  // a negative alpha is simply not drawn
    Wander(&r.heights[0], &r.heights[1]);
    Wander(&r.heights[2], &r.heights[3]);
    Centre(r).x += SinDeg(r.heights[0]) * 0.1f;
    Centre(r).z += SinDeg(r.heights[2]) * 0.1f;
    AdvancePulse(r, 1);
    Spin(r, 1);
  }
  return true;
}

void RenderSpriteLayers(CEffectPrim& p, const C3dMatrix& view) {
  const TintLook look = LookOfTint(p.m_rings[0].grown[2], p.m_rings[0].grown[3]);
  int count = 0;
  for (EffectRing& r : p.m_rings) {
    if (r.active != 1 || r.alpha < 1) continue;
    if (r.alpha > 100 && OnDimMap()) r.alpha = 100;  // kept
    float& pulse = Pulse(r);
    if (!(pulse >= 0.0f && pulse < 360.0f)) pulse = 0.0f;
    if (!look.draws) continue;
    const float s = r.radius + r.radius * 0.05f * SinDeg(pulse);
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      const int a = Mod(r.arc + 90 * k, 360);
      c[k] = C3dVector(s * GetCosDeg(a), 0.0f, s * GetSinDeg(a));
      if (r.heights[9] == 10.0f) c[k].x += 4.0f;
    }
    RotateQuad(&c[0], &c[1], &c[2], &c[3], p.BillboardYaw(), p.BillboardPitch());
    for (C3dVector& corner : c) {
      corner += Centre(r);
      corner.y -= look.lift;
    }
    if (look.mirrored) {
      std::swap(c[0], c[1]);
      std::swap(c[2], c[3]);
    }
    const int alpha = look.halfAlpha ? r.alpha / 2 : r.alpha;
    p.AddQuad(&count, alpha, c[0], c[1], c[2], c[3], view, look.blend, static_cast<int8_t>(r.grown[0]), 1, look.red,
              look.green, look.blue, 0, 1, 0, 1, 0);
  }
}

}  // namespace prim
