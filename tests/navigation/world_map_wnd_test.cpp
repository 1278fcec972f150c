// The world map window on the windows' bench: its party marks and boxes, the
// dungeon floor list, clicks that start navigation and the marks they leave,
// the search box, and the overlay's routes, arrows and clock.

#include "navigation/world_map_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "navi_window_world.h"
#include "navigation/navi_manager.h"
#include "navigation/navi_windows.h"
#include "navigation/world_map_service_lists.h"
#include "navigation/world_view_data.h"
#include "platform/clock.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows_fixture.h"

namespace {

using Prim = WorldMapPrim;

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> Names(const std::vector<WorldMapPoint>& points) {
  std::vector<std::string> out;
  for (const WorldMapPoint& p : points) out.push_back(p.mapName);
  return out;
}

CPartyMemberRecord Member(int id, const char* name, const char* map, int offline = 0) {
  CPartyMemberRecord r;
  r.m_valid = 1;
  r.m_accountId = id;
  r.m_name = name;
  r.m_mapName = map;
  r.m_offline = offline;
  return r;
}

// The bench's 800 x 600 screen. World 0: the meadow and the hillside in one
// field, a dungeon of 12 floors whose entrance lies near the lower right
// corner; world 1: the harbour. The player stands on the meadow.
class WorldMapWindow : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    navi = navitest::MakeWindowWorld(*mgr);
    ASSERT_NE(navi, nullptr);
    NaviMapNode* meadow = navi->AddMap("meadow", 48, 48, 5001, "Green Meadow");
    NaviMapNode* hillside = navi->AddMap("hillside", 24, 24, 5001, "Windy Hillside");
    navi->AddLink(meadow, 44, 24, hillside, 4, 12, 200, 1, "Hillside Path");
    navi->PlaceAt("meadow", 24, 24);

    CWorldViewData& view = WorldViewData();
    view.Reset();
    WorldViewHost host;
    host.currentMapName = [this] { return std::string(game.m_mapName); };
    view.SetHost(host);
    WorldViewWorld& world = view.AddWorld("Tolvaren", "");
    AddMap(world, 100, "meadow.rsw", {100, 100, 200, 200, 0});
    AddMap(world, 100, "hillside.rsw", {300, 100, 400, 200, 0});
    world.FindFieldById(100)->area = {90, 90, 410, 210, 0};
    for (int i = 0; i < 12; ++i) {
      const std::string name = "cave" + std::to_string(i) + ".rsw";
      AddMap(world, 5, name, {760 + i, 560, 780 + i, 580, 0});
      world.FindFieldById(5)->maps.back()->mobText = "Floor " + std::to_string(i + 1);
    }
    world.FindFieldById(5)->area = {700, 500, 720, 520, 0};
    AddMap(view.AddWorld("Coast", ""), 100, "harbour.rsw", {100, 300, 200, 400, 0});
    std::snprintf(game.m_mapName, sizeof game.m_mapName, "meadow.rsw");
    char name[64] = "Me";
    SessionStatus().SetCharacterName(name);
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    SessionSocial().ClearParty();
    ServiceLists().destinations.clear();
    WorldViewData().Reset();
    WorldViewData().SetHost(WorldViewHost{});
    navi.reset();
    NaviManager::DestroyInstance();
    WindowsTest::TearDown();
  }
  static void AddMap(WorldViewWorld& world, int field, const std::string& name, WorldViewArea area) {
    auto map = std::make_unique<WorldViewMap>();
    map->mapName = name;
    map->area = area;
    world.AddMap(field, name, std::move(map));
  }
  UITqMapWnd* Open() { return Make<UITqMapWnd>(kWndWorldMap); }
  std::vector<Prim> Overlay(UITqMapWnd* wnd, uint32_t now) {
    std::vector<Prim> prims;
    wnd->BuildOverlay(now, prims);
    return prims;
  }
  static std::vector<Prim> Pictures(const std::vector<Prim>& prims, const std::string& ending) {
    std::vector<Prim> out;
    std::copy_if(prims.begin(), prims.end(), std::back_inserter(out),
                 [&](const Prim& p) { return EndsWith(p.picture, ending); });
    return out;
  }
  uint32_t SurfaceAt(UITqMapWnd* wnd, int x, int y) {
    wnd->Draw(true);
    return wnd->m_surface->GetPixel(x, y) & 0xFFFFFF;
  }

  std::unique_ptr<navitest::World> navi;
};

