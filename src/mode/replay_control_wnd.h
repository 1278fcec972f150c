#pragma once
// The playback control window (window 187): made by the game mode whenever a
// map is entered during playback. It shows the play clock against the
// recording's length and the play speed, and its buttons send the game
// mode's replay requests: play (275) and pause (276) in one place, the one
// that fits the player's state, slower (278), faster (279), stop (277) and
// close (280); stop and close first set the speed back to 1, close also
// closes the window. Window message 60 refreshes the texts (sent every
// frame while the replay plays), message 35 shows the stopped buttons (the
// recording reached its end). While the playback stands at its end, where
// play only stops again at once, a line under the buttons says that stop
// takes it back to the start. Main thread.

#include <string>

#include "ui/frame_wnd.h"

class UIBitmapButton;

class UIReplayControlWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 232;
  static constexpr int kHeight = 78;
  static constexpr int kButtonSize = 24;
  static constexpr int kButtonY = 32;
  // The buttons' left edges: slower, play or pause, faster, stop, close.
  static constexpr int kSlowerX = 8, kPlayX = 36, kFasterX = 64, kStopX = 102, kCloseX = 200;
  // The line of the end-of-playback notice.
  static constexpr int kNoticeY = 60;
  static constexpr const char* kEndNotice = "The end: press stop to play it again.";

  // Where the window opens: at the top, right of the screen's middle but left
  // of the enlarged minimap (145 pixels from the right edge, on top of
  // everything), whose frame would otherwise take the clicks meant for the
  // stop and close buttons.
  static constexpr int kTop = 8;
  static constexpr int LeftEdge(int screenWidth) { return screenWidth - 145 - 8 - kWidth; }

  UIReplayControlWnd();
  ~UIReplayControlWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The two texts as they are drawn.
  const std::string& GetTimeText() const { return m_timeText; }
  const std::string& GetSpeedText() const { return m_speedText; }
  // The end-of-playback notice while the playback stands at its end, else empty.
  const std::string& GetNoticeText() const { return m_noticeText; }
  bool ShowsPlayButton() const;

  // The file names of the buttons' pictures in the interface folder: stem +
  // "_0.bmp" (normal), "_1.bmp" (under the mouse), "_2.bmp" (pressed).
  static const char* ButtonStem(int controlId);

 private:
  void ShowPlaying(bool playing);
  // True when a text changed.
  bool UpdateTexts();

  UIBitmapButton* m_play = nullptr;   // child
  UIBitmapButton* m_pause = nullptr;  // child
  std::string m_timeText;
  std::string m_speedText;
  std::string m_noticeText;
};
