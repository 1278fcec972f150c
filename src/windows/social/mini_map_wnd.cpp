#include "windows/social/mini_map_wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/globals.h"
#include "app/mode.h"
#include "platform/registry.h"
#include "session/session_current_map.h"
#include "session/session_name_tables.h"
#include "session/session_status.h"
#include "session/town_info_mgr.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/sprite_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/social/memo_points.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/game_mode_state.h"

namespace {

constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)
constexpr int kCloseId = 178, kOkId = 161;
constexpr int kMemoReadyId = 333, kQuestBoxId = 338, kNpcBoxId = 171, kMemberBoxId = 350;
constexpr int kPlayerMarkerId = 177, kBossMarkerId = 182;
constexpr int kNpcMarkFirst = 1000, kQuestMarkFirst = 2001;
constexpr int kMsgMoveMarker = 458, kMsgMoveBoss = 459, kMsgSetMark = 460, kMsgMarkCount = 461, kMsgAddQuestMark = 462,
              kMsgClearQuestMarks = 463;
constexpr int kMapSide = 512;
constexpr int kNaviTag = 1002;  // routes asked for by the minimap
constexpr int kWarpType = 8;
constexpr uint32_t kNoMapGrey = 0xFFAAAAAA;
constexpr int kMapDarkening = 50;
constexpr int kDefaultRightGap = 536, kDefaultY = 190;
constexpr int kMemoChars = 20;
// Message texts.
constexpr int kTxtQuestBox = 2742, kTxtNpcBox = 2744, kTxtMemberBox = 2746, kTxtClose = 2741, kTxtMemoReady = 2748,
              kTxtBoss = 2749, kTxtPlayer = 2750, kTxtDeleteMemo = 2751, kTxtQuestMark = 2752, kTxtMemoInitial = 2753,
              kTxtMemoOk = 2754, kTxtMemoTitle = 2755;

int HalfSizeOfList(int list) { return list == 2 ? 8 : 6; }

void (*g_questMarkSource)(UIWindow& minimap) = nullptr;

std::string MapName() {
  const CSessionCurrentMap& map = SessionCurrentMap();
  return std::string(map.m_mapName, strnlen(map.m_mapName, sizeof map.m_mapName));
}

// The game mode's map name without its extension ("prontera.rsw" ->
// "prontera"); the session's outside a map.
std::string BaseMapName() {
  std::string name = MapName();
  if (GetGameModeState()) name = RunningMapName();
  return name.substr(0, name.find('.'));
}

// A route to the cell of the current map.
void NavigateTo(int x, int y) {
  const auto start = GetUIWindowsHost().startNavigation;
  if (!start) return;
  UINaviRequest request;
  request.target = BaseMapName();
  request.kind = 0;
  request.value1 = 5;
  request.value2 = 1;
  request.x = x;
  request.y = y;
  request.tag = kNaviTag;
  start(request);
}

UIBitmapButton* PlainMark(UIWindow& wnd, int id, const std::string& bitmap, const char* tooltip) {
  UIBitmapButton* b = MakeBitmapButton(wnd, id, -100, -100, bitmap, bitmap, bitmap);
  if (b && tooltip) b->SetToolTip(tooltip);
  return b;
}

}  // namespace

void SetMinimapQuestMarkSource(void (*restore)(UIWindow& minimap)) { g_questMarkSource = restore; }

// Without a saved place the record is unusable, so that Validate gives it the
// default place of the screen it meets.
SMiniMapWndInfo::SMiniMapWndInfo() : UILayoutRecord(kName, WindowLayoutRecord{}) {}

