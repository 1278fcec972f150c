// The world map's overlay: what it draws beneath its window surface each
// frame, built as a list of screen primitives and then queued for the
// renderer's interface pass.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/screen_prims.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "navigation/navi_manager.h"
#include "navigation/world_map_service_lists.h"
#include "navigation/world_map_wnd.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "windows/status/frame_helpers.h"
#include "world/mode_services.h"

namespace {

using Kind = WorldMapPrim::Kind;

constexpr uint32_t kLabelFill = 0x66000000;
constexpr uint32_t kPreviewShade = 0x88000000;
constexpr uint32_t kNameBoxShade = 0x66000000;
constexpr int kNpcCycleMs = 4000;
constexpr float kNpcDepthTop = 24;
// A point walks out of a rectangle in unit steps; no rectangle of the
// picture is wider than this, so a walk that has not left by then never will.
constexpr int kMaxWalk = 1 << 14;

struct Vec {
  float x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }

std::string Pic(const char* name) { return UiPath(std::string("worldview_interface\\") + name); }

// The path, target and face pictures follow the texture quality setting; the
// others are kept at full size.
WorldMapPrim Scaled(WorldMapPrim p) {
  p.fullSize = false;
  return p;
}

bool StrictlyIn(const WorldViewArea& r, Vec p) {
  return static_cast<float>(r.left) < p.x && p.x < static_cast<float>(r.right) && static_cast<float>(r.top) < p.y &&
         p.y < static_cast<float>(r.bottom);
}

// Steps the point by step while it lies inside the rectangle.
Vec WalkOut(const WorldViewArea& r, Vec p, Vec step) {
  for (int i = 0; i < kMaxWalk && StrictlyIn(r, p); ++i) p = p + step;
  return p;
}

WorldMapPrim RectPrim(float x, float y, float w, float h, uint32_t argb) {
  WorldMapPrim p;
  p.kind = Kind::Rect;
  p.x0 = x;
  p.y0 = y;
  p.x1 = w;
  p.y1 = h;
  p.argb = argb;
  return p;
}

WorldMapPrim TexturePrim(float x, float y, float w, float h, uint32_t argb, std::string picture) {
  WorldMapPrim p = RectPrim(x, y, w, h, argb);
  p.kind = Kind::Texture;
  p.picture = std::move(picture);
  return p;
}

WorldMapPrim AreaTexture(const WorldViewArea& r, uint32_t argb, std::string picture) {
  return TexturePrim(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                     static_cast<float>(r.bottom - r.top), argb, std::move(picture));
}

WorldMapPrim LinePrim(Vec a, Vec b, int halfWidth, uint32_t argb, std::string picture) {
  WorldMapPrim p;
  p.kind = Kind::Line;
  p.x0 = a.x;
  p.y0 = a.y;
  p.x1 = b.x;
  p.y1 = b.y;
  p.halfWidth = halfWidth;
  p.argb = argb;
  p.picture = std::move(picture);
  return p;
}

// Corners in picture order: upper left, upper right, lower left, lower right.
WorldMapPrim QuadPrim(Vec ul, Vec ur, Vec ll, Vec lr, uint32_t argb, std::string picture) {
  WorldMapPrim p;
  p.kind = Kind::Quad;
  p.x0 = ul.x;
  p.y0 = ul.y;
  p.x1 = ur.x;
  p.y1 = ur.y;
  p.x2 = ll.x;
  p.y2 = ll.y;
  p.x3 = lr.x;
  p.y3 = lr.y;
  p.argb = argb;
  p.picture = std::move(picture);
  return p;
}

// The inner rectangle of a mark (one pixel inside its map's box).
WorldMapPrim InnerRect(const WorldViewArea& r, uint32_t argb) {
  return RectPrim(static_cast<float>(r.left + 1), static_cast<float>(r.top + 1),
                  static_cast<float>(r.right - r.left - 2), static_cast<float>(r.bottom - r.top - 2), argb);
}

Vec Centre(const WorldViewArea& r) {
  return {static_cast<float>(r.left) + static_cast<float>(r.right - r.left) * 0.5f,
          static_cast<float>(r.top) + static_cast<float>(r.bottom - r.top) * 0.5f};
}
Vec Centre(const WorldMapPoint& p) { return {p.centreX, p.centreY}; }

bool Unit(Vec from, Vec to, Vec* d, float* length) {
  const Vec v = to - from;
  *length = std::hypot(v.x, v.y);
  if (!(*length > 0)) return false;
  *d = v * (1.0f / *length);
  return true;
}

// A growing arrow from one map to another: its body from the start to the
// tip at progress v of the way, and while it grows, its head on the tip.
void AddMapArrow(Vec start, Vec end, const WorldViewArea& from, const WorldViewArea& to, float t,
                 const std::string& body, float u, const std::string& head, float v, uint32_t argb,
                 std::vector<WorldMapPrim>& out) {
  Vec d;
  float length = 0;
  if (!Unit(start, end, &d, &length)) return;
  const Vec p{-d.y, d.x};
  start = WalkOut(from, start, d);
  end = WalkOut(to, end, d * -1.0f);
  const Vec side = WalkOut(from, start + p * t, d);
  const Vec tip = start + (end - start) * v;
  Vec tipSide = tip + p * t;
  if (v >= 1) tipSide = WalkOut(to, end + p * t, d * -1.0f);
  WorldMapPrim arrow = QuadPrim(start, tip, side, tipSide, argb, body);
  arrow.keyFlag = true;
  out.push_back(arrow);
  if (v >= 1) return;
  const Vec base = tip + p * (t / 2) - d * t;
  out.push_back(QuadPrim(base - p * (u / 2), base + d * u - p * (u / 2), base + p * (u / 2), base + d * u + p * (u / 2),
                         argb, head));
}

// The dashes behind an airship flying from a to b (fraction f of the way),
// fading in towards it, and the airship itself while it flies.
void AddAirshipTrail(Vec a, Vec b, float dash, float width, const std::string& trail, float size,
                     const std::string& airship, float f, uint32_t argb, float offset, std::vector<WorldMapPrim>& out) {
  Vec d;
  float length = 0;
  if (!Unit(a, b, &d, &length)) return;
  const Vec p{-d.y, d.x};
  // A long frame (a stalled clock) can carry the airship past its leg's end;
  // it is drawn there, and the dashes are counted rather than stepped, so a
  // huge distance can neither stall the loop nor run it for long.
  f = std::clamp(f, 0.0f, 1.0f);
  const float r = length * f;
  const Vec ship = a + d * r;
  float lastEnd = 0;
  uint32_t alpha = 0;
  const float pitch = dash + dash / 2;
  const int dashes = r > dash ? static_cast<int>((r - dash) / pitch) + 1 : 0;
  for (int k = 0; k < dashes; ++k) {
    const float at = static_cast<float>(k) * pitch;
    if (at + dash >= r) break;
    lastEnd = at + dash;
    const Vec s = a + d * at;
    const Vec toShip = ship - s;
    if (std::hypot(toShip.x, toShip.y) >= 100) continue;
    alpha = std::min<uint32_t>(alpha + 0x33, 0xFF);
    const Vec inner = s - p * offset, outer = s + p * (width - offset);
    out.push_back(QuadPrim(inner, inner + d * dash, outer, outer + d * dash, (alpha << 24) | 0xFFFFFF, trail));
  }
  if (f >= 1) return;
  const Vec base = a + d * (lastEnd - 16) + p * (width / 2);
  out.push_back(QuadPrim(base - p * size, base + d * (2 * size) - p * size, base + p * size,
                         base + d * (2 * size) + p * size, argb, airship));
}

CTexture* NamedTexture(const std::string& name, bool keyFlag, bool fullSize) {
  if (name.empty()) return nullptr;
  CTexMgr* textures = CTexMgr::Instance();
  return textures ? textures->GetTexture(name.c_str(), keyFlag, fullSize) : nullptr;
}

// One blended screen-space quad with the corners in picture order.
void DrawMapQuad(const WorldMapPrim& q, CTexture* texture, const float uv[4]) {
  if (!g_renderer) return;
  RPQuadFace* rp = g_renderer->GetQuadRP();
  CTexMgr* textures = CTexMgr::Instance();
  rp->texture = texture ? texture : textures ? textures->GetFallbackTexture() : nullptr;
  rp->srcAlphaMode = 0;
  rp->destAlphaMode = 0;
  const float xs[4] = {q.x0, q.x1, q.x2, q.x3}, ys[4] = {q.y0, q.y1, q.y2, q.y3};
  const float us[4] = {uv[0], uv[2], uv[0], uv[2]}, vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  for (int i = 0; i < 4; ++i) rp->verts[i] = {xs[i], ys[i], 0.8f, 1.0f, q.argb, 0xFFFFFFFFu, us[i], vs[i]};
  g_renderer->AddRP(rp, kRpInterface);
}

}  // namespace

