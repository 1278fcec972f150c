#pragma once
// Sprite files ("spr"): palette frames kept run-length coded in memory and
// true-colour frames uploaded to textures at load time.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "resource/res.h"

class CTexture;
class ITextureHost;

// One frame. Palette frames hold their pixels in the run-length code (a
// non-zero byte is one pixel; 0 then n is n pixels of index 0, runs crossing
// row ends); the loader has checked that the code yields exactly
// width x height pixels, so drawing may decode it without a length.
struct SprImg {
  SprImg() = default;
  ~SprImg();
  SprImg(const SprImg&) = delete;
  SprImg& operator=(const SprImg&) = delete;

  uint16_t width = 0;  // after any halving
  uint16_t height = 0;
  uint16_t isHalfW = 0;  // 1 when loaded at half width
  uint16_t isHalfH = 0;
  CTexture* tex = nullptr;  // true-colour frames; released through texHost
  ITextureHost* texHost = nullptr;
  std::vector<uint8_t> data;   // palette frames: the run-length code
  std::vector<uint32_t> argb;  // true-colour frames: width x height ARGB pixels, top row first
};

class CSprRes : public CRes {
 public:
  CSprRes();
  ~CSprRes() override;

  std::unique_ptr<CRes> Clone() const override;
  bool Load(const std::string& fullName) override;
  void Reset() override;

  // Parses a whole sprite file held in memory; name is used in messages only.
  bool LoadFromBytes(std::span<const uint8_t> bytes, const std::string& name);

  // Frame lists: kind 0 palette frames, kind 1 true-colour frames.
  const SprImg* GetSprite(int kind, int index) const;
  int GetSpriteCount(int kind) const;
  const uint32_t* GetPalette() const { return m_pal; }
  int GetPaletteFrameCount() const { return m_count; }

  // Width x height colour indexes from a run-length code. Missing code bytes
  // decode as index 0; the result always has width x height bytes.
  static std::vector<uint8_t> DecodeRle(std::span<const uint8_t> code, int width, int height);
  static std::vector<uint8_t> EncodeRle(std::span<const uint8_t> pixels, int width, int height);
  // True when the code yields exactly width x height pixels with no byte left.
  static bool IsRleExact(std::span<const uint8_t> code, uint64_t pixelCount);
  static std::vector<uint8_t> Downsample(std::span<const uint8_t> pixels, int width, int height, bool halveWidth,
                                         bool halveHeight);

  // The process-wide halving flags (the sprite-quality option). They apply to
  // sprites loaded afterwards.
  static void SetHalving(bool halveWidth, bool halveHeight);
  static bool GetHalveWidth();
  static bool GetHalveHeight();

 private:
  uint32_t m_pal[256] = {};
  std::vector<std::unique_ptr<SprImg>> m_sprites[2];
  int32_t m_count = 0;
};
