// The equipment windows (10 own, 139 another character's) through the window
// manager: what drops, double clicks and drags ask of the game mode, the
// read-only viewed window, the slot highlight, the title list, the swap
// panel's reopening and the picture's headgear layers.
#include "windows/equip/equip_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/world.h"
#include "session/achievement_records.h"
#include "session/login_records.h"
#include "session/quest_records.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_lua_helper.h"
#include "session/session_records.h"
#include "session/session_scripts.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box_variants.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/windows_fixture.h"
#include "world/mode_drag.h"
#include "world/pc.h"

namespace wtest {
namespace {

CItemData Item(int index, int type, int location, int wearLocation, bool identified, int view = 0) {
  CItemData item;
  item.m_index = index;
  item.m_itemId = std::to_string(1000 + index);
  item.m_type = type;
  item.m_location = location;
  item.m_wearLocation = wearLocation;
  item.m_identified = identified ? 1 : 0;
  item.m_count = 1;
  item.m_listWord = view;
  return item;
}

class EquipWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndItemInfo, kWndCart});
    g_keepSwapPanelOpen = false;
  }
  void TearDown() override {
    g_keepSwapPanelOpen = false;
    WindowsTest::TearDown();
  }
  UIEquipWnd* Open(int id = kWndEquip) {
    auto* wnd = Make<UIEquipWnd>(id);
    Frame(790, 590);
    return wnd;
  }
  // Worn in every slot of its location, as the equipment list leaves it.
  void Wear(const CItemData& item, bool viewed = false) {
    if (viewed) {
      SessionEquipment().SetViewedEquipSlots(item);
    } else {
      SessionEquipment().SetEquipSlots(item);
    }
  }
  DragState Drag(int kind, int index) {
    DragState drag;
    drag.sourceKind = static_cast<uint8_t>(kind);
    drag.indexOrSkillId = index;
    return drag;
  }
};

TEST_F(EquipWindow, OwnWindowGrowsByItsBottomRowAndTheViewedOneDoesNot) {
  UIEquipWnd* own = Open();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(std::make_pair(own->m_w, own->m_h), std::make_pair(280, 187));
  EXPECT_NE(own->m_check, nullptr);
  EXPECT_NE(own->m_swapButton, nullptr);
  UIEquipWnd* viewed = Open(kWndViewEquip);
  ASSERT_NE(viewed, nullptr);
  EXPECT_EQ(viewed->m_h, 167);
  EXPECT_EQ(viewed->m_check, nullptr);
  EXPECT_EQ(viewed->m_releaseButton, nullptr);
}

TEST_F(EquipWindow, ADropPutsOnOnlyAnIdentifiedUnwornItem) {
  struct Case {
    const char* what;
    CItemData item;
    std::vector<int> requests;
  };
  const Case cases[] = {
      {"identified, not worn", Item(5, 4, 0x2, 0, true), {kReqEquip, kReqEndDrag}},
      {"unidentified", Item(6, 4, 0x2, 0, false), {kReqEndDrag}},
      {"already worn", Item(7, 4, 0x2, 0x2, true), {kReqEndDrag}},
      {"no location", Item(8, 3, 0, 0, true), {kReqEndDrag}},
      {"ammunition", Item(9, 10, 0x8000, 0, true), {kReqEquipAmmo, kReqEndDrag}},
  };
  UIEquipWnd* wnd = Open();
  for (const Case& c : cases) {
    SessionInventory().AddInventoryItem(c.item, false);
    game.requests.clear();
    const DragState drag = Drag(1, c.item.m_index);
    wnd->OnDrop(40, 80, &drag);
    EXPECT_EQ(game.Codes(), c.requests) << c.what;
    if (c.requests.size() == 2) {
      EXPECT_EQ(game.requests[0].a, c.item.m_index) << c.what;
      EXPECT_EQ(game.requests[0].b, c.item.m_location) << c.what;
    }
  }
}

TEST_F(EquipWindow, ADoubleClickTakesOffTheItemOfTheSlot) {
  Wear(Item(11, 4, 0x10, 0x10, true));  // slot 4: the right column's second row
  UIEquipWnd* wnd = Open();
  wnd->OnLBtnDblClk(260, 37 + 26 + 5);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqTakeOff});
  EXPECT_EQ(game.requests[0].a, 4);
  EXPECT_EQ(game.requests[0].b, 0);
  game.requests.clear();
  wnd->OnLBtnDblClk(140, 120);     // between the columns: no slot
  wnd->OnLBtnDblClk(260, 37 + 5);  // slot 9, empty
  EXPECT_TRUE(game.requests.empty());
}

