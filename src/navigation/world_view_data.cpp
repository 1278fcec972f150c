#include "navigation/world_view_data.h"

#include <algorithm>
#include <string>
#include <utility>

#include "3dlib/texture.h"
#include "app/lua_bridge.h"
#include "platform/log.h"
#include "ui/controls/controls_host.h"

namespace {

const char* const kScripts[] = {
    "Lua Files\\worldviewdata\\worldviewdata_Language", "Lua Files\\worldviewdata\\worldviewdata_list",
    "Lua Files\\worldviewdata\\worldviewdata_table",    "Lua Files\\worldviewdata\\worldviewdata_f",
    "Lua Files\\worldviewdata\\worldviewdata_Info",
};

// The interface folder in the service code page, as the files are named.
constexpr const char* kInterfaceFolder = kUiFolder;
constexpr const char* kKindPicturePrefix = "worldview_interface\\wv_Sreach";
constexpr int kNpcFlag = 10000;

// A colour part or an alpha is the low byte of what the script gives.
uint32_t Part(int value) { return static_cast<uint32_t>(value) & 0xFFu; }
uint32_t Rgb0(int r, int g, int b) { return Part(r) << 16 | Part(g) << 8 | Part(b); }
uint32_t Gdi(int r, int g, int b) { return Part(b) << 16 | Part(g) << 8 | Part(r); }
uint32_t Alpha(int a) { return Part(a) << 24; }

int32_t Coordinate(int value) {
  return std::clamp(value, -CWorldViewData::kMaxCoordinate, CWorldViewData::kMaxCoordinate);
}

WorldViewArea MakeArea(int left, int top, int right, int bottom) {
  return {Coordinate(left), Coordinate(top), Coordinate(right), Coordinate(bottom), 0};
}

// "<function> // [<table> ]Line <n> 읽기 실패": the boxes of a failed query,
// in the service code page (949) like every text the boxes show.
std::string ReadFailure(const char* function, const std::string& table, int line) {
  std::string text = std::string(function) + " // ";
  if (!table.empty()) text += table + " ";
  return text + "Line " + std::to_string(line) + " \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0";
}

// Picture coordinates are never negative: adding a half rounds them.
// NOLINTNEXTLINE(bugprone-incorrect-roundings)
int32_t Scaled(int32_t x, float sx) { return static_cast<int32_t>(static_cast<float>(x) * sx + 0.5f); }

void FitArea(WorldViewArea& area, float sx, float sy) {
  area.left = Scaled(area.left, sx);
  area.right = Scaled(area.right, sx);
  area.top = Scaled(area.top, sy) + CWorldViewData::kTitleHeight;
  area.bottom = Scaled(area.bottom, sy) + CWorldViewData::kTitleHeight;
}

}  // namespace

WorldViewMap* WorldViewField::FindMapAt(int x, int y) const {
  for (const auto& map : maps)
    if (map->Contains(x, y)) return map.get();
  return nullptr;
}

WorldViewMap* WorldViewField::FindMapByName(const std::string& name) const {
  for (const auto& map : maps)
    if (map->mapName == name) return map.get();
  return nullptr;
}

bool WorldViewWorld::LoadPicture(const WorldViewHost& host) {
  if (!texture && host.texture) texture = host.texture(kInterfaceFolder + picture);
  if (!texture && !pictureReported) {
    pictureReported = true;
    plat::WriteLog(plat::LogLevel::kWarning, "worldview", "the picture of world \"%s\" is missing: %s", name.c_str(),
                   picture.c_str());
  }
  return texture != nullptr;
}

void WorldViewWorld::Draw(const WorldViewHost& host, int x, int y, int w, int h) {
  if (LoadPicture(host) && host.drawTexture) host.drawTexture(texture, x, y, w, h);
}

void WorldViewWorld::AddMap(int fieldId, const std::string& mapName, std::unique_ptr<WorldViewMap> map) {
  WorldViewField* field = FindFieldById(fieldId);
  if (!field) {
    auto added = std::make_unique<WorldViewField>();
    added->id = fieldId;
    added->area = map->area;
    added->name = mapName;
    added->text = mapName;
    field = added.get();
    fields.push_back(std::move(added));
  }
  field->area.left = std::min(field->area.left, map->area.left);
  field->area.top = std::min(field->area.top, map->area.top);
  field->area.right = std::max(field->area.right, map->area.right);
  field->area.bottom = std::max(field->area.bottom, map->area.bottom);
  field->maps.push_back(std::move(map));
}

