#include "mode/minimap_overlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <string>

#include "3dlib/renderer.h"
#include "3dlib/screen_prims.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "mode/map_screen_values.h"
#include "platform/clock.h"
#include "resource/gat_res.h"
#include "session/session_records.h"
#include "session/town_info_mgr.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "ui/window_mgr_state.h"
#include "windows/social/mini_map_wnd.h"
#include "windows/status/minimap_zoom_wnd.h"
#include "world/game_actor.h"
#include "world/mode_marks.h"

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
  UIWindow* window = GetWnd(kWndMinimap);
  if (window && sent.Changed(window, x, y)) window->SendMsg(nullptr, message, x, y, 0, 0);
}

// Where a mark stands on a frame's minimap (inlined into the mark loop).
inline MinimapMarkPlace Place(const MinimapPlacement& at, int cellX, int cellY, int half, bool clamp) {
  MinimapMarkPlace place;
  if (cellX < 0 || cellY < 0 || !at.valid) return place;
  float x = at.originX + static_cast<float>(cellX) * at.stepX;
  float y = at.originY + static_cast<float>(cellY) * at.stepY;
  const float s = static_cast<float>(half);
  int arrow = 0;
  if (x - s < at.left) x = at.left + s, arrow = 1;
  if (x + s > at.right) x = at.right - s, arrow = arrow ? arrow : 2;
  if (y - s < at.top) y = at.top + s, arrow = arrow ? arrow : 3;
  if (y + s > at.bottom) y = at.bottom - s, arrow = arrow ? arrow : 4;
  if (arrow && !clamp) return place;
  place.shown = true;
  place.x = x;
  place.y = y;
  place.edgeArrow = arrow;
  return place;
}

// A square of half size `half` about a point, added to the frame's shapes.
OverlayQuad& AddSquare(std::vector<OverlayQuad>& out, float x, float y, float half, uint32_t argb) {
  OverlayQuad& q = out.emplace_back();
  q.left = x - half, q.top = y - half, q.right = x + half, q.bottom = y + half;
  q.argb = argb;
  return q;
}

// The interface bitmaps every frame may draw, made once; the shapes point
// at these.
struct OverlayIcons {
  std::string playerArrow = UiBitmap(kPlayerArrow);
  std::string boss = UiBitmap(kBossIcon);
  std::string storeSearch = UiBitmap(kStoreSearchIcon);
  std::array<std::string, 5> edgeArrows{
      {{}, UiBitmap(kEdgeArrow, 1), UiBitmap(kEdgeArrow, 2), UiBitmap(kEdgeArrow, 3), UiBitmap(kEdgeArrow, 4)}};
};
const OverlayIcons& Icons() {
  static const OverlayIcons icons;
  return icons;
}
// A quest icon's path, kept for good once made (the icon numbers are 16-bit).
const char* QuestIcon(int icon) {
  static std::map<int, std::string> paths;
  auto it = paths.find(icon);
  if (it == paths.end()) it = paths.emplace(icon, UiBitmap(kQuestIcon, icon)).first;
  return it->second.c_str();
}

