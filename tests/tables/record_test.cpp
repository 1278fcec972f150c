#include "tables/xls/record.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void PutRecord(Bytes& out, uint16_t code, size_t length, uint8_t fill) {
  out.push_back(static_cast<uint8_t>(code));
  out.push_back(static_cast<uint8_t>(code >> 8));
  out.push_back(static_cast<uint8_t>(length));
  out.push_back(static_cast<uint8_t>(length >> 8));
  for (size_t i = 0; i < length; ++i) out.push_back(static_cast<uint8_t>(fill + i));
}

Bytes WriteAll(YExcel::Record& record) {
  Bytes out(record.body.size() + 64, 0xEE);
  const int32_t written = record.Write(out.data(), out.size());
  out.resize(static_cast<size_t>(written));
  return out;
}

TEST(RecordFraming, JoinsContinueRecordsAndCutsThemAgain) {
  Bytes stream;
  PutRecord(stream, 0x00FC, 100, 1);
  PutRecord(stream, 0x003C, 8224, 2);
  PutRecord(stream, 0x003C, 50, 3);
  PutRecord(stream, 0x003C, 0, 0);
  PutRecord(stream, 0x000A, 0, 0);
  YExcel::Record record;
  EXPECT_EQ(record.Read(stream.data(), stream.size()), 8390);
  EXPECT_EQ(record.code, 0x00FC);
  EXPECT_EQ(record.body.size(), 8374u);
  EXPECT_EQ(record.continueOffsets, (std::vector<uint32_t>{100, 8324, 8374}));
  EXPECT_EQ(WriteAll(record), Bytes(stream.begin(), stream.end() - 4));
}

TEST(RecordFraming, CutsLongBodiesEvery8224Bytes) {
  const struct {
    size_t body;
    int32_t stored;
  } cases[] = {{0, 4}, {10, 14}, {8224, 8228}, {8225, 8233}, {16448, 16456}, {20000, 20012}};
  for (const auto& c : cases) {
    YExcel::Record record;
    record.code = 0x1234;
    record.body.assign(c.body, 7);
    record.bodySize = static_cast<uint32_t>(c.body);
    record.storedSize = 0;  // the framing does not depend on the preset
    const Bytes out = WriteAll(record);
    ASSERT_EQ(static_cast<int32_t>(out.size()), c.stored) << c.body;
    YExcel::Record back;
    EXPECT_EQ(back.Read(out.data(), out.size()), c.stored);
    EXPECT_EQ(back.body, record.body);
  }
}

TEST(RecordFraming, WritesNothingWithoutRoom) {
  YExcel::Record record;
  record.code = 1;
  record.body.assign(10, 1);
  record.bodySize = 10;
  Bytes out(13);
  EXPECT_EQ(record.Write(out.data(), out.size()), 0);
}

// Every cut of a stream and random bytes: Read takes nothing or stays inside.
TEST(RecordFraming, TruncatedAndRandomBytesStayInside) {
  Bytes stream;
  PutRecord(stream, 0x00FC, 30, 1);
  PutRecord(stream, 0x003C, 20, 2);
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    Bytes part(stream.begin(), stream.begin() + cut);
    YExcel::Record record;
    const int32_t taken = record.Read(part.data(), part.size());
    EXPECT_LE(static_cast<size_t>(taken), cut);
    EXPECT_EQ(taken == 0, cut < 34u) << cut;
  }
  std::mt19937 rng(7);
  for (int round = 0; round < 500; ++round) {
    Bytes bytes(rng() % 64);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng() % 4 == 0 ? 0x3C : rng());
    YExcel::Record record;
    const int32_t taken = record.Read(bytes.data(), bytes.size());
    ASSERT_LE(static_cast<size_t>(taken), bytes.size());
    if (taken > 0) {
      EXPECT_EQ(static_cast<int32_t>(WriteAll(record).size()), taken);
    }
  }
}

TEST(TextFields, ShortStringNarrowAndWide) {
  YExcel::ShortString s;
  s.AssignNarrow("Sheet1");
  Bytes body(20, 0xAA);
  EXPECT_EQ(s.Size(), 8u);
  EXPECT_EQ(s.Write(body, 0), 8u);
  EXPECT_EQ(Bytes(body.begin(), body.begin() + 8), (Bytes{6, 0, 'S', 'h', 'e', 'e', 't', '1'}));
  s.AssignWide(u"Sheet1");
  EXPECT_EQ(s.Write(body, 0), 14u);
  EXPECT_EQ(body[1], 1);
  EXPECT_EQ(body[2], 'S');
  EXPECT_EQ(body[3], 0);

  Bytes wideFive = {2, 5, 'a', 0, 'b', 0};
  YExcel::ShortString read;
  EXPECT_EQ(read.Read(wideFive, 0), 6u);
  ASSERT_TRUE(read.wide.has_value());
  EXPECT_EQ(*read.wide, u"ab");
  Bytes out(6);
  read.Write(out, 0);
  EXPECT_EQ(out, wideFive);

  // A count past the body's end takes what is there.
  Bytes shortBody = {200, 0, 'x', 'y'};
  EXPECT_EQ(read.Read(shortBody, 0), 202u);
  EXPECT_EQ(*read.narrow, "xy");
}

TEST(TextFields, LongStringHeaders) {
  const struct {
    Bytes bytes;
    size_t taken;
    std::string narrow;
    std::u16string wide;
  } cases[] = {
      {{3, 0, 0, 'a', 'b', 'c'}, 6, "abc", u""},
      {{2, 0, 1, 'h', 0, 'i', 0}, 7, "", u"hi"},
      {{3, 0, 8, 2, 0, 'a', 'b', 'c', 1, 1, 1, 1, 2, 2, 2, 2}, 16, "abc", u""},
      {{3, 0, 4, 6, 0, 0, 0, 'a', 'b', 'c', 9, 9, 9, 9, 9, 9}, 16, "abc", u""},
      {{0, 0, 0}, 3, "", u""},
      {{0, 0, 8, 1, 0, 1, 2, 3, 4}, 9, "", u""},
      // Run count 0 with its flag set: the characters still follow the field.
      {{1, 0, 8, 0, 0, 'z'}, 6, "z", u""},
  };
  for (const auto& c : cases) {
    YExcel::LongString s;
    EXPECT_EQ(s.Read(c.bytes, 0), c.taken);
    EXPECT_EQ(s.narrow, c.narrow);
    EXPECT_EQ(s.wide, c.wide);
  }
  YExcel::LongString rich;
  Bytes nine = {1, 0, 9, 1, 0, 'q', 0, 0, 0, 0, 0};
  rich.Read(nine, 0);
  Bytes out(8);
  EXPECT_EQ(rich.Write(out, 0), 5u);
  EXPECT_EQ(rich.options, 1);
  EXPECT_EQ(out[2], 1);

  YExcel::LongString fresh;
  EXPECT_EQ(fresh.ReadSegment(nine, 2, 0), 0u);
  EXPECT_EQ(fresh.options, 0xFF);
  // Held narrow, a 16-bit segment below 128 arrives as the same bytes.
  YExcel::LongString mixed;
  Bytes first = {0, 'a', 'b'};
  Bytes second = {1, 'c', 0, 'd', 0};
  EXPECT_EQ(mixed.ReadSegment(first, 0, 2), 3u);
  EXPECT_EQ(mixed.ReadSegment(second, 0, 2), 5u);
  EXPECT_EQ(mixed.narrow, "abcd");
}

}  // namespace
