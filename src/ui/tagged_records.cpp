#include "ui/tagged_records.h"

#include <algorithm>
#include <limits>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

void MakeWindowStateRecord(std::vector<uint8_t>* out, uint16_t tag, const void* bytes, size_t length) {
  if (!out || length > std::numeric_limits<uint32_t>::max()) return;
  if (!bytes) length = 0;
  plat::ByteWriter w(*out);
  w.U16(tag);
  w.U32(static_cast<uint32_t>(length));
  w.Bytes(bytes, length);
}

std::vector<uint8_t> MakeTaggedChunk(uint16_t tag, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  MakeWindowStateRecord(&out, tag, bytes.data(), bytes.size());
  return out;
}

bool ForEachTaggedRecord(std::span<const uint8_t> stream,
                         const std::function<void(uint16_t tag, std::span<const uint8_t> payload)>& fn) {
  plat::ByteReader r(stream);
  while (!r.AtEnd()) {
    const uint16_t tag = r.U16();
    const std::span<const uint8_t> payload = r.Bytes(r.U32());
    if (!r.Ok()) return false;
    fn(tag, payload);
  }
  return true;
}

bool ReadWindowStateRecords(std::span<const uint8_t> stream, uint16_t beginTag, uint16_t endTag,
                            const std::function<void(uint16_t tag, std::span<const uint8_t> payload)>& fn) {
  constexpr size_t kHeader = 6;
  if (stream.size() < kHeader || plat::LoadLeU16(stream.data()) != beginTag) return false;
  plat::ByteReader r(stream.subspan(kHeader));
  while (!r.AtEnd()) {
    const uint16_t tag = r.U16();
    const std::span<const uint8_t> payload = r.Bytes(r.U32());
    if (!r.Ok() || tag == endTag) break;
    fn(tag, payload);
  }
  return true;
}

int WalkTaggedChunk(std::span<const uint8_t> chunk, uint16_t beginTag, std::initializer_list<uint16_t> endTags,
                    const std::function<void(uint16_t tag, std::span<const uint8_t> payload)>& fn) {
  constexpr size_t kHead = 6;
  if (chunk.size() < kHead || plat::LoadLeU16(chunk.data()) != beginTag) return -1;
  size_t pos = kHead + std::min<size_t>(plat::LoadLeU32(chunk.data() + 2), chunk.size() - kHead);
  while (pos + kHead <= chunk.size()) {
    const uint16_t tag = plat::LoadLeU16(chunk.data() + pos);
    const uint32_t length = plat::LoadLeU32(chunk.data() + pos + 2);
    if (length > chunk.size() - pos - kHead) break;
    const size_t next = pos + kHead + length;
    if (std::find(endTags.begin(), endTags.end(), tag) != endTags.end()) return static_cast<int>(next);
    fn(tag, chunk.subspan(pos + kHead, length));
    pos = next;
  }
  return static_cast<int>(pos);
}
