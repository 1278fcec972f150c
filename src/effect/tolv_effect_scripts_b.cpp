// Object-effect scripts of the second group: the lens hit flash and the rain
// of ice arrows. Each is a timeline over the effect's frame.
#include <iterator>
#include <string>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_rows.h"
#include "effect/tolv_effect_script_kit.h"

using namespace tolv_kit;

// Eight lens flares burst around the owner's head on the effect's own first
// frame; later calls (id 401 calls it again at frames 20..60) only move the
// anchor.
bool CTolvEffect::Script1(const TolvScriptArgs& a) {
  const bool tinted = a.n[0] != 0;
  Anchor(*this);
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_hit2.wav");
  for (int k = 0; k < 8; ++k) {
    const int d = 45 * k;
    CEffectPrim* p = Launch(*this, 0);
    p->m_flags = 1;
    p->m_lifetime = R(20, 10);
    const float life = Life(p);
    p->m_spin = p->m_yaw = static_cast<float>(d - 15 + R(30));
    p->m_speed = RF(45, 5, 10);
    p->m_accel = p->m_speed / life * -0.5f;
    p->m_width = static_cast<float>(R(15, 5));
    p->m_widthSpeed = -p->m_width / life;
    p->m_height = static_cast<float>(R(20, 20));
    p->m_heightSpeed = 1.5f;
    p->m_heightAccel = 0.25f;
    const float w = static_cast<float>(R(5));
    p->m_ownerOffset = C3dVector(GetSinDeg(d) * w, -GetCosDeg(d) * w - 20, 0);
    if (tinted) p->m_red = p->m_green = 120;
    p->m_alpha = 0;
    p->m_alphaSpeed = p->m_alphaMax * 0.125f;
    p->m_rings[0].active = 0;
    Texture(p, k % 2 == 0 ? "effect\\lens1.tga" : "effect\\lens2.tga");
  }
  return true;
}

// Ice arrows fall from frame 12, one every 10 frames for ten frames a level;
// each one that lands (its primitive sets m_phase) spreads a blue ring.
bool CTolvEffect::Script26(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 12) {
    PlaySound(kIceArrowWaves[R(3)]);
    m_level = TimesBounded(m_level, 10);
  }
  if (m_frame >= 12 && (m_frame - 12) % 10 == 0 && m_frame - 12 < m_level) {
    CEffectPrim* p = LaunchVolleyArrow(*this);
    p->m_width = 11.5f;
    p->m_height = 3.8f;
    Texture(p, "effect\\icearrow.tga");
    p->m_rings[0].active = 0;
  }
  if (m_phase != 0) {
    m_phase = 0;
    LaunchVolleySplash(*this, "effect\\ring_blue.tga", true);
  }
  return true;
}

namespace {

// One cue of a sheet: at the frame, a wave (at that height) or a shake.
struct Cue {
  int frame;
  const char* wave;  // null: a shake
  float height = 0;
};

// The sheets of the sound-and-animation scripts with more than one cue, by
// the index the dispatch passes (see ScriptCues).
constexpr Cue kGloria[] = {{0, "effect\\priest_gloria.wav", 1.0f}};
constexpr Cue kMagnus[] = {{0, "effect\\priest_magnus.wav", 1.0f}};
constexpr Cue kLexDivina[] = {{0, "effect\\priest_lexdivina.wav"},
                              {20, "effect\\priest_lexdivina.wav"},
                              {35, "effect\\priest_lexdivina.wav"},
                              {60, "effect\\priest_lexdivina.wav"},
                              {70, "effect\\priest_lexdivina.wav"}};
constexpr Cue kMeteors[] = {{0, "effect\\wizard_meteo.wav"},
                            {0, "effect\\hunter_blastmine.wav"},
                            {10, "effect\\hunter_blastmine.wav"},
                            {20, "effect\\wizard_meteo.wav"},
                            {50, "effect\\wizard_meteo.wav"},
                            {50, nullptr},
                            {80, "effect\\wizard_meteo.wav"},
                            {100, "effect\\wizard_meteo.wav"},
                            {100, nullptr},
                            {130, "effect\\wizard_meteo.wav"},
                            {140, "effect\\wizard_meteo.wav"},
                            {150, nullptr},
                            {180, "effect\\wizard_meteo.wav"},
                            {200, "effect\\wizard_meteo.wav"},
                            {200, nullptr},
                            {250, nullptr}};
constexpr Cue kMeteor[] = {{0, "effect\\wizard_meteor.wav"}, {40, nullptr}};
constexpr Cue kMaximize[] = {{0, "effect\\black_maximize_power_circle.wav"},
                             {40, "effect\\black_maximize_power_sword.wav"},
                             {47, "effect\\black_maximize_power_sword.wav"},
                             {65, "effect\\black_maximize_power_sword_bic.wav"}};
constexpr Cue kKyrie[] = {{0, "effect\\priest_kyrie_eleison_b.wav"}, {15, "effect\\priest_kyrie_eleison_a.wav"}};
constexpr Cue kProvoke[] = {{5, "effect\\swordman_provoke.wav"}, {30, "effect\\swordman_provoke.wav"}};
constexpr Cue kRepair[] = {{20, "effect\\black_weapon_repair_a.wav"}, {55, "effect\\black_weapon_repair_a.wav"}};

struct Sheet {
  const Cue* cues;
  int count;
};
template <size_t N>
constexpr Sheet SheetOf(const Cue (&cues)[N]) {
  return {cues, static_cast<int>(N)};
}
constexpr Sheet kSheets[] = {SheetOf(kGloria),  SheetOf(kMagnus),  SheetOf(kLexDivina),
                             SheetOf(kMeteors), SheetOf(kMeteor),  SheetOf(kMaximize),
                             SheetOf(kKyrie),   SheetOf(kProvoke), SheetOf(kRepair)};

}  // namespace

