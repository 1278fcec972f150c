#include "net/replay_mgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "net/replay_file_list.h"
#include "net/replay_host.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "support/temp_dir.h"
#include "tools/replay_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;
using tools::MakeFixedPacket;
using tools::MakeReplayEventPacket;
using tools::MakeVariablePacket;

std::string AsString(const Bytes& b) { return std::string(reinterpret_cast<const char*>(b.data()), b.size()); }

class FakeHost final : public IReplayHost {
 public:
  Bytes GetSnapshotChunk(int number) override {
    auto it = chunks.find(number);
    return it == chunks.end() ? Bytes{} : it->second;
  }
  std::vector<Bytes> GetRebuiltPackets() override { return rebuilt; }
  std::string GetMsgText(int id) override { return "msg" + std::to_string(id); }
  void ShowMessageBox(const std::string& text) override { boxes.push_back(text); }
  void ShowChatLine(const std::string& text, uint32_t colour) override {
    chat.push_back(text);
    EXPECT_EQ(colour, CReplayMgr::kChatColour);
  }

  std::map<int, Bytes> chunks;
  std::vector<Bytes> rebuilt;
  std::vector<std::string> boxes;
  std::vector<std::string> chat;
};

// One packet of a scripted stream: delivered in the first frame at or after
// `time` ms from the start of the recording.
struct Scripted {
  uint32_t time;
  Bytes packet;
};

struct Played {
  Bytes packet;
  int32_t clockBefore;  // play clock in the frame before it came out
  int32_t clockAt;      // play clock when it came out
};

Bytes Snapshot(uint16_t begin, std::initializer_list<uint32_t> values) {
  Bytes out;
  replay::AppendRecord(out, begin, nullptr, 0);
  uint16_t tag = static_cast<uint16_t>(begin + 10);
  for (uint32_t v : values) {
    uint8_t b[4];
    plat::StoreLeU32(b, v);
    replay::AppendRecord(out, tag++, b, 4);
  }
  replay::AppendRecord(out, static_cast<uint16_t>(begin + 1), nullptr, 0);
  return out;
}

class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CReplayMgr::CreateInstance());
    ASSERT_TRUE(CReplayFileList::CreateInstance());
    Mgr().SetHost(&m_host);
    ASSERT_TRUE(plat::CreateDirectory("Replay"));
  }
  void TearDown() override {
    CReplayFileList::DestroyInstance();
    CReplayMgr::DestroyInstance();
    EXPECT_EQ(g_replayPlaying, 0);
  }
  CReplayMgr& Mgr() { return *CReplayMgr::GetInstance(); }
  CReplayFileList& Files() { return *CReplayFileList::GetInstance(); }

  SReplayRecordInfo RecordInfo() {
    SReplayRecordInfo info;
    info.characterName = "Tester";
    info.mapName = "harbor.rsw";
    info.mapNumber = 7;
    info.cellX = 150;
    info.cellY = 180;
    info.direction = 4;
    info.serverType = 1;
    info.sex = 1;
    return info;
  }

  int StartRecording(const std::string& name = "") {
    Files().SetTypedNameFlag(!name.empty());
    if (!name.empty()) Files().SetTypedName(name);
    return Mgr().StartRecording(RecordInfo(), Files());
  }

  // Runs the game mode's frames while recording: packets in, the periodic
  // header, the frame tick; `frames` frames of `frameMs` each.
  void RecordFrames(const std::vector<Scripted>& script, uint32_t frames, uint32_t frameMs = 16) {
    const uint32_t start = plat::GetTickMs();
    size_t next = 0;
    for (uint32_t f = 0; f < frames; ++f) {
      const uint32_t elapsed = plat::GetTickMs() - start;
      while (next < script.size() && script[next].time <= elapsed) {
        const Bytes& p = script[next++].packet;
        if (Mgr().GetState() == CReplayMgr::kRecording)
          Mgr().RecordPacket(static_cast<uint16_t>(p.size()), p.data(), '*', 0);
        Mgr().KeepLastPacket(static_cast<int16_t>(plat::LoadLeU16(p.data())), static_cast<uint16_t>(p.size()),
                             p.data());
      }
      if (Mgr().GetState() == CReplayMgr::kRecording) Mgr().WriteHeader(CReplayMgr::kHeaderPeriodic);
      Mgr().AdvanceClock();
      m_clock->Advance(frameMs);
    }
  }

  bool OpenForPlayback(const std::string& fileName) {
    Files().Scan();
    for (int i = 0; i < Files().GetEntryCount(); ++i)
      if (Files().GetEntryName(i) == fileName) Files().Select(i);
    Files().SetReplayMgr(&Mgr());
    return Files().OpenFile(CReplayMgr::kRead) == 1;
  }

  // Playback as the modes run it: state 6, counters reset, play; then frames
  // of the packet loop and the clock until the clock stops at the end.
  // frameMs cycles through the given frame lengths.
  std::vector<Played> PlayAll(float speed, std::vector<uint32_t> frameMs = {16}, uint32_t maxFrames = 200000) {
    std::vector<Played> out;
    Mgr().SetState(CReplayMgr::kStopped);
    Mgr().SetSpeed(speed);
    Mgr().ResetPlayCounters();
    Mgr().SeekToPackets();
    Mgr().StartClock();
    Mgr().SetState(CReplayMgr::kPlaying);
    Bytes packet;
    int32_t before = Mgr().GetPlayClock();
    for (uint32_t f = 0; f < maxFrames; ++f) {
      while (Mgr().TakePacket(&packet)) out.push_back({packet, before, Mgr().GetPlayClock()});
      if (Mgr().GetState() == CReplayMgr::kStopped) break;
      before = Mgr().GetPlayClock();
      m_clock->Advance(frameMs[f % frameMs.size()]);
      Mgr().AdvanceClock();
    }
    return out;
  }

  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd{m_dir.Path()};
  plat::ScopedManualClock m_clock;
  FakeHost m_host;
};

