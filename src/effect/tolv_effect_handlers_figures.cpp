// The sprite-ring, projectile and glow-stream handlers of the object
// effects: rings of monster figures standing on the ground around the owner,
// fireballs and rocket fists flying at the target, heart, fast and quest
// sprites, a character mark, two sprite rings, and streams of small glows
// coming out around the owner with a random colour each.
#include <algorithm>
#include <cmath>
#include <string>

#include "3dmath/math3d.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"
#include "effect/tolv_effect_script_kit.h"

using tolv_handlers::Rand;

namespace {

float RandF(int n) { return static_cast<float>(Rand(n)); }

constexpr int kFigurePrim = 153;
constexpr int kFlyerPrim = 5;
constexpr int kSpriteRingPrim = 167;
constexpr int kCharMarkPrim = 168;
constexpr int kMavkaPrim = 152;
constexpr int kGlowPrim = 16;

constexpr uint32_t kNoDepthBit = 0x200;
constexpr uint32_t kFlagEndAtTarget = CEffectPrim::kFlagEndAtTarget;
constexpr uint32_t kFlagFaceCamera = CEffectPrim::kFlagFaceCamera;
constexpr int kFlyerLifetime = 20;
constexpr int kGlowLifetime = 50;
constexpr int kMavkaSteps = 10;

#define TOLV_MONSTER_DIR "\xB8\xF3\xBD\xBA\xC5\xCD\\"

// A figure kind of the monster ring: how many steps it launches, where each
// stands and what it shows.
struct FigureKind {
  int kind;
  int limit;
  const char* base;  // the monster folder's sprite and act name
  int frameDelay;    // 0: 6 + rand() % 3
  int actionBase;
  bool randomFacing;  // rand() % 8 added to the action
};

constexpr FigureKind kFigureKinds[] = {
    {0, 50, "geographer", 4, 0, false},
    {2, 10, "\xBF\xF6\xB1\xD7", 0, 0, true},  // 워그
    {3, 10, "violy", 0, 0, true},
    {4, 10, "succubus", 0, 0, true},
    {5, 10, "mineral", 0, 0, true},
    {6, 10, "ktullanux", 0, 0, true},
    {7, 10, "garm", 0, 0, true},
    {8, 10, "miyabi_ningyo", 0, 48, true},
    {9, 20, "garden_keeper", 4, 16, true},
    {10, 20, "ifrit", 4, 32, true},
    {11, 20, "ifrit", 4, 32, true},
    {12, 20, "ifrit", 4, 32, true},
    {13, 30, "ginseng_bullet", 3, 0, true},
    {14, 30, "nepenthes2_bullet", 4, 0, false},
    {15, 20, "imp", 4, 0, true},
};

const FigureKind* FindFigureKind(int kind) {
  for (const FigureKind& k : kFigureKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

// Where the figure of this step stands (angle in degrees, distance) and its size.
struct FigurePlace {
  int angle;
  float dist;
  float size;
};

FigurePlace PlaceFigure(int kind, int frame) {
  const bool even = frame % 2 == 0;
  const int third = frame % 3;
  switch (kind) {
    case 0: {
      const int angle = Rand(360);
      return {angle, static_cast<float>(5 + Rand(45)), 0.7f};
    }
    case 2:
      return {36 * frame, 40, 0.6f};
    case 9:
      return {18 * frame, even ? 12.0f : 24.0f, even ? 0.85f : 0.95f};
    case 10:
    case 11:
    case 12:
      return {18 * frame, even ? 6.0f : 12.0f, (even ? 0.4f : 0.5f) + 0.03f * RandF(11)};
    case 13: {
      static constexpr float kDist[3] = {8, 15, 22}, kSize[3] = {0.9f, 1.0f, 1.1f};
      return {12 * frame, kDist[third], kSize[third]};
    }
    case 14: {
      static constexpr float kDist[3] = {8, 14, 20}, kSize[3] = {0.5f, 0.65f, 0.8f};
      return {12 * frame, kDist[third], kSize[third]};
    }
    case 15:
      return {18 * frame, even ? 4.0f : 10.0f, (even ? 1.5f : 2.0f) + 0.05f * RandF(11)};
    default:  // 3 .. 8
      return {36 * frame, 40, 1.0f};
  }
}

// The style the figure primitive reads from ring 0.
uint8_t FigureStyle(int kind) {
  switch (kind) {
    case 5:
    case 10:
      return 4;
    case 11:
      return 6;
    case 12:
    case 14:
    case 15:
      return 8;
    default:
      return static_cast<uint8_t>(kind);
  }
}

// The primitive's direction toward the effect's target and its speed to
// cover the ground distance in its lifetime; m_yaw faces the way.
void AimAtTarget(const CTolvEffect& e, CEffectPrim* p, float turn) {
  p->SetDirectionTo(e.m_target.x, e.m_target.z);
  if (turn != 0) {
    p->m_angle += turn;
    if (p->m_angle < 0) p->m_angle += 360;
    if (p->m_angle >= 360) p->m_angle -= 360;
  }
  p->m_yaw = -p->m_angle;
}
void SetFlight(const CTolvEffect& e, CEffectPrim* p) {
  // A target that is no point leaves the flyer where it starts.
  const float way = p->GetDistance(e.m_target.x, e.m_target.z);
  p->m_speed = std::isfinite(way) ? -way / static_cast<float>(p->m_lifetime) : 0.0f;
  tolv_kit::Yaw(p->m_matrix, p->m_yaw);
}

// The action of a fist seen from the current camera: m is the way from the
// target back to the effect, turned by the camera's longitude.
int ViewFacingAction(const CTolvEffect& e) {
  const int m = prim::Mod(
      GetDirectionDeg(e.m_pos.x - e.m_target.x, e.m_pos.z - e.m_target.z) + prim::Trunc(CameraLongitude()), 360);
  if (m >= 270) return 2;
  if (m >= 180) return 4;
  if (m >= 90) return 6;
  return 0;
}

// One glow of a glow stream: a small upright glow d units out in a random
// direction, fading in to 200 and out over its last 20 steps.
CEffectPrim* LaunchGlow(CTolvEffect& e, float drop, float accel) {
  CEffectPrim* p = tolv_kit::Launch(e, kGlowPrim);
  p->m_lifetime = kGlowLifetime;
  tolv_kit::Yaw(p->m_matrix, RandF(360));
  const float d = static_cast<float>(3 + Rand(7));
  p->m_ownerOffset = tolv_kit::Along(p->m_matrix, 0, 0, d);
  p->m_ownerOffset.y -= drop;
  p->m_matrix.MakeRotationX(DegToRad(-90));
  p->m_accel = accel;
  p->m_width = static_cast<float>(30 + Rand(60)) / 10.0f;
  p->m_height = 0.18f;
  p->m_alpha = 0;
  p->m_alphaMax = 200;
  return p;
}
void FinishGlow(CEffectPrim* p) {
  p->m_alphaSpeed = p->m_alphaMax / 20;
  p->m_fadeOutFrame = p->m_lifetime - 20;
  CTolvEffect::SetPrimTexture(p, "effect\\ac_center2.tga");
  p->m_rings[0].active = 0;
}

}  // namespace

// a.n[0] the kind: one figure a step until the kind's limit, each standing on
// the ground at its own point and ending with the effect.
bool CTolvEffect::ScriptMonsterRing(const TolvScriptArgs& a) {
  FollowOwner();
  const int kind = a.n[0];
  const FigureKind* k = FindFigureKind(kind);
  if (!k || m_frame >= k->limit) return true;
  CEffectPrim* p = tolv_kit::Launch(*this, kFigurePrim);
  p->m_lifetime = m_lifetime - m_frame;
  for (EffectRing& r : p->m_rings) r.active = 0;
  StartRing(p, 0);
  const FigurePlace place = PlaceFigure(kind, m_frame);
  p->m_size = place.size;
  const float x = m_pos.x + place.dist * GetSinDeg(place.angle);
  const float z = m_pos.z + place.dist * GetCosDeg(place.angle);
  p->m_pos = C3dVector(x, tolv_handlers::GroundHeight(x, z), z);
  p->m_rings[0].grown[0] = FigureStyle(kind);
  p->m_rings[0].grown[2] = kind == 15 ? 1 : 0;
  p->m_alpha = 0;
  p->m_rings[1].grown[1] = static_cast<uint8_t>(Rand(3));
  p->m_frameDelay = k->frameDelay > 0 ? k->frameDelay : 6 + Rand(3);
  int action = k->actionBase + (k->randomFacing ? Rand(8) : 0);
  if (kind == 4) {
    static constexpr int kSuccubusActions[3] = {56, 48, 40};
    action += kSuccubusActions[Rand(3)];
  }
  const std::string stem = std::string(TOLV_MONSTER_DIR) + k->base;
  SetupSprite(p, (stem + ".spr").c_str(), (stem + ".act").c_str(), action);
  return true;
}

// a.n[0..2] the blue-white colours of the three waves' first ball: three
// waves of four fireballs flying at the target, the later ones turned 5
// degrees to either side.
bool CTolvEffect::ScriptFireballs(const TolvScriptArgs& a) {
  if (m_frame == 5) PlaySoundAtListener("effect\\EF_FireBall.wav");
  const int wave = m_frame / 6;
  if (wave > 2 || m_frame % 6 > 3) return true;
  CEffectPrim* p = tolv_kit::Launch(*this, kFlyerPrim);
  p->m_renderFlags = kStandardRenderFlags;
  p->m_lifetime = kFlyerLifetime;
  p->m_flags |= kFlagEndAtTarget | kFlagFaceCamera;
  p->m_ownerOffset = C3dVector(0, -15, 0);
  static constexpr float kTurns[3] = {0, -5, 5};
  AimAtTarget(*this, p, kTurns[wave]);
  p->m_angle = 180 - p->m_angle;
  if (p->m_angle < 0) p->m_angle += 360;
  SetFlight(*this, p);
  p->m_size = 1.0f;
  p->m_frameDelay = 1;
  p->m_red = p->m_green = a.n[0] - 25 * wave;
  p->m_blue = 255;
  p->m_alpha = static_cast<float>((6 * wave + 5 - m_frame) * 40);
  tolv_kit::Sprite(p, "fireball");
  return true;
}

// a.n[0] 1: the green fist (blended, tinted, fading from the first). Four
// rocket fists at the target on steps 0, 2, 4 and 6, each showing the side
// the camera sees.
bool CTolvEffect::ScriptRocketFists(const TolvScriptArgs& a) {
  if (m_frame > 6 || m_frame % 2 != 0) return true;
  const bool green = a.n[0] == 1;
  CEffectPrim* p = tolv_kit::Launch(*this, kFlyerPrim);
  if (green) p->m_renderFlags = kStandardRenderFlags;
  p->m_lifetime = kFlyerLifetime;
  p->m_flags |= kFlagEndAtTarget;
  p->m_ownerOffset = C3dVector(0, -15, 0);
  AimAtTarget(*this, p, 0);
  SetFlight(*this, p);
  p->m_size = 1.0f;
  p->m_frameDelay = 1;
  if (m_frame == 0) p->m_flags |= kNoDepthBit;
  if (green) {
    p->m_red = 105;
    p->m_green = 255;
    p->m_blue = 105;
    p->m_alpha = static_cast<float>((5 - m_frame) * 40);
  } else if (m_frame > 0) {
    p->m_alpha = static_cast<float>((8 - m_frame) * 10);
  }
  SetupSprite(p, TOLV_FX_DIR "\xB3\xB2_\xB7\xCE\xC4\xCF\xC6\xAE\xC6\xDD\xC4\xA1.spr",
              TOLV_FX_DIR "\xB3\xB2_\xB7\xCE\xC4\xCF\xC6\xAE\xC6\xDD\xC4\xA1.act", ViewFacingAction(*this));
  return true;
}

// a.n[0] the kind: one sprite over the owner for the effect's life.
bool CTolvEffect::ScriptHeartSprite(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int kind = a.n[0];
  PlaySound("effect\\vallentine.wav");
  CEffectPrim* p = tolv_kit::Launch(*this, kFlyerPrim);
  p->m_flags |= kNoDepthBit;
  p->m_lifetime = m_lifetime;
  p->m_ownerOffset.y = 0;
  p->m_frameDelay = kind == 3 || kind == 4 ? 4 : 2;
  p->m_loopFrames = false;
  if (kind == 4) p->m_renderFlags |= kNoDepthBit;
  const char* base = kind == 2 ? "05vallentine" : kind == 3 ? "fast" : kind == 4 ? "tq2effect" : "vallentine";
  const std::string stem = std::string(TOLV_FX_DIR) + base;
  SetupSprite(p, (stem + ".spr").c_str(), (stem + ".act").c_str(), kind <= 1 ? kind : 0);
  return true;
}

// a.n[0] the kind: eight sprites 45 degrees apart around the owner, four on
// each of steps 0 and 1.
bool CTolvEffect::ScriptSpriteRing(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame >= 2) return true;
  const int kind = a.n[0];
  CEffectPrim* p = tolv_kit::Launch(*this, kSpriteRingPrim);
  p->m_lifetime = m_lifetime;
  p->m_ownerOffset.y = 0;
  p->m_renderFlags = kStandardRenderFlags;
  p->m_flags |= kNoDepthBit;
  p->m_frameDelay = 4;
  p->m_loopFrames = false;
  const std::string stem = std::string(TOLV_FX_DIR) + (kind == 20 ? "m_ef05" : "m_ef03");
  p->SetSpr((stem + ".spr").c_str());
  p->SetAct((stem + ".act").c_str());
  for (int j = 0; j < 4; ++j) {
    EffectRing& r = p->m_rings[j];
    r.active = 1;
    const int s = (4 * m_frame + j) * 45;
    r.startAngle = static_cast<int16_t>(s);
    r.heights[0] = 0.3f;
    r.vectors[0] = C3dVector(5 * GetCosDeg(s), -5, 5 * GetSinDeg(s));
    r.grown[0] = static_cast<uint8_t>(kind == 9 ? 0 : kind == 10 ? 1 : 4);
  }
  p->InitParts();
  return true;
}

// a.n[0] the mark: a character mark on the owner until the effect ends.
bool CTolvEffect::ScriptCharacterMark(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* p = tolv_kit::Launch(*this, kCharMarkPrim);
  p->m_lifetime = m_lifetime - m_frame;
  p->m_renderFlags = kStandardRenderFlags;
  p->m_flags |= kNoDepthBit;
  for (EffectRing& r : p->m_rings) r.active = 0;
  EffectRing& r0 = StartRing(p, 0);
  p->m_size = 1.0f;
  p->m_pos = m_pos;
  r0.grown[0] = static_cast<uint8_t>(a.n[0]);
  r0.grown[2] = 0;
  p->m_alpha = 0;
  p->m_rings[1].grown[1] = static_cast<uint8_t>(Rand(3));
  p->m_frameDelay = 4;
  SetupSprite(p, TOLV_FX_DIR "charEffect.spr", TOLV_FX_DIR "charEffect.act");
  return true;
}

// a.n[0] the kind: a figure a step on steps 0..9, its parts turned at random.
bool CTolvEffect::ScriptMavkaFigures(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame >= kMavkaSteps) return true;
  CEffectPrim* p = tolv_kit::Launch(*this, kMavkaPrim);
  p->m_lifetime = m_lifetime;
  p->m_size = 0.3f;
  for (EffectRing& r : p->m_rings) {
    r.frame = 0;
    r.active = 1;
    for (int v : {2, 0, 3}) r.vectors[v].x = r.vectors[v].y = 0;
    r.startAngle = 0;
    r.tilt = 0;
    r.radius = 2;
    for (int j = 0; j < 12; ++j) r.heights[j] = RandF(360);
    r.grown[0] = static_cast<uint8_t>(a.n[0]);
  }
  p->m_alpha = 0;
  p->m_frameDelay = 8;
  p->m_renderFlags |= kNoDepthBit;
  SetupSprite(p, TOLV_MONSTER_DIR "mavka.spr", TOLV_MONSTER_DIR "mavka.act");
  return true;
}

// White, grey or pale glows coming out below the owner every second step;
// the owner's screen position kept in the effect.
bool CTolvEffect::ScriptPaleGlows(const TolvScriptArgs&) {
  tolv_kit::Anchor(*this);
  FollowOwner();
  if (m_frame % 2 != 0) return true;
  CEffectPrim* p = LaunchGlow(*this, 20, 0.015f);
  p->m_red = Rand(3) == 0 ? 255 : 140;
  p->m_green = Rand(3) == 0 ? 255 : 140;
  p->m_blue = Rand(3) == 0 ? 255 : 140;
  FinishGlow(p);
  return true;
}

// a.n[0] 2: blue-white glows, else red-white; sinking instead of rising.
bool CTolvEffect::ScriptTintedGlows(const TolvScriptArgs& a) {
  tolv_kit::Anchor(*this);
  FollowOwner();
  if (m_frame % 2 != 0) return true;
  CEffectPrim* p = LaunchGlow(*this, 5, -0.015f);
  if (a.n[0] == 2) {
    p->m_red = p->m_green = Rand(256);
    p->m_blue = 255;
  } else {
    p->m_red = 255;
    p->m_green = p->m_blue = Rand(256);
  }
  FinishGlow(p);
  return true;
}
