#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/globals.h"
#include "session/session.h"
#include "ui/msg_str.h"

namespace {

// A message table whose entries 544.. are slash words, 698 "/\xC3\xD6\xBC\xD2\xC0\xCC\xC6\xE5\xC6\xAE" and
// 2527 "/\xC5\xAC\xB7\xA3", the rest empty.
void LoadMessages() {
  std::string table;
  for (int id = 0; id < kMsgStringCount; ++id) {
    if (id == 698) {
      table += "/\xC3\xD6\xBC\xD2\xC0\xCC\xC6\xE5\xC6\xAE#";
    } else if (id == 2527) {
      table += "/\xC5\xAC\xB7\xA3#";
    } else if (id == 2532) {
      table += "usage: /invite name#";
    } else if ((id >= 544 && id <= 573) || (id >= 772 && id <= 783) || (id >= 945 && id <= 951)) {
      table += "/msg" + std::to_string(id) + "#";
    } else {
      table += "text" + std::to_string(id) + "#";
    }
  }
  LoadMsgStringTableFromBuffer(table.data(), table.size());
}

std::vector<std::pair<int, intptr_t>> g_modeCalls;
std::vector<std::string> g_chatLines;

class ChatCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_serverType = 0;
    g_serviceType = 0;
    CSessionHooks hooks;
    hooks.setChatMsg = [](const char* text) { g_chatLines.push_back(text); };
    hooks.sendModeMsg = [](int message, intptr_t a, intptr_t b, intptr_t, intptr_t) -> intptr_t {
      g_modeCalls.push_back({message, a});
      g_modeCalls.push_back({message, b});
      return 0;
    };
    SetSessionHooks(hooks);
    g_modeCalls.clear();
    g_chatLines.clear();
    LoadMessages();
    session = std::make_unique<CSession>();
  }
  void TearDown() override {
    session.reset();
    ClearMsgStringTable();
    SetSessionHooks({});
    g_serverType = 0;
    g_serviceType = 0;
  }
  std::unique_ptr<CSession> session;
};

TEST_F(ChatCommandTest, TableHoldsEveryEntrySortedWithFirstAddedWinning) {
  session->BuildChatCommandTable();
  ASSERT_EQ(session->ChatCommands().size(), 296u);
  for (size_t i = 1; i < session->ChatCommands().size(); ++i) {
    EXPECT_LE(std::strcmp(session->ChatCommands()[i - 1].word, session->ChatCommands()[i].word), 0);
  }
  struct Case {
    const char* word;
    int command;
  };
  const Case cases[] = {
      {"/help", 14},
      {"/\xA4\xB8", 6},
      {"/hi", 3},
      {"/Eka", 33},
      {"/eka", 3},
      {"/Wkwmd", 35},
      {"/wkwmd", 3},
      {"/rlQma", 31},
      {"/noshift", 105},
      {"/ns", 105},
      {"/noctrl", 109},
      {"/nc", 109},
      {"/msg544", 29},
      {"/msg548", 79},
      {"/msg2861", 3},
      {"/e10", 132},
      {"/\xC1\xA2\xBC\xD3\xC0\xDA", 6},
      {"/wjqthrwk", 6},
      {"/\xA4\xC7", 14},
      {"/monsterhp", 213},
      {"/viewpointvalue", 227},
      {"", 3},
      {"/", 3},
      {"/stat", 2},
      {"/otl", 159},
      {"text2861", 223},
  };
  for (const Case& c : cases) EXPECT_EQ(session->LookupChatCommand(c.word), c.command) << c.word;
  EXPECT_EQ(session->LookupChatCommand(nullptr), 3);
  ASSERT_EQ(session->CommandListEntries().size(), 19u);
  EXPECT_STREQ(session->CommandListEntries()[1].word, "/hi");
  EXPECT_EQ(session->CommandListEntries()[1].command, 151);
  ASSERT_EQ(session->WindowShortcuts().size(), 17u);
  EXPECT_STREQ(session->WindowShortcuts()[3].word, "Option");
  EXPECT_EQ(session->WindowShortcuts()[3].command, 'O');
  EXPECT_EQ(session->WindowShortcuts()[16].command, 'J');
  ASSERT_EQ(session->WindowShortcutLabels().size(), 17u);
  EXPECT_STREQ(session->WindowShortcutLabels()[16], "Alt + J");
}

