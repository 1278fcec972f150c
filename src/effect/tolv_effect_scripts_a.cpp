// Object-effect scripts of the first group: the sprinkled holy water, the
// coins, the rain of fire arrows and the falcon's blitz with its shared claw
// counter. Each is a timeline over the effect's frame.
#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_rows.h"
#include "effect/tolv_effect_script_kit.h"
#include "world/actor_copies.h"

using namespace tolv_kit;

namespace {

constexpr float kStrOffsetY = -80.0f;

// Claws launched by every blitz running now: two blitzes at once share them,
// so together they launch no more than the larger level allows. Reset by
// each blitz's first frame.
int g_blitzClaws = 0;

// n bolts (kind 8) from the effect to the target point, each swirled a
// quarter turn further; the drift and its axis are the bolt's forward unit
// vector.
bool LaunchTargetBolts(CTolvEffect& e, int n, int red, int green, int blue) {
  if (e.m_frame != 0) return true;
  for (int i = 0; i < n; ++i) {
    CEffectPrim* p = Launch(e, 8);
    p->m_ownerOffset = C3dVector(0, -10, 0);
    p->m_radius = p->GetDistance(e.m_target.x, e.m_target.z);
    p->SetDirectionTo(e.m_target.x, e.m_target.z);
    SetUpSwirlBolt(p, i * 90 - 90);
    p->m_red = red, p->m_green = green, p->m_blue = blue;
    p->m_size = 1.7f;
    p->m_partCount = 7;
    Sprite(p, "particle1");
  }
  return true;
}

// A particle sprite drifting up from a random spot near the owner (the
// poison and detoxication particles).
void LaunchPoisonParticle(CTolvEffect& e, const RandRange& speed, const RandRange& scale, const char* sprite) {
  CEffectPrim* p = Launch(e, 5);
  p->m_lifetime = 40;
  p->m_alpha = 0;
  Yaw(p->m_matrix, static_cast<float>(R(360)));
  p->m_ownerOffset = Along(p->m_matrix, 0, 0, static_cast<float>(R(6, 2)));
  p->m_matrix.MakeRotationX(DegToRad(90));
  p->m_speed = RF(speed.n, speed.from, speed.div);
  p->m_accel = p->m_speed / Life(p) * -0.5f;
  p->m_size = RF(scale.n, scale.from, scale.div);
  p->m_spinSpeed = 3;
  p->m_alphaSpeed = p->m_alphaMax / 10;
  p->m_fadeOutFrame = FadeLess(p, 5);
  Sprite(p, sprite);
}

// A fireball (kind 5) from the effect to the target point, its facing
// turned by the given degrees, crossing the distance in its 20 frames.
CEffectPrim* LaunchFireball(CTolvEffect& e, float turn) {
  CEffectPrim* p = Launch(e, 5);
  p->m_lifetime = 20;
  p->m_flags |= 0x120;
  p->m_ownerOffset = C3dVector(0, -15, 0);
  p->SetDirectionTo(e.m_target.x, e.m_target.z);
  p->m_angle = prim::Wrap360(p->m_angle + turn);
  p->m_speed = -(p->GetDistance(e.m_target.x, e.m_target.z) / Life(p));
  p->m_frameDelay = 1;
  return p;
}

struct LightWalls {
  float distance;
  float width;
  float alpha, alphaMax;
  int rise;  // frames the alpha takes to reach its maximum (0: it stays)
  const char* texture;
};

// Two pairs of walls crossed in front of the owner, standing until stopped.
bool LaunchLightWalls(CTolvEffect& e, const LightWalls& w) {
  if (e.m_frame != 0) return true;
  float a = 180 - OwnerFacing(e);
  if (a < 0) a += 360;
  e.m_lifetime = 9999;
  C3dMatrix m;
  Yaw(m, a);
  for (float s : {1.0f, -1.0f}) {
    for (int across = 0; across < 2; ++across) {
      CEffectPrim* p = Launch(e, 15);
      p->m_lifetime = 9999;
      p->m_flags = 40;
      p->m_flipInterval = 50;
      p->m_ownerOffset = across ? Along(m, w.distance * s, 0, 0) : Along(m, 0, 0, w.distance * s);
      p->m_yaw = across ? a : a + 90;
      p->m_width = w.width;
      p->m_height = 15;
      p->m_heightSpeed = 0.25f;
      p->m_alpha = w.alpha;
      p->m_alphaMax = w.alphaMax;
      if (w.rise > 0) p->m_alphaSpeed = p->m_alphaMax / static_cast<float>(w.rise);
      p->m_fadeOutFrame = p->m_lifetime - 35;
      Texture(p, w.texture);
    }
  }
  return true;
}

}  // namespace

// Drops of holy water circle the owner on frames 65..135; the effect lives
// 400 frames from the first of them.
bool CTolvEffect::Script86(const TolvScriptArgs&) {
  if (m_frame == 70) PlaySound("effect\\priest_aspersio.wav");
  if (m_frame > 60 && m_frame < 140 && m_frame % 5 == 0) {
    m_lifetime = 400;
    CEffectPrim* p = Launch(*this, 7);
    p->m_lifetime = 40;
    p->m_radius = 1.5f;
    p->m_riseSpeed = 0.19f;
    p->m_riseAccel = 0.01f;
    p->m_yaw = static_cast<float>(R(360));
    p->m_size = 1.2f;
    Yaw(p->m_matrix, p->m_yaw);
    p->m_ownerOffset = Along(p->m_matrix, 0, -30, p->m_radius);
    p->m_fadeOutFrame = 30;
    Sprite(p, "particle1");
  }
  if (m_frame == m_lifetime) return false;
  StepStrAnimation(0, kStrOffsetY, 0);
  return true;
}

