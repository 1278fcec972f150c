#include "navigation/navi_objects.h"

#include <algorithm>

namespace {

NaviMapNode* (*g_scrollMapSource)() = nullptr;

constexpr size_t kMatchChars = 99;  // the search's conversion buffer holds 100 with the terminator

// The double-byte letters of the service code page that have a case: each
// capital run and the distance to its small letters.
struct CaseRun {
  uint16_t first, last;
  int toSmall;
};
constexpr CaseRun kCaseRuns[] = {
    {0xA3C1, 0xA3DA, 0x20},   // full-width Latin
    {0xA5B0, 0xA5B9, -0x0F},  // Roman numerals (the small ones stand before the capitals)
    {0xA5C1, 0xA5D8, 0x20},   // Greek
    {0xACA1, 0xACC1, 0x30},   // Cyrillic
};

uint16_t FoldDoubleByte(uint16_t c) {
  for (const CaseRun& run : kCaseRuns)
    if (c >= run.first && c <= run.last) return static_cast<uint16_t>(static_cast<int>(c) + run.toSmall);
  return c;
}

// Characters of the service code page, letters folded: a lead byte 0x81..0xFE
// takes the next byte with it; a lead byte at the very end stands alone.
std::vector<uint16_t> FoldedChars(std::string_view text) {
  std::vector<uint16_t> out;
  for (size_t i = 0; i < text.size() && out.size() < kMatchChars;) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x81 && b <= 0xFE && i + 1 < text.size()) {
      out.push_back(FoldDoubleByte(static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(text[i + 1]))));
      i += 2;
      continue;
    }
    out.push_back(b >= 'A' && b <= 'Z' ? static_cast<uint16_t>(b - 'A' + 'a') : b);
    ++i;
  }
  return out;
}

template <class T>
T* FindIf(const std::vector<T*>& list, auto pred) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const T* e) { return e && pred(*e); });
  return it == list.end() ? nullptr : *it;
}

template <class T>
T* FindNumbered(const std::vector<T*>& list, int n, bool byId) {
  if (byId) return FindIf(list, [n](const T& e) { return e.GetId() == n; });
  return n >= 0 && static_cast<size_t>(n) < list.size() ? list[static_cast<size_t>(n)] : nullptr;
}

template <class T>
void DeleteAll(std::vector<T*>& list) {
  for (T*& e : list) {
    delete e;
    e = nullptr;
  }
  list.clear();
}

CNavi_Object* EdgeAt(const std::vector<NaviEdge>& edges, int x, int y) {
  for (const NaviEdge& e : edges)
    if (e.target && e.target->GetPosition() == std::make_pair(x, y)) return e.target;
  return nullptr;
}

CNavi_Object* EdgeByDest(const std::vector<NaviEdge>& edges, int x, int y) {
  for (const NaviEdge& e : edges) {
    const auto* link = dynamic_cast<const CNavi_Link*>(e.target);
    if (link && link->GetDestPosition() == std::make_pair(x, y)) return e.target;
  }
  return nullptr;
}

void AppendObjects(const std::vector<CNavi_Object*>& list, int kind, std::vector<NaviRoutePoint>& out, auto wanted) {
  for (CNavi_Object* o : list) {
    if (!o || !wanted(*o)) continue;
    const auto [x, y] = o->GetPosition();
    out.emplace_back(kind, o, x, y, o->GetName());
  }
}

bool IsInterior(const std::string& mapName) { return mapName.find("_in") != std::string::npos; }

}  // namespace

void SetNaviScrollMapSource(NaviMapNode* (*source)()) { g_scrollMapSource = source; }

bool NaviTextHasAllWords(std::string_view text, const std::vector<std::string>& words) {
  const std::vector<uint16_t> hay = FoldedChars(text);
  for (const std::string& word : words) {
    const std::vector<uint16_t> needle = FoldedChars(word);
    if (std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) == hay.end()) return false;
  }
  return true;
}

