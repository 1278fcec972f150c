// The chat-tab filter window (132): its rows and scrolling, a click that
// changes the tab's record at once (routing and the saved layout see it),
// "all on", and how the chat window's and the detached windows' option
// buttons open, refresh and close it.
#include "windows/chat/battle_msg_option_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/session_option_switches.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/chat/sub_chat_wnds.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

class ChatFilterWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    SubChatTab all;
    all.name = "All";
    all.options.fill(true);
    SubChatTab battle;
    battle.name = "Battle";
    battle.options[14] = true;
    GetChatTabs().attached = {{0, all}, {1, battle}};
    SubChatTab trade;
    trade.name = "Trade";
    trade.options[4] = true;
    GetChatTabs().detached = {{0, trade}};
    SessionOptions().m_bCanSetChatMode = 0;
    SessionOptions().m_canDragWnd = 1;
    SetChatInputActive(false);
    chat = Make<UINewChatWnd>(kWndChat);
    Frame(790, 10);
  }
  UIBattleMsgOptionWnd* Filter() const {
    return dynamic_cast<UIBattleMsgOptionWnd*>(mgr->GetWindow(kWndBattleMsgOption));
  }
  void Line(const char* text, uint32_t colour, int kind) {
    chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(text), colour, kind, 0);
  }
  UINewChatWnd* chat = nullptr;
};

TEST_F(ChatFilterWindow, RowsScrollRangeAndWheel) {
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kOptionsId);
  UIBattleMsgOptionWnd* filter = Filter();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(std::make_pair(filter->m_w, filter->m_h), std::make_pair(280, 200));
  EXPECT_EQ(filter->m_visibleRows, 8);
  EXPECT_EQ(filter->CountedRows(), 23);
  EXPECT_TRUE(filter->m_scrolling);
  EXPECT_EQ(filter->m_scrollBar->m_max, 15);
  EXPECT_EQ(filter->m_title, "All" + std::string(GetMsgStr(1777)));
  EXPECT_EQ(filter->m_labels.front(), GetMsgStr(1291));
  EXPECT_EQ(filter->m_labels.back(), GetMsgStr(2980));
  // Rows under the title strip, 20 pixels each, none past the visible ones.
  struct Case {
    int x, y, row;
  };
  const Case rows[] = {{30, 16, -1}, {30, 17, 0}, {30, 36, 0}, {30, 37, 1}, {30, 176, 7}, {30, 177, -1}, {-1, 40, -1}};
  for (const Case& c : rows) EXPECT_EQ(filter->RowAt(c.x, c.y), c.row) << c.y;
  // The wheel moves three rows; the range holds the list's end.
  filter->OnWheel(-120);
  EXPECT_EQ(filter->m_firstRow, 3);
  EXPECT_EQ(filter->RowAt(30, 17), 3);
  for (int i = 0; i < 10; ++i) filter->OnWheel(-120);
  EXPECT_EQ(filter->m_firstRow, 15);
  EXPECT_EQ(filter->m_scrollBar->GetPos(), 15);
  EXPECT_EQ(filter->RowAt(30, 17 + 7 * 20), -1);  // the counted row past the last label
  EXPECT_EQ(filter->SendMsg(nullptr, kMsgPageUp), -7);
  filter->OnWheel(120);
  EXPECT_EQ(filter->m_firstRow, 5);
}

