#include <gtest/gtest.h>

#include <memory>

#include "session/session.h"

namespace {

struct PredicateCase {
  bool (*test)(int);
  int id;
  bool expected;
  const char* name;
};

TEST(SessionIds, FixedGroups) {
  const PredicateCase cases[] = {
      {CSession::IsSmallBodyJob, 4192, false, "small 4192"},   {CSession::IsSmallBodyJob, 4191, true, "small 4191"},
      {CSession::IsSmallBodyJob, 4193, true, "small 4193"},    {CSession::IsSmallBodyJob, 4221, false, "small 4221"},
      {CSession::IsSmallBodyJob, 4220, true, "small 4220"},    {CSession::IsHighEquipLocation, 32768, false, "high ammo"},
      {CSession::IsHighEquipLocation, 3072, true, "high 3072"}, {CSession::IsHighEquipLocation, 3073, false, "high combo"},
      {CSession::IsHomunJob, -1, false, "homun -1"},           {CSession::IsHomunJob, 6052, true, "homun 6052"},
      {CSession::IsOldHomunJob, 6017, false, "old homun 6017"}, {CSession::IsHomunSJob, 6018, true, "homun S"},
      {CSession::IsHomunSkill, 8044, true, "homun skill"},     {CSession::IsHomunSkill, 8045, false, "homun skill 8045"},
      {CSession::IsMercSkill, 8241, true, "merc 8241"},        {CSession::IsMercSkill, 8300, false, "merc 8300"},
      {CSession::IsMercSkill, 8442, true, "merc 8442"},        {CSession::IsPetEggItem, 9001, true, "egg"},
      {CSession::IsPetEggItem, 9999, false, "egg 9999"},       {CSession::IsSuperNoviceLike, 4192, true, "sn like"},
      {CSession::IsSuperNoviceJob, 4192, false, "sn"},         {CSession::IsJobIn4211Group, 4230, false, "4211 group"},
      {CSession::IsEquipItemType, 10, false, "equip type 10"}, {CSession::IsItemTypeGroupB, 19, true, "group B 19"},
      {CSession::IsSpecialMonsterB, 2464, true, "special B"},  {CSession::IsType0_1_2_18, 18, true, "type 18"},
  };
  for (const PredicateCase& c : cases) EXPECT_EQ(c.test(c.id), c.expected) << c.name;
  EXPECT_TRUE(CSession::IsJobGroupC(4105, true));
  EXPECT_FALSE(CSession::IsJobGroupC(4105, false));
  EXPECT_TRUE(CSession::IsJobGroupC(19, false));
}

TEST(SessionIds, ClassMappings) {
  EXPECT_EQ(CSession::GetAltBodyJob(4228), 4115);
  EXPECT_EQ(CSession::GetAltBodyJob(13), 13);
  EXPECT_EQ(CSession::GetAltBodyJob(0), 4124);
  EXPECT_EQ(CSession::GetAltBodyJob(4238), 4234);
  EXPECT_EQ(CSession::GetAltBodyJob(4061), 4133);
  EXPECT_EQ(CSession::GetAltBodyBaseJob(4187), 4005);
  EXPECT_EQ(CSession::GetAltBodyBaseJob(4190), 4190);
  EXPECT_FLOAT_EQ(CSession::GetBodyScale(4220), 0.8f);
  EXPECT_FLOAT_EQ(CSession::GetBodyScale(4025), 0.75f);
  EXPECT_FLOAT_EQ(CSession::GetBodyScale(4100), 0.82f);
  EXPECT_FLOAT_EQ(CSession::GetBodyScale(7), 1.0f);
  EXPECT_EQ(CSession::GetItemViewId(2150), -1);
  EXPECT_EQ(CSession::GetItemViewId(28998), -1);
}

TEST(SessionIds, CompanionsAndParty) {
  auto session = std::make_unique<CSession>();
  EXPECT_FALSE(session->IsPetActor(-1));
  EXPECT_FALSE(session->IsOwnCompanionActor(-1));
  session->m_petId = 10;
  session->m_extraCompanionId = 13;
  EXPECT_TRUE(session->IsPetActor(10));
  EXPECT_FALSE(session->IsHomunActor(10));
  EXPECT_TRUE(session->IsOwnCompanionActor(13));
  CPartyMemberRecord member;
  member.m_valid = 1;
  member.m_accountId = 4;
  member.m_name = "a";
  member.m_offline = 1;
  session->UpdatePartyMember(member);
  EXPECT_TRUE(session->IsPartyMember(4, false));
  EXPECT_FALSE(session->IsPartyMember(4, true));
  EXPECT_FALSE(session->IsPartyMember(5, false));
}

}  // namespace