// a.n[0] the sheet: 0 gloria (75), 1 magnus (113), 2 lex divina (87),
// 3 meteors (90), 4 meteor (92), 5 maximize (104), 6 kyrie (112), 7 provoke
// (67), 8 weapon repair (101). The cues of
// the frame in order, then the .str step, whose answer ends the effect.
bool CTolvEffect::ScriptCues(const TolvScriptArgs& a) {
  const int index = a.n[0];
  if (index >= 0 && index < static_cast<int>(std::size(kSheets))) {
    const Sheet& sheet = kSheets[index];
    for (int i = 0; i < sheet.count; ++i) {
      const Cue& c = sheet.cues[i];
      if (c.frame != m_frame) continue;
      if (c.wave)
        PlaySound(c.wave, c.height);
      else
        tolv_rows::SendQuake(0);
    }
  }
  return StepStrAnimation(0, -80, 0);
}

// The .str alone; once it has played out the frame is set far on first.
bool CTolvEffect::Script133(const TolvScriptArgs&) {
  if (StepStrAnimation(0, -80, 0)) return true;
  m_frame = 9999;
  return false;
}

namespace {

// The facing angle of the hit flashes: 180 less the owner's facing, whole
// degrees, kept above 0.
float HitFacing(const CTolvEffect& e) {
  int c = prim::Trunc(180 - OwnerFacing(e));
  if (c < 0) c += 360;
  return static_cast<float>(c);
}

enum class SparkKind { kPlain, kSpinning };

struct SparkLook {
  RandRange speed{90, 60, 100};
  bool shrinks = false;  // the scale falls to 0 over the life
  int red = 255, green = 255, blue = 255;
};

// A spark of a hit flash thrown out of the hit around the facing c (the
// spinning ones backwards).
void LaunchSpark(CTolvEffect& e, float c, SparkKind kind, const SparkLook& look) {
  const bool spinning = kind == SparkKind::kSpinning;
  CEffectPrim* p = Launch(e, spinning ? 6 : 5);
  p->m_yaw = c + static_cast<float>((spinning ? 140 : -40) + R(80));
  p->m_pitch = static_cast<float>(R(100) - 50);
  YawFirst(p->m_matrix, p->m_yaw, p->m_pitch);
  p->m_drift = Along(p->m_matrix, 0, 0, static_cast<float>(R(4, 4)));
  p->m_ownerOffset = p->m_drift + C3dVector(0, -10, 0);
  p->m_lifetime = R(24, 6);
  const float life = Life(p);
  p->m_speed = RF(look.speed.n, look.speed.from, look.speed.div);
  p->m_accel = p->m_speed / life * -0.5f;
  p->m_size = RF(100, 60, 100);
  if (look.shrinks) p->m_sizeSpeed = -p->m_size / life;
  if (spinning) {
    p->m_riseSpeed = -RF(90, 30, 100);
    p->m_riseAccel = -2 * p->m_riseSpeed / life;
  }
  p->m_red = look.red, p->m_green = look.green, p->m_blue = look.blue;
  p->m_fadeOutFrame = 0;
  p->m_partCount = 3;
  Sprite(p, "particle1");
}

// The flat ring of a hit flash, turned to the facing c.
CEffectPrim* LaunchHitRing(CTolvEffect& e, float c, int life) {
  CEffectPrim* p = Launch(e, 13);
  p->m_lifetime = life;
  p->m_yaw = c;
  p->m_pitch = -90;
  YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
  p->m_ownerOffset = C3dVector(0, -10, 0);
  p->m_speed = 0.7f;
  p->m_accel = p->m_speed / Life(p) * -0.5f;
  return p;
}

// The plain hit: a blue ring and four sparks (two spinning); the sparks are
// left out with lighter effects unless always shown (180, in black).
bool PlainHit(CTolvEffect& e, bool alwaysSparks, int shade) {
  if (e.m_frame != 0) return true;
  const float c = HitFacing(e);
  CEffectPrim* p = LaunchHitRing(e, c, 10);
  p->m_topRadius = 10;
  p->m_innerRadius = 5;
  p->m_height = 3.5f;
  p->m_fadeOutFrame = FadeLess(p, 2);
  Texture(p, "effect\\ring_blue.tga");
  if (!alwaysSparks && CTolvEffect::LighterEffects()) return true;
  SparkLook look;
  look.red = look.green = look.blue = shade;
  for (int i = 0; i < 2; ++i) LaunchSpark(e, c, SparkKind::kPlain, look);
  for (int i = 0; i < 2; ++i) LaunchSpark(e, c, SparkKind::kSpinning, look);
  return true;
}

// The lens burst of the strong hits: two crossed flares turning apart.
bool LensBurst(CTolvEffect& e, const char* wave, float grow) {
  Anchor(e);
  if (e.m_frame != 0) return true;
  e.PlaySound(wave);
  const int d = R(360);
  for (int spin : {d, d + 90}) {
    CEffectPrim* p = Launch(e, 0);
    p->m_lifetime = 17;
    p->m_ownerOffset.y = -20;
    p->m_spin = static_cast<float>(spin);
    p->m_spinSpeed = -5;
    p->m_spinAccel = -5.0f / 17 / -1.5f;
    p->m_width = static_cast<float>(R(5, 20));
    p->m_widthSpeed = -p->m_width / 17;
    p->m_height = static_cast<float>(R(10, 30));
    p->m_heightSpeed = grow;
    p->m_heightAccel = 0.5f;
    p->m_fadeOutFrame = FadeLess(p, 2);
    Texture(p, "effect\\lens2.tga");
    p->m_rings[0].active = 0;
  }
  return true;
}

}  // namespace

