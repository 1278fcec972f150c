// The companions' skill lists (windows 114 and 126) through the window
// manager: which of the session's skills get a row, the stepped sizes of the
// resize grip, the casting-level arrows and how the chosen level is drawn,
// using a skill from the Use button or a double click, the level-up buttons
// with their skill points and the one-skill-per-refresh rule, the right-click
// menu at the screen's edge, and rows the tables know nothing about.
#include "windows/skill/companion_skill_list_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/session_companions.h"
#include "session/session_lua_helper.h"
#include "session/session_scripts.h"
#include "session/session_skills.h"
#include "ui/controls/bitmap_button.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/menu_wnd.h"
#include "windows/windows_fixture.h"
#include "world/mode_drag.h"

namespace wtest {
namespace {

constexpr int kCastable = 8001;   // its casting level may be chosen (Lua)
constexpr int kPlain = 8002;      // learned, fixed casting level
constexpr int kPassive = 8003;    // learned, target type 0
constexpr int kLearnable = 8004;  // not learned yet, may be raised
constexpr int kHidden = 8005;     // not learned, may not be raised: no row
constexpr int kNoCost = 8006;     // learned, no SP cost

CSkillData Skill(int id, int level, int sp, int targetType = 4, int upgradable = 1) {
  CSkillData s(id);
  s.m_valid = 1;
  s.m_level = level;
  s.m_spCost = sp;
  s.m_targetType = targetType;
  s.m_upgradable = upgradable;
  s.m_name = "noicon";
  return s;
}

class CompanionSkillList : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ResetSkillListBlink();
    ASSERT_TRUE(GiveSessionLua(SessionScripts(), R"(
      function IsLevelUseSkill(id) return id == 8001 end
      function GetSkillName(id)
        if id >= 8000 and id < 8100 then return "H" .. id end
        return nil
      end
      function GetSkillIdName(id) return "sk" .. id end
      function GetLevelUseSpAmount(id, level) return level * 10 end)"));
    std::string table;
    for (int i = 0; i <= 1300; ++i) {
      table += i == 937    ? "Homunculus Skills"
               : i == 1262 ? "Mercenary Skills"
               : i == 284  ? "Skill Point : %d"
               : i == 286  ? "Passive"
               : i == 322  ? "Show Skill"
                           : "x";
      table += "#\n";
    }
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    SessionSkills().HomunSkillList() = {Skill(kCastable, 10, 7), Skill(kPlain, 3, 12),       Skill(kPassive, 2, 0, 0),
                                        Skill(kLearnable, 0, 0), Skill(kHidden, 0, 0, 4, 0), Skill(kNoCost, 1, 0)};
    SetPoints(2);
  }
  void TearDown() override {
    ResetSkillListBlink();
    ClearMsgStringTable();
    WindowsTest::TearDown();
  }
  static void SetPoints(int points) { SessionCompanions().HomunWord(CSessionCompanions::kHomunSkillPoints) = points; }
  UISkillListWnd* Open(int id = kWndHomunSkillList) {
    auto* wnd = Make<UISkillListWnd>(id);
    if (wnd) wnd->Move(100, 100);
    return wnd;
  }
  // Screen point of a row's name (the row counted from the first shown).
  static std::pair<int, int> RowPoint(UISkillListWnd* wnd, int row, int x = 150) {
    int sx = x, sy = UISkillListWnd::kRowTop + UISkillListWnd::kRowHeight * row + 10;
    wnd->LocalToScreen(&sx, &sy);
    return {sx, sy};
  }
  void ClickRow(UISkillListWnd* wnd, int row) {
    const auto [x, y] = RowPoint(wnd, row);
    Click(x, y);
  }
  void DoubleClickRow(UISkillListWnd* wnd, int row) {
    ClickRow(wnd, row);
    const auto [x, y] = RowPoint(wnd, row);
    UIMouseInput in;
    in.x = x;
    in.y = y;
    in.lDblClk = true;
    mgr->OnProcess(in);
  }
  std::vector<Request> Uses() const {
    std::vector<Request> out;
    for (const Request& r : game.requests)
      if (r.message == kReqUseListSkill) out.push_back(r);
    return out;
  }
  std::vector<intptr_t> Raises() const {
    std::vector<intptr_t> out;
    for (const Request& r : game.requests)
      if (r.message == kReqGuildSkillUp) out.push_back(r.a);
    return out;
  }
  static int UsedSkill(const Request& r) { return reinterpret_cast<const CSkillData*>(r.a)->m_skillId; }
  const testsupport::FakeTextEngine::DrawCall* LastDrawn(const std::string& text) const {
    const testsupport::FakeTextEngine::DrawCall* found = nullptr;
    for (const auto& call : engine.log)
      if (call.text == text) found = &call;
    return found;
  }
  static bool OnWindow(const UIWindow* control) { return control->m_x >= 0; }
};

TEST_F(CompanionSkillList, EachKindListsItsLearnedAndLearnableSkillsUnderItsTitle) {
  SessionSkills().MercSkillList() = {Skill(8201, 1, 5), Skill(8202, 0, 0, 4, 0)};
  UISkillListWnd* homun = Open();
  UISkillListWnd* merc = Open(kWndMercSkillList);
  ASSERT_NE(homun, nullptr);
  ASSERT_NE(merc, nullptr);
  EXPECT_EQ(homun->Kind(), UISkillListWnd::kHomun);
  EXPECT_EQ(merc->Kind(), UISkillListWnd::kMerc);
  std::vector<int> ids;
  for (const CSkillData& s : homun->Skills()) ids.push_back(s.m_skillId);
  EXPECT_EQ(ids, (std::vector<int>{kCastable, kPlain, kPassive, kLearnable, kNoCost}));
  ASSERT_EQ(merc->Skills().size(), 1u);

  // The saved rectangle's default (280 x 240) steps down to the rows' grid.
  EXPECT_EQ(homun->m_w, 280);
  EXPECT_EQ(homun->m_h, 216);
  EXPECT_EQ(homun->Rows(), 5);

  engine.log.clear();
  Frame(0, 0);
  ASSERT_NE(LastDrawn("Homunculus Skills"), nullptr);
  ASSERT_NE(LastDrawn("Mercenary Skills"), nullptr);
  ASSERT_NE(LastDrawn("Skill Point : 2"), nullptr);
  ASSERT_NE(LastDrawn("Skill Point : 0"), nullptr);  // the mercenary has none

  // Each Close button closes its own window.
  merc->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kCloseId);
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndMercSkillList));
  EXPECT_TRUE(IsOpen(kWndHomunSkillList));
}

