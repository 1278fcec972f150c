#include "windows/quest/ach_book_wnd.h"

#include <cstdio>
#include <memory>
#include <string>

#include "session/character_numbers.h"
#include "session/session_records.h"
#include "session/session_status.h"
#include "ui/controls/check_box.h"
#include "ui/controls/text_button.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/quest/ach_view_wnd.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kFace = 0;
constexpr int kRadioId = 192;
constexpr int kSummaryTitle = 2679;
constexpr uint32_t kPageFill = 0xC78A71, kPageInner = 0xDAA896, kWhite = 0xFFFFFF;
constexpr uint32_t kNameColour = 0xA55239, kCountColour = 0x635AA5;

std::string AchPath(const char* name) { return UiPath(std::string("achievement_re\\") + name); }

// "a/b".
std::string Ratio(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

CAchievementMgr* Table() { return CAchievementMgr::GetInstance(); }

// The category tree's names: tab name, then its sub-tab names.
struct CategoryNames {
  int tab;
  std::vector<int> subTabs;
};
const CategoryNames kCategories[] = {
    {2656, {}},           {2657, {2658, 2659, 2660}}, {2661, {2662, 2663, 2664, 2665, 2666, 2667}},
    {2668, {2669, 2670}}, {2671, {2672, 2673}},       {2674, {2675, 2676, 2677}},
    {2678, {}},
};

}  // namespace

// --- Gauge ------------------------------------------------------------------------

void UICustomGageBar::SetValue(int value, int maximum) {
  m_value = value;
  m_maximum = maximum;
  Invalidate();
}

void UICustomGageBar::SetColours(uint32_t fill, uint32_t background, uint32_t outer, uint32_t inner) {
  m_fillColour = fill;
  m_backColour = background;
  m_outerColour = outer;
  m_innerColour = inner;
}

void UICustomGageBar::OnDraw() {
  ClearDC(kColorKey);
  if (m_value < 0 || m_maximum < 0 || m_value > m_maximum) return;
  DrawBox(0, 0, m_w, m_h, m_outerColour);
  DrawBox(1, 1, m_w - 2, m_h - 2, m_innerColour);
  FillRect(2, 2, m_w - 4, m_h - 4, m_backColour);
  // A maximum of 0 leaves the gauge empty rather than dividing by it.
  if (m_maximum == 0) return;
  const float percent = static_cast<float>(m_value) * 100.0f / static_cast<float>(m_maximum);
  if (percent > 0.0f) FillRect(2, 2, static_cast<int>(percent) * m_w / 100, m_h - 4, m_fillColour);
}

void UICustomGageBar::OnMouseHover(int, int) {
  char counts[64];
  std::snprintf(counts, sizeof counts, "( %d / %d )", m_value, m_maximum);
  ShowToolTipAt(*this, 0, -20, m_label + counts);
}

// --- Header -----------------------------------------------------------------------

void UIAchUpperWnd::OnCreate(int, int) {
  m_gauge1 = new UICustomGageBar();
  m_gauge1->Create(84, 10);
  m_gauge1->Move(47, 24);
  m_gauge1->SetValue(0, 100);
  m_gauge1->m_label = GetMsgStr(3105);
  AddChild(m_gauge1);
  m_gauge2 = new UICustomGageBar();
  m_gauge2->Create(124, 8);
  m_gauge2->Move(613, 29);
  m_gauge2->SetValue(0, 100);
  AddChild(m_gauge2);
  for (int i = 0; i < 2; ++i) {
    auto* radio = new UIRadioBtn();
    radio->Create(12, 12);
    radio->Move(150, 10 + 15 * i);
    radio->m_id = kRadioId;
    radio->m_state = i == m_filter ? 1 : 0;
    AddChild(radio);
    m_radios[i] = radio;
  }
}

void UIAchUpperWnd::SetTabCounts(int completed, int total) {
  m_completed = completed;
  m_total = total;
  m_gauge2->SetValue(completed, total);
}

