// The inventory window through the real window manager: tabs and filters,
// the counter, drags to the tab strip and to item slots, drops from the other
// item windows, double clicks (use, equip, cards, ammunition, confirmations),
// right clicks (information, identify, Alt moves), the layout record, the
// deal lock and its notice, the favourites' sort and the new-item marks.
#include "windows/items/item_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "items_fixture.h"
#include "platform/text_input.h"
#include "session/login_records.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "tools/login_data_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/tab_control.h"
#include "ui/msg_str.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/equip/equip_wnd.h"
#include "windows/items/item_flags.h"
#include "windows/items/item_window_util.h"
#include "windows/items/lock_sell_notice.h"
#include "windows/windows_host.h"
#include "windows/windows_install.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

// The screen point of grid cell k of the inventory.

class Inventory : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndStorage, kWndTrade, kWndCart, kWndRefining, kWndSayDialog, kWndMailCompose,
                      kWndMakeTargetProcess, kWndMenuIcon});
  }
  UIItemWnd* Open() {
    auto* wnd = Make<UIItemWnd>(kWndItem);
    wnd->Move(100, 50);
    return wnd;
  }
  std::vector<int> Shown(const UIItemWnd* wnd) const {
    std::vector<int> ids;
    for (const CItemData& item : wnd->m_itemList) ids.push_back(item.GetIdNumber());
    return ids;
  }
};

// With the texts of the generated default data the tab strip, which stands
// down the window's left side one letter under the other, stays short: the
// window opens no taller than a player can drag it and the strip fits inside.
TEST_F(Inventory, GeneratedTextsCaptionTheTabsAndKeepTheWindowItsNormalHeight) {
  const std::string table = tools::MakeMsgStringTable();
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  EXPECT_STREQ(GetMsgStr(106), "Inventory");
  UIItemWnd* wnd = Open();
  ASSERT_NE(wnd->m_tabControl, nullptr);
  EXPECT_EQ(wnd->m_tabControl->m_captions, (std::vector<std::string>{"Use", "Gear", "Etc", "Fav"}));
  EXPECT_LE(wnd->m_h, 240);
  EXPECT_LE(wnd->m_tabControl->m_y + wnd->m_tabControl->m_h, wnd->m_h);
}

TEST_F(Inventory, TabsShowTheirTypesAndFavouritesOnlyInTheLast) {
  AddInventory(2, kPotion, 0, 5);
  AddInventory(3, kJellopy, 3, 9);
  AddInventory(4, kKnife, 4, 1);
  AddInventory(5, kCard, 6, 1);
  AddInventory(6, kBoxItem, 18, 1);
  CItemData favourite = Item(7, kApple, 0, 3);
  favourite.m_inExtraTab = 1;
  SessionInventory().UpdateInventoryItem(favourite, true);
  CItemData none = Item(8, kApple, 20, 1);
  SessionInventory().UpdateInventoryItem(none, true);

  UIItemWnd* wnd = Open();
  EXPECT_EQ(Shown(wnd), (std::vector<int>{kPotion, kBoxItem}));
  ChooseTab(wnd, 1);
  EXPECT_EQ(wnd->m_tab, 1);
  EXPECT_EQ(Shown(wnd), (std::vector<int>{kKnife}));
  ChooseTab(wnd, 2);
  EXPECT_EQ(Shown(wnd), (std::vector<int>{kJellopy, kCard}));
  ChooseTab(wnd, 3);
  EXPECT_EQ(Shown(wnd), (std::vector<int>{kApple}));

  // The sub-filters of the first tab.
  ChooseTab(wnd, 0);
  for (const auto& [filter, shown] :
       {std::pair{0, std::vector<int>{kPotion}}, std::pair{1, std::vector<int>{}}, std::pair{2, std::vector<int>{}},
        std::pair{3, std::vector<int>{kPotion, kBoxItem}}}) {
    wnd->m_itemFilter = filter;
    wnd->SendMsg(nullptr, 23);
    EXPECT_EQ(Shown(wnd), shown) << filter;
  }
  // The window is redrawn when the inventory changes.
  AddInventory(9, kApple, 1, 1);
  EXPECT_EQ(Shown(wnd), (std::vector<int>{kPotion, kBoxItem, kApple}));
}

