#include "session/guild_records.h"

#include <gtest/gtest.h>

#include "platform/byte_reader.h"
#include "ui/msg_str.h"

namespace {

using plat::LoadLeU16;
using plat::LoadLeU32;

TEST(GuildRecords, ModeWordKeepsOnlyTheThreeRights) {
  struct Case {
    uint32_t word;
    int invite, expel, extra;
    uint32_t sentBack;
  };
  const Case cases[] = {
      {0x111, 1, 1, 1, 0x111},      {0x100, 0, 0, 1, 0x100},
      {0x001, 1, 0, 0, 0x001},      {0xFFFFFEEE, 0, 0, 0, 0},  // every other bit set: lost on the way back
      {0xFFFFFFFF, 1, 1, 1, 0x111},
  };
  for (const Case& c : cases) {
    CGuildPositionInfo position;
    SetPositionRights(position, c.word);
    EXPECT_EQ(position.m_canInvite, c.invite) << std::hex << c.word;
    EXPECT_EQ(position.m_canExpel, c.expel) << std::hex << c.word;
    EXPECT_EQ(position.m_extraRight, c.extra) << std::hex << c.word;
    EXPECT_EQ(PositionModeWord(position), c.sentBack) << std::hex << c.word;
  }
}

TEST(GuildRecords, NamelessMarkerIsCutAndRecognised) {
  std::string table;
  for (int id = 0; id < 600; ++id) table += id == 581 ? "Unknown#\n" : "m#\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  const std::string nameless = NamelessName();
  EXPECT_EQ(nameless, "Unknown<NAMELESS>");
  EXPECT_EQ(CutNamelessMarker(nameless), "Unknown");
  EXPECT_TRUE(IsNamelessName(nameless));
  EXPECT_EQ(CutNamelessMarker("Ann"), "Ann");
  EXPECT_FALSE(IsNamelessName("Ann"));
  EXPECT_EQ(CutNamelessMarker("<NAMELESS>"), "");
  ClearMsgStringTable();
}

TEST(GuildRecords, MemberPositionRequestCarriesOnlyKnownMembers) {
  std::list<CGuildMemberInfo> members(2);
  members.front().m_aid = 1;
  members.front().m_gid = 10;
  members.back().m_aid = 2;
  members.back().m_gid = 20;
  EXPECT_TRUE(BuildMemberPositionPacket(members, {}).empty());
  EXPECT_TRUE(BuildMemberPositionPacket(members, {{99, 3}}).empty());  // nobody of that id
  const std::vector<uint8_t> packet = BuildMemberPositionPacket(members, {{20, 4}, {99, 3}});
  ASSERT_EQ(packet.size(), 16u);
  EXPECT_EQ(LoadLeU16(packet.data()), 0x0155);
  EXPECT_EQ(LoadLeU16(packet.data() + 2), 16);
  EXPECT_EQ(LoadLeU32(packet.data() + 4), 2u);
  EXPECT_EQ(LoadLeU32(packet.data() + 8), 20u);
  EXPECT_EQ(LoadLeU32(packet.data() + 12), 4u);
}

TEST(GuildRecords, PositionRequestCutsTheTitleAndBuildsTheModeWord) {
  CGuildPositionInfo position;
  position.m_positionId = 7;
  position.m_rank = 3;
  position.m_payRate = 25;
  position.m_canExpel = 1;
  position.m_extraRight = 1;
  position.m_positionName = std::string(30, 'T');
  EXPECT_TRUE(BuildPositionChangePacket({}).empty());
  const std::vector<uint8_t> packet = BuildPositionChangePacket({{7, position}});
  ASSERT_EQ(packet.size(), 44u);
  EXPECT_EQ(LoadLeU16(packet.data()), 0x0161);
  EXPECT_EQ(LoadLeU16(packet.data() + 2), 44);
  EXPECT_EQ(LoadLeU32(packet.data() + 4), 7u);
  EXPECT_EQ(LoadLeU32(packet.data() + 8), 0x110u);
  EXPECT_EQ(LoadLeU32(packet.data() + 12), 3u);
  EXPECT_EQ(LoadLeU32(packet.data() + 16), 25u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(packet.data() + 20)), std::string(23, 'T'));
  EXPECT_EQ(packet[43], 0);
}

}  // namespace
