// Object-effect scripts of the third group that light, ring and shower their
// owner: sand storms, water rings, stone curses, lock-on marks, spears and
// the concentration rings. Each is a timeline over the effect's frame.
#include <algorithm>
#include <array>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"
#include "effect/tolv_effect_script_kit.h"
#include "session/session_queries.h"
#include "session/status_icons.h"
#include "world/able_to_make_effect.h"
#include "world/actor_msgs.h"
#include "world/mode_services.h"

using namespace tolv_kit;
using tolv_handlers::GroundHeight;
using tolv_handlers::SetTextures;

namespace {

// The frame at which a marker that should stay wraps its frame counter.
constexpr int kMarkerWrapFrame = 9998;

// The game mode's shake request with 1 first and zeros after it.
void SendStrongQuake() { SendModeRequest(CTolvEffect::kRequestQuake, 1, 0, 0, 0); }

void SendOwnerMsg(CTolvEffect& e, int msg, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0) {
  if (e.m_owner) e.m_owner->SendMsg(&e, msg, p1, p2, p3, 0);
}

// 180 less the owner's facing in whole degrees, kept above 0.
float BackFacing(const CTolvEffect& e) {
  int c = prim::Trunc(180 - OwnerFacing(e));
  if (c < 0) c += 360;
  return static_cast<float>(c);
}

// A spear (kind 5) or a thrown ball turned to the target point, crossing the
// distance in its lifetime backwards along its facing; its own facing is the
// turn seen from behind. A target on the effect gives speed 0.
void AimAtTarget(CTolvEffect& e, CEffectPrim* p) {
  p->SetDirectionTo(e.m_target.x, e.m_target.z);
  const float f = p->m_angle;
  p->m_yaw = -f;
  float back = 180 - f;
  if (back < 0) back += 360;
  p->m_angle = back;
  p->m_speed = -(p->GetDistance(e.m_target.x, e.m_target.z) / Life(p));
}

// The glow of a ray of a burst: its length and growth (m_height and its
// speed), an alpha rising to the maximum and a fade from its last third.
struct RayLook {
  int life;
  RandRange height;       // whole units
  RandRange heightSpeed;  // tenths
  float alphaMax = 200;
};

CEffectPrim* LaunchRay(CTolvEffect& e, const RayLook& look) {
  CEffectPrim* p = LaunchBurstRay(e, look.life);
  p->m_height = RF(look.height.n, look.height.from, look.height.div);
  p->m_heightSpeed = RF(look.heightSpeed.n, look.heightSpeed.from, look.heightSpeed.div);
  p->m_alpha = 0;
  p->m_alphaMax = look.alphaMax;
  p->m_alphaSpeed = look.alphaMax / 10;
  p->m_fadeOutFrame = FadeLess(p, 3);
  Texture(p, "EFFECT\\alpha_center.tga");
  return p;
}

// The flash of a ring of light on the head (kind 4).
CEffectPrim* LaunchHeadFlash(CTolvEffect& e, int life, float radius, float alphaMax) {
  CEffectPrim* p = Launch(e, 4);
  p->m_lifetime = life;
  p->m_flags |= 1;
  p->m_ownerOffset.y = -40;
  p->m_radius = radius;
  p->m_alpha = 0;
  p->m_alphaMax = alphaMax;
  p->m_alphaSpeed = alphaMax / 6;
  Texture(p, "effect\\alpha_down.tga");
  return p;
}

// The grey ring of a stone curse spreading on the ground (kind 4).
void LaunchStoneRing(CTolvEffect& e, int life) {
  CEffectPrim* p = Launch(e, 4);
  p->m_lifetime = life;
  p->m_fadeOutFrame = 0;
  p->m_ownerOffset.y = -20;
  p->m_angleStep = 10;
  p->m_innerRadius = 10;
  p->m_radiusSpeed = 7;
  p->m_radiusAccel = -2.0f * 7 / (Life(p) + 40);
  Texture(p, "effect\\alpha_center.tga");
}

// A spark thrown out around the yaw (as the steal's): kind 5 flies, kind 6
// also spins and then faces the yaw alone.
void LaunchThrownSpark(CTolvEffect& e, int kind, float yaw) {
  CEffectPrim* p = Launch(e, kind);
  YawPitch(p->m_matrix, yaw, static_cast<float>(R(100) - 50));
  p->m_drift = Along(p->m_matrix, 0, 0, static_cast<float>(R(4, 4)));
  p->m_ownerOffset = p->m_drift + C3dVector(0, -10, 0);
  if (kind == 6) Yaw(p->m_matrix, yaw);
  p->m_lifetime = R(24, 6);
  const float life = Life(p);
  p->m_speed = RF(90, 60, 100);
  p->m_accel = -p->m_speed / life / 2;
  p->m_size = RF(100, 60, 100);
  p->m_sizeSpeed = -p->m_size / life;
  p->m_fadeOutFrame = 0;
  if (kind == 6) {
    p->m_riseSpeed = -RF(90, 30, 100);
    p->m_riseAccel = -2 * p->m_riseSpeed / life;
  }
  p->m_partCount = 3;
  Sprite(p, "particle1");
}

// A lock-on mark under the owner that stays: its frame counter wraps and
// it keeps to the ground.
CEffectPrim* GroundMarker(CTolvEffect& e, const char* texture) {
  e.FollowOwner();
  if (e.m_frame == kMarkerWrapFrame) e.m_frame = 0;
  CEffectPrim* p = nullptr;
  if (e.m_frame == 0) {
    p = Launch(e, 15);
    p->m_lifetime = 9999;
    p->m_yaw = 0;
    p->m_spin = 90;
    p->m_width = p->m_height = 4;
    Texture(p, texture);
  }
  e.m_pos.y = GroundHeight(e.m_pos.x, e.m_pos.z) - 2;
  return p;
}

}  // namespace

