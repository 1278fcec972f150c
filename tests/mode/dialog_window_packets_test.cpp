// The window packets as the scripted map server sends them: the lapine boxes
// and the refining window, and the dialog and feature windows they open,
// fill, toggle or close, with the two answers the server gets when a window
// has nothing to show.

#include "mode/packets/dialog_window_packets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mode/packets/lapine_packets.h"
#include "session/quest_records.h"
#include "session/session_companions.h"
#include "session/session_option_switches.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "window_packets_fixture.h"
#include "windows/server_window_ops.h"
#include "windows/trade/request_boxes.h"
#include "world/mode_social.h"

namespace {

using namespace winpk;

class LapineBoxStandIn : public NotedWindow, public ILapineBoxWnd {
 public:
  void Setup(int itemId) override { setups.push_back(itemId); }
  void SetMakeButtonState(int state) override { button = state; }
  std::vector<int> setups;
  int button = 1;
};

class UpgradeBoxStandIn : public NotedWindow, public ILapineUpgradeBoxWnd {
 public:
  void SetUpgradeButtonState(int state) override { button = state; }
  int button = 1;
};

class RefiningStandIn : public NotedWindow, public IRefiningWnd {
 public:
  void SetTargetAndMaterials(int index, std::span<const uint8_t> records, int v) override {
    target = index;
    materials.assign(records.begin(), records.end());
    value = v;
  }
  int target = -1, value = -1;
  std::vector<uint8_t> materials;
};

// A warp list that keeps the names it is sent.
class WarpListStandIn : public NotedWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgWarpLine) names.emplace_back(reinterpret_cast<const char*>(a));
    return NotedWindow::SendMsg(sender, message, a, b, c, d);
  }
  std::vector<std::string> names;
};

class DialogWindowPacketsTest : public WindowPacketsTest {
 protected:
  void SetUp() override {
    WindowPacketsTest::SetUp();
    StandIn<LapineBoxStandIn>({kWndItemSynthesis});
    StandIn<UpgradeBoxStandIn>({kWndUpgradeBox});
    StandIn<RefiningStandIn>({kWndRefining});
    StandIn<WarpListStandIn>({kWndShowWarp});
    StandIn({kWndMonsterInfo, kWndBargainSaleTool, kWndItemMoveBox, kWndMemorialDun, kWndStoreSearch, kWndFriendAsk,
             kWndOpenMailBox, kWndMenuIcon, kWndStylingShop, kWndCaptchaRegister, kWndMacroReporter, kWndMileage,
             kWndPetInfo});
  }
  static std::vector<uint16_t> Ids(const std::vector<Bytes>& packets) {
    std::vector<uint16_t> ids;
    for (const Bytes& p : packets) ids.push_back(static_cast<uint16_t>(p[0] | p[1] << 8));
    return ids;
  }
  static std::vector<NotedWindow::Msg> Noted(int id) {
    return OpenOf(id) ? OpenOf(id)->noted : std::vector<NotedWindow::Msg>{};
  }
};

TEST_F(DialogWindowPacketsTest, LapineBoxOpensOnceAndFollowsItsResults) {
  Deliver(Pkt(0x0a4e).U16(12345).Finish());
  auto* box = OpenOf<LapineBoxStandIn>(kWndItemSynthesis);
  ASSERT_NE(box, nullptr);
  Deliver(Pkt(0x0a4e).U16(999).Finish());  // open already: unchanged
  EXPECT_EQ(box->setups, std::vector<int>{12345});
  Deliver(Pkt(0x0a50).U16(5).Finish());
  EXPECT_EQ(box->button, 0);
  ASSERT_EQ(box->noted.size(), 1u);
  EXPECT_EQ(box->noted[0].msg, kMsgLapineLine);
  EXPECT_STREQ(reinterpret_cast<const char*>(box->noted[0].a), "text2897");
  box->button = 1;
  Deliver(Pkt(0x0a50).U16(3).Finish());  // no line for other refusals
  EXPECT_EQ(box->button, 0);
  EXPECT_EQ(box->noted.size(), 1u);
  Deliver(Pkt(0x0a50).U16(0).Finish());
  EXPECT_EQ(OpenOf(kWndItemSynthesis), nullptr);

  auto* upgrade = Made<UpgradeBoxStandIn>(kWndUpgradeBox);
  Deliver(Pkt(0x0ab7).U16(2).Finish());
  EXPECT_EQ(upgrade->button, 0);
  Deliver(Pkt(0x0ab7).U16(0).Finish());
  EXPECT_EQ(OpenOf(kWndUpgradeBox), nullptr);
  // The server's upgrade box opens with its value only when it is not open.
  Deliver(Pkt(0x0ab4).U16(77).Finish());
  Deliver(Pkt(0x0ab4).U16(78).Finish());
  EXPECT_EQ(Noted(kWndUpgradeBox), (std::vector<NotedWindow::Msg>{{kMsgUpgradeValue, 77, 0, 0, 0}}));
}

