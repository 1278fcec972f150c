#include "navigation/world_view_data.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "app/lua_bridge.h"
#include "app/lua_bridge_host.h"
#include "navigation/world_map_service_lists.h"
#include "platform/gfx_texture.h"
#include "platform/message_box.h"
#include "ui/controls/controls_host.h"

namespace {

// Two worlds. "Midgard" (list line 1): field 100 with meadow and hill, field
// 101 with two maps and no field row, dungeon 5 holding the cave and (first
// match) "shared.rsw", which field 102 also holds. "Outer" (line 2): its map
// table fails on its fifth row; it also has "shared.rsw" in a field.
constexpr const char* kTables = R"lua(
worlds = {
  {"Midgard", "maps_a", "fields_a", "world_a.bmp"},
  {"Outer", "maps_b", "", "world_b.bmp"},
}
function queryWorld_List(i)
  local w = worlds[i]
  if not w then return nil end
  return w[1], w[2], w[3], w[4]
end
maps = {
  maps_a = {
    {100, "meadow.rsw", 10, 10, 50, 50, "Hoppers", "Lv 1-5"},
    {100, "hill.rsw", 60, 20, 90, 80, "", ""},
    {101, "east.rsw", 200, 200, 220, 230, "", ""},
    {101, "west.rsw", 150, 210, 170, 260, "", ""},
    {5, "cave.rsw", 300, 300, 320, 320, "", ""},
    {5, "shared.rsw", 330, 300, 340, 320, "", ""},
    {102, "shared.rsw", 400, 400, 420, 420, "", ""},
    {100, "unknown.rsw", 0, 0, 5, 5, "", ""},
  },
  maps_b = {
    {100, "port.rsw", 1, 1, 9, 9, "", ""},
    {100, "shared.rsw", 20, 20, 30, 30, "", ""},
    {100, "dock.rsw", 40, 40, 50, 50, "", ""},
    {100, "pier.rsw", 60, 60, 70, 70, "", ""},
  },
}
function querymaptable_load(t, j)
  if t == "maps_b" and j == 5 then error("row five is broken") end
  local r = maps[t][j]
  if not r then return 0, nil end
  return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]
end
fields = { fields_a = { {100, 5, 5, 95, 95, "Meadows", "the green"}, {777, 0, 0, 1, 1, "Nowhere", ""} } }
function queryfieldtable_load(t, j)
  local r = fields[t][j]
  if not r then return 0, 0, 0, 0, 0, nil end
  return r[1], r[2], r[3], r[4], r[5], r[6], r[7]
end
function Get_Worldview_info_Dungeon() return 1, 2, 3, 300 end
function Get_Worldview_info_Mob_Color() return 255, 0, 0, 0, 0, 255 end
function Get_Worldview_info_Run_font() return 11, 12, 13, 14 end
function Get_Worldview_info_Dungeon_SelectColor() return 257, -1, 512 end
function Get_Worldview_info_Sreach_Alpha() return 16, 32, 48, 64, 80, 96, 112 end
function Get_Worldview_info_Sreach_Color(k) return 0, 0, k end
)lua";

class WorldViewDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ClearMessageBoxLog();
    ResetLuaErrorBoxes();
    // The picture's image size as a load sets it (no texels needed).
    picture.Update(0, 0, 1280, 1007, nullptr, false, 0);
    lua.Create();
    ASSERT_TRUE(Run(kTables));
    WorldViewHost host;
    host.isKnownMap = [](const std::string& name) { return name != "unknown.rsw"; };
    host.errorBox = [this](const std::string& text) { errors.push_back(text); };
    host.texture = [this](const std::string& path) -> CTexture* {
      return path == std::string(kUiFolder) + "world_a.bmp" ? &picture : nullptr;
    };
    host.screenSize = [this](int* w, int* h) {
      *w = screenW;
      *h = screenH;
    };
    host.currentMapName = [this] { return currentMap; };
    data.SetHost(host);
    data.ReadTables(&lua);
  }

  bool Run(const std::string& source) {
    return lua.RunBuffer(std::span(reinterpret_cast<const uint8_t*>(source.data()), source.size()), "test", false);
  }
  WorldViewWorld& World(int i) { return *data.Worlds().at(static_cast<size_t>(i)); }

  CLuaBridge lua;
  CTexture picture{1280, 1007, 0, nullptr};  // 1280 x 1007 once SetUp gives it an image
  int screenW = 1280;
  int screenH = 1024;
  std::string currentMap;
  std::vector<std::string> errors;
  CWorldViewData data;
};