void UITqMapWnd::AddServiceNpc(uint32_t nowMs, std::vector<WorldMapPrim>& out) {
  const CActRes* act = GetResAs<CActRes>("npc\\4_f_olmir6.act");
  const CSprRes* spr = GetResAs<CSprRes>("npc\\4_f_olmir6.spr");
  if (!act || !spr || act->GetActionCount() == 0 || act->GetAction(0).empty()) return;
  const int frames = static_cast<int>(act->GetAction(0).size());
  // A file with more frames than milliseconds in the cycle shows one per
  // millisecond rather than dividing by zero.
  const int perFrame = std::max(1, kNpcCycleMs / frames);
  const int frame = std::min(static_cast<int>(nowMs % kNpcCycleMs) / perFrame, frames - 1);
  const CMotion* motion = act->GetMotion(0, frame);
  if (!motion || motion->sprClips.empty()) return;
  const CSprClip& clip = motion->sprClips.front();
  const SprImg* image = clip.sprIndex < 0 ? nullptr : spr->GetSprite(clip.clipType, clip.sprIndex);
  if (!image || image->width == 0 || image->height == 0) return;
  const float scale = static_cast<float>(ResolutionClass()) * 0.2f + 0.5f;
  const float w = static_cast<float>(image->width * (image->isHalfW + 1)) * scale;
  const float h = static_cast<float>(image->height * (image->isHalfH + 1)) * scale;
  const float x = static_cast<float>(m_serviceInfo.Origin().rect.right);
  float bottom = static_cast<float>(m_serviceInfo.Origin().rect.top);
  if (bottom - h < kNpcDepthTop) bottom = kNpcDepthTop - 1 + h;
  WorldMapPrim npc = QuadPrim({x - w / 2, bottom - h}, {x + w / 2, bottom - h}, {x - w / 2, bottom},
                              {x + w / 2, bottom}, 0xFFFFFFFF, "");
  npc.kind = Kind::Sprite;
  npc.image = image;
  npc.palette = clip.clipType == 0 ? spr->GetPalette() : nullptr;
  out.push_back(npc);
  m_holeRect = {static_cast<int32_t>(x - w / 2), static_cast<int32_t>(bottom - h), static_cast<int32_t>(x + w / 2),
                static_cast<int32_t>(bottom), 0};
}