TEST_F(ChatFilterWindow, AClickOnARowChangesTheTabAtOnceAndAllOnClearsEveryFlag) {
  chat->SendMsg(nullptr, kMsgTabChanged, 1);
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kOptionsId);
  UIBattleMsgOptionWnd* filter = Filter();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->GetKey(), 1);
  // Option 5 (kind 4) is row 4.
  Click(filter->m_x + 60, filter->m_y + 22 + 4 * 20 + 5);
  EXPECT_TRUE(GetChatTabs().attached.at(1).options[4]);
  EXPECT_NE(BuildChatLayoutText(GetChatTabs(), true)
                .find("ChatSubWnd_2 = {\r\n\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = "
                      "0,\r\n\tHeight = 0,\r\n\tTabState = \"On\",\r\n\tTabName = "
                      "\"Battle\",\r\n\toption1 = 0,\r\n\toption2 = 0,\r\n\toption3 "
                      "= 0,\r\n\toption4 = 0,\r\n\toption5 = 1,"),
            std::string::npos);
  Line("Vendor : selling", 0xFFFFFF, 4);
  EXPECT_EQ(chat->m_boxes[1]->m_historyTexts.back(), "Vendor : selling");

  // Setting the last cleared flag checks "all on"; clearing any unchecks it.
  for (int option = 0; option < UIBattleMsgOptionWnd::kOptionCount; ++option) {
    if (!filter->m_flags[static_cast<size_t>(option)]) {
      filter->m_firstRow = std::min(option, 15);
      filter->OnLBtnDown(60, 22 + (option - filter->m_firstRow) * 20);
    }
  }
  EXPECT_TRUE(filter->m_allOn);
  EXPECT_EQ(filter->m_allOnBox->GetCheck(), 1);
  ClickOn(filter->m_allOnBox);  // off
  EXPECT_EQ(filter->m_allOnBox->GetCheck(), 0);
  EXPECT_EQ(GetChatTabs().attached.at(1).options, (std::array<bool, 22>{}));
  chat->m_boxes[1]->m_historyTexts.clear();
  Line("a party line", 0xFFFFFF, 1);
  Line("for every tab", 0xFFFFFF, 22);
  Line("red system line", 0x0000FF, 0);
  Line("nearly red", 0x0000FE, 0);
  EXPECT_EQ(chat->m_boxes[1]->m_historyTexts, (std::vector<std::string>{"for every tab", "red system line"}));
}

TEST_F(ChatFilterWindow, TheOptionsButtonTogglesAndTheWindowFollowsTheTabs) {
  ClickOn(chat->m_optionsButton);
  ASSERT_NE(Filter(), nullptr);
  EXPECT_EQ(Filter()->GetKey(), 0);
  ClickOn(chat->m_optionsButton);
  Frame(790, 10);
  EXPECT_EQ(Filter(), nullptr);

  // Open for tab 1; a change of tab refreshes it to the current tab.
  chat->SendMsg(nullptr, kMsgTabChanged, 1);
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kOptionsId);
  chat->SendMsg(nullptr, kMsgTabChanged, 0);
  ASSERT_NE(Filter(), nullptr);
  EXPECT_EQ(Filter()->GetKey(), 0);
  EXPECT_EQ(Filter()->m_title, "All" + std::string(GetMsgStr(1777)));

  // A detached window's button shows its tab (from the detached list).
  UISubChatHisWnd* sub = dynamic_cast<UISubChatHisWnd*>(mgr->GetSubChatWnd(0));
  ASSERT_NE(sub, nullptr);
  sub->SendMsg(nullptr, kMsgButtonClick, UISubChatHisWnd::kOptionsId);
  EXPECT_FALSE(Filter()->IsDocked());
  EXPECT_EQ(Filter()->m_title, "Trade" + std::string(GetMsgStr(1777)));
  EXPECT_TRUE(Filter()->m_flags[4]);
  // Deleting a docked tab (mode 1) leaves a window showing a detached tab alone.
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kRemoveTabId);
  ASSERT_NE(Filter(), nullptr);
  EXPECT_FALSE(Filter()->IsDocked());

  // ... and closes one that showed the tab that becomes current.
  SubChatTab extra;
  extra.name = "Extra";
  GetChatTabs().attached.emplace(1, extra);
  mgr->DeleteWindow(kWndChat);
  mgr->DeleteWindow(kWndBattleMsgOption);
  Frame(790, 10);
  chat = Make<UINewChatWnd>(kWndChat);
  Frame(790, 10);
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kOptionsId);    // tab 0
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kRemoveTabId);  // the former tab 1 becomes tab 0
  Frame(790, 10);
  EXPECT_EQ(Filter(), nullptr);
}

}  // namespace
}  // namespace wtest
