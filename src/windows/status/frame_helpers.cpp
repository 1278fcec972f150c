#include "windows/status/frame_helpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "platform/gfx_types.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/item_data.h"
#include "session/session_ids.h"
#include "session/session_lookups.h"
#include "session/session_name_tables.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/ui_surface.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_layout.h"
#include "windows/status/sprite_paint.h"

namespace {

constexpr uint32_t kShadowWhite = 0xFFFFFF;
constexpr uint32_t kTitleBlack = 0x000000;
constexpr int kTitleFontHeight = 12;

// How many tiles of width tile cover span from its start: the division
// truncated toward zero, plus one for a remainder (so a span a little
// negative still gets one tile, which runs under the right piece).
int TileCount(int span, int tile) {
  if (tile <= 0) return 0;
  return span / tile + (span % tile != 0 ? 1 : 0);
}

UIBitmapButton* AddButton(UIWindow& wnd, UIBitmapButton* button, int id, int x, int y, const char* tooltip) {
  button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
  button->Move(x, y);
  button->m_id = id;
  button->SetToolTip(tooltip);
  wnd.AddChild(button);
  return button;
}

// A button whose normal face is off and whose over and pressed faces are on.
UIBitmapButton* MakeTwoFaceButton(UIWindow& wnd, const char* off, const char* on, int id, int x, int y,
                                  const char* tooltip) {
  auto* button = new UIBitmapButton();
  button->SetBitmapName(BasicInterfacePath(off).c_str(), 0);
  button->SetBitmapName(BasicInterfacePath(on).c_str(), 1);
  button->SetBitmapName(BasicInterfacePath(on).c_str(), 2);
  return AddButton(wnd, button, id, x, y, tooltip);
}

}  // namespace

std::string UiPath(std::string_view name) { return std::string(kUiFolder).append(name); }

std::string BasicInterfacePath(std::string_view name) { return UiPath("basic_interface\\").append(name); }

bool UiBitmapSize(const std::string& name, int* w, int* h) {
  int width = 0, height = 0;
  const bool found = GetUiBitmapSize(ResolveUiPath(name), &width, &height);
  if (w) *w = width;
  if (h) *h = height;
  return found;
}

bool DrawUiBitmap(UIWindow& wnd, int x, int y, const std::string& name, bool colourKey, int* w, int* h) {
  const std::string path = ResolveUiPath(name);
  UiBitmapSize(name, w, h);
  return DrawUiBitmapAt(wnd, x, y, path, colourKey);
}

bool DrawUiBitmapTinted(UIWindow& wnd, int kind, int x, int y, const std::string& name, bool colourKey) {
  UIBitmapView bitmap;
  if (!GetUiBitmap(ResolveUiPath(name), &bitmap)) return false;
  wnd.DrawBitmapTinted(kind, x, y, &bitmap, colourKey);
  return true;
}

bool DrawUiBitmapBlended(UIWindow& wnd, int x, int y, int w, int h, const std::string& name, uint32_t argb) {
  UIBitmapView bitmap;
  if (!wnd.m_surface || w <= 0 || h <= 0 || !GetUiBitmap(ResolveUiPath(name), &bitmap) || !bitmap.pixels ||
      bitmap.width <= 0 || bitmap.height <= 0)
    return false;
  const uint32_t alpha = argb >> 24;
  const auto channel = [](uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; };
  UISurface& surface = *wnd.m_surface;
  for (int row = 0; row < h; ++row) {
    const int sy = row * bitmap.height / h;
    for (int column = 0; column < w; ++column) {
      const int sx = column * bitmap.width / w;
      const uint32_t src =
          bitmap.pixels[static_cast<size_t>(sy) * static_cast<size_t>(bitmap.width) + static_cast<size_t>(sx)];
      if (src == kColorKey || x + column < 0 || y + row < 0 || x + column >= surface.GetWidth() ||
          y + row >= surface.GetHeight())
        continue;
      const uint32_t dst = surface.GetPixel(x + column, y + row);
      uint32_t out = dst & 0xFF000000u;
      for (const int shift : {16, 8, 0}) {
        const uint32_t tinted = channel(src, shift) * channel(argb, shift) / 255;
        out |= ((tinted * alpha + channel(dst, shift) * (255 - alpha)) / 255) << shift;
      }
      surface.SetPixel(x + column, y + row, out);
    }
  }
  return true;
}