// Five coins burst out at frame 20 and bounce with their sound; the effect
// ends at frame 100.
bool CTolvEffect::Script10(const TolvScriptArgs&) {
  if (m_frame == 20 && !LighterEffects()) {
    for (int i = 0; i < 5; ++i) {
      CEffectPrim* p = Launch(*this, 6);
      p->m_lifetime = R(30, 40);
      const float life = Life(p);
      p->m_yaw = static_cast<float>(R(12) * 30);
      Yaw(p->m_matrix, p->m_yaw);
      p->m_ownerOffset = Along(p->m_matrix, 0, 0, static_cast<float>(R(2, 2))) + C3dVector(0, -10, 0);
      p->m_speed = RF(50, 50, 100);
      p->m_accel = p->m_speed / life / -3.5f;
      p->m_riseSpeed = RF(100, 50, -25);
      p->m_riseAccel = -(p->m_riseSpeed / life * 4);
      p->m_size = 2;
      p->m_fadeOutFrame = FadeLess(p, 3);
      p->m_bounceSound = 1;
      p->m_frameDelay = 1;
      p->m_partCount = 2;
      Sprite(p, "\xB5\xBF\xC0\xFC");
    }
  }
  StepStrAnimation(0, kStrOffsetY, 0);
  return m_frame < 100;
}

// Fire arrows fall from frame 12, one every 10 frames for ten frames a
// level; sparks fly where they land and a ring spreads when one hits.
bool CTolvEffect::Script31(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 12) {
    PlaySound(kFireArrowWaves[R(3)]);
    m_level = TimesBounded(m_level, 10);
  }
  if (m_frame >= 12 && (m_frame - 12) % 10 == 0 && m_frame - 12 < m_level) {
    CEffectPrim* p = LaunchVolleyArrow(*this);
    p->m_width = 14;
    p->m_height = 3.5f;
    p->m_textureCount = 6;
    p->m_frameDelay = 1;
    NumberedTextures(p, "effect\\\xBA\xD2\xC8\xAD\xBB\xEC", ".tga");
    p->m_rings[0].active = 0;
  }
  if (m_frame > 0 && m_frame % 4 == 0) {
    CEffectPrim* p = Launch(*this, 5);
    p->m_lifetime = R(24, 6);
    const float life = Life(p);
    p->m_yaw = m_yaw - 20 + static_cast<float>(R(40));
    p->m_pitch = m_pitch - 10 + static_cast<float>(R(20));
    p->m_ownerOffset = m_target - m_pos;
    p->m_speed = RF(90, 60, 100);
    p->m_accel = p->m_speed / life / -1.5f;
    p->m_size = RF(30, 20, 100);
    p->m_sizeSpeed = -p->m_size / life;
    p->m_fadeOutFrame = 0;
    Sprite(p, "particle4");
  }
  if (m_phase == 1) {
    m_phase = 0;
    LaunchVolleySplash(*this, "effect\\ring_yellow.tga", false);
  }
  return true;
}

// The falcon's blitz: ten streaks along the owner's facing at frame 0, then
// claws every third frame from frame 36 while the shared counter is below
// the level.
bool CTolvEffect::Script115(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 5) PlaySound("effect\\hunter_blitzbeat_1st.wav");
  if (m_frame == 30) PlaySound("effect\\hunter_blitzbeat.wav");
  const float facing = OwnerFacing(*this);
  if (m_frame == 0) {
    g_blitzClaws = 0;
    for (int i = 0; i < 10; ++i) {
      CEffectPrim* p = Launch(*this, 16);
      p->m_lifetime = 20;
      p->m_renderFlags |= 0x200;
      p->m_yaw = facing;
      Yaw(p->m_matrix, p->m_yaw);
      p->m_step = Along(p->m_matrix, 0, 0, 15);
      p->m_offset += p->m_step;
      const float e = static_cast<float>(R(360));
      p->m_ownerOffset = C3dVector(3.5f * GetSinDeg(static_cast<int>(e)), -7, -3.5f * GetCosDeg(static_cast<int>(e)));
      p->m_speed = -1.2f;
      p->m_accel = -0.1f;
      p->m_width = RF(40, 20, 10);
      p->m_height = 0.2f;
      p->m_widthSpeed = 0.1f;
      p->m_widthAccel = -0.01f;
      p->m_alpha = 0;
      p->m_alphaMax = 250;
      p->m_changeFrame = 10;
      p->m_change0 = -0.3f;
      p->m_change1 = 0.001f;
      p->m_alphaSpeed = p->m_alphaMax * 0.5f;
      p->m_fadeOutFrame = p->m_lifetime - 2;
      Texture(p, "effect\\ac_center2.tga");
    }
  }
  if (m_frame >= 36 && m_frame % 3 == 0 && g_blitzClaws < m_level) {
    CEffectPrim* p = Launch(*this, 13);
    p->m_lifetime = 12;
    p->m_yaw = facing;
    p->m_pitch = -90;
    YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
    p->m_offset += Along(p->m_matrix, 0, -2, 1);
    p->m_ownerOffset.x = static_cast<float>((R(10) + 1) / 5);
    p->m_ownerOffset.y = static_cast<float>((R(20) + 1) / 2 - 12);
    p->m_ownerOffset.z = 0;
    p->m_speed = 0.4f;
    p->m_accel = p->m_speed / Life(p) * -0.5f;
    p->m_topRadius = 1.5f;
    p->m_innerRadius = 0.5f;
    p->m_height = 3.5f;
    p->m_fadeOutFrame = FadeLess(p, 2);
    Texture(p, "effect\\magic_green.tga");
    ++g_blitzClaws;
  }
  return true;
}

