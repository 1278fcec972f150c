#include "windows/system/replay_rec_control_wnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "net/replay_file.h"
#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMasterByte = 0, kAllByte = 9;
constexpr int kNameBytes = 60;
constexpr uint32_t kTextColour = 0x000000;
constexpr uint32_t kRecordingColour = 0x0000C0;  // GDI order: red
constexpr const char* kTitle = "Replay recording";
constexpr const char* kBadName = "A replay name cannot hold / \\ : or control characters.";
const char* const kPlainAb[3] = {".bmp", "_a.bmp", "_b.bmp"};

// What each option byte governs during playback (bytes without a reader
// keep their number).
constexpr const char* kOptionLabels[UIReplayRECControlWnd::kOptionBoxes] = {
    "Windows", "Option 1", "Items", "Option 3", "Option 4", "Friends", "Chat", "Shortcuts", "Option 8", "All"};

UIBitmapButton* MakeLabelledButton(UIWindow& wnd, int id, int x, int y, const std::string& stem) {
  return MakeBitmapButton(wnd, id, x, y, UiPath(stem + kPlainAb[0]), UiPath(stem + kPlainAb[1]),
                          UiPath(stem + kPlainAb[2]));
}

bool Recording(const CReplayMgr* replay) {
  return replay && (replay->GetState() == CReplayMgr::kRecording || replay->GetState() == CReplayMgr::kRecordSuspended);
}

}  // namespace

UIReplayRECControlWnd::UIReplayRECControlWnd() { m_id = kWndReplayRecControl; }
UIReplayRECControlWnd::~UIReplayRECControlWnd() = default;

const char* UIReplayRECControlWnd::OptionLabel(int byte) {
  return byte >= 0 && byte < kOptionBoxes ? kOptionLabels[byte] : "";
}

void UIReplayRECControlWnd::OnCreate(int, int) {
  MakeCloseButton(*this, nullptr, 0);
  m_nameEdit = new UIEditCtrl();
  m_nameEdit->Create(kNameW, 16);
  m_nameEdit->Move(kNameX, kNameY);
  m_nameEdit->SetMaxLength(kNameBytes);
  m_nameEdit->SetBackColor(255, 255, 255);
  AddChild(m_nameEdit);

  // The boxes start from the options the replay manager holds.
  const CReplayMgr* replay = CReplayMgr::GetInstance();
  for (int byte = 0; byte < kOptionBoxes; ++byte) {
    const int state = !replay || replay->GetInfo().options[static_cast<size_t>(byte)] != 0 ? 1 : 0;
    const int x = 8 + byte % 3 * kColumnW, y = kOptionsY + byte / 3 * kRowH;
    m_options[static_cast<size_t>(byte)] =
        MakeCheckBox(*this, kFirstOptionId + byte, kColumnW - 4, 12, kOptionLabels[byte], x, y, state, nullptr);
  }
  const CReplayFileList* files = CReplayFileList::GetInstance();
  m_typedName = MakeCheckBox(*this, kTypedNameId, 120, 12, "Use the name", 8, kFlagsY,
                             files && files->GetTypedNameFlag() ? 1 : 0, nullptr);
  m_refuseExisting = MakeCheckBox(*this, kRefuseExistingId, 120, 12, "Keep old files", 8 + 130, kFlagsY,
                                  files && files->GetRefuseExisting() ? 1 : 0, nullptr);
  m_startButton = MakeLabelledButton(*this, kStartId, kStartX, kButtonY, "replay_interface\\btn_rec_start");
  m_stopButton = MakeLabelledButton(*this, kStopId, kStopX, kButtonY, "replay_interface\\btn_rec_stop");
  ShowState();
  UpdateTime();
}

std::string UIReplayRECControlWnd::GetStateText() const {
  const CReplayMgr* replay = CReplayMgr::GetInstance();
  if (m_suspended || (replay && replay->GetState() == CReplayMgr::kRecordSuspended)) return "Paused";
  return Recording(replay) ? "Recording" : "Stopped";
}

std::array<uint8_t, UIReplayRECControlWnd::kOptionBoxes> UIReplayRECControlWnd::GetOptionBytes() const {
  std::array<uint8_t, kOptionBoxes> bytes{};
  for (int byte = 0; byte < kOptionBoxes; ++byte) {
    const UICheckBox* box = m_options[static_cast<size_t>(byte)];
    bytes[static_cast<size_t>(byte)] = box && box->GetCheck() != 0 ? 1 : 0;
  }
  return bytes;
}

void UIReplayRECControlWnd::SetBox(UICheckBox* box, int state) {
  if (box && box->GetCheck() != state) box->SetCheckNoNotify(state);
}

void UIReplayRECControlWnd::TakeOptionClick(int byte, int state) {
  if (byte == kAllByte && state) {
    for (int b = 0; b < kAllByte; ++b) SetBox(m_options[static_cast<size_t>(b)], 1);
  } else if (byte == kMasterByte && !state) {
    for (int b = 1; b <= kAllByte; ++b) SetBox(m_options[static_cast<size_t>(b)], 0);
  } else if (byte > kMasterByte && byte < kAllByte) {
    SetBox(m_options[state ? kMasterByte : kAllByte], state ? 1 : 0);
  }
  // The manager keeps all thirty bytes; the boxes own the first ten.
  if (CReplayMgr* replay = CReplayMgr::GetInstance()) {
    std::array<uint8_t, replay::kOptionCount> options = replay->GetInfo().options;
    const std::array<uint8_t, kOptionBoxes> shown = GetOptionBytes();
    std::copy(shown.begin(), shown.end(), options.begin());
    replay->SetOptions(options.data(), static_cast<int>(options.size()));
  }
  Invalidate();
}

