#pragma once
// The docking of the main game windows, as the window framework asks it: the
// frame window's drag and the window manager's edge snapping reach the
// snapping manager (CSnapMgr, of the feature windows) through this interface,
// installed at start-up. Without one no window is registered and every frame
// window is simply moved with the mouse. Main thread only.

class UIWindow;

class UISnapGroup {
 public:
  virtual ~UISnapGroup() = default;
  // The window manager made a window: the basic information window becomes
  // the main window, the member windows join.
  virtual void OnWindowMade(int windowId, UIWindow* window) = 0;
  // The window manager forgets a window (deleted).
  virtual void RemoveWindow(UIWindow* window) = 0;
  virtual bool IsRegistered(UIWindow* window) = 0;
  virtual bool IsMainWindow(UIWindow* window) = 0;
  virtual bool IsConnectedToMain(UIWindow* window) = 0;
  virtual bool AreConnected(UIWindow* a, UIWindow* b) = 0;
  // A drag starts (left press on a frame window).
  virtual void BeginGroupDrag(UIWindow* window) = 0;
  // The group's snap correction for a drag offset of the main window.
  virtual void GetGroupSnapOffset(UIWindow* window, int* dx, int* dy) = 0;
  virtual void MoveGroupBy(UIWindow* window, int dx, int dy) = 0;
  // A drag ended: the links are computed again from the positions.
  virtual void UpdateLinks(UIWindow* window) = 0;
};
