#pragma once
// Tab strips. UITab: one bitmap per selected tab, the tabs one under the
// other. UITabControl: tabs drawn from captions and colours on one of the
// four sides of the page (style 0 left, 1 above, 2 right, 3 below); the
// captions of tabs above or below the page can be renamed in place with a
// double click. Both report a tab change to the parent as message 22 (a = the
// tab). UITabControl also sends 116 before each redraw (no arguments) and
// after a rename (a = the caption, b = the tab, c = its old width when it
// became narrower), 117 (a = the tab) while a pressed tab is dragged up or
// left, and passes Enter (0) on.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/ui_window.h"

class UIEditCtrl2;

// The modal message box of the window manager, set at start-up: (text,
// title, width, height) -> the pressed button's control id. Null: the
// message is not shown.
struct UITabControlHost {
  int (*messageBox)(const char* text, const char* title, int width, int height) = nullptr;
};
void SetUITabControlHost(const UITabControlHost& host);
const UITabControlHost& GetUITabControlHost();

class UITab : public UIWindow {
 public:
  UITab();
  ~UITab() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  // 13 selects tab a without notice; every other message answers 0.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int m_tabCount = 3;
  int m_bitmapSet = 0;  // 0 items, 1 commands, 2 quests, 3 item store
};

class UITabControl : public UIWindow {
 public:
  UITabControl();
  ~UITabControl() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // A colour of 0 stands for the default of the colour fields (the text
  // colours have none).
  void Create(int style, int thickness, int padding, bool equalLength, bool noFill, bool renameAllowed,
              uint32_t selectedFill, uint32_t fill, uint32_t selectedBorder, uint32_t border, uint32_t selectedText,
              uint32_t text);
  void AddTab(const char* caption);
  void RemoveTab(int index);
  void RemoveAllTabs();
  // Selects a valid other tab; notifies the parent (22) in every case.
  void SetCurSel(int index);
  int GetCurSel() const { return m_curTab; }
  int GetTabCount() const { return static_cast<int>(m_captions.size()); }
  int TabFromPoint(int x, int y) const;
  // Where tab index starts along the strip (neighbours share one pixel).
  int GetTabOffset(int index) const;

  int m_curTab = -1;
  int m_style = 0;
  int m_thickness = 0;
  int m_padding = 0;
  uint8_t m_equalLength = 0;
  uint32_t m_selectedFill = 0xFFFFFF, m_fill = 0xFFFFFF;  // GDI order
  uint32_t m_selectedBorder = 0xC3C3C3, m_border = 0xC3C3C3;
  uint32_t m_selectedText = 0, m_text = 0;
  uint8_t m_renameAllowed = 0;
  uint8_t m_noFill = 0;
  int m_lastDragX = 0, m_lastDragY = 0;
  std::vector<std::string> m_captions;
  std::vector<uint32_t> m_tabFills;  // 0xFFFFFFFF: the fill colour
  std::vector<int> m_tabLengths;
  UIEditCtrl2* m_editor = nullptr;  // a child, parked off the control when unused

 private:
  bool IsHorizontal() const { return m_style == 1 || m_style == 3; }
  int CaptionLength(const std::string& caption) const;
  void ApplyEqualLength();
  void Layout();
  void ParkEditor();
  void DrawTab(int index, bool selected);
};