// Holy water drawn from a font, over the owner.
bool CTolvEffect::Script39(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_Aqua.wav");
  CEffectPrim* p = Launch(*this, 5);
  p->m_lifetime = m_lifetime;
  p->m_ownerOffset.y = -20;
  p->m_frameDelay = 2;
  p->m_loopFrames = false;
  Sprite(p, "\xBC\xBA\xBC\xF6\xB6\xDF\xB1\xE2");
  return true;
}

// A festive sprite whose size and frame delay come from message 46; values
// that are not positive (NaN among them) are raised to 1 and kept so.
bool CTolvEffect::Script165(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* p = Launch(*this, 5);
  p->m_flags |= 0x200;
  p->m_lifetime = 125;
  p->m_ownerOffset.y = -10;
  const float delay = CorrectAuxValues(*this);
  p->m_frameDelay = prim::Trunc(delay);
  p->SetSpr(TOLV_FX_DIR "\xC5\xA9\xB8\xAE\xBD\xBA\xB8\xB6\xBD\xBA.spr");
  p->SetAct(TOLV_FX_DIR "\xC5\xA9\xB8\xAE\xBD\xBA\xB8\xB6\xBD\xBA.act");
  const int r = R(10);
  p->m_size = r % 3 == 1 ? 0.01f : 1.0f;
  p->SetAction(r / 2, 1, 1);
  p->InitParts();
  return true;
}

// A flat burst left on the ground.
bool CTolvEffect::Script63(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  CEffectPrim* p = Launch(*this, 14);
  p->m_lifetime = 250;
  p->m_radius = 13.5f;
  p->m_ownerOffset.y = -10;
  p->m_yaw = 2;
  p->m_alpha = 100;
  Texture(p, "effect\\\xB4\xEB\xC6\xF8\xB9\xDF.tga");
  return true;
}

// The blessing: a blue glow ring, the blessing sprite four times and
// particles rising around the owner every fourth frame.
bool CTolvEffect::Script42(const TolvScriptArgs&) {
  FollowOwner();
  const int f = m_frame;
  if (f == 0) {
    PlaySound("effect\\EF_Blessing.wav");
    CEffectPrim* p = Launch(*this, 12);
    p->m_lifetime = m_lifetime;
    p->m_flags |= 1;
    p->m_renderFlags |= 0x200;
    p->m_radius = 10;
    p->m_pitch = 90;
    p->m_red = 32, p->m_green = 176, p->m_blue = 232;
    p->m_alpha = 0;
    p->m_alphaMax = 100;
    p->m_alphaSpeed = p->m_alphaMax / 30;
    p->m_fadeOutFrame = p->m_lifetime - 30;
    Texture(p, "effect\\alpha_down.tga");
  }
  if (f == 0 || f == 3 || f == 6 || f == 9) {
    CEffectPrim* p = Launch(*this, 5);
    p->m_lifetime = m_lifetime;
    p->m_frameDelay = 2;
    p->m_alpha = static_cast<float>(200 - 6 * f);
    p->m_ownerOffset = C3dVector(0, -25, 0);
    Sprite(p, "\xC3\xE0\xBA\xB9");
  }
  if (f % 4 == 0) {
    CEffectPrim* p = Launch(*this, 5);
    p->m_lifetime = 80;
    p->m_flags |= CEffectPrim::kFlagAlphaBounce;
    Yaw(p->m_matrix, static_cast<float>(R(360)));
    p->m_ownerOffset = Along(p->m_matrix, 0, -25, static_cast<float>(R(7, 2)));
    p->m_matrix.MakeRotationX(DegToRad(-90));
    p->m_speed = RF(20, 20, 100);
    p->m_accel = p->m_speed / Life(p) * -0.5f;
    p->m_alpha = 0;
    p->m_size = 0.5f;
    p->m_fadeOutFrame = FadeLess(p, 5);
    p->m_alphaSpeed = p->m_alphaMax / 10;
    Sprite(p, "particle6");
  }
  return true;
}

// Bolts thrown from the owner to the target point, fanned by a quarter turn
// each; a.n[0] of them in red (216), or three in blue (217).
bool CTolvEffect::Script216(const TolvScriptArgs& a) { return LaunchTargetBolts(*this, a.n[0], 250, 100, 100); }
bool CTolvEffect::Script217(const TolvScriptArgs&) { return LaunchTargetBolts(*this, 3, 100, 100, 250); }

