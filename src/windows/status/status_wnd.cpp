#include "windows/status/status_wnd.h"

#include <memory>
#include <string>

#include "app/mode.h"
#include "session/character_numbers.h"
#include "session/guild_data.h"
#include "session/login_records.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/folding_layout.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kTitleMsg = 105;
constexpr int kOffset11 = 11, kOffset16 = 16;

// The numbers are drawn as decimal text whatever their size: a value the
// server sends never reaches a format string.
std::string Num(int64_t value) { return std::to_string(value); }
std::string Pair(int64_t a, int64_t b) { return Num(a) + " + " + Num(b); }

int64_t BaseStat(int stat) {
  return SessionCharacterData().params[static_cast<size_t>(UIStatusWnd::kFirstStatusId + stat)];
}
int32_t StatCost(int stat) { return SessionStatus().Numbers().statCosts[static_cast<size_t>(stat)]; }
int32_t FreePoints() { return SessionStatus().Numbers().statusPoints; }
// The full status packet's values from its offset 16 on, two bytes each.
int32_t Combat(int packetOffset) {
  return SessionStatus().Numbers().fullStatus[static_cast<size_t>((packetOffset - 16) / 2)];
}

struct HoverCell {
  int ax, ay, msg;
};
constexpr HoverCell kHoverCells[] = {{25, 22, 3112},  {25, 38, 3113},  {25, 54, 3114},  {25, 70, 3115},
                                     {25, 86, 3116},  {25, 102, 3117}, {128, 22, 3118}, {128, 38, 3124},
                                     {128, 54, 3120}, {128, 70, 3121}, {128, 86, 3123}, {128, 102, 3122},
                                     {210, 22, 3119}, {210, 38, 3125}, {210, 54, 3126}, {210, 70, 3127}};

}  // namespace

UIStatusWnd::UIStatusWnd() = default;
UIStatusWnd::~UIStatusWnd() = default;

void UIStatusWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "Alt+A", 0);
  MakeMinimizeButton(*this, "Ctrl+A", 0);
  const std::string arrow = BasicInterfacePath("arw_right.bmp");
  for (int i = 0; i < 6; ++i) {
    m_arrows[static_cast<size_t>(i)] = MakeBitmapButton(
        *this, kFirstArrowId + i, kArrowX, kRowOffsets[static_cast<size_t>(i)] + kAreaTop, arrow, arrow, arrow);
  }
  m_fullHeight = height;
  Refresh();
}

void UIStatusWnd::OnDraw() {
  DrawUiBitmap(*this, 0, 0, BasicInterfacePath("titlebar_fix.bmp"), false);
  const char* title = GetMsgStr(kTitleMsg);
  TextOut(17, 4, title, 0, 0, 12, kWhite, false);
  TextOut(16, 3, title, 0, 0, 12, kBlack, false);
  if (m_h == kFoldedHeight || m_state != 0) return;
  DrawUiBitmap(*this, 0, kAreaTop, BasicInterfacePath("statwin_bg.bmp"), false);
  DrawStats();
}

void UIStatusWnd::DrawStats() {
  const std::array<int32_t, 6>& bonus = SessionStatus().StatBonus();
  for (int i = 0; i < 6; ++i) {
    const int o = kRowOffsets[static_cast<size_t>(i)];
    const int64_t base = BaseStat(i);
    TextOut(54 - kOffset16, o + 16, Num(base), 0, 1, 14, kBlack, false);
    if (const int32_t extra = bonus[static_cast<size_t>(i)]; extra != 0) {
      if (base >= 100) {  // smaller and lower so that it fits beside three digits
        TextOut(72 - kOffset16, o + 18, "+", 0, 1, 10, kBlack, false);
        TextOut(78 - kOffset16, o + 18, Num(extra), 0, 1, 12, kBlack, false);
      } else {
        TextOut(67 - kOffset16, o + 16, "+", 0, 1, 14, kBlack, false);
        TextOut(74 - kOffset16, o + 16, Num(extra), 0, 1, 14, kBlack, false);
      }
    }
    TextOutRightAligned(114 - kOffset11, o + 16, Num(StatCost(i)), 0, 1, 14, kBlack, false);
  }
  const int y0 = kAreaTop + 4;
  TextOutRightAligned(192, y0, Pair(Combat(16), Combat(18)), 0, 1, 14, kBlack, false);
  TextOutRightAligned(192, y0 + 16, Pair(Combat(22), Combat(20)), 0, 1, 14, kBlack, false);
  TextOutRightAligned(192, y0 + 32, Num(Combat(32)), 0, 1, 14, kBlack, false);
  TextOutRightAligned(192, y0 + 48, Num(Combat(38)), 0, 1, 14, kBlack, false);
  TextOutRightAligned(273, y0, Pair(Combat(24), Combat(26)), 0, 1, 14, kBlack, false);
  TextOutRightAligned(273, y0 + 16, Pair(Combat(28), Combat(30)), 0, 1, 14, kBlack, false);
  TextOutRightAligned(273, y0 + 32, Pair(Combat(34), Combat(36)), 0, 1, 14, kBlack, false);
  TextOutRightAligned(273, y0 + 48, Num(AspdFigure(Combat(40))), 0, 1, 14, kBlack, false);
  TextOutRightAligned(273, y0 + 64, Num(FreePoints()), 0, 1, 14, kBlack, false);
  if (!g_guildData.m_guildName.empty())
    TextOutRightAligned(273, y0 + 80, g_guildData.m_guildName, 0, 0, 12, kBlack, false);
}

