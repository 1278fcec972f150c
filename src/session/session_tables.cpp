// The session's own start-up text tables: buying-store ids, music and map
// names, indoor maps, minimap exceptions, fog and view-point values and the
// world-map position table.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "resource/file.h"
#include "session/item_data.h"
#include "session/session_files.h"
#include "session/session_groups.h"
#include "session/session_inventory.h"
#include "session/session_map_tables.h"

namespace {

constexpr size_t kTableReserve = 512;

bool ByteLess(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// Tokens of the fog, view-point and map-position files: '#' ends a token, a
// line break drops any unterminated text and starts a new token. onToken gets
// each token; onAt gets the text before an '@' and says whether it took that
// text as the group count: otherwise the '@' is part of the token (instance
// maps are named "1@tower").
template <class TokenFn, class AtFn>
void ScanLineTokens(const std::string& text, TokenFn&& onToken, AtFn&& onAt) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '#') {
      onToken(std::string_view(text).substr(start, i - start));
      start = i + 1;
    } else if (c == '\r' || c == '\n') {
      start = i + 1;
    } else if (c == '@' && onAt(std::string_view(text).substr(start, i - start))) {
      start = i + 1;
    }
  }
}

// A table number as the C library reads a decimal: blanks before it skipped,
// then a sign and digits (saturating at 32 bits).
int ParseInt(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  return ParseItemId(text);
}
int ParseInt(std::string_view token) { return ParseInt(std::string(token).c_str()); }

}  // namespace

bool ReadSessionFile(const char* fileName, bool normalise, std::string& out) {
  CFile file;
  if (!file.Open(fileName, 0, normalise, false)) return false;
  const uint32_t size = file.GetLength();
  const uint8_t* bytes = size ? file.GetPtrAndSkip(size) : nullptr;
  out.assign(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
  return true;
}

bool CSessionMapTables::LoadBuyingStoreItemList() {
  std::vector<int>& ids = SameSession<CSessionInventory>(*this).BuyingStoreItemIds();
  ids.clear();
  if (ids.capacity() < kTableReserve) ids.reserve(kTableReserve);
  std::vector<const char*> tokens;
  if (!ReadHashTable(m_tableBuffers, tokens, "BuyingStoreItemList.txt", 0)) return false;
  for (const char* token : tokens) ids.push_back(ParseInt(token));
  return true;
}

bool CSessionMapTables::LoadIndoorRswTable() {
  if (!ReadHashTable(m_tableBuffers, m_indoorRswTable, "indoorRswTable.txt", 0)) return false;
  std::sort(m_indoorRswTable.begin(), m_indoorRswTable.end(), ByteLess);
  return true;
}

// (map file name, second text) pairs; an odd last token has no partner and
// is dropped.
bool CSessionMapTables::ReadPairTable(const char* fileName, std::vector<std::pair<const char*, const char*>>& table) {
  table.clear();
  if (table.capacity() < kTableReserve) table.reserve(kTableReserve);
  std::vector<const char*> tokens;
  if (!ReadHashTable(m_tableBuffers, tokens, fileName, 0)) return false;
  for (size_t i = 0; i + 2 <= tokens.size(); i += 2) table.emplace_back(tokens[i], tokens[i + 1]);
  std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return ByteLess(a.first, b.first); });
  return true;
}

bool CSessionMapTables::LoadMp3NameTable() { return ReadPairTable("mp3NameTable.txt", m_mp3NameTable); }
bool CSessionMapTables::LoadMapNameTable() { return ReadPairTable("mapNameTable.txt", m_mapNameTable); }

bool CSessionMapTables::LoadExceptionMinimapTable() {
  m_exceptionMinimapNames.clear();
  if (m_exceptionMinimapNames.capacity() < kTableReserve) m_exceptionMinimapNames.reserve(kTableReserve);
  std::vector<const char*> tokens;
  if (!ReadHashTable(m_tableBuffers, tokens, "ExceptionMinimapNameTable.txt", 0)) return false;
  m_exceptionMinimapNames.assign(tokens.begin(), tokens.end());
  std::sort(m_exceptionMinimapNames.begin(), m_exceptionMinimapNames.end(),
            [](const std::string& a, const std::string& b) { return ByteLess(a.c_str(), b.c_str()); });
  return true;
}

