#include "mode/minimap_overlay.h"

#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "3dlib/renderer.h"
#include "3dlib/screen_prims.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/world.h"
#include "mode/chat/command_switches.h"
#include "mode/map_screen_values.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "session/session_records.h"
#include "session/town_info_mgr.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/ui_ids.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"
#include "windows/social/mini_map_wnd.h"
#include "windows/status/minimap_zoom_wnd.h"
#include "ui/window_mgr_state.h"
#include "world/game_actor.h"

namespace {

constexpr char kPlayerArrow[] = "map\\map_arrow.bmp";
constexpr char kEdgeArrow[] = "basic_interface\\quest_arrow%d.bmp";
constexpr char kQuestIcon[] = "basic_interface\\quest_%d.bmp";
constexpr char kBossIcon[] = "map\\bossmonster.bmp";
constexpr char kStoreSearchIcon[] = "basic_interface\\search_store.bmp";
constexpr float kMinimapRhw = 0.0998f;
constexpr uint32_t kDotColour = 0xFFFF0000u;
constexpr uint32_t kTriangleRim = 0xAAFFFFFFu;
constexpr uint32_t kSquareRim = 0x99FFFFFFu;
constexpr uint32_t kArrowShadow = 0x77333333u;
constexpr int kMsgMinimapSetMark = 460;
constexpr int kMsgMinimapMarkCount = 461;
constexpr int kMsgMinimapPlayerCell = 458;
constexpr int kMsgMinimapBossCell = 459;
// The enlarged minimap's marker buttons (window 14, its button message):
// shown at a screen point, or hidden while the overlay draws the icon.
constexpr int kZoomShowMarker = 430;
constexpr int kZoomHideMarker = 432;
constexpr int kBossMarkHalf = 6;
constexpr int kTownMarkHalf = 6;
// Town entries of these types are not marked, and end the list.
constexpr int kTownTypeEndA = 8, kTownTypeEndB = 9;
constexpr int kQuestMarkHalf = 4;
constexpr int kMemberMarkHalf = 2;
constexpr uint32_t kBlinkShownMs = 500;

// An interface bitmap's path, its number put in.
std::string UiBitmap(const char* name, int n = 0) {
  return std::string(kUiFolder) + FormatTableText(name, {std::to_string(n)});
}

// The cell last told to the minimap window for the player's arrow and the
// boss icon; a new window is told again.
struct SentCell {
  const UIWindow* window = nullptr;
  int x = -1, y = -1;
  // True (and remembered) when the window has not been told this cell.
  bool Changed(const UIWindow* to, int cellX, int cellY) {
    if (to == window && cellX == x && cellY == y) return false;
    window = to, x = cellX, y = cellY;
    return true;
  }
};
SentCell g_sentPlayerCell, g_sentBossCell;

// Tells the minimap window a cell under the message when it changed.
void TellMinimapCell(SentCell& sent, int message, int x, int y) {
  UIWindow* window = WindowMgr().GetWindow(kWndMinimap);
  if (window && sent.Changed(window, x, y)) window->SendMsg(nullptr, message, x, y, 0, 0);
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
      TellMinimapCell(g_sentPlayerCell, kMsgMinimapPlayerCell, mark.x, mark.y);
      if (UIWindow* zoom = WindowMgr().GetWindow(kWndMinimapZoom)) zoom->Invalidate();
      break;
    }
    case 6: {
      // A town mark: the enlarged minimap shows its own button there unless
      // the mark brings an icon of its own.
      UIWindow* zoom = WindowMgr().GetWindow(kWndMinimapZoom);
      const intptr_t left = static_cast<intptr_t>(x - s), top = static_cast<intptr_t>(y - s);
      if (mark.icon.empty()) {
        if (zoom) zoom->SendMsg(nullptr, kMsgButtonClick, kZoomShowMarker, mark.colour, left, top);
        break;
      }
      if (zoom) zoom->SendMsg(nullptr, kMsgButtonClick, kZoomHideMarker, mark.colour, left, top);
      OverlayQuad q = Square(x, y, s, 0xFFFFFFFFu);
      q.texture = icon;
      out.push_back(q);
      break;
    }
    default: {
      OverlayQuad q = Square(x, y, s, 0xFFFFFFFFu);
      q.texture = icon;
      out.push_back(q);
      if (mark.kind == 5) TellMinimapCell(g_sentBossCell, kMsgMinimapBossCell, mark.x, mark.y);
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
  // The enlarged minimap's zoom and marker buttons change these.
  const UIWindowMgrState& options = WindowMgrState();
  const CGameMode::MinimapView view = CGameMode::GetMinimapView(px, py, w, h, options.GetMinimapZoom());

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

  if (mode.m_bBossMark) add(mode.m_bossCellX, mode.m_bossCellY, kBossMarkHalf, UiBitmap(kBossIcon), 5, 0xFFFFFFFFu, true);
  if (const CTownInfoMgr* towns = CTownInfoMgr::GetInstance(); towns && options.AreMinimapMarkersShown()) {
    const std::string map = MinimapBaseMapName();
    for (int index = 0;; ++index) {
      const CTownInfoEntry entry = towns->GetTownInfo(map, index);
      if (entry.m_iconPath.empty() || entry.m_type == kTownTypeEndA || entry.m_type == kTownTypeEndB) break;
      add(entry.m_x, entry.m_y, kTownMarkHalf, {}, 6, static_cast<uint32_t>(index), true);
    }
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
  const std::array<int32_t, 3>& search = SessionRecords().StoreSearchSelection();
  if (search[0] >= 0 && search[1] >= 0)
    add(search[0], search[1], kQuestMarkHalf, UiBitmap(kStoreSearchIcon), 0, 0xFFFFFFFFu, true);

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
  // The overlay shows only while its switch is on.
  if (!g_renderer || !g_commandSwitches.minimap) return;
  std::vector<OverlayQuad> quads;
  BuildMinimapOverlay(mode, g_renderer->GetWidth(), plat::GetTickMs(), quads);
  SubmitOverlayQuads(quads);
}
