// The skill, aiming and character requests as the scripted map server
// receives them: each goes through the game mode's request table and must
// arrive byte for byte; a refused one sends nothing and shows its line.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "lent_player_world.h"
#include "map_fake_fixture.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/session_companions.h"
#include "session/session_instance.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/skill_data.h"
#include "support/fake_servers.h"
#include "support/session_scope.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/actor_msgs.h"
#include "world/mode_entry_state.h"
#include "world/mode_picking.h"
#include "world/mode_requests.h"
#include "world/player.h"
#include "world/test_actor.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;

constexpr int32_t kOwnAccount = 2000001;

// A window that keeps the slot-machine messages it gets.
class SlotStandIn : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgSlotMachine) targets.push_back(b);
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
  std::vector<intptr_t> targets;
};

class SkillRequestsTest : public MapFakeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    SessionStatus().m_accountId = kOwnAccount;
    SessionStatus().m_sp = 100;
    SessionStatus().Numbers().cartMaxCount = 100;
    SessionCompanions().m_homunId = 700;
    SessionCompanions().m_mercId = 800;
    for (auto [id, level] : {std::pair{28, 7}, {154, 1}, {41, 3}, {2036, 1}, {93, 1}, {8001, 2}}) {
      CSkillData skill(id);
      skill.m_level = level;
      (id == 8001 ? SessionSkills().HomunSkillList() : SessionSkills().SkillList()).push_back(skill);
    }
    for (int id : {kWndPetTaming, kWndCollection, kWndSelectCart, kWndMyVendShop, kWndChatRoom}) {
      UIWindowClass cls;
      cls.construct = [] { return std::make_unique<SlotStandIn>(); };
      cls.width = cls.height = 8;
      Mgr().RegisterWindowClass(id, std::move(cls));
    }
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "text" + std::to_string(id) + "#\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    const char words[] = "ugly#";
    g_forbiddenWordFilter.LoadFromBuffer(words, sizeof words - 1);
    ConnectMap();
  }
  void TearDown() override {
    DisconnectMap();
    g_serviceType = 0;
    g_gameModeGlobals.aimTargetsPlayers = false;
    // The actors take their balloons down through the window manager.
    m_lent.world.ClearObjects();
    UIWindowMgr::DestroyInstance();
    g_forbiddenWordFilter.Clear();
    ClearMsgStringTable();
  }
  static UIWindowMgr& Mgr() { return *UIWindowMgr::GetInstance(); }
  std::vector<std::string> NewLines() {
    std::vector<std::string> texts;
    const auto& lines = Mgr().GetPendingChatLines();
    for (size_t i = m_linesSeen; i < lines.size(); ++i) texts.push_back(lines[i].text);
    m_linesSeen = lines.size();
    return texts;
  }
  static intptr_t Text(const char* text) { return reinterpret_cast<intptr_t>(text); }
  static intptr_t Ptr(const void* p) { return reinterpret_cast<intptr_t>(p); }

  testsupport::SessionScope m_session;  // first: the lent player reaches it when made
  plat::ScopedManualClock m_clock{100000};
  CGameMode m_mode;
  LentPlayerWorld m_lent{m_mode};
  size_t m_linesSeen = 0;
};

Bytes SkillOnActor(uint16_t level, uint16_t skill, uint32_t target) {
  return Pkt(0x083C).U16(level).U16(skill).U32(target).Finish();
}