// A stream with fixed and variable packets, a replay event and packets the
// filter refuses, spread over about three seconds.
std::vector<Scripted> Script() {
  return {
      {0, MakeFixedPacket(0x73, 11, 1)},        {5, MakeFixedPacket(0x64, 55, 2)},  // 0x64: no replay flag
      {40, MakeVariablePacket(0x75, 20, 3)},    {41, MakeReplayEventPacket(903, 10, 4)},
      {333, MakeFixedPacket(0x1D6, 4, 5)},      {1000, MakeVariablePacket(0x8E, 9, 6)},  // chat
      {1001, MakeFixedPacket(0x99B, 8, 7)},     {2500, MakeFixedPacket(0x2BF, 9, 8)},    // 0x2BF: no row
      {2999, MakeVariablePacket(0x9EC, 64, 9)}, {3000, MakeFixedPacket(0x73, 11, 10)},
  };
}

std::vector<Bytes> Recordable(const std::vector<Scripted>& script, bool chat = true) {
  std::vector<Bytes> out;
  for (const Scripted& s : script) {
    const uint16_t id = plat::LoadLeU16(s.packet.data());
    if (id == 0x64 || id == 0x2BF || (!chat && id == 0x8E)) continue;
    out.push_back(s.packet);
  }
  return out;
}