void UITqMapWnd::BuildOverlay(uint32_t nowMs, std::vector<WorldMapPrim>& out) {
  CWorldViewData& view = WorldViewData();
  const WorldViewStyle& style = view.Style();
  const int current = view.GetCurrentIndex();
  WorldViewWorld* world = view.GetCurrent();
  // 1. The world picture.
  if (world && world->LoadPicture(view.Host())) {
    WorldMapPrim picture = TexturePrim(0, static_cast<float>(CWorldViewData::kTitleHeight), static_cast<float>(m_w),
                                       static_cast<float>(m_h - CWorldViewData::kTitleHeight), 0xFFFFFFFF, "");
    picture.texture = world->texture;
    out.push_back(picture);
  }
  // 2. The maps of the route list.
  for (int i = 0; i < view.GetRouteMarkCount(); ++i) {
    int kind = 0;
    const WorldViewArea* r = view.GetRouteMarkArea(&kind, i, true);
    if (!r) continue;
    out.push_back(InnerRect(*r, view.KindColour(kind)));
    WorldMapPrim picture = InnerRect(*r, 0xFFFFFFFF);
    picture.kind = Kind::Texture;
    picture.picture = view.KindPicture(kind);
    out.push_back(picture);
  }
  // 3. The maps of the path, joined in path order, the last with the end mark.
  const NaviManager* navi = NaviManager::GetInstance();
  const NaviMapNode* target = navi ? navi->GetTargetNode() : nullptr;
  const std::string targetMap = target ? std::string(target->GetName()) + ".rsw" : std::string();
  const int pathCount = view.GetPathMarkCount();
  const WorldViewMark* previous = nullptr;
  for (int i = 0; i < pathCount; ++i) {
    const WorldViewMark* mark = view.GetPathMark(i, true);
    if (mark) {
      out.push_back(InnerRect(mark->mapArea, style.runColour));
      if (previous)
        out.push_back(
            Scaled(LinePrim(Centre(previous->mapArea), Centre(mark->mapArea), 5, 0x99FFFFFF, Pic("wv_Airf2.bmp"))));
      if (i == pathCount - 1 && !targetMap.empty() && mark->mapName == targetMap) {
        const std::string end = Pic("wv_End.bmp");
        if (CTexture* texture = NamedTexture(end, false, false)) {
          const Vec c = Centre(mark->mapArea);
          const float w = static_cast<float>(texture->GetImageWidth()),
                      h = static_cast<float>(texture->GetImageHeight());
          out.push_back(Scaled(TexturePrim(c.x - w, c.y - h, w, h, 0xCCFFFFFF, end)));
        }
      }
    }
    previous = mark;
  }
  // 4. The target.
  const WorldViewMark& goal = view.Target();
  if (!goal.mapName.empty() && goal.world == current)
    out.push_back(Scaled(AreaTexture(goal.mapArea, 0xEEFFFFFF, Pic("wv_Select.bmp"))));
  // 5. The party's faces.
  const std::string here = RunningMapName();
  const float side = static_cast<float>(4 * ResolutionClass() + 16);
  for (const WorldViewMark& mark : m_partyMarks) {
    if (mark.world != current) continue;
    const Vec c = Centre(mark.mapArea);
    out.push_back(Scaled(TexturePrim(c.x - side / 2, c.y - side / 2, side, side, 0xEEFFFFFF,
                                     Pic(mark.mapName == here ? "wv_face1.bmp" : "wv_face.bmp"))));
  }
  // 6. The dungeons: the marker joined to the entrance, brighter when chosen.
  if (world) {
    for (const auto& field : world->fields) {
      if (!field->IsDungeon()) continue;
      const WorldViewArea& used = field->maps.empty() ? field->area : field->maps.front()->area;
      const bool selected = m_hoverMap && m_hoverMap->mapArea.left == used.left &&
                            m_hoverMap->mapArea.top == used.top && m_hoverMap->mapArea.right == used.right &&
                            m_hoverMap->mapArea.bottom == used.bottom;
      // The dungeon pictures stay full size whatever the texture quality.
      const uint32_t icon = selected ? 0xFFFFFFFF : style.dungeonMarkerColour;
      if (field->maps.empty()) {
        out.push_back(AreaTexture(field->area, icon, Pic("wv_dunSelect.bmp")));
        continue;
      }
      const Vec entrance = Centre(used), marker = Centre(field->area) + Vec{0, 1};
      out.push_back(
          LinePrim(entrance, marker, 1, selected ? (style.selectColour | 0xFF000000) : style.dungeonColour, ""));
      out.push_back(AreaTexture(field->area, icon, Pic("wv_dunPos.bmp")));
      out.push_back(AreaTexture(used, icon, Pic("wv_dunSelect.bmp")));
    }
  }
  // 7. The boxes under the mouse.
  if (m_hoverMap && m_previewBox) {
    const WorldViewArea& r = m_hoverMap->mapArea;
    out.push_back(RectPrim(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                           static_cast<float>(r.bottom - r.top), style.selectBoxColour));
    if (m_previewTexture) {
      const float x = static_cast<float>(m_previewBox->left), y = static_cast<float>(m_previewBox->top);
      out.push_back(RectPrim(x, y, kPreviewSize, kPreviewSize, kPreviewShade));
      WorldMapPrim preview = TexturePrim(x, y, kPreviewSize, kPreviewSize, 0xFFFFFFFF, "");
      preview.texture = m_previewTexture;
      out.push_back(preview);
    }
  }
  if (m_nameBox)
    out.push_back(RectPrim(static_cast<float>(m_nameBox->x), static_cast<float>(m_nameBox->y),
                           static_cast<float>(m_nameBox->width), static_cast<float>(m_nameBox->height), kNameBoxShade));
  // 8. The clock.
  const float seconds = m_clock.Step(nowMs);
  // The labels' dark fill (their boxes and names are on the surface), in name
  // order, right after the arrows or the route they belong to.
  std::map<std::string, const WorldMapPoint*> labels;
  const auto addLabels = [&] {
    for (const auto& [name, point] : labels) {
      if (m_hoverMap && point->rect.left == m_hoverMap->mapArea.left && point->rect.top == m_hoverMap->mapArea.top &&
          point->rect.right == m_hoverMap->mapArea.right && point->rect.bottom == m_hoverMap->mapArea.bottom)
        continue;
      out.push_back(RectPrim(static_cast<float>(point->rect.left), static_cast<float>(point->rect.top),
                             std::trunc(point->width), std::trunc(point->height), kLabelFill));
    }
    labels.clear();
  };
  // 9. The service company's arrows from the hovered map.
  m_serviceInfo.Update(m_hoverMap.get(), seconds, view, ServiceLists());
  m_holeRect = {};
  if (!m_serviceInfo.Destinations().empty()) {
    const WorldMapPoint& origin = m_serviceInfo.Origin();
    for (const WorldMapPoint& destination : m_serviceInfo.Destinations()) {
      const COlmirMoveMapServiceInfo::Arrow a = m_serviceInfo.ArrowTo(destination);
      // The arrow's pictures lie in the texture folder itself.
      AddMapArrow({a.startX, a.startY}, {a.endX, a.endY}, origin.rect, destination.rect, 10, "mapArrow_body.bmp", 20,
                  "mapArrow_head.bmp", m_serviceInfo.Progress(), 0xAAFFFFFF, out);
      labels.emplace(destination.mapName, &destination);
    }
    AddServiceNpc(nowMs, out);
    addLabels();
  }
  // 10. The airships.
  for (CFlyingShipRouteInfo* route : {&m_airRoute1, &m_airRoute0}) {
    if (!route->Update(m_hoverMap.get(), view)) continue;
    if (route->Advance(seconds)) Invalidate();
    const std::vector<WorldMapPoint>& stops = route->Stops();
    if (route->LinePicture().empty() || stops.size() < 2) continue;
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
      out.push_back(LinePrim(Centre(stops[i]), Centre(stops[i + 1]), 2, route->LineColour(), route->LinePicture()));
      labels.emplace(stops[i + 1].mapName, &stops[i + 1]);
    }
    const size_t leg = static_cast<size_t>(std::clamp(route->Leg(), 0, static_cast<int>(stops.size()) - 2));
    AddAirshipTrail(Centre(stops[leg]), Centre(stops[leg + 1]), 16, 16, Pic("wv_Airf.bmp"), 20, Pic("wv_airplen32.bmp"),
                    route->LegFraction(), 0xFFFFFFFF, 6, out);
    addLabels();
  }
}

