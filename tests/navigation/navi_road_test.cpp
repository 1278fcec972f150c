// A route through the running game mode: a link in the chat starts it on the
// meadow, the route leads over the meadow's path to the hillside, the map
// server moves the player there, the route's step follows, and walking near
// the target ends it.

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>

#include "app/lua_bridge.h"
#include "map_packets_fixture.h"
#include "navigation/navi_install.h"
#include "navigation/navi_manager.h"
#include "navigation/navi_windows.h"
#include "navigation/world_view_data.h"
#include "session/session_current_map.h"
#include "session/session_map_tables.h"
#include "support/fake_servers.h"
#include "tools/map_generator.h"
#include "tools/navi_data_writer.h"
#include "ui/controls/text_viewer.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

using testsupport::Pkt;

constexpr const char* kArrived = "You have arrived.";

// The message table with the texts the route prints: every other id names
// itself.
void LoadRouteTexts() {
  std::string table;
  for (int id = 0; id <= 2320; ++id) {
    if (id == 2309) {
      table += kArrived;
    } else if (id == 2315) {
      table += "Navigation: %s";
    } else {
      table += "text " + std::to_string(id);
    }
    table += "#\n";
  }
  LoadMsgStringTableFromBuffer(table.data(), table.size());
}

class NaviRoad : public mapfix::MapPackets {
 protected:
  void SetUp() override {
    GameModeFixture::SetUp();
    g_modeMgr.ChangeMode(0, "");
    for (const auto& [name, tiles] : {std::pair<const char*, int>{"meadow", 24}, {"hillside", 12}}) {
      tools::MapSpec map;
      map.name = name;
      map.tilesX = map.tilesZ = tiles;
      ASSERT_TRUE(tools::WriteMap(m_dir.File("data"), map));
    }
    LoadRouteTexts();
    ASSERT_TRUE(CreateNaviManager());
    InstallNaviHosts();
    m_bridge.Create();
    const std::string lua = tools::NaviWorldLua(tools::DefaultNaviWorld());
    ASSERT_TRUE(m_bridge.RunBuffer(std::span(reinterpret_cast<const uint8_t*>(lua.data()), lua.size()), "navi", false));
    NaviManager::GetInstance()->LoadData(&m_bridge);
    ASSERT_EQ(NaviManager::GetInstance()->Graph().GetMapCount(), 2);

    ConnectPeer();
    SessionStatus().m_startX = 24;
    SessionStatus().m_startY = 24;
    std::snprintf(SessionCurrentMap().m_mapName, sizeof SessionCurrentMap().m_mapName, "meadow");
    Enter("meadow.rsw");
    ReceivedIds();
  }
  void TearDown() override {
    ClearNaviHosts();
    DestroyNaviManager();
    ClearMsgStringTable();
    mapfix::MapPackets::TearDown();
  }
  CLuaBridge m_bridge;
};

TEST_F(NaviRoad, AChatLinkRouteCrossesTheMeadowsPathAndEndsNearTheTarget) {
  NaviManager& navi = *NaviManager::GetInstance();
  // The link's request, as a click on "<NAVI>hillside,12,18,0,0,0</NAVI>" makes it.
  UINaviLinkRequest link;
  link.targetName = "hillside";
  link.kind = kNaviPointPosition;
  link.x = 12;
  link.y = 18;
  link.suppressWindow = 1;
  ASSERT_NE(GetUITextViewerHost().startNavigation, nullptr);
  GetUITextViewerHost().startNavigation(link);
  ASSERT_EQ(navi.GetRouteState(), kNaviNavigating);
  ASSERT_EQ(navi.GetPathLength(), 1);
  EXPECT_STREQ(navi.GetPathNode(0)->GetName(), "Hillside Path");
  EXPECT_EQ(navi.GetStepIndex(), 0);
  EXPECT_FALSE(navi.IsFinalLeg());
  EXPECT_EQ(navi.GetTargetCell(), std::make_pair(12, 18));
  // The player walks to the path; nothing arrives on the way.
  m_mode->SendMsg(kReqWalk, 44, 24);
  EXPECT_EQ(navi.GetRouteState(), kNaviNavigating);

  // The map server moves the player onto the hillside; the mode enters it.
  Deliver(Pkt(0x0091).Fixed("hillside.gat", 16).U16(4).U16(12).Finish());
  m_mode->ProcessPackets();
  ASSERT_EQ(g_modeMgr.GetNextWorldName(), "hillside.rsw");
  m_mode->OnExit();
  m_mode.reset();
  Enter("hillside.rsw");
  EXPECT_EQ(navi.GetRouteState(), kNaviNavigating);
  EXPECT_TRUE(navi.IsFinalLeg());
  EXPECT_EQ(navi.GetPathLength(), 0);
  EXPECT_EQ(navi.GetRouteCost(), 8 + 6);
  EXPECT_EQ(navi.GetOrigin().kind, kNaviPointPosition);

  // Eight cells away is not there yet; seven is.
  WindowMgr().ClearBoxLog();
  m_mode->SendMsg(kReqWalk, 4, 10);
  EXPECT_EQ(navi.GetRouteState(), kNaviNavigating);
  m_mode->SendMsg(kReqWalk, 6, 11);
  EXPECT_EQ(navi.GetRouteState(), kNaviIdle);
  ASSERT_EQ(WindowMgr().GetBoxLog().size(), 1u);
  EXPECT_EQ(WindowMgr().GetBoxLog()[0].text, kArrived);
}

// The world map's first showing fits the session's map-position table to
// the screen as it fits its own pictures: the 1280 x 1024 design fills the
// screen below the 17-pixel title bar. Later showings leave it alone.
TEST_F(NaviRoad, TheWorldMapsFirstShowingFitsTheSessionsMapPositions) {
  testsupport::WriteHostFile(m_dir.File("data/mapPosTable.txt"),
                             "1@\r\n"
                             "0#meadow#0#0#1280#1024#\r\n"
                             "0#hillside#320#256#960#768#\r\n");
  SessionMapTables().ResetMapPosTable();
  ASSERT_TRUE(SessionMapTables().LoadMapPosTable());
  WorldViewData().Reset();
  RegisterNaviWindows(WindowMgr());
  const int w = UIScreenWidth(), h = UIScreenHeight();
  const auto across = [w](int x) { return static_cast<int>(std::floor(x * w / 1280.0 + 0.5)); };
  const auto down = [h](int y) { return static_cast<int>(std::floor(y * (h - 17) / 1024.0 + 0.5)) + 17; };
  const auto fitted = [&](const CMapPosRect& r, int x1, int y1, int x2, int y2) {
    EXPECT_EQ(r.x1, x1);
    EXPECT_EQ(r.y1, y1);
    EXPECT_EQ(r.x2, x2);
    EXPECT_EQ(r.y2, y2);
  };
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    ASSERT_NE(WindowMgr().MakeWindow(kWndWorldMap), nullptr);
    WindowMgr().DeleteWindow(kWndWorldMap);
    fitted(SessionMapTables().MapPosAll().at("meadow"), 0, 17, w, h);
    fitted(SessionMapTables().MapPosGroups().at(0).at("meadow"), 0, 17, w, h);
    fitted(SessionMapTables().MapPosGroupBounds().at(0), 0, 17, w, h);
    fitted(SessionMapTables().MapPosAll().at("hillside"), across(320), down(256), across(960), down(768));
  }
}

}  // namespace
