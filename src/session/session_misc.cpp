// Small questions of the actors and game mode: per-map names, music, fog and
// camera values, number and control-character tests, and the character code
// shown to other players.

#include <algorithm>
#include <cstring>

#include "session/session_ids.h"
#include "session/session_map_tables.h"
#include "ui/msg_str.h"

namespace {

constexpr int kMsgNoMapName = 187;

// One fixed permutation of the ten digits; every client that shows or reads
// character codes uses the same one.
constexpr char kCodeDigits[10] = {'7', '3', '9', '1', '8', '0', '5', '2', '6', '4'};

// A map name without the instance marker: with an '@' at position 4 or
// later, the three characters starting four places before it go.
std::string MapKey(const char* mapName) {
  std::string key = mapName ? mapName : "";
  const size_t at = key.rfind('@');
  if (at != std::string::npos && at >= 4) key.erase(at - 4, 3);
  return key;
}

// The first entry of exactly that name in a table sorted by byte order.
template <class Table, class NameOf>
auto FindMapEntry(const Table& table, const std::string& key, NameOf nameOf) {
  const auto it = std::lower_bound(table.begin(), table.end(), key, [&](const auto& entry, const std::string& k) {
    return std::strcmp(nameOf(entry), k.c_str()) < 0;
  });
  return it != table.end() && key == nameOf(*it) ? it : table.end();
}

}  // namespace

const char* CSessionMapTables::GetMapDisplayName(const char* mapName) const {
  const auto first = [](const std::pair<const char*, const char*>& e) { return e.first; };
  const auto& table = m_mapNameTable;
  const auto it = FindMapEntry(table, MapKey(mapName), first);
  return it == table.end() ? GetMsgStr(kMsgNoMapName) : it->second;
}

const char* CSessionMapTables::GetMapBgmName(const char* mapName) const {
  const auto first = [](const std::pair<const char*, const char*>& e) { return e.first; };
  const auto it = FindMapEntry(m_mp3NameTable, MapKey(mapName), first);
  return it == m_mp3NameTable.end() ? "bgm\\01.mp3" : it->second;
}

const std::vector<std::string>& CSessionMapTables::GetFogParameters(const char* mapName, int* found) {
  const auto name = [](const CMapParamEntry& e) { return e.m_mapName.c_str(); };
  const auto it = FindMapEntry(m_fogParameterTable, MapKey(mapName), name);
  if (found) *found = it != m_fogParameterTable.end() ? 1 : 0;
  if (it != m_fogParameterTable.end()) return it->m_values;
  m_emptyParameters.assign(4, std::string());
  return m_emptyParameters;
}

const std::vector<std::string>& CSessionMapTables::GetViewPointParameters(const char* mapName, int* found) {
  const auto name = [](const CMapParamEntry& e) { return e.m_mapName.c_str(); };
  const auto it = FindMapEntry(m_viewPointTable, MapKey(mapName), name);
  if (found) *found = it != m_viewPointTable.end() ? 1 : 0;
  if (it != m_viewPointTable.end()) return it->m_values;
  m_emptyParameters.assign(9, std::string());
  return m_emptyParameters;
}

bool CSessionIds::IsNumericText(char* text) {
  if (!text) return false;
  const size_t length = std::strlen(text);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != ',') continue;
    // The byte after a removed comma is not looked at again, so a second
    // comma in a row stays and makes the text non-numeric.
    std::memmove(text + i, text + i + 1, length - i - 1);
    text[length - 1] = ' ';
  }
  for (size_t i = 0; i < length; ++i) {
    if (!(text[i] >= '0' && text[i] <= '9') && text[i] != ' ') return false;
  }
  return true;
}

bool CSessionIds::HasControlChar(std::string text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

std::string CSessionIds::MakeCharCodeText(int id) {
  const uint32_t value = static_cast<uint32_t>(id);
  std::string text;
  for (uint32_t divisor = 1000000000u; divisor > 0; divisor /= 10) {
    const uint32_t digit = value / divisor % 10;
    if (divisor == 100 && !text.empty()) text += '-';
    if (digit == 0 && text.empty()) continue;
    text += kCodeDigits[digit];
  }
  return text;
}

void CSessionIds::ClearBit6(int* flags) {
  if (flags) *flags &= ~0x40;
}
