#pragma once
// Generated data several benchmarks draw or load: a ground image and the
// pixels of a sprite frame.

#include <cstdint>
#include <vector>

namespace bench {

// A side x side ground ("gnd") image: one texture, a light map per cell,
// gently uneven heights.
std::vector<uint8_t> GroundImage(int side);
// A sprite-like frame of palette indexes: an outline of colour inside runs of
// index 0 (transparent), w x h, top row first.
std::vector<uint8_t> SpriteFramePixels(int w, int h, uint32_t seed);

}  // namespace bench
