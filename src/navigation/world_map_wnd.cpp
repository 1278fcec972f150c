#include "navigation/world_map_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "app/lua_bridge.h"
#include "navigation/navi_manager.h"
#include "navigation/navi_windows.h"
#include "navigation/world_map_marks.h"
#include "navigation/world_map_service_lists.h"
#include "session/session_instance.h"
#include "session/session_map_tables.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/window_class_of.h"
#include "world/mode_services.h"

namespace {

// Message texts of the window.
enum : int {
  kTextDetails = 2440,
  kTextSearchHint = 2210,
  kTipSearch = 2196,
  kTipOpenNavi = 3213,
};

constexpr int kOff = -100;
constexpr int kNaviSearchMaps = 1;  // the navigation search category of maps
constexpr int kSearchBytes = 60;
constexpr int kFloorFontSize = 14;
constexpr int kNameFontSize = 12;
constexpr uint32_t kTitleLine = 0x00F7DFC6;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kPreviewNameOutline = 0x5C5C5C;
constexpr uint32_t kDisplayNameColour = 0x00D2FF;
constexpr uint32_t kOwnNameColour = 0x8080F0;

CWorldViewData& View() { return WorldViewData(); }

// The map's name without its ".rsw" (names of four characters or less whole).
std::string WithoutExtension(const std::string& name) {
  return name.size() > 4 ? name.substr(0, name.size() - 4) : name;
}

// The world name of the map the player is on ("" outside the game).
std::string CurrentWorldName() { return RunningMapName(); }

std::string DisplayName(const std::string& mapName) {
  if (!SessionLive()) return WithoutExtension(mapName);
  const char* shown = SessionMapTables().GetMapDisplayName(mapName.c_str());
  return shown ? shown : WithoutExtension(mapName);
}

CTexture* InterfaceTexture(const std::string& path) {
  CTexMgr* textures = CTexMgr::Instance();
  return textures ? textures->GetTexture(path.c_str(), false, true) : nullptr;
}

bool SameRect(const WorldViewArea& a, const WorldViewArea& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The service company's destination lists come from the data scripts once
// per run: running the readers again would append every entry a second time.
void ReadServiceListsOnce() {
  static bool read = false;
  if (read) return;
  const WorldViewHost& host = View().Host();
  CLuaBridge* lua = host.lua ? host.lua() : nullptr;
  if (!lua) return;
  read = true;
  CallLuaFunction(lua, "ReadOlmirMoveMapServiceInfo", "");
  CallLuaFunction(lua, "ReadOlmirMiniMapPosInfo", "");
}

const WorldViewArea& FirstFloorOrOwn(const WorldViewField& field) {
  return field.maps.empty() ? field.area : field.maps.front()->area;
}

}  // namespace

UITqMapWnd::UITqMapWnd()
    : m_airRoute1(1, 0xAAFFFFFF, UiPath("worldview_interface\\wv_Airf3.bmp")),
      m_airRoute0(0, 0xAAFFFFFF, UiPath("worldview_interface\\wv_Airf3.bmp")) {
  m_id = kWndWorldMap;
  ReadServiceListsOnce();
}

UITqMapWnd::~UITqMapWnd() = default;

int UITqMapWnd::ResolutionClass() const { return std::clamp(View().ResolutionClass(), 0, 3); }

void UITqMapWnd::OnCreate(int width, int) {
  CWorldViewData& view = View();
  m_worldCombo = new UIComboBoxDefWnd();
  m_worldCombo->m_bgRed = m_worldCombo->m_bgGreen = m_worldCombo->m_bgBlue = 232;
  m_worldCombo->m_frameRed = m_worldCombo->m_frameGreen = m_worldCombo->m_frameBlue = 100;
  m_worldCombo->Create(110, kComboHeight);
  m_worldCombo->m_dropHeight = 67;
  m_worldCombo->Move(17, 0);
  AddChild(m_worldCombo);
  for (size_t i = 0; i < view.Worlds().size(); ++i)
    m_worldCombo->AddItem(view.Worlds()[i]->name.c_str(), static_cast<uint32_t>(i));
  m_worldCombo->SetCurSel(view.SelectWorldOfCurrentMap());
  view.Prepare();

  MarkDestination();
  MarkRoutePoints();
  MarkPathMaps();

  UIBitmapButton* close =
      MakeBitmapButton(*this, kWorldMapCtlClose, width - 18, 0, BasicInterfacePath("world_close_off.bmp"),
                       BasicInterfacePath("world_close_on.bmp"), BasicInterfacePath("world_close_on.bmp"));
  if (close) close->SetToolTip("ctrl+`");
  m_detailCheck =
      MakeCheckBox(*this, kWorldMapCtlDetails, 80, 12, GetMsgStr(kTextDetails), width - 100, 3, m_showDetails, "Tab");
  m_searchButton = MakeBitmapButton(
      *this, kWorldMapCtlSearch, kOff, kOff, UiPath("navigation_interface\\NaviSearch_A.bmp"),
      UiPath("navigation_interface\\NaviSearch_B.bmp"), UiPath("navigation_interface\\NaviSearch_C.bmp"));
  if (m_searchButton) m_searchButton->SetToolTip(GetMsgStr(kTipSearch));
  const std::string down = UiPath("scroll0down.bmp");
  m_listButton = MakeBitmapButton(*this, kWorldMapCtlOpenNavi, kOff, kOff, down, down, down);
  if (m_listButton) m_listButton->SetToolTip(GetMsgStr(kTipOpenNavi));
  m_searchEdit = new UIEditCtrl();
  m_searchEdit->Create(200, kComboHeight);
  m_searchEdit->Move(kOff, kOff);
  m_searchEdit->SetMaxLength(kSearchBytes);
  m_searchEdit->SetBackColor(232, 232, 232);
  m_searchEdit->SetFrameColor(200, 100, 100);
  m_searchEdit->m_noFrame = 0;
  m_searchEdit->SetText(GetMsgStr(kTextSearchHint));
  m_searchEdit->m_disabled = GetUIReplaySink().IsPlaying() ? 1 : 0;
  AddChild(m_searchEdit);

  LayoutSearchBar();
  BuildPartyMarks();
}

bool UITqMapWnd::GetBackdropRect2(UIRect* rect) {
  *rect = UIRect{0, 0, m_w, m_h};
  return true;
}

// --- Party marks and the search bar ---------------------------------------------------

void UITqMapWnd::BuildPartyMarks() {
  const std::string current = CurrentWorldName();
  if (!SessionLive()) {
    m_partyMarks = ::BuildPartyMarks({}, current, "", View());
    return;
  }
  m_partyMarks = ::BuildPartyMarks(SessionSocial().PartyMembers(), current, SessionStatus().GetCharacterName(), View());
}

void UITqMapWnd::ClearPartyMarks() {
  m_partyMarks.clear();
  m_hoverPartyMark = nullptr;
  m_hoverMap.reset();
  m_nameBox.reset();
  m_previewBox.reset();
  m_previewTexture = nullptr;
}

void UITqMapWnd::LayoutSearchBar() {
  NaviManager* navi = NaviManager::GetInstance();
  const bool own = !WindowMgr().GetWindow(kWndNavi) || (navi && navi->IsMinimised());
  if (m_searchButton) m_searchButton->Move(own ? 335 : kOff, own ? 0 : kOff);
  if (m_listButton) m_listButton->Move(own ? 375 : kOff, own ? 3 : kOff);
  if (m_searchEdit) m_searchEdit->Move(own ? 131 : kOff, own ? 0 : kOff);
  if (own && navi) navi->SetHidden(true);
  Invalidate();
}

// --- Navigation marks -----------------------------------------------------------------

void UITqMapWnd::MarkPathMaps() {
  const NaviManager* navi = NaviManager::GetInstance();
  if (!navi) {
    View().ClearPathMarks();
    return;
  }
  if (::MarkPathMaps(*navi, View())) Invalidate();
}

void UITqMapWnd::MarkDestination() {
  Invalidate();
  if (const NaviManager* navi = NaviManager::GetInstance())
    ::MarkDestination(*navi, View());
  else
    View().ClearTarget();
}

void UITqMapWnd::MarkRoutePoints() {
  const NaviManager* navi = NaviManager::GetInstance();
  if (!navi) {
    View().ClearRouteMarks();
    return;
  }
  if (::MarkRoutePoints(*navi, View())) Invalidate();
}

void MarkOpenWorldMap(int marks) {
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  auto* map = mgr ? dynamic_cast<UITqMapWnd*>(mgr->GetWindow(kWndWorldMap)) : nullptr;
  if (!map) return;
  if (marks & kWorldMapMarkDestination) map->MarkDestination();
  if (marks & kWorldMapMarkRoutePoints) map->MarkRoutePoints();
  if (marks & kWorldMapMarkPathMaps) map->MarkPathMaps();
}

// --- Mouse ----------------------------------------------------------------------------

void UITqMapWnd::UpdateMapHover(int x, int y) {
  m_hoverMap.reset();
  CWorldViewData& view = View();
  const WorldViewWorld* world = view.GetCurrent();
  if (!world) return;
  int index = 0;
  const WorldViewMap* map = world->FindMapAt(&index, x, y);
  if (!map) return;
  const WorldViewField& field = *world->fields[static_cast<size_t>(index)];
  auto mark = std::make_unique<WorldViewMark>();
  mark->world = view.GetCurrentIndex();
  mark->field = field.id;
  mark->fieldArea = field.area;
  mark->mapName = map->mapName;
  mark->mapArea = map->area;
  mark->value = map->area.spare;
  m_hoverMap = std::move(mark);
  Invalidate();
}

void UITqMapWnd::UpdatePartyMarkHover(int x, int y) {
  m_hoverPartyMark = FindPartyMarkAt(m_partyMarks, View().GetCurrentIndex(), x, y);
  Invalidate();
}

void UITqMapWnd::OnLBtnDown(int, int) {}

void UITqMapWnd::OnMouseMove(int x, int y) {
  if (WindowMgr().GetCapture() == this) return;
  if (x == m_mouseX && y == m_mouseY) return;
  m_mouseX = x;
  m_mouseY = y;
  UpdatePartyMarkHover(x, y);
  UpdateMapHover(x, y);
}

bool UITqMapWnd::HitTestDungeon(int x, int y) {
  return ::HitTestDungeon(View().GetCurrent(), x, y, &m_floorArea, &m_floorNames);
}

void UITqMapWnd::OnLBtnUp(int x, int y) {
  UIWindowMgr& mgr = WindowMgr();
  if (HitTestDungeon(x, y)) {
    if (mgr.GetWindow(kWndComboDrop)) mgr.DeleteWindow(kWndComboDrop);
    UIWindow* drop = mgr.MakeWindow(kWndComboDrop);
    if (!drop) return;
    int widest = 0;
    for (const std::string& name : m_floorNames) {
      drop->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(name.c_str()));
      widest = std::max(widest, GetTextWidth(name, 0, 0, kFloorFontSize, false));
    }
    drop->SendMsg(this, kMsgListSelect, 0);
    const WorldMapBox box = FloorListBox(x, y, widest, static_cast<int>(m_floorNames.size()), m_w, m_h);
    drop->Resize(box.width, box.height);
    drop->SendMsg(this, kMsgComboNotifyWnd, kWndWorldMap);
    drop->Move(box.x, box.y);
    return;
  }
  if (m_hoverMap) StartNavigationTo(m_hoverMap->mapName);
}

