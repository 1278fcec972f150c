#pragma once
// CSnapMgr: the docking of the main game windows. A window whose edge lies
// exactly on the edge of another registered window is linked to it, and the
// linked windows form a group around the basic information window (window
// 0, the main window). Dragging the main window moves every window connected
// to it; a docked window that changes its height pushes the windows docked
// below it (or, in a stack above the main window or on the bottom edge of
// the screen, grows upwards). The window manager registers the windows as it
// makes them: 0 as the main window, 8, 10, 11, 36, 134, 139 and 184 as
// members. One object per process (g_snapMgr, installed in the window manager
// at start-up); tests make their own. Main thread only.

#include <array>
#include <memory>
#include <vector>

#include "ui/snap_group.h"

class UIFrameWnd;

class SnapObject {
 public:
  explicit SnapObject(UIWindow* window) : m_window(window) {}
  virtual ~SnapObject();

  // The side of a on which b touches: 0 left, 1 above, 2 right, 3 below, -1
  // none (exact edges; closed spans, so touching corners count).
  static int GetSide(const SnapObject& a, const SnapObject& b);
  // Unlinks the two, then links them on the side (and the opposite side of b).
  static void Link(SnapObject& a, SnapObject& b, int side);
  int ChainHeight(int side) const;
  void PushLinked(int dx, int dy, int side, bool isMain, const SnapObject* main, int screenHeight);
  void MoveLinked(int dx, int dy, int side);

  UIWindow* m_window;                                 // not owned
  std::array<std::vector<SnapObject*>, 4> m_sides{};  // not owned; linked both ways
  int m_visited = 0;
};

class CSnapMgr : public UISnapGroup {
 public:
  CSnapMgr();
  ~CSnapMgr() override;
  CSnapMgr(const CSnapMgr&) = delete;
  CSnapMgr& operator=(const CSnapMgr&) = delete;

  void SetMainWindow(UIWindow* window);
  void AddWindow(UIWindow* window);
  void Clear();
  // A docked window's height changed by dy (dx 0, side 3).
  void SetWindowRect(UIWindow* window, int dx, int dy, int side);

  void OnWindowMade(int windowId, UIWindow* window) override;
  void RemoveWindow(UIWindow* window) override;
  bool IsRegistered(UIWindow* window) override { return Find(window) != nullptr; }
  bool IsMainWindow(UIWindow* window) override { return m_main && m_main->m_window == window; }
  bool IsConnectedToMain(UIWindow* window) override;
  bool AreConnected(UIWindow* a, UIWindow* b) override;
  void BeginGroupDrag(UIWindow* window) override;
  void GetGroupSnapOffset(UIWindow* window, int* dx, int* dy) override;
  void MoveGroupBy(UIWindow* window, int dx, int dy) override;
  void UpdateLinks(UIWindow* window) override;

  size_t GetCount() const { return m_objects.size(); }
  // The windows linked to the window on the side (tests).
  std::vector<UIWindow*> LinkedOn(UIWindow* window, int side);

 private:
  SnapObject* Find(UIWindow* window) const;
  void ClearVisited();
  bool Reaches(SnapObject* from, SnapObject* to);
  std::vector<SnapObject*> ConnectedToMain();

  SnapObject* m_main = nullptr;                        // one of m_objects
  std::vector<std::unique_ptr<SnapObject>> m_objects;  // in registration order
};

extern CSnapMgr g_snapMgr;