// The shapes of a mark drawn from an icon or told to a window (the player's
// arrow, the boss, town, quest and store-search marks): a few a frame.
void AddIconMark(const MinimapMarkPlace& place, int cellX, int cellY, int half, const char* icon, int kind,
                 uint32_t colour, int angle, std::vector<OverlayQuad>& out) {
  if (place.edgeArrow && kind != 5) icon = Icons().edgeArrows[static_cast<size_t>(place.edgeArrow)].c_str();
  const float s = static_cast<float>(half);
  const float x = place.x, y = place.y;
  switch (kind) {
    case 4: {
      OverlayQuad& shadow = AddSquare(out, x, y, s, kArrowShadow);
      shadow.left -= 2, shadow.top -= 2, shadow.right += 2, shadow.bottom += 4;
      shadow.angle = angle;
      OverlayQuad& arrow = AddSquare(out, x, y, s, colour);
      arrow.texture = icon;
      arrow.angle = angle;
      TellMinimapCell(g_sentPlayerCell, kMsgMinimapPlayerCell, cellX, cellY);
      if (UIWindow* zoom = GetWnd(kWndMinimapZoom)) zoom->Invalidate();
      break;
    }
    case 6: {
      // A town mark: the enlarged minimap shows its own button there unless
      // the mark brings an icon of its own.
      UIWindow* zoom = GetWnd(kWndMinimapZoom);
      const intptr_t left = static_cast<intptr_t>(x - s), top = static_cast<intptr_t>(y - s);
      if (icon[0] == '\0') {
        if (zoom) zoom->SendMsg(nullptr, kMsgButtonClick, kZoomShowMarker, colour, left, top);
        break;
      }
      if (zoom) zoom->SendMsg(nullptr, kMsgButtonClick, kZoomHideMarker, colour, left, top);
      AddSquare(out, x, y, s, 0xFFFFFFFFu).texture = icon;
      break;
    }
    default:
      AddSquare(out, x, y, s, 0xFFFFFFFFu).texture = icon;
      if (kind == 5) TellMinimapCell(g_sentBossCell, kMsgMinimapBossCell, cellX, cellY);
      break;
  }
}

// Adds the shapes of one mark at a place of this frame's minimap. The plain
// shapes of the member marks, red dots and crosses, hundreds a frame, are
// made here; the rest by AddIconMark.
inline void AddMark(const MinimapPlacement& at, int cellX, int cellY, int half, const char* icon, int kind,
                    uint32_t colour, bool clamp, int angle, std::vector<OverlayQuad>& out) {
  const MinimapMarkPlace place = Place(at, cellX, cellY, half, clamp);
  if (!place.shown) return;
  const float s = static_cast<float>(half);
  const float x = place.x, y = place.y;
  switch (kind) {
    case 1:
      AddSquare(out, x, y, s + 1, kTriangleRim).triangle = true;
      AddSquare(out, x, y, s, colour).triangle = true;
      break;
    case 2:
      AddSquare(out, x, y, s + 1, kSquareRim);
      AddSquare(out, x, y, s, colour);
      break;
    case 3: {
      OverlayQuad& across = AddSquare(out, x, y, s, colour);
      across.left = x - 4 * s, across.right = x + 4 * s;
      OverlayQuad& down = AddSquare(out, x, y, s, colour);
      down.top = y - 4 * s, down.bottom = y + 4 * s;
      break;
    }
    default:
      AddIconMark(place, cellX, cellY, half, icon, kind, colour, angle, out);
      break;
  }
}

