#pragma once
// CWorldViewData: the big map of the whole game world shown by the world map
// window. One or more world pictures, each divided into fields (areas that
// group several maps; id 100 or above) and dungeons (id below 100, drawn as a
// marker joined to their entrance, the first floor), with every map's
// rectangle on the picture, the monster texts and the drawing style. Loaded
// once from five Lua scripts, fitted to the screen on the first Prepare. It
// also keeps what navigation shows on the pictures: the target, the path
// marks and the route marks. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CLuaBridge;
class CTexture;

// left, top, right, bottom and a spare value (always 0 from the tables).
// Inside means strictly inside on all four sides.
struct WorldViewArea {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t spare = 0;

  bool Contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
  bool operator==(const WorldViewArea&) const = default;
};

struct WorldViewMap {
  WorldViewArea area;
  std::string mapName;  // the map's file name with ".rsw", matched exactly
  std::string mobText;
  std::string mobLevelText;

  bool Contains(int x, int y) const { return area.Contains(x, y); }
};

struct WorldViewField {
  static constexpr int kFirstFieldId = 100;  // below: a dungeon

  std::string name;
  std::string text;
  int32_t id = 0;
  WorldViewArea area;
  std::vector<std::unique_ptr<WorldViewMap>> maps;

  bool IsDungeon() const { return id < kFirstFieldId; }
  bool Contains(int x, int y) const { return area.Contains(x, y); }
  WorldViewMap* FindMapAt(int x, int y) const;
  WorldViewMap* FindMapByName(const std::string& name) const;
};

// What the world view needs from the running program; an unset member gives
// the fall-back named beside it.
struct WorldViewHost {
  // The Lua state the five scripts load into. Unset: none (nothing loads).
  std::function<CLuaBridge*()> lua;
  // Whether the session's map-name table knows the map. Unset: every map.
  std::function<bool(const std::string& mapName)> isKnownMap;
  // A picture through the texture manager. Unset or missing: null.
  std::function<CTexture*(const std::string& path)> texture;
  // Draws a texture stretched over a screen rectangle. Unset: nothing.
  std::function<void(CTexture* texture, int x, int y, int w, int h)> drawTexture;
  // The map the player is on; empty without a running game mode.
  std::function<std::string()> currentMapName;
  // The screen size. Unset: 640 x 480.
  std::function<void(int* width, int* height)> screenSize;
  // A system box captioned "Error". Unset: logged only.
  std::function<void(const std::string& text)> errorBox;
  // Has the session fit its map-position table to the screen (first Prepare).
  std::function<void()> fitMapPositions;
};

struct WorldViewWorld {
  std::string name;
  std::string picture;          // relative to the interface folder
  CTexture* texture = nullptr;  // the texture manager's; not owned
  std::vector<std::unique_ptr<WorldViewField>> fields;
  bool pictureReported = false;  // a missing picture is logged once

  bool LoadPicture(const WorldViewHost& host);
  void Draw(const WorldViewHost& host, int x, int y, int w, int h);
  void AddMap(int fieldId, const std::string& mapName, std::unique_ptr<WorldViewMap> map);
  WorldViewField* FindFieldById(int id) const;
  WorldViewMap* FindMapByName(const std::string& name, int* fieldIndex) const;
  WorldViewMap* FindMapByNameAnyField(const std::string& name) const;
  WorldViewField* FindFieldAt(int* index, int x, int y) const;
  WorldViewField* FindDungeonAt(int* index, int x, int y) const;
  WorldViewMap* FindMapAt(int* index, int x, int y) const;
};

// Colours: ARGB 0xAARRGGBB, RGB0 0x00RRGGBB, and GDI order (red in the low
// byte) where named "Gdi". Font sizes: one per resolution class.
struct WorldViewStyle {
  using Sizes = std::array<int32_t, 4>;
  uint32_t dungeonColour = 0;
  uint32_t dungeonMarkerColour = 0;
  uint32_t dungeonFontGdi = 0xFFFFFFFF;
  uint32_t dungeonOutlineGdi = 0xFF000000;
  Sizes dungeonFontSizes{10, 10, 10, 10};
  uint32_t selectColour = 0xFFFFFFFF;
  uint32_t selectGdi = 0xFFFFFFFF;
  uint32_t mobFontGdi = 0xFFFFFFFF;
  uint32_t mobOutlineGdi = 0xFF000000;
  Sizes mobFontSizes{10, 10, 10, 10};
  uint32_t mobLevelFontGdi = 0xFFFFFFFF;
  uint32_t mobLevelOutlineGdi = 0xFF000000;
  Sizes mobLevelFontSizes{10, 10, 10, 10};
  uint32_t boxLineColour = 0x282828;
  uint32_t runColour = 0;
  uint32_t runFontGdi = 0xFF000000;
  uint32_t runOutlineGdi = 0;
  Sizes runFontSizes{10, 10, 10, 10};
  uint32_t selectBoxColour = 0;
};

