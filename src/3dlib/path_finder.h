#pragma once
// A* over a map's cell-attribute grid and the timed path a walker follows.
// The game keeps one finder with a fixed pool of nodes, so a far or hopeless
// click fails quickly; the navigation route finder switches on the growing
// pool, which may hand out one node per cell of the map. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

class C3dAttr;

// One timed route: step 0 is the walker's cell, the last step the goal.
class CPathInfo {
 public:
  struct Step {
    int32_t x = 0;
    int32_t y = 0;
    int32_t dir = 0;
    uint32_t time = 0;  // arrival, milliseconds
  };

  CPathInfo() = default;

  void Clear();
  bool IsEmpty() const { return m_steps.empty(); }
  // The last step's arrival time; false (and *time untouched) when empty.
  bool GetLastTime(uint32_t* time) const;
  // Interpolated position (in cells) and facing at time t; the step index
  // being walked, or -1 when the walker has arrived (or the path has fewer
  // than two steps).
  int GetPos(uint32_t t, float* x, float* y, int* dir);
  // The step being walked towards at time t; -1 past the end, for a path of
  // fewer than two steps, or when step 0's time is 0.
  int GetNextStep(uint32_t t, uint32_t* arrival, int* x, int* y) const;

  std::vector<Step> m_steps;
  int32_t m_curStep = 0;
  float m_startX = 0.0f;
  float m_startY = 0.0f;
};

class CPathFinder {
 public:
  // Fixed pool of the game's finder; the last record is never handed out.
  static constexpr int kFixedPoolSize = 150;

  CPathFinder();
  ~CPathFinder();
  CPathFinder(const CPathFinder&) = delete;
  CPathFinder& operator=(const CPathFinder&) = delete;

  // The grid the next searches use; neither copied nor freed.
  void SetAttr(const C3dAttr* attr) { m_attr = attr; }
  const C3dAttr* GetAttr() const { return m_attr; }
  // Off (the game's finder): at most 149 nodes per search. On: up to one per
  // cell of the grid.
  void SetGrowingPool(bool on) { m_growingPool = on; }

  // Searches from cell (fromX, fromY), where the walker stands at
  // (subX, subY) sixteenths inside its cell, to (toX, toY); speed is the
  // time of one straight cell in ms. On success replaces the path's steps.
  // False when start equals goal (path untouched), when there is no grid or
  // the start lies outside it (path untouched), or when no route is found
  // within the pool (path's steps kept, its step index rewound to 0).
  bool FindPath(uint32_t startTime, int fromX, int fromY, int subX, int subY, int toX, int toY, int speed,
                CPathInfo* path);
  // Empties the growing pool, the node map and the open heap.
  void Reset();

 private:
  struct Node {
    int32_t x;
    int32_t y;
    Node* parent;
    int32_t g;
    int32_t f;
    int32_t state;  // 0 new, 1 open, 2 closed
    int32_t dir;
    int32_t heapIndex;  // -1 when not on the heap
  };

  bool CanMove(int fromX, int fromY, int toX, int toY) const;
  bool TryNeighbour(Node* parent, int cost, int x, int y, int dir);
  Node* AllocNode();
  Node* FindNode(int x, int y) const;
  Node* GetNode(int x, int y, bool* created);
  void BuildPath(uint32_t startTime, const Node* goal, int speed, CPathInfo* path) const;

  // The open heap: smallest f on top. Our own sift operations (not the
  // standard library's) so that the order among equal f never depends on
  // the library in use: the hole walks down choosing the right child unless
  // the left is strictly better, and a value rises only past a strictly
  // worse parent.
  void HeapPush(Node* node);
  Node* HeapPop();
  void HeapSiftUp(int32_t index, Node* node);
  void HeapPlace(int32_t index, Node* node) {
    m_heap[static_cast<size_t>(index)] = node;
    node->heapIndex = index;
  }

  // Node map: cell key x + y * W to node. The fixed pool uses a small
  // open-addressed table; the growing pool a flat table over the grid.
  // Both are stamped with the search number so nothing is cleared per search.
  void ClearNodeMap();
  void MapInsert(int32_t key, Node* node);

  const C3dAttr* m_attr = nullptr;
  int32_t m_goalX = 0;
  int32_t m_goalY = 0;
  int32_t m_nodeCount = 0;
  Node m_fixedPool[kFixedPoolSize];
  bool m_growingPool = false;
  std::unique_ptr<Node[]> m_growPool;
  size_t m_growPoolSize = 0;
  std::vector<Node*> m_heap;

  uint32_t m_search = 1;  // stamp of the current search's node map
  static constexpr size_t kSmallMapSlots = 512;
  struct SmallSlot {
    uint32_t stamp;
    int32_t key;
    Node* node;
  };
  SmallSlot m_smallMap[kSmallMapSlots];
  std::vector<uint32_t> m_cellStamp;
  std::vector<Node*> m_cellNode;

  // The walker's start position, kept for BuildPath.
  int32_t m_fromX = 0;
  int32_t m_fromY = 0;
  int32_t m_subX = 0;
  int32_t m_subY = 0;
};