TEST_F(Inventory, PicturesAndNamesComeFromTheItemTables) {
  AddInventory(2, kPotion, 0, 5);
  AddInventory(3, 777, 0, 1);  // not in the tables
  UIItemWnd* wnd = Open();
  Frame(0, 0);
  EXPECT_EQ(wnd->m_surface->GetPixel(44 + 5, 21 + 5) & 0xFFFFFF, 0xD03030u);
  EXPECT_NE(FindDrawn("5"), nullptr);  // the amount over the picture
  const auto [x, y] = ScreenOf(wnd, CellX(0), CellY(0));
  for (int i = 0; i < 12; ++i) Frame(x, y);  // rest until the tooltip shows
  EXPECT_EQ(BalloonText(), "Red Potion: 5 ea");
  const auto [x1, y1] = ScreenOf(wnd, CellX(1), CellY(1));
  for (int i = 0; i < 12; ++i) Frame(x1, y1);
  EXPECT_EQ(BalloonText(), "Unknown Item: 1 ea");
}

// An item kept in a swap-equipment set gets the set's background as a faint
// wash over the whole picture, which stays visible, and the set's mark.
TEST_F(Inventory, SwapSetItemsKeepTheirPictureUnderAFaintWash) {
  WriteUiBitmap("swap_equipment\\bg_change.bmp", 8, 8, 0xFF5080C0);  // stretched to the picture's 24 x 24
  WriteUiBitmap("swap_equipment\\ico_change.bmp", 4, 4, 0xFFFFFFFF);
  AddInventory(2, kPotion, 0, 5);
  SessionEquipment().SwapEquip()[3] = Item(2, kPotion, 0, 5);
  UIItemWnd* wnd = Open();
  Frame(0, 0);
  // 0x22 of the wash over the red picture.
  const uint32_t washed = ((0x50 * 0x22 + 0xD0 * 0xDD) / 255) << 16 | ((0x80 * 0x22 + 0x30 * 0xDD) / 255) << 8 |
                          (0xC0 * 0x22 + 0x30 * 0xDD) / 255;
  for (const auto& [dx, dy] : {std::pair{6, 6}, std::pair{12, 12}, std::pair{23, 10}, std::pair{2, 23}})
    EXPECT_EQ(wnd->m_surface->GetPixel(44 + dx, 21 + dy) & 0xFFFFFF, washed) << dx << "," << dy;
  EXPECT_EQ(wnd->m_surface->GetPixel(44 + 1, 21 + 1) & 0xFFFFFF, 0xFFFFFFu);  // the mark at its own size
}

TEST_F(Inventory, CounterTurnsRedAtOneHundredWithDistinctWornItems) {
  for (int i = 0; i < 98; ++i) AddInventory(100 + i, kJellopy, 3, 1);
  CItemData worn = Item(40, kKnife, 4, 1);
  worn.m_wearLocation = 34;
  SessionEquipment().EquipSlots()[1] = worn;
  SessionEquipment().EquipSlots()[5] = worn;  // a two-slot item counts once
  UIItemWnd* wnd = Open();
  engine.log.clear();
  wnd->InvalidateAll();
  Frame(0, 0);
  ASSERT_NE(FindDrawn("99"), nullptr);
  EXPECT_EQ(FindDrawn("99")->colour, 0x232323u);
  EXPECT_NE(FindDrawn("/100"), nullptr);

  SessionEquipment().HighEquipSlots()[0] = Item(41, kShirt, 5, 1);
  engine.log.clear();
  wnd->InvalidateAll();
  Frame(0, 0);
  ASSERT_NE(FindDrawn("100"), nullptr);
  EXPECT_EQ(FindDrawn("100")->colour, 0x0000FFu);
}

TEST_F(Inventory, DroppingOnTheTabStripMovesToOrFromFavourites) {
  AddInventory(2, kPotion, 0, 5);
  UIItemWnd* wnd = Open();
  UITabControl* tabs = wnd->m_tabControl;
  for (const auto& [tab, flag] : {std::pair{3, 0}, std::pair{1, 1}}) {
    packets.clear();
    game.requests.clear();
    DragBetween(wnd, CellX(0), CellY(0), tabs, 5, tabs->GetTabOffset(tab) + 3);
    ASSERT_EQ(packets.size(), 1u) << tab;
    EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x07, 0x09, 0x02, 0x00, static_cast<uint8_t>(flag)}));
    EXPECT_EQ(game.Codes(), std::vector<int>{18});
  }
  // Dropped on the grid itself: nothing moves.
  packets.clear();
  game.requests.clear();
  DragBetween(wnd, CellX(0), CellY(0), wnd, CellX(3), CellY(0));
  EXPECT_TRUE(packets.empty());
  EXPECT_EQ(game.Codes(), std::vector<int>{18});
}

