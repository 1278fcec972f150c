// The quest windows through the window manager: the journal (205) with its
// saved place, tabs, tracker option and guide page; its list pages (flat and
// episode tree), the information panel; the tracker (204); the older quest
// list (134) and the detail window (135). The quest manager answers from a
// small quest script written by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/lua_bridge.h"
#include "session/quest_mgr.h"
#include "session/quest_records.h"
#include "session/session_scripts.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/login_data_writer.h"
#include "tools/spr_writer.h"
#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/controls/tab_control.h"
#include "ui/controls/text_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/quest/old_quest_wnd.h"
#include "windows/quest/quest_detail_wnd.h"
#include "windows/quest/quest_display_wnd.h"
#include "windows/quest/quest_info_wnd.h"
#include "windows/quest/quest_list_wnd.h"
#include "windows/quest/quest_wnd.h"
#include "windows/settings/snap_mgr.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

// Quests 1001..1003 and 5000..5099 are described; the episode tab holds one
// episode of one chapter whose quests are 2001, 2002 and 2003, and a second
// episode with a long name and no chapters.
constexpr const char* kQuestScript = R"lua(
Quests = {
  [1001] = { title = "Gather herbs", desc = "Bring herbs", t1 = "Herb", npc1 = "Guide", map1 = "prontera",
             spr1 = "guide", x1 = 150, y1 = 180, limit = 5400000, extra = "Be quick", bottom = "Reward: 100" },
  [1002] = { title = "Hunt porings", desc = "Hunt them", t1 = "Poring", t2 = "Lunatic" },
  [1003] = { title = "Resting quest", desc = "Sleep" },
  [1004] = { title = "A title that is twenty-six", desc = "Long" },
  [2001] = { title = "First" }, [2002] = { title = "Second" }, [2003] = { title = "Third" },
}
for id = 5000, 5099 do Quests[id] = { title = "Q" .. id } end
function query_quest_desc(id)
  local q = Quests[id]
  if q == nil then return nil end
  return q.npc1 or "", q.map1 or "", q.spr1 or "", q.x1 or 0, q.y1 or 0, "", "", "", 0, 0,
         q.bottom or "", q.extra or "", q.title, q.desc or "", q.t1 or "", q.t2 or "", q.t3 or "", q.limit or 0
end
Tree = { tab_episode = {
  { name = "Episode One", bmp = "ep1.bmp", chapters = {
      { title = "Chapter A", quests = { {"First", 2001}, {"Second", 2002}, {"Third", 2003} } },
      { title = "Chapter B", quests = { {"Lonely", 2004} } } } },
  { name = "An episode whose title is far too long to fit", bmp = "ep2.bmp", chapters = {} } } }
function query_quest_tab_episode(tab, ep)
  local t = Tree[tab]
  if t == nil or t[ep] == nil then return nil end
  return t[ep].name, t[ep].bmp
end
function query_quest_tab_chapter(tab, ep, ch)
  local t = Tree[tab]
  if t == nil or t[ep] == nil or t[ep].chapters[ch] == nil then return nil end
  return t[ep].chapters[ch].title
end
function query_quest_tab_summary(tab, ep, ch, i)
  local t = Tree[tab]
  if t == nil or t[ep] == nil or t[ep].chapters[ch] == nil then return nil end
  local q = t[ep].chapters[ch].quests[i]
  if q == nil then return nil end
  return q[1], q[2]
end
)lua";

CQuestRecord Quest(int32_t id, uint8_t active, std::vector<std::pair<std::string, int>> hunts = {}) {
  CQuestRecord q;
  q.questId = id;
  q.active = active;
  q.objectiveCount = static_cast<uint8_t>(hunts.size());
  for (size_t i = 0; i < hunts.size(); ++i) {
    q.SetName(static_cast<int>(i), hunts[i].first);
    q.monsterIds[i] = 1000 + static_cast<int32_t>(i);
    q.requiredCounts[i] = static_cast<int16_t>(hunts[i].second);
    q.counts[i] = 1;
  }
  return q;
}

std::vector<uint8_t> Toggle(int32_t id, uint8_t state) {
  return {0xB6,
          0x02,
          static_cast<uint8_t>(id),
          static_cast<uint8_t>(id >> 8),
          static_cast<uint8_t>(id >> 16),
          static_cast<uint8_t>(id >> 24),
          state};
}

class QuestWindowsTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    testsupport::WriteHostFile(dir.File("data/LuaFiles514/lua files/quest/QuestLuaFileList.lua"),
                               "QuestLuaFileList = {}");
    CSessionScripts& scripts = SessionScripts();
    if (!scripts.m_luaBridge) {
      scripts.m_luaBridge = new CLuaBridge();
      scripts.m_luaBridge->Create();
    }
    const std::string source = kQuestScript;
    ASSERT_TRUE(scripts.m_luaBridge->RunBuffer(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(source.data()), source.size()), "quests", true));
    ASSERT_TRUE(CQuestMgr::CreateInstance());
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    CQuestMgr::DestroyInstance();
    WindowsTest::TearDown();
  }
  static std::vector<CQuestRecord>& List() { return SessionQuestData().quests; }
  UINewQuestWnd* Journal() { return Make<UINewQuestWnd>(kWndQuest); }
  // The captions of a page's rows in display order.
  // The captions of the quest rows and chapter entries of a page, in display order.
  static std::vector<std::string> Captions(const UIQuestListWnd& page) {
    std::vector<std::string> out;
    for (const auto& [row, indent] : page.Rows()) {
      if (auto* button = dynamic_cast<UITextButton*>(row)) out.push_back(button->m_caption);
      if (auto* chapter = dynamic_cast<UIQuestItem*>(row)) out.push_back(chapter->Title()->m_caption);
    }
    return out;
  }
  // A click on the tick box's own picture (its label lies over the rest of it).
  void ClickBox(UIWindow* box) {
    const auto [x, y] = ScreenOf(box);
    Click(x + 5, y + 8);
  }
  // A frame with the right button pressed and released at the point.
  void RightClick(int x, int y) {
    Frame(x, y);
    Frame(x, y, false, false, true);
    Frame(x, y, false, false, false, true);
  }
  static std::pair<int, int> ScreenOf(UIWindow* w) {
    int x = 0, y = 0;
    w->LocalToScreen(&x, &y);
    return {x, y};
  }
};

// --- The journal -------------------------------------------------------------

TEST_F(QuestWindowsTest, JournalResetsABadSavedPlaceAndClampsTabs) {
  auto* place = dynamic_cast<SQuestWndInfo*>(mgr->FindLayoutRecord("QUESTWNDINFO"));
  ASSERT_NE(place, nullptr);
  place->rect = WindowLayoutRecord{40, 60, 600, 422};
  place->fullHeight = 422;
  place->mode = 3;
  UINewQuestWnd* journal = Journal();
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(place->rect.x, 0);
  EXPECT_EQ(place->rect.y, 120);
  EXPECT_EQ(place->rect.w, 280);
  EXPECT_EQ(place->rect.h, 200);
  EXPECT_EQ(place->fullHeight, 200);
  EXPECT_EQ(place->mode, 0);
  EXPECT_EQ(journal->m_x, 0);
  EXPECT_EQ(journal->m_y, 120);

  const struct {
    intptr_t asked;
    int tab;
  } tabs[] = {{9, 6}, {-2, 0}, {3, 3}, {6, 6}};
  for (const auto& t : tabs) {
    journal->SendMsg(nullptr, kMsgTabChanged, t.asked);
    EXPECT_EQ(journal->CurrentTab(), t.tab) << t.asked;
  }
  // A page index beyond the list pages rebuilds nothing.
  List() = {Quest(1001, 1)};
  journal->SendMsg(nullptr, kMsgQuestPageRefresh, 6);
  EXPECT_TRUE(journal->Page(0)->Rows().empty());
  journal->SendMsg(nullptr, kMsgQuestPageRefresh, 0);
  EXPECT_EQ(Captions(*journal->Page(0)), std::vector<std::string>{"Gather herbs"});
}

// With the texts of the generated default data the journal's tab strip,
// which stands down the window's left side one letter under the other, ends
// within the window.
TEST_F(QuestWindowsTest, GeneratedTabCaptionsFitTheJournalsHeight) {
  const std::string table = tools::MakeMsgStringTable();
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  UINewQuestWnd* journal = Journal();
  ASSERT_NE(journal, nullptr);
  UITabControl* tabs = nullptr;
  for (UIWindow* child : journal->m_children)
    if (auto* strip = dynamic_cast<UITabControl*>(child)) tabs = strip;
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->m_captions.size(), static_cast<size_t>(UINewQuestWnd::kTabs));
  for (const std::string& caption : tabs->m_captions) EXPECT_EQ(caption.find("NO MSG"), std::string::npos);
  EXPECT_LE(tabs->m_y + tabs->m_h, journal->m_h);
}

