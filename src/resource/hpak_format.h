#pragma once
// Constants of the resource archive format, shared by the reader (CHPak,
// HPakCipher) and by our archive writer in tools/. The constants that the
// format leaves to its maker are chosen here once; archives made with other
// choices do not open.
//
// Layout (little-endian, fields back to back):
//   header, 46 bytes: magic[16], 14 bytes not interpreted, table offset (from
//   the end of the header), count seed, stored count, version.
//   entry data at 46 + entry offset.
//   table: second layout (version 0x02xx): packed size P, unpacked size U, a
//   zlib stream of U bytes of records (name, zero, packed, stored, real,
//   flags, offset); first layout (version 0x0100-0x0103): records up to the
//   end of the file (name field length, name field, packed + real + bias,
//   stored + bias, real, flags, offset).

#include <array>
#include <cstddef>
#include <cstdint>

namespace hpak {

inline constexpr size_t kHeaderSize = 46;
inline constexpr size_t kMagicSize = 16;
// "Master of Magic" and its terminating zero; all 16 bytes are compared.
inline constexpr char kMagic[kMagicSize] = "Master of Magic";

inline constexpr size_t kTableOffsetPos = 30;
inline constexpr size_t kCountSeedPos = 34;
inline constexpr size_t kStoredCountPos = 38;
inline constexpr size_t kVersionPos = 42;

// stored count = entry count + count seed + kCountBias (modulo 2^32).
inline constexpr uint32_t kCountBias = 0x00005A17;

inline constexpr uint32_t kLayoutMask = 0xFF00;
inline constexpr uint32_t kLayoutOld = 0x0100;
inline constexpr uint32_t kLayoutNew = 0x0200;
inline constexpr uint32_t kVersionOldSwappedNames = 0x0100;  // names with their nibbles exchanged
inline constexpr uint32_t kVersionOldLast = 0x0103;          // 0x0101-0x0103: enciphered names
inline constexpr uint32_t kVersionNew = 0x0200;

// First-layout size corrections: the packed size is stored as packed + real +
// kOldPackedBias and the stored size as stored + kOldStoredBias (modulo 2^32).
inline constexpr uint32_t kOldPackedBias = 0x00002E7D;
inline constexpr uint32_t kOldStoredBias = 0x00003A51;
// First-layout name field of versions 0x0101-0x0103: two bytes not
// interpreted, the enciphered name, four bytes not interpreted.
inline constexpr size_t kOldNameLead = 2;
inline constexpr size_t kOldNameTrail = 4;

// Sizes of the fixed parts of table records.
inline constexpr size_t kNewRecordFixed = 17;  // after the name's zero
inline constexpr size_t kOldRecordFixed = 21;  // length field and the five fields

// Entry flags.
inline constexpr uint8_t kFlagCompressed = 1;
inline constexpr uint8_t kFlagMixedCipher = 2;
inline constexpr uint8_t kFlagLeadingCipher = 4;

// Names of at most this many bytes fit a key (252-byte field with its zero).
inline constexpr size_t kMaxNameLength = 251;

// Cipher of 8-byte blocks.
inline constexpr size_t kBlockSize = 8;
// Blocks at the start of an entry that always go through the block transform.
inline constexpr uint32_t kLeadingBlocks = 20;
// Off-cycle blocks copied between two rearranged blocks in mixed mode.
inline constexpr int kCopiedRun = 7;
// Rearranged blocks: decoded byte i (0-6) is the stored byte kRearrange[i];
// the eighth byte stays in place and passes through kSubstitutePairs (each
// pair's values are exchanged, every other value is left alone).
inline constexpr std::array<uint8_t, 7> kRearrange = {3, 6, 0, 5, 1, 4, 2};
inline constexpr std::array<std::array<uint8_t, 2>, 7> kSubstitutePairs = {{
    {0x00, 0x2B},
    {0x6C, 0x80},
    {0x01, 0x68},
    {0x48, 0x77},
    {0x60, 0xFF},
    {0xB9, 0xC0},
    {0xFE, 0xEB},
}};

// A deflate stream cannot expand more than about 1032 times; a compressed
// entry that claims more than this is refused before anything is allocated.
inline constexpr uint64_t kMaxInflateRatio = 1040;
inline constexpr uint64_t kMaxInflateSlack = 4096;

// The unpacked table of the second layout may not exceed this (about four
// million entries with 45-byte names), so that a small damaged or hostile
// stream cannot make the reader allocate gigabytes.
inline constexpr uint32_t kMaxTableBytes = 256u << 20;

// Cycle length of mixed mode for a digit count (number of decimal digits of
// the entry's packed size).
constexpr uint32_t MixedCycle(int digits) {
  if (digits <= 2) return 1;
  if (digits == 3) return 4;
  if (digits == 4) return 5;
  if (digits == 5) return 14;
  if (digits == 6) return 15;
  return static_cast<uint32_t>(digits) + 15;
}

// Number of decimal digits of v (1 for 0).
constexpr int DecimalDigits(uint32_t v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

}  // namespace hpak
