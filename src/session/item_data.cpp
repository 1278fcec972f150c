#include "session/item_data.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "session/item_table.h"

namespace {

// One tagged record: tag, length, bytes, with no gaps.
void PutRecord(std::vector<uint8_t>& out, uint16_t tag, const void* bytes, uint32_t length) {
  plat::ByteWriter w(out);
  w.U16(tag);
  w.U32(length);
  w.Bytes(bytes, length);
}

void PutInt(std::vector<uint8_t>& out, uint16_t tag, int32_t value) {
  uint8_t b[4];
  plat::StoreLe(b, value);
  PutRecord(out, tag, b, 4);
}

// Stores the record's bytes little-endian into the low bytes of an integer
// field: never more than the field's width, and a short record changes only
// the bytes it has (as a copy of its bytes would).
template <class T>
void CopyField(T& field, std::span<const uint8_t> data) {
  using U = std::make_unsigned_t<T>;
  auto bits = static_cast<U>(field);
  const size_t n = std::min(sizeof(T), data.size());
  for (size_t i = 0; i < n; ++i) {
    bits = static_cast<U>((bits & static_cast<U>(~(U{0xFF} << (8 * i)))) | static_cast<U>(U{data[i]} << (8 * i)));
  }
  field = static_cast<T>(bits);
}

}  // namespace

int ParseItemId(const char* text) {
  if (!text) return 0;
  const char* p = text;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = (*p++ == '-');
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > int64_t{1} << 32) value = int64_t{1} << 32;  // saturates below
  }
  if (negative) value = -value;
  value = std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  return static_cast<int>(value);
}

CItemData::CItemData() { Clear(); }

CItemData& CItemData::operator=(const CItemData& other) {
  if (this == &other) return *this;
  m_type = other.m_type;
  m_location = other.m_location;
  m_index = other.m_index;
  m_wearLocation = other.m_wearLocation;
  m_count = other.m_count;
  m_basePrice = other.m_basePrice;
  m_price = other.m_price;
  std::copy(std::begin(other.m_cards), std::end(other.m_cards), m_cards);
  m_itemId = other.m_itemId;
  m_name = other.m_name;
  m_identified = other.m_identified;
  m_damaged = other.m_damaged;
  m_refine = other.m_refine;
  m_wearState = other.m_wearState;
  m_listValue = other.m_listValue;
  m_listWord = other.m_listWord;
  m_inExtraTab = other.m_inExtraTab;
  m_extraFlag = other.m_extraFlag;
  m_extraValue = other.m_extraValue;
  m_inUse = other.m_inUse;
  m_optionCount = other.m_optionCount;
  std::copy(std::begin(other.m_options), std::end(other.m_options), m_options);
  m_matchByIndex = other.m_matchByIndex;
  return *this;
}

void CItemData::Clear() {
  m_type = m_location = m_index = m_wearLocation = m_count = m_basePrice = m_price = 0;
  std::fill(std::begin(m_cards), std::end(m_cards), 0);
  m_itemId.clear();
  m_name.clear();
  m_identified = m_damaged = 0;
  m_refine = 0;
  m_wearState = 0;
  m_listValue = m_listWord = 0;
  m_inExtraTab = m_extraFlag = 0;
  m_extraValue = 0;
  m_inUse = 0;
  m_optionCount = 0;
  std::fill(std::begin(m_options), std::end(m_options), CItemOption{});
  m_matchByIndex = 0;
}

int CItemData::GetIdNumber() const { return ParseItemId(m_itemId.c_str()); }

void CItemData::SetItemId(int id) { m_itemId = std::to_string(id); }

bool CItemData::SetName(const char* name) {
  m_name = name ? name : "";
  return !m_name.empty();
}

void CItemData::SetCard(const int32_t* value, const int* slot) {
  if (!value || !slot || *slot < 0 || *slot >= kItemCardSlots) return;
  m_cards[*slot] = *value;
}

void CItemData::SetOption(int32_t packed, uint8_t param, const int* slot) {
  if (!slot || *slot < 0 || *slot >= kItemOptionSlots) return;
  const auto bits = static_cast<uint32_t>(packed);
  m_options[*slot] = CItemOption{static_cast<uint16_t>(bits & 0xFFFF), static_cast<uint16_t>(bits >> 16), param};
}

void CItemData::CopyFromSlotRecord(const CItemSlotRecord& record) {
  m_itemId = record.itemId;
  m_basePrice = record.firstPrice;
  m_price = record.secondPrice;
  m_index = record.index;
  m_type = record.type;
  m_identified = record.identified;
  if (record.index != -1) m_matchByIndex = 1;
}

void CItemData::CopyFromListEntry(const CItemListEntry& entry) {
  m_index = entry.index;
  m_basePrice = entry.firstPrice;
  m_price = entry.secondPrice;
  m_count = entry.amount;
  m_itemId = entry.itemId;
  m_type = entry.type;
  m_identified = entry.identified;
  m_refine = entry.refine;
  std::copy(std::begin(entry.cards), std::end(entry.cards), m_cards);
  m_optionCount = (entry.optionCount >= 0 && entry.optionCount <= kItemOptionSlots) ? entry.optionCount : 0;
  std::copy(entry.options, entry.options + m_optionCount, m_options);
}

bool CItemData::IsEquip() const {
  switch (m_type) {
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 20:
      return true;
    default:
      return false;
  }
}

bool CItemData::IsForged() const { return m_cards[0] == 254 || m_cards[0] == 255; }

bool CItemData::IsMakeAdditive() const {
  const int id = GetIdNumber();
  return id == 1000 || (id >= 994 && id <= 997);
}

