// Player shops end to end over a real connection to the scripted map server
// and the real window manager. First the player sets up a vending shop from
// his cart with two items and their prices; the server gets the opening
// request byte for byte, answers with the shop's list and its confirmation,
// and later reports a sale that the own shop view and the sale log follow.
// Then another character's shop sign is double-clicked: the server answers
// the request with the shop's list, one good is bought and the server gets
// the purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_road_fixture.h"
#include "items/items_fixture.h"
#include "mode/game_mode.h"
#include "mode/game_mode_hosts.h"
#include "mode/packets/vending_packets.h"
#include "mode/requests/character_requests.h"
#include "mode/requests/item_requests.h"
#include "mode/requests/request_table.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "sound/sound_fixture.h"
#include "support/fake_servers.h"
#include "support/ui_fakes.h"
#include "ui/controls/actor_titles.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/merchant/item_log_wnd.h"
#include "windows/merchant/merchant_common.h"
#include "windows/merchant/merchant_purchase_wnd.h"
#include "windows/merchant/merchant_shop_wnd.h"
#include "windows/merchant/merchant_windows.h"
#include "windows/merchant/mirror_item_wnd.h"
#include "windows/merchant/my_shop_wnd.h"
#include "windows/merchant/shop_make_wnd.h"
#include "world/mode_requests.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Join;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr int32_t kAccountId = 2000001;
constexpr uint32_t kVendor = 2000099;
constexpr uint32_t kShopId = 31;

// The item body of a shop record from its type on (39 bytes).
Bytes ItemBody(int type, int id) {
  const Bytes b = Pkt(0).U8(type).U16(id).U8(1).U8(0).U8(0).Zeros(8).Zeros(25).Finish();
  return Bytes(b.begin() + 2, b.end());
}

// The own shop's record (47 bytes): price, index, amount, item.
Bytes OwnRecord(uint32_t price, int index, int amount, int type, int id) {
  const Bytes b = Pkt(0).U32(price).U16(index).U16(amount).Bytes(ItemBody(type, id)).Finish();
  return Bytes(b.begin() + 2, b.end());
}

// Another player's shop record (53 bytes): price, amount, index, item, location, list word.
Bytes ShopRecord(uint32_t price, int amount, int index, int type, int id) {
  const Bytes b = Pkt(0).U32(price).U16(amount).U16(index).Bytes(ItemBody(type, id)).U32(0).U16(0).Finish();
  return Bytes(b.begin() + 2, b.end());
}

// The game mode's request switch for the controls (the shop sign asks through it).
class RoutingMode : public testsupport::FakeMode {
 public:
  explicit RoutingMode(CItemRequests& requests) : m_requests(requests) {}
  int SendMsg(int message, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    FakeMode::SendMsg(message, p1, p2, p3, p4);
    return m_requests.Handle(message, p1, p2, p3, p4);
  }

 private:
  CItemRequests& m_requests;
};

class MerchantRoad : public ItemRoadTest {
 protected:
  void SetUp() override {
    ItemRoadTest::SetUp();
    RegisterStandIns({kWndItemInfo});
    mgr->SetScreenSize(1024, 768);
    SessionStatus().m_accountId = kAccountId;
    game.PendingRequests().m_lastRequest84Time.Set(plat::GetTickMs() - 10000);
    game.route = [this](int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
      // The bare requests (closing the own shop among them) go out as the
      // game mode's character requests send them.
      int answer = 0;
      if (RouteRequest(character, RequestArgs{code, a1, a2, a3, a4}, &answer)) return answer;
      return requests.Handle(code, a1, a2, a3, a4);
    };
    ItemWindowHooks hooks = GetItemWindowHooks();
    hooks.printSaleList = MerchantPrintSaleList;
    hooks.setOpenTime = MerchantSetOpenTime;
    hooks.setTimedForm = MerchantSetTimedForm;
    SetItemWindowHooks(hooks);
  }
  void TearDown() override {
    SetItemWindowHooks({});
    ItemRoadTest::TearDown();
  }
  void Route(const uint8_t* packet, uint16_t length) override { RoutePacket(vending, packet, length); }

  CVendingPackets vending{game};
  CGameMode characterMode;  // no map: only its sending is used
  CCharacterRequests character{characterMode};
  CItemRequests requests{game, [this](const std::vector<uint8_t>& packet) {
                           Bytes copy = packet;  // the id is scrambled in place
                           conn->SendPacket(static_cast<int>(copy.size()), copy.data());
                         }};
};