TEST_F(SkillRequestsTest, EachRequestArrivesAsItsPacket) {
  const PlayerGroundSkill ground{28, 150, 90, 0};
  const PlayerGroundSkillText talkie{{28, 10, 11, 4}, "hello there"};
  const std::string longReport(120, 'r');
  SessionShortcuts().ShortcutSlots()[5] = CShortcutSlot{1, 28, 7};
  SessionShortcuts().ExtraShortcutSlots()[1] = CShortcutSlot{0, 501, 3};
  struct Case {
    int code;
    intptr_t a, b, c;
    Bytes expected;
  };
  const Case cases[] = {
      {kReqSkillOnActor, 28, 5005, 3, SkillOnActor(3, 28, 5005)},
      // Level 0 takes the skill list's level.
      {kReqSkillOnActor, 28, 5005, 0, SkillOnActor(7, 28, 5005)},
      {kReqSkillOnActor, 20000, 42, 0, Pkt(0x01E5).U32(42).Finish()},
      {kReqSkillOnCell, Ptr(&ground), 0, 0, Pkt(0x0438).U16(7).U16(28).U16(150).U16(90).Finish()},
      {kReqSkillOnCellText, Ptr(&talkie), 0, 0,
       Pkt(0x0366).U16(4).U16(28).U16(10).U16(11).Fixed("hello there", 80).Finish()},
      {kReqAdminActorMenu, 77, 0, 0, Pkt(0x00CC).U32(77).Finish()},
      {kReqKillAll, 0, 0, 0, Pkt(0x00CE).Finish()},
      {kReqRestart, 1, 0, 0, Pkt(0x00B2).U8(1).Finish()},
      {kReqWho, 0, 0, 0, Pkt(0x00C1).Finish()},
      {kReqMemo, 0, 0, 0, Pkt(0x011D).Finish()},
      {kReqMapMove, Text("prontera.gat"), 156, 191, Pkt(0x0140).Fixed("prontera.gat", 16).U16(156).U16(191).Finish()},
      {kReqPacket012A, 0, 0, 0, Pkt(0x012A).Finish()},
      {kReqPacket012A2, 0, 0, 0, Pkt(0x012A).Finish()},
      {kReqPacket012A3, 0, 0, 0, Pkt(0x012A).Finish()},
      {kReqPacket012E, 0, 0, 0, Pkt(0x012E).Finish()},
      // At most 99 bytes of the report and its terminator.
      {kReqAdminText, Text(longReport.c_str()), 0, 0, Pkt(0x09CE).Fixed(longReport.substr(0, 99), 100).Finish()},
      {kReqChangeMapType, 3, 4, 9, Pkt(0x0198).U16(3).U16(4).U16(1).Finish()},
      {kReqHide, 0x01020304, 0, 0, Pkt(0x019D).U32(0x01020304).Finish()},
      {kReqNumberText0843, Text("12ab"), 0, 0, Pkt(0x0843).U32(12).Finish()},
      {kReqNumberText0842, Text("99999999999"), 0, 0, Pkt(0x0842).U32(0xFFFFFFFF).Finish()},
      {kReqName01BB, Text("Rolf"), 0, 0, Pkt(0x01BB).Fixed("Rolf", 24).Finish()},
      {kReqName01BD, Text("Ann"), 0, 0, Pkt(0x01BD).Fixed("Ann", 24).Finish()},
      {kReqPacket01C0, 0, 0, 0, Pkt(0x01C0).Finish()},
      {kReqPacket023F, 0, 0, 0, Pkt(0x023F).Finish()},
      {kReqPacket0817, 0, 0, 0, Pkt(0x0817).Finish()},
      {kReqStarPlaceAnswer, 2, 0, 0, Pkt(0x0254).U8(2).Finish()},
      {kReqRanking, 6, 0, 0, Pkt(0x097C).U16(6).Finish()},
      {kReqCallSetting, 0, 0, 0, Pkt(0x09B4).U32(kOwnAccount).Finish()},
      {kReqMemorialCommand, 3, 0, 0, Pkt(0x02CF).U32(3).Finish()},
      {kReqPetEggChoice, 5, 0, 0, Pkt(0x01A7).U16(5).Finish()},
      {kReqTamingTarget, 4004, 0, 0, Pkt(0x019F).U32(4004).Finish()},
      {kReqShortcutChanged, 5, 0, 0, Pkt(0x02BA).U16(5).U8(1).U32(28).U16(7).Finish()},
      {kReqShortcutChanged, 37, 0, 0, Pkt(0x02BA).U16(37).U8(0).U32(501).U16(3).Finish()},
  };
  for (const Case& c : cases) m_mode.SendMsg(c.code, c.a, c.b, c.c);
  const std::vector<Bytes> received = Received();
  ASSERT_EQ(received.size(), std::size(cases));
  for (size_t i = 0; i < received.size(); ++i) EXPECT_EQ(received[i], cases[i].expected) << "code " << cases[i].code;
  EXPECT_TRUE(NewLines().empty());
}