// A map shown on a world picture: the target, a path mark, a route mark, or
// one of the world map window's own marks (party members, the hovered map).
struct WorldViewMark {
  int32_t world = 0;
  int32_t field = 0;  // the field's index (the hover mark keeps its id)
  int32_t value = 0;  // route-mark number; 0 for the target and path marks
  WorldViewArea fieldArea;
  std::string mapName;
  WorldViewArea mapArea;
  std::list<std::string> names;
};

class CWorldViewData {
 public:
  static constexpr int kKindCount = 16;
  static constexpr int kMaxLines = 399;    // rows read from the list and each table
  static constexpr int kTitleHeight = 17;  // the window's bar above the picture
  // Table coordinates beyond this are clamped, so that fitting stays in range.
  static constexpr int32_t kMaxCoordinate = 1 << 20;

  CWorldViewData();
  ~CWorldViewData();
  CWorldViewData(const CWorldViewData&) = delete;
  CWorldViewData& operator=(const CWorldViewData&) = delete;

  // Forgets the worlds, the style, the marks and the fit (the host stays).
  void Reset();
  void SetHost(WorldViewHost host) { m_host = std::move(host); }
  const WorldViewHost& Host() const { return m_host; }

  // Loads the five scripts into the host's Lua state, then ReadTables. The
  // first script that fails to load leaves everything at its default.
  void Load();
  // Reads the world list, its map and field tables and the style from the
  // functions the scripts define.
  void ReadTables(CLuaBridge* lua);

  // Sets the resolution class from the screen width, loads every picture
  // and, on the first call only, fits the coordinates to the screen.
  void Prepare();
  int SelectWorldOfCurrentMap();
  int FindWorldOfCurrentMap() const;
  WorldViewWorld* GetCurrent() const;
  int GetCurrentIndex() const { return m_currentWorld; }
  void SetCurrentIndex(int index) { m_currentWorld = index; }
  void DrawCurrentWorld(int x, int y, int w, int h);
  bool IsKnownMap(const std::string& mapName) const;

  // Appends a world (the world list's rows).
  WorldViewWorld& AddWorld(const std::string& name, const std::string& picture);
  const std::vector<std::unique_ptr<WorldViewWorld>>& Worlds() const { return m_worlds; }
  WorldViewWorld* World(int index) const;
  const WorldViewStyle& Style() const { return m_style; }
  int ResolutionClass() const { return m_resolutionClass; }
  uint32_t KindColour(int kind) const { return m_kindColours.at(static_cast<size_t>(kind)); }
  const std::string& KindPicture(int kind) const { return m_kindPictures.at(static_cast<size_t>(kind)); }
  // A route-mark number's kind: 10 for the NPC flag (10000) plus a level 0..5.
  static int MarkKind(int value);

  // --- Marks ---
  void ClearTarget();
  bool SetTarget(const char* mapName);
  const WorldViewMark& Target() const { return m_target; }
  void ClearPathMarks() { m_pathMarks.clear(); }
  bool AddPathMark(const char* mapName);
  const WorldViewMark* FindPathMark(const std::string& mapName) const;
  const WorldViewMark* GetPathMark(int index, bool currentWorldOnly) const;
  const WorldViewArea* GetPathMarkArea(int index, bool currentWorldOnly) const;
  int GetPathMarkCount() const { return static_cast<int>(m_pathMarks.size()); }
  void ClearRouteMarks() { m_routeMarks.clear(); }
  bool AddRouteMark(const char* mapName, int value);
  const WorldViewMark* FindRouteMark(const std::string& mapName) const;
  const WorldViewArea* GetRouteMarkArea(int* kind, int index, bool currentWorldOnly) const;
  int GetRouteMarkCount() const { return static_cast<int>(m_routeMarks.size()); }

 private:
  void ReadWorldList(CLuaBridge* lua);
  void ReadMapTable(CLuaBridge* lua, WorldViewWorld& world, const char* table, int listLine);
  void ReadFieldTable(CLuaBridge* lua, WorldViewWorld& world, const char* table, int listLine);
  void ReadStyle(CLuaBridge* lua);
  void FitToScreen();
  void ReportError(const std::string& text) const;
  // The first world whose first match of the map lies in a field area.
  bool FindMark(const std::string& mapName, WorldViewMark* mark) const;
  bool IsShown(const WorldViewMark& mark, bool currentWorldOnly) const;

  WorldViewHost m_host;
  std::vector<WorldViewMark> m_pathMarks;
  std::vector<WorldViewMark> m_routeMarks;
  WorldViewMark m_target;
  int32_t m_currentWorld = 0;
  int32_t m_resolutionClass = 0;
  bool m_fitted = false;
  std::vector<std::unique_ptr<WorldViewWorld>> m_worlds;
  WorldViewStyle m_style;
  std::array<uint32_t, kKindCount> m_kindColours{};
  std::array<std::string, kKindCount> m_kindPictures;
};

// The program's one world view (made on first use, kept until exit).
CWorldViewData& WorldViewData();
