#include "ui/ui_rp_data.h"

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

void UIRPData::AddRP(RPFace* face) {
  if (!face) return;
  UIRenderQuad entry;
  entry.face = face;
  m_quads.push_back(entry);
}
