// The storage window and its sub-storage and search windows through the real
// window manager: categories (the costume mark), the sort order kept between
// windows and compared as bytes, the count's colour, the grip sizes, search,
// the saved mask of open sub-windows, drops (guild refusals, the amount box),
// Alt+right-clicks, hidden pet eggs and the window-state snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "items_fixture.h"
#include "platform/registry.h"
#include "platform/text_input.h"
#include "session/item_info_mgr.h"
#include "session/item_table.h"
#include "session/session_inventory.h"
#include "tools/hud_data_writer.h"
#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/item_store_sub_wnds.h"
#include "windows/items/item_store_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/items/storage_lists.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

constexpr int kHangulItem = 7001;  // a name beginning with a Hangul syllable
constexpr int kOddItem = 7002;     // type 20: no category

// The middle of storage row r and of a sub-window's row r.
constexpr int kStoreX = 56, kSubX = 36;
constexpr int RowY(int r) { return 17 + 32 * r + 16; }

class StorageWindows : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndItemInfo, kWndTrade, kWndItem, kWndCart});
    std::vector<std::string> texts(3300);
    texts[169] = "Storage";
    texts[657] = "In use.";
    texts[1095] = "Search";
    texts[1468] = "Weapons";
    texts[2498] = "Guild storage refused.";
    texts[2501] = "You may not store here.";
    texts[3274] = "Name up";
    texts[3275] = "Name down";
    texts[3276] = "Unsorted";
    std::string table;
    for (const std::string& text : texts) table += text + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    GetOrAddItemTableEntry(kHangulItem).m_identifiedName = "\xB0\xA1\xB9\xE6";  // a bag (CP949)
    GetOrAddItemTableEntry(kOddItem).m_identifiedName = "Odd";
    if (!CItemInfoMgr::GetInstance()) {
      ASSERT_TRUE(CItemInfoMgr::CreateInstance());
      ownInfo = true;
    }
    std::fill(std::begin(g_storageSortChoice), std::end(g_storageSortChoice), 0);
    mgr->SetScreenSize(1024, 768);
  }
  void TearDown() override {
    std::fill(std::begin(g_storageSortChoice), std::end(g_storageSortChoice), 0);
    if (ownInfo) CItemInfoMgr::DestroyInstance();
    ItemWindowsTest::TearDown();
  }
  static void Store(int index, int id, int type, int count, int refine = 0) {
    CItemData item = Item(index, id, type, count);
    item.m_refine = refine;
    SessionInventory().AddStorageItem(item);
  }
  UIItemStoreWnd* Open() {
    auto* wnd = Make<UIItemStoreWnd>(kWndStorage);
    if (wnd) wnd->Move(100, 40);
    return wnd;
  }
  static std::vector<int> Indexes(const UIItemBaseWnd* wnd) {
    std::vector<int> out;
    for (const CItemData& item : wnd->m_itemList) out.push_back(item.m_index);
    return out;
  }
  void RightClick(UIWindow* wnd, int x, int y) {
    const auto [sx, sy] = ScreenOf(wnd, x, y);
    Frame(sx, sy);
    Frame(sx, sy, false, false, true);
  }
  bool ownInfo = false;
};

