#pragma once
// The navigation windows: the main window (203) where the player searches,
// picks a result and asks for directions, the route guide beside it (314)
// listing the links of the route, and the road-icon picker (306). They keep
// only their controls and the route-file names; everything they show is the
// navigation manager's state, and every action is one of its operations.
// Registered with the window manager by RegisterNaviWindows. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "ui/window_layout.h"

class UIBitmapButton;
class UIBitmapEditCtrl;
class UICheckBox;
class UIComboBox_BmpWnd;
class UIListBox_NaviSearch;
class UIStaticBitmap;
class UIStaticText;
class UIWindowMgr;
class NaviManager;

// The control ids of the main window.
enum NaviWndControl : int {
  kNaviCtlRoadIcon = 166,
  kNaviCtlRouteFiles = 168,
  kNaviCtlRouteFileLoaded = 167,
  kNaviCtlMaximise = 177,
  kNaviCtlClose = 178,
  kNaviCtlMinimise = 179,
  kNaviCtlService = 190,
  kNaviCtlBack = 261,
  kNaviCtlSearch = 298,
  kNaviCtlResults = 313,
  kNaviCtlHelp = 320,
  kNaviCtlShare = 331,
  kNaviCtlDirections = 407,
  kNaviCtlRoutes = 418,
  kNaviCtlGuide = 419,
  kNaviCtlSearchEdit = 493,
};

// Messages the navigation windows take besides the common ones.
enum NaviWndMsg : int {
  kNaviMsgSetRoadIcon = 40,  // main window: a = icon number 1..8 (from window 306)
  kNaviMsgRefill = 60,       // route guide: rebuild the lines
};

// One frame of a sprite animation on the window's surface: the frame of the
// first action for the time (timingMs is one whole cycle, each frame an equal
// share of it), its layers centred as one picture in the box w x h at (x, y)
// and cut at the box's edges. False when a file, the action or the frame's
// pictures are missing.
bool DrawActMotion(UIWindow& wnd, const std::string& sprName, const std::string& actName, int x, int y, int w, int h,
                   uint32_t timingMs, uint32_t nowMs);

// The main window's saved layout: the rectangle and the wide flag, which
// decides how far right the window may stand (".WIDE", set unless a saved
// value says 0).
class SNavigationWndInfo : public UILayoutRecord {
 public:
  static constexpr int kWideWidth = 272, kNarrowWidth = 228, kMinHeight = 338;
  SNavigationWndInfo();
  void Load(const plat::RegKey& key) override;
  bool Save(plat::RegKey& key) const override;
  // Height at least kMinHeight, width by the wide flag, and the place kept
  // on a screen of sw x sh.
  void Clamp(int sw, int sh);
  // The clamped place of the window's left top corner.
  int ClampX(int x, int sw) const;
  static int ClampY(int y, int sh);

  bool wide = true;
};

class UINavigationV4Wnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 272;
  static constexpr int kHeight = 338;
  static constexpr int kMiniWidth = 134;
  static constexpr int kMiniHeight = 61;
  static constexpr int kMinimisedAlpha = 170;
  static constexpr int kClickAwayAlpha = 153;
  // The map preview: its picture's corner and size in the window.
  static constexpr int kPreviewX = 3;
  static constexpr int kPreviewY = 46;
  static constexpr int kPreviewSize = 266;

  UINavigationV4Wnd();
  ~UINavigationV4Wnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override;
  void OnLBtnUp(int x, int y) override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void RefreshLayout();
  void FillResultList();
  void SelectResultGroup(int group);
  void SelectRoute(int entry);
  void SetRoadIcon(int icon);
  // Puts "<NAVIL>" map, x, y "</NAVIL>" at the caret of the chat input
  // (negative coordinates become 1000).
  void SharePosition(const std::string& mapName, int x, int y);
  // The full form with its lists (after a search or a route file).
  void ShowFullWithLists();

  // The route files (in "Navigationdata" beside the program).
  void OpenRouteFileList();
  bool LoadRouteFile(int index);
  void ClearRouteFiles() { m_routeFiles.clear(); }
  const std::vector<std::string>& RouteFiles() const { return m_routeFiles; }

  // The cell of the previewed map under a window point; false outside the
  // picture or the map.
  static bool PreviewCell(int width, int height, int px, int py, int* cellX, int* cellY);
  // The line of a result group and of a route entry as the lists show them.
  static std::string GroupLine(const NaviManager& navi, const std::vector<int>& group);
  std::string EntryLine(const NaviManager& navi, int index) const;

  UIListBox_NaviSearch* m_results = nullptr;  // children
  UIListBox_NaviSearch* m_routes = nullptr;
  UIBitmapEditCtrl* m_searchEdit = nullptr;
  UIComboBox_BmpWnd* m_category = nullptr;
  UIStaticText* m_resultCount = nullptr;
  UICheckBox* m_service = nullptr;
  UICheckBox* m_minimiseBox = nullptr;
  UIBitmapButton* m_roadIconButton = nullptr;
  UIBitmapButton* m_miniClose = nullptr;
  UIBitmapButton* m_maximise = nullptr;

 private:
  enum class Form { Minimised, Lists, Map };
  void ApplyForm(Form form);
  void Search();
  void ChooseResultGroup(int row);
  void Directions();
  void Back();
  void Share();
  void CloseOrStop();
  void DrawMinimised();
  void DrawPreviewPicture(int x, int y, int size);
  void DrawPathDots(int x, int y, int size);
  void DrawPlayerMark(int x, int y, int size);
  void DrawMapPreviewExtras();
  void DrawResultPanel();

  struct Placed {
    UIWindow* control;
    int x, y;
  };
  std::vector<Placed> m_placed;  // the full form's positions
  std::vector<std::string> m_routeFiles;
  SNavigationWndInfo* m_layout = nullptr;  // owned by the window manager
  uint32_t m_hintEnd = 0;
};

class UINavigationRuideWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 150;
  static constexpr int kHeight = 338;
  static constexpr int kLineBytes = 49;

  UINavigationRuideWnd();
  ~UINavigationRuideWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void Refill();

  UIListBox_NaviSearch* m_list = nullptr;  // child
};

class UINavigationroadiconWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 158;
  static constexpr int kHeight = 102;

  UINavigationroadiconWnd();
  ~UINavigationroadiconWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The icon (1..8) under a window point, or 0.
  static int IconAt(int x, int y);
  // Where the marker stands for an icon number.
  static void MarkerPosition(int icon, int* x, int* y);

  UIStaticBitmap* m_marker = nullptr;  // child
};

void RegisterNaviWindows(UIWindowMgr& mgr);

// The navigation manager's refresh requests (NaviWindowRefresh) to an open
// window: the navigation window relays out, refills or comes back full-size;
// any other window repaints. Nothing when the window is not open.
void RefreshNaviWindow(int windowId, int what);
