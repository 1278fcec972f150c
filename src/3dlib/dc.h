#pragma once
// Drawing contexts: one 2D canvas interface for pixels, sprites, texture
// images, text and colour fills. CDCBitmap is a CPU canvas of 32-bit ARGB
// pixels (top row first) that the window system draws into and that reaches
// the screen as 256 x 256 texture tiles, uploaded only after it changed.
// CDCSurface offers the same interface over a surface or over the locked back
// buffer (screen text). Magenta 0xFFFF00FF is the colour key of every canvas.
// Every drawing operation clips to the canvas. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/font.h"

class CSprRes;
struct CMotion;
class CTexture;
class CSurface;
struct C3dRect;

inline constexpr uint32_t kDCColorKey = 0xFFFF00FF;

// What GetDC hands the text code: the pixels text is drawn into.
using CDCTarget = plat::FontCanvas;

class CDC {
 public:
  virtual ~CDC();
  virtual void Resize(int width, int height) = 0;
  virtual bool GetDC(CDCTarget* dc) = 0;
  virtual void ReleaseDC(const CDCTarget& dc) = 0;
  virtual void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool keyFlag) = 0;
  virtual void PutPixelsScaled(int x, int y, int srcWidth, int srcHeight, int dstWidth, int dstHeight,
                               const uint32_t* pixels, bool keyFlag) = 0;
  virtual void DrawDC(int x, int y, int width, int height, CDC* source) = 0;
  // palette: 256 entries in 1-5-5-5 (the sprite's own or a body palette).
  virtual void DrawSprite(int x, int y, const CSprRes* sprite, const CMotion* motion, const uint32_t* palette) = 0;
  virtual void DrawTextureZoomed(int x, int y, CTexture* texture, int tx, int ty, int width, int height, bool mirror,
                                 int zoomX, int zoomY) = 0;
  // colour in GDI order (red in the lowest byte) for bitmaps, ARGB for surfaces.
  virtual void Clear(const C3dRect* rect, uint32_t colour) = 0;
  virtual void Draw(int x, int y, int width, int height, uint32_t colour) = 0;
  virtual void DrawSpriteScaled(int x, int y, int width, int height, const CSprRes* sprite, const CMotion* motion,
                                int offsetX, int offsetY, float scale) = 0;
  virtual void DrawImageScaled(int x, int y, int width, int height, CTexture* texture, int imageWidth, int imageHeight,
                               float scaleX, float scaleY, uint32_t colour, bool mirror, int offsetX, int offsetY,
                               int tx, int ty) = 0;
  virtual void AddBrightness(int x, int y, int width, int height, int delta) = 0;
};

class CDCBitmap : public CDC {
 public:
  // A canvas of width x height (negative sizes become 0); the pixels are
  // undefined until cleared (C3dDevice-style creation clears to the key).
  CDCBitmap(int width, int height);
  ~CDCBitmap() override;
  CDCBitmap(const CDCBitmap&) = delete;
  CDCBitmap& operator=(const CDCBitmap&) = delete;

  void CreateBitmap(int width, int height);
  // Uploads the tiles whose pixels changed since their last upload.
  void SyncTiles();
  // Writes the whole canvas into *texture, creating it when null.
  void UploadToTexture(CTexture** texture);
  // Copies a block of another canvas, skipping the colour key; clipped to
  // both canvases.
  void CopyRect(int x, int y, int srcX, int srcY, int width, int height, const CDCBitmap* source);

  void Resize(int width, int height) override;
  bool GetDC(CDCTarget* dc) override;
  void ReleaseDC(const CDCTarget& dc) override {}
  void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool keyFlag) override;
  void PutPixelsScaled(int x, int y, int srcWidth, int srcHeight, int dstWidth, int dstHeight, const uint32_t* pixels,
                       bool keyFlag) override;
  void DrawDC(int x, int y, int width, int height, CDC* source) override;
  void DrawSprite(int x, int y, const CSprRes* sprite, const CMotion* motion, const uint32_t* palette) override;
  void DrawTextureZoomed(int x, int y, CTexture* texture, int tx, int ty, int width, int height, bool mirror, int zoomX,
                         int zoomY) override;
  void Clear(const C3dRect* rect, uint32_t colour) override;
  void Draw(int x, int y, int width, int height, uint32_t colour) override;
  void DrawSpriteScaled(int x, int y, int width, int height, const CSprRes* sprite, const CMotion* motion, int offsetX,
                        int offsetY, float scale) override;
  void DrawImageScaled(int x, int y, int width, int height, CTexture* texture, int imageWidth, int imageHeight,
                       float scaleX, float scaleY, uint32_t colour, bool mirror, int offsetX, int offsetY, int tx,
                       int ty) override;
  void AddBrightness(int x, int y, int width, int height, int delta) override;

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  uint32_t* GetPixels() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
  const uint32_t* GetPixels() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
  uint32_t GetPixel(int x, int y) const;
  // True when the canvas holds exactly these pixels (width x height, row by
  // row), alpha aside: the tiles take every pixel opaque.
  bool HoldsOpaque(const std::vector<uint32_t>& pixels) const;
  const std::vector<CTexture*>& GetTiles() const { return m_tiles; }
  // How many tile uploads SyncTiles has done (benchmarks and tests).
  uint32_t GetUploadCount() const { return m_uploadCount; }

 private:
  void DeleteTiles();

  int m_width = 0;
  int m_height = 0;
  std::vector<uint32_t> m_pixels;  // width x height, empty when none could be made
  bool m_dirty = true;
  std::vector<CTexture*> m_tiles;  // owned, row by row
  std::vector<uint32_t> m_synced;  // the pixels as the tiles last took them (empty: tiles not filled yet)
  uint32_t m_uploadCount = 0;
};

class CDCSurface : public CDC {
 public:
  // A surface of its own.
  CDCSurface(int width, int height);
  // Wraps pixels owned elsewhere (the locked back buffer): 32-bit, rows
  // pitchPixels apart; they must outlive the context.
  CDCSurface(int width, int height, uint32_t* pixels, int pitchPixels);
  ~CDCSurface() override;

  void Resize(int width, int height) override;
  bool GetDC(CDCTarget* dc) override;
  void ReleaseDC(const CDCTarget& dc) override {}
  void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool keyFlag) override;
  void PutPixelsScaled(int x, int y, int srcWidth, int srcHeight, int dstWidth, int dstHeight, const uint32_t* pixels,
                       bool keyFlag) override;
  void DrawDC(int x, int y, int width, int height, CDC* source) override;
  void DrawSprite(int, int, const CSprRes*, const CMotion*, const uint32_t*) override {}
  void DrawTextureZoomed(int x, int y, CTexture* texture, int tx, int ty, int width, int height, bool mirror, int zoomX,
                         int zoomY) override;
  void Clear(const C3dRect* rect, uint32_t colour) override;
  void Draw(int x, int y, int width, int height, uint32_t colour) override;
  void DrawSpriteScaled(int, int, int, int, const CSprRes*, const CMotion*, int, int, float) override {}
  void DrawImageScaled(int, int, int, int, CTexture*, int, int, float, float, uint32_t, bool, int, int, int,
                       int) override {}
  void AddBrightness(int, int, int, int, int) override {}

  CSurface* GetSurface() { return m_surface.get(); }

 private:
  CDCTarget Canvas();

  std::unique_ptr<CSurface> m_surface;  // null when wrapping outside pixels
  CDCTarget m_wrapped;
};
