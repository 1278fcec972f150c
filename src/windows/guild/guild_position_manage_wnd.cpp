#include "windows/guild/guild_position_manage_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

#include "session/guild_data.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kPositionKind = 2;
constexpr int kColumnX[6] = {5, 56, 157, 218, 279, 340};
constexpr int kColumnWidth[6] = {50, 100, 60, 60, 60, 60};
constexpr int kHeaderTexts[6] = {510, 511, 512, 513, 2499, 514};
constexpr int kRightX[UIGuildPositionManageWnd::kRightCount] = {160, 221, 282};
constexpr int kListTop = 65, kListBottom = 273;
constexpr int kTitleMaxChars = 30;
constexpr int kTaxMaxChars = 2;

int RightOf(const CGuildPositionInfo& p, int right) {
  return right == 0 ? p.m_canInvite : right == 1 ? p.m_canExpel : p.m_extraRight;
}
void SetRight(CGuildPositionInfo& p, int right, int value) {
  (right == 0 ? p.m_canInvite : right == 1 ? p.m_canExpel : p.m_extraRight) = value ? 1 : 0;
}

}  // namespace

UIGuildPositionManageWnd::UIGuildPositionManageWnd() = default;
UIGuildPositionManageWnd::~UIGuildPositionManageWnd() = default;

bool UIGuildPositionManageWnd::PlayerIsMaster() const { return g_guildData.m_isMaster != 0; }

void UIGuildPositionManageWnd::OnCreate(int width, int height) {
  CreateTabs();
  m_positions.assign(g_guildData.m_positions.begin(), g_guildData.m_positions.end());
  g_guildData.m_positionsRequested = 1;
  RequestGuildData(kPositionKind);
  if (PlayerIsMaster()) {
    for (int slot = 0; slot < kRowsShown; ++slot) {
      for (int right = 0; right < kRightCount; ++right)
        m_rights[slot][right] = MakeCheckBox(*this, kCheckId, 11, 11, nullptr, -200, -200, 0, nullptr);
      for (auto [edits, id, w, chars] : {std::tuple{&m_titles, kTitleEditId, 96, kTitleMaxChars},
                                         std::tuple{&m_taxes, kTaxEditId, 26, kTaxMaxChars}}) {
        auto* edit = new UIEditCtrlVarId();
        edit->Create(w, 16);
        edit->m_id = id;
        edit->m_maxLength = chars;
        edit->SetBackColor(242, 242, 242);
        edit->Move(-200, -200);
        AddChild(edit);
        (*edits)[static_cast<size_t>(slot)] = edit;
      }
    }
  } else {
    for (int slot = 0; slot < kRowsShown; ++slot) {
      for (auto [texts, w] : {std::pair{&m_titleTexts, 96}, std::pair{&m_taxTexts, 26}}) {
        auto* text = new UIStaticText();
        text->Create(w, 15);
        text->Move(-200, -200);
        AddChild(text);
        (*texts)[static_cast<size_t>(slot)] = text;
      }
    }
  }
  m_okButton = MakeBitmapButton(*this, kOkButtonId, -200, -200, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"),
                                UiPath("btn_ok_b.bmp"));
  m_defPushId = kOkButtonId;
  ShowOkButton();
  m_scroll.CreateBar(*this, width - 15, 41, height - 70);
  UpdateScrollBar();
}

void UIGuildPositionManageWnd::ShowOkButton() {
  if (!m_okButton) return;
  if (PlayerIsMaster() && !m_pending.empty()) {
    m_okButton->Move(m_w - 61, m_h - 23);
  } else {
    m_okButton->Move(-200, -200);
  }
}

void UIGuildPositionManageWnd::UpdateScrollBar() { m_scroll.SetLines(static_cast<int>(m_positions.size())); }

void UIGuildPositionManageWnd::Invalidate() {
  // Redrawing after a change takes the keyboard focus away, wherever it is,
  // so an edit of the page never keeps typing into a row that has moved.
  SetFocusWnd(nullptr);
  UIGuildWnd::Invalidate();
}

void UIGuildPositionManageWnd::SelectAt(int x, int y) {
  // Only a click on the list changes the selection: a row, or none below the
  // last position. The title bar, the tabs and the header keep it.
  if (x < 4 || x > m_w - 14 || y < kListTop || y > kListBottom) return;
  int row = (y - kListTop) / kRowPitch + m_scroll.Pos();
  if (row >= static_cast<int>(m_positions.size())) row = -1;
  if (row == m_selected) return;
  m_selected = row;
  Invalidate();
}

// The title bar and the tabs first; a click on the list then selects the
// position under it, or none.
void UIGuildPositionManageWnd::OnLBtnDown(int x, int y) {
  UIGuildWnd::OnLBtnDown(x, y);
  SelectAt(x, y);
}

void UIGuildPositionManageWnd::OnRBtnDown(int x, int y) { SelectAt(x, y); }

void UIGuildPositionManageWnd::OnWheel(int delta) {
  if (const int rows = m_scroll.WheelRows(delta)) SendMsg(this, kMsgScrollV, rows);
}