TEST_F(Inventory, ItemsDragIntoSlotsAndShortcutDragsAreRefused) {
  AddInventory(2, kPotion, 0, 5);
  UIItemWnd* wnd = Open();
  ctest::Host* holder = MakeHost(90, 500, 400, 60, 40);
  auto* slot = new UIBasicItemCtrl();
  slot->Create(1);
  slot->Move(4, 4);
  holder->AddChild(slot);
  UISlotHost slots;
  slots.getInventoryItemByIndex = [](int index, UISlotItem* out) {
    const CItemData item = SessionInventory().GetInventoryItemByIndex(index);
    if (item.m_index == 0) return false;
    out->itemId = item.GetIdNumber();
    out->inventoryIndex = item.m_index;
    out->count = item.m_count;
    out->type = item.m_type;
    return true;
  };
  SetUISlotHost(slots);
  DragBetween(wnd, CellX(0), CellY(0), slot, 10, 10);
  EXPECT_EQ(slot->m_item.itemId, kPotion);
  EXPECT_EQ(slot->m_item.count, 5);
  ASSERT_FALSE(mode.messages.empty());  // the slot ends the drag through the current mode
  EXPECT_EQ(mode.messages.back().message, 18);
  SetUISlotHost(UISlotHost{});

  // A shortcut's item dropped on the inventory only ends the drag.
  game.requests.clear();
  game.BeginItemDrag(kDragFromShortcut, SessionInventory().GetInventoryItemByIndex(2), 5, -1);
  ReleaseAt(wnd, CellX(2), CellY(0));
  EXPECT_EQ(game.Codes(), std::vector<int>{18});
}

TEST_F(Inventory, DropsFromOtherWindowsBecomeRequests) {
  UIItemWnd* wnd = Open();
  struct Case {
    int kind, index, count, slot;
    std::vector<int> codes;
    intptr_t a, b;
  };
  for (const Case& c :
       {Case{kDragFromStorage, 7, 1, -1, {56, 18}, 7, 1}, Case{kDragFromCart, 8, 1, -1, {77, 18}, 8, 1},
        Case{kDragFromEquip, 30, 1, 4, {20, 18}, 4, 0}, Case{kDragFromEquipPage2, 30, 1, 2, {20, 18}, 2, 1},
        Case{kDragFromSwapSet2, 31, 1, 6, {302, 18}, 6, 1}, Case{kDragFromShopList, 5, 1, -1, {18}, 0, 0}}) {
    game.requests.clear();
    game.BeginItemDrag(c.kind, Item(c.index, kJellopy, 3, c.count), c.count, c.slot);
    ReleaseAt(wnd, CellX(1), CellY(1));
    EXPECT_EQ(game.Codes(), c.codes) << c.kind;
    if (c.codes.size() > 1) {
      EXPECT_EQ(game.requests[0].a, c.a);
      EXPECT_EQ(game.requests[0].b, c.b);
    }
  }
  // A stack from storage asks for the amount first.
  game.requests.clear();
  SessionInventory().StorageItems().push_back(Item(7, kJellopy, 3, 8));
  game.BeginItemDrag(kDragFromStorage, Item(7, kJellopy, 3, 8), 8, -1);
  ReleaseAt(wnd, CellX(1), CellY(1));
  EXPECT_TRUE(game.requests.empty());
  TypeAmount("5");
  EXPECT_EQ(game.Codes(), (std::vector<int>{56, 18, 18}));
  EXPECT_EQ(game.requests[0].b, 5);

  // Nothing is taken while trading.
  mgr->MakeWindow(kWndTrade);
  game.requests.clear();
  game.BeginItemDrag(kDragFromStorage, Item(7, kJellopy, 3, 1), 1, -1);
  ReleaseAt(wnd, CellX(1), CellY(1));
  EXPECT_EQ(game.Codes(), std::vector<int>{18});
}

