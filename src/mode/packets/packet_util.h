#pragma once
// Small steps the packet handlers share beside those of packet_body.h: the
// record count of a variable list checked against the bytes that came.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "mode/packets/packet_body.h"

// (declared length - header) / record size, a trailing part ignored; -1 when
// the packet has no length field or its declared length is shorter than the
// header or longer than the bytes that came.
int ListRecordCount(const uint8_t* packet, size_t length, size_t header, size_t recordSize);

// A name or title field read up to its terminator or its width, masked by
// the forbidden-word filter when it holds a forbidden word.
std::string MaskedFixedText(const uint8_t* p, size_t width);
// The row of a table whose `id` is the packet's id; null when no row has it.
template <class Row, size_t N>
const Row* FindPacketRow(const Row (&rows)[N], uint16_t id) {
  const auto row = std::find_if(std::begin(rows), std::end(rows), [id](const Row& r) { return r.id == id; });
  return row == std::end(rows) ? nullptr : &*row;
}
