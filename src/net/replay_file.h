#pragma once
// The replay file format: a 100-byte text header, the 12-byte header block
// (magic, date word, time word), a table of 25 chunk entries, the chunks
// (tagged records, each chunk scrambled as one body) and the packet records
// (a plain 10-byte head and a scrambled body each). Every integer is
// little-endian and nothing is padded. These helpers know the layout; the
// recorder and player (CReplayMgr) know the files.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace replay {

inline constexpr uint32_t kFormatVersion = 5;
// In file order the bytes are 5, 'L', 'O', 'T'.
inline constexpr uint32_t kMagic =
    (uint32_t{'T'} << 24) | (uint32_t{'O'} << 16) | (uint32_t{'L'} << 8) | kFormatVersion;
// Stored in the information chunk while a recording is still running: a file
// that ends with it was never closed, and its totals come from its records.
inline constexpr uint32_t kRewriteMark =
    (uint32_t{'T' - 1} << 24) | (uint32_t{'O' - 1} << 16) | (uint32_t{'L' - 1} << 8) | kFormatVersion;

inline constexpr uint32_t kTextHeaderSize = 100;
inline constexpr uint32_t kHeaderBlockOffset = 100;
inline constexpr uint32_t kHeaderBlockSize = 12;
inline constexpr uint32_t kChunkTableOffset = 112;
inline constexpr int kChunkEntryCount = 25;
inline constexpr uint32_t kChunkEntrySize = 10;
inline constexpr uint32_t kChunkTableSize = kChunkEntryCount * kChunkEntrySize;    // 250
inline constexpr uint32_t kChunkDataOffset = kChunkTableOffset + kChunkTableSize;  // 362
inline constexpr uint16_t kEndMarkNumber = 111;                                    // chunk table position 24
inline constexpr uint32_t kRecordHeadSize = 10;
inline constexpr int kOptionCount = 30;
inline constexpr size_t kInfoChunkSize = 254;

inline constexpr int kPacketChunk = 1;
inline constexpr int kInfoChunk = 2;

// Pseudo-packet of the player's own actions: u16 id, u16 event number, u16
// total length, data. Its length field is the one at offset 4.
inline constexpr uint16_t kEventPacketId = 0x08AE;

struct SReplayChunkEntry {
  uint16_t number = 0;
  uint32_t length = 0;
  uint32_t offset = 0;
  bool operator==(const SReplayChunkEntry&) const = default;
};
using ChunkTable = std::array<SReplayChunkEntry, kChunkEntryCount>;

// What the information chunk (chunk 2) carries, records 961..973 and 960.
struct SReplayInfo {
  int32_t serviceType = 0;
  int32_t serverType = 0;
  int32_t sex = 0;
  std::array<char, 64> characterName{};  // zero-terminated
  std::array<char, 20> mapName{};        // zero-terminated
  int32_t mapNumber = 0;
  int32_t cellX = 0;
  int32_t cellY = 0;
  int32_t direction = 0;
  uint32_t totalTime = 0;    // ms
  uint32_t recordCount = 0;  // packet records
  uint32_t endOffset = 0;    // just after the last packet record
  std::array<uint8_t, kOptionCount> options{};
  uint32_t magicCopy = kMagic;
};

// Date and time words of the header block, which also key the scrambling.
uint32_t MakeDateWord(int year, int month, int day);
uint32_t MakeTimeWord(int hour, int minute, int second);

// The symmetric scrambling of one chunk or packet body: whole 32-bit words are
// XORed with (B + k) * A for k = 1, 2, ...; a tail of 1..3 bytes stays plain.
void Scramble(std::span<uint8_t> body, uint32_t dateWord, uint32_t timeWord);

// Bytes 0..99: the version text in code page 949, CR LF at 95.
std::array<uint8_t, kTextHeaderSize> BuildTextHeader();
std::array<uint8_t, kHeaderBlockSize> BuildHeaderBlock(uint32_t magic, uint32_t dateWord, uint32_t timeWord);
std::array<uint8_t, kChunkTableSize> BuildChunkTable(const ChunkTable& table);
// Reads entries in file order from up to `bytes.size() / 10` of them, stopping at
// the first number above 24; each is stored under its own number.
ChunkTable ParseChunkTable(std::span<const uint8_t> bytes);

// The 254 plain bytes of the information chunk.
std::vector<uint8_t> BuildInfoChunk(const SReplayInfo& info);
// Walks a plain information chunk into info. False (info untouched) when it is
// empty or does not begin with record 950. The walk ends at record 951, at the
// end of the chunk, or at a record that overruns it; a known record whose
// length differs from its field's is skipped, so no field is overrun.
bool ParseInfoChunk(std::span<const uint8_t> chunk, SReplayInfo& info);

// Tagged records: u16 tag, u32 length, value.
void AppendRecord(std::vector<uint8_t>& out, uint16_t tag, const void* value, uint32_t length);

}  // namespace replay