TEST_F(Replay, RoundTripPlaysTheSamePacketsAtTheSameTimes) {
  const std::vector<Scripted> script = Script();
  m_host.chunks[3] = Snapshot(1000, {11, 22});
  m_host.chunks[23] = Snapshot(8000, {5});
  ASSERT_EQ(StartRecording(), 1);
  EXPECT_EQ(Mgr().GetState(), CReplayMgr::kRecording);
  EXPECT_EQ(m_host.chat, std::vector<std::string>{"msg1990"});
  RecordFrames(script, 200);  // 3.2 s
  Mgr().StopRecording(true);
  ASSERT_EQ(m_host.chat.size(), 2u);
  EXPECT_NE(m_host.chat[1].find("Replay\\TolvarenReplay_0001.trf msg1991"), std::string::npos);
  EXPECT_EQ(Mgr().GetState(), CReplayMgr::kIdle);

  const std::vector<Bytes> expected = Recordable(script);
  for (float speed : {1.0f, 0.25f, 8.0f}) {
    SCOPED_TRACE(speed);
    ASSERT_TRUE(OpenForPlayback("TolvarenReplay_0001.trf"));
    EXPECT_EQ(g_replayPlaying, 0);
    EXPECT_STREQ(Mgr().GetInfo().characterName.data(), "Tester");
    EXPECT_EQ(Mgr().GetInfo().cellX, 150);
    EXPECT_EQ(Mgr().GetInfo().totalTime, 3200u);
    EXPECT_EQ(Mgr().ReadChunk(3), m_host.chunks[3]);
    EXPECT_EQ(Mgr().ReadChunk(23), m_host.chunks[23]);
    EXPECT_TRUE(Mgr().ReadChunk(4).empty());
    EXPECT_TRUE(Mgr().ReadChunk(1).empty());

    const std::vector<Played> played = PlayAll(speed);
    EXPECT_EQ(g_replayPlaying, 1);
    ASSERT_EQ(played.size(), expected.size());
    for (size_t i = 0; i < played.size(); ++i) {
      EXPECT_EQ(played[i].packet, expected[i]) << i;
      // Each packet comes out in the first frame whose play clock reaches the
      // time it was received at (a multiple of the 16 ms recording frame).
      uint32_t recorded = 0;
      for (const Scripted& s : script)
        if (s.packet == expected[i]) recorded = (s.time + 15) / 16 * 16;
      EXPECT_GE(played[i].clockAt, static_cast<int32_t>(recorded)) << i;
      if (recorded > 0)
        EXPECT_LT(played[i].clockBefore, static_cast<int32_t>(recorded)) << i;
      else
        EXPECT_EQ(played[i].clockAt, 0) << i;
    }
    EXPECT_EQ(Mgr().GetPlayClock(), 3200);
    Mgr().CloseFile();
    Mgr().SetState(CReplayMgr::kIdle);
  }
}