TEST_F(WorldMapWindow, OpensFullScreenOnTheWorldOfThePlayersMapWithOwnMapMarked) {
  std::snprintf(game.m_mapName, sizeof game.m_mapName, "harbour.rsw");
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_w, 800);
  EXPECT_EQ(wnd->m_h, 600);
  EXPECT_EQ(WorldViewData().GetCurrentIndex(), 1);
  // Without a party: one mark, the player's own, with the face of the own map.
  ASSERT_EQ(wnd->PartyMarks().size(), 1u);
  EXPECT_EQ(wnd->PartyMarks().front().names, (std::list<std::string>{"Me"}));
  EXPECT_EQ(Pictures(Overlay(wnd, 0), "wv_face1.bmp").size(), 1u);
  EXPECT_EQ(SurfaceAt(wnd, 150, 300), GdiToArgb(UITqMapWnd::kOwnMapBox) & 0xFFFFFF);
  // The navigation window is closed: the map's own search bar is shown.
  EXPECT_EQ(wnd->m_searchEdit->m_x, 131);
}

TEST_F(WorldMapWindow, PartyMembersOnOneMapShareAMarkInPartyOrder) {
  SessionSocial().UpdatePartyMember(Member(1, "Ann", "hillside.rsw"));
  SessionSocial().UpdatePartyMember(Member(2, "Me", "meadow.rsw"));
  SessionSocial().UpdatePartyMember(Member(3, "Bo", "hillside.rsw"));
  SessionSocial().UpdatePartyMember(Member(4, "Cy", "hillside.rsw", 1));
  SessionSocial().UpdatePartyMember(Member(5, "Di", "nowhere.rsw"));
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->PartyMarks().size(), 2u);
  EXPECT_EQ(wnd->PartyMarks().front().mapName, "hillside.rsw");
  EXPECT_EQ(wnd->PartyMarks().front().names, (std::list<std::string>{"Ann", "Bo"}));
  const std::vector<Prim> prims = Overlay(wnd, 0);
  EXPECT_EQ(Pictures(prims, "wv_face.bmp").size(), 1u);
  EXPECT_EQ(Pictures(prims, "wv_face1.bmp").size(), 1u);
  EXPECT_EQ(SurfaceAt(wnd, 350, 100), GdiToArgb(UITqMapWnd::kPartyMapBox) & 0xFFFFFF);

  // The party window's refresh rebuilds the marks.
  SessionSocial().ClearParty();
  wnd->SendMsg(nullptr, kMsgRefresh);
  ASSERT_EQ(wnd->PartyMarks().size(), 1u);
  EXPECT_EQ(wnd->PartyMarks().front().mapName, "meadow.rsw");

  // Hovering the mark lists its names beside the preview.
  SessionSocial().UpdatePartyMember(Member(1, "Ann", "hillside.rsw"));
  wnd->SendMsg(nullptr, kMsgRefresh);
  Frame(350, 150);
  ASSERT_NE(wnd->HoveredPartyMark(), nullptr);
  ASSERT_NE(wnd->HoveredMap(), nullptr);
  wnd->Draw(true);
  ASSERT_NE(wnd->PreviewBox(), nullptr);
  ASSERT_NE(wnd->NameBox(), nullptr);
  EXPECT_EQ(wnd->PreviewBox()->left, 410);
  EXPECT_EQ(wnd->NameBox()->x, 410 + UITqMapWnd::kPreviewSize + 10);
}

TEST_F(WorldMapWindow, ADungeonOfManyFloorsGivesAListMovedInsideTheWindow) {
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Click(770, 570);
  EXPECT_EQ(wnd->FloorNames().size(), 12u);
  EXPECT_EQ(wnd->FloorNames().front(), "Floor 1");
  UIWindow* list = mgr->GetWindow(kWndComboDrop);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_h, 160);
  EXPECT_LE(list->m_x + list->m_w, 800);
  EXPECT_EQ(list->m_y, 600 - 160);

  // Picking a floor asks for routes to that floor's map.
  wnd->SendMsg(nullptr, kMsgComboChoice, 2);
  EXPECT_EQ(navi->manager.RequestText(), "cave2");
  // An index beyond the floors does nothing.
  navi->manager.SetRequestText("");
  wnd->SendMsg(nullptr, kMsgComboChoice, 12);
  EXPECT_EQ(navi->manager.RequestText(), "");
}