TEST_F(SkillRequestsTest, GuardedRequestsSendOnceOrNotAtAll) {
  // One status request until the answer; none while dead.
  m_mode.SendMsg(kReqStatusPoints);
  m_mode.SendMsg(kReqRaiseStatus, 13, 1);
  m_mode.PendingRequests().m_bStatusRequestPending = 0;
  m_mode.SendMsg(kReqRaiseStatus, 13, 1);
  m_mode.PendingRequests().m_bStatusRequestPending = 0;
  m_mode.EntryState().m_bPlayerDead = 1;
  m_mode.SendMsg(kReqStatusPoints);
  m_mode.EntryState().m_bPlayerDead = 0;
  for (int service : {3, 8, 9}) {
    g_serviceType = service;
    m_mode.SendMsg(kReqWho);
  }
  g_serviceType = 0;
  m_mode.SendMsg(kReqAdminText, 0);
  m_mode.SendMsg(kReqNumberText0843, 0);
  for (intptr_t entry : {intptr_t{-1}, intptr_t{38}}) m_mode.SendMsg(kReqShortcutChanged, entry);
  const std::vector<Bytes> received = Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], Pkt(0x00BA).Finish());
  EXPECT_EQ(received[1], Pkt(0x00BB).U16(13).U8(1).Finish());
}

TEST_F(SkillRequestsTest, PetTalkGoesOutUnlessAPlainLineOfADistantPet) {
  struct Case {
    int intimacy, code;
    bool sent;
  };
  const Case cases[] = {
      {100, 1002, true},                       // an emotion (last digit 2) goes at any intimacy
      {100, 3119, true},  {100, 3110, false},  // a talk line needs intimacy / 10 of 90
      {100, 3111, false}, {899, 3111, false}, {900, 3111, true},
      {1000, 3110, true}, {1000, -1, false},  // nothing to say
      {100, -11, false},
  };
  for (const Case& c : cases) {
    SessionCompanions().PetStateWords()[mappk::kPetIntimacyWord] = c.intimacy;
    m_mode.SendMsg(kReqPetTalk, c.code);
  }
  std::vector<Bytes> expected;
  for (const Case& c : cases)
    if (c.sent) expected.push_back(Pkt(0x01A9).U32(static_cast<uint32_t>(c.code)).Finish());
  EXPECT_EQ(Received(), expected);
}

TEST_F(SkillRequestsTest, SkillUseRefusalsSayWhyAndSendNothing) {
  struct Case {
    const char* what;
    std::function<void(TestActor&)> setUp;
    int skill;
    intptr_t flag;
    std::string line;  // "" none
  };
  const Case cases[] = {
      {"collection window open", [](TestActor&) { Mgr().MakeWindow(kWndCollection); }, 28, 0, ""},
      {"changed body style", [](TestActor& p) { p.m_bodyStyle = 1; }, 28, 0, "text1886"},
      {"own shop open", [](TestActor&) { Mgr().MakeWindow(kWndMyVendShop); }, 28, 0, ""},
      {"sitting", [](TestActor& p) { p.m_state = CGameActor::kStateRest; }, 28, 0, ""},
      {"chat room open", [](TestActor&) { Mgr().MakeWindow(kWndChatRoom); }, 28, 0, ""},
      {"cart change mounted", [](TestActor& p) { p.m_options = 0x400000; }, 154, 0, "text1462"},
      {"cart change SP", [](TestActor&) { SessionStatus().m_sp = 39; }, 154, 0, "text202"},
      {"cart change without a cart", [](TestActor&) { SessionStatus().Numbers().cartMaxCount = 0; }, 154, 0, "text660"},
      {"vending SP", [](TestActor&) { SessionStatus().m_sp = 29; }, 41, 0, "text202"},
      {"vending without a cart", [](TestActor&) { SessionStatus().Numbers().cartMaxCount = 0; }, 41, 0, "text660"},
  };
  for (const Case& c : cases) {
    for (int id : {kWndCollection, kWndMyVendShop, kWndChatRoom}) Mgr().DeleteWindow(id);
    m_lent.player->m_bodyStyle = 0;
    m_lent.player->m_state = 0;
    m_lent.player->m_options = 0;
    SessionStatus().m_sp = 100;
    SessionStatus().Numbers().cartMaxCount = 100;
    c.setUp(*m_lent.player);
    m_mode.SendMsg(kReqSkillOnActor, c.skill, 5005, 1, c.flag);
    EXPECT_EQ(NewLines(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line}) << c.what;
  }
  EXPECT_TRUE(Received().empty());
  EXPECT_EQ(Mgr().GetWindow(kWndSelectCart), nullptr);
}

