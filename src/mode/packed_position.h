#pragma once
// The map server's packed cells: a position (3 bytes: x and y of 10 bits and
// a direction of 4 bits) and a move (6 bytes: source x, source y,
// destination x, destination y of 10 bits each, then the sub-cell x and y
// nibbles). The bits run from the high bit of the first byte on.

#include <cstdint>

struct PackedPosition {
  int x = 0, y = 0, dir = 0;
};

struct PackedMove {
  int srcX = 0, srcY = 0, dstX = 0, dstY = 0, subX = 8, subY = 8;
};

inline PackedPosition UnpackPosition(const uint8_t* b) {
  return {b[0] << 2 | b[1] >> 6, (b[1] & 0x3f) << 4 | b[2] >> 4, b[2] & 0x0f};
}

inline PackedMove UnpackMove(const uint8_t* b) {
  return {b[0] << 2 | b[1] >> 6,
          (b[1] & 0x3f) << 4 | b[2] >> 4,
          (b[2] & 0x0f) << 6 | b[3] >> 2,
          (b[3] & 0x03) << 8 | b[4],
          b[5] >> 4,
          b[5] & 0x0f};
}
