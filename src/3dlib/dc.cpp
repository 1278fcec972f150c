#include "3dlib/dc.h"

#include <algorithm>
#include <cstring>

#include "3dlib/renderer.h"
#include "3dlib/sprite_atlas.h"
#include "3dlib/surface.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "app/colour.h"
#include "platform/gfx_texture.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"

namespace {

constexpr int kTileSize = 256;

CTexture* NewTileTexture(int width, int height, int kind) {
  if (CTexMgr* mgr = CTexMgr::Instance())
    return mgr->CreateEmptyTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), kind, nullptr);
  auto texture = std::make_unique<CTexture>(static_cast<uint32_t>(width), static_cast<uint32_t>(height), kind);
  return texture->HasSurface() ? texture.release() : nullptr;
}

uint32_t Pixel1555(uint16_t t) {
  return 0xFF000000u | uint32_t{(t >> 10) & 0x1Fu} << 19 | uint32_t{(t >> 5) & 0x1Fu} << 11 | uint32_t{t & 0x1Fu} << 3;
}

// A read lock on a 16-bit texture's top level; empty when it has none.
struct TexelView {
  explicit TexelView(CTexture* texture) {
    if (!texture || !texture->GetGfxTexture()) return;
    plat::GfxTexture* gfx = texture->GetGfxTexture();
    m_gfx = gfx;
    bits = gfx->LockRead(0);
    pitch = static_cast<int>(gfx->Pitch(0) / 2);
    width = static_cast<int>(gfx->LevelWidth(0));
    height = static_cast<int>(gfx->LevelHeight(0));
    kind = texture->GetKind();
  }
  ~TexelView() {
    if (m_gfx && bits) m_gfx->UnlockRead();
  }
  TexelView(const TexelView&) = delete;
  TexelView& operator=(const TexelView&) = delete;
  // The texel at (x, y), or 0 (transparent) outside the texture.
  uint16_t At(int x, int y) const {
    if (!bits || x < 0 || y < 0 || x >= width || y >= height) return 0;
    return reinterpret_cast<const uint16_t*>(bits)[static_cast<size_t>(y) * pitch + x];
  }

  plat::GfxTexture* m_gfx = nullptr;
  const uint8_t* bits = nullptr;
  int pitch = 0, width = 0, height = 0, kind = -1;
};

}  // namespace

CDC::~CDC() = default;

// --- CDCBitmap -----------------------------------------------------------------

CDCBitmap::CDCBitmap(int width, int height) { CreateBitmap(width, height); }

CDCBitmap::~CDCBitmap() { DeleteTiles(); }

void CDCBitmap::DeleteTiles() {
  for (CTexture* tile : m_tiles) delete tile;
  m_tiles.clear();
  m_synced.clear();
}

void CDCBitmap::CreateBitmap(int width, int height) {
  m_width = std::max(0, width);
  m_height = std::max(0, height);
  m_dirty = true;
  DeleteTiles();
  m_pixels.assign(static_cast<size_t>(m_width) * m_height, kDCColorKey);
}

bool CDCBitmap::HoldsOpaque(const std::vector<uint32_t>& pixels) const {
  if (pixels.size() != m_pixels.size()) return false;
  for (size_t i = 0; i < pixels.size(); ++i)
    if ((pixels[i] | 0xFF000000u) != (m_pixels[i] | 0xFF000000u)) return false;
  return true;
}

uint32_t CDCBitmap::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return kDCColorKey;
  return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void CDCBitmap::Resize(int width, int height) {
  if (width > m_width || height > m_height) CreateBitmap(width, height);
}

bool CDCBitmap::GetDC(CDCTarget* dc) {
  m_dirty = true;  // text is about to be drawn
  *dc = CDCTarget{GetPixels(), m_width, m_height, m_width};
  return true;
}

void CDCBitmap::PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool keyFlag) {
  if (!pixels || m_pixels.empty() || width <= 0 || height <= 0) return;
  m_dirty = true;
  // Clipped: rows and columns outside the canvas are skipped.
  const int c0 = std::max(0, -x), c1 = std::min(width, m_width - x);
  const int r0 = std::max(0, -y), r1 = std::min(height, m_height - y);
  for (int row = r0; row < r1; ++row) {
    const uint32_t* src = pixels + static_cast<size_t>(row) * width;
    uint32_t* dst = &m_pixels[static_cast<size_t>(y + row) * m_width + x];
    for (int col = c0; col < c1; ++col)
      if (!keyFlag || src[col] != kDCColorKey) dst[col] = src[col];
  }
}

