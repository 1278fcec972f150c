// Object-effect scripts of the third group: the eight-way burst of sight
// flames and the soul bolts. Each is a timeline over the effect's frame.
#include <bit>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_script_kit.h"
#include "world/able_to_make_effect.h"
#include "world/actor_msgs.h"

using namespace tolv_kit;

namespace {

// The orbiting sight flames that the burst replaces.
constexpr int kSightFlamesId = 22;

}  // namespace

// Four waves of eight flames, five frames apart, each farther out, higher,
// smaller and fainter; each flame with its shadow on the ground; one ring
// spreads with the third wave.
bool CTolvEffect::Script62(const TolvScriptArgs&) {
  Anchor(*this);
  const int f = m_frame;
  if (f == 0) {
    if (m_owner) m_owner->SendMsg(this, kActorMsgRemoveEffect, kSightFlamesId, 0, 0, 0);
    // The owner may have let this effect go in answer.
    if (!m_owner) return true;
    PlaySound("effect\\wizard_sightrasher.wav");
  }
  if (f == 0 || f == 5 || f == 10 || f == 15) {
    const float out = static_cast<float>(f / 5 + 5);
    const float ff = static_cast<float>(f);
    for (int g = 0; g < 8; ++g) {
      const int a = -45 * g;
      const float s = GetSinDeg(a), c = GetCosDeg(a);
      const C3dVector step(s, 0, -c);
      const C3dVector vel2(0.5f * s, 0, -0.5f * c);
      const C3dVector accel2(-0.004f, 0, 0.004f);
      // The flame, then its shadow on the same path at height 0.
      for (int shadow = 0; shadow < 2; ++shadow) {
        CEffectPrim* p = Launch(*this, 5);
        p->m_lifetime = 85 - f;
        p->m_flags |= CEffectPrim::kFlagVelocity;
        p->m_ownerOffset = C3dVector(out * s, shadow ? 0.0f : static_cast<float>(f / 3 - 20), -out * c);
        p->m_step = step;
        p->m_velAccel = C3dVector(0, 0, 0);
        p->m_changeVel = vel2;
        p->m_changeAccel = accel2;
        p->m_changeFrame = 35 - f;
        p->m_fadeOutFrame = 65 - f;
        p->m_alpha = 150 - 2 * ff;
        if (shadow) {
          p->m_frameDelay = 3;
          p->m_size = 1 - ff / 30;
          SpriteFiles(p, "Shadow.spr", "Shadow.act");
        } else {
          p->m_frameDelay = R(2, 3);
          p->m_size = 2.5f - ff / 10;
          Sprite(p, "Sight");
        }
      }
    }
  }
  if (f == 10) {
    CEffectPrim* p = Launch(*this, 12);
    p->m_lifetime = 30;
    p->m_pitch = 90;
    p->m_radiusSpeed = 2.5f;
    p->m_radiusAccel = 2.5f / 30 / -1.5f;
    p->m_innerRadius = -10;
    p->m_alpha = 150;
    p->m_fadeOutFrame = 20;
    p->InitParts();
    Texture(p, "effect\\ring_yellow.tga");
  }
  return true;
}

// Soul bolts: one per level (1..5) at frames 6, 17, 28, 39 and 50, each
// flying to the target point on a path fanned out by its number.
bool CTolvEffect::Script15(const TolvScriptArgs& a) {
  const int bolts = m_level >= 1 && m_level <= 5 ? m_level : 0;
  if ((m_frame + 5) % 11 != 0) return true;
  const int q = (m_frame + 5) / 11;
  if (q < 1 || q > bolts) return true;
  static constexpr int kFan[5] = {1, 180, 90, 60, 45};
  PlaySound("effect\\EF_SoulStrike.wav");
  CEffectPrim* p = LaunchSoulBolt(*this, static_cast<float>(q * kFan[bolts - 1] - 90));
  p->m_size = 2.75f;
  Sprite(p, a.n[0] != 0 ? "particle5" : "particle1");
  return true;
}

// The .str played over and over while the effect lives.
bool CTolvEffect::Script145(const TolvScriptArgs&) {
  if (!StepStrAnimation(0, -80, 0) && m_strRes) ResetStrPlay();
  return true;
}

// A poison hit played once.
bool CTolvEffect::Script53(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  CEffectPrim* p = Launch(*this, 5);
  p->m_lifetime = m_lifetime;
  p->m_size = 1.5f;
  p->m_frameDelay = 2;
  p->m_flags |= 0x200;
  p->m_loopFrames = false;
  Sprite(p, "PoisonHit");
  return true;
}

