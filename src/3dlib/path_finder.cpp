#include "3dlib/path_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "resource/gat_res.h"

namespace {

struct Neighbour {
  int dx, dy, cost, dir;
};

// The order in which a node offers its neighbours; it decides which of two
// equally good routes is found.
constexpr Neighbour kNeighbours[8] = {{+1, -1, 14, 5}, {+1, 0, 10, 6}, {+1, +1, 14, 7}, {0, +1, 10, 0},
                                      {-1, +1, 14, 1}, {-1, 0, 10, 2}, {-1, -1, 14, 3}, {0, -1, 10, 4}};

bool Passable(const AttrCell* cell) { return cell && cell->type != 1 && cell->type != 5; }

int32_t Estimate(int x, int y, int goalX, int goalY) {
  const int64_t e = 10 * (std::llabs(int64_t{x} - goalX) + std::llabs(int64_t{y} - goalY));
  return e > std::numeric_limits<int32_t>::max() / 2 ? std::numeric_limits<int32_t>::max() / 2
                                                     : static_cast<int32_t>(e);
}

}  // namespace

// ---------------------------------------------------------------------------
// CPathInfo

void CPathInfo::Clear() {
  m_steps.clear();
  m_curStep = 0;
}

bool CPathInfo::GetLastTime(uint32_t* time) const {
  if (m_steps.empty()) return false;
  *time = m_steps.back().time;
  return true;
}

int CPathInfo::GetPos(uint32_t t, float* x, float* y, int* dir) {
  if (m_steps.empty()) return -1;
  const size_t n = m_steps.size();
  if (n < 2) {
    *x = static_cast<float>(m_steps[0].x);
    *y = static_cast<float>(m_steps[0].y);
    *dir = m_steps[0].dir;
    return -1;
  }
  if (t < m_steps[0].time) {
    *x = static_cast<float>(m_steps[0].x);
    *y = static_cast<float>(m_steps[0].y);
    *dir = m_steps[1].dir;
    return 0;
  }
  size_t i = m_curStep < 0 ? 0 : static_cast<size_t>(m_curStep);
  for (; i + 1 < n; ++i) {
    if (m_steps[i].time <= t && t < m_steps[i + 1].time) break;
  }
  if (i + 1 >= n) {
    *x = static_cast<float>(m_steps[n - 1].x);
    *y = static_cast<float>(m_steps[n - 1].y);
    *dir = m_steps[n - 1].dir;
    return -1;
  }
  const Step& a = m_steps[i];
  const Step& b = m_steps[i + 1];
  const uint32_t d = b.time - a.time;
  const float e = static_cast<float>(t - a.time) / static_cast<float>(d);
  const float baseX = i == 0 ? m_startX : static_cast<float>(a.x);
  const float baseY = i == 0 ? m_startY : static_cast<float>(a.y);
  *x = baseX + (static_cast<float>(b.x) - baseX) * e;
  *y = baseY + (static_cast<float>(b.y) - baseY) * e;
  *dir = t < a.time + d / 2 ? a.dir : b.dir;
  m_curStep = static_cast<int32_t>(i);
  return static_cast<int>(i);
}

int CPathInfo::GetNextStep(uint32_t t, uint32_t* arrival, int* x, int* y) const {
  const size_t n = m_steps.size();
  if (n < 2 || m_steps[0].time == 0) return -1;
  if (t < m_steps[0].time) {
    *arrival = m_steps[1].time;
    *x = m_steps[1].x;
    *y = m_steps[1].y;
    return 0;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    if (m_steps[i].time <= t && t < m_steps[i + 1].time) {
      *arrival = m_steps[i + 1].time;
      *x = m_steps[i + 1].x;
      *y = m_steps[i + 1].y;
      return static_cast<int>(i);
    }
  }
  *arrival = m_steps[n - 1].time;
  *x = m_steps[n - 1].x;
  *y = m_steps[n - 1].y;
  return -1;
}

// ---------------------------------------------------------------------------
// CPathFinder

CPathFinder::CPathFinder() {
  for (SmallSlot& s : m_smallMap) s = SmallSlot{0, 0, nullptr};
}

CPathFinder::~CPathFinder() = default;

void CPathFinder::Reset() {
  m_nodeCount = 0;
  m_heap.clear();
  ClearNodeMap();
}