namespace {

// One line of the nearest-neighbour scaling: n source pixels to m targets.
template <typename Get, typename Put>
void ScaleLine(int n, int m, Get get, Put put) {
  const double f = static_cast<double>(m) / n;
  if (n == m) {
    for (int k = 0; k < n; ++k) put(k, get(k));
  } else if (f > 1.0) {
    for (int k = 0; k < n; ++k) {
      const int a = static_cast<int>(k * f), b = std::min(m, static_cast<int>((k + 1) * f));
      for (int d = a; d < b; ++d) put(d, get(k));
    }
  } else {
    int last = -1;
    for (int k = 0; k < n; ++k) {
      const int d = static_cast<int>(k * f);
      if (d != last && d < m) {
        put(d, get(k));
        last = d;
      }
    }
  }
}

}  // namespace

void CDCBitmap::PutPixelsScaled(int x, int y, int sw, int sh, int dw, int dh, const uint32_t* pixels, bool keyFlag) {
  if (!pixels || m_pixels.empty() || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  m_dirty = true;
  std::vector<uint32_t> rows(static_cast<size_t>(dw) * sh, 0);
  for (int r = 0; r < sh; ++r)
    ScaleLine(
        sw, dw, [&](int k) { return pixels[static_cast<size_t>(r) * sw + k]; },
        [&](int d, uint32_t v) { rows[static_cast<size_t>(r) * dw + d] = v; });
  for (int c = 0; c < dw; ++c) {
    const int64_t px = int64_t{x} + c;
    if (px < 0 || px >= m_width) continue;
    ScaleLine(
        sh, dh, [&](int k) { return rows[static_cast<size_t>(k) * dw + c]; },
        [&](int d, uint32_t v) {
          const int64_t py = int64_t{y} + d;
          if (py >= 0 && py < m_height) m_pixels[static_cast<size_t>(py) * m_width + px] = v;
        });
  }
}

void CDCBitmap::DrawDC(int x, int y, int width, int height, CDC* source) {
  auto* src = dynamic_cast<CDCBitmap*>(source);
  if (!src || m_pixels.empty() || !src->GetPixels()) return;
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  width = std::min({width, m_width - x, src->m_width});
  height = std::min({height, m_height - y, src->m_height});
  if (width <= 0 || height <= 0) return;
  m_dirty = true;
  for (int row = 0; row < height; ++row) {
    const uint32_t* s = &src->m_pixels[static_cast<size_t>(row) * src->m_width];
    uint32_t* d = &m_pixels[static_cast<size_t>(y + row) * m_width + x];
    for (int col = 0; col < width; ++col)
      if (s[col] != kDCColorKey) d[col] = s[col];
  }
}

void CDCBitmap::CopyRect(int x, int y, int srcX, int srcY, int width, int height, const CDCBitmap* source) {
  if (!source || m_pixels.empty() || source->m_pixels.empty()) return;
  m_dirty = true;
  for (int row = 0; row < height; ++row) {
    const int64_t sy = int64_t{srcY} + row, dy = int64_t{y} + row;
    if (sy < 0 || sy >= source->m_height || dy < 0 || dy >= m_height) continue;
    for (int col = 0; col < width; ++col) {
      const int64_t sx = int64_t{srcX} + col, dx = int64_t{x} + col;
      if (sx < 0 || sx >= source->m_width || dx < 0 || dx >= m_width) continue;
      const uint32_t p = source->m_pixels[static_cast<size_t>(sy) * source->m_width + sx];
      if (p != kDCColorKey) m_pixels[static_cast<size_t>(dy) * m_width + dx] = p;
    }
  }
}

void CDCBitmap::DrawSprite(int x, int y, const CSprRes* sprite, const CMotion* motion, const uint32_t* palette) {
  if (!sprite || !motion || !palette || m_pixels.empty()) return;
  for (const CSprClip& clip : motion->sprClips) {
    if (clip.sprIndex == -1 || clip.clipType != 0) continue;
    const SprImg* img = sprite->GetSprite(0, clip.sprIndex);
    if (!img || img->width == 0 || img->height == 0) continue;
    m_dirty = true;
    const int w = img->width, h = img->height;
    const int left = x - w / 2, top = y - h / 2;
    const bool mirror = clip.flags != 0;
    const uint8_t* code = img->data.data();
    const size_t size = img->data.size();
    size_t pos = 0;
    int run = 0;
    // The code is walked in full (runs cross row ends); clipped pixels are
    // skipped. A mirrored frame is mirrored about its own width, also where
    // the canvas edge cuts it: mirroring about the visible span instead would
    // show the columns the edge was meant to hide.
    for (int row = 0; row < h; ++row) {
      const int py = top + row;
      const bool rowIn = py >= 0 && py < m_height;
      for (int col = 0; col < w; ++col) {
        uint8_t b = 0;
        if (run > 0) {
          --run;
        } else {
          b = pos < size ? code[pos++] : 0;
          if (b == 0) {
            const uint8_t n = pos < size ? code[pos++] : 1;
            run = n > 0 ? n - 1 : 0;
          }
        }
        if (b == 0 || !rowIn) continue;
        const int px = left + (mirror ? w - 1 - col : col);
        if (px < 0 || px >= m_width) continue;
        m_pixels[static_cast<size_t>(py) * m_width + px] = Pixel1555(static_cast<uint16_t>(palette[b]));
      }
    }
  }
}

void CDCBitmap::DrawTextureZoomed(int x, int y, CTexture* texture, int tx, int ty, int width, int height, bool mirror,
                                  int zx, int zy) {
  if (m_pixels.empty() || !texture || zx <= 0 || zy <= 0) return;
  TexelView view(texture);
  if (!view.bits || (view.kind != 0 && view.kind != 1)) return;
  m_dirty = true;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      const uint16_t t = view.At(mirror ? tx + width - 1 - col : tx + col, ty + row);
      uint32_t argb = 0;
      bool blend = false;
      float o = 0;
      if (view.kind == 1) {
        const int a = t >> 12;
        if (a == 0) continue;
        o = a / 15.0f;
        if (o > 0.97f) o = 1.0f;
        blend = true;
      } else {
        if (!(t & 0x8000)) continue;
        argb = Pixel1555(t);
      }
      for (int j = 0; j < zy; ++j) {
        const int64_t py = int64_t{y} + int64_t{row} * zy + j;
        if (py < 0 || py >= m_height) continue;
        for (int i = 0; i < zx; ++i) {
          const int64_t px = int64_t{x} + int64_t{col} * zx + i;
          if (px < 0 || px >= m_width) continue;
          uint32_t& d = m_pixels[static_cast<size_t>(py) * m_width + px];
          if (blend) {
            const float tr = ((t >> 8) & 0xF) * 16.0f, tg = ((t >> 4) & 0xF) * 16.0f, tb = (t & 0xF) * 16.0f;
            const uint32_t r = static_cast<uint32_t>(((d >> 16) & 0xFF) * (1 - o) + tr * o);
            const uint32_t g = static_cast<uint32_t>(((d >> 8) & 0xFF) * (1 - o) + tg * o);
            const uint32_t b = static_cast<uint32_t>((d & 0xFF) * (1 - o) + tb * o);
            d = r << 16 | g << 8 | b;
          } else {
            d = argb;
          }
        }
      }
    }
  }
}