void UIStatusWnd::Refresh() {
  if (m_state != 0) return;
  for (int i = 0; i < 6; ++i) {
    UIBitmapButton* arrow = m_arrows[static_cast<size_t>(i)];
    if (!arrow) continue;
    const int32_t cost = StatCost(i);
    const bool affordable = cost != 0 && FreePoints() >= cost;
    arrow->Move(affordable ? kArrowX : kArrowX - kHiddenShift, arrow->m_y);
  }
  Invalidate();
}

void UIStatusWnd::Raise(int stat) {
  if (FreePoints() < StatCost(stat)) return;
  SendGameModeRequest(kReqRaiseStatus, kFirstStatusId + stat, 1);
  Refresh();
}

bool UIStatusWnd::HoverCellAt(int x, int y, int* msgId, int* balloonX, int* balloonY) {
  for (const HoverCell& cell : kHoverCells) {
    if (x < cell.ax - 16 || x > cell.ax + 11 || y < cell.ay + 6 || y > cell.ay + 18) continue;
    *msgId = cell.msg;
    *balloonX = cell.ax - 16;
    *balloonY = cell.ay - 13;
    return true;
  }
  return false;
}

void UIStatusWnd::OnLBtnDown(int x, int y) {
  if (y < kAreaTop) UIFrameWnd::OnLBtnDown(x, y);
}

void UIStatusWnd::OnLBtnDblClk(int x, int y) {
  if (y <= kAreaTop - 1) SendMsg(this, kMsgButtonClick, kMinimizeButtonId);
}

void UIStatusWnd::OnMouseHover(int x, int y) {
  if (m_state != 0) return;
  int msg = 0, bx = 0, by = 0;
  if (!HoverCellAt(x, y, &msg, &bx, &by)) return;
  LocalToScreen(&bx, &by);
  if (CMode* mode = GetCurrentUIMode()) mode->ShowBalloonText(GetMsgStr(msg), bx, by, 0xFFFFFFFF, 1);
}

intptr_t UIStatusWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a >= kFirstArrowId && a < kFirstArrowId + 6) {
        Raise(static_cast<int>(a) - kFirstArrowId);
        return 0;
      }
      if (a == kMinimizeButtonId) {
        ToggleFold(*this, m_fullHeight);
        return 0;
      }
      if (a == kCloseButtonId) {
        WindowMgr().DeleteWindow(kWndStatus);
        return 0;
      }
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kMsgStatusChanged:
      Refresh();
      return 0;
    case kMsgLayoutRecord: {
      m_record = dynamic_cast<FoldingLayoutRecord*>(reinterpret_cast<UILayoutRecord*>(a));
      if (!m_record) return 0;
      m_record->Validate(WindowMgr().GetScreenWidth(), WindowMgr().GetScreenHeight());
      if (m_record->rect.h != m_record->fullHeight) ToggleFold(*this, m_fullHeight);
      Refresh();
      Move(m_record->rect.x, m_record->rect.y);
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIStatusWnd::StoreInfo() {
  if (!m_record) return;
  m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  m_record->fullHeight = m_fullHeight;
}

void RegisterStatusWindow(UIWindowMgr& mgr) {
  UIWindowClass status;
  status.construct = [] { return std::make_unique<UIStatusWnd>(); };
  status.width = UIStatusWnd::kWidth;
  status.height = UIStatusWnd::kHeight;
  status.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(185);
    *y = ScaleToScreenHeight(300);
  };
  status.layout = mgr.AddLayoutRecord(
      std::make_unique<FoldingLayoutRecord>("STATUSWNDINFO", UIStatusWnd::kWidth, UIStatusWnd::kHeight));
  status.onOpen = [](UIWindowMgr& m, UIWindow&) { m.DeleteWindow(kWndNotifyLevelUp); };
  // The place and the fold are kept for the next opening.
  status.onClose = [](UIWindowMgr&, UIWindow& window) { window.StoreInfo(); };
  mgr.RegisterWindowClass(kWndStatus, std::move(status));
}
