#include "navigation/navi_manager.h"

#include <cstdio>
#include <cstdlib>

#include "app/chat_colour.h"
#include "ui/window_ids.h"

namespace {

NaviManager* g_instance = nullptr;

constexpr int kMsgNoMsgFormat = 2315;  // "%s" around a result text
constexpr int kMsgObjectNotFound = 2300;
constexpr int kMsgStepLinkName = 2316;
constexpr int kMsgStepWarpDest = 2317;
constexpr int kMsgStepServiceDest = 2318;
constexpr int kMsgStepSpecial = 2319;
constexpr int kMsgStepWalk = 2320;
constexpr int kMsgArrived = 2309;
constexpr int kArrivalCells = 7;
constexpr size_t kChatLineBytes = 249;

// Message ids of the result codes.
struct CodeText {
  int code, msg;
};
constexpr CodeText kResultTexts[] = {
    {-100, 2294}, {-99, 2295}, {-98, 2296}, {-97, 2297}, {-96, 2298}, {-95, 2299}, {-94, 2300},
    {-93, 2301},  {-92, 2302}, {0, 2303},   {1, 2304},   {2, 2305},   {3, 2306},   {4, 2307},
    {5, 2308},    {6, 2309},   {7, 2310},   {8, 2311},   {9, 2313},   {10, 2312},  {11, 2314},
};

// The message's one "%s" replaced by the argument; a text without one stays.
std::string FormatOne(const std::string& format, const std::string& arg) {
  const size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + arg + format.substr(at + 2);
}

std::string Clip(std::string s, size_t bytes) {
  if (s.size() > bytes) s.resize(bytes);
  return s;
}

NaviMapNode* CurrentMapOfInstance() { return g_instance ? g_instance->GetCurrentMapNode() : nullptr; }

}  // namespace

bool NaviManager::CreateInstance() {
  if (g_instance) return false;
  g_instance = new NaviManager();
  SetNaviScrollMapSource(CurrentMapOfInstance);
  return true;
}

void NaviManager::DestroyInstance() {
  SetNaviScrollMapSource(nullptr);
  delete g_instance;
  g_instance = nullptr;
}

NaviManager* NaviManager::GetInstance() { return g_instance; }

NaviManager::NaviManager() {
  m_pathFinder.SetGrowingPool(true);
  SetGridImages();
  Reset(true);
}

NaviManager::~NaviManager() { Reset(true); }

// --- Host helpers -----------------------------------------------------------------------

std::string NaviManager::Text(int id) const { return m_host.msgText ? m_host.msgText(id) : std::string(); }

void NaviManager::Chat(const std::string& text) const {
  if (m_host.chatLine) m_host.chatLine(Clip(text, kChatLineBytes), kChatLightOrange);
}

void NaviManager::Box(const std::string& text) const {
  if (m_host.messageBox) m_host.messageBox(text);
}

bool NaviManager::WindowOpen(int id) const { return m_host.isWindowOpen && m_host.isWindowOpen(id); }

void NaviManager::MarkWorldMap(int marks) const {
  if (m_host.markWorldMap) m_host.markWorldMap(marks);
}

void NaviManager::RefreshWindow(int what) const {
  if (m_host.refreshWindow && WindowOpen(kWndNavi)) m_host.refreshWindow(kWndNavi, what);
}

bool NaviManager::PlayerCell(int* x, int* y) const {
  *x = *y = 0;
  return m_host.playerCell && m_host.playerCell(x, y);
}

NaviMapNode* NaviManager::FindMapWithAlias(const std::string& name) const {
  if (NaviMapNode* node = m_graph.FindMap(name.c_str())) return node;
  if (!m_host.aliasMapName) return nullptr;
  return m_graph.FindMap(m_host.aliasMapName(name).c_str());
}

NaviMapNode* NaviManager::PlayerMapNode() const {
  return m_host.currentMapName ? FindMapWithAlias(m_host.currentMapName()) : nullptr;
}

// --- Start-up ---------------------------------------------------------------------------

bool NaviManager::LoadData(CLuaBridge* bridge) {
  m_graph.Load(bridge, m_host.errorBox);
  m_currentMap = m_graph.FindMap("prontera");
  return true;
}

// --- Requests ---------------------------------------------------------------------------

