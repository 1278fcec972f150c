// The detached chat-tab windows through the window manager: where they are
// made, their snapped size, the title and its rename, closing, dragging a tab
// out of the chat window's strip and dropping it back, the lines they get,
// and the minimised tab bar that follows the chat window.
#include "windows/chat/sub_chat_wnds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/session_option_switches.h"
#include "support/ui_fakes.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/resizer.h"
#include "ui/controls/tab_control.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

SubChatTab Tab(const std::string& name, std::initializer_list<int> kinds, int x = 0, int y = 0, int w = 0, int h = 0) {
  SubChatTab tab;
  tab.name = name;
  for (const int kind : kinds) tab.options[static_cast<size_t>(kind)] = true;
  tab.x = x;
  tab.y = y;
  tab.width = w;
  tab.height = h;
  return tab;
}

class DetachedChatTabs : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    GetChatTabs().attached = {{0, Tab("All", {0, 1})}, {1, Tab("Battle", {14})}};
    SessionOptions().m_bCanSetChatMode = 0;
    SessionOptions().m_canDragWnd = 1;
    SetChatInputActive(false);
  }
  UINewChatWnd* OpenChat() {
    auto* chat = Make<UINewChatWnd>(kWndChat);
    Frame(790, 10);
    return chat;
  }
  UISubChatHisWnd* Sub(int index) const { return dynamic_cast<UISubChatHisWnd*>(mgr->GetSubChatWnd(index)); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [index, window] : mgr->GetSubChatWnds()) {
      names.push_back(std::to_string(index) + ":" + dynamic_cast<UISubChatHisWnd*>(window)->GetTabName());
    }
    return names;
  }
  std::vector<std::string> Records() const {
    std::vector<std::string> names;
    for (const auto& [key, tab] : GetChatTabs().detached) names.push_back(std::to_string(key) + ":" + tab.name);
    return names;
  }
  // Press at (x, y), move through the points, release at the last.
  void Drag(int x, int y, std::initializer_list<std::pair<int, int>> path) {
    Frame(x, y);
    Frame(x, y, true);
    int lx = x, ly = y;
    for (const auto& [px, py] : path) {
      Frame(px, py);
      lx = px;
      ly = py;
    }
    Frame(lx, ly, false, true);
  }
};

TEST_F(DetachedChatTabs, MakeSubChatWndPlacesAndSizesByTheRules) {
  GetChatTabs().detached = {{0, Tab("a", {})}, {1, Tab("b", {})}, {2, Tab("c", {})}, {3, Tab("d", {})}};
  struct Case {
    int index, x, y, w, h;
    int wantX, wantY, wantW, wantH;
  };
  const Case cases[] = {
      {0, -1, -1, 0, 0, 100, 100, 300, 95},          // the default place and size
      {2, -1, -1, 320, 106, 120, 140, 320, 106},     // the place by index
      {1, 900, 700, 2000, 1000, 500, 100, 300, 95},  // beyond the 800 x 600 screen
      {3, 40, 50, 312, 138, 40, 50, 312, 138},
  };
  for (const Case& c : cases) {
    UIWindow* made = mgr->MakeSubChatWnd(c.index, c.x, c.y, c.w, c.h);
    ASSERT_NE(made, nullptr) << c.index;
    EXPECT_EQ((std::vector<int>{made->m_x, made->m_y, made->m_w, made->m_h}),
              (std::vector<int>{c.wantX, c.wantY, c.wantW, c.wantH}))
        << c.index;
    EXPECT_TRUE(made->m_show);
    // The record keeps where the window stands.
    const SubChatTab& tab = GetChatTabs().detached.at(c.index);
    EXPECT_EQ((std::vector<int>{tab.x, tab.y, tab.width, tab.height}),
              (std::vector<int>{c.wantX, c.wantY, c.wantW, c.wantH}));
  }
  // An index already open gives its window, untouched.
  EXPECT_EQ(mgr->MakeSubChatWnd(0, 5, 5, 400, 200), mgr->GetSubChatWnd(0));
  EXPECT_EQ(mgr->GetSubChatWnd(0)->m_x, 100);
}

