// The skill window (37) through the window manager: its tabs, the plan that
// raises prerequisites with a skill, applying and resetting it, the list
// mode with its raise buttons, casting levels and stepped heights, dragging
// a skill to the shortcut bar, using it, the hover description and the
// pinned requirement list, its drawing, and tables that are empty or name
// skills nobody has.
#include "windows/skill/skill_list_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "platform/text_input.h"
#include "resource/res_mgr.h"
#include "session/login_records.h"
#include "session/session_lua_helper.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "session/session_shortcuts.h"
#include "session/session_skills.h"
#include "session/skill_data.h"
#include "session/sprite_path_builder.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/resizer.h"
#include "ui/controls/tab_control.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/body_only_builder.h"
#include "windows/chat/shortcut_wnd.h"
#include "windows/skill/skill_describe_wnd.h"
#include "windows/windows_fixture.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

using Levels = UINewSkillListWnd::SkillLevels;

// A tree entry as the skill-tree script makes it, with the server's level.
CSkillData Tree(int id, int cell, int maxLevel, int level, std::vector<int32_t> prerequisites = {}) {
  CSkillData s(id);
  s.m_valid = 1;
  s.m_treeColumn = cell;
  s.m_treeRow = maxLevel;
  s.m_treeValue = 1;
  s.m_level = level;
  s.m_upgradable = 1;
  s.m_targetType = 1;
  s.m_spCost = 7;
  s.m_name = "noicon";
  s.m_extraValues = std::move(prerequisites);
  return s;
}

constexpr int kS1 = 10, kS2 = 11, kS3 = 12, kCrossTab = 13, kLevelUse = 5, kLongName = 9, kOtherTier = 60;

class SkillTreeWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndNotifyJobLevelUp});
    ASSERT_TRUE(GiveSessionLua(SessionScripts(), R"(
      function IsLevelUseSkill(id) return id == 5 end
      function GetSkillName(id)
        if id == 9 then return "AVeryLongSkillName" end
        return "S" .. id
      end
      function GetSkillIdName(id) return "sk" .. id end
      function GetLevelUseSpAmount(id, level) return level * 10 end
      function GetSkillDescript(job, id, hover) return "about " .. id end)"));
    std::string table;
    for (int i = 0; i <= 1400; ++i) {
      table += i == 283 ? "Skill Tree" : i == 284 ? "Skill Point : %d" : i == 286 ? "Passive" : "x";
      table += "#\n";
    }
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    auto& tier0 = SessionSkills().ExtraSkillLists()[0];
    tier0 = {Tree(kS1, 0, 5, 0, {kS2, 5}), Tree(kS2, 1, 10, 1),
             Tree(kS3, 2, 3, 0),           Tree(kCrossTab, 3, 2, 0, {kOtherTier, 3, 999, 2}),
             Tree(kLevelUse, 7, 5, 5),     Tree(kLongName, 8, 1, 1)};
    tier0.back().m_upgradable = 0;
    SessionSkills().ExtraSkillLists()[1] = {Tree(kOtherTier, 0, 5, 2)};
    SetPoints(3);
  }
  void TearDown() override {
    ClearMsgStringTable();
    WindowsTest::TearDown();
  }
  static void SetPoints(int points) { SessionCharacterData().params[12] = points; }
  UINewSkillListWnd* Open() {
    auto* wnd = Make<UINewSkillListWnd>(kWndSkillList);
    if (wnd) wnd->Tabs()->SetCurSel(0);
    return wnd;
  }
  // The screen point inside the icon of a tree cell or a list row.
  static std::pair<int, int> Cell(UINewSkillListWnd* wnd, int place) { return wnd->CellCentre(place); }
  void Hover(std::pair<int, int> at) {
    for (int i = 0; i < 3; ++i) Frame(at.first, at.second);
  }
  void ClickAt(std::pair<int, int> at) { Click(at.first, at.second); }
  void RightClickAt(std::pair<int, int> at) {
    Frame(at.first, at.second, false, false, true);
    Frame(at.first, at.second, false, false, false, true);
  }
  void DoubleClickAt(std::pair<int, int> at) {
    UIMouseInput in;
    in.x = at.first;
    in.y = at.second;
    in.lDblClk = true;
    mgr->OnProcess(in);
  }
  int Count(int code, intptr_t a) const {
    return static_cast<int>(std::count_if(game.requests.begin(), game.requests.end(),
                                          [&](const Request& r) { return r.message == code && r.a == a; }));
  }
  static int LevelOf(UINewSkillListWnd* wnd, int id) {
    for (int tab = 0; tab < wnd->TabCount(); ++tab)
      for (const CSkillData* e : wnd->TabEntries(tab))
        if (e->m_skillId == id) return e->m_level;
    return -1;
  }
  static UIWindow* ChildById(UIWindow* wnd, int id) {
    for (UIWindow* child : wnd->m_children)
      if (child->m_id == id) return child;
    return nullptr;
  }
  // The last draw of the text (outlined texts are drawn around it first).
  const testsupport::FakeTextEngine::DrawCall* LastDrawn(const std::string& text) const {
    const testsupport::FakeTextEngine::DrawCall* found = nullptr;
    for (const auto& call : engine.log)
      if (call.text == text) found = &call;
    return found;
  }
};