// Two crossed walls of light in front of the owner (137 green, 114 violet
// and wider).
bool CTolvEffect::Script137(const TolvScriptArgs&) {
  return LaunchLightWalls(*this, {2.5f, 2.5f, 180, 254, 0, "effect\\magic_green.tga"});
}
bool CTolvEffect::Script114(const TolvScriptArgs&) {
  return LaunchLightWalls(*this, {5.0f, 5.0f, 0, 180, 6, "effect\\magic_violet.tga"});
}

// Two rings turned toward the owner's front, the second five frames later,
// and a spreading ground ring.
bool CTolvEffect::Script73(const TolvScriptArgs&) {
  const int f = m_frame;
  if (f == 0 || f == 5) {
    CEffectPrim* p = Launch(*this, 13);
    p->m_lifetime = 20 - f;
    p->m_yaw = prim::Wrap360(180 - OwnerFacing(*this)) + static_cast<float>(20 * f);
    YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
    p->m_topRadius = 8, p->m_topRadiusSpeed = 0.5f, p->m_topRadiusAccel = -0.03f;
    p->m_innerRadius = 3, p->m_innerRadiusSpeed = 0.5f, p->m_innerRadiusAccel = -0.03f;
    p->m_height = 3.5f;
    p->m_alpha = static_cast<float>(240 - 7 * f);
    p->m_fadeOutFrame = FadeLess(p, 2);
    Texture(p, "effect\\ring_blue.tga");
  }
  if (f == 0) {
    CEffectPrim* p = Launch(*this, 12);
    p->m_lifetime = 50;
    p->m_renderFlags |= 0x200;
    p->m_pitch = 90;
    p->m_radius = 8, p->m_radiusSpeed = 0.7f, p->m_radiusAccel = -(0.7f / 30);
    p->m_innerRadius = 5;
    p->m_changeFrame = 20;
    p->m_change0 = 0.08f;
    p->m_change1 = 0;
    p->m_alpha = 45;
    p->m_fadeOutFrame = 35;
    Texture(p, "effect\\ring_yellow.tga");
  }
  return true;
}

// The magnum break: a yellow ring and a burst at frames 7 and 20; the
// effect ends after frame 299 at the latest.
bool CTolvEffect::Script170(const TolvScriptArgs&) {
  if (m_frame == 7 || m_frame == 20) {
    PlaySound("effect\\EF_MagnumBreak.wav");
    CEffectPrim* p = Launch(*this, 12);
    p->m_lifetime = 20;
    p->m_renderFlags |= 0x200;
    p->m_alphaMax = 180;
    p->m_pitch = 90;
    p->m_radiusSpeed = 1.75f;
    p->m_radiusAccel = p->m_radiusSpeed / Life(p) * -0.5f;
    p->m_innerRadius = 5;
    p->m_alpha = 0;
    p->m_alphaSpeed = p->m_alphaMax / 15;
    p->m_fadeOutFrame = p->m_lifetime - 15;
    Texture(p, "effect\\ring_yellow.tga");
    p = Launch(*this, 14);
    p->m_lifetime = 20;
    p->m_radiusSpeed = 1.35f;
    p->m_radiusAccel = p->m_radiusSpeed / Life(p) * -0.5f;
    p->m_yawSpeed = 3;
    p->m_alpha = 0;
    p->m_alphaMax = 240;
    p->m_alphaSpeed = p->m_alphaMax / 7;
    p->m_fadeOutFrame = p->m_lifetime - 15;
    Texture(p, "effect\\\xB4\xEB\xC6\xF8\xB9\xDF.tga");
  }
  if (m_frame > 299) return false;
  StepStrAnimation(0, kStrOffsetY, 0);
  return true;
}

// Cloaking: the owner is drawn faint while the effect lasts.
bool CTolvEffect::Script120(const TolvScriptArgs&) {
  if (m_frame == 0) PlaySound("effect\\assasin_cloaking.wav");
  if (m_owner) m_owner->SetArgb(50, -1, -1, -1);
  return true;
}

// A curse sign turning over the owner's head.
bool CTolvEffect::Script196(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  CEffectPrim* p = Launch(*this, 15);
  p->m_lifetime = 9999;
  p->m_yaw = 0;
  p->m_yawSpeed = 4.5f;
  p->m_ownerOffset.y = -30;
  p->m_width = 4;
  p->m_height = 4;
  Texture(p, "effect\\curse.bmp");
  return true;
}

// A dark breath in red (green and blue taken out).
bool CTolvEffect::Script212(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  CEffectPrim* p = Launch(*this, 5);
  p->m_lifetime = 65;
  p->m_renderFlags |= 0x200;
  p->m_ownerOffset.y = -20;
  p->m_size = 0.8f;
  p->m_frameDelay = 1;
  p->m_green = 0;
  p->m_blue = 0;
  p->m_fadeOutFrame = 60;
  Sprite(p, "DarkBreath");
  return true;
}