bool CSessionMapTables::ReadMapParamTable(const char* fileName, size_t valueCount, std::vector<CMapParamEntry>& table) {
  table.clear();
  std::string text;
  if (!ReadSessionFile(fileName, true, text)) return false;
  CMapParamEntry record;
  size_t fields = 0;
  ScanLineTokens(
      text,
      [&](std::string_view token) {
        if (fields == 0) {
          record.m_mapName.assign(token);
          record.m_values.clear();
        } else {
          record.m_values.emplace_back(token);
        }
        if (++fields == valueCount + 1) {
          table.push_back(std::move(record));
          record = CMapParamEntry{};
          fields = 0;
        }
      },
      [](std::string_view) { return false; });
  std::stable_sort(table.begin(), table.end(), [](const CMapParamEntry& a, const CMapParamEntry& b) {
    return ByteLess(a.m_mapName.c_str(), b.m_mapName.c_str());
  });
  return true;
}

bool CSessionMapTables::LoadFogParameterTable() {
  return ReadMapParamTable("fogParameterTable.txt", 4, m_fogParameterTable);
}
bool CSessionMapTables::LoadViewPointTable() { return ReadMapParamTable("ViewPointTable.txt", 9, m_viewPointTable); }

void CSessionMapTables::ResetMapPosTable() {
  m_mapPosWord = 0;
  m_mapPosGroupCount = -1;
}

void CSessionMapTables::FitMapPositions(int screenWidth, int screenHeight) {
  constexpr int kTitleHeight = 17;
  const float sx = static_cast<float>(screenWidth) / 1280.0f;
  const float sy = static_cast<float>(screenHeight - kTitleHeight) / 1024.0f;
  // Half added, truncated; the table's numbers are anybody's, so the
  // result is kept inside the 32-bit range.
  const auto scaled = [](int32_t v, float s) {
    const float p = static_cast<float>(v) * s + 0.5f;
    return static_cast<int32_t>(std::clamp(p, -2.0e9f, 2.0e9f));
  };
  const auto fit = [&](CMapPosRect& r) {
    r.x1 = scaled(r.x1, sx);
    r.x2 = scaled(r.x2, sx);
    r.y1 = scaled(r.y1, sy) + kTitleHeight;
    r.y2 = scaled(r.y2, sy) + kTitleHeight;
  };
  for (auto& entry : m_mapPosAll) fit(entry.second);
  for (CMapPosGroup& group : m_mapPosGroups)
    for (auto& entry : group) fit(entry.second);
  for (auto& entry : m_mapPosGroupBounds) fit(entry.second);
}

bool CSessionMapTables::LoadMapPosTable() {
  m_mapPosAll.clear();
  m_mapPosGroupBounds.clear();
  for (CMapPosGroup& group : m_mapPosGroups) group.clear();
  std::string text;
  if (!ReadSessionFile("mapPosTable.txt", true, text)) return false;

  std::string_view fields[6];
  size_t fieldCount = 0;
  bool inGroup = false;
  int groupId = 0;
  CMapPosRect bounds;
  auto finishGroup = [&] {
    if (inGroup) m_mapPosGroupBounds[groupId] = bounds;
    inGroup = false;
  };
  auto onRecord = [&] {
    const int id = ParseInt(fields[0]);
    // Records before the count, or of a group the count does not declare,
    // have no group to go into.
    if (m_mapPosGroupCount < 0 || id < 0 || id >= static_cast<int>(m_mapPosGroups.size())) return;
    CMapPosRect rect{ParseInt(fields[2]), ParseInt(fields[3]), ParseInt(fields[4]), ParseInt(fields[5]), 1};
    if (!inGroup || id != groupId) {
      finishGroup();
      inGroup = true;
      groupId = id;
      bounds = rect;
    }
    const std::string name(fields[1]);
    m_mapPosGroups[static_cast<size_t>(id)][name] = rect;
    m_mapPosAll[name] = rect;
    bounds.x1 = std::min(bounds.x1, rect.x1);
    bounds.y1 = std::min(bounds.y1, rect.y1);
    bounds.x2 = std::max(bounds.x2, rect.x2);
    bounds.y2 = std::max(bounds.y2, rect.y2);
  };
  ScanLineTokens(
      text,
      [&](std::string_view token) {
        fields[fieldCount++] = token;
        if (fieldCount == 6) {
          onRecord();
          fieldCount = 0;
        }
      },
      [&](std::string_view countText) {
        if (m_mapPosGroupCount != -1) return false;  // only the first '@' gives the count
        const int count = std::clamp(ParseInt(countText), 0, kMaxMapPosGroups);
        m_mapPosGroupCount = count;
        m_mapPosGroups.assign(static_cast<size_t>(count), CMapPosGroup{});
        return true;
      });
  finishGroup();
  return true;
}
