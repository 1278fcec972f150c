#include "windows/quest/old_quest_wnd.h"

#include <algorithm>
#include <string>

#include "session/item_table.h"
#include "session/quest_records.h"
#include "session/session_lookups.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/controls/tab_control.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "windows/quest/quest_display_wnd.h"
#include "windows/quest/quest_wnd.h"
#include "windows/status/folding_layout.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kMsgTitle = 1317;
constexpr int kMsgTrackerLabel = 2019;
constexpr int kTabs = 3;
constexpr uint32_t kSelectedFill = 0xC8C8C8;
constexpr uint32_t kActiveText = 0, kActiveShadow = 0x969696;
constexpr uint32_t kInactiveText = 0x464646, kInactiveShadow = 0xC8C8C8;

}  // namespace

UIQuestWnd::UIQuestWnd() { m_id = kWndOldQuest; }
UIQuestWnd::~UIQuestWnd() = default;

int UIQuestWnd::SnapHeight(int wanted) {
  return std::clamp(wanted, kMinHeight, kMaxHeight) / kRowHeight * kRowHeight + 6;
}

void UIQuestWnd::OnCreate(int width, int height) {
  m_resizer = AddResizeGrip(*this, kGripCorner, width, height);
  m_tabStrip = new UITab();
  m_tabStrip->m_bitmapSet = 2;
  m_tabStrip->m_tabCount = kTabs;
  m_tabStrip->Create(20, 94);
  m_tabStrip->Move(0, 17);
  m_tabStrip->SendMsg(this, kMsgTabSelect, 0);
  AddChild(m_tabStrip);

  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, 17, 1, height - 46);
  AddChild(m_scrollBar);

  m_baseButton = MakeBaseButton(*this);
  m_minimizeButton = MakeMinimizeButton(*this, "Ctrl+U", width);
  m_closeButton = MakeCloseButton(*this, "Alt+U", width);
  m_view = MakeBitmapButton(*this, kViewId, width - 107, height - 24, UiPath("btn_view.bmp"), UiPath("btn_view_a.bmp"),
                            UiPath("btn_view_b.bmp"));
  m_closeBottom = MakeBitmapButton(*this, kCloseId, width - 61, height - 24, UiPath("btn_close.bmp"),
                                   UiPath("btn_close_a.bmp"), UiPath("btn_close_b.bmp"));

  m_tracker = new UICheckBox();
  m_tracker->SetBitmapsAutoSize(BasicInterfacePath("grp_online.bmp").c_str(),
                                BasicInterfacePath("grp_offline.bmp").c_str());
  m_tracker->Resize(100, 20);
  m_tracker->Move(20, height - 38);
  m_tracker->SetCheckNoNotify(1);
  m_tracker->m_id = kTrackerId;
  AddChild(m_tracker);
  m_trackerLabel = new UIStaticText();
  m_trackerLabel->Create(90, 15);
  m_trackerLabel->SetText(GetMsgStr(kMsgTrackerLabel), 0);
  m_trackerLabel->Move(37, height - 34);
  AddChild(m_trackerLabel);

  m_fullHeight = height;
  m_rows = (height - 40) / kRowHeight;
  SendMsg(this, kMsgReread);
}

void UIQuestWnd::StoreInfo() {
  if (!m_layout) return;
  m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  m_layout->fullHeight = m_fullHeight;
  m_layout->mode = m_tab;
}

std::vector<const CQuestRecord*> UIQuestWnd::Shown() const {
  std::vector<const CQuestRecord*> shown;
  for (const CQuestRecord& quest : SessionQuestData().quests) {
    if (m_tab == 0 && quest.active != 1) continue;
    if (m_tab == 1 && quest.active != 0) continue;
    shown.push_back(&quest);
  }
  return shown;
}

void UIQuestWnd::UpdateRows() {
  const int count = static_cast<int>(Shown().size());
  int d = count - m_rows;
  if (d < 0) {
    m_canScroll = 0;
    d = 0;
  } else {
    m_canScroll = count != m_rows ? 1 : 0;
  }
  if (!m_scrollBar) return;
  if (m_canScroll) {
    m_scrollBar->SetRange(d, m_rows, count);
    m_firstRow = std::clamp(m_firstRow, 0, count - m_rows);
    m_scrollBar->SetPos(m_firstRow);
  } else {
    m_firstRow = 0;
    m_scrollBar->SetRange(0, m_rows, count);
  }
  m_scrollBar->Invalidate();
}

void UIQuestWnd::ResizeTo(int wantedWidth, int wantedHeight) {
  const int width = SnapWidth(wantedWidth);
  const int height = SnapHeight(wantedHeight);
  if (width != m_w || height != m_h) {
    Resize(width, height);
    m_rows = (height - 40) / kRowHeight;
    if (m_resizer) m_resizer->Move(width - 15, height - 15);
    if (m_scrollBar) {
      m_scrollBar->Create(width - 15, 17, 1, height - 46);
      m_scrollBar->Move(width - 15, 17);
    }
    UpdateRows();
    Invalidate();
    if (m_baseButton) m_baseButton->Move(3, 3);
    if (m_minimizeButton) m_minimizeButton->Move(width - 28, 3);
    if (m_closeButton) m_closeButton->Move(width - 14, 3);
    if (m_view) m_view->Move(width - 107, height - 24);
    if (m_closeBottom) m_closeBottom->Move(width - 61, height - 24);
  }
  m_fullHeight = m_h;
}

