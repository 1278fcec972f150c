#include "navigation/navi_graph.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/lua_bridge.h"

namespace {

// The loader's box texts (code page 949), each followed by the row or entry
// number: "<table> 루아 읽기 실패 ", "워프 길 정보 읽기 실패 ",
// "Npc 워프 길 정보 읽기 실패 ", "Scroll 정보 읽기 실패 ".
#define NAVI_LUA_READ_FAILED " \xB7\xE7\xBE\xC6 \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0 "
#define NAVI_WARP_INFO_FAILED "\xBF\xF6\xC7\xC1 \xB1\xE6 \xC1\xA4\xBA\xB8 \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0 "
constexpr const char* kMapFailed = "Map" NAVI_LUA_READ_FAILED;
constexpr const char* kNpcFailed = "Npc" NAVI_LUA_READ_FAILED;
constexpr const char* kMobFailed = "\xB8\xF3\xBD\xBA\xC5\xCD" NAVI_LUA_READ_FAILED;
constexpr const char* kLinkFailed = "Link" NAVI_LUA_READ_FAILED;
constexpr const char* kLinkDistanceFailed = NAVI_WARP_INFO_FAILED;
constexpr const char* kNpcDistanceFailed = "Npc " NAVI_WARP_INFO_FAILED;
constexpr const char* kScrollFailed = "Scroll \xC1\xA4\xBA\xB8 \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0 ";
#undef NAVI_LUA_READ_FAILED
#undef NAVI_WARP_INFO_FAILED

constexpr int kMsgKeywordPrefix = 2322;
constexpr int kMsgLevelKeyword = 2323;
constexpr int kMsgRangeSeparator = 2324;
constexpr int kMsgListAllKeyword = 2325;

void Box(const std::function<void(const std::string&)>& errorBox, const char* text, int n) {
  if (errorBox) errorBox(text + std::to_string(n));
}

bool IsNullText(const char* s) { return !s || std::strcmp(s, "NULL") == 0; }

// A distance as the table gives it, as long as the sums of a search cannot
// overflow.
bool DistanceOk(int d) { return d >= -NaviGraph::kMaxDistance && d <= NaviGraph::kMaxDistance; }

bool StartsWith(const std::string& word, const std::string& keyword) {
  return word.size() >= keyword.size() && word.compare(0, keyword.size(), keyword) == 0;
}

// Decimal text as a number; text that is not a number reads as 0.
int ReadNumber(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }

}  // namespace

// --- Loading ---------------------------------------------------------------------

void NaviGraph::Load(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox) {
  Clear();
  if (!bridge) return;
  LoadMaps(bridge, errorBox);
  LoadObjects(bridge, false, errorBox);
  LoadObjects(bridge, true, errorBox);
  LoadLinks(bridge, errorBox);
  LoadLinkDistances(bridge, errorBox);
  // The scrolls before the NPC distances: an NPC's pass may name a scroll,
  // which must exist by then to be found.
  LoadScrolls(bridge, errorBox);
  LoadNpcDistances(bridge, errorBox);
}

void NaviGraph::LoadMaps(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox) {
  for (int row = 1; row < kMapRows; ++row) {
    const char* name = nullptr;
    const char* display = nullptr;
    int id = 0, width = 0, height = 0;
    if (!CallLuaFunction(bridge, "queryNavi_MapInfo", "d>ssddd", row, &name, &display, &id, &width, &height)) {
      Box(errorBox, kMapFailed, row);
      return;
    }
    if (!name) return;
    AddMap(new NaviMapNode(GetMapCount(), name, display, width, height, id));
  }
}

void NaviGraph::LoadObjects(CLuaBridge* bridge, bool monsters,
                            const std::function<void(const std::string&)>& errorBox) {
  const char* function = monsters ? "queryNavi_MobInfo" : "queryNavi_NpcInfo";
  for (int row = 1; row < kObjectRows; ++row) {
    const char* mapName = nullptr;
    const char* name = nullptr;
    const char* dbName = nullptr;
    int id = 0, type = 0, value = 0, x = 0, y = 0;
    if (!CallLuaFunction(bridge, function, "d>sdddssdd", row, &mapName, &id, &type, &value, &name, &dbName, &x, &y)) {
      Box(errorBox, monsters ? kMobFailed : kNpcFailed, row);
      return;
    }
    if (!mapName) return;
    NaviMapNode* node = FindMap(mapName);
    if (!node) continue;
    auto* object = new CNavi_Object(type, value, name, dbName, x, y, node);
    object->SetId(id);
    monsters ? node->AddMonster(object) : node->AddNpc(object);
  }
}