WorldViewField* WorldViewWorld::FindFieldById(int id) const {
  for (const auto& field : fields)
    if (field->id == id) return field.get();
  return nullptr;
}

WorldViewMap* WorldViewWorld::FindMapByName(const std::string& name, int* fieldIndex) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (WorldViewMap* map = fields[i]->FindMapByName(name)) {
      if (fieldIndex) *fieldIndex = static_cast<int>(i);
      return map;
    }
  }
  return nullptr;
}

WorldViewMap* WorldViewWorld::FindMapByNameAnyField(const std::string& name) const {
  return FindMapByName(name, nullptr);
}

WorldViewField* WorldViewWorld::FindFieldAt(int* index, int x, int y) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    const WorldViewField& field = *fields[i];
    const bool hit =
        field.IsDungeon() && !field.maps.empty() ? field.maps.front()->Contains(x, y) : field.Contains(x, y);
    if (hit) {
      if (index) *index = static_cast<int>(i);
      return fields[i].get();
    }
  }
  return nullptr;
}

WorldViewField* WorldViewWorld::FindDungeonAt(int* index, int x, int y) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    const WorldViewField& field = *fields[i];
    if (!field.IsDungeon()) continue;
    const bool hit = field.maps.empty() ? field.Contains(x, y) : field.maps.front()->Contains(x, y);
    if (hit) {
      if (index) *index = static_cast<int>(i);
      return fields[i].get();
    }
  }
  return nullptr;
}

WorldViewMap* WorldViewWorld::FindMapAt(int* index, int x, int y) const {
  WorldViewField* field = FindFieldAt(index, x, y);
  return field ? field->FindMapAt(x, y) : nullptr;
}

CWorldViewData::CWorldViewData() {
  m_kindColours.fill(0xEEFFFFFF);
  static const char* const kSuffixes[kKindCount] = {
      "Map.bmp",      "Mob1.bmp",     "Mob2.bmp",     "Mob3.bmp",     "Mob4.bmp", "Mob5.bmp",
      "NoImage.bmp",  "NoImage.bmp",  "NoImage.bmp",  "NoImage.bmp",  "Npc.bmp",  "Npc_Mob1.bmp",
      "Npc_Mob2.bmp", "Npc_Mob3.bmp", "Npc_Mob4.bmp", "Npc_Mob5.bmp",
  };
  for (int k = 0; k < kKindCount; ++k)
    m_kindPictures[static_cast<size_t>(k)] = std::string(kInterfaceFolder) + kKindPicturePrefix + kSuffixes[k];
}

CWorldViewData::~CWorldViewData() = default;

void CWorldViewData::Reset() {
  m_pathMarks.clear();
  m_routeMarks.clear();
  m_target = WorldViewMark{};
  m_currentWorld = 0;
  m_resolutionClass = 0;
  m_fitted = false;
  m_worlds.clear();
  m_style = WorldViewStyle{};
}

void CWorldViewData::ReportError(const std::string& text) const {
  plat::WriteLog(plat::LogLevel::kError, "worldview", "%s", text.c_str());
  if (m_host.errorBox) m_host.errorBox(text);
}

bool CWorldViewData::IsKnownMap(const std::string& mapName) const {
  return !m_host.isKnownMap || m_host.isKnownMap(mapName);
}

void CWorldViewData::Load() {
  CLuaBridge* lua = m_host.lua ? m_host.lua() : nullptr;
  if (!lua) return;
  for (const char* script : kScripts)
    if (!lua->LoadScript(script, true, false)) return;
  ReadTables(lua);
}

void CWorldViewData::ReadTables(CLuaBridge* lua) {
  if (!lua) return;
  ReadWorldList(lua);
  ReadStyle(lua);
}

void CWorldViewData::ReadWorldList(CLuaBridge* lua) {
  for (int i = 1; i <= kMaxLines; ++i) {
    const char* worldName = nullptr;
    const char* mapTable = nullptr;
    const char* fieldTable = nullptr;
    const char* picture = nullptr;
    if (!CallLuaFunction(lua, "queryWorld_List", "d>ssss", i, &worldName, &mapTable, &fieldTable, &picture)) {
      ReportError(ReadFailure("queryWorld_List", "", i));
      return;
    }
    if (!worldName) return;
    WorldViewWorld& world = AddWorld(worldName, picture ? picture : "");
    if (mapTable && mapTable[0]) ReadMapTable(lua, world, mapTable, i);
    if (fieldTable && fieldTable[0]) ReadFieldTable(lua, world, fieldTable, i);
  }
}

