// The result list of the navigation manager: the matches of a text search,
// sorted and grouped for the navigation window, or the lines of a route file;
// the selection of an entry; the small parsers of route-file lines and of the
// chat command's options.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "navigation/navi_manager.h"

namespace {

constexpr int kMaxCell = 500;

// The name of what a point leads to: its map for a map or a position, the
// object's own name otherwise; null when it leads nowhere.
const char* TargetName(const NaviRoutePoint& point) {
  if (const NaviMapNode* node = point.Node()) return node->GetName();
  if (const CNavi_Object* object = point.Object()) return object->GetName();
  return nullptr;
}

// A non-empty run of decimal digits (an optional sign first) as a number;
// false for anything else or a number beyond the int range.
bool ReadDecimal(const std::string& s, int* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str() || v < -2147483647L || v > 2147483647L) return false;
  *out = static_cast<int>(v);
  return true;
}

// A number of a cell pair (typed or from a route file): leading blanks and a
// sign, then digits up to the first other character; no digits read as 0.
// Saturates instead of overflowing.
int ReadLooseDecimal(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\v' || s[i] == '\f' || s[i] == '\r'))
    ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int64_t value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    value = std::min<int64_t>(value * 10 + (s[i] - '0'), INT32_MAX);
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

bool NaviManager::Search() {
  m_panelState = 0;
  if (!m_graph.SearchText(m_requestText, m_category, m_results, m_host.msgText)) return false;
  std::stable_sort(m_results.begin(), m_results.end(),
                   [](const NaviRoutePoint& a, const NaviRoutePoint& b) { return a > b; });
  GroupResults();
  return true;
}

void NaviManager::SearchAgain() {
  if (m_graph.SearchText(m_requestText, m_category, m_results, m_host.msgText)) RefreshWindow(kNaviRefreshResults);
}

int NaviManager::GroupResults() {
  m_groups.clear();
  if (m_category == 0 || m_category == 1) {
    for (size_t i = 0; i < m_results.size(); ++i)
      if (m_results[i].kind == kNaviPointMap) m_groups.push_back({static_cast<int>(i)});
  }
  for (size_t i = 0; i < m_results.size(); ++i) {
    const int kind = m_results[i].kind;
    if (kind == kNaviPointMap || (m_category != 0 && kind != m_category)) continue;
    const int g = FindGroup(static_cast<int>(i));
    if (g < 0) {
      m_groups.push_back({static_cast<int>(i)});
    } else {
      m_groups[static_cast<size_t>(g)].push_back(static_cast<int>(i));
    }
  }
  return GetRouteCount();
}

int NaviManager::FindGroup(int index) const {
  if (index < 0 || index >= GetRouteCount()) return -1;
  const NaviRoutePoint& entry = m_results[static_cast<size_t>(index)];
  if (entry.kind == kNaviPointMap || m_groups.empty()) return -1;
  const bool listedByMap =
      entry.kind == kNaviPointMonster && entry.x == kNaviListedByMap && entry.y == kNaviListedByMap;
  for (size_t g = 0; g < m_groups.size(); ++g) {
    if (m_groups[g].empty()) return -1;
    const int f = m_groups[g].front();
    if (f < 0 || f >= GetRouteCount()) return -1;
    const NaviRoutePoint& first = m_results[static_cast<size_t>(f)];
    if (listedByMap) {
      if (first.kind != kNaviPointMap) continue;
      const CNavi_Object* monster = entry.Object();
      const NaviMapNode* map = first.Node();
      if (!monster || !map || !monster->GetMapNode()) return -1;
      if (std::string_view(monster->GetMapNode()->GetName()) == map->GetName()) return static_cast<int>(g);
      continue;
    }
    if (first.kind != entry.kind) continue;
    if (!first.target || !entry.target) return -1;
    const char* a = TargetName(first);
    const char* b = TargetName(entry);
    if (a && b && std::string_view(a) == b) return static_cast<int>(g);
  }
  return -1;
}

int NaviManager::FinishRouteList() {
  m_groups.clear();
  for (int i = 0; i < GetRouteCount(); ++i) m_groups.push_back({i});
  return GetRouteCount();
}

int NaviManager::GetGroupEntry(int column) const {
  if (m_selectedGroup < 0 || m_selectedGroup >= static_cast<int>(m_groups.size()) || column < 0) return -1;
  const std::vector<int>& group = m_groups[static_cast<size_t>(m_selectedGroup)];
  return column < static_cast<int>(group.size()) ? group[static_cast<size_t>(column)] : -1;
}

bool NaviManager::SelectRoute() {
  const int r = GetGroupEntry(m_selectedEntry);
  if (r < 0) {
    ClearOrigin();
    return false;
  }
  return SelectRouteEntry(r);
}

bool NaviManager::SelectRouteEntry(int index) {
  if (index < 0 || index >= GetRouteCount() || !m_results[static_cast<size_t>(index)].target) return false;
  m_origin = m_results[static_cast<size_t>(index)];
  return UpdateGuide();
}

NaviRoutePoint NaviManager::GetRouteEntry(int index) const {
  if (index < 0 || index >= GetRouteCount()) return NaviRoutePoint();
  return m_results[static_cast<size_t>(index)];
}

std::string NaviManager::GetRouteEntryMapName(int index, int* order) const {
  if (index < 0 || index >= GetRouteCount()) return {};
  const NaviRoutePoint& entry = m_results[static_cast<size_t>(index)];
  if (order) {
    *order = 0;
    if (entry.kind == kNaviPointMonster && entry.Object()) *order = entry.Object()->GetValueHigh();
    if (entry.kind == kNaviPointNpc) *order = 10000;
  }
  const NaviMapNode* map = entry.MapOf();
  return map ? map->GetName() : std::string();
}

bool NaviManager::AddRouteFileLine(const std::vector<std::string>& tokens) {
  if (tokens.size() < 2 || tokens[0].find('\0') != std::string::npos) return false;
  NaviMapNode* map = m_graph.FindMap(tokens[0].c_str());
  if (!map) return false;
  const auto [x, y] = ParseCellPair(tokens[1]);
  if (x < 0 || y < 0) return false;
  std::string label;
  for (size_t i = 2; i < tokens.size(); ++i) label += " " + tokens[i];
  m_results.emplace_back(kNaviPointPosition, map, x, y, std::move(label));
  return true;
}

std::pair<int, int> NaviManager::ParseCellPair(const std::string& text) {
  // Both halves must be there; letters read as 0.
  const std::string_view cell = text;
  const size_t slash = cell.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == cell.size()) return {-1, -1};
  const int x = ReadLooseDecimal(cell.substr(0, slash));
  const int y = ReadLooseDecimal(cell.substr(slash + 1));
  if (x < 0 || y < 0 || x > kMaxCell || y > kMaxCell) return {-1, -1};
  return {x, y};
}

bool NaviManager::ParseFlagTriple(const std::string& text, bool* a, bool* b, bool* c) {
  const size_t first = text.find('/');
  if (first == std::string::npos) return false;
  const size_t second = text.find('/', first + 1);
  if (second == std::string::npos) return false;
  const std::string parts[3] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                text.substr(second + 1)};
  int v[3] = {};
  for (int i = 0; i < 3; ++i)
    if (!ReadDecimal(parts[i], &v[i]) || (v[i] != 0 && v[i] != 1)) return false;
  if (a) *a = v[0] == 1;
  if (b) *b = v[1] == 1;
  if (c) *c = v[2] == 1;
  return true;
}
