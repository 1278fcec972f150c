#include "windows/guild/guild_total_info_wnd.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "session/guild_data.h"
#include "ui/controls/controls_host.h"
#include "ui/msg_str.h"
#include "ui/ui_ids.h"

namespace {

constexpr int kColumnX[4] = {5, 157, 240, 311};
constexpr int kColumnWidth[4] = {151, 82, 70, 70};
constexpr int kHeaderTexts[4] = {517, 518, 519, 520};
constexpr int kListTop = 65;
constexpr int kListBottom = 292;

int LineCount() { return static_cast<int>(g_guildData.m_totalInfoList.size()); }

}  // namespace

UIGuildTotalInfoWnd::UIGuildTotalInfoWnd() = default;
UIGuildTotalInfoWnd::~UIGuildTotalInfoWnd() = default;

void UIGuildTotalInfoWnd::OnCreate(int width, int height) {
  CreateTabs();
  RequestGuildData(kTotalInfoKind);
  m_scroll.CreateBar(*this, width - 15, 63, height - 87);
  m_scroll.SetLines(LineCount());
}

void UIGuildTotalInfoWnd::OnLBtnDown(int x, int y) {
  if (y <= 41) {
    UIGuildWnd::OnLBtnDown(x, y);
    return;
  }
  int row = -1;
  if (x >= 4 && x <= m_w - 14 && y >= kListTop && y <= kListBottom) {
    row = (y - kListTop) / kRowPitch + m_scroll.Pos();
    if (row >= LineCount()) row = -1;
  }
  if (row == m_selected) return;
  m_selected = row;
  Invalidate();
}

void UIGuildTotalInfoWnd::OnWheel(int delta) {
  if (const int rows = m_scroll.WheelRows(delta)) SendMsg(this, kMsgScrollV, rows);
}

intptr_t UIGuildTotalInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  int moved = 0;
  if (m_scroll.Handle(message, a, &moved)) return moved;
  if (message == kMsgRefresh) m_scroll.SetLines(LineCount());
  return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGuildTotalInfoWnd::OnDraw() {
  UIGuildWnd::OnDraw();
  FillRect(4, 45, m_w - 22, m_h - 69, GetColorChip(14, 6));
  for (int r = 0; r < kRowsShown; ++r)
    for (int col = 0; col < 4; ++col)
      FillRect(kColumnX[col], 46 + kRowPitch * r, kColumnWidth[col], 18, GetColorChip(2, 2));
  for (int col = 0; col < 4; ++col) TextOut(kColumnX[col] + 3, 49, GetMsgStr(kHeaderTexts[col]), 0, 0, 12, 0, false);
  const auto& list = g_guildData.m_totalInfoList;
  const int first = m_scroll.Pos();
  if (first >= LineCount()) return;
  auto it = std::next(list.begin(), first);
  for (int j = 0; j < kRowsShown && it != list.end(); ++j, ++it) {
    const int y = 68 + kRowPitch * j;
    if (first + j == m_selected) FillRect(5, y - 3, m_w - 24, 18, GetColorChip(6, 2));
    TextOut(8, y, it->m_name, 0, 0, 12, 0, false);
    TextOut(160, y, std::to_string(it->m_first), 0, 0, 12, 0, false);
    TextOut(243, y, std::to_string(it->m_second) + "/" + std::to_string(it->m_third), 0, 0, 12, 0, false);
    TextOut(314, y, std::to_string(it->m_fourth), 0, 0, 12, 0, false);
  }
}
