#include "session/guild_data.h"

#include <gtest/gtest.h>

#include "ui/msg_str.h"

namespace {

int g_refreshes = 0;
int g_redraws = 0;

class GuildDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_refreshes = g_redraws = 0;
    CGuildDataHost host;
    host.refreshGuildWindows = [] { ++g_refreshes; };
    host.invalidateGuildWindow = [] { ++g_redraws; };
    host.ownCharId = [] { return 77; };
    CGuildData::SetHost(host);
  }
  void TearDown() override {
    CGuildData::SetHost({});
    ClearMsgStringTable();
  }
  static CGuildMemberInfo Member(int account, int charId, const char* name, int contribution, int position = 0) {
    CGuildMemberInfo member;
    member.m_aid = static_cast<uint32_t>(account);
    member.m_gid = static_cast<uint32_t>(charId);
    member.m_charName = name;
    member.m_exp = contribution;
    member.m_positionId = position;
    return member;
  }
  CGuildData m_guild;
};

TEST_F(GuildDataTest, MembersSharesStatesAndRemovals) {
  m_guild.m_positionTitles[1] = "Leader";
  m_guild.AddMember(Member(1, 10, "Ann", 30, 1));
  m_guild.AddMember(Member(2, 20, "Bob", 10, 2));
  m_guild.AddMember(Member(3, 20, "Twin", 0));
  m_guild.UpdateMemberShares();
  auto it = m_guild.m_members.begin();
  EXPECT_FLOAT_EQ(it->m_share, 75.0f);
  EXPECT_EQ(it->m_positionName, "Leader");
  EXPECT_FLOAT_EQ((++it)->m_share, 25.0f);
  EXPECT_EQ(it->m_positionName, "");

  m_guild.UpdateMemberState(1, 20, 4001, -1, 7);
  EXPECT_EQ(it->m_job, 4001);
  EXPECT_EQ(it->m_hairStyle, -1);
  EXPECT_EQ(it->m_hairColor, 7);
  EXPECT_EQ(std::next(it)->m_online, 0);  // only the first with the id
  EXPECT_EQ(m_guild.m_onlineCount, 1);
  m_guild.SetMemberFlag(1, 1);
  EXPECT_EQ(m_guild.m_onlineCount, 2);
  EXPECT_EQ(g_refreshes, 2);

  m_guild.SetMemberPosition(1, 99, 1);  // account matches, character does not
  m_guild.SetMemberPosition(2, 20, 1);
  EXPECT_EQ(it->m_positionId, 1);
  EXPECT_EQ(it->m_positionName, "Leader");

  EXPECT_EQ(m_guild.RemoveMemberByCharId(20), 1);
  EXPECT_EQ(m_guild.m_members.size(), 2u);
  EXPECT_EQ(m_guild.m_members.back().m_charName, "Twin");
  EXPECT_EQ(m_guild.RemoveMemberByName("Nobody"), 0);
  EXPECT_EQ(m_guild.RemoveMemberByName("Twin"), 1);
  EXPECT_EQ(g_refreshes, 4);

  CGuildData empty;
  empty.AddMember(Member(1, 1, "A", 0));
  empty.UpdateMemberShares();
  EXPECT_FLOAT_EQ(empty.m_members.front().m_share, 0.0f);
}

TEST_F(GuildDataTest, NamesMasterRelationsAndReset) {
  std::string table;
  for (int id = 0; id < 600; ++id) table += id == 581 ? "Unknown#" : "m#";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  m_guild.AddMember(Member(1, 10, "Unknown", 0));
  m_guild.AddMember(Member(2, 11, "Named", 0));
  CGuildBanishInfo gone;
  gone.m_gid = 10;
  m_guild.AddExpelledRecord(gone);
  m_guild.SetMasterCharId(10);
  EXPECT_EQ(m_guild.m_isMaster, 0);
  m_guild.OnNameReply(10, "Ann");
  m_guild.OnNameReply(11, "Other");
  EXPECT_EQ(m_guild.m_masterName, "Ann");
  EXPECT_EQ(m_guild.m_members.front().m_charName, "Ann");
  EXPECT_EQ(m_guild.m_members.back().m_charName, "Named");
  EXPECT_EQ(m_guild.m_expelled.front().m_charName, "Ann");
  EXPECT_EQ(g_redraws, 2);
  m_guild.SetMasterCharId(77);
  EXPECT_EQ(m_guild.m_isMaster, 1);

  m_guild.m_relations.push_back({5, 0, "Allies"});
  m_guild.m_relations.push_back({6, 1, "Foes"});
  m_guild.m_relations.push_back({7, 1, "More foes"});
  EXPECT_TRUE(m_guild.IsRelatedGuild(6));
  EXPECT_FALSE(m_guild.IsRelatedGuild(8));
  EXPECT_EQ(m_guild.CountRelations(1), 2);
  m_guild.RemoveRelation(6, 0);
  EXPECT_EQ(m_guild.m_relations.size(), 3u);
  m_guild.RemoveRelation(6, 1);
  EXPECT_EQ(m_guild.CountRelations(1), 1);

  CGuildPositionInfo position;
  position.m_positionId = 3;
  position.m_positionName = "Old";
  m_guild.m_positions.push_back(position);
  position.m_positionName = "New";
  position.m_payRate = 9;
  m_guild.UpdatePositionInfo(position);
  EXPECT_EQ(m_guild.m_positions.front().m_positionName, "New");
  EXPECT_EQ(m_guild.m_positions.front().m_payRate, 9);

  m_guild.m_guildId = 12;
  m_guild.m_menuFlags = 5;
  m_guild.m_onlineCount = 4;
  m_guild.Reset();
  EXPECT_EQ(m_guild.m_guildId, 0);
  EXPECT_EQ(m_guild.m_menuFlags, -1);
  EXPECT_EQ(m_guild.m_onlineCount, 4);
  EXPECT_EQ(m_guild.m_masterCharId, 77);
  EXPECT_EQ(m_guild.m_isMaster, 0);
  EXPECT_TRUE(m_guild.m_members.empty());
  EXPECT_TRUE(m_guild.m_relations.empty());
  EXPECT_TRUE(m_guild.m_positions.empty());
  EXPECT_TRUE(m_guild.m_masterName.empty());
}

}  // namespace