void UIReplayRECControlWnd::ShowState() {
  const bool locked = Recording(CReplayMgr::GetInstance());
  for (UICheckBox* box : m_options)
    if (box) box->m_disabled = locked ? 1 : 0;
  for (UICheckBox* box : {m_typedName, m_refuseExisting})
    if (box) box->m_disabled = locked ? 1 : 0;
  if (m_nameEdit) m_nameEdit->m_disabled = locked ? 1 : 0;
  Invalidate();
}

bool UIReplayRECControlWnd::UpdateTime() {
  const CReplayMgr* replay = CReplayMgr::GetInstance();
  uint32_t seconds = 0;
  if (Recording(replay)) seconds = (plat::GetTickMs() - replay->GetStartTime()) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%03d:%02d:%02d", static_cast<int>(std::min<uint32_t>(seconds / 3600, 999)),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  if (m_timeText == text) return false;
  m_timeText = text;
  return true;
}

void UIReplayRECControlWnd::Start() {
  CReplayMgr* replay = CReplayMgr::GetInstance();
  CReplayFileList* files = CReplayFileList::GetInstance();
  if (!replay || !files || replay->GetState() != CReplayMgr::kIdle) return;
  if (files->GetTypedNameFlag()) {
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : "";
    if (!CReplayFileList::IsValidTypedName(name)) {
      ShowWindowsMessageBox(kBadName, kMessageBoxCaption, false, 280, 120);
      return;
    }
    files->SetTypedName(name);
  }
  SendGameModeRequest(kReqReplayStartRecording);
  m_suspended = false;
  ShowState();
  UpdateTime();
}

void UIReplayRECControlWnd::Stop() {
  const CReplayMgr* replay = CReplayMgr::GetInstance();
  if (!replay || replay->GetState() != CReplayMgr::kRecording) return;
  SendGameModeRequest(kReqReplayStopRecording);
  ShowState();
  UpdateTime();
}

void UIReplayRECControlWnd::OnDraw() {
  DrawTitleBar(*this, false, kTitle, m_w);
  DrawBodyBackground(*this, 17, m_w, "");
  DrawButtonBar(*this, 0, m_w, 1);
  const std::string state = GetStateText();
  TextOut(8, 23, "Time", 0, 0, 12, kTextColour, false);
  TextOut(kNameX, 23, m_timeText, 0, 0, 12, kTextColour, true);
  TextOutRightAligned(m_w - 8, 23, state, 0, 0, 12, state == "Recording" ? kRecordingColour : kTextColour, false);
  TextOut(8, kNameY + 2, "Name", 0, 0, 12, kTextColour, false);
}

intptr_t UIReplayRECControlWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgReplayRecElapsed: {
      const uint32_t now = plat::GetTickMs();
      if (m_refreshed && now - m_lastRefresh < kRefreshMs) return 0;
      m_refreshed = true;
      m_lastRefresh = now;
      if (UpdateTime()) Invalidate();
      return 0;
    }
    case kMsgReplayRecPaused:
      if (CReplayMgr* replay = CReplayMgr::GetInstance()) {
        replay->m_recWndX = m_x;
        replay->m_recWndY = m_y;
      }
      m_suspended = true;
      Invalidate();
      return 0;
    case kMsgReplayRecStart:
      if (a != 0) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);  // a snapshot for another window
      if (const CReplayMgr* replay = CReplayMgr::GetInstance()) {
        UIWindowMgr& mgr = WindowMgr();
        const int x = std::clamp(replay->m_recWndX, 0, std::max(0, mgr.GetScreenWidth() - m_w));
        const int y = std::clamp(replay->m_recWndY, 0, std::max(0, mgr.GetScreenHeight() - m_h));
        Move(x, y);
      }
      m_suspended = false;
      ShowState();
      UpdateTime();
      return 0;
    case kMsgButtonClick:
      if (a >= kFirstOptionId && a < kFirstOptionId + kOptionBoxes) {
        TakeOptionClick(static_cast<int>(a - kFirstOptionId), static_cast<int>(b));
      } else if (a == kTypedNameId || a == kRefuseExistingId) {
        if (CReplayFileList* files = CReplayFileList::GetInstance()) {
          if (a == kTypedNameId)
            files->SetTypedNameFlag(b != 0);
          else
            files->SetRefuseExisting(b != 0);
        }
      } else if (a == kStartId) {
        Start();
      } else if (a == kStopId) {
        Stop();
      } else if (a == kCloseButtonId) {
        WindowMgr().DeleteWindow(kWndReplayRecControl);
      }
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void RegisterReplayRecControlWindow(UIWindowMgr& mgr) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<UIReplayRECControlWnd>(); };
  cls.width = UIReplayRECControlWnd::kWidth;
  cls.height = UIReplayRECControlWnd::kHeight;
  // Top right, clear of the basic information window and the minimap's corner.
  cls.place = [](int sw, int, int* x, int* y) {
    *x = std::max(0, sw - UIReplayRECControlWnd::kWidth - 8);
    *y = 160;
  };
  mgr.RegisterWindowClass(kWndReplayRecControl, std::move(cls));
}
