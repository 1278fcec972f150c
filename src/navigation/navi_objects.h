#pragma once
// The records of the navigation graph: one NaviMapNode per map, the NPCs and
// monsters standing on it (CNavi_Object), the links leading from a point on
// it to a point on another map (CNavi_Link), the distance pairs joining them
// (NaviEdge) and the value record of a search result, route entry or route
// end (NaviRoutePoint). A node owns its objects and links; every other
// pointer here is a plain reference into the graph. Distances are cell steps.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CNavi_Object;
class CNavi_Link;
class NaviMapNode;

struct NaviEdge {
  CNavi_Object* target = nullptr;  // not owned
  int32_t distance = 0;
};

// Type codes the classes treat themselves.
inline constexpr int kNaviObjectType = 101;
inline constexpr int kNaviLinkTypeFirst = 200;  // also the default link type
inline constexpr int kNaviLinkTypeLast = 206;
inline constexpr int kNaviScrollType = 400;

// Where a scroll link (usable from any map) stands: the node of the map the
// player is on. Set by the navigation manager; unset, scrolls stand nowhere.
void SetNaviScrollMapSource(NaviMapNode* (*source)());

class CNavi_Object {
 public:
  using EdgeIt = std::vector<NaviEdge>::iterator;

  CNavi_Object() = default;
  // A null name leaves the texts empty.
  CNavi_Object(int type, int value, const char* name, const char* dbName, int x, int y, NaviMapNode* node);
  CNavi_Object(const CNavi_Object&) = default;
  CNavi_Object& operator=(const CNavi_Object&) = default;
  virtual ~CNavi_Object() = default;

  virtual int GetId() const { return m_id; }
  virtual int GetType() const { return m_type; }
  // Types 300 and 301 pack two halves: only the low one.
  virtual int GetValue() const;
  virtual int GetValueHigh() const { return static_cast<int>((static_cast<uint32_t>(m_value) >> 16) & 0xFFFF); }
  virtual const char* GetName() const { return m_name.c_str(); }
  virtual const char* GetDbName() const { return m_dbName.c_str(); }
  virtual std::pair<int, int> GetPosition() const { return {m_x, m_y}; }
  virtual NaviMapNode* GetMapNode() const { return m_node; }
  // Succeeds once: only while the id is still -1.
  virtual bool SetId(int id);
  // A plain object's type is always 101.
  virtual void SetType(int type) { m_type = kNaviObjectType; }
  virtual EdgeIt EdgesBegin() { return m_edges.begin(); }
  virtual EdgeIt EdgesEnd() { return m_edges.end(); }
  virtual int GetEdgeCount() const { return static_cast<int>(m_edges.size()); }
  virtual void AddEdge(const NaviEdge& edge) { m_edges.push_back(edge); }
  virtual void EraseEdge(EdgeIt it) { m_edges.erase(it); }
  virtual void ClearEdges() { m_edges.clear(); }
  virtual CNavi_Object* FindEdgeAt(int x, int y) const;
  virtual CNavi_Object* FindEdgeByDest(int x, int y) const;

  const std::vector<NaviEdge>& Edges() const { return m_edges; }
  bool operator==(std::string_view name) const { return m_name == name; }

 protected:
  int32_t m_id = -1;
  int32_t m_type = kNaviObjectType;
  int32_t m_value = 0;
  std::string m_name;
  std::string m_dbName;
  NaviMapNode* m_node = nullptr;
  int32_t m_x = 0, m_y = 0;
  std::vector<NaviEdge> m_edges;
};

class CNavi_Link : public CNavi_Object {
 public:
  CNavi_Link() { m_type = kNaviLinkTypeFirst; }
  CNavi_Link(int type, int value, const char* name, const char* dbName, int x, int y, NaviMapNode* node,
             NaviMapNode* destNode, int destX, int destY);
  CNavi_Link(const CNavi_Link&) = default;
  CNavi_Link& operator=(const CNavi_Link&) = default;
  ~CNavi_Link() override = default;

  int GetValue() const override { return m_value; }
  // A scroll answers the map the player is on.
  NaviMapNode* GetMapNode() const override;
  // Link types are 200..206; anything else stores 200.
  void SetType(int type) override;

  NaviMapNode* GetDestNode() const { return m_destNode; }
  const char* GetDestName() const;
  std::pair<int, int> GetDestPosition() const { return {m_destX, m_destY}; }
  int GetSearchMark() const { return m_searchMark; }
  void SetSearchMark(int mark) { m_searchMark = mark; }

  EdgeIt ArrivalEdgesBegin() { return m_arrivalEdges.begin(); }
  EdgeIt ArrivalEdgesEnd() { return m_arrivalEdges.end(); }
  int GetArrivalEdgeCount() const { return static_cast<int>(m_arrivalEdges.size()); }
  void AddArrivalEdge(const NaviEdge& edge) { m_arrivalEdges.push_back(edge); }
  void EraseArrivalEdge(EdgeIt it) { m_arrivalEdges.erase(it); }
  void ClearArrivalEdges() { m_arrivalEdges.clear(); }
  CNavi_Object* FindArrivalEdgeByDest(int x, int y) const;
  const std::vector<NaviEdge>& ArrivalEdges() const { return m_arrivalEdges; }

