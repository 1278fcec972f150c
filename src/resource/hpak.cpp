#include "resource/hpak.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_reader.h"
#include "platform/compression.h"
#include "resource/hpak_cipher.h"
#include "resource/hpak_format.h"
#include "resource/mem_map_file.h"

namespace {

uint8_t SwapNibbles(uint8_t b) { return static_cast<uint8_t>((b >> 4) | (b << 4)); }

bool EqualsLowered(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (LowerAsciiLetter(text[i]) != lower[i]) return false;
  return true;
}

// First-layout entries are all enciphered; the extension picks the mode.
uint8_t OldTableCipherFlag(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    std::string_view ext = name.substr(dot);
    for (std::string_view leading : {".gnd", ".gat", ".act", ".str"})
      if (EqualsLowered(ext, leading)) return hpak::kFlagLeadingCipher;
  }
  return hpak::kFlagMixedCipher;
}

bool IsEnciphered(uint8_t flags) { return (flags & (hpak::kFlagMixedCipher | hpak::kFlagLeadingCipher)) != 0; }

}  // namespace

CHPak::CHPak() = default;

CHPak::~CHPak() = default;

void CHPak::Reset() {
  m_version = 0;
  m_entryCount = 0;
  m_tablePos = 0;
  m_tableSize = 0;
  std::vector<Slot>().swap(m_slots);
  std::vector<char>().swap(m_names);
  std::vector<uint8_t>().swap(m_decodeBuffer);
  m_source = nullptr;
}

bool CHPak::Open(CMemFile* source) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  Reset();
  if (!source) return false;
  m_source = source;

  const uint8_t* header = source->Read(0, hpak::kHeaderSize);
  if (!header || std::memcmp(header, hpak::kMagic, hpak::kMagicSize) != 0) {
    Reset();
    return false;
  }
  m_version = plat::LoadLeU32(header + hpak::kVersionPos);
  m_entryCount = plat::LoadLeU32(header + hpak::kStoredCountPos) - plat::LoadLeU32(header + hpak::kCountSeedPos) -
                 hpak::kCountBias;
  uint64_t tablePos = static_cast<uint64_t>(plat::LoadLeU32(header + hpak::kTableOffsetPos)) + hpak::kHeaderSize;
  if (tablePos > source->GetSize()) {
    Reset();
    return false;
  }
  m_tablePos = static_cast<uint32_t>(tablePos);

  bool ok = false;
  try {
    switch (m_version & hpak::kLayoutMask) {
      case hpak::kLayoutOld:
        ok = ReadOldTable();
        break;
      case hpak::kLayoutNew:
        ok = ReadNewTable();
        break;
      default:
        break;
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {
    Reset();
    return false;
  }
  FinishTable();
  return true;
}

bool CHPak::AcceptEntry(const HPakEntry& e) const {
  if (static_cast<uint64_t>(hpak::kHeaderSize) + e.offset + e.storedSize > m_source->GetSize()) return false;
  const bool enciphered = IsEnciphered(e.flags);
  if (e.flags & hpak::kFlagCompressed) {
    // A plain stream is packed-size bytes of the stored ones: no longer.
    if (!enciphered && e.packedSize > e.storedSize) return false;
    // No zlib stream expands without bound: refuse a size that would only
    // make the caller allocate absurdly.
    uint64_t inLength = enciphered ? e.storedSize : e.packedSize;
    return e.realSize <= inLength * hpak::kMaxInflateRatio + hpak::kMaxInflateSlack;
  }
  // A file kept as it is: its real-size bytes are copied from the stored
  // (or deciphered) ones, whatever the packed size says.
  return e.realSize <= e.storedSize;
}

bool CHPak::ReadNewTable() {
  const uint8_t* sizes = m_source->Read(m_tablePos, 8);
  if (!sizes) return false;
  const uint32_t packed = plat::LoadLeU32(sizes);
  const uint32_t unpacked = plat::LoadLeU32(sizes + 4);
  m_tableSize = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(packed) + 8, UINT32_MAX));
  // Every record takes at least its name's zero and the fixed fields; a count
  // or a size the table cannot hold is refused before anything is allocated.
  if (m_entryCount > unpacked / (1 + hpak::kNewRecordFixed)) return false;
  if (unpacked > static_cast<uint64_t>(packed) * hpak::kMaxInflateRatio + hpak::kMaxInflateSlack) return false;
  if (unpacked > hpak::kMaxTableBytes) return false;
  if (static_cast<uint64_t>(m_tablePos) + 8 > UINT32_MAX) return false;
  const uint8_t* stream = m_source->Read(m_tablePos + 8, packed);
  if (!stream) return false;

  std::vector<uint8_t> table(unpacked);
  size_t produced = unpacked;
  if (unpacked > 0) {
    if (!plat::Uncompress({stream, packed}, table, &produced)) return false;
  }
  const uint8_t* p = table.data();
  const uint8_t* end = p + produced;

  // The count was checked against the declared size; now against what the
  // stream really held, before room is made for it.
  if (m_entryCount > produced / (1 + hpak::kNewRecordFixed)) return false;
  m_slots.reserve(m_entryCount);
  m_names.reserve(produced);
  for (uint32_t i = 0; i < m_entryCount; ++i) {
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(p, 0, static_cast<size_t>(end - p)));
    if (!zero || static_cast<size_t>(end - zero) < 1 + hpak::kNewRecordFixed) return false;
    std::string_view name(reinterpret_cast<const char*>(p), static_cast<size_t>(zero - p));
    const uint8_t* f = zero + 1;
    HPakEntry e;
    e.packedSize = plat::LoadLeU32(f);
    e.storedSize = plat::LoadLeU32(f + 4);
    e.realSize = plat::LoadLeU32(f + 8);
    e.flags = f[12];
    e.offset = plat::LoadLeU32(f + 13);
    p = f + hpak::kNewRecordFixed;
    AddEntry(name, e);
  }
  return true;
}

