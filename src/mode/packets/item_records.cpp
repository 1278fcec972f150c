#include "mode/packets/item_records.h"

#include "platform/byte_reader.h"
#include "session/item_data.h"

using plat::LoadLeI16;
using plat::LoadLeU16;
using plat::LoadLeU32;

namespace {

// Where the fields of a form lie; the locations are 2 or 4 bytes wide.
struct EquipLayout {
  size_t size;
  size_t type, locations, locationBytes, worn, refine, cards, expiry, bind, view;
  int identified, damaged;  // offsets of the E3 flag bytes, or -1
  int flags;                // offset of the flag byte of the later forms, or -1
};

constexpr EquipLayout kE3{28, 4, 6, 2, 8, 11, 12, 20, 24, 26, 5, 10, -1};
constexpr EquipLayout kE4{27, 4, 5, 2, 7, 9, 10, 18, 22, 24, -1, -1, 26};
constexpr EquipLayout kE5{31, 4, 5, 4, 9, 13, 14, 22, 26, 28, -1, -1, 30};

const EquipLayout& LayoutOf(EquipRecordForm form) {
  switch (form) {
    case EquipRecordForm::E3: return kE3;
    case EquipRecordForm::E4: return kE4;
    default: return kE5;
  }
}

}  // namespace

size_t EquipRecordSize(EquipRecordForm form) { return LayoutOf(form).size; }

bool ReadEquipRecord(EquipRecordForm form, std::span<const uint8_t> record, CItemData* out) {
  const EquipLayout& l = LayoutOf(form);
  if (!out || record.size() < l.size) return false;
  const uint8_t* p = record.data();
  const auto location = [&](size_t at) {
    return l.locationBytes == 4 ? static_cast<int32_t>(LoadLeU32(p + at)) : static_cast<int32_t>(LoadLeU16(p + at));
  };
  CItemData& item = *out;
  item.Clear();
  item.m_index = LoadLeI16(p);
  item.SetItemId(LoadLeU16(p + 2));
  item.m_type = p[l.type];
  item.m_location = location(l.locations);
  item.m_wearLocation = location(l.worn);
  item.m_count = 1;
  item.m_refine = p[l.refine];
  for (int i = 0; i < kItemCardSlots; ++i) item.m_cards[i] = LoadLeU16(p + l.cards + 2 * static_cast<size_t>(i));
  item.m_listValue = static_cast<int32_t>(LoadLeU32(p + l.expiry));  // expiry time
  item.m_wearState = LoadLeI16(p + l.bind);                          // bind state
  item.m_listWord = LoadLeU16(p + l.view);                           // view number
  if (l.flags >= 0) {
    const uint8_t flags = p[l.flags];
    item.m_identified = flags & 1;
    item.m_damaged = (flags >> 1) & 1;
    item.m_inExtraTab = (flags >> 2) & 1;
  } else {
    item.m_identified = p[l.identified] ? 1 : 0;
    item.m_damaged = p[l.damaged] ? 1 : 0;
  }
  return true;
}
