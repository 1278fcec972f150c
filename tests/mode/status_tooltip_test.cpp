// The status icon tooltip: which icon the mouse is on, and the time left.

#include "mode/status_tooltip.h"

#include "game_mode_fixture.h"
#include "session/item_data.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "ui/balloon_text.h"
#include "ui/msg_str.h"
#include "ui/window_mgr.h"

namespace {

TEST(StatusIcons, TheMouseFindsIconsInTheirColumnsAndNotBetweenThem) {
  // 800 x 600: twelve rows from y 168; the right edge at x 782.
  const struct {
    int x, y, count, index;
  } cases[] = {
      {770, 180, 13, 0},  // first column, first row
      {770, 180 + 35, 13, 1},
      {770 - 45, 180, 13, 12},       // second column: the thirteenth icon
      {770 - 45, 180 + 35, 13, -2},  // past the last icon
      {782 - 35, 180, 13, -2},       // the first column's gap, 31..44 from the edge
      {782 - 15, 168 + 33, 13, -2},  // the gap between two rows
      {600, 180, 13, -1},            // left of the columns
      {770, 100, 13, -1},            // above them
      {770, 180, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(StatusIconIndexAt(c.x, c.y, 800, 600, c.count), c.index);
  }
}

class StatusTime : public GameModeFixture {
 protected:
  void TearDown() override {
    g_statusIconList.clear();
    g_replayPlaying = 0;
    GameModeFixture::TearDown();
  }
};

TEST_F(StatusTime, TimesLeftNameTheirNonZeroUnits) {
  const uint32_t now = m_clock->TickMs() / 1000 * 1000;
  g_statusIconList = {{46, static_cast<int32_t>(now + 3725000), 0, 0, 0},
                      {42, static_cast<int32_t>(now + 60000), 0, 0, 0},
                      {47, 999999, 0, 0, 0}};
  std::string out;
  int found = 0;
  EXPECT_EQ(*FormatStatusTimeLeft(&out, 46, &found),
            "1 " + std::string(GetMsgStr(1697)) + " 2 " + GetMsgStr(1807) + " 5 " + GetMsgStr(1808));
  EXPECT_EQ(found, 46);
  EXPECT_EQ(*FormatStatusTimeLeft(&out, 12, &found), "1 " + std::string(GetMsgStr(1807)));  // 42 is listed as 12
  EXPECT_EQ(found, 42);
  EXPECT_EQ(*FormatStatusTimeLeft(&out, 47, &found), "");
  EXPECT_EQ(*FormatStatusTimeLeft(&out, 99, &found), "");
  EXPECT_EQ(found, -1);
  // In a playback the end time counts on the play clock.
  g_statusIconList = {{46, 2500, 0, 0, 0}};
  g_replayPlaying = 1;
  EXPECT_EQ(*FormatStatusTimeLeft(&out, 46, &found), "2 " + std::string(GetMsgStr(1808)));
  EXPECT_TRUE(IsStatusIconShown(46));
  EXPECT_FALSE(IsStatusIconShown(47));
  EXPECT_TRUE(IsTimerIconWithExtraLine(695));
  EXPECT_FALSE(IsTimerIconWithExtraLine(694));
}

TEST_F(StatusTime, LeavingTheIconsForgetsTheTooltipAndAGapKeepsIt) {
  WriteMap();
  CGameMode& mode = Enter();
  UIWindowMgr::GetInstance()->SetScreenSize(800, 600);
  // Thirteen icons: two columns, so the first column's gap lies inside them.
  for (int id = 46; id < 46 + 13; ++id) g_statusIconList.push_back({id, 999999, 0, 0, 0});
  mode.StatusTooltip().Update(770, 180);
  EXPECT_EQ(mode.StatusTooltip().ShownStatus(), 46);
  mode.StatusTooltip().Update(782 - 35, 180);  // the gap
  EXPECT_EQ(mode.StatusTooltip().ShownStatus(), 46);
  mode.StatusTooltip().Update(400, 300);
  EXPECT_EQ(mode.StatusTooltip().ShownStatus(), -1);
}

TEST_F(StatusTime, ABalloonWithoutADescriptionStaysHidden) {
  WriteMap();
  CGameMode& mode = Enter();
  UIWindowMgr::GetInstance()->SetScreenSize(800, 600);
  g_statusIconList.push_back({46, 999999, 0, 0, 0});  // the scripts describe no status here
  const auto shownBalloons = [] {
    int shown = 0;
    for (const auto& w : UIWindowMgr::GetInstance()->GetTopWindows())
      if (dynamic_cast<const UITransBalloonText*>(w.get()) && w->m_show) ++shown;
    return shown;
  };
  const int before = shownBalloons();
  mode.StatusTooltip().Update(770, 180);  // made, nothing to say
  EXPECT_EQ(shownBalloons(), before);
  mode.StatusTooltip().Update(770, 180);  // the same icon again
  EXPECT_EQ(shownBalloons(), before);
}

// The ammunition icon is described by the ammunition in use, not by the
// scripts: its name and the amount left, in its own colour.
TEST_F(StatusTime, TheAmmunitionIconNamesTheAmmunitionAndItsAmount) {
  WriteMap();
  CGameMode& mode = Enter();
  UIWindowMgr::GetInstance()->SetScreenSize(800, 600);
  CItemData arrows;
  arrows.m_index = 7;
  arrows.m_count = 250;
  arrows.m_identified = 1;
  arrows.SetItemId(1750);
  SessionInventory().AddInventoryItem(arrows, false);
  SessionEquipment().AmmoIndex() = 7;
  g_statusIconList.push_back({695, 0, 0, 0, 0});
  mode.StatusTooltip().Update(770, 180);
  const UITransBalloonText* balloon = nullptr;
  for (const auto& w : UIWindowMgr::GetInstance()->GetTopWindows())
    if (const auto* b = dynamic_cast<const UITransBalloonText*>(w.get()); b && b->m_show) balloon = b;
  ASSERT_NE(balloon, nullptr);
  ASSERT_FALSE(balloon->GetLines().empty());
  EXPECT_EQ(balloon->GetLines().front(), arrows.GetItemName() + " : 250");
  ASSERT_FALSE(balloon->m_lineColours.empty());
  EXPECT_EQ(balloon->m_lineColours.front(), 0xFABEBEu);
  SessionEquipment().AmmoIndex() = 0;
}

}  // namespace
