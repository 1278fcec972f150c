// The achievement book's category tree, list and their scroll bar.

#include <algorithm>
#include <cstdio>
#include <string>

#include "session/session_records.h"
#include "ui/controls/button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/quest/ach_book_wnd.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kFace = 0;
constexpr int kBarThickness = 11;
constexpr uint32_t kNameColour = 0xA55239;

std::string AchPath(const std::string& name) { return UiPath("achievement_re\\" + name); }

CAchievementData ProgressOf(int32_t id) {
  CAchievementData data;
  SessionRecords().GetAchievementData(&data, id);
  return data;
}

bool HasReward(const CAchievementMgr::AchieveInfo& info) {
  return info.m_rewardItem > 0 || info.m_rewardTitle > 0 || info.m_rewardBuff > 0;
}

// Completion order: the earlier stamp first.
bool CompareAchievementTime(int32_t a, int32_t b) { return ProgressOf(a).m_completedAt < ProgressOf(b).m_completedAt; }

}  // namespace

// --- Category tree ----------------------------------------------------------------

void UIAchTab::Init(int width, int tabHeight, int subTabHeight, uint32_t selTab, uint32_t tab, uint32_t selSub,
                    uint32_t sub) {
  m_width = width;
  m_tabHeight = tabHeight;
  m_subTabHeight = subTabHeight;
  if (selTab) m_selTabColour = selTab;
  if (tab) m_tabColour = tab;
  if (selSub) m_selSubColour = selSub;
  if (sub) m_subColour = sub;
  m_tabs.clear();
  m_selTab = 0;
  m_selSubTab = -1;
  UpdateSize();
  m_scroll = new UIAchScrollBar();
  m_scroll->Create(13, 0, kVisibleSubTabs * m_subTabHeight, 1, kBarThickness, kBarThickness);
  AddChild(m_scroll);
}

void UIAchTab::SetTabName(const std::string& text, int tab, int subTab) {
  Tab& entry = m_tabs[tab];
  if (subTab == -1) {
    entry.name = text;
  } else {
    entry.subTabs[subTab] = text;
  }
  m_selTab = 0;
  m_selSubTab = -1;
  UpdateSize();
}

void UIAchTab::UpdateSize() {
  int height = static_cast<int>(m_tabs.size()) * m_tabHeight + 1;
  for (const auto& [number, tab] : m_tabs) height += static_cast<int>(tab.subTabs.size()) * m_subTabHeight;
  Resize(m_width, height);
  Invalidate();
}

std::string UIAchTab::GetTabName(int tab, int subTab) const {
  const auto it = m_tabs.find(tab);
  if (it == m_tabs.end()) return {};
  if (subTab == -1) return it->second.name;
  const auto sub = it->second.subTabs.find(subTab);
  return sub == it->second.subTabs.end() ? std::string() : sub->second;
}

int UIAchTab::VisibleSubTabs() const {
  const auto it = m_tabs.find(m_selTab);
  const int count = it == m_tabs.end() ? 0 : static_cast<int>(it->second.subTabs.size());
  return std::min(count, kVisibleSubTabs);
}

bool UIAchTab::HitTab(int x, int y, int* tab, int* subTab) const {
  if (x < 0 || x > m_width || y < 0) return false;
  const int d = (m_selTab + 1) * m_tabHeight;
  const int n = VisibleSubTabs() * m_subTabHeight;
  if (y >= d && y < d + n) {
    *tab = m_selTab;
    *subTab = (y - d) / m_subTabHeight + m_firstSubTab;
    return true;
  }
  if (y >= d + n) y -= n;
  *tab = y / m_tabHeight;
  *subTab = -1;
  return true;
}