bool NaviManager::StartNavigation(const std::string& mapName, int kind, int flags, bool hidden, int x, int y,
                                  int objectValue) {
  if (kind > 4 || mapName.empty()) return false;
  NaviMapNode* node = FindMapWithAlias(mapName);
  if (!node) return false;
  NaviRoutePoint point(kind, nullptr, -1, -1, node->GetName());
  if (kind == kNaviPointNpc || kind == kNaviPointMonster) {
    CNavi_Object* object = kind == kNaviPointNpc ? node->FindNpcAt(x, y) : node->FindMonsterByValue(objectValue);
    if (!object) {
      Chat(FormatOne(Text(kMsgNoMsgFormat), Text(kMsgObjectNotFound)));
      return false;
    }
    point.label = std::string(node->GetName()) + " " + object->GetName();
    point.target = object;
  } else if (kind == kNaviPointPosition || kind == kNaviPointMap) {
    point.target = node;
  } else {
    return false;
  }
  m_destination = point;
  m_origin = point;
  m_requestText = point.label;
  m_hidden = hidden ? 1 : 0;
  m_service.flag1 = flags & 1;
  m_service.flag2 = (flags >> 1) & 1;
  m_service.flag3 = (flags >> 2) & 1;

  const int code = ComputeRoute(x, y);
  ShowResultMsg(code, 1);
  if (code < 0) return false;

  MarkWorldMap(kMarkAll);
  m_panelState = 1;
  if (WindowOpen(kWndNavi)) m_hidden = 0;
  if (!m_hidden) {
    if (WindowOpen(kWndNavi)) {
      RefreshWindow(kNaviRefreshLayout);
    } else if (m_host.makeWindow) {
      m_host.makeWindow(kWndNavi);
    }
  }
  RecordStartForReplay(mapName, kind, flags, hidden, x, y, objectValue);
  return true;
}

bool NaviManager::RequestNavigation(const std::string& text, int category, bool hidden) {
  if (category > 4) return false;
  m_requestText = text;
  m_hidden = hidden ? 1 : 0;
  m_category = category;
  Search();
  if (!hidden) {
    if (!WindowOpen(kWndNavi)) {
      if (m_host.makeWindow) m_host.makeWindow(kWndNavi);
    } else {
      RefreshWindow(kNaviRefreshShowFull);
      MarkWorldMap(kMarkRoutePoints);
    }
    // The results show in front of the window the request came from.
    if (m_host.raiseWindow && WindowOpen(kWndNavi)) m_host.raiseWindow(kWndNavi);
  }
  return true;
}

bool NaviManager::SetOrigin(const std::string& mapName, int x, int y) {
  NaviMapNode* node = m_graph.FindMap(mapName.c_str());
  if (!node) return false;
  RecordOriginForReplay(mapName, x, y);
  m_origin.target = node;
  if (x == 1000) {
    m_origin.kind = kNaviPointMap;
    m_origin.x = m_origin.y = -1;
    m_origin.label = node->GetName();
  } else {
    m_origin.kind = kNaviPointPosition;
    m_origin.x = x;
    m_origin.y = y;
    m_origin.label = std::string(node->GetName()) + " " + std::to_string(x) + "," + std::to_string(y);
  }
  m_panelState = 0;
  m_minimised = 0;
  m_hidden = 0;
  if (m_routeState != kNaviNavigating) m_routeState = kNaviShowing;
  UpdateGuide();
  if (!WindowOpen(kWndNavi) && m_host.makeWindow) m_host.makeWindow(kWndNavi);
  RefreshWindow(kNaviRefreshShowPoint);
  MarkWorldMap(kMarkDestination | kMarkRoutePoints);
  return true;
}

void NaviManager::ClearPreview() {
  m_pictureKind = 0;
  m_picturePath.clear();
  m_markerX = m_markerY = -1;
  m_minimapPoints.clear();
  m_spriteName.clear();
  m_actionName.clear();
}

void NaviManager::Reset(bool full) {
  if (full) {
    m_groups.clear();
    m_selectedGroup = m_selectedEntry = -1;
    m_results.clear();
  }
  m_destination = NaviRoutePoint();
  m_origin = NaviRoutePoint();
  m_routeCost = 0;
  m_path.clear();
  m_finalLeg = 0;
  m_stepIndex = -1;
  m_cellPath.Clear();
  m_cellPathFlag = 0;
  m_ground = nullptr;
  m_routeState = kNaviIdle;
  m_category = 0;
  m_requestText.clear();
  m_service.variant = 0;
  ClearPreview();
  m_labels.clear();
}

