#include "ui/render_adapters.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "3dlib/gdi_text.h"
#include "3dlib/render_to_texture.h"
#include "3dlib/renderer.h"
#include "3dlib/screen_prims.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "platform/eot.h"
#include "platform/font.h"
#include "platform/gfx_types.h"
#include "platform/log.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "ui/embed_font.h"
#include "ui/text_engine.h"
#include "ui/ui_compositor.h"
#include "ui/ui_rp_data.h"
#include "ui/ui_surface.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"

namespace {

uint32_t WithAlpha(uint32_t argb, int alpha) {
  const uint32_t a = ((argb >> 24) * static_cast<uint32_t>(std::clamp(alpha, 0, 255))) / 255;
  return (argb & 0xFFFFFF) | a << 24;
}

// Copies a window surface into a canvas of its size (made or grown as needed);
// version is that of the surface the canvas last took. A surface not changed
// since is not looked at again, and one drawn again with the pixels it had
// leaves its canvas untouched, so nothing is sent to the GPU again.
void CopySurface(const UISurface& surface, std::unique_ptr<CDCBitmap>& canvas, uint64_t& version) {
  const int w = surface.GetWidth(), h = surface.GetHeight();
  if (!canvas || canvas->GetWidth() != w || canvas->GetHeight() != h) {
    canvas = std::make_unique<CDCBitmap>(w, h);
  } else if (version == surface.GetVersion()) {
    return;
  }
  const std::vector<uint32_t>& pixels = surface.GetPixels();
  version = surface.GetVersion();
  if (pixels.empty() || canvas->HoldsOpaque(pixels)) return;
  canvas->PutPixels(0, 0, w, h, pixels.data(), false);
}

class RendererCompositor : public UIScreenCompositor {
 public:
  void DrawWallpaper(const UISurface& wallpaper, int x, int y, bool changed) override {
    if (changed || !m_wallpaper) CopySurface(wallpaper, m_wallpaper, m_wallpaperVersion);
    m_wallpaper->Draw(x, y, m_wallpaper->GetWidth(), m_wallpaper->GetHeight(), 0xFFFFFFFFu);
  }
  void DrawBackdrop(const UIRect& rect, uint32_t argb) override {
    DrawScreenRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, argb);
  }
  void UploadWindow(const UIWindow& window) override {
    Entry& e = m_windows[&window];
    if (window.m_renderMode == 1) {
      RenderPrimitives(window, e);
    } else if (window.m_surface) {
      CopySurface(*window.m_surface, e.canvas, e.version);
    }
  }
  void PutWindow(const UIWindow& window, int x, int y, int alpha) override {
    auto it = m_windows.find(&window);
    if (it == m_windows.end()) return;
    Entry& e = it->second;
    if (window.m_renderMode == 1) {
      if (e.texture) DrawScreenTexture(x, y, window.m_w, window.m_h, WithAlpha(0xFFFFFFFFu, alpha), e.texture.get());
    } else if (e.canvas) {
      e.canvas->Draw(x, y, e.canvas->GetWidth(), e.canvas->GetHeight(), WithAlpha(0xFFFFFFFFu, alpha));
    }
  }
  void ForgetWindow(const UIWindow& window) override { m_windows.erase(&window); }
  void DrawCursor(int type, int frame, int x, int y) override {
    CResMgr* res = CResMgr::GetInstance();
    if (!res) return;
    // Drawn at every frame: missing files are not searched for at each.
    auto* act = dynamic_cast<CActRes*>(res->GetResRemembered("cursors.act"));
    auto* spr = dynamic_cast<CSprRes*>(res->GetResRemembered("cursors.spr"));
    if (act && spr) DrawScreenActSprite(x, y, act, spr, type, frame, 1.0f, 0, 0xFAFFFFFFu);
  }

 private:
  struct Entry {
    std::unique_ptr<CDCBitmap> canvas;  // render mode 0
    uint64_t version = 0;               // of the surface the canvas holds
    std::unique_ptr<CTexture> texture;  // render mode 1: the window's render target
  };