TEST_F(QuestWindowsTest, TrackerOptionOpensAndClosesTheTracker) {
  SetQuestTrackerShown(true);
  mgr->DeleteWindow(kWndQuestDisplay);
  UINewQuestWnd* journal = Journal();
  ASSERT_NE(journal, nullptr);
  EXPECT_TRUE(IsOpen(kWndQuestDisplay));
  EXPECT_TRUE(mgr->GetWindow(kWndQuestDisplay)->m_show);
  EXPECT_EQ(journal->TrackerBox()->GetCheck(), 1);
  ClickBox(journal->TrackerBox());
  EXPECT_FALSE(IsOpen(kWndQuestDisplay));
  EXPECT_EQ(SessionQuestData().trackerShown, 0);
  ClickBox(journal->TrackerBox());
  EXPECT_TRUE(IsOpen(kWndQuestDisplay));
  auto* info = dynamic_cast<SQuestDisplayInfo*>(mgr->FindLayoutRecord(SQuestDisplayInfo::kName));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->shown, 1);
}

TEST_F(QuestWindowsTest, GuideTabHidesTheListsAndItsShortcutBouncesToTabTwo) {
  UINewQuestWnd* journal = Journal();
  ASSERT_NE(journal, nullptr);
  journal->SendMsg(nullptr, kMsgTabChanged, 6);
  Frame(5, 5);
  for (int t = 0; t < UINewQuestWnd::kListPages; ++t) EXPECT_FALSE(journal->Page(t)->m_show) << t;
  EXPECT_FALSE(journal->InfoPanel()->m_show);
  ASSERT_TRUE(journal->GuidePage()->m_show);

  UIWindow* shortcut = journal->GuidePage()->Shortcut();
  int highest = 0, steps = 0;
  for (int f = 0; f < 40; ++f) {
    const int before = shortcut->m_y;
    clock->Advance(101);
    Frame(5, 5);
    if (shortcut->m_y != before) ++steps;
    EXPECT_LE(std::abs(shortcut->m_y - before), 1);
    highest = std::max(highest, UIQuestFildMain::kShortcutY - shortcut->m_y);
  }
  EXPECT_EQ(highest, 10);
  EXPECT_GE(steps, 30);
  journal->GuidePage()->SendMsg(nullptr, kMsgButtonClick, UIQuestFildMain::kShortcutId);
  EXPECT_EQ(journal->CurrentTab(), 2);
}

// --- The list pages ------------------------------------------------------------

TEST_F(QuestWindowsTest, FlatPagesSplitActiveAndInactiveAndSkipUndescribedQuests) {
  List() = {Quest(1001, 1), Quest(9999, 1), Quest(1003, 0), Quest(1002, 1)};
  UINewQuestWnd* journal = Journal();
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(Captions(*journal->Page(0)), (std::vector<std::string>{"Gather herbs", "Hunt porings"}));
  EXPECT_EQ(Captions(*journal->Page(1)), std::vector<std::string>{"Resting quest"});
  List().clear();
  CSessionQuestData::RefreshQuestWindows();
  EXPECT_TRUE(journal->Page(0)->Rows().empty());
  EXPECT_TRUE(journal->Page(1)->Rows().empty());
}

TEST_F(QuestWindowsTest, PagesScrollOnlyWhenTheRowsOverflow) {
  for (int id = 5000; id < 5018; ++id) List().push_back(Quest(id, 1));
  UINewQuestWnd* journal = Journal();
  Frame(5, 5);
  UIQuestListWnd& page = *journal->Page(0);
  ASSERT_EQ(page.Rows().size(), 18u);
  EXPECT_FALSE(page.CanScroll());
  page.SendMsg(nullptr, kMsgDown);
  page.OnWheel(-120);
  EXPECT_EQ(page.FirstRow(), 0);
  EXPECT_EQ(page.ScrollBar()->m_max, 0);

  for (int id = 5018; id < 5040; ++id) List().push_back(Quest(id, 1));
  journal->SendMsg(nullptr, kMsgQuestPageRefresh, 0);
  Frame(5, 5);
  ASSERT_EQ(page.Rows().size(), 40u);
  ASSERT_TRUE(page.CanScroll());
  EXPECT_EQ(page.SendMsg(nullptr, kMsgPageDown), 17);
  EXPECT_EQ(page.FirstRow(), 17);
  EXPECT_EQ(page.SendMsg(nullptr, kMsgPageDown), 5);
  EXPECT_EQ(page.FirstRow(), 22);
  EXPECT_EQ(page.SendMsg(nullptr, kMsgPageDown), 0);
}

