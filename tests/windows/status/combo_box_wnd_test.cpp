// The drop-down list windows (26 and 260) as the game registers them: where
// they open, the chat window's lists in window 26, one drop-down at a time,
// and where a choice goes with and without an owner.
#include "windows/status/combo_box_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "session/session_option_switches.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/combo_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

class DropDownWindows : public WindowsTest {
 protected:
  UIComboBoxWnd* Drop() const { return dynamic_cast<UIComboBoxWnd*>(mgr->GetWindow(kWndComboDrop)); }
  static std::vector<std::string> Entries(const UIComboBoxWnd* drop) { return drop->m_list->m_items; }
};

TEST_F(DropDownWindows, TheChatWindowsListsOpenAsWindow26UnderTheirControlOneAtATime) {
  SubChatTab all;
  all.name = "All";
  all.options.fill(true);
  GetChatTabs().attached = {{0, all}};
  SessionOptions().m_bCanSetChatMode = 0;
  auto* chat = Make<UINewChatWnd>(kWndChat);
  Frame(790, 10);
  ClickOn(chat->m_chatModeButton);
  UIComboBoxWnd* modes = Drop();
  ASSERT_NE(modes, nullptr);
  EXPECT_EQ(Entries(modes), (std::vector<std::string>{GetMsgStr(85), GetMsgStr(86), GetMsgStr(437), GetMsgStr(2361)}));
  EXPECT_EQ(std::make_pair(modes->m_w, modes->m_h), std::make_pair(112, 48));
  EXPECT_EQ(std::make_pair(modes->m_list->m_w, modes->m_list->m_h), std::make_pair(112, 48));
  // Its bottom on the top of the input row.
  EXPECT_EQ(modes->m_y + 47, chat->m_y + chat->m_h - UINewChatWnd::kInputHeight);
  // A click on the second entry reaches the chat window (the list was told to).
  Click(modes->m_x + 20, modes->m_y + 16 + 5);
  EXPECT_EQ(g_chatMode, 1);
  Frame(790, 10);
  EXPECT_EQ(Drop(), nullptr);

  // A second drop-down replaces the first.
  chat->SendMsg(nullptr, kMsgButtonClick, kMsgChatNameClicked, reinterpret_cast<intptr_t>("Carol"));
  ClickOn(chat->m_chatModeButton);
  UIComboBoxWnd* first = Drop();
  ASSERT_NE(first, nullptr);
  ClickOn(chat->m_whisperListButton);
  Frame(790, 10);
  UIComboBoxWnd* second = Drop();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_FALSE(mgr->IsWindowAlive(first));
  EXPECT_EQ(Entries(second), (std::vector<std::string>{"Carol", ""}));
  EXPECT_EQ(second->m_x, chat->m_x);
}

TEST_F(DropDownWindows, AChoiceGoesToTheOwnerOrElseToTheList) {
  UIWindow* made = mgr->MakeWindow(kWndComboDrop);
  auto* drop = dynamic_cast<UIComboBoxWnd*>(made);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(std::make_pair(drop->m_w, drop->m_h), std::make_pair(16, 16));
  EXPECT_EQ(std::make_pair(drop->m_x, drop->m_y), std::make_pair(CenterToScreenWidth(200), ScaleToScreenHeight(300)));
  for (const char* text : {"one", "two", "three"})
    drop->SendMsg(nullptr, kMsgComboAdd, reinterpret_cast<intptr_t>(text));
  drop->SendMsg(nullptr, kMsgListSelect, 2);
  EXPECT_EQ(Entries(drop), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(drop->m_list->m_curSel, 2);

  // No owner: the choice is handed to the list itself, nothing else hears it.
  ctest::Host* owner = MakeHost(kWndNone, 10, 10, 50, 50);
  EXPECT_EQ(drop->SendMsg(nullptr, kMsgComboChoice, 1), drop->m_list->SendMsg(nullptr, kMsgComboChoice, 1));
  EXPECT_TRUE(owner->msgs.empty());
  drop->SetOwner(owner);
  drop->SetOwner(nullptr);  // keeps the owner
  drop->SendMsg(nullptr, kMsgComboChoice, 1, 7);
  ASSERT_EQ(owner->msgs.size(), 1u);
  EXPECT_EQ(owner->msgs[0], (ctest::Msg{drop, kMsgComboChoice, 1, 7, 0, 0}));
  // An owner that is gone is not reached.
  mgr->PostDeleteWindow(owner);
  Frame(790, 10);
  drop->SendMsg(nullptr, kMsgComboChoice, 0);

  // Window 260 holds entries with ids.
  auto* ids = dynamic_cast<UIComboBoxIDWnd*>(mgr->MakeWindow(kWndComboDropID));
  ASSERT_NE(ids, nullptr);
  ids->SendMsg(nullptr, kMsgComboAdd, reinterpret_cast<intptr_t>("sit"), 44);
  ids->Resize(90, 32);
  EXPECT_EQ(ids->m_list->GetItemCount(), 1);
  EXPECT_EQ(std::make_pair(ids->m_list->m_w, ids->m_list->m_h), std::make_pair(90, 32));
}

}  // namespace
}  // namespace wtest
