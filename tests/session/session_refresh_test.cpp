#include "session/session_refresh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/mode_mgr.h"
#include "platform/clock.h"
#include "resource/spr_res.h"
#include "session/session_clock.h"
#include "session/session_equipment.h"
#include "session/session_fixture.h"
#include "session/session_ids.h"
#include "session/session_instance.h"
#include "session/session_ops_host.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/status_icons.h"
#include "session/window_spy.h"
#include "ui/window_ids.h"

namespace {

class StepsMode : public CMode {
 public:
  explicit StepsMode(std::function<void()> steps) : m_steps(std::move(steps)) {}
  int Run() override {
    m_steps();
    return 0;
  }

 private:
  std::function<void()> m_steps;
};

// Runs steps while the mode manager runs a game mode.
void InGameMode(std::function<void()> steps) {
  bool ran = false;
  g_modeMgr.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
    if (type != kGameModeType || ran) return nullptr;
    ran = true;
    return std::make_unique<StepsMode>(steps);
  });
  g_modeMgr.Run(kGameModeType, "test.rsw");
  g_modeMgr.SetModeFactory(nullptr);
  ASSERT_TRUE(ran);
}

int g_calls = 0;

class RefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateSession());
    g_calls = 0;
  }
  SessionFolder folder;
  CSessionSkills& s() { return SessionSkills(); }
};

TEST_F(RefreshTest, BasicInfoRefreshNeedsTheGameModeAndConsistentPoints) {
  WindowSpy spy({});  // the operations refresh their windows through the live manager
  SessionOpsHost host;
  host.refreshStatusDisplays = [] { ++g_calls; };
  SetSessionOpsHost(host);
  SessionStatus().m_hp = SessionStatus().m_maxHp = 100;
  SessionStatus().m_sp = SessionStatus().m_maxSp = 10;
  SessionRefresh().RefreshBasicInfoWindow();  // the login mode: nothing
  EXPECT_EQ(g_calls, 0);
  InGameMode([&] {
    SessionStatus().m_hp = 120;
    SessionRefresh().RefreshBasicInfoWindow();
    EXPECT_EQ(g_calls, 0);
    SessionStatus().m_hp = 100;
    SessionStatus().m_sp = 11;
    SessionRefresh().RefreshBasicInfoWindow();
    EXPECT_EQ(g_calls, 0);
    SessionStatus().m_sp = 10;
    SessionRefresh().RefreshBasicInfoWindow();
    EXPECT_EQ(g_calls, 1);
    SessionRefresh().RefreshHomunInfoWindow();  // no window open: skipped
    SessionRefresh().RefreshMercInfoWindow();
  });
}

TEST_F(RefreshTest, PartyWindowsAndStatusWindows) {
  WindowSpy spy({});  // the operations refresh their windows through the live manager
  SessionOpsHost host;
  host.rebuildMiniPartyWindows = [] { g_calls += 10; };
  SetSessionOpsHost(host);
  SessionRefresh().RefreshPartyWindow();
  SessionRefresh().RefreshPartyWindows();
  SessionRefresh().RefreshStorageWindow();
  SessionRefresh().RefreshCartWindow();
  EXPECT_EQ(g_calls, 10);
}

// The equipment-state word is the cart value the equipment window places its
// cart button by: the setter writes that value and tells the open window.
TEST_F(RefreshTest, TheEquipmentStateWordIsTheValueTheEquipmentWindowReads) {
  WindowSpy spy({kWndEquip});
  SessionStatus().SetEquipStateWord(3);
  EXPECT_EQ(SessionStatus().EquipStateWord(), 3);
  EXPECT_EQ(SessionStatus().m_charStatus.merchantValue, 3);
  EXPECT_EQ(spy.Take(), WindowSpy::Log{"10:60:0"});
  SessionStatus().ResetCharacterStatus();
  EXPECT_EQ(SessionStatus().m_charStatus.merchantValue, 0);
}

// A state change marks the open windows for redrawing, so that those
// showing the player's status draw the new values in the next frame.
TEST_F(RefreshTest, StatusChangesMarkTheOpenWindowsForRedrawing) {
  WindowSpy spy({kWndBasicInfo});
  UIWindow* window = UIWindowMgr::GetInstance()->GetWindow(kWndBasicInfo);
  ASSERT_NE(window, nullptr);
  const std::function<void()> changes[] = {
      [] { SessionRefresh().InvalidateWindows(); },
      [] { SessionEquipment().SetAmmoIndex(3); },
      [] { SessionEquipment().UnequipItem(0x8000, 3); },
  };
  for (const auto& change : changes) {
    window->m_isDirty = false;
    change();
    EXPECT_TRUE(window->m_isDirty);
  }
}

