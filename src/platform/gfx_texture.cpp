#include "platform/gfx_texture.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace plat {

namespace {
std::atomic<GfxTextureReleaseHook> g_releaseHook{nullptr};

GfxRect Unite(const GfxRect& a, const GfxRect& b) {
  if (a.Width() <= 0 || a.Height() <= 0) return b;
  if (b.Width() <= 0 || b.Height() <= 0) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Channel layout of a 16-bit format: shift and width of up to four channels.
struct Channel16 {
  int shift;
  int bits;
};
void Channels(GfxFormat f, Channel16 out[4]) {
  switch (f) {
    case GfxFormat::k1555:
      out[0] = {15, 1};
      out[1] = {10, 5};
      out[2] = {5, 5};
      out[3] = {0, 5};
      break;
    case GfxFormat::k4444:
      out[0] = {12, 4};
      out[1] = {8, 4};
      out[2] = {4, 4};
      out[3] = {0, 4};
      break;
    default:
      out[0] = {0, 0};
      out[1] = {11, 5};
      out[2] = {5, 6};
      out[3] = {0, 5};
      break;
  }
}
}  // namespace

void SetGfxTextureReleaseHook(GfxTextureReleaseHook hook) { g_releaseHook.store(hook); }

GfxTexture::GfxTexture(uint32_t width, uint32_t height, GfxFormat format, uint32_t levels)
    : m_width(std::max(width, 1u)), m_height(std::max(height, 1u)), m_format(format) {
  uint32_t maxLevels = 1;
  for (uint32_t w = m_width, h = m_height; w > 1 || h > 1; w = std::max(w / 2, 1u), h = std::max(h / 2, 1u))
    ++maxLevels;
  levels = std::clamp(levels, 1u, maxLevels);
  m_store.levels.resize(levels);
  m_store.dirty.assign(levels, GfxRect{});
  for (uint32_t i = 0; i < levels; ++i) {
    m_store.levels[i].assign(static_cast<size_t>(Pitch(i)) * LevelHeight(i), 0);
    m_store.dirty[i] = {0, 0, static_cast<int32_t>(LevelWidth(i)), static_cast<int32_t>(LevelHeight(i))};
  }
}

GfxTexture::~GfxTexture() {
  if (GfxTextureReleaseHook hook = g_releaseHook.load()) hook(this, m_store.name, m_store.generation);
}

uint32_t GfxTexture::LevelWidth(uint32_t level) const { return std::max(m_width >> level, 1u); }
uint32_t GfxTexture::LevelHeight(uint32_t level) const { return std::max(m_height >> level, 1u); }

uint8_t* GfxTexture::Lock(uint32_t level) {
  assert(level < LevelCount());
  m_store.mutex.lock();
  return Level(level).data();
}

void GfxTexture::Unlock(uint32_t level, const GfxRect& dirty) {
  GfxRect r{std::max(dirty.left, 0), std::max(dirty.top, 0), std::min<int32_t>(dirty.right, LevelWidth(level)),
            std::min<int32_t>(dirty.bottom, LevelHeight(level))};
  if (r.Width() > 0 && r.Height() > 0) m_store.dirty[level] = Unite(m_store.dirty[level], r);
  m_store.mutex.unlock();
}

const uint8_t* GfxTexture::LockRead(uint32_t level) {
  assert(level < LevelCount());
  m_store.mutex.lock();
  return Level(level).data();
}

void GfxTexture::UnlockRead() { m_store.mutex.unlock(); }

void GfxTexture::BuildMipmaps(const GfxRect& topRect) {
  std::lock_guard lock(m_store.mutex);
  GfxRect r = topRect;
  const uint32_t bpp = GfxBytesPerTexel(m_format);
  Channel16 ch[4];
  Channels(m_format, ch);
  for (uint32_t level = 1; level < LevelCount(); ++level) {
    // Halve the rectangle, rounding outwards so every touched texel is rebuilt.
    r = {r.left >> 1, r.top >> 1, (r.right + 1) >> 1, (r.bottom + 1) >> 1};
    const int32_t w = static_cast<int32_t>(LevelWidth(level));
    const int32_t h = static_cast<int32_t>(LevelHeight(level));
    r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, w), std::min(r.bottom, h)};
    if (r.Width() <= 0 || r.Height() <= 0) return;
    const std::vector<uint8_t>& src = m_store.levels[level - 1];
    std::vector<uint8_t>& dst = m_store.levels[level];
    const uint32_t sw = LevelWidth(level - 1);
    const uint32_t sh = LevelHeight(level - 1);
    for (int32_t y = r.top; y < r.bottom; ++y) {
      for (int32_t x = r.left; x < r.right; ++x) {
        uint32_t sx[2] = {std::min<uint32_t>(x * 2, sw - 1), std::min<uint32_t>(x * 2 + 1, sw - 1)};
        uint32_t sy[2] = {std::min<uint32_t>(y * 2, sh - 1), std::min<uint32_t>(y * 2 + 1, sh - 1)};
        if (bpp == 4) {
          uint32_t sum[4] = {0, 0, 0, 0};
          for (uint32_t j = 0; j < 4; ++j) {
            const uint8_t* p = &src[(static_cast<size_t>(sy[j / 2]) * sw + sx[j % 2]) * 4];
            for (int c = 0; c < 4; ++c) sum[c] += p[c];
          }
          uint8_t* d = &dst[(static_cast<size_t>(y) * w + x) * 4];
          for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>((sum[c] + 2) / 4);
        } else {
          uint32_t sum[4] = {0, 0, 0, 0};
          for (uint32_t j = 0; j < 4; ++j) {
            const uint8_t* p = &src[(static_cast<size_t>(sy[j / 2]) * sw + sx[j % 2]) * 2];
            const uint32_t t = p[0] | (p[1] << 8);
            for (int c = 0; c < 4; ++c)
              if (ch[c].bits) sum[c] += (t >> ch[c].shift) & ((1u << ch[c].bits) - 1);
          }
          uint32_t t = 0;
          for (int c = 0; c < 4; ++c)
            if (ch[c].bits) t |= ((sum[c] + 2) / 4) << ch[c].shift;
          // A keyed 5-6-5 texture keeps its key: an average touching magenta
          // stays magenta so the hole does not turn into a pink smear.
          if (m_format == GfxFormat::k565Keyed) {
            for (uint32_t j = 0; j < 4; ++j) {
              const uint8_t* p = &src[(static_cast<size_t>(sy[j / 2]) * sw + sx[j % 2]) * 2];
              if ((p[0] | (p[1] << 8)) == 0xF81F) t = 0xF81F;
            }
          }
          uint8_t* d = &dst[(static_cast<size_t>(y) * w + x) * 2];
          d[0] = static_cast<uint8_t>(t);
          d[1] = static_cast<uint8_t>(t >> 8);
        }
      }
    }
    m_store.dirty[level] = Unite(m_store.dirty[level], r);
  }
}

}  // namespace plat