TEST_F(SkillTreeWindow, OpensWithATabPerTierAndTheFurtherSkillsLast) {
  SessionSkills().OtherSkillList() = {Tree(300, -1, 0, 1), Tree(301, -1, 0, 1)};
  mgr->MakeWindow(kWndNotifyJobLevelUp);
  auto* wnd = Make<UINewSkillListWnd>(kWndSkillList);
  ASSERT_NE(wnd, nullptr);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndNotifyJobLevelUp));
  EXPECT_EQ(wnd->m_w, UINewSkillListWnd::kTreeWidth);
  EXPECT_EQ(wnd->m_h, UINewSkillListWnd::kTreeHeight);
  ASSERT_EQ(wnd->TabCount(), 3);
  EXPECT_EQ(wnd->CurrentTab(), 1);  // the highest tier shown first
  EXPECT_EQ(wnd->PointsLeft(), 3);
  EXPECT_LT(wnd->Resizer()->m_x, 0);  // no resizing the tree
  // The further skills are numbered as cells in list order.
  EXPECT_EQ(SessionSkills().OtherSkillList().front().m_treeColumn, 0);
  EXPECT_EQ(SessionSkills().OtherSkillList().back().m_treeColumn, 1);

  // The Tab key steps through the tabs and wraps; not with Ctrl held, nor
  // while the world map is open.
  for (const int expected : {2, 0, 1}) {
    Key(9);
    EXPECT_EQ(wnd->CurrentTab(), expected);
  }
  plat::SetHeadlessModifierDown(plat::kVkControl, true);
  Key(9);
  plat::SetHeadlessModifierDown(plat::kVkControl, false);
  RegisterStandIns({kWndWorldMap});
  mgr->MakeWindow(kWndWorldMap);
  Key(9);
  EXPECT_EQ(wnd->CurrentTab(), 1);
  mgr->DeleteWindow(kWndWorldMap);
  // A tier tab whose list emptied cannot be chosen; the bar shows the current tab again.
  wnd->Tabs()->SetCurSel(0);
  SessionSkills().ExtraSkillLists()[1].clear();
  wnd->SendMsg(nullptr, kMsgReread);
  wnd->Tabs()->SetCurSel(1);
  EXPECT_EQ(wnd->CurrentTab(), 0);
  EXPECT_EQ(wnd->Tabs()->GetCurSel(), 0);
  wnd->Tabs()->SetCurSel(2);
  EXPECT_EQ(wnd->CurrentTab(), 2);

  ClickOn(ChildById(wnd, 178));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndSkillList));
}