// A torch whose size and frame delay come from message 46 (values that are
// not positive are raised to 1).
bool CTolvEffect::Script47(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* p = Launch(*this, 5);
  p->m_flags |= 0x200;
  p->m_lifetime = m_lifetime;
  p->m_ownerOffset.y = -10;
  const float delay = CorrectAuxValues(*this);
  p->m_size = std::bit_cast<float>(m_aux[0]);
  p->m_frameDelay = prim::Trunc(delay);
  Sprite(p, "torch_01");
  return true;
}

// The teleport ring spreading from the feet.
bool CTolvEffect::Script34(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_Teleportation.wav");
  CEffectPrim* p = Launch(*this, 13);
  p->m_lifetime = 60;
  p->m_flags |= 1;
  p->m_innerRadius = 4;
  p->m_topRadius = 4;
  p->m_heightSpeed = 5;
  p->m_heightAccel = 0.25f;
  p->m_yawSpeed = 2;
  p->m_fadeOutFrame = 0;
  Texture(p, "effect\\ring_blue.tga");
  return true;
}

namespace {

// The portal's ring, every 14 frames (with its sound for the portal itself).
void LaunchPortalRing(CTolvEffect& e) {
  CEffectPrim* p = Launch(e, 12);
  p->m_lifetime = 30;
  p->m_ownerOffset.y = -1;
  p->m_innerRadius = 8;
  p->m_pitch = 90;
  p->m_matrix.MakeRotationX(DegToRad(90));
  p->m_radiusSpeed = 1;
  p->m_radiusAccel = -1.0f / 30 / 2;
  p->m_fadeOutFrame = FadeLess(p, 2);
  p->InitParts();
  Texture(p, "effect\\ring_blue.tga");
}

}  // namespace

bool CTolvEffect::Script35(const TolvScriptArgs&) {
  if (m_frame % 14 != 0) return true;
  PlaySound("effect\\EF_ReadyPortal.wav");
  LaunchPortalRing(*this);
  return true;
}

// The open portal: two turning rings and the portal's ring every 14 frames.
bool CTolvEffect::Script36(const TolvScriptArgs&) {
  if (m_frame == 0) {
    struct Ring {
      float size, turn, height;
    };
    for (const Ring& r : {Ring{3.5f, 4, 40}, Ring{4, 5, 50}}) {
      CEffectPrim* p = Launch(*this, 13);
      p->m_lifetime = m_lifetime;
      p->m_angleStep = 36;
      p->m_alpha = 0;
      p->m_alphaMax = 128;
      p->m_alphaSpeed = 128.0f / 6;
      p->m_fadeOutFrame = p->m_lifetime - 6;
      p->m_innerRadius = p->m_topRadius = r.size;
      p->m_yawSpeed = r.turn;
      p->m_height = r.height;
      Texture(p, "effect\\ring_blue.tga");
    }
  }
  if (m_frame % 14 == 0) LaunchPortalRing(*this);
  return true;
}

namespace {

// A sight flame circling the owner at the angle a, and (with a shadow) its
// shadow on the ground; alpha is the flame's start.
void LaunchOrbitingFlame(CTolvEffect& e, int a, float alpha, bool shadow) {
  const float s = GetSinDeg(a), c = GetCosDeg(a);
  CEffectPrim* p = Launch(e, 5);
  p->m_ownerOffset = C3dVector(15 * s, -20, -15 * c);
  p->m_lifetime = 20;
  p->m_velAccel.y = 0.1f;
  p->m_frameDelay = 3;
  p->m_size = 2.5f;
  p->m_sizeSpeed = -0.1f;
  p->m_alpha = alpha;
  p->m_alphaSpeed = -3;
  Sprite(p, "Sight");
  if (!shadow) return;
  p = Launch(e, 5);
  p->m_ownerOffset = C3dVector(15 * s, 0, -15 * c);
  p->m_lifetime = 20;
  p->m_frameDelay = 2;
  p->m_size = 1.5f;
  p->m_sizeSpeed = -0.06f;
  p->m_alpha = 120;
  p->m_alphaSpeed = -1;
  SpriteFiles(p, "Shadow.spr", "Shadow.act");
}

}  // namespace

// The sight: flames circle the owner, one every other frame, each with its
// shadow.
bool CTolvEffect::Script22(const TolvScriptArgs&) {
  FollowOwner();
  Anchor(*this);
  if (m_frame % 2 == 0) LaunchOrbitingFlame(*this, -5 * m_frame, 150, true);
  return true;
}

