// The small session and player packets as the scripted map server sends
// them: each is received whole, handled by the game mode's dispatcher on the
// manual clock, and checked in the session, the mode, the player's messages,
// the open windows and what the server got back.

#include <gtest/gtest.h>

#include <array>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "3dlib/world.h"
#include "3dlib/world_objects.h"
#include "lent_player_world.h"
#include "map_fake_fixture.h"
#include "mode/game_mode.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/cooltimer_mgr.h"
#include "session/item_data.h"
#include "session/session_instance.h"
#include "session/session_inventory.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/shortcut_records.h"
#include "support/fake_servers.h"
#include "support/session_scope.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/actor_msgs.h"
#include "world/mode_picking.h"
#include "world/test_actor.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr uint32_t kNow = 100000;

// A player that notes each message with its first argument.
class NotedPlayer : public TestActor {
 public:
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    noted.emplace_back(msg, p1);
    return TestActor::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  std::vector<std::pair<int, intptr_t>> noted;
};

// A window that notes the messages it gets.
class NotedWindow : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
    noted.emplace_back(message, a);
    return 0;
  }
  std::vector<std::pair<int, intptr_t>> noted;
};

class SmallPacketsTest : public MapFakeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    for (int id : {kWndCart, kWndShortcut, kWndCashShop}) {
      UIWindowClass cls;
      cls.construct = [] { return std::make_unique<NotedWindow>(); };
      cls.width = cls.height = 8;
      UIWindowMgr::GetInstance()->RegisterWindowClass(id, std::move(cls));
    }
    m_player = new NotedPlayer;
    m_lent.world.AddGameObject(m_player);
    m_lent.world.m_player = m_player;
    ConnectMap();
  }
  void TearDown() override {
    DisconnectMap();
    UIWindowMgr::DestroyInstance();
  }
  CGameMode::DispatchResult Handle(const Bytes& packet) {
    const std::vector<uint8_t> received = Receive(packet);
    return m_mode.DispatchPacket(received.data(), received.size());
  }
  static NotedWindow* Open(int id) { return static_cast<NotedWindow*>(UIWindowMgr::GetInstance()->MakeWindow(id)); }

  testsupport::SessionScope m_session;  // first: the lent player reaches it when made
  plat::ScopedManualClock m_clock{kNow};
  CGameMode m_mode;
  LentPlayerWorld m_lent{m_mode};
  NotedPlayer* m_player = nullptr;  // owned by the world
};

TEST_F(SmallPacketsTest, PlayerMessagesAndAcceptedPackets) {
  struct Case {
    Bytes packet;
    std::vector<std::pair<int, intptr_t>> noted;
    int chargeReport;
  };
  const Case cases[] = {
      {Pkt(0x02f0).U32(77).U32(3).Finish(), {{kActorMsgChargeBar, 3000}}, 1},
      {Pkt(0x02f2).Finish(), {{CGameActor::kMsgGaugeOff, 0}}, 0},
      {Pkt(0x0ab8).Finish(), {{kActorMsgClearPath, 0}}, 0},
      {Pkt(0x0ac3).Finish(), {}, 0},
      {Pkt(0x096b).U8(4).U8(0).Finish(), {}, 0},
  };
  for (const Case& c : cases) {
    m_player->noted.clear();
    SessionStatus().Numbers().chargeReport = 0;
    EXPECT_EQ(Handle(c.packet), CGameMode::DispatchResult::kHandled);
    EXPECT_EQ(m_player->noted, c.noted) << std::hex << c.packet[1] * 256 + c.packet[0];
    EXPECT_EQ(SessionStatus().Numbers().chargeReport, c.chargeReport);
  }
  // A charge packet cut short reaches no handler.
  m_player->noted.clear();
  const Bytes charge = Pkt(0x02f0).U32(77).U32(3).Finish();
  EXPECT_EQ(m_mode.DispatchPacket(charge.data(), charge.size() - 1), CGameMode::DispatchResult::kBadLength);
  EXPECT_TRUE(m_player->noted.empty());
  EXPECT_EQ(SessionStatus().Numbers().chargeReport, 0);
}

TEST_F(SmallPacketsTest, EchoRequestIsAnsweredWithTheSameValue) {
  Handle(Pkt(0x0a29).U32(0xA1B2C3D4).Finish());
  EXPECT_EQ(Received(), std::vector<Bytes>{Pkt(0x0a2a).U32(0xA1B2C3D4).Finish()});
}

TEST_F(SmallPacketsTest, TargetUseStartsWithItsCodeAndLevel) {
  const std::array<std::array<int, 3>, 4> cases = {
      {{0x019e, 10000, 5}, {0x01e4, 20000, 5}, {0x01f8, 20001, 5}, {0x08b4, 40000, 1}}};
  for (const auto& [id, code, level] : cases) {
    m_mode.Picking().m_targetMode = 0;
    m_mode.Picking().m_targetValue = 9;
    Handle(Pkt(static_cast<uint16_t>(id)).Finish());
    EXPECT_EQ(m_mode.Picking().m_targetMode, 2);
    EXPECT_EQ(m_mode.Picking().m_targetSkillId, code);
    EXPECT_EQ(m_mode.Picking().m_targetLevel, level);
    EXPECT_EQ(m_mode.Picking().m_targetValue, 0);
  }
}