TEST_F(CompanionSkillList, TheGripStepsTheHeightByRowsAndTheWidthByColumns) {
  UISkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const struct {
    int wantW, wantH;
    int w, h, rows;
  } kCases[] = {{280, 300, 280, 280, 7}, {280, 130, 280, 120, 2}, {280, 10, 280, 120, 2}, {280, 250, 280, 248, 6},
                {200, 200, 248, 184, 4}, {300, 200, 280, 184, 4}, {900, 200, 312, 184, 4}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.wantW << " x " << c.wantH);
    wnd->SendMsg(nullptr, kMsgResize, 3, c.wantW, c.wantH);
    EXPECT_EQ(wnd->m_w, c.w);
    EXPECT_EQ(wnd->m_h, c.h);
    EXPECT_EQ(wnd->Rows(), c.rows);
    EXPECT_EQ(wnd->UseButton()->m_x, c.w - 107);
    EXPECT_EQ(wnd->CloseButton()->m_y, c.h - 24);
  }
  // Two rows for five skills: the list scrolls, and the wheel moves it.
  wnd->SendMsg(nullptr, kMsgResize, 3, 280, 120);
  EXPECT_TRUE(wnd->CanScroll());
  EXPECT_EQ(wnd->SendMsg(nullptr, kMsgScrollV, 10), 3);
  EXPECT_EQ(wnd->FirstRow(), 3);
  wnd->OnWheel(120);
  EXPECT_EQ(wnd->FirstRow(), 2);
}