TEST_F(WorldMapWindow, TheDungeonMarksKeepTheirPicturesFullSizeWhileTheFacesFollowTheQuality) {
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const std::vector<Prim> prims = Overlay(wnd, 0);
  const struct {
    const char* picture;
    bool fullSize;
  } cases[] = {{"wv_dunPos.bmp", true}, {"wv_dunSelect.bmp", true}, {"wv_face1.bmp", false}};
  for (const auto& c : cases) {
    const std::vector<Prim> found = Pictures(prims, c.picture);
    ASSERT_FALSE(found.empty()) << c.picture;
    for (const Prim& p : found) EXPECT_EQ(p.fullSize, c.fullSize) << c.picture;
  }
}

TEST_F(WorldMapWindow, AClickOnNothingDoesNothing) {
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Click(600, 300);
  EXPECT_FALSE(IsOpen(kWndComboDrop));
  EXPECT_FALSE(IsOpen(kWndNavi));
  EXPECT_EQ(navi->manager.GetRouteCount(), 0);
}

TEST_F(WorldMapWindow, AClickOnAMapListsItsRoutesAndDirectionsJoinThePathMaps) {
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Click(350, 150);
  auto* naviWnd = dynamic_cast<UINavigationV4Wnd*>(mgr->GetWindow(kWndNavi));
  ASSERT_NE(naviWnd, nullptr);
  EXPECT_EQ(navi->manager.RequestText(), "hillside");
  ASSERT_NE(WorldViewData().FindRouteMark("hillside.rsw"), nullptr);
  // With the navigation window open the map's own search bar goes away.
  EXPECT_EQ(wnd->m_searchEdit->m_x, -100);
  EXPECT_EQ(WorldViewData().GetPathMarkCount(), 0);

  naviWnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlDirections);
  ASSERT_EQ(navi->manager.GetRouteState(), kNaviNavigating);
  std::vector<std::string> path;
  for (int i = 0; i < WorldViewData().GetPathMarkCount(); ++i)
    path.push_back(WorldViewData().GetPathMark(i, false)->mapName);
  // The path's map, then the destination's.
  EXPECT_EQ(path, (std::vector<std::string>{"meadow.rsw", "hillside.rsw"}));
  const std::vector<Prim> lines = Pictures(Overlay(wnd, 0), "wv_Airf2.bmp");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x0, 150);
  EXPECT_EQ(lines[0].y0, 150);
  EXPECT_EQ(lines[0].x1, 350);
  EXPECT_EQ(lines[0].y1, 150);
  EXPECT_FALSE(lines[0].fullSize);  // the marks follow the texture detail setting

  // In the other view modes the path marks stay empty.
  for (int state : {kNaviIdle, kNaviShowing}) {
    navi->manager.SetRouteState(state);
    wnd->MarkPathMaps();
    EXPECT_EQ(WorldViewData().GetPathMarkCount(), 0) << state;
  }
}

// Minimising or closing the navigation window gives the world map its own
// search bar back; stopping a followed route takes its maps off the map.
TEST_F(WorldMapWindow, TheNavigationWindowHandsTheSearchBackToTheMap) {
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Click(350, 150);
  auto* naviWnd = dynamic_cast<UINavigationV4Wnd*>(mgr->GetWindow(kWndNavi));
  ASSERT_NE(naviWnd, nullptr);
  ASSERT_EQ(wnd->m_searchEdit->m_x, -100);
  naviWnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlMinimise);
  EXPECT_EQ(wnd->m_searchEdit->m_x, 131);
  EXPECT_TRUE(navi->manager.IsHidden());
  EXPECT_FALSE(naviWnd->m_show);

  wnd->SendMsg(nullptr, kMsgButtonClick, kWorldMapCtlOpenNavi);
  ASSERT_EQ(wnd->m_searchEdit->m_x, -100);
  naviWnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlDirections);
  ASSERT_EQ(navi->manager.GetRouteState(), kNaviNavigating);
  ASSERT_GT(WorldViewData().GetPathMarkCount(), 0);
  naviWnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlClose);  // the box answers yes
  EXPECT_EQ(navi->manager.GetRouteState(), kNaviShowing);
  EXPECT_EQ(WorldViewData().GetPathMarkCount(), 0);

  naviWnd->SendMsg(nullptr, kMsgButtonClick, kNaviCtlClose);
  EXPECT_FALSE(IsOpen(kWndNavi));
  EXPECT_EQ(wnd->m_searchEdit->m_x, 131);
}

