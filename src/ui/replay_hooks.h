#pragma once
// The window code's view of the replay: whether one is being recorded or
// played back, and where recorded window events go. The default sink talks to
// CReplayMgr; tests install their own. Main thread.

#include <cstdint>
#include <vector>

// The recording's option bytes that playback reads.
inline constexpr int kReplayBasicInfoOption = 0;  // the basic information window and its buttons; windows at all
inline constexpr int kReplayStorageOption = 2;    // storage and equipment item actions
inline constexpr int kReplayPartyOption = 5;      // the party window
inline constexpr int kReplayChatOption = 6;       // chat lines and the chat window
inline constexpr int kReplayShortcutOption = 7;   // the shortcut bar

class UIReplaySink {
 public:
  virtual ~UIReplaySink() = default;
  virtual bool IsRecording() = 0;  // the replay state is 2
  virtual bool IsPlaying() = 0;    // a replay is loaded for playback
  // Replay option byte n (0 when there is none).
  virtual uint8_t GetOption(int n) = 0;
  // Appends one pseudo-packet, stamped with the recording clock.
  virtual bool Record(const std::vector<uint8_t>& bytes) = 0;
};

// The sink in use: the one installed, else the one over CReplayMgr.
UIReplaySink& GetUIReplaySink();
// null restores the default.
void SetUIReplaySink(UIReplaySink* sink);
