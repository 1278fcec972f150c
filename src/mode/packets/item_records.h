#pragma once
// The packed item records of the map server's item lists (inventory, cart,
// storage, another player's equipment) in their forms: the normal forms N1
// to N5 and the equipment forms E1 to E6, each a fixed size. A record
// becomes a CItemData reset first, so every field its form does not carry is
// zero. Reads are bounds-checked: a record needs its whole size.

#include <cstddef>
#include <cstdint>
#include <functional>

class CItemData;

enum class ItemRecordForm { N1, N2, N3, N4, N5, E1, E2, E3, E4, E5, E6 };

// The size of a record of the form (10 to 57 bytes).
size_t ItemRecordSize(ItemRecordForm form);
// Fills out from the record at p (size bytes available); false, out cleared,
// when fewer than the form's size are there.
bool ReadItemRecord(ItemRecordForm form, const uint8_t* p, size_t size, CItemData* out);
// The five 5-byte options at p (25 bytes): the count is the number of
// options whose id is not 0, and the first that many are kept in order.
void ReadItemOptions(const uint8_t* p, CItemData* out);

// Each whole record of a list packet (its 16-bit length at offset 2, then
// header bytes, then records of the form) read in packet order and handed to
// take; a trailing part of a record is ignored. The record count, or -1 (and
// nothing handed on) when the length field is shorter than the header or
// longer than the bytes that came.
int ForEachListRecord(ItemRecordForm form, const uint8_t* packet, size_t length, size_t header,
                      const std::function<void(CItemData&)>& take);

// The one item of the cart's and the storage's "item put in" packets: index
// (2, signed) at 2, amount (4) at 4, item id (2) at 8, then the type when the
// form carries one, identified, damaged, refine level, four card ids and, when
// the form carries them, five options. The packet must hold
// SingleItemLength of the form.
size_t SingleItemLength(bool hasType, bool hasOptions);
void ReadSingleItem(const uint8_t* packet, bool hasType, bool hasOptions, CItemData* out);
