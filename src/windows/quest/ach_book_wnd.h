#pragma once
// The achievement book (window 270): the category tree down the left edge
// (UIAchTab), the header with the player's counters (UIAchUpperWnd), and a
// body that shows the summary page (UIAchSummaryWnd) for the first category
// or the achievement list (UIAchListWnd) beside the detail pane
// (UIAchViewWnd) for any other. UICustomGageBar is the flat gauge every
// achievement page uses; UIAchScrollBar the thin bar of the tree and list.
// The window keeps a copy of the chosen category's table entries, which the
// list and the pane read while the window lives. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/achievement_mgr.h"
#include "ui/controls/scroll_bar.h"
#include "ui/frame_wnd.h"
#include "ui/ui_surface.h"

class UIButton;
class UIRadioBtn;
class UITextButton;
class UIAchViewWnd;

// The list's selection to the book: a = the achievement id, -1 for none.
inline constexpr int kMsgAchSelect = 135;

using UIAchievementMap = std::map<int32_t, CAchievementMgr::AchieveInfo>;

// A flat gauge: outer and inner frame, background, and a fill of value /
// maximum of the whole width. Nothing is drawn for a negative value or
// maximum, or a value above the maximum. Hovering shows "label( v / m )".
class UICustomGageBar : public UIWindow {
 public:
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void SetValue(int value, int maximum);
  void SetColours(uint32_t fill, uint32_t background, uint32_t outer, uint32_t inner);

  int32_t m_value = -1;
  int32_t m_maximum = -1;
  std::string m_label;
  uint32_t m_fillColour = 0xCE7B52;
  uint32_t m_backColour = 0xFFFFFF;
  uint32_t m_outerColour = 0xEFE7E7;
  uint32_t m_innerColour = 0xADADAD;
};

// The category tree: main tabs, and under the selected one up to three of
// its sub-tabs (scrolled with the wheel or its bar when it has more).
class UIAchTab : public UIWindow {
 public:
  static constexpr int kVisibleSubTabs = 3;
  struct Tab {
    std::string name;
    std::map<int, std::string> subTabs;
  };

  void Init(int width, int tabHeight, int subTabHeight, uint32_t selTab, uint32_t tab, uint32_t selSub, uint32_t sub);
  void SetTabName(const std::string& text, int tab, int subTab);
  void UpdateSize();
  std::string GetTabName(int tab, int subTab) const;
  // Found: the tab and sub-tab (-1 for a main tab) under the point.
  bool HitTab(int x, int y, int* tab, int* subTab) const;
  void UpdateSubScroll();

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnWheel(int delta) override;
  // 7, 9 and 10 from the sub-tab bar: the change made.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int m_width = 102, m_tabHeight = 40, m_subTabHeight = 26, m_fontHeight = 12;
  std::map<int, Tab> m_tabs;
  int m_selTab = 0, m_selSubTab = -1;
  int m_hoverTab = 0, m_hoverSubTab = 0;
  uint32_t m_selTabColour = 0x9C1810, m_tabColour = 0x9C6B5A, m_selSubColour = 0x9B6A59, m_subColour = 0x9B6A59;
  UIAchScrollBar* m_scroll = nullptr;  // child
  int m_firstSubTab = 0;
  bool m_scrollable = false;

 private:
  int VisibleSubTabs() const;
};

// The achievement list of a category: completed ones first (by completion
// time), then the open ones by id; five 81-pixel rows, a pin toggle per row.
class UIAchListWnd : public UIWindow {
 public:
  void CreateList(int width, int height, int rows);
  void Fill(const UIAchievementMap* map, int filter);
  void SelectAchievement(int32_t id);
  void UpdateScroll();

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  // 6 from a row's pin toggle (a = row), 7, 9 and 10 from the bar.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  const std::vector<int32_t>& Ids() const { return m_ids; }
  int Top() const { return m_top; }
  int Selected() const { return m_selected; }
  UIAchScrollBar* ScrollBar() const { return m_scroll; }
  UIButton* Toggle(int row) const { return m_toggles[static_cast<size_t>(row)]; }

 private:
  int MapSize() const { return m_map ? static_cast<int>(m_map->size()) : 0; }
  int32_t IdAt(int index) const;
  int m_rows = 5, m_rowHeight = 81;
  UIAchScrollBar* m_scroll = nullptr;  // child
  std::vector<UIButton*> m_toggles;    // children
  std::vector<int32_t> m_ids;
  const UIAchievementMap* m_map = nullptr;
  int m_top = 0, m_selected = 0;
  bool m_scrollable = false;
};

// The header: level gauge, the player's totals and, for a category, the
// filter radios and the category's completed count.
class UIAchUpperWnd : public UIWindow {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // 6 from a radio (id 192) switches the filter; every message redraws.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void SetTabCounts(int completed, int total);
  void SetLevelProgress(int value, int goal);

  std::string m_title;
  int32_t m_levelValue = 0, m_levelGoal = 0;
  int32_t m_completed = 0, m_total = 0;
  UICustomGageBar* m_gauge1 = nullptr;  // children
  UICustomGageBar* m_gauge2 = nullptr;
  UIRadioBtn* m_radios[2] = {};
  int m_filter = 0;
};

// The first category's page: one gauge for the whole book and one per tab,
// and the two latest completed achievements as links.
class UIAchSummaryWnd : public UIWindow {
 public:
  static constexpr int kGauges = 7;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void SetShow(bool show) override;
  // 98 from a link: opens that achievement; every message redraws.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void Refresh();

  UICustomGageBar* m_gauges[kGauges] = {};  // children
  std::vector<std::pair<int32_t, CAchievementMgr::AchieveInfo>> m_latest;
  UITextButton* m_links[2] = {};  // children: the latest, the one before it
};

class UIAchievementWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 750, kHeight = 468;
  UIAchievementWnd();
  ~UIAchievementWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void SetTab(int tab, int subTab);
  void OpenAchievement(int32_t id);

  UIAchUpperWnd* Header() const { return m_upper; }
  UIAchTab* Tree() const { return m_tree; }
  UIAchListWnd* List() const { return m_list; }
  UIAchViewWnd* View() const { return m_view; }
  UIAchSummaryWnd* Summary() const { return m_summary; }
  int Tab() const { return m_tab; }
  int SubTab() const { return m_subTab; }
  const UIAchievementMap& Map() const { return m_map; }

 private:
  UIAchUpperWnd* m_upper = nullptr;  // children
  UIAchTab* m_tree = nullptr;
  UIAchListWnd* m_list = nullptr;
  UIAchViewWnd* m_view = nullptr;
  UIAchSummaryWnd* m_summary = nullptr;
  int m_tab = 0, m_subTab = -1;
  UIAchievementMap m_map;
};

// Registers window 270.
void RegisterAchievementBook(class UIWindowMgr& mgr);