// The cart skills wait for the server to report a cart (its capacity).
TEST_F(SkillRequestsTest, TheCartReportLetsTheCartSkillsGo) {
  SessionStatus().Numbers().cartMaxCount = 0;
  m_mode.SendMsg(kReqSkillOnActor, 41, kOwnAccount, 0, 0);
  EXPECT_EQ(NewLines(), std::vector<std::string>{"text660"});
  const std::vector<uint8_t> cart = Receive(Pkt(0x0121).U16(2).U16(100).U32(5000).U32(80000).Finish());
  EXPECT_EQ(m_mode.DispatchPacket(cart.data(), cart.size()), CGameMode::DispatchResult::kHandled);
  m_mode.SendMsg(kReqSkillOnActor, 41, kOwnAccount, 0, 0);
  EXPECT_TRUE(NewLines().empty());
  EXPECT_EQ(Received(), std::vector<Bytes>{SkillOnActor(3, 41, kOwnAccount)});
}

TEST_F(SkillRequestsTest, SkillUseSpecialCasesAndTheirSideEffects) {
  // Companion skills and flagged requests pass the body-style refusal.
  m_lent.player->m_bodyStyle = 1;
  m_mode.SendMsg(kReqSkillOnActor, 8001, 700, 0, 0);
  m_mode.SendMsg(kReqSkillOnActor, 28, 5005, 2, 1);
  m_lent.player->m_bodyStyle = 0;
  // The slot machines: a window told its target, none for the kept id.
  SessionSkills().SetSlotSkillSkipId(66);
  m_mode.SendMsg(kReqSkillOnActor, 10000, 4004, 0);
  m_mode.SendMsg(kReqSkillOnActor, 40000, 66, 0);
  auto* taming = dynamic_cast<SlotStandIn*>(Mgr().GetWindow(kWndPetTaming));
  ASSERT_NE(taming, nullptr);
  EXPECT_EQ(taming->targets, std::vector<intptr_t>{4004});
  EXPECT_EQ(Mgr().GetWindow(kWndCollection), nullptr);
  m_mode.SendMsg(kReqSkillOnActor, 40000, 67, 0);
  ASSERT_NE(Mgr().GetWindow(kWndCollection), nullptr);
  Mgr().DeleteWindow(kWndCollection);
  // 20001 always shows its line first.
  m_mode.SendMsg(kReqSkillOnActor, 20001, 9, 0);
  EXPECT_EQ(NewLines(), std::vector<std::string>{"[ (val1 == 20001) ]"});
  // The cart change opens the cart choice; 2036 and 93 keep their words.
  SessionSkills().Skill2036Words() = {1, 2};
  m_mode.SendMsg(kReqSkillOnActor, 154, 5005, 0);
  EXPECT_NE(Mgr().GetWindow(kWndSelectCart), nullptr);
  m_mode.SendMsg(kReqSkillOnActor, 2036, 5005, 0);
  m_mode.SendMsg(kReqSkillOnActor, 93, 6006, 0);
  EXPECT_EQ(SessionSkills().Skill2036Words()[0], 2);
  EXPECT_EQ(SessionSkills().Skill93Target(), 6006);
  const std::vector<Bytes> received = Received();
  const std::vector<Bytes> expected = {SkillOnActor(2, 8001, 700),  SkillOnActor(2, 28, 5005),
                                       Pkt(0x01F9).U32(9).Finish(), SkillOnActor(1, 154, 5005),
                                       SkillOnActor(1, 2036, 5005), SkillOnActor(1, 93, 6006)};
  EXPECT_EQ(received, expected);
}