TEST_F(DetachedChatTabs, TheChatWindowOpensAWindowPerDetachedTabAndResetsOnlyABadSavedPlace) {
  GetChatTabs().detached = {{0, Tab("Trade", {4}, 200, 150, 312, 106)},
                            {1, Tab("Party", {2}, -5000, 40, 312, 106)},  // off the screen
                            {2, Tab("Guild", {3}, 30, 40, 20, 10)}};      // smaller than any drag gives
  UINewChatWnd* chat = OpenChat();
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(mgr->GetSubChatWnds().size(), 3u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"0:Trade", "1:Party", "2:Guild"}));
  EXPECT_EQ((std::vector<int>{Sub(0)->m_x, Sub(0)->m_y, Sub(0)->m_w, Sub(0)->m_h}),
            (std::vector<int>{200, 150, 312, 106}));
  EXPECT_EQ((std::vector<int>{Sub(1)->m_x, Sub(1)->m_y, Sub(1)->m_w}), (std::vector<int>{110, 120, 312}));
  EXPECT_EQ((std::vector<int>{Sub(2)->m_x, Sub(2)->m_y, Sub(2)->m_w, Sub(2)->m_h}),
            (std::vector<int>{30, 40, 300, 95}));
  // Hiding the chat window hides its detached tabs with it.
  chat->SetShow(false);
  EXPECT_FALSE(Sub(1)->m_show);
  chat->SetShow(true);
  EXPECT_TRUE(Sub(1)->m_show);
}

TEST_F(DetachedChatTabs, TheGripSnapsTheSizeOnlyWhileDraggingIsAllowed) {
  GetChatTabs().detached = {{0, Tab("Trade", {4})}};
  UISubChatHisWnd* sub = dynamic_cast<UISubChatHisWnd*>(mgr->MakeSubChatWnd(0, 40, 40, 400, 200));
  ASSERT_NE(sub, nullptr);
  struct Case {
    int w, h, wantW, wantH;
  };
  const Case cases[] = {{600, 50, 504, 74}, {300, 100, 280, 74}, {313, 107, 312, 106}, {511, 400, 504, 362}};
  for (const Case& c : cases) {
    sub->SendMsg(sub->m_grip, kMsgResize, UISubChatHisWnd::kResizerType, c.w, c.h);
    EXPECT_EQ(std::make_pair(sub->m_w, sub->m_h), std::make_pair(c.wantW, c.wantH)) << c.w << "x" << c.h;
    EXPECT_EQ(std::make_pair(sub->m_grip->m_x, sub->m_grip->m_y), std::make_pair(c.wantW - 15, c.wantH - 15));
    EXPECT_EQ(sub->m_box->m_w, c.wantW - 8);
    EXPECT_EQ(sub->m_box->m_h, c.wantH - 35);
    EXPECT_EQ(GetChatTabs().detached.at(0).width, c.wantW);
  }
  SessionOptions().m_canDragWnd = 0;
  sub->SendMsg(sub->m_grip, kMsgResize, UISubChatHisWnd::kResizerType, 300, 100);
  EXPECT_EQ(std::make_pair(sub->m_w, sub->m_h), std::make_pair(504, 362));
}

TEST_F(DetachedChatTabs, TitleWidthAndRename) {
  GetChatTabs().detached = {{0, Tab("A", {})}};
  UISubChatHisWnd* sub = dynamic_cast<UISubChatHisWnd*>(mgr->MakeSubChatWnd(0, 40, 40, 300, 95));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->m_titleWidth, 25);  // one letter: 6 + 10, raised to the least
  // A key with no record keeps the default width and no name.
  UISubChatHisWnd* stray = dynamic_cast<UISubChatHisWnd*>(mgr->MakeSubChatWnd(5, -1, -1, 0, 0));
  EXPECT_EQ(stray->m_titleWidth, 71);
  EXPECT_EQ(stray->GetTabName(), "");

  const auto rename = [&](const std::string& text) {
    Frame(sub->m_x + 10, sub->m_y + 8);
    sub->OnLBtnDblClk(10, 8);
    EXPECT_TRUE(sub->IsRenaming());
    EXPECT_EQ(mgr->GetFocus(), sub->m_renameInput);
    sub->m_renameInput->SetText(text.c_str());
    sub->SendMsg(sub->m_renameInput, kMsgEnter);
    EXPECT_FALSE(sub->IsRenaming());
  };
  // 6 pixels a byte: 40 bytes are exactly 300 - 60 wide.
  rename(std::string(40, 'x'));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(1577));
  EXPECT_EQ(sub->GetTabName(), "A");
  rename(std::string(39, 'y'));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(sub->GetTabName(), std::string(39, 'y'));
  EXPECT_EQ(GetChatTabs().detached.at(0).name, std::string(39, 'y'));
  EXPECT_EQ(sub->m_titleWidth, 39 * 6 + 10);
  rename("");  // an empty name changes nothing and says nothing
  EXPECT_EQ(sub->GetTabName(), std::string(39, 'y'));
  EXPECT_EQ(boxes.size(), 1u);

  // Locked: no rename, no drag.
  SessionOptions().m_canDragWnd = 0;
  sub->OnLBtnDblClk(10, 8);
  EXPECT_FALSE(sub->IsRenaming());
  const int x = sub->m_x, y = sub->m_y;
  Drag(x + 10, y + 8, {{x + 30, y + 48}, {x + 50, y + 88}});
  EXPECT_EQ(std::make_pair(sub->m_x, sub->m_y), std::make_pair(x, y));
  SessionOptions().m_canDragWnd = 1;
  Drag(x + 10, y + 8, {{x + 30, y + 48}, {x + 50, y + 88}});
  EXPECT_EQ(std::make_pair(sub->m_x, sub->m_y), std::make_pair(x + 40, y + 80));
  EXPECT_EQ(std::make_pair(GetChatTabs().detached.at(0).x, GetChatTabs().detached.at(0).y),
            std::make_pair(x + 40, y + 80));
}