void CDCBitmap::Clear(const C3dRect* rect, uint32_t colour) {
  if (m_pixels.empty()) return;
  m_dirty = true;
  const uint32_t argb = SwapRedBlue(colour);
  if (!rect) {
    std::fill(m_pixels.begin(), m_pixels.end(), argb);
    return;
  }
  const int l = std::max(0, rect->left), r = std::min(m_width, rect->right);
  const int t = std::max(0, rect->top), b = std::min(m_height, rect->bottom);
  for (int yy = t; yy < b; ++yy)
    std::fill_n(&m_pixels[static_cast<size_t>(yy) * m_width + l], std::max(0, r - l), argb);
}

void CDCBitmap::SyncTiles() {
  if (!m_dirty || m_pixels.empty()) return;
  if (m_tiles.empty()) {
    for (int ty = 0; ty < m_height; ty += kTileSize)
      for (int tx = 0; tx < m_width; tx += kTileSize)
        m_tiles.push_back(NewTileTexture(std::min(m_width - tx, kTileSize), std::min(m_height - ty, kTileSize), 0));
  }
  for (uint32_t& p : m_pixels) p |= 0xFF000000u;
  // A window drawn again with the same pixels (its text redrawn, a caret
  // that did not move) sends nothing to the GPU: a tile goes up only when
  // its pixels differ from the ones it last took.
  const bool known = m_synced.size() == m_pixels.size();
  if (!known) m_synced.assign(m_pixels.size(), 0);
  size_t index = 0;
  for (int ty = 0; ty < m_height; ty += kTileSize) {
    for (int tx = 0; tx < m_width; tx += kTileSize, ++index) {
      CTexture* tile = index < m_tiles.size() ? m_tiles[index] : nullptr;
      if (!tile) continue;
      const int w = std::min(m_width - tx, kTileSize), h = std::min(m_height - ty, kTileSize);
      const size_t first = static_cast<size_t>(ty) * m_width + tx;
      const size_t rowBytes = static_cast<size_t>(w) * sizeof(uint32_t);
      bool changed = !known;
      for (int row = 0; row < h && !changed; ++row) {
        const size_t at = first + static_cast<size_t>(row) * m_width;
        changed = std::memcmp(&m_pixels[at], &m_synced[at], rowBytes) != 0;
      }
      if (!changed) continue;
      tile->Update(0, 0, w, h, &m_pixels[first], false, m_width);
      for (int row = 0; row < h; ++row) {
        const size_t at = first + static_cast<size_t>(row) * m_width;
        std::memcpy(&m_synced[at], &m_pixels[at], rowBytes);
      }
      ++m_uploadCount;
    }
  }
  m_dirty = false;
}