// The member marks (the party's, then the guild members' not in the party;
// both told to the minimap window), the quest marks and the store-search
// mark of this frame.
void DrawMinimapMarks(CGameModeState& mode, const MinimapPlacement& at, std::vector<OverlayQuad>& out) {
  const auto add = [&](int x, int y, int half, const char* icon, int kind, uint32_t colour, bool clamp) {
    AddMark(at, x, y, half, icon, kind, colour, clamp, 0, out);
  };
  // The member marks, also told to the minimap window. A guild member who
  // is also in the party is drawn once, as a party member: both lists are
  // ordered by id, so one walk along the party's finds the shared ids.
  UIWindow* window = GetWnd(kWndMinimap);
  if (window) {
    window->SendMsg(nullptr, kMsgMinimapMarkCount, 0, static_cast<intptr_t>(mode.Marks().m_minimapMarksA.size()), 0, 0);
    window->SendMsg(nullptr, kMsgMinimapMarkCount, 1, static_cast<intptr_t>(mode.Marks().m_minimapMarksB.size()), 0, 0);
  }
  int i = 0;
  for (const auto& [id, m] : mode.Marks().m_minimapMarksA) {
    add(m.x, m.y, kMemberMarkHalf, "", 2, m.colour, false);
    if (window) window->SendMsg(nullptr, kMsgMinimapSetMark, 0, i, m.x, m.y);
    ++i;
  }
  i = 0;
  auto party = mode.Marks().m_minimapMarksA.begin();
  const auto partyEnd = mode.Marks().m_minimapMarksA.end();
  // Ids past the party's last are nobody's in it: no walk for them.
  const int lastParty = mode.Marks().m_minimapMarksA.empty() ? std::numeric_limits<int>::min()
                                                             : mode.Marks().m_minimapMarksA.rbegin()->first;
  for (const auto& [id, m] : mode.Marks().m_minimapMarksB) {
    if (id <= lastParty) {
      while (party != partyEnd && party->first < id) ++party;
      if (party != partyEnd && party->first == id) continue;
    }
    add(m.x, m.y, kMemberMarkHalf, "", 1, m.colour, false);
    if (window) window->SendMsg(nullptr, kMsgMinimapSetMark, 1, i, m.x, m.y);
    ++i;
  }
  for (const auto& [id, m] : mode.Marks().m_questMarks)
    if (m.icon != 0) add(m.x, m.y, kQuestMarkHalf, QuestIcon(m.icon), 0, 0xFFFFFFFFu, true);
  const std::array<int32_t, 3>& search = SessionRecords().StoreSearchSelection();
  if (search[0] >= 0 && search[1] >= 0)
    add(search[0], search[1], kQuestMarkHalf, Icons().storeSearch.c_str(), 0, 0xFFFFFFFFu, true);
}

// The blinking marks: the passing ones go after their life, the others show
// in the first half of each second.
void DrawBlinkMarks(CGameModeState& mode, const MinimapPlacement& at, uint32_t now, std::vector<OverlayQuad>& out) {
  const auto add = [&](int x, int y, int half, const char* icon, int kind, uint32_t colour, bool clamp) {
    AddMark(at, x, y, half, icon, kind, colour, clamp, 0, out);
  };
  for (auto it = mode.Marks().m_blinkMarks.begin(); it != mode.Marks().m_blinkMarks.end();) {
    const BlinkMark& m = it->second;
    const uint32_t age = now - m.arrivalTime;
    if (m.permanent == 0 && age > kBlinkMarkLifeMs) {
      it = mode.Marks().m_blinkMarks.erase(it);
      continue;
    }
    if (age % 1000 < kBlinkShownMs) add(m.x, m.y, 1, "", 3, m.colour, false);
    ++it;
  }
}

}  // namespace

MinimapPlacement GetMinimapPlacement(const MinimapView& view, int width, int height, int screenWidth) {
  constexpr int kSide = kMinimapSide;
  MinimapPlacement at;
  if (width <= 0 || height <= 0 || !(view.u1 > view.u0) || !(view.v1 > view.v0)) return at;
  const float side = static_cast<float>(kSide);
  const float larger = static_cast<float>(std::max(width, height));
  // The map's size in minimap pixels: the shorter side is centred.
  const float sw = static_cast<float>(width) * side / larger;
  const float sh = static_cast<float>(height) * side / larger;
  const float du = view.u1 - view.u0, dv = view.v1 - view.v0;
  at.valid = true;
  at.left = static_cast<float>(screenWidth - kMinimapRightGap - kSide);
  at.right = at.left + side;
  at.top = static_cast<float>(kMinimapTop);
  at.bottom = at.top + side;
  // A cell is side / larger texture pixels, widened by the zoom; the y axis
  // of the map goes up the screen.
  at.stepX = side / larger / du;
  at.stepY = -side / larger / dv;
  at.originX = at.left + ((side - sw) / 2 - view.u0 * side) / du;
  at.originY = at.top + (sh + (side - sh) / 2 - view.v0 * side) / dv;
  return at;
}

MinimapMarkPlace PlaceMinimapMark(const MinimapPlacement& at, int cellX, int cellY, int half, bool clamp) {
  return Place(at, cellX, cellY, half, clamp);
}

