// The cart window through the real window manager: drops from the inventory
// and the storage (at once or through the amount box), Alt+right-click moves
// (the storage before the inventory, once until the server answers), the
// counter colours, the grip's sizes, the saved layout and the maps that allow
// no cart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items_fixture.h"
#include "platform/text_input.h"
#include "session/character_numbers.h"
#include "session/map_property_mgr.h"
#include "session/session_current_map.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/items/merchant_item_wnd.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

constexpr int kCartMap = 12;
constexpr int kTownMap = 13;

class CartWindow : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndItemInfo, kWndTrade, kWndItem, kWndStorage, kWndShopMake});
    std::vector<std::string> texts(2400);
    texts[222] = "Cart";
    texts[588] = "ea";
    texts[2380] = "No cart on this map.";
    std::string table;
    for (const std::string& text : texts) table += text + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    if (!CMapPropertyMgr::GetInstance()) {
      ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
      ownProperties = true;
    }
    CMapPropertyMgr::GetInstance()->SetProperty(kCartMap, 40, 1);
    SessionCurrentMap().m_mapId = kCartMap;
    mgr->SetScreenSize(1024, 768);
  }
  void TearDown() override {
    if (ownProperties) CMapPropertyMgr::DestroyInstance();
    ItemWindowsTest::TearDown();
  }
  UIMerchantItemWnd* Open() {
    auto* wnd = Make<UIMerchantItemWnd>(kWndCart);
    if (wnd) wnd->Move(300, 300);
    return wnd;
  }
  bool ownProperties = false;
};

TEST_F(CartWindow, OnlyMapsWithTheCartPropertyOpenIt) {
  for (const int map : {kTownMap, 999}) {  // property 0, and a map with no entry
    CMapPropertyMgr::GetInstance()->SetProperty(kTownMap, 40, 0);
    SessionCurrentMap().m_mapId = map;
    MarkChat();
    EXPECT_EQ(mgr->MakeWindow(kWndCart), nullptr);
    const auto lines = ChatSinceMark();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "No cart on this map.");
    EXPECT_EQ(lines[0].colour, 0x0000FFu);
  }
  SessionCurrentMap().m_mapId = kCartMap;
  EXPECT_NE(Open(), nullptr);
}

TEST_F(CartWindow, DropsFromInventoryAndStorageGoThroughTheAmountBox) {
  AddInventory(8, kPotion, 0, 5);
  AddInventory(9, kKnife, 4, 1);
  UIMerchantItemWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const auto [sx, sy] = ScreenOf(wnd, CellX(0), CellY(0));
  BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(9), 1, -1);
  game.DropDragAt(sx, sy);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqToCart, kReqEndDrag}));
  EXPECT_EQ(game.requests[0].a, 9);
  EXPECT_EQ(game.requests[0].b, 1);

  game.requests.clear();
  BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(8), 5, -1);
  game.DropDragAt(sx, sy);
  auto* box = dynamic_cast<UIItemDropCntWnd*>(mgr->GetWindow(kWndItemDropCnt));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->m_show);
  EXPECT_EQ(box->GetPurpose(), kAmountToCart);
  EXPECT_TRUE(game.requests.empty());
  TypeAmount("4");
  ASSERT_EQ(RequestsOf(kReqToCart).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqToCart)[0].b, 4);

  // From the storage (request 78); anything else only ends the drag.
  SessionInventory().AddStorageItem(Item(30, kApple, 0, 1));
  game.requests.clear();
  BeginItemDrag(kDragFromStorage, Item(30, kApple, 0, 1), 1, -1);
  game.DropDragAt(sx, sy);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqStorageToCart, kReqEndDrag}));
  game.requests.clear();
  BeginItemDrag(kDragFromShopList, Item(1, kApple, 0, 1), 1, -1);
  game.DropDragAt(sx, sy);
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqEndDrag});
}