TEST_F(StorageWindows, CategoriesFollowTypesExceptTheCostumeMark) {
  CItemInfoMgr::GetInstance()->SetItemNumbers(kShirt, 0, 0, 1);
  struct Case {
    int id, type;
    std::vector<int> categories;
  };
  const Case cases[] = {
      {kPotion, 0, {0}}, {kBoxItem, 18, {1}}, {kKnife, 4, {2}}, {kShirt, 4, {4}},  // costume-marked armour
      {kKnife, 15, {3}}, {kArrow, 10, {5}},   {kCard, 6, {6}},  {kJellopy, 3, {7}}, {kOddItem, 20, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> found;
    for (int category = 0; category < kStorageCategoryCount; ++category) {
      CItemData item = Item(1, c.id, c.type, 1);
      if (IsInCategory(item, category)) found.push_back(category);
    }
    EXPECT_EQ(found, c.categories) << "item " << c.id << " type " << c.type;
  }
  // The window lists by the same rule: the marked shirt in the costume window only.
  Store(3, kShirt, 4, 1);
  Store(4, kKnife, 4, 1);
  Open();
  auto* armour = Make<UIItemStoreSubWnd>(kWndStorageSub2);
  auto* costume = Make<UIItemStoreSubWnd>(kWndStorageSub4);
  ASSERT_NE(armour, nullptr);
  ASSERT_NE(costume, nullptr);
  EXPECT_EQ(Indexes(armour), std::vector<int>{4});
  EXPECT_EQ(Indexes(costume), std::vector<int>{3});
  EXPECT_EQ(StorageCategory(7).windowId, kWndStorageSub7);
  EXPECT_EQ(StorageCategoryOfWindow(kWndStorageSearch), -1);
}

TEST_F(StorageWindows, SortOrderIsKeptForLaterWindowsAndComparesBytes) {
  Store(3, kPotion, 0, 1);
  Store(4, kHangulItem, 0, 1);
  Store(5, kPotion, 0, 2);
  Store(6, kApple, 0, 1, 7);  // "+7 Apple": the plus sign sorts before the Hangul lead byte
  UIItemStoreWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // The first window of the run: unsorted, and byte 0 chosen.
  EXPECT_EQ(g_storageSortChoice[0], 1);
  EXPECT_EQ(Indexes(wnd), (std::vector<int>{3, 4, 5, 6}));

  wnd->SendMsg(wnd->m_sortCombo, kMsgComboChoice, 1);
  EXPECT_EQ(Indexes(wnd), (std::vector<int>{6, 3, 5, 4}));
  // A message from anything but the combo changes nothing.
  wnd->SendMsg(nullptr, kMsgComboChoice, 2);
  EXPECT_EQ(Indexes(wnd), (std::vector<int>{6, 3, 5, 4}));

  wnd->SendMsg(wnd->m_sortCombo, kMsgComboChoice, 2);
  mgr->DeleteWindow(kWndStorage);
  Frame(0, 0);
  wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // A later window keeps the descending order; equal names in reverse storage order.
  EXPECT_EQ((std::vector<int>{g_storageSortChoice[0], g_storageSortChoice[1], g_storageSortChoice[2]}),
            (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(Indexes(wnd), (std::vector<int>{4, 5, 3, 6}));
}

TEST_F(StorageWindows, CountIsRedAtTheLimitEvenALimitOfZero) {
  UIItemStoreWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  struct Case {
    int count, limit;
    uint32_t colour;
  };
  for (const Case& c : {Case{599, 600, 0x232323u}, Case{600, 600, 0x0000FFu}, Case{0, 0, 0x0000FFu}}) {
    wnd->SendMsg(nullptr, kMsgStorageCount, c.count, c.limit);
    engine.log.clear();
    Frame(0, 0);
    const auto* drawn = FindDrawn(std::to_string(c.count));
    ASSERT_NE(drawn, nullptr) << c.count;
    EXPECT_EQ(drawn->colour & 0xFFFFFFu, c.colour) << c.count;
    EXPECT_NE(FindDrawn("/" + std::to_string(c.limit)), nullptr);
  }
}

TEST_F(StorageWindows, HeightSnapsBetweenItsMinimumAndSeventyPercentOfTheScreen) {
  struct Case {
    int screenHeight, wanted, height;
  };
  const Case cases[] = {{600, 500, 458}, {1080, 700, 682}, {1080, 300, 458}, {1080, 2000, 746}};
  for (const Case& c : cases) {
    mgr->SetScreenSize(1920, c.screenHeight);
    UIItemStoreWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    wnd->SendMsg(nullptr, kMsgResize, kGripBottom, 0, c.wanted);
    EXPECT_EQ(wnd->m_h, c.height) << c.wanted << " on " << c.screenHeight;
    EXPECT_EQ(wnd->m_w, UIItemStoreWnd::kWidth);
    EXPECT_EQ(wnd->m_rows, (c.height - 74) / 32);
    mgr->DeleteWindow(kWndStorage);
    Frame(0, 0);
  }
}

TEST_F(StorageWindows, SearchOpensTheResultWindowAndEmptiesTheBox) {
  Store(3, kPotion, 0, 1);
  Store(4, kKnife, 4, 1);
  Store(5, kApple, 0, 1);
  UIItemStoreWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgButtonClick, UIItemStoreWnd::kSearchButtonId);
  EXPECT_FALSE(IsOpen(kWndStorageSearch));  // an empty box does nothing

  wnd->m_searchEdit->SetText("o");
  wnd->SendMsg(nullptr, kMsgEnter);  // Enter presses the search button
  auto* find = dynamic_cast<UIItemStoreFindWnd*>(mgr->GetWindow(kWndStorageSearch));
  ASSERT_NE(find, nullptr);
  EXPECT_STREQ(wnd->m_searchEdit->GetText(), "");
  EXPECT_EQ(Indexes(find), (std::vector<int>{3}));  // "Red Potion"; "Knife" has no "o"
  // Later storage changes reach it through the storage window's refresh.
  Store(6, kJellopy, 3, 1);
  EXPECT_EQ(Indexes(find), (std::vector<int>{3, 6}));
  // Its close button closes it and the storage window forgets it.
  find->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndStorageSearch));
  EXPECT_EQ(wnd->m_findWnd, nullptr);
}

