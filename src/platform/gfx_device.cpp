#include "platform/gfx_device.h"

namespace plat {

IGfxDevice::IGfxDevice() = default;
IGfxDevice::~IGfxDevice() = default;

void IGfxDevice::SetRenderState(uint32_t state, uint32_t value) {
  if (state < d3d::kRenderStateCount) m_renderStates[state] = value;
}

uint32_t IGfxDevice::GetRenderState(uint32_t state) const {
  return state < d3d::kRenderStateCount ? m_renderStates[state] : 0;
}

void IGfxDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
  if (stage >= d3d::kStageCount || state >= d3d::kTextureStageStateCount) return;
  m_stageStates[stage][state] = value;
  // ADDRESS sets both directions, as the engine's default states rely on.
  if (state == d3d::kTssAddress) {
    m_stageStates[stage][d3d::kTssAddressU] = value;
    m_stageStates[stage][d3d::kTssAddressV] = value;
  }
}

uint32_t IGfxDevice::GetTextureStageState(uint32_t stage, uint32_t state) const {
  if (stage >= d3d::kStageCount || state >= d3d::kTextureStageStateCount) return 0;
  return m_stageStates[stage][state];
}

void IGfxDevice::SetTexture(uint32_t stage, GfxTexture* texture) {
  if (stage < d3d::kStageCount) m_textures[stage] = texture;
}

void IGfxDevice::ForgetTexture(GfxTexture* texture) {
  for (GfxTexture*& t : m_textures)
    if (t == texture) t = nullptr;
}

}  // namespace plat
