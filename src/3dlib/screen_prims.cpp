#include "3dlib/screen_prims.h"

#include <cmath>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "3dmath/math3d.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"

namespace {

CTexture* OrFallback(CTexture* texture) {
  if (texture) return texture;
  CTexMgr* mgr = CTexMgr::Instance();
  return mgr ? mgr->GetFallbackTexture() : nullptr;
}

// Fills and queues one interface quad.
RPQuadFace* Quad(CTexture* texture) {
  if (!g_renderer) return nullptr;
  RPQuadFace* rp = g_renderer->GetQuadRP();
  rp->texture = OrFallback(texture);
  rp->srcAlphaMode = 0;
  rp->destAlphaMode = 0;
  return rp;
}

void SetVertex(RPQuadFace* rp, int i, float x, float y, float z, float rhw, uint32_t colour, float u, float v) {
  rp->verts[i] = {x, y, z, rhw, colour, 0xFFFFFFFFu, u, v};
}

void Rect(float x, float y, float w, float h, uint32_t colour, CTexture* texture, float u0, float v0, float u1,
          float v1) {
  if ((colour >> 24) == 0) return;
  RPQuadFace* rp = Quad(texture);
  if (!rp) return;
  SetVertex(rp, 0, x, y, 0.000001f, 0.999999f, colour, u0, v0);
  SetVertex(rp, 1, x + w, y, 0.000001f, 0.999999f, colour, u1, v0);
  SetVertex(rp, 2, x, y + h, 0.000001f, 0.999999f, colour, u0, v1);
  SetVertex(rp, 3, x + w, y + h, 0.000001f, 0.999999f, colour, u1, v1);
  g_renderer->AddRP(rp, kRpInterface);
}

}  // namespace

void DrawScreenRect(int x, int y, int width, int height, uint32_t colour) {
  Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height), colour,
       nullptr, 0, 0, 0, 0);
}

void DrawScreenTexture(int x, int y, int width, int height, uint32_t colour, CTexture* texture) {
  Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height), colour,
       texture, 0, 0, 1, 1);
}

void DrawScreenImage(float x, float y, float width, float height, uint32_t colour, CTexture* texture) {
  if (!texture || texture->GetWidth() == 0 || texture->GetHeight() == 0) {
    Rect(x, y, width, height, colour, texture, 0, 0, 1, 1);
    return;
  }
  const float tw = static_cast<float>(texture->GetWidth()), th = static_cast<float>(texture->GetHeight());
  Rect(x, y, width, height, colour, texture, g_fTexelOffsetU / tw, g_fTexelOffsetV / th,
       (static_cast<float>(texture->GetImageWidth()) + g_fTexelOffsetU) / tw,
       (static_cast<float>(texture->GetImageHeight()) + g_fTexelOffsetV) / th);
}

void DrawScreenQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, CTexture* texture,
                    uint32_t colour) {
  RPQuadFace* rp = Quad(texture);
  if (!rp) return;
  SetVertex(rp, 0, x0, y0, 0.8f, 1.0f, colour, 0, 0);
  SetVertex(rp, 1, x1, y1, 0.8f, 1.0f, colour, 1, 0);
  SetVertex(rp, 2, x2, y2, 0.8f, 1.0f, colour, 0, 1);
  SetVertex(rp, 3, x3, y3, 0.8f, 1.0f, colour, 1, 1);
  rp->srcAlphaMode = 2;   // one
  rp->destAlphaMode = 4;  // inverse source colour
  g_renderer->AddRP(rp, kRpInterface);
}

void DrawScreenLine(float x0, float y0, float x1, float y1, int halfWidth, CTexture* texture, uint32_t colour) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0f) return;
  float a = std::acos(dx / length);
  if (dy / length < 0) a = 6.283184f - a;
  a += 1.570796f;
  const float ox = std::cos(a) * static_cast<float>(halfWidth), oy = std::sin(a) * static_cast<float>(halfWidth);
  DrawScreenQuad(x0 - ox, y0 - oy, x0 + ox, y0 + oy, x1 - ox, y1 - oy, x1 + ox, y1 + oy, texture, colour);
}

