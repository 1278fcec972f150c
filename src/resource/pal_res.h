#pragma once
// Palette files ("pal"): 256 raw entries (red, green, blue, unused) and their
// 1-5-5-5 form. ConvertPaletteTo1555 is the conversion sprites share.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "resource/res.h"

// count entries of 4 bytes (red, green, blue, ignored) into 1-5-5-5 words with
// bit 15 set; the magenta colour key (red and blue >= 254, green <= 3) gives 0.
void ConvertPaletteTo1555(uint32_t* out, const uint8_t* palette, int count);

class CPaletteRes : public CRes {
 public:
  CPaletteRes();
  ~CPaletteRes() override;

  std::unique_ptr<CRes> Clone() const override;
  bool Load(const std::string& fullName) override;
  void Reset() override {}

  // A file shorter than 1024 bytes loads as an all-zero raw palette.
  void LoadFromBytes(std::span<const uint8_t> bytes);

  const uint8_t* GetRawPalette() const { return m_rawPal; }
  const uint32_t* GetPalette() const { return m_pal; }

 private:
  uint8_t m_rawPal[1024] = {};
  uint32_t m_pal[256] = {};
};
