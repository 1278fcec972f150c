#pragma once
// Decoded true-colour pictures ("bmp", "tga", "jpg"): interface images,
// textures before upload, loading screens, emblems. Pixels are 32-bit
// alpha-red-green-blue, top row first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "resource/res.h"

class CBitmapRes : public CRes {
 public:
  // Pictures larger than this many pixels are refused before any allocation.
  static constexpr uint64_t kMaxPixels = 4096ull * 4096ull;

  CBitmapRes();
  ~CBitmapRes() override;

  std::unique_ptr<CRes> Clone() const override;
  bool Load(const std::string& fullName) override;
  void Reset() override;
  // Decodes by the name's extension (".bmp", ".tga", ".jpg", any case). With
  // flag set a BMP must be exactly 24 x 24.
  virtual bool LoadFromMemory(const std::string& name, const uint8_t* data, size_t size, bool flag);

  bool LoadBMP(const uint8_t* data, size_t size, bool flag);
  bool LoadTGA(const uint8_t* data, size_t size);
  bool LoadJPG(const uint8_t* data, size_t size);

  // A width x height picture of opaque white.
  void Create(int width, int height);
  // The pixel, or 0x00FF0000 outside the picture.
  uint32_t GetPixel(int x, int y) const;
  // Builds the grey, tinted copy (kind 0 grey, 1 red, 2 green, 3 blue). False
  // when there are no pixels or the copy exists already.
  bool MakeTinted(int kind);
  void DeleteTinted();

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  bool HasAlpha() const { return m_isAlpha != 0; }
  const uint32_t* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
  const uint32_t* GetTinted() const { return m_tinted.empty() ? nullptr : m_tinted.data(); }

 private:
  bool Allocate(int64_t width, int64_t height);

  int32_t m_isAlpha = 0;
  int32_t m_width = 0;
  int32_t m_height = 0;
  std::vector<uint32_t> m_data;
  std::vector<uint32_t> m_tinted;
};