// Ice shards burst around the owner's head and two puffs of smoke rise.
bool CTolvEffect::Script51(const TolvScriptArgs&) {
  Anchor(*this);
  const int f = m_frame;
  if (f == 0) {
    for (int i = 0; i < 9; ++i) {
      const int a = 40 * i;
      CEffectPrim* p = Launch(*this, 2);
      p->m_lifetime = 15;
      p->m_spin = p->m_yaw = static_cast<float>(a - 15 + R(60));
      float base;
      if (i % 3 == 0) {
        p->m_height = static_cast<float>(R(10, 100));
        p->m_width = 10;
        base = 12.8f;
      } else {
        p->m_height = static_cast<float>(R(5, 45));
        p->m_width = 4;
        base = 4.8f;
      }
      p->m_speed = static_cast<float>(prim::Trunc(RF(45, 0, 10) + base));
      p->m_accel = -(p->m_speed / Life(p)) / 1.5f;
      const float t = static_cast<float>(R(5));
      p->m_ownerOffset = C3dVector(GetSinDeg(a) * t, -GetCosDeg(a) * t - 20, 0);
      YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
      p->m_matrix2 = p->m_matrix;
      p->m_interval = 20;
      p->m_alpha = 200;
      p->m_fadeOutFrame = p->m_lifetime - 10;
      Texture(p, "effect\\ice.tga");
    }
  }
  if (f == 0 || f == 7) {
    CEffectPrim* p = Launch(*this, 0);
    p->m_lifetime = 25;
    p->m_speed = 0.85f;
    p->m_yaw = static_cast<float>(R(40) - 20);
    p->m_width = 1, p->m_height = 1;
    p->m_heightSpeed = 6, p->m_widthSpeed = 6;
    p->m_changeFrame = 10;
    p->m_change3 = 0.5f;
    p->m_change4 = 0.5f;
    p->m_fadeOutFrame = FadeLess(p, 3);
    Texture(p, "effect\\smoke.tga");
    p->m_rings[0].active = 0;
  }
  return true;
}

// A slow sparkle circling high over the owner, renewed every 130 frames.
bool CTolvEffect::Script71(const TolvScriptArgs&) {
  if (m_frame % 130 != 0) return true;
  m_lifetime = 200;
  CEffectPrim* p = Launch(*this, 7);
  p->m_lifetime = 300;
  p->m_radius = 0.1f;
  p->m_radiusSpeed = 0.2f;
  p->m_riseSpeed = 0.1f;
  p->m_riseAccel = 0.005f;
  p->m_yaw = 2;
  p->m_yawSpeed = 15;
  p->m_yawAccel = -0.01f;
  p->m_size = 1.2f;
  Yaw(p->m_matrix, 2);
  p->m_ownerOffset = Along(p->m_matrix, 0, -30, p->m_radius);
  Sprite(p, "particle1");
  return true;
}

// A slowing sign over the head and sparks rising every other frame.
bool CTolvEffect::Script38(const TolvScriptArgs&) {
  Anchor(*this);
  FollowOwner();
  if (m_frame == 0) {
    PlaySound("effect\\EF_DecAgility.wav");
    CEffectPrim* p = Launch(*this, 0);
    p->m_lifetime = m_lifetime;
    p->m_ownerOffset.y = -80;
    p->m_yaw = 180;
    p->m_speed = 1.0f;
    p->m_accel = -(p->m_speed / Life(p));
    p->m_width = 40, p->m_height = 10;
    p->m_alpha = 0, p->m_alphaMax = 200, p->m_alphaSpeed = p->m_alphaMax / 15;
    p->m_fadeOutFrame = p->m_lifetime - 15;
    Texture(p, "effect\\slow.bmp");
    p->m_rings[0].active = 0;
  }
  if (m_frame % 2 == 0) {
    CEffectPrim* p = Launch(*this, 16);
    p->m_lifetime = 50;
    Yaw(p->m_matrix, static_cast<float>(R(360)));
    p->m_ownerOffset = Along(p->m_matrix, 0, 0, static_cast<float>(R(7, 2)));
    p->m_ownerOffset.y -= 20;
    p->m_matrix.MakeRotationX(DegToRad(-90));
    p->m_accel = 0.015f;
    p->m_width = RF(60, 30, 10);
    p->m_height = 0.18f;
    p->m_alpha = 0, p->m_alphaMax = 200, p->m_alphaSpeed = p->m_alphaMax / 20;
    p->m_fadeOutFrame = p->m_lifetime - 20;
    Texture(p, "effect\\ac_center2.tga");
    p->m_rings[0].active = 0;
  }
  return true;
}

// A rising ring of light whose sound and colour depend on the kind.
bool CTolvEffect::Script119(const TolvScriptArgs& a) {
  const int kind = a.n[0];
  if (m_frame != 0) return true;
  static constexpr const char* kWaves[] = {"effect\\hunter_detecting.wav",  nullptr,
                                           "effect\\priest_benedictio.wav", nullptr,
                                           "effect\\cru_grand cross.wav",   "effect\\ANALYZE.wav"};
  if (kind >= 0 && kind < 6 && kWaves[kind]) PlaySound(kWaves[kind]);
  CEffectPrim* p = Launch(*this, 15);
  p->m_lifetime = 57;
  p->m_widthSpeed = p->m_heightSpeed = 1.5f;
  p->m_widthAccel = p->m_heightAccel = 1.5f / 14;
  p->m_spin = 90;
  p->m_step.y = -0.5f;
  const bool quick = kind == 3 || kind == 6;
  p->m_changeFrame = quick ? 10 : 17;
  p->m_fadeOutFrame = quick ? 30 : 40;
  struct Rgb {
    int kind, r, g, b;
  };
  static constexpr Rgb kColours[] = {
      {4, 255, 140, 140}, {5, 210, 250, 210}, {6, 10, 10, 10}, {7, 250, 210, 140}, {8, 140, 255, 140}};
  for (const Rgb& c : kColours)
    if (c.kind == kind) p->m_red = c.r, p->m_green = c.g, p->m_blue = c.b;
  p->m_change2 = 0.1f / 30;
  p->m_change3 = 0.1f;
  p->m_change4 = 0.1f;
  p->m_change5 = 0.1f / 30;
  p->m_ownerOffset.y = -5;
  Texture(p, "effect\\fashasha.tga");
  return true;
}

