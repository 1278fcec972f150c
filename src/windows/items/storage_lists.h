#pragma once
// What the storage window and its sub-storage and search windows share: the
// storage categories, the sort order chosen last (kept for the run) and the
// building of a list of storage records by category, name order and name
// search. The lists are copies of the session's storage records. Main thread
// only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "session/item_data.h"

// Sort choice of the storage windows for the life of the process: once the
// storage window has opened, exactly one byte is 1 (0 storage order, 1 by
// name ascending, 2 by name descending).
extern uint8_t g_storageSortChoice[3];

inline constexpr int kStorageCategoryCount = 8;
inline constexpr int kCostumeCategory = 4;

struct StorageCategoryRow {
  int windowId;            // the category's sub-storage window
  int titleMsg;            // its tooltip and sub-window title
  const char* bitmap;      // check-box bitmap stem ("-1" checked, "-2" unchecked)
  std::vector<int> types;  // item types listed (the costume category lists none)
};
const StorageCategoryRow& StorageCategory(int category);
// The category of a sub-storage window id, -1 for any other id.
int StorageCategoryOfWindow(int windowId);

// Stores the item's costume mark in its m_extraValue and tells whether it
// belongs to the category: a costume-marked item to category 4 only, any
// other by its type.
bool IsInCategory(CItemData& item, int category);
// The session's storage records with an index, in storage order; category -1
// takes every record.
std::vector<CItemData> CollectStorageItems(int category);
// Every record's name text becomes its full display name; false for an
// empty list.
bool PrepareSortNames(std::vector<CItemData>& items);
// Stable, ascending by name bytes (a shorter common prefix first).
void SortByName(std::vector<CItemData>& items);
// Ascending, then reversed: equal names come out in reverse storage order.
void SortByNameDescending(std::vector<CItemData>& items);
// By g_storageSortChoice: byte 1 ascending, byte 2 descending, else unchanged.
void SortByStorageChoice(std::vector<CItemData>& items);
// Keeps the records whose display name contains the text; false (nothing
// changed) for an empty list.
bool FilterByName(std::vector<CItemData>& items, std::string_view text);
// Whether the text holds the needle starting on a character boundary of the
// program's code page (never on the trail byte of a double-byte character).
bool ContainsOnCharBoundary(std::string_view text, std::string_view needle);
