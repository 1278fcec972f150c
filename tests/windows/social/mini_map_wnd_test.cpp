// The minimap (273) and the memo text window (274) through the window
// manager: the scale of long and tall maps, mark messages and their bounds,
// the memo points from arming to the file and back, with deletion, the
// darkened map picture, the player's head as marker, the quest marks the
// game mode knows, and the saved layout.
#include "windows/social/mini_map_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/paths.h"
#include "session/session_current_map.h"
#include "session/session_map_tables.h"
#include "session/session_name_tables.h"
#include "session/session_status.h"
#include "session/sprite_path_builder.h"
#include "session/town_info_mgr.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/sprite_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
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
  for (int i = 1; i <= 21; ++i)
    text += std::to_string(10 * i) + "\t" + std::to_string(10 * i) + "\tp" + std::to_string(i) + "\r\n";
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

// The title names the map by its display name, the file name and the
// player's cell; the session keeps the name without its extension.
TEST_F(MiniMapWindows, TheTitleShowsTheMapsDisplayName) {
  std::snprintf(SessionCurrentMap().m_mapName, sizeof SessionCurrentMap().m_mapName, "prontera");
  SessionMapTables().MapNameTable().push_back({"prontera.rsw", "Capital"});
  engine.log.clear();
  Open();
  EXPECT_NE(FindDrawn("Capital ( prontera ) 0 0"), nullptr);
}

TEST_F(MiniMapWindows, TheMapPictureIsDarkenedByFiftyAChannel) {
  // No picture: the grey square as it is.
  UIMiniMapWnd* map = Open();
  EXPECT_EQ(map->m_surface->GetPixel(100, 100) & 0xFFFFFF, 0xAAAAAAu);
  mgr->DeleteWindow(kWndMinimap);
  Frame(5, 5);
  // A 4 x 4 picture: its pixels and the grey around them, 50 darker each.
  WriteUiBitmap("map\\prontera.bmp", 4, 4, 0xFF80A0C0u);
  map = Open();
  EXPECT_EQ(map->m_surface->GetPixel(3, 20) & 0xFFFFFF, 0x4E6E8Eu);
  EXPECT_EQ(map->m_surface->GetPixel(100, 100) & 0xFFFFFF, 0x787878u);
  EXPECT_EQ(UIMiniMapWnd::Darken(0xFF102030u), 0xFF000000u);  // never below 0
}

// A builder that names only heads: "head.act" / "head.spr" and the palette.
class HeadOnlyBuilder : public ISpritePathBuilder {
 public:
  std::string BuildBodyName(int, int, int, int) override { return {}; }
  std::string BuildBodyNameByIndex(int, int, int, int, int) override { return {}; }
  std::string BuildHeadName(int ext, int, int, int*) override { return ext == 0 ? "head.act" : "head.spr"; }
  std::string BuildAccessoryName(int, int, int, int*, int) override { return {}; }
  std::string BuildBodyPaletteName(int, int, int, int) override { return {}; }
  std::string BuildHeadPaletteName(int, int, int, int colour) override {
    return "head_" + std::to_string(colour) + ".pal";
  }
  std::string BuildImfName(int, int) override { return {}; }
  std::string BuildRobeName(int, int, int, int, bool) override { return {}; }
  std::string BuildShieldName(int, int, int, int) override { return {}; }
  std::string BuildWeaponName(int, int, int, int, int) override { return {}; }
  std::string BuildWeaponGlowName(int, int, int, int, int, int) override { return {}; }
};

// The player's own marker is the head sprite, sized to its first frame and
// in the hair palette; without a sprite it is a 2 x 2 button off the map.
TEST_F(MiniMapWindows, ThePlayersMarkerIsTheHeadSprite) {
  static HeadOnlyBuilder builder;
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return &builder; });
  SessionStatus().m_hairColor = 3;
  UIMiniMapWnd* map = Open();
  UIHeadsprButton* marker = map->GetPlayerMarker();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(std::vector<int>({marker->m_w, marker->m_h, marker->m_x, marker->m_y, marker->m_id}),
            std::vector<int>({2, 2, -100, -100, 177}));
  EXPECT_EQ(marker->m_toolTip, GetMsgStr(2750));
  EXPECT_EQ(marker->m_sprName, "head.spr");
  EXPECT_EQ(marker->m_actName, "head.act");
  EXPECT_EQ(marker->m_palName, "head_3.pal");
  mgr->DeleteWindow(kWndMinimap);
  Frame(5, 5);

  // The head: layer 0 of the first motion 12 x 9, layer 1 (what is drawn) 5 x 5.
  tools::ActFile act;
  tools::ActMotion motion;
  tools::ActLayer first, second;
  first.sprIndex = 0;
  second.sprIndex = 1;
  motion.layers = {first, second};
  act.actions.push_back({motion});
  act.delays.push_back(4.0f);
  tools::SprFile spr;
  spr.paletteFrames.push_back({12, 9, std::vector<uint8_t>(12 * 9, 1)});
  spr.paletteFrames.push_back({5, 5, std::vector<uint8_t>(25, 2)});
  spr.palette[4] = 255;  // colour 1 red
  spr.palette[9] = 255;  // colour 2 green
  const auto write = [this](const std::string& name, const std::vector<uint8_t>& bytes) {
    testsupport::WriteHostFile(dir.File("data/sprite/" + name), std::string(bytes.begin(), bytes.end()));
  };
  write("head.act", tools::WriteAct(act));
  write("head.spr", tools::WriteSpr(spr));
  SessionStatus().m_hairColor = 0;
  map = Open();
  marker = map->GetPlayerMarker();
  EXPECT_EQ(std::vector<int>({marker->m_w, marker->m_h, marker->m_x, marker->m_y}),
            std::vector<int>({12, 9, -100, -100}));
  EXPECT_EQ(marker->m_palName, "");  // the sprite's own colours
  map->SendMsg(nullptr, 458, 100, 50);
  int x = 0, y = 0;
  map->GetScale().CellToWindow(100, 50, 13, &x, &y);
  EXPECT_EQ(std::vector<int>({marker->m_x, marker->m_y}), std::vector<int>({x, y}));
  Frame(5, 5);
  EXPECT_EQ(marker->m_surface->GetPixel(0, 0) & 0xFFFFFF, 0x00FF00u);
  SetSpritePathBuilderSource(nullptr);
  SessionStatus().m_hairColor = 0;
}

