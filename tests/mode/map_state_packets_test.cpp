// The player's parameters, status values, skills, cool-downs and looks, the
// state and look changes of actors on the map, and the small packets the
// dispatcher answers itself, each with bytes sent by the map-server
// stand-in and what the session, the actors and the windows show after it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actor_packets_fixture.h"
#include "mode/login_host.h"
#include "mode/packets/actor_state_packets.h"
#include "mode/quest_balloon.h"
#include "net/replay_mgr.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "session/char_status.h"
#include "session/character_numbers.h"
#include "session/cooltimer_mgr.h"
#include "session/login_records.h"
#include "session/map_state.h"
#include "session/session_companions.h"
#include "session/session_option_switches.h"
#include "session/session_records.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/shortcut_records.h"
#include "session/skill_data.h"
#include "ui/balloon_text.h"
#include "ui/controls/actor_titles.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "windows/status/talk_windows.h"
#include "world/actor_msgs.h"
#include "world/mode_balloons.h"
#include "world/mode_entry_state.h"
#include "world/mode_map_state.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

using namespace mapfix;

namespace {

constexpr int32_t kSelf = 2000001;  // the fixture's account id

// A window that notes the messages it gets.
class RecordingWindow : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    msgs.push_back({message, a, b, c});
    return 0;
  }
  std::vector<std::array<intptr_t, 4>> msgs;
};

// A message table whose text N is "mN" (the ones that take a number have
// one "%d").
void LoadNumberedMessages() {
  std::string table;
  for (int id = 0; id < kMsgStringCount; ++id) {
    table += "m" + std::to_string(id);
    if (id == 664 || id == 3311) table += " %d";
    table += "#\r\n";
  }
  LoadMsgStringTableFromBuffer(table.data(), table.size());
}

class StatePackets : public ActorPackets {
 protected:
  void SetUp() override {
    ActorPackets::SetUp();
    SetNpcActorMakers({[]() -> CGameActor* { return new RecordingActor; }, nullptr,
                       []() -> CGameActor* { return new RecordingActor; }});
    LoadNumberedMessages();
    UIWindowMgr* mgr = UIWindowMgr::GetInstance();
    RegisterTalkWindows(*mgr);  // the chat room windows are the game's own
    for (int id : {kWndStatus, kWndParty, kWndMenuIcon, kWndNotifyLevelUp, kWndNotifyJobLevelUp}) {
      UIWindowClass c;
      c.construct = [] { return std::make_unique<RecordingWindow>(); };
      c.width = c.height = 10;
      mgr->RegisterWindowClass(id, std::move(c));
    }
    m_router.made.clear();
  }
  void TearDown() override {
    g_replayPlaying = 0;
    ClearMsgStringTable();
    ActorPackets::TearDown();
  }
  // A character on the map (a stand entry of the newest version).
  RecordingActor* Spawn(int32_t id, int x = 22, int y = 22) {
    Bytes entry = EntryPacket(kEntries[8], id, x, y);
    entry[4] = 1;  // an NPC: made by the makers above
    Handle(entry);
    auto* actor = dynamic_cast<RecordingActor*>(Actor(static_cast<uint32_t>(id)));
    if (actor) actor->log.clear();
    m_router.made.clear();
    return actor;
  }
  CPc* Player() const { return m_mode->m_world->GetPlayer<CPc>(); }
  RecordingWindow* Window(int id) { return dynamic_cast<RecordingWindow*>(UIWindowMgr::GetInstance()->GetWindow(id)); }
  RecordingWindow* Open(int id) { return dynamic_cast<RecordingWindow*>(UIWindowMgr::GetInstance()->MakeWindow(id)); }
  // The chat lines written so far (no chat window is open here).
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : UIWindowMgr::GetInstance()->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
  uint32_t LastChatColour() const { return UIWindowMgr::GetInstance()->GetPendingChatLines().back().colour; }
  void ClearChat() {
    const_cast<std::deque<UIPendingChatLine>&>(UIWindowMgr::GetInstance()->GetPendingChatLines()).clear();
  }
  Bytes Param(uint16_t n, int32_t value) { return Pkt(0x00b0).U16(n).I32(value).Finish(); }
  int64_t SessionParam(int n) const { return SessionCharacterData().params[static_cast<size_t>(n)]; }
};

// --- The dispatcher's own small packets -------------------------------------

struct HookLog {
  std::vector<uint16_t> queueIds;
};
HookLog g_hookLog;