void UITqMapWnd::OnRBtnUp(int, int) {
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.GetWindow(kWndComboDrop)) mgr.DeleteWindow(kWndComboDrop);
  m_floorArea = 0;
}

void UITqMapWnd::StartNavigationTo(const std::string& worldFileName) {
  NaviManager* navi = NaviManager::GetInstance();
  if (!navi) return;
  navi->SetMinimised(false);
  navi->RequestNavigation(WithoutExtension(worldFileName), 0, false);
  // The routes found are shown on the map at once, whether or not the
  // navigation window was open before.
  MarkRoutePoints();
  if (auto* wnd = dynamic_cast<UINavigationV4Wnd*>(WindowMgr().GetWindow(kWndNavi))) {
    wnd->FillResultList();
    wnd->SelectResultGroup(0);
    wnd->SelectRoute(0);
  }
  LayoutSearchBar();
}

// --- Messages -------------------------------------------------------------------------

intptr_t UITqMapWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  UIWindowMgr& mgr = WindowMgr();
  switch (message) {
    case kMsgEnter:
      if (sender && sender == m_searchEdit && m_searchEdit->GetTextLength() > 0)
        return SendMsg(this, kMsgButtonClick, kWorldMapCtlSearch);
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kMsgButtonClick:
      switch (a) {
        case kWorldMapCtlDetails:
          m_showDetails = m_showDetails ? 0 : 1;
          if (m_detailCheck) {
            m_detailCheck->SetCheckNoNotify(m_showDetails);
            m_detailCheck->Invalidate();
          }
          Invalidate();
          return 0;
        case kWorldMapCtlOpenNavi:
          if (UIWindow* navi = mgr.MakeWindow(kWndNavi)) navi->SendMsg(this, kMsgButtonClick, kNaviCtlMaximise);
          LayoutSearchBar();
          return 0;
        case kWorldMapCtlClose:
          mgr.DeleteWindow(kWndWorldMap);
          return 0;
        case kWorldMapCtlSearch: {
          NaviManager* navi = NaviManager::GetInstance();
          const std::string text = m_searchEdit ? m_searchEdit->GetText() : "";
          // The map's own search box looks for maps only.
          if (navi && !text.empty() && navi->RequestNavigation(text, kNaviSearchMaps, true)) MarkRoutePoints();
          return 0;
        }
        default:
          return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
      }
    case kMsgComboChoice: {
      if (sender && sender == m_worldCombo) {
        View().SetCurrentIndex(static_cast<int>(a));
        Invalidate();
        return 0;
      }
      const WorldViewWorld* world = View().GetCurrent();
      if (a < 0 || a >= static_cast<intptr_t>(m_floorNames.size()) || !world) return 0;
      if (m_floorArea < 0 || m_floorArea >= static_cast<int>(world->fields.size())) return 0;
      const WorldViewField& dungeon = *world->fields[static_cast<size_t>(m_floorArea)];
      if (a >= static_cast<intptr_t>(dungeon.maps.size())) return 0;
      StartNavigationTo(dungeon.maps[static_cast<size_t>(a)]->mapName);
      Invalidate();
      return 0;
    }
    case kMsgRefresh:
      ClearPartyMarks();
      BuildPartyMarks();
      Invalidate();
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- The surface ----------------------------------------------------------------------

void UITqMapWnd::DrawDungeonTexts(bool secondText) {
  const WorldViewWorld* world = View().GetCurrent();
  if (!world) return;
  const WorldViewStyle& style = View().Style();
  const int size = style.dungeonFontSizes[static_cast<size_t>(ResolutionClass())];
  for (const auto& field : world->fields) {
    if (!field->IsDungeon()) continue;
    const std::string& text = secondText ? field->text : field->name;
    if (text.empty()) continue;
    const WorldViewArea& r = FirstFloorOrOwn(*field);
    const int x = std::abs((GetTextWidth(text, 0, 0, size, false) - r.left - r.right) / 2);
    const int y = secondText ? r.top + size + 2 : r.top + 2;
    TextOutWithShadow(x, y, text, 0, style.dungeonFontGdi, style.dungeonOutlineGdi, 0, size, false);
  }
}

void UITqMapWnd::DrawFieldDetails() {
  const WorldViewWorld* world = View().GetCurrent();
  if (!world) return;
  const WorldViewStyle& style = View().Style();
  const size_t cls = static_cast<size_t>(ResolutionClass());
  const int mainSize = style.mobFontSizes[cls], levelSize = style.mobLevelFontSizes[cls];
  bool atBottom = true;
  for (const auto& field : world->fields) {
    if (field->IsDungeon()) continue;
    for (const auto& map : field->maps) {
      if (map->mobText.empty()) continue;
      const WorldViewArea& r = map->area;
      DrawRoundBox(r.left, r.top, r.right - r.left, r.bottom - r.top, style.boxLineColour);
      const int mainY = atBottom ? r.bottom - mainSize - 3 : r.top + 3;
      const int levelY = atBottom ? r.bottom - mainSize - levelSize - 6 : r.top + mainSize + 6;
      atBottom = !atBottom;
      const int mainX = r.left + (r.right - r.left - GetTextWidth(map->mobText, 0, 0, mainSize, false)) / 2;
      TextOut(mainX + 1, mainY + 1, map->mobText, 0, 0, mainSize, style.mobOutlineGdi, false);
      TextOut(mainX - 1, mainY - 1, map->mobText, 0, 0, mainSize, style.mobOutlineGdi, false);
      TextOut(mainX, mainY, map->mobText, 0, 0, mainSize, style.mobFontGdi, false);
      if (map->mobLevelText.empty()) continue;
      const int levelX = r.left + (r.right - r.left - GetTextWidth(map->mobLevelText, 0, 0, levelSize, true)) / 2;
      TextOutWithOutline(levelX, levelY, map->mobLevelText, 0, style.mobLevelFontGdi, style.mobLevelOutlineGdi, 0,
                         levelSize, true);
    }
  }
}

void UITqMapWnd::DrawPartyNameList() {
  m_nameBox.reset();
  if (!m_hoverPartyMark || !m_previewBox) return;
  const WorldViewMark& mark = *m_hoverPartyMark;
  const int lineHeight = GetTextHeight(" ", 0, 0, kNameFontSize, true) + 3;
  int widest = 0;
  for (const std::string& name : mark.names) widest = std::max(widest, GetTextWidth(name, 0, 0, kNameFontSize, true));
  const int count = static_cast<int>(mark.names.size());
  WorldMapBox box{0, m_previewBox->top, widest + 10, lineHeight * count + 7};
  const bool leftOfPreview = m_previewBox->right < mark.mapArea.right;
  box.x = leftOfPreview ? m_previewBox->left - 10 - box.width : m_previewBox->right + 10;
  if (box.x + box.width > m_w)
    box.x = mark.mapArea.left - widest - 20;
  else if (!leftOfPreview)
    box.y += 17;
  if (box.y + box.height > m_h) box.y = m_h - box.height + 10;
  const std::string own = SessionLive() ? SessionStatus().GetCharacterName() : "";
  int i = 0;
  for (const std::string& name : mark.names) {
    TextOutWithOutline(box.x + 5, box.y + 5 + i * lineHeight, name, 0, name == own ? kOwnNameColour : kWhite, 0, 0,
                       kNameFontSize, true);
    ++i;
  }
  DrawRoundBox(box.x, box.y, box.width, box.height, kWhite);
  m_nameBox = std::make_unique<WorldMapBox>(box);
}

void UITqMapWnd::DrawMapPreview() {
  if (!m_hoverMap) return;
  const WorldViewMark& map = *m_hoverMap;
  const uint32_t colour = View().Style().selectGdi;
  if (map.field < WorldViewField::kFirstFieldId) {
    const WorldViewArea& a = map.fieldArea;
    DrawRoundBox(a.left, a.top, a.right - a.left, a.bottom - a.top, colour);
  }
  const WorldViewArea& r = map.mapArea;
  DrawRoundBox(r.left, r.top, r.right - r.left, r.bottom - r.top, colour);
  const WorldMapBox box = ::PreviewBox(r, m_w, m_h);
  m_previewBox = std::make_unique<WorldViewArea>(WorldViewArea{box.x, box.y, box.x + box.width, box.y + box.height, 1});
  ClearDCRect(kColourKey, box.x, box.y, box.x + box.width, box.y + box.height);
  const std::string name = WithoutExtension(map.mapName);
  TextOutWithOutline(box.x + 3, box.y + 115, name, 0, kWhite, kPreviewNameOutline, 0, kNameFontSize, true);
  m_previewTexture = InterfaceTexture(UiPath("map\\" + name + ".bmp"));
  TextOutWithOutline(box.x + 3, box.y + 3, DisplayName(map.mapName), 0, kDisplayNameColour, 0, 0, kNameFontSize, true);
}

void UITqMapWnd::DrawMapLabel(const WorldMapPoint& point, bool skipHovered) {
  if (skipHovered && m_hoverMap && SameRect(point.rect, m_hoverMap->mapArea)) return;
  DrawRoundBox(point.rect.left, point.rect.top, static_cast<int>(point.width), static_cast<int>(point.height), kWhite);
  TextOutWithOutline(point.rect.left + 2, point.rect.top + 5, DisplayName(point.mapName), 0, kDisplayNameColour, 0, 0,
                     kNameFontSize, true);
}

// The stops and destinations shown by the overlay, each once, in name order.
void UITqMapWnd::DrawMapLabels() {
  std::map<std::string, const WorldMapPoint*> labels;
  for (const WorldMapPoint& p : m_serviceInfo.Destinations()) labels.emplace(p.mapName, &p);
  for (const CFlyingShipRouteInfo* route : {&m_airRoute1, &m_airRoute0}) {
    if (!route->Active() || route->Stops().size() < 2) continue;
    for (size_t i = 1; i < route->Stops().size(); ++i) labels.emplace(route->Stops()[i].mapName, &route->Stops()[i]);
  }
  for (const auto& [name, point] : labels) DrawMapLabel(*point, true);
}

void UITqMapWnd::OnDraw() {
  ClearDC(kColourKey);
  DrawDungeonTexts(false);
  const int current = View().GetCurrentIndex();
  const std::string here = CurrentWorldName();
  for (const WorldViewMark& mark : m_partyMarks) {
    if (mark.world != current) continue;
    const WorldViewArea& r = mark.mapArea;
    DrawRoundBox(r.left, r.top, r.right - r.left, r.bottom - r.top, mark.mapName == here ? kOwnMapBox : kPartyMapBox);
  }
  if (m_showDetails) {
    DrawFieldDetails();
    DrawDungeonTexts(true);
  }
  DrawMapPreview();
  DrawPartyNameList();
  DrawMapLabels();
  ClearDCRect(kColourKey, m_holeRect.left, m_holeRect.top, m_holeRect.right, m_holeRect.bottom);
  DrawTitleBar(*this, true, "", m_w);
  FillRect(0, 16, m_w, 2, kTitleLine);
}

// --- Registration ---------------------------------------------------------------------

void RegisterWorldMapWindow(UIWindowMgr& mgr) {
  UIWindowClass cls = ClassOf<UITqMapWnd>(0, 0);
  cls.size = [](int sw, int sh, int* w, int* h) {
    *w = sw;
    *h = sh;
  };
  cls.place = [](int, int, int* x, int* y) { *x = *y = 0; };
  cls.infoFlags = 1 << 3;  // its world list takes choices during playback too
  // The navigation window stays above the map it works with.
  cls.onOpen = [](UIWindowMgr& m, UIWindow&) {
    if (UIWindow* navi = m.GetWindow(kWndNavi)) m.PutOnTop(navi);
  };
  mgr.RegisterWindowClass(kWndWorldMap, std::move(cls));
}
