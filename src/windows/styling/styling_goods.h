#pragma once
// What the styling shop's windows share: the six part kinds a player can
// change, their goods tables in the session's Lua state, the steps through a
// table and the character's current look. Every Lua question presets its
// answers, so a missing or failing function gives "nothing" (0, false, an
// empty table). Main thread only.

#include <cstdint>

namespace styling {

// The part kinds, numbered as everywhere in the shop and in the purchase.
enum PartKind : int {
  kPartHairColour = 1,
  kPartHairStyle = 2,
  kPartClothesColour = 3,
  kPartTop = 4,
  kPartMid = 5,
  kPartLower = 6,
};
inline constexpr int kPartCount = 6;

// The goods table of a kind (1..6); Doram characters step through their own
// hair-style and clothes-colour tables. Null for another kind.
const char* TableName(int kind, bool doram);
// The table the prices are looked up in: always the first race's names.
inline const char* PriceTableName(int kind) { return TableName(kind, false); }

// The character's display job is one of the second race.
bool IsDoramCharacter();

// The Lua questions. A count below 0 counts as an empty table, and a table
// is never taken to hold more than kMaxGoods goods (every page walks its
// tables whole).
inline constexpr int kMaxGoods = 1000;
int GetSizeInTable(const char* table);
int GetGoods(const char* table, int position);  // below 1: no goods there
bool GetIsDoram(const char* table, int position);
bool GetIsColoring(int hairStylePosition);
// The price of a goods: zizu, an item to pay with, an alternative item. A
// negative amount or id makes the whole price unusable (all three 0), so the
// row can never be bought.
void GetPayment(const char* table, int position, int* zizu, int* item, int* alternative);

// One step back through a table: the position before, the last goods from
// the first (the table size wraps), and the value found there; an empty
// table leaves position 1. A step never gives the value 1 to a character of
// the first race outside jobs 4001 to 4007: it becomes 0.
void StepGoodsBack(const char* table, int* position, int* value);
// One step forward: wraps to the first goods at the first value below 1.
// Nothing at all for an empty table.
void StepGoodsForward(const char* table, int* position, int* value);

// The character's appearance as the session holds it now.
struct CurrentLook {
  int hairColour = 0, hairStyle = 0, clothesColour = 0;
  int top = 0, mid = 0, lower = 0;  // headgear view ids
  int garment = 0, costume = 0;
};
CurrentLook GetCurrentLook();

}  // namespace styling
