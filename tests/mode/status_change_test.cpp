// The status-change routine through the map-server stand-in: the newer
// status packets and the oldest form keep the player's status list with end
// times and icon timers, tell the player and the online party members in the
// chat window, and switch the condition icons of 0x0229. Types the tables do
// not know are kept in the list without a line; half entries and negative
// times are not taken for more than they are.
#include "mode/status_change.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat_fixture.h"
#include "mode/player_statuses.h"
#include "session/cooltimer_mgr.h"
#include "session/party_records.h"
#include "session/session.h"
#include "session/session_ids.h"
#include "session/session_instance.h"
#include "session/session_skills.h"
#include "session/session_social.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr int32_t kMember = 2000777;
constexpr uint32_t kYellow = 0xFFFF00, kRed = 0x0000FF;

class StatusChangeRoutine : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    ASSERT_TRUE(CCooltimerMgr::CreateInstance());
    // Every text shows its id and what was put into it.
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "t" + std::to_string(id) + "[%s|%s|%s]#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    g_statusIconList.clear();
    Lines();
  }
  void TearDown() override {
    g_statusIconList.clear();
    ClearMsgStringTable();
    CCooltimerMgr::DestroyInstance();
    ChatFixture::TearDown();
  }

  static Bytes Form0983(int32_t id, bool on, int type, int32_t remaining, int32_t v2 = 0, int32_t v3 = 0,
                        int32_t total = 0) {
    return Pkt(0x0983)
        .U16(static_cast<uint16_t>(type))
        .I32(id)
        .U8(on)
        .I32(total)
        .I32(remaining)
        .I32(v2)
        .I32(v3)
        .I32(0)
        .Finish();
  }
  static Bytes Form0984(int32_t id, int type, int32_t remaining, int32_t total) {
    return Pkt(0x0984).I32(id).U16(static_cast<uint16_t>(type)).I32(total).I32(remaining).Zeros(12).Finish();
  }
  static Bytes Form043f(int32_t id, bool on, int type, int32_t remaining, int32_t v2 = 0) {
    return Pkt(0x043f).U16(static_cast<uint16_t>(type)).I32(id).U8(on).I32(remaining).I32(v2).I32(0).I32(0).Finish();
  }
  static Bytes Old0196(int32_t id, bool on, int type) {
    return Pkt(0x0196).U16(static_cast<uint16_t>(type)).I32(id).U8(on).Finish();
  }
  void AddMember(const std::string& name, bool online) {
    CPartyMemberRecord record;
    record.m_valid = 1;
    record.m_accountId = kMember;
    record.m_name = name;
    record.m_offline = online ? 0 : 1;
    SessionSocial().UpdatePartyMember(record);
  }
  static std::vector<StatusIconRecord> EntriesOf(int type) {
    std::vector<StatusIconRecord> found;
    for (const StatusIconRecord& e : g_statusIconList)
      if (e.statusId == type) found.push_back(e);
    return found;
  }
  static bool HasTimer(int type) {
    return CCooltimerMgr::GetInstance()->m_timers.count(static_cast<uint32_t>(type)) > 0;
  }
  uint32_t Now() { return m_clock->TickMs(); }
};

TEST_F(StatusChangeRoutine, PlayerEntriesTakeEndTimesAndIconTimers) {
  const struct {
    int type;
    int32_t remaining, total;
    bool endless;
    int32_t endOffset;  // from now, when not endless
  } kCases[] = {
      {10, 60000, 60000, false, 60000},
      {10, kStatusNoEndTime, 0, true, 0},
      {14, -5000, 60000, false, 0},  // an end already past stays an end, never endless
      // A total further below the remaining time than an int reaches.
      {10, 84475934, -2071920370, false, 84475934},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.remaining);
    g_statusIconList.clear();
    CCooltimerMgr::GetInstance()->m_timers.clear();
    Deliver(Form0983(kOwnAccount, true, c.type, c.remaining, 0, 0, c.total));
    const auto entries = EntriesOf(c.type);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].totalTime, c.total);
    if (c.endless) {
      EXPECT_EQ(entries[0].endTime, kStatusEndless);
      EXPECT_FALSE(HasTimer(c.type));
    } else {
      EXPECT_EQ(static_cast<uint32_t>(entries[0].endTime), Now() + static_cast<uint32_t>(c.endOffset));
      EXPECT_TRUE(HasTimer(c.type));
    }
  }
}