TEST_F(CompanionSkillList, CastingLevelArrowsStayWithinOneAndTheLearnedLevel) {
  SessionSkills().SetHomunSkillUseLevel(kCastable, 40);  // above the learned 10: the refresh takes 10
  UISkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(SessionSkills().GetHomunSkillUseLevel(kCastable), 10);
  // Arrows only on the row of the castable skill.
  EXPECT_TRUE(OnWindow(wnd->LowerArrow(0)));
  EXPECT_TRUE(OnWindow(wnd->RaiseArrow(0)));
  EXPECT_FALSE(OnWindow(wnd->LowerArrow(1)));

  engine.log.clear();
  Frame(0, 0);
  ASSERT_NE(LastDrawn("10"), nullptr);
  EXPECT_EQ(LastDrawn("10")->colour, 0x000000u);
  EXPECT_EQ(LastDrawn("10")->x, 149);
  ASSERT_NE(LastDrawn("Sp : 100"), nullptr);

  for (int i = 0; i < 5; ++i) wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kFirstLowerId);
  EXPECT_EQ(SessionSkills().GetHomunSkillUseLevel(kCastable), 5);
  engine.log.clear();
  Frame(0, 0);
  const auto* five = LastDrawn(" 5");
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->colour, 0x0000FFu);  // another level than the learned one: red
  EXPECT_EQ(five->y, UISkillListWnd::kRowTop + 17);
  ASSERT_NE(LastDrawn("/ 10"), nullptr);
  ASSERT_NE(LastDrawn("Sp : 50"), nullptr);  // the cost at the chosen level

  for (int i = 0; i < 9; ++i) wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kFirstLowerId);
  EXPECT_EQ(SessionSkills().GetHomunSkillUseLevel(kCastable), 1);
  for (int i = 0; i < 12; ++i) wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kFirstRaiseId);
  EXPECT_EQ(SessionSkills().GetHomunSkillUseLevel(kCastable), 10);
}

TEST_F(CompanionSkillList, UseAndDoubleClickSendTheChosenLevelOnlyForLearnedSkillsWithACost) {
  SessionSkills().SetHomunSkillUseLevel(kCastable, 4);
  UISkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kUseId);  // nothing selected
  EXPECT_TRUE(Uses().empty());

  DoubleClickRow(wnd, 0);
  ASSERT_EQ(Uses().size(), 1u);
  EXPECT_EQ(UsedSkill(Uses()[0]), kCastable);
  EXPECT_EQ(Uses()[0].b, 4);

  ClickRow(wnd, 1);
  EXPECT_EQ(wnd->Selected(), 1);
  wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kUseId);
  ASSERT_EQ(Uses().size(), 2u);
  EXPECT_EQ(UsedSkill(Uses()[1]), kPlain);

  // Passive (no cost), not learned and learned without a cost: never used here.
  for (int row : {2, 3, 4}) {
    SCOPED_TRACE(row);
    DoubleClickRow(wnd, row);
    wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kUseId);
    EXPECT_EQ(Uses().size(), 2u);
  }
  // A press left of the rows or in the title selects nothing.
  const auto [x, y] = RowPoint(wnd, 0, 20);
  Click(x, y);
  EXPECT_EQ(wnd->Selected(), -1);
}

TEST_F(CompanionSkillList, TheIconOfALearnedSkillStartsASkillDrag) {
  SessionSkills().SetHomunSkillUseLevel(kCastable, 6);
  UISkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const auto icon = RowPoint(wnd, 0, 50);
  Frame(icon.first, icon.second);
  Frame(icon.first, icon.second, true);
  ASSERT_TRUE(game.Drag().m_drag.isSkill);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 8);
  EXPECT_EQ(game.Drag().m_drag.indexOrSkillId, kCastable);
  EXPECT_EQ(game.Drag().m_drag.skillLevel, 6);
  Frame(icon.first, icon.second, false, true);
  // The passive skill and the one not learned stay.
  for (int row : {2, 3}) {
    game.Drag().m_drag = DragState{};
    const auto at = RowPoint(wnd, row, 50);
    Frame(at.first, at.second);
    Frame(at.first, at.second, true);
    Frame(at.first, at.second, false, true);
    EXPECT_FALSE(game.Drag().m_drag.isSkill) << row;
  }
}

