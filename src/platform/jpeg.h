#pragma once
// JPEG decoding and encoding (libjpeg-turbo). Pixels are byte triples in the
// order blue, green, red, top row first, with no row padding.

#include <cstdint>
#include <span>
#include <vector>

namespace plat {

struct JpegPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgr;  // 3 x width x height bytes
};

// Reads the picture's size without decoding. False when the header is unreadable.
bool ReadJpegSize(std::span<const uint8_t> data, int& width, int& height);
// Decodes a whole picture. Pictures with more than maxPixels pixels are refused
// before any pixel buffer is allocated. False on any decoding error.
bool DecodeJpeg(std::span<const uint8_t> data, JpegPicture& out, uint64_t maxPixels);
// Encodes blue-green-red pixels at quality 1-100; false on failure.
bool EncodeJpeg(const uint8_t* bgr, int width, int height, int quality, std::vector<uint8_t>& out);

}  // namespace plat
