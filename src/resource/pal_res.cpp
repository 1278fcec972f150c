#include "resource/pal_res.h"

#include <algorithm>
#include <cstring>

#include "resource/res_file.h"

void ConvertPaletteTo1555(uint32_t* out, const uint8_t* palette, int count) {
  for (int i = 0; i < count; ++i) {
    const uint8_t r = palette[4 * i], g = palette[4 * i + 1], b = palette[4 * i + 2];
    if (r >= 254 && g <= 3 && b >= 254) {
      out[i] = 0;  // the colour key stays transparent
    } else {
      out[i] = 0x8000u | static_cast<uint32_t>(r >> 3) << 10 | static_cast<uint32_t>(g >> 3) << 5 | (b >> 3);
    }
  }
}

CPaletteRes::CPaletteRes() = default;
CPaletteRes::~CPaletteRes() = default;

std::unique_ptr<CRes> CPaletteRes::Clone() const { return std::make_unique<CPaletteRes>(); }

bool CPaletteRes::Load(const std::string& fullName) {
  ResFileBytes file;
  if (!file.Open(fullName)) {
    ResErrorBox("CPaletteRes :: Cannot find File : " + fullName);
    return false;
  }
  LoadFromBytes(file.Bytes());
  return true;
}

void CPaletteRes::LoadFromBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() >= sizeof m_rawPal) {
    std::memcpy(m_rawPal, bytes.data(), sizeof m_rawPal);
  } else {
    std::fill(std::begin(m_rawPal), std::end(m_rawPal), uint8_t{0});
  }
  ConvertPaletteTo1555(m_pal, m_rawPal, 256);
}