void CWorldViewData::ReadMapTable(CLuaBridge* lua, WorldViewWorld& world, const char* table, int listLine) {
  // The table name lives in the Lua state; keep a copy for the messages.
  const std::string tableName = table;
  for (int j = 1; j <= kMaxLines; ++j) {
    int fieldId = 0, left = 0, top = 0, right = 0, bottom = 0;
    const char* mapName = nullptr;
    const char* mobText = nullptr;
    const char* mobLevelText = nullptr;
    if (!CallLuaFunction(lua, "querymaptable_load", "sd>dsddddss", tableName.c_str(), j, &fieldId, &mapName, &left,
                         &top, &right, &bottom, &mobText, &mobLevelText)) {
      ReportError(ReadFailure("querymaptable_load", tableName, listLine));
      return;
    }
    if (!mapName) return;
    if (!IsKnownMap(mapName)) continue;
    auto map = std::make_unique<WorldViewMap>();
    map->area = MakeArea(left, top, right, bottom);
    map->mapName = mapName;
    map->mobText = mobText ? mobText : "";
    map->mobLevelText = mobLevelText ? mobLevelText : "";
    world.AddMap(fieldId, mapName, std::move(map));
  }
}

void CWorldViewData::ReadFieldTable(CLuaBridge* lua, WorldViewWorld& world, const char* table, int listLine) {
  const std::string tableName = table;
  for (int j = 1; j <= kMaxLines; ++j) {
    int fieldId = 0, left = 0, top = 0, right = 0, bottom = 0;
    const char* name = nullptr;
    const char* text = nullptr;
    if (!CallLuaFunction(lua, "queryfieldtable_load", "sd>dddddss", tableName.c_str(), j, &fieldId, &left, &top, &right,
                         &bottom, &name, &text)) {
      ReportError(ReadFailure("queryfieldtable_load", tableName, listLine));
      return;
    }
    if (!name) return;
    if (WorldViewField* field = world.FindFieldById(fieldId)) {
      field->text = text ? text : "";
      field->name = name;
      field->area = MakeArea(left, top, right, bottom);
    }
  }
}

void CWorldViewData::ReadStyle(CLuaBridge* lua) {
  WorldViewStyle& s = m_style;
  int r = 0, g = 0, b = 0, a = 0;
  if (CallLuaFunction(lua, "Get_Worldview_info_Dungeon", ">dddd", &r, &g, &b, &a)) {
    s.dungeonColour = Alpha(a) | Rgb0(r, g, b);
    s.dungeonMarkerColour = Alpha(a) | 0xFFFFFF;
  }
  struct Pair {
    const char* function;
    uint32_t* font;
    uint32_t* outline;
  };
  const Pair pairs[] = {
      {"Get_Worldview_info_Dungeon_FontColor", &s.dungeonFontGdi, &s.dungeonOutlineGdi},
      {"Get_Worldview_info_Mob_Color", &s.mobFontGdi, &s.mobOutlineGdi},
      {"Get_Worldview_info_MobLv_Color", &s.mobLevelFontGdi, &s.mobLevelOutlineGdi},
      {"Get_Worldview_info_Run_fontColor", &s.runFontGdi, &s.runOutlineGdi},
  };
  for (const Pair& p : pairs) {
    int r2 = 0, g2 = 0, b2 = 0;
    if (CallLuaFunction(lua, p.function, ">dddddd", &r, &g, &b, &r2, &g2, &b2)) {
      *p.font = Gdi(r, g, b);
      *p.outline = Gdi(r2, g2, b2);
    }
  }
  struct SizeRow {
    const char* function;
    WorldViewStyle::Sizes* sizes;
  };
  const SizeRow sizeRows[] = {
      {"Get_Worldview_info_Dungeon_FontSize", &s.dungeonFontSizes},
      {"Get_Worldview_info_Mob_font", &s.mobFontSizes},
      {"Get_Worldview_info_MobLv_font", &s.mobLevelFontSizes},
      {"Get_Worldview_info_Run_font", &s.runFontSizes},
  };
  for (const SizeRow& row : sizeRows) {
    WorldViewStyle::Sizes v{};
    if (CallLuaFunction(lua, row.function, ">dddd", &v[0], &v[1], &v[2], &v[3])) *row.sizes = v;
  }
  if (CallLuaFunction(lua, "Get_Worldview_info_Dungeon_SelectColor", ">ddd", &r, &g, &b)) {
    s.selectColour = Rgb0(r, g, b);
    s.selectGdi = Gdi(r, g, b);
  }
  if (CallLuaFunction(lua, "Get_Worldview_info_BoxLine_Color", ">ddd", &r, &g, &b)) s.boxLineColour = Rgb0(r, g, b);
  std::array<int, 7> alphas{};
  if (CallLuaFunction(lua, "Get_Worldview_info_Sreach_Alpha", ">ddddddd", &alphas[0], &alphas[1], &alphas[2],
                      &alphas[3], &alphas[4], &alphas[5], &alphas[6])) {
    const int kinds[] = {0, 1, 2, 3, 4, 5, 10};
    for (size_t i = 0; i < alphas.size(); ++i) m_kindColours[static_cast<size_t>(kinds[i])] = Alpha(alphas[i]);
    for (int k = 0; k < kKindCount; ++k)
      if (CallLuaFunction(lua, "Get_Worldview_info_Sreach_Color", "d>ddd", k, &r, &g, &b))
        m_kindColours[static_cast<size_t>(k)] += Rgb0(r, g, b);
    for (int k = 11; k <= 15; ++k) m_kindColours[static_cast<size_t>(k)] = m_kindColours[static_cast<size_t>(k - 10)];
  }
  if (CallLuaFunction(lua, "Get_Worldview_info_Run", ">dddd", &r, &g, &b, &a)) s.runColour = Alpha(a) | Rgb0(r, g, b);
  if (CallLuaFunction(lua, "Get_Worldview_info_SelectBox_Color", ">dddd", &r, &g, &b, &a))
    s.selectBoxColour = Alpha(a) | Rgb0(r, g, b);
}