TEST_F(StatePackets, DispatcherPacketsSetTheirValuesAndReachTheHooks) {
  g_hookLog = {};
  SetGamePacketHooks({[](const uint8_t* p, size_t) { g_hookLog.queueIds.push_back(plat::LoadLeU16(p)); }});
  CSkillData skill(28);
  skill.m_valid = 1;
  SessionSkills().SkillList().push_back(skill);
  plat::ClearMessageBoxLog();
  Handle(Join({Pkt(0x02de).U16(static_cast<uint16_t>(3)).U16(static_cast<uint16_t>(-1)).Finish(),
               Pkt(0x083d).U16(static_cast<uint16_t>(41)).U16(static_cast<uint16_t>(17)).Finish(),
               Pkt(0x0441).U16(28).Finish(), Pkt(0x01c7).Finish()}));
  EXPECT_EQ(SessionStatus().Numbers().battlefieldScores[0], 3);
  EXPECT_EQ(SessionStatus().Numbers().battlefieldScores[1], -1);
  EXPECT_EQ(SessionRecords().StoreSearchSelection()[0], 41);
  EXPECT_EQ(SessionRecords().StoreSearchSelection()[1], 17);
  EXPECT_TRUE(SessionSkills().SkillList().empty());
  const auto boxes = plat::GetMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].text, "No Packet Encryption !!!");

  // The entry queue's packets, in order, each of its own length.
  Bytes queue;
  for (uint16_t id : {0x08d8, 0x08d9, 0x08db, 0x08dc, 0x08de, 0x08df, 0x08e1, 0x090e}) {
    const int length = CConnection::GetPacketSize(id);
    queue = Join({queue, Pkt(id).Zeros(static_cast<size_t>(length - 2)).Finish()});
  }
  Handle(queue);
  EXPECT_EQ(g_hookLog.queueIds,
            (std::vector<uint16_t>{0x08d8, 0x08d9, 0x08db, 0x08dc, 0x08de, 0x08df, 0x08e1, 0x090e}));

  // A recorded window event (its length after its kind) is taken whole.
  const Bytes event = Pkt(0x08ae).U16(900).U16(10).I32(7).Finish();
  EXPECT_EQ(m_mode->DispatchPacket(event.data(), event.size()), CGameMode::DispatchResult::kHandled);

  // The three attack notice versions give the attacker the same attack action.
  RecordingActor* attacker = Spawn(5);
  ASSERT_NE(attacker, nullptr);
  const Bytes notices[] = {
      Pkt(0x008a).I32(5).I32(6).U32(700).I32(140).I32(150).U16(static_cast<uint16_t>(-12)).U16(2).U8(8).U16(3).Finish(),
      Pkt(0x02e1).I32(5).I32(6).U32(700).I32(140).I32(150).I32(-12).U16(2).U8(8).I32(3).Finish(),
      Pkt(0x08c8).I32(5).I32(6).U32(700).I32(140).I32(150).I32(-12).U8(1).U16(2).U8(8).I32(3).Finish()};
  for (const Bytes& n : notices) {
    SCOPED_TRACE(plat::LoadLeU16(n.data()));
    attacker->hitWords.clear();
    Handle(n);
    EXPECT_EQ(attacker->hitWords, (std::vector<int32_t>{-12, 3, 8, 6, 700, 2, -1, -1, 140, 150}));
  }
  EXPECT_EQ(m_mode->m_unhandledPacketCount, 0u);
  SetGamePacketHooks({});
}

TEST_F(StatePackets, EachWholeHourOfPlayIsAnnouncedOnceAndTheBalloonGoesAfterTwentySeconds) {
  const uint32_t now = plat::GetTickMs();
  SessionLoginData().acceptTick = now - 2 * 3600000u - 5;
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
  UIWindow* status = mgr.MakeWindow(kWndStatus);
  ASSERT_NE(status, nullptr);
  m_mode->ProcessPackets();
  auto* balloon = dynamic_cast<UITransBalloonText*>(m_mode->Balloons().m_noticeWnd);
  ASSERT_NE(balloon, nullptr);
  // Beneath every window already open: the notice never covers one.
  ASSERT_FALSE(mgr.GetTopWindows().empty());
  EXPECT_EQ(mgr.GetTopWindows().front().get(), balloon);
  ASSERT_EQ(balloon->GetLines().size(), 2u);
  // In the service's code page, as the balloon draws it.
  EXPECT_EQ(balloon->GetLines()[0], plat::FromUtf8("2 시간이 경과했습니다.", 949));
  EXPECT_EQ(balloon->GetLines()[1],
            plat::FromUtf8("과도한 게임이용은 정상적인 일상생활에 지장을 줄 수 있습니다.", 949));
  EXPECT_EQ(balloon->m_y, 51);
  EXPECT_EQ(balloon->GetTextColor(), 0x0062B0FFu);
  // The same hour again: nothing new, and the balloon goes 20 s after its fill.
  m_clock->Advance(19999);
  m_mode->ProcessPackets();
  m_mode->QuestBalloon().OnFrame();
  EXPECT_EQ(m_mode->Balloons().m_noticeWnd, balloon);
  m_clock->Advance(1);
  m_mode->QuestBalloon().OnFrame();
  EXPECT_EQ(m_mode->Balloons().m_noticeWnd, nullptr);
  m_mode->ProcessPackets();
  EXPECT_EQ(m_mode->Balloons().m_noticeWnd, nullptr);
  // The third hour makes a new balloon.
  m_clock->Advance(3600000);
  m_mode->ProcessPackets();
  ASSERT_NE(m_mode->Balloons().m_noticeWnd, nullptr);
  EXPECT_EQ(dynamic_cast<UITransBalloonText*>(m_mode->Balloons().m_noticeWnd)->GetLines()[0],
            plat::FromUtf8("3 시간이 경과했습니다.", 949));
}

// --- Parameter change ---------------------------------------------------------

TEST_F(StatePackets, ParametersAreStoredWhereTheyAreRead) {
  struct Case {
    uint16_t n;
    int32_t value;
    std::function<int64_t()> stored;
  };
  const Case cases[] = {
      {0, 120, [&] { return SessionParam(0); }},
      {3, -4, [&] { return SessionParam(3); }},
      {9, 17, [] { return SessionStatus().Numbers().statusPoints; }},  // what the status window shows
      {9, 17, [&] { return SessionParam(9); }},
      {12, 3, [&] { return SessionParam(12); }},
      {13, 44, [&] { return SessionParam(13); }},
      {18, 9, [&] { return SessionParam(18); }},
      {41, 77, [] { return SessionStatus().Numbers().fullStatus[0]; }},
      {54, 66, [] { return SessionStatus().Numbers().fullStatus[13]; }},
      {5, 300, [] { return SessionStatus().m_hp; }},
      {6, 900, [] { return SessionStatus().m_maxHp; }},
      {7, 30, [] { return SessionStatus().m_sp; }},
      {8, 90, [] { return SessionStatus().m_maxSp; }},
      {11, 42, [] { return SessionStatus().m_charStatus.baseLevel; }},
      {55, 12, [] { return SessionStatus().m_charStatus.jobLevel; }},
  };
  for (const Case& c : cases) {
    Handle(Param(c.n, c.value));
    EXPECT_EQ(c.stored(), c.value) << "parameter " << c.n;
  }
  EXPECT_EQ(Player()->m_level, 42);
  // Numbers without a value change nothing, and a status-point change tells
  // the status window.
  RecordingWindow* status = Open(kWndStatus);
  Handle(Join({Param(60, -5), Param(2, 5), Param(61, 5), Param(9, 18)}));
  EXPECT_TRUE(ChatTexts().empty());
  ASSERT_EQ(status->msgs.size(), 1u);
  EXPECT_EQ(status->msgs[0][0], kMsgStatusChanged);
  Handle(Param(60, -61));
  EXPECT_EQ(ChatTexts(), std::vector<std::string>{"m858"});
}