TEST_F(EquipWindow, TheViewedWindowNeverAsksButStillShowsTheItem) {
  Wear(Item(21, 4, 0x10, 0x10, true), true);
  SessionCharacterData().viewedLook.name = "Other";
  UIEquipWnd* wnd = Open(kWndViewEquip);
  ASSERT_EQ(wnd->ItemAt(260, 37 + 26 + 5).m_index, 21);
  SessionInventory().AddInventoryItem(Item(22, 4, 0x2, 0, true), false);
  const DragState drag = Drag(1, 22);
  wnd->OnDrop(40, 80, &drag);
  wnd->OnLBtnDblClk(260, 37 + 26 + 5);
  wnd->OnLBtnDown(260, 37 + 26 + 5);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
  wnd->OnRBtnDown(260, 37 + 26 + 5);
  EXPECT_TRUE(IsOpen(kWndItemInfo));
}

TEST_F(EquipWindow, TheViewedPictureWearsTheViewedCharactersColours) {
  CViewedLook& look = SessionCharacterData().viewedLook;
  look.name = "Other";
  look.job = 7;
  look.look6 = 3;  // the hair's palette
  look.look7 = 2;  // the body's palette
  UIEquipWnd* wnd = Open(kWndViewEquip);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(std::make_pair(wnd->m_bodyPalette, wnd->m_headPalette), std::make_pair(2, 3));
}

// The own picture dresses the body in the costume the player's character
// shows on the map; the viewed one never wears a costume.
TEST_F(EquipWindow, TheOwnPictureTakesTheCostumeOfThePlayersCharacter) {
  SessionCharacterData().bodyStyle = 1;
  CWorld world;
  auto* player = new CPc();
  player->m_costume = 2;
  world.AddGameObject(player);
  world.m_player = player;
  game.m_world = &world;
  struct Case {
    int id;
    int costume;
  };
  for (const Case& c : {Case{kWndEquip, 2}, Case{kWndViewEquip, 0}}) {
    SCOPED_TRACE(c.id);
    UIEquipWnd* wnd = Open(c.id);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_costume, c.costume);
  }
  mgr->DeleteAllWindows();
  game.m_world = nullptr;
  world.ClearObjects();
}

// In both windows: the viewed one shows where the item would go too.
TEST_F(EquipWindow, AnItemOfSeveralLocationsHighlightsTheirSlotsWhileDragged) {
  SessionInventory().AddInventoryItem(Item(31, 4, 0x301, 0, true), false);  // bottom, top and mid headgear
  for (int id : {kWndEquip, kWndViewEquip}) {
    SCOPED_TRACE(id);
    UIEquipWnd* wnd = Open(id);
    ASSERT_NE(wnd, nullptr);
    game.Drag().m_drag = Drag(1, 31);
    wnd->OnMouseHover(100, 100);
    EXPECT_EQ(wnd->m_highlight, (std::array<int, 3>{0, 8, 9}));
    game.Drag().m_drag = DragState{};
    wnd->OnMouseHover(100, 100);
    EXPECT_EQ(wnd->m_highlight, (std::array<int, 3>{-1, -1, -1}));
    mgr->DeleteWindow(id);
    Frame(790, 590);
  }
}

TEST_F(EquipWindow, TheFirstTitleEntrySendsTitleZero) {
  UIEquipWnd* wnd = Open();
  wnd->SendMsg(nullptr, kMsgTabChanged, 2);
  EXPECT_EQ(wnd->m_tab, 2);
  ASSERT_NE(wnd->m_titleList, nullptr);
  EXPECT_TRUE(wnd->m_titleList->m_show);
  ASSERT_GE(wnd->m_titleList->GetItemCount(), 1);
  EXPECT_EQ(wnd->m_titleList->GetItemId(0), 0);
  wnd->m_titleList->m_curSel = 0;
  wnd->m_titleList->OnLBtnDblClk(5, 5);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x2E, 0x0A, 0, 0, 0, 0}));
}

// Achievement n rewards title n + 1000.
class TitleRewards : public IAchievementSource {
 public:
  int GetRewardTitle(int id) const override { return id + 1000; }
  int GetUiType(int) const override { return 0; }
  std::string GetFirstText(int) const override { return {}; }
  std::vector<CAchievementResource> GetResources(int) const override { return {}; }
};