TEST_F(DetachedChatTabs, ClosingWindowZeroOfThreeRenumbersWindowsAndRecords) {
  GetChatTabs().detached = {{0, Tab("One", {})}, {1, Tab("Two", {})}, {2, Tab("Three", {})}};
  OpenChat();
  ASSERT_EQ(mgr->GetSubChatWnds().size(), 3u);
  UISubChatHisWnd* first = Sub(0);
  first->SendMsg(nullptr, kMsgButtonClick, UISubChatHisWnd::kCloseId);
  Frame(790, 10);
  EXPECT_EQ(Names(), (std::vector<std::string>{"0:Two", "1:Three"}));
  EXPECT_EQ(Records(), (std::vector<std::string>{"0:Two", "1:Three"}));
  EXPECT_EQ(Sub(1)->GetIndex(), 1);
  // The renumbered window writes its own record.
  Sub(1)->Move(222, 111);
  EXPECT_EQ(GetChatTabs().detached.at(1).x, 222);
  // Closing the last needs no renumbering.
  Sub(1)->SendMsg(nullptr, kMsgButtonClick, UISubChatHisWnd::kCloseId);
  Frame(790, 10);
  EXPECT_EQ(Names(), (std::vector<std::string>{"0:Two"}));
  EXPECT_EQ(Records(), (std::vector<std::string>{"0:Two"}));
}

TEST_F(DetachedChatTabs, DraggingATabOutDetachesItAndDroppingItsCornerOnTheChatWindowDocksIt) {
  UINewChatWnd* chat = OpenChat();  // level 1: 96 high, lower than a detached window
  chat->Move(0, 380);               // off the screen's bottom, so that a window can hang below it
  chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>("a battle line"), 0xFFFFFF, 14, 0);
  // Press on the second tab, drag it up and away, release.
  int tx = chat->m_tabWidth + chat->m_tabWidth / 2, ty = 8;
  chat->m_tabControl->LocalToScreen(&tx, &ty);
  Drag(tx, ty, {{tx + 1, ty - 1}, {tx + 60, ty - 200}, {tx + 80, ty - 300}});
  ASSERT_EQ(mgr->GetSubChatWnds().size(), 1u);
  UISubChatHisWnd* sub = Sub(0);
  EXPECT_EQ(sub->GetTabName(), "Battle");
  EXPECT_EQ(GetChatTabs().attached.size(), 1u);
  EXPECT_EQ(Records(), (std::vector<std::string>{"0:Battle"}));
  EXPECT_EQ(chat->m_boxes.size(), 1u);
  // The history went with it; the window followed the mouse above the chat window.
  EXPECT_EQ(sub->m_box->m_historyTexts, std::vector<std::string>{"a battle line"});
  EXPECT_LT(sub->m_y + sub->m_h, chat->m_y);
  EXPECT_EQ(mgr->GetCapture(), nullptr);

  // Only its upper part over the chat window: it stays out.
  const int dy = chat->m_y + 10 - sub->m_y;
  int x = sub->m_x + 20, y = sub->m_y + 8;  // on the title
  Drag(x, y, {{x, y + dy}});
  EXPECT_LT(chat->m_y + chat->m_h, sub->m_y + sub->m_h);
  EXPECT_EQ(mgr->GetSubChatWnds().size(), 1u);

  // Locked: it is not even dragged.
  SessionOptions().m_canDragWnd = 0;
  x = sub->m_x + 20;
  y = sub->m_y + 8;
  Drag(x, y, {{x, y - 200}});
  EXPECT_EQ(sub->m_y + 8, y);
  SessionOptions().m_canDragWnd = 1;

  // Its lower left corner inside: back as the last tab, current, with its lines.
  const int down = chat->m_y + chat->m_h - 5 - (sub->m_y + sub->m_h);
  Drag(x, y, {{x, y + down}});
  Frame(790, 10);
  EXPECT_TRUE(mgr->GetSubChatWnds().empty());
  EXPECT_TRUE(GetChatTabs().detached.empty());
  ASSERT_EQ(GetChatTabs().attached.size(), 2u);
  EXPECT_EQ(GetChatTabs().attached.at(1).name, "Battle");
  EXPECT_EQ(chat->m_currentTab, 1);
  EXPECT_EQ(chat->m_boxes.at(1)->m_historyTexts, std::vector<std::string>{"a battle line"});
}

