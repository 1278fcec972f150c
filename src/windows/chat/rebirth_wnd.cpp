#include "windows/chat/rebirth_wnd.h"

#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/exit_boxes.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {
constexpr int kReviveWithItem = 330;
constexpr int kBackToSelect = 229;
}  // namespace

UIRebirthWnd::UIRebirthWnd() { m_id = kWndRebirth; }
UIRebirthWnd::~UIRebirthWnd() = default;

void UIRebirthWnd::OnCreate(int width, int height) {
  MakeStemButton(*this, kReviveWithItem, 29, 22, "esc_05a", "esc_05b", "esc_05c");
  MakeStemButton(*this, 197, 29, 45, "esc_04a", "esc_04b", "esc_04c");
  MakeStemButton(*this, kBackToSelect, 29, 68, "esc_01a", "esc_01b", "esc_01c");
  MakeStemButton(*this, 228, 29, 91, "esc_03a", "esc_03b", "esc_03c");
  MakeStemButton(*this, 162, 29, 119, "esc_02a", "esc_02b", "esc_02c");
  m_defPushId = kBackToSelect;
}

void UIRebirthWnd::OnDraw() { DrawUiBitmap(*this, 0, 0, UiPath("win_msgbox1.bmp"), false); }

intptr_t UIRebirthWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  if (a == kReviveWithItem) {
    SendGameModeRequest(kReqReviveWithItem);
    DeleteWnd(kWndRebirth);
    return 0;
  }
  HandleReturnChoice(kWndRebirth, static_cast<int>(a));
  return 0;
}
