#include "net/packet_length_table.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const CPacketLengthTable& Table() { return CPacketLengthTable::GetInstance(); }

TEST(PacketLengthTable, HoldsTheProtocolsRowCounts) {
  int rows = 0, fixed = 0, variable = 0, replay = 0;
  int minId = INT_MAX, maxId = 0;
  int minFixed = INT_MAX, maxFixed = 0, minVar = INT_MAX, maxVar = 0;
  Table().ForEachRow([&](int id, int length, int minLength, int replayFlag) {
    ++rows;
    minId = std::min(minId, id);
    maxId = std::max(maxId, id);
    if (length == -1) {
      ++variable;
      minVar = std::min(minVar, minLength);
      maxVar = std::max(maxVar, minLength);
    } else {
      ++fixed;
      EXPECT_EQ(length, minLength) << id;
      minFixed = std::min(minFixed, length);
      maxFixed = std::max(maxFixed, length);
    }
    replay += replayFlag;
  });
  EXPECT_EQ(rows, 1413);
  EXPECT_EQ(Table().GetRowCount(), 1413);
  EXPECT_EQ(fixed, 1148);
  EXPECT_EQ(variable, 265);
  EXPECT_EQ(replay, 625);
  EXPECT_EQ(minId, 0x64);
  EXPECT_EQ(maxId, 0xAF3);
  EXPECT_EQ(minFixed, 2);
  EXPECT_EQ(maxFixed, 1042);
  EXPECT_EQ(minVar, 4);
  EXPECT_EQ(maxVar, 99);
}

TEST(PacketLengthTable, LookupGivesKindAndValue) {
  struct Case {
    int id;
    PacketLengthInfo expected;
  };
  const Case cases[] = {
      {0x69, {0, 47}},    {0x64, {1, 55}}, {0x2BF, {-1, 4}},  {0x2C0, {-1, 4}},   {0xAF1, {-1, 4}},
      {0x8F, {-1, 4}},    {0x83, {1, 2}},  {0x84, {1, 2}},    {0x9C5, {1, 1042}}, {0x242, {0, 99}},
      {0x91A, {1, 2}},    {0x93F, {1, 2}}, {0xAF3, {0, 4}},   {0xAF4, {-1, 4}},   {-1, {-1, 4}},
      {0x10000, {-1, 4}}, {0, {-1, 4}},    {0x219, {1, 282}}, {0x21A, {1, 282}},
  };
  for (const Case& c : cases) EXPECT_EQ(Table().Lookup(c.id), c.expected) << std::hex << c.id;
}

TEST(PacketLengthTable, ReplayFlags) {
  EXPECT_EQ(Table().GetReplayFlag(0x73), 1);
  EXPECT_EQ(Table().GetReplayFlag(0x64), 0);
  EXPECT_EQ(Table().GetReplayFlag(0x8F), 0);
  EXPECT_EQ(Table().GetReplayFlag(0xA3), 1);  // inside the range A3-A6
  EXPECT_EQ(Table().GetReplayFlag(0xA6), 1);
  EXPECT_EQ(Table().GetReplayFlag(-5), 0);
}

TEST(PacketLengthTable, FirstInsertedRowStays) {
  CPacketLengthTable table;
  table.Insert(0x821, 102, 102, 1);
  EXPECT_EQ(table.Lookup(0x821), (PacketLengthInfo{1, 2}));
  EXPECT_EQ(table.GetReplayFlag(0x821), 0);
  EXPECT_EQ(table.GetRowCount(), 1413);
  table.Insert(0x8F, 9, 9, 1);  // a free id takes the row
  EXPECT_EQ(table.Lookup(0x8F), (PacketLengthInfo{1, 9}));
  table.Insert(0x12345, 9, 9, 1);  // cannot be a 16-bit id
  EXPECT_EQ(table.GetRowCount(), 1414);
}

TEST(PacketLengthTable, ParsesRangesVariableAndReplayMarks) {
  CPacketLengthTable table("10-12:6R 20:8+ 21:9+R\n 30:3 ");
  EXPECT_EQ(table.GetRowCount(), 6);
  EXPECT_EQ(table.Lookup(0x11), (PacketLengthInfo{1, 6}));
  EXPECT_EQ(table.GetReplayFlag(0x12), 1);
  EXPECT_EQ(table.Lookup(0x13), (PacketLengthInfo{-1, 4}));
  EXPECT_EQ(table.Lookup(0x20), (PacketLengthInfo{0, 8}));
  EXPECT_EQ(table.GetReplayFlag(0x20), 0);
  EXPECT_EQ(table.GetReplayFlag(0x21), 1);
  EXPECT_EQ(table.Lookup(0x30), (PacketLengthInfo{1, 3}));
  // A negative length other than the variable mark has no usable row.
  table.Insert(0x40, -7, 4, 0);
  EXPECT_EQ(table.Lookup(0x40), (PacketLengthInfo{-1, 4}));
}

TEST(PacketLengthTable, TheHandledMarkFollowsTheReplayMark) {
  const CPacketLengthTable table("10:6RH 11-12:4+H 13:2 14:3R");
  for (const auto& [id, handled] :
       {std::pair{0x10, true}, {0x11, true}, {0x12, true}, {0x13, false}, {0x14, false}, {0x15, false}, {-1, false}})
    EXPECT_EQ(table.IsHandled(id), handled) << std::hex << id;
  EXPECT_EQ(table.GetReplayFlag(0x10), 1);
  EXPECT_EQ(table.Lookup(0x11), (PacketLengthInfo{0, 4}));
  EXPECT_TRUE(Table().IsHandled(0x73));  // the protocol's own rows carry the mark
}

TEST(PacketLengthTableDeathTest, TheHandledMarkComesLast) { EXPECT_DEATH(CPacketLengthTable{"10:4HR"}, "malformed"); }

TEST(PacketLengthTableDeathTest, MalformedTextIsAProgramFault) {
  const char* bad[] = {"10", "10:", "10:x", "12-10:4", "10:4Q", "G:4", "10:99999"};
  for (const char* text : bad) EXPECT_DEATH(CPacketLengthTable{text}, "malformed") << text;
}

}  // namespace
