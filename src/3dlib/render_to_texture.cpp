#include "3dlib/render_to_texture.h"

#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "platform/gfx_device.h"
#include "platform/gfx_texture.h"
#include "platform/gfx_types.h"

namespace d3d = plat::d3d;

bool RenderToTextureHelper::RenderWindowToTexture(int width, int height, const std::vector<RPFace*>& primitives,
                                                  std::unique_ptr<CTexture>& texture) const {
  if (!texture) {
    CTexMgr* mgr = CTexMgr::Instance();
    if (!mgr || width <= 0 || height <= 0) return false;
    // One level of exactly the window's size: the target's pixels are the
    // window's, and no smaller level is ever sampled from stale texels.
    const auto w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    texture.reset(
        mgr->CreateEmptyTexture(w, h, 4, std::make_unique<plat::GfxTexture>(w, h, plat::GfxFormat::k8888, 1)));
    if (!texture) return false;
  }
  if (!g_renderer || !g_renderer->GetDevice()) return false;
  plat::IGfxDevice& device = *g_renderer->GetDevice();
  plat::GfxTexture* previous = device.GetRenderTarget();
  const uint32_t zEnable = device.GetRenderState(d3d::kRsZEnable);
  if (!device.SetRenderTarget(texture->GetGfxTexture())) return true;
  // The scene begins before the clear, so a refused scene leaves the old picture.
  if (device.BeginScene()) {
    device.SetRenderState(d3d::kRsZEnable, 0);
    device.Clear(d3d::kClearTarget, 0, 1.0f, 0);
    g_renderer->DrawFacesNow(primitives);
    device.EndScene();
  }
  device.SetRenderTarget(previous);
  device.SetRenderState(d3d::kRsZEnable, zEnable);
  return true;
}