TEST_F(StorageWindows, SearchNeverMatchesFromATrailByte) {
  // "\xB0\x41" is one double-byte character whose trail byte is 'A'.
  struct Case {
    const char* text;
    const char* needle;
    bool found;
  };
  const Case cases[] = {
      {"\xB0\x41", "A", false},
      {"\xB0\x41"
       "A",
       "A", true},
      {"x\xB0\x41", "\xB0\x41", true},
      {"\xB0\x41\xB0\x42", "\x41\xB0", false},
      {"Knife", "", true},
      {"Kn", "Knife", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ContainsOnCharBoundary(c.text, c.needle), c.found) << c.needle;
}

TEST_F(StorageWindows, SavedMaskReopensItsSubWindowsAndClosingClearsIt) {
  auto* layout = dynamic_cast<StoreLayoutRecord*>(mgr->FindLayoutRecord("ITEMSTOREWNDINFO"));
  ASSERT_NE(layout, nullptr);
  layout->subWnd = (1u << 3) | (1u << 7) | (1u << 20);  // an unknown bit is ignored
  UIItemStoreWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(OpenIds({kWndStorageSub0, kWndStorageSub3, kWndStorageSub6, kWndStorageSub7, kWndStorageSearch}),
            (std::set<int>{kWndStorageSub3, kWndStorageSub7}));
  EXPECT_EQ(wnd->m_categoryBoxes[3]->GetCheck(), 1);
  // The manager closing a sub-window unchecks its box and clears its bit.
  mgr->DeleteWindow(kWndStorageSub3);
  EXPECT_EQ(wnd->m_categoryBoxes[3]->GetCheck(), 0);
  EXPECT_EQ(layout->subWnd & (1u << 3), 0u);
  // The close button closes the rest and asks the server to close the storage.
  wnd->SendMsg(nullptr, kMsgButtonClick, kCloseButtonId);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndStorageSub7));
  EXPECT_EQ(layout->subWnd & 0xFFu, 0u);
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqCloseStorage});
  EXPECT_TRUE(IsOpen(kWndStorage));  // until the server's answer
}

