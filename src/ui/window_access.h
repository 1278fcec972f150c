#pragma once
// The calls most code makes on the live window manager, as free functions,
// so that a caller does not depend on the manager's class (and is not
// rebuilt when it changes). Each forwards to WindowMgr() (window_mgr.h) and
// has its contract; reaching them before start-up made the manager or after
// shutdown is a programmer's mistake, as with WindowMgr().
// Main thread only.

#include <cstdint>
#include <string>

class UIWindow;

// Windows by id (see the ids in ui/window_ids.h).
UIWindow* MakeWnd(int windowId);
UIWindow* GetWnd(int windowId);
// Closes the open window of the id (destroyed at the next frame); false when
// none was open.
bool DeleteWnd(int windowId);
// Queues the window for deletion at the next frame (UIWindowMgr::PostDeleteWindow).
void PostDeleteWnd(UIWindow* window);
// Shows or hides a window kept open for showing and hiding
// (UIWindowMgr::SetWindowShow).
void SetWndShow(int windowId, bool show);
// Takes ownership of a window made without an id: on top of every other
// window or beneath them.
void AddWnd(UIWindow* window);
void AddWndToBottom(UIWindow* window);
void PutWndOnTop(UIWindow* window);
// True while the window is a live top-level window or a descendant of one.
bool IsWndAlive(const UIWindow* window);

// Focus and capture.
UIWindow* GetFocusWnd();
void SetFocusWnd(UIWindow* window);
UIWindow* GetCaptureWnd();
void SetCaptureWnd(UIWindow* window);
void ReleaseCaptureWnd();
// The mouse's screen position as the windows last saw it.
int UIMouseX();
int UIMouseY();

// The screen size the windows are laid out on.
int UIScreenWidth();
int UIScreenHeight();
// Places laid out for a 640 x 480 screen on the real one: x + (screen width
// - 640) / 2, y + (screen height - 480) / 2, and y x screen height / 480.
// Without a window manager the value is returned unchanged.
int CenterToScreenWidth(int x);
int CenterToScreenHeight(int y);
int ScaleToScreenHeight(int y);

// A modal box; the pressed control id (UIWindowMgr::MessageBox).
int UIMessageBox(const std::string& text, int kind, int flag, const std::string& caption, int width, int height);
// A message to the window manager itself (UIWindowMgr::SendMsg, the
// messages of ui/ui_msgs.h's UIMgrMsg).
intptr_t SendWndMgrMsg(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0);
