#pragma once
// Effect animations (".str"): up to 60 layers, each a textured quad animated
// by key frames, read once into memory. Texture names are used in place in
// the file image; key frames are decoded once at load. Layer textures are
// fetched on first use through the texture host the 3D engine installs (the
// texture manager lives above this library). Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resource/res.h"

class CTexture;
class ResFileBytes;

struct StrKeyFrame {
  int32_t frame = 0;
  int32_t type = 0;  // 0 base key, anything else a delta key
  float x = 0.0f, y = 0.0f;
  float u = 0.0f, v = 0.0f, us = 0.0f, vs = 0.0f;
  float u2 = 0.0f, v2 = 0.0f, us2 = 0.0f, vs2 = 0.0f;
  float ax[4] = {0, 0, 0, 0};
  float ay[4] = {0, 0, 0, 0};
  float aniFrame = 0.0f;
  int32_t aniType = 0;
  float aniDelta = 0.0f;
  float rz = 0.0f;  // 1,024 units per turn
  float color[4] = {0, 0, 0, 0};
  int32_t srcAlpha = 0;
  int32_t destAlpha = 0;
  int32_t mtPreset = 0;
};

// What the layers need of the texture manager: a shared texture per path
// (never null), a lock count, and the shared empty texture.
struct StrTextureHost {
  CTexture* (*getTexture)(const std::string& path) = nullptr;
  void (*lock)(CTexture* texture) = nullptr;
  void (*unlock)(CTexture* texture) = nullptr;
  CTexture* (*emptyTexture)() = nullptr;
};
void SetStrTextureHost(const StrTextureHost& host);
const StrTextureHost& GetStrTextureHost();

class CStrLayer {
 public:
  static constexpr int kMaxTextures = 110;

  // Texture number index; the shared empty texture at or above the texture
  // count (or below 0). The first fetch locks the texture once.
  CTexture* GetTexture(int index);
  // The same slots with "effect\" + folder + name; whichever variant fills a
  // slot first decides its texture.
  CTexture* GetTextureInFolder(int index, std::string_view folder);
  // "effect\" + folder + name, with ".bmp" when the whole path has no dot.
  std::string TexturePath(int index, std::string_view folder) const;
  void Release();

  int32_t m_texCnt = 0;
  std::array<CTexture*, kMaxTextures> m_tex{};
  std::array<std::string_view, kMaxTextures> m_texName{};
  int32_t m_aniKeyCnt = 0;
  std::vector<StrKeyFrame> m_aniKeys;  // empty when there are none

 private:
  CTexture* Fetch(int index, std::string_view folder);
};

class CEZeffectRes : public CRes {
 public:
  static constexpr int kMaxLayers = 60;

  CEZeffectRes();
  ~CEZeffectRes() override;
  std::unique_ptr<CRes> Clone() const override;
  // A missing file shows "Str::Cannot find File : " and the name.
  bool Load(const std::string& fullName) override;

  // Takes the whole file image; name is what the effect asked for (for the
  // error box). Fails on a wrong version, more than 60 layers, more than 110
  // textures in a layer or tables running past the end; negative counts read
  // nothing.
  bool LoadFromMemory(std::vector<uint8_t> image, std::string_view name);
  // Releases every fetched texture's lock, clears the layers, drops the image.
  void Reset() override;

  uint32_t m_header[2] = {0, 0};  // file values at offsets 12 and 8
  int32_t m_layerCnt = 0;
  std::array<CStrLayer, kMaxLayers> m_layers;

 private:
  bool Parse(std::string_view name);

  // Texture names point into the image: a buffer handed to LoadFromMemory or
  // the file object's bytes.
  std::vector<uint8_t> m_ownedImage;
  std::unique_ptr<ResFileBytes> m_file;
  std::span<const uint8_t> m_image;
};
