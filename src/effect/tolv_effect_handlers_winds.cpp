// The sprite and sweeping handlers of the object effects: angels, feathers,
// leaves and petals drawn from sprite files around the owner, a sprite
// stuck to it, wind squares that fly to the target, sliding slash squares
// and tilted rings of ivy or fire turning around the owner.
#include "3dmath/math3d.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_handlers.h"
#include "effect/tolv_effect_script_kit.h"

using tolv_handlers::Rand;

namespace {

float RandF(int n) { return static_cast<float>(Rand(n)); }

constexpr uint32_t kNoDepthBit = 0x200;
constexpr int kAngelPrim = 85;
constexpr int kPetalPrim = 124;
constexpr int kLeafPrim = 40;
constexpr int kStuckPrim = 51;
constexpr int kWindMoverPrim = 120;
constexpr int kWindHomerPrim = 122;
constexpr int kWindPairPrim = 125;
constexpr int kWindBurstPrim = 126;
constexpr int kWindGustPrim = 119;
constexpr int kSlashFanPrim = 92;
constexpr int kSonicSlashPrim = 86;
constexpr int kFireIvyPrim = 91;
constexpr int kIvyRingPrim = 77;

constexpr const char* kSakuraSpr = TOLV_FX_DIR "sakura01.spr";
constexpr const char* kSakuraAct = TOLV_FX_DIR "sakura01.act";
constexpr const char* kPurpleSlash = "effect\\purpleslash.tga";

// A sprite primitive living the effect's lifetime, without textures (it
// draws from its act); ring 0 on, the rest off.
EffectRing& LaunchSprite(CTolvEffect& e, int primId) {
  CEffectPrim* prim = e.m_lastPrim = e.LaunchPrim(primId, 0, 0, 0);
  prim->m_lifetime = e.m_lifetime;
  CTolvEffect::ClearRings(prim);
  return CTolvEffect::StartRing(prim, 0);
}

// The sprite files, the action with its frame delay and loop, then the part records.
void SetSpriteFiles(CEffectPrim* prim, const char* spr, const char* act, int action, int delay, int loop) {
  prim->SetSpr(spr);
  prim->SetAct(act);
  prim->SetAction(action, delay, loop);
  prim->InitParts();
}

// Four sway angles.
void SetSway(EffectRing& r) {
  for (int i = 0; i < 4; ++i) r.heights[i] = RandF(360);
}

// A falling leaf or petal spread over 300 x 300 units, 200 above the effect.
// The maple leaf draws its sway angles between its x and its z, the cherry
// petal before both.
void SpreadLeaf(CTolvEffect& e, EffectRing& r, bool swayBetween) {
  if (!swayBetween) SetSway(r);
  r.vectors[2].x = e.m_pos.x + RandF(300) - 150;
  if (swayBetween) SetSway(r);
  r.vectors[2].y = e.m_pos.y - 200;
  r.vectors[2].z = e.m_pos.z + RandF(300) - 150;
}

// The ring centre of the wind and slash squares: below the effect, lifted
// by up to 4 units where the handler draws it.
C3dVector SquareCentre(const CTolvEffect& e, bool randomLift) {
  return C3dVector(e.m_pos.x, e.m_pos.y - 10 + (randomLift ? RandF(5) : 0.0f), e.m_pos.z);
}

// A wind or slash square primitive aimed at the target (point or actor id).
CEffectPrim* LaunchSquares(CTolvEffect& e, int primId, std::initializer_list<const char*> textures) {
  CEffectPrim* prim = e.LaunchStandard(primId, textures);
  prim->m_size = 0;
  prim->m_offset = e.m_target;
  prim->m_pos = e.m_pos;
  return prim;
}

// The tilted ring records of the ivy handlers, 45 degrees apart from the offset.
struct IvyRing {
  int frame;
  float halfWidth;
  float radius;
  float lift;
  int16_t alpha;
};

void SetIvyRing(EffectRing& r, int index, int tiltOffset, const IvyRing& v) {
  r.active = 1;
  r.frame = v.frame;
  r.height = v.halfWidth;
  r.radius = v.radius;
  r.heights[0] = v.lift;
  r.startAngle = static_cast<int16_t>(Rand(360));
  r.tilt = static_cast<int16_t>(45 * index + tiltOffset);
  r.alpha = v.alpha;
  r.arc = static_cast<int16_t>(180 + Rand(91));
  r.heights[1] = static_cast<float>(3 + Rand(4));
}

}  // namespace