void UIAchTab::OnDraw() {
  ClearDC(kColorKey);
  DrawUiBitmap(*this, 0, 0, AchPath("bg_tab.bmp"), false);
  if (m_parent) m_parent->SendMsg(this, kMsgTabDrawn, 0, 0, 0, 0);
  const int n = VisibleSubTabs();
  for (const auto& [k, tab] : m_tabs) {
    int y = k * m_tabHeight;
    int ty = y + (m_tabHeight - GetTextHeight(tab.name, 0, kFace, m_fontHeight, true)) / 2;
    if (k > m_selTab) {
      y += n * m_subTabHeight;
      ty += n * m_subTabHeight;
    }
    if (k != m_selTab) {
      DrawUiBitmap(*this, 0, y, AchPath(k == m_hoverTab ? "tab_over.bmp" : "tab_out.bmp"), false);
      TextOut(11, ty, tab.name, 0, kFace, m_fontHeight, m_tabColour, true);
      continue;
    }
    DrawUiBitmap(*this, 0, y, AchPath("tab_press.bmp"), false);
    TextOut(11, ty, tab.name, 0, kFace, m_fontHeight, m_selTabColour, true);
    int skipped = 0, drawn = 0;
    for (const auto& [number, name] : tab.subTabs) {
      if (skipped++ < m_firstSubTab) continue;
      if (drawn >= kVisibleSubTabs) break;
      const int sy = (k + 1) * m_tabHeight + drawn * m_subTabHeight;
      const int sty = sy + (m_subTabHeight - GetTextHeight(name, 0, kFace, m_fontHeight, false)) / 2;
      ++drawn;
      if (number == m_selSubTab) {
        DrawUiBitmap(*this, 0, sy, AchPath("tab_sub_press.bmp"), false);
        DrawUiBitmap(*this, 12, sy + 7, AchPath("tab_subarrow.bmp"), true);
        TextOut(26, sty, name, 0, kFace, m_fontHeight, m_selSubColour, false);
      } else {
        DrawUiBitmap(*this, 0, sy, AchPath(number == m_hoverSubTab ? "tab_sub_over.bmp" : "tab_sub_out.bmp"), false);
        TextOut(26, sty, name, 0, kFace, m_fontHeight, m_subColour, false);
      }
    }
  }
}

void UIAchTab::OnLBtnDown(int x, int y) {
  int tab = 0, subTab = -1;
  if (!HitTab(x, y, &tab, &subTab)) return;
  // Below the last tab or past the last sub-tab lies no category.
  const auto it = m_tabs.find(tab);
  if (it == m_tabs.end() || (subTab != -1 && !it->second.subTabs.count(subTab))) return;
  m_selTab = tab;
  m_selSubTab = subTab;
  if (m_parent) {
    m_parent->SendMsg(this, kMsgTabChanged, tab, subTab, 0, 0);
    m_parent->Invalidate();
  }
  UpdateSubScroll();
  Invalidate();
  SetCaptureWnd(this);
}

void UIAchTab::OnLBtnUp(int, int) {
  if (GetCaptureWnd() == this) ReleaseCaptureWnd();
}

void UIAchTab::OnMouseMove(int x, int y) {
  if (!HitTab(x, y, &m_hoverTab, &m_hoverSubTab) || y >= m_h) {
    m_hoverTab = 0;
    m_hoverSubTab = 0;
  }
  Invalidate();
}

void UIAchTab::OnWheel(int delta) {
  if (m_scrollable) SendMsg(this, kMsgScrollV, delta < 0 ? 1 : -1, 0, 0, 0);
}

intptr_t UIAchTab::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  int step = 0;
  if (message == kMsgScrollV) {
    step = static_cast<int>(a);
  } else if (message == kMsgPageUp) {
    step = -(kVisibleSubTabs - 1);
  } else if (message == kMsgPageDown) {
    step = kVisibleSubTabs - 1;
  } else {
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
  const int before = m_firstSubTab;
  m_firstSubTab += step;
  if (m_firstSubTab != before) {
    UpdateSubScroll();
    Invalidate();
  }
  return m_firstSubTab - before;
}