TEST_F(StatePackets, WeightWarningsAppearWhenTheShareCrossesALimit) {
  struct Case {
    const char* what;
    int32_t weight, max, percent;
    uint16_t n;
    int32_t value;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"rising past the overweight share", 400, 1000, 50, 24, 5500, {"m3311 50"}},
      {"rising past 90", 800, 1000, 50, 24, 9500, {"m307"}},
      {"rising past both", 400, 1000, 50, 24, 9500, {"m3311 50", "m307"}},
      {"falling below both", 950, 1000, 50, 24, 4500, {"m308", "m309"}},
      {"rising without crossing", 100, 1000, 50, 24, 2000, {}},
      {"no maximum", 0, 0, 50, 24, 9000, {}},
      {"a larger maximum below half", 600, 1000, 70, 25, 15000, {"m308"}},
      {"a larger maximum below 90", 950, 1000, 50, 25, 11000, {"m309"}},
      {"a smaller maximum", 600, 1000, 50, 25, 5000, {}},
      {"a first maximum", 600, 0, 50, 25, 5000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearChat();
    CCharStatus& s = SessionStatus().m_charStatus;
    s.weight = c.weight;
    s.maxWeight = c.max;
    s.weightWarnPercent = c.percent;
    Handle(Param(c.n, c.value));
    EXPECT_EQ(ChatTexts(), c.lines);
    if (c.n == 24) {
      EXPECT_EQ(s.weight, c.value / 10);
      EXPECT_EQ(SessionStatus().Numbers().weight, c.value / 10);
    } else {
      EXPECT_EQ(s.maxWeight, c.value / 10);
    }
  }
  ClearChat();
  SessionStatus().m_charStatus.weight = 400;
  SessionStatus().m_charStatus.maxWeight = 1000;
  Handle(Param(24, 9500));
  EXPECT_EQ(LastChatColour(), 0x0000FFu);
  Handle(Param(24, 100));
  EXPECT_EQ(LastChatColour(), 0xFFFF00u);
}

TEST_F(StatePackets, LevelUpsLaunchTheirEffectAndOpenTheirNoticeOutsidePlayback) {
  struct Case {
    uint16_t n;
    int job;
    int32_t value;
    bool playback;
    int effect;
    int window;
  };
  const Case cases[] = {
      {11, 7, 30, false, 371, kWndNotifyLevelUp},
      {11, 4051, 30, false, 338, kWndNotifyLevelUp},
      {11, 4047, 30, false, 582, kWndNotifyLevelUp},
      {11, 23, 30, false, 338, kWndNotifyLevelUp},
      {11, 7, 31, true, 371, -1},
      {55, 7, 50, false, 158, kWndNotifyJobLevelUp},
      {55, 7, 51, false, 337, kWndNotifyJobLevelUp},
      {55, 7, 52, true, 337, -1},
  };
  RecordingWindow* icons = Open(kWndMenuIcon);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " job " << c.job << " value " << c.value);
    UIWindowMgr::GetInstance()->DeleteWindow(kWndNotifyLevelUp);
    UIWindowMgr::GetInstance()->DeleteWindow(kWndNotifyJobLevelUp);
    SessionStatus().m_job = c.job;
    g_replayPlaying = c.playback ? 1 : 0;
    m_router.made.clear();
    icons->msgs.clear();
    ASSERT_EQ(m_mode->DispatchPacket(Param(c.n, c.value).data(), 8), CGameMode::DispatchResult::kHandled);
    EXPECT_EQ(m_router.MadeIds(), std::vector<int>{c.effect});
    if (c.window >= 0) {
      EXPECT_NE(Window(c.window), nullptr);
    }
    EXPECT_EQ(Window(kWndNotifyLevelUp) != nullptr || Window(kWndNotifyJobLevelUp) != nullptr, c.window >= 0);
    ASSERT_EQ(icons->msgs.size(), 1u);
    EXPECT_EQ(icons->msgs[0][2], c.n == 11 ? 169 : 173);
  }
}

TEST_F(StatePackets, TheMannerPointNoticeNamesTheCount) {
  Handle(Param(4, -30));
  Handle(Param(4, 0));
  EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"m664 30", "m665"}));
  EXPECT_EQ(SessionParam(4), 0);
}

// --- Status, skills, cool-downs and appearance --------------------------------