TEST_F(SmallPacketsTest, CartLoadIsKeptInTenthsAndTheOpenCartHears) {
  Handle(Pkt(0x0121).U16(12).U16(100).U32(8009).U32(80000).Finish());
  const CCharacterNumbers& n = SessionStatus().Numbers();
  EXPECT_EQ((std::array<int32_t, 4>{n.cartCount, n.cartMaxCount, n.cartWeight, n.cartMaxWeight}),
            (std::array<int32_t, 4>{12, 100, 800, 8000}));
  NotedWindow* cart = Open(kWndCart);
  Handle(Pkt(0x0121).U16(1).U16(100).U32(10).U32(80000).Finish());
  EXPECT_EQ(n.cartWeight, 1);
  EXPECT_EQ(cart->noted, (std::vector<std::pair<int, intptr_t>>{{kMsgCartLoad, 0}}));
}

TEST_F(SmallPacketsTest, CooldownRecordsEndFromNow) {
  // Two whole records; three stray bytes after them make no third.
  Handle(VarPkt(0x043e).U16(28).U32(5000).U16(41).U32(250).U8(1).U8(2).U8(3).Finish());
  Handle(VarPkt(0x043e).Finish());
  std::vector<std::pair<int, uint32_t>> got;
  for (const CSkillCooldown& c : SessionSkills().SkillCooldowns()) got.emplace_back(c.skillId, c.endTime);
  EXPECT_EQ(got, (std::vector<std::pair<int, uint32_t>>{{28, kNow + 5000}, {41, kNow + 250}}));
}

TEST_F(SmallPacketsTest, CashShopAmountsAndValues) {
  CItemData item;
  item.SetItemId(501);
  SessionInventory().TabItemLists()[8].push_back(item);
  // The shop is closed: the amount is still kept.
  Handle(Pkt(0x09c4).U16(501).U32(7).Finish());
  EXPECT_EQ(SessionInventory().FindTabItemById(8, 501)->m_count, 7);
  NotedWindow* shop = Open(kWndCashShop);
  Handle(Pkt(0x09c4).U16(501).U32(9).Finish());
  Handle(Pkt(0x09c4).U16(999).U32(4).Finish());  // not on the tab: nothing
  Handle(Pkt(0x08d3).U32(11).U32(22).Finish());
  EXPECT_EQ(SessionInventory().FindTabItemById(8, 501)->m_count, 9);
  EXPECT_EQ(shop->noted, (std::vector<std::pair<int, intptr_t>>{{kMsgRefresh, 0}, {kMsgCashShopValues, 11}}));
}

// A ground item known by its server id.
class GroundThing : public CGameObject {
 public:
  explicit GroundThing(uint32_t id) : m_id(id) {}
  uint32_t GetServerId() const override { return m_id; }

 private:
  uint32_t m_id;
};

TEST_F(SmallPacketsTest, GroundItemGoesFromTheWorldAndThePickUpQueue) {
  for (uint32_t id : {41u, 42u}) {
    auto* thing = new GroundThing(id);
    m_lent.world.AddGameObject(thing);
    m_lent.world.m_items.push_back(thing);
  }
  m_mode.Picking().PushPickupRequest(42);
  m_mode.Picking().PushPickupRequest(43);
  Handle(Pkt(0x00a1).U32(42).Finish());
  Handle(Pkt(0x00a1).U32(99).Finish());  // not there: nothing changes
  EXPECT_NE(m_lent.world.FindItem(41), nullptr);
  EXPECT_EQ(m_lent.world.FindItem(42), nullptr);
  EXPECT_EQ(m_mode.Picking().m_pickupQueue, std::list<int>{43});
}

TEST_F(SmallPacketsTest, ShortcutBarIsReplacedWhole) {
  const auto filled = [](int n) { return CShortcutSlot{1, static_cast<uint32_t>(500 + n), 3}; };
  for (size_t i = 0; i < 36; ++i) SessionShortcuts().ShortcutSlots()[i] = filled(99);
  SessionShortcuts().ExtraShortcutSlots() = {filled(99), filled(99)};
  const auto same = [](const CShortcutSlot& a, const CShortcutSlot& b) {
    return a.kind == b.kind && a.id == b.id && a.count == b.count;
  };
  // The oldest form carries 27 entries: the rest of the bar is emptied.
  PacketWriter old(0x02b9);
  for (int i = 0; i < 27; ++i) old.U8(1).U32(static_cast<uint32_t>(500 + i)).U16(3);
  Handle(old.Finish());
  for (size_t i = 0; i < 36; ++i)
    EXPECT_TRUE(same(SessionShortcuts().ShortcutSlots()[i], i < 27 ? filled(static_cast<int>(i)) : CShortcutSlot{}))
        << i;
  for (const CShortcutSlot& s : SessionShortcuts().ExtraShortcutSlots()) EXPECT_TRUE(same(s, CShortcutSlot{}));

  // The paged form fills the two extra entries and turns the open bar.
  SessionShortcuts().SetShortcutPage(1);
  NotedWindow* bar = Open(kWndShortcut);
  PacketWriter paged(0x0a00);
  paged.U8(static_cast<uint8_t>(2));
  for (int i = 0; i < 38; ++i) paged.U8(0).U32(static_cast<uint32_t>(700 + i)).U16(static_cast<uint16_t>(i));
  Handle(paged.Finish());
  EXPECT_TRUE(same(SessionShortcuts().ShortcutSlots()[35], CShortcutSlot{0, 735, 35}));
  EXPECT_TRUE(same(SessionShortcuts().ExtraShortcutSlots()[0], CShortcutSlot{0, 736, 36}));
  EXPECT_TRUE(same(SessionShortcuts().ExtraShortcutSlots()[1], CShortcutSlot{0, 737, 37}));
  EXPECT_EQ(bar->noted, (std::vector<std::pair<int, intptr_t>>{{kMsgTurnShortcutPage, 2 - 1 + 4}}));
}

}  // namespace