bool CHPak::ReadOldTable() {
  const uint32_t tableSize = m_source->GetSize() - m_tablePos;
  m_tableSize = tableSize;
  // The version is checked record by record, so a table without records
  // passes whatever its version.
  if (m_entryCount == 0) return true;
  if (m_version > hpak::kVersionOldLast) return false;
  if (m_entryCount > tableSize / hpak::kOldRecordFixed) return false;
  const uint8_t* p = m_source->Read(m_tablePos, tableSize);
  if (!p) return false;
  const uint8_t* end = p + tableSize;

  std::vector<uint8_t> field;
  std::vector<uint8_t> decoded;
  m_slots.reserve(m_entryCount);
  for (uint32_t i = 0; i < m_entryCount; ++i) {
    if (end - p < static_cast<ptrdiff_t>(hpak::kOldRecordFixed)) return false;
    const uint32_t fieldLength = plat::LoadLeU32(p);
    if (fieldLength > static_cast<size_t>(end - p) - hpak::kOldRecordFixed) return false;
    const uint8_t* nameField = p + 4;
    const uint8_t* f = nameField + fieldLength;

    std::string_view name;
    if (m_version == hpak::kVersionOldSwappedNames) {
      field.resize(fieldLength);
      for (uint32_t k = 0; k < fieldLength; ++k) field[k] = SwapNibbles(nameField[k]);
      auto zero = std::find(field.begin(), field.end(), 0);
      if (zero == field.end()) return false;
      name = std::string_view(reinterpret_cast<const char*>(field.data()), static_cast<size_t>(zero - field.begin()));
    } else {
      if (fieldLength < hpak::kOldNameLead + hpak::kOldNameTrail) return false;
      const uint32_t enciphered = fieldLength - static_cast<uint32_t>(hpak::kOldNameLead + hpak::kOldNameTrail);
      field.resize(enciphered);
      decoded.resize(enciphered);
      for (uint32_t k = 0; k < enciphered; ++k) field[k] = SwapNibbles(nameField[hpak::kOldNameLead + k]);
      uint32_t decodedLength = 0;
      HPakCipher::DecodeMixed(field.data(), enciphered, decoded.data(), &decodedLength, 1);
      auto zero = std::find(decoded.begin(), decoded.end(), 0);
      if (zero == decoded.end()) return false;
      name =
          std::string_view(reinterpret_cast<const char*>(decoded.data()), static_cast<size_t>(zero - decoded.begin()));
    }

    HPakEntry e;
    e.realSize = plat::LoadLeU32(f + 8);
    e.packedSize = plat::LoadLeU32(f) - e.realSize - hpak::kOldPackedBias;
    e.storedSize = plat::LoadLeU32(f + 4) - hpak::kOldStoredBias;
    e.flags = static_cast<uint8_t>(f[12] | OldTableCipherFlag(name));
    e.offset = plat::LoadLeU32(f + 13);
    p = f + (hpak::kOldRecordFixed - 4);
    AddEntry(name, e);
  }
  return true;
}