TEST_F(StatePackets, StatusPacketsStoreTheirValuesAndTellTheStatusWindow) {
  RecordingWindow* status = Open(kWndStatus);
  PacketWriter all = Pkt(0x00bd);
  all.U16(25);
  for (uint32_t i = 0; i < 6; ++i) all.U8(10 + i).U8(2 + i);
  for (uint32_t i = 0; i < 14; ++i) all.U16(100 + i);
  ASSERT_EQ(all.Finish().size(), 44u);
  Handle(all.Finish());
  EXPECT_EQ(SessionParam(9), 25);
  EXPECT_EQ(SessionParam(13), 10);
  EXPECT_EQ(SessionParam(18), 15);
  EXPECT_EQ(SessionStatus().Numbers().statCosts[5], 7);
  EXPECT_EQ(SessionStatus().Numbers().fullStatus[0], 100);
  EXPECT_EQ(SessionStatus().Numbers().fullStatus[13], 113);
  EXPECT_EQ(status->msgs.size(), 1u);

  struct Case {
    Bytes packet;
    std::function<int64_t()> value;
    int64_t want;
    size_t statusMsgs;
  };
  const Case cases[] = {
      {Pkt(0x00be).U16(34).U8(9).Finish(), [] { return SessionStatus().Numbers().statCosts[2]; }, 9, 1},
      {Pkt(0x00be).U16(38).U8(9).Finish(), [] { return SessionStatus().Numbers().statCosts[5]; }, 7, 1},
      {Pkt(0x00bc).U16(14).U8(0).U8(99).Finish(), [&] { return SessionParam(14); }, 11, 0},
      {Pkt(0x00bc).U16(14).U8(1).U8(99).Finish(), [&] { return SessionParam(14); }, 99, 1},
      {Pkt(0x00bc).U16(42).U8(1).U8(88).Finish(), [] { return SessionStatus().Numbers().fullStatus[1]; }, 88, 0},
      {Pkt(0x00bc).U16(55).U8(1).U8(61).Finish(), [] { return SessionStatus().m_charStatus.jobLevel; }, 61, 0},
      {Pkt(0x0141).I32(16).I32(70).I32(8).Finish(), [&] { return SessionParam(16); }, 70, 0},
      {Pkt(0x0141).I32(19).I32(70).I32(8).Finish(), [&] { return SessionParam(16); }, 70, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.packet[0] + c.packet[1] * 256);
    status->msgs.clear();
    m_mode->PendingRequests().m_bStatusRequestPending = 1;
    Handle(c.packet);
    EXPECT_EQ(c.value(), c.want);
    EXPECT_EQ(status->msgs.size(), c.statusMsgs);
    if (c.packet[0] == 0xbc) {
      EXPECT_EQ(m_mode->PendingRequests().m_bStatusRequestPending, 0);
    }
  }
  EXPECT_EQ(SessionStatus().StatBonus()[3], 8);
  EXPECT_NE(Window(kWndNotifyJobLevelUp), nullptr);
}

TEST_F(StatePackets, BankResultsStoreTheBalanceOrNameTheRefusal) {
  const struct {
    uint16_t id;
    int16_t result;
    const char* line;
  } cases[] = {{0x09a8, 2, "m2456"}, {0x09a8, 3, "m2465"}, {0x09a8, 4, "m2489"}, {0x09a8, 9, "m2454"},
               {0x09aa, 1, "m2455"}, {0x09aa, 3, "m2489"}, {0x09aa, 2, "m2454"}};
  for (const auto& c : cases) {
    ClearChat();
    Handle(Pkt(c.id).U16(static_cast<uint16_t>(c.result)).U32(1).U32(1).I32(5).Finish());
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{c.line});
    EXPECT_EQ(LastChatColour(), 0x0000FFu);
  }
  EXPECT_EQ(SessionStatus().Numbers().bankedZizu, 0);
  Handle(Pkt(0x09aa).U16(0).U32(0x10).U32(0x2).I32(777).Finish());
  EXPECT_EQ(SessionStatus().Numbers().bankedZizu, 0x200000010);
  EXPECT_EQ(SessionStatus().m_charStatus.zizu, 777);
}

TEST_F(StatePackets, SkillsAreKeptAndASkillToUseAtOnceIsKeptApart) {
  auto skill = [](uint16_t id, uint16_t level) {
    return Pkt(0).U16(id).I32(4).U16(level).U16(12).U16(9).Fixed("ignored", 24).U8(1).Finish();
  };
  Bytes changed = skill(336, 3), granted = skill(28, 5);
  changed[0] = 0x11, changed[1] = 0x01;
  granted[0] = 0x47, granted[1] = 0x01;
  Handle(Join({changed, granted}));
  const CSkillData kept = SessionSkills().GetPlayerSkillInfo(336);
  EXPECT_EQ(kept.m_level, 3);
  EXPECT_EQ(kept.m_spCost, 12);
  EXPECT_EQ(kept.m_range, 9);
  EXPECT_EQ(kept.m_upgradable, 1);
  EXPECT_EQ(SessionStatus().Numbers().skill336Learned, 1);
  ASSERT_EQ(SessionSkills().ExtraSkillList().size(), 1u);
  EXPECT_EQ(SessionSkills().ExtraSkillList().front().m_skillId, 28);
  EXPECT_EQ(SessionSkills().ExtraSkillList().front().m_level, 5);
}

TEST_F(StatePackets, CoolDownsCoverTheIconsOfTheirSkillOnce) {
  SessionSkills().ShortcutCooldownIcons() = {{28, 1, 10, 20}, {28, 2, 30, 20}, {29, 3, 50, 20}};
  SessionSkills().QuickSlotCooldownIcons() = {{28, 1, 34, 5}};
  // The bar's overlay keys, then the quick slots' (each window draws its own list).
  auto overlays = [](int skill) -> std::vector<int> {
    std::vector<int> keys;
    for (const CSkillCooldown& c : SessionSkills().SkillCooldowns()) {
      if (c.skillId != skill) continue;
      for (const CCooltimer& t : c.overlays) keys.push_back(t.m_ownerKey);
      for (const CCooltimer& t : c.quickSlotOverlays) keys.push_back(100 + t.m_ownerKey);
    }
    return keys;
  };
  Handle(Pkt(0x043d).U16(28).U32(5000).Finish());
  EXPECT_EQ(overlays(28), (std::vector<int>{1, 2, 101}));
  // Again while cooling: the quick slot keeps its one overlay, no icon gets two.
  Handle(Pkt(0x043d).U16(28).U32(5000).Finish());
  EXPECT_EQ(overlays(28), (std::vector<int>{1, 2, 101}));
  // A partly elapsed cool-down of a cooling skill keeps the old one.
  const uint32_t end = SessionSkills().SkillCooldowns().front().endTime;
  m_clock->Advance(100);
  Handle(Pkt(0x0a3a).U16(28).U32(9000).U32(8000).Finish());
  EXPECT_EQ(SessionSkills().SkillCooldowns().front().endTime, end);
  Handle(Pkt(0x0a3a).U16(29).U32(9000).U32(8000).Finish());
  ASSERT_EQ(overlays(29), std::vector<int>{3});
  EXPECT_EQ(SessionSkills().SkillCooldowns().back().overlays.front().m_elapsedOffset, 1000);
  // A skill without icons makes nothing; the full list starts over.
  Handle(Pkt(0x043d).U16(77).U32(5000).Finish());
  EXPECT_TRUE(overlays(77).empty());
  Handle(VarPkt(0x0985).U16(29).U32(4000).U32(1000).U8(1).Finish());  // and a half record, ignored
  EXPECT_TRUE(overlays(28).empty());
  EXPECT_EQ(overlays(29), std::vector<int>{3});
  Handle(VarPkt(0x0985).Finish());
  EXPECT_TRUE(SessionSkills().SkillCooldowns().empty());
}