TEST_F(SkillTreeWindow, EmptyTablesAndUnknownSkillsChangeNothing) {
  for (auto& list : SessionSkills().ExtraSkillLists()) list.clear();
  SessionSkills().OtherSkillList().clear();
  auto* wnd = Make<UINewSkillListWnd>(kWndSkillList);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->TabCount(), 1);  // the further skills only
  for (int place : {0, 8, 41}) {
    Hover(Cell(wnd, place));
    ClickAt(Cell(wnd, place));
    RightClickAt(Cell(wnd, place));
  }
  wnd->RaiseSkill(4242);
  EXPECT_TRUE(wnd->Plan().empty());
  wnd->SendMsg(nullptr, kMsgButtonClick, UINewSkillListWnd::kApplyId);
  for (int id = 0; id < 84; ++id) wnd->SendMsg(nullptr, kMsgButtonClick, id);
  for (int id = 216; id < 226; ++id) wnd->SendMsg(nullptr, kMsgButtonClick, id);
  wnd->SendMsg(nullptr, kMsgScrollV, 5);
  wnd->SendMsg(nullptr, kMsgTabChanged, 7);
  wnd->SendMsg(nullptr, kMsgTabChanged, -1);
  wnd->SendMsg(nullptr, kMsgUseSkill, 0);
  wnd->SendMsg(nullptr, kMsgRefresh);
  Frame(0, 0);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_EQ(wnd->PointsLeft(), 3);

  // A tree entry far beyond the shown cells and one outside the tree.
  SessionSkills().ExtraSkillLists()[0] = {Tree(kS1, 200, 5, 1), Tree(kS2, -1, 5, 1)};
  wnd->SendMsg(nullptr, kMsgRefresh);  // the new tier's tab
  wnd->SendMsg(nullptr, kMsgReread);   // its working list
  EXPECT_EQ(wnd->CurrentTab(), 0);
  EXPECT_EQ(wnd->SendMsg(nullptr, kMsgScrollV, 100), 29 - 6);  // (200 + 1) / 7 rounded up: 29 rows
  EXPECT_EQ(wnd->FirstRow(), 23);
  Frame(0, 0);
}

TEST_F(SkillTreeWindow, RaisingATreeSkillRaisesItsPrerequisitesWithThePointsLeft) {
  struct Case {
    int points;
    int s1, s2, left;
  };
  for (const Case c : {Case{3, 1, 3, 0}, Case{10, 1, 5, 5}, Case{1, 1, 1, 0}}) {
    SCOPED_TRACE(c.points);
    SetPoints(c.points);
    UINewSkillListWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    Hover(Cell(wnd, 0));
    EXPECT_EQ(wnd->Requirements(), (Levels{{kS1, 0}, {kS2, 5}}));
    ClickAt(Cell(wnd, 0));
    EXPECT_TRUE(wnd->IsPlanPending());
    EXPECT_EQ(LevelOf(wnd, kS1), c.s1);
    EXPECT_EQ(LevelOf(wnd, kS2), c.s2);
    EXPECT_EQ(wnd->PointsLeft(), c.left);
    EXPECT_EQ(SessionSkills().ExtraSkillLists()[0].front().m_level, 0);  // only the plan changed
    EXPECT_EQ(wnd->ApplyButton()->m_disabled, 0);
    mgr->DeleteWindow(kWndSkillList);
    Frame(0, 0);
  }
}

TEST_F(SkillTreeWindow, ApplyingSendsOneRaisePerPlannedLevelAfterTheYes) {
  SetPoints(10);
  UINewSkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Hover(Cell(wnd, 0));
  ClickAt(Cell(wnd, 0));
  ASSERT_EQ(wnd->Plan(), (Levels{{kS1, 1}, {kS2, 5}}));

  boxAnswer = 165;
  ClickOn(wnd->ApplyButton());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].okCancel);
  EXPECT_TRUE(game.requests.empty());
  EXPECT_TRUE(wnd->IsPlanPending());

  boxAnswer = 164;
  ClickOn(wnd->ApplyButton());
  EXPECT_EQ(Count(kReqGuildSkillUp, kS1), 1);
  EXPECT_EQ(Count(kReqGuildSkillUp, kS2), 4);
  EXPECT_EQ(game.requests.size(), 5u);
  // Back to the server's levels until the server confirms.
  EXPECT_FALSE(wnd->IsPlanPending());
  EXPECT_TRUE(wnd->Plan().empty());
  EXPECT_EQ(LevelOf(wnd, kS2), 1);
  EXPECT_EQ(wnd->PointsLeft(), 10);
  EXPECT_EQ(wnd->ApplyButton()->m_disabled, 1);
}

