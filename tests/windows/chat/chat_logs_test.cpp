// The chat logs: tab names made into file names that stay in the folder, a
// file per tab and save that never replaces an earlier one, the lines as
// the box shows them, and a folder that cannot be written or leads elsewhere.
#include "windows/chat/chat_logs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/paths.h"
#include "session/session_option_switches.h"
#include "support/temp_dir.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/chat/sub_chat_wnds.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

TEST(ChatLogNames, HostileTabNamesStayOneFileNameInsideTheFolder) {
  struct Case {
    std::string name, part;
  };
  const Case cases[] = {
      {"All", "All"},
      {"..\\..\\evil", "____evil"},
      {"../up", "__up"},
      {"a:b*c?d\"e<f>g|h/i", "a_b_c_d_e_f_g_h_i"},
      {std::string("tab\x01\n\x7F", 6), "tab___"},
      {"^FF0000Red^000000Tab", "RedTab"},
      {"v1.2", "v1.2"},
      {"..", "_"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatLogNamePart(c.name), c.part) << c.name;
  EXPECT_EQ(ChatLogNamePart(std::string(300, 'n')).size(), 100u);
}

class ChatLogs : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    savedFolder = g_programFolder;
    g_programFolder = plat::GetCurrentFolder();
    SubChatTab all;
    all.name = "All";
    all.options.fill(true);
    SubChatTab trade;
    trade.name = "Tr/ade";
    trade.options[4] = true;
    GetChatTabs().attached = {{0, all}};
    GetChatTabs().detached = {{0, trade}};
    SessionOptions().m_bCanSetChatMode = 0;
    SetChatInputActive(false);
    chat = Make<UINewChatWnd>(kWndChat);
    Frame(790, 10);
  }
  void TearDown() override {
    g_programFolder = savedFolder;
    WindowsTest::TearDown();
  }
  std::string Read(const std::string& name) const { return testsupport::ReadHostFile(dir.File("Chat/" + name)); }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
  }
  UISubChatHisWnd* Sub() const { return dynamic_cast<UISubChatHisWnd*>(mgr->GetSubChatWnd(0)); }
  UINewChatWnd* chat = nullptr;
  std::string savedFolder;
};

TEST_F(ChatLogs, EverySaveWritesNewFilesWithTheLinesAsShown) {
  const std::string longLine = "Vendor : " + std::string(291, 'z');
  chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>("^00FF00green^FFFFFF hello"), 0xFFFFFF, 1, 0);
  chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(longLine.c_str()), 0xFFFFFF, 4, 0);
  const std::vector<std::string> shown = Sub()->m_box->m_items;
  ASSERT_GT(shown.size(), 2u);  // the 300 bytes wrapped to the box
  const std::vector<std::string> docked = chat->m_boxes[0]->m_items;

  chat->SendMsg(nullptr, kMsgChatSaveLogs);
  EXPECT_EQ(Read("Chat_Tr_ade.txt"), Joined(shown));
  std::string expectedDocked = Joined(docked);
  EXPECT_NE(expectedDocked.find("green hello\r\n"), std::string::npos);  // no colour codes
  EXPECT_EQ(Read("Chat_All.txt"), expectedDocked);
  // The chat window tells where each went (the docked tab also hears of the other).
  const std::string folder = plat::GetCurrentFolder() + "\\Chat\\";
  const auto& history = chat->m_boxes[0]->m_historyTexts;
  EXPECT_NE(std::find(history.begin(), history.end(), folder + "Chat_All.txt is Saved."), history.end());
  EXPECT_NE(std::find(history.begin(), history.end(), folder + "Chat_Tr_ade.txt is Saved."), history.end());

  // Through the window manager (the "/savechat" command): new names, the first file untouched.
  const std::string first = Read("Chat_All.txt");
  mgr->SendMsg(kMgrMsgSaveChatLogs);
  EXPECT_EQ(Read("Chat_All.txt"), first);
  EXPECT_FALSE(Read("Chat_All_001.txt").empty());
  EXPECT_EQ(Read("Chat_Tr_ade_001.txt"), Joined(shown));
  mgr->SendMsg(kMgrMsgSaveChatLogs);
  EXPECT_FALSE(Read("Chat_All_002.txt").empty());
  EXPECT_EQ(Read("Chat_All.txt"), first);
}

// A Chat folder that cannot be made (a file has its name) or that is a link
// to a folder elsewhere takes no log: the lines stay in the boxes and nothing
// is written outside the program folder.
TEST_F(ChatLogs, AFolderThatCannotBeMadeOrLeadsElsewhereLosesNoLines) {
  testsupport::TempDir outside;
  chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>("keep me"), 0xFFFFFF, 4, 0);
  const std::vector<std::string> before = chat->m_boxes[0]->m_items;
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "a link" : "a file");
    std::filesystem::remove(dir.File("Chat"));
    if (linked) {
      std::filesystem::create_directory_symlink(outside.Path(), dir.File("Chat"));
    } else {
      testsupport::WriteHostFile(dir.File("Chat"), "a file where the folder would be");
    }
    chat->SendMsg(nullptr, kMsgChatSaveLogs);
    EXPECT_EQ(chat->m_boxes[0]->m_items, before);  // no "is Saved." either
    EXPECT_EQ(Sub()->m_box->m_historyTexts, std::vector<std::string>{"keep me"});
    if (!linked) {
      EXPECT_EQ(testsupport::ReadHostFile(dir.File("Chat")), "a file where the folder would be");
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
}

}  // namespace
}  // namespace wtest
