#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "session/login_records.h"
#include "session/session.h"
#include "session/session_ops_host.h"
#include "session_fixture.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> g_boxes;

std::string U32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i)));
  return s;
}

std::string Entry(const std::string& name, const std::string& server, int target, int found, int minutes) {
  return U32(uint32_t(name.size() + 1)) + name + '\0' + U32(uint32_t(server.size() + 1)) + server + '\0' +
         U32(uint32_t(target)) + U32(uint32_t(found)) + U32(uint32_t(minutes)) + U32(0x07E80C0D) + U32(0x00010203);
}

class ProhibitionLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_boxes.clear();
    SessionOpsHost host;
    host.messageBox = [](const char* text, const char*, int width, int height) {
      EXPECT_EQ(width, 280);
      EXPECT_EQ(height, 120);
      g_boxes.emplace_back(text);
    };
    SetSessionOpsHost(host);
    m_session = NewSession();
  }
  std::unique_ptr<CSession> NewSession() {
    auto s = std::make_unique<CSession>();
    // Actors 1..99 are in view; the world answers with id + 1000.
    s->SetActorLookup([](int id, int32_t* found) {
      if (id <= 0 || id >= 100) return false;
      *found = id + 1000;
      return true;
    });
    s->SetActorNameQuery([](int id) { return "char" + std::to_string(id); });
    s->Login().serverName = "Aria";
    return s;
  }
  std::string FileBytes() const { return testsupport::ReadHostFile(m_folder.Path() + "/ProhibitionLog.gd"); }

  SessionFolder m_folder;
  std::unique_ptr<CSession> m_session;
};

TEST_F(ProhibitionLogTest, GivingAppendsToTheFileAndARestartReadsItBack) {
  m_session->UpdateProhibitionLog(500, 10);  // not in view: nothing at all
  EXPECT_TRUE(m_session->ProhibitionLog().empty());
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path() + "/ProhibitionLog.gd"));

  m_session->UpdateProhibitionLog(5, 10);
  const std::string first = FileBytes();
  ASSERT_EQ(first.size(), 4u + 4 + 6 + 4 + 5 + 20);
  EXPECT_EQ(first.substr(0, 4), U32(1));
  EXPECT_EQ(first.substr(4, 14), U32(6) + std::string("char5\0", 6) + U32(5));
  EXPECT_EQ(first.substr(23, 12), U32(5) + U32(1005) + U32(10));

  m_session->UpdateProhibitionLog(5, 30);
  const std::string second = FileBytes();
  EXPECT_EQ(second.substr(0, 4), U32(2));
  EXPECT_EQ(second.substr(4, first.size() - 4), first.substr(4));

  // Lifting: fewer minutes keep the later record, enough minutes remove it.
  m_session->DeleteProhibitionEntry(5, 20);
  m_session->DeleteProhibitionEntry(5, 30);
  ASSERT_EQ(m_session->ProhibitionLog().size(), 1u);
  EXPECT_EQ(m_session->ProhibitionLog()[0].minutes, 10);
  m_session->DeleteProhibitionEntry(7, 30);
  ASSERT_EQ(g_boxes.size(), 3u);
  EXPECT_NE(g_boxes[0], g_boxes[1]);
  EXPECT_NE(g_boxes[1], g_boxes[2]);

  // The file was not touched: both records come back.
  auto restarted = NewSession();
  restarted->LoadProhibitionLog();
  ASSERT_EQ(restarted->ProhibitionLog().size(), 2u);
  EXPECT_STREQ(restarted->ProhibitionLog()[1].targetName, "char5");
  EXPECT_STREQ(restarted->ProhibitionLog()[1].serverName, "Aria");
  EXPECT_EQ(restarted->ProhibitionLog()[1].minutes, 30);
  EXPECT_EQ(restarted->ProhibitionLog()[1].foundId, 1005);
}

TEST_F(ProhibitionLogTest, CountsOnlyThisServersRecordsOfTheActor) {
  testsupport::WriteHostFile(
      m_folder.Path() + "/ProhibitionLog.gd",
      U32(3) + Entry("a", "Aria", 5, 1005, 1) + Entry("a", "Other", 5, 1005, 1) + Entry("b", "Aria", 6, 1006, 1));
  m_session->LoadProhibitionLog();
  EXPECT_EQ(m_session->ScanProhibitionEntries(5), 1);
  EXPECT_EQ(m_session->ProhibitionTarget(), 1005);
  EXPECT_EQ(m_session->ScanProhibitionEntries(8), 0);
  EXPECT_EQ(m_session->ScanProhibitionEntries(500), -1);
}

TEST_F(ProhibitionLogTest, DamagedFilesKeepTheEntriesBeforeTheDamage) {
  const std::string good = Entry("name", "Aria", 5, 1005, 3);
  const std::string longName = U32(40) + std::string(40, 'x');
  const struct {
    std::string bytes;
    size_t expected;
  } cases[] = {
      {"", 0},
      {std::string("\x01\x00", 2), 0},
      {U32(0xFFFFFFFF) + good, 1},
      {U32(2) + good + good.substr(0, 20), 1},
      {U32(2) + good + longName, 1},
      {U32(1) + U32(0xFFFFFFF0), 0},
  };
  for (const auto& c : cases) {
    testsupport::WriteHostFile(m_folder.Path() + "/ProhibitionLog.gd", c.bytes);
    auto s = NewSession();
    s->LoadProhibitionLog();
    EXPECT_EQ(s->ProhibitionLog().size(), c.expected) << c.bytes.size();
  }
  for (size_t cut = 0; cut < good.size() + 4; ++cut) {
    testsupport::WriteHostFile(m_folder.Path() + "/ProhibitionLog.gd", (U32(1) + good).substr(0, cut));
    auto s = NewSession();
    s->LoadProhibitionLog();
    EXPECT_TRUE(s->ProhibitionLog().empty()) << cut;
  }
}

TEST_F(ProhibitionLogTest, ALongNameIsCutToItsFieldAndTheEntriesAfterItStay) {
  const std::string longName(39, 'x');
  testsupport::WriteHostFile(
      m_folder.Path() + "/ProhibitionLog.gd",
      U32(2) + Entry(longName, std::string(45, 's'), 5, 1005, 3) + Entry("b", "Aria", 6, 1006, 4));
  m_session->LoadProhibitionLog();
  const auto& log = m_session->ProhibitionLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(std::string(log[0].targetName), longName.substr(0, 31));
  EXPECT_EQ(std::string(log[0].serverName), std::string(31, 's'));
  EXPECT_EQ(log[0].minutes, 3);
  EXPECT_EQ(std::string(log[1].targetName), "b");
  EXPECT_EQ(log[1].minutes, 4);
}

TEST_F(ProhibitionLogTest, InsideTheDataFolderTheFileGoesBesideIt) {
  std::filesystem::create_directories(m_folder.Path() + "/data/sub");
  testsupport::ScopedWorkingFolder inside(m_folder.Path() + "/data/sub");
  m_session->UpdateProhibitionLog(5, 10);
  EXPECT_TRUE(std::filesystem::exists(m_folder.Path() + "/ProhibitionLog.gd"));
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path() + "/data/sub/ProhibitionLog.gd"));
}

}  // namespace
