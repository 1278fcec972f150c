#pragma once
// The opening movie, played once per installation over the whole window
// before the login screen, with its own message loop. The window procedure
// hands it keys (OnKeyDown) and focus changes (Pause) while it plays.
// Main thread only.

class IVideoFrameSink;

class COpeningVideo {
 public:
  // Set once at start-up; neither is owned. sink null: pictures go to a
  // buffer nobody shows. pumpMessages null: no window messages are run.
  static void SetHost(IVideoFrameSink* sink, void (*pumpMessages)());
  static bool HasFrameSink();
  static bool HasMessagePump();

  // With onlyFirstTime 1 nothing plays when the program key's "BINKMODE" is
  // 1. Otherwise "openning.bik" plays until its end, a key or quit, and then
  // "BINKMODE" = 1 is recorded. A missing or unreadable movie returns at once.
  static void Play(int onlyFirstTime);
  // 0 when the movie is playing and took the key (it stops), else 1.
  static int OnKeyDown(int virtualKey);
  // Holds or resumes the movie, pictures and sound; nothing when none plays.
  static void Pause(bool pause);
  // The playing flag the window procedure checks before Pause.
  static bool IsPlaying();
};