void UIAchUpperWnd::SetLevelProgress(int value, int goal) {
  m_levelValue = value;
  m_levelGoal = goal;
  m_gauge1->SetValue(value, goal);
}

void UIAchUpperWnd::OnDraw() {
  ClearDC(kColorKey);
  DrawUiBitmap(*this, 0, 0, AchPath("bg_upper.bmp"), false);
  TextOutRightAligned(130, 13, Ratio(m_levelValue, m_levelGoal), 0, kFace, 11, 0, false);
  const CCharacterNumbers& numbers = SessionStatus().Numbers();
  TextOutCentered(353, 6, std::to_string(numbers.achievementTotal), 46, kFace, 12, 0x582708, true);
  TextOutCentered(16, 19, std::to_string(static_cast<int16_t>(numbers.achievementLevel)), 15, kFace, 12, 0x044C58,
                  true);
  const bool summary = m_title == GetMsgStr(kSummaryTitle);
  m_radios[0]->SetShow(!summary);
  m_radios[1]->SetShow(!summary);
  m_gauge2->SetShow(!summary);
  m_gauge1->SetShow(true);
  if (summary) return;
  DrawUiBitmap(*this, 575, 3, AchPath("upper_trophy.bmp"), true);
  TextOut(169, 11, GetMsgStr(3106), 0, kFace, 12, 0, false);
  TextOut(169, 26, GetMsgStr(3107), 0, kFace, 12, 0, false);
  TextOut(614, 15, m_title, 0, kFace, 11, 0x582708, false);
  TextOutRightAligned(737, 15, "(" + Ratio(m_completed, m_total) + ")", 0, kFace, 11, 0x582708, false);
}

intptr_t UIAchUpperWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
  if (message == kMsgButtonClick && a == kRadioId) {
    for (int i = 0; i < 2; ++i) {
      m_radios[i]->Invalidate();
      if (m_radios[i] == sender) {
        m_radios[i]->SendMsg(this, kMsgSetRadioState, 1, 0, 0, 0);
        m_filter = i;
        if (m_parent) m_parent->SendMsg(this, kMsgTabChanged, -1, -1, 0, 0);
      } else {
        m_radios[i]->SendMsg(this, kMsgSetRadioState, 0, 0, 0, 0);
      }
    }
  }
  Invalidate();
  return 0;
}

// --- Summary page -----------------------------------------------------------------

void UIAchSummaryWnd::OnCreate(int, int) {
  for (int i = 0; i < kGauges; ++i) {
    auto* gauge = new UICustomGageBar();
    gauge->SetColours(kPageFill, kWhite, kWhite, kPageInner);
    if (i == 0) {
      gauge->Create(558, 10);
      gauge->Move(43, 49);
    } else {
      gauge->Create(254, 10);
      gauge->Move(i % 2 == 1 ? 43 : 347, 123 + 50 * ((i - 1) / 2));
    }
    gauge->SetValue(0, 100);
    AddChild(gauge);
    m_gauges[i] = gauge;
  }
  for (int k = 0; k < 2; ++k) {
    auto* link = new UITextButton();
    link->SetText("", 0x997836, kFace, 12, true, false);
    link->m_overColour = 0x635AA5;
    link->m_id = -1;
    link->m_textDataValue = -1;
    link->Move(k == 0 ? 62 : 378, 325);
    AddChild(link);
    m_links[k] = link;
  }
}

void UIAchSummaryWnd::SetShow(bool show) {
  UIWindow::SetShow(show);
  for (UITextButton* link : m_links)
    if (link) link->OnMouseMove(-1, -1);
}