// a.n[0] the kind: 0 the angel, 1 its wings (again every third step to 18),
// 2 and 3 feathers, 10 and 11 the robed angel and its wings; the angels add
// two streak bursts on steps 65 and 66.
bool CTolvEffect::ScriptAngels(const TolvScriptArgs& a) {
  FollowOwner();
  const int k = a.n[0];
  const bool repeats = k == 1 || k == 11;
  const bool launch = m_frame == 0 || (repeats && m_frame <= 18 && m_frame % 3 == 0);
  if (launch) {
    struct Look {
      int kind;
      const char* spr;
      const char* act;
      uint32_t flags;
    };
    static constexpr Look kLooks[] = {
        {0, TOLV_FX_DIR "\xC3\xB5\xBB\xE7.spr", TOLV_FX_DIR "\xC3\xB5\xBB\xE7.act", 5},
        {1, TOLV_FX_DIR "\xC3\xB5\xBB\xE7\xB3\xAF\xB0\xB3.spr", TOLV_FX_DIR "\xC3\xB5\xBB\xE7\xB3\xAF\xB0\xB3.act", 5},
        {2,
         TOLV_FX_DIR "\xB1\xEA\xC5\xD0"
                     "1.spr",
         TOLV_FX_DIR "\xB1\xEA\xC5\xD0"
                     "1.act",
         5},
        {3,
         TOLV_FX_DIR "\xB1\xEA\xC5\xD0"
                     "2.spr",
         TOLV_FX_DIR "\xB1\xEA\xC5\xD0"
                     "2.act",
         5},
        {10, TOLV_FX_DIR "\xC7\xD1\xBA\xB9\xC3\xB5\xBB\xE7.spr", TOLV_FX_DIR "\xC7\xD1\xBA\xB9\xC3\xB5\xBB\xE7.act",
         1 | kNoDepthBit},
        {11, TOLV_FX_DIR "\xC7\xD1\xBA\xB9\xC3\xB5\xBB\xE7(\xB3\xAF\xB0\xB3).spr",
         TOLV_FX_DIR "\xC7\xD1\xBA\xB9\xC3\xB5\xBB\xE7(\xB3\xAF\xB0\xB3).act", 5},
    };
    const Look* look = nullptr;
    for (const Look& l : kLooks)
      if (l.kind == k) look = &l;
    if (look) {
      EffectRing& r = LaunchSprite(*this, kAngelPrim);
      CEffectPrim* prim = m_lastPrim;
      prim->m_size = 1.0f;
      r.vectors[0] = C3dVector(m_pos.x, m_pos.y - (k >= 10 ? 30.0f : 40.0f), m_pos.z);
      r.grown[0] = static_cast<uint8_t>(k);
      r.grown[1] = static_cast<uint8_t>(m_frame & 0xFF);
      prim->m_alpha = 0;
      prim->m_renderFlags = look->flags;
      SetSpriteFiles(prim, look->spr, look->act, 0, 16, 1);
      prim->m_loopFrames = true;
      prim->m_curAction = 0;
    }
  }
  if ((k == 0 || k == 10) && (m_frame == 65 || m_frame == 66))
    LaunchStreaks("effect\\ring_blue.tga", 4, m_frame == 66 ? 45 : 0, 2.0f, 0);
  return true;
}

// One petal a step on steps 0..19 rising on a circle of 8 around the owner;
// an arrow sound of a random variant on each of steps 12..15.
bool CTolvEffect::ScriptArrowPetals(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame > 19) return true;
  EffectRing& r = LaunchSprite(*this, kPetalPrim);
  CEffectPrim* prim = m_lastPrim;
  r.height = 0.15f * static_cast<float>(2 + Rand(3));
  prim->m_size = static_cast<float>(22 + Rand(6)) / 70.0f;
  r.vectors[2].y = m_pos.y;
  const int angle = Rand(360);
  r.vectors[2].x = m_pos.x + 8 * GetCosDeg(angle);
  r.vectors[2].z = m_pos.z + 8 * GetSinDeg(angle);
  for (int i = 0; i < 4; ++i) r.heights[i] = RandF(360);
  prim->m_alpha = 250;
  SetSpriteFiles(prim, kSakuraSpr, kSakuraAct, Rand(3), 36, 0);
  if (m_frame >= 12 && m_frame <= 15) PlaySound(tolv_kit::kFireArrowWaves[Rand(3)]);
  return true;
}