TEST_F(QuestWindowsTest, TitleClicksShowTheQuestAndRightClicksToggleListedQuestsOnly) {
  List() = {Quest(1001, 1), Quest(1002, 0)};
  UINewQuestWnd* journal = Journal();
  journal->SendMsg(nullptr, kMsgTabChanged, 0);
  Frame(5, 5);
  UIQuestListWnd& page = *journal->Page(0);
  ASSERT_EQ(page.Rows().size(), 1u);
  UIWindow* row = page.Rows()[0].first;
  const auto [x, y] = ScreenOf(row);
  Click(x + 2, y + 2);
  EXPECT_EQ(journal->InfoPanel()->CurrentQuest(), 1001);
  RightClick(x + 2, y + 2);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], Toggle(1001, 0));
  // The inactive quest asks to be switched on; one the list lacks sends nothing.
  page.SendMsg(nullptr, kMsgTextButtonRightClick, 1002, 1);
  page.SendMsg(nullptr, kMsgTextButtonRightClick, 2001, 1);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[1], Toggle(1002, 1));
  // A masked row (data 0) opens nothing.
  page.SendMsg(nullptr, kMsgTextButtonClick, 1002, 0);
  EXPECT_EQ(journal->InfoPanel()->CurrentQuest(), 1001);
}

TEST_F(QuestWindowsTest, LongTitlesAreCutWithTheWholeTitleAsTooltip) {
  List() = {Quest(1004, 1), Quest(1001, 1)};
  UINewQuestWnd* journal = Journal();
  const auto& rows = journal->Page(0)->Rows();
  ASSERT_EQ(rows.size(), 2u);
  auto* cut = dynamic_cast<UITextButton*>(rows[0].first);
  auto* whole = dynamic_cast<UITextButton*>(rows[1].first);
  // 26 bytes of 6 pixels: 156 pixels, over the 150 allowed.
  EXPECT_EQ(cut->m_caption.substr(cut->m_caption.size() - 3), "...");
  EXPECT_LE(UIWindow::GetTextWidth(cut->m_caption, 0, 0, 12, false), kQuestTitleWidth);
  EXPECT_EQ(cut->m_toolTip, "A title that is twenty-six");
  EXPECT_EQ(whole->m_caption, "Gather herbs");
  EXPECT_TRUE(whole->m_toolTip.empty());
}

// --- The episode tree ------------------------------------------------------------

TEST_F(QuestWindowsTest, ChapterMasksTheQuestsThePlayerLacksButTheFirst) {
  List() = {Quest(2002, 1)};
  UINewQuestWnd* journal = Journal();
  UIQuestListWnd& page = *journal->Page(3);
  ASSERT_EQ(page.Headers().size(), 2u);
  UIQuestFild& episode = *page.Headers()[0];
  EXPECT_EQ(episode.Label()->m_text, "Episode One(1)");
  ASSERT_EQ(episode.Chapters().size(), 2u);
  UIQuestItem& chapter = *episode.Chapters()[0];
  EXPECT_EQ(chapter.KnownCount(), 1);

  episode.SendMsg(nullptr, kMsgButtonClick, UIQuestFild::kPictureId);
  chapter.SendMsg(nullptr, kMsgButtonClick, UIQuestItem::kBoxId);
  ASSERT_TRUE(chapter.IsExpanded());
  EXPECT_EQ(chapter.Box()->GetCheck(), 1);
  const auto& rows = chapter.QuestRows();
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    const char* caption;
    int data;
    int outline;
  } want[] = {{"First", 1, 0}, {"Second", 1, 1}, {"????????????", 0, 0}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->m_caption, want[i].caption) << i;
    EXPECT_EQ(rows[i]->GetDataValue(), want[i].data) << i;
    EXPECT_EQ(rows[i]->m_outline, want[i].outline) << i;
    EXPECT_TRUE(rows[i]->m_show) << i;
  }
  EXPECT_EQ(chapter.Title()->m_caption, "Chapter A(1)");
  EXPECT_EQ(Captions(page), (std::vector<std::string>{"Chapter A(1)", "First", "Second", "????????????", "Chapter B"}));

  // Closing the episode closes its chapters: reopened, the chapters show closed.
  episode.SendMsg(nullptr, kMsgButtonClick, UIQuestFild::kPictureId);
  EXPECT_FALSE(chapter.IsExpanded());
  EXPECT_EQ(page.Rows().size(), 2u);
  episode.SendMsg(nullptr, kMsgButtonClick, UIQuestFild::kPictureId);
  EXPECT_FALSE(chapter.IsExpanded());
  EXPECT_EQ(page.Rows().size(), 4u);  // two headers, two chapters
}