namespace {

// The statuses whose icons the column shows, one table for the program: an
// icon kind of a status already shown is not shown again.
constexpr int kShownIdsRoom = 99;
std::array<int, kShownIdsRoom> g_shownStatusIds;
constexpr int kIconStep = 35;
constexpr int kIconColumnStep = 45;
// Statuses that share one icon place.
constexpr int kSharedStatus = 42, kSharedWith = 12;

}  // namespace

// The status-icon column at the right of the screen: the player's statuses
// in their order, one icon each, in columns that move left as they fill.
// Message 44 asks for a refresh: the icons go and are laid out again.
bool CTolvEffect::Script164(const TolvScriptArgs&) {
  if (m_frame == kWrapFrame) m_frame = 0;
  if (m_level != 0) {
    m_level = 0;
    m_frame = 0;
    SendMsg(this, kMsgPrimGone, 100, 0, 0, 0);
  }
  if (m_frame != 0 || !g_renderer) return true;
  const int limit = g_renderer->GetHeight() - 50;
  const float width = static_cast<float>(g_renderer->GetWidth());
  g_shownStatusIds.fill(-1);
  int shown = 0, inColumn = 0, row = 0, shift = 0;
  for (int kind = 0; kind < 6; ++kind) {
    for (const StatusIconRecord& status : g_statusIconList) {
      const char* image = SessionQueries().GetEFSTImgFileName(status.statusId, kind);
      const int id = status.statusId == kSharedStatus ? kSharedWith : status.statusId;
      if (!image || !*image) continue;
      if (std::find(g_shownStatusIds.begin(), g_shownStatusIds.begin() + shown, id) != g_shownStatusIds.begin() + shown)
        continue;
      row += kIconStep;
      if (inColumn * kIconStep + 150 >= limit) {
        shift -= kIconColumnStep;
        row = kIconStep;
        inColumn = 0;
      }
      CEffectPrim* p = Launch(*this, 0);
      p->m_flags = 4;
      p->m_curMotion = 0;
      p->m_lifetime = 99999999;
      p->m_width = p->m_height = 16;
      p->m_ownerOffset = C3dVector(width + static_cast<float>(shift) - 32, static_cast<float>(150 + row), 0);
      p->m_rings[0].active = 98;
      p->m_rings[0].startAngle = static_cast<int16_t>(id);
      SetTextures(p, {image, "effect\\white02.bmp"});
      if (shown < kShownIdsRoom) {
        g_shownStatusIds[static_cast<size_t>(shown++)] = id;
        ++inColumn;
      }
    }
  }
  return true;
}

// The blessing's rays: a flash on the head and twenty rays at frame 30.
bool CTolvEffect::Script40(const TolvScriptArgs&) {
  Anchor(*this);
  if (m_frame == 30) {
    PlaySound("effect\\EF_Signum.wav");
    PlaySound("effect\\EF_Bash.wav");
    CEffectPrim* p = LaunchHeadFlash(*this, 40, 100, 170);
    p->m_fadeOutFrame = FadeLess(p, 3);
    // Its rays turn in steps of 1.5 .. 3.9 and do not fade: they go at the
    // end of their life.
    for (int i = 0; i < 20; ++i) {
      CEffectPrim* ray = LaunchRay(*this, {35, {60, 30, 1}, {35, 95, 10}});
      ray->m_angleStep += 1.0f;
      ray->m_fadeOutFrame = -1;
    }
  }
  return StepStrAnimation(0, -80, 0);
}