TEST_F(StatePackets, AppearanceChangesReachTheSessionForThePlayerAndTheActor) {
  RecordingActor* other = Spawn(94001);
  ASSERT_NE(other, nullptr);
  struct Case {
    int kind;
    int32_t value;
    std::function<int()> session;  // the player's stored value
    std::function<int(const CPc&)> actor;
    int want;
  };
  const Case cases[] = {
      {1, 12, [] { return SessionStatus().m_hairStyle; }, [](const CPc& a) { return a.m_head; }, 12},
      {3, 501, [] { return SessionCharacterData().headBottom; }, [](const CPc& a) { return a.m_accessoryBottom; }, 501},
      {4, 502, [] { return SessionCharacterData().headTop; }, [](const CPc& a) { return a.m_accessoryTop; }, 502},
      {5, 503, [] { return SessionCharacterData().headMid; }, [](const CPc& a) { return a.m_accessoryMid; }, 503},
      {6, 4, [] { return SessionStatus().m_hairColor; }, [](const CPc& a) { return a.m_headPalette; }, 4},
      {12, 9, [] { return SessionStatus().m_robeView; }, [](const CPc& a) { return a.m_robe; }, 9},
      {13, 2, [] { return SessionCharacterData().bodyStyle; }, [](const CPc& a) { return a.m_costume; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Handle(Pkt(0x01d7).I32(kSelf).U8(static_cast<uint8_t>(c.kind)).I32(c.value).Finish());
    Handle(Pkt(0x01d7).I32(94001).U8(static_cast<uint8_t>(c.kind)).I32(c.value).Finish());
    EXPECT_EQ(c.session(), c.want);
    EXPECT_EQ(c.actor(*Player()), c.want);
    EXPECT_EQ(c.actor(*other), c.want);
  }
  // Kind 13 was the costume body, not a mount: the body style stays. Kind 9
  // is only kept by the actor and changes no look.
  EXPECT_EQ(Player()->m_bodyStyle, 0);
  EXPECT_EQ(other->m_bodyStyle, 0);
  Handle(Pkt(0x01d7).I32(94001).U8(9).I32(7).Finish());
  EXPECT_EQ(other->m_costume, 2);
  EXPECT_EQ(other->m_lookValue, 7);
  // Kind 11 takes the three accessories and the garment off.
  Handle(Pkt(0x01d7).I32(94001).U8(11).I32(0).Finish());
  EXPECT_EQ(other->m_accessoryTop, 0);
  EXPECT_EQ(other->m_robe, 0);
  // The job: the session's body palette follows the rider jobs.
  SessionCharacterData().bodyPalette = 0;
  Handle(Pkt(0x01d7).I32(kSelf).U8(0).I32(4002).Finish());
  EXPECT_EQ(SessionStatus().m_job, 4002);
  EXPECT_EQ(SessionCharacterData().bodyPalette, 1);
  EXPECT_EQ(Player()->m_baseJob, 4002);
  // The weapon word: a second-hand item without a view is kept on its own.
  Handle(Pkt(0x01d7).I32(kSelf).U8(2).I32(0x00020001).Finish());
  EXPECT_EQ(SessionCharacterData().weapon, 0x00020001);
  // An id nobody has reaches a ground unit of that id for kind 0 only; nothing breaks.
  Handle(Pkt(0x01d7).I32(5).U8(0).I32(7).Finish());
}

TEST_F(StatePackets, ActorEffectKindsLaunchTheirEffect) {
  RecordingActor* actor = Spawn(94101);
  const int effects[] = {371, 158, 155, 154, -1, 305, 306, 338, 337, 582, -1};
  for (uint32_t kind = 0; kind < 11; ++kind) {
    m_router.made.clear();
    Handle(Pkt(0x019b).I32(94101).U32(kind).Finish());
    const std::vector<int> want = effects[kind] < 0 ? std::vector<int>{} : std::vector<int>{effects[kind]};
    EXPECT_EQ(m_router.MadeIds(), want) << kind;
  }
  EXPECT_EQ(SessionMapState().effectKind4, 1);
  EXPECT_NE(actor, nullptr);
}

// --- Actor state and look changes ----------------------------------------------

TEST_F(StatePackets, ActorMessagesCarryThePacketsValues) {
  RecordingActor* actor = Spawn(95001);
  ASSERT_NE(actor, nullptr);
  struct Case {
    const char* what;
    Bytes packet;
    int msg;
    intptr_t p1, p2, p3, p4;
  };
  const Case cases[] = {
      {"walk", Pkt(0x0088).I32(95001).U16(30).U16(31).Finish(), kActorMsgWalkTo, 30, 31, 0, 0},
      {"walk held", Pkt(0x08cd).I32(95001).U16(30).U16(31).Finish(), kActorMsgWalkTo, 30, 31, 0, 1},
      {"head direction", Pkt(0x009c).I32(95001).U16(2).U8(0).Finish(), kActorMsgHeadDirection, 2, 0, 0, 0},
      {"player gauge", Pkt(0x0a0e).I32(95001).I32(50).I32(80).Finish(), kActorMsgHpGauge, 50, 80, 0, 0},
      {"old player gauge", Pkt(0x02e0).I32(95001).Zeros(24).U16(51).U16(81).Finish(), kActorMsgHpGauge, 51, 81, 0, 0},
      {"monster gauge", Pkt(0x0977).I32(95001).I32(5).I32(9).Finish(), kActorMsgMonsterGauge, 5, 9, 0, 0},
      {"monster step", Pkt(0x0a36).I32(95001).U8(0xff).Finish(), kActorMsgMonsterGauge, -1, 20, 0, 0},
      {"charge bar", Pkt(0x09d1).I32(95001).I32(0).I32(3).Finish(), kActorMsgChargeBar, 3000, 0, 0, 0},
      {"shop title off", Pkt(0x0132).I32(95001).Finish(), kActorMsgShopTitleOff, 0, 0, 0, 0},
      {"second title off", Pkt(0x0816).I32(95001).Finish(), kActorMsgShopTitle2Off, 0, 0, 0, 0},
      {"effect 68", Pkt(0x010c).I32(95001).Finish(), kActorMsgEffect68, 0, 0, 0, 0},
      {"stand up", Pkt(0x0148).I32(95001).U16(0).Finish(), kActorMsgStandUp, 0, 0, 0, 0},
      {"state value", Pkt(0x01ab).I32(95001).U16(4).I32(-3).Finish(), kActorMsgEmotion, 34, 0, 0, 0},
      {"state value cleared", Pkt(0x01ab).I32(95001).U16(4).I32(3).Finish(), kActorMsgStateCleared, 0, 0, 0, 0},
      {"target placed", Pkt(0x0139).I32(95001).U16(25).U16(26).U16(20).U16(22).U16(3).Finish(), kActorMsgPlace, 25, 26,
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    actor->log.clear();
    Handle(c.packet);
    ASSERT_FALSE(actor->log.empty());
    const RecordingActor::Msg& m = actor->log.front();
    EXPECT_EQ(m.msg, c.msg);
    EXPECT_EQ(m.p1, c.p1);
    EXPECT_EQ(m.p2, c.p2);
    EXPECT_EQ(m.p3, c.p3);
    EXPECT_EQ(m.p4, c.p4);
  }
  EXPECT_EQ(actor->m_angle, 180.0f);
  EXPECT_EQ(actor->m_markValue, 3);  // the last state value is kept
  EXPECT_EQ(SessionStatus().Numbers().attackRange, 3);
  // Packets that name the actor alone ignore a type or an owner they do not take.
  actor->log.clear();
  Handle(Join({Pkt(0x01ab).I32(95001).U16(3).I32(-3).Finish(),
               Pkt(0x008b).I32(95001).Zeros(12).U16(0x8AD0).Zeros(3).Finish()}));
  EXPECT_TRUE(actor->log.empty());
  SessionCompanions().m_homunId = 95001;
  Handle(Pkt(0x0a0e).I32(95001).I32(50).I32(80).Finish());
  EXPECT_TRUE(actor->log.empty());
  SessionCompanions().m_homunId = -1;
}

TEST_F(StatePackets, TextsOverActorsAreCutAtTheirField) {
  RecordingActor* actor = Spawn(95101);
  const std::string longTitle(90, 'T');
  Bytes title = Pkt(0x0131).I32(95101).Fixed(longTitle.substr(0, 80), 80).Finish();
  Handle(title);
  ASSERT_NE(actor->Last(kActorMsgShopTitle), nullptr);
  EXPECT_EQ(actor->Last(kActorMsgShopTitle)->text, std::string(80, 'T'));
  Handle(Pkt(0x0814).I32(95101).Fixed("Shop", 80).Finish());
  EXPECT_EQ(actor->Last(kActorMsgShopTitle2)->text, "Shop");
  // A talk balloon of 300 bytes keeps 255; one without text shows nothing.
  Handle(VarPkt(0x08b3).I32(95101).Text(std::string(300, 'b')).Finish());
  EXPECT_EQ(actor->Last(kActorMsgTalk)->text, std::string(255, 'b'));
  actor->log.clear();
  Handle(VarPkt(0x08b3).I32(95101).Finish());
  EXPECT_TRUE(actor->log.empty());
}

TEST_F(StatePackets, LookChangesUpdateThePlayersSessionFirst) {
  RecordingActor* actor = Spawn(95201);
  const struct {
    int type;
    int value;
    std::function<int()> session;
    std::function<int(const CPc&)> look;
  } cases[] = {
      {1, 7, [] { return SessionStatus().m_hairStyle; }, [](const CPc& a) { return a.m_head; }},
      {2, 3, [] { return SessionCharacterData().weapon; }, [](const CPc& a) { return a.m_weapon; }},
      {5, 44, [] { return SessionCharacterData().headMid; }, [](const CPc& a) { return a.m_accessoryMid; }},
      {6, 2, [] { return SessionStatus().m_hairColor; }, [](const CPc& a) { return a.m_headPalette; }},
      {8, 5, [] { return SessionCharacterData().shield; }, [](const CPc& a) { return a.m_shield; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Handle(Pkt(0x00c3).I32(kSelf).U8(static_cast<uint8_t>(c.type)).U8(static_cast<uint8_t>(c.value)).Finish());
    Handle(Pkt(0x00c3).I32(95201).U8(static_cast<uint8_t>(c.type)).U8(static_cast<uint8_t>(c.value)).Finish());
    EXPECT_EQ(c.session(), c.value);
    EXPECT_EQ(c.look(*Player()), c.value);
    EXPECT_EQ(c.look(*actor), c.value);
  }
  // The job: a body palette below 2 becomes 0 first, one of 3 stays.
  for (int palette : {1, 3}) {
    SessionCharacterData().bodyPalette = palette;
    Handle(Pkt(0x00c3).I32(kSelf).U8(0).U8(12).Finish());
    EXPECT_EQ(SessionCharacterData().bodyPalette, palette == 1 ? 0 : 3);
    EXPECT_EQ(SessionStatus().m_job, 12);
  }
}

TEST_F(StatePackets, GaugesAndRecoveryKeepTheirOrder) {
  RecordingActor* companion = Spawn(95301);
  // Before the first record nothing is written.
  Handle(Pkt(0x081e).U16(5).I32(10).Finish());
  EXPECT_EQ(SessionStatus().Numbers().companionHp, 0);
  Handle(Pkt(0x081d).I32(95301).I32(100).I32(200).I32(30).I32(60).Finish());
  CCharacterNumbers& n = SessionStatus().Numbers();
  EXPECT_EQ(n.companionHp, 100);
  EXPECT_EQ(n.companionMaxHp, 200);
  EXPECT_EQ(n.companionSp, 30);
  EXPECT_EQ(n.companionMaxSp, 60);
  const struct {
    uint16_t type;
    int32_t* field;
  } types[] = {{5, &n.companionHp}, {6, &n.companionMaxHp}, {7, &n.companionSp}, {8, &n.companionMaxSp}};
  for (const auto& t : types) {
    companion->log.clear();
    Handle(Pkt(0x081e).U16(t.type).I32(1000 + t.type).Finish());
    EXPECT_EQ(*t.field, 1000 + t.type) << t.type;
    ASSERT_NE(companion->Last(kActorMsgHpGauge), nullptr);
  }
  // Recovery: hit points (two bytes) and spell points (four bytes).
  SessionStatus().m_hp = 10;
  SessionStatus().m_sp = 5;
  Handle(Join({Pkt(0x013d).U16(5).U16(static_cast<uint16_t>(-3)).Finish(), Pkt(0x0a27).U16(7).I32(70000).Finish(),
               Pkt(0x013d).U16(6).U16(50).Finish()}));
  EXPECT_EQ(SessionStatus().m_hp, 7);
  EXPECT_EQ(SessionStatus().m_sp, 70005);
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{331, 332}));
}

TEST_F(StatePackets, FrozenPairsAndStandingUpReleaseWhatTheyHeld) {
  RecordingActor* a = Spawn(95401);
  RecordingActor* b = Spawn(95402, 24, 24);
  Handle(Pkt(0x01d1).I32(95401).I32(95499).I32(1).Finish());  // one of them missing: nothing
  EXPECT_EQ(a->m_frozen, 0);
  Handle(Pkt(0x01d1).I32(95401).I32(95402).I32(1).Finish());
  EXPECT_EQ(a->m_frozen, 1);
  EXPECT_EQ(a->m_held, 0);
  EXPECT_EQ(b->m_frozen, 1);
  EXPECT_EQ(b->m_held, 1);
  EXPECT_EQ(b->m_argb & 0x00FFFFFFu, 0x404040u);
  Handle(Pkt(0x01d1).I32(95401).I32(95402).I32(0).Finish());
  EXPECT_EQ(a->m_frozen, 0);
  EXPECT_EQ(b->m_held, 0);
  EXPECT_EQ(b->m_argb & 0x00FFFFFFu, 0xFFFFFFu);
  // The player's stand-up clears the lock and the dead flag.
  Handle(Pkt(0x0080).I32(kSelf).U8(1).Finish());
  EXPECT_EQ(m_mode->EntryState().m_bPlayerDead, 1);
  EXPECT_EQ(m_mode->EntryState().m_bNpcTalk, 1);
  Handle(Pkt(0x0148).I32(kSelf).U16(0).Finish());
  EXPECT_EQ(m_mode->EntryState().m_bPlayerDead, 0);
  EXPECT_EQ(m_mode->EntryState().m_bNpcTalk, 0);
}

TEST_F(StatePackets, PlacesFontsSidesAndStateTimesAreKept) {
  RecordingActor* actor = Spawn(95501);
  Handle(Pkt(0x01ff).I32(95501).U16(30).U16(12).Finish());
  float x = 0, z = 0;
  m_mode->CellToWorld(30, 12, &x, &z);
  EXPECT_EQ(actor->m_pos.x, x);
  EXPECT_EQ(actor->m_pos.z, z);
  EXPECT_EQ(actor->m_facePointX, x);
  Handle(Join({Pkt(0x02ef).I32(95501).U16(0x0103).Finish(), Pkt(0x02ef).I32(kSelf).U16(0x0204).Finish()}));
  EXPECT_EQ(actor->m_fontCode, 0x0103);
  EXPECT_EQ(SessionStatus().Numbers().playerFontCode, 4);
  Handle(Pkt(0x01d2).I32(95501).I32(1500).Finish());
  EXPECT_EQ(actor->m_stateEndTime, plat::GetTickMs() + 1500);
  EXPECT_EQ(SessionRecords().GetKeyValue(95501), 1500);
  // The side: the player's own, then an actor of another side gets a word sign.
  Handle(Pkt(0x02dd).I32(kSelf).Zeros(24).U8(1).U8(0).Finish());
  EXPECT_EQ(SessionStatus().Numbers().sideByte, 1);
  Handle(Pkt(0x02dd).I32(95501).Zeros(24).U8(2).U8(0).Finish());
  EXPECT_EQ(actor->m_sideByte, 2);
  EXPECT_NE(actor->m_wordWnd, nullptr);
  Handle(Pkt(0x02dd).I32(95501).Zeros(24).U8(1).U8(0).Finish());
  EXPECT_EQ(actor->m_wordWnd, nullptr);
}

TEST_F(StatePackets, RepeatingSoundsAreAddedAndRemovedByName) {
  auto sound = [](const char* name, uint8_t act, int32_t interval) {
    return Pkt(0x01d3).Fixed(name, 24).U8(act).I32(interval).I32(0).Finish();
  };
  Handle(Join({sound("bell.wav", 1, 500), sound("bell.wav", 1, 700), sound("horn.wav", 1, 900)}));
  ASSERT_EQ(m_mode->MapState().m_loopSounds.size(), 3u);
  EXPECT_EQ(m_mode->MapState().m_loopSounds[1].intervalMs, 700);
  Handle(Join({sound("none.wav", 2, 0), sound("bell.wav", 2, 0), sound("bell.wav", 0, 0)}));
  ASSERT_EQ(m_mode->MapState().m_loopSounds.size(), 2u);
  EXPECT_EQ(m_mode->MapState().m_loopSounds[0].intervalMs, 700);
  EXPECT_EQ(m_mode->MapState().m_loopSounds[1].waveName, "horn.wav");
}

TEST_F(StatePackets, MapTypesSetTheWorldsRulesAndReapplyStatusesThreeTimes) {
  const struct {
    int16_t type;
    int pvp, guildWar, battleground, lighter;
  } cases[] = {{5, 1, 0, 0, 0}, {11, 0, 0, 0, 0}, {8, 0, 1, 0, 1}, {19, 1, 0, 1, 0}, {3, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    CWorld* world = m_mode->m_world;
    world->m_pvpFlag = world->m_guildWarFlag = world->m_battlegroundFlag = 0;
    Handle(Pkt(0x01d6).U16(static_cast<uint16_t>(c.type)).Finish());
    EXPECT_EQ(world->m_pvpFlag, c.pvp);
    EXPECT_EQ(world->m_guildWarFlag, c.guildWar);
    EXPECT_EQ(world->m_battlegroundFlag, c.battleground);
    EXPECT_EQ(SessionStatus().Numbers().lighterEffects, c.lighter);
    EXPECT_EQ(SessionStatus().Numbers().mapTypeWord, c.type);
  }
  EXPECT_EQ(SessionStatus().Numbers().mapTypeCount, 3);
}

TEST_F(StatePackets, EffectStatesShowTheirLastingEffects) {
  RecordingActor* actor = Spawn(95601);
  actor->m_options = 0;
  Handle(Pkt(0x028a).I32(95601).I32(0).I32(33).I32(0x8 | 0x10 | 0x800).Finish());
  EXPECT_EQ(actor->m_level, 33);
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{203, 254, 1132, 375}));
  // Shown effects are not launched twice; the link lines ask for effects switched on.
  m_router.made.clear();
  Handle(Pkt(0x028a).I32(95601).I32(0).I32(33).I32(0x8).Finish());
  EXPECT_TRUE(m_router.MadeIds().empty());
  SessionOptions().m_isEffectOn = 0;
  Handle(Pkt(0x01cf).I32(95601).I32(kSelf).Zeros(16).U16(0).Finish());
  EXPECT_TRUE(m_router.MadeIds().empty());
  SessionOptions().m_isEffectOn = 1;
  Handle(Pkt(0x01cf).I32(95601).I32(kSelf).I32(0).I32(95601).Zeros(8).U16(0).Finish());
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{232, 232}));
}

