#include "session/map_property_mgr.h"

#include <gtest/gtest.h>

#include "session/session.h"

namespace {

class MapPropertyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CMapPropertyMgr::CreateInstance()); }
  void TearDown() override { CMapPropertyMgr::DestroyInstance(); }
  CMapPropertyMgr& Mgr() { return *CMapPropertyMgr::GetInstance(); }
};

TEST_F(MapPropertyTest, ReadsOfAbsentEntriesGiveZeroAndCreateNothing) {
  EXPECT_EQ(Mgr().GetProperty(3, 40), 0);
  EXPECT_TRUE(Mgr().m_maps.empty());
  Mgr().SetProperty(3, 7, 5);
  EXPECT_EQ(Mgr().GetProperty(3, 8), 0);
  EXPECT_EQ(Mgr().m_maps.at(3).m_values.size(), 1u);
  Mgr().SetProperty(3, 7, -2);
  EXPECT_EQ(Mgr().GetProperty(3, 7), -2);
  EXPECT_FALSE(CMapPropertyMgr::CreateInstance());
  EXPECT_EQ(Mgr().GetProperty(3, 7), -2);
  Mgr().Clear();
  EXPECT_EQ(Mgr().GetProperty(3, 7), 0);
  EXPECT_TRUE(Mgr().m_maps.empty());
}

TEST_F(MapPropertyTest, SessionAccessorsReadTheCurrentMap) {
  CSession session;
  session.m_mapId = 12;
  const int ids[] = {7, 8, 9, 15, 16, 17, 18, 19};
  for (int i = 0; i < 8; ++i) Mgr().SetProperty(12, ids[i], i + 1);
  Mgr().SetProperty(13, 7, 99);
  EXPECT_EQ(session.GetMapProperty7(), 1);
  EXPECT_EQ(session.GetMapProperty8(), 2);
  EXPECT_EQ(session.GetMapProperty9(), 3);
  EXPECT_EQ(session.GetMapProperty15(), 4);
  EXPECT_EQ(session.GetMapProperty16(), 5);
  EXPECT_EQ(session.GetMapProperty17(), 6);
  EXPECT_EQ(session.GetMapProperty18(), 7);
  EXPECT_EQ(session.IsMapPropertyA(), 8);
  session.m_mapId = 14;
  EXPECT_EQ(session.GetMapProperty7(), 0);
  CMapPropertyMgr::DestroyInstance();
  session.m_mapId = 12;
  EXPECT_EQ(session.GetMapProperty7(), 0);  // no table: no rules
}

}  // namespace
