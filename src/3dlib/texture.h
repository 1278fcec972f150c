#pragma once
// A texture in one of the engine's texture kinds (0: 1-5-5-5, 1: 4-4-4-4,
// 2: 5-6-5 with a magenta colour key, 4: 8-8-8-8). Its texels live in a
// platform texture store that the device uploads lazily on the main thread,
// so the model-loader thread may create and fill textures.

#include <cstdint>
#include <memory>

#include "3dlib/surface.h"

namespace plat {
class GfxTexture;
}

class CTexture : public CSurface {
 public:
  // Creates the texture; the image size is the requested size halved until
  // it fits the texture.
  CTexture(uint32_t width, uint32_t height, int kind);
  // Wraps an existing texture store (taking it over); null makes a texture
  // without a surface that draws untextured (the fallback texture).
  CTexture(uint32_t width, uint32_t height, int kind, std::unique_ptr<plat::GfxTexture> existing);
  ~CTexture() override;

  bool Create(uint32_t width, uint32_t height, int kind);
  void Update(int x, int y, int width, int height, const uint32_t* pixels, bool keyFlag, int pitch) override;
  void ClearSurface(const C3dRect* rect, uint32_t color) override;
  void DrawSurface(int x, int y, int width, int height, uint32_t color) override;
  void BlitSurface(int x, int y, int width, int height) override;
  bool HasSurface() const override { return m_texture != nullptr; }

  void UpdateMipmaps(const C3dRect& rect);
  bool CopyFromSurface(const CSurface& source);
  bool CopyRect(CTexture* source, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);
  // Writes a run-length palette image (0 followed by n: n transparent
  // texels) into a cell of a kind-0 texture; nothing is written outside the
  // cell or read past the data.
  void UploadSprite(int x, int y, int cellWidth, int cellHeight, uint16_t imageWidth, uint16_t imageHeight,
                    const uint8_t* data, size_t dataSize, const uint32_t* palette);

  void Lock();
  void Unlock();

  plat::GfxTexture* GetGfxTexture() const { return m_texture.get(); }
  int GetKind() const { return m_kind; }
  uint32_t GetImageWidth() const { return m_imageWidth; }
  uint32_t GetImageHeight() const { return m_imageHeight; }

  // Fields the texture manager and the atlas use.
  char m_name[256] = {};
  int32_t m_lockCnt = 0;
  uint32_t m_lastTime = 0;
  bool m_fullSize = false;

 private:
  void QueueQuad(int x, int y, int width, int height, uint32_t color, float uRight, float vBottom);

  std::unique_ptr<plat::GfxTexture> m_texture;
  int m_kind = 0;
  bool m_keyFlag = false;
  uint32_t m_imageWidth = 0;
  uint32_t m_imageHeight = 0;
};

// Pixel conversions of CTexture::Update, one row at a time (also used by the
// benchmarks): n source ARGB pixels taken every `step` pixels.
void ConvertRowTo1555(uint16_t* dst, const uint32_t* src, int n, int step, bool keyFlag);
void ConvertRowTo4444(uint16_t* dst, const uint32_t* src, int n, int step, bool keyFlag);
void ConvertRowTo565(uint16_t* dst, const uint32_t* src, int n, int step, bool keyFlag);