TEST_F(DialogWindowPacketsTest, RefiningMaterialsReachOnlyTheOpenWindow) {
  const Bytes materials =
      VarPkt(0x0aa2).U16(14).U8(3).Bytes(std::vector<uint8_t>(7, 1)).Bytes(std::vector<uint8_t>(7, 2)).U8(9).Finish();
  Deliver(materials);
  EXPECT_EQ(OpenOf(kWndRefining), nullptr);
  auto* refining = Made<RefiningStandIn>(kWndRefining);
  Deliver(materials);
  EXPECT_EQ(refining->target, 14);
  EXPECT_EQ(refining->value, 3);
  EXPECT_EQ(refining->materials.size(), 14u);  // the stray byte is no record
}

TEST_F(DialogWindowPacketsTest, MonsterInformationSkipsItsExcludedClasses) {
  for (uint16_t cls : {0x505, 0x506, 0x507, 0x725, 0x726}) {
    Deliver(Pkt(0x018c).U16(cls).Zeros(25).Finish());
    EXPECT_EQ(OpenOf(kWndMonsterInfo), nullptr) << cls;
  }
  Deliver(Pkt(0x018c).U16(0x508).Zeros(25).Finish());
  ASSERT_EQ(Noted(kWndMonsterInfo).size(), 1u);
  EXPECT_EQ(Noted(kWndMonsterInfo)[0].msg, kMsgMonsterInfo);
}

TEST_F(DialogWindowPacketsTest, BargainSaleTool) {
  Deliver(Pkt(0x09ad).U16(0).U16(4).I32(9).Finish());  // closed: nothing
  Deliver(Pkt(0x09b5).Finish());                       // toggled open
  ASSERT_NE(OpenOf(kWndBargainSaleTool), nullptr);
  Deliver(Pkt(0x09ad).U16(1).U16(4).I32(9).Finish());  // result 1: no items
  Deliver(Pkt(0x09ad).U16(0).U16(4).I32(9).Finish());
  Deliver(Pkt(0x09af).U16(static_cast<uint16_t>(-3)).Finish());
  Deliver(Pkt(0x09b1).U16(8).Finish());
  EXPECT_EQ(Noted(kWndBargainSaleTool), (std::vector<NotedWindow::Msg>{{kMsgBargainSaleValues, 0, 0, 9, 0},
                                                                       {kMsgBargainSaleValues, 0, 4, 9, 0},
                                                                       {kMsgBargainSaleValues, 1, -3, 0, 0},
                                                                       {kMsgBargainSaleValues, 2, 8, 0, 0}}));
  Deliver(Pkt(0x09b5).Finish());  // toggled closed
  EXPECT_EQ(OpenOf(kWndBargainSaleTool), nullptr);
}

TEST_F(DialogWindowPacketsTest, WindowsWithNothingToShowAnswerTheServer) {
  // An empty merge list is answered at once and opens nothing.
  Deliver(VarPkt(0x096d).Finish());
  EXPECT_EQ(OpenOf(kWndItemMoveBox), nullptr);
  Deliver(VarPkt(0x096d).U16(11).U16(12).U8(1).Finish());
  ASSERT_EQ(Noted(kWndItemMoveBox).size(), 1u);
  EXPECT_EQ(Noted(kWndItemMoveBox)[0].b, 2);
  // The cash shop has no window class here: it cannot be made.
  Deliver(Pkt(0x0845).I32(1).I32(2).Finish());
  Deliver(Pkt(0x0a2b).I32(1).I32(2).I32(3).Finish());
  EXPECT_EQ(Ids(Received()),
            (std::vector<uint16_t>{kPacketMergeListEmpty, kPacketCashShopClosed, kPacketCashShopClosed}));
}

TEST_F(DialogWindowPacketsTest, CashShopTogglesWithItsValues) {
  StandIn({kWndCashShop});
  Deliver(Pkt(0x0845).I32(5).I32(6).Finish());
  EXPECT_EQ(Noted(kWndCashShop), (std::vector<NotedWindow::Msg>{{kMsgCashShopOpen, 5, 6, 0, 0}}));
  Deliver(Pkt(0x0a2b).I32(5).I32(6).I32(7).Finish());
  EXPECT_EQ(OpenOf(kWndCashShop), nullptr);
  EXPECT_TRUE(Received().empty());
}

