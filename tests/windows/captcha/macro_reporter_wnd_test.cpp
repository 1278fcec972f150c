// The bot report through the real window manager: suspects from the world
// (players only, once each), scrolling, the area range, removing a row, the
// report packets, the suspect's information window and what survives a close.
#include "windows/captcha/macro_reporter_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/world.h"
#include "platform/byte_reader.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/text_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/captcha/captcha_ids.h"
#include "windows/windows_fixture.h"
#include "world/game_actor.h"
#include "world/mode_names.h"

namespace wtest {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kPlayerJob = 4;
constexpr int kMonsterJob = 1002;

// A character standing on the map.
class Standing : public CGameActor {
 public:
  bool OnProcess() override { return true; }
};

class MacroReporterTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id)
      table += id == 2876 ? "report %d?#\r\n" : "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    game.m_world = &world;
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    game.m_world = nullptr;
    ClearMsgStringTable();
    WindowsTest::TearDown();
  }
  // An actor of the world with that id, job and name.
  void AddActor(int id, int job, const std::string& name) {
    auto* actor = new Standing();  // owned by the world
    actor->SetGid(id);
    actor->m_baseJob = job;
    world.AddGameObject(actor);
    world.AddActor(actor);
    game.NameCache().m_actorNames[id] = name;
  }
  UIMacroReporterWnd* Open() { return Make<UIMacroReporterWnd>(kWndMacroReporter); }
  static std::vector<int32_t> Rows(const UIMacroReporterWnd* wnd) {
    std::vector<int32_t> ids;
    for (const auto& row : wnd->m_rows) ids.push_back(row.actorId);
    return ids;
  }
  CWorld world;
};

TEST_F(MacroReporterTest, OnlyPlayersOfTheWorldBecomeSuspectsAndEachOnce) {
  AddActor(101, kPlayerJob, "Bram");
  AddActor(102, kMonsterJob, "Poring");
  UIMacroReporterWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  for (int id : {101, 101, 102, 999}) wnd->AddCandidate(id);
  ASSERT_EQ(wnd->m_suspects.size(), 1u);
  EXPECT_EQ(wnd->m_suspects[0].name, "Bram");
  EXPECT_EQ(wnd->m_suspects[0].job, kPlayerJob);
  EXPECT_EQ(Rows(wnd), (std::vector<int32_t>{101}));
  Frame(0, 0);
  EXPECT_TRUE(wnd->m_rows[0].name->m_show);
  EXPECT_EQ(wnd->m_okButton->m_disabled, 0);
}

TEST_F(MacroReporterTest, TwelveSuspectsScrollByTwoRowsAtMost) {
  for (int i = 0; i < 12; ++i) AddActor(200 + i, kPlayerJob, "P" + std::to_string(i));
  UIMacroReporterWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  for (int i = 0; i < 12; ++i) wnd->AddCandidate(200 + i);
  EXPECT_EQ(wnd->m_scrollBar->m_max, 2);
  wnd->SendMsg(wnd->m_scrollBar, kMsgPageDown);
  EXPECT_EQ(wnd->m_firstRow, 2);
  EXPECT_EQ(wnd->m_scrollBar->GetPos(), 2);
  wnd->SendMsg(wnd->m_scrollBar, kMsgPageUp);
  EXPECT_EQ(wnd->m_firstRow, 0);
  wnd->SendMsg(wnd->m_scrollBar, kMsgPageUp);
  EXPECT_EQ(wnd->m_firstRow, 0);
  wnd->SendMsg(wnd->m_scrollBar, kMsgScrollV, 1);
  Frame(0, 0);
  // Rows 1..10 show; the first and the last are hidden.
  EXPECT_FALSE(wnd->m_rows[0].name->m_show);
  EXPECT_TRUE(wnd->m_rows[1].name->m_show);
  EXPECT_TRUE(wnd->m_rows[10].name->m_show);
  EXPECT_FALSE(wnd->m_rows[11].name->m_show);
}