// A sand storm blown across the screen, two grains a frame for a second.
bool CTolvEffect::Script46(const TolvScriptArgs&) {
  Anchor(*this);
  if (m_frame >= 60 || m_frame % 2 != 0) return true;
  CEffectPrim* p = Launch(*this, 0);
  p->m_flags = 8;
  p->m_lifetime = m_lifetime - R(100);
  p->m_speed = RF(300, 260, 100);
  p->m_yaw = static_cast<float>(R(15, 130));
  p->m_width = p->m_height = 30;
  p->m_ownerOffset.x = static_cast<float>(R(640) - 500);
  p->m_ownerOffset.y = static_cast<float>(R(50) - 240);
  p->m_interval = R(10, 10);
  p->m_alpha = 128;
  p->m_fadeOutFrame = FadeLess(p, 3);
  Texture(p, "effect\\sand1.bmp");
  p->m_rings[0].active = 0;
  return true;
}

// A pond: eight still water panels round the owner, ripples every 10 frames
// and a spreading ring every 20.
bool CTolvEffect::Script48(const TolvScriptArgs&) {
  const bool panels = m_frame == 0;
  const bool ripples = m_frame % 10 == 0;
  for (int k = 0; k < 8 && (panels || ripples); ++k) {
    const float a = static_cast<float>(prim::Trunc(22.5f + 45.0f * static_cast<float>(k)));
    if (panels) {
      CEffectPrim* p = Launch(*this, 15);
      p->m_flags = 2;
      p->m_lifetime = 130;
      Yaw(p->m_matrix, a);
      p->m_ownerOffset = Along(p->m_matrix, 0, 0, 12.2f) + C3dVector(0, -2, 0);
      p->m_matrix2.MakeRotationY(DegToRad(a + 90));
      p->m_alpha = 120;
      p->m_width = 5;
      p->m_height = 2.7f;
      Texture(p, "effect\\pond_water.bmp");
    }
    if (ripples) {
      CEffectPrim* p = Launch(*this, 15);
      p->m_lifetime = 30;
      Yaw(p->m_matrix, a);
      p->m_ownerOffset = Along(p->m_matrix, 0, 0, 13.8f);
      p->m_ownerOffset.y = 0;
      p->m_matrix2.MakeRotationZ(DegToRad(90));
      p->m_matrix2.AppendRotationY(DegToRad(a + 90));
      p->m_alpha = 100;
      p->m_fadeOutFrame = 0;
      p->m_width = 5.5f;
      p->m_height = 1;
      Texture(p, "effect\\alpha_down.tga");
    }
  }
  if (m_frame % 20 == 0) {
    CEffectPrim* p = Launch(*this, 12);
    p->m_lifetime = 25;
    p->m_radius = 13;
    p->m_angleStep = 10;
    p->m_size = 1.25f;
    p->m_pitch = 90;
    p->m_matrix.MakeRotationX(DegToRad(90));
    p->m_radiusSpeed = 0.25f;
    p->m_radiusAccel = -0.25f / 25;
    p->m_alpha = 100;
    p->m_fadeOutFrame = 0;
    p->InitParts();
    Texture(p, "effect\\alpha_center.tga");
  }
  return true;
}

// A sanctuary circle that repeats every 145 frames: a wide glow, five
// shrinking blue rings and circling sparks.
bool CTolvEffect::Script61(const TolvScriptArgs&) {
  if (m_frame == 145) m_frame = 0;
  const int f = m_frame;
  if (f == 0) {
    CEffectPrim* p = Launch(*this, 12);
    p->m_lifetime = 158;
    p->m_flags |= 1;
    p->m_radius = 15;
    p->m_ownerOffset.y = -1;
    p->m_pitch = 90;
    p->m_alpha = 0;
    p->m_alphaMax = 128;
    p->m_alphaSpeed = 128.0f / 10;
    p->m_fadeOutFrame = p->m_lifetime - 10;
    p->InitParts();
    Texture(p, "effect\\alpha_down.tga");
  }
  if (f <= 112 && f % 28 == 0) {
    CEffectPrim* p = Launch(*this, 12);
    p->m_lifetime = 80;
    p->m_innerRadius = 4;
    p->m_pitch = 90;
    p->m_matrix.MakeRotationX(DegToRad(90));
    p->m_ownerOffset.y = -1;
    p->m_radius = 14;
    p->m_radiusSpeed = -0.15f;
    p->m_alpha = 5;
    p->m_alphaSpeed = 10;
    p->m_alphaMax = 200;
    // Stored for a key mode that nothing switches on.
    p->m_keyFrames = {20};
    p->m_keyValues = {0};
    p->m_fadeOutFrame = FadeLess(p, 5);
    p->InitParts();
    Texture(p, "effect\\ring_blue.tga");
  }
  if (f % 10 == 0) {
    CEffectPrim* p = Launch(*this, 7);
    p->m_lifetime = 130;
    p->m_radius = R(2) == 0 ? 5.0f : 5.75f;
    p->m_radiusSpeed = 0.0005f;
    p->m_yaw = static_cast<float>(R(360));
    Yaw(p->m_matrix, p->m_yaw);
    p->m_yawSpeed = 2;
    p->m_riseSpeed = -0.2f;
    p->m_riseAccel = 0.2f / 130 / 1.5f;
    p->m_ownerOffset = Along(p->m_matrix, 0, 0, p->m_radius);
    p->m_size = 0.7f;
    p->m_fadeOutFrame = FadeLess(p, 3);
    Sprite(p, "particle1");
  }
  return true;
}