void CPathFinder::ClearNodeMap() {
  // A new stamp forgets every entry at once; only a wrapped stamp costs a
  // real clear.
  if (++m_search == 0) {
    for (SmallSlot& s : m_smallMap) s.stamp = 0;
    std::fill(m_cellStamp.begin(), m_cellStamp.end(), 0u);
    m_search = 1;
  }
}

bool CPathFinder::CanMove(int fromX, int fromY, int toX, int toY) const {
  if (!Passable(m_attr->GetCell(toX, toY))) return false;
  if (fromX == toX || fromY == toY) return true;
  // Diagonals never cut a corner.
  return Passable(m_attr->GetCell(fromX, toY)) && Passable(m_attr->GetCell(toX, fromY));
}

CPathFinder::Node* CPathFinder::AllocNode() {
  if (!m_growingPool) {
    if (m_nodeCount >= kFixedPoolSize - 1) return nullptr;
    return &m_fixedPool[m_nodeCount++];
  }
  // The pool was sized for one node per cell before the search began, so
  // handing out nodes never moves the ones already in the map and the heap.
  if (static_cast<size_t>(m_nodeCount) >= m_growPoolSize) return nullptr;
  return &m_growPool[static_cast<size_t>(m_nodeCount++)];
}

CPathFinder::Node* CPathFinder::FindNode(int x, int y) const {
  const int32_t key = x + y * m_attr->m_width;
  if (m_growingPool) {
    const size_t k = static_cast<size_t>(key);
    return k < m_cellStamp.size() && m_cellStamp[k] == m_search ? m_cellNode[k] : nullptr;
  }
  size_t slot = (static_cast<uint32_t>(key) * 2654435761u) >> 23;  // 9 bits: 512 slots
  for (;;) {
    const SmallSlot& s = m_smallMap[slot];
    if (s.stamp != m_search) return nullptr;
    if (s.key == key) return s.node;
    slot = (slot + 1) & (kSmallMapSlots - 1);
  }
}

void CPathFinder::MapInsert(int32_t key, Node* node) {
  if (m_growingPool) {
    const size_t k = static_cast<size_t>(key);
    m_cellStamp[k] = m_search;
    m_cellNode[k] = node;
    return;
  }
  // At most 149 nodes in 512 slots: a free slot is always found.
  size_t slot = (static_cast<uint32_t>(key) * 2654435761u) >> 23;
  while (m_smallMap[slot].stamp == m_search) slot = (slot + 1) & (kSmallMapSlots - 1);
  m_smallMap[slot] = SmallSlot{m_search, key, node};
}

CPathFinder::Node* CPathFinder::GetNode(int x, int y, bool* created) {
  *created = false;
  if (Node* node = FindNode(x, y)) return node;
  Node* node = AllocNode();
  if (!node) return nullptr;
  *node = Node{x, y, nullptr, 0, 0, 0, 0, -1};
  MapInsert(x + y * m_attr->m_width, node);
  *created = true;
  return node;
}

void CPathFinder::HeapSiftUp(int32_t index, Node* node) {
  while (index > 0) {
    const int32_t parent = (index - 1) / 2;
    Node* p = m_heap[static_cast<size_t>(parent)];
    if (!(p->f > node->f)) break;
    HeapPlace(index, p);
    index = parent;
  }
  HeapPlace(index, node);
}

void CPathFinder::HeapPush(Node* node) {
  m_heap.push_back(node);
  HeapSiftUp(static_cast<int32_t>(m_heap.size()) - 1, node);
}

CPathFinder::Node* CPathFinder::HeapPop() {
  Node* top = m_heap.front();
  top->heapIndex = -1;
  Node* last = m_heap.back();
  m_heap.pop_back();
  const int32_t size = static_cast<int32_t>(m_heap.size());
  if (size == 0) return top;
  // Walk the hole at the root down to a leaf along the better children, then
  // let the former last element rise from there.
  int32_t hole = 0;
  int32_t child = 2;
  while (child < size) {
    if (m_heap[static_cast<size_t>(child)]->f > m_heap[static_cast<size_t>(child - 1)]->f) --child;
    HeapPlace(hole, m_heap[static_cast<size_t>(child)]);
    hole = child;
    child = 2 * child + 2;
  }
  if (child == size) {
    HeapPlace(hole, m_heap[static_cast<size_t>(child - 1)]);
    hole = child - 1;
  }
  HeapSiftUp(hole, last);
  return top;
}