TEST_F(WorldViewDataTest, MapRowsMakeFieldsAndFieldRowsRenameThem) {
  ASSERT_EQ(data.Worlds().size(), 2u);
  const WorldViewWorld& midgard = World(0);
  EXPECT_EQ(midgard.name, "Midgard");
  // Field 100 was made by the meadow row, then renamed by the field table.
  const WorldViewField* meadows = midgard.FindFieldById(100);
  ASSERT_NE(meadows, nullptr);
  EXPECT_EQ(meadows->name, "Meadows");
  EXPECT_EQ(meadows->text, "the green");
  EXPECT_EQ(meadows->area, (WorldViewArea{5, 5, 95, 95, 0}));
  ASSERT_EQ(meadows->maps.size(), 2u);
  EXPECT_EQ(meadows->maps[0]->mobText, "Hoppers");
  // Field 101 has no field row: named after its first map, covering both maps.
  const WorldViewField* east = midgard.FindFieldById(101);
  ASSERT_NE(east, nullptr);
  EXPECT_EQ(east->name, "east.rsw");
  EXPECT_EQ(east->text, "east.rsw");
  EXPECT_EQ(east->area, (WorldViewArea{150, 200, 220, 260, 0}));
  // The unknown map is skipped and field row 777 made nothing.
  EXPECT_EQ(midgard.FindMapByNameAnyField("unknown.rsw"), nullptr);
  EXPECT_EQ(midgard.FindFieldById(777), nullptr);
}

TEST_F(WorldViewDataTest, TableErrorNamesTheWorldListLine) {
  ASSERT_EQ(errors.size(), 1u);
  // "읽기 실패" in the service code page, as the box shows its texts.
  EXPECT_EQ(errors[0], "querymaptable_load // maps_b Line 2 \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0");
  // The four rows read before the error stay.
  EXPECT_NE(World(1).FindMapByNameAnyField("pier.rsw"), nullptr);
}

TEST_F(WorldViewDataTest, PointsOnAnEdgeAreOutside) {
  const WorldViewWorld& midgard = World(0);
  struct Case {
    int x, y;
    const char* map;  // null: no map
  };
  const Case cases[] = {
      {30, 30, "meadow.rsw"}, {10, 30, nullptr},      {50, 30, nullptr}, {30, 10, nullptr},
      {30, 50, nullptr},      {11, 11, "meadow.rsw"}, {55, 30, nullptr},  // inside the field, between maps
      {310, 310, "cave.rsw"},                                             // a dungeon is hit on its first floor
      {335, 310, nullptr},                                                // its second floor is not its entrance
  };
  for (const Case& c : cases) {
    int index = -1;
    const WorldViewMap* map = midgard.FindMapAt(&index, c.x, c.y);
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    if (c.map) {
      ASSERT_NE(map, nullptr);
      EXPECT_EQ(map->mapName, c.map);
    } else {
      EXPECT_EQ(map, nullptr);
    }
  }
  int index = -1;
  EXPECT_NE(midgard.FindDungeonAt(&index, 310, 310), nullptr);
  EXPECT_EQ(midgard.FindDungeonAt(&index, 30, 30), nullptr);
}

TEST_F(WorldViewDataTest, PrepareFitsOnceAndUpdatesTheResolutionClass) {
  data.Prepare();
  EXPECT_EQ(data.ResolutionClass(), 3);
  // 1280 x 1007 picture on a 1280 x 1024 screen: x stays, y moves down 17.
  const WorldViewMap* meadow = World(0).FindMapByNameAnyField("meadow.rsw");
  ASSERT_NE(meadow, nullptr);
  EXPECT_EQ(meadow->area, (WorldViewArea{10, 27, 50, 67, 0}));
  // The world without a picture keeps its table coordinates.
  EXPECT_EQ(World(1).FindMapByNameAnyField("port.rsw")->area, (WorldViewArea{1, 1, 9, 9, 0}));

  screenW = 800;
  screenH = 600;
  data.Prepare();
  EXPECT_EQ(data.ResolutionClass(), 1);
  EXPECT_EQ(meadow->area, (WorldViewArea{10, 27, 50, 67, 0}));
}

TEST_F(WorldViewDataTest, ScalesFromThePictureToTheScreen) {
  screenW = 640;
  screenH = 520;  // 503 rows under the bar for 1007 picture rows: about half
  data.Prepare();
  EXPECT_EQ(data.ResolutionClass(), 0);
  const WorldViewMap* hill = World(0).FindMapByNameAnyField("hill.rsw");
  // x: 60 * 0.5 = 30, 90 * 0.5 = 45; y: 20 * 0.4995 + 0.5 = 10 (+17), 80 * 0.4995 + 0.5 = 40 (+17).
  EXPECT_EQ(hill->area, (WorldViewArea{30, 27, 45, 57, 0}));
}