bool CTolvEffect::Script0(const TolvScriptArgs&) { return PlainHit(*this, false, 255); }
bool CTolvEffect::Script180(const TolvScriptArgs&) { return PlainHit(*this, true, 20); }

// A stronger hit: two lens rings and eight shrinking sparks.
bool CTolvEffect::Script2(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_hit3.wav");
  const float c = HitFacing(*this);
  for (int i = 0; i < 2; ++i) {
    CEffectPrim* p = LaunchHitRing(*this, c, 15);
    p->m_innerRadius = 1.5f;
    p->m_topRadius = i == 0 ? 1.5f : 4.0f;
    p->m_heightSpeed = i == 0 ? 0.5f : 0.25f;
    p->m_heightAccel = 0.2f;
    p->m_fadeOutFrame = FadeLess(p, 3);
    Texture(p, "effect\\lens2.tga");
  }
  SparkLook look;
  look.speed = {120, 80, 100};
  look.shrinks = true;
  for (int i = 0; i < 8; ++i) LaunchSpark(*this, c, SparkKind::kPlain, look);
  return true;
}

bool CTolvEffect::Script3(const TolvScriptArgs&) {
  Anchor(*this);
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_hit4.wav");
  const float c = HitFacing(*this);
  CEffectPrim* p = LaunchHitRing(*this, c, 15);
  p->m_topRadius = 4;
  p->m_innerRadius = 0.5f;
  p->m_heightSpeed = 0.25f;
  p->m_heightAccel = 0.15f;
  p->m_fadeOutFrame = FadeLess(p, 3);
  Texture(p, "effect\\lens2.tga");
  SparkLook look;
  look.shrinks = true;
  for (int i = 0; i < 5; ++i) LaunchSpark(*this, c, SparkKind::kPlain, look);
  return true;
}