int DrawTitleBar(UIWindow& wnd, bool withIcon, const char* title, int width) {
  if (width == 0) width = wnd.m_w;
  int left = 0, right = 0, mid = 0, midHeight = 0;
  DrawUiBitmap(wnd, 0, 0, BasicInterfacePath("titlebar_left.bmp"), false, &left);
  UiBitmapSize(BasicInterfacePath("titlebar_right.bmp"), &right, nullptr);
  const std::string midName = BasicInterfacePath("titlebar_mid.bmp");
  if (UiBitmapSize(midName, &mid, &midHeight)) {
    // The last tile may run on under the right piece, drawn after it.
    const int count = TileCount(width - right - left, mid);
    for (int i = 0; i < count; ++i) DrawUiBitmap(wnd, left + i * mid, 0, midName, false);
  }
  DrawUiBitmap(wnd, width - right, 0, BasicInterfacePath("titlebar_right.bmp"), false);
  if (title) {
    wnd.TextOut(19, midHeight - 13, title, 0, 0, kTitleFontHeight, kShadowWhite, false);
    wnd.TextOut(18, midHeight - 14, title, 0, 0, kTitleFontHeight, kTitleBlack, false);
  }
  if (withIcon) DrawUiBitmap(wnd, 3, 3, BasicInterfacePath("sys_base_off.bmp"), true);
  return midHeight;
}

UIBitmapButton* MakeBaseButton(UIWindow& wnd) {
  return MakeTwoFaceButton(wnd, "sys_base_off.bmp", "sys_base_on.bmp", kDefaultControlId, 3, 3, nullptr);
}

UIBitmapButton* MakeCloseButton(UIWindow& wnd, const char* tooltip, int width) {
  if (width == 0) width = wnd.m_w;
  return MakeTwoFaceButton(wnd, "sys_close_off.bmp", "sys_close_on.bmp", kCloseButtonId, width - 14, 3, tooltip);
}

UIBitmapButton* MakeMinimizeButton(UIWindow& wnd, const char* tooltip, int width) {
  if (width == 0) width = wnd.m_w;
  return MakeTwoFaceButton(wnd, "sys_mini_off.bmp", "sys_mini_on.bmp", kMinimizeButtonId, width - 28, 3, tooltip);
}

UIBitmapButton* MakeBitmapButton(UIWindow& wnd, int id, int x, int y, const std::string& normal,
                                 const std::string& over, const std::string& pressed) {
  auto* button = new UIBitmapButton();
  button->SetBitmapName(normal.c_str(), 0);
  button->SetBitmapName(over.c_str(), 1);
  button->SetBitmapName(pressed.c_str(), 2);
  return AddButton(wnd, button, id, x, y, nullptr);
}

UIBitmapButton* MakeStateButton(UIWindow& wnd, int id, int x, int y, const char* stem, const char* tooltip,
                                bool inUiFolder) {
  if (!stem) return nullptr;
  const std::string base = inUiFolder ? UiPath(stem) : std::string(stem);
  UIBitmapButton* button = MakeBitmapButton(wnd, id, x, y, base + "_1.bmp", base + "_2.bmp", base + "_3.bmp");
  button->SetToolTip(tooltip);
  return button;
}

UIBitmapButton* MakeImageButton(UIWindow& wnd, int id, int x, int y, const char* stem, const char* tooltip) {
  if (!stem) return nullptr;
  const std::string base = UiPath(stem);
  UIBitmapButton* button = MakeBitmapButton(wnd, id, x, y, base + "_out.bmp", base + "_over.bmp", base + "_press.bmp");
  button->SetToolTip(tooltip);
  return button;
}

UICheckBox* MakeCheckBox(UIWindow& wnd, int id, int w, int h, const char* label, int x, int y, int state,
                         const char* tooltip) {
  auto* box = new UICheckBox();
  box->Create(w, h);
  box->SetBitmaps(UiPath("checkbox_1.bmp").c_str(), UiPath("checkbox_0.bmp").c_str(), label);
  box->Move(x, y);
  box->m_id = id;
  box->SetCheck(state);  // no parent yet: nobody is told
  box->SetToolTip(tooltip);
  wnd.AddChild(box);
  return box;
}