TEST_F(ChatCommandTest, ServerTypeThreeAndBrazil) {
  g_serverType = 3;
  g_serviceType = 12;
  session->BuildChatCommandTable();
  EXPECT_EQ(session->ChatCommands().size(), 292u);
  for (const char* word : {"/noshift", "/ns", "/noctrl", "/nc"}) EXPECT_EQ(session->LookupChatCommand(word), 3);
  EXPECT_STREQ(session->WindowShortcuts()[3].word, "Configura\xE7\xE3o");
  EXPECT_STREQ(session->WindowShortcuts()[4].word, "Invent?io");
}

TEST_F(ChatCommandTest, MissingMessageTextsStillTakeTheirEntries) {
  ClearMsgStringTable();
  session->BuildChatCommandTable();
  EXPECT_EQ(session->ChatCommands().size(), 296u);
  EXPECT_EQ(session->LookupChatCommand("NO MSG : 544"), 29);
  // Entries stay valid after the message table is loaded again.
  LoadMessages();
  EXPECT_EQ(session->LookupChatCommand("NO MSG : 544"), 29);
}

struct ParseCase {
  const char* line;
  int code;
  int result;
  std::vector<std::string> args;  // expected args[0..]
};

TEST_F(ChatCommandTest, ParserRows) {
  session->BuildChatCommandTable();
  const ParseCase cases[] = {
      {"hello", 0, 0, {}},
      {"  /sit", 0, 0, {}},
      {"//sit", 3, -1, {}},
      {"", 3, -1, {}},
      {"   ", 3, -1, {}},
      {"/B  text", 1, 4, {}},
      {"/\xA4\xD0 hi", 1, 4, {}},
      {"/kill", 4, 5, {}},
      {"/mb   x", 103, 6, {}},
      {"/mm prontera 150 160", 49, -1, {"prontera", "150", "160"}},
      {"/mm prontera 150", 49, -1, {"prontera", "0", "0"}},
      {"/ex bob", 18, -1, {"bob"}},
      {"/ex bob smith", 18, -1, {"bob smith"}},
      {"/ex", 15, -1, {}},
      {"/\xC2\xF7\xB4\xDC bob", 18, -1, {"bob"}},
      {"/deal bob", 25, -1, {"bob"}},
      {"/deal bob smith", 3, -1, {}},
      {"/gc hello all", 57, -1, {"hello all"}},
      {"/guildchat hi", 57, -1, {"hi"}},
      {"/red a  b", 20, -1, {"a b "}},
      {"/item red potion", 48, -1, {"red potion"}},
      {"/monster poring", 48, -1, {"poring"}},
      {"/cmt a b c", 63, -1, {"a", "b", "c"}},
      {"/cmt a b", 3, -1, {}},
      {"/shift a b c d", 96, -1, {"a", "b", "c"}},
      {"/SHOWNAME", 108, 0, {}},
      {"/web http://x", 208, 0, {"http:"}},
      {"/navi prt 10", 209, -1, {"prt", "10"}},
      {"/navi2 prt 10 20", 210, -1, {"prt", "10", "20"}},
      {"/setcamera 1 2", 228, -1, {"1", "2"}},
      {"/setcamera 1 2 3", 228, -1, {"1", "2", "3"}},
      {"/cl clan text", 214, -1, {"clan text"}},
      {"/\xC3\xD6\xBC\xD2\xC0\xCC\xC6\xE5\xC6\xAE", 229, -1, {}},
      {"/mineffect", 229, -1, {}},
      {"/\xC5\xAC\xB7\xA3", 216, -1, {}},
      {"/mp a", 225, -1, {"a"}},
      {"/\xC8\xAF\xBA\xB9", 239, -1, {}},
      {"/help", 14, -1, {}},
      {"/Help", 14, -1, {}},
      {"/zzz", 3, -1, {}},
      {"/e10", 132, -1, {}},
  };
  for (const ParseCase& c : cases) {
    int code = -99;
    std::string args[3] = {"keep0", "keep1", "keep2"};
    EXPECT_EQ(session->ParseChatCommand(c.line, &code, args), c.result) << c.line;
    EXPECT_EQ(code, c.code) << c.line;
    for (size_t i = 0; i < 3; ++i) {
      const std::string expected = i < c.args.size() ? c.args[i] : "keep" + std::to_string(i);
      EXPECT_EQ(args[i], expected) << c.line << " arg " << i;
    }
  }
  int code = 0;
  EXPECT_EQ(session->ParseChatCommand(nullptr, &code, nullptr), -1);
  EXPECT_EQ(code, 3);
  EXPECT_TRUE(g_modeCalls.empty());
  EXPECT_TRUE(g_chatLines.empty());
}