TEST_F(QuestWindowsTest, WideEpisodeTitlesAreCut) {
  UINewQuestWnd* journal = Journal();
  UIQuestListWnd& page = *journal->Page(3);
  ASSERT_EQ(page.Headers().size(), 2u);
  UIQuestFild& wide = *page.Headers()[1];
  EXPECT_TRUE(wide.Chapters().empty());
  const std::string shown = wide.Label()->m_text;
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_LE(UIWindow::GetTextWidth(shown, 0, 0, 12, false), 180);
  EXPECT_EQ(wide.Picture()->m_toolTip, "An episode whose title is far too long to fit");
  EXPECT_EQ(page.Headers()[0]->Label()->m_text, "Episode One");  // nothing known yet
}

// --- The information panel -----------------------------------------------------

TEST_F(QuestWindowsTest, PanelShowsCountsAgainOnlyWhenForced) {
  List() = {Quest(1002, 1, {{"Poring", 10}, {"Lunatic", 5}})};
  UINewQuestWnd* journal = Journal();
  UIQuestInfoWnd& panel = *journal->InfoPanel();
  journal->ShowQuest(1002);
  EXPECT_NE(panel.Description().find("Poring(1/10) \n"), std::string::npos) << panel.Description();
  EXPECT_NE(panel.Description().find("Lunatic(1/5) \n"), std::string::npos);
  EXPECT_EQ(panel.TitleLabel()->m_text, "QUEST : Hunt porings");

  List()[0].counts[0] = 7;
  journal->ShowQuest(1002);
  EXPECT_NE(panel.Description().find("Poring(1/10)"), std::string::npos);
  panel.SendMsg(nullptr, kMsgReread);
  EXPECT_NE(panel.Description().find("Poring(7/10)"), std::string::npos);

  // A quest the scripts cannot describe changes nothing.
  panel.ShowQuest(4242, true);
  EXPECT_EQ(panel.CurrentQuest(), 1002);
  // Without a record the targets have no counts and there is no date.
  panel.ShowQuest(1001, false);
  EXPECT_NE(panel.Description().find("Herb \n"), std::string::npos);
  EXPECT_NE(panel.Description().find("Be quick"), std::string::npos);
  EXPECT_TRUE(panel.TimeLabel()->m_show);
  EXPECT_EQ(panel.TimeLabel()->m_text, std::string(GetMsgStr(2194)) + "[01:30:00] ");
  EXPECT_TRUE(panel.Npc(0)->m_show);
  EXPECT_FALSE(panel.Npc(1)->m_show);
}

// The session's re-read refills both viewers even when nothing changed, so
// they start again from their first line.
TEST_F(QuestWindowsTest, ARereadRefillsTheViewersFromTheTop) {
  List() = {Quest(1002, 1, {{"Poring", 10}, {"Lunatic", 5}})};
  UINewQuestWnd* journal = Journal();
  UIQuestInfoWnd& panel = *journal->InfoPanel();
  journal->ShowQuest(1002);
  panel.DescriptionViewer()->m_topLine = 2;
  panel.SendMsg(nullptr, kMsgReread);
  EXPECT_EQ(panel.DescriptionViewer()->m_topLine, 0);
  EXPECT_NE(panel.Description().find("Poring(1/10)"), std::string::npos);
}

// Choosing another tab in the strip leaves the panel as it was: its quest,
// its counts and the line the player scrolled its description to.
TEST_F(QuestWindowsTest, ChoosingATabLeavesThePanelWhereThePlayerScrolledIt) {
  List() = {Quest(1002, 1, {{"Poring", 10}, {"Lunatic", 5}})};
  UINewQuestWnd* journal = Journal();
  ASSERT_NE(journal, nullptr);
  UIQuestInfoWnd& panel = *journal->InfoPanel();
  journal->ShowQuest(1002);
  panel.DescriptionViewer()->m_topLine = 2;
  List()[0].counts[0] = 7;
  UITabControl* strip = nullptr;
  for (UIWindow* child : journal->m_children)
    if (auto* tabs = dynamic_cast<UITabControl*>(child)) strip = tabs;
  ASSERT_NE(strip, nullptr);
  const auto [x, y] = ScreenOf(strip);
  Click(x + strip->m_w / 2, y + strip->GetTabOffset(1) + 4);
  ASSERT_EQ(journal->CurrentTab(), 1);
  EXPECT_EQ(panel.DescriptionViewer()->m_topLine, 2);
  EXPECT_NE(panel.Description().find("Poring(1/10)"), std::string::npos);
  // The session's re-read after a quest list change does show the new count.
  CSessionQuestData::RefreshQuestWindows();
  EXPECT_NE(panel.Description().find("Poring(7/10)"), std::string::npos);
}