int DrawButtonBar(UIWindow& wnd, int style, int width, int rows) {
  if (width == 0) width = wnd.m_w;
  const int height = wnd.m_h;
  const std::string suffix = style == 0 ? ".bmp" : std::to_string(style) + ".bmp";
  const std::string leftName = BasicInterfacePath("btnbar_left" + suffix);
  const std::string midName = BasicInterfacePath("btnbar_mid" + suffix);
  const std::string rightName = BasicInterfacePath("btnbar_right" + suffix);
  int left = 0, rowHeight = 0, right = 0, mid = 0, midHeight = 0;
  UiBitmapSize(leftName, &left, &rowHeight);
  UiBitmapSize(rightName, &right, nullptr);
  const bool hasMid = UiBitmapSize(midName, &mid, &midHeight);
  const int count = TileCount(width - right - left, mid);
  for (int row = 1; row <= rows; ++row) {
    const int y = height - rowHeight * row;
    DrawUiBitmap(wnd, 0, y, leftName, false);
    DrawUiBitmap(wnd, width - right, y, rightName, false);
    if (!hasMid) continue;
    for (int i = 0; i < count; ++i) DrawUiBitmap(wnd, left + i * mid, y, midName, false);
  }
  return midHeight;
}

void DrawBodyBackground(UIWindow& wnd, int y, int width, const std::string& bitmap) {
  if (!bitmap.empty()) {
    DrawUiBitmap(wnd, 0, y, bitmap, false);
    return;
  }
  if (width == 0) width = wnd.m_w;
  const int height = wnd.m_h;
  const uint32_t frame = GetColorChip(14, 6);
  const uint32_t body = GetColorChip(2, 2);
  wnd.DrawRoundBox(0, y, width, height - y, frame);
  wnd.FillRect(0, y, width, 5, frame);
  wnd.FillRect(1, y, width - 2, height - y - 2, body);
  wnd.FillRect(2, height - 2, width - 4, 1, body);
}

int GetStringWidth(std::string_view text, int length) { return UIWindow::GetTextWidth(text, length, 0, 12, false); }

void DrawTabbedSheet(UIWindow& wnd, int left, int topMargin, int bottomMargin) {
  constexpr uint32_t kSheet = 0xFFFFFF, kOutline = 0xC3C3C3;
  const int b = left, w = wnd.m_w, h = wnd.m_h;
  wnd.FillRect(b, topMargin, w - b, h - bottomMargin - topMargin, kSheet);
  wnd.DrawRoundBox(b, 0, w - b, h, kOutline);
  wnd.DrawRoundBox(b + 2, 2, w - b - 4, h - 4, kOutline);

  int rightW = 0, midW = 0, midH = 0, leftH = 0, rightH = 0;
  DrawUiBitmap(wnd, b, 0, BasicInterfacePath("skill_upbar_left.bmp"), false);
  UiBitmapSize(BasicInterfacePath("skill_upbar_right.bmp"), &rightW, nullptr);
  DrawUiBitmap(wnd, w - rightW, 0, BasicInterfacePath("skill_upbar_right.bmp"), false);
  const int topCount = (w - b - 24 + 4) / 5;
  for (int k = 0; k < topCount; ++k)
    DrawUiBitmap(wnd, b + 12 + 5 * k, 0, BasicInterfacePath("skill_upbar_mid.bmp"), false);

  UiBitmapSize(BasicInterfacePath("skill_botbar_left.bmp"), nullptr, &leftH);
  UiBitmapSize(BasicInterfacePath("skill_botbar_right.bmp"), &rightW, &rightH);
  DrawUiBitmap(wnd, b, h - leftH, BasicInterfacePath("skill_botbar_left.bmp"), false);
  DrawUiBitmap(wnd, w - rightW, h - rightH, BasicInterfacePath("skill_botbar_right.bmp"), false);
  if (UiBitmapSize(BasicInterfacePath("skill_botbar_mid.bmp"), &midW, &midH) && midW > 0) {
    // The count follows the piece's width; the step stays 5.
    const int count = (w - b - 24 + midW - 1) / midW;
    for (int k = 0; k < count; ++k)
      DrawUiBitmap(wnd, b + 12 + 5 * k, h - midH, BasicInterfacePath("skill_botbar_mid.bmp"), false);
  }
}

void DrawSysBoxBorder(UIWindow& wnd, int x, int y, int w, int h, const std::string& tiles) {
  constexpr int kTile = 14;
  if (w <= 0) w = wnd.m_w;
  if (h <= 0) h = wnd.m_h;
  wnd.FillRect(x, y, w, h, GetColorChip(2, 2));
  const auto tile = [&](int tx, int ty, const char* part) {
    DrawUiBitmap(wnd, tx, ty, (tiles.empty() ? UiPath("sysbox_") : tiles) + part + ".bmp", true);
  };
  const int across = std::max(0, (w - 2 * kTile + kTile - 1) / kTile);
  const int down = std::max(0, (h - 2 * kTile + kTile - 1) / kTile);
  for (int i = 0; i < across; ++i) {
    tile(x + kTile + i * kTile, y, "mu");
    tile(x + kTile + i * kTile, y + h - kTile, "md");
  }
  for (int j = 0; j < down; ++j) {
    tile(x, y + kTile + j * kTile, "lm");
    tile(x + w - kTile, y + kTile + j * kTile, "rm");
  }
  tile(x, y, "lu");
  tile(x + w - kTile, y, "ru");
  tile(x, y + h - kTile, "ld");
  tile(x + w - kTile, y + h - kTile, "rd");
}