// --- CNavi_Object ----------------------------------------------------------------

CNavi_Object::CNavi_Object(int type, int value, const char* name, const char* dbName, int x, int y, NaviMapNode* node)
    : m_type(type),
      m_value(value),
      m_name(name ? name : ""),
      m_dbName(dbName ? dbName : ""),
      m_node(node),
      m_x(x),
      m_y(y) {}

int CNavi_Object::GetValue() const {
  if (m_type == 300 || m_type == 301) return static_cast<int>(static_cast<uint32_t>(m_value) & 0xFFFF);
  return m_value;
}

bool CNavi_Object::SetId(int id) {
  if (m_id != -1) return false;
  m_id = id;
  return true;
}

CNavi_Object* CNavi_Object::FindEdgeAt(int x, int y) const { return EdgeAt(m_edges, x, y); }
CNavi_Object* CNavi_Object::FindEdgeByDest(int x, int y) const { return EdgeByDest(m_edges, x, y); }

// --- CNavi_Link --------------------------------------------------------------------

CNavi_Link::CNavi_Link(int type, int value, const char* name, const char* dbName, int x, int y, NaviMapNode* node,
                       NaviMapNode* destNode, int destX, int destY)
    : CNavi_Object(type, value, name, dbName, x, y, node), m_destNode(destNode), m_destX(destX), m_destY(destY) {}

NaviMapNode* CNavi_Link::GetMapNode() const {
  if (m_type == kNaviScrollType) return g_scrollMapSource ? g_scrollMapSource() : nullptr;
  return m_node;
}

void CNavi_Link::SetType(int type) {
  m_type = type >= kNaviLinkTypeFirst && type <= kNaviLinkTypeLast ? type : kNaviLinkTypeFirst;
}

const char* CNavi_Link::GetDestName() const { return m_destNode ? m_destNode->GetName() : ""; }

CNavi_Object* CNavi_Link::FindArrivalEdgeByDest(int x, int y) const { return EdgeByDest(m_arrivalEdges, x, y); }

bool CNavi_Link::operator==(const CNavi_Link& other) const {
  if (!m_node || !m_destNode || !other.m_node || !other.m_destNode) return false;
  return m_x == other.m_x && m_y == other.m_y && m_destX == other.m_destX && m_destY == other.m_destY &&
         std::string_view(m_node->GetName()) == other.m_node->GetName() &&
         std::string_view(m_destNode->GetName()) == other.m_destNode->GetName();
}

// --- NaviRoutePoint ------------------------------------------------------------------

NaviMapNode* NaviRoutePoint::Node() const {
  return kind == kNaviPointPosition || kind == kNaviPointMap ? static_cast<NaviMapNode*>(target) : nullptr;
}

CNavi_Object* NaviRoutePoint::Object() const {
  return kind == kNaviPointNpc || kind == kNaviPointMonster || kind == kNaviPointPathLink
             ? static_cast<CNavi_Object*>(target)
             : nullptr;
}

NaviMapNode* NaviRoutePoint::MapOf() const {
  if (NaviMapNode* node = Node()) return node;
  if (CNavi_Object* object = Object()) return object->GetMapNode();
  return nullptr;
}

// --- NaviMapNode ---------------------------------------------------------------------

NaviMapNode::NaviMapNode(int index, const char* name, const char* displayName, int width, int height, int id)
    : m_index(index),
      m_id(id),
      m_name(name ? name : ""),
      m_displayName(displayName ? displayName : ""),
      m_width(width),
      m_height(height) {}

bool NaviMapNode::AddNpc(CNavi_Object* npc) {
  if (!npc) return false;
  m_npcs.push_back(npc);
  return true;
}

bool NaviMapNode::AddMonster(CNavi_Object* monster) {
  if (!monster) return false;
  m_monsters.push_back(monster);
  return true;
}

bool NaviMapNode::AddLink(CNavi_Link* link) {
  if (!link) return false;
  m_links.push_back(link);
  return true;
}

