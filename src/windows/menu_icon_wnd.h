#pragma once
// UIMenuIconWnd (window 307): the menu icon bar hanging under the basic
// information window. Collapsed it is one menu button; expanded a grid of
// nineteen icons, each opening or closing one of the main windows. Five icons
// can carry a "new" mark set by other parts of the program (window message 6
// with control 263); a marked icon shows its "new" picture and the collapsed
// menu button shows its own while any mark is set. The expanded state is the
// session option "bShowMenuIcon", so it outlives the window and the run; the
// marks live in the window. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/controls/bitmap_button.h"
#include "ui/frame_wnd.h"

// One icon of the bar: its tooltip names the window and the key bound to it.
class UIMenuIcon : public UIBitmapButton {
 public:
  void OnMouseMove(int x, int y) override;
};

class UIMenuIconWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 220, kHeight = 197;
  static constexpr int kMenuButton = 487, kCloseButton = 178, kMarkControl = 263;

  UIMenuIconWnd();
  ~UIMenuIconWnd() override;
  void Move(int x, int y) override;
  bool IsHudWindow() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override {}
  void OnMouseMove(int x, int y) override {}
  void OnLBtnUp(int x, int y) override {}
  // 6 a pushed icon or button (263: b = icon id, c = on sets or clears a
  // mark); 60 flips the expanded state.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  bool HitTest(int x, int y) override;

  // Closes the window when open, else makes it; true when it was made.
  static bool ToggleWindow(int windowId);
  static bool IsExpanded();

  UIMenuIcon* Icon(int id) const;
  UIMenuIcon* NewIcon(int id) const;
  const std::vector<int>& Marks() const { return m_marks; }
  UIBitmapButton* MenuButton() const { return m_menu; }
  UIBitmapButton* MenuNewButton() const { return m_menuNew; }
  UIBitmapButton* CloseButton() const { return m_close; }

 private:
  void SetExpanded(bool expanded);
  void SetMark(int iconId, bool on);
  void ClearMarkWhenMade(int windowId, int iconId);

  std::map<int, UIMenuIcon*> m_icons;  // children
  std::map<int, UIMenuIcon*> m_newIcons;
  std::vector<int> m_marks;
  std::string m_backgroundPath;
  UIBitmapButton* m_menu = nullptr;
  UIBitmapButton* m_menuNew = nullptr;
  UIBitmapButton* m_close = nullptr;
};

// Registers window 307.
void RegisterMenuIconWindow(class UIWindowMgr& mgr);
