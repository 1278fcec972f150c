#pragma once
// Pieces the object-effect handlers share: a band's values in the order the
// handler tables give them, texture lists built from names, and the guards
// that keep values taken from a launcher (a target point, message 46) inside
// what a handler can use. Internal to the effect library.

#include <cstdint>
#include <string>
#include <vector>

#include "effect/prim/effect_prim.h"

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
// Numbered names: prefix + 01 .. count (two digits) + suffix.
std::vector<std::string> NumberedNames(const char* prefix, int count, const char* suffix);
// A direction plus an offset brought back below 360 by one subtraction.
int16_t TurnDegrees(int base, int add);
// The whole part of a launcher's value, within lo..hi; lo for a value that is
// not a number.
int WholePart(float v, int lo, int hi);
// The flash textures of the flash and flame primitives, in index order.
inline constexpr const char* kSuperFlashes[5] = {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp",
                                                 "effect\\super4.bmp", "effect\\super5.bmp"};
// The first records of a flash primitive (at most four) on: each holds four
// flashes with a random height below it, timer 10, a size growing from the
// first by the step, a random texture index and angle; style in grown 4.
void SetFlashRecords(CEffectPrim* prim, int records, float radius, int firstSize, int sizeStep, int style);

}  // namespace tolv_handlers