  // The window's primitives drawn into its texture: its flat and textured
  // quads become engine quads in window pixels, in order with the engine
  // primitives it holds.
  static void RenderPrimitives(const UIWindow& window, Entry& e) {
    if (!g_renderer || window.m_w <= 0 || window.m_h <= 0) return;
    if (e.texture && (e.texture->GetWidth() != static_cast<uint32_t>(window.m_w) ||
                      e.texture->GetHeight() != static_cast<uint32_t>(window.m_h)))
      e.texture.reset();  // resized
    std::vector<RPFace*> faces;
    for (const UIRenderQuad& q : window.GetQuads()) {
      if (q.face) {
        faces.push_back(q.face);
        continue;
      }
      CTexture* texture = nullptr;
      float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
      if (!q.texture.empty()) {
        CTexMgr* mgr = CTexMgr::Instance();
        texture = mgr ? mgr->GetTexture(q.texture.c_str(), true, true) : nullptr;
        if (!texture) continue;
        if (texture->GetWidth() > 0 && texture->GetHeight() > 0) {
          // The texture may be larger than its image (padded): the
          // coordinates cover the image, or the part of it the quad asks for.
          const float tw = static_cast<float>(texture->GetWidth()), th = static_cast<float>(texture->GetHeight());
          u1 = static_cast<float>(texture->GetImageWidth()) / tw;
          v1 = static_cast<float>(texture->GetImageHeight()) / th;
          if (q.srcWidth > 0 && q.srcHeight > 0) {
            u0 = q.srcX / tw;
            v0 = q.srcY / th;
            u1 = std::min(u1, (q.srcX + q.srcWidth) / tw);
            v1 = std::min(v1, (q.srcY + q.srcHeight) / th);
          }
        }
      }
      RPQuadFace* rp = g_renderer->GetQuadRP();
      rp->texture = texture;
      rp->srcAlphaMode = plat::d3d::kBlendSrcAlpha;
      rp->destAlphaMode = plat::d3d::kBlendInvSrcAlpha;
      const float l = static_cast<float>(q.x), t = static_cast<float>(q.y);
      const float r = l + static_cast<float>(q.width), b = t + static_cast<float>(q.height);
      rp->verts[0] = {l, t, 0, 1, q.argb, 0xFF000000u, u0, v0};
      rp->verts[1] = {r, t, 0, 1, q.argb, 0xFF000000u, u1, v0};
      rp->verts[2] = {l, b, 0, 1, q.argb, 0xFF000000u, u0, v1};
      rp->verts[3] = {r, b, 0, 1, q.argb, 0xFF000000u, u1, v1};
      faces.push_back(rp);
    }
    RenderToTextureHelper().RenderWindowToTexture(window.m_w, window.m_h, faces, e.texture);
  }
  std::map<const UIWindow*, Entry> m_windows;
  std::unique_ptr<CDCBitmap> m_wallpaper;
  uint64_t m_wallpaperVersion = 0;
};

class FreeTypeTextEngine : public UITextEngine {
 public:
  void Measure(std::string_view text, const UIFontSpec& font, int* width, int* height) override {
    CDCText dcText(nullptr);
    dcText.SetFont(font.face, font.height, font.bold);
    const CTextSize size = dcText.GetTextExtentPart(text.data(), static_cast<int>(text.size()), Charset(dcText, font));
    if (width) *width = size.cx;
    if (height) *height = size.cy;
  }
  void Draw(UISurface& surface, int x, int y, std::string_view text, const UIFontSpec& font, uint32_t colour) override {
    if (text.empty()) return;
    int w = 0, h = 0;
    Measure(text, font, &w, &h);
    if (w <= 0 || h <= 0) return;
    // The text's box (its measured width and 8 pixels more for overhangs, its
    // cell height) clipped to the surface: the glyphs are drawn straight into
    // that part of the surface, and nothing outside the box is inked.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + w + 8, surface.GetWidth()), bottom = std::min(y + h, surface.GetHeight());
    if (left >= right || top >= bottom) return;
    CDCSurface box(right - left, bottom - top, surface.Row(top) + left, surface.GetWidth());
    CDCText dcText(&box);
    dcText.SetFont(font.face, font.height, font.bold);
    dcText.SetTextColor(colour);
    dcText.TextOutPart(x - left, y - top, text.data(), static_cast<int>(text.size()), Charset(dcText, font));
  }
  uint64_t GetGlyphVersion() const override { return plat::GetFontsVersion(); }

 private:
  static int Charset(const CDCText& dcText, const UIFontSpec& font) {
    return font.charset == 1 ? dcText.GetCharset() : font.charset;
  }
};

class PlatformEotLoader : public UIEotLoader {
 public:
  int LoadEot(const std::vector<char>& image, const std::string& familyName, const std::string& root) override {
    std::string error;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(image.data()), image.size());
    if (plat::LoadEotFont(bytes, familyName, &error)) return 1;
    TOLV_LOG(kWarning, "font", "embedded font %s: %s", familyName.c_str(), error.c_str());
    return 0;
  }
};

bool LookupTexture(const std::string& path, int* width, int* height) {
  CTexMgr* mgr = CTexMgr::Instance();
  if (!mgr) return false;
  CTexture* texture = mgr->GetTexture(path.c_str(), true, true);
  if (!texture || texture == mgr->GetFallbackTexture()) return false;
  *width = static_cast<int>(texture->GetImageWidth());
  *height = static_cast<int>(texture->GetImageHeight());
  return true;
}

}  // namespace

UIRenderAdapters::UIRenderAdapters()
    : m_compositor(std::make_unique<RendererCompositor>()),
      m_textEngine(std::make_unique<FreeTypeTextEngine>()),
      m_eotLoader(std::make_unique<PlatformEotLoader>()) {}

UIRenderAdapters::~UIRenderAdapters() { Uninstall(); }

void UIRenderAdapters::Install(UIWindowMgr* windowMgr) {
  SetUITextEngine(m_textEngine.get());
  SetUITextureLookup(LookupTexture);
  m_windowMgr = windowMgr;
  if (m_windowMgr) m_windowMgr->SetCompositor(m_compositor.get());
}

void UIRenderAdapters::Uninstall() {
  if (GetUITextEngine() == m_textEngine.get()) SetUITextEngine(nullptr);
  SetUITextureLookup(nullptr);
  if (m_windowMgr) {
    m_windowMgr->SetCompositor(nullptr);
    // The canvases kept are those of the detached manager's windows, by
    // address: they would outlive the windows and pile up with every window
    // manager made after it.
    m_compositor = std::make_unique<RendererCompositor>();
  }
  m_windowMgr = nullptr;
}
