#include "windows/system/value_windows.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/text_util.h"
#include "platform/byte_reader.h"
#include "session/item_table.h"
#include "session/session_name_tables.h"
#include "ui/controls/button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/window_class_of.h"
#include "world/mode_map_state.h"
#include "world/mode_services.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kTipFill = 0xF0FFFF;  // a pale yellow, GDI order
constexpr uint32_t kTipFrame = 0x7F7F7F;
constexpr const char* kUnknown = "-";
constexpr int kValuesPerRow = 5;

std::string WithCommas(intptr_t value) {
  char buffer[kIntWithCommasSize];
  return FormatIntWithCommas(static_cast<int>(value), buffer);
}

std::vector<UIValueRowsWnd::Row> Labelled(std::initializer_list<const char*> labels) {
  std::vector<UIValueRowsWnd::Row> rows;
  for (const char* label : labels) rows.push_back({label, kUnknown});
  return rows;
}

// A name from the job-name table, which also names the monster classes.
std::string ClassName(int monsterClass) {
  const std::vector<const char*>& names = SessionNameTables().JobNameTable();
  if (monsterClass < 0 || static_cast<size_t>(monsterClass) >= names.size() || !names[monsterClass]) return kUnknown;
  return names[monsterClass];
}

}  // namespace

// --- UIValueRowsWnd ----------------------------------------------------------------

UIValueRowsWnd::UIValueRowsWnd(std::string title) : m_title(std::move(title)) { m_defCancelPushId = kCloseButtonId; }

void UIValueRowsWnd::OnCreate(int width, int) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, nullptr, width);
}

void UIValueRowsWnd::OnDraw() {
  const int bar = std::max(DrawTitleBar(*this, true, m_title.c_str(), m_w), kTitleHeight);
  DrawBodyBackground(*this, bar, m_w, "");
  int y = kFirstRowY;
  for (const Row& row : m_rows) {
    TextOut(kMargin, y, row.label, 0, 0, 12, kBlack, false);
    // A long value (a monster's name from a script) is cut short of the label.
    const int room = m_w - 3 * kMargin - GetTextWidth(row.label, 0, 0, 12, false);
    TextOutRightAligned(m_w - kMargin, y, ShortenText(row.value, room, 0, 12, true), 0, 0, 12, kBlack, true);
    y += kRowHeight;
  }
}

intptr_t UIValueRowsWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kCloseButtonId) {
    WindowMgr().DeleteWindow(m_windowId);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIValueRowsWnd::SetValue(size_t row, std::string value) {
  if (row >= m_rows.size()) return;
  m_rows[row].value = std::move(value);
  Invalidate();
}

// --- UIBankWnd ---------------------------------------------------------------------

UIBankWnd::UIBankWnd() : UIValueRowsWnd("Bank") { m_rows = Labelled({"Value 1", "Value 2"}); }

// The bank icon's answer stores the values before it opens the window.
void UIBankWnd::OnCreate(int width, int height) {
  UIValueRowsWnd::OnCreate(width, height);
  if (const CModeMapState* mapState = RunningMapState()) {
    SetValue(0, WithCommas(mapState->m_accountValues[0]));
    SetValue(1, WithCommas(mapState->m_accountValues[1]));
  }
}

// --- UIMonsterInfoWnd ----------------------------------------------------------------

UIMonsterInfoWnd::UIMonsterInfoWnd() : UIValueRowsWnd("Monster information") {
  m_rows = Labelled({"Monster", "Class", "Values 1-5", "Values 6-10", "Values 11-15", "Values 16-20", "Values 21-25"});
}

intptr_t UIMonsterInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgMonsterInfo) return UIValueRowsWnd::SendMsg(sender, message, a, b, c, d);
  // The handler passes only whole packets of the fixed length.
  const auto* packet = reinterpret_cast<const uint8_t*>(a);
  if (!packet) return 0;
  m_class = plat::LoadLeU16(packet + 2);
  std::copy_n(packet + 4, kValueCount, m_values.begin());
  SetValue(0, ClassName(m_class));
  SetValue(1, std::to_string(m_class));
  for (size_t row = 0; row < kValueCount / kValuesPerRow; ++row) {
    std::string text;
    for (size_t i = 0; i < kValuesPerRow; ++i)
      text += (i ? " " : "") + std::to_string(m_values[row * kValuesPerRow + i]);
    SetValue(2 + row, text);
  }
  return 0;
}

// --- UIBargainSaleToolWnd ------------------------------------------------------------