// Detoxication: particles drift up around the owner.
bool CTolvEffect::Script21(const TolvScriptArgs&) {
  if (m_frame == 0) PlaySound("effect\\EF_Detoxication.wav");
  if (m_frame % (LighterEffects() ? 15 : 5) == 0) LaunchPoisonParticle(*this, {30, 30}, {50, 40, 100}, "particle2");
  return true;
}

// Chimney smoke rising toward the target.
bool CTolvEffect::Script373(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 0) LaunchSmokePuff(*this, m_target);
  return true;
}

// Spikes of stone (kind 0) or ice (kind 2) burst from the ground with a quake:
// one large spike, then six smaller ones fanned around it.
bool CTolvEffect::Script79(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  const bool ice = a.n[0] == 2;
  if (ice)
    PlaySound(kIceArrowWaves[R(3)]);
  else
    PlaySound("effect\\wizard_earthspike.wav");
  const char* texture = ice ? "effect\\ice.tga" : "effect\\stone.bmp";
  tolv_rows::SendQuakeWithStrength();
  CEffectPrim* p = Launch(*this, 9);
  p->m_lifetime = 240;
  p->m_flags |= 1 | 2;
  p->m_ownerOffset = C3dVector(0, 10, 0);
  p->m_size = RF(50, 300, 100);
  p->m_height = 18;
  p->m_yaw = static_cast<float>(R(360));
  p->m_pitch = static_cast<float>(R(20, 80));
  YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
  p->m_matrix2 = p->m_matrix;
  p->m_speed = 1.0f;
  p->m_accel = 0.01f;
  p->m_alpha = 250;
  p->m_interval = 15;
  p->m_changeFrame = 12;
  p->m_change0 = -1.2f;
  p->m_change1 = 0;
  p->m_fadeOutFrame = p->m_lifetime - 10;
  Texture(p, texture);
  for (int o = 60; o <= 360; o += 60) {
    CEffectPrim* q = Launch(*this, 9);
    q->m_lifetime = 240;
    q->m_flags |= 1;
    const int d = R(360);
    q->m_ownerOffset = C3dVector(3.5f * GetSinDeg(d), 20, -3.5f * GetCosDeg(d));
    q->m_size = RF(100, 400, 100);
    q->m_height = 20;
    q->m_yaw = static_cast<float>(std::min(360, o - 60 + R(o)));
    q->m_pitch = 100;
    YawPitch(q->m_matrix, q->m_yaw, q->m_pitch);
    q->m_matrix2 = q->m_matrix;
    q->m_speed = 1.5f;
    q->m_accel = 0;
    q->m_alpha = 250;
    q->m_interval = 2;
    q->m_fadeOutFrame = q->m_lifetime - 10;
    Texture(q, texture);
  }
  return true;
}

// A wall of three blocks that stands until stopped (a.tex the blocks'
// picture: stone for 732, ice for 74).
bool CTolvEffect::Script732(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  PlaySound("effect\\wizard_icewall.wav");
  m_lifetime = 9999;
  for (int i = -2; i <= 2; i += 2) {
    CEffectPrim* p = Launch(*this, 9);
    p->m_lifetime = 9999;
    p->m_flags |= 1;
    const int d = R(360);
    p->m_ownerOffset = C3dVector(0, 30, static_cast<float>(-i) * GetCosDeg(d));
    p->m_size = 2.5f;
    p->m_height = RF(100, 300, 10);
    p->m_yaw = static_cast<float>(R(360));
    p->m_pitch = static_cast<float>(R(6, 87));
    p->m_interval = 20;
    p->m_alpha = 200;
    YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
    p->m_matrix2 = p->m_matrix;
    p->m_speed = 3.0f;
    p->m_accel = p->m_speed / 40 * -2;
    p->m_fadeOutFrame = p->m_lifetime - 10;
    Texture(p, a.tex ? a.tex : "effect\\stone.bmp");
  }
  return true;
}

// The poison enchantment: its sound six times and small particles every
// third frame.
bool CTolvEffect::Script493(const TolvScriptArgs&) {
  const int f = m_frame;
  if (f == 0 || f == 5 || f == 11 || f == 18 || f == 26 || f == 40) PlaySound("effect\\assasin_enchantpoison.wav");
  if (f % 3 == 0) LaunchPoisonParticle(*this, {50, 30}, {20, 20, 100}, "particle3");
  return true;
}

