#include "ui/ui_rp_data.h"

#include <algorithm>

namespace {
UITextureLookup g_textureLookup = nullptr;  // per process, set at start-up
}

void SetUITextureLookup(UITextureLookup lookup) { g_textureLookup = lookup; }
UITextureLookup GetUITextureLookup() { return g_textureLookup; }

void UIRPData::SetColorQuad(int width, int height, uint32_t argb) {
  m_quads.clear();
  m_quads.push_back(UIRenderQuad{0, 0, width, height, argb, {}});
}

bool UIRPData::AddTextureQuadByName(const UITextureQuadRequest& request) {
  int width = 0, height = 0;
  if (!g_textureLookup || request.texturePath.empty() || !g_textureLookup(request.texturePath, &width, &height))
    return false;
  m_quads.push_back(UIRenderQuad{request.x, request.y, request.width ? request.width : width,
                                 request.height ? request.height : height, request.argb, request.texturePath});
  return true;
}

bool UIRPData::AddTextureQuadClipped(int x, int y, const std::string& texturePath, uint32_t argb, int clipWidth,
                                     int clipHeight, int percent, int u, int v) {
  int width = 0, height = 0;
  if (!g_textureLookup || texturePath.empty() || !g_textureLookup(texturePath, &width, &height)) return false;
  if (percent <= 0 || width <= 0 || height <= 0) return false;
  const double scale = percent / 100.0;
  const double left = std::max(u, 0), top = std::max(v, 0);
  const double shownWidth = std::min(width * scale - left, static_cast<double>(clipWidth));
  const double shownHeight = std::min(height * scale - top, static_cast<double>(clipHeight));
  const int quadWidth = static_cast<int>(std::max(shownWidth, 0.0));
  const int quadHeight = static_cast<int>(std::max(shownHeight, 0.0));
  if (quadWidth <= 0 || quadHeight <= 0) return false;
  UIRenderQuad quad{x, y, quadWidth, quadHeight, argb, texturePath};
  quad.srcX = static_cast<float>(left / scale);
  quad.srcY = static_cast<float>(top / scale);
  quad.srcWidth = static_cast<float>(quadWidth / scale);
  quad.srcHeight = static_cast<float>(quadHeight / scale);
  m_quads.push_back(std::move(quad));
  return true;
}

void UIRPData::AddRP(RPFace* face) {
  if (!face) return;
  UIRenderQuad entry;
  entry.face = face;
  m_quads.push_back(entry);
}
