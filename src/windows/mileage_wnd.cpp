#include "windows/mileage_wnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/chat_colour.h"
#include "app/mode.h"
#include "platform/clock.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/menu_icon_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kIconSize = 43;
constexpr int kFallbackWidth = 150, kFallbackHeight = 70;
constexpr const char* kServiceName = "AMBERLODGE";
constexpr size_t kServiceField = 24;

std::string MileageBackground(int index) { return BasicInterfacePath("mileage_bg" + std::to_string(index) + ".bmp"); }

UIBitmapButton* MakeIconButton(UIWindow& parent, const std::string& picture) {
  auto* button = new UIBitmapButton();
  for (int state = 0; state < 3; ++state) button->SetBitmapName(picture.c_str(), state);
  button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
  button->Move(0, 0);
  button->m_id = UIOpenMailBoxWnd::kIconButton;
  parent.AddChild(button);
  return button;
}

}  // namespace

CMileageState& MileageState() {
  static CMileageState state;
  return state;
}

// --- Mileage ----------------------------------------------------------------------

UIMileageWnd::UIMileageWnd() { m_id = kWndMileage; }
UIMileageWnd::~UIMileageWnd() = default;

void UIMileageWnd::OnCreate(int, int) { m_toolTip = MsgWithNumber(2619, kPointLimit); }

std::string UIMileageWnd::TimeText() const {
  if (m_points >= kPointLimit) return "-- : --";
  char text[32];
  std::snprintf(text, sizeof text, "%02d : %02d", m_remaining / 60, m_remaining % 60);
  return text;
}

intptr_t UIMileageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgFeatureValues) return UIWindow::SendMsg(sender, message, a, b, c, d);
  CMileageState& options = MileageState();
  options.active = a != 0 ? 1 : 0;
  SetShow(a != 0);
  if (a != 0) {
    m_points = static_cast<int>(b);
    m_background = static_cast<int>(d);
    options.points = m_points;
    options.background = m_background;
    options.elapsedSeconds = static_cast<int>(c);
    // The countdown stays within the hour whatever the elapsed time says
    // (a negative one would otherwise run past an hour).
    m_remaining = static_cast<int>(std::clamp<int64_t>(int64_t{kFullHour} - static_cast<int64_t>(c), 0, kFullHour));
    m_lastTick = plat::GetTickMs();
    SetShow(options.showMileageWnd != 0);
  }
  Invalidate();
  return 0;
}

void UIMileageWnd::OnProcess() {
  if (!m_show || m_points >= kPointLimit || m_remaining <= 0) return;
  const uint32_t now = plat::GetTickMs();
  const uint32_t ms = now - m_lastTick;
  if (ms < 1000) return;
  m_remaining = std::max(0, m_remaining - static_cast<int>(ms / 1000));
  m_lastTick = now - ms % 1000;
  MileageState().elapsedSeconds = kFullHour - m_remaining;
  Invalidate();
}

void UIMileageWnd::OnDraw() {
  ClearDC(0x00FF00FF);
  DrawUiBitmap(*this, 0, 0, MileageBackground(m_background), true);
  const std::string time = TimeText();
  const int timeWidth = GetTextWidth(time, 0, 0, 12, false);
  TextOutWithOutline((m_w - timeWidth) >> 1, 15, time, 0, 0xFFFFFF, 0, 0, 12, false);
  const std::string points = std::to_string(m_points);
  const int pointsWidth = GetTextWidth(points, 0, 0, 12, false);
  TextOutWithOutline(m_w - pointsWidth - 9, m_h - 16, points, 0, 0xFFFFFF, 0, 0, 12, false);
}

void UIMileageWnd::OnMouseHover(int, int) {
  if (m_toolTip.empty()) return;
  int x = 10, y = -20;
  LocalToScreen(&x, &y);
  if (CMode* mode = GetCurrentUIMode()) mode->ShowBalloonText(m_toolTip, x, y, 0xFFFFFFFF, 0);
}

void UIMileageWnd::OnLBtnUp(int, int) {
  std::vector<uint8_t> packet(2 + kServiceField, 0);
  packet[0] = static_cast<uint8_t>(kRequest & 0xFF);
  packet[1] = static_cast<uint8_t>(kRequest >> 8);
  std::copy_n(kServiceName, std::char_traits<char>::length(kServiceName), packet.begin() + 2);
  SendWindowPacket(packet);
}

