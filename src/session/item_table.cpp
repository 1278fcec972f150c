#include "session/item_table.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/error_msg.h"
#include "app/globals.h"
#include "resource/file.h"
#include "session/item_data.h"
#include "ui/msg_str.h"

std::map<int, CItemTableEntry> g_itemTable;
std::map<int, CCardNameEntry> g_cardNameTable;
std::map<int, std::vector<const char*>> g_bookItemTable;
std::map<int, std::vector<const char*>> g_metalProcessTable;
std::map<int, CQuestDisplayEntry> g_questDisplayTable;
std::map<int, CItemMoveInfo> g_itemMoveInfoTable;
TableBufferList g_itemTableBuffers;

namespace {

// The program's own words, in UTF-8 (see plat::BoxText).
const char kItemScriptError[] = "item.txt 스크립트를 확인해주세요.";
const char kUnknownItem[] = "Unknown Item";
// "사과" in code page 949: the resource shown for an unknown item.
const char kUnknownItemRes[] = "\xBB\xE7\xB0\xFA";
const char kSameNameMarker[] = "idenitfied equal unidentified";
const char kEmptyText[] = "";
const char kSorry[] = "sorry";

// Default entries: single process-wide objects, set by LoadItemTables.
CItemTableEntry g_defaultItemEntry;
CCardNameEntry g_defaultCardEntry;
const CItemMoveInfo kDefaultMoveInfo{};
const CQuestDisplayEntry kDefaultQuestDisplay{};
const std::vector<const char*> kEmptyList;

ItemInfoExportHook g_itemInfoExport = nullptr;

// Direct index of g_itemTable by id for the ids the tables use (map nodes
// never move): a lookup is one load instead of a tree walk. Ids beyond it
// still go through the map.
constexpr int kMaxIndexedId = 1 << 21;
std::vector<CItemTableEntry*> g_itemIndex;

void RebuildItemIndex() {
  g_itemIndex.clear();
  if (g_itemTable.empty()) return;
  const int maxId = g_itemTable.rbegin()->first;
  if (maxId < 0) return;
  g_itemIndex.assign(static_cast<size_t>(std::min(maxId, kMaxIndexedId - 1)) + 1, nullptr);
  for (auto& [id, entry] : g_itemTable) {
    if (id >= 0 && id < static_cast<int>(g_itemIndex.size())) g_itemIndex[static_cast<size_t>(id)] = &entry;
  }
}

constexpr size_t kSharedTokenReserve = 20000;

// The name texts live in our own table buffers, so they may be edited in place.
const char* BlankName(const char* token) {
  if (!token) return nullptr;
  char* text = const_cast<char*>(token);
  UnderscoreToBlank(text);
  return text;
}

bool IsAllDigits(const char* text) {
  if (!text || !*text) return false;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  return true;
}

// Rows of a fixed number of tokens while a whole row remains.
template <class RowFn>
void ForEachRow(const std::vector<const char*>& tokens, size_t width, RowFn&& fn) {
  for (size_t i = 0; i + width <= tokens.size(); i += width) fn(&tokens[i]);
}

// Mode-1 description file: an all-digit token selects the id, any other
// non-empty token is a line of the current id.
template <class ListFn>
void ParseDescriptionFile(const std::vector<const char*>& tokens, bool unscramble, ListFn&& listOf) {
  int id = 0;
  for (const char* token : tokens) {
    if (!token || !*token) continue;
    if (IsAllDigits(token)) {
      id = ParseItemId(token);
      continue;
    }
    const char* line = unscramble ? UnscrambleText(const_cast<char*>(token)) : token;
    listOf(id).push_back(line);
  }
}

bool ReadIfExists(std::vector<const char*>& tokens, const char* name, int mode) {
  if (!CFile::IsExist(name, false)) return false;
  return ReadHashTable(g_itemTableBuffers, tokens, name, mode);
}

}  // namespace

void SetItemInfoExportHook(ItemInfoExportHook hook) { g_itemInfoExport = hook; }
ItemInfoExportHook GetItemInfoExportHook() { return g_itemInfoExport; }

CItemTableEntry& GetOrAddItemTableEntry(int id) {
  CItemTableEntry& entry = g_itemTable[id];
  if (id >= 0 && static_cast<size_t>(id) < g_itemIndex.size()) g_itemIndex[static_cast<size_t>(id)] = &entry;
  return entry;
}

const CItemTableEntry& GetItemTableEntry(int id) {
  if (id >= 0 && static_cast<size_t>(id) < g_itemIndex.size()) {
    const CItemTableEntry* entry = g_itemIndex[static_cast<size_t>(id)];
    return entry ? *entry : g_defaultItemEntry;
  }
  const auto it = g_itemTable.find(id);
  return it != g_itemTable.end() ? it->second : g_defaultItemEntry;
}

const CCardNameEntry& GetCardNameEntry(int id) {
  const auto it = g_cardNameTable.find(id);
  return it != g_cardNameTable.end() ? it->second : g_defaultCardEntry;
}

