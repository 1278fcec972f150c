#pragma once
// The window classes the window manager can make by window id. Each subsystem
// that owns windows registers its classes once at start-up, so the manager
// never includes them; an id with no registered class makes no window.

#include <cstdint>
#include <functional>
#include <memory>

class UIWindow;
class UIWindowMgr;
class UILayoutRecord;

enum class UIOpenPolicy {
  ReturnOpen,        // MakeWindow of an open id returns the open window
  NullWhenOpen,      // ... returns null and leaves it as it is
  RecreateWhenOpen,  // ... deletes it and makes a new one
  NewEachTime,       // ... makes another beside it; the id then names the newest
};

struct UIWindowClass {
  // Constructs the window (not yet created); null refuses (MakeWindow gives
  // null then).
  std::function<std::unique_ptr<UIWindow>()> construct;
  int width = 0, height = 0;  // the size given to UIWindow::Create
  // Unset: width and height above. Set: (screen width, screen height) ->
  // the size, for windows whose rectangle a script gives.
  std::function<void(int sw, int sh, int* w, int* h)> size;
  // The first position when there is no valid saved layout: (screen width,
  // screen height) -> x, y. Unset: (x, y) below.
  std::function<void(int sw, int sh, int* x, int* y)> place;
  int x = 0, y = 0;
  // The saved layout (owned by the manager, see UIWindowMgr::AddLayoutRecord);
  // its position is used when valid and it is sent as window message 34.
  UILayoutRecord* layout = nullptr;
  UIOpenPolicy policy = UIOpenPolicy::ReturnOpen;
  // Asked before the window is made; false makes MakeWindow give null.
  std::function<bool(UIWindowMgr&)> canOpen;
  // After the window is made, placed and on top.
  std::function<void(UIWindowMgr&, UIWindow&)> onOpen;
  // When MakeWindow finds the window already open and returns it.
  std::function<void(UIWindowMgr&, UIWindow&)> onMakeOpen;
  // Before DeleteWindow closes it.
  std::function<void(UIWindowMgr&, UIWindow&)> onClose;
  // An id that stands for a group of windows and makes none of its own (the
  // guild window, whose pages have ids of their own): MakeWindow answers
  // openGroup's window, and DeleteWindow answers closeGroup (true when any
  // window of the group was open).
  std::function<UIWindow*(UIWindowMgr&)> openGroup;
  std::function<bool(UIWindowMgr&)> closeGroup;
  // The window-info flags 0..7 of this id (bit n = flag n); flag 3 lets the
  // window take clicks during replay playback, flag 6 records its edit texts.
  uint8_t infoFlags = 0;
};
