// The guild position page through the real window manager: the master's
// check boxes and edits collect changes that OK sends at once; everyone
// else only reads.

#include "windows/guild/guild_position_manage_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/guild_data.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/static_text.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/windows_fixture.h"

namespace {

CGuildPositionInfo Position(int id, const std::string& title, int pay) {
  CGuildPositionInfo p;
  p.m_positionId = id;
  p.m_rank = id + 1;
  p.m_positionName = title;
  p.m_payRate = pay;
  return p;
}

class GuildPositionPageTest : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    GetGuildWndInfo().Reset();
    g_guildData.Reset();
    g_guildData.m_masterName = "Alberta";
    g_guildData.m_menuFlags = 0x02;
    g_guildData.m_positions = {Position(0, "Master", 0), Position(1, "Knight", 10)};
  }
  void TearDown() override {
    g_guildData.Reset();
    GetGuildWndInfo().Reset();
    WindowsTest::TearDown();
  }
  UIGuildPositionManageWnd* Open() {
    GetGuildWndInfo().page = 2;
    mgr->MakeWindow(kWndGuild);
    auto* page = dynamic_cast<UIGuildPositionManageWnd*>(mgr->GetWindow(kWndGuildPositions));
    if (page) page->OnDraw();
    return page;
  }
  int CountRequests(int code) const {
    int n = 0;
    for (const wtest::Request& r : game.requests) n += r.message == code;
    return n;
  }
};

TEST_F(GuildPositionPageTest, TheMasterEditsAndSendsEveryChangedPositionOnce) {
  g_guildData.m_isMaster = 1;
  UIGuildPositionManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(g_guildData.m_positionsRequested, 1);
  EXPECT_LT(page->OkButton()->m_x, 0);
  ASSERT_NE(page->RightBox(1, 1), nullptr);
  EXPECT_EQ(std::string(page->TitleEdit(1)->GetText()), "Knight");

  // Ticking and un-ticking still sends the position.
  ClickOn(page->RightBox(1, 1));
  EXPECT_EQ(page->Positions()[1].m_canExpel, 1);
  page->OnDraw();
  ClickOn(page->RightBox(1, 1));
  EXPECT_EQ(page->Positions()[1].m_canExpel, 0);
  ASSERT_EQ(page->Pending().size(), 1u);
  EXPECT_EQ(page->OkButton()->m_x, page->m_w - 61);

  // A tax of 7, an empty tax and a long title on the master's row.
  page->TaxEdit(1)->SetText("7");
  page->SendMsg(page->TaxEdit(1), kMsgButtonClick, UIGuildPositionManageWnd::kTaxEditId);
  EXPECT_EQ(page->Pending().at(1).m_payRate, 7);
  page->TaxEdit(0)->SetText("");
  page->SendMsg(page->TaxEdit(0), kMsgButtonClick, UIGuildPositionManageWnd::kTaxEditId);
  page->TitleEdit(0)->SetText(std::string(30, 'T').c_str());
  page->SendMsg(page->TitleEdit(0), kMsgButtonClick, UIGuildPositionManageWnd::kTitleEditId);
  ASSERT_EQ(page->Pending().size(), 2u);
  EXPECT_EQ(page->Pending().at(0).m_payRate, 0);

  ClickOn(page->OkButton());
  EXPECT_EQ(CountRequests(104), 1);
  EXPECT_TRUE(page->Pending().empty());
  ASSERT_EQ(g_guildData.m_pendingPositionEdits.size(), 2u);
  const std::vector<uint8_t> packet = BuildPositionChangePacket(g_guildData.m_pendingPositionEdits);
  ASSERT_EQ(packet.size(), 84u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(packet.data() + 20)), std::string(23, 'T'));
  EXPECT_EQ(packet[44 + 12], 7);  // the second entry's pay rate
}

// A redraw of the page after a change takes the keyboard focus away,
// wherever it is; frames that change nothing leave it where it is.
TEST_F(GuildPositionPageTest, ARedrawAfterAChangeTakesTheKeyboardFocus) {
  RegisterStandIns({kWndMenu});
  g_guildData.m_isMaster = 1;
  UIGuildPositionManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  Frame(0, 0);
  UIWindow* other = mgr->MakeWindow(kWndMenu);
  ASSERT_NE(other, nullptr);
  auto* edit = new UIEditCtrl();
  edit->Create(100, 16);
  other->AddChild(edit);
  SetFocusWnd(edit);
  for (int i = 0; i < 3; ++i) Frame(0, 0);
  EXPECT_EQ(GetFocusWnd(), edit);
  page->SendMsg(nullptr, kMsgRefresh);
  EXPECT_EQ(GetFocusWnd(), nullptr);
}