TEST_F(Replay, KeptAndRebuiltPacketsOpenTheStreamUnstamped) {
  RecordFrames(
      {{0, MakeFixedPacket(0x1D6, 4, 1)}, {0, MakeFixedPacket(0x99B, 8, 2)}, {0, MakeFixedPacket(0x99B, 8, 3)}}, 1);
  m_host.rebuilt = {MakeVariablePacket(0x10F, 4 + 37, 4), MakeVariablePacket(0x235, 4, 5)};
  m_clock->Advance(5000);
  ASSERT_EQ(StartRecording(), 1);
  RecordFrames({{100, MakeFixedPacket(0x73, 11, 6)}}, 20);
  Mgr().StopRecording(false);

  ASSERT_TRUE(OpenForPlayback("TolvarenReplay_0001.trf"));
  const std::vector<Played> played = PlayAll(1.0f);
  ASSERT_EQ(played.size(), 5u);
  EXPECT_EQ(played[0].packet, MakeFixedPacket(0x99B, 8, 3));  // the latest copy
  EXPECT_EQ(played[1].packet, MakeFixedPacket(0x1D6, 4, 1));
  EXPECT_EQ(played[2].packet, m_host.rebuilt[0]);
  EXPECT_EQ(played[3].packet, m_host.rebuilt[1]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(played[static_cast<size_t>(i)].clockAt, 0);
  EXPECT_GE(played[4].clockAt, 100);
}

TEST_F(Replay, ChatPacketsFollowOptionSix) {
  uint8_t options[10] = {1, 1, 1, 1, 1, 1, 0, 1, 1, 1};
  Mgr().SetOptions(options, 10);
  EXPECT_FALSE(Mgr().FilterPacket(0x8E));
  EXPECT_FALSE(Mgr().FilterPacket(0x2DC));
  EXPECT_TRUE(Mgr().FilterPacket(0x73));
  EXPECT_TRUE(Mgr().FilterPacket(0x08AE));
  EXPECT_FALSE(Mgr().FilterPacket(0x64));
  EXPECT_EQ(Mgr().GetInfo().options[20], 0);  // cleared beyond the bytes given

  ASSERT_EQ(StartRecording(), 1);
  const std::vector<Scripted> script = Script();
  RecordFrames(script, 200);
  Mgr().StopRecording(false);
  ASSERT_TRUE(OpenForPlayback("TolvarenReplay_0001.trf"));
  EXPECT_EQ(Mgr().GetInfo().options[6], 0);
  std::vector<Bytes> packets;
  for (const Played& p : PlayAll(1.0f)) packets.push_back(p.packet);
  EXPECT_EQ(packets, Recordable(script, false));
}

TEST_F(Replay, ClosedFileRepeatsTheMagicAndInterruptedOnesStillOpen) {
  ASSERT_EQ(StartRecording("closed"), 1);
  RecordFrames(Script(), 10);
  Mgr().StopRecording(false);
  const std::string closed = testsupport::ReadHostFile(m_dir.File("Replay/closed.trf"));
  ASSERT_TRUE(OpenForPlayback("closed.trf"));
  EXPECT_EQ(plat::LoadLeU32(reinterpret_cast<const uint8_t*>(closed.data()) + 100), replay::kMagic);
  EXPECT_EQ(Mgr().GetInfo().magicCopy, replay::kMagic);
  Mgr().CloseFile();

  // Cut off before the first periodic rewrite: opens, with no records.
  ASSERT_EQ(StartRecording("early"), 1);
  RecordFrames(Script(), 100);
  const std::string early = testsupport::ReadHostFile(m_dir.File("Replay/early.trf"));
  testsupport::WriteHostFile(m_dir.File("Replay/early_copy.trf"), early);
  ASSERT_TRUE(OpenForPlayback("early_copy.trf"));  // closes the recording in passing
  EXPECT_EQ(Mgr().GetInfo().recordCount, 0u);
  EXPECT_EQ(Mgr().GetInfo().totalTime, 0u);
  EXPECT_TRUE(PlayAll(1.0f).empty());
  Mgr().CloseFile();
  Mgr().SetState(CReplayMgr::kIdle);

  // Cut off after a rewrite: the total comes from the records then counted.
  ASSERT_EQ(StartRecording("late"), 1);
  std::vector<Scripted> script = Script();
  script.push_back({5000, MakeFixedPacket(0x73, 11, 0x33)});
  script.push_back({30000, MakeFixedPacket(0x73, 11, 0x44)});  // after the rewrite: lost
  RecordFrames(script, 1300);
  const std::string late = testsupport::ReadHostFile(m_dir.File("Replay/late.trf"));
  testsupport::WriteHostFile(m_dir.File("Replay/late_copy.trf"), late);
  Mgr().StopRecording(false);
  ASSERT_TRUE(OpenForPlayback("late_copy.trf"));
  EXPECT_EQ(Mgr().GetInfo().magicCopy, replay::kRewriteMark);
  EXPECT_EQ(plat::LoadLeU32(reinterpret_cast<const uint8_t*>(late.data()) + 100), replay::kMagic);
  EXPECT_EQ(Mgr().GetInfo().totalTime, 5008u);
  std::vector<Played> played = PlayAll(1.0f);
  // The kept 0x1D6 and 0x99B of the earlier recordings open the stream.
  ASSERT_EQ(played.size(), 2 + Recordable(Script()).size() + 1);
  EXPECT_EQ(played.back().packet, MakeFixedPacket(0x73, 11, 0x33));  // stamped with the total itself
}

TEST_F(Replay, NewRecordingStartsWithAnEmptyChunkTable) {
  m_host.chunks[9] = Snapshot(5000, {1});
  ASSERT_EQ(StartRecording("first"), 1);
  Mgr().StopRecording(false);
  ASSERT_TRUE(OpenForPlayback("first.trf"));
  EXPECT_FALSE(Mgr().ReadChunk(9).empty());
  Mgr().CloseFile();

  m_host.chunks.clear();
  ASSERT_EQ(StartRecording("second"), 1);
  Mgr().StopRecording(false);
  ASSERT_TRUE(OpenForPlayback("second.trf"));
  EXPECT_TRUE(Mgr().ReadChunk(9).empty());
  EXPECT_EQ(Mgr().GetChunkTable()[9], replay::SReplayChunkEntry{});
}

TEST_F(Replay, RecordingStopsBeforeTheOffsetLimit) {
  ASSERT_EQ(StartRecording("limit"), 1);
  const uint32_t start = Mgr().GetFileOffset();
  Mgr().SetOffsetLimit(start + 3 * 21);
  const Bytes p = MakeFixedPacket(0x73, 11, 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Mgr().RecordPacket(11, p.data(), '*', 0)) << i;
  EXPECT_FALSE(Mgr().RecordPacket(11, p.data(), '*', 0));
  EXPECT_EQ(Mgr().GetState(), CReplayMgr::kIdle);
  EXPECT_EQ(Mgr().GetFileMode(), CReplayMgr::kNoFile);
  EXPECT_FALSE(Mgr().RecordPacket(11, p.data(), '*', 0));

  ASSERT_TRUE(OpenForPlayback("limit.trf"));
  EXPECT_EQ(Mgr().GetInfo().recordCount, 3u);
  EXPECT_EQ(Mgr().GetInfo().endOffset, start + 63);
  EXPECT_EQ(PlayAll(1.0f).size(), 3u);
}

TEST_F(Replay, RefusedAndFailedOpensLeaveTheRecorderIdle) {
  testsupport::WriteHostFile(m_dir.File("Replay/taken.trf"), "x");
  EXPECT_EQ(StartRecording("taken"), -2);
  EXPECT_EQ(m_host.boxes, std::vector<std::string>{"msg1989"});
  EXPECT_EQ(Mgr().GetState(), CReplayMgr::kIdle);

  ASSERT_TRUE(plat::DeleteFile("Replay\\taken.trf"));
  ASSERT_TRUE(plat::RemoveDirectory("Replay"));
  EXPECT_EQ(StartRecording(), 0);
  EXPECT_EQ(Mgr().GetState(), CReplayMgr::kIdle);
  EXPECT_TRUE(m_host.chat.empty());
}

// A typed name may replace an earlier replay ("Keep old files" off), but a
// link planted under it (to a file, or dangling) is never written through:
// the recording does not start and the link's target stays as it was.
TEST_F(Replay, ARecordingNeverWritesThroughALink) {
  testsupport::TempDir outside;
  testsupport::WriteHostFile(outside.File("precious"), "keep");
  ASSERT_TRUE(plat::CreateDirectory("Replay"));
  std::filesystem::create_symlink(outside.File("precious"), m_dir.File("Replay/linked.trf"));
  std::filesystem::create_symlink(outside.File("made"), m_dir.File("Replay/dangling.trf"));
  Files().SetRefuseExisting(false);
  for (const char* name : {"linked", "dangling"}) {
    EXPECT_EQ(StartRecording(name), 0) << name;
    EXPECT_EQ(Mgr().GetState(), CReplayMgr::kIdle) << name;
  }
  EXPECT_EQ(testsupport::ReadHostFile(outside.File("precious")), "keep");
  EXPECT_FALSE(std::filesystem::exists(outside.File("made")));
  // A plain file of the name is replaced.
  testsupport::WriteHostFile(m_dir.File("Replay/plain.trf"), "old");
  EXPECT_EQ(StartRecording("plain"), 1);
  Mgr().StopRecording(false);
  EXPECT_GT(plat::GetFileSize("Replay\\plain.trf"), 3);
  Files().SetRefuseExisting(true);
}

TEST_F(Replay, RecordsThatCannotBeTheirPacketAreSkipped) {
  tools::ReplayFileSpec spec;
  const std::vector<Bytes> sound = {MakeFixedPacket(0x73, 11, 1), MakeVariablePacket(0x75, 11, 2),
                                    MakeReplayEventPacket(900, 26, 3), MakeVariablePacket(0x2BF, 9, 4)};
  const std::vector<Bytes> bad = {
      MakeFixedPacket(0x73, 12, 9),       // fixed id, wrong length
      MakeVariablePacket(0x75, 10, 9),    // below its minimum of 11
      MakeFixedPacket(0x75, 20, 9),       // its own length field disagrees
      MakeFixedPacket(0x08AE, 5, 9),      // event too short for its head
      MakeReplayEventPacket(900, 26, 9),  // event whose length field disagrees (patched below)
      MakeVariablePacket(0x2BF, 9, 9),    // an id without a row
      Bytes{0x73},                        // no whole id
      Bytes{},                            // empty body
  };
  Bytes badEvent = bad[4];
  plat::StoreLeU16(badEvent.data() + 4, 30);
  uint32_t t = 0;
  for (size_t i = 0; i < bad.size(); ++i) {
    spec.records.push_back({0, t++, i == 4 ? badEvent : bad[i]});
    if (i < 3) spec.records.push_back({0, t++, sound[i]});
  }
  spec.records.push_back({0, t, sound[0]});
  testsupport::WriteHostFile(m_dir.File("Replay/mixed.trf"), AsString(tools::BuildReplayFile(spec)));
  ASSERT_TRUE(OpenForPlayback("mixed.trf"));
  std::vector<Bytes> packets;
  for (const Played& p : PlayAll(1.0f)) packets.push_back(p.packet);
  EXPECT_EQ(packets, (std::vector<Bytes>{sound[0], sound[1], sound[2], sound[0]}));
}

TEST_F(Replay, DamagedFilesAreRefusedOrPlayTheirSoundRecords) {
  tools::ReplayFileSpec spec;
  spec.chunks = {{23, Snapshot(8000, {1, 2})}, {3, Snapshot(1000, {3})}, {17, Snapshot(19000, {})}};
  for (uint32_t i = 0; i < 6; ++i)
    spec.records.push_back({i, 100 * i,
                            i % 2 ? MakeVariablePacket(0x75, static_cast<uint16_t>(11 + i), static_cast<uint8_t>(i))
                                  : MakeFixedPacket(0x73, 11, static_cast<uint8_t>(i))});
  std::vector<Bytes> all;
  for (const auto& r : spec.records) all.push_back(r.body);

  for (const tools::DamagedReplay& damaged : tools::MakeDamagedReplays(spec)) {
    SCOPED_TRACE(damaged.name);
    testsupport::WriteHostFile(m_dir.File("Replay/damaged.trf"), AsString(damaged.bytes));
    if (!OpenForPlayback("damaged.trf")) {
      EXPECT_EQ(Mgr().GetChunkTable(), replay::ChunkTable{});
      EXPECT_EQ(Mgr().GetInfo().recordCount, 0u);
      EXPECT_EQ(Mgr().GetInfo().characterName[0], '\0');
      continue;
    }
    for (int n = 0; n < 25; ++n) EXPECT_LE(Mgr().ReadChunk(n).size(), damaged.bytes.size()) << n;
    const std::vector<Played> played = PlayAll(1.0f, {16}, 2000);
    ASSERT_LE(played.size(), all.size());
    for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i].packet, all[i]) << i;
    Mgr().CloseFile();
    Mgr().SetState(CReplayMgr::kIdle);
  }
  // Spot checks on the table of damages.
  auto find = [&](const std::string& name) {
    for (const auto& d : tools::MakeDamagedReplays(spec))
      if (d.name == name) return d.bytes;
    ADD_FAILURE() << name;
    return Bytes{};
  };
  for (const char* refused : {"bad magic", "info chunk length 0xFFFFFFFF", "info chunk without its begin record"}) {
    testsupport::WriteHostFile(m_dir.File("Replay/damaged.trf"), AsString(find(refused)));
    EXPECT_FALSE(OpenForPlayback("damaged.trf")) << refused;
  }
  testsupport::WriteHostFile(m_dir.File("Replay/damaged.trf"), AsString(find("record count 10^9")));
  ASSERT_TRUE(OpenForPlayback("damaged.trf"));
  EXPECT_EQ(PlayAll(1.0f).size(), all.size());
  testsupport::WriteHostFile(m_dir.File("Replay/damaged.trf"), AsString(find("chunk 3 length 0xFFFFFFFF")));
  ASSERT_TRUE(OpenForPlayback("damaged.trf"));
  EXPECT_TRUE(Mgr().ReadChunk(3).empty());
  EXPECT_EQ(Mgr().ReadChunk(23), spec.chunks[0].second);
}