bool CItemData::IsMakeElement() const {
  const int id = GetIdNumber();
  return id >= 994 && id <= 997;
}

bool CItemData::IsIdIn9000To10999() const {
  const int id = GetIdNumber();
  return id >= 9000 && id <= 10999;
}

bool CItemData::IsIdIn501To599() const {
  const int id = GetIdNumber();
  return id >= 501 && id <= 599;
}

bool CItemData::IsNameLess(const CItemData& other) const {
  // Unsigned byte order up to the end of the shorter text; a prefix first.
  return std::lexicographical_compare(
      m_name.begin(), m_name.end(), other.m_name.begin(), other.m_name.end(),
      [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
}

const CItemTableEntry& CItemData::GetTableEntry() const { return GetItemTableEntry(GetIdNumber()); }

const char* CItemData::GetResourceName() const {
  const CItemTableEntry& entry = GetTableEntry();
  return m_identified ? entry.m_identifiedResName : entry.m_unidentifiedResName;
}

const std::vector<const char*>& CItemData::GetDescription() const {
  const CItemTableEntry& entry = GetTableEntry();
  return m_identified ? entry.m_identifiedDesc : entry.m_unidentifiedDesc;
}

int CItemData::GetSlotCount() const { return GetTableEntry().m_slotCount; }

std::vector<uint8_t> CItemData::WriteSnapshot() const {
  std::vector<uint8_t> out;
  out.reserve(128 + m_name.size());
  PutRecord(out, kItemSnapBegin, nullptr, 0);
  PutInt(out, kItemSnapType, m_type);
  PutInt(out, kItemSnapLocation, m_location);
  PutInt(out, kItemSnapIndex, m_index);
  PutInt(out, kItemSnapWearLocation, m_wearLocation);
  PutInt(out, kItemSnapCount, m_count);
  PutInt(out, kItemSnapBasePrice, m_basePrice);
  PutInt(out, kItemSnapPrice, m_price);
  uint8_t cards[16];
  for (int slot = 0; slot < kItemCardSlots; ++slot) plat::StoreLe(cards + slot * 4, m_cards[slot]);
  PutRecord(out, kItemSnapCards, cards, sizeof cards);
  PutInt(out, kItemSnapItemId, GetIdNumber());
  PutRecord(out, kItemSnapName, m_name.data(), static_cast<uint32_t>(m_name.size()));
  PutRecord(out, kItemSnapIdentified, &m_identified, 1);
  PutRecord(out, kItemSnapDamaged, &m_damaged, 1);
  PutInt(out, kItemSnapRefine, m_refine);
  uint8_t wear[2];
  plat::StoreLe(wear, m_wearState);
  PutRecord(out, kItemSnapWearState, wear, 2);
  PutInt(out, kItemSnapListValue, m_listValue);
  PutInt(out, kItemSnapListWord, m_listWord);
  PutRecord(out, kItemSnapEnd, nullptr, 0);
  return out;
}

int CItemData::ReadSnapshot(std::span<const uint8_t> bytes) {
  constexpr size_t kHeader = 6;
  constexpr size_t kNameBufferSize = 260;
  // Shorter than one record header: nothing to read (and no int overflow for
  // absurd sizes).
  if (bytes.size() < kHeader || bytes.size() > size_t{INT32_MAX}) return -1;
  plat::ByteReader r(bytes);
  if (r.U16() != kItemSnapBegin) return -1;
  r.Seek(kHeader);
  size_t offset = kHeader;
  while (!r.AtEnd()) {
    // A header or a body that runs past the input ends the read unapplied.
    offset = r.Position();
    if (r.Remaining() < kHeader) break;
    const uint16_t tag = r.U16();
    const uint32_t length = r.U32();
    if (tag == kItemSnapEnd) return static_cast<int>(r.Position());
    const std::span<const uint8_t> data = r.Bytes(length);
    if (!r.Ok()) break;
    offset = r.Position();
    switch (tag) {
      case kItemSnapType:
        CopyField(m_type, data);
        break;
      case kItemSnapLocation:
        CopyField(m_location, data);
        break;
      case kItemSnapIndex:
        CopyField(m_index, data);
        break;
      case kItemSnapWearLocation:
        CopyField(m_wearLocation, data);
        break;
      case kItemSnapCount:
        CopyField(m_count, data);
        break;
      case kItemSnapBasePrice:
        CopyField(m_basePrice, data);
        break;
      case kItemSnapPrice:
        CopyField(m_price, data);
        break;
      case kItemSnapCards:
        for (size_t slot = 0; slot < kItemCardSlots && slot * 4 < data.size(); ++slot) {
          CopyField(m_cards[slot], data.subspan(slot * 4));
        }
        break;
      case kItemSnapItemId: {
        int32_t id = 0;
        CopyField(id, data);
        SetItemId(id);
        break;
      }
      case kItemSnapName: {
        char name[kNameBufferSize] = {};
        std::memcpy(name, data.data(), std::min(data.size(), kNameBufferSize - 1));
        SetName(name);
        break;
      }
      case kItemSnapIdentified:
        CopyField(m_identified, data);
        break;
      case kItemSnapDamaged:
        CopyField(m_damaged, data);
        break;
      case kItemSnapRefine:
        CopyField(m_refine, data);
        break;
      case kItemSnapWearState:
        CopyField(m_wearState, data);
        break;
      case kItemSnapListValue:
        CopyField(m_listValue, data);
        break;
      case kItemSnapListWord:
        CopyField(m_listWord, data);
        break;
      default:
        break;
    }
  }
  return static_cast<int>(offset);
}