TEST_F(WorldViewDataTest, StyleValuesAndKindColours) {
  const WorldViewStyle& s = data.Style();
  // Alpha and colour parts keep their low byte: alpha 300 gives 0x2C, the
  // parts 257, -1 and 512 give 0x01, 0xFF and 0x00.
  EXPECT_EQ(s.dungeonColour, 0x2C010203u);
  EXPECT_EQ(s.dungeonMarkerColour, 0x2CFFFFFFu);
  EXPECT_EQ(s.selectColour, 0x01FF00u);
  EXPECT_EQ(s.selectGdi, 0x00FF01u);
  EXPECT_EQ(s.mobFontGdi, 0x0000FFu);
  EXPECT_EQ(s.mobOutlineGdi, 0xFF0000u);
  EXPECT_EQ(s.runFontSizes, (WorldViewStyle::Sizes{11, 12, 13, 14}));
  // Functions the scripts do not define keep their defaults.
  EXPECT_EQ(s.boxLineColour, 0x282828u);
  EXPECT_EQ(s.dungeonFontSizes, (WorldViewStyle::Sizes{10, 10, 10, 10}));
  EXPECT_EQ(data.KindColour(0), 0x10000000u);
  EXPECT_EQ(data.KindColour(5), 0x60000005u);
  EXPECT_EQ(data.KindColour(10), 0x7000000Au);
  EXPECT_EQ(data.KindColour(13), data.KindColour(3));
  EXPECT_EQ(data.KindPicture(12), std::string(kUiFolder) + "worldview_interface\\wv_SreachNpc_Mob2.bmp");
}

TEST_F(WorldViewDataTest, CurrentWorldFollowsThePlayersMap) {
  currentMap = "pier.rsw";
  EXPECT_EQ(data.SelectWorldOfCurrentMap(), 1);
  currentMap = "cave.rsw";  // dungeons count here
  EXPECT_EQ(data.SelectWorldOfCurrentMap(), 0);
  currentMap = "";
  data.SetCurrentIndex(1);
  EXPECT_EQ(data.SelectWorldOfCurrentMap(), 0);
  data.SetCurrentIndex(7);
  EXPECT_EQ(data.GetCurrent(), nullptr);
  data.DrawCurrentWorld(0, 17, 100, 100);
  EXPECT_EQ(data.GetCurrentIndex(), 1);
}

TEST(WorldViewDataLoad, EmptyWithoutScripts) {
  CWorldViewData data;
  data.Load();  // no Lua state at all
  data.ReadTables(nullptr);
  EXPECT_TRUE(data.Worlds().empty());
  EXPECT_EQ(data.GetCurrent(), nullptr);
  data.DrawCurrentWorld(0, 0, 10, 10);
  EXPECT_FALSE(data.SetTarget("meadow.rsw"));
}

TEST_F(WorldViewDataTest, PathMarksAreKeptOnceAndFilteredByWorld) {
  EXPECT_TRUE(data.AddPathMark("meadow.rsw"));
  EXPECT_TRUE(data.AddPathMark("meadow.rsw"));
  EXPECT_TRUE(data.AddPathMark("pier.rsw"));
  EXPECT_FALSE(data.AddPathMark("cave.rsw"));  // only in a dungeon
  EXPECT_FALSE(data.AddPathMark("nowhere.rsw"));
  EXPECT_FALSE(data.AddPathMark(nullptr));
  ASSERT_EQ(data.GetPathMarkCount(), 2);
  EXPECT_NE(data.GetPathMark(1, false), nullptr);
  EXPECT_EQ(data.GetPathMark(1, true), nullptr);  // pier is in the other world
  EXPECT_EQ(data.GetPathMark(2, false), nullptr);
  EXPECT_EQ(data.GetPathMark(-1, false), nullptr);
  EXPECT_EQ(*data.GetPathMarkArea(0, true), (WorldViewArea{10, 10, 50, 50, 0}));
  // "shared.rsw": Midgard's first match is in a dungeon, so Outer takes it.
  EXPECT_TRUE(data.AddPathMark("shared.rsw"));
  EXPECT_EQ(data.FindPathMark("shared.rsw")->world, 1);
  data.ClearPathMarks();
  EXPECT_EQ(data.GetPathMarkCount(), 0);
}

