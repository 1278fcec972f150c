#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "session/session_fixture.h"
#include "session/session_instance.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "support/temp_dir.h"

namespace {

using Entries = std::vector<std::vector<int>>;

void SetCharName(const char* name) { SessionStatus().SetCharacterName(name); }

Entries MiniParty() {
  Entries out;
  for (const CMiniPartyEntry& e : SessionSocial().MiniPartyInfo()) out.push_back({e.used, e.key, e.value});
  return out;
}

TEST(SessionMiniParty, WritesOneLinePerEntryUnderTheCharactersName) {
  SessionFolder folder;
  std::filesystem::create_directories(folder.Path() + "/savedata");
  ASSERT_TRUE(CreateSession());
  SetCharName("Bob");
  SessionSocial().MiniPartyInfo() = {{1, 2000001, 52}, {0, 2000007, 104}};
  SessionSocial().SaveMiniPartyInfo();
  EXPECT_EQ(testsupport::ReadHostFile(folder.Path() + "/savedata/MiniPartyInfo.lua"),
            "{Bob,1,2000001,52}\n{Bob,0,2000007,104}\n");

  // Read back: the stored "used" of 0 comes back as 1; the list is appended to.
  struct Case {
    const char* reader;
    Entries expected;
  };
  const Case cases[] = {
      {"Bob", {{1, 2000001, 52}, {1, 2000007, 104}}},
      {"Bo", {{1, 2000001, 52}, {1, 2000007, 104}}},  // "Bob" contains "Bo"
      {"Alice", {}},
  };
  for (const Case& c : cases) {
    SessionSocial().MiniPartyInfo().clear();
    SetCharName(c.reader);
    SessionSocial().LoadMiniPartyInfo();
    EXPECT_EQ(MiniParty(), c.expected) << c.reader;
  }
  SetCharName("Bob");
  SessionSocial().LoadMiniPartyInfo();
  SessionSocial().LoadMiniPartyInfo();
  EXPECT_EQ(MiniParty().size(), 4u);  // reading again appends again

  SessionSocial().MiniPartyInfo().clear();
  SessionSocial().SaveMiniPartyInfo();
  EXPECT_EQ(testsupport::ReadHostFile(folder.Path() + "/savedata/MiniPartyInfo.lua"), "");
}

TEST(SessionMiniParty, MissingFileOrFolderChangesNothingSilently) {
  SessionFolder folder;
  ASSERT_TRUE(CreateSession());
  SetCharName("Bob");
  SessionSocial().MiniPartyInfo() = {{1, 5, 6}};
  SessionSocial().LoadMiniPartyInfo();
  SessionSocial().SaveMiniPartyInfo();  // no savedata folder: nothing written
  EXPECT_EQ(MiniParty(), (Entries{{1, 5, 6}}));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/savedata"));
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

TEST(SessionMiniParty, OddRecordsAreReadWithinTheirBounds) {
  struct Case {
    const char* file;
    const char* reader;
    Entries expected;
  };
  const Case cases[] = {
      // Line breaks mean nothing; text between records is skipped.
      {"junk{Bob,1,\r\n7,8}more{Bob,1,9,10}", "Bob", {{1, 7, 8}, {1, 9, 10}}},
      // A record closed early keeps the numbers it had.
      {"{Bob,1,7}", "Bob", {{1, 7, 0}}},
      // Only the first 23 bytes of a name count.
      {"{AAAAAAAAAAAAAAAAAAAAAAABob,1,7,8}", "Bob", {}},
      {"{AAAAAAAAAAAAAAAAAAAABob,1,7,8}", "Bob", {{1, 7, 8}}},
      // A '{' with no comma after it ends the reading.
      {"{Bob,1,7,8}{Bob", "Bob", {{1, 7, 8}}},
      // "Bob" whose 'B' is the trail byte of a double-byte character is no match.
      {"{\xB0"
       "Bob,1,7,8}",
       "Bob",
       {}},
      {"{\xB0\xA1"
       "Bob,1,7,8}",
       "Bob",
       {{1, 7, 8}}},
      // Numbers beyond 32 bits saturate.
      {"{Bob,1,99999999999,-99999999999}", "Bob", {{1, 2147483647, -2147483647 - 1}}},
  };
  for (const Case& c : cases) {
    SessionFolder folder;
    folder.Write("savedata/MiniPartyInfo.lua", c.file);
    ASSERT_TRUE(CreateSession());
    SetCharName(c.reader);
    SessionSocial().LoadMiniPartyInfo();
    EXPECT_EQ(MiniParty(), c.expected) << c.file;
  }
}

}  // namespace