void NaviGraph::LoadLinks(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox) {
  for (int row = 1; row < kObjectRows; ++row) {
    const char* mapName = nullptr;
    const char* name = nullptr;
    const char* dbName = nullptr;
    const char* destName = nullptr;
    int id = 0, type = 0, value = 0, x = 0, y = 0, destX = 0, destY = 0;
    if (!CallLuaFunction(bridge, "queryNavi_LinkInfo", "d>sdddssddsdd", row, &mapName, &id, &type, &value, &name,
                         &dbName, &x, &y, &destName, &destX, &destY)) {
      Box(errorBox, kLinkFailed, row);
      return;
    }
    if (!mapName) return;
    NaviMapNode* node = FindMap(mapName);
    NaviMapNode* dest = destName ? FindMap(destName) : nullptr;
    if (!node || !dest) continue;
    auto* link = new CNavi_Link(type, value, name, dbName, x, y, node, dest, destX, destY);
    link->SetId(id);
    node->AddLink(link);
  }
}

void NaviGraph::LoadLinkDistances(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox) {
  for (int entry = 1; entry < kDistanceEntries; entry += 3) {
    const char* mapName = nullptr;
    int count = 0;
    if (!CallLuaFunction(bridge, "queryNavi_Distance_Map", "d>sd", entry, &mapName, &count)) {
      Box(errorBox, kLinkDistanceFailed, entry);
      return;
    }
    if (!mapName) return;
    NaviMapNode* node = FindMap(mapName);
    if (!node) continue;
    for (int n = 1; n <= std::min(count, kMaxEntryItems); ++n) {
      int linkId = 0;
      if (!CallLuaFunction(bridge, "queryNavi_Distance_Link", "dd>d", entry, n, &linkId)) continue;
      CNavi_Link* link = node->FindLink(linkId, true);
      if (!link) continue;
      for (int pass = 1; pass <= kMaxPasses; ++pass) {
        const char* kind = nullptr;
        int otherId = 0, distance = 0;
        if (!CallLuaFunction(bridge, "queryNavi_Distance_Pass", "ddd>sdd", entry, n, pass, &kind, &otherId,
                             &distance)) {
          continue;
        }
        if (IsNullText(kind)) break;
        if (!DistanceOk(distance)) continue;
        if (std::strcmp(kind, "P") == 0) {
          if (CNavi_Link* other = node->FindLink(otherId, true)) link->AddEdge({other, distance});
        } else if (std::strcmp(kind, "E") == 0) {
          NaviMapNode* dest = link->GetDestNode();
          if (CNavi_Link* other = dest ? dest->FindLink(otherId, true) : nullptr)
            link->AddArrivalEdge({other, distance});
        }
      }
    }
  }
}

void NaviGraph::LoadNpcDistances(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox) {
  for (int entry = 1; entry < kDistanceEntries; entry += 3) {
    const char* mapName = nullptr;
    int count = 0;
    if (!CallLuaFunction(bridge, "queryNavi_NpcDistance_Map", "d>sd", entry, &mapName, &count)) {
      Box(errorBox, kNpcDistanceFailed, entry);
      return;
    }
    if (!mapName) return;
    NaviMapNode* node = FindMap(mapName);
    if (!node) continue;
    for (int n = 1; n <= std::min(count, kMaxEntryItems); ++n) {
      int npcId = 0;
      if (!CallLuaFunction(bridge, "queryNavi_NpcDistance_Link", "dd>d", entry, n, &npcId)) continue;
      CNavi_Object* npc = node->FindNpc(npcId, true);
      if (!npc) continue;
      for (int pass = 1; pass <= kMaxPasses; ++pass) {
        const char* passMap = nullptr;
        int linkId = 0, distance = 0;
        if (!CallLuaFunction(bridge, "queryNavi_NpcDistance_Pass", "ddd>sdd", entry, n, pass, &passMap, &linkId,
                             &distance)) {
          continue;
        }
        if (linkId == 0 && distance == 0) break;
        if (!DistanceOk(distance)) continue;
        NaviMapNode* linkMap = passMap ? FindMap(passMap) : nullptr;
        CNavi_Link* link = linkMap ? linkMap->FindLink(linkId, true) : FindScroll(linkId, true);
        if (link) npc->AddEdge({link, distance});
      }
    }
  }
}