// Sparks rising round the owner every 10 frames; the effect's end comes
// nearer with each (500 frames from the first).
bool CTolvEffect::Script72(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame % 10 != 0) return true;
  m_lifetime = 500 - m_frame;
  CEffectPrim* p = Launch(*this, 7);
  p->m_lifetime = 300;
  p->m_radius = 0.1f;
  p->m_radiusSpeed = 0.15f;
  p->m_riseSpeed = 0.15f;
  p->m_yaw = 2;
  Yaw(p->m_matrix, p->m_yaw);
  p->m_yawSpeed = 8;
  p->m_yawAccel = -0.01f;
  p->m_size = 1.2f;
  p->m_ownerOffset = Along(p->m_matrix, 0, -30, p->m_radius);
  p->m_alphaSpeedKeysOn = 1;
  p->m_keyCursor = 0;
  p->m_keyFrames = {95};
  p->m_keyValues = {-0.15f};
  p->m_keyValues2 = {0};
  Sprite(p, "particle1");
  return true;
}

// Four spears thrown at the target point four frames apart; the effect
// shows the owner's screen direction.
bool CTolvEffect::Script80(const TolvScriptArgs&) {
  const int f = m_frame;
  if (f > 12 || f % 4 != 0) return true;
  PlaySound("effect\\EF_FireBall.wav");
  CEffectPrim* p = Launch(*this, 5);
  p->m_lifetime = 15;
  p->m_flags |= 0x100 | 0x20;
  p->m_ownerOffset.y = -15;
  AimAtTarget(*this, p);
  p->m_size = 1;
  p->m_frameDelay = 1;
  if (f > 0) p->m_alpha = static_cast<float>(230 - 50 * (f / 4));
  SetAction(GetDirectionRounded(OwnerFacing(*this), true), 1, 1);
  Sprite(p, "\xC3\xA2");
  return true;
}

// Rings pushed forward every 20 frames for m_repeatCount hits, each after
// the first with sparks thrown forward and back.
bool CTolvEffect::Script81(const TolvScriptArgs&) {
  const int f = m_frame;
  if (f % 20 != 0 || f >= TimesBounded(m_repeatCount, 20)) return true;
  const float y = BackFacing(*this);
  CEffectPrim* p = Launch(*this, 13);
  p->m_lifetime = 15;
  p->m_yaw = y;
  p->m_pitch = -90;
  YawPitch(p->m_matrix, y, -90);
  p->m_ownerOffset.y = -10;
  p->m_speed = 0.7f;
  p->m_accel = -0.7f / 15 / 2;
  p->m_topRadius = static_cast<float>(f) * 0.1f + 11;
  p->m_innerRadius = static_cast<float>(f) * 0.1f + 6;
  p->m_height = 2.5f;
  p->m_fadeOutFrame = FadeLess(p, 2);
  Texture(p, "effect\\ring_yellow.tga");
  if (f < 1) return true;
  for (int i = 0; i < 4; ++i) LaunchThrownSpark(*this, 5, y - 40 + static_cast<float>(R(80)));
  for (int i = 0; i < 4; ++i) LaunchThrownSpark(*this, 6, y + 140 + static_cast<float>(R(80)));
  return true;
}

// A closing flash: a wide ring and rays shrinking onto the owner, then a
// ring on the ground at frame 50.
bool CTolvEffect::Script82(const TolvScriptArgs&) {
  if (m_frame == 37) PlaySound("effect\\EF_Bash.wav");
  Anchor(*this);
  if (m_frame == 0) {
    CEffectPrim* p = LaunchHeadFlash(*this, 20, 370, 130);
    p->m_radiusSpeed = -370.0f / 20;
    p->m_fadeOutFrame = 10;
    const C3dVector owner = m_owner ? m_owner->m_pos : m_pos;
    for (int i = 0; i < 5; ++i) {
      CEffectPrim* r = LaunchRay(*this, {20, {30, 350, 1}, {30, 150, 10}, 150});
      r->m_interval = -1;
      r->m_step.x = owner.x;
      r->m_step.z = owner.z;
      r->m_heightSpeed = -r->m_heightSpeed;
    }
  }
  FollowOwner();
  if (m_frame == 50) {
    CEffectPrim* p = Launch(*this, 15);
    p->m_lifetime = 30;
    p->m_spin = 90;
    p->m_widthSpeed = p->m_heightSpeed = 1.5f;
    p->m_widthAccel = p->m_heightAccel = 0.15f;
    p->m_ownerOffset.y = -7;
    p->m_alpha = 150;
    p->m_fadeOutFrame = 20;
    p->m_changeFrame = 15;
    p->m_change2 = -1.0f / 30, p->m_change3 = 0.5f, p->m_change4 = 0.5f, p->m_change5 = -1.0f / 30;
    p->InitParts();
    Texture(p, "effect\\ring_liner.tga");
  }
  return true;
}

