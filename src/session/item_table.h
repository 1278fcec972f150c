#pragma once
// The item tables: what the client knows about each item kind by id (names,
// resource names, description lines, card words, book and crafting lists,
// quest display texts, move restrictions). Built by LoadItemTables at
// start-up from the '#'-separated tables (app/text_table.h) and read-only
// afterwards. Main thread only.
//
// Texts are pointers into the table buffers kept in g_itemTableBuffers (valid
// until the next LoadItemTables), into program constants, or into storage of
// whoever exported them (the Lua item information). No text is copied.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "app/text_table.h"
#include "app/text_util.h"  // UnderscoreToBlank

class CItemTableEntry {
 public:
  const char* m_identifiedName = nullptr;
  const char* m_identifiedResName = nullptr;
  std::vector<const char*> m_identifiedDesc;
  const char* m_unidentifiedName = nullptr;
  const char* m_unidentifiedResName = nullptr;
  std::vector<const char*> m_unidentifiedDesc;
  int32_t m_locationMask = 0;
  int32_t m_slotCount = 0;
  std::vector<int32_t> m_params;  // two per row of itemParamTable.txt
  int32_t m_viewId = 0;
};

// The item-description record of an item id by its historical name: the
// record is a plain value, so a copy owns its description and parameter
// vectors while sharing the texts, which the tables keep for the program's life.
using CItemDescInfo = CItemTableEntry;

struct CCardNameEntry {
  const char* m_illustName = nullptr;
  const char* m_prefix = nullptr;
  const char* m_postfix = nullptr;
};

struct CQuestDisplayEntry {
  const char* m_title = nullptr;
  const char* m_picture1 = nullptr;
  const char* m_picture2 = nullptr;
  const char* m_description = nullptr;
  const char* m_summary = nullptr;
};

struct CItemMoveInfo {
  int32_t m_itemId = 0;
  uint8_t m_flags[8] = {};  // each 0 or 1
};

// Add entries only through GetOrAddItemTableEntry and empty the table only
// through LoadItemTables or ClearItemTables: lookups keep an index into it.
extern std::map<int, CItemTableEntry> g_itemTable;
extern std::map<int, CCardNameEntry> g_cardNameTable;
extern std::map<int, std::vector<const char*>> g_bookItemTable;
extern std::map<int, std::vector<const char*>> g_metalProcessTable;
extern std::map<int, CQuestDisplayEntry> g_questDisplayTable;
extern std::map<int, CItemMoveInfo> g_itemMoveInfoTable;
extern TableBufferList g_itemTableBuffers;

// The Lua item information copies itself into g_itemTable when neither
// "item.txt" nor "eventItem.txt" exists. The item-information manager sets
// this once it exists; until then (null) that step adds nothing.
using ItemInfoExportHook = void (*)();
void SetItemInfoExportHook(ItemInfoExportHook hook);
ItemInfoExportHook GetItemInfoExportHook();

// (Re)builds every item table. Returns false when "item.txt" or
// "eventItem.txt" had a format error (shown once with ErrorMsg; the rest of
// that file is skipped, the other tables still load).
bool LoadItemTables();
// Empties every item table, the move-information table included, and frees
// the buffers (tests, shutdown).
void ClearItemTables();

CItemTableEntry& GetOrAddItemTableEntry(int id);
// The entry, or the process-wide default entry ("Unknown Item").
const CItemTableEntry& GetItemTableEntry(int id);
const CCardNameEntry& GetCardNameEntry(int id);
bool IsCardItem(int id);
bool IsBookItem(int id);
const CItemMoveInfo& GetItemMoveInfo(int id);
const std::vector<const char*>& GetMetalProcessList(int id);
const CQuestDisplayEntry& GetQuestIdDisplay(int questId);
// Ascending ids whose identified name (or, for cards, prefix, else postfix)
// equals the search text or, with substring, contains it.
std::vector<int> FindItemIdsByName(std::string_view search, bool cardsOnly, bool substring);

// Parses one item.txt image (mode 2 tokens) into g_itemTable. False after the
// first record cut short: the error box is shown once and the file's
// remaining tokens are skipped.
bool ParseItemTextTokens(const std::vector<const char*>& tokens);