TEST_F(DialogWindowPacketsTest, WarpListIsMadeAnewWithItsNonEmptyNames) {
  Made(kWndShowWarp)->noted.push_back({0, 0, 0, 0, 0});
  PacketWriter list = VarPkt(0x0abf);
  list.Fixed("prontera", 16).Fixed("", 16).Fixed("0123456789ABCDEF", 16).Zeros(5);
  Deliver(list.Finish());
  auto* warp = OpenOf<WarpListStandIn>(kWndShowWarp);
  ASSERT_NE(warp, nullptr);
  EXPECT_EQ(warp->names, (std::vector<std::string>{"prontera", "0123456789ABCDE"}));
  EXPECT_EQ(warp->noted.size(), 2u);  // a new window: nothing of the old one
}

TEST_F(DialogWindowPacketsTest, DungeonWindowOpensOnceForARepeatedOpenState) {
  const Bytes open = Pkt(0x02cd).Fixed("Sunken Ship", 61).I32(30).I32(0).Finish();
  Deliver(open);
  EXPECT_EQ(SessionQuestData().dungeonName, "Sunken Ship");
  EXPECT_EQ(SessionQuestData().dungeonState, 2);
  ASSERT_NE(OpenOf(kWndMemorialDun), nullptr);
  UIWindowMgr::GetInstance()->DeleteWindow(kWndMemorialDun);
  Deliver(open);  // the window's mark is off: it stays closed
  EXPECT_EQ(OpenOf(kWndMemorialDun), nullptr);
  Deliver(Pkt(0x02cd).Fixed("Sunken Ship", 61).I32(30).I32(600).Finish());
  EXPECT_EQ(SessionQuestData().dungeonState, 1);
  EXPECT_NE(OpenOf(kWndMemorialDun), nullptr);
  Deliver(Pkt(0x02cb).Fixed("Orc Cave", 61).U16(4).Finish());
  EXPECT_EQ(SessionQuestData().dungeonState, 0);
  EXPECT_EQ(SessionQuestData().dungeonQueuePlace, 4);
  EXPECT_EQ(Noted(kWndMemorialDun).size(), 2u);
}

TEST_F(DialogWindowPacketsTest, FriendRequestsAreRefusedForTheRefusingPlayer) {
  const Bytes ask = Pkt(0x0207).I32(2000050).I32(150001).Fixed("Bold", 24).Finish();
  Deliver(ask);
  ASSERT_EQ(Noted(kWndFriendAsk).size(), 1u);
  EXPECT_EQ(Noted(kWndFriendAsk)[0].a, 2000050);
  EXPECT_EQ(Noted(kWndFriendAsk)[0].b, 150001);
  UIWindowMgr::GetInstance()->DeleteWindow(kWndFriendAsk);
  SessionOptions().m_refuseRequests = 1;
  Deliver(ask);
  EXPECT_EQ(OpenOf(kWndFriendAsk), nullptr);
  EXPECT_EQ(Received().size(), 1u);  // the refusal
}

// A marriage or adoption proposal keeps both ids and the name in the game
// mode and opens its real box; the box's answer goes back to the server with
// the kept ids (the adoption through its second box).
TEST_F(DialogWindowPacketsTest, FamilyTieProposalsAreAnsweredWithTheKeptIds) {
  RegisterRequestBoxes(*UIWindowMgr::GetInstance());
  SetGameModeState(&m_mode);
  struct Case {
    uint16_t id;
    int box;
    uint16_t answer;
  };
  const Case cases[] = {{0x01E2, kWndCoupleAsk, 0x01E3}, {0x01F6, kWndBabyAsk, 0x01F7}};
  size_t sent = 0;
  for (const Case& c : cases) {
    for (const bool accept : {true, false}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.id << " accept " << accept);
      const std::string name(30, accept ? 'A' : 'B');  // the field keeps 24 bytes
      EXPECT_EQ(Deliver(Pkt(c.id).I32(7001).I32(7002).Fixed(name.substr(0, 24), 24).Finish()),
                CGameMode::DispatchResult::kHandled);
      EXPECT_EQ(m_mode.Social().m_socialRequest.id1, 7001);
      EXPECT_EQ(m_mode.Social().m_socialRequest.id2, 7002);
      EXPECT_EQ(std::string(m_mode.Social().m_socialRequest.name, sizeof m_mode.Social().m_socialRequest.name),
                name.substr(0, 24));
      auto* box = dynamic_cast<UIChooseSellBuyWnd*>(OpenOf<UIWindow>(c.box));
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->m_storedId, 7002);
      box->SendMsg(nullptr, kMsgButtonClick, accept ? 161 : 162);
      EXPECT_EQ(OpenOf<UIWindow>(c.box), nullptr);
      if (accept && c.box == kWndBabyAsk) {
        // The adoption asks once more; only that box's answer reaches the server.
        EXPECT_EQ(Received().size(), sent);
        UIWindow* second = OpenOf<UIWindow>(kWndBabyAsk2);
        ASSERT_NE(second, nullptr);
        second->SendMsg(nullptr, kMsgButtonClick, 161);
      }
      const std::vector<Bytes> received = Received();
      ASSERT_EQ(received.size(), ++sent);
      EXPECT_EQ(received.back(), Pkt(c.answer).I32(7001).I32(7002).U32(accept ? 1 : 0).Finish());
    }
  }
  SetGameModeState(nullptr);
}

