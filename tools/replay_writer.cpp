#include "tools/replay_writer.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "net/replay_file.h"
#include "platform/byte_writer.h"
#include "tools/data_writer.h"

namespace tools {

namespace {

constexpr size_t kTableOffset = 112;
constexpr size_t kDataOffset = 362;

// Overwrites bytes the file already holds.
void PutU32(std::vector<uint8_t>& file, size_t at, uint32_t v) { plat::StoreLeU32(file.data() + at, v); }
void PutU16(std::vector<uint8_t>& file, size_t at, uint16_t v) { plat::StoreLeU16(file.data() + at, v); }

std::vector<uint8_t> U32Value(uint32_t v) {
  plat::ByteWriter w;
  w.U32(v);
  return w.Data();
}

}  // namespace

void AppendReplayRecord(std::vector<uint8_t>& out, uint16_t tag, const std::vector<uint8_t>& value) {
  plat::ByteWriter w;
  w.U16(tag);
  w.U32(static_cast<uint32_t>(value.size()));
  w.Bytes(value.data(), value.size());
  out.insert(out.end(), w.Data().begin(), w.Data().end());
}

std::vector<uint8_t> BuildReplayInfoChunk(const ReplayFileSpec& spec, uint32_t totalTime, uint32_t recordCount,
                                          uint32_t endOffset) {
  std::vector<uint8_t> out;
  plat::ByteWriter name;
  name.FixedText(spec.characterName, 64);
  plat::ByteWriter map;
  map.FixedText(spec.mapName, 20);
  AppendReplayRecord(out, 950, {});
  AppendReplayRecord(out, 961, U32Value(static_cast<uint32_t>(spec.serviceType)));
  AppendReplayRecord(out, 962, U32Value(static_cast<uint32_t>(spec.serverType)));
  AppendReplayRecord(out, 963, U32Value(static_cast<uint32_t>(spec.sex)));
  AppendReplayRecord(out, 964, name.Data());
  AppendReplayRecord(out, 965, map.Data());
  AppendReplayRecord(out, 966, U32Value(static_cast<uint32_t>(spec.mapNumber)));
  AppendReplayRecord(out, 967, U32Value(static_cast<uint32_t>(spec.cellX)));
  AppendReplayRecord(out, 968, U32Value(static_cast<uint32_t>(spec.cellY)));
  AppendReplayRecord(out, 969, U32Value(static_cast<uint32_t>(spec.direction)));
  AppendReplayRecord(out, 970, U32Value(totalTime));
  AppendReplayRecord(out, 971, U32Value(recordCount));
  AppendReplayRecord(out, 972, U32Value(endOffset));
  AppendReplayRecord(out, 973, std::vector<uint8_t>(spec.options.begin(), spec.options.end()));
  const uint32_t rewriteMark = spec.magic - 0x01010100u;
  AppendReplayRecord(out, 960, U32Value(spec.closed ? spec.magic : rewriteMark));
  AppendReplayRecord(out, 951, {});
  return out;
}

std::vector<uint8_t> BuildReplayFile(const ReplayFileSpec& spec, ReplayFileLayout* layout) {
  ReplayFileLayout local;
  ReplayFileLayout& lay = layout ? *layout : local;
  lay = {};

  std::vector<uint8_t> file(kDataOffset, 0);
  const char* text = "<< Tolvaren Replay File Version 0.05 >>\r\n \xA1\xD8 Do not modify file! ";
  std::memcpy(file.data(), text, std::strlen(text));
  file[95] = '\r';
  file[96] = '\n';
  PutU32(file, 100, spec.magic);
  PutU32(file, 104, spec.dateWord);
  PutU32(file, 108, spec.timeWord);

  auto scrambled = [&](std::vector<uint8_t> bytes) {
    replay::Scramble(bytes, spec.dateWord, spec.timeWord);
    return bytes;
  };
  auto putEntry = [&](int position, uint16_t number, uint32_t length, uint32_t offset) {
    const size_t at = kTableOffset + static_cast<size_t>(position) * 10;
    PutU16(file, at, number);
    PutU32(file, at + 2, length);
    PutU32(file, at + 6, offset);
  };

  for (const auto& [number, bytes] : spec.chunks) {
    lay.chunkOffsets.emplace_back(number, file.size());
    putEntry(number, static_cast<uint16_t>(number), static_cast<uint32_t>(bytes.size()),
             static_cast<uint32_t>(file.size()));
    const std::vector<uint8_t> s = scrambled(bytes);
    file.insert(file.end(), s.begin(), s.end());
  }

  uint32_t lastTime = 0;
  size_t recordsSize = 0;
  for (const ReplayRecordSpec& r : spec.records) {
    lastTime = std::max(lastTime, r.time);
    recordsSize += 10 + r.body.size();
  }
  const std::vector<uint8_t> info0 = spec.infoChunk ? *spec.infoChunk : BuildReplayInfoChunk(spec, 0, 0, 0);
  lay.infoOffset = file.size();
  lay.infoSize = info0.size();
  lay.recordsOffset = lay.infoOffset + info0.size();
  const uint32_t total = spec.totalTime.value_or(spec.closed ? lastTime : 0);
  const uint32_t count = spec.recordCount.value_or(static_cast<uint32_t>(spec.records.size()));
  const uint32_t end = spec.endOffset.value_or(static_cast<uint32_t>(lay.recordsOffset + recordsSize));
  const std::vector<uint8_t> info = spec.infoChunk ? *spec.infoChunk : BuildReplayInfoChunk(spec, total, count, end);
  putEntry(2, 2, static_cast<uint32_t>(info.size()), static_cast<uint32_t>(lay.infoOffset));
  const std::vector<uint8_t> sInfo = scrambled(info);
  file.insert(file.end(), sInfo.begin(), sInfo.end());

  putEntry(1, 1, 0, static_cast<uint32_t>(lay.recordsOffset));
  putEntry(24, 111, 0, 0);
  for (const ReplayRecordSpec& r : spec.records) {
    lay.recordOffsets.push_back(file.size());
    plat::ByteWriter head;
    head.U32(r.frame);
    head.U32(r.time);
    head.U16(static_cast<uint16_t>(r.body.size()));
    file.insert(file.end(), head.Data().begin(), head.Data().end());
    const std::vector<uint8_t> body = scrambled(r.body);
    file.insert(file.end(), body.begin(), body.end());
  }
  lay.fileEnd = file.size();
  return file;
}

void PatchReplayChunkEntry(std::vector<uint8_t>& file, int position, uint16_t number, uint32_t length,
                           uint32_t offset) {
  const size_t at = kTableOffset + static_cast<size_t>(position) * 10;
  if (at + 10 > file.size()) return;
  PutU16(file, at, number);
  PutU32(file, at + 2, length);
  PutU32(file, at + 6, offset);
}

std::vector<uint8_t> MakeFixedPacket(uint16_t id, uint16_t length, uint8_t fill) {
  std::vector<uint8_t> p(length, fill);
  if (length >= 2) PutU16(p, 0, id);
  return p;
}

std::vector<uint8_t> MakeVariablePacket(uint16_t id, uint16_t length, uint8_t fill) {
  std::vector<uint8_t> p = MakeFixedPacket(id, length, fill);
  if (length >= 4) PutU16(p, 2, length);
  return p;
}

std::vector<uint8_t> MakeReplayEventPacket(uint16_t event, uint16_t length, uint8_t fill) {
  std::vector<uint8_t> p = MakeFixedPacket(0x08AE, length, fill);
  if (length >= 6) {
    PutU16(p, 2, event);
    PutU16(p, 4, length);
  }
  return p;
}

std::vector<DamagedReplay> MakeDamagedReplays(const ReplayFileSpec& spec) {
  std::vector<DamagedReplay> out;
  ReplayFileLayout lay;
  const std::vector<uint8_t> sound = BuildReplayFile(spec, &lay);

  // Cuts at every region boundary and one byte either side.
  std::set<size_t> cuts = {0,
                           50,
                           kTableOffset - 12,
                           kTableOffset,
                           kDataOffset,
                           lay.infoOffset,
                           lay.infoOffset + lay.infoSize,
                           lay.recordsOffset + 5,
                           lay.fileEnd};
  for (const auto& [number, offset] : lay.chunkOffsets) cuts.insert(offset);
  for (size_t offset : lay.recordOffsets) cuts.insert(offset);
  for (size_t boundary : std::set<size_t>(cuts)) {
    for (int delta = -1; delta <= 1; ++delta) {
      const long at = static_cast<long>(boundary) + delta;
      if (at < 0 || static_cast<size_t>(at) >= sound.size()) continue;
      out.push_back({"cut at " + std::to_string(at), std::vector<uint8_t>(sound.begin(), sound.begin() + at)});
    }
  }

  auto patched = [&](std::string name, auto&& patch) {
    std::vector<uint8_t> bytes = sound;
    patch(bytes);
    out.push_back({std::move(name), std::move(bytes)});
  };
  patched("bad magic", [](auto& f) { PutU32(f, 100, 0x544F4C04); });
  patched("zero magic", [](auto& f) { PutU32(f, 100, 0); });
  patched("info chunk length 0xFFFFFFFF",
          [&](auto& f) { PatchReplayChunkEntry(f, 2, 2, 0xFFFFFFFFu, static_cast<uint32_t>(lay.infoOffset)); });
  patched("info chunk offset past the end",
          [&](auto& f) { PatchReplayChunkEntry(f, 2, 2, static_cast<uint32_t>(lay.infoSize), 0xFFFFFF00u); });
  for (const auto& entry : lay.chunkOffsets) {
    // Named copies: lambdas cannot capture structured bindings in every compiler.
    const auto number = entry.first;
    const auto offset = entry.second;
    patched("chunk " + std::to_string(number) + " length 0xFFFFFFFF", [&](auto& f) {
      PatchReplayChunkEntry(f, number, static_cast<uint16_t>(number), 0xFFFFFFFFu, static_cast<uint32_t>(offset));
    });
  }
  patched("packet chunk offset past the end", [&](auto& f) { PatchReplayChunkEntry(f, 1, 1, 0, 0xFFFFFFF0u); });
  patched("no end mark, numbers above the table", [&](auto& f) {
    for (int i = 3; i < 25; ++i) PatchReplayChunkEntry(f, i, 0xFFFF, 0xFFFFFFFFu, 0xFFFFFFFFu);
  });
  patched("info chunk under every number", [&](auto& f) {
    for (int i = 3; i < 24; ++i)
      PatchReplayChunkEntry(f, i, 2, static_cast<uint32_t>(lay.infoSize), static_cast<uint32_t>(lay.infoOffset));
  });
  if (!lay.recordOffsets.empty()) {
    patched("first record longer than the stream", [&](auto& f) { PutU16(f, lay.recordOffsets[0] + 8, 0xFFFF); });
    patched("last record longer than the stream", [&](auto& f) { PutU16(f, lay.recordOffsets.back() + 8, 0xFFFF); });
  }

  auto rebuilt = [&](std::string name, auto&& change) {
    ReplayFileSpec s = spec;
    change(s);
    out.push_back({std::move(name), BuildReplayFile(s)});
  };
  rebuilt("record count 10^9", [](ReplayFileSpec& s) { s.recordCount = 1000000000u; });
  rebuilt("record count 10^9, not closed", [](ReplayFileSpec& s) {
    s.recordCount = 1000000000u;
    s.closed = false;
  });
  rebuilt("end offset 0xFFFFFFFF", [](ReplayFileSpec& s) { s.endOffset = 0xFFFFFFFFu; });
  rebuilt("end offset before the records", [](ReplayFileSpec& s) { s.endOffset = 400; });
  rebuilt("info chunk without its begin record", [&](ReplayFileSpec& s) {
    std::vector<uint8_t> info = BuildReplayInfoChunk(s, 0, 0, 0);
    PutU16(info, 0, 961);
    s.infoChunk = info;
  });
  rebuilt("info records of wrong lengths", [&](ReplayFileSpec& s) {
    std::vector<uint8_t> info;
    AppendReplayRecord(info, 950, {});
    AppendReplayRecord(info, 964, std::vector<uint8_t>(300, 'A'));
    AppendReplayRecord(info, 965, std::vector<uint8_t>(3, 'B'));
    AppendReplayRecord(info, 971, std::vector<uint8_t>(2, 0xFF));
    AppendReplayRecord(info, 973, std::vector<uint8_t>(31, 0));
    plat::ByteWriter overrun;  // a record whose length runs past the chunk
    overrun.U16(970);
    overrun.U32(0xFFFFFFF0u);
    info.insert(info.end(), overrun.Data().begin(), overrun.Data().end());
    s.infoChunk = info;
  });
  return out;
}

}  // namespace tools