void CDCBitmap::UploadToTexture(CTexture** texture) {
  if (!texture || m_pixels.empty()) return;
  for (uint32_t& p : m_pixels) p |= 0xFF000000u;
  if (!*texture) {
    if (CTexMgr* mgr = CTexMgr::Instance()) {
      *texture = mgr->CreateTexture(m_width, m_height, m_pixels.data(), 0, false, true);
    } else {
      *texture = NewTileTexture(m_width, m_height, 0);
      if (*texture) (*texture)->Update(0, 0, m_width, m_height, m_pixels.data(), false, 0);
    }
    return;
  }
  (*texture)->Update(0, 0, m_width, m_height, m_pixels.data(), false, 0);
}

void CDCBitmap::Draw(int x, int y, int width, int height, uint32_t colour) {
  if (m_pixels.empty()) return;
  SyncTiles();
  size_t index = 0;
  for (int ty = 0; ty < height; ty += kTileSize) {
    for (int tx = 0; tx < width; tx += kTileSize, ++index) {
      if (index >= m_tiles.size()) return;
      if (m_tiles[index])
        m_tiles[index]->DrawSurface(x + tx, y + ty, std::min(width - tx, kTileSize), std::min(height - ty, kTileSize),
                                    colour);
    }
  }
}

void CDCBitmap::DrawSpriteScaled(int x, int y, int width, int height, const CSprRes* sprite, const CMotion* motion,
                                 int ox, int oy, float scale) {
  if (!sprite || !motion) return;
  for (const CSprClip& clip : motion->sprClips) {
    if (clip.sprIndex == -1) continue;
    const SprImg* img = sprite->GetSprite(clip.clipType, clip.sprIndex);
    if (!img) continue;
    const float sx = clip.zoomx * scale, sy = clip.zoomy * scale;
    CTexture* texture = nullptr;
    int cellX = 0, cellY = 0;
    if (clip.clipType == 0) {
      if (!g_renderer) continue;
      float uv[4];
      texture = g_renderer->FindSpriteTexture(img, sprite->GetPalette(), uv);
      if (!texture) texture = g_renderer->GetSpriteTexture(img, sprite->GetPalette(), uv);
      cellX = static_cast<int>(uv[0] * 256.0f);
      cellY = static_cast<int>(uv[1] * 256.0f);
    } else {
      texture = img->tex;
    }
    if (!texture) continue;
    const uint32_t colour = uint32_t{clip.a} << 24 | uint32_t{clip.r} << 16 | uint32_t{clip.g} << 8 | clip.b;
    DrawImageScaled(x, y, width, height, texture, img->width, img->height, sx, sy, colour, clip.flags != 0,
                    ox + static_cast<int>(clip.x * sx), oy + static_cast<int>(clip.y * sy), cellX, cellY);
  }
}

