#include "windows/guild/guild_total_info_wnd.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "session/guild_data.h"
#include "ui/controls/controls_host.h"
#include "ui/msg_str.h"

namespace {

constexpr int kColumnX[4] = {5, 157, 240, 311};
constexpr int kColumnWidth[4] = {151, 82, 70, 70};
constexpr int kHeaderTexts[4] = {517, 518, 519, 520};
constexpr int kListBottom = 292;

}  // namespace

UIGuildTotalInfoWnd::UIGuildTotalInfoWnd() : UIGuildRowListWnd(kRowsShown, kListBottom) {}
UIGuildTotalInfoWnd::~UIGuildTotalInfoWnd() = default;

void UIGuildTotalInfoWnd::OnCreate(int width, int height) {
  CreateTabs();
  RequestGuildData(kTotalInfoKind);
  CreateRowList(width, height);
}

int UIGuildTotalInfoWnd::LineCount() const { return static_cast<int>(g_guildData.m_totalInfoList.size()); }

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