// The storage records are saved with their number of sub-storage records (8)
// and the search flag; a stored number other than 8 gives the storage and the
// eight sub-storage records their defaults, the search record keeps its own.
TEST_F(StorageWindows, SavedLayoutsCarryTheSubWindowCount) {
  auto* store = dynamic_cast<StoreLayoutRecord*>(mgr->FindLayoutRecord("ITEMSTOREWNDINFO"));
  UILayoutRecord* sub2 = mgr->FindLayoutRecord("ITEMSTOREWNDINFO_2");
  UILayoutRecord* find = mgr->FindLayoutRecord("ITEMSTOREFINDWNDINFO");
  ASSERT_TRUE(store && sub2 && find);
  const auto place = [&] {
    store->rect = WindowLayoutRecord{40, 30, 280, 490};
    store->subWnd = 4;
    sub2->rect = WindowLayoutRecord{500, 300, 172, 177};
    find->rect = WindowLayoutRecord{20, 20, 204, 209};
  };
  const auto rects = [&] {
    return std::vector<int>{store->rect.x, store->rect.h, static_cast<int>(store->subWnd), sub2->rect.x, sub2->rect.w,
                            find->rect.x,  find->rect.w};
  };
  struct Case {
    uint32_t stored;
    std::vector<int> loaded;
  };
  const Case cases[] = {{8, {40, 490, 4, 500, 172, 20, 204}}, {7, {360, 458, 0, 210, 140, 20, 204}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    place();
    mgr->SaveUIRectInfo();
    std::optional<plat::RegKey> key = plat::RegKey::Open(plat::RegRoot::LocalMachine, LayoutRegistryPath());
    ASSERT_TRUE(key.has_value());
    uint32_t number = 0, findFlag = 1;
    EXPECT_TRUE(key->GetDword("ITEMSTOREWNDNUM", number));
    EXPECT_EQ(number, 8u);
    EXPECT_TRUE(key->GetDword("ITEMSTOREWNDINFO.findWnd", findFlag));
    EXPECT_EQ(findFlag, 0u);
    ASSERT_TRUE(key->SetDword("ITEMSTOREWNDNUM", c.stored));
    mgr->LoadUIRectInfo();
    EXPECT_EQ(rects(), c.loaded);
  }
}

TEST_F(StorageWindows, UnusableLayoutsTakeTheirDefaults) {
  auto* store = dynamic_cast<StoreLayoutRecord*>(mgr->FindLayoutRecord("ITEMSTOREWNDINFO"));
  ASSERT_NE(store, nullptr);
  store->rect = WindowLayoutRecord{10, 10, 279, 458};
  store->subWnd = 1;
  store->Validate(1024, 768);
  EXPECT_EQ(store->rect.x, 360);
  EXPECT_EQ(store->rect.h, 458);
  EXPECT_EQ(store->subWnd, 0u);
  // Category 7's record is the eighth: the second column's last place.
  auto* sub7 = mgr->FindLayoutRecord("ITEMSTOREWNDINFO_7");
  ASSERT_NE(sub7, nullptr);
  EXPECT_EQ(sub7->GetDefaults().x, 60);
  EXPECT_EQ(sub7->GetDefaults().y, 515);
}

TEST_F(StorageWindows, ListWindowsSizeByWholeCells) {
  // The search result's default record (280 x 312) opens it at 268 x 273.
  auto* find = Make<UIItemStoreFindWnd>(kWndStorageSearch);
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->m_w, 268);
  EXPECT_EQ(find->m_h, 273);
  EXPECT_EQ(find->m_rows, (273 - 38) / 32);
  struct Case {
    int w, h, width, height;
  };
  const Case cases[] = {{150, 170, 140, 145}, {400, 400, 300, 305}, {172, 192, 172, 177}, {10, 10, 140, 145}};
  auto* sub = Make<UIItemStoreSubWnd>(kWndStorageSub7);
  ASSERT_NE(sub, nullptr);
  for (const Case& c : cases) {
    for (UIItemStoreListWnd* wnd : {static_cast<UIItemStoreListWnd*>(find), static_cast<UIItemStoreListWnd*>(sub)}) {
      wnd->SendMsg(nullptr, kMsgResize, kGripCorner, c.w, c.h);
      EXPECT_EQ(wnd->m_w, c.width) << c.w << "x" << c.h;
      EXPECT_EQ(wnd->m_h, c.height) << c.w << "x" << c.h;
    }
  }
}

