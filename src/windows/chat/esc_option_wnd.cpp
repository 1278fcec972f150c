#include "windows/chat/esc_option_wnd.h"

#include <string>

#include "session/session_ids.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/exit_boxes.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kParked = -100;
constexpr int kButtonX = 29;
constexpr int kRevivalStatusIcon = 580;
constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)
// Items that revive on the spot, looked up in this order.
constexpr int kRevivalItems[] = {7621, 6833, 6316, 6293, 25310};

struct ButtonSpec {
  const char* stem;
  int id;
};
// In field order; the index is the button number of the layouts.
constexpr ButtonSpec kButtons[7] = {{"esc_01", 348}, {"esc_001", 435}, {"esc_08", 347}, {"esc_09", 228},
                                    {"esc_02", 162}, {"esc_05", 330},  {"esc_10", 349}};
enum : int {
  kToSelect = 348,
  kGraphics = 435,
  kHotKeys = 347,
  kQuit = 228,
  kClose = 162,
  kItemRevive = 330,
  kSaveRevive = 349
};

bool HasRevivalItem() {
  for (const int id : kRevivalItems) {
    if (SessionInventory().GetInventoryItemById(id, false).m_count > 0) return true;
  }
  return false;
}

void Close(int windowId) { DeleteWnd(windowId); }

}  // namespace

UIEscOptionWnd::UIEscOptionWnd() : m_mode(ChooseMode()) { m_id = kWndEscOption; }
UIEscOptionWnd::~UIEscOptionWnd() = default;

UIEscOptionWnd::Mode UIEscOptionWnd::ChooseMode() {
  const UIWindowsHost& host = GetUIWindowsHost();
  if (!IsPlayerDead()) return kAlive;
  const bool mapAllows = !host.mapAllowsItemRevival || host.mapAllowsItemRevival();
  const bool revivalStatus = host.hasStatusIcon && host.hasStatusIcon(kRevivalStatusIcon);
  return (mapAllows && HasRevivalItem()) || revivalStatus ? kDeadWithItemRevival : kDead;
}

void UIEscOptionWnd::OnCreate(int width, int height) {
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const std::string stem = kButtons[i].stem;
    m_buttons[i] = MakeBitmapButton(*this, kButtons[i].id, kParked, kParked, UiPath(stem + "a.bmp"),
                                    UiPath(stem + "b.bmp"), UiPath(stem + "c.bmp"));
  }
  Layout();
}

void UIEscOptionWnd::Layout() {
  for (UIBitmapButton* button : m_buttons) button->Move(kParked, kParked);
  const int t = m_titleHeight;
  const auto column = [this, t](std::initializer_list<int> buttons) {
    int y = t + 5;
    for (const int index : buttons) {
      m_buttons[static_cast<size_t>(index)]->Move(kButtonX, y);
      y += 23;
    }
  };
  switch (m_mode) {
    case kAlive:
      Resize(m_w, t + 122);
      column({0, 1, 2, 3, 4});
      break;
    case kDead:
      Resize(m_w, t + 53);
      column({6, 4});
      break;
    case kDeadWithItemRevival:
      Resize(m_w, t + 76);
      column({5, 6, 4});
      break;
  }
}

void UIEscOptionWnd::OnDraw() {
  const int charId = SessionStatus().m_charStatus.charId;
  const std::string title = std::string(GetMsgStr(1483)) + " (" + CSessionIds::MakeCharCodeText(charId) + ")";
  m_titleHeight = DrawTitleBar(*this, true, title.c_str(), 0);
  DrawBodyBackground(*this, m_titleHeight, 0, "");
}

intptr_t UIEscOptionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  switch (a) {
    case kToSelect:
      SendGameModeRequest(kReqRestart, 1);
      Close(kWndEscOption);
      Close(kWndSeekParty);
      Close(kWndRoulette);
      break;
    case kGraphics:
      ToggleWindow(kWndGraphicSetting);
      break;
    case kHotKeys:
      ToggleWindow(kWndHotKey);
      break;
    case kQuit:
    case kClose:
      HandleReturnChoice(kWndEscOption, static_cast<int>(a));
      break;
    case kItemRevive:
      SendGameModeRequest(kReqReviveWithItem);
      Close(kWndEscOption);
      break;
    case kSaveRevive:
      if (ShowWindowsMessageBox(GetMsgStr(1548), kMessageCaption, true, 280, 120) == kMsgBoxOk) {
        SendGameModeRequest(kReqRestart, 0);
        Close(kWndEscOption);
      }
      break;
    default:
      break;
  }
  return 0;
}