TEST_F(WorldViewDataTest, RouteMarkValuesMerge) {
  struct Step {
    int value;
    int merged;
    int kind;
  };
  const Step steps[] = {{0, 0, 0}, {7, 7, 2}, {10000, 10007, 12}, {3, 10007, 12}, {60, 10060, 14}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    EXPECT_TRUE(data.AddRouteMark("hill.rsw", s.value));
    ASSERT_EQ(data.GetRouteMarkCount(), 1);
    EXPECT_EQ(data.FindRouteMark("hill.rsw")->value, s.merged);
    int kind = -1;
    ASSERT_NE(data.GetRouteMarkArea(&kind, 0, true), nullptr);
    EXPECT_EQ(kind, s.kind);
  }
  EXPECT_FALSE(data.AddRouteMark("cave.rsw", 5));
  EXPECT_FALSE(data.AddRouteMark(nullptr, 5));
  data.ClearRouteMarks();
  EXPECT_EQ(data.GetRouteMarkCount(), 0);
}

TEST(WorldViewDataKinds, FromMarkValues) {
  const std::pair<int, int> cases[] = {{100, 5}, {99, 4},     {50, 4},     {49, 3},     {20, 3},
                                       {19, 2},  {5, 2},      {4, 1},      {1, 1},      {0, 0},
                                       {-3, 0},  {10000, 10}, {10050, 14}, {10001, 11}, {20100, 15}};
  for (const auto& [value, kind] : cases) EXPECT_EQ(CWorldViewData::MarkKind(value), kind) << value;
}

TEST_F(WorldViewDataTest, TargetOnADungeonOnlyMapIsCleared) {
  ASSERT_TRUE(data.SetTarget("hill.rsw"));
  EXPECT_EQ(data.Target().mapName, "hill.rsw");
  EXPECT_EQ(data.Target().field, 0);
  EXPECT_EQ(data.Target().mapArea, (WorldViewArea{60, 20, 90, 80, 0}));
  EXPECT_FALSE(data.SetTarget("cave.rsw"));
  EXPECT_EQ(data.Target().mapName, "");
  EXPECT_EQ(data.Target().mapArea, WorldViewArea{});
  ASSERT_TRUE(data.SetTarget("west.rsw"));
  EXPECT_EQ(data.Target().field, 1);
  EXPECT_FALSE(data.SetTarget(nullptr));
  EXPECT_EQ(data.Target().mapName, "");
}

// The two script functions fill the service lists through the bridge's host.
class WorldMapServiceListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ClearMessageBoxLog();
    ResetLuaErrorBoxes();
    ServiceLists() = WorldMapServiceLists{};
    LuaBridgeHost host;
    host.addServiceMapText = AddServiceMapDestination;
    host.addMiniMapPosException = SetServiceMiniMapOffset;
    SetLuaBridgeHost(host);
    lua.Create();
  }
  void TearDown() override {
    SetLuaBridgeHost(LuaBridgeHost{});
    ServiceLists() = WorldMapServiceLists{};
  }
  bool Run(const std::string& source) {
    return lua.RunBuffer(std::span(reinterpret_cast<const uint8_t*>(source.data()), source.size()), "test", false);
  }
  CLuaBridge lua;
};

TEST_F(WorldMapServiceListsTest, ScriptsFillTheLists) {
  ASSERT_TRUE(Run(R"lua(
    AddItmeToolmirServiceMapList("town.rsw", "izlude.rsw")
    AddItmeToolmirServiceMapList("town.rsw", "yuno.rsw")
    AddItmeToolmirServiceMapList("town.rsw", "izlude.rsw")
    AddItmeToExceptionMiniMapPosList("town", 10.9, -3.7)
    AddItmeToExceptionMiniMapPosList("port", 1, 2)
    AddItmeToExceptionMiniMapPosList("port", 5, 6)
  )lua"));
  const WorldMapServiceLists& lists = ServiceLists();
  EXPECT_EQ(lists.destinations.at("town.rsw"), (std::vector<std::string>{"izlude.rsw", "yuno.rsw", "izlude.rsw"}));
  EXPECT_TRUE(lists.HasServiceMap("town.rsw"));
  EXPECT_FALSE(lists.HasServiceMap("town"));
  EXPECT_EQ(lists.miniMapOffsets.at("town"), std::make_pair(10.0f, -3.0f));
  EXPECT_EQ(lists.miniMapOffsets.at("port"), std::make_pair(5.0f, 6.0f));
}

TEST_F(WorldMapServiceListsTest, WrongArgumentsRaiseAScriptError) {
  for (const char* call :
       {"AddItmeToolmirServiceMapList('a')", "AddItmeToolmirServiceMapList({}, 'b')",
        "AddItmeToExceptionMiniMapPosList('a', 'x', 1)", "AddItmeToExceptionMiniMapPosList('a', 1)"}) {
    EXPECT_FALSE(Run(call)) << call;
  }
  EXPECT_TRUE(ServiceLists().destinations.empty());
  EXPECT_TRUE(ServiceLists().miniMapOffsets.empty());
}

}  // namespace
