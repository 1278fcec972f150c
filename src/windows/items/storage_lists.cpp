#include "windows/items/storage_lists.h"

#include <algorithm>

#include "app/globals.h"
#include "platform/codepage.h"
#include "session/item_info_mgr.h"
#include "session/session_inventory.h"
#include "ui/window_ids.h"
#include "windows/status/item_name_pieces.h"

uint8_t g_storageSortChoice[3] = {0, 0, 0};

namespace {

// Check-box bitmap stems in the program's code page (949).
const StorageCategoryRow kCategories[kStorageCategoryCount] = {
    {kWndStorageSub0, 1465, "\xBC\xD2\xBA\xF1", {0, 1, 2}},
    {kWndStorageSub1, 1466, "\xC4\xB3\xBD\xC3", {18}},
    {kWndStorageSub2, 1467, "\xB9\xE6\xBE\xEE\xB1\xB8", {4, 11, 12, 13, 14}},
    {kWndStorageSub3, 1468, "\xB9\xAB\xB1\xE2", {5, 8, 9, 15}},
    {kWndStorageSub4, 3151, "\xC0\xC7\xBB\xF3", {}},
    {kWndStorageSub5, 1469, "\xC5\xF5\xBB\xE7\xC3\xBC", {10, 16, 17, 19}},
    {kWndStorageSub6, 1470, "\xC4\xAB\xB5\xE5", {6}},
    // Not 153: that id is the search result window.
    {kWndStorageSub7, 1471, "\xB1\xE2\xC5\xB8", {3, 7}},
};

// The costume mark of an item id; an id the item descriptions do not know
// has none (and no record is made for it).
int CostumeMark(int id) {
  CItemInfoMgr* info = CItemInfoMgr::GetInstance();
  if (!info) return 0;
  const auto it = info->m_items.find(id);
  return it == info->m_items.end() ? 0 : it->second.m_bExtraFlag;
}

}  // namespace

const StorageCategoryRow& StorageCategory(int category) {
  return kCategories[std::clamp(category, 0, kStorageCategoryCount - 1)];
}

int StorageCategoryOfWindow(int windowId) {
  for (int c = 0; c < kStorageCategoryCount; ++c)
    if (kCategories[c].windowId == windowId) return c;
  return -1;
}

bool IsInCategory(CItemData& item, int category) {
  const int mark = CostumeMark(item.GetIdNumber());
  item.m_extraValue = mark;
  if (mark != 0) return category == kCostumeCategory;
  if (category < 0 || category >= kStorageCategoryCount) return false;
  const std::vector<int>& types = kCategories[category].types;
  return std::find(types.begin(), types.end(), item.m_type) != types.end();
}

std::vector<CItemData> CollectStorageItems(int category) {
  std::vector<CItemData> out;
  const auto& storage = SessionInventory().StorageItems();
  out.reserve(storage.size());
  for (const CItemData& record : storage) {
    if (record.m_index == 0) continue;
    CItemData copy = record;
    if (category < 0 || IsInCategory(copy, category)) out.push_back(std::move(copy));
  }
  return out;
}

bool PrepareSortNames(std::vector<CItemData>& items) {
  if (items.empty()) return false;
  ItemNameParts parts;
  for (CItemData& item : items) {
    parts = ItemNameParts{};
    BuildItemNameParts(nullptr, item, &parts, true);
    item.m_name = parts.text;
  }
  return true;
}

void SortByName(std::vector<CItemData>& items) {
  if (!PrepareSortNames(items)) return;
  std::stable_sort(items.begin(), items.end(), [](const CItemData& a, const CItemData& b) { return a.IsNameLess(b); });
}

void SortByNameDescending(std::vector<CItemData>& items) {
  SortByName(items);
  std::reverse(items.begin(), items.end());
}

void SortByStorageChoice(std::vector<CItemData>& items) {
  if (g_storageSortChoice[1]) {
    SortByName(items);
  } else if (g_storageSortChoice[2]) {
    SortByNameDescending(items);
  }
}

bool ContainsOnCharBoundary(std::string_view text, std::string_view needle) {
  if (needle.empty()) return true;
  for (size_t pos = 0; pos < text.size(); pos = plat::NextCharPos(g_codePage, text, pos)) {
    if (text.size() - pos < needle.size()) return false;
    if (text.compare(pos, needle.size(), needle) == 0) return true;
  }
  return false;
}

bool FilterByName(std::vector<CItemData>& items, std::string_view text) {
  if (!PrepareSortNames(items)) return false;
  std::erase_if(items, [text](const CItemData& item) { return !ContainsOnCharBoundary(item.m_name, text); });
  return true;
}