TEST_F(Inventory, DoubleClicksUseEquipAndAsk) {
  AddInventory(2, kPotion, 0, 5);
  AddInventory(3, kBoxItem, 2, 1);
  AddInventory(4, kCard, 6, 1);
  AddInventory(5, kArrow, 10, 100);
  CItemData knife = Item(6, kKnife, 4, 1);
  knife.m_location = 2;
  SessionInventory().UpdateInventoryItem(knife, true);
  CItemData hidden = Item(7, kShirt, 5, 1, false);
  hidden.m_location = 16;
  SessionInventory().UpdateInventoryItem(hidden, true);
  AddInventory(8, kApple, 18, 1);

  UIItemWnd* wnd = Open();
  DoubleClickCell(wnd, 0);
  EXPECT_EQ(game.Codes(), std::vector<int>{27});
  EXPECT_EQ(game.requests[0].a, 2);

  game.requests.clear();
  boxAnswer = kMsgBoxCancel;
  DoubleClickCell(wnd, 1);  // the box asks first
  EXPECT_TRUE(game.requests.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Open the box?");
  boxAnswer = kMsgBoxOk;
  DoubleClickCell(wnd, 1);
  EXPECT_EQ(game.Codes(), std::vector<int>{27});

  // The last tab's type 18 item: asked with its name, refused while penalised.
  game.requests.clear();
  boxes.clear();
  DoubleClickCell(wnd, 2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Use Apple?");
  EXPECT_EQ(game.Codes(), std::vector<int>{27});
  // Penalised as the parameter-change packet leaves it: parameter 4 below 0.
  SessionCharacterData().params[4] = -30;
  boxes.clear();
  game.requests.clear();
  DoubleClickCell(wnd, 2);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(game.requests.empty());

  ChooseTab(wnd, 1);  // the knife, then the unidentified shirt
  game.requests.clear();
  DoubleClickCell(wnd, 0);
  EXPECT_EQ(game.Codes(), std::vector<int>{19});
  EXPECT_EQ(game.requests[0].a, 6);
  EXPECT_EQ(game.requests[0].b, 2);
  game.requests.clear();
  DoubleClickCell(wnd, 1);
  EXPECT_TRUE(game.requests.empty());
  // With the refining window open the knife becomes its target.
  mgr->MakeWindow(kWndRefining);
  DoubleClickCell(wnd, 0);
  EXPECT_TRUE(game.requests.empty());
  auto* refining = dynamic_cast<ctest::Host*>(mgr->GetWindow(kWndRefining));
  ASSERT_FALSE(refining->msgs.empty());
  EXPECT_EQ(refining->msgs.back().message, 23);
  EXPECT_EQ(refining->msgs.back().a, 6);

  ChooseTab(wnd, 2);  // the card, then the arrows
  game.requests.clear();
  DoubleClickCell(wnd, 0);
  DoubleClickCell(wnd, 1);
  EXPECT_EQ(game.Codes(), (std::vector<int>{123, 87}));
  // Ctrl with the equipment window's swap panel shown (its swap button, as
  // the program's hosts see it) puts the arrows into the set.
  InstallWindowsHosts();
  auto* equip = dynamic_cast<UIEquipWnd*>(mgr->MakeWindow(kWndEquip));
  ASSERT_NE(equip, nullptr);
  equip->Move(wnd->m_x + wnd->m_w + 10, 0);  // beside the inventory
  plat::SetHeadlessModifierDown(plat::kVkControl, true);
  game.requests.clear();
  DoubleClickCell(wnd, 1);
  EXPECT_EQ(game.Codes(), std::vector<int>{87});
  ClickOn(equip->m_swapButton);
  game.requests.clear();
  DoubleClickCell(wnd, 1);
  EXPECT_EQ(game.Codes(), std::vector<int>{301});
  ClearWindowsHosts();
}

TEST_F(Inventory, CtrlRightClickIdentifiesAfterTheMagnifierWarning) {
  CItemData hidden = Item(7, kShirt, 5, 1, false);
  SessionInventory().UpdateInventoryItem(hidden, true);
  UIItemWnd* wnd = Open();
  ChooseTab(wnd, 1);
  plat::SetHeadlessModifierDown(plat::kVkControl, true);
  MarkChat();
  const auto [x, y] = ScreenOf(wnd, CellX(0), CellY(0));
  Frame(x, y, false, false, true);
  const auto lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "No magnifier.");
  EXPECT_EQ(lines[0].colour, 0x0000FFu);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0x35, 0x0A, 0x07, 0x00}));
  // With a magnifier in the bag: no warning, still the request.
  AddInventory(20, 611, 2, 1);
  MarkChat();
  Frame(x, y, false, false, true);
  EXPECT_TRUE(ChatSinceMark().empty());
  EXPECT_EQ(packets.size(), 2u);
}