void UIAchSummaryWnd::Refresh() {
  m_latest.clear();
  int second = 0, latest = 0;
  SessionRecords().GetLatestAchievement(&second, &latest);
  CAchievementMgr* table = Table();
  // The right link shows the one before the latest, the left one the latest.
  const std::pair<int, UITextButton*> links[] = {{second, m_links[1]}, {latest, m_links[0]}};
  for (const auto& [id, link] : links) {
    CAchievementMgr::AchieveInfo info;
    const bool found = table && id != 0 && table->GetAchieveInfo(info, id);
    if (found) m_latest.emplace_back(id, info);
    link->SetText(found ? info.m_text1.c_str() : "", 0x997836, kFace, 12, true, false);
    link->m_overColour = 0x635AA5;
    link->m_id = found ? id : -1;
    link->m_textDataValue = link->m_id;
    link->FitToText();
  }
  for (int i = 0; i < kGauges; ++i) {
    if (table) m_gauges[i]->SetValue(table->CountCompletedInTab(i, -1), table->CountInTab(i, -1));
  }
  Invalidate();
}

void UIAchSummaryWnd::OnDraw() {
  ClearDC(kColorKey);
  DrawUiBitmap(*this, 0, 0, AchPath("bg_summary.bmp"), false);
  TextOut(82, 27, GetMsgStr(kSummaryTitle), 0, kFace, 12, kNameColour, true);
  const auto counts = [&](int i) { return Ratio(m_gauges[i]->m_value, m_gauges[i]->m_maximum); };
  TextOutRightAligned(600, 28, counts(0), 0, kFace, 11, kCountColour, false);
  for (int k = 0; k < 6; ++k) {
    const int row = 50 * (k / 2);
    TextOut(k % 2 == 0 ? 82 : 384, 107 + row, GetMsgStr(kCategories[k + 1].tab), 0, kFace, 12, kNameColour, true);
    TextOutRightAligned(k % 2 == 0 ? 296 : 600, 108 + row, counts(k + 1), 0, kFace, 11, kCountColour, false);
  }
  TextOut(9, 292, GetMsgStr(2651), 0, kFace, 12, 0x9C6B5A, true);
  CAchievementMgr* table = Table();
  int base = 260;
  for (auto it = m_latest.rbegin(); it != m_latest.rend(); ++it, base = 576) {
    const auto& [id, info] = *it;
    DrawUiBitmap(*this, base - 242, 314, AchPath(("icon_" + info.m_uiTypeText + ".bmp").c_str()), true);
    DrawUiBitmap(*this, base, 316, AchPath("badge_complete.bmp"), true);
    TextOut(base + 23, 325, std::to_string(info.m_number), 0, kFace, 12, kNameColour, true);
    TextOut(base - 241, 365, info.m_text2, 0, kFace, 12, 0xC9977D, false);
    CAchievementData data;
    SessionRecords().GetAchievementData(&data, id);
    if (table && table->HasReward(id) && data.m_rewardFlag == 0)
      DrawUiBitmap(*this, base + 12, 360, AchPath("list_rewardbox_not_receive.bmp"), true);
    char date[48];
    std::snprintf(date, sizeof date, "%4d.%2d.%2d", data.m_year, data.m_month, data.m_day);
    TextOutWithOutline(base - 3, 366, date, 0, kCountColour, kWhite, kFace, 10, false);
  }
}

intptr_t UIAchSummaryWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
  if (message == kMsgTextButtonClick && a != -1) {
    if (auto* book = dynamic_cast<UIAchievementWnd*>(m_parent)) book->OpenAchievement(static_cast<int32_t>(a));
  }
  Invalidate();
  return 0;
}

// --- The book ---------------------------------------------------------------------

UIAchievementWnd::UIAchievementWnd() { m_id = kWndAchievement; }
UIAchievementWnd::~UIAchievementWnd() = default;

