#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/session_fixture.h"
#include "session/session_ids.h"
#include "session/session_instance.h"
#include "session/session_social.h"

namespace {

TEST(SessionTextChecks, EdgeBlanksAndAscii) {
  const std::pair<const char*, bool> edges[] = {{"", true},     {" a", true},  {"a ", true},   {" ", true},
                                                {"a b", false}, {"ab", false}, {nullptr, true}};
  for (const auto& [text, expected] : edges)
    EXPECT_EQ(CSessionIds::HasEdgeBlank(text), expected) << (text ? text : "null");
  EXPECT_TRUE(CSessionIds::IsAsciiText("plain ~ text"));
  EXPECT_TRUE(CSessionIds::IsAsciiText(""));
  EXPECT_FALSE(CSessionIds::IsAsciiText("caf\xE9"));
  EXPECT_FALSE(CSessionIds::IsAsciiText("\xB0\xA1"));
}

TEST(SessionTextChecks, UnderscoresThatStartACharacterBecomeBlanks) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"a_b__c_", "a b  c "},
      // 0xB0 0x5F is one double-byte character: its trail byte stays.
      {"\xB0_x_", "\xB0_x "},
      {"_\xB0\xA1_", " \xB0\xA1 "},
      {"", ""},
  };
  for (const Case& c : cases) {
    char buffer[32] = {};
    EXPECT_EQ(CSessionIds::UnderscoreToBlank(c.in, buffer), buffer);
    EXPECT_EQ(std::string(buffer), c.out) << c.in;
    std::string same = c.in;
    CSessionIds::UnderscoreToBlank(same.data(), same.data());  // in place
    EXPECT_EQ(same, c.out);
  }
}

TEST(SessionTextChecks, MiniPartyEntriesByKey) {
  SessionFolder folder;
  ASSERT_TRUE(CreateSession());
  SessionSocial().AddMiniPartyEntry(7, 1);
  SessionSocial().AddMiniPartyEntry(7, 2);
  SessionSocial().AddMiniPartyEntry(8, 3);
  SessionSocial().AddMiniPartyEntry(7, 4);
  SessionSocial().SetMiniPartyEntryValue(7, 50);
  std::vector<std::vector<int>> entries;
  for (const CMiniPartyEntry& e : SessionSocial().MiniPartyInfo()) entries.push_back({e.used, e.key, e.value});
  EXPECT_EQ(entries, (std::vector<std::vector<int>>{{1, 7, 50}, {1, 7, 50}, {1, 8, 3}, {1, 7, 50}}));
  SessionSocial().RemoveMiniPartyEntry(7);  // neighbours of the same key go together
  ASSERT_EQ(SessionSocial().MiniPartyInfo().size(), 1u);
  EXPECT_EQ(SessionSocial().MiniPartyInfo().front().key, 8);
  SessionSocial().RemoveMiniPartyEntry(99);
  EXPECT_EQ(SessionSocial().MiniPartyInfo().size(), 1u);
}

}  // namespace
