#include "mode/minimap_overlay.h"

#include <cmath>
#include <iterator>
#include <string>

#include "3dlib/renderer.h"
#include "3dlib/screen_prims.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/world.h"
#include "mode/map_screen_values.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/ui_ids.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"
#include "ui/window_mgr_state.h"
#include "world/game_actor.h"

namespace {

constexpr char kPlayerArrow[] = "map\\map_arrow.bmp";
constexpr char kEdgeArrow[] = "basic_interface\\quest_arrow%d.bmp";
constexpr char kQuestIcon[] = "basic_interface\\quest_%d.bmp";
constexpr float kMinimapRhw = 0.0998f;
constexpr uint32_t kDotColour = 0xFFFF0000u;
constexpr uint32_t kTriangleRim = 0xAAFFFFFFu;
constexpr uint32_t kSquareRim = 0x99FFFFFFu;
constexpr uint32_t kArrowShadow = 0x77333333u;
constexpr int kMsgMinimapSetMark = 460;
constexpr int kMsgMinimapMarkCount = 461;
constexpr int kQuestMarkHalf = 4;
constexpr int kMemberMarkHalf = 2;
constexpr uint32_t kBlinkShownMs = 500;

// An interface bitmap's path, its number put in.
std::string UiBitmap(const char* name, int n = 0) {
  return std::string(kUiFolder) + FormatTableText(name, {std::to_string(n)});
}

OverlayQuad Square(float x, float y, float half, uint32_t argb) {
  OverlayQuad q;
  q.left = x - half, q.top = y - half, q.right = x + half, q.bottom = y + half;
  q.argb = argb;
  return q;
}

}  // namespace

void AddMinimapMark(const MinimapMarkArgs& mark, int width, int height, int screenWidth, std::vector<OverlayQuad>& out) {
  const CGameMode::MinimapMarkPlace place =
      CGameMode::PlaceMinimapMark(mark.view, width, height, screenWidth, mark.x, mark.y, mark.half, mark.clamp);
  if (!place.shown) return;
  std::string icon = mark.icon;
  if (place.edgeArrow && mark.kind != 5) icon = UiBitmap(kEdgeArrow, place.edgeArrow);
  const float s = static_cast<float>(mark.half);
  const float x = place.x, y = place.y;
  switch (mark.kind) {
    case 1: {
      for (const auto& [size, colour] : {std::pair{s + 1, kTriangleRim}, std::pair{s, mark.colour}}) {
        OverlayQuad q = Square(x, y, size, colour);
        q.triangle = true;
        out.push_back(q);
      }
      break;
    }
    case 2:
      out.push_back(Square(x, y, s + 1, kSquareRim));
      out.push_back(Square(x, y, s, mark.colour));
      break;
    case 3: {
      OverlayQuad across = Square(x, y, s, mark.colour), down = across;
      across.left = x - 4 * s, across.right = x + 4 * s;
      down.top = y - 4 * s, down.bottom = y + 4 * s;
      out.push_back(across);
      out.push_back(down);
      break;
    }
    case 4: {
      OverlayQuad shadow = Square(x, y, s, kArrowShadow);
      shadow.left -= 2, shadow.top -= 2, shadow.right += 2, shadow.bottom += 4;
      shadow.angle = mark.angle;
      out.push_back(shadow);
      OverlayQuad arrow = Square(x, y, s, mark.colour);
      arrow.texture = icon;
      arrow.angle = mark.angle;
      out.push_back(arrow);
      break;
    }
    default: {
      OverlayQuad q = Square(x, y, s, 0xFFFFFFFFu);
      q.texture = icon;
      out.push_back(q);
      break;
    }
  }
}