void CWorldViewData::Prepare() {
  int width = 640, height = 480;
  if (m_host.screenSize) m_host.screenSize(&width, &height);
  if (width > 1024) {
    m_resolutionClass = 3;
  } else if (width > 800) {
    m_resolutionClass = 2;
  } else if (width > 640) {
    m_resolutionClass = 1;
  }
  for (const auto& world : m_worlds) world->LoadPicture(m_host);
  if (m_fitted) return;
  m_fitted = true;
  FitToScreen();
  if (m_host.fitMapPositions) m_host.fitMapPositions();
}

void CWorldViewData::FitToScreen() {
  int width = 640, height = 480;
  if (m_host.screenSize) m_host.screenSize(&width, &height);
  for (const auto& world : m_worlds) {
    if (!world->texture) continue;
    const uint32_t w = world->texture->GetImageWidth();
    const uint32_t h = world->texture->GetImageHeight();
    if (w == 0 || h == 0) continue;  // an empty picture gives no scale
    const float sx = static_cast<float>(width) / static_cast<float>(w);
    const float sy = static_cast<float>(height - kTitleHeight) / static_cast<float>(h);
    for (const auto& field : world->fields) {
      FitArea(field->area, sx, sy);
      for (const auto& map : field->maps) FitArea(map->area, sx, sy);
    }
  }
}

int CWorldViewData::FindWorldOfCurrentMap() const {
  const std::string current = m_host.currentMapName ? m_host.currentMapName() : std::string();
  if (current.empty()) return 0;
  for (size_t i = 0; i < m_worlds.size(); ++i)
    if (m_worlds[i]->FindMapByNameAnyField(current)) return static_cast<int>(i);
  return 0;
}

int CWorldViewData::SelectWorldOfCurrentMap() {
  m_currentWorld = FindWorldOfCurrentMap();
  return m_currentWorld;
}

WorldViewWorld& CWorldViewData::AddWorld(const std::string& name, const std::string& picture) {
  auto world = std::make_unique<WorldViewWorld>();
  world->name = name;
  world->picture = picture;
  m_worlds.push_back(std::move(world));
  return *m_worlds.back();
}

WorldViewWorld* CWorldViewData::World(int index) const {
  if (index < 0 || index >= static_cast<int>(m_worlds.size())) return nullptr;
  return m_worlds[static_cast<size_t>(index)].get();
}

WorldViewWorld* CWorldViewData::GetCurrent() const { return World(m_currentWorld); }

void CWorldViewData::DrawCurrentWorld(int x, int y, int w, int h) {
  if (m_worlds.empty()) return;
  m_currentWorld = std::clamp(m_currentWorld, 0, static_cast<int>(m_worlds.size()) - 1);
  m_worlds[static_cast<size_t>(m_currentWorld)]->Draw(m_host, x, y, w, h);
}

