#pragma once
// zlib streams (the compress / uncompress format of archives, emblems and the
// writers in tools/). Any thread.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace plat {

// Inflates one whole zlib stream into out (its size is the room given).
// *produced gets the bytes written. False when the stream is corrupt or
// truncated, or when it holds more than the room; out may then be partly
// written.
bool Uncompress(std::span<const uint8_t> in, std::span<uint8_t> out, size_t* produced);

// Deflates in into one zlib stream at level 0 (stored) to 9 (smallest), or -1
// for zlib's default. False (out emptied) when zlib refuses.
bool Compress(std::span<const uint8_t> in, std::vector<uint8_t>& out, int level = -1);

// The CRC-32 of ZIP archives and PNG chunks (zlib's crc32) of the bytes.
uint32_t Crc32(std::span<const uint8_t> in);

}  // namespace plat