// Poison particles: variant 0 with its two sounds and a particle every fifth
// frame, variant 1 smaller ones every ninth.
bool CTolvEffect::Script20(const TolvScriptArgs& a) {
  const int variant = a.n[0];
  if (variant == 0 && m_frame == 0) {
    PlaySound("effect\\assasin_enchantpoison.wav");
    PlaySound("effect\\EF_PoisonAttack.wav");
  }
  const int every = variant == 1 ? 9 : 5;
  if (m_frame % every != 0) return true;
  LaunchPoisonParticle(*this, {30, 30}, {50, 40, variant == 1 ? 170.0f : 100.0f}, "particle3");
  return true;
}

// Endure: a large shrinking sign and fifty frames of rays closing in.
bool CTolvEffect::Script11(const TolvScriptArgs&) {
  Anchor(*this);
  if (m_frame == 0) {
    PlaySound("effect\\EF_Endure.wav");
    CEffectPrim* p = Launch(*this, 0);
    p->m_lifetime = m_lifetime;
    p->m_flags |= 2;
    p->m_ownerOffset.y = -20;
    p->m_width = p->m_height = 150;
    p->m_widthSpeed = p->m_heightSpeed = -5;
    p->m_interval = p->m_lifetime - 35;
    // An interval of 0 would divide by zero: a lifetime of 35 keeps the speed.
    const float interval = p->m_interval != 0 ? static_cast<float>(p->m_interval) : 1.0f;
    p->m_widthAccel = -(p->m_widthSpeed / interval);
    p->m_heightAccel = -(p->m_heightSpeed / interval);
    p->m_alpha = 0, p->m_alphaSpeed = p->m_alphaMax / 20;
    p->m_fadeOutFrame = FadeLess(p, 3);
    Texture(p, "effect\\endure.tga");
    p->m_rings[0].active = 0;
  }
  if (m_frame < 50) {
    CEffectPrim* p = Launch(*this, 0);
    p->m_lifetime = 40;
    const int a = R(360);
    p->m_spin = p->m_yaw = static_cast<float>(a);
    p->m_speed = -4;
    p->m_accel = -(p->m_speed / Life(p));
    p->m_width = RF(100, 60, 100);
    p->m_height = static_cast<float>(R(20, 30));
    p->m_alpha = 0, p->m_alphaSpeed = p->m_alphaMax / 20;
    p->m_fadeOutFrame = FadeLess(p, 3);
    const float t = static_cast<float>(R(40, 100));
    p->m_ownerOffset = C3dVector(GetSinDeg(a) * t, -GetCosDeg(a) * t - 20, 0);
    Texture(p, "effect\\alpha_down.tga");
    p->m_rings[0].active = 0;
  }
  return true;
}

// A yellow ground ring, a growing glow and sparks rising every fifth frame.
bool CTolvEffect::Script9(const TolvScriptArgs&) {
  if (m_frame == 0) {
    CEffectPrim* p = Launch(*this, 12);
    p->m_lifetime = m_lifetime;
    p->m_angleStep = 22.5f;
    p->m_size = 7;
    p->m_pitch = 90;
    p->m_matrix.MakeRotationX(DegToRad(90));
    p->m_alpha = 128;
    p->m_fadeOutFrame = FadeLess(p, 3);
    Texture(p, "effect\\ring_yellow.tga");
    p = Launch(*this, 13);
    p->m_lifetime = m_lifetime;
    p->m_topRadius = 6, p->m_innerRadius = 6;
    p->m_heightSpeed = 2;
    p->m_heightAccel = p->m_heightSpeed / Life(p) / -1.5f;
    p->m_heightMax = 50;
    p->m_alpha = 128;
    p->m_fadeOutFrame = FadeLess(p, 3);
    Texture(p, "effect\\alpha_down.tga");
  }
  if (m_frame % (LighterEffects() ? 15 : 5) == 0) {
    CEffectPrim* p = Launch(*this, 16);
    p->m_lifetime = 50;
    Yaw(p->m_matrix, static_cast<float>(R(360)));
    p->m_ownerOffset = Along(p->m_matrix, 0, 0, static_cast<float>(R(5, 2)));
    p->m_matrix.MakeRotationX(DegToRad(90));
    p->m_speed = 2;
    p->m_width = 7;
    p->m_height = 0.25f;
    Texture(p, "effect\\alpha_down.tga");
    p->m_rings[0].active = 0;
  }
  return true;
}

// Two blue rings turning against each other.
bool CTolvEffect::Script6(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  CEffectPrim* p = Launch(*this, 13);
  p->m_lifetime = 55;
  p->m_accel = -0.00007f;
  p->m_yawSpeed = -10;
  p->m_topRadius = 6, p->m_topRadiusSpeed = 0.08f;
  p->m_innerRadius = 5;
  p->m_height = 6.5f, p->m_heightSpeed = -0.1f;
  p->m_alpha = 5, p->m_alphaMax = 245, p->m_alphaSpeed = 10;
  p->m_fadeOutFrame = FadeLess(p, 5);
  Texture(p, "effect\\ring_blue.tga");
  p = Launch(*this, 13);
  p->m_lifetime = 55;
  p->m_angleStep = 45;
  p->m_yawSpeed = 10;
  p->m_topRadius = 4.5f, p->m_innerRadius = 4.5f;
  p->m_heightSpeed = 2.5f;
  p->m_heightAccel = p->m_heightSpeed / Life(p) * -2;
  p->m_alpha = 160;
  p->m_fadeOutFrame = FadeLess(p, 3);
  Texture(p, "effect\\ring_blue.tga");
  return true;
}