TEST_F(WorldMapWindow, EnterSearchesTypedTextAndOtherwiseFallsThroughToTheDefaultButton) {
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->m_defPushId = kWorldMapCtlDetails;
  wnd->m_searchEdit->SetText("");
  wnd->SendMsg(wnd->m_searchEdit, kMsgEnter);
  EXPECT_TRUE(wnd->ShowsDetails());
  EXPECT_EQ(navi->manager.GetRouteCount(), 0);

  wnd->m_searchEdit->SetText("hillside");
  wnd->SendMsg(wnd->m_searchEdit, kMsgEnter);
  EXPECT_TRUE(wnd->ShowsDetails());
  // A silent search: the routes are marked, the navigation window stays shut.
  EXPECT_NE(WorldViewData().FindRouteMark("hillside.rsw"), nullptr);
  EXPECT_FALSE(IsOpen(kWndNavi));
}

// The map's search box looks for maps: an NPC of the same name elsewhere
// neither joins the results nor marks its map.
TEST_F(WorldMapWindow, TheSearchBoxFindsMapsOnly) {
  navi->AddNpc(navi->manager.Graph().FindMap("meadow"), "hillside", 10, 10);
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->m_searchEdit->SetText("hillside");
  wnd->SendMsg(nullptr, kMsgButtonClick, kWorldMapCtlSearch);
  EXPECT_EQ(navi->manager.GetSearchCategory(), 1);
  EXPECT_NE(WorldViewData().FindRouteMark("hillside.rsw"), nullptr);
  EXPECT_EQ(WorldViewData().FindRouteMark("meadow.rsw"), nullptr);
}

TEST_F(WorldMapWindow, TheWorldComboChoosesTheShownWorld) {
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(WorldViewData().GetCurrentIndex(), 0);
  wnd->SendMsg(wnd->m_worldCombo, kMsgComboChoice, 1);
  EXPECT_EQ(WorldViewData().GetCurrentIndex(), 1);
  // The own mark lies in the other world: no face.
  EXPECT_TRUE(Pictures(Overlay(wnd, 0), "wv_face1.bmp").empty());
}

// The airship towns and a service map in world 0.
class WorldMapOverlay : public WorldMapWindow {
 protected:
  void SetUp() override {
    WorldMapWindow::SetUp();
    WorldViewWorld& world = *WorldViewData().World(0);
    int left = 20;
    for (const char* name : {"yuno.rsw", "einbroch.rsw", "ra_fild12.rsw", "izlude.rsw", "alberta.rsw"}) {
      AddMap(world, 101, name, {left, 300, left + 60, 360, 0});
      left += 120;
    }
    world.FindFieldById(101)->area = {10, 290, 700, 370, 0};
  }
};

TEST_F(WorldMapOverlay, HoveringYunoStartsBothAirshipsWithNoStepOnTheFirstFrame) {
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Frame(50, 330);
  ASSERT_NE(wnd->HoveredMap(), nullptr);
  // The frame above drew the overlay once: this one is no step later.
  const uint32_t now = plat::GetTickMs();
  std::vector<Prim> prims = Overlay(wnd, now);
  const CFlyingShipRouteInfo& one = wnd->AirRoute(1);
  const CFlyingShipRouteInfo& zero = wnd->AirRoute(0);
  ASSERT_GE(one.Stops().size(), 2u);
  EXPECT_EQ(Names(one.Stops())[1], "einbroch.rsw");
  EXPECT_EQ(Names(zero.Stops()), (std::vector<std::string>{"yuno.rsw", "ra_fild12.rsw", "izlude.rsw", "yuno.rsw"}));
  EXPECT_TRUE(one.Active());
  EXPECT_TRUE(zero.Active());
  EXPECT_EQ(one.LegFraction(), 0.0f);
  EXPECT_EQ(Pictures(prims, "wv_airplen32.bmp").size(), 2u);
  prims = Overlay(wnd, now + 250);
  EXPECT_GT(one.LegFraction(), 0.0f);

  // Elsewhere both stop.
  Frame(600, 100);
  prims = Overlay(wnd, now + 500);
  EXPECT_FALSE(one.Active());
  EXPECT_TRUE(Pictures(prims, "wv_airplen32.bmp").empty());
}

