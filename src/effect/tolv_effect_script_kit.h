#pragma once
// The small steps the object-effect scripts are written with: the launch of a
// primitive (which becomes the effect's last one), textures and sprites by
// name, the owner's projected anchor, direction matrices, random ranges and
// the fade frames. Internal to the effect library; main thread only.

#include <climits>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"

namespace tolv_kit {

// The sprite folder of the effects (in the game's code page).
#define TOLV_FX_DIR "\xC0\xCC\xC6\xD1\xC6\xAE\\"

// The arrow sounds, one picked at random.
inline constexpr const char* kFireArrowWaves[3] = {"effect\\EF_FireArrow1.wav", "effect\\EF_FireArrow2.wav",
                                                   "effect\\EF_FireArrow3.wav"};
inline constexpr const char* kIceArrowWaves[3] = {"effect\\EF_IceArrow1.wav", "effect\\EF_IceArrow2.wav",
                                                  "effect\\EF_IceArrow3.wav"};

// rand() % n + from, drawn at the call.
int R(int n, int from = 0);
// (rand() % n + from) / div.
float RF(int n, int from, float div);
// A range of such values.
struct RandRange {
  int n, from;
  float div = 100;
};

// A primitive of the id at the effect's position plus (p1, p2, p3), made the
// effect's last primitive.
CEffectPrim* Launch(CTolvEffect& e, int primId, float p1 = 0, float p2 = 0, float p3 = 0);
// m_textureCount textures, entry 0 the named one.
void Texture(CEffectPrim* p, const char* name);
// m_textureCount textures named stem + 1 + ext, stem + 2 + ext, ...
void NumberedTextures(CEffectPrim* p, const char* stem, const char* ext);
// The sprite and act of the effect folder's base name, then the part records.
void Sprite(CEffectPrim* p, const char* base);
// The same with the two files named in full.
void SpriteFiles(CEffectPrim* p, const char* spr, const char* act);

// m_anchor x and y = the owner's position (the effect's without one) on screen.
void Anchor(CTolvEffect& e);

// Direction matrices from whole degrees: the pitch about x first, then the
// yaw about the vertical axis appended; or the yaw first, then the pitch.
void YawPitch(C3dMatrix& m, float yaw, float pitch);
void YawFirst(C3dMatrix& m, float yaw, float pitch);
void Yaw(C3dMatrix& m, float yaw);
// The point (x, y, z) along the matrix: its rows weighted, plus its translation.
C3dVector Along(const C3dMatrix& m, float x, float y, float z);

// The owner's facing (the effect's without one).
float OwnerFacing(const CTolvEffect& e);

inline float Life(const CEffectPrim* p) { return static_cast<float>(p->m_lifetime); }
// The primitive's lifetime less its n-th part (integer division).
inline int FadeLess(const CEffectPrim* p, int n) { return p->m_lifetime - p->m_lifetime / n; }

// A swirling bolt (kind 8) aimed by its facing, whose m_radius holds the
// way to go: it covers twice that over its 60 frames, rising and pitching,
// swirled by the given degrees about its forward unit vector (its drift and
// axis).
void SetUpSwirlBolt(CEffectPrim* p, int swirl);

// The alpha keys of a glow that brightens at frame 40 (alpha 120, at most
// 200) and dims by frame 100 (0, at most 80).
void SetGlowAlphaKeys(CEffectPrim* p);

// A bolt (kind 8) flying from 10 above the effect to the target point in
// its 40 frames, rising and pitching, swirled by the degrees about its
// forward unit vector; a target on the effect gives distance and speed 0.
CEffectPrim* LaunchSoulBolt(CTolvEffect& e, float swirl);

// A ray of a burst on the head (kind 3), 40 above the effect: a random
// turn slowing over its life and a random angle step of 0.5 .. 2.9.
CEffectPrim* LaunchBurstRay(CTolvEffect& e, int life);

// An arrow of a volley (kind 16): 60 above the effect and 25..34, 15..24
// aside, flying at a point up to 2 units from the effect; its yaw and pitch
// are kept in the effect's m_yaw and m_pitch for the sparks where it lands.
CEffectPrim* LaunchVolleyArrow(CTolvEffect& e);
// The ring spreading where an arrow hit the ground.
void LaunchVolleySplash(CTolvEffect& e, const char* texture, bool initParts);

// The first two values of message 46 read as floats and corrected where a
// script needs them positive: the first raised to 1 when not above 0, the
// second to 1 when below 1 (NaN counts as neither, so it becomes 1); both are
// stored back. Returns the second, at most 1e6.
float CorrectAuxValues(CTolvEffect& e);

// A puff of chimney smoke at the effect's position plus the displacement,
// rising on a random slant for the effect's lifetime.
CEffectPrim* LaunchSmokePuff(CTolvEffect& e, const C3dVector& displacement);

// v x k, held inside the int range: a level from a message may be anything.
inline int TimesBounded(int v, int k) {
  const long long r = static_cast<long long>(v) * k;
  return r > INT_MAX ? INT_MAX : r < INT_MIN ? INT_MIN : static_cast<int>(r);
}

}  // namespace tolv_kit
