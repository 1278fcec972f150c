#include "ui/controls/sprite_button.h"

#include <algorithm>
#include <vector>

#include "resource/act_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "ui/ui_surface.h"

namespace {

constexpr size_t kMinNameLength = 3;
constexpr size_t kMaxNameLength = 258;

template <class T>
T* Fetch(const std::string& name) {
  if (name.empty()) return nullptr;
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr ? dynamic_cast<T*>(mgr->GetRes(name.c_str())) : nullptr;
}

// 1-5-5-5 with the top bit set for an opaque colour; 0 is transparent.
uint32_t ArgbOf1555(uint32_t c) {
  const auto channel = [](uint32_t v) { return (v & 31u) * 255u / 31u; };
  return 0xFF000000u | channel(c >> 10) << 16 | channel(c >> 5) << 8 | channel(c);
}

// A true-colour pixel over a surface pixel. The surface is composed by its
// colour key, so over the key a pixel is either opaque (alpha from 128) or
// left out.
uint32_t BlendOver(uint32_t dst, uint32_t src) {
  const uint32_t a = src >> 24;
  if (a == 0) return dst;
  if (a == 255) return src;
  if (dst == kColorKey) return a >= 128 ? (src | 0xFF000000u) : dst;
  const auto mix = [a](uint32_t d, uint32_t s) { return (s * a + d * (255 - a)) / 255; };
  return 0xFF000000u | mix((dst >> 16) & 0xFF, (src >> 16) & 0xFF) << 16 |
         mix((dst >> 8) & 0xFF, (src >> 8) & 0xFF) << 8 | mix(dst & 0xFF, src & 0xFF);
}

uint32_t Tinted(uint32_t argb, uint32_t tint) {
  if (tint == 0xFFFFFFFFu) return argb;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= (((argb >> shift) & 0xFFu) * ((tint >> shift) & 0xFFu) / 255u) << shift;
  return out;
}

const SprImg* LayerImage(const CSprRes& spr, const CSprClip* clip) {
  if (!clip || clip->sprIndex < 0) return nullptr;
  return spr.GetSprite(clip->clipType, clip->sprIndex);
}

}  // namespace

UISpriteButton::UISpriteButton() = default;
UISpriteButton::~UISpriteButton() = default;

void UISpriteButton::SetSprName(const char* name) {
  const std::string given = name ? name : "";
  if (given.size() < kMinNameLength || given.size() > kMaxNameLength) return;
  const std::string stem = given.substr(0, given.size() - 3);
  m_sprName = stem + "spr";
  m_actName = stem + "act";
}

void UISpriteButton::SetActName(const char* name) { m_actName = name ? name : ""; }
void UISpriteButton::SetPalName(const char* name) { m_palName = name ? name : ""; }

CActRes* UISpriteButton::GetAct() const { return Fetch<CActRes>(m_actName); }
CSprRes* UISpriteButton::GetSpr() const { return Fetch<CSprRes>(m_sprName); }

const uint32_t* UISpriteButton::GetColours(const CSprRes& spr) const {
  if (const auto* pal = Fetch<CPaletteRes>(m_palName)) return pal->GetPalette();
  return spr.GetPalette();
}

const SprImg* UISpriteButton::FirstLayerImage(int action, int motion) const {
  const CActRes* act = GetAct();
  const CSprRes* spr = GetSpr();
  const CMotion* m = act ? act->GetMotion(action, motion) : nullptr;
  const CSprClip* clip = m ? m->GetClip(0) : nullptr;
  // The palette list, whatever kind the layer names.
  return spr && clip && clip->sprIndex >= 0 ? spr->GetSprite(0, clip->sprIndex) : nullptr;
}

int UISpriteButton::GetFrameWidth(int action, int motion) {
  const SprImg* image = FirstLayerImage(action, motion);
  return image ? image->width : 0;
}

int UISpriteButton::GetFrameHeight(int action, int motion) {
  const SprImg* image = FirstLayerImage(action, motion);
  return image ? image->height : 0;
}

void UISpriteButton::DrawImage(const SprImg& image, const uint32_t* colours, int x, int y, int sx, int sy, int w, int h,
                               bool mirrored) {
  if (m_surface) DrawSprImage(*m_surface, image, colours, x, y, sx, sy, w, h, mirrored);
}

void DrawSprImage(UISurface& surface, const SprImg& image, const uint32_t* colours, int x, int y, int sx, int sy, int w,
                  int h, bool mirrored, uint32_t tint) {
  if (w <= 0 || h <= 0) return;
  const bool trueColour = image.data.empty();
  if (trueColour ? image.argb.size() < static_cast<size_t>(image.width) * image.height : !colours) return;
  const std::vector<uint8_t> pixels =
      trueColour ? std::vector<uint8_t>() : CSprRes::DecodeRle(image.data, image.width, image.height);
  if (!trueColour && pixels.size() < static_cast<size_t>(image.width) * image.height) return;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      const int srcX = mirrored ? image.width - 1 - (sx + col) : sx + col;
      const int srcY = sy + row;
      if (srcX < 0 || srcY < 0 || srcX >= image.width || srcY >= image.height) continue;
      const size_t at = static_cast<size_t>(srcY) * image.width + srcX;
      if (trueColour) {
        surface.SetPixel(x + col, y + row, BlendOver(surface.GetPixel(x + col, y + row), Tinted(image.argb[at], tint)));
      } else if (const uint32_t c = colours[pixels[at]]; c != 0) {
        surface.SetPixel(x + col, y + row, BlendOver(surface.GetPixel(x + col, y + row), Tinted(ArgbOf1555(c), tint)));
      }
    }
  }
}