UIBargainSaleToolWnd::UIBargainSaleToolWnd() : UIValueRowsWnd("Bargain sale") {
  m_rows = Labelled({"Items on sale", "Value", "Value 1", "Value 2"});
}

intptr_t UIBargainSaleToolWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgBargainSaleValues) return UIValueRowsWnd::SendMsg(sender, message, a, b, c, d);
  switch (a) {
    case 0:
      SetValue(0, WithCommas(b));
      SetValue(1, WithCommas(c));
      break;
    case 1:
    case 2:
      SetValue(static_cast<size_t>(1 + a), WithCommas(b));
      break;
    default:
      break;
  }
  return 0;
}

// --- UIItemMoveTipWnd ----------------------------------------------------------------

const std::array<int, 8>& UIItemMoveTipWnd::FlagTexts() {
  static constexpr std::array<int, 8> kTexts = {2788, 2792, 2789, 2790, 2795, 2791, 0, 2794};
  return kTexts;
}

void UIItemMoveTipWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  FillRoundBox(0, 0, m_w, m_h, kTipFill);
  DrawRoundBox(0, 0, m_w, m_h, kTipFrame);
  int y = kPadding;
  for (const std::string& line : m_lines) {
    TextOut(kPadding, y, line, 0, 0, 12, kBlack, false);
    y += kLineHeight;
  }
}

intptr_t UIItemMoveTipWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgShowItemMoveInfo) return UIWindow::SendMsg(sender, message, a, b, c, d);
  // The hover repeats every frame: the lines are built once per item.
  const auto itemId = static_cast<int32_t>(a);
  if (itemId != m_itemId) {
    m_itemId = itemId;
    m_lines.clear();
    const CItemMoveInfo& info = GetItemMoveInfo(itemId);
    int width = 0;
    for (size_t flag = 0; flag < FlagTexts().size(); ++flag) {
      if (!info.m_flags[flag] || !FlagTexts()[flag]) continue;
      m_lines.emplace_back(GetMsgStr(FlagTexts()[flag]));
      width = std::max(width, GetTextWidth(m_lines.back(), 0, 0, 12, false));
    }
    if (!m_lines.empty())
      Resize(width + 2 * kPadding, static_cast<int>(m_lines.size()) * kLineHeight + 2 * kPadding - 4);
  }
  UIWindowMgr& mgr = WindowMgr();
  if (m_lines.empty()) {
    SetShow(false);
    return 0;
  }
  // Below and right of the pointer, kept on the screen (the frame's Move).
  Move(mgr.GetMouseX() + kMouseOffsetX, mgr.GetMouseY() + kMouseOffsetY);
  if (!m_show) {
    SetShow(true);
    mgr.PutOnTop(this);
  }
  return 0;
}

// --- Registration ------------------------------------------------------------------

void RegisterValueWindows(UIWindowMgr& mgr) {
  const auto centred = [](int w, int h) {
    return [w, h](int sw, int sh, int* x, int* y) {
      *x = (sw - w) / 2;
      *y = (sh - h) / 2;
    };
  };
  UIWindowClass bank = ClassOf<UIBankWnd>(UIBankWnd::kWidth, UIBankWnd::kHeight);
  bank.place = centred(UIBankWnd::kWidth, UIBankWnd::kHeight);
  mgr.RegisterWindowClass(kWndAccountValues, std::move(bank));

  UIWindowClass monster = ClassOf<UIMonsterInfoWnd>(UIMonsterInfoWnd::kWidth, UIMonsterInfoWnd::kHeight);
  monster.place = centred(UIMonsterInfoWnd::kWidth, UIMonsterInfoWnd::kHeight);
  mgr.RegisterWindowClass(kWndMonsterInfo, std::move(monster));

  UIWindowClass bargain = ClassOf<UIBargainSaleToolWnd>(UIBargainSaleToolWnd::kWidth, UIBargainSaleToolWnd::kHeight);
  bargain.place = [](int sw, int, int* x, int* y) {
    *x = sw - UIBargainSaleToolWnd::kWidth - 20;
    *y = 160;
  };
  mgr.RegisterWindowClass(kWndBargainSaleTool, std::move(bargain));

  // Sized by its lines when it is told the item.
  mgr.RegisterWindowClass(kWndItemMoveTooltip,
                          ClassOf<UIItemMoveTipWnd>(2 * UIItemMoveTipWnd::kPadding, 2 * UIItemMoveTipWnd::kPadding));
}
