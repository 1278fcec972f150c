#include "windows/settings/snap_mgr.h"

#include <algorithm>
#include <cstdlib>

#include "ui/frame_wnd.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kOpposite[4] = {2, 3, 0, 1};
// The windows that dock to the basic information window as they are made.
constexpr int kMemberIds[] = {kWndItem, kWndEquip, 11, kWndShortcut, kWndOldQuest, 139, 184, kWndQuest};

bool Overlap(int a0, int a1, int b0, int b1) { return a0 <= b1 && b0 <= a1; }

int ScreenHeight() { return UIScreenHeight(); }

void MoveWindowBy(UIWindow* w, int dx, int dy) { w->Move(w->m_x + dx, w->m_y + dy); }

}  // namespace

CSnapMgr g_snapMgr;

SnapObject::~SnapObject() = default;

int SnapObject::GetSide(const SnapObject& a, const SnapObject& b) {
  const UIWindow& A = *a.m_window;
  const UIWindow& B = *b.m_window;
  const int ar = A.m_x + A.m_w, ab = A.m_y + A.m_h, br = B.m_x + B.m_w, bb = B.m_y + B.m_h;
  if (A.m_x == br && Overlap(A.m_y, ab, B.m_y, bb)) return 0;
  if (ar == B.m_x && Overlap(A.m_y, ab, B.m_y, bb)) return 2;
  if (A.m_y == bb && Overlap(A.m_x, ar, B.m_x, br)) return 1;
  if (ab == B.m_y && Overlap(A.m_x, ar, B.m_x, br)) return 3;
  return -1;
}

void SnapObject::Link(SnapObject& a, SnapObject& b, int side) {
  for (auto& list : a.m_sides) std::erase(list, &b);
  for (auto& list : b.m_sides) std::erase(list, &a);
  if (side < 0 || side > 3) return;
  a.m_sides[static_cast<size_t>(side)].push_back(&b);
  b.m_sides[static_cast<size_t>(kOpposite[side])].push_back(&a);
}

int SnapObject::ChainHeight(int side) const {
  int total = 0;
  const SnapObject* object = this;
  // A cycle of links cannot make this endless: each step needs a window of
  // positive height, and a chain is at most as long as the group.
  std::vector<const SnapObject*> seen;
  while (object && std::find(seen.begin(), seen.end(), object) == seen.end()) {
    seen.push_back(object);
    total += object->m_window->m_h;
    const SnapObject* next = nullptr;
    for (const SnapObject* linked : object->m_sides[static_cast<size_t>(side)]) {
      if (linked->m_window->m_h > 0) next = linked;
    }
    object = next;
  }
  return total;
}

void SnapObject::MoveLinked(int dx, int dy, int side) {
  if (side < 0 || m_visited) return;
  m_visited = 1;
  MoveWindowBy(m_window, dx, dy);
  for (SnapObject* linked : m_sides[static_cast<size_t>(side)]) linked->MoveLinked(dx, dy, side);
}

void SnapObject::PushLinked(int dx, int dy, int side, bool isMain, const SnapObject* main, int screenHeight) {
  if (side < 0 || m_visited) return;
  m_visited = 1;
  UIWindow& w = *m_window;
  const int up = ChainHeight(1);
  const int down = ChainHeight(3);
  const bool atBottom = w.m_y - dy + down == screenHeight;
  const bool atTop = w.m_y + w.m_h - up == 0;
  if (!atTop && !(isMain && !atBottom)) {
    // In the stack above the main window: the main window reaches this one
    // through side-1 links only.
    bool aboveMain = false;
    if (main && !isMain) {
      std::vector<const SnapObject*> frontier{main}, seen{main};
      while (!frontier.empty() && !aboveMain) {
        const SnapObject* at = frontier.back();
        frontier.pop_back();
        for (const SnapObject* next : at->m_sides[1]) {
          if (next == this) aboveMain = true;
          if (std::find(seen.begin(), seen.end(), next) == seen.end()) {
            seen.push_back(next);
            frontier.push_back(next);
          }
        }
      }
    }
    if (side == 3 && (aboveMain || atBottom)) {
      side = 1;
      dy = -dy;
    }
    if (side == 1) MoveWindowBy(&w, dx, dy);
  }
  for (SnapObject* linked : m_sides[static_cast<size_t>(side)]) linked->MoveLinked(dx, dy, side);
}

CSnapMgr::CSnapMgr() = default;
CSnapMgr::~CSnapMgr() { Clear(); }

SnapObject* CSnapMgr::Find(UIWindow* window) const {
  for (const auto& object : m_objects) {
    if (object->m_window == window) return object.get();
  }
  return nullptr;
}

