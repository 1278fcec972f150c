// Storage and cart end to end over a real connection to the scripted map
// server and the real window manager: the server opens the storage with its
// list, an inventory stack is dragged in and three of five stored through the
// amount box, the server's answers update the inventory and storage windows;
// the cart opens with Alt+W and an Alt+right-click moves a
// cart item into the storage. Whole packets go to the handlers as the game
// mode's packet table sends them; the windows' requests go to the item
// requests, whose sender is the connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <iterator>
#include <span>
#include <string_view>
#include <thread>

#include "app/lua_bridge.h"
#include "item_road_fixture.h"
#include "items/items_fixture.h"
#include "mode/packets/cart_packets.h"
#include "mode/packets/equip_list_packets.h"
#include "mode/packets/item_packets.h"
#include "mode/packets/storage_packets.h"
#include "mode/requests/item_requests.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "platform/text_input.h"
#include "session/map_property_mgr.h"
#include "session/session_current_map.h"
#include "session/session_inventory.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "tools/session_queries_data_writer.h"
#include "ui/window_ids.h"
#include "windows/hot_key_actions.h"
#include "windows/items/item_store_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/items/item_wnd.h"
#include "windows/items/merchant_item_wnd.h"
#include "windows/items/storage_lists.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::ScriptedServer;
using testsupport::ServerKind;
using testsupport::VarPkt;

constexpr int kCartMap = 21;

class StorageRoad : public ItemRoadTest {
 protected:
  void SetUp() override {
    ItemRoadTest::SetUp();
    RegisterStandIns({kWndItemInfo});
    std::fill(std::begin(g_storageSortChoice), std::end(g_storageSortChoice), 0);
    if (!CMapPropertyMgr::GetInstance()) {
      ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
      ownProperties = true;
    }
    CMapPropertyMgr::GetInstance()->SetProperty(kCartMap, 40, 1);
    SessionCurrentMap().m_mapId = kCartMap;
    game.route = [this](int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
      return requests.Handle(code, a1, a2, a3, a4);
    };
  }
  void TearDown() override {
    if (ownProperties) CMapPropertyMgr::DestroyInstance();
    std::fill(std::begin(g_storageSortChoice), std::end(g_storageSortChoice), 0);
    ItemRoadTest::TearDown();
  }
  void Route(const uint8_t* packet, uint16_t length) override {
    if (!RoutePacket(storage, packet, length) && !RoutePacket(items, packet, length) &&
        !RoutePacket(cart, packet, length))
      RoutePacket(equips, packet, length);
  }
  // The inventory window at (10, 40) on a 1024 x 768 screen.
  UIItemWnd* OpenInventory() {
    mgr->SetScreenSize(1024, 768);
    auto* inventory = Make<UIItemWnd>(kWndItem);
    if (inventory) inventory->Move(10, 40);
    return inventory;
  }
  // The server opens the storage with four apples at index 2; the window
  // stands at (400, 40). Null when it does not open.
  UIItemStoreWnd* OpenStorageWithApples() {
    map.Push(VarPkt(0x0995).Fixed("", 24).Bytes(ItemRecord(2, kApple, 0, 4)).Finish());
    if (!PumpUntil([this] { return IsOpen(kWndStorage); })) return nullptr;
    auto* store = dynamic_cast<UIItemStoreWnd*>(mgr->GetWindow(kWndStorage));
    if (store) store->Move(400, 40);
    return store;
  }
  // The storage's single-item answer: index, amount, id, type, identified, damaged, refine, cards.
  static Bytes StoredItem(int index, int id, int type, int amount) {
    return Pkt(0x01c4).U16(index).U32(amount).U16(id).U8(type).U8(1).U8(0).U8(0).Zeros(8).Finish();
  }

  bool ownProperties = false;
  CStoragePackets storage{game};
  CItemPackets items{game};
  CCartPackets cart{game};
  CEquipListPackets equips{game};
  CItemRequests requests{game, [this](const std::vector<uint8_t>& packet) {
                           Bytes copy = packet;  // the id is scrambled in place
                           conn->SendPacket(static_cast<int>(copy.size()), copy.data());
                         }};
};