void DrawMinimapMark(const MinimapMarkArgs& mark, int width, int height, int screenWidth,
                     std::vector<OverlayQuad>& out) {
  AddMark(GetMinimapPlacement(mark.view, width, height, screenWidth), mark.x, mark.y, mark.half,
          mark.icon ? mark.icon : "", mark.kind, mark.colour, mark.clamp, mark.angle, out);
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
  const MinimapView view = GetMinimapView(px, py, w, h, options.GetMinimapZoom());
  // Every mark of the frame is placed from these.
  const MinimapPlacement at = GetMinimapPlacement(view, w, h, screenWidth);
  const OverlayIcons& icons = Icons();

  OverlayQuad& map = out.emplace_back();
  map.left = static_cast<float>(screenWidth - kMinimapRightGap - kMinimapSide);
  map.top = static_cast<float>(kMinimapTop);
  map.right = map.left + kMinimapSide;
  map.bottom = map.top + kMinimapSide;
  map.texture = mode.m_minimapName;
  map.u0 = view.u0, map.u1 = view.u1, map.v0 = view.v0, map.v1 = view.v1;
  map.rhw = kMinimapRhw;

  const auto add = [&](int x, int y, int half, const char* icon, int kind, uint32_t colour, bool clamp, int angle = 0) {
    AddMark(at, x, y, half, icon, kind, colour, clamp, angle, out);
  };
  if (player) add(px, py, 5, icons.playerArrow.c_str(), 4, 0xFFFFFFFFu, false, 180 - static_cast<int>(player->m_angle));

  auto& dots = g_mapScreenValues.minimapDots;
  for (auto it = dots.begin(); it != dots.end();) {
    add(it->second.x, it->second.y, kMemberMarkHalf, "", 2, kDotColour, false);
    it = --it->second.remainingDraws < 1 ? dots.erase(it) : std::next(it);
  }

  if (mode.Marks().m_bBossMark)
    add(mode.Marks().m_bossCellX, mode.Marks().m_bossCellY, kBossMarkHalf, icons.boss.c_str(), 5, 0xFFFFFFFFu, true);
  if (const CTownInfoMgr* towns = CTownInfoMgr::GetInstance(); towns && options.AreMinimapMarkersShown()) {
    const std::string map = MinimapBaseMapName();
    for (int index = 0;; ++index) {
      const CTownInfoEntry entry = towns->GetTownInfo(map, index);
      if (entry.m_iconPath.empty() || entry.m_type == kTownTypeEndA || entry.m_type == kTownTypeEndB) break;
      add(entry.m_x, entry.m_y, kTownMarkHalf, "", 6, static_cast<uint32_t>(index), true);
    }
  }

  DrawMinimapMarks(mode, at, out);
  DrawBlinkMarks(mode, at, now, out);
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
    CTexture* texture = q.texture[0] != '\0' && textures ? textures->GetTexture(q.texture, true, false) : nullptr;
    DrawScreenTextureRect(static_cast<int>(q.left), static_cast<int>(q.top), static_cast<int>(q.right),
                          static_cast<int>(q.bottom), q.angle, q.rhw, q.argb, texture, q.u0, q.v0, q.u1, q.v1);
  }
}

bool IsEnlargedMinimapShown() {
  const UIWindow* frame = GetWnd(kWndMinimapZoom);
  return frame && frame->m_show;
}

void DrawMinimap(CGameModeState& mode) {
  // The overlay is the picture under the enlarged minimap's frame (its
  // buttons and the player's cell): it shows while that frame is open and
  // not hidden with the other windows.
  if (!g_renderer || !IsEnlargedMinimapShown()) return;
  // The shapes' room is kept from frame to frame.
  static std::vector<OverlayQuad> quads;
  quads.clear();
  BuildMinimapOverlay(mode, g_renderer->GetWidth(), plat::GetTickMs(), quads);
  SubmitOverlayQuads(quads);
}