// The ammunition in use shows as status icon 695, once, while playing, and
// goes with the ammunition.
TEST_F(RefreshTest, AmmunitionInUseShowsItsIconInTheGameMode) {
  g_statusIconList.clear();
  auto ammoIcons = [] {
    return std::count_if(g_statusIconList.begin(), g_statusIconList.end(),
                         [](const StatusIconRecord& e) { return e.statusId == 695; });
  };
  SessionEquipment().SetAmmoIndex(7);
  EXPECT_EQ(ammoIcons(), 0);  // not while no map is played
  InGameMode([&] {
    SessionEquipment().SetAmmoIndex(7);
    SessionEquipment().SetAmmoIndex(8);
    EXPECT_EQ(ammoIcons(), 1);
    EXPECT_TRUE(CSessionIds::HasStatusIcon(695));
    SessionEquipment().SetAmmoIndex(0);
    EXPECT_EQ(ammoIcons(), 0);
  });
  g_statusIconList.clear();
}

TEST_F(RefreshTest, SettersStayInsideTheirTables) {
  SessionStatus().SetStartPosition(10, 20, 3);
  EXPECT_EQ(SessionStatus().m_startX, 10);
  EXPECT_EQ(SessionStatus().m_startY, 20);
  EXPECT_EQ(SessionStatus().m_startDir, 3);

  s().SetSkillUseLevel(0, 9);
  s().SetSkillUseLevel(5071, 9);
  s().SetSkillUseLevel(5070, 4);
  EXPECT_EQ(s().SkillUseLevels()[0], 0);
  EXPECT_EQ(s().SkillUseLevels()[5070], 4);
  const struct {
    void (CSessionSkills::*set)(int, int);
    std::vector<int>& (CSessionSkills::*table)();
    int first;
  } tables[] = {{&CSessionSkills::SetHomunSkillUseLevel, &CSessionSkills::HomunSkillUseLevels, 8000},
                {&CSessionSkills::SetMercSkillUseLevel, &CSessionSkills::MercSkillUseLevels, 8200}};
  for (const auto& t : tables) {
    const std::vector<int> before = (s().*t.table)();
    const int size = static_cast<int>(before.size());
    (s().*t.set)(t.first - 1, 7);
    (s().*t.set)(t.first + size, 7);
    (s().*t.set)(INT32_MIN, 7);
    (s().*t.set)(INT32_MAX, 7);
    EXPECT_EQ((s().*t.table)(), before);
    (s().*t.set)(t.first + size - 1, 5);
    EXPECT_EQ((s().*t.table)().back(), 5);
  }

  int32_t word = 0x3;
  CSessionIds::SetBit6(&word);
  EXPECT_EQ(word, 0x43);
  CSessionIds::SetBit6(nullptr);
}

TEST_F(RefreshTest, PingAverageOfTheLastThreeSamples) {
  for (int ms : {30, 40, 50}) SessionClock().AddPingSample(ms);
  EXPECT_EQ(SessionClock().AveragePing(), 40);
  SessionClock().AddPingSample(100);
  EXPECT_EQ(SessionClock().AveragePing(), 63);
  EXPECT_EQ(SessionClock().PingSamples().size(), 3u);
}

TEST_F(RefreshTest, ServerTickEstimateNeverLagsAndIsPulledBackSlowly) {
  plat::ScopedManualClock clock(1000000);
  SessionClock().SetServerTick(400000);
  const int32_t offset = SessionClock().ServerTickOffset();
  EXPECT_EQ(offset, 600000);
  auto estimate = [&] { return plat::GetTickMs() - static_cast<uint32_t>(SessionClock().ServerTickOffset()); };

  // Ahead by 500 ms three times, then within range: nothing changes.
  for (int i = 0; i < 3; ++i) SessionClock().AdjustServerTick(estimate() - 500);
  EXPECT_EQ(SessionClock().ServerTickDrift(), 3);
  SessionClock().AdjustServerTick(estimate() - 100);
  EXPECT_EQ(SessionClock().ServerTickDrift(), 0);
  EXPECT_EQ(SessionClock().ServerTickOffset(), offset);

  // Four reports in a row: pulled back by 144 ms.
  for (int i = 0; i < 4; ++i) SessionClock().AdjustServerTick(estimate() - 500);
  EXPECT_EQ(SessionClock().ServerTickOffset(), offset + 144);
  EXPECT_EQ(SessionClock().ServerTickDrift(), 0);

  // Behind the server: jump to it at once.
  clock->Advance(1000);
  const uint32_t serverNow = estimate() + 50;
  SessionClock().AdjustServerTick(serverNow);
  EXPECT_EQ(estimate(), serverNow);
}

TEST_F(RefreshTest, PreloadingKeepsTheSpriteOption) {
  CSprRes::SetHalving(true, false);
  SessionRefresh().PreloadCommonSprites();
  EXPECT_TRUE(CSprRes::GetHalveWidth());
  EXPECT_FALSE(CSprRes::GetHalveHeight());
  CSprRes::SetHalving(false, false);
}

TEST_F(RefreshTest, JobInfoRefreshesTheSkillListAndTheBasicLayout) {
  SessionOpsHost host;
  host.reapplyBasicInfoLayout = [] { ++g_calls; };
  SetSessionOpsHost(host);
  WindowSpy spy({37});
  SessionRefresh().RefreshJobInfo();  // no scripts loaded: the skill tree stays as it is
  EXPECT_EQ(spy.Take(), (WindowSpy::Log{"37:60:0"}));
  EXPECT_EQ(g_calls, 1);
  SetSessionOpsHost({});
}