void NaviManager::ShowResultMsg(int code, int mode) {
  std::string text = "NoMsg.";
  for (const CodeText& t : kResultTexts)
    if (t.code == code) text = Text(t.msg);
  if (mode == 0 || mode == 1) {
    Chat(FormatOne(Text(kMsgNoMsgFormat), text));
    if (code == kNaviRoute && m_stepIndex >= 0 && m_stepIndex < GetPathLength()) {
      const CNavi_Link* link = m_path[static_cast<size_t>(m_stepIndex)];
      const std::string destName = link->GetDestName();
      switch (link->GetType()) {
        case 201:
          Chat(FormatOne(Text(kMsgStepLinkName), link->GetName()));
          Chat(FormatOne(Text(kMsgStepWarpDest), destName));
          break;
        case 202:
        case 203:
        case 204:
          Chat(FormatOne(Text(kMsgStepLinkName), link->GetName()));
          Chat(FormatOne(Text(kMsgStepServiceDest), destName));
          break;
        case 205:
          Chat(FormatOne(Text(kMsgStepLinkName), link->GetName()));
          Chat(Text(kMsgStepSpecial));
          break;
        default:
          Chat(Text(kMsgStepWalk));
          break;
      }
    }
  }
  if (mode == 0 || mode == 2) Box(text);
}

void NaviManager::OnPlayerMoved(int x, int y) {
  if (m_routeState != kNaviNavigating) return;
  RefreshWindow(kNaviRefreshPaint);
  const auto [tx, ty] = m_graph.GetTargetCell();
  if (m_finalLeg && std::abs(tx - x) <= kArrivalCells && std::abs(ty - y) <= kArrivalCells) Finish();
}

void NaviManager::RefreshAfterMapEnter() {
  if (m_routeState == kNaviShowing) {
    UpdateGuide();
    if (!WindowOpen(kWndNavi) && m_host.makeWindow) m_host.makeWindow(kWndNavi);
  } else if (m_routeState == kNaviNavigating) {
    ShowResultMsg(UpdateRoute(), 1);
    if (!m_hidden && !WindowOpen(kWndNavi) && m_host.makeWindow) m_host.makeWindow(kWndNavi);
  }
}

void NaviManager::OnServiceNotice(int value) {
  if (value != 1 && value != 2) m_service.variant = 0;
}

// --- State for the windows ---------------------------------------------------------------

int NaviManager::FixDestination() {
  if (m_origin.kind >= kNaviPointPosition && m_origin.kind <= kNaviPointMonster && m_origin.target) {
    m_destination = m_origin;
    return 0;
  }
  return m_origin.kind == kNaviPointPathLink ? kNaviStepIsDestination : kNaviUnreachable;
}

void NaviManager::SelectStep(int index) {
  m_origin = m_destination;
  if (index >= 0 && index < GetPathLength()) {
    m_origin.kind = kNaviPointPathLink;
    m_origin.target = m_path[static_cast<size_t>(index)];
  }
  UpdateGuide();
}

void NaviManager::ClearRoute() {
  m_destination = NaviRoutePoint();
  m_finalLeg = 0;
  m_routeCost = 0;
  m_path.clear();
  m_stepIndex = -1;
  m_cellPath.Clear();
  m_cellPathFlag = 0;
  m_ground = nullptr;
  m_minimapPoints.clear();
  m_routeState = kNaviShowing;
}

void NaviManager::ClearOrigin() {
  m_origin = NaviRoutePoint();
  UpdateGuide();
  m_labels.clear();
}

void NaviManager::Finish() {
  Reset(false);
  m_panelState = 0;
  if (!m_hidden) {
    m_routeState = kNaviShowing;
    RefreshWindow(kNaviRefreshLayout);
  }
  const std::string text = Text(kMsgArrived);
  Box(text);
  if (m_host.chatLine) m_host.chatLine(text, kChatLightOrange);
}

CNavi_Link* NaviManager::GetPathNode(int i) const {
  return i >= 0 && i < GetPathLength() ? m_path[static_cast<size_t>(i)] : nullptr;
}

bool NaviManager::IsOriginOnMap(const char* name) const {
  if (!name) return false;
  const NaviMapNode* map = m_origin.MapOf();
  if (!map) return false;
  if (std::string_view(map->GetName()) == name) return true;
  return m_host.aliasMapName && m_host.aliasMapName(name) == map->GetName();
}

NaviMapNode* NaviManager::GetCurrentMapNode() {
  const std::string name = m_host.currentMapName ? m_host.currentMapName() : std::string();
  if (m_currentMap && name == m_currentMap->GetName()) return m_currentMap;
  m_currentMap = m_graph.FindMap(name.c_str());
  return m_currentMap;
}

bool NaviManager::SetRouteState(int state) {
  if (state < kNaviIdle || state > kNaviNavigating) return false;
  m_routeState = state;
  return true;
}
