#include "net/replay_file.h"

#include <cstdio>
#include <cstring>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace replay {

namespace {

// Fixed shifts of the scrambling key; writer and reader must agree.
constexpr int kTimeShift = 8;  // drops the always-zero low byte of the time word
constexpr int kDateShift = 5;

struct InfoField {
  uint16_t tag;
  uint32_t length;
};

}  // namespace

uint32_t MakeDateWord(int year, int month, int day) {
  return (static_cast<uint32_t>(year) & 0xFFFFu) | ((static_cast<uint32_t>(month) & 0xFFu) << 16) |
         ((static_cast<uint32_t>(day) & 0xFFu) << 24);
}

uint32_t MakeTimeWord(int hour, int minute, int second) {
  return ((static_cast<uint32_t>(hour) & 0xFFu) << 8) | ((static_cast<uint32_t>(minute) & 0xFFu) << 16) |
         ((static_cast<uint32_t>(second) & 0xFFu) << 24);
}

void Scramble(std::span<uint8_t> body, uint32_t dateWord, uint32_t timeWord) {
  const uint32_t a = timeWord >> kTimeShift;
  const uint32_t b = dateWord >> kDateShift;
  const size_t words = body.size() / 4;
  for (size_t i = 0; i < words; ++i) {
    const uint32_t k = static_cast<uint32_t>(i + 1);
    uint8_t* p = body.data() + i * 4;
    plat::StoreLeU32(p, plat::LoadLeU32(p) ^ ((b + k) * a));
  }
}

std::array<uint8_t, kTextHeaderSize> BuildTextHeader() {
  std::array<uint8_t, kTextHeaderSize> out{};
  // "\xA1\xD8" is the reference mark in code page 949.
  char text[80];
  const int n =
      std::snprintf(text, sizeof text, "<< Tolvaren Replay File Version 0.%02d >>\r\n \xA1\xD8 Do not modify file! ",
                    static_cast<int>(kFormatVersion));
  std::memcpy(out.data(), text, static_cast<size_t>(n));
  out[95] = '\r';
  out[96] = '\n';
  return out;
}

std::array<uint8_t, kHeaderBlockSize> BuildHeaderBlock(uint32_t magic, uint32_t dateWord, uint32_t timeWord) {
  std::array<uint8_t, kHeaderBlockSize> out{};
  plat::StoreLeU32(out.data(), magic);
  plat::StoreLeU32(out.data() + 4, dateWord);
  plat::StoreLeU32(out.data() + 8, timeWord);
  return out;
}

std::array<uint8_t, kChunkTableSize> BuildChunkTable(const ChunkTable& table) {
  std::array<uint8_t, kChunkTableSize> out{};
  for (int i = 0; i < kChunkEntryCount; ++i) {
    uint8_t* p = out.data() + i * kChunkEntrySize;
    plat::StoreLeU16(p, table[i].number);
    plat::StoreLeU32(p + 2, table[i].length);
    plat::StoreLeU32(p + 6, table[i].offset);
  }
  return out;
}

ChunkTable ParseChunkTable(std::span<const uint8_t> bytes) {
  ChunkTable table{};
  plat::ByteReader r(bytes);
  for (int i = 0; i < kChunkEntryCount && r.Remaining() >= kChunkEntrySize; ++i) {
    SReplayChunkEntry e;
    e.number = r.U16();
    e.length = r.U32();
    e.offset = r.U32();
    if (e.number >= kChunkEntryCount) break;  // the end mark, or anything past the table
    table[e.number] = e;
  }
  return table;
}

void AppendRecord(std::vector<uint8_t>& out, uint16_t tag, const void* value, uint32_t length) {
  plat::ByteWriter w(out);
  w.U16(tag);
  w.U32(length);
  w.Bytes(value, length);
}

std::vector<uint8_t> BuildInfoChunk(const SReplayInfo& info) {
  std::vector<uint8_t> out;
  out.reserve(kInfoChunkSize);
  auto u32 = [&](uint16_t tag, uint32_t v) {
    uint8_t b[4];
    plat::StoreLeU32(b, v);
    AppendRecord(out, tag, b, 4);
  };
  AppendRecord(out, 950, nullptr, 0);
  u32(961, static_cast<uint32_t>(info.serviceType));
  u32(962, static_cast<uint32_t>(info.serverType));
  u32(963, static_cast<uint32_t>(info.sex));
  AppendRecord(out, 964, info.characterName.data(), info.characterName.size());
  AppendRecord(out, 965, info.mapName.data(), info.mapName.size());
  u32(966, static_cast<uint32_t>(info.mapNumber));
  u32(967, static_cast<uint32_t>(info.cellX));
  u32(968, static_cast<uint32_t>(info.cellY));
  u32(969, static_cast<uint32_t>(info.direction));
  u32(970, info.totalTime);
  u32(971, info.recordCount);
  u32(972, info.endOffset);
  AppendRecord(out, 973, info.options.data(), info.options.size());
  u32(960, info.magicCopy);
  AppendRecord(out, 951, nullptr, 0);
  return out;
}

bool ParseInfoChunk(std::span<const uint8_t> chunk, SReplayInfo& info) {
  plat::ByteReader r(chunk);
  // The begin record's length is not looked at.
  if (r.U16() != 950 || !r.Skip(4)) return false;
  while (r.Remaining() >= 6) {
    const uint16_t tag = r.U16();
    const uint32_t length = r.U32();
    if (tag == 951) break;
    const uint8_t* v = r.Bytes(length).data();
    if (!r.Ok()) break;  // the record overruns the chunk
    auto i32 = [&](int32_t& field) {
      if (length == 4) field = plat::LoadLeI32(v);
    };
    auto u32 = [&](uint32_t& field) {
      if (length == 4) field = plat::LoadLeU32(v);
    };
    switch (tag) {
      case 961:
        i32(info.serviceType);
        break;
      case 962:
        i32(info.serverType);
        break;
      case 963:
        i32(info.sex);
        break;
      case 964:
        if (length == info.characterName.size()) {
          std::memcpy(info.characterName.data(), v, info.characterName.size());
          info.characterName.back() = '\0';
        }
        break;
      case 965:
        if (length == info.mapName.size()) {
          std::memcpy(info.mapName.data(), v, info.mapName.size());
          info.mapName.back() = '\0';
        }
        break;
      case 966:
        i32(info.mapNumber);
        break;
      case 967:
        i32(info.cellX);
        break;
      case 968:
        i32(info.cellY);
        break;
      case 969:
        i32(info.direction);
        break;
      case 970:
        u32(info.totalTime);
        break;
      case 971:
        u32(info.recordCount);
        break;
      case 972:
        u32(info.endOffset);
        break;
      case 973:
        if (length == info.options.size()) std::memcpy(info.options.data(), v, info.options.size());
        break;
      case 960:
        u32(info.magicCopy);
        break;
      default:
        break;  // records of later versions are skipped
    }
  }
  return true;
}

}  // namespace replay