// Titles finished since the equipment window was last closed stand out in
// its title list; closing the window makes them old.
TEST_F(EquipWindow, NewlyFinishedTitlesStandOutUntilTheWindowCloses) {
  ASSERT_TRUE(GiveSessionLua(SessionScripts(), "function GetTitleString(id) return 'title' .. id end"));
  TitleRewards rewards;
  SessionRecords().SetAchievementSource(&rewards);
  SessionRecords().AddCompletedAchievement(1);
  SessionQuestData().MarkAchievementNew(SessionRecords().AddCompletedAchievement(4));
  UIEquipWnd* wnd = Open();
  wnd->SendMsg(nullptr, kMsgTabChanged, 2);
  Frame(790, 590);
  UIListBoxTitle* titles = wnd->m_titleList;
  ASSERT_EQ(titles->GetItemCount(), 3);
  EXPECT_EQ(titles->GetItemId(2), 1004);
  const uint32_t fresh = GdiToArgb(0x92C0FA);
  EXPECT_NE(titles->m_surface->GetPixel(50, 15 + 5), fresh);  // title 1001
  EXPECT_EQ(titles->m_surface->GetPixel(50, 2 * 15 + 5), fresh);
  mgr->DeleteWindow(kWndEquip);
  Frame(790, 590);
  EXPECT_TRUE(SessionQuestData().newAchievements.empty());
  SessionRecords().SetAchievementSource(nullptr);
}

// Opened with its button, the swap panel reopens with every later window and
// after a visit to the title tab, hidden with the swap button or not; only
// its own close button lets the next window come without it.
TEST_F(EquipWindow, TheSwapPanelOpenedByItsButtonReopensUntilItsOwnCloseButton) {
  UIEquipWnd* wnd = Open();
  ClickOn(wnd->m_swapButton);
  ASSERT_TRUE(wnd->m_swap.IsShown());
  EXPECT_EQ(wnd->m_h, 20 + 325);
  const auto reopen = [&] {
    mgr->DeleteWindow(kWndEquip);
    Frame(790, 590);
    return Open();
  };
  wnd = reopen();
  EXPECT_TRUE(wnd->m_swap.IsShown());
  // The title tab hides it; back in the equipment tab it is there again.
  wnd->SendMsg(nullptr, kMsgTabChanged, 2);
  EXPECT_FALSE(wnd->m_swap.IsShown());
  wnd->SendMsg(nullptr, kMsgTabChanged, 0);
  EXPECT_TRUE(wnd->m_swap.IsShown());
  // Hidden with the swap button: the next window still opens it.
  wnd->SendMsg(wnd->m_swapButton, kMsgButtonClick, UIEquipWnd::kSwapId);  // as its press does
  EXPECT_FALSE(wnd->m_swap.IsShown());
  EXPECT_EQ(wnd->m_h, 187);
  wnd = reopen();
  ASSERT_TRUE(wnd->m_swap.IsShown());
  // Closed with its own close button: gone, and not back with the next window.
  UIWindow* panel = wnd->m_swap.GetWindow();
  ASSERT_NE(panel, nullptr);
  UIWindow* close = nullptr;
  for (UIWindow* child : panel->m_children)
    if (child->m_id == UISwapEquipmentWnd::kCloseId) close = child;
  ASSERT_NE(close, nullptr);
  panel->SendMsg(close, kMsgButtonClick, UISwapEquipmentWnd::kCloseId);  // as its press does
  EXPECT_FALSE(wnd->m_swap.IsShown());
  EXPECT_EQ(wnd->m_h, 187);
  wnd = reopen();
  EXPECT_FALSE(wnd->m_swap.IsShown());
  wnd->SendMsg(nullptr, kMsgTabChanged, 2);
  wnd->SendMsg(nullptr, kMsgTabChanged, 0);
  EXPECT_FALSE(wnd->m_swap.IsShown());
}

TEST_F(EquipWindow, ATwoSlotHeadgearIsOneLayerAndTheOrderStaysWithoutAScript) {
  Wear(Item(41, 4, 0x300, 0x300, true, 77));  // top and mid headgear in one item
  Wear(Item(42, 4, 0x1, 0x1, true, 12));      // bottom headgear
  Wear(Item(43, 4, 0x4, 0x4, true, 5));       // garment
  UIEquipWnd* wnd = Open();
  wnd->TakePictureValues();
  EXPECT_EQ(wnd->m_gearViews, (std::array<int, 3>{0, 77, 12}));  // layers 2, 3, 4
  EXPECT_EQ(wnd->m_garmentView, 5);
  const UIEquipWnd::PictureLayers layers = wnd->BuildLayers();
  EXPECT_TRUE(layers.spr[UIEquipWnd::kGear2].empty());
  EXPECT_EQ(wnd->LayerOrder(layers), (std::array<int, 5>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace wtest