TEST_F(QuestWindowsTest, TimeTexts) {
  EXPECT_EQ(UIQuestInfoWnd::TimeLimitText(5400000), std::string(GetMsgStr(2194)) + "[01:30:00] ");
  EXPECT_EQ(UIQuestInfoWnd::TimeLimitText(216000000), std::string(GetMsgStr(2194)) + "[60:00:00] ");
  EXPECT_EQ(UIQuestInfoWnd::TimeLimitText(0), "");
  EXPECT_EQ(UIQuestInfoWnd::TimeLimitText(-5), "");
  CQuestRecord record = Quest(1001, 1);
  const struct {
    int16_t year;
    bool dated;
  } stamps[] = {{1970, false}, {1900, false}, {-3, false}, {1971, true}, {32767, true}};
  for (const auto& s : stamps) {
    record.year = s.year;
    record.month = 2;
    record.day = 3;
    record.hour = 4;
    record.minute = 5;
    const std::string text = UIQuestInfoWnd::TimeStampText(record);
    EXPECT_EQ(!text.empty(), s.dated) << s.year;
    if (s.dated) {
      EXPECT_EQ(text, std::string(GetMsgStr(2195)) + "[" + std::to_string(s.year) + "/02/03 04:05]");
    }
  }
  record.questId = 0;
  record.year = 2020;
  EXPECT_EQ(UIQuestInfoWnd::TimeStampText(record), "");
}

TEST_F(QuestWindowsTest, NpcPortraitAsksForARouteOnlyWithAMap) {
  UINewQuestWnd* journal = Journal();
  journal->ShowQuest(1001);
  UIQuestInfoNpcWnd& npc = *journal->InfoPanel()->Npc(0);
  npc.OnLBtnUp(5, 5);
  ASSERT_EQ(navigations.size(), 1u);
  EXPECT_EQ(navigations[0].target, "prontera");
  EXPECT_EQ(navigations[0].kind, 2);
  EXPECT_EQ(navigations[0].value1, 5);
  EXPECT_EQ(navigations[0].x, 150);
  EXPECT_EQ(navigations[0].y, 180);
  EXPECT_EQ(navigations[0].tag, 1002);
  npc.SetTarget("", 1, 1);
  npc.OnLBtnUp(5, 5);
  EXPECT_EQ(navigations.size(), 1u);
}

// The portrait draws each layer in the layer's colour, and the name goes
// under the picture only when a layer is drawn.
TEST_F(QuestWindowsTest, NpcPortraitLayersTakeTheirColourAndTheNameFollowsThem) {
  UINewQuestWnd* journal = Journal();
  journal->ShowQuest(1001);  // "guide", whose files are not there yet
  UIQuestInfoNpcWnd& npc = *journal->InfoPanel()->Npc(0);
  UIWindow* name = npc.m_children.front();
  Frame(790, 590);
  EXPECT_EQ(name->m_y, 0);

  tools::SprFile spr;
  spr.palette[4] = spr.palette[5] = spr.palette[6] = 255;  // colour 1: white
  spr.paletteFrames.push_back({10, 10, std::vector<uint8_t>(100, 1)});
  tools::ActLayer layer;
  layer.sprIndex = 0;
  layer.rgba[1] = layer.rgba[2] = 0;  // the layer is tinted red
  tools::ActMotion motion;
  motion.layers = {layer};
  tools::ActFile act;
  act.actions = {{motion}};
  const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr);
  const std::vector<uint8_t> actBytes = tools::WriteAct(act);
  testsupport::WriteHostFile(dir.File("data/sprite/npc/guide.spr"), std::string(sprBytes.begin(), sprBytes.end()));
  testsupport::WriteHostFile(dir.File("data/sprite/npc/guide.act"), std::string(actBytes.begin(), actBytes.end()));
  npc.Invalidate();
  Frame(790, 590);
  EXPECT_EQ(name->m_y, npc.m_h - 18);
  const uint32_t pixel = npc.m_surface->GetPixel(5, 5) & 0xFFFFFF;  // the layer sits at the top-left
  EXPECT_EQ(pixel, 0xFF0000u) << std::hex << pixel;
}

