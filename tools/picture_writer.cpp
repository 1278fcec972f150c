#include "tools/picture_writer.h"

#include "platform/byte_writer.h"
#include "platform/jpeg.h"
#include "tools/data_writer.h"

namespace tools {
namespace {

void BmpHeaders(plat::ByteWriter& w, int width, int height, int bitCount, uint32_t coloursUsed, uint32_t pixelBytes) {
  const uint32_t offset = 54 + 4 * (bitCount == 8 ? (coloursUsed ? coloursUsed : 256) : 0);
  w.Text("BM");
  w.U32(offset + pixelBytes);
  w.U32(0);
  w.U32(offset);
  w.U32(40);
  w.I32(width);
  w.I32(height);
  w.U16(1);
  w.U16(static_cast<uint16_t>(bitCount));
  w.U32(0);
  w.U32(pixelBytes);
  w.U32(2835);
  w.U32(2835);
  w.U32(coloursUsed);
  w.U32(0);
}

void TgaPixel(plat::ByteWriter& w, uint32_t p, int depth) {
  w.U8(static_cast<uint8_t>(p));
  w.U8(static_cast<uint8_t>(p >> 8));
  w.U8(static_cast<uint8_t>(p >> 16));
  if (depth == 32) w.U8(static_cast<uint8_t>(p >> 24));
}

}  // namespace

std::vector<uint8_t> WritePalette(const std::array<uint8_t, 1024>& entries) {
  return std::vector<uint8_t>(entries.begin(), entries.end());
}

std::vector<uint8_t> WriteBmp24(int width, int height, const std::vector<uint32_t>& argb) {
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  plat::ByteWriter w;
  BmpHeaders(w, width, height, 24, 0, stride * static_cast<uint32_t>(height));
  for (int row = height - 1; row >= 0; --row) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = argb[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      w.U8(static_cast<uint8_t>(p));
      w.U8(static_cast<uint8_t>(p >> 8));
      w.U8(static_cast<uint8_t>(p >> 16));
    }
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < stride; ++pad) w.U8(0);
  }
  return w.Data();
}

std::vector<uint8_t> WriteBmp8(int width, int height, const std::vector<uint8_t>& indexes,
                               const std::vector<uint32_t>& palette) {
  const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
  plat::ByteWriter w;
  BmpHeaders(w, width, height, 8, static_cast<uint32_t>(palette.size()), stride * static_cast<uint32_t>(height));
  for (uint32_t c : palette) w.U32(c & 0x00FFFFFFu);  // blue, green, red, reserved
  for (int row = height - 1; row >= 0; --row) {
    for (int x = 0; x < width; ++x)
      w.U8(indexes[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
    for (uint32_t pad = static_cast<uint32_t>(width); pad < stride; ++pad) w.U8(0);
  }
  return w.Data();
}

std::vector<uint8_t> WriteTga(int width, int height, const std::vector<uint32_t>& argb, int depth, bool rle) {
  plat::ByteWriter w;
  w.U8(0);
  w.U8(0);
  w.U8(rle ? 10 : 2);
  for (int i = 0; i < 9; ++i) w.U8(0);
  w.U16(static_cast<uint16_t>(width));
  w.U16(static_cast<uint16_t>(height));
  w.U8(static_cast<uint8_t>(depth));
  w.U8(depth == 32 ? 8 : 0);
  for (int row = height - 1; row >= 0; --row) {
    const uint32_t* src = argb.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
    if (!rle) {
      for (int x = 0; x < width; ++x) TgaPixel(w, src[x], depth);
      continue;
    }
    int x = 0;
    while (x < width) {
      int run = 1;
      while (x + run < width && run < 128 && src[x + run] == src[x]) ++run;
      if (run > 1) {
        w.U8(static_cast<uint8_t>(127 + run));
        TgaPixel(w, src[x], depth);
        x += run;
        continue;
      }
      int literal = 1;
      while (x + literal < width && literal < 128 &&
             (x + literal + 1 >= width || src[x + literal] != src[x + literal + 1])) {
        ++literal;
      }
      w.U8(static_cast<uint8_t>(literal - 1));
      for (int k = 0; k < literal; ++k) TgaPixel(w, src[x + k], depth);
      x += literal;
    }
  }
  return w.Data();
}

std::vector<uint8_t> WriteJpeg(int width, int height, const std::vector<uint32_t>& argb, int quality) {
  std::vector<uint8_t> bgr;
  bgr.reserve(argb.size() * 3);
  for (uint32_t p : argb) {
    bgr.push_back(static_cast<uint8_t>(p));
    bgr.push_back(static_cast<uint8_t>(p >> 8));
    bgr.push_back(static_cast<uint8_t>(p >> 16));
  }
  std::vector<uint8_t> out;
  if (!plat::EncodeJpeg(bgr.data(), width, height, quality, out)) out.clear();
  return out;
}

}  // namespace tools