// The heal: a glow column and, unless effects are lighter, sparkles.
bool CTolvEffect::Script7(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 0) {
    m_lifetime = 100;
    CEffectPrim* p = Launch(*this, 13);
    p->m_lifetime = 100;
    p->m_topRadius = 4.5f, p->m_innerRadius = 4.5f;
    p->m_height = 35;
    p->m_alpha = 0, p->m_alphaMax = 90, p->m_alphaSpeed = p->m_alphaMax / 30;
    p->m_fadeOutFrame = p->m_lifetime - 20;
    Texture(p, "effect\\alpha_down.tga");
    PlaySound("_heal_effect.wav");
  }
  if (!LighterEffects() && m_frame % 9 == 0) {
    CEffectPrim* p = Launch(*this, 7);
    p->m_lifetime = 50;
    p->m_radius = 3;
    p->m_yaw = static_cast<float>(R(360));
    p->m_riseSpeed = -1.2f;
    p->m_riseAccel = p->m_riseSpeed / Life(p) / -1.5f;
    Yaw(p->m_matrix, p->m_yaw);
    p->m_ownerOffset = Along(p->m_matrix, 0, 0, p->m_radius);
    p->m_size = 0.55f;
    p->m_fadeOutFrame = FadeLess(p, 3);
    Sprite(p, "particle1");
  }
  return true;
}

// A glowing seed sprouting on the ground.
bool CTolvEffect::Script118(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  PlaySound("effect\\wizard_fire_ivy.wav");
  CEffectPrim* p = Launch(*this, 15);
  p->m_lifetime = m_lifetime;
  p->m_flags = 0x140;
  p->m_renderFlags |= 2;
  p->m_width = p->m_height = 3.5f;
  if (p->m_lifetime > 0) p->m_step.y = -(25.0f / Life(p));
  p->m_ownerOffset.y = -5;
  Texture(p, "effect\\fire_ivy.bmp");
  return true;
}

// Three batches of fireballs toward the target, each turned a little and
// tinted its own way, fading along the batch.
bool CTolvEffect::Script751(const TolvScriptArgs&) {
  const int f = m_frame;
  if (f == 5) PlaySoundAtListener("effect\\EF_FireBall.wav");
  const int batch = f / 6;
  if (f > 15 || f % 6 > 3) return true;
  static constexpr int kColours[3][3] = {{155, 155, 255}, {155, 255, 155}, {255, 155, 155}};
  static constexpr float kTurns[3] = {0, -5, 5};
  CEffectPrim* p = LaunchFireball(*this, kTurns[batch]);
  p->m_red = kColours[batch][0], p->m_green = kColours[batch][1], p->m_blue = kColours[batch][2];
  p->m_size = 1;
  p->m_alpha = static_cast<float>(200 + 240 * batch - 40 * f);
  Sprite(p, "fireball");
  return true;
}

// Four fireballs at the target, the last three golden and fainter.
bool CTolvEffect::Script24(const TolvScriptArgs&) {
  const int f = m_frame;
  if (f != 20 && f != 24 && f != 28 && f != 32) return true;
  PlaySound("effect\\EF_FireBall.wav");
  CEffectPrim* p = LaunchFireball(*this, 0);
  p->m_size = 1.3f;
  if (f != 20) {
    p->m_red = 246, p->m_green = 199, p->m_blue = 76;
    p->m_alpha = static_cast<float>(180 - 50 * (f - 24) / 4);
  }
  Sprite(p, "fireball");
  return true;
}

// Motes wandering around the owner, brightening at frame 40 and fading from
// frame 100.
bool CTolvEffect::Script45(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  m_lifetime = 140;
  CEffectPrim* p = Launch(*this, 5);
  p->m_flags |= CEffectPrim::kFlagRandomTurns | CEffectPrim::kFlagAlphaBounce;
  p->m_lifetime = 140;
  p->m_speed = RF(35, 15, 100);
  p->m_yaw = static_cast<float>(R(360));
  p->m_pitch = static_cast<float>(R(360));
  YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
  p->m_ownerOffset = Along(p->m_matrix, 0, 0, static_cast<float>(R(13, 2))) + C3dVector(0, -10, 0);
  p->m_interval = R(25, 5);
  p->m_size = RF(70, 30, 100);
  p->m_alpha = 0;
  p->m_alphaMax = 80;
  p->m_alphaSpeed = p->m_alphaMax / 1.5f;
  SetGlowAlphaKeys(p);
  Sprite(p, "particle1");
  return true;
}

// The owner turns yellow and leaves copies of itself on its way from the
// target point, every fifth frame one half-way closer.
bool CTolvEffect::Script1081(const TolvScriptArgs&) {
  CRenderObject* owner = OwnerObject();
  if (!owner) return true;
  owner->SetArgb(-1, 200, 200, 0);
  const C3dVector d = owner->m_pos - m_target;
  if (m_frame % 5 != 0) return true;
  auto* pc = dynamic_cast<CPc*>(owner);
  CWorld* world = EffectWorld();
  if (pc && world) {
    auto* copy = new CHalluPC(*pc);
    copy->m_pos = m_target;
    copy->SendMsg(this, 0, 200, 200, 0, 0);
    world->AddGameObject(copy);
  }
  m_target = m_target + d * 0.5f;
  return true;
}