TEST_F(Replay, RandomBytesAfterTheHeaderNeverCrash) {
  tools::ReplayFileSpec spec;
  for (uint32_t i = 0; i < 4; ++i) spec.records.push_back({0, i, MakeFixedPacket(0x73, 11, 1)});
  const Bytes sound = tools::BuildReplayFile(spec);
  std::mt19937 rng(5);
  for (int round = 0; round < 60; ++round) {
    Bytes bytes = sound;
    for (int k = 0; k < 8; ++k) bytes[104 + rng() % (bytes.size() - 104)] = static_cast<uint8_t>(rng());
    testsupport::WriteHostFile(m_dir.File("Replay/random.trf"), AsString(bytes));
    if (OpenForPlayback("random.trf")) {
      PlayAll(1.0f, {16}, 500);
      Mgr().CloseFile();
      Mgr().SetState(CReplayMgr::kIdle);
    }
  }
}

TEST_F(Replay, SlowPlaybackCarriesFractionsAcrossFastFrames) {
  tools::ReplayFileSpec spec;
  spec.records = {{0, 10, MakeFixedPacket(0x73, 11, 1)}, {0, 50, MakeFixedPacket(0x73, 11, 2)}};
  testsupport::WriteHostFile(m_dir.File("Replay/slow.trf"), AsString(tools::BuildReplayFile(spec)));
  ASSERT_TRUE(OpenForPlayback("slow.trf"));
  // Frames of 1 to 3 ms of the manual clock at a quarter speed: the play
  // clock still reaches 50 ms of recorded time after 200 ms of frames, give
  // or take a frame.
  uint32_t framesMs = 0;
  Mgr().SetState(CReplayMgr::kStopped);
  Mgr().SetSpeed(0.25f);
  Mgr().ResetPlayCounters();
  Mgr().StartClock();
  Mgr().SetState(CReplayMgr::kPlaying);
  const uint32_t frames[] = {1, 2, 3};
  int ret = 1;
  for (int f = 0; ret == 1 && f < 1000; ++f) {
    m_clock->Advance(frames[f % 3]);
    framesMs += frames[f % 3];
    ret = Mgr().AdvanceClock();
    EXPECT_LE(Mgr().GetPlayClock(), static_cast<int32_t>(framesMs / 4));
    EXPECT_GE(Mgr().GetPlayClock() + 1, static_cast<int32_t>(framesMs / 4));
  }
  EXPECT_EQ(ret, 0);
  EXPECT_EQ(Mgr().GetPlayClock(), 50);
  EXPECT_EQ(Mgr().GetState(), CReplayMgr::kStopped);
  EXPECT_LE(framesMs, 203u);
}