// The quest marks the game mode already knows are on a new minimap at once,
// and follow the quest box.
TEST_F(MiniMapWindows, ANewMinimapShowsTheQuestMarksAlreadyKnown) {
  WriteUiBitmap("minimap\\Quest_1_2.bmp", 10, 10, 0xFF808080u);
  SetMinimapQuestMarkSource([](UIWindow& minimap) { minimap.SendMsg(nullptr, 462, 1, 2, 10, 10); });
  UIMiniMapWnd* map = Open();
  SetMinimapQuestMarkSource(nullptr);
  const auto quests = [&map] {
    std::vector<UIWindow*> found;
    for (UIWindow* child : map->m_children)
      if (child->m_id >= 2001) found.push_back(child);
    return found;
  };
  ASSERT_EQ(quests().size(), 1u);
  EXPECT_TRUE(quests()[0]->m_show);
}

// The window opens where it was left, at its size, with the boxes as they
// were (their marks following them); a record off the screen gives the
// default place with every box checked. The record survives a restart.
TEST_F(MiniMapWindows, TheWindowOpensWhereItWasLeftWithTheBoxesAsTheyWere) {
  ASSERT_TRUE(CTownInfoMgr::CreateInstance());
  CTownInfoMgr::GetInstance()->AddTownInfo("prontera", "Guide", 40, 60, 4);
  WriteUiBitmap("Information\\Guide.bmp", 10, 10, 0xFF808080u);
  mgr->SetScreenSize(1024, 768);  // room for the whole window at its default place
  UIMiniMapWnd* map = Open();
  // The default the record took when loaded for the 800-pixel screen.
  EXPECT_EQ(std::vector<int>({map->m_x, map->m_y}), std::vector<int>({800 - 536, 190}));
  auto box = [&map](int id) -> UICheckBox* {
    for (UIWindow* child : map->m_children)
      if (child->m_id == id) return dynamic_cast<UICheckBox*>(child);
    return nullptr;
  };
  auto npcMark = [&map]() -> UIWindow* {
    for (UIWindow* child : map->m_children)
      if (child->m_id == 1000) return child;
    return nullptr;
  };
  ASSERT_TRUE(box(171) && box(338) && box(350) && npcMark());
  map->Move(10, 20);
  ClickOn(box(171));
  ClickOn(box(350));
  EXPECT_FALSE(npcMark()->m_show);
  mgr->DeleteWindow(kWndMinimap);
  Frame(5, 5);

  map = Open();
  EXPECT_EQ(std::vector<int>({map->m_x, map->m_y, map->m_w, map->m_h}), std::vector<int>({10, 20, 516, 559}));
  EXPECT_EQ(std::vector<int>({box(338)->m_state, box(171)->m_state, box(350)->m_state}), std::vector<int>({1, 0, 0}));
  EXPECT_FALSE(npcMark()->m_show);

  // Saved and loaded again with the layouts.
  mgr->SaveUIRectInfo();
  auto* record = dynamic_cast<SMiniMapWndInfo*>(mgr->FindLayoutRecord("MINIMAPWNDINFO"));
  ASSERT_NE(record, nullptr);
  record->rect.x = 5000;  // off the screen
  record->showNpc = 1;
  mgr->LoadUIRectInfo();
  EXPECT_EQ(std::vector<int>({record->rect.x, record->rect.y, record->showQuest, record->showNpc, record->showMember}),
            std::vector<int>({10, 20, 1, 0, 0}));

  mgr->DeleteWindow(kWndMinimap);
  Frame(5, 5);
  record->rect.x = 5000;  // off the screen
  map = Open();
  EXPECT_EQ(std::vector<int>({map->m_x, map->m_y}), std::vector<int>({1024 - 536, 190}));
  EXPECT_EQ(std::vector<int>({box(338)->m_state, box(171)->m_state, box(350)->m_state}), std::vector<int>({1, 1, 1}));
  EXPECT_TRUE(npcMark()->m_show);
  CTownInfoMgr::DestroyInstance();
}

// The spot chosen for the memo lives in the minimap's record: closing the
// minimap before OK still writes the memo and closes the memo window.
TEST_F(MiniMapWindows, AMemoIsWrittenWhenTheMinimapClosedBeforeOk) {
  UIMiniMapWnd* map = Open();
  map->SendMsg(nullptr, kMsgButtonClick, 333);
  Click(map->m_x + 100, map->m_y + 150);
  auto* edit = dynamic_cast<UIEditctrlWnd*>(mgr->GetWindow(kWndMemoEdit));
  ASSERT_NE(edit, nullptr);
  mgr->DeleteWindow(kWndMinimap);
  Frame(5, 5);
  ASSERT_FALSE(IsOpen(kWndMinimap));
  edit->GetEdit()->SetText("later");
  edit->SendMsg(nullptr, kMsgButtonClick, 161);
  EXPECT_EQ(File(), "94\t144\tlater\r\n");
  EXPECT_FALSE(IsOpen(kWndMemoEdit));
  map = Open();
  EXPECT_EQ(map->GetMemoCount(), 1);
}

}  // namespace
}  // namespace wtest
