#include "mode/replay_control_wnd.h"

#include <iterator>
#include <string>

#include "app/mode.h"
#include "app/schedule_host.h"
#include "net/replay_mgr.h"
#include "session/session_queries.h"
#include "session/shortcut_records.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kMsgPlayTime = 1955;            // the play clock's h, m, s, then the recording's
constexpr uint32_t kBackColour = 0x00E8D8C8;  // GDI order
constexpr uint32_t kEdgeColour = 0x00905838;
constexpr uint32_t kTextColour = 0x00000000;
constexpr int kTextFace = 0, kTextHeight = 12;

struct ButtonFace {
  int id;
  const char* stem;
};
constexpr ButtonFace kButtons[] = {
    {kReplayCtrlPlay, "replay_play"},     {kReplayCtrlPause, "replay_pause"}, {kReplayCtrlSlower, "replay_slower"},
    {kReplayCtrlFaster, "replay_faster"}, {kReplayCtrlStop, "replay_stop"},   {kReplayCtrlClose, "replay_close"},
};

// The speeds by the player's speed index (0: a speed outside the steps).
constexpr const char* kSpeedTexts[] = {"x1", "x0.25", "x0.5", "x1", "x2", "x4", "x8", "x16"};

std::string PictureName(const char* stem, int state) {
  return UiPath(std::string("replay_interface\\") + stem + "_" + std::to_string(state) + ".bmp");
}

void SendRequest(int code) {
  if (CMode* mode = GetCurrentUIMode()) mode->SendMsg(code);
}

// A button's tooltip: the key text of its entry in the hot-key table's
// window-key tab, the key that presses it.
std::string HotKeyText(int controlId) {
  if (controlId == kReplayCtrlPause) controlId = kReplayCtrlPlay;
  for (const ReplayControlHotKey& key : kReplayControlHotKeys)
    if (key.controlId == controlId) return SessionQueries().GetHotKey(kReplayHotKeyTab, key.hotKeyEntry).text1;
  return {};
}

}  // namespace

UIReplayControlWnd::UIReplayControlWnd() { m_id = kWndReplayControl; }
UIReplayControlWnd::~UIReplayControlWnd() = default;

const char* UIReplayControlWnd::ButtonStem(int controlId) {
  for (const ButtonFace& face : kButtons)
    if (face.id == controlId) return face.stem;
  return nullptr;
}

void UIReplayControlWnd::OnCreate(int, int) {
  auto make = [this](int id, int x) {
    const char* stem = ButtonStem(id);
    UIBitmapButton* button =
        MakeBitmapButton(*this, id, x, kButtonY, PictureName(stem, 0), PictureName(stem, 1), PictureName(stem, 2));
    if (button) button->SetToolTip(HotKeyText(id).c_str());
    return button;
  };
  make(kReplayCtrlSlower, kSlowerX);
  m_play = make(kReplayCtrlPlay, kPlayX);
  m_pause = make(kReplayCtrlPause, kPlayX);
  make(kReplayCtrlFaster, kFasterX);
  make(kReplayCtrlStop, kStopX);
  make(kReplayCtrlClose, kCloseX);
  CReplayMgr* replay = CReplayMgr::GetInstance();
  ShowPlaying(replay && replay->GetState() == CReplayMgr::kPlaying);
  UpdateTexts();
}

bool UIReplayControlWnd::ShowsPlayButton() const { return m_play && m_play->m_show; }

void UIReplayControlWnd::ShowPlaying(bool playing) {
  if (m_play) m_play->SetShow(!playing);
  if (m_pause) m_pause->SetShow(playing);
  Invalidate();
}

bool UIReplayControlWnd::UpdateTexts() {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  const uint32_t clockMs = replay && replay->GetPlayClock() > 0 ? static_cast<uint32_t>(replay->GetPlayClock()) : 0;
  const int clock = static_cast<int>(clockMs / 1000);
  // The recording's length comes packed: hours in the low word, then minutes, then seconds.
  const uint32_t total = replay ? replay->GetTotalTime() : 0;
  const int hours = static_cast<int>(total & 0xFFFF), minutes = static_cast<int>((total >> 16) & 0xFF),
            seconds = static_cast<int>(total >> 24);
  // The format comes from the message table: integers only, never more than given.
  std::string time =
      FormatIntMessage(GetMsgStr(kMsgPlayTime), {clock / 3600, clock / 60 % 60, clock % 60, hours, minutes, seconds})
          .value_or("");
  const int index = replay ? replay->GetSpeedIndex() : 0;
  std::string speed = kSpeedTexts[index >= 0 && index < static_cast<int>(std::size(kSpeedTexts)) ? index : 0];
  std::string notice = replay && replay->IsAtEnd() ? kEndNotice : "";
  if (time == m_timeText && speed == m_speedText && notice == m_noticeText) return false;
  m_timeText = std::move(time);
  m_speedText = std::move(speed);
  m_noticeText = std::move(notice);
  return true;
}

void UIReplayControlWnd::OnDraw() {
  ClearDC(kBackColour);
  DrawBox(0, 0, m_w, m_h, kEdgeColour);
  TextOut(10, 9, m_timeText, 0, kTextFace, kTextHeight, kTextColour, false);
  TextOutRightAligned(m_w - 10, 9, m_speedText, 0, kTextFace, kTextHeight, kTextColour, false);
  // The end is no error: its line is in the window's own ink, as the clock is.
  if (!m_noticeText.empty()) TextOut(10, kNoticeY, m_noticeText, 0, kTextFace, kTextHeight, kTextColour, false);
}

intptr_t UIReplayControlWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgRefresh:
      if (UpdateTexts()) Invalidate();
      return 0;
    case kMsgReplayEnded:
      ShowPlaying(false);
      UpdateTexts();
      Invalidate();
      return 0;
    case kMsgButtonClick: {
      CReplayMgr* replay = CReplayMgr::GetInstance();
      switch (a) {
        case kReplayCtrlPlay:
        case kReplayCtrlPause:
          SendRequest(a == kReplayCtrlPlay ? kReqReplayPlay : kReqReplayPause);
          ShowPlaying(replay && replay->GetState() == CReplayMgr::kPlaying);
          break;
        case kReplayCtrlSlower:
        case kReplayCtrlFaster:
          SendRequest(a == kReplayCtrlSlower ? kReqReplaySlower : kReqReplayFaster);
          break;
        case kReplayCtrlStop:
          if (replay) replay->SetSpeed(1.0f);
          SendRequest(kReqReplayToStart);
          break;
        case kReplayCtrlClose:
          DeleteWnd(kWndReplayControl);
          if (replay) replay->SetSpeed(1.0f);
          SendRequest(kReqReplayToList);
          return 0;
        default:
          return 0;
      }
      if (UpdateTexts()) Invalidate();
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