bool IsCardItem(int id) { return g_cardNameTable.count(id) != 0; }
bool IsBookItem(int id) { return g_bookItemTable.count(id) != 0; }

const CItemMoveInfo& GetItemMoveInfo(int id) {
  const auto it = g_itemMoveInfoTable.find(id);
  return it != g_itemMoveInfoTable.end() ? it->second : kDefaultMoveInfo;
}

const std::vector<const char*>& GetMetalProcessList(int id) {
  const auto it = g_metalProcessTable.find(id);
  return it != g_metalProcessTable.end() ? it->second : kEmptyList;
}

const CQuestDisplayEntry& GetQuestIdDisplay(int questId) {
  const auto it = g_questDisplayTable.find(questId);
  return it != g_questDisplayTable.end() ? it->second : kDefaultQuestDisplay;
}

bool ParseItemTextTokens(const std::vector<const char*>& tokens) {
  const size_t size = tokens.size();
  auto fail = [] {
    ErrorMsg(plat::BoxText::Program(kItemScriptError));
    return false;
  };
  // Appends tokens from `from` up to the next null entry (or the end of the
  // vector); returns the index of that null entry or size.
  auto appendLines = [&](size_t from, std::vector<const char*>& lines) {
    size_t i = from;
    for (; i < size && tokens[i]; ++i) lines.push_back(tokens[i]);
    return i;
  };
  size_t i = 0;
  while (i < size) {
    // Stray null entries between records (an empty "#" line) start nothing.
    if (!tokens[i]) {
      ++i;
      continue;
    }
    CItemTableEntry& entry = GetOrAddItemTableEntry(ParseItemId(tokens[i]));
    if (i + 2 >= size) return fail();
    entry.m_identifiedName = BlankName(tokens[i + 2]);
    if (i + 4 >= size) return fail();
    const size_t descEnd = appendLines(i + 4, entry.m_identifiedDesc);
    if (descEnd + 1 >= size) return fail();
    const char* next = tokens[descEnd + 1];
    if (!next || std::strstr(next, kSameNameMarker)) {
      entry.m_unidentifiedName = entry.m_identifiedName;
      entry.m_unidentifiedDesc = entry.m_identifiedDesc;
      i = descEnd + 3;
      continue;
    }
    entry.m_unidentifiedName = BlankName(next);
    if (descEnd + 3 >= size) return fail();
    const size_t unidentifiedEnd = appendLines(descEnd + 3, entry.m_unidentifiedDesc);
    i = unidentifiedEnd + 1;
  }
  return true;
}

