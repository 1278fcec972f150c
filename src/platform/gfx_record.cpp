#include "platform/gfx_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gfx_texture.h"
#include "platform/gfx_triangles.h"

namespace plat {

GfxRecordDevice::GfxRecordDevice(uint32_t width, uint32_t height)
    : m_width(width), m_height(height), m_backBuffer(static_cast<size_t>(width) * height, 0xFF000000u) {}

GfxRecordDevice::~GfxRecordDevice() = default;

void GfxRecordDevice::Add(std::string line) { m_log.push_back(std::move(line)); }

std::string GfxRecordDevice::TextureName(const GfxTexture* texture) const {
  if (!texture) return "null";
  auto it = m_names.find(texture);
  return it != m_names.end() ? it->second : "tex";
}

void GfxRecordDevice::SetRenderState(uint32_t state, uint32_t value) {
  IGfxDevice::SetRenderState(state, value);
  if (m_logging) Add("RS " + std::to_string(state) + " " + std::to_string(value));
}

void GfxRecordDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
  IGfxDevice::SetTextureStageState(stage, state, value);
  if (m_logging) Add("TSS " + std::to_string(stage) + " " + std::to_string(state) + " " + std::to_string(value));
}

void GfxRecordDevice::SetTexture(uint32_t stage, GfxTexture* texture) {
  IGfxDevice::SetTexture(stage, texture);
  if (m_logging) Add("TEX " + std::to_string(stage) + " " + TextureName(texture));
}

void GfxRecordDevice::SetTransform(uint32_t which, const float*) {
  if (m_logging) Add("XFORM " + std::to_string(which));
}

void GfxRecordDevice::SetLight(uint32_t index, const GfxLight&) {
  if (m_logging) Add("LIGHT " + std::to_string(index));
}

void GfxRecordDevice::LightEnable(uint32_t index, bool on) {
  if (m_logging) Add("LIGHTON " + std::to_string(index) + " " + (on ? "1" : "0"));
}

void GfxRecordDevice::DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount) {
  ++m_drawCalls;
  m_triangles += TriangleCount(type, vertexCount);
  if (!m_logging) return;
  char line[64];
  std::snprintf(line, sizeof line, "DRAW %u %x %u", type, fvf, vertexCount);
  Add(line);
  m_draws.push_back(CaptureDraw(*this, type, fvf, vertices, vertexCount, nullptr, 0));
  m_draws.back().target = m_target;
}

void GfxRecordDevice::DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                                           const uint16_t* indices, uint32_t indexCount) {
  ++m_drawCalls;
  m_triangles += TriangleCount(type, indexCount);
  if (!m_logging) return;
  char line[64];
  std::snprintf(line, sizeof line, "DRAWI %u %x %u %u", type, fvf, vertexCount, indexCount);
  Add(line);
  m_draws.push_back(CaptureDraw(*this, type, fvf, vertices, vertexCount, indices, indexCount));
  m_draws.back().target = m_target;
}

GfxRecordDevice::Draw GfxRecordDevice::CaptureDraw(const IGfxDevice& states, uint32_t type, uint32_t fvf,
                                                   const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                                                   uint32_t indexCount) {
  Draw d;
  d.type = type;
  d.fvf = fvf;
  const auto* p = static_cast<const uint8_t*>(vertices);
  d.vertices.assign(p, p + static_cast<size_t>(vertexCount) * GfxVertexStride(fvf));
  if (indices) d.indices.assign(indices, indices + indexCount);
  d.textures[0] = states.GetTexture(0);
  d.textures[1] = states.GetTexture(1);
  d.alphaBlend = states.GetRenderState(d3d::kRsAlphaBlendEnable) != 0;
  d.srcBlend = states.GetRenderState(d3d::kRsSrcBlend);
  d.destBlend = states.GetRenderState(d3d::kRsDestBlend);
  d.zEnable = states.GetRenderState(d3d::kRsZEnable) != 0;
  d.zWrite = states.GetRenderState(d3d::kRsZWriteEnable) != 0;
  d.zFunc = states.GetRenderState(d3d::kRsZFunc);
  d.alphaTest = states.GetRenderState(d3d::kRsAlphaTestEnable) != 0;
  d.alphaFunc = states.GetRenderState(d3d::kRsAlphaFunc);
  d.alphaRef = states.GetRenderState(d3d::kRsAlphaRef);
  d.cullMode = states.GetRenderState(d3d::kRsCullMode);
  return d;
}