void DrawScreenActSprite(int x, int y, const CActRes* act, const CSprRes* spr, int action, int motion, float scale,
                         int angle, uint32_t argb) {
  if (!act || !spr || !g_renderer) return;
  const CMotion* mot = act->GetMotion(action, motion);
  if (!mot) return;
  for (const CSprClip& clip : mot->sprClips) {
    if (clip.sprIndex == -1) continue;
    const SprImg* img = spr->GetSprite(clip.clipType, clip.sprIndex);
    if (!img || img->width == 0 || img->height == 0) continue;
    const float fw = static_cast<float>(img->width * (img->isHalfW + 1));
    const float fh = static_cast<float>(img->height * (img->isHalfH + 1));
    float left = static_cast<float>(clip.x) * scale * clip.zoomx;
    float right = (static_cast<float>(clip.x) + fw - 1) * scale * clip.zoomx;
    const float top = static_cast<float>(clip.y) * scale * clip.zoomy;
    const float bottom = (static_cast<float>(clip.y) + fh - 1) * scale * clip.zoomy;
    if (clip.flags & 1) std::swap(left, right);
    float uv[4] = {0, 0, 1, 1};
    CTexture* texture = nullptr;
    if (clip.clipType == 0) {
      texture = g_renderer->FindSpriteTexture(img, spr->GetPalette(), uv);
      if (!texture) texture = g_renderer->GetSpriteTexture(img, spr->GetPalette(), uv);
    } else if (img->tex) {
      // A true-colour frame's own texture: the used area of it.
      texture = img->tex;
      if (texture->GetWidth() > 0 && texture->GetHeight() > 0) {
        uv[2] = static_cast<float>(texture->GetImageWidth()) / static_cast<float>(texture->GetWidth());
        uv[3] = static_cast<float>(texture->GetImageHeight()) / static_cast<float>(texture->GetHeight());
      }
    }
    const float cx[4] = {left, right, left, right}, cy[4] = {top, top, bottom, bottom};
    const float us[4] = {uv[0], uv[2], uv[0], uv[2]}, vs[4] = {uv[1], uv[1], uv[3], uv[3]};
    const float c = angle ? GetCosDeg(angle) : 1.0f, s = angle ? GetSinDeg(angle) : 0.0f;
    RPQuadFace* rp = Quad(texture);
    for (int i = 0; i < 4; ++i) {
      const float ox = angle ? cx[i] * c - cy[i] * s : cx[i];
      const float oy = angle ? cx[i] * s + cy[i] * c : cy[i];
      SetVertex(rp, i, static_cast<float>(x) + ox + 0.5f, static_cast<float>(y) + oy + 0.5f, 1e-6f, 0.999999f, argb,
                us[i], vs[i]);
    }
    g_renderer->AddRP(rp, kRpInterface);
  }
}

void DrawScreenTextureRect(int left, int top, int right, int bottom, int angle, float rhw, uint32_t argb,
                           CTexture* texture, float u0, float v0, float u1, float v1) {
  RPQuadFace* rp = Quad(texture);
  if (!rp) return;
  float su = 1.0f, sv = 1.0f;
  if (texture && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
    su = static_cast<float>(texture->GetImageWidth()) / static_cast<float>(texture->GetWidth());
    sv = static_cast<float>(texture->GetImageHeight()) / static_cast<float>(texture->GetHeight());
  }
  const float l = static_cast<float>(left), t = static_cast<float>(top);
  const float r = static_cast<float>(right), b = static_cast<float>(bottom);
  float xs[4] = {l, r, l, r}, ys[4] = {t, t, b, b};
  if (angle) {
    const float mx = (l + r) / 2, my = (t + b) / 2, c = GetCosDeg(angle), s = GetSinDeg(angle);
    for (int i = 0; i < 4; ++i) {
      const float ox = xs[i] - mx, oy = ys[i] - my;
      xs[i] = mx + ox * c - oy * s;
      ys[i] = my + ox * s + oy * c;
    }
  }
  const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
  const float z = RhwToDepth(rhw);
  for (int i = 0; i < 4; ++i) SetVertex(rp, i, xs[i], ys[i], z, rhw, argb, us[i] * su, vs[i] * sv);
  g_renderer->AddRP(rp, kRpInterface);
}

// --- the mode's drawing host ------------------------------------------------------

#include "3dlib/screenshot.h"
#include "app/mode_draw_host.h"
#include "resource/bitmap_res.h"
#include "resource/res_mgr.h"

void FillModeDrawHost(ModeDrawHost* host) {
  host->drawActSprite = DrawScreenActSprite;
  host->drawTexture = DrawScreenTextureRect;
  host->drawScreenRect = DrawScreenRect;
  host->drawScreenText = [](int x, int y, const char* text, uint32_t colour) { DrawScreenText(x, y, text, colour); };
  host->screenWidth = [] { return g_renderer ? g_renderer->GetWidth() : 0; };
  host->screenHeight = [] { return g_renderer ? g_renderer->GetHeight() : 0; };
  host->saveScreen = [] {
    if (g_renderer) g_renderer->SaveScreen();
  };
  host->restoreScreen = [] {
    if (g_renderer) g_renderer->RestoreScreen();
  };
  host->drawScene = [] { return g_renderer && g_renderer->DrawScene(); };
  host->present = [] {
    if (g_renderer) g_renderer->Present(true);
  };
  host->saveScreenshot = [](const std::string& path, const std::string& stampName) {
    if (!g_renderer) return false;
    const CBitmapRes* stamp = nullptr;
    if (CResMgr* res = CResMgr::GetInstance()) stamp = dynamic_cast<CBitmapRes*>(res->GetRes(stampName.c_str()));
    return g_renderer->SaveScreenshot(path.c_str(), stamp);
  };
}
