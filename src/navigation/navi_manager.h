#pragma once
// NaviManager: the one process-wide navigation object. It owns the navigation
// graph, the route state and its own cell path finder, the result list of the
// last search and the guide preview, and holds what the navigation window
// (window 203) shows. Chat and text links, the minimap, the quest panel, the
// chat command and the server's request start routes; the game mode refreshes
// them when a map is entered and saves and restores them for replays; the
// local player reports its moves. Created in the start-up manager chain,
// destroyed in the teardown. Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/path_finder.h"
#include "navigation/navi_graph.h"
#include "navigation/navi_host.h"
#include "navigation/navi_objects.h"

class C3dGround;
class C3dMatrix;
class CLuaBridge;

// Result codes of the route search (shown through ShowResultMsg).
enum NaviResult : int {
  kNaviAtTarget = 11,
  kNaviCellPath = 9,
  kNaviMonsterMapReached = 8,
  kNaviNpcCellPath = 7,
  kNaviMapReached = 6,
  kNaviRoute = 5,
  kNaviRouteByScroll = 4,
  kNaviOnMapWhole = 3,
  kNaviOnMonsterMap = 2,
  kNaviStepIsDestination = -92,
  kNaviUnknownPlayerMap = -93,
  kNaviNoGameMode = -95,
  kNaviNoRoute = -96,
  kNaviUnreachable = -97,
  kNaviNoStartLink = -98,
  kNaviNotOnThisMap = -99,
};

// Route states.
enum NaviRouteState : int { kNaviIdle = 0, kNaviShowing = 1, kNaviNavigating = 2 };

// A line of text beside the guide preview.
struct NaviLabel {
  int32_t key = 0;  // 1 map or position, 2 NPC or monster
  int32_t x = 0, y = 0;
  std::string text;
  uint32_t shadowColour = 0;
  uint32_t colour = 0;
};

class NaviManager {
 public:
  static bool CreateInstance();
  static void DestroyInstance();
  static NaviManager* GetInstance();

  NaviManager();
  ~NaviManager();
  NaviManager(const NaviManager&) = delete;
  NaviManager& operator=(const NaviManager&) = delete;

  void SetHost(NaviHost host) { m_host = std::move(host); }
  const NaviHost& Host() const { return m_host; }
  NaviGraph& Graph() { return m_graph; }

  // --- Start-up and the callers' operations ---
  bool LoadData(CLuaBridge* bridge);
  bool StartNavigation(const std::string& mapName, int kind, int flags, bool hidden, int x, int y, int objectValue);
  bool RequestNavigation(const std::string& text, int category, bool hidden);
  bool SetOrigin(const std::string& mapName, int x, int y);
  void Reset(bool full);
  void ShowResultMsg(int code, int mode);
  void OnPlayerMoved(int x, int y);
  bool UseWorldCells();
  void RefreshAfterMapEnter();
  void DrawRouteMarks(const C3dMatrix& view);
  // Packet 0x096B: the service variant stays only for values 1 and 2.
  void OnServiceNotice(int value);

  // --- Route (search and guidance) ---
  int ComputeRoute(int x, int y);
  int UpdateRoute();
  bool IsAtDestination(int x, int y);
  int TryMapRoute(int x, int y);
  bool PrepareEndEdges(int x, int y);
  bool PrepareStartEdges();
  bool LocatePlayer(NaviMapNode* map, int x, int y);
  bool FindCellPath(int fromX, int fromY, int toX, int toY, bool withMarks);
  struct Fit {
    float scale = 0;
    int offsetX = 0, offsetY = 0;
  };
  static Fit FitScale(int width, int height, int size);

