#pragma once
// Writer of sprite files ("spr"), every version from 0x0100 to 0x0201.

#include <array>
#include <cstdint>
#include <vector>

namespace tools {

struct SprPaletteFrame {
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint8_t> pixels;  // colour indexes, top row first
};

struct SprTrueColourFrame {
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint32_t> argb;  // top row first
};

struct SprFile {
  uint16_t version = 0x0201;
  std::vector<SprPaletteFrame> paletteFrames;
  std::vector<SprTrueColourFrame> trueColourFrames;  // written from 0x0200 on
  std::array<uint8_t, 1024> palette{};               // red, green, blue, unused; written from 0x0101 on
};

// The run-length code of palette pixels: 0 then n for n zeros (n <= 255).
std::vector<uint8_t> EncodeSprRle(const std::vector<uint8_t>& pixels);
std::vector<uint8_t> WriteSpr(const SprFile& file);

}  // namespace tools
