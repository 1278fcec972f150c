// The chat tab layout file: written by the chat window as Lua data with every
// name escaped, read back as data through the start-up's layout script.
#include "windows/chat/chat_tabs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "app/lua_bridge.h"
#include "platform/message_box.h"
#include "session/session_option_switches.h"
#include "ui/controls/button.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

using ChatTabs = WindowsTest;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsLayoutGlobal(const char* name) {
  const std::string text = name;
  return text == "CanDragWnd" || text.rfind("ChatSubWnd_", 0) == 0;
}

// Reads the saved layout file as the start-up does: as data, then through the
// default data's layout script into the tab lists.
void ReadLayoutBack() {
  GetChatTabs() = SubChatTabLists{};
  CLuaBridge lua;
  lua.Create();
  EXPECT_TRUE(lua.LoadDataScript("SaveData\\ChatWndInfo_U", false, true, IsLayoutGlobal));
  EXPECT_TRUE(lua.LoadScript("Lua Files\\ChatWndInfo\\ChatWndInfo_F", true, false));
}

TEST(ChatTabText, NamesAreQuotedSoThatNoneEndsTheLiteral) {
  const std::pair<std::string, std::string> cases[] = {
      {"Chat", "\"Chat\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"]] os.exit() --[[", "\"]] os.exit() --[[\""},
      {"back\\slash", "\"back\\\\slash\""},
      {std::string("line\nbreak\r\0x", 13), "\"line\\010break\\013\\000x\""},
      {"\xC7\xD1\xB1\xDB", "\"\xC7\xD1\xB1\xDB\""},  // code-page bytes stay
  };
  for (const auto& [name, quoted] : cases) EXPECT_EQ(LuaQuoted(name), quoted) << name;
}

TEST(ChatTabText, DockedTabsFirstThenDetachedWithTheirPlaces) {
  SubChatTabLists tabs;
  tabs.attached[0].name = "A";
  tabs.attached[0].options[0] = true;
  tabs.attached[0].x = 99;  // a docked tab's place is not written
  tabs.attached[1].name = "B";
  tabs.detached[0].name = "C";
  tabs.detached[0].x = 10;
  tabs.detached[0].y = 20;
  tabs.detached[0].width = 300;
  tabs.detached[0].height = 95;
  tabs.detached[0].options[21] = true;
  const std::string text = BuildChatLayoutText(tabs, false);
  EXPECT_EQ(
      text.rfind("CanDragWnd = 0\r\n\r\nChatSubWnd_1 = {\r\n\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n"
                 "\tHeight = 0,\r\n\tTabState = \"On\",\r\n\tTabName = \"A\",\r\n\toption1 = 1,\r\n\toption2 = 0,\r\n",
                 0),
      0u);
  EXPECT_NE(text.find("ChatSubWnd_2 = {\r\n"), std::string::npos);
  EXPECT_NE(text.find("ChatSubWnd_3 = {\r\n\tXPos = 10,\r\n\tYPos = 20,\r\n\tWidth = 300,\r\n\tHeight = 95,\r\n"
                      "\tTabState = \"Off\",\r\n\tTabName = \"C\",\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\toption22 = 1,\r\n}\r\n\r\n"), std::string::npos);
  EXPECT_EQ(text.find("ChatSubWnd_4"), std::string::npos);
}

TEST_F(ChatTabs, TheClosingChatWindowSavesItsTabsAndTheStartUpReadsThemBack) {
  SubChatTabLists& tabs = GetChatTabs();
  tabs.attached[0] = SubChatTab{"General", {}, 0, 0, 0, 0};
  tabs.attached[0].options.fill(true);
  tabs.detached[0] = SubChatTab{"x\"]] os.remove('data') --[[", {}, 40, 50, 300, 95};
  tabs.detached[0].options[4] = true;
  SessionOptions().m_canDragWnd = 1;
  mgr->MakeWindow(kWndChat);
  mgr->MakeWindow(kWndChat)->SendMsg(nullptr, kMsgButtonClick, UINewChatWnd::kAddTabId);  // "NewTab_3"
  const SubChatTabLists saved = tabs;
  mgr->DeleteWindow(kWndChat);
  Frame(10, 10);  // the window goes, writing its file
  const std::string text = ReadFile(dir.File("SaveData/ChatWndInfo_U.lua"));
  EXPECT_NE(text.find("TabName = \"NewTab_3\""), std::string::npos);

  ReadLayoutBack();
  ASSERT_EQ(tabs.attached.size(), 2u);
  ASSERT_EQ(tabs.detached.size(), 1u);
  for (const auto& [key, tab] : saved.attached) {
    EXPECT_EQ(tabs.attached.at(key).name, tab.name);
    EXPECT_EQ(tabs.attached.at(key).options, tab.options);
  }
  const SubChatTab& back = tabs.detached.at(0);
  EXPECT_EQ(back.name, saved.detached.at(0).name);  // the hostile name is only a name
  EXPECT_EQ(std::make_tuple(back.x, back.y, back.width, back.height), std::make_tuple(40, 50, 300, 95));
  EXPECT_EQ(back.options, saved.detached.at(0).options);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

TEST_F(ChatTabs, DamagedOrOddLayoutsGiveWhatTheyCanAndAtMostTenTabs) {
  struct Case {
    const char* what;
    std::string text;
    size_t docked, detached;
  };
  std::string eleven;
  for (int i = 1; i <= 11; ++i) eleven += "ChatSubWnd_" + std::to_string(i) + " = { TabName = \"t\" }\n";
  const Case cases[] = {
      {"not tables", "ChatSubWnd_1 = 5\n", 0, 0},
      {"a name that is no text", "ChatSubWnd_1 = { TabName = {} }\nChatSubWnd_2 = { TabName = \"ok\" }\n", 1, 0},
      {"odd fields", "ChatSubWnd_1 = { TabName = \"a\", XPos = \"far\", option3 = \"yes\", TabState = 7 }\n", 1, 0},
      {"eleven tabs", eleven, 10, 0},
      {"a gap ends the list", "ChatSubWnd_1 = { TabName = \"a\" }\nChatSubWnd_3 = { TabName = \"c\" }\n", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::WriteHostFile(dir.File("SaveData/ChatWndInfo_U.lua"), c.text);
    ReadLayoutBack();
    EXPECT_EQ(GetChatTabs().attached.size(), c.docked);
    EXPECT_EQ(GetChatTabs().detached.size(), c.detached);
  }
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

}  // namespace
}  // namespace wtest