TEST_F(SkillTreeWindow, ThePlanFollowsTheRequirementListAndResetDiscardsIt) {
  SetPoints(10);
  UINewSkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Hover(Cell(wnd, 0));
  // A skill outside the list: the listed prerequisite rises, the skill does not.
  EXPECT_TRUE(wnd->RaiseSkill(kS3));
  EXPECT_EQ(LevelOf(wnd, kS3), 0);
  EXPECT_EQ(LevelOf(wnd, kS1), 0);
  EXPECT_EQ(LevelOf(wnd, kS2), 5);
  EXPECT_EQ(wnd->PointsLeft(), 6);

  wnd->SendMsg(nullptr, kMsgButtonClick, UINewSkillListWnd::kResetId);
  EXPECT_FALSE(wnd->IsPlanPending());
  EXPECT_EQ(LevelOf(wnd, kS2), 1);
  EXPECT_EQ(wnd->PointsLeft(), 10);

  // A skill at its maximum gains nothing; a prerequisite nobody has is passed over.
  SessionSkills().ExtraSkillLists()[0].front().m_level = 5;
  wnd->SendMsg(nullptr, kMsgReread);
  Hover(Cell(wnd, 3));
  EXPECT_EQ(wnd->Requirements(), (Levels{{kCrossTab, 0}, {kOtherTier, 3}, {999, 2}}));
  EXPECT_EQ(wnd->Tabs()->m_tabFills[1], UINewSkillListWnd::kOtherTabHighlight);
  ClickAt(Cell(wnd, 3));
  EXPECT_EQ(wnd->Plan(), (Levels{{kCrossTab, 1}, {kOtherTier, 3}}));
  EXPECT_EQ(wnd->PointsLeft(), 8);
  Hover(Cell(wnd, 0));
  ClickAt(Cell(wnd, 0));
  EXPECT_EQ(LevelOf(wnd, kS1), 5);

  // A pinned list refuses raises; a right click on empty space lets go.
  RightClickAt(Cell(wnd, 2));
  EXPECT_TRUE(wnd->IsPinned());
  const int left = wnd->PointsLeft();
  ClickAt(Cell(wnd, 2));
  EXPECT_EQ(wnd->PointsLeft(), left);
  RightClickAt(Cell(wnd, 0));  // another skill: the pin moves to it
  EXPECT_TRUE(wnd->IsPinned());
  EXPECT_EQ(wnd->Requirements(), (Levels{{kS1, 0}, {kS2, 5}}));
  RightClickAt(Cell(wnd, 2));
  RightClickAt(Cell(wnd, 2));
  EXPECT_FALSE(wnd->IsPinned());
  EXPECT_EQ(wnd->Requirements(), (Levels{{kS3, 0}}));  // kept
  RightClickAt(Cell(wnd, 20));
  EXPECT_TRUE(wnd->Requirements().empty());
  EXPECT_EQ(wnd->Tabs()->m_tabFills[1], 0xFFFFFFFFu);
}

