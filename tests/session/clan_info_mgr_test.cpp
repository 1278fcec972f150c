#include "session/clan_info_mgr.h"

#include <gtest/gtest.h>

namespace {

TEST(ClanInfo, StartsAndResetsToNoClan) {
  ASSERT_TRUE(CClanInfoMgr::CreateInstance());
  CClanInfoMgr& clan = *CClanInfoMgr::GetInstance();
  auto expectNoClan = [&] {
    EXPECT_TRUE(clan.m_clanName.empty());
    EXPECT_TRUE(clan.m_masterName.empty());
    EXPECT_TRUE(clan.m_mapName.empty());
    EXPECT_EQ(clan.m_infoNumber, 0);
    EXPECT_EQ(clan.m_onlineCount, 0);
    EXPECT_EQ(clan.m_secondCount, 0);
    EXPECT_EQ(clan.m_clanId, 0);
    EXPECT_FALSE(clan.m_bInClan);
    EXPECT_TRUE(clan.m_relatedClans.empty());
  };
  expectNoClan();
  EXPECT_TRUE(clan.m_bOk);
  clan.m_clanName = "Sword";
  clan.m_masterName = "Master";
  clan.m_mapName = "prontera";
  clan.m_infoNumber = 1;
  clan.m_onlineCount = 4;
  clan.m_secondCount = 9;
  clan.m_clanId = 3;
  clan.m_bInClan = true;
  clan.m_relatedClans.push_back({0, "Ally"});
  clan.m_relatedClans.push_back({1, "Foe"});
  EXPECT_FALSE(CClanInfoMgr::CreateInstance());
  EXPECT_EQ(CClanInfoMgr::GetInstance()->m_clanName, "Sword");
  clan.Reset();
  expectNoClan();
  CClanInfoMgr::DestroyInstance();
  EXPECT_EQ(CClanInfoMgr::GetInstance(), nullptr);
  CClanInfoMgr::DestroyInstance();
}

}  // namespace
