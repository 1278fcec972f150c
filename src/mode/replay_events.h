#pragma once
// The player's own actions in a replay: while recording, the game mode writes
// some of them as event pseudo-packets (id 0x08AE: u16 id, u16 event, u16
// total length, data) into the packet stream; while playing, each event
// packet is repeated here (window clicks and texts, the trade amount, the
// chat room and whisper fields, requests, the navigation window's data,
// windows opened). The game mode owns one for the map. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class CGameMode;
class UIWindow;

class CReplayEvents {
 public:
  explicit CReplayEvents(CGameMode& mode) : m_mode(mode) {}

  // A 0x08AE event packet played back.
  void PlayUiEvent(const uint8_t* packet, size_t length);
  // Whether the window takes a drop of the drag source's kind while a replay
  // plays.
  bool IsDropAllowed(int windowId, int sourceKind) const;
  // The events the game mode writes itself, each only while recording.
  bool RecordSkillEvent(int a3, int a4);
  void RecordChatRoomEvent(const std::string& title, const std::string& password, const std::array<int, 4>& values);

 private:
  CGameMode& m_mode;
};

// On OK (and the recording control's button 298): while a replay is recorded
// and the window's window-info flag 6 is set, records the texts of its edit
// controls (event 902, in child order) so that the playback types them again.
void RecordReplayEditTexts(UIWindow* window);
