#pragma once
// CItemData: one item instance (inventory, equipment, storage, cart, shops,
// trade, chat links, replay snapshots). A plain value type copied freely; the
// item kind is known only by its id, kept as decimal text, and everything
// about the kind comes from the item tables (session/item_table.h).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CItemTableEntry;

// One random option: 5 bytes on the wire (uint16 id, uint16 value, uint8 parameter).
struct CItemOption {
  uint16_t m_id = 0;
  uint16_t m_value = 0;
  uint8_t m_param = 0;
};

inline constexpr int kItemCardSlots = 4;
inline constexpr int kItemOptionSlots = 5;

// The compact item record of the shop and exchange packets.
struct CItemSlotRecord {
  int32_t index = 0;
  int32_t firstPrice = 0;
  int32_t secondPrice = 0;
  int32_t type = 0;
  uint8_t identified = 0;
  std::string itemId;  // decimal text
};

// The item entry the shop and vending windows pass around.
struct CItemListEntry {
  int32_t index = 0;
  int32_t firstPrice = 0;
  int32_t secondPrice = 0;
  int32_t amount = 0;
  int32_t type = 0;
  int32_t refine = 0;
  uint8_t identified = 0;
  std::string itemId;
  int32_t cards[kItemCardSlots] = {};
  int32_t optionCount = 0;
  CItemOption options[kItemOptionSlots] = {};
};

// Snapshot record tags (uint16 tag, uint32 length, bytes; little-endian).
enum ItemSnapshotTag : uint16_t {
  kItemSnapBegin = 281,
  kItemSnapEnd = 282,
  kItemSnapType = 283,
  kItemSnapLocation,
  kItemSnapIndex,
  kItemSnapWearLocation,
  kItemSnapCount,
  kItemSnapBasePrice,
  kItemSnapPrice,
  kItemSnapCards,
  kItemSnapItemId,
  kItemSnapName,
  kItemSnapIdentified,
  kItemSnapDamaged,
  kItemSnapRefine,
  kItemSnapWearState,
  kItemSnapListValue,
  kItemSnapListWord,  // 298
};

class CItemData {
 public:
  CItemData();
  CItemData(const CItemData& other) = default;  // every field, spare ones included
  // Copies the fields the game assigns; m_spareWord, m_exchangeCost,
  // m_spareValues and m_spareText keep the target's values.
  CItemData& operator=(const CItemData& other);
  ~CItemData() = default;

  // Zeroes every field but the four spare ones; m_index 0 means "no item".
  void Clear();

  int GetIdNumber() const;
  void SetItemId(int id);
  bool SetName(const char* name);
  // Slots 0 to 3; any other slot number is ignored.
  void SetCard(const int32_t* value, const int* slot);
  // Slots 0 to 4: id = low 16 bits, value = high 16 bits. m_optionCount is the
  // caller's business.
  void SetOption(int32_t packed, uint8_t param, const int* slot);
  void CopyFromSlotRecord(const CItemSlotRecord& record);
  void CopyFromListEntry(const CItemListEntry& entry);

  bool IsEquip() const;
  bool IsForged() const;
  bool IsMakeAdditive() const;
  bool IsMakeElement() const;
  bool IsIdIn9000To10999() const;
  bool IsIdIn501To599() const;
  bool IsNameLess(const CItemData& other) const;

  // From the item tables (the default entry for an absent id).
  const CItemTableEntry& GetTableEntry() const;
  const char* GetResourceName() const;
  const std::vector<const char*>& GetDescription() const;
  int GetSlotCount() const;

  // Display name: refine level, card words, base name, slot count and, for
  // made items, maker and attribute and strength words (message texts).
  std::string GetItemName() const;
  bool HasCard() const;
  // 0xRRGGBB marking cards beyond the item's own slots; 0 for none.
  uint32_t GetNameColor() const;
  // The pieces of the name: each writes a zero-terminated text of at most
  // size - 1 bytes into out (size > 0) and returns its length; 0 and
  // nothing written where there is no such piece.
  int GetBaseName(char* out, size_t size) const;
  int GetUnidentifiedName(char* out, size_t size) const;
  int FormatRefine(char* out, size_t size) const;
  int GetSlotCountText(char* out, size_t size) const;
  int GetCardPrefixText(char* out, size_t size) const;
  int GetCardPostfixText(char* out, size_t size) const;
  int GetElementWord(char* out, size_t size) const;
  int GetStrengthWord(char* out, size_t size) const;
  int GetCreatorName(char* out, size_t size) const;
  // The creator's name is known (GetCreatorName gives it rather than the
  // placeholder, message 581).
  bool IsCreatorNameKnown() const;
  int GetBelovedWord(char* out, size_t size) const;

  std::vector<uint8_t> WriteSnapshot() const;
  // Bytes consumed up to and including the end record, the offset reached
  // when the input ends first, or -1 (empty input, no begin record). A record
  // that runs past the input stops the read without being applied; a record
  // longer than its field fills only the field.
  int ReadSnapshot(std::span<const uint8_t> bytes);

  int32_t m_type = 0;
  int32_t m_location = 0;
  int32_t m_index = 0;
  int32_t m_wearLocation = 0;
  int32_t m_count = 0;
  int32_t m_basePrice = 0;
  int32_t m_price = 0;
  int32_t m_cards[kItemCardSlots] = {};
  std::string m_itemId;
  uint32_t m_spareWord = 0;
  std::string m_name;
  uint8_t m_identified = 0;
  uint8_t m_damaged = 0;
  int32_t m_refine = 0;
  int16_t m_wearState = 0;
  int32_t m_listValue = 0;
  uint16_t m_exchangeCost = 0;
  int32_t m_listWord = 0;
  uint8_t m_inExtraTab = 0;
  uint8_t m_extraFlag = 0;
  int32_t m_extraValue = 0;
  uint8_t m_inUse = 0;
  uint32_t m_spareValues[2] = {};
  uint8_t m_spareTextFlag = 0;
  char m_spareText[48] = {};
  int32_t m_optionCount = 0;
  CItemOption m_options[kItemOptionSlots] = {};
  uint8_t m_matchByIndex = 0;
};

// The name the game mode knows for a character id (empty when it does not
// know it yet); set by the program while a game mode exists. Unset: no names.
using CharNameQuery = std::string (*)(int charId);
void SetItemCreatorNameQuery(CharNameQuery query);
CharNameQuery GetItemCreatorNameQuery();

// Plain decimal conversion: optional sign and digits, stopping at the first
// other byte; no digits gives 0; values beyond 32 bits saturate.
int ParseItemId(const char* text);