bool CTolvEffect::Script4(const TolvScriptArgs&) { return LensBurst(*this, "effect\\EF_hit5.wav", 2.5f); }
bool CTolvEffect::Script5(const TolvScriptArgs&) { return LensBurst(*this, "effect\\EF_hit6.wav", 1.7f); }

// Glass walls on both sides of the owner's front, standing while the .str
// plays; the effect ends at its lifetime.
bool CTolvEffect::Script13(const TolvScriptArgs&) {
  if (m_frame == 0) {
    PlaySound("effect\\EF_GlassWall.wav");
    const float c = HitFacing(*this);
    C3dMatrix r;
    Yaw(r, c);
    for (float s : {1.0f, -1.0f}) {
      for (int across = 0; across < 2; ++across) {
        CEffectPrim* p = Launch(*this, 15);
        p->m_ownerOffset = across ? Along(r, 3 * s, 0, 0) : Along(r, 0, 0, 2.6f * s);
        p->m_yaw = across ? c : c + 90;
        p->m_width = across ? 2.6f : 3.0f;
        p->m_lifetime = m_lifetime;
        p->m_flags = 0x28;
        p->m_flipInterval = 50;
        p->m_height = 40;
        p->m_heightSpeed = 0.25f;
        p->m_alpha = 0, p->m_alphaMax = 180, p->m_alphaSpeed = p->m_alphaMax / 6;
        p->m_fadeOutFrame = p->m_lifetime - 6;
        Texture(p, "effect\\ring_blue.tga");
      }
    }
  }
  StepStrAnimation(0, -80, 0);
  return m_frame != m_lifetime;
}

// The heal: three blue glows and sparkles every other frame.
bool CTolvEffect::Script14(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame == 0) {
    m_lifetime = 100;
    struct Glow {
      float size, height, alphaMax;
    };
    for (const Glow& g : {Glow{2.5f, 15, 16}, Glow{3.5f, 25, 32}, Glow{4.5f, 35, 64}}) {
      CEffectPrim* p = Launch(*this, 13);
      p->m_lifetime = 100;
      p->m_yawSpeed = 5;
      p->m_innerRadius = p->m_topRadius = g.size;
      p->m_height = g.height;
      p->m_red = 32, p->m_green = 176, p->m_blue = 232;
      p->m_alpha = 0, p->m_alphaMax = g.alphaMax, p->m_alphaSpeed = p->m_alphaMax / 30;
      p->m_fadeOutFrame = p->m_lifetime - 20;
      Texture(p, "effect\\alpha_down.tga");
    }
    PlaySound("_heal_effect.wav");
  }
  if (m_frame % 2 == 0) {
    CEffectPrim* p = Launch(*this, 7);
    p->m_lifetime = 30;
    p->m_radius = 3;
    p->m_yaw = static_cast<float>(R(360));
    Yaw(p->m_matrix, p->m_yaw);
    p->m_ownerOffset = Along(p->m_matrix, 0, 0, p->m_radius);
    p->m_riseSpeed = -1.2f;
    p->m_riseAccel = p->m_riseSpeed / 30 / -1.5f;
    p->m_size = 0.55f;
    p->m_fadeOutFrame = FadeLess(p, 3);
    Sprite(p, "particle2");
  }
  return true;
}

// The magnum break at frame 0: a ring, a burst and a short second ring.
bool CTolvEffect::Script17(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_MagnumBreak.wav");
  auto ring = [this](int life) {
    CEffectPrim* p = Launch(*this, 12);
    p->m_lifetime = life;
    p->m_renderFlags |= 0x200;
    p->m_pitch = 90;
    p->m_radiusSpeed = 1.75f;
    p->m_radiusAccel = life > 0 ? p->m_radiusSpeed / Life(p) * -0.5f : 0;
    p->m_innerRadius = 12;
    p->m_alpha = 0, p->m_alphaSpeed = p->m_alphaMax / 15;
    p->m_fadeOutFrame = p->m_lifetime - 15;
    p->InitParts();
    Texture(p, "effect\\ring_yellow.tga");
  };
  ring(m_lifetime);
  CEffectPrim* p = Launch(*this, 14);
  p->m_lifetime = m_lifetime;
  p->m_radiusSpeed = 1.15f;
  p->m_radiusAccel = p->m_lifetime > 0 ? p->m_radiusSpeed / Life(p) * -0.5f : 0;
  p->m_yawSpeed = 3;
  p->m_alpha = 0, p->m_alphaSpeed = p->m_alphaMax / 15;
  p->m_fadeOutFrame = p->m_lifetime - 15;
  Texture(p, "effect\\\xB4\xEB\xC6\xF8\xB9\xDF.tga");
  ring(30);
  return true;
}