TEST_F(MacroReporterTest, TheAreaRangeTakesOneDigitUpToFive) {
  UIMacroReporterWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_rangeEdit->m_disabled, 1);
  wnd->SendMsg(wnd->m_modeButtons[1], kMsgButtonClick, kRadioBtnId, 1);
  EXPECT_EQ(wnd->PickMode(), 1);
  EXPECT_EQ(wnd->m_rangeEdit->m_disabled, 0);
  const struct {
    const char* typed;
    int range;
  } cases[] = {{"7", 5}, {"3", 3}, {"x", 3}, {"", 3}, {"0", 0}};
  for (const auto& c : cases) {
    wnd->m_rangeEdit->SetText(c.typed);
    wnd->SendMsg(wnd->m_rangeEdit, kMsgEnter);
    EXPECT_EQ(wnd->AreaRange(), c.range) << c.typed;
    EXPECT_EQ(std::string(wnd->m_rangeEdit->GetText()), std::to_string(c.range)) << c.typed;
  }
  wnd->SendAreaQuery(150, 260, 2);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (Bytes{0x6C, 0x0A, 150, 0, 4, 1, 2}));
}

TEST_F(MacroReporterTest, AClosedRowLeavesTheReportAndTheReportEmptiesTheList) {
  for (int id : {301, 302, 303}) AddActor(id, kPlayerJob, "N" + std::to_string(id));
  UIMacroReporterWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  for (int id : {301, 302, 303}) wnd->AddCandidate(id);
  Frame(0, 0);
  ClickOn(wnd->m_rows[1].close);
  EXPECT_EQ(Rows(wnd), (std::vector<int32_t>{301, 303}));
  Frame(0, 0);  // the pushed row's controls go now

  boxAnswer = kMsgBoxCancel;
  wnd->SendMsg(nullptr, kMsgButtonClick, UIMacroReporterWnd::kOkId);
  EXPECT_TRUE(packets.empty());
  EXPECT_EQ(wnd->m_suspects.size(), 2u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "report 2?");

  boxAnswer = kMsgBoxOk;
  wnd->SendMsg(nullptr, kMsgButtonClick, UIMacroReporterWnd::kOkId);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0], (Bytes{0x56, 0x0A, 0x2D, 0x01, 0, 0}));
  EXPECT_EQ(packets[1], (Bytes{0x56, 0x0A, 0x2F, 0x01, 0, 0}));
  EXPECT_TRUE(wnd->m_suspects.empty());
  EXPECT_TRUE(wnd->m_rows.empty());
  Frame(0, 0);
  EXPECT_EQ(wnd->m_okButton->m_disabled, 1);
}

TEST_F(MacroReporterTest, ANameClickTogglesTheInformationWindow) {
  AddActor(401, kPlayerJob, "Kestrel");
  UIMacroReporterWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->AddCandidate(401);
  Frame(0, 0);
  ClickOn(wnd->m_rows[0].name);
  auto* info = dynamic_cast<UIMacroUserInfoWnd*>(mgr->GetWindow(kWndMacroUserInfo));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_name, "Kestrel");
  EXPECT_EQ(info->m_x, wnd->m_x + 15);
  EXPECT_EQ(info->m_y, wnd->m_y + 78);
  ClickOn(wnd->m_rows[0].name);
  EXPECT_FALSE(IsOpen(kWndMacroUserInfo));
}

// A drag by the title bar moves the window without the frame's fade: while
// picking it stays see-through, otherwise opaque.
TEST_F(MacroReporterTest, DraggingKeepsThePickingTranslucency) {
  UIMacroReporterWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  for (const bool picking : {false, true}) {
    SCOPED_TRACE(picking);
    if (picking) ClickOn(wnd->m_pickBox);
    ASSERT_EQ(wnd->IsPicking(), picking);
    const int alpha = picking ? 128 : 255;
    EXPECT_EQ(wnd->m_alphaTarget, alpha);
    const int x = wnd->m_x + 60, y = wnd->m_y + 5;
    Frame(x, y, true);
    EXPECT_EQ(wnd->m_alphaTarget, alpha);
    Frame(x + 30, y + 20);
    Frame(x + 30, y + 20, false, true);
    EXPECT_NE(wnd->m_x, x - 60);  // it was dragged
    EXPECT_EQ(wnd->m_alphaTarget, alpha);
  }
}

TEST_F(MacroReporterTest, SuspectsAndPickingSurviveClosing) {
  AddActor(501, kPlayerJob, "Vell");
  UIMacroReporterWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->AddCandidate(501);
  ClickOn(wnd->m_pickBox);
  EXPECT_TRUE(wnd->IsPicking());
  mgr->DeleteWindow(kWndMacroReporter);
  Frame(0, 0);
  wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->IsPicking());
  EXPECT_EQ(wnd->m_pickBox->GetCheck(), 1);
  EXPECT_EQ(Rows(wnd), (std::vector<int32_t>{501}));
}

}  // namespace
}  // namespace wtest