void NaviGraph::LoadScrolls(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox) {
  for (int row = 1; row < kScrollRows + 1; ++row) {
    const char* name = nullptr;
    const char* destName = nullptr;
    int id = 0, value = 0, destX = 0, destY = 0;
    if (!CallLuaFunction(bridge, "queryNavi_Scroll", "d>sddsdd", row, &name, &id, &value, &destName, &destX, &destY)) {
      Box(errorBox, kScrollFailed, row);
      return;
    }
    if (IsNullText(name) && IsNullText(destName)) return;
    NaviMapNode* dest = destName ? FindMap(destName) : nullptr;
    if (!dest) continue;
    auto* scroll = new CNavi_Link(kNaviScrollType, value, name, nullptr, 0, 0, nullptr, dest, destX, destY);
    scroll->SetId(id);
    AddScroll(scroll);
    scroll->ClearArrivalEdges();
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
      int linkId = 0, distance = 0;
      if (!CallLuaFunction(bridge, "queryNavi_Scroll_Pass", "dd>dd", row, pass, &linkId, &distance)) continue;
      if (linkId == 0 && distance == 0) break;
      if (!DistanceOk(distance)) continue;
      if (CNavi_Link* link = dest->FindLink(linkId, true)) scroll->AddArrivalEdge({link, distance});
    }
  }
}

void NaviGraph::Clear() {
  m_targetNode = nullptr;
  m_targetX = m_targetY = 0;
  m_bestCost = kIdleCost;
  m_startEdges.clear();
  m_endEdges.clear();
  m_searchList.clear();
  for (CNavi_Link*& s : m_scrolls) {
    delete s;
    s = nullptr;
  }
  m_scrolls.clear();
  for (NaviMapNode*& m : m_maps) {
    delete m;
    m = nullptr;
  }
  m_maps.clear();
}

// --- Lookups -------------------------------------------------------------------------

bool NaviGraph::AddMap(NaviMapNode* node) {
  if (!node) return false;
  m_maps.push_back(node);
  return true;
}

bool NaviGraph::AddScroll(CNavi_Link* scroll) {
  if (!scroll) return false;
  m_scrolls.push_back(scroll);
  return true;
}

NaviMapNode* NaviGraph::FindMap(const char* name) const {
  if (!name) return nullptr;
  for (NaviMapNode* m : m_maps)
    if (*m == std::string_view(name)) return m;
  return nullptr;
}

CNavi_Link* NaviGraph::FindScroll(int n, bool byId) const {
  if (!byId) return n >= 0 && static_cast<size_t>(n) < m_scrolls.size() ? m_scrolls[static_cast<size_t>(n)] : nullptr;
  for (CNavi_Link* s : m_scrolls)
    if (s->GetId() == n) return s;
  return nullptr;
}

bool NaviGraph::CollectLinksInto(const NaviMapNode* node, std::vector<CNavi_Link*>& out) const {
  out.clear();
  for (NaviMapNode* m : m_maps)
    for (CNavi_Link* link : m->Links())
      if (link->GetDestNode() == node) out.push_back(link);
  for (CNavi_Link* s : m_scrolls)
    if (s->GetDestNode() == node) out.push_back(s);
  return !out.empty();
}

bool NaviGraph::SetSearchTarget(NaviMapNode* node, int x, int y) {
  if (!node) return false;
  m_targetNode = node;
  m_targetX = x;
  m_targetY = y;
  return true;
}

// --- Route search ----------------------------------------------------------------------

bool NaviGraph::IsUsable(const CNavi_Link& link, const NaviServiceFlags& flags) {
  switch (link.GetType()) {
    case 204:
      return flags.flag1 != 0;
    case 205:
      return flags.flag3 != 0;
    case 202:
      return flags.flag1 == 1 && flags.variant == 2;
    case 203:
      return flags.flag1 == 1 && flags.variant == 1;
    default:
      return true;
  }
}

void NaviGraph::ClearSearchMarks() {
  for (NaviMapNode* m : m_maps)
    for (CNavi_Link* link : m->Links()) link->SetSearchMark(0);
}