void PlaceByLayoutRecord(UIWindow& wnd, UILayoutRecord* record, int w, int h, int resetX, int resetY) {
  if (!record) return;
  const int sw = UIScreenWidth(), sh = UIScreenHeight();
  const WindowLayoutRecord& r = record->rect;
  if (r.w != w || r.h != h || r.x < 0 || r.x > sw - w || r.y < 0 || r.y > sh - h) {
    record->rect = WindowLayoutRecord{resetX, resetY, w, h};
  }
  wnd.Move(record->rect.x, record->rect.y);
}

void DrawTriangle(UIWindow& wnd, int x0, int y0, int x1, int y1, int x2, int y2, uint32_t colour) {
  const int xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  const int top = std::min({y0, y1, y2}), bottom = std::max({y0, y1, y2});
  for (int y = top; y <= bottom; ++y) {
    // Where each edge crosses this row; the row spans the outermost crossings.
    double left = 0, right = 0;
    bool any = false;
    for (int e = 0; e < 3; ++e) {
      const int ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 3], by = ys[(e + 1) % 3];
      if (y < std::min(ay, by) || y > std::max(ay, by)) continue;
      const double points[2] = {ay == by ? static_cast<double>(ax) : ax + (bx - ax) * double(y - ay) / (by - ay),
                                ay == by ? static_cast<double>(bx) : ax + (bx - ax) * double(y - ay) / (by - ay)};
      for (double x : points) {
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x) : x;
        any = true;
      }
    }
    if (!any) continue;
    const int from = static_cast<int>(std::lround(left)), to = static_cast<int>(std::lround(right));
    wnd.FillRect(from, y, to - from + 1, 1, colour);
  }
}

namespace {

std::string ItemIconName(const CItemData& item) {
  std::string name;
  if (!item.m_itemId.empty()) SessionLookups().GetItemImageNameById(item.m_itemId.c_str(), name, item.m_identified);
  return name;
}

}  // namespace

void DrawItemIcon(UIWindow& wnd, int x, int y, const CItemData& item) {
  if (item.m_itemId.empty()) return;
  DrawUiBitmap(wnd, x, y, ItemIconName(item), true);
}

void DrawItemIconTinted(UIWindow& wnd, int kind, int x, int y, const CItemData& item) {
  if (item.m_itemId.empty()) return;
  DrawUiBitmapTinted(wnd, kind, x, y, ItemIconName(item), true);
}

namespace {

// A palette texel (1-5-5-5, bit 15 opaque) as ARGB; 0 when transparent.
uint32_t TexelToArgb(uint32_t t) {
  if (!(t & 0x8000u)) return 0;
  const uint32_t r = (t >> 10) & 31, g = (t >> 5) & 31, b = t & 31;
  return 0xFF000000u | ((r << 3) | (r >> 2)) << 16 | ((g << 3) | (g >> 2)) << 8 | ((b << 3) | (b >> 2));
}

uint32_t Blend(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  auto mix = [a](uint32_t s, uint32_t d) { return (s * a + d * (255 - a)) / 255; };
  return 0xFF000000u | mix((src >> 16) & 255, (dst >> 16) & 255) << 16 | mix((src >> 8) & 255, (dst >> 8) & 255) << 8 |
         mix(src & 255, dst & 255);
}

}  // namespace