  // --- State for the windows ---
  int FixDestination();
  void SelectStep(int index);
  void ClearRoute();
  void ClearOrigin();
  void Finish();
  NaviRoutePoint GetOrigin() const { return m_origin; }
  NaviRoutePoint GetDestination() const { return m_destination; }
  NaviMapNode* GetTargetNode() const { return m_graph.GetTargetNode(); }
  std::pair<int, int> GetTargetCell() const { return m_graph.GetTargetCell(); }
  CNavi_Link* GetPathNode(int i) const;
  int GetPathLength() const { return static_cast<int>(m_path.size()); }
  int GetStepIndex() const { return m_stepIndex; }
  int GetRouteCost() const { return m_routeCost; }
  bool IsFinalLeg() const { return m_finalLeg != 0; }
  const CPathInfo& CellPath() const { return m_cellPath; }
  bool IsOriginOnMap(const char* name) const;
  NaviMapNode* GetCurrentMapNode();
  bool SetRouteState(int state);
  int GetRouteState() const { return m_routeState; }
  int GetPanelState() const { return m_panelState; }
  bool IsHidden() const { return m_hidden != 0; }
  void SetHidden(bool hidden) { m_hidden = hidden ? 1 : 0; }
  bool IsMinimised() const { return m_minimised != 0; }
  void SetMinimised(bool minimised) { m_minimised = minimised ? 1 : 0; }
  void SetPanelState(int state) { m_panelState = state; }
  void SetServiceFlags(const NaviServiceFlags& flags) { m_service = flags; }
  void SetRequestText(std::string text) { m_requestText = std::move(text); }
  int GetRoadIcon() const { return m_roadIcon; }
  int GetSelectedGroup() const { return m_selectedGroup; }
  int GetSelectedEntry() const { return m_selectedEntry; }
  // The five guide texts as last built (two step lines, the destination
  // line, the two lines of the minimised form).
  const std::string& GuideText(int i) const { return m_guideTexts[static_cast<size_t>(i) % 5]; }
  const NaviServiceFlags& ServiceFlags() const { return m_service; }
  const std::vector<std::pair<int, int>>& MinimapPoints() const { return m_minimapPoints; }
  const std::string& RequestText() const { return m_requestText; }
  int GetSearchCategory() const { return m_category; }
  void SetSearchCategory(int category) { m_category = category; }

  // --- Results and route lists ---
  bool Search();
  void SearchAgain();
  int GroupResults();
  int FinishRouteList();
  int FindGroup(int resultIndex) const;
  int GetGroupEntry(int column) const;
  bool SelectRoute();
  bool SelectRouteEntry(int index);
  void SelectGroup(int group, int entry) {
    m_selectedGroup = group;
    m_selectedEntry = entry;
  }
  NaviRoutePoint GetRouteEntry(int index) const;
  std::string GetRouteEntryMapName(int index, int* order) const;
  int GetRouteCount() const { return static_cast<int>(m_results.size()); }
  void ClearRouteList() { m_results.clear(); }
  bool AddRouteFileLine(const std::vector<std::string>& tokens);
  const std::vector<std::vector<int>>& Groups() const { return m_groups; }
  // "x/y" with both halves present, each read as a number (letters read as
  // 0) within 0 to 500; (-1, -1) otherwise. The chat command and the route
  // files read positions with it.
  static std::pair<int, int> ParseCellPair(const std::string& text);
  static bool ParseFlagTriple(const std::string& text, bool* a, bool* b, bool* c);

  // --- Guide preview and texts ---
  bool UpdateGuide();
  bool BuildGuideLabels();
  int AddLabelLines(int key, int x, int y, const std::string& text);
  void ClearLabels() { m_labels.clear(); }
  const std::vector<NaviLabel>& Labels() const { return m_labels; }
  std::pair<int, int> MapCellToPreview(const std::string& mapName, int x, int y, int size);
  static std::pair<int, int> MapNodeCellToPreview(const NaviMapNode* node, int x, int y, int size);
  std::string MakeStepText1();
  std::string MakeStepText2();
  std::string MakeDestText();
  std::string MakeMiniText1();
  std::string MakeMiniText2();
  bool DestinationText(char* buffer, int size) const;
  std::string GetTargetText() const;
  void SetGridImages();
  void SetRoadIcon(int icon);
  int GetPictureKind() const { return m_pictureKind; }
  const std::string& GetPicturePath() const { return m_picturePath; }
  std::pair<int, int> GetMarker() const { return {m_markerX, m_markerY}; }
  const std::string& GetSpriteName() const { return m_spriteName; }
  const std::string& GetActionName() const { return m_actionName; }
  const std::string& GridImage(int dir) const { return m_gridImages[static_cast<size_t>(dir & 7)]; }

