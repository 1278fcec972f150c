#pragma once
// UITqMapWnd (window 140): the full-screen world map. The window surface
// carries the texts (dungeon labels, field texts, party names, the preview's
// names, the stop labels) and the boxes; everything that is a picture or
// moves is the overlay's, drawn as screen primitives beneath the surface
// (which stays transparent there) each frame: the world picture, the
// navigation marks of the world view, the party faces, the dungeon marks, the
// boxes under the mouse, the service-teleport arrows with their NPC and the
// airships. Clicks on a dungeon open its floor list; clicks on a map ask the
// navigation for routes there. Main thread only.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "navigation/world_map_layout.h"
#include "navigation/world_map_routes.h"
#include "navigation/world_view_data.h"
#include "ui/frame_wnd.h"

class CTexture;
class UIBitmapButton;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIWindowMgr;
struct SprImg;

// The control ids of the world map.
enum WorldMapControl : int {
  kWorldMapCtlDetails = 169,
  kWorldMapCtlOpenNavi = 177,
  kWorldMapCtlClose = 178,
  kWorldMapCtlSearch = 298,
};

// One screen primitive of the overlay, in the order drawn. Rect and Texture
// take (x0, y0) as the corner and (x1, y1) as the size; Line runs from
// (x0, y0) to (x1, y1) with halfWidth; Quad has its four corners in picture
// order (upper left, upper right, lower left, lower right); Sprite is a quad
// of a sprite frame's picture.
struct WorldMapPrim {
  enum class Kind : uint8_t { Rect, Texture, Line, Quad, Sprite };
  Kind kind = Kind::Rect;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  int halfWidth = 0;
  uint32_t argb = 0xFFFFFFFF;
  std::string picture;  // interface picture path; empty: untextured or texture below
  // How the picture is loaded: black made transparent as well as the colour
  // key, and kept at full size whatever the texture detail setting.
  bool keyFlag = false, fullSize = true;
  CTexture* texture = nullptr;    // used when no picture is named
  const SprImg* image = nullptr;  // Sprite
  const uint32_t* palette = nullptr;
};

class UITqMapWnd : public UIFrameWnd {
 public:
  static constexpr int kPreviewSize = 130;
  static constexpr int kComboHeight = 18;
  static constexpr uint32_t kColourKey = 0xFFFF00FF;
  static constexpr uint32_t kOwnMapBox = 0x23AEE8;
  static constexpr uint32_t kPartyMapBox = 0x7EE2F7;

  UITqMapWnd();
  ~UITqMapWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // The overlay lies beneath the whole window.
  bool GetBackdropRect2(UIRect* rect) override;
  void DrawExtra() override { DrawOverlay(); }

  void BuildPartyMarks();
  void ClearPartyMarks();
  void LayoutSearchBar();
  bool HitTestDungeon(int x, int y);
  // The navigation's marks copied into the world view (each repaints).
  void MarkPathMaps();
  void MarkDestination();
  void MarkRoutePoints();
  void UpdateMapHover(int x, int y);
  void UpdatePartyMarkHover(int x, int y);

  // Builds this frame's overlay (advancing the clock to nowMs) and queues it
  // for the renderer.
  void DrawOverlay();
  void BuildOverlay(uint32_t nowMs, std::vector<WorldMapPrim>& out);
  static void SubmitOverlay(const std::vector<WorldMapPrim>& prims);

  const std::list<WorldViewMark>& PartyMarks() const { return m_partyMarks; }
  // Marks made elsewhere (the frame benchmark's); the hovered one is forgotten.
  void SetPartyMarks(std::list<WorldViewMark> marks) {
    m_hoverPartyMark = nullptr;
    m_partyMarks = std::move(marks);
  }
  const WorldViewMark* HoveredMap() const { return m_hoverMap.get(); }
  const WorldViewMark* HoveredPartyMark() const { return m_hoverPartyMark; }
  const WorldMapBox* NameBox() const { return m_nameBox.get(); }
  const WorldViewArea* PreviewBox() const { return m_previewBox.get(); }
  const std::vector<std::string>& FloorNames() const { return m_floorNames; }
  bool ShowsDetails() const { return m_showDetails != 0; }
  const WorldViewArea& HoleRect() const { return m_holeRect; }
  const COlmirMoveMapServiceInfo& ServiceInfo() const { return m_serviceInfo; }
  const CFlyingShipRouteInfo& AirRoute(int kind) const { return kind == 1 ? m_airRoute1 : m_airRoute0; }

  UIComboBoxDefWnd* m_worldCombo = nullptr;  // children
  UICheckBox* m_detailCheck = nullptr;
  UIBitmapButton* m_searchButton = nullptr;
  UIBitmapButton* m_listButton = nullptr;
  UIEditCtrl* m_searchEdit = nullptr;

 private:
  void DrawDungeonTexts(bool secondText);
  void DrawFieldDetails();
  void DrawPartyNameList();
  void DrawMapPreview();
  // A map's label box and display name on the surface (its dark fill is the
  // overlay's); nothing for the hovered map when skipHovered is set.
  void DrawMapLabel(const WorldMapPoint& point, bool skipHovered);
  void DrawMapLabels();
  void StartNavigationTo(const std::string& worldFileName);
  void AddServiceNpc(uint32_t nowMs, std::vector<WorldMapPrim>& out);
  int ResolutionClass() const;

  std::list<WorldViewMark> m_partyMarks;
  const WorldViewMark* m_hoverPartyMark = nullptr;
  std::unique_ptr<WorldViewMark> m_hoverMap;
  std::unique_ptr<WorldMapBox> m_nameBox;
  std::unique_ptr<WorldViewArea> m_previewBox;
  CTexture* m_previewTexture = nullptr;  // the texture manager's
  uint8_t m_showDetails = 0;
  WorldMapClock m_clock;
  COlmirMoveMapServiceInfo m_serviceInfo;
  CFlyingShipRouteInfo m_airRoute1;
  CFlyingShipRouteInfo m_airRoute0;
  int m_mouseX = 0, m_mouseY = 0;
  std::vector<std::string> m_floorNames;
  int m_floorArea = 0;
  WorldViewArea m_holeRect;
};

// Runs the marks on the open world map (nothing when it is closed): the
// navigation windows and manager call this when their route changes.
enum WorldMapMarks : int {
  kWorldMapMarkDestination = 1,
  kWorldMapMarkRoutePoints = 2,
  kWorldMapMarkPathMaps = 4,
};
void MarkOpenWorldMap(int marks);

void RegisterWorldMapWindow(UIWindowMgr& mgr);