CNavi_Object* NaviMapNode::FindNpc(int n, bool byId) const { return FindNumbered(m_npcs, n, byId); }
CNavi_Object* NaviMapNode::FindMonster(int n, bool byId) const { return FindNumbered(m_monsters, n, byId); }
CNavi_Link* NaviMapNode::FindLink(int n, bool byId) const { return FindNumbered(m_links, n, byId); }

CNavi_Object* NaviMapNode::FindNpcAt(int x, int y) const {
  return FindIf(m_npcs, [&](const CNavi_Object& o) { return o.GetPosition() == std::make_pair(x, y); });
}

CNavi_Link* NaviMapNode::FindLinkAt(int x, int y) const {
  return FindIf(m_links, [&](const CNavi_Link& o) { return o.GetPosition() == std::make_pair(x, y); });
}

CNavi_Object* NaviMapNode::FindNpcByName(const char* name) const {
  if (!name) return nullptr;
  return FindIf(m_npcs, [&](const CNavi_Object& o) { return o == name; });
}

CNavi_Object* NaviMapNode::FindMonsterByName(const char* name) const {
  if (!name) return nullptr;
  return FindIf(m_monsters, [&](const CNavi_Object& o) { return o == name; });
}

CNavi_Object* NaviMapNode::FindMonsterByValue(int value) const {
  return FindIf(m_monsters, [&](const CNavi_Object& o) { return o.GetValue() == value; });
}

CNavi_Link* NaviMapNode::FindEqualLink(const CNavi_Link& link) const {
  return FindIf(m_links, [&](const CNavi_Link& o) { return link == o; });
}

void NaviMapNode::SearchWords(int category, const std::vector<std::string>& words,
                              std::vector<NaviRoutePoint>& results) const {
  const std::string mapText = m_name + " " + m_displayName + " ";
  if (!IsInterior(m_name) && NaviTextHasAllWords(mapText, words)) {
    results.emplace_back(kNaviPointMap, const_cast<NaviMapNode*>(this), -1, -1, m_name);
    for (CNavi_Object* m : m_monsters)
      if (m) results.emplace_back(kNaviPointMonster, m, kNaviListedByMap, kNaviListedByMap, m->GetName());
  }
  auto named = [&](const CNavi_Object& o) { return NaviTextHasAllWords(o.GetName(), words); };
  if (category == 2 || category == 0) AppendObjects(m_npcs, kNaviPointNpc, results, named);
  if (category == 3 || category == 0) AppendObjects(m_monsters, kNaviPointMonster, results, named);
}

void NaviMapNode::ListAll(int category, std::vector<NaviRoutePoint>& results) const {
  auto all = [](const CNavi_Object&) { return true; };
  if (!IsInterior(m_name) && (category == 0 || category == 1))
    results.emplace_back(kNaviPointMap, const_cast<NaviMapNode*>(this), -1, -1, m_name);
  if (category == 0 || category == 2) AppendObjects(m_npcs, kNaviPointNpc, results, all);
  if (category == 0 || category == 3) AppendObjects(m_monsters, kNaviPointMonster, results, all);
}

void NaviMapNode::ListMonstersInRange(int low, int high, std::vector<NaviRoutePoint>& results) const {
  AppendObjects(m_monsters, kNaviPointMonster, results, [&](const CNavi_Object& o) {
    const int x = o.GetPosition().first;
    return x >= low && x <= high;
  });
}

void NaviMapNode::ListMonstersByDbName(const char* dbName, std::vector<NaviRoutePoint>& results) const {
  if (!dbName) return;
  AppendObjects(m_monsters, kNaviPointMonster, results,
                [&](const CNavi_Object& o) { return std::string_view(o.GetDbName()) == dbName; });
}

void NaviMapNode::ClearLists() {
  DeleteAll(m_npcs);
  DeleteAll(m_monsters);
  DeleteAll(m_links);
}
