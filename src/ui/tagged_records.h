#pragma once
// The tagged record stream of window-state snapshots: records back to back,
// each {u16 tag, u32 length, length bytes}, little-endian.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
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

// A window's own snapshot as windows restore it (message 123): it must begin
// with a record of beginTag, whose length is not added (the next record starts
// at byte 6); then each whole record goes to fn in order until a record of
// endTag or the end of the data (a record running past the end stops the
// walk). False, calling nothing, when it does not begin with beginTag.
bool ReadWindowStateRecords(std::span<const uint8_t> stream, uint16_t beginTag, uint16_t endTag,
                            const std::function<void(uint16_t tag, std::span<const uint8_t> payload)>& fn);
// Walks one snapshot chunk that opens with its begin record: every record up
// to one of the end tags goes to fn. The result is -1 for an empty chunk or
// one whose first record is not the begin record; else the offset after the
// end record, or the offset reached when the bytes end first (a record
// running past them stops the walk without reaching fn).
int WalkTaggedChunk(std::span<const uint8_t> chunk, uint16_t beginTag, std::initializer_list<uint16_t> endTags,
                    const std::function<void(uint16_t tag, std::span<const uint8_t> payload)>& fn);