  // Same cells and the same names of both maps; never equal without a map or
  // a destination map of its own.
  bool operator==(const CNavi_Link& other) const;

 private:
  NaviMapNode* m_destNode = nullptr;
  int32_t m_destX = 0, m_destY = 0;
  int32_t m_searchMark = 0;
  std::vector<NaviEdge> m_arrivalEdges;
};

// Kinds of route points.
enum NaviPointKind : int {
  kNaviPointNone = -1,
  kNaviPointPosition = 0,
  kNaviPointMap = 1,
  kNaviPointNpc = 2,
  kNaviPointMonster = 3,
  kNaviPointPathLink = 6,
};
// The x and y of a monster listed because its map matched a search.
inline constexpr int kNaviListedByMap = -1000;

struct NaviRoutePoint {
  NaviRoutePoint() = default;
  NaviRoutePoint(int kind, void* target) : kind(kind), target(target) {}
  NaviRoutePoint(int kind, void* target, int x, int y, std::string label)
      : kind(kind), target(target), x(x), y(y), label(std::move(label)) {}

  // Byte-wise over unsigned characters; a prefix is smaller.
  bool operator>(const NaviRoutePoint& other) const { return label > other.label; }

  // The target as what its kind says it is (null for another kind).
  NaviMapNode* Node() const;
  CNavi_Object* Object() const;
  // The map of the point: the node for kinds 0 and 1, the object's map for
  // kinds 2, 3 and 6; null otherwise.
  NaviMapNode* MapOf() const;

  int32_t kind = kNaviPointNone;
  void* target = nullptr;  // not owned
  int32_t x = -1, y = -1;
  std::string label;
};

class NaviMapNode {
 public:
  NaviMapNode(int index, const char* name, const char* displayName, int width, int height, int id);
  ~NaviMapNode() { ClearLists(); }
  NaviMapNode(const NaviMapNode&) = delete;
  NaviMapNode& operator=(const NaviMapNode&) = delete;

  int GetIndex() const { return m_index; }
  int GetId() const { return m_id; }
  const char* GetName() const { return m_name.c_str(); }
  const char* GetDisplayName() const { return m_displayName.c_str(); }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetNameLength() const { return static_cast<int>(m_name.size()); }

  // Take ownership; a null pointer is refused.
  bool AddNpc(CNavi_Object* npc);
  bool AddMonster(CNavi_Object* monster);
  bool AddLink(CNavi_Link* link);

  // byId: the first element of that id; else the element at index n.
  CNavi_Object* FindNpc(int n, bool byId) const;
  CNavi_Object* FindMonster(int n, bool byId) const;
  CNavi_Link* FindLink(int n, bool byId) const;
  CNavi_Object* FindNpcAt(int x, int y) const;
  CNavi_Link* FindLinkAt(int x, int y) const;
  CNavi_Object* FindNpcByName(const char* name) const;
  CNavi_Object* FindMonsterByName(const char* name) const;
  CNavi_Object* FindMonsterByValue(int value) const;
  CNavi_Link* FindEqualLink(const CNavi_Link& link) const;
  void CopyMonsters(std::vector<CNavi_Object*>& out) const { out = m_monsters; }

  const std::vector<CNavi_Object*>& Monsters() const { return m_monsters; }
  const std::vector<CNavi_Link*>& Links() const { return m_links; }
  int GetLinkCount() const { return static_cast<int>(m_links.size()); }
  int GetNpcCount() const { return static_cast<int>(m_npcs.size()); }
  int GetMonsterCount() const { return static_cast<int>(m_monsters.size()); }

  bool operator==(int id) const { return m_id == id; }
  bool operator==(std::string_view name) const { return m_name == name; }

  // Category: 0 all, 1 maps, 2 NPCs, 3 monsters. Results are appended.
  void SearchWords(int category, const std::vector<std::string>& words, std::vector<NaviRoutePoint>& results) const;
  void ListAll(int category, std::vector<NaviRoutePoint>& results) const;
  void ListMonstersInRange(int low, int high, std::vector<NaviRoutePoint>& results) const;
  void ListMonstersByDbName(const char* dbName, std::vector<NaviRoutePoint>& results) const;

  void ClearLists();

 private:
  int32_t m_index;
  int32_t m_id;
  std::string m_name;
  std::string m_displayName;
  int32_t m_width, m_height;
  std::vector<CNavi_Object*> m_npcs;
  std::vector<CNavi_Object*> m_monsters;
  std::vector<CNavi_Link*> m_links;
};

// The word test of the searches: whether text contains every word, letters
// compared without case, one double-byte character of the service code page
// never matched half. Texts and words are bounded to 99 characters (the rest is
// not searched).
bool NaviTextHasAllWords(std::string_view text, const std::vector<std::string>& words);
