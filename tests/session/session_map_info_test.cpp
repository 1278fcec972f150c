#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/globals.h"
#include "platform/message_box.h"
#include "session/map_property_mgr.h"
#include "session/session.h"
#include "session/session_fixture.h"

namespace {

std::string Row(int base, int count) {
  std::string row;
  for (int c = 0; c < count; ++c) row += std::to_string(base + c) + " ";
  return row + "\r\n";
}

class SessionMapInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CMapPropertyMgr::CreateInstance()); }
  void TearDown() override { CMapPropertyMgr::DestroyInstance(); }
  int Get(int map, int property) { return CMapPropertyMgr::GetInstance()->GetProperty(map, property); }
  SessionFolder folder;
  std::unique_ptr<CSession> session = std::make_unique<CSession>();
};

TEST_F(SessionMapInfoTest, RowsFillMapIdsAndStopAfterThirty) {
  std::string text = "// default rules\r\n";
  for (int r = 0; r < 31; ++r) text += Row(r * 100, 27);
  folder.WriteData("MapInfoTable.scp", text);
  session->LoadMapInfoTable();
  EXPECT_EQ(Get(0, 0), 0);
  EXPECT_EQ(Get(0, 26), 26);
  EXPECT_EQ(Get(29, 5), 2905);
  EXPECT_EQ(Get(30, 0), 0);  // the 31st row is ignored
  session->m_mapId = 29;
  EXPECT_EQ(session->GetMapProperty7(), 2907);
  EXPECT_EQ(session->IsMapPropertyA(), 2919);
}

TEST_F(SessionMapInfoTest, ValuesCountNotLines) {
  std::string text = Row(0, 30);                           // three spill into map 1
  text += "/* a comment\nacross lines */ 7\t8 // tail\n";  // comments skipped
  text += "9\n10 ";                                        // a bare line feed joins tokens
  text += "123456789012345678901 ";                        // cut to fifteen characters
  folder.WriteData("MapInfoTable.scp", text);
  session->LoadMapInfoTable();
  EXPECT_EQ(Get(1, 0), 27);
  EXPECT_EQ(Get(1, 2), 29);
  EXPECT_EQ(Get(1, 3), 7);
  EXPECT_EQ(Get(1, 4), 8);
  EXPECT_EQ(Get(1, 5), 9);           // "9\n10" read as 9
  EXPECT_EQ(Get(1, 6), 2147483647);  // atoi of "123456789012345"
}

TEST_F(SessionMapInfoTest, MissingFile) {
  CMapPropertyMgr::GetInstance()->SetProperty(3, 3, 3);
  g_serviceType = 5;
  session->LoadMapInfoTable();
  EXPECT_EQ(Get(3, 3), 0);  // emptied without a message
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  g_serviceType = 0;
  CMapPropertyMgr::GetInstance()->SetProperty(3, 3, 3);
  session->LoadMapInfoTable();
  EXPECT_EQ(Get(3, 3), 3);
  EXPECT_FALSE(plat::GetMessageBoxLog().empty());
}

}  // namespace