// The storm gust's ice, two shards at frames 58, 87, 116 and 145 (none with
// lighter effects).
bool CTolvEffect::Script89(const TolvScriptArgs&) {
  if (m_frame == 0) PlaySound("effect\\wizard_stormgust.wav");
  if (!LighterEffects() && m_frame > 30 && m_frame <= 150 && m_frame % 29 == 0) {
    for (int i = 0; i < 2; ++i) {
      CEffectPrim* p = Launch(*this, 9);
      p->m_lifetime = 215 - m_frame;
      p->m_flags |= 1;
      const int b = R(360);
      const float d = static_cast<float>(R(25, 3));
      p->m_ownerOffset = C3dVector(d * GetSinDeg(b), 20, -d * GetCosDeg(b));
      p->m_size = RF(100, 400, 100);
      p->m_height = 20;
      p->m_yaw = static_cast<float>(R(360));
      p->m_pitch = 100;
      YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
      p->m_matrix2 = p->m_matrix;
      p->m_speed = 1.5f;
      p->m_accel = 0;
      p->m_alpha = 250;
      p->m_interval = 3;
      p->m_fadeOutFrame = p->m_lifetime - 10;
      Texture(p, "effect\\ice.tga");
    }
  }
  return StepStrAnimation(0, -80, 0);
}

// A shock ball thrown at the target: a soft glow and a flickering ball (the
// alternative sparkles softer).
bool CTolvEffect::Script93(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  PlaySound("effect\\hunter_shockwavetrap.wav");
  CEffectPrim* p = Launch(*this, 15);
  p->m_lifetime = 20;
  p->m_flags |= 0x40 | 0x400;
  p->m_renderFlags |= 2;
  p->m_width = p->m_height = 3.5f;
  AimAtTarget(*this, p);
  p->m_ownerOffset.y = -5;
  p->m_alpha = 170;
  Texture(p, "effect\\twirl_soft.bmp");
  p = Launch(*this, 15);
  p->m_lifetime = 20;
  p->m_flags = 0x40 | 0x400;
  p->m_renderFlags |= 2;
  p->m_loopFrames = true;
  p->m_width = p->m_height = 4.5f;
  AimAtTarget(*this, p);
  p->m_ownerOffset.y = -5;
  p->m_frameDelay = 1;
  if (a.n[0] != 0)
    SetTextures(p, {"effect\\twirl_soft.bmp", "effect\\thunder_ball_b.bmp", "effect\\twirl_soft.bmp",
                    "effect\\thunder_ball_d.bmp", "effect\\twirl_soft.bmp", "effect\\thunder_ball_f.bmp"});
  else
    SetTextures(p, {"effect\\thunder_ball_a.bmp", "effect\\thunder_ball_b.bmp", "effect\\thunder_ball_c.bmp",
                    "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"});
  return true;
}

// A blast on the owner every 20 frames and from frame 10 a plasma ball.
bool CTolvEffect::Script94(const TolvScriptArgs& a) {
  FollowOwner();
  const bool alt = a.n[0] != 0;
  if (m_frame % 20 == 0) {
    CEffectPrim* p = Launch(*this, 15);
    p->m_flags |= 0x40;
    p->m_renderFlags |= 0x202;
    p->m_lifetime = 10;
    p->m_ownerOffset.y = -5;
    p->m_widthSpeed = p->m_heightSpeed = 2.5f;
    p->m_changeFrame = 10;
    p->m_change2 = p->m_change3 = p->m_change4 = p->m_change5 = 0;
    p->m_fadeOutFrame = 1;
    Texture(p, alt ? "effect\\pokjuk_d.bmp" : "effect\\thunder_pang.bmp");
  }
  if (m_frame == 10) {
    CEffectPrim* p = Launch(*this, 15);
    p->m_flags |= 0x40;
    p->m_renderFlags |= 0x202;
    p->m_lifetime = 300;
    p->m_ownerOffset.y = -5;
    p->m_loopFrames = true;
    p->m_width = p->m_height = 7.5f;
    p->m_frameDelay = 1;
    if (alt)
      SetTextures(p, {"effect\\twirl_soft.bmp", "effect\\thunder_ball_b.bmp", "effect\\twirl_soft.bmp",
                      "effect\\thunder_ball_c.bmp", "effect\\twirl_soft.bmp"});
    else
      SetTextures(p, {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
                      "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"});
  }
  return true;
}