// The frost diver's shards: eight around the target spot at frame 0.
bool CTolvEffect::Script28(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_FrostDiver2.wav");
  for (int i = 0; i < 8; ++i) {
    CEffectPrim* p = Launch(*this, 9);
    p->m_lifetime = 40;
    p->m_flags |= 1;
    const int a = R(360);
    const float d = RF(4, 1, 10);
    p->m_ownerOffset = C3dVector(GetSinDeg(a) * d, 30, -GetCosDeg(a) * d);
    p->m_size = RF(250, 100, 100);
    p->m_height = RF(100, 200, 10);
    p->m_yaw = static_cast<float>(R(360));
    p->m_pitch = static_cast<float>(R(20, 80));
    YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
    p->m_matrix2 = p->m_matrix;
    p->m_speed = 3;
    p->m_accel = p->m_speed / Life(p) * -2;
    p->m_interval = 20;
    p->m_alpha = 200;
    p->m_fadeOutFrame = p->m_lifetime - 10;
    Texture(p, "effect\\ice.tga");
  }
  return true;
}

// Explosions around the owner's head on the first 15 frames.
bool CTolvEffect::Script32(const TolvScriptArgs&) {
  Anchor(*this);
  if (m_frame == 0) PlaySound("effect\\EF_NapalmBeat.wav");
  if (m_frame >= 15) return true;
  CEffectPrim* p = Launch(*this, 0);
  p->m_lifetime = 30;
  const int a = R(360);
  const float d = static_cast<float>(R(50, 10));
  p->m_ownerOffset = C3dVector(GetSinDeg(a) * d, -GetCosDeg(a) * d - 20, 0);
  p->m_width = p->m_height = static_cast<float>(R(40, 20));
  p->m_alpha = 0, p->m_alphaSpeed = p->m_alphaMax / 10;
  p->m_fadeOutFrame = FadeLess(p, 3);
  p->m_loopFrames = false;
  p->m_frameDelay = 2;
  p->m_textureCount = 8;
  NumberedTextures(p, "effect\\\xC6\xF8\xB9\xDF", ".TGA");
  p->m_rings[0].active = 0;
  return true;
}

namespace {

// The agility sign over the head and sparks rising every other frame; the
// variant letter goes on both.
void AgilitySign(CTolvEffect& e, const char* wave, const char* sign, int variant) {
  if (e.m_frame == 0) {
    e.PlaySound(wave);
    CEffectPrim* p = Launch(e, 0);
    p->m_lifetime = e.m_lifetime;
    p->m_yaw = 0;
    p->m_speed = 1.5f;
    p->m_accel = p->m_lifetime > 0 ? p->m_speed / Life(p) * -1.2f : 0;
    p->m_width = 40, p->m_height = 20;
    p->m_alpha = 0, p->m_alphaMax = 200, p->m_alphaSpeed = p->m_alphaMax / 15;
    p->m_fadeOutFrame = p->m_lifetime - 15;
    Texture(p, sign);
    p->m_rings[0].active = static_cast<uint8_t>(variant);
  }
  if (e.m_frame % 2 != 0) return;
  CEffectPrim* p = Launch(e, 16);
  p->m_lifetime = 50;
  Yaw(p->m_matrix, static_cast<float>(R(360)));
  p->m_ownerOffset = Along(p->m_matrix, 0, 0, static_cast<float>(R(7, 2)));
  p->m_matrix.MakeRotationX(DegToRad(90));
  p->m_speed = RF(50, 20, 100);
  p->m_width = RF(60, 30, 10);
  p->m_height = 0.18f;
  p->m_alpha = 0, p->m_alphaMax = 200, p->m_alphaSpeed = p->m_alphaMax / 20;
  p->m_fadeOutFrame = p->m_lifetime - 20;
  Texture(p, "effect\\ac_center2.tga");
  p->m_rings[0].active = static_cast<uint8_t>(variant);
}

}  // namespace