TEST_F(DialogWindowPacketsTest, FeatureWindowsByKind) {
  // Kind 0 asks the server for the shop entry with the player's account id.
  Deliver(Pkt(0x0a38).U8(0).Finish());
  EXPECT_EQ(Received(), std::vector<Bytes>{Pkt(kPacketShopEntryRequest).I32(kOwnAccount).Finish()});
  const std::pair<uint8_t, int> kinds[] = {{1, kWndStylingShop}, {2, kWndCaptchaRegister}, {3, kWndMacroReporter}};
  for (const auto& [kind, window] : kinds) {
    Deliver(Pkt(0x0ae2).U8(kind).I32(0).Finish());
    EXPECT_NE(OpenOf(window), nullptr) << int(kind);
  }
  Deliver(Pkt(0x0a38).U8(9).Finish());
  EXPECT_TRUE(Received().size() == 1u);
}

TEST_F(DialogWindowPacketsTest, MailboxAndEntryQueueAndMileage) {
  Made(kWndMenuIcon);
  Deliver(Pkt(0x09e7).U8(1).Finish());
  EXPECT_NE(OpenOf(kWndOpenMailBox), nullptr);
  EXPECT_EQ(Noted(kWndMenuIcon),
            (std::vector<NotedWindow::Msg>{{kMsgButtonClick, kCtrlMenuIconMark, kCtrlMenuIconMail, 1, 0}}));
  Deliver(Pkt(0x09e7).U8(0).Finish());
  EXPECT_EQ(OpenOf(kWndOpenMailBox), nullptr);

  Deliver(Pkt(0x0837).U8(3).Finish());  // closed: nothing
  Deliver(Pkt(0x083a).U16(12).U8(2).Finish());
  EXPECT_EQ(SessionQuestData().entryQueueKind, 2);
  EXPECT_EQ(SessionQuestData().entryQueueValue, 12);
  Deliver(Pkt(0x0837).U8(3).Finish());
  EXPECT_EQ(Noted(kWndStoreSearch), (std::vector<NotedWindow::Msg>{{kMsgRefresh, 1, 3, 0, 0}}));

  Deliver(Pkt(0x0a15).U8(2).U8(0xFF).I32(40).I32(50).Finish());
  EXPECT_EQ(Noted(kWndMileage), (std::vector<NotedWindow::Msg>{{kMsgFeatureValues, 1, 40, 50, -1}}));
}

TEST_F(DialogWindowPacketsTest, PetInformationFillsTheSessionOrTheEggWindow) {
  const auto info = [](const char* name, uint16_t value) {
    return Pkt(0x01a2)
        .Fixed(name, 24)
        .U8(1)
        .U16(value)
        .U16(static_cast<uint16_t>(70))
        .U16(static_cast<uint16_t>(-2))
        .U16(9)
        .U16(static_cast<uint16_t>(1004))
        .Finish();
  };
  Deliver(info("Piggy", 300));
  EXPECT_EQ(SessionCompanions().PetClass(), 1004);
  EXPECT_STREQ(SessionCompanions().OwnPetName(), "Piggy");
  EXPECT_EQ(SessionQuestData().petA, 70);
  EXPECT_EQ(SessionQuestData().petB, -2);
  EXPECT_EQ(SessionQuestData().petValue, 300);
  Deliver(info("Piggy", 301));
  EXPECT_EQ(SessionQuestData().petPrevA, 70);
  // An egg's values go to the item information window, not to the pet.
  StandIn({kWndItemInfo});
  Deliver(info("Egg", 10005));
  EXPECT_EQ(SessionQuestData().petValue, 301);
  EXPECT_STREQ(SessionCompanions().OwnPetName(), "Piggy");
  EXPECT_EQ(Noted(kWndItemInfo), (std::vector<NotedWindow::Msg>{{kMsgPetItemShow, 0, 0, 0, 0}}));
}

}  // namespace