void UIQuestWnd::ToggleMinimised() { ToggleFold(*this, m_fullHeight); }

void UIQuestWnd::TakeLayout(SQuestWndInfo* record) {
  m_layout = record;
  if (!record) return;
  if (!record->IsValid(UIScreenWidth(), UIScreenHeight())) record->SetDefault();
  ResizeTo(record->rect.w, record->fullHeight);
  m_tab = std::clamp(record->mode, 0, kTabs - 1);
  if (m_tabStrip) m_tabStrip->SendMsg(this, kMsgTabSelect, m_tab);
  Invalidate();
  SendMsg(this, kMsgReread);
  if (record->rect.h != record->fullHeight) ToggleMinimised();
  Move(record->rect.x, record->rect.y);
}

void UIQuestWnd::View() {
  if (m_selected <= 0) return;
  if (UIWindow* detail = MakeWnd(kWndQuestDetail)) detail->SendMsg(this, kMsgShowQuest, m_selected);
}

const CQuestRecord* UIQuestWnd::HitQuest(int y) const {
  const std::vector<const CQuestRecord*> shown = Shown();
  if (shown.empty()) return nullptr;
  const int row = std::min(std::max((y - kRowTop) / kRowHeight, 0), m_rows - 1) + m_firstRow;
  if (row < 0 || row >= static_cast<int>(shown.size())) return nullptr;
  return shown[static_cast<size_t>(row)];
}

void UIQuestWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
  if (const CQuestRecord* quest = HitQuest(y)) {
    m_selected = quest->questId;
    Invalidate();
  }
}

void UIQuestWnd::OnLBtnDblClk(int x, int y) { View(); }

void UIQuestWnd::OnRBtnDown(int x, int y) {
  const CQuestRecord* quest = HitQuest(y);
  if (!quest) return;
  m_selected = quest->questId;
  SendQuestActiveToggle(quest->questId, quest->active);
}

intptr_t UIQuestWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kViewId:
          View();
          return 0;
        case kCloseId:
          DeleteWnd(kWndOldQuest);
          return 0;
        case kMinimiseId:
          ToggleMinimised();
          return 0;
        case kTrackerId:
          SetQuestTrackerShown(SessionQuestData().trackerShown == 0);
          return 0;
        default:
          break;
      }
      break;
    case kMsgScrollV:
    case kMsgPageUp:
    case kMsgPageDown: {
      const int step = message == kMsgScrollV  ? static_cast<int>(a)
                       : message == kMsgPageUp ? -(m_rows - 1)
                                               : m_rows - 1;
      const int count = static_cast<int>(Shown().size());
      const int old = m_firstRow;
      m_firstRow = std::clamp(m_firstRow + step, 0, std::max(0, count - m_rows));
      if (m_firstRow != old) {
        if (m_scrollBar) m_scrollBar->SetPos(m_firstRow);
        UpdateRows();
        Invalidate();
      }
      return m_firstRow - old;
    }
    case kMsgResize:
      if (a == kGripCorner) ResizeTo(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgTabChanged:
      m_tab = std::clamp(static_cast<int>(a), 0, kTabs - 1);
      Invalidate();
      SendMsg(this, kMsgReread);
      return 0;
    case kMsgReread:
      Invalidate();
      UpdateRows();
      return 0;
    case kMsgLayoutRecord:
      TakeLayout(reinterpret_cast<SQuestWndInfo*>(a));
      return 0;
    case 38:
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIQuestWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(kMsgTitle), m_w);
  if (m_h == kMinimised) return;
  const std::string left = BasicInterfacePath("itemwin_left.bmp");
  const std::string right = BasicInterfacePath("itemwin_right.bmp");
  if (m_h > 120)
    for (int i = 0; i < (m_h - 120 + 7) / 8; ++i) DrawUiBitmap(*this, 0, 99 + 8 * i, left, false);
  int rightWidth = 0;
  UiBitmapSize(right, &rightWidth, nullptr);
  for (int i = 0; i < (m_h - 38 + 7) / 8; ++i) DrawUiBitmap(*this, m_w - rightWidth, 17 + 8 * i, right, false);
  FillRect(20, 17, m_w - 20, m_h - 21 - 17, GetColorChip(2, 2));
  DrawButtonBar(*this, 2, m_w, 1);

  const std::vector<const CQuestRecord*> shown = Shown();
  for (int r = 0; r < m_rows; ++r) {
    const size_t k = static_cast<size_t>(m_firstRow + r);
    if (k >= shown.size()) break;
    const CQuestRecord& quest = *shown[k];
    const int y = kRowTop + kRowHeight * r;
    const CQuestDisplayEntry& entry = GetQuestIdDisplay(quest.questId);
    std::string text;
    if (entry.m_title) {
      if (entry.m_picture2) DrawUiBitmap(*this, 40, y, QuestIconPath(entry.m_picture2), true);
      text = entry.m_title;
    } else {
      text = "ID=" + std::to_string(quest.questId) + " , active=" + std::to_string(quest.active);
    }
    if (quest.questId == m_selected) FillRect(88, y - 2, m_w - 110, 40, kSelectedFill);
    const bool active = quest.active == 1;
    TextOut(101, y + 1, text, 0, 0, 12, active ? kActiveShadow : kInactiveShadow, false);
    TextOut(100, y, text, 0, 0, 12, active ? kActiveText : kInactiveText, false);
  }
}