// The quagmire: its sound now and then, high above.
bool CTolvEffect::Script95(const TolvScriptArgs&) {
  if (m_frame == 0 && R(12) == 0) PlaySound("effect\\wizard_quagmire.wav", -100);
  return StepStrAnimation(0, -80, 0);
}

// A trap taken away: two circles of sparks.
bool CTolvEffect::Script100(const TolvScriptArgs&) {
  if (m_frame == 0) PlaySound("effect\\hunter_removetrap.wav");
  if (m_frame != 0 && m_frame != 7) return true;
  for (int i = 0; i < 12; ++i) {
    CEffectPrim* p = Launch(*this, 7);
    p->m_lifetime = 50;
    p->m_radiusSpeed = 0.2f;
    p->m_riseSpeed = -2;
    p->m_riseAccel = RF(10, 80, 1000);
    p->m_yaw = static_cast<float>(R(360));
    Yaw(p->m_matrix, p->m_yaw);
    p->m_size = 0.8f;
    p->m_fadeOutFrame = 35;
    Sprite(p, "particle1");
  }
  return true;
}

// Water gushing up for the effect's lifetime.
bool CTolvEffect::Script116(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  PlaySound("effect\\wizard_waterball_chulung.wav");
  CEffectPrim* p = Launch(*this, 15);
  p->m_lifetime = m_lifetime;
  p->m_flags = 0x140;
  p->m_renderFlags |= 2;
  p->m_loopFrames = true;
  p->m_width = p->m_height = 3.5f;
  p->m_step.y = p->m_lifetime > 0 ? -25.0f / Life(p) : 0.0f;
  p->m_ownerOffset.y = -5;
  p->m_frameDelay = 5;
  SetTextures(p, {"effect\\water_out_a.bmp", "effect\\water_out_b.bmp", "effect\\water_out_c.bmp"});
  return true;
}

// A water ball flying to the target point.
bool CTolvEffect::Script117(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  PlaySound("effect\\wizard_waterball_chulung.wav");
  CEffectPrim* p = LaunchSoulBolt(*this, 0);
  p->m_size = 0.75f;
  Sprite(p, "Waterball");
  return true;
}

bool CTolvEffect::Script121(const TolvScriptArgs&) {
  Anchor(*this);
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_StoneCurse.wav");
  LaunchStoneRing(*this, m_lifetime);
  return true;
}

// A sonic slash: a red ring pushed forward.
bool CTolvEffect::Script122(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  PlaySound("effect\\assasin_sonicblow.wav");
  CEffectPrim* p = Launch(*this, 13);
  p->m_lifetime = 12;
  p->m_yaw = BackFacing(*this);
  p->m_pitch = -90;
  YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
  p->m_step = Along(p->m_matrix, 0, -2, 0) - Along(p->m_matrix, 0, 0, 0);
  p->m_offset += p->m_step;
  p->m_ownerOffset.x = static_cast<float>(R(3));
  p->m_ownerOffset.y = static_cast<float>(R(11) - 11);
  p->m_ownerOffset.z = 0;
  p->m_speed = 0.4f;
  p->m_accel = -0.4f / 12 / 2;
  p->m_topRadius = 7;
  p->m_innerRadius = 4;
  p->m_height = 3.5f;
  p->m_fadeOutFrame = FadeLess(p, 2);
  Texture(p, "effect\\magic_red.tga");
  return true;
}

// The overthrust: the stone ring for 40 frames, and the effect stays.
bool CTolvEffect::Script128(const TolvScriptArgs&) {
  if (m_frame == 0) PlaySound("effect\\black_overthrust.wav");
  Anchor(*this);
  if (m_frame != 0) return true;
  m_lifetime = 9999;
  PlaySound("effect\\EF_StoneCurse.wav");
  LaunchStoneRing(*this, 40);
  return true;
}

// A quickened weapon: the effect outlives its animation.
bool CTolvEffect::Script130(const TolvScriptArgs&) {
  if (m_frame == 0) {
    m_lifetime = 9999;
    PlaySound("effect\\knight_twohandquicken.wav");
  }
  return StepStrAnimation(0, -80, 0);
}