TEST_F(SkillTreeWindow, ListModeStepsItsHeightAndRaisesByTheRowButtons) {
  SessionOptions().m_isSimpleSkillWnd = 1;
  UINewSkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_w, UINewSkillListWnd::kListWidth);
  EXPECT_EQ(wnd->m_h, 240);  // the saved rectangle's

  const int floor = 400 - 32 * ((400 - (wnd->Tabs()->m_h + 12)) / 32);
  struct Case {
    int asked, height;
  };
  for (const Case c :
       {Case{300, 304}, Case{399, 400}, Case{900, 400}, Case{380, 400}, Case{350, 368}, Case{1, floor}}) {
    wnd->SendMsg(nullptr, kMsgResize, 3, 280, c.asked);
    EXPECT_EQ(wnd->m_h, c.height) << c.asked;
    EXPECT_EQ(wnd->Rows(), (c.height - 62) / 32);
  }
  wnd->SendMsg(nullptr, kMsgResize, 3, 280, 304);
  // Rows: kS1 (raisable), kS2, kS3, kCrossTab, kLevelUse (at its maximum), kLongName (not upgradable).
  EXPECT_EQ(wnd->RaiseButton(0)->m_x, 78);
  EXPECT_EQ(wnd->RaiseButton(0)->m_y, 34);
  EXPECT_LT(wnd->RaiseButton(4)->m_x, 0);
  EXPECT_LT(wnd->RaiseButton(5)->m_x, 0);
  ClickOn(wnd->RaiseButton(0));
  ClickOn(wnd->RaiseButton(0));
  EXPECT_EQ(LevelOf(wnd, kS1), 2);
  EXPECT_EQ(LevelOf(wnd, kS2), 1);  // no prerequisites in the list
  EXPECT_EQ(wnd->PointsLeft(), 1);
  EXPECT_LT(wnd->LowerButton(4)->m_x, 0);  // hidden while a plan is pending

  ClickOn(wnd->ApplyButton());
  EXPECT_EQ(Count(kReqGuildSkillUp, kS1), 2);
  EXPECT_EQ(game.requests.size(), 2u);

  // Casting levels: between 1 and the skill's level (row 4: level 5).
  EXPECT_EQ(wnd->LowerButton(4)->m_x, 112);
  ClickOn(wnd->LowerButton(4));
  EXPECT_EQ(SessionSkills().GetSkillUseLevel(kLevelUse), 1);
  ClickOn(wnd->LowerButton(4));
  EXPECT_EQ(SessionSkills().GetSkillUseLevel(kLevelUse), 1);
  for (int i = 0; i < 6; ++i) ClickOn(wnd->HigherButton(4));
  EXPECT_EQ(SessionSkills().GetSkillUseLevel(kLevelUse), 5);

  // A tree cell's place raises nothing here.
  SetPoints(3);
  wnd->SendMsg(nullptr, kMsgReread);
  wnd->OnLBtnUp(UINewSkillListWnd::kCellLeft + 5, UINewSkillListWnd::kCellTop + 5);
  EXPECT_EQ(wnd->PointsLeft(), 3);

  // Back to the tree and to the list: the list's height comes back.
  wnd->SendMsg(nullptr, kMsgButtonClick, 179);
  EXPECT_EQ(wnd->m_w, UINewSkillListWnd::kTreeWidth);
  EXPECT_EQ(wnd->m_h, UINewSkillListWnd::kTreeHeight);
  EXPECT_EQ(SessionOptions().m_isSimpleSkillWnd, 0);
  wnd->SendMsg(nullptr, kMsgResize, 3, 500, 300);  // the tree takes a size as given
  EXPECT_EQ(wnd->m_w, 500);
  EXPECT_EQ(wnd->m_h, 300);
}

TEST_F(SkillTreeWindow, MinimisingFromTheListKeepsItsHeightForTheWayBack) {
  SessionOptions().m_isSimpleSkillWnd = 1;
  UINewSkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgResize, 3, 280, 336);
  wnd->SendMsg(nullptr, kMsgButtonClick, 179);
  EXPECT_EQ(wnd->m_w, UINewSkillListWnd::kTreeWidth);
  mgr->DeleteWindow(kWndSkillList);
  Frame(0, 0);
  SessionOptions().m_isSimpleSkillWnd = 1;
  wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_h, 336);
}

TEST_F(SkillTreeWindow, ALearnedSkillDragsToTheShortcutBarAndADoubleClickUsesIt) {
  SessionSkills().ExtraSkillLists()[0].push_back(Tree(14, 9, 3, 2));
  SessionSkills().ExtraSkillLists()[0].back().m_targetType = 0;  // passive
  SessionSkills().SkillList().push_back(Tree(kLevelUse, 7, 5, 5));
  SessionSkills().SetSkillUseLevel(kLevelUse, 2);
  UINewSkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);

  const auto at = Cell(wnd, 9);
  Frame(at.first, at.second);
  Frame(at.first, at.second, true);
  EXPECT_FALSE(game.Drag().m_drag.isSkill);  // passive skills stay

  const auto cell = Cell(wnd, 7);
  Frame(cell.first, cell.second);
  Frame(cell.first, cell.second, true);
  ASSERT_TRUE(game.Drag().m_drag.isSkill);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 8);
  EXPECT_EQ(game.Drag().m_drag.indexOrSkillId, kLevelUse);
  EXPECT_EQ(game.Drag().m_drag.skillLevel, 2);
  Frame(cell.first, cell.second, false, true);

  auto* bar = Make<UIShortCutWnd>(kWndShortcut);
  ASSERT_NE(bar, nullptr);
  bar->Move(100, 500);
  int x = UIShortCutWnd::SlotX(2) + 5, y = 10;
  bar->LocalToScreen(&x, &y);
  ASSERT_TRUE(game.DropDragAt(x, y));
  EXPECT_EQ(SessionShortcuts().ShortcutSlots()[2].kind, 1);
  EXPECT_EQ(SessionShortcuts().ShortcutSlots()[2].id, static_cast<uint32_t>(kLevelUse));
  EXPECT_EQ(SessionShortcuts().ShortcutSlots()[2].count, 2);

  game.requests.clear();
  DoubleClickAt(cell);
  ASSERT_EQ(game.requests.size(), 1u);
  EXPECT_EQ(game.requests[0].message, kReqUseListSkill);
  EXPECT_EQ(game.requests[0].b, 2);
  DoubleClickAt(Cell(wnd, 0));  // not learned: not used
  EXPECT_EQ(game.requests.size(), 1u);

  // While a plan is pending nothing is dragged.
  game.Drag().m_drag = DragState{};
  Hover(Cell(wnd, 2));
  ClickAt(Cell(wnd, 2));
  ASSERT_TRUE(wnd->IsPlanPending());
  Frame(cell.first, cell.second);
  Frame(cell.first, cell.second, true);
  EXPECT_FALSE(game.Drag().m_drag.isSkill);
}