TEST_F(StorageWindows, DropsFromInventoryAskTheAmountAndSendTheMove) {
  AddInventory(8, kPotion, 0, 5);
  AddInventory(9, kKnife, 4, 1);
  UIItemStoreWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // A stack asks its amount (purpose 7); the answer moves that many.
  BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(8), 5, -1);
  const auto [sx, sy] = ScreenOf(wnd, kStoreX, RowY(1));
  game.DropDragAt(sx, sy);
  auto* box = dynamic_cast<UIItemDropCntWnd*>(mgr->GetWindow(kWndItemDropCnt));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetPurpose(), kAmountToStorage);
  TypeAmount("3");
  ASSERT_EQ(RequestsOf(kReqToStorage).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqToStorage)[0].a, 8);
  EXPECT_EQ(RequestsOf(kReqToStorage)[0].b, 3);
  // One piece moves at once; a drag from the shop list is refused.
  game.requests.clear();
  BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(9), 1, -1);
  game.DropDragAt(sx, sy);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqToStorage, kReqEndDrag}));
  game.requests.clear();
  BeginItemDrag(kDragFromShopList, Item(1, kApple, 0, 1), 1, -1);
  game.DropDragAt(sx, sy);
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqEndDrag});
}

TEST_F(StorageWindows, GuildStorageRefusalsComeBeforeAnyRequest) {
  AddInventory(8, kKnife, 4, 1);
  SessionInventory().SetSecondStorageMode(true);
  UIItemStoreWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  struct Case {
    int refused, canStore;
    const char* line;
  };
  const Case cases[] = {{1, 1, "Guild storage refused."}, {0, 0, "You may not store here."}, {0, 1, nullptr}};
  const auto [sx, sy] = ScreenOf(wnd, kStoreX, RowY(0));
  for (const Case& c : cases) {
    SessionInventory().StorageModeFlag() = c.refused;
    SessionInventory().StorageModeValue() = c.canStore;
    game.requests.clear();
    MarkChat();
    BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(8), 1, -1);
    game.DropDragAt(sx, sy);
    const auto lines = ChatSinceMark();
    if (c.line) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].text, c.line);
      EXPECT_EQ(lines[0].colour, 0x0000FFu);
      EXPECT_TRUE(RequestsOf(kReqToStorage).empty());
    } else {
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(RequestsOf(kReqToStorage).size(), 1u);
    }
  }
  // Closing the window forgets that the storage was the guild's.
  mgr->DeleteWindow(kWndStorage);
  Frame(0, 0);
  EXPECT_FALSE(SessionInventory().IsSecondStorageMode());
}

TEST_F(StorageWindows, RightClickShowsInformationOrWithAltMovesOnce) {
  Store(3, kPotion, 0, 4);
  UIItemStoreWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  RightClick(wnd, kStoreX, RowY(0));
  EXPECT_TRUE(IsOpen(kWndItemInfo));
  mgr->DeleteWindow(kWndItemInfo);

  plat::SetHeadlessModifierDown(plat::kVkMenu, true);
  RightClick(wnd, kStoreX, RowY(0));
  EXPECT_TRUE(game.requests.empty());  // neither inventory nor cart open
  EXPECT_FALSE(IsOpen(kWndItemInfo));
  mgr->MakeWindow(kWndCart);
  mgr->MakeWindow(kWndItem);
  RightClick(wnd, kStoreX, RowY(0));
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqFromStorage});  // the inventory before the cart
  EXPECT_EQ(game.requests[0].a, 3);
  EXPECT_EQ(game.requests[0].b, 4);
  RightClick(wnd, kStoreX, RowY(0));  // before the server's answer
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqFromStorage});
  mgr->DeleteWindow(kWndItem);
  game.Drag().m_bItemMoveReady = 1;
  RightClick(wnd, kStoreX, RowY(0));
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqFromStorage, kReqStorageToCart}));
}