// The same flames fainter and without shadows.
bool CTolvEffect::Script601(const TolvScriptArgs&) {
  FollowOwner();
  Anchor(*this);
  if (m_frame % 2 == 0) LaunchOrbitingFlame(*this, -5 * m_frame, 50, false);
  return true;
}

// A circle of particles round the owner, every third frame, with shadows.
bool CTolvEffect::Script33(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame % 3 != 0) return true;
  const int a = prim::Trunc(static_cast<float>(m_frame) / 1.3f) * -5;
  const float s = GetSinDeg(a), c = GetCosDeg(a);
  CEffectPrim* p = Launch(*this, 5);
  p->m_ownerOffset = C3dVector(15 * s, -10, -15 * c);
  p->m_lifetime = 25;
  p->m_size = 3, p->m_sizeSpeed = -0.1f;
  p->m_alpha = 250, p->m_alphaSpeed = -3;
  p->m_fadeOutFrame = 19;
  Sprite(p, "particle2");
  p = Launch(*this, 5);
  p->m_ownerOffset = C3dVector(15 * s, 0, -15 * c);
  p->m_lifetime = 25;
  p->m_frameDelay = 2;
  p->m_size = 1.5f, p->m_sizeSpeed = -0.06f;
  p->m_alpha = 150, p->m_alphaSpeed = -2.5f;
  p->m_fadeOutFrame = 19;
  SpriteFiles(p, "Shadow.spr", "Shadow.act");
  return true;
}

// The steal: ten sparks thrown out and up.
bool CTolvEffect::Script18(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_Steal.wav");
  for (int i = 0; i < 10; ++i) {
    CEffectPrim* p = Launch(*this, 6);
    p->m_lifetime = m_lifetime;
    const float life = p->m_lifetime > 0 ? Life(p) : 1.0f;
    const float yaw = static_cast<float>(R(360));
    YawPitch(p->m_matrix, yaw, static_cast<float>(R(100) - 50));
    p->m_drift = Along(p->m_matrix, 0, 0, static_cast<float>(R(4, 4)));
    p->m_ownerOffset = p->m_drift + C3dVector(0, -10, 0);
    Yaw(p->m_matrix, yaw);
    p->m_speed = RF(50, 50, 100);
    p->m_accel = -p->m_speed / life / 2;
    p->m_riseSpeed = -RF(90, 60, 100);
    p->m_riseAccel = -2 * p->m_riseSpeed / life;
    p->m_size = RF(100, 100, 100);
    p->m_sizeSpeed = -p->m_size / life;
    p->m_fadeOutFrame = FadeLess(p, 3);
    Sprite(p, "particle7");
  }
  return true;
}

// A yellow ring every 20 frames and sparks circling up every other frame.
bool CTolvEffect::Script8(const TolvScriptArgs&) {
  if (m_frame % 20 == 0) {
    CEffectPrim* p = Launch(*this, 12);
    p->m_lifetime = m_lifetime;
    p->m_renderFlags |= 0x200;
    p->m_radius = 2;
    p->m_angleStep = 22.5f;
    p->m_innerRadius = 10;
    p->m_pitch = 90;
    p->m_radiusSpeed = 1.25f;
    p->m_radiusAccel = p->m_lifetime > 0 ? -1.25f / Life(p) / 2 : 0;
    p->m_alpha = 200;
    p->m_fadeOutFrame = FadeLess(p, 2);
    p->InitParts();
    Texture(p, "EFFECT\\RING_YELLOW.TGA");
  }
  if (m_frame % 2 == 0) {
    CEffectPrim* p = Launch(*this, 7);
    p->m_lifetime = 40;
    const float d = static_cast<float>(R(200) / 100);
    p->m_radius = 1 + 0.7f * d;
    p->m_yaw = static_cast<float>(R(360));
    p->m_yawSpeed = 3 + 3 * d;
    p->m_riseSpeed = static_cast<float>(60 - R(240)) / 100;
    p->m_riseAccel = -p->m_riseSpeed / 80;
    Yaw(p->m_matrix, p->m_yaw);
    p->m_ownerOffset = Along(p->m_matrix, 0, 0, p->m_radius);
    p->m_size = 0.2f;
    p->m_fadeOutFrame = FadeLess(p, 3);
    Sprite(p, "particle1");
  }
  return true;
}

// Chimney smoke: one to four puffs rising from the owner.
bool CTolvEffect::Script44(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int puffs = R(4, 1);
  for (int i = 0; i < puffs; ++i) LaunchSmokePuff(*this, C3dVector(0, 0, 0));
  return true;
}
