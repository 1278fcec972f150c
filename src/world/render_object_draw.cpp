// Drawing of render objects: the shadow, the body layer by layer, the quads
// and the passes of the visual-effect bits.

#include <algorithm>
#include <cmath>
#include <utility>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "platform/clock.h"
#include "platform/gfx_types.h"
#include "platform/rand.h"
#include "resource/act_res.h"
#include "resource/gat_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/champion_monster_mgr.h"
#include "session/session_ids.h"
#include "session/session_talk_tables.h"
#include "world/game_mode_state.h"
#include "world/render_object.h"

namespace {

constexpr float kReferenceSpriteScale = 1.34f;
constexpr int kSpecialJob = 565;  // drawn without a shadow, a little behind

template <class T>
T* Fetch(const char* name) {
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr && name && *name ? dynamic_cast<T*>(mgr->GetRes(name)) : nullptr;
}

template <class T>
T* Fetch(const std::string& name) {
  return Fetch<T>(name.c_str());
}

float ViewUnit() {
  const CGameModeState* state = GetGameModeState();
  return state ? state->GetViewUnit() : 1.0f;
}

uint32_t WithAlpha(uint32_t rgb, int alpha) {
  return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | (rgb & 0xFFFFFFu);
}

// Moves both vertical edges outwards by d (left and right may be swapped).
void Widen(SpriteQuad* q, float d) {
  if (q->left <= q->right) {
    q->left -= d;
    q->right += d;
  } else {
    q->left += d;
    q->right -= d;
  }
}

void ShiftDepth(SpriteQuad* q, float d) {
  q->depthTop += d;
  q->depthBottom += d;
}

// Turns the quad by 180 degrees about the anchor.
void TurnAbout(SpriteQuad* q, float ax, float ay) {
  q->left = 2 * ax - q->left;
  q->right = 2 * ax - q->right;
  q->top = 2 * ay - q->top;
  q->bottom = 2 * ay - q->bottom;
}

bool OffScreen(float left, float top, float right, float bottom) {
  // A camera on top of the object projects it nowhere.
  if (!std::isfinite(left + top + right + bottom)) return true;
  const float w = static_cast<float>(g_renderer->GetWidth()), h = static_cast<float>(g_renderer->GetHeight());
  return std::min(top, bottom) >= h || std::max(top, bottom) <= 0 || std::min(left, right) >= w ||
         std::max(left, right) <= 0;
}

void Grow(SpriteRect* rect, const SpriteQuad& q) {
  rect->left = std::min({rect->left, q.left, q.right});
  rect->right = std::max({rect->right, q.left, q.right});
  rect->top = std::min({rect->top, q.top, q.bottom});
  rect->bottom = std::max({rect->bottom, q.top, q.bottom});
}

int Wrap360(int degrees) {
  degrees %= 360;
  return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

const uint32_t* CRenderObject::GetDrawPalette() const {
  if (m_usePalName && !m_palName.empty())
    if (const CPaletteRes* pal = Fetch<CPaletteRes>(m_palName)) return pal->GetPalette();
  return m_spr ? m_spr->GetPalette() : nullptr;
}

void CRenderObject::RenderShadow(const C3dMatrix& view, float scale) {
  if (m_job == kSpecialJob || !m_hasShadow || m_shadowScale == 0.0f || scale == 0.0f || !g_renderer) return;
  const CGameModeState* state = GetGameModeState();
  const C3dAttr* grid = state && state->m_world ? state->m_world->m_attr : nullptr;
  const C3dVector ground(m_pos.x, grid ? grid->GetHeight(m_pos.x, m_pos.z) : m_pos.y, m_pos.z);
  float sx = 0, sy = 0, rhw = 0;
  g_renderer->ProjectPoint(ground, view, &sx, &sy, &rhw);
  if (!(rhw > 0.0f)) return;
  const float s = g_renderer->GetSpriteScale(rhw);
  const CActRes* act = Fetch<CActRes>("shadow.act");
  const CSprRes* spr = Fetch<CSprRes>("shadow.spr");
  if (!act || !spr) return;
  const CMotion* motion = act->GetMotion(0, 0);
  const CSprClip* clip = motion ? motion->GetClip(0) : nullptr;
  const SprImg* image = clip && clip->sprIndex >= 0 ? spr->GetSprite(clip->clipType, clip->sprIndex) : nullptr;
  if (!image) return;
  const float k = scale * m_shadowScale;
  const float w = static_cast<float>(image->width * (image->isHalfW + 1));
  const float h = static_cast<float>(image->height * (image->isHalfH + 1));
  SpriteQuad q;
  q.left = static_cast<float>(clip->x) * s * clip->zoomx * k + sx;
  q.top = static_cast<float>(clip->y) * s * clip->zoomy * k + sy;
  q.right = (static_cast<float>(clip->x) + w) * s * clip->zoomx * k + sx;
  q.bottom = (static_cast<float>(clip->y) + h) * s * clip->zoomy * k + sy;
  if (OffScreen(q.left, q.top, q.right, q.bottom)) return;
  q.left += static_cast<float>(m_xOffset);
  q.right += static_cast<float>(m_xOffset);
  const float z0 = 1.0f / rhw;
  q.depthTop = 1.0f / (z0 - (q.top - sy) * 0.16f) + 0.00001f;
  q.depthBottom = 1.0f / (z0 - (q.bottom - sy) * 0.16f) + 0.00001f;
  q.colour = uint32_t{clip->a} << 24 | uint32_t{clip->r} << 16 | uint32_t{clip->g} << 8 | clip->b;
  q.layerAlpha = clip->a;
  q.image = image;
  q.imageKind = clip->clipType;
  if (CSessionIds::IsScreenEffectMode2()) TurnAbout(&q, sx, sy);
  DrawQuad(q, spr->GetPalette(), kBlendEarlyAlpha, 0, 0);
}

float CRenderObject::ReferenceSpriteScale() {
  return g_screenSpriteScale > 0.0f ? g_screenSpriteScale : kReferenceSpriteScale;
}

void CRenderObject::GrowRect(SpriteRect* rect, const SpriteQuad& quad) { Grow(rect, quad); }

void CRenderObject::RenderBody(const C3dMatrix& view, int special) {
  if (!g_renderer) return;
  const CActRes* act = m_act;
  const CSprRes* spr = m_spr;
  if (g_eventSpriteFlag == 1 && special == 1) {
    static constexpr int kEventClasses[3] = {1312, 1389, 1272};
    const int cls = kEventClasses[plat::GetLocalTime().day % 3];
    act = Fetch<CActRes>(SessionTalkTables().GetMonsterActName(cls));
    spr = Fetch<CSprRes>(SessionTalkTables().GetMonsterSprName(cls));
  }
  float sx = 0, sy = 0, rhw = 0;
  g_renderer->ProjectPoint(m_pos, view, &sx, &sy, &rhw);
  if (!(rhw > 0.0f) || !act || !spr) {
    SetScreenPos(sx, sy);
    return;
  }
  m_screenRhw = rhw;
  const CMotion* motion = act->GetMotion(m_curAction, m_curMotion);
  float s = g_renderer->GetSpriteScale(rhw);
  if (const CChampionMonsterMgr* champions = CChampionMonsterMgr::GetInstance())
    if (champions->HasMonster(m_job)) s *= champions->GetSize(m_job);
  m_perspScale = s / ReferenceSpriteScale();
  const float xShift = g_renderer->GetScaleX() * (static_cast<float>(m_xOffset) * m_scale) * m_perspScale;
  SpriteRect rect{static_cast<float>(g_renderer->GetWidth()), static_cast<float>(g_renderer->GetHeight()), 0, 0};

  s = StepBodyFx(s);

  const uint32_t* palette = GetDrawPalette();
  bool drawn = false;
  if (motion) {
    for (size_t i = 0; i < motion->sprClips.size(); ++i) {
      const CSprClip& clip = motion->sprClips[i];
      if (clip.sprIndex == -1) continue;
      const SprImg* image = spr->GetSprite(clip.clipType, clip.sprIndex);
      if (!image) continue;
      LayerInput in;
      in.screenLayer = in.depthLayer = static_cast<int>(i);
      in.clip = &clip;
      in.image = image;
      in.screenX = sx;
      in.screenY = sy;
      in.rhw = rhw;
      in.scale = s;
      in.xShift = xShift;
      SpriteQuad q;
      if (!ComputeLayerQuad(in, &q)) continue;
      drawn = true;
      if (m_isPickable) Grow(&rect, q);
      const uint32_t* layerPalette = clip.clipType == 0 ? (palette ? palette : spr->GetPalette()) : nullptr;
      int blend = kBlendEarlyAlpha;
      RenderLayerFx(&q, layerPalette, &blend);
      if (m_job == kSpecialJob) ShiftDepth(&q, -0.0000003f);
      if (CSessionIds::IsScreenEffectMode2()) TurnAbout(&q, sx, sy);
      DrawQuad(q, layerPalette, blend, 0, 0);
      RenderFlashes(q, layerPalette);
    }
  }
  if (drawn)
    SetRenderedRect(rect, ToScreenInt(sx), ToScreenInt(sy));
  else
    SetScreenPos(sx, sy);
  m_rendered = 1;
}

float CRenderObject::StepBodyFx(float s, bool stepPulse) {
  if (stepPulse && (m_fxBits & kFxPulse)) StepPulse();
  if (m_fxBits & kFxRings) m_ringIndex = m_ringIndex >= 199 ? 0 : static_cast<uint8_t>(m_ringIndex + 1);
  if (m_fxBits & kFxShrink) {
    const int a = 4 * m_shrinkIndex + 90;
    s *= a >= 270 ? 0.5f : (GetSinDeg(a) + 1) * 0.25f + 0.5f;
    if (m_shrinkIndex < 45) ++m_shrinkIndex;
  }
  if (m_fxBits & kFxGrow) {
    const int a = 4 * m_growIndex + 90;
    s *= a >= 270 ? 1.5f : 1.5f - (GetSinDeg(a) + 1) * 0.25f;
    if (m_growIndex < 45) ++m_growIndex;
  }
  return s;
}

bool CRenderObject::ComputeLayerQuad(const LayerInput& in, SpriteQuad* out) {
  if (!g_renderer || !in.clip || !in.image) return false;
  const CSprClip& clip = *in.clip;
  const SprImg& image = *in.image;
  const float w = static_cast<float>(image.width * (image.isHalfW + 1));
  const float h = static_cast<float>(image.height * (image.isHalfH + 1));
  const float hf = clip.zoomx * in.scale * m_scale, vf = clip.zoomy * in.scale * m_scale;
  const float x0 = static_cast<float>(clip.x) + in.extraX, y0 = static_cast<float>(clip.y) + in.extraY;
  SpriteQuad q;
  q.top = y0 * vf + in.screenY;
  q.bottom = (y0 + h) * vf + in.screenY + 1;
  q.left = x0 * hf + in.screenX;
  q.right = (x0 + w) * hf + in.screenX + 1;
  if (clip.flags & 1) std::swap(q.left, q.right);
  q.left += in.xShift;
  q.right += in.xShift;
  if (OffScreen(q.left, q.top, q.right, q.bottom)) return false;

  const int frame = m_fxFrame;
  if (m_fxBits & kFxHop) {
    float k = 0;
    if (frame >= 0 && frame <= 18)
      k = GetSinDeg(5 * frame) * 0.3f;
    else if (frame == 19 || frame == 20)
      k = 0.3f;
    else if (frame >= 21 && frame <= 23)
      k = static_cast<float>(23 - frame) * 0.1f;
    const float lift = (q.bottom - q.top) * k;
    q.top -= lift;
    q.bottom -= lift;
  }
  if (m_fxBits & kFxSquash) {
    float b = 1.0f;
    if (frame >= 0 && frame <= 3)
      b = static_cast<float>(100 - 20 * frame) / 100.0f;
    else if (frame >= 4 && frame <= 33)
      b = 0.4f - static_cast<float>(plat::Rand() % 6) / 100.0f;
    q.top += (q.bottom - q.top) * (1.0f - b);
  }

  const float k = kDepthStep;
  if (m_isScreenSpace) {
    q.depthTop = q.depthBottom =
        static_cast<float>(in.screenLayer) * k + 0.1f - k * 20 + static_cast<float>(m_depthLevel) * k;
  } else {
    const float z0 = 1.0f / in.rhw;
    const float layerBias = static_cast<float>(m_depthLevel + in.depthLayer + 3) * k + m_perspScale * 0.000036f;
    const float tilt = m_altDepth ? -0.16f : in.flatTilt ? 0.06f : 0.16f;
    q.depthTop = 1.0f / ((q.top - in.screenY) * tilt + z0) + layerBias;
    q.depthBottom = 1.0f / ((q.bottom - in.screenY) * tilt + z0) + layerBias;
  }

  q.angle = clip.angle + static_cast<int16_t>(m_rotation);
  if (m_fxBits & kFxSpin) {
    int spin = 0;
    if (frame >= 0 && frame <= 36) {
      spin = static_cast<int>(180.0f - GetCosDeg(5 * frame) * 180.0f);
      if (spin >= 360) spin -= 360;
    }
    q.angle = spin;
  }

  if (m_useFixedColor && m_fixedColor != kNoFixedColor) {
    q.colour = m_fixedColor;
  } else {
    const uint32_t objA = m_argb >> 24, objR = (m_argb >> 16) & 0xFF, objG = (m_argb >> 8) & 0xFF, objB = m_argb & 0xFF;
    const uint32_t a = uint32_t{clip.a} * objA / 255;
    const uint32_t r = objR * clip.r / 255, g = objG * clip.g / 255, b = objB * clip.b / 255;
    q.colour = a << 24 | r << 16 | g << 8 | b;
  }
  q.layerAlpha = clip.a;
  q.image = in.image;
  q.imageKind = clip.clipType;
  *out = q;
  return true;
}

void CRenderObject::DrawQuad(const SpriteQuad& quad, const uint32_t* palette, int blendKind, float xShift,
                             float yShift) {
  if (RPQuadFace* rp = MakeSpriteQuadRP(quad, palette, blendKind, xShift, yShift))
    g_renderer->AddRP(rp, static_cast<uint32_t>(blendKind));
}

RPQuadFace* MakeSpriteQuadRP(const SpriteQuad& quad, const uint32_t* palette, int blendKind, float xShift,
                             float yShift) {
  if (!g_renderer || !quad.image) return nullptr;
  float uv[4] = {0, 0, 1, 1};
  CTexture* texture = nullptr;
  if (quad.imageKind == 0) {
    if (!palette) return nullptr;
    texture = g_renderer->FindSpriteTexture(quad.image, palette, uv);
    if (!texture) texture = g_renderer->GetSpriteTexture(quad.image, palette, uv);
  } else {
    texture = quad.image->tex;
    if (texture && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
      uv[2] = static_cast<float>(texture->GetImageWidth()) / static_cast<float>(texture->GetWidth());
      uv[3] = static_cast<float>(texture->GetImageHeight()) / static_cast<float>(texture->GetHeight());
    }
  }
  if (!texture) return nullptr;
  RPQuadFace* rp = g_renderer->GetQuadRP();
  rp->texture = texture;
  rp->srcAlphaMode = plat::d3d::kBlendSrcAlpha;
  rp->destAlphaMode = blendKind == kBlendAdditive ? plat::d3d::kBlendOne : plat::d3d::kBlendInvSrcAlpha;
  const float xs[4] = {quad.left, quad.right, quad.left, quad.right};
  const float ys[4] = {quad.top, quad.top, quad.bottom, quad.bottom};
  const float us[4] = {uv[0], uv[2], uv[0], uv[2]};
  const float vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  const float depths[4] = {quad.depthTop, quad.depthTop, quad.depthBottom, quad.depthBottom};
  const float cx = (quad.left + quad.right) * 0.5f + 0.5f, cy = (quad.top + quad.bottom) * 0.5f + 0.5f;
  const float c = quad.angle ? GetCosDeg(quad.angle) : 1.0f, s = quad.angle ? GetSinDeg(quad.angle) : 0.0f;
  for (int i = 0; i < 4; ++i) {
    float x = xs[i] + 0.5f, y = ys[i] + 0.5f;
    if (quad.angle) {
      const float dx = x - cx, dy = y - cy;
      x = cx + dx * c - dy * s;
      y = cy + dx * s + dy * c;
    }
    rp->verts[i] = {x + xShift, y + yShift, RhwToDepth(depths[i]), depths[i], quad.colour, 0xFF000000u, us[i], vs[i]};
  }
  return rp;
}

void CRenderObject::RenderLayerFx(SpriteQuad* quad, const uint32_t* palette, int* blendKind) {
  if (quad->layerAlpha < 255) *blendKind = kBlendAlpha;
  if (m_fxBits & kFxAdditive) *blendKind = kBlendAdditive;
  if (m_fxBits == 0) return;
  const float u = ViewUnit();
  const int frame = m_fxFrame;
  if (m_fxBits & kFxPulse) DrawPulseHalo(*quad, palette);
  if (m_fxBits & kFxSpread) {
    for (int c = 1; c <= 10; ++c) {
      const float spread = static_cast<float>(3 * c) * u;
      const int alpha = frame > 130 ? 245 - 10 * c - frame : frame - 5 * c - 50;
      SpriteQuad copy = *quad;
      Widen(&copy, spread);
      copy.colour = WithAlpha(0xFFFFFF, std::clamp(alpha, 0, 200));
      ShiftDepth(&copy, spread * 0.000005f + 0.00001f);
      DrawQuad(copy, palette, kBlendAdditive, 0, 0);
    }
  }
  if (m_fxBits & (kFxGreenGlow | kFxBlueBody)) {
    const uint32_t rgb = (m_fxBits & kFxBlueBody) ? 0x3737FFu : 0x059B05u;
    for (int spread = 1; spread <= 2; ++spread) {
      SpriteQuad copy = *quad;
      Widen(&copy, static_cast<float>(spread) * u);
      copy.colour = WithAlpha(rgb, m_glowAlpha);
      DrawQuad(copy, palette, kBlendAdditive, 0, 0);
    }
  }
  if (m_fxBits & kFxAfterImages) DrawAfterImages(*quad, palette);
  if (m_fxBits & kFxRings) DrawRings(*quad, palette, *blendKind);
  if (m_fxBits & kFxShake) ShakeQuad(quad, 21, 10);
  if (m_fxBits & kFxTilt60) quad->angle = Wrap360(quad->angle + 60);
  if (m_fxBits & kFxBlueBody) quad->colour = 0x643737FFu;
}

void CRenderObject::DrawPulseHalo(const SpriteQuad& quad, const uint32_t* palette) {
  SpriteQuad copy = quad;
  Widen(&copy, (GetSinDeg(m_pulseIndex) * 1.5f + 5.0f) * ViewUnit());
  ShiftDepth(&copy, -0.00005f);
  DrawQuad(copy, palette, kBlendAdditive, 0, 0);
}

void CRenderObject::DrawAfterImages(const SpriteQuad& quad, const uint32_t* palette) {
  DrawAfterImagesBy(quad, palette,
                    ViewUnit() * static_cast<float>(m_fxFrame) * (std::fabs(quad.bottom - quad.top) * 0.05f));
}

void CRenderObject::DrawAfterImagesBy(const SpriteQuad& quad, const uint32_t* palette, float g) {
  const float shifts[4][2] = {{g, 0}, {-g, 0}, {0, g}, {0, -g}};
  SpriteQuad copy = quad;
  copy.colour = WithAlpha(0xFFFFFF, std::max(150 - 5 * m_fxFrame, 0));
  ShiftDepth(&copy, 0.1f);
  for (const auto& shift : shifts) DrawQuad(copy, palette, kBlendLast, shift[0], shift[1]);
}

void CRenderObject::DrawRings(const SpriteQuad& quad, const uint32_t* palette, int blendKind) {
  if (blendKind == kBlendAdditive) return;
  const float u = ViewUnit();
  for (int i = 1; i <= 4; ++i) {
    float d = static_cast<float>(m_ringIndex) * 0.1f + static_cast<float>(5 * i);
    if (d >= 20.0f) d -= 20.0f;
    SpriteQuad copy = quad;
    Widen(&copy, d * u);
    copy.colour = WithAlpha(0xFFFFFF, static_cast<int>(100 - 5 * d));
    ShiftDepth(&copy, -(d * u * 0.000005f + 0.00001f));
    DrawQuad(copy, palette, blendKind, 0, 0);
  }
}

void CRenderObject::ShakeQuad(SpriteQuad* quad, int range, int centre) {
  if (range <= 0) return;
  const float u = ViewUnit();
  auto jitter = [&] { return static_cast<float>(plat::Rand() % range - centre) * u; };
  quad->left += jitter();
  quad->top += jitter();
  quad->right += jitter();
  quad->bottom += jitter();
}

void CRenderObject::RenderFlashes(const SpriteQuad& quad, const uint32_t* palette) {
  const int frame = m_fxFrame;
  if ((m_fxBits & kFxWhiteFlash) && frame >= 0 && frame <= 11) {
    int alpha = 255;
    if (frame <= 5)
      alpha = 50 * frame;
    else if (frame >= 9)
      alpha = 0x7F - (frame * 0x50 % 256);
    SpriteQuad copy = quad;
    copy.colour = WithAlpha(0xFFFFFF, alpha);
    DrawQuad(copy, palette, kBlendAdditive, 0, 0);
  }
  const int step = m_flashStep;
  if ((m_fxBits & (kFxBlueFlash | kFxRedFlash)) && step <= 50) {
    const int alpha = step <= 10 ? 15 * step : step <= 20 ? 0xA0 : 255 - 5 * step;
    const uint32_t rgb = (m_fxBits & kFxBlueFlash) ? 0x0505FFu : 0xFF0505u;
    SpriteQuad copy = quad;
    copy.colour = WithAlpha(rgb, alpha);
    for (int pass = 0; pass < 2; ++pass) DrawQuad(copy, palette, kBlendAdditive, 0, 0);
    if ((m_fxBits & kFxBlueFlash) && (m_fxBits & kFxRedFlash)) {
      copy.colour = WithAlpha(0xFF0505u, alpha);
      for (int pass = 0; pass < 2; ++pass) DrawQuad(copy, palette, kBlendAdditive, 0, 0);
    }
  }
}