// The longest time a server can give, from the clock of a session under way:
// the end lies past the int range, on the timer's wrapping clock, for a
// listed status and for the two statuses that start a skill's cool-down.
TEST_F(StatusChangeRoutine, TheLongestTimesEndOnTheWrappingClock) {
  const uint32_t now = Now();
  ASSERT_GT(now, 0u);
  ASSERT_LT(now, 0x80000000u);  // a positive int: adding the time overflows an int
  const uint32_t end = now + 0x7FFFFFFFu;
  Deliver(Form0984(kOwnAccount, 10, INT32_MAX, INT32_MAX));
  const auto entries = EntriesOf(10);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(static_cast<uint32_t>(entries[0].endTime), end);
  EXPECT_TRUE(HasTimer(10));

  const struct { int type, skill; } kCooldowns[] = {{46, 577}, {684, 9999}};
  for (const auto& c : kCooldowns) {
    SCOPED_TRACE(c.type);
    SessionSkills().SkillCooldowns().clear();
    Deliver(Form0984(kOwnAccount, c.type, INT32_MAX, INT32_MAX));
    ASSERT_EQ(SessionSkills().SkillCooldowns().size(), 1u);
    EXPECT_EQ(SessionSkills().SkillCooldowns().front().skillId, c.skill);
    EXPECT_EQ(SessionSkills().SkillCooldowns().front().endTime, end);
  }
  SessionSkills().SkillCooldowns().clear();
}

// Values that pick an effect (339) or a type (64) far outside their range:
// the status is kept, with a pick that wraps rather than overflows.
TEST_F(StatusChangeRoutine, APickFarOutsideItsRangeIsKeptWithoutOverflow) {
  Deliver(Form0983(kOwnAccount, true, 339, 60000, INT32_MAX, 0, 60000));
  const auto orbs = EntriesOf(339);
  ASSERT_EQ(orbs.size(), 1u);
  EXPECT_EQ(orbs[0].value, INT32_MAX);

  Deliver(Form0983(kOwnAccount, true, 64, 60000, INT32_MAX, 0, 60000));
  EXPECT_TRUE(EntriesOf(64).empty());
  EXPECT_EQ(EntriesOf(static_cast<int>(897u + 0x7FFFFFFFu)).size(), 1u);
}

TEST_F(StatusChangeRoutine, OneEntryPerTypeExceptTheValueKeyedStatus) {
  Deliver(Form0983(kOwnAccount, true, 10, 30000, 0, 0, 30000));
  Deliver(Form0983(kOwnAccount, true, 10, 50000, 0, 0, 50000));
  ASSERT_EQ(EntriesOf(10).size(), 1u);
  EXPECT_EQ(EntriesOf(10)[0].remainingTime, 50000);

  // 0x0A3B switches status 895 once per whole entry: length 12 holds one
  // entry, 14 two (the half entry after them is dropped).
  const auto list = [](bool on, std::vector<uint16_t> values) {
    PacketWriter w = VarPkt(0x0A3B).I32(kOwnAccount).U8(on);
    for (uint16_t v : values) w.U16(v);
    w.Zeros(1);
    return w.Finish();
  };
  Deliver(list(true, {7}));
  Deliver(list(true, {8, 9}));
  Deliver(list(true, {8}));
  auto keyed = EntriesOf(895);
  ASSERT_EQ(keyed.size(), 3u);
  EXPECT_EQ(keyed[0].value, 7);
  EXPECT_EQ(keyed[1].value, 9);
  EXPECT_EQ(keyed[2].value, 8);
  Deliver(list(false, {9}));
  EXPECT_EQ(EntriesOf(895).size(), 2u);
}

TEST_F(StatusChangeRoutine, ChatLinesOfThePlayerAndOfOnlinePartyMembers) {
  AddMember("Ally", true);
  Lines();
  Deliver(Form0983(kOwnAccount, true, 9, 60000, 0, 0, 60000));
  Deliver(Form043f(kMember, true, 9, 60000));
  Deliver(Form043f(kMember, false, 9, 0));
  const std::vector<UIPendingChatLine> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "t624[||]");
  EXPECT_EQ(lines[0].colour, kYellow);
  EXPECT_EQ(lines[0].kind, 7);
  EXPECT_EQ(lines[1].text, "t1275[Ally||]t624[||]");
  EXPECT_EQ(lines[1].colour, kYellow);
  EXPECT_EQ(lines[1].kind, 9);
  EXPECT_EQ(lines[2].text, "t1275[Ally||]t625[||]");
  EXPECT_EQ(lines[2].colour, kRed);
  // A member's status never enters the player's list.
  EXPECT_EQ(EntriesOf(9).size(), 1u);

  // Offline members and strangers show nothing.
  AddMember("Ally", false);
  Deliver(Form043f(kMember, true, 9, 60000));
  Deliver(Form043f(kMember + 1, true, 9, 60000));
  EXPECT_TRUE(LineTexts().empty());
}