TEST_F(ChatCommandTest, ParserEffects) {
  session->BuildChatCommandTable();
  std::string args[3];
  int code = 0;
  EXPECT_EQ(session->ParseChatCommand("/str+ 5", &code, args), 0);
  EXPECT_EQ(code, 137);
  EXPECT_EQ(session->ParseChatCommand("/LUK+ 2", &code, args), 0);
  EXPECT_EQ(g_modeCalls, (std::vector<std::pair<int, intptr_t>>{{30, 13}, {30, 5}, {30, 18}, {30, 2}}));
  EXPECT_EQ(session->ParseChatCommand("/str+", &code, args), -1);  // no amount: the table
  EXPECT_EQ(code, 3);

  EXPECT_EQ(session->ParseChatCommand("/invite", &code, args), -1);
  EXPECT_EQ(code, 184);
  EXPECT_EQ(session->ParseChatCommand("/guildinvite", &code, args), -1);
  EXPECT_EQ(code, 211);
  args[0].clear();
  EXPECT_EQ(session->ParseChatCommand("/invite Bob Smith", &code, args), -1);
  EXPECT_EQ(args[0], "Bob Smith");
  EXPECT_EQ(session->ParseChatCommand("/hi  my  friend", &code, args), -1);
  EXPECT_EQ(code, 151);
  EXPECT_EQ(args[0], "my");
  EXPECT_EQ(g_chatLines, (std::vector<std::string>{"usage: /invite name", "text2533", "my friend "}));

  // Classifying without effects touches neither the mode nor the chat line.
  g_modeCalls.clear();
  g_chatLines.clear();
  session->ParseChatCommand("/str+ 5", &code, args, false);
  session->ParseChatCommand("/invite", &code, args, false);
  EXPECT_EQ(code, 184);
  EXPECT_TRUE(g_modeCalls.empty());
  EXPECT_TRUE(g_chatLines.empty());

  // Without a sound manager the volumes read 0.
  EXPECT_EQ(session->ParseChatCommand("/v", &code, args), -1);
  EXPECT_EQ(code, 12);
  EXPECT_EQ(args[0], "0");
  session->ParseChatCommand("/bv 40", &code, args);
  EXPECT_EQ(code, 13);
  EXPECT_EQ(args[0], "40");
}

TEST_F(ChatCommandTest, ParserSurvivesRandomLines) {
  session->BuildChatCommandTable();
  uint32_t seed = 12345;
  for (int round = 0; round < 3000; ++round) {
    std::string line = "/";
    const int length = static_cast<int>(seed % 24);
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      const char alphabet[] = " /abcdefghimnstv+\t\xB0\xA4\xC1";
      char c = alphabet[(seed >> 16) % (sizeof alphabet - 1)];
      line.push_back(c);
    }
    seed = seed * 1103515245u + 12345u;
    int code = -99;
    std::string args[3];
    const int result = session->ParseChatCommand(line.c_str(), &code, args, false);
    EXPECT_GE(result, -1);
    EXPECT_LE(result, static_cast<int>(line.size()));
    EXPECT_NE(code, -99);
  }
}

}  // namespace