void UIAchTab::UpdateSubScroll() {
  const auto it = m_tabs.find(m_selTab);
  const int count = it == m_tabs.end() ? 0 : static_cast<int>(it->second.subTabs.size());
  m_scrollable = count > kVisibleSubTabs;
  if (m_scrollable) {
    m_scroll->SetRange(count - kVisibleSubTabs, kVisibleSubTabs, count);
    m_firstSubTab = std::clamp(m_firstSubTab, 0, count - kVisibleSubTabs);
    m_scroll->SetPos(m_firstSubTab);
  } else {
    m_firstSubTab = 0;
    m_scroll->SetRange(0, kVisibleSubTabs, count);
  }
  m_scroll->Move(0, (m_selTab + 1) * m_tabHeight);
  m_scroll->Invalidate();
}

// --- List -------------------------------------------------------------------------

void UIAchListWnd::CreateList(int width, int height, int rows) {
  m_rows = std::max(rows, 1);
  m_rowHeight = height / m_rows;
  m_scroll = new UIAchScrollBar();
  m_scroll->Create(width - kBarThickness, 0, height, 1, kBarThickness, kBarThickness);
  AddChild(m_scroll);
  for (int i = 0; i < m_rows; ++i) {
    auto* toggle = new UINoneVisibleButton();
    toggle->Create(30, 30);
    toggle->Move(5, i * m_rowHeight + 5);
    toggle->m_id = i;
    AddChild(toggle);
    m_toggles.push_back(toggle);
  }
  Create(width, height);
}

int32_t UIAchListWnd::IdAt(int index) const {
  return index >= 0 && index < static_cast<int>(m_ids.size()) ? m_ids[static_cast<size_t>(index)] : -1;
}

void UIAchListWnd::Fill(const UIAchievementMap* map, int filter) {
  m_ids.clear();
  if (map) {
    for (const auto& [id, info] : *map) {
      const CAchievementData data = ProgressOf(id);
      if (!data.m_completed) continue;
      if (filter == 1 && !(HasReward(info) && data.m_rewardFlag == 0)) continue;
      m_ids.push_back(id);
    }
    std::stable_sort(m_ids.begin(), m_ids.end(), CompareAchievementTime);
    for (const auto& [id, info] : *map)
      if (!ProgressOf(id).m_completed) m_ids.push_back(id);
  }
  m_map = map;
  m_top = 0;
  m_selected = 0;
  UpdateScroll();
  if (m_parent) m_parent->SendMsg(this, kMsgAchSelect, IdAt(0), 0, 0, 0);
  Invalidate();
}

void UIAchListWnd::SelectAchievement(int32_t id) {
  const auto it = std::find(m_ids.begin(), m_ids.end(), id);
  m_selected = static_cast<int>(it - m_ids.begin());
  m_top = m_selected < m_rows ? 0 : std::max(0, std::min(m_selected, MapSize() - m_rows));
  m_scroll->SetPos(m_top);
  m_scroll->Invalidate();
  if (m_parent) m_parent->SendMsg(this, kMsgAchSelect, IdAt(m_selected), 0, 0, 0);
  Invalidate();
}

void UIAchListWnd::UpdateScroll() {
  if (!m_map || !m_scroll) return;
  const int count = MapSize();
  const int m = count - m_rows;
  m_scrollable = m > 0;
  if (m_scrollable) {
    m_scroll->SetRange(m, m_rows, count);
    m_top = std::clamp(m_top, 0, m);
    m_scroll->SetPos(m_top);
  } else {
    m_top = 0;
    m_scroll->SetRange(0, m_rows, count);
  }
  m_scroll->Invalidate();
  for (int r = 0; r < m_rows; ++r) m_toggles[static_cast<size_t>(r)]->m_disabled = m_top + r >= count ? 1 : 0;
}

