#pragma once
// Writers of palettes ("pal") and pictures: BMP (8- and 24-bit), TGA
// (uncompressed and run-length coded, 24- and 32-bit) and JPEG.

#include <array>
#include <cstdint>
#include <vector>

namespace tools {

// 256 entries of red, green, blue, unused.
std::vector<uint8_t> WritePalette(const std::array<uint8_t, 1024>& entries);

// argb: width x height pixels, top row first. Rows are written bottom-up and
// padded to 4 bytes.
std::vector<uint8_t> WriteBmp24(int width, int height, const std::vector<uint32_t>& argb);
// indexes: width x height palette indexes, top row first; palette: the
// colours used (0x00RRGGBB), written with that count.
std::vector<uint8_t> WriteBmp8(int width, int height, const std::vector<uint8_t>& indexes,
                               const std::vector<uint32_t>& palette);

// depth 24 or 32; rle writes image type 10 with packets that never cross a row.
std::vector<uint8_t> WriteTga(int width, int height, const std::vector<uint32_t>& argb, int depth, bool rle);

// Through the platform's JPEG encoder; empty on failure.
std::vector<uint8_t> WriteJpeg(int width, int height, const std::vector<uint32_t>& argb, int quality);

}  // namespace tools