TEST_F(StorageRoad, StackGoesIntoStorageAndACartItemFollowsByAltRightClick) {
  UIItemWnd* inventory = OpenInventory();
  ASSERT_NE(inventory, nullptr);
  map.Push(VarPkt(0x0991).Bytes(ItemRecord(5, kPotion, 0, 5)).Finish());
  ASSERT_TRUE(PumpUntil([] { return SessionInventory().HasInventoryIndex(5); }));

  // The server opens the storage with its list.
  UIItemStoreWnd* store = OpenStorageWithApples();
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->m_itemList.size(), 1u);

  // Five potions dragged in, three stored; the server answers both lists.
  Bytes answers = Pkt(0x00af).U16(5).U16(3).Finish();
  const Bytes stored = StoredItem(7, kPotion, 0, 3);
  answers.insert(answers.end(), stored.begin(), stored.end());
  map.Expect(0x0436).Reply(answers);
  DragBetween(inventory, CellX(0), CellY(0), store, 56, 17 + 32 + 16);
  TypeAmount("3");
  ASSERT_TRUE(PumpUntil([store] { return store->m_itemList.size() == 2; }))
      << ::testing::PrintToString(map.ReceivedIds());
  EXPECT_EQ(map.ReceivedOf(0x0436).at(0).bytes, Pkt(0x0436).U16(5).U32(3).Finish());
  ASSERT_EQ(inventory->m_itemList.size(), 1u);
  EXPECT_EQ(inventory->m_itemList[0].m_count, 2);
  EXPECT_EQ(store->m_itemList[1].m_index, 7);
  EXPECT_EQ(store->m_itemList[1].m_count, 3);

  // The cart opens with Alt+W, the key the default key script binds to it,
  // through the window manager's hot-key hook as the game mode sets it.
  SessionStatus().m_charStatus.merchantValue = 1;
  if (!SessionScripts().m_luaBridge) {
    SessionScripts().m_luaBridge = new CLuaBridge();
    SessionScripts().m_luaBridge->Create();
  }
  const std::string_view keys = tools::HotKeyScript();
  ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
      std::span(reinterpret_cast<const uint8_t*>(keys.data()), keys.size()), "HotKey", true));
  mgr->SetHotKeyHook(OnGameHotKey);
  plat::SetHeadlessModifierDown(plat::kVkMenu, true);
  mgr->OnKeyDown('W', 0x1, true);
  plat::SetHeadlessModifierDown(plat::kVkMenu, false);
  mgr->SetHotKeyHook(nullptr);
  auto* cartWnd = dynamic_cast<UIMerchantItemWnd*>(mgr->GetWindow(kWndCart));
  ASSERT_NE(cartWnd, nullptr);
  cartWnd->Move(400, 520);
  map.Push(VarPkt(0x0993).Bytes(ItemRecord(3, kJellopy, 3, 6)).Finish());
  ASSERT_TRUE(PumpUntil([cartWnd] { return cartWnd->m_itemList.size() == 1; }));

  // Alt+right-click: with the storage open the whole stack goes there.
  map.Expect(0x0129).Reply(Pkt(0x0125).U16(3).U32(6).Finish());
  plat::SetHeadlessModifierDown(plat::kVkMenu, true);
  const auto [x, y] = ScreenOf(cartWnd, CellX(0), CellY(0));
  Frame(x, y);
  Frame(x, y, false, false, true);
  ASSERT_TRUE(PumpUntil([cartWnd] { return cartWnd->m_itemList.empty(); }))
      << ::testing::PrintToString(map.ReceivedIds());
  EXPECT_EQ(map.ReceivedOf(0x0129).at(0).bytes, Pkt(0x0129).U16(3).U32(6).Finish());
  EXPECT_TRUE(map.ReceivedOf(0x0127).empty());  // never into the inventory
  EXPECT_EQ(game.Drag().m_bItemMoveReady, 1);   // the answer allows the next move
  EXPECT_TRUE(map.Errors().empty());
}

// The server refuses to hand a stored item out (too heavy to carry): the
// stored record may still be dragged, since no answer comes to end a mark.
TEST_F(StorageRoad, ARefusedTakeOutLeavesTheStoredRecordDraggable) {
  UIItemWnd* inventory = OpenInventory();
  ASSERT_NE(inventory, nullptr);
  // The server opens the storage with its list.
  UIItemStoreWnd* store = OpenStorageWithApples();
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->m_itemList.size(), 1u);

  // Alt+right-click asks for the whole stack; the answer is the inventory's
  // refusal (result 2, overweight) and the storage keeps the stack.
  const Bytes refusal = Pkt(0x00a0).U16(0).U16(4).U16(kApple).U8(1).U8(0).U8(0).Zeros(8).U16(0).U8(0).U8(2).Finish();
  map.Expect(0x0890).Reply(refusal);
  MarkChat();
  plat::SetHeadlessModifierDown(plat::kVkMenu, true);
  const auto [x, y] = ScreenOf(store, 56, 17 + 16);
  Frame(x, y);
  Frame(x, y, false, false, true);
  plat::SetHeadlessModifierDown(plat::kVkMenu, false);
  ASSERT_TRUE(PumpUntil([this] { return !ChatSinceMark().empty(); })) << ::testing::PrintToString(map.ReceivedIds());
  EXPECT_EQ(map.ReceivedOf(0x0890).at(0).bytes, Pkt(0x0890).U16(2).U32(4).Finish());
  EXPECT_EQ(SessionInventory().GetStorageItemAmount(2), 4);

  // The stack is dragged again, into the inventory.
  PressAt(store, 56, 17 + 16);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, kDragFromStorage);
  EXPECT_EQ(game.Drag().m_drag.count, 4);
  EXPECT_TRUE(map.Errors().empty());
}

}  // namespace
}  // namespace wtest