TEST_F(DetachedChatTabs, ADetachedTabGetsTheLinesOfItsKindsAndTheDockedTabsDoNot) {
  GetChatTabs().detached = {{0, Tab("Trade", {4})}};
  UINewChatWnd* chat = OpenChat();
  const auto line = [&](const char* text, uint32_t colour, int kind, const char* name) {
    chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(text), colour, kind,
                  reinterpret_cast<intptr_t>(name));
  };
  line("Vendor : selling", 0xFFFFFF, 4, nullptr);
  line("hello", 0xFFFFFF, 0, "Carol");
  line("for every tab", 0xFFFFFF, 22, nullptr);
  line("a warning", 0x0000FF, 0, nullptr);
  EXPECT_EQ(Sub(0)->m_box->m_historyTexts,
            (std::vector<std::string>{"Vendor : selling", "for every tab", "a warning"}));
  EXPECT_EQ(Sub(0)->m_box->m_historyNames.at(0), "Vendor");
  EXPECT_EQ(chat->m_boxes[0]->m_historyTexts, (std::vector<std::string>{"hello", "for every tab", "a warning"}));
  EXPECT_EQ(chat->m_boxes[1]->m_historyTexts, (std::vector<std::string>{"for every tab", "a warning"}));

  // A detach refused by the lock, or of the last docked tab, changes nothing.
  SessionOptions().m_canDragWnd = 0;
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kDetachId);
  EXPECT_EQ(GetChatTabs().attached.size(), 2u);
  SessionOptions().m_canDragWnd = 1;
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kDetachId);
  chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kDetachId);
  EXPECT_EQ(GetChatTabs().attached.size(), 1u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"0:Trade", "1:All"}));
  // The re-dock button of a window whose name no longer fits is refused with 1776.
  GetChatTabs().detached.at(0).name = std::string(300, 'w');
  Sub(0)->SendMsg(nullptr, kMsgButtonClick, UISubChatHisWnd::kRedockId);
  EXPECT_EQ(mgr->GetSubChatWnds().size(), 2u);
  EXPECT_EQ(chat->m_boxes[0]->m_historyTexts.back(), GetMsgStr(1776));
}

