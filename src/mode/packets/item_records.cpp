#include "mode/packets/item_records.h"

#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "session/item_data.h"

namespace {

constexpr size_t kSizes[] = {10, 18, 22, 22, 24, 20, 24, 28, 27, 31, 57};
constexpr int kOptionCount = 5;
constexpr size_t kOptionSize = 5;

using plat::LoadLeI16;
using plat::LoadLeU16;
using plat::LoadLeU32;

void ReadCards(const uint8_t* p, CItemData* out) {
  for (int i = 0; i < kItemCardSlots; ++i) out->m_cards[i] = LoadLeU16(p + 2 * i);
}

// The fields every form begins with: index (signed), item id, type.
void ReadHead(const uint8_t* p, CItemData* out) {
  out->m_index = LoadLeI16(p);
  out->SetItemId(LoadLeU16(p + 2));
  out->m_type = p[4];
}

}  // namespace

size_t ItemRecordSize(ItemRecordForm form) { return kSizes[static_cast<size_t>(form)]; }

void ReadItemOptions(const uint8_t* p, CItemData* out) {
  int count = 0;
  for (int i = 0; i < kOptionCount; ++i)
    if (LoadLeU16(p + kOptionSize * i) != 0) ++count;
  out->m_optionCount = count;
  for (int i = 0; i < kItemOptionSlots; ++i) out->m_options[i] = CItemOption{};
  for (int i = 0; i < count; ++i) {
    const uint8_t* o = p + kOptionSize * i;
    out->m_options[i] = CItemOption{LoadLeU16(o), LoadLeU16(o + 2), o[4]};
  }
}

bool ReadItemRecord(ItemRecordForm form, const uint8_t* p, size_t size, CItemData* out) {
  if (!out) return false;
  out->Clear();
  if (!p || size < ItemRecordSize(form)) return false;
  ReadHead(p, out);
  switch (form) {
    case ItemRecordForm::N1:
    case ItemRecordForm::N2:
    case ItemRecordForm::N3:
      out->m_identified = p[5] ? 1 : 0;
      out->m_count = LoadLeI16(p + 6);
      out->m_wearLocation = LoadLeU16(p + 8);
      if (form != ItemRecordForm::N1) ReadCards(p + 10, out);
      if (form == ItemRecordForm::N3) out->m_listValue = static_cast<int32_t>(LoadLeU32(p + 18));
      return true;
    case ItemRecordForm::N4:
    case ItemRecordForm::N5: {
      const bool wide = form == ItemRecordForm::N5;
      out->m_count = LoadLeI16(p + 5);
      out->m_wearLocation = wide ? static_cast<int32_t>(LoadLeU32(p + 7)) : LoadLeU16(p + 7);
      const size_t cards = wide ? 11 : 9;
      ReadCards(p + cards, out);
      out->m_listValue = static_cast<int32_t>(LoadLeU32(p + cards + 8));
      const uint8_t flags = p[cards + 12];
      out->m_identified = flags & 1;
      out->m_inExtraTab = (flags >> 1) & 1;
      return true;
    }
    case ItemRecordForm::E1:
    case ItemRecordForm::E2:
    case ItemRecordForm::E3:
      out->m_identified = p[5] ? 1 : 0;
      out->m_location = LoadLeU16(p + 6);
      out->m_wearLocation = LoadLeU16(p + 8);
      out->m_damaged = p[10] ? 1 : 0;
      out->m_refine = p[11];
      ReadCards(p + 12, out);
      if (form != ItemRecordForm::E1) out->m_listValue = static_cast<int32_t>(LoadLeU32(p + 20));
      if (form == ItemRecordForm::E3) {
        out->m_wearState = LoadLeI16(p + 24);
        out->m_listWord = LoadLeU16(p + 26);
      }
      out->m_count = 1;
      return true;
    case ItemRecordForm::E4:
    case ItemRecordForm::E5:
    case ItemRecordForm::E6: {
      const bool wide = form != ItemRecordForm::E4;
      size_t at = 5;
      out->m_location = wide ? static_cast<int32_t>(LoadLeU32(p + at)) : LoadLeU16(p + at);
      at += wide ? 4 : 2;
      out->m_wearLocation = wide ? static_cast<int32_t>(LoadLeU32(p + at)) : LoadLeU16(p + at);
      at += wide ? 4 : 2;
      out->m_refine = p[at];
      ReadCards(p + at + 1, out);
      out->m_listValue = static_cast<int32_t>(LoadLeU32(p + at + 9));
      out->m_wearState = LoadLeI16(p + at + 13);
      out->m_listWord = LoadLeU16(p + at + 15);
      // E6 carries an unread byte and the five options before its flags.
      const size_t flagsAt = form == ItemRecordForm::E6 ? 56 : at + 17;
      if (form == ItemRecordForm::E6) ReadItemOptions(p + 31, out);
      const uint8_t flags = p[flagsAt];
      out->m_identified = flags & 1;
      out->m_damaged = (flags >> 1) & 1;
      out->m_inExtraTab = (flags >> 2) & 1;
      out->m_count = 1;
      return true;
    }
  }
  return false;
}

int ForEachListRecord(ItemRecordForm form, const uint8_t* packet, size_t length, size_t header,
                      const std::function<void(CItemData&)>& take) {
  const size_t size = ItemRecordSize(form);
  const int count = ListRecordCount(packet, length, header, size);
  CItemData item;
  for (int i = 0; i < count; ++i) {
    if (!ReadItemRecord(form, packet + header + size * static_cast<size_t>(i), size, &item)) break;
    take(item);
  }
  return count;
}

size_t SingleItemLength(bool hasType, bool hasOptions) {
  return (hasType ? 22u : 21u) + (hasOptions ? kOptionCount * kOptionSize : 0u);
}

void ReadSingleItem(const uint8_t* packet, bool hasType, bool hasOptions, CItemData* out) {
  out->Clear();
  out->m_index = LoadLeI16(packet + 2);
  out->m_count = static_cast<int32_t>(LoadLeU32(packet + 4));
  out->SetItemId(LoadLeU16(packet + 8));
  const uint8_t* p = packet + 10;
  if (hasType) out->m_type = *p++;
  out->m_identified = p[0];
  out->m_damaged = p[1];
  out->m_refine = p[2];
  ReadCards(p + 3, out);
  if (hasOptions) ReadItemOptions(p + 11, out);
}