TEST_F(Replay, ClockStopsAtTheTotalAndPauseKeepsThePosition) {
  tools::ReplayFileSpec spec;
  spec.records = {{0, 1000, MakeFixedPacket(0x73, 11, 1)}};
  spec.totalTime = 1000;
  testsupport::WriteHostFile(m_dir.File("Replay/t.trf"), AsString(tools::BuildReplayFile(spec)));
  ASSERT_TRUE(OpenForPlayback("t.trf"));
  Mgr().SetState(CReplayMgr::kStopped);
  Mgr().ResetPlayCounters();
  Mgr().StartClock();
  Mgr().SetState(CReplayMgr::kPlaying);
  Mgr().SetSpeed(2.0f);
  m_clock->Advance(100);
  EXPECT_EQ(Mgr().AdvanceClock(), 1);
  EXPECT_EQ(Mgr().GetPlayClock(), 200);
  // Pause for ten seconds: the clock does not move, nor jump on resuming.
  Mgr().SetState(CReplayMgr::kStopped);
  for (int i = 0; i < 10; ++i) {
    m_clock->Advance(1000);
    EXPECT_EQ(Mgr().AdvanceClock(), 1);
  }
  EXPECT_EQ(Mgr().GetPlayClock(), 200);
  Mgr().SetState(CReplayMgr::kPlaying);
  m_clock->Advance(16);
  Mgr().AdvanceClock();
  EXPECT_EQ(Mgr().GetPlayClock(), 232);
  m_clock->Advance(1000);
  EXPECT_EQ(Mgr().AdvanceClock(), 0);
  EXPECT_EQ(Mgr().GetPlayClock(), 1000);
  EXPECT_EQ(Mgr().GetState(), CReplayMgr::kStopped);
  // The record stamped with the total itself still plays after the stop.
  Bytes packet;
  ASSERT_TRUE(Mgr().TakePacket(&packet));
  EXPECT_EQ(plat::LoadLeU16(packet.data()), 0x73);
  // Play again at the end: back to the stopped state in the next frame.
  Mgr().SetState(CReplayMgr::kPlaying);
  m_clock->Advance(16);
  EXPECT_EQ(Mgr().AdvanceClock(), 0);
  EXPECT_EQ(Mgr().GetState(), CReplayMgr::kStopped);
}