TEST_F(WorldMapOverlay, EachAirshipsStopLabelsLieOverItsOwnLinesButUnderTheNextRoute) {
  // Einbroch is a stop of the first route only, Izlude of the second only.
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Frame(50, 330);
  ASSERT_NE(wnd->HoveredMap(), nullptr);
  const std::vector<Prim> prims = Overlay(wnd, plat::GetTickMs());
  auto fillAt = [&](float left) {
    for (size_t i = 0; i < prims.size(); ++i)
      if (prims[i].kind == Prim::Kind::Rect && prims[i].argb == 0x66000000 && prims[i].x0 == left) return i;
    return prims.size();
  };
  std::vector<size_t> airships;
  for (size_t i = 0; i < prims.size(); ++i)
    if (EndsWith(prims[i].picture, "wv_airplen32.bmp")) airships.push_back(i);
  ASSERT_EQ(airships.size(), 2u);
  const size_t einbroch = fillAt(140), izlude = fillAt(380);
  ASSERT_LT(einbroch, prims.size());
  ASSERT_LT(izlude, prims.size());
  EXPECT_GT(einbroch, airships[0]);
  EXPECT_LT(einbroch, airships[1]);
  EXPECT_GT(izlude, airships[1]);
}

TEST_F(WorldMapOverlay, FewerThanTwoStopsFoundMeansNoAirship) {
  // The stops are looked up in the first world: yuno shown in the second
  // world, with the first world holding none of the route, finds none.
  WorldViewWorld& first = *WorldViewData().World(0);
  first.fields.erase(
      std::remove_if(first.fields.begin(), first.fields.end(), [](const auto& field) { return field->id == 101; }),
      first.fields.end());
  AddMap(*WorldViewData().World(1), 101, "yuno.rsw", {20, 300, 80, 360, 0});
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(wnd->m_worldCombo, kMsgComboChoice, 1);
  Frame(50, 330);
  ASSERT_NE(wnd->HoveredMap(), nullptr);
  const std::vector<Prim> prims = Overlay(wnd, plat::GetTickMs() + 100);
  EXPECT_TRUE(wnd->AirRoute(1).Stops().empty());
  EXPECT_FALSE(wnd->AirRoute(1).Active());
  EXPECT_TRUE(Pictures(prims, "wv_airplen32.bmp").empty());
}

TEST_F(WorldMapOverlay, TheIzludeArrowEndsOnTheTopEdgeAtFourFifthsOfItsWidth) {
  ServiceLists().AddDestination("alberta.rsw", "izlude.rsw");
  ServiceLists().AddDestination("alberta.rsw", "yuno.rsw");
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Frame(530, 330);
  const uint32_t now = plat::GetTickMs();
  const std::vector<Prim> heads = Pictures(Overlay(wnd, now), "mapArrow_head.bmp");
  EXPECT_EQ(wnd->ServiceInfo().Progress(), 0.0f);
  const std::vector<Prim> grown = Pictures(Overlay(wnd, now + 1500), "mapArrow_body.bmp");
  ASSERT_EQ(grown.size(), 2u);
  EXPECT_EQ(wnd->ServiceInfo().Progress(), 1.0f);
  // Izlude lies at 380..440: 80 % of its width is 428; the tip is its upper right corner.
  EXPECT_FLOAT_EQ(grown[0].x1, 428);
  EXPECT_FLOAT_EQ(grown[0].y1, 300);
  // The arrow's body loses its black as well as the colour key; the head keeps its black.
  EXPECT_TRUE(grown[0].keyFlag && grown[0].fullSize);
  ASSERT_FALSE(heads.empty());
  // Both pictures lie in the texture folder itself, not with the world view's.
  EXPECT_EQ(grown[0].picture, "mapArrow_body.bmp");
  EXPECT_EQ(heads[0].picture, "mapArrow_head.bmp");
  EXPECT_TRUE(!heads[0].keyFlag && heads[0].fullSize);
}

TEST_F(WorldMapOverlay, AServiceMapWithAllDestinationsMissingDrawsNoArrow) {
  ServiceLists().AddDestination("alberta.rsw", "nowhere.rsw");
  UITqMapWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Frame(530, 330);
  const std::vector<Prim> prims = Overlay(wnd, plat::GetTickMs());
  EXPECT_TRUE(Pictures(prims, "mapArrow_body.bmp").empty());
  EXPECT_TRUE(Pictures(prims, "mapArrow_head.bmp").empty());
  EXPECT_EQ(wnd->HoleRect(), (WorldViewArea{}));
}

}  // namespace
