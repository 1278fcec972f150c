#pragma once
// UICommandListWnd (window 112): the chat commands in a two-column grid under
// a two-tab strip. Tab 0 lists the switch commands the option scripts
// restored, each with a lamp showing whether it is on; tab 1 the other
// commands of the session's command list. A click runs the command as if it
// had been typed (game-mode request 42); hovering shows its help text from
// the Lua function "l_GetCmdHelpMsg". Main thread only.

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIScrollBar;
class UITab;
class UIWindowMgr;

class UICommandListWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 250;
  static constexpr int kHeight = 200;
  static constexpr int kColumns = 2;
  static constexpr int kRowHeight = 20;
  static constexpr int kNameShowsState = 108;  // the help text of this switch depends on its state

  UICommandListWnd();
  ~UICommandListWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The shown tab (the strip's), its entry count, and an entry's name, code
  // and switch state (-1 for a command without one).
  int ShownTab() const;
  int EntryCount() const;
  std::string EntryName(int index) const;
  int EntryCode(int index) const;
  int EntryState(int index) const;
  // The entry of the shown tab under a window point, or -1.
  int EntryAt(int x, int y) const;
  void UpdateScrollBar();

  UITab* m_tabStrip = nullptr;
  UIScrollBar* m_scrollBar = nullptr;
  int m_hovered = -1;
  int m_visibleRows = 0;
  bool m_scrollable = false;
  int m_scrollPos = 0;  // the first visible row

 private:
  int ScrollTo(int position);
};

// Registers window 112 (250 x 200, centred like a 400-pixel-wide design).
void RegisterCommandListWindow(UIWindowMgr& mgr);