// --- The tracker --------------------------------------------------------------------

TEST_F(QuestWindowsTest, TrackerDrawsFiveActiveQuestsButSelectsLaterOnes) {
  for (int id = 5000; id < 5006; ++id) List().push_back(Quest(id, 1, {{"Poring", 3}}));
  List().insert(List().begin() + 1, Quest(5099, 0));
  SetQuestTrackerShown(true);
  auto* tracker = dynamic_cast<UIQuestDisplay*>(mgr->GetWindow(kWndQuestDisplay));
  ASSERT_NE(tracker, nullptr);
  EXPECT_TRUE(tracker->m_show);
  engine.log.clear();
  tracker->Invalidate();
  Frame(0, 0);
  int titles = 0;
  for (const std::string& text : DrawnTexts())
    if (text.rfind("\xBE\xCB", 0) == 0) ++titles;  // the unknown-quest title, shadow and text
  EXPECT_EQ(titles, 2 * UIQuestDisplay::kMaxDrawn);
  EXPECT_NE(FindDrawn("Poring ( 1 / 3 )"), nullptr);

  // The sixth active quest's title stands at 5 x 50; it is the seventh entry.
  tracker->OnRBtnUp(3, 250 + 4);
  EXPECT_EQ(tracker->SelectedIndex(), 6);
  EXPECT_TRUE(IsOpen(kWndMenu));  // the title's menu
  mgr->DeleteWindow(kWndMenu);
  Frame(0, 0);
  tracker->OnRBtnUp(3, 45);  // between two titles: no menu
  EXPECT_EQ(tracker->SelectedIndex(), -1);
  EXPECT_FALSE(IsOpen(kWndMenu));
}

TEST_F(QuestWindowsTest, TrackerSummariesAndObjectives) {
  const struct {
    std::string summary;
    std::string shown;
  } cases[] = {
      {std::string(30, 'a'), std::string(30, 'a')},
      {std::string(31, 'a'), std::string(30, 'a') + "..."},
      // A two-byte character across byte 30 is not split.
      {std::string(29, 'a') + "\xB0\xA1" + "b", std::string(29, 'a') + "..."},
      {"^ff0000Red^000000 text", "Red text"},
      {"100% done", "100% done"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIQuestDisplay::SummaryLine(c.summary.c_str()), c.shown) << c.summary;
  EXPECT_EQ(UIQuestDisplay::SummaryLine(nullptr), "");

  CQuestRecord q = Quest(5000, 1, {{"Poring", 3}, {"Fabre", 0}, {"Willow", 2}});
  q.counts[2] = 2;
  q.counts[0] = -4;
  EXPECT_EQ(UIQuestDisplay::ObjectiveLine(q, 0), "Poring ( -4 / 3 )");
  EXPECT_EQ(UIQuestDisplay::ObjectiveLine(q, 1), "");
  EXPECT_EQ(UIQuestDisplay::ObjectiveLine(q, 2), std::string("Willow ( ") + GetMsgStr(2030) + " )");
}

TEST_F(QuestWindowsTest, TrackerMenuOpensTheJournalOrSendsTheToggle) {
  RegisterStandIns({kWndMenu});
  List() = {Quest(1001, 1), Quest(1002, 1)};
  SetQuestTrackerShown(true);
  auto* tracker = dynamic_cast<UIQuestDisplay*>(mgr->GetWindow(kWndQuestDisplay));
  ASSERT_NE(tracker, nullptr);
  tracker->OnRBtnUp(5, 42);  // the second title
  ASSERT_EQ(tracker->SelectedIndex(), 1);
  EXPECT_TRUE(IsOpen(kWndMenu));
  tracker->SendMsg(nullptr, kMsgItemChosen, 1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], Toggle(1002, 0));
  tracker->SendMsg(nullptr, kMsgItemChosen, 0);
  auto* journal = dynamic_cast<UINewQuestWnd*>(mgr->GetWindow(kWndQuest));
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(journal->InfoPanel()->CurrentQuest(), 1002);
  // A pick after the list shrank below the selection does nothing.
  List().pop_back();
  tracker->SendMsg(nullptr, kMsgItemChosen, 1);
  EXPECT_EQ(packets.size(), 1u);
}

// --- The older quest list ------------------------------------------------------------

