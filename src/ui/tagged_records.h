#pragma once
// The tagged record stream of window-state snapshots: records back to back,
// each {u16 tag, u32 length, length bytes}, little-endian.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Appends one record to out.
void MakeWindowStateRecord(std::vector<uint8_t>* out, uint16_t tag, const void* bytes, size_t length);
// One record holding the whole vector.
std::vector<uint8_t> MakeTaggedChunk(uint16_t tag, const std::vector<uint8_t>& bytes);

// Calls fn(tag, payload) for each whole record in order. A record whose
// length runs past the end stops the walk there (nothing past the end is
// read); returns false then, true when the stream ended on a record boundary.
bool ForEachTaggedRecord(std::span<const uint8_t> stream,
                         const std::function<void(uint16_t tag, std::span<const uint8_t> payload)>& fn);