TEST_F(StatusChangeRoutine, ComputedTextsAndTypesWithoutARow) {
  const struct {
    int type;
    int32_t remaining, v2;
    const char* text;  // "" none
  } kCases[] = {
      {252, 7200000, 5, "t2472[2|0|5]"},
      {252, 1800000, 5, "t2471[30|5|]"},
      {252, 59999, 5, ""},
      {250, 120000, 4, "t2031[2|4|]"},
      {64, 60000, 3, ""},   // becomes 900, which has no line
      {983, 60000, 0, ""},  // past the tables
      {-4, 60000, 0, ""},
      {1, 60000, 0, ""},  // quiet
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    Deliver(Form0983(kOwnAccount, true, c.type, c.remaining, c.v2, 0, c.remaining));
    const std::vector<std::string> texts = LineTexts();
    if (*c.text) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], c.text);
    } else {
      EXPECT_TRUE(texts.empty());
    }
  }
  // The list keeps every type, the ones it cannot show too.
  EXPECT_EQ(EntriesOf(900).size(), 1u);
  EXPECT_EQ(EntriesOf(983).size(), 1u);
  EXPECT_EQ(EntriesOf(-4).size(), 1u);
}

TEST_F(StatusChangeRoutine, ARateTextShowsItsFractionAsTheTextAsksForIt) {
  const struct {
    const char* text;  // message 1924
    int32_t v2, v3;
    const char* line;
  } kCases[] = {
      {"rate %d x%.1f#", 50, 7, "rate 7 x1.5"},
      {"rate %d x%.2f#", 100, 3, "rate 3 x2.00"},
      {"rate %d x%f#", 25, 1, "rate 1 x1.250000"},
      {"rate %d x%s#", 50, 7, "rate 7 x1.5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += id == 1924 ? std::string(c.text) + "\r\n" : "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    Lines();
    Deliver(Form0983(kOwnAccount, true, 636, 60000, c.v2, c.v3, 60000));
    EXPECT_EQ(LineTexts(), std::vector<std::string>{c.line});
  }
}

TEST_F(StatusChangeRoutine, OldestFormStacksOnlyTwoTypesAndHasNoTimes) {
  Deliver(Old0196(kOwnAccount, true, 40));
  Deliver(Old0196(kOwnAccount, true, 40));
  Deliver(Old0196(kOwnAccount, true, 10));
  Deliver(Old0196(kOwnAccount, true, 10));
  EXPECT_EQ(EntriesOf(40).size(), 2u);
  ASSERT_EQ(EntriesOf(10).size(), 1u);
  EXPECT_EQ(EntriesOf(10)[0].endTime, kStatusEndless);
  EXPECT_FALSE(HasTimer(10));
  // Type 252 reads its plain text in this form; its end removes every 40.
  Deliver(Old0196(kOwnAccount, true, 252));
  Deliver(Old0196(kOwnAccount, false, 40));
  EXPECT_TRUE(EntriesOf(40).empty());
  const std::vector<std::string> texts = LineTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "t1251[||]");
  EXPECT_EQ(texts.back(), "t210[||]");
}

TEST_F(StatusChangeRoutine, ConditionPacketSwitchesTheConditionIcons) {
  const auto condition = [](int state, int health) {
    return Pkt(0x0229)
        .I32(kOwnAccount)
        .U16(static_cast<uint16_t>(state))
        .U16(static_cast<uint16_t>(health))
        .U32(0)
        .U8(0)
        .Finish();
  };
  // Bit 0 and bit 7 on; bit 4 has no icon.
  Deliver(condition(1, 0x91));
  EXPECT_EQ(EntriesOf(883).size(), 1u);
  EXPECT_EQ(EntriesOf(890).size(), 1u);
  EXPECT_TRUE(EntriesOf(887).empty());
  EXPECT_EQ(EntriesOf(875).size(), 1u);
  // The old state's icon goes, the new one comes; the cleared bit's goes too.
  Deliver(condition(2, 0x01));
  EXPECT_TRUE(EntriesOf(875).empty());
  EXPECT_EQ(EntriesOf(876).size(), 1u);
  EXPECT_TRUE(EntriesOf(890).empty());
  // A state past the table has no icon, and the one before still goes.
  Deliver(condition(40, 0));
  EXPECT_TRUE(EntriesOf(876).empty());
  EXPECT_TRUE(EntriesOf(883).empty());
}

