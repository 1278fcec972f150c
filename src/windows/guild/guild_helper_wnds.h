#pragma once
// The guild guide (window 212), the entry point for a player without a
// guild: it opens the guild tips (214) and the guild-name input that creates
// a guild (213), which stays beside it while it is dragged. The tips window
// shows every line of the guild tip file. Main thread only.

#include "ui/frame_wnd.h"
#include "ui/window_layout.h"

class UITextViewer;
class UIWindowMgr;

// The guide's saved place ("GUILDHELPERWNDINFO.X", ".Y", ".W", ".H").
class SGuildHelperWndInfo : public UILayoutRecord {
 public:
  SGuildHelperWndInfo();
};

class UIGuildHelperWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;
  static constexpr int kHelpId = 320;
  static constexpr int kCreateId = 425;
  static constexpr int kOkId = 161;

  UIGuildHelperWnd();
  ~UIGuildHelperWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

 private:
  // The open name input beside the guide's right edge.
  void PlaceCreateWindow() const;

  SGuildHelperWndInfo* m_info = nullptr;  // the window manager's
};

class UIGuildTipWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 330;
  static constexpr int kHeight = 230;
  static constexpr int kCloseId = 178;

  UIGuildTipWnd();
  ~UIGuildTipWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  UITextViewer* Viewer() const { return m_viewer; }

 private:
  UITextViewer* m_viewer = nullptr;
};

// Windows 212 and 214.
void RegisterGuildHelperWindows(UIWindowMgr& mgr);