// A falling maple leaf every second step below 200, for ever.
bool CTolvEffect::ScriptMapleLeaves(const TolvScriptArgs&) {
  WrapLongFrame(true);
  FollowOwner();
  if (m_frame >= 200 || m_frame % 2 != 0) return true;
  EffectRing& r = LaunchSprite(*this, kLeafPrim);
  CEffectPrim* prim = m_lastPrim;
  r.height = 0.03f * static_cast<float>(2 + Rand(4));
  prim->m_size = static_cast<float>(35 + Rand(6)) / 100.0f;
  SpreadLeaf(*this, r, true);
  r.grown[0] = 1;
  prim->m_alpha = 200;
  // The act first: the maple sprite takes its frames from it.
  prim->SetAct(TOLV_FX_DIR "\xB4\xDC\xC7\xB3.act");
  prim->SetSpr(TOLV_FX_DIR "\xB4\xDC\xC7\xB3.spr");
  prim->SetAction(0, 36, 0);
  prim->InitParts();
  return true;
}

// A falling cherry petal every second step below 300, for ever.
bool CTolvEffect::ScriptCherryPetals(const TolvScriptArgs&) {
  WrapLongFrame(true);
  FollowOwner();
  if (m_frame >= 300 || m_frame % 2 != 0) return true;
  EffectRing& r = LaunchSprite(*this, kLeafPrim);
  CEffectPrim* prim = m_lastPrim;
  r.height = 0.1f * static_cast<float>(2 + Rand(2));
  prim->m_size = static_cast<float>(22 + Rand(6)) / 100.0f;
  SpreadLeaf(*this, r, false);
  r.grown[0] = 0;
  prim->m_alpha = 200;
  SetSpriteFiles(prim, kSakuraSpr, kSakuraAct, Rand(3), 36, 0);
  return true;
}

// a.n[0] the kind: 2 the binding at the owner's height, else the stop sign
// 7 units higher.
bool CTolvEffect::ScriptStuckSprite(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  EffectRing& r = LaunchSprite(*this, kStuckPrim);
  CEffectPrim* prim = m_lastPrim;
  prim->m_renderFlags |= kNoDepthBit;
  r.height = 0;
  prim->m_size = 1.0f;
  r.vectors[2] = m_pos;
  if (k != 2) r.vectors[2].y -= 7;
  r.grown[4] = 1;
  if (k == 2) {
    prim->m_alpha = 100;
    prim->SetSpr(TOLV_FX_DIR "cconfine.spr");
    prim->SetAct(TOLV_FX_DIR "cconfine.act");
    prim->m_frameDelay = 12;
    prim->m_loopFrames = false;
    prim->m_flags = 0x800;
    prim->InitParts();
  } else {
    prim->m_alpha = 200;
    prim->m_frameDelay = 4;
    SetSpriteFiles(prim, TOLV_FX_DIR "\xBD\xBA\xC5\xE9.spr", TOLV_FX_DIR "\xBD\xBA\xC5\xE9.act", 0, 16, 0);
  }
  return true;
}

// a.n[0] the kind: what the first mover starts on the player as it goes
// (0 a ring every eighth step, 1 a spark at every drawn frame). All four
// movers go, starting 3, 2, 1 and 0 steps late.
bool CTolvEffect::ScriptWindMovers(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = m_lastPrim = LaunchPrim(kWindMoverPrim, 0, 0, 0);
  prim->m_lifetime = m_lifetime;
  prim->m_textureCount = 0;
  prim->m_size = 0;
  prim->m_offset = m_target;
  prim->m_pos = m_pos;
  for (int k = 0; k < 4; ++k) {
    EffectRing& r = StartRing(prim, k, k - 3);
    r.vectors[0] = SquareCentre(*this, true);
    r.alpha = 0;
    r.startAngle = 0;
    r.heights[1] = 0.8f;
    r.grown[0] = static_cast<uint8_t>(a.n[0]);
  }
  return true;
}

// a.tex the picture, a.n[0] the kind: 0 and 1 wide wind on the two sides,
// 2 and 3 small pictures on the two sides that fade early.
bool CTolvEffect::ScriptWindHomers(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  const bool small = k == 2 || k == 3;
  CEffectPrim* prim = LaunchSquares(*this, kWindHomerPrim, {a.tex});
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.radius = small ? 6.0f : 25.0f;
    r.grown[3] = small ? 2 : 0;
    r.vectors[0] = SquareCentre(*this, false);
    r.alpha = 0;
    r.startAngle = 0;
    r.tilt = static_cast<int16_t>(i);
    r.heights[1] = 2.0f;
    r.grown[0] = r.grown[1] = 0;
    r.grown[2] = k == 1 || k == 3 ? 1 : 0;
    r.grown[4] = small ? 1 : 0;
  }
  return true;
}