// --- New-mail icon ----------------------------------------------------------------

UIOpenMailBoxWnd::UIOpenMailBoxWnd() { m_id = kWndOpenMailBox; }
UIOpenMailBoxWnd::~UIOpenMailBoxWnd() = default;

void UIOpenMailBoxWnd::OnCreate(int, int) {
  MakeIconButton(*this, UiPath("basic_interface\\tqdexsystem\\renewal\\icon_noti_gotmail.bmp"));
}

intptr_t UIOpenMailBoxWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kIconButton) {
    UIWindowMgr& mgr = WindowMgr();
    if (mgr.GetWindow(kWndRefining)) {
      ShowChatLine(GetMsgStr(2992), kChatRed);
      return 0;
    }
    if (!mgr.DeleteWindow(kWndMailInbox)) mgr.MakeWindow(kWndMailInbox);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Roulette icon ----------------------------------------------------------------

UIOpenRoulletteWnd::UIOpenRoulletteWnd() { m_id = kWndOpenRoulette; }
UIOpenRoulletteWnd::~UIOpenRoulletteWnd() = default;

void UIOpenRoulletteWnd::OnCreate(int, int) {
  MakeIconButton(*this, BasicInterfacePath("roullette\\RoulletteIcon.bmp"));
}

intptr_t UIOpenRoulletteWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick && a == kIconButton) {
    if (!WindowMgr().GetWindow(kWndRoulette))
      SendWindowPacket({static_cast<uint8_t>(kOpenRequest & 0xFF), static_cast<uint8_t>(kOpenRequest >> 8)});
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Registration -----------------------------------------------------------------

void RegisterMileageWindows(UIWindowMgr& mgr) {
  UIWindowClass mileage;
  mileage.construct = [] { return std::make_unique<UIMileageWnd>(); };
  mileage.size = [](int, int, int* w, int* h) {
    if (!UiBitmapSize(MileageBackground(1), w, h)) {
      *w = kFallbackWidth;
      *h = kFallbackHeight;
    }
  };
  mileage.place = [](int sw, int, int* x, int* y) {
    int w = 0, h = 0;
    if (!UiBitmapSize(MileageBackground(1), &w, &h)) {
      *x = sw - 480;
      *y = 12;
    } else if (WindowMgr().GetWindow(kWndCashCall)) {
      *x = sw - 292;
      *y = 11;
    } else {
      *x = sw - w - 340;
      *y = 12;
    }
  };
  mileage.onOpen = [](UIWindowMgr&, UIWindow& window) { window.SetShow(MileageState().showMileageWnd != 0); };
  mgr.RegisterWindowClass(kWndMileage, std::move(mileage));

  UIWindowClass mail;
  mail.construct = [] { return std::make_unique<UIOpenMailBoxWnd>(); };
  mail.width = mail.height = kIconSize;
  mail.place = [](int sw, int, int* x, int* y) {
    *x = sw - 234;
    *y = 16;
  };
  mgr.RegisterWindowClass(kWndOpenMailBox, std::move(mail));

  UIWindowClass roulette;
  roulette.construct = [] { return std::make_unique<UIOpenRoulletteWnd>(); };
  roulette.width = roulette.height = kIconSize;
  roulette.place = [](int sw, int, int* x, int* y) {
    *x = sw - 187;
    *y = 71;
  };
  roulette.onOpen = [](UIWindowMgr&, UIWindow& window) { window.SetShow(MileageState().showRouletteIcon != 0); };
  mgr.RegisterWindowClass(kWndOpenRoulette, std::move(roulette));
}

void OnMailInboxClosed(UIWindowMgr& mgr) {
  // Closing the inbox answers the new-mail notice: the icon goes, and so
  // does the mark on the menu icon bar.
  if (!mgr.GetWindow(kWndOpenMailBox)) return;
  mgr.DeleteWindow(kWndOpenMailBox);
  if (UIWindow* bar = mgr.GetWindow(kWndMenuIcon))
    bar->SendMsg(nullptr, kMsgButtonClick, UIMenuIconWnd::kMarkControl, kCtrlMenuIconMail, 0, 0);
}
