// The session's replay snapshot chunks: what one session writes another reads
// back, lists are appended to, damaged chunks change nothing beyond their
// fields, and the rebuilt skill-list packets.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/byte_reader.h"
#include "session/character_numbers.h"
#include "session/item_data.h"
#include "session/login_records.h"
#include "session/quest_records.h"
#include "session/session.h"
#include "session/skill_data.h"
#include "ui/tagged_records.h"

namespace {

using Bytes = std::vector<uint8_t>;

CItemData Item(int index, const char* id, int count) {
  CItemData item;
  item.m_index = index;
  item.m_itemId = id;
  item.m_count = count;
  return item;
}

CPartyMemberRecord Member(int32_t account, const char* name) {
  CPartyMemberRecord m;
  m.m_valid = 1;
  m.m_accountId = account;
  m.m_name = name;
  m.m_mapName = "meadow.rsw";
  m.m_job = 4054;
  m.m_level = 99;
  return m;
}

class SessionSnapshot : public ::testing::Test {
 protected:
  std::unique_ptr<CSession> a = std::make_unique<CSession>();
  std::unique_ptr<CSession> b = std::make_unique<CSession>();
};

TEST_F(SessionSnapshot, WhatOneSessionWritesAnotherReadsBack) {
  a->m_accountId = 2000001;
  a->Character().charId = 150001;
  a->m_job = 4054;
  // The experience the basic information window shows, and what the next
  // levels need.
  a->m_charStatus.baseExp = 0x1'0000'0002LL;
  a->m_charStatus.baseExpNext = 200;
  a->m_charStatus.jobExp = 7;
  a->m_charStatus.jobExpNext = 50;
  a->Numbers().weight = 300;
  a->m_charStatus.baseLevel = 99;
  a->m_charStatus.zizu = 123456;
  a->m_hairStyle = 7;
  a->Character().weapon = 1201;
  a->m_bodyState = 4;
  a->m_hp = 800, a->m_maxHp = 1000, a->m_sp = 50, a->m_maxSp = 60;
  a->Login().serverName = "Meadow";
  a->m_homunId = 9001;
  std::strcpy(a->HomunName(), "Lif");
  a->HomunStatus()[20] = 77;
  a->PetClass() = 1002;
  a->ShortcutSlots()[35] = {1, 12218, 3};
  a->ExtraShortcutSlots()[1] = {2, 28, 10};

  const Bytes character = a->GetCharacterSnapshot();
  const Bytes status = a->GetStatusSnapshot();
  const Bytes companions = a->GetCompanionSnapshot();
  const Bytes shortcuts = a->GetShortcutSnapshot();
  EXPECT_EQ(b->ApplyCharacterSnapshot(character), static_cast<int>(character.size()));
  EXPECT_EQ(b->ApplyStatusSnapshot(status), static_cast<int>(status.size()));
  EXPECT_EQ(b->ApplyCompanionSnapshot(companions), static_cast<int>(companions.size()));
  EXPECT_EQ(b->ApplyShortcutSnapshot(shortcuts), static_cast<int>(shortcuts.size()));

  EXPECT_EQ(b->m_accountId, 2000001);
  EXPECT_EQ(b->Character().charId, 150001);
  EXPECT_EQ(b->m_charStatus.charId, 150001);  // the Esc menu's title shows its code
  EXPECT_EQ(b->m_job, 4054);
  EXPECT_EQ(b->m_charStatus.baseExp, 0x1'0000'0002LL);
  EXPECT_EQ(b->m_charStatus.baseExpNext, 200);
  EXPECT_EQ(b->m_charStatus.jobExp, 7);
  EXPECT_EQ(b->m_charStatus.jobExpNext, 50);
  EXPECT_EQ(b->m_charStatus.weight, 300);
  EXPECT_EQ(b->m_charStatus.baseLevel, 99);
  EXPECT_EQ(b->m_charStatus.zizu, 123456);
  EXPECT_EQ(b->m_hairStyle, 7);
  EXPECT_EQ(b->Character().weapon, 1201);
  EXPECT_EQ(b->m_bodyState, 4);
  EXPECT_EQ(b->m_hp, 800);
  EXPECT_EQ(b->m_maxSp, 60);
  EXPECT_EQ(b->Login().serverName, "Meadow");
  EXPECT_EQ(b->m_homunId, 9001);
  EXPECT_STREQ(b->HomunName(), "Lif");
  EXPECT_EQ(b->HomunStatus()[20], 77);
  EXPECT_EQ(b->PetClass(), 1002);
  EXPECT_EQ(b->ShortcutSlots()[35].id, 12218u);
  EXPECT_EQ(b->ShortcutSlots()[35].count, 3);
  EXPECT_EQ(b->ExtraShortcutSlots()[1].kind, 2);
  // The chunks are framed by their begin and end records.
  EXPECT_EQ(plat::LoadLeU16(character.data()), 1000);
  EXPECT_EQ(plat::LoadLeU16(character.data() + character.size() - 6), 1001);
  EXPECT_EQ(plat::LoadLeU16(shortcuts.data() + 6), 7100);
  EXPECT_EQ(plat::LoadLeU32(shortcuts.data() + 8), 36u * 7);
  EXPECT_TRUE(a->GetEmptySnapshot().empty());
  EXPECT_EQ(b->ApplyEmptySnapshot({}), 0);
}

// The value of the first record with the tag, read as a 32-bit integer.
int32_t RecordValue(const Bytes& chunk, uint16_t tag) {
  for (size_t pos = 0; pos + 6 <= chunk.size();) {
    const uint32_t length = plat::LoadLeU32(chunk.data() + pos + 2);
    if (plat::LoadLeU16(chunk.data() + pos) == tag && length == 4 && pos + 10 <= chunk.size())
      return plat::LoadLeI32(chunk.data() + pos + 6);
    pos += 6 + length;
  }
  ADD_FAILURE() << "no record " << tag;
  return 0;
}

// The pet and homunculus values their windows show come back with the
// companion chunk, each under its own record, the pet class at 5305.
TEST_F(SessionSnapshot, CompanionChunkCarriesWhatTheCompanionWindowsShow) {
  a->m_petId = 7001;
  a->m_petAccessory = 10013;
  a->PetClass() = 1002;
  for (size_t i = 0; i < a->PetStateWords().size(); ++i) a->PetStateWords()[i] = static_cast<int32_t>(100 + i);
  a->m_homunFlagByte = 3;
  a->m_homunAccessory = 2;
  a->m_homunAttackRange = 9;

  const Bytes companions = a->GetCompanionSnapshot();
  EXPECT_EQ(RecordValue(companions, 5305), 1002);
  ASSERT_EQ(b->ApplyCompanionSnapshot(companions), static_cast<int>(companions.size()));

  EXPECT_EQ(b->m_petId, 7001);
  EXPECT_EQ(b->m_petAccessory, 10013);
  EXPECT_EQ(b->PetClass(), 1002);
  EXPECT_EQ(b->PetStateWords(), a->PetStateWords());
  EXPECT_EQ(b->m_homunFlagByte, 3);
  EXPECT_EQ(b->m_homunAccessory, 2);
  EXPECT_EQ(b->m_homunAttackRange, 9);
}

TEST_F(SessionSnapshot, TheCharacterChunkCarriesTheStatusWindowValuesUnderTheirVariables) {
  for (int i = 0; i < 6; ++i) {
    a->Character().params[static_cast<size_t>(13 + i)] = 40 + i;  // the six stats
    a->Numbers().statCosts[static_cast<size_t>(i)] = 7 + i;
  }
  for (int i = 0; i < 14; ++i) a->Numbers().fullStatus[static_cast<size_t>(i)] = 200 + i;  // variables 41..54
  a->Numbers().statusPoints = 31;
  a->Character().params[12] = 5;  // skill points
  a->Character().params[4] = -3;
  a->Character().params[3] = 9;
  a->m_charStatus.jobLevel = 50;

  const Bytes character = a->GetCharacterSnapshot();
  const struct {
    uint16_t tag;
    int32_t value;
  } records[] = {{1017, 31},  {1019, 50},  {1020, 5},   {1024, 40},  {1029, 45}, {1030, 7}, {1035, 12},
                 {1036, 212}, {1037, 200}, {1039, 213}, {1049, 210}, {1053, -3}, {1056, 9}};
  for (const auto& r : records) EXPECT_EQ(RecordValue(character, r.tag), r.value) << r.tag;

  ASSERT_EQ(b->ApplyCharacterSnapshot(character), static_cast<int>(character.size()));
  EXPECT_EQ(b->Character().params[15], 42);
  EXPECT_EQ(b->Numbers().statCosts[5], 12);
  EXPECT_EQ(b->Numbers().fullStatus, a->Numbers().fullStatus);
  EXPECT_EQ(b->Numbers().statusPoints, 31);
  EXPECT_EQ(b->Character().params[9], 31);
  EXPECT_EQ(b->Character().params[12], 5);
  EXPECT_EQ(b->Character().params[4], -3);
  EXPECT_EQ(b->m_charStatus.jobLevel, 50);
}

TEST_F(SessionSnapshot, PartyAndItemReadersAppendBehindWhatIsHeld) {
  a->SetPartyName("Walkers");
  a->SetPartyLeader(true);
  a->SetPendingPartyName("Runners");
  a->PartyMembers() = {Member(1, "Ann"), Member(2, "Bo")};
  a->MemberNames() = {Member(3, "Cy")};
  a->Inventory() = {Item(2, "501", 5), Item(3, "12218", 1)};
  a->CartItems() = {Item(4, "909", 30)};
  a->EquipSlots()[3] = Item(7, "1201", 1);
  a->OwnOfferMoney() = 500;
  b->PartyMembers() = {Member(9, "Held")};
  b->Inventory() = {Item(1, "512", 2)};

  EXPECT_GT(b->ApplyPartySnapshot(a->GetPartySnapshot()), 0);
  EXPECT_GT(b->ApplyItemSnapshot(a->GetItemSnapshot()), 0);
  ASSERT_EQ(b->PartyMembers().size(), 3u);
  EXPECT_EQ(b->PartyMembers().front().m_name, "Held");
  EXPECT_EQ(std::next(b->PartyMembers().begin())->m_name, "Ann");
  EXPECT_EQ(b->PartyMembers().back().m_level, 99);
  EXPECT_EQ(b->PartyMembers().back().m_job, 4054);
  EXPECT_EQ(b->PartyMembers().back().m_mapName, "meadow.rsw");
  ASSERT_EQ(b->MemberNames().size(), 1u);
  EXPECT_EQ(b->MemberNames().front().m_accountId, 3);
  EXPECT_EQ(b->PartyName(), "Walkers");
  EXPECT_TRUE(b->IsPartyLeader());
  EXPECT_EQ(b->PendingPartyName(), "Runners");
  ASSERT_EQ(b->Inventory().size(), 3u);
  EXPECT_EQ(b->Inventory().front().m_itemId, "512");
  EXPECT_EQ(b->Inventory().back().m_itemId, "12218");
  ASSERT_EQ(b->CartItems().size(), 1u);
  EXPECT_EQ(b->CartItems().front().m_count, 30);
  EXPECT_EQ(b->EquipSlots()[3].m_itemId, "1201");
  EXPECT_EQ(b->OwnOfferMoney(), 500);
}

TEST_F(SessionSnapshot, DamagedChunksChangeNoMoreThanTheirFields) {
  b->m_hp = 5;
  std::strcpy(b->HomunName(), "Old");
  b->m_mercId = 42;
  Bytes status;
  MakeWindowStateRecord(&status, 2000, nullptr, 0);
  Bytes wrongBegin = status;
  wrongBegin[0] = 0xD1;  // 2001 first
  EXPECT_EQ(b->ApplyStatusSnapshot({}), -1);
  EXPECT_EQ(b->ApplyStatusSnapshot(wrongBegin), -1);
  EXPECT_EQ(b->ApplyCharacterSnapshot(status), -1);  // another chunk's begin
  EXPECT_EQ(b->m_hp, 5);

  // A name longer than its 32-byte field, an unknown tag, a short value, and
  // a record running past the chunk (not applied).
  Bytes companions;
  MakeWindowStateRecord(&companions, 5000, nullptr, 0);
  const std::string longName(40, 'N');
  MakeWindowStateRecord(&companions, 5102, longName.data(), longName.size());
  MakeWindowStateRecord(&companions, 5999, "xyz", 3);
  const uint8_t shortId[1] = {7};
  MakeWindowStateRecord(&companions, 5101, shortId, 1);
  const size_t cut = companions.size();
  const uint8_t merc[4] = {1, 0, 0, 0};
  MakeWindowStateRecord(&companions, 5201, merc, 4);
  companions.resize(companions.size() - 1);
  EXPECT_EQ(b->ApplyCompanionSnapshot(companions), static_cast<int>(cut));
  EXPECT_EQ(std::string(b->HomunName(), sizeof b->HomunName()), std::string(32, 'N'));
  EXPECT_EQ(b->m_homunId, static_cast<int32_t>(0xFFFFFF07u));  // one byte over -1
  EXPECT_EQ(b->m_mercId, 42);
}

TEST_F(SessionSnapshot, QuestListIsReplacedByTheRecordedOne) {
  std::vector<CQuestRecord>& recorded = a->Quests().quests;
  for (int32_t id : {700, 701, 702}) {
    CQuestRecord q;
    q.questId = id;
    q.active = id == 701 ? 0 : 1;
    q.objectiveCount = 2;
    q.year = 2026, q.month = 12, q.day = 15, q.hour = 23, q.minute = 59;
    q.monsterIds = {1002, -1, 0};
    q.counts = {3, -2, 0};
    q.requiredCounts = {10, 5, 0};
    q.huntIds = {9001, 9002, 0};
    q.conditions = {0x30, 0x80000000u, 0};
    q.minLevels = {10, 0, 0};
    q.maxLevels = {0, 99, 0};
    q.SetName(0, "Poring");
    q.SetName(1, std::string(60, 'L'));
    recorded.push_back(q);
  }
  b->Quests().quests.resize(5);
  const Bytes chunk = a->GetQuestSnapshot();
  EXPECT_EQ(b->ApplyQuestSnapshot(chunk), static_cast<int>(chunk.size()));
  const std::vector<CQuestRecord>& restored = b->Quests().quests;
  ASSERT_EQ(restored.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const CQuestRecord& x = recorded[i];
    const CQuestRecord& y = restored[i];
    EXPECT_EQ(y.questId, x.questId);
    EXPECT_EQ(y.active, x.active);
    EXPECT_EQ(y.objectiveCount, x.objectiveCount);
    EXPECT_EQ(std::vector<int16_t>({y.year, y.month, y.day, y.hour, y.minute}),
              std::vector<int16_t>({x.year, x.month, x.day, x.hour, x.minute}));
    EXPECT_EQ(y.monsterIds, x.monsterIds);
    EXPECT_EQ(y.counts, x.counts);
    EXPECT_EQ(y.requiredCounts, x.requiredCounts);
    EXPECT_EQ(y.huntIds, x.huntIds);
    EXPECT_EQ(y.conditions, x.conditions);
    EXPECT_EQ(y.minLevels, x.minLevels);
    EXPECT_EQ(y.maxLevels, x.maxLevels);
    EXPECT_EQ(y.Name(0), "Poring");
    EXPECT_EQ(y.Name(1), std::string(50, 'L'));
  }

  // A chunk without records empties the list; records of another size and an
  // objective count past three are not taken as they stand.
  Bytes odd;
  MakeWindowStateRecord(&odd, 3500, nullptr, 0);
  const Bytes longer(241, 1), shorter(239, 1);
  MakeWindowStateRecord(&odd, 3510, longer.data(), longer.size());
  MakeWindowStateRecord(&odd, 3510, shorter.data(), shorter.size());
  CQuestRecord many;
  many.questId = 9;
  const auto bytes = many.ToSnapshot();
  Bytes tooMany(bytes.begin(), bytes.end());
  tooMany[5] = 200;
  MakeWindowStateRecord(&odd, 3510, tooMany.data(), tooMany.size());
  MakeWindowStateRecord(&odd, 3501, nullptr, 0);
  EXPECT_EQ(b->ApplyQuestSnapshot(odd), static_cast<int>(odd.size()));
  ASSERT_EQ(b->Quests().quests.size(), 1u);
  EXPECT_EQ(b->Quests().quests[0].questId, 9);
  EXPECT_EQ(b->Quests().quests[0].objectiveCount, CQuestRecord::kMaxObjectives);

  Bytes empty;
  MakeWindowStateRecord(&empty, 3500, nullptr, 0);
  MakeWindowStateRecord(&empty, 3501, nullptr, 0);
  EXPECT_GT(b->ApplyQuestSnapshot(empty), 0);
  EXPECT_TRUE(b->Quests().quests.empty());
  // Another chunk's bytes leave the list alone.
  b->Quests().quests.resize(2);
  EXPECT_EQ(b->ApplyQuestSnapshot(a->GetStatusSnapshot()), -1);
  EXPECT_EQ(b->Quests().quests.size(), 2u);
}

TEST_F(SessionSnapshot, SkillListsAreRebuiltAsTheServerSendsThem) {
  CSkillData skill(28);
  skill.m_level = 10;
  skill.m_spCost = 13;
  skill.m_range = 9;
  skill.m_upgradable = 1;
  skill.m_name = "A_Name_Longer_Than_Twenty_Four";
  a->SkillList() = {skill};
  const Bytes packet = a->BuildSkillListPacket(0x10F);
  ASSERT_EQ(packet.size(), 4u + 37);
  EXPECT_EQ(plat::LoadLeU16(packet.data()), 0x10F);
  EXPECT_EQ(plat::LoadLeU16(packet.data() + 2), 41);
  EXPECT_EQ(plat::LoadLeU16(packet.data() + 4), 28);
  EXPECT_EQ(plat::LoadLeU16(packet.data() + 10), 10);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(packet.data() + 16)), std::string(skill.m_name, 23));
  EXPECT_EQ(packet[39], 0);
  EXPECT_EQ(packet[40], 1);
  EXPECT_EQ(a->BuildSkillListPacket(0x235).size(), 4u);  // an empty list
  EXPECT_TRUE(a->BuildSkillListPacket(0x999).empty());
  EXPECT_EQ(a->GetRebuiltReplayPackets().size(), 3u);
}

}  // namespace