// An edit being typed in reports its text when the focus leaves it (the
// page's redraw then takes the focus again): what was typed goes to the
// position of its row, also when scrolling took the focus and moved the rows.
TEST_F(GuildPositionPageTest, ScrollingWhileTypingKeepsTheTextOnItsPosition) {
  g_guildData.m_isMaster = 1;
  g_guildData.m_positions.clear();
  for (int id = 0; id < 14; ++id) g_guildData.m_positions.push_back(Position(id, "P" + std::to_string(id), 0));
  UIGuildPositionManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  struct Case {
    const char* what;
    int message;
    intptr_t a;
  };
  const Case cases[] = {{"the focus moves away", -1, 0},
                        {"the wheel", 0, 0},
                        {"a page down", kMsgPageDown, 0},
                        {"a move", kMsgScrollV, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page->SendMsg(nullptr, kMsgRefresh);
    page->SendMsg(nullptr, kMsgScrollV, -20);
    page->OnDraw();
    UIEditCtrlVarId* title = page->TitleEdit(0);
    title->SetText("Captain");
    SetFocusWnd(title);
    if (c.message < 0) {
      SetFocusWnd(nullptr);
    } else if (c.message == 0) {
      page->OnWheel(-120);
    } else {
      page->SendMsg(nullptr, c.message, c.a);
    }
    EXPECT_EQ(page->Scroll().Pos() > 0, c.message >= 0);
    EXPECT_EQ(GetFocusWnd(), nullptr);
    ASSERT_EQ(page->Pending().count(0), 1u);
    EXPECT_EQ(page->Pending().at(0).m_positionName, "Captain");
    EXPECT_EQ(page->Pending().size(), 1u);
    // The position scrolled into the row keeps its title.
    const size_t shown = static_cast<size_t>(page->Scroll().Pos());
    if (shown > 0) {
      EXPECT_EQ(page->Positions()[shown].m_positionName, "P" + std::to_string(shown));
    }
    page->SendMsg(nullptr, kMsgButtonClick, UIGuildPositionManageWnd::kOkButtonId);  // sent: nothing pending
  }
}

TEST_F(GuildPositionPageTest, OthersOnlyReadAndFewPositionsDoNotScroll) {
  UIGuildPositionManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->RightBox(0, 0), nullptr);
  EXPECT_EQ(page->TitleEdit(0), nullptr);
  page->SendMsg(nullptr, kMsgButtonClick, UIGuildPositionManageWnd::kCheckId, 1);
  EXPECT_TRUE(page->Pending().empty());
  EXPECT_LT(page->OkButton()->m_x, 0);
  EXPECT_FALSE(page->IsScrollable());
  int x = 100, y = 65 + 19 + 5;
  page->LocalToScreen(&x, &y);
  Click(x, y);
  EXPECT_EQ(page->Selected(), 1);

  for (int id = 2; id < 12; ++id) g_guildData.m_positions.push_back(Position(id, "P", 0));
  page->SendMsg(nullptr, kMsgRefresh);
  EXPECT_TRUE(page->IsScrollable());
  Frame(x, y, false, false, false, false, -120);
  EXPECT_EQ(page->ScrollPos(), 1);
}

// Only a click on the list changes the selection: the title bar (which
// drags the window) and the column header keep the selected row, and a
// click on the list below the last position selects none.
TEST_F(GuildPositionPageTest, OnlyAClickOnTheListChangesTheSelection) {
  UIGuildPositionManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  auto clickPage = [&](int x, int y) {
    page->LocalToScreen(&x, &y);
    Click(x, y);
  };
  clickPage(100, 65 + 19 + 5);
  ASSERT_EQ(page->Selected(), 1);
  struct Case {
    const char* what;
    int x, y;
    int selected;
  };
  const Case cases[] = {{"the title bar", 60, 6, 1},
                        {"the column header", 100, 50, 1},
                        {"left of the list", 2, 70, 1},
                        {"the first row", 100, 70, 0},
                        {"the list below the last position", 100, 65 + 19 * 5, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clickPage(c.x, c.y);
    EXPECT_EQ(page->Selected(), c.selected);
  }
}

// Everyone else reads each title and tax in a label as wide as the master's
// edit: a long title is cut at its column instead of running over the rights.
TEST_F(GuildPositionPageTest, OthersReadTitlesAndTaxesCutToTheirColumns) {
  g_guildData.m_positions.back().m_positionName = std::string(23, 'W');
  UIGuildPositionManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  engine.log.clear();
  Frame(0, 0);
  struct Case {
    std::string text;
    int width;  // the column the text is cut to
  };
  const Case cases[] = {{std::string(23, 'W'), 96}, {"Master", 96}, {"10 %", 26}, {"0 %", 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const testsupport::FakeTextEngine::DrawCall* drawn = FindDrawn(c.text);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->surfaceWidth, c.width);
    EXPECT_EQ(drawn->x, 0);
  }
  // The labels stand in the rows the master's edits take.
  EXPECT_EQ(page->TitleText(1)->m_x, 59);
  EXPECT_EQ(page->TitleText(1)->m_y, 68 + 19 - 2);
  EXPECT_EQ(page->TaxText(1)->m_x, 343);
}

// Everyone else sees each right as the ticked or unticked box picture.
TEST_F(GuildPositionPageTest, OthersSeeTheRightsAsBoxPictures) {
  WriteUiBitmap("checkbox_1.bmp", 11, 11, 0xFF00AA00);
  WriteUiBitmap("checkbox_0.bmp", 11, 11, 0xFF0000AA);
  g_guildData.m_positions.back().m_canInvite = 1;
  g_guildData.m_positions.back().m_extraRight = 1;
  UIGuildPositionManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->m_surface, nullptr);
  const int y = 68 + 19 + 5;  // inside the second position's row
  struct Case {
    int x;
    uint32_t colour;
  };
  for (const Case& c : {Case{160 + 5, 0x00AA00u}, Case{221 + 5, 0x0000AAu}, Case{282 + 5, 0x00AA00u}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(page->m_surface->GetPixel(c.x, y) & 0xFFFFFFu, c.colour);
  }
}

}  // namespace