TEST_F(MerchantRoad, AShopIsSetUpFromTheCartOpenedAndSellsOut) {
  SessionStatus().m_charStatus.zizu = 5000;
  SessionInventory().AddCartItem(Item(2, kPotion, 0, 5));
  SessionInventory().AddCartItem(Item(3, kApple, 0, 1));

  map.Push(Pkt(0x012d).U16(5).Finish());
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndShopMake) && IsOpen(kWndMirror); }));
  auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(mgr->GetWindow(kWndShopMake));
  auto* mirror = dynamic_cast<UIMerchantMirrorItemWnd*>(mgr->GetWindow(kWndMirror));
  ASSERT_NE(setup, nullptr);
  ASSERT_NE(mirror, nullptr);
  setup->Move(400, 100);
  ASSERT_EQ(mirror->m_itemList.size(), 2u);

  // The five potions through the amount box, then the apple at once.
  DragBetween(mirror, CellX(0), CellY(0), setup, 20, 60);
  TypeAmount("5");
  DragBetween(mirror, CellX(0), CellY(0), setup, 20, 100);
  ASSERT_EQ(setup->m_itemList.size(), 2u);
  EXPECT_TRUE(mirror->m_itemList.empty());
  setup->m_titleEdit->SetText("Fresh goods");
  setup->m_priceEdits[0]->SetText("1,500");
  setup->m_priceEdits[1]->SetText("2000");

  map.Expect(0x01b2).Reply(Join({VarPkt(0x0136)
                                     .U32(kAccountId)
                                     .Bytes(OwnRecord(1500, 2, 5, 0, kPotion))
                                     .Bytes(OwnRecord(2000, 3, 1, 0, kApple))
                                     .Finish(),
                                 Pkt(0x0a28).U8(0).Finish()}));
  ClickOn(setup->m_buttons[0]);
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndMyVendShop) && !IsOpen(kWndShopMake); }));
  const auto open = map.ReceivedOf(0x01b2);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].bytes,
            VarPkt(0x01b2).Fixed("Fresh goods", 80).U8(1).U16(2).U16(5).U32(1500).U16(3).U16(1).U32(2000).Finish());
  EXPECT_FALSE(IsOpen(kWndMirror));
  auto* own = dynamic_cast<UIMerchantItemMyShopWnd*>(mgr->GetWindow(kWndMyVendShop));
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->m_itemList.size(), 2u);
  own->Move(350, 150);
  soundtest::ScopedTableSound sound;
  ASSERT_TRUE(sound.created);
  const auto saleSounds = [&sound] { return sound.source.requests["effect\\ef_steal.wav"]; };

  // A buyer takes the apple: the view loses it and the log shows the sale.
  map.Push(Pkt(0x09e5).U16(3).U16(1).U32(150009).U32(1700000000).U32(2000).Finish());
  ASSERT_TRUE(PumpUntil([own] { return own->m_itemList.size() == 1; }));
  auto* log = dynamic_cast<UIMerchantItemLogWnd*>(mgr->GetWindow(kWndVendSaleLog));
  ASSERT_NE(log, nullptr);
  ASSERT_EQ(log->m_itemList.size(), 1u);
  EXPECT_EQ(log->m_itemList[0].m_price, 2000);
  EXPECT_EQ(log->m_rowsData[0].time, 1700000000u);
  EXPECT_EQ(saleSounds(), 1);

  // The potions sell out: the shop closes by itself, the server is told the
  // shop is closed, and the log takes its place.
  map.Expect(0x012e);
  map.Push(Pkt(0x09e5).U16(2).U16(5).U32(150010).U32(1700000100).U32(7500).Finish());
  ASSERT_TRUE(PumpUntil([this] { return !IsOpen(kWndMyVendShop) && map.Done(); }));
  EXPECT_EQ(RequestsOf(kReqCloseOwnVending).size(), 1u);
  const auto closed = map.ReceivedOf(0x012e);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].bytes, Pkt(0x012e).Finish());
  EXPECT_EQ(log->m_itemList.size(), 2u);
  EXPECT_EQ(log->m_x, 350);
  EXPECT_EQ(log->m_y, 150);
  // The shop was open at the last sale too: it is heard.
  EXPECT_EQ(saleSounds(), 2);
  EXPECT_TRUE(map.Errors().empty());
}

