#include "ui/window_access.h"

#include "ui/window_mgr.h"

UIWindow* MakeWnd(int windowId) { return WindowMgr().MakeWindow(windowId); }
UIWindow* GetWnd(int windowId) { return WindowMgr().GetWindow(windowId); }
bool DeleteWnd(int windowId) { return WindowMgr().DeleteWindow(windowId); }
void PostDeleteWnd(UIWindow* window) { WindowMgr().PostDeleteWindow(window); }
void SetWndShow(int windowId, bool show) { WindowMgr().SetWindowShow(windowId, show); }
void AddWnd(UIWindow* window) { WindowMgr().AddWindow(window); }
void AddWndToBottom(UIWindow* window) { WindowMgr().AddWindowToBottom(window); }
void PutWndOnTop(UIWindow* window) { WindowMgr().PutOnTop(window); }
bool IsWndAlive(const UIWindow* window) { return WindowMgr().IsWindowAlive(window); }

UIWindow* GetFocusWnd() { return WindowMgr().GetFocus(); }
void SetFocusWnd(UIWindow* window) { WindowMgr().SetFocus(window); }
UIWindow* GetCaptureWnd() { return WindowMgr().GetCapture(); }
void SetCaptureWnd(UIWindow* window) { WindowMgr().SetCapture(window); }
void ReleaseCaptureWnd() { WindowMgr().ReleaseCapture(); }
int UIMouseX() { return WindowMgr().GetMouseX(); }
int UIMouseY() { return WindowMgr().GetMouseY(); }

int UIScreenWidth() { return WindowMgr().GetScreenWidth(); }
int UIScreenHeight() { return WindowMgr().GetScreenHeight(); }

int UIMessageBox(const std::string& text, int kind, int flag, const std::string& caption, int width, int height) {
  return WindowMgr().MessageBox(text, kind, flag, caption, width, height);
}

intptr_t SendWndMgrMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  return WindowMgr().SendMsg(message, a, b, c, d);
}