bool CTolvEffect::Script43(const TolvScriptArgs&) {
  AgilitySign(*this, "effect\\EF_IncAgiDex.wav", "effect\\dex_agi_up.bmp", 0);
  return true;
}
bool CTolvEffect::Script37(const TolvScriptArgs&) {
  AgilitySign(*this, "effect\\EF_IncAgility.wav", "effect\\agi_up.bmp", 'c');
  return true;
}

// A ring of fire spinning out around the owner's head.
bool CTolvEffect::Script50(const TolvScriptArgs&) {
  Anchor(*this);
  const int a = R(360);
  if (m_frame != 0) return true;
  CEffectPrim* p = Launch(*this, 0);
  p->m_lifetime = 30;
  p->m_ownerOffset.y = -20;
  p->m_width = p->m_height = 10;
  p->m_widthSpeed = p->m_heightSpeed = 5.7f;
  p->m_spin = static_cast<float>(a);
  p->m_spinSpeed = -18;
  p->m_spinAccel = -18.0f / 30 / -2.5f;
  p->m_fadeOutFrame = FadeLess(p, 2);
  Texture(p, "effect\\FireRing.tga");
  p->m_rings[0].active = 0;
  return true;
}

// Three stone pillars rising around the spot, standing 1000 frames.
bool CTolvEffect::Script132(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  m_lifetime = 1000;
  static constexpr float kSpots[3][3] = {{0, 40, -12}, {12, 40, 6}, {-12, 40, 6}};
  for (int i = 0; i < 3; ++i) {
    CEffectPrim* p = Launch(*this, 9);
    p->m_flags |= 1;
    p->m_renderFlags |= 0x200;
    p->m_lifetime = 1000;
    p->m_ownerOffset = C3dVector(kSpots[i][0], kSpots[i][1], kSpots[i][2]);
    p->m_size = 0.9f;
    p->m_height = 25;
    p->m_yaw = static_cast<float>(720 - 120 * i);
    p->m_pitch = 75;
    YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
    p->m_matrix2 = p->m_matrix;
    p->m_speed = 3.5f;
    p->m_accel = 0.001f;
    p->m_interval = 10;
    p->m_fadeOutFrame = p->m_lifetime - 10;
    Texture(p, "effect\\stone.bmp");
  }
  return true;
}

// Three nested rings turning the other way (red, or white when asked).
bool CTolvEffect::Script138(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  for (int k = 1; k <= 3; ++k) {
    const int n = 4 - k;
    CEffectPrim* p = Launch(*this, 13);
    p->m_lifetime = m_lifetime;
    p->m_yawSpeed = -3;
    p->m_topRadius = static_cast<float>(k + 3);
    p->m_innerRadius = static_cast<float>(k) + 1.5f;
    p->m_height = static_cast<float>(2 * n * (n + 1)) + 3.5f;
    p->m_spinSpeed = -0.5f;
    p->m_alpha = 240;
    Texture(p, a.n[0] ? "effect\\ring_white.tga" : "effect\\magic_red.tga");
  }
  return true;
}

// Earth spikes: a quake and a five by five field of stones rising at once.
bool CTolvEffect::Script142(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound("effect\\wizard_earthspike.wav");
  tolv_rows::SendQuake(0);
  m_lifetime += 50;
  for (int x = -10; x <= 10; x += 5) {
    for (int z = -10; z <= 10; z += 5) {
      CEffectPrim* p = Launch(*this, 9);
      p->m_lifetime = m_lifetime + R(30) - 10;
      p->m_flags = 1;
      p->m_flags |= 2;
      p->m_ownerOffset = C3dVector(static_cast<float>(x), 10, static_cast<float>(z));
      p->m_size = RF(50, 300, 100);
      p->m_height = RF(60, 1, 10) + 9;
      p->m_yaw = static_cast<float>(R(360));
      p->m_pitch = static_cast<float>(R(20, 80));
      YawPitch(p->m_matrix, p->m_yaw, p->m_pitch);
      p->m_matrix2 = p->m_matrix;
      p->m_changeVel.y = -1;
      p->m_changeAccel.y = -0.01f;
      p->m_speed = 1;
      p->m_accel = 0.01f;
      p->m_changeFrame = 11;
      p->m_change0 = -1.2f;
      p->m_change1 = 0;
      p->m_interval = 14;
      Texture(p, "effect\\stone.bmp");
    }
  }
  return true;
}
