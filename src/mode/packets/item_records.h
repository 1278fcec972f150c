#pragma once
// The packed equipment records of the item lists as the server sends them
// (the forms E3, E4 and E5 of the protocol), turned into item records.
// Records are read from bytes the caller has bounds-checked: each form has a
// fixed size, and a list holds (length - header) / size of them.

#include <cstddef>
#include <cstdint>
#include <span>

class CItemData;

enum class EquipRecordForm { E3, E4, E5 };

// The form's record size in bytes (28, 27, 31).
size_t EquipRecordSize(EquipRecordForm form);

// Builds the item record of one equipment record: cleared first, then type,
// equippable and worn locations, index (sign-extended), item id, amount 1,
// refine level, cards, identified and damaged flags, bind state, expiry time,
// view number and (forms E4 and E5) the tab flag. False when the record is
// shorter than its form.
bool ReadEquipRecord(EquipRecordForm form, std::span<const uint8_t> record, CItemData* out);