void UIAchievementWnd::OnCreate(int width, int) {
  MakeCloseButton(*this, "", width);
  m_upper = new UIAchUpperWnd();
  m_upper->Create(width, 46);
  m_upper->Move(0, 17);
  AddChild(m_upper);

  m_tree = new UIAchTab();
  m_tree->Init(102, 40, 26, 0, 0, 0, 0);
  m_tree->Move(0, 63);
  AddChild(m_tree);
  for (size_t tab = 0; tab < std::size(kCategories); ++tab) {
    m_tree->SetTabName(GetMsgStr(kCategories[tab].tab), static_cast<int>(tab), -1);
    for (size_t sub = 0; sub < kCategories[tab].subTabs.size(); ++sub)
      m_tree->SetTabName(GetMsgStr(kCategories[tab].subTabs[sub]), static_cast<int>(tab), static_cast<int>(sub));
  }

  m_list = new UIAchListWnd();
  m_list->CreateList(320, 405, 5);
  m_list->Move(102, 63);
  AddChild(m_list);

  m_view = new UIAchViewWnd();
  m_view->Create(328, 405);
  m_view->Move(422, 63);
  AddChild(m_view);

  m_summary = new UIAchSummaryWnd();
  m_summary->Create(648, 404);
  m_summary->Move(102, 63);
  AddChild(m_summary);

  SetTab(0, -1);
}

void UIAchievementWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(*this, true, GetMsgStr(2646), m_w);
}

void UIAchievementWnd::SetTab(int tab, int subTab) {
  const bool summary = tab == 0;
  m_view->SetShow(!summary);
  m_list->SetShow(!summary);
  m_summary->SetShow(summary);
  m_tab = tab;
  m_subTab = subTab;
  m_tree->m_selTab = tab;
  m_tree->m_selSubTab = subTab;
  m_tree->Invalidate();
  m_upper->m_title = summary ? GetMsgStr(kSummaryTitle) : m_tree->GetTabName(tab, subTab);
  m_upper->Invalidate();
  if (CAchievementMgr* table = Table(); table && table->GetTabIds(m_map, tab, subTab)) {
    m_list->Fill(&m_map, m_upper->m_filter);
  } else if (!table) {
    m_map.clear();
    m_list->Fill(&m_map, m_upper->m_filter);
  }
  SendMsg(this, kMsgRefresh, 0, 0, 0, 0);
}

void UIAchievementWnd::OpenAchievement(int32_t id) {
  CAchievementMgr* table = Table();
  int tab = 0, subTab = -1;
  if (!table || !table->FindTabPosition(id, tab, subTab)) return;
  SetTab(tab, subTab);
  m_list->SelectAchievement(id);
}

intptr_t UIAchievementWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a != kCloseButtonId) break;
      WindowMgr().DeleteWindow(kWndAchievement);
      return 0;
    case kMsgTabChanged:
      if (a == -1 && b == -1) {
        SetTab(m_tab, m_subTab);
      } else {
        SetTab(static_cast<int>(a), static_cast<int>(b));
      }
      Invalidate();
      return 0;
    case kMsgRefresh: {
      m_view->Refresh();
      m_summary->Refresh();
      if (CAchievementMgr* table = Table())
        m_upper->SetTabCounts(table->CountCompletedInTab(m_tab, m_subTab), table->CountInTab(m_tab, m_subTab));
      const CCharacterNumbers& numbers = SessionStatus().Numbers();
      m_upper->SetLevelProgress(numbers.achievementProgress, numbers.achievementGoal);
      m_upper->Invalidate();
      Invalidate();
      return 0;
    }
    case kMsgAchSelect: {
      const auto it = m_map.find(static_cast<int32_t>(a));
      if (it != m_map.end()) {
        m_view->Select(it->first, &it->second);
      } else {
        m_view->Select(-1, nullptr);
      }
      m_view->Refresh();
      Invalidate();
      return 0;
    }
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void RegisterAchievementBook(UIWindowMgr& mgr) {
  UIWindowClass book;
  book.construct = [] { return std::make_unique<UIAchievementWnd>(); };
  book.width = UIAchievementWnd::kWidth;
  book.height = UIAchievementWnd::kHeight;
  book.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UIAchievementWnd::kWidth) / 2;
    *y = (sh - UIAchievementWnd::kHeight) / 2;
  };
  mgr.RegisterWindowClass(kWndAchievement, std::move(book));
}
