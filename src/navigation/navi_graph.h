#pragma once
// NaviGraph: every map of the world with its NPCs, monsters and links, the
// scroll links usable from any map, and the working fields of the route
// search over them. Filled once at start-up from the navigation Lua tables
// and read-only afterwards, except for the search fields, which are back to
// their idle values after every search. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "navigation/navi_objects.h"

class CLuaBridge;

struct NaviSearchEntry {
  int32_t parent = -1;  // index into the search list; -1 starts a route
  CNavi_Link* link = nullptr;
  int32_t cost = 0;
};

// The player's route options: which link kinds the search may use.
struct NaviServiceFlags {
  uint8_t flag1 = 0;  // service links (types 204, and 202/203 with the variant)
  uint8_t flag2 = 0;  // start with a scroll
  uint8_t flag3 = 0;  // type 205
  int32_t variant = 0;
};

class NaviGraph {
 public:
  static constexpr int kIdleCost = 50000;
  static constexpr int kMaxLayers = 100;
  // Bounds of the tables: rows the loader asks, passes per link, NPC or
  // scroll (a table without its end marker must not hang start-up), links or
  // NPCs per distance entry, and the size of a distance accepted (either
  // sign; the sums of a search must not overflow).
  static constexpr int kMapRows = 9999;
  static constexpr int kObjectRows = 99999;
  static constexpr int kDistanceEntries = 999999;
  static constexpr int kScrollRows = 199;
  static constexpr int kMaxPasses = 512;
  static constexpr int kMaxEntryItems = 1024;
  static constexpr int kMaxDistance = 1 << 20;

  NaviGraph() = default;
  ~NaviGraph() { Clear(); }
  NaviGraph(const NaviGraph&) = delete;
  NaviGraph& operator=(const NaviGraph&) = delete;

  // Reads every table through the bridge's query functions. A failed query
  // shows its table's text through errorBox and ends that table only; rows
  // naming unknown maps, links, NPCs or scrolls are skipped.
  void Load(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox);
  void Clear();

  bool AddMap(NaviMapNode* node);
  bool AddScroll(CNavi_Link* scroll);
  NaviMapNode* FindMap(const char* name) const;
  CNavi_Link* FindScroll(int n, bool byId) const;
  bool CollectLinksInto(const NaviMapNode* node, std::vector<CNavi_Link*>& out) const;
  int GetMapCount() const { return static_cast<int>(m_maps.size()); }
  const std::vector<NaviMapNode*>& Maps() const { return m_maps; }
  const std::vector<CNavi_Link*>& Scrolls() const { return m_scrolls; }

  bool SetSearchTarget(NaviMapNode* node, int x, int y);
  NaviMapNode* GetTargetNode() const { return m_targetNode; }
  std::pair<int, int> GetTargetCell() const { return {m_targetX, m_targetY}; }

  std::vector<NaviEdge>& StartEdges() { return m_startEdges; }
  std::vector<NaviEdge>& EndEdges() { return m_endEdges; }

  // Fewest links first, then the lowest cost; 0 when no chain reaches the
  // search target within kMaxLayers - 1 layers (path untouched then).
  int SearchRoute(std::vector<CNavi_Link*>& path, bool exact, const NaviServiceFlags& flags);
  static bool IsUsable(const CNavi_Link& link, const NaviServiceFlags& flags);
  void ClearSearchMarks();
  int GetBestCost() const { return m_bestCost; }
  bool SearchListEmpty() const { return m_searchList.empty(); }

  // Message texts of the query keywords (2322 to 2325), asked when a search
  // classifies its first word.
  using TextLookup = std::function<std::string(int id)>;
  // The search text cut at spaces, over every map in load order; false (the
  // results untouched) for a text without words.
  bool SearchText(const std::string& text, int category, std::vector<NaviRoutePoint>& results,
                  const TextLookup& texts) const;
  // 0 keyword-like plain, 1 plain, 2 list all, 3 level range (words become
  // [low, high]), 4 monsters by db name.
  static int ClassifyQuery(std::vector<std::string>& words, const TextLookup& texts);

 private:
  void LoadMaps(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox);
  void LoadObjects(CLuaBridge* bridge, bool monsters, const std::function<void(const std::string&)>& errorBox);
  void LoadLinks(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox);
  void LoadLinkDistances(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox);
  void LoadNpcDistances(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox);
  void LoadScrolls(CLuaBridge* bridge, const std::function<void(const std::string&)>& errorBox);

  std::vector<NaviMapNode*> m_maps;    // owned, in load order
  std::vector<CNavi_Link*> m_scrolls;  // owned
  NaviMapNode* m_targetNode = nullptr;
  int32_t m_targetX = 0, m_targetY = 0;
  int32_t m_bestCost = kIdleCost;
  std::vector<NaviSearchEntry> m_searchList;
  std::vector<NaviEdge> m_startEdges;
  std::vector<NaviEdge> m_endEdges;
};
