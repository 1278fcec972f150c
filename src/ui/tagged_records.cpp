#include "ui/tagged_records.h"

#include <limits>

namespace {
constexpr size_t kHeadSize = 6;
}

void MakeWindowStateRecord(std::vector<uint8_t>* out, uint16_t tag, const void* bytes, size_t length) {
  if (!out || length > std::numeric_limits<uint32_t>::max()) return;
  if (!bytes) length = 0;
  const auto len = static_cast<uint32_t>(length);
  const uint8_t head[kHeadSize] = {static_cast<uint8_t>(tag),       static_cast<uint8_t>(tag >> 8),
                                   static_cast<uint8_t>(len),       static_cast<uint8_t>(len >> 8),
                                   static_cast<uint8_t>(len >> 16), static_cast<uint8_t>(len >> 24)};
  out->insert(out->end(), head, head + kHeadSize);
  const auto* src = static_cast<const uint8_t*>(bytes);
  if (length > 0) out->insert(out->end(), src, src + length);
}

std::vector<uint8_t> MakeTaggedChunk(uint16_t tag, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  MakeWindowStateRecord(&out, tag, bytes.data(), bytes.size());
  return out;
}

bool ForEachTaggedRecord(std::span<const uint8_t> stream,
                         const std::function<void(uint16_t tag, std::span<const uint8_t> payload)>& fn) {
  size_t pos = 0;
  while (pos < stream.size()) {
    if (stream.size() - pos < kHeadSize) return false;
    const uint8_t* p = stream.data() + pos;
    const uint16_t tag = static_cast<uint16_t>(p[0] | p[1] << 8);
    const uint64_t length = uint64_t{p[2]} | uint64_t{p[3]} << 8 | uint64_t{p[4]} << 16 | uint64_t{p[5]} << 24;
    if (length > stream.size() - pos - kHeadSize) return false;
    fn(tag, stream.subspan(pos + kHeadSize, static_cast<size_t>(length)));
    pos += kHeadSize + static_cast<size_t>(length);
  }
  return true;
}