// The room window's record says which room it shows; the room the player
// last entered (the game mode's, 0 or -1 for the player's own room) does not.
TEST_F(StatePackets, AClosedChatRoomTakesTheOwnersTitleAndItsWindows) {
  RecordingActor* owner = Spawn(95701);
  m_mode->Social().m_chatRoomOwners[70] = 95701;
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
  UIWindow* room = mgr.MakeWindow(kWndChatRoom);
  ASSERT_NE(room, nullptr);
  mgr.MakeWindow(kWndChatRoomChange);
  SChatRoomInfo shown;
  shown.roomId = 71;
  room->SendMsg(nullptr, kMsgRoomInfo, reinterpret_cast<intptr_t>(&shown));
  m_mode->Social().m_chatRoomValues[3] = 70;
  Handle(Pkt(0x00d8).I32(70).Finish());
  EXPECT_NE(owner->Last(kActorMsgChatRoomTitleOff), nullptr);
  EXPECT_NE(mgr.GetWindow(kWndChatRoom), nullptr);  // another room is shown
  shown.roomId = 70;
  room->SendMsg(nullptr, kMsgRoomInfo, reinterpret_cast<intptr_t>(&shown));
  m_mode->Social().m_chatRoomValues[3] = 0;
  Handle(Pkt(0x00d8).I32(70).Finish());
  EXPECT_EQ(mgr.GetWindow(kWndChatRoom), nullptr);
  EXPECT_EQ(mgr.GetWindow(kWndChatRoomChange), nullptr);
  Handle(Pkt(0x00d8).I32(99).Finish());  // an unknown room is entered with no owner
  EXPECT_EQ(m_mode->Social().m_chatRoomOwners.count(99), 1u);
}

