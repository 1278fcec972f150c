// The dress room: its four lists from the scripts, the choices and turns,
// and the layers it draws; it sends nothing.
#include "windows/styling/second_costume_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/world.h"
#include "session/login_records.h"
#include "session/session_status.h"
#include "styling/styling_fixture.h"
#include "tools/session_queries_data_writer.h"
#include "ui/controls/list_box_variants.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "world/pc.h"

namespace wtest {
namespace {

class DressRoom : public StylingTest {
 protected:
  void SetUp() override {
    StylingTest::SetUp();
    Run(tools::DressRoomFunctionsScript());
    Run(R"lua(
DressRoomLists.HeadPalette = { { "Own", 0 }, { "Red", 3 }, { "Blue", 4 } }
DressRoomLists.HeadStyle = { { "Short", 1 }, { "Long", 2 } }
DressRoomLists.BodyPalette = {}
DressRoomLists.Costume = { { "Usual", 0 }, { "Second", 1 } }
)lua");
  }
  UISecondCostumeWnd* Open() {
    mgr->DeleteWindow(kWndSecondCostume);
    Draw();
    auto* room = Make<UISecondCostumeWnd>(kWndSecondCostume);
    EXPECT_NE(room, nullptr);
    Draw();
    return room;
  }
  static std::vector<std::string> Layers(const UISecondCostumeWnd& room) {
    std::vector<std::string> names;
    for (const styling::PlannedLayer& l : styling::PlanLayers(room.BuildPicture(false)))
      names.push_back(l.act + (l.palette.empty() ? "" : "/" + l.palette));
    return names;
  }
};

TEST_F(DressRoom, ListsStartAtTheCurrentLookAndEmptyCategoriesPreviewZero) {
  SessionStatus().m_hairColor = 4;
  SessionStatus().m_hairStyle = 2;
  UISecondCostumeWnd* room = Open();
  EXPECT_EQ(room->m_lists[0].size(), 3u);
  EXPECT_EQ(room->m_selection[0], 2);
  EXPECT_EQ(room->m_selection[1], 1);
  EXPECT_TRUE(room->m_lists[2].empty());
  EXPECT_EQ(room->ChosenValue(UISecondCostumeWnd::kBodyPalette), 0);
  EXPECT_EQ(room->ChosenValue(UISecondCostumeWnd::kHairPalette), 4);
  EXPECT_EQ(Layers(*room), (std::vector<std::string>{"body0.act", "head2.act/hpal2_4"}));
  room->SendMsg(nullptr, kMsgComboChoice, UISecondCostumeWnd::kBodyPalette);
  EXPECT_EQ(room->m_list->GetItemCount(), 0);
  EXPECT_TRUE(packets.empty());
}

TEST_F(DressRoom, TurnsWrapAndAClickOffTheRowsKeepsTheChoice) {
  UISecondCostumeWnd* room = Open();
  room->SendMsg(nullptr, kMsgButtonClick, UISecondCostumeWnd::kTurnLeftId);
  EXPECT_EQ(room->m_direction, 1);
  room->m_direction = 7;
  room->SendMsg(nullptr, kMsgButtonClick, UISecondCostumeWnd::kTurnLeftId);
  EXPECT_EQ(room->m_direction, 0);
  room->SendMsg(nullptr, kMsgButtonClick, UISecondCostumeWnd::kTurnRightId);
  EXPECT_EQ(room->m_direction, 7);

  room->SendMsg(nullptr, kMsgComboChoice, UISecondCostumeWnd::kCostume);
  room->m_list->m_curSel = 1;
  room->SendMsg(room->m_list, kMsgButtonClick, UISecondCostumeWnd::kListId, 1);
  EXPECT_EQ(room->ChosenValue(UISecondCostumeWnd::kCostume), 1);
  room->m_list->m_curSel = -1;
  room->SendMsg(room->m_list, kMsgButtonClick, UISecondCostumeWnd::kListId, -1);
  EXPECT_EQ(room->m_selection[UISecondCostumeWnd::kCostume], 1);
  // A click below the last row through the window manager selects nothing.
  int x = 10, y = room->m_list->m_h - 5;
  room->m_list->LocalToScreen(&x, &y);
  Click(x, y);
  EXPECT_EQ(room->m_selection[UISecondCostumeWnd::kCostume], 1);
  EXPECT_EQ(Layers(*room).front(), "body1.act");
  EXPECT_TRUE(packets.empty());
}

TEST_F(DressRoom, LayersWithoutGarmentAndHeadgearByPriority) {
  SessionCharacterData().headBottom = 21;
  SessionCharacterData().headTop = 22;
  SessionCharacterData().headMid = 23;
  UISecondCostumeWnd* room = Open();
  // Equal priorities keep first, second, third: lower, top, mid.
  EXPECT_EQ(Layers(*room),
            (std::vector<std::string>{"body0.act", "head2.act", "gear21.act", "gear22.act", "gear23.act"}));
  Run("GearPriority = { [2] = 9, [3] = 1, [4] = 5 }");
  EXPECT_EQ(Layers(*room),
            (std::vector<std::string>{"body0.act", "head2.act", "gear22.act", "gear23.act", "gear21.act"}));
  SessionStatus().m_robeView = 6;
  Run("GarmentBehindIn = 0");
  EXPECT_EQ(Layers(*room).front(), "robe6.act");
  EXPECT_NE(Layers(*room).back(), "robe6.act");
}

// The room draws the mounted body while the player rides: the mount the
// player's actor shows is its body style.
TEST_F(DressRoom, ThePlayerRidesWhileItsActorShowsAMount) {
  EXPECT_FALSE(UISecondCostumeWnd::IsPlayerMounted());  // no world
  CWorld world;
  auto* pc = new CPc();
  world.AddGameObject(pc);
  world.m_player = pc;
  game.m_world = &world;
  EXPECT_FALSE(UISecondCostumeWnd::IsPlayerMounted());
  pc->SetBodyStyle(1);
  EXPECT_TRUE(UISecondCostumeWnd::IsPlayerMounted());
  game.m_world = nullptr;
  world.ClearObjects();
}

}  // namespace
}  // namespace wtest
