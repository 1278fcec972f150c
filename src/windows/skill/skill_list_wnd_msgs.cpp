// The skill window's message handler: its controls, scrolling, the size
// requests of the minimise button and the resize grip, tabs, refresh, the
// saved rectangle and using a skill.

#include <algorithm>

#include "session/session_option_switches.h"
#include "session/session_skills.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_control.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/skill/skill_list_wnd.h"
#include "windows/windows_host.h"

namespace {

constexpr int kResizeKind = 3;
constexpr int kMsgApplyQuestion = 1377;
constexpr int kMaxListHeight = 400;

}  // namespace

void UINewSkillListWnd::ApplySize(int width, int height) {
  if (IsListMode()) {
    height = std::max(height, (m_tabs ? m_tabs->m_h : 0) + 12);
    height = std::min(height, kMaxListHeight);
    // Heights step by one row (32) down from 400.
    height = kMaxListHeight - kRowHeight * ((kMaxListHeight - height) / kRowHeight);
  }
  if (width != m_w || height != m_h) {
    Resize(width, height);
    m_scrollBar->Resize(m_scrollBar->m_w, height - kBottomMargin - kTopMargin);
    Refresh();
  }
  if (m_saved) Move(m_saved->rect.x, m_saved->rect.y);
}

void UINewSkillListWnd::ToggleMode() {
  StoreInfo();
  SessionOptions().m_isSimpleSkillWnd = IsListMode() ? 0 : 1;
  m_redraw = 1;
  const int height = IsListMode() ? (m_saved ? m_saved->rect.h : m_h) : kTreeHeight;
  SendMsg(this, kMsgResize, kResizeKind, IsListMode() ? kListWidth : kTreeWidth, height);
}

int UINewSkillListWnd::Scroll(int message, int rows) {
  const int before = m_firstRow;
  int step = rows;
  if (message == kMsgPageUp) step = -(m_rows - 1);
  if (message == kMsgPageDown) step = m_rows - 1;
  m_firstRow = std::clamp(m_firstRow + step, 0, std::max(0, m_totalRows - m_rows));
  if (m_firstRow == before) return 0;
  Refresh();
  return m_firstRow - before;
}

intptr_t UINewSkillListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kCloseButtonId:
          DeleteWnd(kWndSkillList);
          return 0;
        case kMinimizeButtonId:
          ToggleMode();
          return 0;
        case kOptionId:
          SessionOptions().m_bShowSkillDescript = SessionOptions().m_bShowSkillDescript ? 0 : 1;
          return 0;
        case kNextTabId:
          if (TabCount() > 0) m_tabs->SetCurSel((m_curTab + 1) % TabCount());
          return 0;
        case kApplyId:
          if (ShowWindowsMessageBox(GetMsgStr(kMsgApplyQuestion), kMessageBoxCaption, true, 280, 120) == kMsgBoxOk) {
            SendRaises();
            SendMsg(this, kMsgReread);
            if (UIWindow* chat = GetWnd(kWndChat)) chat->SendMsg(this, kMsgChatFocusInput);
          }
          return 0;
        case kResetId:
          ResetPreview();
          SendMsg(this, kMsgReread);
          return 0;
        default:
          break;
      }
      if (a >= kFirstRaiseId && a < kFirstRaiseId + kRaiseButtons) {
        SkillUp(static_cast<int>(a) - kFirstRaiseId);
      } else if (a >= kFirstLowerId && a < kFirstHigherId + kLevelButtons) {
        ChangeCastingLevel(static_cast<int>(a));
      }
      return 0;
    case kMsgScrollV:
    case kMsgPageUp:
    case kMsgPageDown:
      return Scroll(message, static_cast<int>(a));
    case kMsgResize:
      if (a == kResizeKind) ApplySize(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgTabChanged:
      if (a < 0 || a >= TabCount()) return 0;
      if (!IsLastTab(static_cast<int>(a)) && TabEntries(static_cast<int>(a)).empty()) {
        m_tabs->m_curTab = m_curTab;  // refused: the bar shows the current tab again
        m_tabs->Invalidate();
        return 0;
      }
      if (a != m_curTab) {
        m_curTab = static_cast<int>(a);
        m_hovered = -1;
        Refresh();
      }
      return 0;
    case kMsgReread: {
      ResetPreview();
      // The further skills are numbered in list order as their cells.
      int n = 0;
      for (CSkillData& entry : SessionSkills().OtherSkillList()) entry.m_treeColumn = n++;
      Refresh();
      return 0;
    }
    case kMsgLayoutRecord:
      m_saved = reinterpret_cast<SSkillListWndInfo*>(a);
      if (m_saved && !m_saved->IsValid(UIScreenWidth(), UIScreenHeight())) m_saved->SetDefault();
      SendMsg(this, kMsgResize, kResizeKind, IsListMode() ? kListWidth : kTreeWidth,
              IsListMode() && m_saved ? m_saved->rect.h : kTreeHeight);
      return 0;
    case kMsgUseSkill: {
      const auto* entry = reinterpret_cast<const CSkillData*>(a);
      if (entry && entry->m_level > 0)
        SendGameModeRequest(kReqUseListSkill, a, SessionSkills().GetSkillUseLevel(entry->m_skillId));
      return 0;
    }
    case kMsgRefresh:
      UpdateTabs();
      Refresh();
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