// A turning yellow ring every 25 frames; the first one stays.
bool CTolvEffect::Script140(const TolvScriptArgs&) {
  if (m_frame % 25 != 0) return true;
  const bool first = m_frame == 0;
  CEffectPrim* p = Launch(*this, 13);
  p->m_lifetime = first ? m_lifetime : 60;
  p->m_yawSpeed = 1.5f;
  p->m_yawAccel = 0.03f;
  p->m_topRadius = first ? 11.0f : 10.5f;
  p->m_innerRadius = 7.5f;
  if (!first) {
    p->m_topRadiusSpeed = p->m_innerRadiusSpeed = -0.12f;
    p->m_topRadiusAccel = p->m_innerRadiusAccel = 0.003f;
  }
  p->m_height = 7.5f;
  p->m_alpha = 240;
  p->m_fadeOutFrame = first ? FadeLess(p, 10) : FadeLess(p, 2);
  Texture(p, "effect\\ring_yellow.tga");
  return true;
}

// The lock-on mark: white going red with the level, green at level 11.
bool CTolvEffect::Script159(const TolvScriptArgs&) {
  if (CEffectPrim* p = GroundMarker(*this, "effect\\LockOn128.tga")) {
    p->m_yawSpeed = 4.5f;
    if (m_level == 11) {
      p->m_red = 0, p->m_green = 250, p->m_blue = 0;
    } else {
      const int shade = std::clamp(250 - 25 * std::clamp(m_level, -100, 100), 0, 255);
      p->m_red = 250, p->m_green = shade, p->m_blue = shade;
    }
  }
  return true;
}

// The party mark under the owner.
bool CTolvEffect::Script160(const TolvScriptArgs&) {
  if (CEffectPrim* p = GroundMarker(*this, "effect\\party.tga")) {
    p->m_red = 50, p->m_green = 50, p->m_blue = 253;
  }
  return true;
}

// Snow round the player while more than 160 frames are left.
bool CTolvEffect::Script162(const TolvScriptArgs&) {
  CWorld* world = EffectWorld();
  if (world && world->m_player) m_pos = world->m_player->GetPos();
  if (m_lifetime - m_frame <= 160) return true;
  const float ground = GroundHeight(m_pos.x, m_pos.z);
  for (int i = 0; i < 2; ++i) {
    CEffectPrim* p = Launch(*this, 21);
    p->m_basePos = m_pos;
    p->m_lifetime = 320;
    Yaw(p->m_matrix, static_cast<float>(R(360)));
    p->m_ownerOffset = Along(p->m_matrix, 0, 0, static_cast<float>(R(300) - 300));
    p->m_ownerOffset.y = ground - 100;
    p->m_matrix.MakeRotationX(DegToRad(90));
    p->m_speed = -0.5f;
    p->m_size = RF(29, 50, 100);
    p->m_spinSpeed = 0;
    p->m_alpha = 0;
    p->m_alphaSpeed = p->m_alphaMax / 10;
    p->m_fadeOutFrame = FadeLess(p, 5);
    Sprite(p, "ef_snow");
  }
  return true;
}

// Drops rising off the owner every 5 frames.
bool CTolvEffect::Script171(const TolvScriptArgs&) {
  if (m_frame % 5 != 0) return true;
  CEffectPrim* p = Launch(*this, 5);
  p->m_lifetime = 10;
  p->m_matrix.MakeRotationX(DegToRad(90));
  p->m_speed = RF(25, 25, 100);
  p->m_accel = -p->m_speed / 20;
  p->m_size = 0.8f;
  p->m_spinSpeed = 3;
  p->m_alpha = 70;
  p->m_alphaSpeed = p->m_alphaMax / 10;
  p->m_fadeOutFrame = FadeLess(p, 5);
  Sprite(p, "particle3");
  return true;
}

// The tinted lens flash with three shakes.
bool CTolvEffect::Script183(const TolvScriptArgs&) {
  if (m_frame == 0) {
    TolvScriptArgs tinted;
    tinted.n[0] = 1;
    Script1(tinted);
  }
  if (m_frame == 3 || m_frame == 7 || m_frame == 9) SendStrongQuake();
  return StepStrAnimation(0, -80, 0);
}

// The animation drawn with the owner standing at the target point for the
// step; the owner goes back at once.
bool CTolvEffect::Script185(const TolvScriptArgs&) {
  CRenderObject* owner = OwnerObject();
  if (!owner) return StepStrAnimation(0, -80, 0);
  m_target2 = owner->m_pos;
  owner->m_pos = m_target;
  const bool alive = StepStrAnimation(0, -80, 0);
  owner->m_pos = m_target2;
  return alive;
}

// Rays from the head, then the owner smokes at frame 35.
bool CTolvEffect::Script215(const TolvScriptArgs&) {
  Anchor(*this);
  if (m_frame == 0)
    for (int i = 0; i < 20; ++i) LaunchRay(*this, {40, {40, 20, 1}, {30, 20, 10}});
  if (m_frame == 35) SendOwnerMsg(*this, kActorMsgSmoke);
  return true;
}