void SMiniMapWndInfo::Load(const plat::RegKey& key) {
  // The size is not saved: it is the minimap's own.
  uint32_t x = 0, y = 0, v = 0;
  if (key.GetDword(m_name + ".X", x) && key.GetDword(m_name + ".Y", y))
    rect = WindowLayoutRecord{static_cast<int>(x), static_cast<int>(y), UIMiniMapWnd::kWidth, UIMiniMapWnd::kHeight};
  if (key.GetDword(m_name + ".SHOWQUEST", v)) showQuest = v != 0 ? 1 : 0;
  if (key.GetDword(m_name + ".WHOWNPC", v)) showNpc = v != 0 ? 1 : 0;
  if (key.GetDword(m_name + ".WHOWMEMBER", v)) showMember = v != 0 ? 1 : 0;
}

bool SMiniMapWndInfo::Save(plat::RegKey& key) const {
  bool ok = key.SetDword(m_name + ".X", static_cast<uint32_t>(rect.x));
  ok = key.SetDword(m_name + ".Y", static_cast<uint32_t>(rect.y)) && ok;
  ok = key.SetDword(m_name + ".SHOWQUEST", static_cast<uint32_t>(showQuest)) && ok;
  ok = key.SetDword(m_name + ".WHOWNPC", static_cast<uint32_t>(showNpc)) && ok;
  ok = key.SetDword(m_name + ".WHOWMEMBER", static_cast<uint32_t>(showMember)) && ok;
  return ok;
}

void SMiniMapWndInfo::Validate(int sw, int sh) {
  if (!rect.IsValid(sw, sh)) SetDefault(sw);
}

void SMiniMapWndInfo::SetDefault(int sw) {
  memoX = rect.x = sw - kDefaultRightGap;
  memoY = rect.y = kDefaultY;
  rect.w = UIMiniMapWnd::kWidth;
  rect.h = UIMiniMapWnd::kHeight;
  showQuest = showNpc = showMember = 1;
}

std::string MinimapBaseMapName() { return BaseMapName(); }
void MinimapNavigateTo(int x, int y) { NavigateTo(x, y); }

SMiniMapScale SMiniMapScale::Compute(int cellWidth, int cellHeight) {
  SMiniMapScale s;
  const int longer = std::max(cellWidth, cellHeight);
  if (longer <= 0) return s;  // no map: one pixel a cell, nothing offset
  s.scale = static_cast<float>(kMapSide) / static_cast<float>(longer);
  const float half = static_cast<float>(std::abs(cellWidth - cellHeight)) * 0.5f * s.scale;
  if (cellWidth < cellHeight) s.xOffset += half;
  if (cellWidth > cellHeight) s.yOffset -= half;
  return s;
}

void SMiniMapScale::CellToWindow(int cx, int cy, int r, int* x, int* y) const {
  *x = static_cast<int>(static_cast<float>(cx) * scale - static_cast<float>(r) + xOffset);
  *y = static_cast<int>(yOffset - (static_cast<float>(cy) * scale + static_cast<float>(r)));
}

UIMiniMapWnd::UIMiniMapWnd() = default;
UIMiniMapWnd::~UIMiniMapWnd() = default;

std::string UIMiniMapWnd::MemoFile() { return MemoFilePath(g_programFolder, MapName()); }

void UIMiniMapWnd::ComputeScale(int cellWidth, int cellHeight) {
  m_scale = SMiniMapScale::Compute(cellWidth, cellHeight);
}