  // --- Records, replay events and the snapshot ---
  static std::vector<uint8_t> WriteObjectRecord(const CNavi_Object* object);
  static std::vector<uint8_t> WriteLinkRecord(const CNavi_Link* link);
  CNavi_Object* ReadObjectRecord(std::span<const uint8_t> bytes) const;
  CNavi_Link* ReadLinkRecord(std::span<const uint8_t> bytes) const;
  static std::vector<uint8_t> WriteRoutePoint(const NaviRoutePoint& point);
  NaviRoutePoint ReadRoutePoint(std::span<const uint8_t> bytes) const;
  std::vector<uint8_t> SerializeRouteList() const;
  bool LoadRouteList(std::span<const uint8_t> bytes);
  std::vector<uint8_t> GetStateSnapshot() const;
  int RestoreStateSnapshot(std::span<const uint8_t> bytes);
  bool SetTargetFromDestination(int x, int y);
  // A played-back 0x08AE navigation event (910, 911, 912); false for any
  // other or a short one.
  bool PlayReplayEvent(std::span<const uint8_t> packet);
  // Pseudo-packet 911 for a route list a window read from a file.
  void RecordRouteListForReplay();

 private:
  void RecordStartForReplay(const std::string& mapName, int kind, int flags, bool hidden, int x, int y,
                            int objectValue);
  void RecordOriginForReplay(const std::string& mapName, int x, int y);
  NaviMapNode* FindMapWithAlias(const std::string& name) const;
  NaviMapNode* PlayerMapNode() const;
  bool PlayerCell(int* x, int* y) const;
  std::string Text(int id) const;
  void Chat(const std::string& text) const;
  void Box(const std::string& text) const;
  bool WindowOpen(int id) const;
  void RefreshWindow(int what) const;
  // The world map's marks (its host member; the bits of NaviHost::markWorldMap).
  static constexpr int kMarkDestination = 1, kMarkRoutePoints = 2, kMarkPathMaps = 4, kMarkAll = 7;
  void MarkWorldMap(int marks) const;
  void ClearPreview();

  NaviHost m_host;
  NaviGraph m_graph;
  CPathFinder m_pathFinder;
  std::vector<NaviRoutePoint> m_results;
  NaviRoutePoint m_origin;
  NaviRoutePoint m_destination;
  int32_t m_routeCost = 0;
  std::vector<CNavi_Link*> m_path;  // not owned
  uint8_t m_finalLeg = 0;
  int32_t m_stepIndex = -1;
  CPathInfo m_cellPath;
  uint8_t m_cellPathFlag = 0;
  std::string m_gridImages[8];
  C3dGround* m_ground = nullptr;
  NaviMapNode* m_currentMap = nullptr;  // cache of GetCurrentMapNode
  uint8_t m_hidden = 0;
  int32_t m_reserved[2] = {-1, -1};
  uint8_t m_minimised = 0;
  int32_t m_routeState = kNaviIdle;
  int32_t m_panelState = 0;
  int32_t m_category = 0;
  std::string m_requestText;
  NaviServiceFlags m_service;
  // The guide preview.
  int32_t m_pictureKind = 0;
  std::string m_picturePath;
  int32_t m_markerX = -1, m_markerY = -1;
  std::string m_spriteName, m_actionName;
  std::vector<std::pair<int, int>> m_minimapPoints;
  std::vector<NaviLabel> m_labels;
  // The result groups and the selection.
  std::vector<std::vector<int>> m_groups;
  int32_t m_selectedGroup = -1;
  int32_t m_selectedEntry = -1;
  int32_t m_roadIcon = 1;
  std::string m_guideTexts[5];
};

// Window 203's refresh requests through the host.
enum NaviWindowRefresh : int {
  kNaviRefreshPaint = 0,
  kNaviRefreshLayout = 1,
  kNaviRefreshResults = 2,
  kNaviRefreshShowFull = 3,
  // A point to show: the window fades back to opaque from now, then relays.
  kNaviRefreshShowPoint = 4,
};