bool LoadItemTables() {
  g_itemIndex.clear();
  g_itemTable.clear();
  g_cardNameTable.clear();
  g_metalProcessTable.clear();
  g_bookItemTable.clear();
  g_questDisplayTable.clear();
  FreeTableBuffers(g_itemTableBuffers);

  std::vector<const char*> tokens;
  tokens.reserve(kSharedTokenReserve);
  bool ok = true;
  bool anyItemText = false;
  for (const char* name : {"item.txt", "eventItem.txt"}) {
    if (!ReadIfExists(tokens, name, 2)) continue;
    anyItemText = true;
    if (!ParseItemTextTokens(tokens)) ok = false;
  }

  auto nameInto = [&](const char* file, const char* CItemTableEntry::*field) {
    if (!ReadIfExists(tokens, file, 0)) return;
    ForEachRow(tokens, 2,
               [&](const char* const* row) { GetOrAddItemTableEntry(ParseItemId(row[0])).*field = BlankName(row[1]); });
  };
  if (!anyItemText) {
    nameInto("EventNum2ItemDisplayNameTable.txt", &CItemTableEntry::m_unidentifiedName);
    if (ReadIfExists(tokens, "EventNum2itemDescTable.txt", 1)) {
      ParseDescriptionFile(
          tokens, true, [](int id) -> auto& { return GetOrAddItemTableEntry(id).m_unidentifiedDesc; });
    }
    nameInto("EventIdNum2ItemDisplayNameTable.txt", &CItemTableEntry::m_identifiedName);
    if (ReadIfExists(tokens, "EventIdNum2itemDescTable.txt", 1)) {
      ParseDescriptionFile(
          tokens, true, [](int id) -> auto& { return GetOrAddItemTableEntry(id).m_identifiedDesc; });
    }
    if (g_itemInfoExport) g_itemInfoExport();
  }

  // Resource names are file names: no blank replacement.
  auto resInto = [&](const char* file, const char* CItemTableEntry::*field) {
    if (!ReadIfExists(tokens, file, 0)) return;
    ForEachRow(tokens, 2, [&](const char* const* row) { GetOrAddItemTableEntry(ParseItemId(row[0])).*field = row[1]; });
  };
  resInto("EventNum2ItemResNameTable.txt", &CItemTableEntry::m_unidentifiedResName);
  resInto("EventIdNum2ItemResNameTable.txt", &CItemTableEntry::m_identifiedResName);

  if (ReadHashTable(g_itemTableBuffers, tokens, "itemSlotTable.txt", 0)) {
    ForEachRow(tokens, 2, [](const char* const* row) {
      GetOrAddItemTableEntry(ParseItemId(row[0])).m_locationMask = ParseItemId(row[1]);
    });
  }
  if (ReadHashTable(g_itemTableBuffers, tokens, "itemParamTable.txt", 0)) {
    ForEachRow(tokens, 3, [](const char* const* row) {
      auto& params = GetOrAddItemTableEntry(ParseItemId(row[0])).m_params;
      params.push_back(ParseItemId(row[1]));
      params.push_back(ParseItemId(row[2]));
    });
  }
  if (ReadHashTable(g_itemTableBuffers, tokens, "CardItemNameTable.txt", 0)) {
    for (const char* token : tokens) g_cardNameTable[ParseItemId(token)];
  }
  if (ReadHashTable(g_itemTableBuffers, tokens, "Num2CardIllustNameTable.txt", 0)) {
    ForEachRow(tokens, 2, [](const char* const* row) { g_cardNameTable[ParseItemId(row[0])].m_illustName = row[1]; });
  }
  if (ReadHashTable(g_itemTableBuffers, tokens, "CardPrefixNameTable.txt", 0)) {
    ForEachRow(tokens, 2, [](const char* const* row) { g_cardNameTable[ParseItemId(row[0])].m_prefix = row[1]; });
  }
  // Must follow the prefix table: a postfix card's word moves over from it.
  if (ReadHashTable(g_itemTableBuffers, tokens, "CardPostfixNameTable.txt", 0)) {
    for (const char* token : tokens) {
      CCardNameEntry& card = g_cardNameTable[ParseItemId(token)];
      card.m_postfix = card.m_prefix;
      card.m_prefix = kEmptyText;
    }
  }
  if (ReadHashTable(g_itemTableBuffers, tokens, "BookItemNameTable.txt", 0)) {
    for (const char* token : tokens) g_bookItemTable[ParseItemId(token)].push_back(token);
  }
  if (g_serviceType == 0 && ReadHashTable(g_itemTableBuffers, tokens, "questID2display.txt", 0)) {
    ForEachRow(tokens, 6, [](const char* const* row) {
      g_questDisplayTable[ParseItemId(row[0])] = CQuestDisplayEntry{row[1], row[2], row[3], row[4], row[5]};
    });
  }
  if (ReadHashTable(g_itemTableBuffers, tokens, "MetalProcessItemList.txt", 1)) {
    ParseDescriptionFile(
        tokens, false, [](int id) -> auto& { return g_metalProcessTable[id]; });
  }

  g_defaultItemEntry = CItemTableEntry{};
  g_defaultItemEntry.m_identifiedName = g_defaultItemEntry.m_unidentifiedName = kUnknownItem;
  g_defaultItemEntry.m_identifiedResName = g_defaultItemEntry.m_unidentifiedResName = kUnknownItemRes;
  g_defaultItemEntry.m_identifiedDesc.assign(1, kUnknownItem);
  g_defaultItemEntry.m_unidentifiedDesc.assign(1, kUnknownItem);
  g_defaultCardEntry = CCardNameEntry{kSorry, kEmptyText, kEmptyText};

  RebuildItemIndex();

  std::vector<int32_t> numbers;
  if (ReadNumberTable(numbers, "ItemMoveInfoV5.txt")) {
    for (size_t i = 0; i + 9 <= numbers.size(); i += 9) {
      CItemMoveInfo info;
      info.m_itemId = numbers[i];
      for (int flag = 0; flag < 8; ++flag) info.m_flags[flag] = numbers[i + 1 + flag] != 0 ? 1 : 0;
      g_itemMoveInfoTable.emplace(info.m_itemId, info);  // an id already there keeps its entry
    }
  }
  return ok;
}

void ClearItemTables() {
  g_itemIndex.clear();
  g_itemTable.clear();
  g_cardNameTable.clear();
  g_metalProcessTable.clear();
  g_bookItemTable.clear();
  g_questDisplayTable.clear();
  g_itemMoveInfoTable.clear();
  FreeTableBuffers(g_itemTableBuffers);
  // The state before the first load: a load sets the default entries too.
  g_defaultItemEntry = CItemTableEntry{};
  g_defaultCardEntry = CCardNameEntry{};
}

std::vector<int> FindItemIdsByName(std::string_view search, bool cardsOnly, bool substring) {
  auto matches = [&](const char* text) {
    if (!text) return false;
    const std::string_view view(text);
    return substring ? view.find(search) != std::string_view::npos : view == search;
  };
  std::vector<int> ids;
  for (const auto& [id, entry] : g_itemTable) {
    const auto card = g_cardNameTable.find(id);
    const bool isCard = card != g_cardNameTable.end();
    if (cardsOnly && !isCard) continue;
    if (!entry.m_identifiedName || !*entry.m_identifiedName) continue;
    bool found = matches(entry.m_identifiedName);
    if (!found && isCard) {
      found = matches(card->second.m_prefix) || matches(card->second.m_postfix);
    }
    if (found) ids.push_back(id);
  }
  return ids;
}