TEST_F(SkillRequestsTest, GroundSkillsRefuseInStyleAndForbiddenWords) {
  const PlayerGroundSkill ground{28, 1, 2, 3};
  const PlayerGroundSkillText rude{{28, 1, 2, 3}, "so ugly"};
  const PlayerGroundSkill companion{8001, 1, 2, 0};
  m_lent.player->m_bodyStyle = 1;
  m_mode.SendMsg(kReqSkillOnCell, Ptr(&ground));
  EXPECT_EQ(NewLines(), std::vector<std::string>{"text1886"});
  m_mode.SendMsg(kReqSkillOnCell, Ptr(&companion));
  m_mode.SendMsg(kReqSkillOnCellText, Ptr(&rude));
  EXPECT_EQ(NewLines(), std::vector<std::string>{"text50"});
  m_mode.SendMsg(kReqSkillOnCell, 0);
  EXPECT_EQ(Received(), std::vector<Bytes>{Pkt(0x0438).U16(2).U16(8001).U16(1).U16(2).Finish()});
}

TEST_F(SkillRequestsTest, AimingKeepsTheSkillUntilItEnds) {
  CSkillData record(28);
  record.m_range = 9;
  m_mode.SendMsg(kReqSkillAim, 2, Ptr(&record), 4);
  EXPECT_EQ(m_mode.SendMsg(kReqSkillTargeting), 2);
  EXPECT_EQ(m_mode.Picking().m_targetSkillId, 28);
  EXPECT_EQ(m_mode.Picking().m_targetValue, 9);
  // Not a skill whose level the player picks: the list's level, and the
  // wheel leaves it alone.
  EXPECT_EQ(m_mode.SendMsg(kReqAimedSkillLevel), 7);
  m_mode.SendMsg(kReqAimedSkillUp, 1);
  EXPECT_EQ(m_mode.SendMsg(kReqAimedSkillLevel), 7);
  m_mode.SendMsg(kReqEndAiming);
  EXPECT_EQ(m_mode.SendMsg(kReqSkillTargeting), 0);
  EXPECT_EQ(m_mode.Picking().m_targetSkillId, 0);
  EXPECT_EQ(m_mode.SendMsg(kReqAimedSkillLevel), 0);
  // No aiming while the collection machine or the own shop is open.
  Mgr().MakeWindow(kWndMyVendShop);
  m_mode.SendMsg(kReqSkillAim, 2, Ptr(&record), 4);
  EXPECT_EQ(m_mode.SendMsg(kReqSkillTargeting), 0);
  EXPECT_TRUE(Received().empty());
}

TEST_F(SkillRequestsTest, ASelfSkillFromAListGoesToItsCompanion) {
  CSkillData homun(8001);
  homun.m_targetType = 4;
  CSkillData own(28);
  own.m_targetType = 4;
  m_mode.SendMsg(kReqUseListSkill, Ptr(&homun), 2, 0);
  m_mode.SendMsg(kReqUseListSkill, Ptr(&own), 0, 0);
  EXPECT_EQ(Received(), (std::vector<Bytes>{SkillOnActor(2, 8001, 700), SkillOnActor(7, 28, kOwnAccount)}));
  EXPECT_EQ(m_mode.Picking().m_targetMode, 0);
}

TEST_F(SkillRequestsTest, TheShoutIsATalkBalloonOverTheCaster) {
  TestActor* caster = m_lent.player;
  struct Case {
    const char* what;
    int skill;
    intptr_t target;
    bool shouts;
  };
  const Case cases[] = {
      {"a plain skill", 28, 5, true},
      {"skill 389 from a player", 389, 5, false},
      {"a negative target", 28, -1, false},
      {"a skill that never shouts", 326, 5, false},
      {"a name-the-target skill", 334, 5, true},
  };
  for (const Case& c : cases) {
    caster->received.clear();
    m_mode.SendMsg(kReqSkillShout, c.skill, Ptr(caster), c.target);
    const bool talked =
        std::find(caster->received.begin(), caster->received.end(), kActorMsgTalk) != caster->received.end();
    EXPECT_EQ(talked, c.shouts) << c.what;
  }
  EXPECT_EQ(m_mode.m_lastSkillShoutTime, 100000u);
  m_mode.SendMsg(kReqSkillShout, 28, 0, 5);  // no actor: nothing
  EXPECT_TRUE(Received().empty());
}

}  // namespace