TEST_F(SkillTreeWindow, HoverShowsTheDescriptionOnlyWithTheOption) {
  SessionOptions().m_bShowSkillDescript = 0;
  UINewSkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->OptionBox()->GetCheck(), 0);
  Hover(Cell(wnd, 1));
  EXPECT_FALSE(IsOpen(kWndSkillDesc));

  ClickOn(wnd->OptionBox());
  EXPECT_EQ(SessionOptions().m_bShowSkillDescript, 1);
  const auto at = Cell(wnd, 2);
  Hover(at);
  auto* box = dynamic_cast<UISkillDescribeWnd*>(mgr->GetWindow(kWndSkillDesc));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ShownSkill(), kS3);
  EXPECT_LT(box->CloseButton()->m_x, 0);
  EXPECT_TRUE(box->m_show);
  EXPECT_EQ(box->m_x, at.first + 24);
  EXPECT_EQ(box->m_y, at.second);

  // Off the skills the box hides.
  Hover(Cell(wnd, 30));
  EXPECT_FALSE(box->m_show);
}

TEST_F(SkillTreeWindow, DrawsTheTreeWithLevelsNamesAndThePlannedPoints) {
  SessionSkills().SetSkillUseLevel(kLevelUse, 3);
  UINewSkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  engine.log.clear();
  Frame(0, 0);
  const auto* points = LastDrawn("Skill Point : 3");
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->x, 80);
  EXPECT_EQ(points->y, wnd->m_h - 23);
  EXPECT_EQ(LastDrawn(" / 3"), nullptr);

  // Level 5 cast at 3: "3 / 5" with the 3 set apart.
  const int L = UINewSkillListWnd::kCellLeft, T = UINewSkillListWnd::kCellTop;
  const int L7 = L + 68 * 0, T7 = T + 56 * 1;
  const auto* use = LastDrawn("3");
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->colour, 0x7F3CFFu);
  EXPECT_EQ(use->y, T7 + 26);
  EXPECT_EQ(use->x, L7 + (24 - 6 * 5) / 2);  // "3 / 5" centred under the icon
  ASSERT_NE(LastDrawn(" / "), nullptr);
  EXPECT_EQ(LastDrawn(" / ")->colour, 0x666666u);
  EXPECT_EQ(LastDrawn("5")->colour, 0x666666u);
  // A long name is cut and starts 12 pixels left of its cell.
  const auto* name = LastDrawn("AVery...");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->x, L + 68 * 1 - 12);
  EXPECT_EQ(name->y, T + 56 * 1 - 14);
  EXPECT_EQ(LastDrawn("S12")->colour, 0x787878u);  // not learned: grey

  // Missing icons: the fall-back picture, plain when learned, grey when not.
  EXPECT_EQ(wnd->m_surface->GetPixel(L + 68 + 5, T + 56 + 5), 0xFF8060A0u);          // kLongName, not upgradable
  EXPECT_EQ(wnd->m_surface->GetPixel(L + 68 * 6 + 5, T + 5) & 0xFFFFFF, 0xE0E0E0u);  // an empty cell

  // One raise: the points left in blue, then " / " and the unspent points.
  Hover(Cell(wnd, 2));
  engine.log.clear();
  ClickAt(Cell(wnd, 2));
  ASSERT_NE(LastDrawn("Skill Point : 2"), nullptr);
  const auto* total = LastDrawn(" / 3");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->x, 80 + 6 * 15);
  const auto* left = LastDrawn("2");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->colour, 0xFF0000u);
  EXPECT_EQ(left->x, 80 + 6 * 15 - 6);
  // kS3's planned level, centred under its icon, set apart from the server's.
  const auto raised = std::find_if(engine.log.rbegin(), engine.log.rend(), [&](const auto& call) {
    return call.text == "1" && call.x == L + 68 * 2 + 9 && call.y == T + 26;
  });
  ASSERT_NE(raised, engine.log.rend());
  EXPECT_EQ(raised->colour, 0xFF3C7Fu);

  // Nothing changed: only the character corner is drawn again.
  Frame(0, 0);
  engine.log.clear();
  Frame(0, 0);
  EXPECT_TRUE(engine.log.empty());
}

