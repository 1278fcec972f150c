#pragma once
// Pieces the object-effect handlers share: a band's values in the order the
// handler tables give them, texture lists built from names, and the guards
// that keep values taken from a launcher (a target point, message 46) inside
// what a handler can use. Internal to the effect library.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "effect/prim/effect_prim.h"

class CTolvEffect;

namespace tolv_handlers {

struct Band {
  int16_t arc;
  float height;
  int16_t startAngle;
  int16_t alpha;
  float radius;
  int16_t tilt;
};

// A band's arc, height, start angle, alpha, radius and tilt; the y of its
// first vector 0.
inline void SetBand(EffectRing& r, const Band& b) {
  r.arc = b.arc;
  r.height = b.height;
  r.startAngle = b.startAngle;
  r.alpha = b.alpha;
  r.radius = b.radius;
  r.tilt = b.tilt;
  r.vectors[0].y = 0;
}

// rand() % n of the shared generator.
int Rand(int n);
// The primitive's texture array: one entry per name, in order.
void SetTextures(CEffectPrim* prim, const std::vector<std::string>& names);
// Numbered names: prefix + first, first + step ... (count names, at least two
// digits) + suffix; by default 01 .. count.
std::vector<std::string> NumberedNames(const char* prefix, int count, const char* suffix, int first = 1, int step = 1);
// A direction plus an offset brought back below 360 by one subtraction.
int16_t TurnDegrees(int base, int add);
// The whole part of a launcher's value, within lo..hi; lo for a value that is
// not a number.
int WholePart(float v, int lo, int hi);
// A value of message 46 (0..2) when it is a finite number; a launcher that
// sent none, or sent bytes that are no number, leaves the handler its default.
std::optional<float> MsgNumber(const CTolvEffect& e, int index);
// The whole-degree direction from the effect to its target point on the ground.
int16_t TargetDirection(const CTolvEffect& e);
// The current map's ground height at (x, z): 0 without a map; the ground
// answers its own default outside its grid.
float GroundHeight(float x, float z);
// The four records of a spark primitive: each 20 steps after the one before,
// at a random arc and start angle, with its index and the kind.
void SetSparkRecords(CEffectPrim* prim, int kind, int16_t alpha);
// The flash textures of the flash and flame primitives, in index order.
inline constexpr const char* kSuperFlashes[5] = {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp",
                                                 "effect\\super4.bmp", "effect\\super5.bmp"};
// The first records of a flash primitive (at most four) on: each holds four
// flashes with a random height below it, timer 10, a size growing from the
// first by the step, a random texture index and angle; style in grown 4.
void SetFlashRecords(CEffectPrim* prim, int records, float radius, int firstSize, int sizeStep, int style);

}  // namespace tolv_handlers
