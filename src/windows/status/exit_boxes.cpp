#include "windows/status/exit_boxes.h"

#include <string>

#include "ui/controls/bitmap_button.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kBackToSelect = 197;
constexpr int kLeave = 198;
constexpr int kRestartBack = 229;
constexpr int kRestartLeave = 228;
constexpr int kCancel = 162;

void Close(int windowId) { DeleteWnd(windowId); }

void DrawBoxFace(UIWindow& wnd) { DrawUiBitmap(wnd, 0, 0, UiPath("win_msgbox.bmp"), false); }

}  // namespace

UIBitmapButton* MakeStemButton(UIWindow& wnd, int id, int x, int y, const char* normal, const char* over,
                               const char* pressed) {
  return MakeBitmapButton(wnd, id, x, y, UiPath(std::string(normal) + ".bmp"), UiPath(std::string(over) + ".bmp"),
                          UiPath(std::string(pressed) + ".bmp"));
}

// --- Quit box ---

UIQuitWnd::UIQuitWnd() { m_id = kWndQuit; }
UIQuitWnd::~UIQuitWnd() = default;

void UIQuitWnd::OnCreate(int width, int height) {
  MakeStemButton(*this, kBackToSelect, 29, 30, "esc_01a", "esc_01b", "esc_01c");
  MakeStemButton(*this, kLeave, 29, 61, "esc_03a", "esc_03b", "esc_03c");
  MakeStemButton(*this, kCancel, 29, 96, "esc_02a", "esc_02b", "esc_02c");
  m_defPushId = kLeave;
}

void UIQuitWnd::OnDraw() { DrawBoxFace(*this); }

intptr_t UIQuitWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  switch (a) {
    case kBackToSelect:
      SendGameModeRequest(kReqRestart, 1);
      Close(kWndQuit);
      break;
    case kLeave:
      SendGameModeRequest(kReqLeaveGame);
      Close(kWndQuit);
      break;
    case kCancel:
      Close(kWndQuit);
      break;
    default:
      break;
  }
  return 0;
}

// --- Restart box ---

UIRestartWnd::UIRestartWnd() { m_id = kWndRestart; }
UIRestartWnd::~UIRestartWnd() = default;

void UIRestartWnd::OnCreate(int width, int height) {
  MakeStemButton(*this, kBackToSelect, 29, 22, "esc_04a", "esc_04b", "esc_04c");
  MakeStemButton(*this, kRestartBack, 29, 45, "esc_01a", "esc_01b", "esc_01c");
  MakeStemButton(*this, kRestartLeave, 29, 68, "esc_03a", "esc_03b", "esc_03c");
  MakeStemButton(*this, kCancel, 29, 96, "esc_02a", "esc_02b", "esc_02c");
  m_defPushId = kRestartBack;
}

void UIRestartWnd::OnDraw() { DrawBoxFace(*this); }

intptr_t UIRestartWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  HandleReturnChoice(kWndRestart, static_cast<int>(a));
  return 0;
}

bool HandleReturnChoice(int windowId, int controlId) {
  switch (controlId) {
    case kBackToSelect:
      SendGameModeRequest(kReqRestart, 0);
      Close(windowId);
      return true;
    case kRestartBack:
      SendGameModeRequest(kReqRestart, 1);
      Close(windowId);
      Close(kWndRoulette);
      return true;
    case kRestartLeave:
      Close(windowId);
      SendGameModeRequest(kReqLeaveGame);
      return true;
    case kCancel:
      Close(windowId);
      return true;
    default:
      return false;
  }
}