// A skill's icon is the item picture of its name, as the session names it
// (interface folder, "item\", the name, ".bmp"): drawn in place of the
// fall-back picture once it exists.
TEST_F(SkillTreeWindow, DrawsTheIconTheSessionNamesForASkill) {
  for (CSkillData& skill : SessionSkills().ExtraSkillLists()[0])
    if (skill.m_skillId == kLongName) skill.m_name = "longicon";
  WriteUiBitmap("item\\longicon.bmp", 24, 24, 0xFF3C78C8);
  UINewSkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Frame(0, 0);
  const int L = UINewSkillListWnd::kCellLeft, T = UINewSkillListWnd::kCellTop;
  EXPECT_EQ(wnd->m_surface->GetPixel(L + 68 + 5, T + 56 + 5), 0xFF3C78C8u);  // kLongName, learned: plain
}

TEST_F(SkillTreeWindow, TheCharacterInTheCornerStepsThroughItsMotionsEvery300Ms) {
  // Action 23 has three motions: a 4 x 4 frame in green, red, then blue.
  tools::SprFile spr;
  for (uint8_t index : {1, 2, 3})
    spr.paletteFrames.push_back(tools::SprPaletteFrame{4, 4, std::vector<uint8_t>(16, index)});
  spr.palette[4 + 1] = 255;
  spr.palette[8 + 0] = 255;
  spr.palette[12 + 2] = 255;
  tools::ActFile act;
  std::vector<tools::ActMotion> motions(3);
  for (int m = 0; m < 3; ++m) {
    tools::ActLayer layer;
    layer.sprIndex = m;
    motions[static_cast<size_t>(m)].layers.push_back(layer);
  }
  act.actions.assign(24, motions);
  const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr), actBytes = tools::WriteAct(act);
  testsupport::WriteHostFile(dir.File("data/sprite/body.spr"), std::string(sprBytes.begin(), sprBytes.end()));
  testsupport::WriteHostFile(dir.File("data/sprite/body.act"), std::string(actBytes.begin(), actBytes.end()));
  static BodyOnlyBuilder builder;
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return &builder; });

  UINewSkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  struct Step {
    uint32_t advance;
    uint32_t colour;
  };
  // Motion = (elapsed / 300) / 3 motions; at 3 the clock starts again.
  for (const Step step : {Step{0, 0x00FF00}, Step{899, 0x00FF00}, Step{1, 0xFF0000}, Step{900, 0x0000FF},
                          Step{900, 0x00FF00}, Step{899, 0x00FF00}, Step{1, 0xFF0000}}) {
    clock->Advance(step.advance);
    Frame(0, 0);
    EXPECT_EQ(wnd->m_surface->GetPixel(48, wnd->m_h - 25) & 0xFFFFFF, step.colour) << step.advance;
  }
  SetSpritePathBuilderSource(nullptr);
}