int NaviGraph::SearchRoute(std::vector<CNavi_Link*>& path, bool exact, const NaviServiceFlags& flags) {
  m_searchList.clear();
  if (flags.flag2) {
    for (CNavi_Link* s : m_scrolls) {
      s->SetSearchMark(1);
      m_searchList.push_back({-1, s, 1});
    }
  }
  for (const NaviEdge& e : m_startEdges) {
    auto* link = dynamic_cast<CNavi_Link*>(e.target);
    if (!link || !IsUsable(*link, flags)) continue;
    link->SetSearchMark(1);
    m_searchList.push_back({-1, link, e.distance});
  }

  bool found = false;
  int bestIndex = -1;
  size_t begin = 0, end = m_searchList.size();
  for (int layer = 1; !found;) {
    for (size_t i = begin; i < end; ++i) {
      const NaviSearchEntry entry = m_searchList[i];
      if (entry.link->GetDestNode() == m_targetNode) {
        bool haveCandidate = exact;
        int candidate = entry.cost;
        if (!exact) {
          const auto it = std::find_if(m_endEdges.begin(), m_endEdges.end(),
                                       [&](const NaviEdge& edge) { return edge.target == entry.link; });
          if (it != m_endEdges.end()) {
            haveCandidate = true;
            candidate = entry.cost + it->distance;
          }
        }
        if (haveCandidate) {
          if (candidate < m_bestCost) {
            m_bestCost = candidate;
            bestIndex = static_cast<int>(i);
          }
          found = true;
          continue;
        }
      }
      if (found) continue;
      for (const NaviEdge& edge : entry.link->ArrivalEdges()) {
        auto* next = dynamic_cast<CNavi_Link*>(edge.target);
        if (!next || !IsUsable(*next, flags)) continue;
        if (next->GetSearchMark() != 0 && next->GetSearchMark() <= layer) continue;
        next->SetSearchMark(layer + 1);
        m_searchList.push_back({static_cast<int32_t>(i), next, entry.cost + edge.distance});
      }
    }
    if (m_searchList.size() == end) break;
    if (++layer >= kMaxLayers) break;
    begin = end;
    end = m_searchList.size();
  }

  int result = 0;
  if (found) {
    result = m_bestCost;
    if (bestIndex >= 0) {
      std::vector<CNavi_Link*> chain;
      for (int i = bestIndex; i >= 0; i = m_searchList[static_cast<size_t>(i)].parent)
        chain.push_back(m_searchList[static_cast<size_t>(i)].link);
      path.assign(chain.rbegin(), chain.rend());
    }
  }
  m_bestCost = kIdleCost;
  m_searchList.clear();
  ClearSearchMarks();
  return result;
}

// --- Text search -------------------------------------------------------------------------

int NaviGraph::ClassifyQuery(std::vector<std::string>& words, const TextLookup& texts) {
  const std::string& word = words.front();
  auto text = [&](int id) { return texts ? texts(id) : std::string(); };
  if (!StartsWith(word, text(kMsgKeywordPrefix))) return 1;
  const std::string level = text(kMsgLevelKeyword);
  if (level.size() < word.size() && StartsWith(word, level)) {
    const std::string rest = word.substr(level.size());
    const std::string separator = text(kMsgRangeSeparator);
    std::string low = rest, high = rest;
    const size_t at = separator.empty() ? std::string::npos : rest.find(separator);
    if (at != std::string::npos) {
      low = rest.substr(0, at);
      high = rest.substr(at + separator.size());
      if (high.empty()) high = "199";
    }
    const int lo = ReadNumber(low), hi = ReadNumber(high);
    if (lo >= 1 && lo <= 200 && hi >= 1 && hi <= 200 && hi >= lo) {
      words = {low, high};
      return 3;
    }
    return 0;
  }
  if (StartsWith(word, text(kMsgListAllKeyword))) return 2;
  if (StartsWith(word, "$$DB")) return 4;
  return 0;
}

bool NaviGraph::SearchText(const std::string& text, int category, std::vector<NaviRoutePoint>& results,
                           const TextLookup& texts) const {
  if (text.empty()) return false;
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    const size_t space = text.find(' ', at);
    const size_t stop = space == std::string::npos ? text.size() : space;
    if (stop > at) words.push_back(text.substr(at, stop - at));
    at = stop + 1;
  }
  if (words.empty()) return false;
  const int cls = ClassifyQuery(words, texts);
  results.clear();
  for (const NaviMapNode* m : m_maps) {
    switch (cls) {
      case 2:
        m->ListAll(category, results);
        break;
      case 3:
        m->ListMonstersInRange(ReadNumber(words[0]), ReadNumber(words[1]), results);
        break;
      case 4:
        if (words.size() == 2) m->ListMonstersByDbName(words[1].c_str(), results);
        break;
      default:
        m->SearchWords(category, words, results);
        break;
    }
  }
  return true;
}