TEST_F(StorageWindows, DamagedPetEggTakesNoRowAndPendingRecordsStayPut) {
  Store(3, kPotion, 0, 1);
  CItemData egg = Item(4, kEgg, 0, 1);
  egg.m_damaged = 1;
  SessionInventory().AddStorageItem(egg);
  Store(5, kApple, 0, 2);
  UIItemStoreWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->GetItemAtPoint(kStoreX, RowY(1)).m_index, 5);
  EXPECT_EQ(wnd->GetItemAtPoint(kStoreX + 40, RowY(1)).m_index, 0);  // only the picture column hits
  // A press drags the session's record; a pending one does not move.
  PressAt(wnd, kStoreX, RowY(1));
  EXPECT_EQ(game.Drag().m_drag.sourceKind, kDragFromStorage);
  EXPECT_EQ(game.Drag().m_drag.count, 2);
  EndItemDrag();
  SessionInventory().FlagStorageItem(3);
  PressAt(wnd, kStoreX, RowY(0));
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
}

TEST_F(StorageWindows, SnapshotRestoresOnlyFromItsOwnBeginRecord) {
  UIItemStoreWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  std::vector<char> snapshot;
  wnd->GetStateSnapshot(&snapshot);
  // Stored after the snapshot: the restore's refresh brings it in.
  SessionInventory().StorageItems().push_back(Item(3, kPotion, 0, 1));
  std::vector<uint8_t> foreign;
  MakeWindowStateRecord(&foreign, 20800, nullptr, 0);
  MakeWindowStateRecord(&foreign, 20901, nullptr, 0);
  wnd->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(foreign.data()),
               static_cast<intptr_t>(foreign.size()));
  EXPECT_TRUE(wnd->m_itemList.empty());
  wnd->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(snapshot.data()),
               static_cast<intptr_t>(snapshot.size()));
  EXPECT_EQ(Indexes(wnd), std::vector<int>{3});
}

// The sub-storage and search windows carry the base icon in their title
// bar; the storage window's own bar has none (its tab strip starts below).
TEST_F(StorageWindows, ListWindowsShowTheBaseIconInTheirTitleBar) {
  struct Case {
    int id;
    bool icon;
  };
  for (const Case& c : {Case{kWndStorage, false}, Case{kWndStorageSub3, true}, Case{kWndStorageSearch, true}}) {
    SCOPED_TRACE(c.id);
    UIWindow* wnd = mgr->MakeWindow(c.id);
    ASSERT_NE(wnd, nullptr);
    wnd->Invalidate();
    Frame(0, 0);
    EXPECT_EQ(wnd->m_surface->GetPixel(3, 3) != tools::kHudTitleBarEdge &&
                  wnd->m_surface->GetPixel(3, 3) != tools::kHudTitleBar,
              c.icon);
  }
}

TEST_F(StorageWindows, SubWindowIgnoresDoubleClicksAndDropsWithoutGuildChecks) {
  Store(3, kPotion, 0, 1);
  AddInventory(8, kPotion, 0, 1);
  SessionInventory().SetSecondStorageMode(true);  // no guild rights: the sub-window does not ask
  auto* sub = Make<UIItemStoreSubWnd>(kWndStorageSub0);
  ASSERT_NE(sub, nullptr);
  sub->Move(400, 100);
  const auto [x, y] = ScreenOf(sub, kSubX, RowY(0));
  Frame(x, y);
  UIMouseInput in;
  in.x = x;
  in.y = y;
  in.lDblClk = true;
  mgr->OnProcess(in);
  EXPECT_TRUE(RequestsOf(kReqFromStorage).empty());
  EndItemDrag();
  game.requests.clear();
  BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(8), 1, -1);
  game.DropDragAt(x, y);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqToStorage, kReqEndDrag}));
}

}  // namespace
}  // namespace wtest