TEST_F(QuestWindowsTest, OlderListSizesToRowsAndTogglesByRightClick) {
  for (const auto& [wanted, height] : std::vector<std::pair<int, int>>{{239, 206}, {240, 246}, {100, 166}, {500, 366}})
    EXPECT_EQ(UIQuestWnd::SnapHeight(wanted), height) << wanted;
  List() = {Quest(1001, 1), Quest(1002, 0)};
  auto* list = Make<UIQuestWnd>(kWndOldQuest);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_w, 280);
  EXPECT_EQ(list->m_h, 206);
  EXPECT_EQ(list->VisibleRows(), 4);

  list->SendMsg(nullptr, kMsgTabChanged, 2);  // all quests, whatever their state
  list->OnRBtnDown(120, 25);
  list->OnRBtnDown(120, 65);
  list->OnRBtnDown(120, 105);  // no third quest
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0], Toggle(1001, 0));
  EXPECT_EQ(packets[1], Toggle(1002, 1));

  engine.log.clear();
  list->Invalidate();
  Frame(700, 500);
  EXPECT_NE(FindDrawn("ID=1001 , active=1"), nullptr);
  EXPECT_NE(FindDrawn("ID=1002 , active=0"), nullptr);
}

// Minimising and restoring the older list moves the window docked below it
// along with its height, as the snap manager is told each change.
TEST_F(QuestWindowsTest, OlderListMinimisedOrRestoredTakesTheWindowDockedBelowAlong) {
  CSnapMgr snap;
  mgr->SetSnapGroup(&snap);
  // The manager forgets the group whatever the test's end.
  struct Forget {
    UIWindowMgr* mgr;
    ~Forget() {
      mgr->DeleteAllWindows();
      mgr->SetSnapGroup(nullptr);
    }
  } forget{mgr};
  auto* list = Make<UIQuestWnd>(kWndOldQuest);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(snap.IsRegistered(list));
  list->Move(100, 100);
  UIWindow* items = mgr->MakeWindow(kWndItem);
  ASSERT_NE(items, nullptr);
  items->Resize(items->m_w, 100);  // room below the list, whatever its saved size
  items->Move(list->m_x, list->m_y + list->m_h);
  snap.UpdateLinks(items);
  ASSERT_TRUE(snap.AreConnected(list, items));
  const int full = list->m_h;
  list->SendMsg(nullptr, kMsgButtonClick, kMinimizeButtonId);
  EXPECT_EQ(list->m_h, UIQuestWnd::kMinimised);
  EXPECT_EQ(items->m_y, list->m_y + UIQuestWnd::kMinimised);
  list->SendMsg(nullptr, kMsgButtonClick, kMinimizeButtonId);
  EXPECT_EQ(list->m_h, full);
  EXPECT_EQ(items->m_y, list->m_y + full);
}

// --- The detail window ------------------------------------------------------------

TEST_F(QuestWindowsTest, DetailHuntListHeightAndEndDate) {
  RegisterStandIns({kWndComboDrop});
  List() = {Quest(1002, 1, {{"Poring", 10}, {"Lunatic", 5}}), Quest(1003, 1, {{"A", 1}, {"B", 1}, {"C", 1}})};
  auto* detail = Make<UIQuestDetailWnd>(kWndQuestDetail);
  ASSERT_NE(detail, nullptr);
  const struct {
    int quest;
    int height;
  } drops[] = {{1002, 32}, {1003, 48}};
  for (const auto& d : drops) {
    detail->SendMsg(nullptr, kMsgShowQuest, d.quest);
    detail->SendMsg(nullptr, kMsgButtonClick, UIQuestDetailWnd::kHuntListId);
    UIWindow* drop = mgr->GetWindow(kWndComboDrop);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->m_h, d.height) << d.quest;
    EXPECT_EQ(drop->m_w, UIQuestDetailWnd::kDropWidth);
  }
  detail->SendMsg(nullptr, kMsgComboChoice, 1);
  EXPECT_EQ(detail->HuntLabel()->m_text, "B");

  const struct {
    int16_t hour, minute;
    std::string text;
  } ends[] = {{0, 0, ""}, {13, 0, "2/3 13: 0"}, {0, 30, "2/3  0:30"}};
  for (const auto& e : ends) {
    CQuestRecord& q = List()[0];
    q.month = 2;
    q.day = 3;
    q.hour = e.hour;
    q.minute = e.minute;
    detail->SendMsg(nullptr, kMsgShowQuest, 1002);
    EXPECT_EQ(detail->EndText(), e.text) << e.hour << ":" << e.minute;
  }
}

}  // namespace
}  // namespace wtest