// One concentration ring growing by the speed (a.f) for the lifetime (a.n[0]).
bool CTolvEffect::Script221(const TolvScriptArgs& a) {
  CEffectPrim* p = Launch(*this, 13);
  p->m_lifetime = a.n[0];
  p->m_innerRadius = p->m_topRadius = 4.5f;
  p->m_height = 10;
  p->m_heightSpeed = a.f;
  p->m_heightAccel = 0.01f;
  p->m_alpha = 0;
  p->m_alphaMax = 90;
  p->m_alphaSpeed = 90.0f / 20;
  p->m_fadeOutFrame = p->m_lifetime - 10;
  Texture(p, "effect\\alpha_down.tga");
  return true;
}

bool CTolvEffect::Script218(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 0) {
    PlaySoundAtListener("effect\\ac_concentration.wav");
    Script221(TolvScriptArgs{nullptr, nullptr, {50, 0, 0, 0}, 2.0f, 0});
  }
  return StepStrAnimation(0, -80, 0);
}

bool CTolvEffect::Script219(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 30) {
    PlaySoundAtListener("effect\\ac_concentration.wav");
    Script221(TolvScriptArgs{nullptr, nullptr, {30, 0, 0, 0}, 1.9f, 0});
  }
  return StepStrAnimation(0, -80, 0);
}

// The owner tinted (a.n[0..2]) with sparks rising from the ground until
// frame 150, then the tint is taken off and the effect ends; a.n[3] 1: the
// concentration sound at the shake.
bool CTolvEffect::Script220(const TolvScriptArgs& a) {
  if (m_frame == 0) {
    SendOwnerMsg(*this, kActorMsgTint, a.n[0], a.n[1], a.n[2]);
    if (!m_owner) return true;
    Script221(TolvScriptArgs{nullptr, nullptr, {50, 0, 0, 0}, 1.0f, 0});
  }
  if (m_frame == 18) {
    SendStrongQuake();
    if (a.n[3] != 0) PlaySoundAtListener("effect\\ac_concentration.wav");
  }
  FollowOwner();
  if (m_frame >= 16 && m_frame <= 108 && m_frame % 4 == 0) {
    CEffectPrim* p = Launch(*this, 16);
    p->m_lifetime = 40;
    Yaw(p->m_matrix, static_cast<float>(R(360)));
    p->m_ownerOffset = Along(p->m_matrix, 0, 0, static_cast<float>(R(7, 2)));
    p->m_matrix.MakeRotationX(DegToRad(90));
    p->m_speed = RF(50, 20, 60);
    p->m_width = RF(60, 30, 10);
    p->m_height = 0.2f;
    p->m_red = 240, p->m_green = a.n[3] != 0 ? 0 : 240, p->m_blue = a.n[3] != 0 ? 0 : 120;
    p->m_alpha = 0;
    p->m_alphaMax = 180;
    p->m_alphaSpeed = 180.0f / 20;
    p->m_fadeOutFrame = 20;
    Texture(p, "effect\\ac_center2.tga");
    p->m_rings[0].active = 0;
  }
  StepStrAnimation(0, -80, 0);
  if (m_frame <= 150) return true;
  SendOwnerMsg(*this, kActorMsgTintOff);
  return false;
}

// The thunder storm drawn over the owner.
bool CTolvEffect::Script622(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_ThunderStorm.wav");
  CEffectPrim* p = Launch(*this, 5);
  p->m_lifetime = m_lifetime;
  p->m_renderFlags |= 0x200;
  p->m_flags |= 0x200;
  p->m_ownerOffset.y = -4.5f;
  p->m_frameDelay = 2;
  p->m_size = 2.5f;
  Sprite(p, "\xBD\xE3\xB4\xF5\xBD\xBA\xC5\xE8");
  return true;
}

// A splash of water: two blue rings and a burst of ice.
bool CTolvEffect::Script942(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  PlaySoundAtListener("effect\\wizard_waterball_chulung.wav");
  auto ring = [this](int life) {
    CEffectPrim* p = Launch(*this, 12);
    p->m_lifetime = life;
    p->m_pitch = 90;
    p->m_radiusSpeed = 1.75f;
    p->m_radiusAccel = -1.75f / 60;
    p->m_innerRadius = 12;
    p->m_alpha = 0;
    p->m_alphaSpeed = p->m_alphaMax / 15;
    p->m_fadeOutFrame = 10;
    p->m_renderFlags |= 0x200;
    Texture(p, "effect\\ring_blue.tga");
  };
  ring(30);
  CEffectPrim* p = Launch(*this, 14);
  p->m_lifetime = 30;
  p->m_radiusSpeed = 1.15f;
  p->m_radiusAccel = -1.15f / 60;
  p->m_yawSpeed = 3;
  p->m_alpha = 0;
  p->m_alphaSpeed = p->m_alphaMax / 15;
  p->m_fadeOutFrame = 10;
  Texture(p, "effect\\ice.tga");
  ring(20);
  return true;
}