void UIAchListWnd::OnDraw() {
  ClearDC(kColorKey);
  DrawUiBitmap(*this, 0, 0, AchPath("bg_list.bmp"), false);
  if (!m_map) return;
  for (int r = 0; r < m_rows; ++r) {
    const int i = m_top + r;
    if (i >= static_cast<int>(m_ids.size())) break;
    const int32_t id = m_ids[static_cast<size_t>(i)];
    const auto it = m_map->find(id);
    if (it == m_map->end()) continue;
    const CAchievementMgr::AchieveInfo& info = it->second;
    const CAchievementData data = ProgressOf(id);
    const bool done = data.m_completed != 0;
    const int y = r * m_rowHeight;
    const char* row = i == m_selected ? (done ? "list_complete_press.bmp" : "list_press.bmp")
                                      : (done ? "list_complete_out.bmp" : "list_out.bmp");
    DrawUiBitmap(*this, 0, y, AchPath(row), false);
    DrawUiBitmap(*this, 8, y + 3, AchPath("icon_" + info.m_uiTypeText + ".bmp"), true);
    if (SessionRecords().HasAchievementEntry(id)) DrawUiBitmap(*this, 8, y + 3, AchPath("list_pin.bmp"), true);
    TextOut(53, y + 14, info.m_text1, 0, kFace, 12, kNameColour, true);
    char number[32];
    std::snprintf(number, sizeof number, "%3d", info.m_number);
    TextOutCentered(258, y + 14, number, 40, kFace, 12, kNameColour, true);
    TextOut(10, y + 54, info.m_text2, 0, kFace, 12, kNameColour, false);
    if (done) DrawUiBitmap(*this, 250, y + 5, AchPath("badge_complete.bmp"), true);
    if (HasReward(info) && data.m_rewardFlag == 0)
      DrawUiBitmap(*this, 263, y + 49, AchPath(done ? "list_rewardbox_not_receive.bmp" : "list_rewardbox_default.bmp"),
                   true);
    if (done) {
      char date[48];
      std::snprintf(date, sizeof date, "%4d.%2d.%2d", data.m_year, data.m_month, data.m_day);
      const int x = 276 - static_cast<int>(GetTextWidth(date, 0, kFace, 10, false) * 0.5);
      TextOutWithOutline(x, y + 55, date, 0, 0x635AA5, 0xFFFFFF, kFace, 10, false);
    }
  }
}

void UIAchListWnd::OnLBtnDown(int x, int y) {
  if (x < 0 || x > m_w - kBarThickness || y < 0) return;
  const int row = y / m_rowHeight;
  if (row >= MapSize()) return;
  m_selected = m_top + row;
  if (m_parent) m_parent->SendMsg(this, kMsgAchSelect, IdAt(m_selected), 0, 0, 0);
  Invalidate();
  SetCaptureWnd(this);
}

void UIAchListWnd::OnLBtnUp(int, int) {
  if (GetCaptureWnd() == this) ReleaseCaptureWnd();
}

void UIAchListWnd::OnWheel(int delta) {
  if (m_scrollable) SendMsg(this, kMsgScrollV, delta < 0 ? 3 : -3, 0, 0, 0);
}

intptr_t UIAchListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick) {
    const int row = static_cast<int>(a);
    if (row < 0 || row >= m_rows || m_top + row >= static_cast<int>(m_ids.size())) return 0;
    SessionRecords().BuildAchievementList(IdAt(m_top + row));
    if (UIWindow* tracing = MakeWnd(kWndAchTracing)) tracing->Invalidate();
    Invalidate();
    return 0;
  }
  int step = 0;
  if (message == kMsgScrollV) {
    step = static_cast<int>(a);
  } else if (message == kMsgPageUp) {
    step = -(m_rows - 1);
  } else if (message == kMsgPageDown) {
    step = m_rows - 1;
  } else {
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
  const int before = m_top;
  m_top += step;
  if (m_top != before) {
    UpdateScroll();
    Invalidate();
  }
  return m_top - before;
}
