#include "windows/party/friend_option_wnd.h"

#include <algorithm>
#include <memory>

#include "session/session_option_switches.h"
#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FF;
constexpr uint32_t kLine = 0xC0C0C0;
constexpr int kTxtTitle = 355;
// The boxes' labels and rows.
constexpr int kLabels[3] = {361, 359, 362};
constexpr int kRows[3] = {21, 37, 53};

int32_t* Option(int box) {
  switch (box) {
    case 0:
      return &SessionOptions().m_isShowWhisperWnd;
    case 1:
      return &SessionOptions().m_isShowWhisperWnd_Friend;
    case 2:
      return &SessionOptions().m_isPlayWhisperOpenSound;
    default:
      return nullptr;
  }
}

}  // namespace

UIFriendOptionWnd::UIFriendOptionWnd() { m_id = kWndFriendOption; }

void UIFriendOptionWnd::OnCreate(int width, int height) {
  (void)height;
  for (int i = 0; i < 3; ++i) {
    const char* label = GetMsgStr(kLabels[i]);
    const int w = std::min(GetTextWidth(label, 0, 0, 12, false) + 12, width - 15);
    const int32_t* option = Option(i);
    m_boxes[static_cast<size_t>(i)] =
        MakeCheckBox(*this, kCheckBoxId, w, 12, label, 6, kRows[i], option && *option ? 1 : 0, nullptr);
  }
  MakeCloseButton(*this, "Alt+I", width);
}

void UIFriendOptionWnd::OnDraw() {
  ClearDC(kColourKey);
  DrawTitleBar(*this, false, GetMsgStr(kTxtTitle), m_w);
  DrawBodyBackground(*this, 17, m_w, "");
  const int barHeight = DrawButtonBar(*this, 0, m_w, 1);
  FillRect(0, m_h - barHeight - 1, m_w, 1, kLine);
}

void UIFriendOptionWnd::StoreInfo() {
  if (m_info) m_info->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

intptr_t UIFriendOptionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCloseButtonId) {
        WindowMgr().DeleteWindow(kWndFriendOption);
        return 0;
      }
      if (a == kCheckBoxId) {
        for (size_t i = 0; i < m_boxes.size(); ++i) {
          if (sender != m_boxes[i]) continue;
          if (int32_t* option = Option(static_cast<int>(i))) *option = b != 0 ? 1 : 0;
        }
        return 0;
      }
      break;
    case kMsgLayoutRecord: {
      m_info = reinterpret_cast<UILayoutRecord*>(a);
      if (!m_info) return 0;
      m_info->Validate(WindowMgr().GetScreenWidth(), WindowMgr().GetScreenHeight());
      Move(m_info->rect.x, m_info->rect.y);
      return 0;
    }
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void RegisterFriendOptionWindow(UIWindowMgr& mgr) {
  UILayoutRecord* info = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(
      "FRIENDOPTIONWNDINFO", WindowLayoutRecord{200, 120, UIFriendOptionWnd::kWidth, UIFriendOptionWnd::kHeight},
      true));
  UIWindowClass options;
  options.construct = [] { return std::make_unique<UIFriendOptionWnd>(); };
  options.width = UIFriendOptionWnd::kWidth;
  options.height = UIFriendOptionWnd::kHeight;
  options.layout = info;
  mgr.RegisterWindowClass(kWndFriendOption, std::move(options));
}
