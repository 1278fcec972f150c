#include "ui/controls/list_box_variants.h"

#include "ui/balloon_text.h"
#include "ui/controls/button.h"
#include "ui/replay_hooks.h"
#include "ui/ui_surface.h"
#include "ui/window_mgr.h"

namespace {

UIListBoxHost g_listBoxHost;  // set at start-up, reset by tests

constexpr int kBalloonWrap = 50;
constexpr int kBalloonDx = 80;
constexpr int kBalloonDy = -6;

}  // namespace

void SetUIListBoxHost(const UIListBoxHost& host) { g_listBoxHost = host; }
const UIListBoxHost& GetUIListBoxHost() { return g_listBoxHost; }

// --- UIListBoxNavi ----------------------------------------------------------

UIListBoxNavi::UIListBoxNavi() { m_resetRedraws = false; }
UIListBoxNavi::~UIListBoxNavi() = default;

void UIListBoxNavi::AddItem(std::string_view text) {
  m_rowValues.push_back(0);
  UIListBox::AddItem(text);
}

void UIListBoxNavi::ResetContent() {
  UIListBox::ResetContent();
  m_rowValues.clear();
  m_rowBase = -1;
  UpdateScrollBars();
}

void UIListBoxNavi::OnDraw() {
  // Always from black, whatever text colour was set.
  const uint32_t saved = m_textColor;
  m_textColor = 0;
  UIListBox::OnDraw();
  m_textColor = saved;
}

uint32_t UIListBoxNavi::RowColour(int index, uint32_t carried) const {
  const auto value = [this](int i) { return i >= 0 && i < static_cast<int>(m_rowValues.size()) ? m_rowValues[i] : 0; };
  if (value(index) == 1) return m_markColor;
  // The colour goes back to black after a marked row.
  return value(index - 1) == 1 ? 0 : carried;
}

void UIListBoxNavi::OnLBtnDown(int x, int y) {
  if (GetUIReplaySink().IsPlaying()) return;
  m_curSel = ItemFromPoint(x, y);
  if (m_curSel != -1 && m_parent) m_parent->SendMsg(this, kMsgButtonClick, m_id, m_curSel, 0, 0);
  Invalidate();
}

void UIListBoxNavi::SetLineValue(int row, int value) {
  const int64_t index = static_cast<int64_t>(row) + m_rowBase;
  if (index < 0 || index >= GetItemCount() || index >= static_cast<int64_t>(m_rowValues.size())) return;
  m_rowValues[static_cast<size_t>(index)] = value;
  Invalidate();
}

void UIListBoxNavi::ClearLineValues() {
  std::fill(m_rowValues.begin(), m_rowValues.end(), 0);
  Invalidate();
}

void UIListBoxNavi::SetMarkColor(uint32_t colour) {
  m_markColor = colour;
  Invalidate();
}

// --- UIListBoxTitle ---------------------------------------------------------

UIListBoxTitle::UIListBoxTitle() { m_lineHeight = 15; }
UIListBoxTitle::~UIListBoxTitle() = default;

void UIListBoxTitle::ClearBackground() {
  if (m_transparent == 1) {
    UIListBoxID::ClearBackground();
    return;
  }
  ClearDC(static_cast<uint32_t>(m_bgRed & 0xFF) | static_cast<uint32_t>(m_bgGreen & 0xFF) << 8 |
          static_cast<uint32_t>(m_bgBlue & 0xFF) << 16);
}

void UIListBoxTitle::DrawRowBackground(int index, int row) {
  const auto isNew = GetUIListBoxHost().isNewTitleId;
  if (index != m_curSel && isNew && isNew(GetItemId(index))) {
    FillRect(0, row * m_lineHeight, m_w, m_lineHeight - 1, m_newEntryColor);
    return;
  }
  UIListBoxID::DrawRowBackground(index, row);
}

// --- UIServerListBox --------------------------------------------------------

UIServerListBox::UIServerListBox() = default;
UIServerListBox::~UIServerListBox() = default;

void UIServerListBox::RemoveBalloon() {
  if (!m_balloon) return;
  // The manager may have closed it already (a mode change closes every window).
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.IsWindowAlive(m_balloon)) mgr.PostDeleteWindow(m_balloon);
  m_balloon = nullptr;
}

void UIServerListBox::OnMouseHover(int x, int y) {
  const int row = ItemFromPoint(x, y);
  if (m_hoverTexts.empty()) return;
  const bool hasText = row >= 0 && row < static_cast<int>(m_hoverTexts.size()) && !m_hoverTexts[row].empty();
  RemoveBalloon();
  UIWindowMgr& mgr = WindowMgr();
  if (!hasText) return;
  auto* balloon = new UIColorTransBalloonText();
  balloon->Create(8, 8);
  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  balloon->Move(sx + kBalloonDx, mgr.GetMouseY() + kBalloonDy);
  mgr.AddWindow(balloon);
  balloon->SetText(m_hoverTexts[row], kBalloonWrap);
  m_balloon = balloon;
}
