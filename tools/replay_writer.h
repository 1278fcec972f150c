#pragma once
// Our writer of replay files, sound and damaged, for the tests. It lays the
// file out itself (text header, header block, chunk table, snapshot chunks,
// information chunk, packet records) and shares only the scrambling with the
// reader, so a round trip checks the reader against an independent layout.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tools {

struct ReplayRecordSpec {
  uint32_t frame = 0;
  uint32_t time = 0;          // ms since the recording began
  std::vector<uint8_t> body;  // a whole packet, id first
};

struct ReplayFileSpec {
  uint32_t magic = 0x544F4C05;  // 5, 'L', 'O', 'T' in file order
  uint32_t dateWord = 2024u | (5u << 16) | (17u << 24);
  uint32_t timeWord = (13u << 8) | (45u << 16) | (30u << 24);
  int32_t serviceType = 0;
  int32_t serverType = 0;
  int32_t sex = 1;
  std::string characterName = "Tester";
  std::string mapName = "harbor.rsw";
  int32_t mapNumber = 7;
  int32_t cellX = 150;
  int32_t cellY = 180;
  int32_t direction = 4;
  std::array<uint8_t, 30> options = MakeAllOptions();
  // A closed file: record 960 repeats the magic and record 970 holds the total.
  // Otherwise 960 carries the rewrite mark, as a recording cut off after a
  // periodic rewrite leaves it.
  bool closed = true;
  // Unset: the largest record time (closed) or 0 (not closed).
  std::optional<uint32_t> totalTime;
  std::optional<uint32_t> recordCount;  // unset: the records written
  std::optional<uint32_t> endOffset;    // unset: the end of the last record
  // Snapshot chunks (number, plain tagged records), written in this order
  // before the information chunk.
  std::vector<std::pair<int, std::vector<uint8_t>>> chunks;
  // Replaces the information chunk's plain bytes (a damaged chunk).
  std::optional<std::vector<uint8_t>> infoChunk;
  std::vector<ReplayRecordSpec> records;

  static std::array<uint8_t, 30> MakeAllOptions() {
    std::array<uint8_t, 30> a{};
    a.fill(1);
    return a;
  }
};

// Where the regions of a built file begin (and where it ends).
struct ReplayFileLayout {
  std::vector<std::pair<int, size_t>> chunkOffsets;  // (number, offset) in file order
  size_t infoOffset = 0;
  size_t infoSize = 0;
  size_t recordsOffset = 0;
  std::vector<size_t> recordOffsets;
  size_t fileEnd = 0;
};

std::vector<uint8_t> BuildReplayFile(const ReplayFileSpec& spec, ReplayFileLayout* layout = nullptr);

// The information chunk's plain 254 bytes for spec (records 950..951).
std::vector<uint8_t> BuildReplayInfoChunk(const ReplayFileSpec& spec, uint32_t totalTime, uint32_t recordCount,
                                          uint32_t endOffset);

// Overwrites chunk table position `position` (0..24).
void PatchReplayChunkEntry(std::vector<uint8_t>& file, int position, uint16_t number, uint32_t length, uint32_t offset);

// A tagged record: u16 tag, u32 length, value.
void AppendReplayRecord(std::vector<uint8_t>& out, uint16_t tag, const std::vector<uint8_t>& value);

// Packets for record bodies: fixed (id, then fill bytes), variable (id, u16
// total length, fill), and the replay event (0x08AE, event, u16 total length).
std::vector<uint8_t> MakeFixedPacket(uint16_t id, uint16_t length, uint8_t fill);
std::vector<uint8_t> MakeVariablePacket(uint16_t id, uint16_t length, uint8_t fill);
std::vector<uint8_t> MakeReplayEventPacket(uint16_t event, uint16_t length, uint8_t fill);

struct DamagedReplay {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Damaged variants of the file the description gives: cut at every region boundary (and one byte
// either side), bad magic, chunk lengths and offsets pointing past the file,
// a record count of 10^9 (closed and not), a record running past the stream,
// an end offset past the file, an information chunk without its begin record,
// information records of wrong lengths, and a chunk table without an end mark.
std::vector<DamagedReplay> MakeDamagedReplays(const ReplayFileSpec& spec);

}  // namespace tools