int CWorldViewData::MarkKind(int value) {
  const int n = value % kNpcFlag;
  int level = 0;
  if (n >= 100) {
    level = 5;
  } else if (n >= 50) {
    level = 4;
  } else if (n >= 20) {
    level = 3;
  } else if (n >= 5) {
    level = 2;
  } else if (n >= 1) {
    level = 1;
  }
  return (value >= kNpcFlag ? 10 : 0) + level;
}

bool CWorldViewData::FindMark(const std::string& mapName, WorldViewMark* mark) const {
  for (size_t w = 0; w < m_worlds.size(); ++w) {
    int fieldIndex = 0;
    const WorldViewMap* map = m_worlds[w]->FindMapByName(mapName, &fieldIndex);
    if (!map || m_worlds[w]->fields[static_cast<size_t>(fieldIndex)]->IsDungeon()) continue;
    mark->world = static_cast<int32_t>(w);
    mark->field = fieldIndex;
    mark->mapName = mapName;
    mark->mapArea = map->area;
    return true;
  }
  return false;
}

void CWorldViewData::ClearTarget() {
  m_target.world = 0;
  m_target.field = 0;
  m_target.mapName.clear();
  const int32_t spare = m_target.mapArea.spare;
  m_target.mapArea = {};
  m_target.mapArea.spare = spare;
  m_target.names.clear();
}

bool CWorldViewData::SetTarget(const char* mapName) {
  ClearTarget();
  if (!mapName) return false;
  WorldViewMark found;
  if (!FindMark(mapName, &found)) return false;
  m_target.world = found.world;
  m_target.field = found.field;
  m_target.mapName = found.mapName;
  m_target.mapArea = found.mapArea;
  return true;
}

bool CWorldViewData::AddPathMark(const char* mapName) {
  if (!mapName) return false;
  if (FindPathMark(mapName)) return true;
  WorldViewMark mark;
  if (!FindMark(mapName, &mark)) return false;
  m_pathMarks.push_back(std::move(mark));
  return true;
}

const WorldViewMark* CWorldViewData::FindPathMark(const std::string& mapName) const {
  for (const WorldViewMark& mark : m_pathMarks)
    if (mark.mapName == mapName) return &mark;
  return nullptr;
}

bool CWorldViewData::IsShown(const WorldViewMark& mark, bool currentWorldOnly) const {
  return !currentWorldOnly || mark.world == m_currentWorld;
}

const WorldViewMark* CWorldViewData::GetPathMark(int index, bool currentWorldOnly) const {
  if (index < 0 || index >= GetPathMarkCount()) return nullptr;
  const WorldViewMark& mark = m_pathMarks[static_cast<size_t>(index)];
  return IsShown(mark, currentWorldOnly) ? &mark : nullptr;
}

const WorldViewArea* CWorldViewData::GetPathMarkArea(int index, bool currentWorldOnly) const {
  const WorldViewMark* mark = GetPathMark(index, currentWorldOnly);
  return mark ? &mark->mapArea : nullptr;
}

bool CWorldViewData::AddRouteMark(const char* mapName, int value) {
  if (!mapName) return false;
  for (WorldViewMark& mark : m_routeMarks) {
    if (mark.mapName != mapName) continue;
    int& b = mark.value;
    if (value == 0) return true;
    if (value == kNpcFlag) {
      if (b < kNpcFlag) b += kNpcFlag;
    } else if (b >= kNpcFlag) {
      if (b - kNpcFlag < value) b = value + kNpcFlag;
    } else if (b < value) {
      b = value;
    }
    return true;
  }
  WorldViewMark mark;
  if (!FindMark(mapName, &mark)) return false;
  mark.value = value;
  m_routeMarks.push_back(std::move(mark));
  return true;
}

const WorldViewMark* CWorldViewData::FindRouteMark(const std::string& mapName) const {
  for (const WorldViewMark& mark : m_routeMarks)
    if (mark.mapName == mapName) return &mark;
  return nullptr;
}

const WorldViewArea* CWorldViewData::GetRouteMarkArea(int* kind, int index, bool currentWorldOnly) const {
  if (index < 0 || index >= GetRouteMarkCount()) return nullptr;
  const WorldViewMark& mark = m_routeMarks[static_cast<size_t>(index)];
  if (!IsShown(mark, currentWorldOnly)) return nullptr;
  if (kind) *kind = MarkKind(mark.value);
  return &mark.mapArea;
}

CWorldViewData& WorldViewData() {
  static CWorldViewData data;
  return data;
}