void PaintSprImage(UISurface& surface, int x, int y, const SprImg& image, int kind, const uint32_t* palette, int cut,
                   bool mirrored) {
  const int w = image.width, h = image.height;
  if (w <= 0 || h <= 0 || cut >= h) return;
  // One scratch buffer for every call: pictures are painted on every draw of
  // their window, and the buffer would otherwise be made again each time.
  static std::vector<uint32_t> texels;
  texels.assign(static_cast<size_t>(w) * h, 0);
  if (kind == 0) {
    if (!palette) return;
    const std::vector<uint8_t> indices = CSprRes::DecodeRle(image.data, w, h);
    const size_t n = std::min(texels.size(), indices.size());
    for (size_t i = 0; i < n; ++i) texels[i] = indices[i] ? TexelToArgb(palette[indices[i]]) : 0;
  } else {
    if (image.argb.size() < texels.size()) return;
    std::copy(image.argb.begin(), image.argb.begin() + static_cast<std::ptrdiff_t>(texels.size()), texels.begin());
  }
  const int mx = image.isHalfW + 1, my = image.isHalfH + 1;
  const int outW = w * mx, outH = (h - cut) * my;
  // The columns that land on the surface.
  const int firstX = std::max(0, -x), endX = std::min(outW, surface.GetWidth() - x);
  if (firstX >= endX) return;
  for (int oy = 0; oy < outH; ++oy) {
    uint32_t* dest = surface.Row(y + oy);
    if (!dest) continue;
    const uint32_t* source = texels.data() + static_cast<size_t>(cut + oy / my) * w;
    for (int ox = firstX; ox < endX; ++ox) {
      const uint32_t texel = source[mirrored ? w - 1 - ox / mx : ox / mx];
      if ((texel >> 24) == 0) continue;
      uint32_t& pixel = dest[x + ox];
      pixel = Blend(texel, pixel);
    }
  }
}

void DrawSpriteRP(UIWindow& wnd, int x, int y, const SprImg& image, int kind, const CSprClip& layer, float scale,
                  uint32_t argb, const uint32_t* palette) {
  if (!g_renderer) return;
  float uv[4] = {0, 0, 1, 1};
  CTexture* texture = nullptr;
  if (kind == 0) {
    if (!palette) return;
    texture = g_renderer->FindSpriteTexture(&image, palette, uv);
    if (!texture) texture = g_renderer->GetSpriteTexture(&image, palette, uv);
  } else {
    texture = image.tex;
    if (texture && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
      uv[2] = static_cast<float>(texture->GetImageWidth()) / static_cast<float>(texture->GetWidth());
      uv[3] = static_cast<float>(texture->GetImageHeight()) / static_cast<float>(texture->GetHeight());
    }
  }
  if (!texture) return;
  const float w = static_cast<float>(image.width * (image.isHalfW + 1)) * layer.zoomx * scale;
  const float h = static_cast<float>(image.height * (image.isHalfH + 1)) * layer.zoomy * scale;
  const float l = static_cast<float>(x) + static_cast<float>(layer.x) * scale,
              t = static_cast<float>(y) + static_cast<float>(layer.y) * scale;
  const float r = l + w, b = t + h;
  float u0 = uv[0], u1 = uv[2];
  if (layer.flags & 1) std::swap(u0, u1);
  RPQuadFace* rp = g_renderer->GetQuadRP();
  rp->texture = texture;
  rp->srcAlphaMode = plat::d3d::kBlendSrcAlpha;
  rp->destAlphaMode = plat::d3d::kBlendInvSrcAlpha;
  rp->verts[0] = {l, t, 0, 1, argb, 0xFF000000u, u0, uv[1]};
  rp->verts[1] = {r, t, 0, 1, argb, 0xFF000000u, u1, uv[1]};
  rp->verts[2] = {l, b, 0, 1, argb, 0xFF000000u, u0, uv[3]};
  rp->verts[3] = {r, b, 0, 1, argb, 0xFF000000u, u1, uv[3]};
  wnd.AddRP(rp);
}

void DrawCharacterSprite(UIWindow& wnd, int job, int sex, int robe, int x, int y, bool asPrimitive, int action,
                         int motion) {
  if (robe <= 0 || (!asPrimitive && !wnd.m_surface)) return;
  CSessionNameTables& names = SessionNameTables();
  const auto* act = GetResAs<CActRes>(names.GetRobeActName(job, sex, robe, false));
  const auto* spr = GetResAs<CSprRes>(names.GetRobeSprName(job, sex, robe, false));
  if (!act || !spr) return;
  const CMotion* m = act->GetMotion(action, motion);
  const CSprClip* clip = m ? m->GetClip(0) : nullptr;
  if (!clip || clip->sprIndex == -1) return;
  const SprImg* image = spr->GetSprite(clip->clipType, clip->sprIndex);
  if (!image) return;
  if (asPrimitive) {
    DrawSpriteRP(wnd, x, y, *image, clip->clipType, *clip, CSessionIds::GetBodyScale(job), wnd.GetFadeColor(),
                 spr->GetPalette());
    return;
  }
  PaintSprImage(*wnd.m_surface, x + clip->x, y + clip->y, *image, clip->clipType, spr->GetPalette(), 0,
                (clip->flags & 1) != 0);
}