void CSnapMgr::SetMainWindow(UIWindow* window) {
  if (!window || Find(window) || m_main) return;
  m_objects.push_back(std::make_unique<SnapObject>(window));
  m_main = m_objects.back().get();
}

void CSnapMgr::AddWindow(UIWindow* window) {
  if (!window || Find(window)) return;
  auto object = std::make_unique<SnapObject>(window);
  for (const auto& other : m_objects) SnapObject::Link(*object, *other, SnapObject::GetSide(*object, *other));
  m_objects.push_back(std::move(object));
}

void CSnapMgr::OnWindowMade(int windowId, UIWindow* window) {
  if (windowId == kWndBasicInfo) {
    SetMainWindow(window);
  } else if (std::find(std::begin(kMemberIds), std::end(kMemberIds), windowId) != std::end(kMemberIds)) {
    AddWindow(window);
  }
}

void CSnapMgr::RemoveWindow(UIWindow* window) {
  SnapObject* object = Find(window);
  if (!object) return;
  if (object == m_main) m_main = nullptr;
  for (const auto& other : m_objects) {
    for (auto& list : other->m_sides) std::erase(list, object);
  }
  std::erase_if(m_objects, [object](const auto& o) { return o.get() == object; });
}

void CSnapMgr::Clear() {
  m_objects.clear();
  m_main = nullptr;
}

void CSnapMgr::ClearVisited() {
  for (const auto& object : m_objects) object->m_visited = 0;
}

bool CSnapMgr::Reaches(SnapObject* from, SnapObject* to) {
  if (!from || !to) return false;
  ClearVisited();
  std::vector<SnapObject*> stack{from};
  from->m_visited = 1;
  while (!stack.empty()) {
    SnapObject* at = stack.back();
    stack.pop_back();
    for (const auto& list : at->m_sides) {
      for (SnapObject* next : list) {
        if (next == to) return true;
        if (next->m_visited) continue;
        next->m_visited = 1;
        stack.push_back(next);
      }
    }
  }
  return false;
}

bool CSnapMgr::IsConnectedToMain(UIWindow* window) {
  if (!m_main || m_main->m_window == window) return false;
  return Reaches(Find(window), m_main);
}

bool CSnapMgr::AreConnected(UIWindow* a, UIWindow* b) { return Reaches(Find(a), Find(b)); }

std::vector<SnapObject*> CSnapMgr::ConnectedToMain() {
  std::vector<SnapObject*> out;
  for (const auto& object : m_objects) {
    if (object.get() != m_main && IsConnectedToMain(object->m_window)) out.push_back(object.get());
  }
  return out;
}

void CSnapMgr::BeginGroupDrag(UIWindow* window) {
  if (!IsMainWindow(window)) return;
  for (SnapObject* object : ConnectedToMain()) object->m_window->SaveDragOrigin();
}

void CSnapMgr::GetGroupSnapOffset(UIWindow* window, int* dx, int* dy) {
  const int offsetX = *dx, offsetY = *dy;
  *dx = *dy = 0;
  if (!IsMainWindow(window)) return;
  for (SnapObject* object : ConnectedToMain()) {
    UIWindow* w = object->m_window;
    w->DragMoveBy(offsetX, offsetY);
    int cx = 0, cy = 0;
    WindowMgr().GetSnapOffset(w, &cx, &cy, true);
    if (std::abs(cx) > std::abs(*dx)) *dx = cx;
    if (std::abs(cy) > std::abs(*dy)) *dy = cy;
  }
}

void CSnapMgr::MoveGroupBy(UIWindow* window, int dx, int dy) {
  if (!IsMainWindow(window)) return;
  for (SnapObject* object : ConnectedToMain()) object->m_window->DragMoveBy(dx, dy);
}

void CSnapMgr::UpdateLinks(UIWindow* window) {
  if (!Find(window)) return;
  for (const auto& a : m_objects) {
    for (const auto& b : m_objects) {
      if (a != b) SnapObject::Link(*a, *b, SnapObject::GetSide(*a, *b));
    }
  }
}

void CSnapMgr::SetWindowRect(UIWindow* window, int dx, int dy, int side) {
  ClearVisited();
  SnapObject* object = Find(window);
  if (!object) return;
  object->PushLinked(dx, dy, side, object == m_main, m_main, ScreenHeight());
  UpdateLinks(window);
}

std::vector<UIWindow*> CSnapMgr::LinkedOn(UIWindow* window, int side) {
  std::vector<UIWindow*> out;
  SnapObject* object = Find(window);
  if (!object || side < 0 || side > 3) return out;
  for (SnapObject* linked : object->m_sides[static_cast<size_t>(side)]) out.push_back(linked->m_window);
  return out;
}