void CDCBitmap::DrawImageScaled(int x, int y, int w, int h, CTexture* texture, int iw, int ih, float sx, float sy,
                                uint32_t colour, bool mirror, int ox, int oy, int tx, int ty) {
  if (m_pixels.empty() || !texture || x < 0 || y < 0 || w < 0 || h < 0) return;
  if (int64_t{x} + w > m_width || int64_t{y} + h > m_height || !(sx > 0) || !(sy > 0) || colour == 0) return;
  if (iw <= 0 || ih <= 0) return;
  TexelView view(texture);
  if (!view.bits || (view.kind != 0 && view.kind != 1)) return;
  m_dirty = true;
  const float a = static_cast<float>(colour >> 24) / 255.0f;
  const float cr = static_cast<float>((colour >> 16) & 0xFF) * a / 255.0f;
  const float cg = static_cast<float>((colour >> 8) & 0xFF) * a / 255.0f;
  const float cb = static_cast<float>(colour & 0xFF) * a / 255.0f;
  const int dw = static_cast<int>(iw * sx), dh = static_cast<int>(ih * sy);
  for (int j = 0; j < dh; ++j) {
    if (oy + j < 0 || oy + j >= h) continue;
    const int srcRow = static_cast<int>(j / sy);
    if (srcRow >= ih) continue;
    for (int i = 0; i < dw; ++i) {
      if (ox + i < 0 || ox + i >= w) continue;
      int srcCol = static_cast<int>(i / sx);
      if (mirror) srcCol = iw - 1 - srcCol;
      if (srcCol < 0 || srcCol >= iw) continue;
      const uint16_t t = view.At(tx + srcCol, ty + srcRow);
      float tr, tg, tb;
      if (view.kind == 1) {
        if ((t >> 12) == 0) continue;
        tr = ((t >> 8) & 0xF) * 16.0f, tg = ((t >> 4) & 0xF) * 16.0f, tb = (t & 0xF) * 16.0f;
      } else {
        if (!(t & 0x8000)) continue;
        tr = ((t >> 10) & 0x1F) * 8.0f, tg = ((t >> 5) & 0x1F) * 8.0f, tb = (t & 0x1F) * 8.0f;
      }
      uint32_t& d = m_pixels[static_cast<size_t>(y + oy + j) * m_width + (x + ox + i)];
      const uint32_t r = static_cast<uint32_t>(std::min(255.0f, ((d >> 16) & 0xFF) * (1 - a) + tr * cr));
      const uint32_t g = static_cast<uint32_t>(std::min(255.0f, ((d >> 8) & 0xFF) * (1 - a) + tg * cg));
      const uint32_t b = static_cast<uint32_t>(std::min(255.0f, (d & 0xFF) * (1 - a) + tb * cb));
      d = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
}

void CDCBitmap::AddBrightness(int x, int y, int width, int height, int delta) {
  if (m_pixels.empty() || x < 0 || y < 0 || x > m_width || y > m_height || width < 1 || height < 1) return;
  width = std::min(width, m_width - x);
  height = std::min(height, m_height - y);
  m_dirty = true;
  auto add = [delta](uint32_t c) { return static_cast<uint32_t>(std::clamp(static_cast<int>(c) + delta, 0, 255)); };
  for (int row = 0; row < height; ++row) {
    uint32_t* p = &m_pixels[static_cast<size_t>(y + row) * m_width + x];
    for (int col = 0; col < width; ++col) {
      if (p[col] == kDCColorKey) continue;
      p[col] = 0xFF000000u | add(p[col] >> 16 & 0xFF) << 16 | add(p[col] >> 8 & 0xFF) << 8 | add(p[col] & 0xFF);
    }
  }
}

// --- CDCSurface ----------------------------------------------------------------

CDCSurface::CDCSurface(int width, int height)
    : m_surface(std::make_unique<CSurface>(static_cast<uint32_t>(std::max(0, width)),
                                           static_cast<uint32_t>(std::max(0, height)))) {}

CDCSurface::CDCSurface(int width, int height, uint32_t* pixels, int pitchPixels)
    : m_wrapped{pixels, std::max(0, width), std::max(0, height), pitchPixels} {}

CDCSurface::~CDCSurface() = default;

CDCTarget CDCSurface::Canvas() {
  if (!m_surface) return m_wrapped;
  if (!m_surface->HasSurface()) return {};
  return {m_surface->Pixels().data(), static_cast<int>(m_surface->GetWidth()), static_cast<int>(m_surface->GetHeight()),
          static_cast<int>(m_surface->GetWidth())};
}

void CDCSurface::Resize(int width, int height) {
  if (m_surface && (static_cast<uint32_t>(std::max(0, width)) > m_surface->GetWidth() ||
                    static_cast<uint32_t>(std::max(0, height)) > m_surface->GetHeight()))
    m_surface->Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

bool CDCSurface::GetDC(CDCTarget* dc) {
  *dc = Canvas();
  return dc->pixels != nullptr;
}

void CDCSurface::PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool keyFlag) {
  if (m_surface) {
    m_surface->Update(x, y, width, height, pixels, keyFlag, 0);
    return;
  }
  const CDCTarget c = m_wrapped;
  if (!c.pixels || !pixels) return;
  for (int row = std::max(0, -y); row < std::min(height, c.height - y); ++row)
    for (int col = std::max(0, -x); col < std::min(width, c.width - x); ++col) {
      const uint32_t p = pixels[static_cast<size_t>(row) * width + col];
      if (!keyFlag || (p & 0xFFFFFF) != 0xFF00FF) c.pixels[static_cast<size_t>(y + row) * c.pitch + x + col] = p;
    }
}

void CDCSurface::PutPixelsScaled(int x, int y, int srcWidth, int srcHeight, int, int, const uint32_t* pixels,
                                 bool keyFlag) {
  PutPixels(x, y, srcWidth, srcHeight, pixels, keyFlag);
}

void CDCSurface::DrawDC(int x, int y, int width, int height, CDC* source) {
  auto* src = dynamic_cast<CDCSurface*>(source);
  if (!src) return;
  const CDCTarget s = src->Canvas(), d = Canvas();
  if (!s.pixels || !d.pixels) return;
  for (int row = 0; row < std::min(height, s.height); ++row) {
    if (y + row < 0 || y + row >= d.height) continue;
    for (int col = 0; col < std::min(width, s.width); ++col) {
      if (x + col < 0 || x + col >= d.width) continue;
      const uint32_t p = s.pixels[static_cast<size_t>(row) * s.pitch + col];
      if ((p & 0xFFFFFF) != 0xFF00FF) d.pixels[static_cast<size_t>(y + row) * d.pitch + x + col] = p;
    }
  }
}

void CDCSurface::DrawTextureZoomed(int x, int y, CTexture* texture, int tx, int ty, int width, int height, bool mirror,
                                   int zx, int zy) {
  const CDCTarget d = Canvas();
  if (!d.pixels || !texture || texture->GetKind() != 0 || zx <= 0 || zy <= 0) return;
  TexelView view(texture);
  if (!view.bits) return;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const uint16_t t = view.At(mirror ? tx + width - 1 - col : tx + col, ty + row);
      if (!(t & 0x8000)) continue;
      const uint32_t p = ToDisplayPixel(Pixel1555(t));
      for (int j = 0; j < zy; ++j)
        for (int i = 0; i < zx; ++i) {
          const int64_t px = int64_t{x} + int64_t{col} * zx + i, py = int64_t{y} + int64_t{row} * zy + j;
          if (px >= 0 && px < d.width && py >= 0 && py < d.height) d.pixels[py * d.pitch + px] = p;
        }
    }
}

void CDCSurface::Clear(const C3dRect* rect, uint32_t colour) {
  if (m_surface) {
    m_surface->ClearSurface(rect, colour);
    return;
  }
  const CDCTarget d = m_wrapped;
  if (!d.pixels) return;
  const int l = rect ? std::max(0, rect->left) : 0, r = rect ? std::min(d.width, rect->right) : d.width;
  const int t = rect ? std::max(0, rect->top) : 0, b = rect ? std::min(d.height, rect->bottom) : d.height;
  for (int yy = t; yy < b; ++yy)
    for (int xx = l; xx < r; ++xx) d.pixels[static_cast<size_t>(yy) * d.pitch + xx] = colour;
}

void CDCSurface::Draw(int x, int y, int width, int height, uint32_t colour) {
  if (m_surface) m_surface->DrawSurface(x, y, width, height, colour);
}