void GfxRecordDevice::Clear(uint32_t flags, uint32_t color, float, uint32_t) {
  if ((flags & d3d::kClearTarget) && !m_target)
    std::fill(m_backBuffer.begin(), m_backBuffer.end(), color | 0xFF000000u);
  if (!m_logging) return;
  char line[64];
  std::snprintf(line, sizeof line, "CLEAR %u %08x", flags, color);
  Add(line);
}

bool GfxRecordDevice::BeginScene() {
  if (m_logging) Add(m_failBeginScene ? "BEGIN failed" : "BEGIN");
  return !m_failBeginScene;
}

void GfxRecordDevice::EndScene() {
  if (m_logging) Add("END");
}

bool GfxRecordDevice::Present(bool waitForVerticalBlank) {
  ++m_presents;
  if (waitForVerticalBlank) ++m_waitedPresents;
  if (m_logging) Add("PRESENT");
  return true;
}

bool GfxRecordDevice::LockBackBuffer(GfxBackBufferLock* lock, bool) {
  if (m_logging) Add("LOCK");
  if (m_locked) return false;
  ++m_readBacks;
  m_locked = true;
  lock->bits = reinterpret_cast<uint8_t*>(m_backBuffer.data());
  lock->pitch = m_width * 4;
  lock->bitCount = 32;
  lock->width = m_width;
  lock->height = m_height;
  return true;
}

void GfxRecordDevice::UnlockBackBuffer() {
  if (m_logging) Add("UNLOCK");
  m_locked = false;
}

void GfxRecordDevice::SaveScreen() {
  if (m_logging) Add("SAVE");
  m_screenCopy = m_backBuffer;
}

void GfxRecordDevice::RestoreScreen() {
  if (m_logging) Add("RESTORE");
  if (m_screenCopy.size() == m_backBuffer.size()) m_backBuffer = m_screenCopy;
}

void GfxRecordDevice::BlitPixels(const uint32_t* pixels, uint32_t pitchPixels, const GfxRect& src, const GfxRect& dst,
                                 bool colorKey) {
  if (m_logging) {
    char line[128];
    std::snprintf(line, sizeof line, "BLIT %d %d %d %d > %d %d %d %d %d", src.left, src.top, src.right, src.bottom,
                  dst.left, dst.top, dst.right, dst.bottom, colorKey ? 1 : 0);
    Add(line);
  }
  if (src.Width() <= 0 || src.Height() <= 0 || dst.Width() <= 0 || dst.Height() <= 0) return;
  // Nearest-neighbour stretch, clipped to the back buffer.
  for (int32_t y = std::max(dst.top, 0); y < std::min<int32_t>(dst.bottom, m_height); ++y) {
    const int64_t sy = src.top + static_cast<int64_t>(y - dst.top) * src.Height() / dst.Height();
    for (int32_t x = std::max(dst.left, 0); x < std::min<int32_t>(dst.right, m_width); ++x) {
      const int64_t sx = src.left + static_cast<int64_t>(x - dst.left) * src.Width() / dst.Width();
      const uint32_t p = pixels[sy * pitchPixels + sx];
      if (colorKey && (p & 0xFFFFFF) == 0xFF00FF) continue;
      m_backBuffer[static_cast<size_t>(y) * m_width + x] = p | 0xFF000000u;
    }
  }
}

bool GfxRecordDevice::SetRenderTarget(GfxTexture* target) {
  if (target && (m_failTarget || target->Format() != GfxFormat::k8888)) {
    if (m_logging) Add("TARGET refused " + TextureName(target));
    return false;
  }
  m_target = target;
  if (m_logging) Add("TARGET " + TextureName(target));
  return true;
}

}  // namespace plat
