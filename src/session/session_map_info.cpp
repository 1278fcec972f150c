// "MapInfoTable.scp": the default rules of each map, a text of integers
// filled row by row (map id) and column by column (property id) into the
// map-property manager; and the current map's property accessors.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/error_msg.h"
#include "app/globals.h"
#include "resource/file.h"
#include "session/map_property_mgr.h"
#include "session/session_map_tables.h"

namespace {

constexpr int kColumns = 27;
constexpr int kRows = 30;
constexpr size_t kTokenMax = 15;

// atoi's reading of a value, saturated to the 32-bit range instead of wrapping.
int ParseValue(const std::string& token) {
  const long long value = std::strtoll(token.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void CSessionMapTables::LoadMapInfoTable() {
  CMapPropertyMgr* mgr = CMapPropertyMgr::GetInstance();
  CFile file;
  if (!file.Open("MapInfoTable.scp", 0, true, false)) {
    if (g_serviceType == 0) {
      ErrorMsg("Load MapInfoTable Failed!");
    } else if (mgr) {
      mgr->Clear();
    }
    return;
  }
  const uint32_t size = file.GetLength();
  const uint8_t* bytes = size ? file.GetPtrAndSkip(size) : nullptr;
  const std::string text(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
  if (!mgr) return;

  int row = 0;
  int column = 0;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && row < kRows) {
    const char c = text[i];
    if (c == '/') {
      if (i + 1 < n && text[i + 1] == '/') {
        const size_t lf = text.find('\n', i + 2);
        i = lf == std::string::npos ? n : lf + 1;
      } else if (i + 1 < n && text[i + 1] == '*') {
        const size_t end = text.find("*/", i + 2);
        i = end == std::string::npos ? n : end + 2;
      } else {
        ++i;
      }
      continue;
    }
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    if (c == '\r') {
      i += 2;
      continue;
    }
    // A value token; a final token without a delimiter counts as well.
    std::string token;
    while (i < n) {
      const char t = text[i];
      if (t == ' ' || t == '\t') {
        ++i;
        break;
      }
      if (t == '\r') {
        i += 2;
        break;
      }
      if (token.size() < kTokenMax) token += t;
      ++i;
    }
    mgr->SetProperty(row, column, ParseValue(token));
    if (++column == kColumns) {
      column = 0;
      ++row;
    }
  }
}
