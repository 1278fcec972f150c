#include "3dlib/texture.h"

#include <algorithm>
#include <cstring>

#include "3dlib/device.h"
#include "3dlib/engine_host.h"
#include "3dlib/renderer.h"
#include "platform/clock.h"
#include "platform/gfx_texture.h"

namespace {

bool FormatOfKind(int kind, plat::GfxFormat* format) {
  switch (kind) {
    case 0:
      *format = plat::GfxFormat::k1555;
      return true;
    case 1:
      *format = plat::GfxFormat::k4444;
      return true;
    case 2:
      *format = plat::GfxFormat::k565Keyed;
      return true;
    case 4:
      *format = plat::GfxFormat::k8888;
      return true;
    default:
      return false;
  }
}

// The sampling step that fits `size` source pixels into `room` texels.
int Step(int size, uint32_t room) {
  if (static_cast<uint32_t>(size) <= room) return 1;
  int k = 2;
  while (static_cast<uint32_t>(size / k) > room) ++k;
  return k;
}

}  // namespace

void ConvertRowTo1555(uint16_t* dst, const uint32_t* src, int n, int step, bool keyFlag) {
  for (int i = 0; i < n; ++i) {
    const uint32_t p = src[static_cast<size_t>(i) * step];
    const uint32_t t = ((p >> 31) << 15) | ((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F);
    dst[i] = static_cast<uint16_t>((t == 0xFC1F || (keyFlag && (t & 0x7FFF) == 0)) ? 0 : t);
  }
}

void ConvertRowTo4444(uint16_t* dst, const uint32_t* src, int n, int step, bool keyFlag) {
  for (int i = 0; i < n; ++i) {
    const uint32_t p = src[static_cast<size_t>(i) * step];
    const uint32_t t = ((p >> 16) & 0xF000) | ((p >> 12) & 0x0F00) | ((p >> 8) & 0x00F0) | ((p >> 4) & 0x000F);
    const uint32_t colour = t & 0xFFF;
    dst[i] = static_cast<uint16_t>((colour == 0xF0F || (keyFlag && colour == 0)) ? 0 : t);
  }
}

void ConvertRowTo565(uint16_t* dst, const uint32_t* src, int n, int step, bool keyFlag) {
  for (int i = 0; i < n; ++i) {
    const uint32_t p = src[static_cast<size_t>(i) * step];
    const uint32_t t = ((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F);
    if (keyFlag && t == 0xF81F) continue;  // keyed texels keep their old value
    dst[i] = static_cast<uint16_t>(t);
  }
}

CTexture::CTexture(uint32_t width, uint32_t height, int kind) {
  Create(width, height, kind);
  m_imageWidth = width;
  m_imageHeight = height;
  while (m_imageWidth > m_width && m_imageWidth > 0) m_imageWidth /= 2;
  while (m_imageHeight > m_height && m_imageHeight > 0) m_imageHeight /= 2;
}

CTexture::CTexture(uint32_t width, uint32_t height, int kind, std::unique_ptr<plat::GfxTexture> existing)
    : m_texture(std::move(existing)), m_kind(kind) {
  m_width = width;
  m_height = height;
}

CTexture::~CTexture() {
  // The renderer remembers the last textures it bound; a new texture could
  // reuse this address, so it must forget this one.
  if (g_renderer) g_renderer->ForgetTexture(this);
}

bool CTexture::Create(uint32_t width, uint32_t height, int kind) {
  m_kind = kind;
  uint32_t w = width, h = height;
  g_3dDevice.AdjustTextureSize(&w, &h);
  m_width = w;
  m_height = h;
  m_texture.reset();
  plat::GfxFormat format;
  if (!FormatOfKind(kind, &format)) {
    Engine3dErrorMsg("Create Texture::Unsupported pixelformat");
    return false;
  }
  if (w > 8192 || h > 8192) return false;
  uint32_t levels = 1;
  if (g_dwMipmapCaps != 0 && w > 2) {
    uint32_t p = 2;
    while (p < h) {
      ++levels;
      p = 1u << levels;
      if (p >= w) break;
    }
  }
  m_texture = std::make_unique<plat::GfxTexture>(w, h, format, levels);
  return true;
}

void CTexture::Update(int x, int y, int width, int height, const uint32_t* pixels, bool keyFlag, int pitch) {
  m_imageWidth = width > 0 ? static_cast<uint32_t>(width) : 0;
  m_imageHeight = height > 0 ? static_cast<uint32_t>(height) : 0;
  while (m_imageWidth > m_width) m_imageWidth /= 2;
  while (m_imageHeight > m_height) m_imageHeight /= 2;
  m_keyFlag = keyFlag;
  if (!m_texture || !pixels || width <= 0 || height <= 0 || x < 0 || y < 0) return;
  if (pitch <= 0) pitch = width;
  const int sx = Step(width, m_width), sy = Step(height, m_height);
  const int tx = x / sx, ty = y / sy, cols = width / sx, rows = height / sy;
  if (cols == 0 || rows == 0) return;
  // A block that does not lie wholly inside the texture writes nothing.
  if (static_cast<int64_t>(tx) + cols > m_width || static_cast<int64_t>(ty) + rows > m_height) return;
  const uint32_t level = 0;
  uint8_t* bits = m_texture->Lock(level);
  const uint32_t pitchBytes = m_texture->Pitch(level);
  for (int row = 0; row < rows; ++row) {
    const uint32_t* src = pixels + static_cast<size_t>(row) * sy * pitch;
    uint8_t* dst = bits + static_cast<size_t>(ty + row) * pitchBytes;
    switch (m_kind) {
      case 0:
        ConvertRowTo1555(reinterpret_cast<uint16_t*>(dst) + tx, src, cols, sx, keyFlag);
        break;
      case 1:
        ConvertRowTo4444(reinterpret_cast<uint16_t*>(dst) + tx, src, cols, sx, keyFlag);
        break;
      case 2:
        ConvertRowTo565(reinterpret_cast<uint16_t*>(dst) + tx, src, cols, sx, keyFlag);
        break;
      case 4: {
        uint32_t* out = reinterpret_cast<uint32_t*>(dst) + tx;
        if (sx == 1)
          std::memcpy(out, src, static_cast<size_t>(cols) * 4);
        else
          for (int i = 0; i < cols; ++i) out[i] = src[static_cast<size_t>(i) * sx];
        break;
      }
      default:
        break;
    }
  }
  m_texture->Unlock(level, {tx, ty, tx + cols, ty + rows});
  UpdateMipmaps({0, 0, width, height});
}

void CTexture::ClearSurface(const C3dRect* rect, uint32_t color) {
  if (!m_texture) return;
  C3dRect r = rect ? *rect : C3dRect{0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)};
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min<int32_t>(r.right, m_width);
  r.bottom = std::min<int32_t>(r.bottom, m_height);
  if (r.right <= r.left || r.bottom <= r.top) return;
  // The colour is converted to the texture's own format: the display's
  // format would leave a 16-bit texture with half of a 32-bit word.
  uint32_t value = color;
  if (m_kind == 0) ConvertRowTo1555(reinterpret_cast<uint16_t*>(&value), &color, 1, 1, false);
  if (m_kind == 1) ConvertRowTo4444(reinterpret_cast<uint16_t*>(&value), &color, 1, 1, false);
  if (m_kind == 2) ConvertRowTo565(reinterpret_cast<uint16_t*>(&value), &color, 1, 1, false);
  uint8_t* bits = m_texture->Lock(0);
  const uint32_t pitch = m_texture->Pitch(0);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    for (int32_t x = r.left; x < r.right; ++x) {
      if (m_kind == 4)
        reinterpret_cast<uint32_t*>(bits + y * pitch)[x] = value;
      else
        reinterpret_cast<uint16_t*>(bits + y * pitch)[x] = static_cast<uint16_t>(value);
    }
  }
  m_texture->Unlock(0, {r.left, r.top, r.right, r.bottom});
  UpdateMipmaps(r);
}