TEST(ReplayMgr, StatesSpeedsAndTotals) {
  CReplayMgr mgr;
  mgr.SetState(7);
  EXPECT_EQ(g_replayPlaying, 1);
  mgr.SetState(4);
  EXPECT_EQ(mgr.GetState(), 1);
  EXPECT_EQ(g_replayPlaying, 1);
  mgr.SetState(2);
  EXPECT_EQ(g_replayPlaying, 0);
  mgr.SetState(5);
  EXPECT_EQ(mgr.GetState(), 6);
  EXPECT_EQ(g_replayPlaying, 0);
  mgr.SetState(0);
  EXPECT_EQ(mgr.GetState(), 1);
  EXPECT_EQ(g_replayPlaying, 0);
  mgr.SetState(9);
  EXPECT_EQ(mgr.GetState(), 1);

  struct Row {
    float speed;
    int index;
    float action;
    float time;
    float up;
    float down;
  };
  const Row rows[] = {{0.25f, 1, 1.4f, 4.0f, 0.5f, 0.25f},     {0.5f, 2, 1.2f, 2.0f, 1.0f, 0.25f},
                      {1.0f, 3, 1.0f, 1.0f, 2.0f, 0.5f},       {2.0f, 4, 0.8f, 0.5f, 4.0f, 1.0f},
                      {4.0f, 5, 0.6f, 0.25f, 4.0f, 2.0f},      {8.0f, 6, 0.4f, 0.125f, 8.0f, 8.0f},
                      {16.0f, 7, 0.2f, 0.0625f, 16.0f, 16.0f}, {3.0f, 0, 1.0f, 1.0f, 3.0f, 3.0f}};
  for (const Row& r : rows) {
    mgr.SetSpeed(r.speed);
    EXPECT_EQ(mgr.GetSpeedIndex(), r.index) << r.speed;
    EXPECT_FLOAT_EQ(mgr.GetActionSpeedFactor(), r.action) << r.speed;
    EXPECT_FLOAT_EQ(mgr.GetTimeFactor(), r.time) << r.speed;
    mgr.SpeedUp();
    EXPECT_EQ(mgr.GetSpeed(), r.up) << r.speed;
    mgr.SetSpeed(r.speed);
    mgr.SpeedDown();
    EXPECT_EQ(mgr.GetSpeed(), r.down) << r.speed;
  }
  mgr.SetState(1);
  EXPECT_FALSE(mgr.SetInfo(0, 0, nullptr, "m", 0, 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(mgr.RecordPacket(11, "0123456789a", '*', 0));  // no file
  EXPECT_FALSE(mgr.OpenFile("x.trf", 30));
  EXPECT_FALSE(mgr.OpenFile("", 31));
}

TEST_F(Replay, TotalTimeAndServerTypes) {
  tools::ReplayFileSpec spec;
  spec.totalTime = (2 * 3600 + 3 * 60 + 4) * 1000 + 999;
  spec.serverType = 1;
  testsupport::WriteHostFile(m_dir.File("Replay/t.trf"), AsString(tools::BuildReplayFile(spec)));
  ASSERT_TRUE(OpenForPlayback("t.trf"));
  EXPECT_EQ(Mgr().GetTotalTime(), 2u | (3u << 16) | (4u << 24));
  EXPECT_TRUE(Mgr().IsServerTypeCompatible(2));
  EXPECT_TRUE(Mgr().IsServerTypeCompatible(1));
  EXPECT_FALSE(Mgr().IsServerTypeCompatible(0));
}

TEST_F(Replay, SuspendedStatesKeepClockAndCounters) {
  ASSERT_EQ(StartRecording("suspend"), 1);
  RecordFrames({}, 10);
  const uint32_t frames = Mgr().GetFrameCount();
  Mgr().SetState(CReplayMgr::kRecordSuspended);
  Mgr().ResetPlayCounters();
  Mgr().StartClock();
  EXPECT_EQ(Mgr().GetFrameCount(), frames);
  m_clock->Advance(1000);
  Mgr().SetState(CReplayMgr::kRecording);
  const Bytes p = MakeFixedPacket(0x73, 11, 1);
  ASSERT_TRUE(Mgr().RecordPacket(11, p.data(), '+', 25));
  Mgr().StopRecording(false);
  ASSERT_TRUE(OpenForPlayback("suspend.trf"));
  // The '+' record lies 25 ms ahead of the stop; the total takes it in.
  EXPECT_EQ(Mgr().GetInfo().totalTime, 10u * 16 + 1000 + 25);
  EXPECT_EQ(PlayAll(1.0f).size(), 1u);
}

}  // namespace
