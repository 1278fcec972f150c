// The minimap (273) and the memo text window (274) through the window
// manager: the scale of long and tall maps, mark messages and their bounds,
// and the memo points from arming to the file and back, with deletion.
#include "windows/social/mini_map_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/paths.h"
#include "session/session_current_map.h"
#include "session/town_info_mgr.h"
#include "support/temp_dir.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "windows/social/memo_points.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

TEST(MiniMapScale, TheLongerSideFillsTheSquareAndTheShorterIsCentred) {
  struct Case {
    int w, h;
    float scale, x, y;
  };
  for (const Case& c : {Case{400, 200, 1.28f, 2.0f, 531.0f - 128.0f}, Case{200, 400, 1.28f, 2.0f + 128.0f, 531.0f},
                        Case{256, 256, 2.0f, 2.0f, 531.0f}, Case{0, 0, 1.0f, 2.0f, 531.0f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const SMiniMapScale s = SMiniMapScale::Compute(c.w, c.h);
    EXPECT_FLOAT_EQ(s.scale, c.scale);
    EXPECT_FLOAT_EQ(s.xOffset, c.x);
    EXPECT_FLOAT_EQ(s.yOffset, c.y);
  }
  // The map's y axis points up: cell (100, 50) of a 2:1 map, a mark of half size 6.
  int x = 0, y = 0;
  SMiniMapScale::Compute(400, 200).CellToWindow(100, 50, 6, &x, &y);
  EXPECT_EQ(x, static_cast<int>(100 * 1.28f - 6 + 2));
  EXPECT_EQ(y, static_cast<int>(403.0f - (50 * 1.28f + 6)));
}

class MiniMapWindows : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    savedFolder = g_programFolder;
    g_programFolder = ".";
    ASSERT_TRUE(plat::CreateDirectory("Memo"));
    std::snprintf(SessionCurrentMap().m_mapName, sizeof SessionCurrentMap().m_mapName, "prontera.rsw");
  }
  void TearDown() override {
    g_programFolder = savedFolder;
    WindowsTest::TearDown();
  }
  UIMiniMapWnd* Open() {
    auto* w = Make<UIMiniMapWnd>(kWndMinimap);
    Frame(5, 5);
    return w;
  }
  std::string File() const { return testsupport::ReadHostFile(dir.File("Memo/$$prontera.txt")); }
  std::string savedFolder;
};

TEST_F(MiniMapWindows, AMemoGoesFromTheArmedSpotToTheFileAndBackAsAPoint) {
  UIMiniMapWnd* map = Open();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->m_x, 800 - 536);
  EXPECT_EQ(map->GetMemoCount(), 0);
  // Pressing the map without arming does nothing.
  Click(map->m_x + 200, map->m_y + 200);
  EXPECT_FALSE(IsOpen(kWndMemoEdit));
  map->SendMsg(nullptr, kMsgButtonClick, 333);
  EXPECT_TRUE(map->IsMemoArmed());
  Click(map->m_x + 100, map->m_y + 150);
  EXPECT_FALSE(map->IsMemoArmed());
  EXPECT_EQ(map->GetInfo().memoX, 94);
  EXPECT_EQ(map->GetInfo().memoY, 144);
  auto* edit = dynamic_cast<UIEditctrlWnd*>(mgr->GetWindow(kWndMemoEdit));
  ASSERT_NE(edit, nullptr);
  edit->GetEdit()->SetText("tool,  dealer");
  edit->SendMsg(nullptr, kMsgButtonClick, 161);
  EXPECT_EQ(File(), "94\t144\ttool,  dealer\r\n");
  EXPECT_FALSE(IsOpen(kWndMemoEdit));
  UIBitmapButton* point = map->GetMemoButton(0);
  EXPECT_EQ(point->m_x, 94);
  EXPECT_EQ(point->m_y, 144);
  EXPECT_EQ(point->m_toolTip, " tool dealer");
  // The same after opening the map again.
  mgr->DeleteWindow(kWndMinimap);
  Frame(5, 5);
  map = Open();
  EXPECT_EQ(map->GetMemoCount(), 1);
  EXPECT_EQ(map->GetMemoButton(0)->m_toolTip, " tool dealer");

  // Pushing a point asks first; a no keeps it.
  boxAnswer = 165;
  ClickOn(map->GetMemoButton(0));
  EXPECT_EQ(map->GetMemoButton(0)->m_x, 94);
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(boxes.back().okCancel);
  boxAnswer = 164;
  ClickOn(map->GetMemoButton(0));
  EXPECT_EQ(map->GetMemoButton(0)->m_x, -100);
  EXPECT_EQ(map->GetMemoCount(), 0);
  EXPECT_EQ(File(), "");
}

TEST_F(MiniMapWindows, OnlyTwentyPointsOfTheFileAreShown) {
  std::string text;
  for (int i = 1; i <= 21; ++i) text += std::to_string(10 * i) + "\t" + std::to_string(10 * i) + "\tp" + std::to_string(i) + "\r\n";
  testsupport::WriteHostFile(dir.File("Memo/$$prontera.txt"), text);
  UIMiniMapWnd* map = Open();
  EXPECT_EQ(map->GetMemoCount(), 20);
  EXPECT_EQ(map->GetMemoButton(19)->m_toolTip, " p20");
  // A memo entered now is written to the file but has no button to show it.
  map->SendMsg(nullptr, kMsgButtonClick, 333);
  Click(map->m_x + 300, map->m_y + 300);
  auto* edit = dynamic_cast<UIEditctrlWnd*>(mgr->GetWindow(kWndMemoEdit));
  ASSERT_NE(edit, nullptr);
  edit->GetEdit()->SetText("late");
  edit->SendMsg(nullptr, kMsgEnter);
  EXPECT_NE(File().find("294\t294\tlate\r\n"), std::string::npos);
  EXPECT_EQ(map->GetMemoCount(), 20);
}