TEST_F(Inventory, AltRightClickMovesIntoTheOpenStoreOnceUntilTheServerAnswers) {
  AddInventory(2, kPotion, 0, 5);
  UIItemWnd* wnd = Open();
  plat::SetHeadlessModifierDown(plat::kVkMenu, true);
  const auto [x, y] = ScreenOf(wnd, CellX(0), CellY(0));
  Frame(x, y, false, false, true);
  EXPECT_TRUE(game.requests.empty());  // nothing open to move into
  EXPECT_EQ(game.Drag().m_bItemMoveReady, 1);
  mgr->MakeWindow(kWndStorage);
  Frame(x, y, false, false, true);
  EXPECT_EQ(game.Codes(), std::vector<int>{55});
  EXPECT_EQ(game.requests[0].a, 2);
  EXPECT_EQ(game.requests[0].b, 5);
  EXPECT_EQ(game.Drag().m_bItemMoveReady, 0);
  Frame(x, y, false, false, true);
  EXPECT_EQ(game.Codes(), std::vector<int>{55});
  // The ammunition in use stays.
  game.Drag().m_bItemMoveReady = 1;
  SessionEquipment().AmmoIndex() = 2;
  game.requests.clear();
  Frame(x, y, false, false, true);
  EXPECT_EQ(game.Codes(), std::vector<int>{18});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "In use.");
}

TEST_F(Inventory, LayoutRecordGivesTabHeightAndMinimisedState) {
  auto* layout = dynamic_cast<ItemWndLayoutRecord*>(mgr->FindLayoutRecord("ITEMWNDINFO"));
  ASSERT_NE(layout, nullptr);
  layout->rect = WindowLayoutRecord{60, 70, 312, 17};
  layout->fullHeight = 201;
  layout->tab = 2;
  layout->itemFilter = 1;
  UIItemWnd* wnd = Make<UIItemWnd>(kWndItem);
  // The strip of four tabs down the left edge sets the least height.
  const int full = std::max(201, wnd->m_tabControl->m_h + 38);
  EXPECT_EQ(wnd->m_w, 312);
  EXPECT_EQ(wnd->m_h, 17);
  EXPECT_EQ(wnd->m_fullHeight, full);
  EXPECT_EQ(wnd->m_tab, 2);
  EXPECT_EQ(wnd->m_tabControl->GetCurSel(), 2);
  EXPECT_EQ(wnd->m_itemFilter, 3);
  EXPECT_EQ(wnd->m_x, 60);
  // Its minimise button restores the height; a double click on the title bar toggles it.
  wnd->SendMsg(nullptr, 6, 179);
  EXPECT_EQ(wnd->m_h, full);
  const auto [x, y] = ScreenOf(wnd, 150, 8);
  UIMouseInput in;
  in.x = x;
  in.y = y;
  in.lDblClk = true;
  Frame(x, y);
  mgr->OnProcess(in);
  EXPECT_EQ(wnd->m_h, 17);
  wnd->SendMsg(nullptr, 6, 179);
  wnd->StoreInfo();
  EXPECT_EQ(layout->rect.h, full);
  EXPECT_EQ(layout->tab, 2);

  // An unusable record takes the defaults.
  mgr->DeleteWindow(kWndItem);
  Frame(0, 0);
  layout->tab = 9;
  wnd = Make<UIItemWnd>(kWndItem);
  EXPECT_EQ(wnd->m_tab, 0);
  EXPECT_EQ(wnd->m_x, 0);
  EXPECT_EQ(wnd->m_y, 120);
  // The grip keeps whole cells and never cuts into the tab strip.
  const int t = wnd->m_tabControl->m_h;
  wnd->SendMsg(nullptr, 14, 7, 300, 400);
  EXPECT_EQ(wnd->m_w, 280);
  EXPECT_EQ(wnd->m_h, t + 38 + 32 * (std::max(0, 240 - t - 38) / 32));
  wnd->SendMsg(nullptr, 14, 7, 300, 10);
  EXPECT_EQ(wnd->m_h, t + 38);
  EXPECT_EQ(wnd->m_fullHeight, t + 38);
}