void DrawSprImageAt(UISurface& surface, const SprImg& image, const uint32_t* colours, int x, int y, bool mirrored,
                    uint32_t tint) {
  int sx = 0, sy = 0, w = image.width, h = image.height;
  if (x < 0) {
    sx = -x;
    w -= sx;
    x = 0;
  }
  if (y < 0) {
    sy = -y;
    h -= sy;
    y = 0;
  }
  w = std::min(w, surface.GetWidth() - x);
  h = std::min(h, surface.GetHeight() - y);
  DrawSprImage(surface, image, colours, x, y, sx, sy, std::max(w, 0), std::max(h, 0), mirrored, tint);
}

void DrawSprImageZoomedAt(UISurface& surface, const SprImg& image, const uint32_t* colours, int x, int y, float zoomX,
                          float zoomY, bool mirrored, uint32_t tint) {
  if (zoomX == 1.0f && zoomY == 1.0f) {
    DrawSprImageAt(surface, image, colours, x, y, mirrored, tint);
    return;
  }
  if (!(zoomX > 0.0f) || !(zoomY > 0.0f) || image.width <= 0 || image.height <= 0) return;
  const bool trueColour = image.data.empty();
  if (trueColour ? image.argb.size() < static_cast<size_t>(image.width) * image.height : !colours) return;
  const std::vector<uint8_t> pixels =
      trueColour ? std::vector<uint8_t>() : CSprRes::DecodeRle(image.data, image.width, image.height);
  if (!trueColour && pixels.size() < static_cast<size_t>(image.width) * image.height) return;
  // Only the part that lands on the surface is walked, whatever the zoom.
  const double w = static_cast<double>(image.width) * zoomX;
  const double h = static_cast<double>(image.height) * zoomY;
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = static_cast<int>(std::min<double>(surface.GetWidth(), x + w));
  const int bottom = static_cast<int>(std::min<double>(surface.GetHeight(), y + h));
  for (int dy = top; dy < bottom; ++dy) {
    const int srcY = std::min(static_cast<int>((dy - y) / zoomY), image.height - 1);
    for (int dx = left; dx < right; ++dx) {
      const int col = std::min(static_cast<int>((dx - x) / zoomX), image.width - 1);
      const int srcX = mirrored ? image.width - 1 - col : col;
      const size_t at = static_cast<size_t>(srcY) * image.width + srcX;
      if (trueColour) {
        surface.SetPixel(dx, dy, BlendOver(surface.GetPixel(dx, dy), Tinted(image.argb[at], tint)));
      } else if (const uint32_t c = colours[pixels[at]]; c != 0) {
        surface.SetPixel(dx, dy, BlendOver(surface.GetPixel(dx, dy), Tinted(ArgbOf1555(c), tint)));
      }
    }
  }
}

void UISpriteButton::OnDraw() {
  CActRes* act = GetAct();
  CSprRes* spr = GetSpr();
  if (!act || !spr) return;
  const uint32_t* colours = GetColours(*spr);
  if (const CMotion* motion = act->GetMotion(m_action, m_motion)) {
    const SprImg* reference = LayerImage(*spr, motion->GetClip(0));
    const CSprClip* first = motion->GetClip(0);
    const int w0 = reference ? reference->width : 0;
    const int h0 = reference ? reference->height : 0;
    const int x0 = reference ? first->x : 0;
    const int y0 = reference ? first->y : 0;
    for (int i = 0; i < motion->numClips; ++i) {
      const CSprClip* clip = motion->GetClip(i);
      const SprImg* image = LayerImage(*spr, clip);
      if (!image) continue;
      const int x = m_w / 2 + (clip->x - x0) - w0 / 2;
      const int y = m_h / 2 + (clip->y - y0) - h0 / 2;
      if (m_surface) DrawSprImageAt(*m_surface, *image, colours, x, y, (clip->flags & 1) != 0);
    }
  }
  if (m_animate) {
    ++m_motion;
    if (m_action >= act->GetActionCount()) m_action = m_motion = 0;
    if (m_motion >= act->GetMotionCount(m_action)) m_motion = 0;
  }
}

template <class Fn>
void UISpriteButton::Forward(int x, int y, Fn fn) {
  UIWindow* root = GetRootWindow();
  if (root && root != this) fn(root, x + m_x, y + m_y);
}

void UISpriteButton::OnLBtnDown(int x, int y) {
  if (!m_disabled) UIButton::OnLBtnDown(x, y);
  Forward(x, y, [](UIWindow* w, int px, int py) { w->OnLBtnDown(px, py); });
}

void UISpriteButton::OnLBtnDblClk(int x, int y) {
  OnLBtnDown(x, y);
  Forward(x, y, [](UIWindow* w, int px, int py) { w->OnLBtnDblClk(px, py); });
}

void UISpriteButton::OnMouseMove(int x, int y) {
  Forward(x, y, [](UIWindow* w, int px, int py) { w->OnMouseMove(px, py); });
}

void UISpriteButton::OnMouseHover(int x, int y) {
  UIButton::OnMouseHover(x, y);
  Forward(x, y, [](UIWindow* w, int px, int py) { w->OnMouseHover(px, py); });
}

UIHeadsprButton::~UIHeadsprButton() = default;

void UIHeadsprButton::OnDraw() {
  CActRes* act = GetAct();
  CSprRes* spr = GetSpr();
  if (!m_surface || !act || !spr) return;
  const CMotion* motion = act->GetMotion(m_action, 0);
  const CSprClip* clip = motion && motion->numClips > 1 ? motion->GetClip(1) : nullptr;
  const SprImg* image = LayerImage(*spr, clip);
  if (!image) return;
  DrawImage(*image, GetColours(*spr), 0, 0, 0, 0, image->width, image->height, (clip->flags & 1) != 0);
}
