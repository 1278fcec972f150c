#pragma once
// UIReplayRECControlWnd (window 198): the recording control. It shows the
// time recorded so far ("%03d:%02d:%02d", refreshed at most every 200 ms by
// the frame's message 116), the name the recording is to get, ten check
// boxes for the replay option bytes 0 to 9 and two for the file list's
// flags (take the typed name; refuse a name that exists), and Start (game
// mode request 273, after the name check) and Stop (274). The option boxes
// follow the master and all-on rules: checking "All" (byte 9) checks bytes
// 0 to 8, clearing "Windows" (byte 0) clears bytes 1 to 9, checking any of
// bytes 1 to 8 checks byte 0 and clearing one of them clears byte 9. While a
// recording runs the boxes and the name are locked.
//
// A map change suspends the recording: message 87 stores the window's place
// in the replay manager before the window goes; at the new map the window is
// made again and message 123 puts it back there. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIWindowMgr;

class UIReplayRECControlWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 264;
  static constexpr int kHeight = 186;
  static constexpr int kOptionBoxes = 10;
  static constexpr int kFlagBoxes = 2;
  static constexpr uint32_t kRefreshMs = 200;
  // Control ids: the option boxes are kFirstOptionId + byte, the flags follow.
  static constexpr int kStartId = 161;
  static constexpr int kStopId = 162;
  static constexpr int kFirstOptionId = 600;
  static constexpr int kTypedNameId = kFirstOptionId + kOptionBoxes;
  static constexpr int kRefuseExistingId = kTypedNameId + 1;
  // Places, in the window.
  static constexpr int kNameX = 52, kNameY = 42, kNameW = 150;
  static constexpr int kOptionsY = 66, kColumnW = 84, kRowH = 16;
  static constexpr int kFlagsY = kOptionsY + 4 * kRowH + 4;
  static constexpr int kBarY = kHeight - 21;
  static constexpr int kStartX = 8, kStopX = 60, kButtonY = kBarY + 2;

  UIReplayRECControlWnd();
  ~UIReplayRECControlWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The elapsed time as drawn, and the state line under it.
  const std::string& GetTimeText() const { return m_timeText; }
  std::string GetStateText() const;
  // The first ten option bytes as the boxes show them.
  std::array<uint8_t, kOptionBoxes> GetOptionBytes() const;
  static const char* OptionLabel(int byte);

  UIEditCtrl* m_nameEdit = nullptr;  // children
  std::array<UICheckBox*, kOptionBoxes> m_options{};
  UICheckBox* m_typedName = nullptr;
  UICheckBox* m_refuseExisting = nullptr;
  UIBitmapButton* m_startButton = nullptr;
  UIBitmapButton* m_stopButton = nullptr;

 private:
  void TakeOptionClick(int byte, int state);
  void SetBox(UICheckBox* box, int state);
  void Start();
  void Stop();
  // Locks the settings while recording; true when anything changed.
  void ShowState();
  // Recomputes the time text; true when it changed.
  bool UpdateTime();

  std::string m_timeText = "000:00:00";
  uint32_t m_lastRefresh = 0;
  bool m_refreshed = false;
  bool m_suspended = false;  // between message 87 and the window's end
};

// Registers window 198 with the window manager.
void RegisterReplayRecControlWindow(UIWindowMgr& mgr);
