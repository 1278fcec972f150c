#pragma once
// The guild window: seven pages of one size that replace each other in one
// place (information 60, members 61, positions 62, skills 63, expulsion list
// 64, notice 65, total information 66). UIGuildWnd is what every page shares:
// the tab strip, the frame drawing, the close button, the page switch with
// its rights check and the saved place and page. Window id 59 stands for the
// guild window as a whole: opening it opens the page last shown, closing it
// closes every page. Main thread only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UIWindowMgr;

// Where the guild window stands and which page it shows; one record for the
// run (not saved). Page 0 .. 6 is window 60 .. 66.
struct SGuildWndInfo {
  static constexpr int kDefaultX = 0;
  static constexpr int kDefaultY = 34;
  int x = kDefaultX, y = kDefaultY;
  int width = 400, height = 317;
  int page = 0;
  // The record fits the page design size and the screen, and names a page.
  bool IsValid(int screenWidth, int screenHeight) const;
  void Reset() { *this = SGuildWndInfo{}; }
};
SGuildWndInfo& GetGuildWndInfo();

class UIGuildWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 317;
  static constexpr int kTabCount = 6;
  static constexpr int kTabPitch = 66;
  static constexpr int kCloseButtonId = 178;

  UIGuildWnd();
  ~UIGuildWnd() override;

  void StoreInfo() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // The page number: information 0, members 1, positions 2, skills 3,
  // expulsion list 4, notice 5, total information 6.
  virtual int GetPageIndex() const = 0;

  // Every page's OnCreate calls it first: asks for the tab bits while they
  // are unknown, and makes the close button (once).
  void CreateTabs();
  // The page needs these guild-menu bits; pages 0 and 3 need none, page 6
  // cannot be switched to.
  static bool CanShowPage(int page, int32_t menuFlags);

 protected:
  // Asks the game mode for the basic information when the master's name is
  // still unknown, then for the kind of data of the page (none: -1).
  static void RequestGuildData(int kind);

  SGuildWndInfo* m_info = nullptr;  // the window manager's record, from message 34
  bool m_tabsMade = false;
};

// The classes of window 59 and of the guild pages built so far.
void RegisterGuildWindows(UIWindowMgr& mgr);
// Message 60 to every open guild page (the guild store's refresh).
void UpdateGuildWindows();
// A request of the guild windows to the running game mode (nothing outside a map).
void SendGuildRequest(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