void BuildMinimapOverlay(CGameModeState& mode, int screenWidth, uint32_t now, std::vector<OverlayQuad>& out) {
  CWorld* world = mode.m_world;
  if (!world || !world->m_attr || mode.m_minimapName[0] == '\0') return;
  const int w = world->m_attr->m_width, h = world->m_attr->m_height;
  if (w <= 0 || h <= 0) return;
  int px = 0, py = 0;
  const CGameActor* player = world->GetPlayer<CGameActor>();
  if (player) mode.WorldToCell(player->GetPos().x, player->GetPos().z, &px, &py);
  // The enlarged minimap's zoom buttons change the factor.
  const CGameMode::MinimapView view = CGameMode::GetMinimapView(px, py, w, h, WindowMgrState().GetMinimapZoom());

  OverlayQuad map;
  map.left = static_cast<float>(screenWidth - CGameMode::kMinimapRightGap - CGameMode::kMinimapSide);
  map.top = static_cast<float>(CGameMode::kMinimapTop);
  map.right = map.left + CGameMode::kMinimapSide;
  map.bottom = map.top + CGameMode::kMinimapSide;
  map.texture = mode.m_minimapName;
  map.u0 = view.u0, map.u1 = view.u1, map.v0 = view.v0, map.v1 = view.v1;
  map.rhw = kMinimapRhw;
  out.push_back(map);

  const auto add = [&](int x, int y, int half, std::string icon, int kind, uint32_t colour, bool clamp, int angle = 0) {
    AddMinimapMark(MinimapMarkArgs{view, x, y, half, std::move(icon), kind, colour, clamp, angle}, w, h, screenWidth,
                   out);
  };
  if (player) add(px, py, 5, UiBitmap(kPlayerArrow), 4, 0xFFFFFFFFu, false, 180 - static_cast<int>(player->m_angle));

  auto& dots = g_mapScreenValues.minimapDots;
  for (auto it = dots.begin(); it != dots.end();) {
    add(it->second.x, it->second.y, kMemberMarkHalf, {}, 2, kDotColour, false);
    it = --it->second.remainingDraws < 1 ? dots.erase(it) : std::next(it);
  }

  // The member marks, also told to the minimap window.
  UIWindow* window = WindowMgr().GetWindow(kWndMinimap);
  if (window) {
    window->SendMsg(nullptr, kMsgMinimapMarkCount, 0, static_cast<intptr_t>(mode.m_minimapMarksA.size()), 0, 0);
    window->SendMsg(nullptr, kMsgMinimapMarkCount, 1, static_cast<intptr_t>(mode.m_minimapMarksB.size()), 0, 0);
  }
  int i = 0;
  for (const auto& [id, m] : mode.m_minimapMarksA) {
    add(m.x, m.y, kMemberMarkHalf, {}, 2, m.colour, false);
    if (window) window->SendMsg(nullptr, kMsgMinimapSetMark, 0, i, m.x, m.y);
    ++i;
  }
  i = 0;
  for (const auto& [id, m] : mode.m_minimapMarksB) {
    if (mode.m_minimapMarksA.count(id)) continue;
    add(m.x, m.y, kMemberMarkHalf, {}, 1, m.colour, false);
    if (window) window->SendMsg(nullptr, kMsgMinimapSetMark, 1, i, m.x, m.y);
    ++i;
  }
  for (const auto& [id, m] : mode.m_questMarks)
    if (m.icon != 0) add(m.x, m.y, kQuestMarkHalf, UiBitmap(kQuestIcon, m.icon), 0, 0xFFFFFFFFu, true);

  // The blinking marks: the passing ones go after their life.
  for (auto it = mode.m_blinkMarks.begin(); it != mode.m_blinkMarks.end();)
    it = it->second.permanent == 0 && now - it->second.arrivalTime > kBlinkMarkLifeMs ? mode.m_blinkMarks.erase(it)
                                                                                      : std::next(it);
  for (const auto& [index, m] : mode.m_blinkMarks)
    if ((now - m.arrivalTime) % 1000 < kBlinkShownMs) add(m.x, m.y, 1, {}, 3, m.colour, false);
}

void SubmitOverlayQuads(const std::vector<OverlayQuad>& quads) {
  CTexMgr* textures = CTexMgr::Instance();
  for (const OverlayQuad& q : quads) {
    if (q.triangle) {
      const float x = (q.left + q.right) / 2, y = (q.top + q.bottom) / 2, s = (q.right - q.left) / 2;
      const float dx = std::sqrt(3.0f) * s;
      DrawScreenQuad(x, y - 2 * s, x, y - 2 * s, x - dx, y + s, x + dx, y + s, nullptr, q.argb);
      continue;
    }
    CTexture* texture = !q.texture.empty() && textures ? textures->GetTexture(q.texture.c_str(), true, false) : nullptr;
    DrawScreenTextureRect(static_cast<int>(q.left), static_cast<int>(q.top), static_cast<int>(q.right),
                          static_cast<int>(q.bottom), q.angle, q.rhw, q.argb, texture, q.u0, q.v0, q.u1, q.v1);
  }
}

void DrawMinimap(CGameModeState& mode) {
  if (!g_renderer) return;
  std::vector<OverlayQuad> quads;
  BuildMinimapOverlay(mode, g_renderer->GetWidth(), plat::GetTickMs(), quads);
  SubmitOverlayQuads(quads);
}