TEST_F(SkillTreeWindow, TheCharacterInTheCornerIsDrawnInItsLayersColour) {
  // A white 4 x 4 frame; the layer's colour decides what shows.
  struct Case {
    uint8_t rgba[4];
    uint32_t shown;
  };
  const Case cases[] = {{{255, 255, 255, 255}, 0xFFFFFF}, {{0, 255, 0, 255}, 0x00FF00}, {{255, 0, 0, 255}, 0xFF0000}};
  static BodyOnlyBuilder builder;
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return &builder; });
  for (const Case& c : cases) {
    tools::SprFile spr;
    spr.paletteFrames.push_back(tools::SprPaletteFrame{4, 4, std::vector<uint8_t>(16, 1)});
    spr.palette[4 + 0] = spr.palette[4 + 1] = spr.palette[4 + 2] = 255;
    tools::ActFile act;
    tools::ActLayer layer;
    layer.sprIndex = 0;
    std::copy(std::begin(c.rgba), std::end(c.rgba), layer.rgba);
    std::vector<tools::ActMotion> motions(1);
    motions[0].layers.push_back(layer);
    act.actions.assign(24, motions);
    const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr), actBytes = tools::WriteAct(act);
    testsupport::WriteHostFile(dir.File("data/sprite/body.spr"), std::string(sprBytes.begin(), sprBytes.end()));
    testsupport::WriteHostFile(dir.File("data/sprite/body.act"), std::string(actBytes.begin(), actBytes.end()));
    CResMgr::GetInstance()->UnloadAll();
    UINewSkillListWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    Frame(0, 0);
    EXPECT_EQ(wnd->m_surface->GetPixel(48, wnd->m_h - 25) & 0xFFFFFF, c.shown) << std::hex << c.shown;
    WindowMgr().DeleteWindow(kWndSkillList);
    Frame(0, 0);
  }
  SetSpritePathBuilderSource(nullptr);
}

// The figure stands on its line: each frame is placed by its offset from the
// figure's foot point (48, height - 25), the offset being where the frame's
// top-left corner goes, so a frame stored centred 5 pixels above the foot
// point ends just above that line and is not pushed left or up by half its
// size (which cut a wide figure at the window's left edge).
TEST_F(SkillTreeWindow, TheCharacterInTheCornerStandsOnItsFootPoint) {
  tools::SprFile spr;
  spr.paletteFrames.push_back(tools::SprPaletteFrame{6, 10, std::vector<uint8_t>(60, 1)});
  spr.palette[4 + 1] = 255;  // green
  tools::ActFile act;
  tools::ActLayer layer;
  layer.sprIndex = 0;
  layer.y = -5;
  layer.width = 6;
  layer.height = 10;
  std::vector<tools::ActMotion> motions(1);
  motions[0].layers.push_back(layer);
  act.actions.assign(24, motions);
  const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr), actBytes = tools::WriteAct(act);
  testsupport::WriteHostFile(dir.File("data/sprite/body.spr"), std::string(sprBytes.begin(), sprBytes.end()));
  testsupport::WriteHostFile(dir.File("data/sprite/body.act"), std::string(actBytes.begin(), actBytes.end()));
  static BodyOnlyBuilder builder;
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return &builder; });

  UINewSkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Frame(0, 0);
  const int footY = wnd->m_h - 25;
  struct Case {
    int x, y;
    bool green;
  };
  // The frame covers x 45..50 and y footY - 10 .. footY - 1.
  for (const Case c : {Case{45, footY - 1, true}, Case{50, footY - 10, true}, Case{44, footY - 1, false},
                       Case{51, footY - 10, false}, Case{48, footY, false}, Case{48, footY - 11, false}}) {
    const bool green = (wnd->m_surface->GetPixel(c.x, c.y) & 0xFFFFFF) == 0x00FF00;
    EXPECT_EQ(green, c.green) << c.x << ", " << c.y;
  }
  SetSpritePathBuilderSource(nullptr);
}

TEST_F(SkillTreeWindow, DrawsListRowsWithCastingLevelsAndCosts) {
  SessionOptions().m_isSimpleSkillWnd = 1;
  SessionSkills().SetSkillUseLevel(kLevelUse, 3);
  UINewSkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgResize, 3, 280, 400);
  engine.log.clear();
  Frame(0, 0);
  // Row 4 (y0 = 158): kLevelUse, level 5 cast at 3.
  const auto* use = LastDrawn(" 3");
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->x, 149);
  EXPECT_EQ(use->y, 158 + 17);
  EXPECT_EQ(use->colour, 0x0000FFu);
  ASSERT_NE(LastDrawn("Sp : 30"), nullptr);  // the cost at the casting level
  EXPECT_EQ(LastDrawn("Sp : 30")->x, 212);
  EXPECT_EQ(LastDrawn("S12")->x, 112);
  EXPECT_EQ(LastDrawn("S12")->colour, 0x787878u);
  ASSERT_NE(LastDrawn("Skill Point : 3"), nullptr);
  EXPECT_EQ(LastDrawn("Skill Point : 3")->x, 30);
}

}  // namespace
}  // namespace wtest