void UIGuildPositionManageWnd::OnRowControl(UIWindow* control, int id, int state) {
  for (int slot = 0; slot < kRowsShown; ++slot) {
    const size_t index = static_cast<size_t>(slot + m_scroll.Pos());
    if (index >= m_positions.size()) return;
    CGuildPositionInfo& p = m_positions[index];
    bool changed = false;
    if (id == kCheckId) {
      for (int right = 0; right < kRightCount; ++right) {
        if (control == m_rights[slot][right]) {
          SetRight(p, right, state);
          changed = true;
        }
      }
    } else if (id == kTitleEditId && control == m_titles[slot]) {
      p.m_positionName = m_titles[slot]->GetText();
      changed = true;
    } else if (id == kTaxEditId && control == m_taxes[slot]) {
      p.m_payRate = std::atoi(m_taxes[slot]->GetText());
      changed = true;
    }
    if (!changed) continue;
    m_pending[p.m_positionId] = p;
    ShowOkButton();
    Invalidate();
    return;
  }
}

intptr_t UIGuildPositionManageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                           intptr_t d) {
  int moved = 0;
  // An edit being typed in reports before the rows move, so its text goes to
  // the position it was typed for, not to the one scrolled into its row.
  if ((message == kMsgScrollV || message == kMsgPageUp || message == kMsgPageDown) && m_scroll.Scrollable())
    SetFocusWnd(nullptr);
  if (m_scroll.Handle(message, a, &moved)) return moved;
  switch (message) {
    case kMsgRefresh:
      m_positions.assign(g_guildData.m_positions.begin(), g_guildData.m_positions.end());
      Invalidate();
      ShowOkButton();
      UpdateScrollBar();
      return 0;
    case kMsgButtonClick:
      if (a == kOkButtonId) {
        if (m_pending.empty()) return 0;
        g_guildData.m_pendingPositionEdits = m_pending;
        SendGuildRequest(kReqGuildPositions);
        m_pending.clear();
        ShowOkButton();
        return 0;
      }
      if (PlayerIsMaster() && (a == kCheckId || a == kTitleEditId || a == kTaxEditId)) {
        OnRowControl(sender, static_cast<int>(a), static_cast<int>(b));
        return 0;
      }
      break;
    default:
      break;
  }
  return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGuildPositionManageWnd::OnDraw() {
  UIGuildWnd::OnDraw();
  for (auto& row : m_rights)
    for (UICheckBox* box : row)
      if (box) box->Move(-200, -200);
  for (UIEditCtrlVarId* edit : m_titles)
    if (edit) edit->Move(-200, -200);
  for (UIEditCtrlVarId* edit : m_taxes)
    if (edit) edit->Move(-200, -200);
  for (const auto* texts : {&m_titleTexts, &m_taxTexts})
    for (UIStaticText* text : *texts)
      if (text) text->Move(-200, -200);
  FillRect(4, 45, m_w - 22, m_h - 19 - 69, GetColorChip(14, 6));
  for (int r = 0; r <= kRowsShown; ++r)
    for (int c = 0; c < 6; ++c) FillRect(kColumnX[c], 46 + kRowPitch * r, kColumnWidth[c], 18, GetColorChip(2, 2));
  for (int c = 0; c < 6; ++c) TextOut(kColumnX[c] + 3, 49, GetMsgStr(kHeaderTexts[c]), 0, 0, 12, 0, false);
  const bool master = PlayerIsMaster();
  for (int j = 0; j < kRowsShown; ++j) {
    const size_t index = static_cast<size_t>(m_scroll.Pos() + j);
    if (index >= m_positions.size()) break;
    const CGuildPositionInfo& p = m_positions[index];
    const int y = 68 + kRowPitch * j;
    if (static_cast<int>(index) == m_selected) FillRect(5, y - 3, m_w - 24, 18, GetColorChip(6, 2));
    TextOut(8, y, std::to_string(p.m_rank), 0, 0, 12, 0, false);
    for (int right = 0; right < kRightCount; ++right) {
      if (master) {
        UICheckBox* box = m_rights[static_cast<size_t>(j)][static_cast<size_t>(right)];
        box->SetCheckNoNotify(RightOf(p, right));
        box->Move(kRightX[right], y);
      } else {
        DrawUiBitmap(*this, kRightX[right], y, UiPath("checkbox_" + std::to_string(RightOf(p, right)) + ".bmp"), true);
      }
    }
    if (master) {
      UIEditCtrlVarId* title = m_titles[static_cast<size_t>(j)];
      UIEditCtrlVarId* tax = m_taxes[static_cast<size_t>(j)];
      if (std::string(title->GetText()) != p.m_positionName) title->SetText(p.m_positionName.c_str());
      const std::string rate = std::to_string(p.m_payRate);
      if (std::string(tax->GetText()) != rate) tax->SetText(rate.c_str());
      title->Move(59, y - 2);
      tax->Move(343, y - 2);
      TextOut(373, y, "%", 0, 0, 12, 0, false);
    } else {
      UIStaticText* title = m_titleTexts[static_cast<size_t>(j)];
      UIStaticText* tax = m_taxTexts[static_cast<size_t>(j)];
      title->SetText(p.m_positionName.c_str(), 0);
      title->Move(59, y - 2);
      tax->SetText((std::to_string(p.m_payRate) + " %").c_str(), 0);
      tax->Move(343, y - 2);
    }
  }
}
