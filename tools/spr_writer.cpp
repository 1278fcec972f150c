#include "tools/spr_writer.h"

#include "platform/byte_writer.h"
#include "tools/data_writer.h"

namespace tools {

std::vector<uint8_t> EncodeSprRle(const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < pixels.size()) {
    if (pixels[i] != 0) {
      out.push_back(pixels[i++]);
      continue;
    }
    size_t run = 0;
    while (i < pixels.size() && pixels[i] == 0 && run < 255) {
      ++run;
      ++i;
    }
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(run));
  }
  return out;
}

std::vector<uint8_t> WriteSpr(const SprFile& file) {
  plat::ByteWriter w;
  w.Text("SP");
  w.U16(file.version);
  w.U16(static_cast<uint16_t>(file.paletteFrames.size()));
  if (file.version >= 0x0200) w.U16(static_cast<uint16_t>(file.trueColourFrames.size()));
  for (const SprPaletteFrame& f : file.paletteFrames) {
    w.U16(f.width);
    w.U16(f.height);
    if (file.version >= 0x0201) {
      const std::vector<uint8_t> code = EncodeSprRle(f.pixels);
      w.U16(static_cast<uint16_t>(code.size()));
      w.Bytes(code.data(), code.size());
    } else {
      w.Bytes(f.pixels.data(), f.pixels.size());
    }
  }
  if (file.version >= 0x0200) {
    for (const SprTrueColourFrame& f : file.trueColourFrames) {
      w.U16(f.width);
      w.U16(f.height);
      // Bottom row first; each pixel alpha, blue, green, red.
      for (int row = f.height - 1; row >= 0; --row) {
        for (int x = 0; x < f.width; ++x) {
          const uint32_t p = f.argb[static_cast<size_t>(row) * f.width + static_cast<size_t>(x)];
          w.U8(static_cast<uint8_t>(p >> 24));
          w.U8(static_cast<uint8_t>(p));
          w.U8(static_cast<uint8_t>(p >> 8));
          w.U8(static_cast<uint8_t>(p >> 16));
        }
      }
    }
  }
  if (file.version > 0x0100) w.Bytes(file.palette.data(), file.palette.size());
  return w.Data();
}

}  // namespace tools