void CTexture::QueueQuad(int x, int y, int width, int height, uint32_t color, float uRight, float vBottom) {
  if (!g_renderer) return;
  RPQuadFace* rp = g_renderer->GetQuadRP();
  rp->texture = this;
  const float l = static_cast<float>(x), t = static_cast<float>(y);
  const float r = static_cast<float>(x + width), b = static_cast<float>(y + height);
  const float uLeft = g_fTexelOffsetU / static_cast<float>(m_width);
  const float vTop = g_fTexelOffsetV / static_cast<float>(m_height);
  const float xs[4] = {l, r, l, r}, ys[4] = {t, t, b, b};
  const float us[4] = {uLeft, uRight, uLeft, uRight}, vs[4] = {vTop, vTop, vBottom, vBottom};
  for (int i = 0; i < 4; ++i) rp->verts[i] = {xs[i], ys[i], 0.00001f, 0.99999f, color, 0xFFFFFFFFu, us[i], vs[i]};
  g_renderer->AddRP(rp, 0x201);
}

void CTexture::DrawSurface(int x, int y, int width, int height, uint32_t color) {
  QueueQuad(x, y, width, height, color, (static_cast<float>(width) + g_fTexelOffsetU) / static_cast<float>(m_width),
            (static_cast<float>(height) + g_fTexelOffsetV) / static_cast<float>(m_height));
}

