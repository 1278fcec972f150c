#include "net/replay_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "tools/replay_writer.h"

namespace {

TEST(ReplayScramble, LeavesShortTailsAndTakesWholeWords) {
  const uint32_t date = replay::MakeDateWord(2024, 5, 17);
  const uint32_t time = replay::MakeTimeWord(13, 45, 30);
  for (size_t n = 1; n <= 3; ++n) {
    std::vector<uint8_t> body(n, 0x5A);
    replay::Scramble(body, date, time);
    EXPECT_EQ(body, std::vector<uint8_t>(n, 0x5A)) << n;
  }
  std::vector<uint8_t> body(10, 0);
  replay::Scramble(body, date, time);
  // Two scrambled words, two plain bytes; the key differs from word to word.
  EXPECT_EQ(body[8], 0);
  EXPECT_EQ(body[9], 0);
  EXPECT_NE(plat::LoadLeU32(body.data()), plat::LoadLeU32(body.data() + 4));
  EXPECT_NE(plat::LoadLeU32(body.data()), 0u);
}

TEST(ReplayScramble, TwiceGivesTheBytesBack) {
  std::mt19937 rng(7);
  for (size_t n : {0u, 4u, 7u, 65535u}) {
    std::vector<uint8_t> body(n);
    for (auto& b : body) b = static_cast<uint8_t>(rng());
    const auto original = body;
    replay::Scramble(body, 0x11050FE8u, 0x1E2D0D00u);
    if (n >= 4) {
      EXPECT_NE(body, original);
    }
    replay::Scramble(body, 0x11050FE8u, 0x1E2D0D00u);
    EXPECT_EQ(body, original);
  }
}

TEST(ReplayHeader, TextAndBlockLayout) {
  const auto text = replay::BuildTextHeader();
  const char* expected = "<< Tolvaren Replay File Version 0.05 >>\r\n \xA1\xD8 Do not modify file! ";
  ASSERT_EQ(std::strlen(expected), 65u);
  EXPECT_EQ(std::memcmp(text.data(), expected, 65), 0);
  for (size_t i = 65; i < 100; ++i) EXPECT_EQ(text[i], (i == 95 ? '\r' : i == 96 ? '\n' : 0)) << i;

  const auto block =
      replay::BuildHeaderBlock(replay::kMagic, replay::MakeDateWord(2024, 5, 17), replay::MakeTimeWord(13, 45, 30));
  const uint8_t want[12] = {5, 'L', 'O', 'T', 0xE8, 0x07, 5, 17, 0, 13, 45, 30};
  EXPECT_EQ(std::memcmp(block.data(), want, 12), 0);
  EXPECT_EQ(replay::kRewriteMark, 0x534E4B05u);
}

TEST(ReplayChunkTable, StopsAtTheEndMarkAndStoresByNumber) {
  std::vector<uint8_t> bytes(250, 0);
  auto put = [&](int pos, uint16_t number, uint32_t length, uint32_t offset) {
    plat::StoreLeU16(bytes.data() + pos * 10, number);
    plat::StoreLeU32(bytes.data() + pos * 10 + 2, length);
    plat::StoreLeU32(bytes.data() + pos * 10 + 6, offset);
  };
  put(1, 7, 30, 400);  // out of place: stored under 7
  put(2, 2, 254, 430);
  put(3, 111, 0, 0);  // end mark
  put(4, 9, 1, 1);    // after the end mark: never read
  const replay::ChunkTable t = replay::ParseChunkTable(bytes);
  EXPECT_EQ(t[7], (replay::SReplayChunkEntry{7, 30, 400}));
  EXPECT_EQ(t[2], (replay::SReplayChunkEntry{2, 254, 430}));
  EXPECT_EQ(t[1], replay::SReplayChunkEntry{});
  EXPECT_EQ(t[9], replay::SReplayChunkEntry{});
  // A table cut inside its third entry reads its first two.
  const replay::ChunkTable cut = replay::ParseChunkTable(std::span(bytes.data(), 25));
  EXPECT_EQ(cut[7].offset, 400u);

  replay::ChunkTable table{};
  table[2] = {2, 254, 430};
  table[24] = {111, 0, 0};
  EXPECT_EQ(replay::ParseChunkTable(replay::BuildChunkTable(table))[2], table[2]);
}

replay::SReplayInfo SampleInfo() {
  replay::SReplayInfo info;
  info.serviceType = 3;
  info.serverType = 1;
  info.sex = 1;
  std::strcpy(info.characterName.data(), "Tester");
  std::strcpy(info.mapName.data(), "harbor.rsw");
  info.mapNumber = 7;
  info.cellX = 150;
  info.cellY = 180;
  info.direction = 4;
  info.totalTime = 123456;
  info.recordCount = 42;
  info.endOffset = 9000;
  info.options.fill(1);
  info.options[6] = 0;
  info.magicCopy = replay::kRewriteMark;
  return info;
}

TEST(ReplayInfoChunk, RoundTripsThroughTheWriterOfTheTools) {
  const replay::SReplayInfo info = SampleInfo();
  const std::vector<uint8_t> chunk = replay::BuildInfoChunk(info);
  ASSERT_EQ(chunk.size(), replay::kInfoChunkSize);

  tools::ReplayFileSpec spec;
  spec.serviceType = 3;
  spec.serverType = 1;
  spec.options = info.options;
  spec.closed = false;
  EXPECT_EQ(chunk, tools::BuildReplayInfoChunk(spec, 123456, 42, 9000));

  replay::SReplayInfo back;
  ASSERT_TRUE(replay::ParseInfoChunk(chunk, back));
  EXPECT_EQ(std::memcmp(&back.characterName, &info.characterName, 64), 0);
  EXPECT_STREQ(back.mapName.data(), "harbor.rsw");
  EXPECT_EQ(back.serviceType, 3);
  EXPECT_EQ(back.serverType, 1);
  EXPECT_EQ(back.cellY, 180);
  EXPECT_EQ(back.totalTime, 123456u);
  EXPECT_EQ(back.recordCount, 42u);
  EXPECT_EQ(back.endOffset, 9000u);
  EXPECT_EQ(back.options, info.options);
  EXPECT_EQ(back.magicCopy, replay::kRewriteMark);
}

TEST(ReplayInfoChunk, BeginRecordRequiredEndRecordNot) {
  replay::SReplayInfo info;
  std::vector<uint8_t> chunk = replay::BuildInfoChunk(SampleInfo());
  std::vector<uint8_t> wrongBegin = chunk;
  plat::StoreLeU16(wrongBegin.data(), 961);
  EXPECT_FALSE(replay::ParseInfoChunk(wrongBegin, info));
  EXPECT_FALSE(replay::ParseInfoChunk({}, info));

  chunk.resize(chunk.size() - 6);  // no record 951
  ASSERT_TRUE(replay::ParseInfoChunk(chunk, info));
  EXPECT_EQ(info.magicCopy, replay::kRewriteMark);
}

TEST(ReplayInfoChunk, SkipsUnknownTagsAndRecordsOfWrongLength) {
  std::vector<uint8_t> chunk;
  replay::AppendRecord(chunk, 950, nullptr, 0);
  const uint8_t unknown[3] = {1, 2, 3};
  replay::AppendRecord(chunk, 999, unknown, 3);
  const std::vector<char> longName(100, 'X');
  replay::AppendRecord(chunk, 964, longName.data(), 100);  // longer than the field
  replay::AppendRecord(chunk, 965, "abc", 3);              // shorter than the field
  const uint8_t four[4] = {9, 0, 0, 0};
  replay::AppendRecord(chunk, 966, four, 4);
  replay::AppendRecord(chunk, 971, four, 2);
  std::vector<char> map(20, 'M');  // a full field without its terminator
  replay::AppendRecord(chunk, 965, map.data(), 20);
  replay::AppendRecord(chunk, 951, nullptr, 0);
  replay::AppendRecord(chunk, 967, four, 4);  // after the end record: not read

  replay::SReplayInfo info;
  info.recordCount = 5;
  ASSERT_TRUE(replay::ParseInfoChunk(chunk, info));
  EXPECT_EQ(info.characterName[0], '\0');
  EXPECT_EQ(info.mapNumber, 9);
  EXPECT_EQ(info.recordCount, 5u);
  EXPECT_EQ(std::string(info.mapName.data()), std::string(19, 'M'));
  EXPECT_EQ(info.cellX, 0);
}

TEST(ReplayInfoChunk, TruncatedAndRandomBytesNeverReadOutside) {
  const std::vector<uint8_t> chunk = replay::BuildInfoChunk(SampleInfo());
  for (size_t n = 0; n <= chunk.size(); ++n) {
    std::vector<uint8_t> cut(chunk.begin(), chunk.begin() + static_cast<long>(n));  // exact size for ASan
    replay::SReplayInfo info;
    EXPECT_EQ(replay::ParseInfoChunk(cut, info), n >= 6) << n;
  }
  std::mt19937 rng(11);
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes(rng() % 300);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    if (bytes.size() >= 2 && round % 2) plat::StoreLeU16(bytes.data(), 950);
    replay::SReplayInfo info;
    replay::ParseInfoChunk(bytes, info);
    EXPECT_EQ(info.characterName.back(), '\0');
  }
}

}  // namespace