void UIMiniMapWnd::OnCreate(int width, int height) {
  const CGameModeState* mode = GetGameModeState();
  ComputeScale(mode ? mode->GetMapWidth() : 0, mode ? mode->GetMapHeight() : 0);
  m_ownInfo.rect.w = width;
  m_ownInfo.rect.h = height;
  m_questBox = MakeCheckBox(*this, kQuestBoxId, 100, 12, GetMsgStr(kTxtQuestBox), 20, height - 19, 1, GetMsgStr(2743));
  m_npcBox = MakeCheckBox(*this, kNpcBoxId, 100, 12, GetMsgStr(kTxtNpcBox), 120, height - 19, 1, GetMsgStr(2745));
  m_memberBox =
      MakeCheckBox(*this, kMemberBoxId, 100, 12, GetMsgStr(kTxtMemberBox), 220, height - 19, 1, GetMsgStr(2747));
  MakeCloseButton(*this, GetMsgStr(kTxtClose), 0);
  MakeStateButton(*this, kMemoReadyId, width - 120, height - 23, "minimap\\memo_ready", GetMsgStr(kTxtMemoReady), true);
  // Town marks: warps into the warp list, everything else a button.
  m_markLists[2].clear();
  if (CTownInfoMgr* towns = CTownInfoMgr::GetInstance()) {
    for (int index = 0;; ++index) {
      const CTownInfoEntry entry = towns->GetTownInfo(MapName(), index);
      if (entry.m_iconPath.empty()) break;
      int x = 0, y = 0;
      m_scale.CellToWindow(entry.m_x, entry.m_y, 6, &x, &y);
      if (entry.m_type == kWarpType) {
        m_markLists[2].emplace_back(x, y);
        continue;
      }
      if (UIBitmapButton* mark = PlainMark(*this, kNpcMarkFirst + index, entry.m_iconPath, entry.m_name.c_str()))
        mark->Move(x, y);
    }
  }
  m_bossMarker = MakeStateButton(*this, kBossMarkerId, -100, -100, "minimap\\boss", GetMsgStr(kTxtBoss), true);
  // The quest marks the game mode knows, without waiting for the server to
  // send them again.
  if (g_questMarkSource) g_questMarkSource(*this);
  for (size_t i = 0; i < kMaxMemoPoints; ++i) {
    UIBitmapButton* memo =
        MakeStateButton(*this, kMemoFirstId + static_cast<int>(i), -100, -100, "minimap\\memopoint", nullptr, true);
    if (memo) m_memoButtons.push_back(memo);
  }
  m_memoCount = LoadMemoPoints();
  SetupHeadMarker();
}

void UIMiniMapWnd::SetupHeadMarker() {
  CSessionNameTables& names = SessionNameTables();
  m_playerMarker = new UIHeadsprButton();
  m_playerMarker->SetSprName(names.GetOwnHeadSprName().c_str());
  m_playerMarker->SetActName(names.GetOwnHeadActName().c_str());
  if (SessionStatus().m_hairColor != 0) m_playerMarker->SetPalName(names.GetOwnHeadPaletteName().c_str());
  const int w = m_playerMarker->GetFrameWidth(0, 0), h = m_playerMarker->GetFrameHeight(0, 0);
  if (w > 0 && h > 0)
    m_playerMarker->Create(w, h);
  else
    m_playerMarker->Create(2, 2);
  m_playerMarker->Move(-100, -100);
  m_playerMarker->m_action = 0;
  m_playerMarker->m_motion = 0;
  m_playerMarker->m_animate = 0;
  m_playerMarker->SetToolTip(GetMsgStr(kTxtPlayer));
  m_playerMarker->m_id = kPlayerMarkerId;
  AddChild(m_playerMarker);
}