TEST_F(CompanionSkillList, LevelUpNeedsPointsAndRaisesOneSkillUntilTheListIsRead) {
  UISkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(OnWindow(wnd->LevelUpButton(0)));
  wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kFirstLevelUpId + 1);
  EXPECT_EQ(Raises(), (std::vector<intptr_t>{kPlain}));

  // The server's new list has another number of skills: the title blinks,
  // and until it stops only the skill raised last may be raised again.
  SessionSkills().HomunSkillList().push_back(Skill(8007, 1, 3));
  wnd->SendMsg(nullptr, kMsgReread);
  ASSERT_TRUE(IsSkillListBlinking());
  wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kFirstLevelUpId + 0);
  wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kFirstLevelUpId + 1);
  EXPECT_EQ(Raises(), (std::vector<intptr_t>{kPlain, kPlain}));
  clock->Advance(1001);
  Frame(0, 0);
  wnd->OnMouseHover(150, 30);
  EXPECT_FALSE(IsSkillListBlinking());
  wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kFirstLevelUpId + 0);
  EXPECT_EQ(Raises(), (std::vector<intptr_t>{kPlain, kPlain, kCastable}));

  // Without points the buttons leave the rows and a click raises nothing.
  SetPoints(0);
  wnd->SendMsg(nullptr, kMsgReread);
  EXPECT_FALSE(OnWindow(wnd->LevelUpButton(0)));
  wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kFirstLevelUpId + 0);
  EXPECT_EQ(Raises().size(), 3u);
}

TEST_F(CompanionSkillList, TheMenuNearTheRightEdgeOpensFlushWithItAndShowsTheDescription) {
  RegisterStandIns({kWndSkillDesc});
  UISkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->Move(mgr->GetScreenWidth() - wnd->m_w, 100);
  const auto [x, y] = RowPoint(wnd, 1, wnd->m_w - 20);
  Frame(x, y, false, false, true);
  Frame(x, y, false, false, false, true);
  auto* menu = dynamic_cast<UIMenuWnd*>(mgr->GetWindow(kWndMenu));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Rows().size(), 2u);  // the description entry alone (its text twice)
  EXPECT_EQ(menu->m_x + menu->m_w, mgr->GetScreenWidth());
  EXPECT_EQ(menu->m_y, y + 1);
  EXPECT_EQ(wnd->Selected(), 1);

  wnd->SendMsg(menu, kMsgMenuChoice, 0);
  auto* box = dynamic_cast<ctest::Host*>(mgr->GetWindow(kWndSkillDesc));
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(box->msgs.empty());
  EXPECT_EQ(box->msgs.back().message, kMsgShowSkill);
  EXPECT_EQ(box->msgs.back().a, kPlain);

  // Below the rows nothing is selected and no menu opens.
  mgr->DeleteWindow(kWndMenu);
  Frame(0, 0);
  const auto below = RowPoint(wnd, 5);
  Frame(below.first, below.second, false, false, true);
  Frame(below.first, below.second, false, false, false, true);
  Frame(0, 0);
  EXPECT_EQ(wnd->Selected(), -1);
  EXPECT_FALSE(IsOpen(kWndMenu));
}

TEST_F(CompanionSkillList, RowsTheTablesDoNotKnowAreDrawnWithTheirFallbacks) {
  // An unknown id, a level above what the skill may reach, a negative cost.
  SessionSkills().HomunSkillList() = {Skill(9999, 3, 5), Skill(kCastable, 400, 7), Skill(kPlain, 2, -3)};
  UISkillListWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->Skills().size(), 3u);
  engine.log.clear();
  Frame(0, 0);
  ASSERT_NE(LastDrawn("Unknown-Skill"), nullptr);
  ASSERT_NE(LastDrawn("/ 400"), nullptr);
  ASSERT_NE(LastDrawn("Sp : -3"), nullptr);
  // The arrows still stop at the learned level.
  for (int i = 0; i < 3; ++i) wnd->SendMsg(nullptr, kMsgButtonClick, UISkillListWnd::kFirstRaiseId + 1);
  EXPECT_EQ(SessionSkills().GetHomunSkillUseLevel(kCastable), 400);
  // Buttons of rows that are not there do nothing.
  for (int id : {UISkillListWnd::kFirstLevelUpId + 6, UISkillListWnd::kFirstLowerId + 6})
    wnd->SendMsg(nullptr, kMsgButtonClick, id);
  EXPECT_TRUE(Raises().empty());
}

}  // namespace
}  // namespace wtest