void UITqMapWnd::SubmitOverlay(const std::vector<WorldMapPrim>& prims) {
  for (const WorldMapPrim& p : prims) {
    CTexture* texture = p.texture ? p.texture : NamedTexture(p.picture, p.keyFlag, p.fullSize);
    switch (p.kind) {
      case Kind::Rect:
        DrawScreenRect(static_cast<int>(p.x0), static_cast<int>(p.y0), static_cast<int>(p.x1), static_cast<int>(p.y1),
                       p.argb);
        break;
      case Kind::Texture:
        DrawScreenImage(p.x0, p.y0, p.x1, p.y1, p.argb, texture);
        break;
      case Kind::Line:
        DrawScreenLine(p.x0, p.y0, p.x1, p.y1, p.halfWidth, texture, p.argb);
        break;
      case Kind::Quad: {
        const float uv[4] = {0, 0, 1, 1};
        DrawMapQuad(p, texture, uv);
        break;
      }
      case Kind::Sprite: {
        if (!g_renderer || !p.image) break;
        float uv[4] = {0, 0, 1, 1};
        CTexture* sprite = p.image->tex;
        if (p.palette) {
          sprite = g_renderer->FindSpriteTexture(p.image, p.palette, uv);
          if (!sprite) sprite = g_renderer->GetSpriteTexture(p.image, p.palette, uv);
        } else if (sprite && sprite->GetWidth() > 0 && sprite->GetHeight() > 0) {
          uv[2] = static_cast<float>(sprite->GetImageWidth()) / static_cast<float>(sprite->GetWidth());
          uv[3] = static_cast<float>(sprite->GetImageHeight()) / static_cast<float>(sprite->GetHeight());
        }
        DrawMapQuad(p, sprite, uv);
        break;
      }
    }
  }
}

void UITqMapWnd::DrawOverlay() {
  std::vector<WorldMapPrim> prims;
  BuildOverlay(plat::GetTickMs(), prims);
  SubmitOverlay(prims);
}