TEST_F(MiniMapWindows, AMapNameWithPathCharactersStaysInTheMemoFolder) {
  std::snprintf(SessionCurrentMap().m_mapName, sizeof SessionCurrentMap().m_mapName, "..\\..\\evil.rsw");
  EXPECT_EQ(UIMiniMapWnd::MemoFile(), ".\\Memo\\$$.._.._evil.txt");
  UIMiniMapWnd* map = Open();
  map->SendMsg(nullptr, kMsgButtonClick, 333);
  Click(map->m_x + 50, map->m_y + 50);
  auto* edit = dynamic_cast<UIEditctrlWnd*>(mgr->GetWindow(kWndMemoEdit));
  ASSERT_NE(edit, nullptr);
  edit->SendMsg(nullptr, kMsgButtonClick, 161);
  EXPECT_TRUE(plat::IsRegularFile("Memo\\$$.._.._evil.txt"));
  EXPECT_FALSE(plat::FileExists("..\\..\\evil.txt"));
}

TEST_F(MiniMapWindows, MarkMessagesKeepToTheirListsAndBounds) {
  UIMiniMapWnd* map = Open();
  map->ComputeScale(400, 200);
  map->SendMsg(nullptr, 461, 0, 2);
  ASSERT_EQ(map->GetMarkList(0).size(), 2u);
  EXPECT_EQ(map->GetMarkList(0)[1], (std::pair<int, int>{-100, -100}));
  map->SendMsg(nullptr, 460, 0, 1, 100, 50);
  int x = 0, y = 0;
  map->GetScale().CellToWindow(100, 50, 6, &x, &y);
  EXPECT_EQ(map->GetMarkList(0)[1], (std::pair<int, int>{x, y}));
  // Out of range: a list past 2, an index past the end, a negative count.
  map->SendMsg(nullptr, 460, 3, 0, 1, 1);
  map->SendMsg(nullptr, 460, 0, 2, 1, 1);
  map->SendMsg(nullptr, 460, 0, -1, 1, 1);
  map->SendMsg(nullptr, 461, 1, -4);
  map->SendMsg(nullptr, 461, -1, 4);
  EXPECT_EQ(map->GetMarkList(0).size(), 2u);
  EXPECT_TRUE(map->GetMarkList(1).empty());
  // The player's marker (half size 13).
  map->SendMsg(nullptr, 458, 100, 50);
  map->GetScale().CellToWindow(100, 50, 13, &x, &y);
  EXPECT_EQ(map->GetPlayerMarker()->m_x, x);
  EXPECT_EQ(map->GetPlayerMarker()->m_y, y);
  // Quest marks come and go together.
  map->SendMsg(nullptr, 462, 1, 2, 10, 10);
  map->SendMsg(nullptr, 462, 1, 2, 20, 20);
  size_t quests = 0;
  for (UIWindow* child : map->m_children) quests += child->m_id >= 2001 ? 1 : 0;
  EXPECT_EQ(quests, 2u);
  map->SendMsg(nullptr, 463);
  quests = 0;
  for (UIWindow* child : map->m_children) quests += child->m_id >= 2001 ? 1 : 0;
  EXPECT_EQ(quests, 0u);
}

TEST_F(MiniMapWindows, NpcAndQuestMarksStartARouteToTheirCell) {
  ASSERT_TRUE(CTownInfoMgr::CreateInstance());
  CTownInfoMgr::GetInstance()->AddTownInfo("prontera", "Guide", 40, 60, 4);
  WriteUiBitmap("Information\\Guide.bmp", 10, 10, 0xFF808080u);
  WriteUiBitmap("minimap\\Quest_1_2.bmp", 10, 10, 0xFF808080u);
  std::snprintf(game.m_mapName, sizeof game.m_mapName, "prontera.rsw");
  UIMiniMapWnd* map = Open();
  map->SendMsg(nullptr, 462, 1, 2, 70, 80);
  Frame(5, 5);
  UIWindow* npc = nullptr;
  UIWindow* quest = nullptr;
  for (UIWindow* child : map->m_children) {
    if (child->m_id == 1000) npc = child;
    if (child->m_id == 2001) quest = child;
  }
  ASSERT_TRUE(npc && quest);
  ClickOn(npc);
  ClickOn(quest);
  ASSERT_EQ(navigations.size(), 2u);
  const UINaviRequest& first = navigations[0];
  EXPECT_EQ(first.target, "prontera");
  EXPECT_EQ(std::vector<int>({first.kind, first.value1, first.value2, first.x, first.y, first.tag}),
            std::vector<int>({0, 5, 1, 40, 60, 1002}));
  EXPECT_EQ(navigations[1].x, 70);
  EXPECT_EQ(navigations[1].y, 80);
  // A mark whose entry is gone by now starts nothing.
  CTownInfoMgr::DestroyInstance();
  ClickOn(npc);
  EXPECT_EQ(navigations.size(), 2u);
}

}  // namespace
}  // namespace wtest