// a.tex the picture, a.n[0] the side.
bool CTolvEffect::ScriptWindPair(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchSquares(*this, kWindPairPrim, {a.tex});
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i);
    r.radius = 10 + 0.5f * RandF(11);
    r.vectors[0] = SquareCentre(*this, false);
    r.alpha = 0;
    r.startAngle = 0;
    r.tilt = static_cast<int16_t>(i);
    r.heights[1] = 1.0f + 0.1f * RandF(21);
    r.grown[0] = r.grown[1] = 0;
    r.grown[2] = static_cast<uint8_t>(a.n[0]);
    r.grown[3] = 1;
  }
  return true;
}

// Five squares, one a step, from a small cross around the owner.
bool CTolvEffect::ScriptWindBurst(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame > 4) return true;
  static constexpr float kCross[5][2] = {{0, 0}, {5, 0}, {-5, 0}, {0, 5}, {0, -5}};
  CEffectPrim* prim = LaunchSquares(*this, kWindBurstPrim, {a.tex});
  for (int k = 0; k < 4; ++k) {
    EffectRing& r = StartRing(prim, k, k - 3);
    r.radius = 20;
    r.alpha = 0;
    r.vectors[0] = SquareCentre(*this, true);
    r.vectors[0].x += kCross[m_frame][0];
    r.vectors[0].z += kCross[m_frame][1];
    r.startAngle = static_cast<int16_t>(Rand(360));
    r.tilt = static_cast<int16_t>(k);
    r.heights[1] = 1.5f;
    r.grown[0] = 0;
    r.grown[3] = 1;
  }
  return true;
}

bool CTolvEffect::ScriptWindGust(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchSquares(*this, kWindGustPrim, {a.tex});
  for (int k = 0; k < 4; ++k) {
    EffectRing& r = StartRing(prim, k, k - 3);
    r.radius = 20;
    r.vectors[0] = SquareCentre(*this, true);
    r.alpha = 0;
    r.startAngle = 0;
    r.tilt = static_cast<int16_t>(k);
    r.heights[1] = 0.8f;
    r.grown[0] = 0;
    r.grown[3] = 0;
  }
  return true;
}

// a.n[0] the heading; the four squares wait 25 to 33 steps.
bool CTolvEffect::ScriptSlashFan(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kSlashFanPrim, {kPurpleSlash});
  prim->m_size = 0;
  const int wait = Rand(6);
  for (int k = 0; k < 4; ++k) {
    EffectRing& r = StartRing(prim, k, -28 - wait + k);
    r.radius = 20;
    r.vectors[0] = SquareCentre(*this, true);
    r.alpha = 0;
    r.startAngle = static_cast<int16_t>(a.n[0]);
    r.heights[1] = 0.8f;
    r.grown[0] = r.grown[1] = 0;
  }
  return true;
}

// a.n[0] the slash type: 1 the sonic waves, others the purple slash.
bool CTolvEffect::ScriptSonicSlash(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  const int k = a.n[0];
  CEffectPrim* prim = k == 1 ? LaunchSquares(*this, kSonicSlashPrim,
                                             {"effect\\sonic_wave1.tga", "effect\\sonic_wave2.tga",
                                              "effect\\sonic_wave3.tga", "effect\\sonic_wave4.tga"})
                             : LaunchSquares(*this, kSonicSlashPrim, {kPurpleSlash});
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = StartRing(prim, i, i - 28);
    r.radius = 20;
    r.vectors[0] = SquareCentre(*this, true);
    r.alpha = 0;
    r.startAngle = 0;
    r.heights[1] = 0.8f;
    r.grown[0] = 0;
    r.grown[1] = static_cast<uint8_t>(k);
  }
  return true;
}

// a.tex the texture, a.n[0] the tilt offset: four burning rings of random
// delay and width, tilted 45 degrees apart.
bool CTolvEffect::ScriptFireIvy(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kFireIvyPrim, {a.tex});
  prim->m_size = 10;
  ClearRings(prim);
  for (int k = 0; k < 4; ++k) {
    const int frame = -Rand(20);
    const float halfWidth = 2.0f + 0.2f * RandF(11);
    SetIvyRing(prim->m_rings[k], k, a.n[0], {frame, halfWidth, 5, -10, 0});
  }
  return true;
}

// a.tex the texture, a.n[0] the tilt offset, a.n[1] the kind (1 larger).
bool CTolvEffect::ScriptIvyRings(const TolvScriptArgs& a) {
  FollowOwner();
  if (m_frame != 0) return true;
  CEffectPrim* prim = LaunchStandard(kIvyRingPrim, {a.tex});
  prim->m_size = a.n[1] == 1 ? 10.0f : 4.0f;
  ClearRings(prim);
  for (int k = 0; k < 4; ++k) SetIvyRing(prim->m_rings[k], k, a.n[0], {0, 4.0f + 0.2f * RandF(11), 14, -14, 100});
  return true;
}