TEST_F(MerchantRoad, AnotherPlayersShopIsVisitedByItsSignAndAGoodBought) {
  SessionStatus().m_charStatus.zizu = 5000;
  RoutingMode mode(requests);
  auto* sign = new UIMerchantShopTitle(0);
  sign->Create(120, 20);
  sign->Move(500, 40);
  mgr->AddWindow(sign);
  sign->SendMsg(nullptr, kMsgShopOwner, kVendor, 0, 0, 0);

  map.Expect(0x0130).Reply(VarPkt(0x0133)
                               .U32(kVendor)
                               .U32(kShopId)
                               .Bytes(ShopRecord(300, 4, 6, 0, kApple))
                               .Bytes(ShopRecord(900, 1, 7, 4, kKnife))
                               .Finish());
  sign->OnLBtnDblClk(10, 10);
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndVendShop) && IsOpen(kWndVendPurchase); }));
  EXPECT_EQ(map.ReceivedOf(0x0130).at(0).bytes, Pkt(0x0130).U32(kVendor).Finish());
  auto* shop = dynamic_cast<UIMerchantItemShopWnd*>(mgr->GetWindow(kWndVendShop));
  auto* basket = dynamic_cast<UIMerchantItemPurchaseWnd*>(mgr->GetWindow(kWndVendPurchase));
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(basket, nullptr);
  ASSERT_EQ(shop->m_itemList.size(), 2u);
  shop->Move(100, 100);
  basket->Move(500, 300);

  // Two apples into the basket, bought through the confirmation.
  DragBetween(shop, CellX(0, 1), CellY(0, 1), basket, 60, 30);
  TypeAmount("2");
  ASSERT_EQ(SessionInventory().GetVendItemAmount(6), 2);
  ClickOn(basket->m_buttons[0]);
  auto* confirm = dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(mgr->GetWindow(kWndVendPurchaseConfirm));
  ASSERT_NE(confirm, nullptr);
  map.Expect(0x0801);
  ClickOn(confirm->m_buttons[0]);
  ASSERT_TRUE(PumpUntil([this] { return map.Done(); }));
  EXPECT_EQ(map.ReceivedOf(0x0801).at(0).bytes, VarPkt(0x0801).U32(kVendor).U32(kShopId).U16(2).U16(6).Finish());
  EXPECT_FALSE(IsOpen(kWndVendShop));
  EXPECT_FALSE(IsOpen(kWndVendPurchaseConfirm));
  EXPECT_TRUE(map.Errors().empty());
  mgr->PostDeleteWindow(sign);
}

TEST_F(MerchantRoad, ATimeLimitedOwnShopTakesItsTimeLeftInMilliseconds) {
  // The own shop's list of a shop opened on a chosen cell, with 90.5 s left.
  map.Push(
      VarPkt(0x0a8d).U32(kAccountId).U32(kShopId).U8(1).U32(90500).Bytes(ShopRecord(300, 2, 2, 0, kPotion)).Finish());
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndMyVendShop); }));
  auto* own = dynamic_cast<UIMerchantItemMyShopWnd*>(mgr->GetWindow(kWndMyVendShop));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(ShopTimeLeft(own->m_openTime, own->m_duration), 90500);
  clock->Advance(90500);
  EXPECT_EQ(ShopTimeLeft(own->m_openTime, own->m_duration), 0);

  // Its own close button, confirmed, closes the shop by its store id (not
  // the owner's account).
  UIWindow* closeShop = nullptr;
  for (UIWindow* child : own->m_children)
    if (child->m_id == kCtrlPositionShopClose) closeShop = child;
  ASSERT_NE(closeShop, nullptr);
  const UIWindowsHost oldHost = GetUIWindowsHost();
  UIWindowsHost host = oldHost;
  host.messageBox = [](const char*, const char*, bool, int, int) { return kMsgBoxOk; };  // the player says Yes
  SetUIWindowsHost(host);
  map.Expect(0x0A80);
  ClickOn(closeShop);
  SetUIWindowsHost(oldHost);
  ASSERT_TRUE(PumpUntil([this] { return map.Done(); }));
  EXPECT_EQ(map.ReceivedOf(0x0A80).at(0).bytes, Pkt(0x0A80).U32(kShopId).Finish());
  EXPECT_FALSE(IsOpen(kWndMyVendShop));
}

}  // namespace
}  // namespace wtest