// Colour codes show as nothing wherever a line is shown: the chat window
// drops them from its rows, and so do a detached tab and the rewrap after a
// width change (which wraps the history, where the codes are kept). The
// line stands in its own colour everywhere.
TEST_F(DetachedChatTabs, ColourCodesShowNowhereAfterARewrapOrInADetachedTab) {
  GetChatTabs().detached = {{0, Tab("Trade", {4})}};
  UINewChatWnd* chat = OpenChat();
  const std::string text = "^FF0000Vendor^FFFFFF : cheap ^00FF00potions";
  const std::vector<std::string> shown{"Vendor : cheap potions"};
  constexpr int kEveryTab = 22;
  chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(text.c_str()), 0x00FFFF, kEveryTab, 0);
  UIChatHisBox* docked = chat->m_boxes.at(0);
  UIChatHisBox* detached = Sub(0)->m_box;
  for (UIChatHisBox* box : {docked, detached}) {
    SCOPED_TRACE(box == docked ? "docked" : "detached");
    EXPECT_EQ(box->m_historyTexts, std::vector<std::string>{text});
    EXPECT_EQ(box->m_items, shown);
    box->ResizeRewrap(box->m_w + 40, box->m_h, true);
    EXPECT_EQ(box->m_items, shown);
    box->ResizeRewrap(box->m_w - 40, box->m_h, true);
    EXPECT_EQ(box->m_items, shown);
    EXPECT_EQ(box->m_lineColors, std::vector<uint32_t>{0x00FFFF});
  }
  // A line of codes and a map link: the link's button stands over the text
  // without the codes after a rewrap too.
  const std::string link = "^FF0000go to <NAVIL>prontera.gat&0A0B</NAVIL>";
  chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(link.c_str()), 0xFFFFFF, kEveryTab, 0);
  for (UIChatHisBox* box : {docked, detached}) {
    box->Rewrap();
    for (const std::string& row : box->m_items) EXPECT_EQ(row.find('^'), std::string::npos) << row;
  }
}

// A line too long for a detached tab is wrapped there: every row fits the
// box, no character is lost and no colour code shows, each row keeps the
// line's colour and speaker, and a rewrap shows the same rows.
TEST_F(DetachedChatTabs, ADetachedTabWrapsALongLineIntoRowsThatFit) {
  GetChatTabs().detached = {{0, Tab("Trade", {4})}};
  OpenChat();
  UIChatHisBox* box = Sub(0)->m_box;
  const std::string text =
      "Vendor : ^FF0000cheap " + std::string(90, 'p') + " potions ^00FF00and " + std::string(90, 'e') + " ethers";
  Sub(0)->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(text.c_str()), 0x00FFFF,
                  reinterpret_cast<intptr_t>("Vendor"));
  const std::vector<std::string> rows = box->m_items;
  ASSERT_GE(rows.size(), 2u);
  std::string joined;
  for (const std::string& row : rows) {
    EXPECT_LE(UIWindow::GetTextWidth(row, 0, 0, 12, false), box->m_w - 16) << row;
    joined += row;
  }
  EXPECT_EQ(joined, StripColorCodes(text));
  EXPECT_EQ(box->m_lineColors, std::vector<uint32_t>(rows.size(), 0x00FFFF));
  EXPECT_EQ(box->m_lineNames, std::vector<std::string>(rows.size(), "Vendor"));
  box->Rewrap();
  EXPECT_EQ(box->m_items, rows);
}

TEST_F(DetachedChatTabs, ATabAddedWithoutRoomOpensInAWindowOfItsOwn) {
  UINewChatWnd* chat = OpenChat();
  int guard = 0;
  while (GetChatTabs().detached.empty() && ++guard < 10)
    chat->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kAddTabId);
  ASSERT_EQ(GetChatTabs().detached.size(), 1u);
  ASSERT_NE(Sub(0), nullptr);
  EXPECT_EQ(Sub(0)->GetTabName(), GetChatTabs().detached.at(0).name);
  EXPECT_EQ(std::make_pair(Sub(0)->m_x, Sub(0)->m_y), std::make_pair(100, 100));
}

TEST_F(DetachedChatTabs, TheMinimisedTabBarFollowsTheChatWindowAndTogglesItsIcons) {
  UINewChatWnd* chat = OpenChat();
  UIWindow* mini = mgr->MakeWindow(kWndSubChatMini);
  ASSERT_NE(mini, nullptr);
  EXPECT_EQ(std::make_pair(mini->m_w, mini->m_h), std::make_pair(64, 32));
  chat->Move(40, 300);
  EXPECT_EQ(std::make_pair(mini->m_x, mini->m_y), std::make_pair(40 + chat->m_w, 300 + chat->m_h - 32));
  SubChatMiniFlags() = {};
  Click(mini->m_x + 5, mini->m_y + 5);
  EXPECT_EQ(SubChatMiniFlags(), (std::array<bool, 2>{true, false}));
  Click(mini->m_x + 40, mini->m_y + 5);
  mini->SendMsg(nullptr, kMsgButtonClick, UISubChatMiniWnd::kClickId, 0);
  EXPECT_EQ(SubChatMiniFlags(), (std::array<bool, 2>{false, true}));
  SubChatMiniFlags() = {};
}

}  // namespace
}  // namespace wtest