bool CPathFinder::TryNeighbour(Node* parent, int cost, int x, int y, int dir) {
  const int32_t g = parent->g + cost;
  bool created = false;
  Node* node = GetNode(x, y, &created);
  if (!node) return false;
  if (created) {
    node->parent = parent;
    node->g = g;
    node->state = 1;
    node->f = g + Estimate(x, y, m_goalX, m_goalY);
    node->dir = dir;
    HeapPush(node);
    return true;
  }
  if (g >= node->g) return true;
  node->parent = parent;
  node->f = node->f - node->g + g;
  node->g = g;
  node->dir = dir;
  if (node->heapIndex >= 0) {
    HeapSiftUp(node->heapIndex, node);
  } else {
    // A closed node (or one reopened earlier) is open again but stays off the
    // heap; later improvements just update it.
    node->state = 1;
  }
  return true;
}

bool CPathFinder::FindPath(uint32_t startTime, int fromX, int fromY, int subX, int subY, int toX, int toY, int speed,
                           CPathInfo* path) {
  m_goalX = toX;
  m_goalY = toY;
  if (fromX == toX && fromY == toY) return false;
  if (!m_attr || !m_attr->GetCell(fromX, fromY)) return false;

  path->m_curStep = 0;
  Reset();
  if (m_growingPool) {
    const size_t cells = static_cast<size_t>(m_attr->m_width) * static_cast<size_t>(m_attr->m_height);
    if (m_growPoolSize != cells + 1) {
      m_growPool.reset(new Node[cells + 1]);
      m_growPoolSize = cells + 1;
    }
    if (m_cellStamp.size() != cells) {
      m_cellStamp.assign(cells, 0u);
      m_cellNode.assign(cells, nullptr);
    }
  }
  m_fromX = fromX;
  m_fromY = fromY;
  m_subX = subX;
  m_subY = subY;

  bool created = false;
  Node* start = GetNode(fromX, fromY, &created);
  if (!start) return false;
  start->state = 1;
  start->f = Estimate(fromX, fromY, toX, toY);
  HeapPush(start);

  while (!m_heap.empty()) {
    Node* node = HeapPop();
    if (node->x == toX && node->y == toY) {
      BuildPath(startTime, node, speed, path);
      return true;
    }
    for (const Neighbour& n : kNeighbours) {
      const int x = node->x + n.dx;
      const int y = node->y + n.dy;
      if (!CanMove(node->x, node->y, x, y)) continue;
      if (!TryNeighbour(node, n.cost, x, y, n.dir)) return false;
    }
    node->state = 2;
  }
  return false;
}

void CPathFinder::BuildPath(uint32_t startTime, const Node* goal, int speed, CPathInfo* path) const {
  size_t n = 0;
  for (const Node* p = goal; p && n <= static_cast<size_t>(m_nodeCount); p = p->parent) ++n;
  path->m_steps.assign(n, CPathInfo::Step{});
  const Node* p = goal;
  for (size_t k = n; k-- > 0; p = p->parent) path->m_steps[k] = CPathInfo::Step{p->x, p->y, p->dir, 0};

  path->m_startX = m_fromX > 0 ? static_cast<float>(m_subX) * 0.0625f + (static_cast<float>(m_fromX) - 0.5f)
                               : static_cast<float>(m_subX) * 0.0625f;
  path->m_startY = m_fromY > 0 ? static_cast<float>(m_subY) * 0.0625f + (static_cast<float>(m_fromY) - 0.5f)
                               : static_cast<float>(m_subY) * 0.0625f;

  path->m_steps[0].time = startTime;
  if (n < 2) return;
  const float dx = static_cast<float>(path->m_steps[1].x) - path->m_startX;
  const float dy = static_cast<float>(path->m_steps[1].y) - path->m_startY;
  const double first = static_cast<double>(speed) * std::sqrt(static_cast<double>(dx * dx + dy * dy));
  path->m_steps[1].time = startTime + static_cast<uint32_t>(static_cast<int64_t>(first));
  const uint32_t diagonal = static_cast<uint32_t>(static_cast<int64_t>(static_cast<double>(speed) * 1.414));
  for (size_t k = 2; k < n; ++k) {
    const bool straight = (path->m_steps[k].dir & 1) == 0;
    path->m_steps[k].time = path->m_steps[k - 1].time + (straight ? static_cast<uint32_t>(speed) : diagonal);
  }
}