TEST_F(RefreshTest, TextSlotsClearTheSameTextOnTheCurrentPageOnly) {
  for (auto& slot : SessionShortcuts().TextSlots()) slot = "nothing";
  SessionShortcuts().SetShortcutPageByte(1);
  SessionShortcuts().TextSlots()[2] = "hi";   // another page: kept
  SessionShortcuts().TextSlots()[10] = "hi";  // this page: emptied
  SessionShortcuts().TextSlots()[11] = "hi!";
  SessionShortcuts().SetShortcutSlotWord(77, 10);
  SessionShortcuts().SetTextSlot("hi", 12);
  EXPECT_EQ(SessionShortcuts().TextSlots()[2], "hi");
  EXPECT_EQ(SessionShortcuts().TextSlots()[10], "nothing");
  EXPECT_EQ(SessionShortcuts().GetShortcutSlotWord(10), 77);  // words are not touched
  EXPECT_EQ(SessionShortcuts().TextSlots()[11], "hi!");
  EXPECT_EQ(SessionShortcuts().TextSlots()[12], "hi");
  SessionShortcuts().SetTextSlot("", 11);
  EXPECT_EQ(SessionShortcuts().TextSlots()[11], "nothing");
  SessionShortcuts().SetTextSlot(nullptr, 12);
  EXPECT_EQ(SessionShortcuts().TextSlots()[12], "nothing");
  SessionShortcuts().SetTextSlot("x", 36);  // outside the entries: only the page is cleaned
  SessionShortcuts().SetTextSlot("x", -1);
  SessionShortcuts().SetShortcutPageByte(3);
  SessionShortcuts().TextSlots()[35] = "end";
  SessionShortcuts().SetTextSlot("end", 0);
  EXPECT_EQ(SessionShortcuts().TextSlots()[35], "nothing");
  EXPECT_EQ(SessionShortcuts().TextSlots()[0], "end");
}

TEST_F(RefreshTest, RaisedSkillMarks) {
  auto skill = [](int id, int level) {
    CSkillData data(id);
    data.m_level = level;
    return data;
  };
  s().RaisedSkills() = {{5, {1, 4}}, {9, {2, 3}}, {12, {0, 1}}};
  s().RaisedSkillFlags() = {{5, 1}, {9, 1}, {12, 1}};

  CSkillData partial = skill(5, 2);  // one of three levels arrived
  s().UpdateRaisedSkill(partial);
  EXPECT_EQ(partial.m_level, 4);
  EXPECT_EQ(s().RaisedSkills()[5], (std::pair<int32_t, int32_t>{2, 4}));

  CSkillData same = skill(9, 2);  // level equals the old one: cleared
  s().UpdateRaisedSkill(same);
  EXPECT_EQ(s().RaisedSkills().count(9), 0u);
  EXPECT_EQ(s().RaisedSkillFlags().count(9), 0u);
  CSkillData unknown = skill(40, 3);
  s().UpdateRaisedSkill(unknown);
  EXPECT_EQ(unknown.m_level, 3);

  int out = -1;
  s().TakeRaisedSkillOldLevel(&out, 5, 5);
  EXPECT_EQ(out, 2);
  out = -1;
  s().TakeRaisedSkillOldLevel(&out, 5, 5);  // handed out once
  EXPECT_EQ(out, -1);
  s().TakeRaisedSkillOldLevel(&out, 7, 5);  // another key: always
  EXPECT_EQ(out, 2);
  out = -1;
  s().TakeRaisedSkillOldLevel(&out, 40, 40);
  s().TakeRaisedSkillOldLevel(nullptr, 12, 12);
  EXPECT_EQ(out, -1);
  // The skill tree's rebuild sets every mark again: the old level is handed
  // out once more.
  s().SetAllSkillMarks();
  s().TakeRaisedSkillOldLevel(&out, 5, 5);
  EXPECT_EQ(out, 2);
  EXPECT_EQ(s().RaisedSkillFlags().count(40), 0u);  // no mark without a raise

  CSkillData shown = skill(5, 0);
  s().ShowRaisedSkillOldLevel(skill(5, 3), &shown);  // not yet at its new level
  EXPECT_EQ(shown.m_level, 2);
  EXPECT_TRUE(s().RaisedSkillClearQueue().empty());
  s().ShowRaisedSkillOldLevel(skill(5, 4), &shown);
  EXPECT_EQ(s().RaisedSkillClearQueue(), (std::vector<int>{5}));  // caught up with its new level
  s().ShowRaisedSkillOldLevel(skill(5, 4), nullptr);

  s().ResetFirstRaisedSkillOldLevel();
  EXPECT_EQ(s().RaisedSkills()[5].first, 0);  // the smallest id
  EXPECT_EQ(s().RaisedSkills()[12].first, 0);
  s().RaisedSkills()[12].first = 1;
  s().FlushRaisedSkillMarks();
  EXPECT_EQ(s().RaisedSkills().count(5), 0u);
  s().ResetFirstRaisedSkillOldLevel();
  EXPECT_EQ(s().RaisedSkills()[12].first, 0);
}

}  // namespace