TEST_F(CartWindow, AltRightClickPrefersTheStorageAndWaitsForTheAnswer) {
  SessionInventory().AddCartItem(Item(4, kPotion, 0, 6));
  UIMerchantItemWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->m_itemList.size(), 1u);
  mgr->MakeWindow(kWndItem);
  mgr->MakeWindow(kWndStorage);
  plat::SetHeadlessModifierDown(plat::kVkMenu, true);
  const auto [x, y] = ScreenOf(wnd, CellX(0), CellY(0));
  Frame(x, y);
  Frame(x, y, false, false, true);
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqCartToStorage});
  EXPECT_EQ(game.requests[0].a, 4);
  EXPECT_EQ(game.requests[0].b, 6);
  Frame(x, y, false, false, true);
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqCartToStorage});
  // Answered; with only the inventory open the item goes there.
  game.Drag().m_bItemMoveReady = 1;
  mgr->DeleteWindow(kWndStorage);
  Frame(x, y, false, false, true);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqCartToStorage, kReqFromCart}));
  // Without Alt: the item information window.
  plat::SetHeadlessModifierDown(plat::kVkMenu, false);
  Frame(x, y, false, false, true);
  EXPECT_TRUE(IsOpen(kWndItemInfo));
}

TEST_F(CartWindow, CountersTurnRedAtTheirMaximum) {
  CCharacterNumbers& n = SessionStatus().Numbers();
  n.cartCount = 100;
  n.cartMaxCount = 100;
  n.cartWeight = 7999;
  n.cartMaxWeight = 8000;
  UIMerchantItemWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgCartLoad);
  engine.log.clear();
  Frame(0, 0);
  const auto* count = FindDrawn("100");
  const auto* weight = FindDrawn("7999");
  ASSERT_NE(count, nullptr);
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(count->colour & 0xFFFFFFu, 0x0000FFu);
  EXPECT_EQ(weight->colour & 0xFFFFFFu, 0x232323u);
  EXPECT_NE(FindDrawn("/8000"), nullptr);
}

TEST_F(CartWindow, GripSnapsToWholeCellsAndKeepsTheCounterLine) {
  UIMerchantItemWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  struct Case {
    int w, h, width, height;
  };
  const Case cases[] = {{280, 130, 280, 120}, {280, 160, 280, 152}, {280, 300, 280, 216},
                        {250, 120, 280, 120}, {240, 100, 248, 120}, {400, 200, 312, 184}};
  for (const Case& c : cases) {
    wnd->SendMsg(nullptr, kMsgResize, kGripCorner, c.w, c.h);
    EXPECT_EQ(wnd->m_w, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(wnd->m_h, c.height) << c.w << "x" << c.h;
    EXPECT_EQ(wnd->m_columns, (c.width - 40) / 32);
    EXPECT_EQ(wnd->m_rows, (c.height - 38) / 32);
  }
}

TEST_F(CartWindow, NarrowedCartReopensAtTheDefaultPlace) {
  UIMerchantItemWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgResize, kGripCorner, 248, 120);
  mgr->DeleteWindow(kWndCart);
  Frame(0, 0);
  auto* layout = mgr->FindLayoutRecord("MERCHANTITEMWNDINFO");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->rect.w, 248);
  wnd = Make<UIMerchantItemWnd>(kWndCart);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_x, 200);
  EXPECT_EQ(wnd->m_y, 120);
  EXPECT_EQ(wnd->m_w, 280);
  EXPECT_EQ(wnd->m_h, 120);
}

TEST_F(CartWindow, PendingRecordsAndTheShopSetupStopDrags) {
  SessionInventory().AddCartItem(Item(4, kPotion, 0, 6));
  SessionInventory().AddCartItem(Item(5, kApple, 0, 2));
  UIMerchantItemWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  PressAt(wnd, CellX(1), CellY(1));
  EXPECT_EQ(game.Drag().m_drag.sourceKind, kDragFromCart);
  EXPECT_EQ(game.Drag().m_drag.count, 2);
  EndItemDrag();
  SessionInventory().FlagCartItem(4);
  PressAt(wnd, CellX(0), CellY(0));
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
  mgr->MakeWindow(kWndShopMake);
  PressAt(wnd, CellX(1), CellY(0));
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
}

}  // namespace
}  // namespace wtest