TEST_F(StatusChangeRoutine, EndToEndTimedStatusesOfThePlayerAndAMember) {
  AddMember("Ally", true);
  Lines();
  const uint32_t start = Now();
  Deliver(Form0983(kOwnAccount, true, 9, 60000, 0, 0, 60000));
  Deliver(Form043f(kMember, true, 10, 60000));
  const auto own = EntriesOf(9);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(static_cast<uint32_t>(own[0].endTime), start + 60000);
  EXPECT_TRUE(EntriesOf(10).empty());

  // The icon's clock face sweeps on with the manual clock.
  CCooltimer& timer = CCooltimerMgr::GetInstance()->m_timers.at(9);
  timer.UpdateSweep();
  const int octantBefore = timer.m_octant;
  const float angleBefore = timer.m_angle;
  m_clock->Advance(30000);
  timer.UpdateSweep();
  EXPECT_TRUE(timer.m_octant > octantBefore || timer.m_angle > angleBefore);

  const std::vector<std::string> texts = LineTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "t624[||]");
  EXPECT_EQ(texts[1], "t1275[Ally||]t626[||]");
}

// A recording starts with the cart the session knows of, rebuilt as the status
// packet the server sent for it: played back, it gives the player the cart
// again, and a player without a cart records no such packet.
TEST_F(StatusChangeRoutine, ARecordingsRebuiltCartStatusGivesThePlayerTheCartBack) {
  SessionStatus().m_charStatus.merchantValue = 0;
  EXPECT_EQ(Session().GetRebuiltReplayPackets().size(), 3u);

  SessionStatus().m_charStatus.merchantValue = 4;
  const std::vector<Bytes> rebuilt = Session().GetRebuiltReplayPackets();
  ASSERT_EQ(rebuilt.size(), 4u);
  EXPECT_EQ(rebuilt.back(), Form0983(kOwnAccount, true, 673, 9999, 4, 0, 9999));

  SessionStatus().m_charStatus.merchantValue = 0;
  Deliver(rebuilt.back());
  EXPECT_EQ(SessionStatus().m_charStatus.merchantValue, 4);
}

// The cart status is the value the equipment window places its cart button
// by; the open window is told at once, so the button comes and goes with the
// cart.
TEST_F(StatusChangeRoutine, TheCartStatusTellsTheOpenEquipmentWindow) {
  struct Recorder : UIWindow {
    explicit Recorder(std::vector<int>* log) : m_log(log) {}
    intptr_t SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
      if (message == kMsgRefresh) m_log->push_back(message);
      return 0;
    }
    std::vector<int>* m_log;
  };
  std::vector<int> refreshes;
  UIWindowClass equipClass;
  equipClass.construct = [&refreshes] { return std::make_unique<Recorder>(&refreshes); };
  equipClass.width = equipClass.height = 10;
  Mgr().RegisterWindowClass(kWndEquip, std::move(equipClass));
  ASSERT_NE(Mgr().MakeWindow(kWndEquip), nullptr);

  Deliver(Form0983(kOwnAccount, true, 673, 9999, 4, 0, 9999));
  EXPECT_EQ(SessionStatus().m_charStatus.merchantValue, 4);
  EXPECT_EQ(refreshes.size(), 1u);
  Deliver(Old0196(kOwnAccount, false, 673));
  EXPECT_EQ(SessionStatus().m_charStatus.merchantValue, 0);
  EXPECT_EQ(refreshes.size(), 2u);
}

// The list the status packets keep is the one the session, the icons and the
// effects read: a status the server gives is a status the session knows of.
TEST_F(StatusChangeRoutine, TheSessionSeesTheStatusesThePacketsKeep) {
  Deliver(Form0983(kOwnAccount, true, 29, 30000, 0, 0, 30000));
  EXPECT_TRUE(CSessionIds::HasStatusIcon(29));
  Deliver(Form0983(kOwnAccount, false, 29, 0));
  EXPECT_FALSE(CSessionIds::HasStatusIcon(29));
}

}  // namespace