void CTexture::BlitSurface(int x, int y, int width, int height) {
  QueueQuad(x, y, width, height, 0xFFFFFFFFu,
            (static_cast<float>(m_imageWidth) + g_fTexelOffsetU) / static_cast<float>(m_width),
            (static_cast<float>(m_imageHeight) + g_fTexelOffsetV) / static_cast<float>(m_height));
}

void CTexture::UpdateMipmaps(const C3dRect& rect) {
  if (m_texture && m_texture->LevelCount() > 1) m_texture->BuildMipmaps({rect.left, rect.top, rect.right, rect.bottom});
}

bool CTexture::CopyFromSurface(const CSurface& source) {
  // Only a surface of the texture's size and layout (32-bit) can be copied.
  if (!m_texture || m_kind != 4 || !source.HasSurface() || source.GetWidth() != m_width ||
      source.GetHeight() != m_height)
    return false;
  uint8_t* bits = m_texture->Lock(0);
  std::memcpy(bits, source.Pixels().data(), source.Pixels().size() * 4);
  m_texture->Unlock(0, {0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)});
  UpdateMipmaps({0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)});
  return true;
}

bool CTexture::CopyRect(CTexture* source, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
  if (!source || source == this || !m_texture || !source->m_texture ||
      source->m_texture->Format() != m_texture->Format())
    return false;
  auto inside = [](int x, int y, int w, int h, uint32_t W, uint32_t H) {
    return x >= 0 && y >= 0 && w > 0 && h > 0 && static_cast<int64_t>(x) + w <= W && static_cast<int64_t>(y) + h <= H;
  };
  if (!inside(dx, dy, dw, dh, m_width, m_height) || !inside(sx, sy, sw, sh, source->m_width, source->m_height))
    return false;
  const uint32_t bpp = plat::GfxBytesPerTexel(m_texture->Format());
  const uint8_t* src = source->m_texture->LockRead(0);
  const uint32_t srcPitch = source->m_texture->Pitch(0);
  uint8_t* dst = m_texture->Lock(0);
  const uint32_t dstPitch = m_texture->Pitch(0);
  for (int y = 0; y < dh; ++y) {
    const int64_t yy = sy + static_cast<int64_t>(y) * sh / dh;
    for (int x = 0; x < dw; ++x) {
      const int64_t xx = sx + static_cast<int64_t>(x) * sw / dw;
      std::memcpy(dst + static_cast<size_t>(dy + y) * dstPitch + static_cast<size_t>(dx + x) * bpp,
                  src + static_cast<size_t>(yy) * srcPitch + static_cast<size_t>(xx) * bpp, bpp);
    }
  }
  m_texture->Unlock(0, {dx, dy, dx + dw, dy + dh});
  source->m_texture->UnlockRead();
  UpdateMipmaps({0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)});
  return true;
}

void CTexture::UploadSprite(int x, int y, int cellWidth, int cellHeight, uint16_t imageWidth, uint16_t imageHeight,
                            const uint8_t* data, size_t dataSize, const uint32_t* palette) {
  if (!m_texture || m_kind != 0 || !palette || cellWidth <= 0 || cellHeight <= 0 || x < 0 || y < 0) return;
  if (static_cast<int64_t>(x) + cellWidth > m_width || static_cast<int64_t>(y) + cellHeight > m_height) return;
  if (!data) dataSize = 0;
  uint8_t* bits = m_texture->Lock(0);
  const uint32_t pitch = m_texture->Pitch(0);
  size_t pos = 0;
  int run = 0;
  for (int row = 0; row < cellHeight; ++row) {
    uint16_t* out = reinterpret_cast<uint16_t*>(bits + static_cast<size_t>(y + row) * pitch) + x;
    int col = 0;
    if (row < imageHeight) {
      for (int i = 0; i < imageWidth; ++i) {
        uint16_t texel = 0;
        if (run > 0) {
          --run;
        } else {
          // Past the end of the data everything is transparent.
          const uint8_t b = pos < dataSize ? data[pos++] : 0;
          if (b > 0) {
            texel = static_cast<uint16_t>(palette[b]);
          } else {
            const uint8_t n = pos < dataSize ? data[pos++] : 1;
            run = n > 0 ? n - 1 : 0;
          }
        }
        // An image wider than its cell is decoded in full but cut at the cell.
        if (i < cellWidth) out[col++] = texel;
      }
    }
    for (; col < cellWidth; ++col) out[col] = 0;
  }
  m_texture->Unlock(0, {x, y, x + cellWidth, y + cellHeight});
  UpdateMipmaps({x, y, x + cellWidth, y + cellHeight});
}

void CTexture::Lock() {
  ++m_lockCnt;
  m_lastTime = plat::GetTickMs();
}

void CTexture::Unlock() { --m_lockCnt; }