TEST_F(StatePackets, EveryHandledIdHasTheLengthItsHandlerReads) {
  // The handlers read fixed offsets: the length table must give each id at
  // least the bytes its handler reads.
  const std::map<uint16_t, int> fixed = {
      {0x00b0, 8},  {0x00bd, 44}, {0x00be, 5},  {0x00bc, 6},  {0x0141, 14}, {0x09a8, 16}, {0x09aa, 16}, {0x0111, 39},
      {0x0147, 39}, {0x043d, 8},  {0x0a3a, 12}, {0x01d7, 11}, {0x019b, 10}, {0x00c3, 8},  {0x01b0, 11}, {0x01b4, 12},
      {0x01ab, 12}, {0x01d1, 14}, {0x009c, 9},  {0x0088, 10}, {0x08cd, 10}, {0x01ff, 10}, {0x0139, 16}, {0x0a0e, 14},
      {0x02e0, 34}, {0x0977, 14}, {0x0a36, 7},  {0x09d1, 14}, {0x081d, 22}, {0x081e, 8},  {0x013d, 6},  {0x0a27, 8},
      {0x0131, 86}, {0x0132, 6},  {0x0814, 86}, {0x0816, 6},  {0x02ef, 8},  {0x00d8, 6},  {0x02dd, 32}, {0x08cf, 10},
      {0x01ea, 6},  {0x010c, 6},  {0x01cf, 28}, {0x01d2, 10}, {0x0148, 8},  {0x008b, 23}, {0x028a, 18}, {0x01d3, 35},
      {0x01d6, 4},  {0x01ac, 6},  {0x0191, 86}, {0x02de, 6},  {0x0441, 4},  {0x083d, 6},  {0x01c7, 2},  {0x008a, 29},
      {0x02e1, 33}, {0x08c8, 34}};
  for (const auto& [id, length] : fixed) {
    EXPECT_EQ(CPacketLengthTable::GetInstance().Lookup(id).kind, 1) << std::hex << id;
    EXPECT_EQ(CConnection::GetPacketSize(id), length) << std::hex << id;
  }
  for (uint16_t id : {0x0985, 0x08b3})
    EXPECT_NE(CPacketLengthTable::GetInstance().Lookup(id).kind, 1) << std::hex << id;
}

}  // namespace