TEST_F(Inventory, DealLockShowsItsNoticeOverFavouritesUntilItCloses) {
  UIItemWnd* wnd = Open();
  ChooseTab(wnd, 3);
  ClickOn(wnd->m_dealLockButton);
  EXPECT_EQ(g_itemDealLock, 1);
  ASSERT_NE(wnd->m_lockNotice, nullptr);
  Frame(0, 0);
  EXPECT_TRUE(wnd->m_lockNotice->m_show);
  clock->Advance(2001);
  Frame(0, 0);
  Frame(0, 0);
  EXPECT_EQ(wnd->m_lockNotice, nullptr);
  EXPECT_EQ(g_itemDealLock, 1);  // the lock stays, only the notice goes
  ClickOn(wnd->m_dealLockButton);
  EXPECT_EQ(g_itemDealLock, 0);
  // Outside the favourites tab the button does nothing.
  ChooseTab(wnd, 0);
  Frame(0, 0);
  ClickOn(wnd->m_dealLockButton);
  EXPECT_EQ(g_itemDealLock, 0);
}

TEST_F(Inventory, SortOrdersFavouritesByGroupThenNameBytes) {
  for (const auto& [index, id, type, refine] :
       {std::tuple{2, kKnife, 4, 0}, std::tuple{3, kPotion, 0, 0}, std::tuple{4, kKnife, 4, 7},
        std::tuple{5, kJellopy, 3, 0}, std::tuple{6, kApple, 0, 0}}) {
    CItemData item = Item(index, id, type, 1);
    item.m_refine = refine;
    item.m_inExtraTab = 1;
    SessionInventory().UpdateInventoryItem(item, true);
  }
  UIItemWnd* wnd = Open();
  ChooseTab(wnd, 0);
  ClickOn(wnd->m_sortButton);  // outside the favourites tab: nothing
  EXPECT_EQ(g_favoritesSorted, 0);
  ChooseTab(wnd, 3);
  EXPECT_EQ(Shown(wnd), (std::vector<int>{kKnife, kPotion, kKnife, kJellopy, kApple}));
  ClickOn(wnd->m_sortButton);
  EXPECT_EQ(g_favoritesSorted, 1);
  std::vector<int> indexes;
  for (const CItemData& item : wnd->m_itemList) indexes.push_back(item.m_index);
  // Usables (Apple, Red Potion), the "+7 Knife" before "Knife", then the jellopy.
  EXPECT_EQ(indexes, (std::vector<int>{6, 3, 4, 2, 5}));
  // Later refreshes stay sorted.
  AddInventory(7, kCard, 6, 1);
  CItemData late = Item(8, kApple, 0, 1);
  late.m_inExtraTab = 1;
  SessionInventory().UpdateInventoryItem(late, true);
  EXPECT_EQ(wnd->m_itemList[0].m_index, 6);
  EXPECT_EQ(wnd->m_itemList[1].m_index, 8);
}

TEST_F(Inventory, ClosingForgetsNewMarks) {
  CItemData fresh = Item(2, kPotion, 0, 1);
  fresh.m_extraFlag = 1;
  SessionInventory().UpdateInventoryItem(fresh, true);
  mgr->MakeWindow(kWndMenuIcon);
  UIItemWnd* wnd = Open();
  ASSERT_EQ(wnd->m_itemList[0].m_extraFlag, 1);
  mgr->DeleteWindow(kWndItem);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(2).m_extraFlag, 0);
  auto* icons = dynamic_cast<ctest::Host*>(mgr->GetWindow(kWndMenuIcon));
  ASSERT_FALSE(icons->msgs.empty());
  EXPECT_EQ(icons->msgs.back().message, 6);
  EXPECT_EQ(icons->msgs.back().a, 263);
  EXPECT_EQ(icons->msgs.back().b, 171);
}

TEST_F(Inventory, DropLockAndCompareSwitches) {
  UIItemWnd* wnd = Open();
  ClickOn(wnd->m_dropLockCheck);
  EXPECT_EQ(g_itemDropLock, 1);
  ClickOn(wnd->m_dropLockCheck);
  EXPECT_EQ(g_itemDropLock, 0);
  ClickOn(wnd->m_compareCheck);
  EXPECT_EQ(g_itemCompare, 1);
}

}  // namespace
}  // namespace wtest