uint32_t UIMiniMapWnd::Darken(uint32_t argb) {
  const auto channel = [argb](int shift) {
    return static_cast<uint32_t>(std::max(0, static_cast<int>((argb >> shift) & 0xFF) - kMapDarkening)) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

const std::vector<uint32_t>& UIMiniMapWnd::DarkenedMap(const std::string& path, const UIBitmapView& map) {
  const size_t count = static_cast<size_t>(map.width) * static_cast<size_t>(map.height);
  if (path == m_darkPath && map.pixels == m_darkSource && m_darkPixels.size() == count) return m_darkPixels;
  m_darkPath = path;
  m_darkSource = map.pixels;
  m_darkPixels.assign(map.pixels, map.pixels + count);
  // Only the map's square is darkened; a larger picture keeps the rest.
  for (int y = 0; y < std::min(map.height, kMapSide); ++y) {
    for (int x = 0; x < std::min(map.width, kMapSide); ++x) {
      uint32_t& pixel = m_darkPixels[static_cast<size_t>(y) * static_cast<size_t>(map.width) + static_cast<size_t>(x)];
      if (pixel != kColorKey) pixel = Darken(pixel);
    }
  }
  return m_darkPixels;
}

void UIMiniMapWnd::StoreInfo() {
  m_info->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  if (m_questBox) m_info->showQuest = m_questBox->m_state;
  if (m_npcBox) m_info->showNpc = m_npcBox->m_state;
  if (m_memberBox) m_info->showMember = m_memberBox->m_state;
}

int UIMiniMapWnd::LoadMemoPoints() {
  for (UIBitmapButton* b : m_memoButtons) {
    b->Move(-100, -100);
    b->SetToolTip("");
  }
  const std::vector<SMemoPoint> points = ReadMemoPoints(MemoFile(), m_w, m_h);
  size_t placed = 0;
  for (; placed < points.size() && placed < m_memoButtons.size(); ++placed) {
    m_memoButtons[placed]->Move(points[placed].x, points[placed].y);
    m_memoButtons[placed]->SetToolTip(points[placed].text.c_str());
  }
  Invalidate();
  return static_cast<int>(placed);
}

int UIMiniMapWnd::SaveMemoPoints() {
  std::vector<SMemoPoint> points;
  for (const UIBitmapButton* b : m_memoButtons) points.push_back({b->m_x, b->m_y, b->m_toolTip});
  return WriteMemoPoints(MemoFile(), points);
}

void UIMiniMapWnd::DeleteMemoPoint(UIBitmapButton* button) {
  if (ShowWindowsMessageBox(GetMsgStr(kTxtDeleteMemo), kMessageCaption, true, 280, 120) != kMsgBoxOk) return;
  button->SetToolTip("");
  button->Move(-100, -100);
  SaveMemoPoints();
  m_memoCount = LoadMemoPoints();
  Invalidate();
}

void UIMiniMapWnd::SetMark(int list, int index, int cx, int cy) {
  std::vector<std::pair<int, int>>& marks = m_markLists[static_cast<size_t>(list)];
  int x = 0, y = 0;
  m_scale.CellToWindow(cx, cy, HalfSizeOfList(list), &x, &y);
  marks[static_cast<size_t>(index)] = {x, y};
}

void UIMiniMapWnd::OnDraw() {
  int cellX = 0, cellY = 0;
  if (RunningWorld()) GetRunningPlayerCell(&cellX, &cellY);
  const std::string map = MapName();
  // The session keeps the map's name without its extension; the display
  // name is looked up with it.
  const char* display = SessionCurrentMap().GetCurrentMapDisplayName();
  const std::string title =
      FormatTableText("%s ( %s ) %d %d", {display ? display : "", map, std::to_string(cellX), std::to_string(cellY)});
  const int barHeight = DrawTitleBar(*this, false, title.c_str(), 0);
  DrawBodyBackground(*this, barHeight, m_w, std::string());
  DrawButtonBar(*this, 0, m_w, 1);
  FillRect(2, 19, kMapSide, kMapSide, kNoMapGrey);
  // The picture, with the grey under its transparent parts, darkened so
  // that the marks stand out; without one the grey stays as it is.
  const std::string path = ResolveUiPath(UiPath("map\\" + MemoMapFileName(map) + ".bmp"));
  UIBitmapView picture;
  if (GetUiBitmap(path, &picture) && picture.pixels && picture.width > 0 && picture.height > 0) {
    FillRect(2, 19, kMapSide, kMapSide, Darken(kNoMapGrey));
    UIBitmapView dark = picture;
    dark.pixels = DarkenedMap(path, picture).data();
    DrawBitmap(2, 19, &dark, true);
  }
  for (const auto& [x, y] : m_markLists[2]) DrawUiBitmap(*this, x, y, UiPath("minimap\\warp.bmp"), true);
  if (m_memberBox && m_memberBox->m_state) {
    for (int list : {1, 0}) {
      const char* bitmap = list == 1 ? "minimap\\guild.bmp" : "minimap\\Party.bmp";
      for (const auto& [x, y] : m_markLists[static_cast<size_t>(list)])
        if (x > 0 && y > 0) DrawUiBitmap(*this, x, y, UiPath(bitmap), true);
    }
  }
}

void UIMiniMapWnd::OnLBtnDown(int x, int y) {
  if (y < kTitleStripHeight + 1) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (!m_memoArmed || x <= 1 || x > m_w - 2 || y <= 18 || y > m_h - 19) return;
  m_memoArmed = false;
  m_info->memoX = std::max(0, x - 6);
  m_info->memoY = y - 6;
  UIWindowMgr& mgr = WindowMgr();
  if (UIWindow* edit = mgr.MakeWindow(kWndMemoEdit)) edit->Move(mgr.GetMouseX(), mgr.GetMouseY());
}

void UIMiniMapWnd::OnMouseShape(int x, int y) {
  if (!m_memoArmed) {
    UIFrameWnd::OnMouseShape(x, y);
    return;
  }
  if (GetUIWindowHost().getCurrentMode) {
    if (CMode* mode = GetUIWindowHost().getCurrentMode()) mode->SetCursor(1);
  }
}

intptr_t UIMiniMapWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick: {
      const int id = static_cast<int>(a);
      if (id == kCloseId) {
        DeleteWnd(kWndMinimap);
      } else if (id == kMemoReadyId) {
        m_memoArmed = true;
      } else if (id == kNpcBoxId || id == kQuestBoxId) {
        const bool show = (id == kNpcBoxId ? m_npcBox : m_questBox)->m_state != 0;
        for (UIWindow* child : m_children) {
          const bool npc = child->m_id >= kNpcMarkFirst && child->m_id < kNpcMarkFirst + 1000;
          const bool quest = child->m_id >= kQuestMarkFirst;
          if ((id == kNpcBoxId && npc) || (id == kQuestBoxId && quest)) child->SetShow(show);
        }
      } else if (id >= kMemoFirstId && id < kMemoFirstId + static_cast<int>(kMaxMemoPoints)) {
        DeleteMemoPoint(m_memoButtons[static_cast<size_t>(id - kMemoFirstId)]);
      } else if (id >= kNpcMarkFirst && id < kNpcMarkFirst + 1000) {
        // The entry is read again: the list may have changed since the mark was placed.
        CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
        const CTownInfoEntry entry = towns ? towns->GetTownInfo(BaseMapName(), id - kNpcMarkFirst) : CTownInfoEntry{};
        if (!entry.m_iconPath.empty()) NavigateTo(entry.m_x, entry.m_y);
      } else if (id >= kQuestMarkFirst) {
        const auto target = m_questTargets.find(id);
        if (target != m_questTargets.end()) NavigateTo(target->second.first, target->second.second);
      }
      Invalidate();
      return 0;
    }
    case kMsgLayoutRecord: {
      auto* info = reinterpret_cast<SMiniMapWndInfo*>(a);
      if (!info) return 0;
      m_info = info;
      UIWindowMgr& mgr = WindowMgr();
      m_info->Validate(mgr.GetScreenWidth(), mgr.GetScreenHeight());
      Move(m_info->rect.x, m_info->rect.y);
      // Notified, so the marks follow the boxes.
      const int shows[] = {m_info->showQuest, m_info->showNpc, m_info->showMember};
      UICheckBox* boxes[] = {m_questBox, m_npcBox, m_memberBox};
      for (size_t i = 0; i < 3; ++i)
        if (boxes[i]) boxes[i]->SetCheck(shows[i] != 0 ? 1 : 0);
      return 0;
    }
    case kMsgMoveMarker:
    case kMsgMoveBoss: {
      UIWindow* marker = message == kMsgMoveMarker ? static_cast<UIWindow*>(m_playerMarker) : m_bossMarker;
      int x = 0, y = 0;
      m_scale.CellToWindow(static_cast<int>(a), static_cast<int>(b), message == kMsgMoveMarker ? 13 : 12, &x, &y);
      if (marker) marker->Move(x, y);
      Invalidate();
      return 0;
    }
    case kMsgSetMark:
      if (a >= 0 && a < kMarkLists && b >= 0 && static_cast<size_t>(b) < m_markLists[static_cast<size_t>(a)].size()) {
        SetMark(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
        Invalidate();
      }
      return 0;
    case kMsgMarkCount:
      if (a >= 0 && a < kMarkLists && b >= 0 && static_cast<size_t>(b) != m_markLists[static_cast<size_t>(a)].size()) {
        // Bounded by what the window can show: a count past the map's
        // pixels would only hold marks off the map.
        const size_t count = std::min<size_t>(static_cast<size_t>(b), kMapSide * kMapSide);
        m_markLists[static_cast<size_t>(a)].resize(count, {-100, -100});
        Invalidate();
      }
      return 0;
    case kMsgAddQuestMark: {
      const int id = kQuestMarkFirst + static_cast<int>(m_questMarks.size());
      const std::string bitmap =
          UiPath(FormatTableText("minimap\\Quest_%d_%d.bmp", {std::to_string(a), std::to_string(b)}));
      if (UIBitmapButton* mark = PlainMark(*this, id, bitmap, GetMsgStr(kTxtQuestMark))) {
        int x = 0, y = 0;
        m_scale.CellToWindow(static_cast<int>(c), static_cast<int>(d), 6, &x, &y);
        mark->Move(x, y);
        m_questMarks[id] = mark;
        m_questTargets[id] = {static_cast<int>(c), static_cast<int>(d)};
      }
      Invalidate();
      return 0;
    }
    case kMsgClearQuestMarks:
      for (auto& [id, mark] : m_questMarks) RemoveChild(mark, true);
      m_questMarks.clear();
      m_questTargets.clear();
      Invalidate();
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The memo text window ---

void UIEditctrlWnd::OnCreate(int width, int height) {
  (void)height;
  MakeCloseButton(*this, GetMsgStr(kTxtClose), width);
  MakeStateButton(*this, kOkId, 205, 19, "minimap\\memo_ok", GetMsgStr(kTxtMemoOk), true);
  m_edit = new UIEditCtrl();
  m_edit->Create(200, 18);
  m_edit->Move(5, 19);
  m_edit->SetMaxLength(kMemoChars);
  m_edit->SetBackColor(232, 232, 232);
  m_edit->SetFrameColor(200, 100, 100);
  m_edit->SetText(GetMsgStr(kTxtMemoInitial));
  AddChild(m_edit);
  SetFocusWnd(m_edit);
}

void UIEditctrlWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(*this, false, GetMsgStr(kTxtMemoTitle), 0);
}

void UIEditctrlWnd::Commit() {
  UIWindowMgr& mgr = WindowMgr();
  auto* minimap = dynamic_cast<UIMiniMapWnd*>(mgr.GetWindow(kWndMinimap));
  // The spot lives in the minimap's layout record, which outlives the minimap.
  const SMiniMapWndInfo* info = dynamic_cast<SMiniMapWndInfo*>(mgr.FindLayoutRecord(SMiniMapWndInfo::kName));
  if (!info && minimap) info = &minimap->GetInfo();
  if (!info || !m_edit) return;
  if (!AppendMemoPoint(UIMiniMapWnd::MemoFile(), info->memoX, info->memoY, m_edit->GetText())) return;
  if (minimap) minimap->LoadMemoPoints();
  mgr.DeleteWindow(kWndMemoEdit);
}

intptr_t UIEditctrlWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgEnter:
      if (m_edit && m_edit->GetTextLength() > 0) Commit();
      return 0;
    case kMsgButtonClick:
      if (a == kOkId) Commit();
      if (a == kCloseId) {
        DeleteWnd(kWndMemoEdit);
      }
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