void CHPak::AddEntry(std::string_view name, const HPakEntry& fields) {
  if (name.size() > hpak::kMaxNameLength || !AcceptEntry(fields)) return;
  Slot slot;
  slot.hash = CHPakNameKey::HashOf(name);
  slot.nameOffset = static_cast<uint32_t>(m_names.size());
  slot.storedSize = fields.storedSize;
  slot.packedSize = fields.packedSize;
  slot.realSize = fields.realSize;
  slot.offset = fields.offset;
  slot.flags = fields.flags;
  for (char c : name) m_names.push_back(LowerAsciiLetter(c));
  m_names.push_back('\0');
  m_slots.push_back(slot);
}

void CHPak::FinishTable() {
  const char* names = m_names.data();
  std::sort(m_slots.begin(), m_slots.end(), [names](const Slot& a, const Slot& b) {
    if (a.hash != b.hash) return a.hash < b.hash;
    return std::strcmp(names + a.nameOffset, names + b.nameOffset) < 0;
  });
  uint32_t largest = 0;
  for (const Slot& slot : m_slots)
    if (IsEnciphered(slot.flags)) largest = std::max(largest, slot.storedSize);
  // Never empty, so that decoding always has a real destination.
  m_decodeBuffer.resize(std::max<uint32_t>(largest, hpak::kBlockSize));
}

void CHPak::CopyOut(const Slot& slot, HPakEntry* out) const {
  out->storedSize = slot.storedSize;
  out->packedSize = slot.packedSize;
  out->realSize = slot.realSize;
  out->offset = slot.offset;
  out->flags = slot.flags;
  out->key = CHPakNameKey();
  out->key.hash = slot.hash;
  std::strcpy(out->key.name, m_names.data() + slot.nameOffset);  // at most 251 characters
}

bool CHPak::GetEntry(uint32_t index, HPakEntry* out) const {
  if (index >= m_slots.size() || !out) return false;
  CopyOut(m_slots[index], out);
  return true;
}

bool CHPak::FindEntry(const CHPakNameKey& key, HPakEntry* out) const {
  auto it = std::lower_bound(m_slots.begin(), m_slots.end(), key.hash,
                             [](const Slot& slot, uint32_t hash) { return slot.hash < hash; });
  for (; it != m_slots.end() && it->hash == key.hash; ++it) {
    int c = std::strcmp(m_names.data() + it->nameOffset, key.name);
    if (c > 0) break;
    if (c == 0) {
      if (out) CopyOut(*it, out);
      return true;
    }
  }
  return false;
}

bool CHPak::ReadEntry(const HPakEntry& entry, uint8_t* out) {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (!m_source || !out) return false;
  // The entry comes from the caller: check it as the table's entries were.
  if (!AcceptEntry(entry)) return false;
  const bool enciphered = IsEnciphered(entry.flags);
  if (enciphered && entry.storedSize > m_decodeBuffer.size()) return false;

  const uint8_t* data = m_source->Read(static_cast<uint32_t>(hpak::kHeaderSize + entry.offset), entry.storedSize);
  if (!data) return false;

  const uint8_t* plain = data;
  uint32_t length = entry.packedSize;
  if (entry.flags & hpak::kFlagMixedCipher) {
    HPakCipher::DecodeMixed(data, entry.storedSize, m_decodeBuffer.data(), &length,
                            hpak::DecimalDigits(entry.packedSize));
    plain = m_decodeBuffer.data();
  } else if (entry.flags & hpak::kFlagLeadingCipher) {
    HPakCipher::DecodeLeading(data, entry.storedSize, m_decodeBuffer.data(), &length);
    plain = m_decodeBuffer.data();
  }

  if (entry.flags & hpak::kFlagCompressed) {
    size_t produced = 0;
    // The recorded size must be exactly what the stream inflates to: a
    // shorter stream would leave the caller reading bytes never written.
    if (!plat::Uncompress({plain, length}, {out, entry.realSize}, &produced)) return false;
    return produced == entry.realSize;
  }
  // Real-size bytes of what was deciphered, or of the stored bytes as read
  // (the packed size plays no part for a file kept as it is).
  if (entry.realSize > (enciphered ? length : entry.storedSize)) return false;
  if (entry.realSize) std::memcpy(out, plain, entry.realSize);
  return true;
}
