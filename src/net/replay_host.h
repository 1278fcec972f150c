#pragma once
// What the replay recorder needs from the layers above it (the session, the
// game mode, the navigation and window managers, the message texts), set once
// by the modes. The recorder never includes them: it asks through this.

#include <cstdint>
#include <string>
#include <vector>

class IReplayHost {
 public:
  virtual ~IReplayHost() = default;
  // The snapshot for chunk `number` (3..23) of the state when a recording
  // starts, plain tagged records; empty when there is nothing to write.
  virtual std::vector<uint8_t> GetSnapshotChunk(int number) = 0;
  // Whole packets the session rebuilds from its state for the start of a
  // recording, in recording order (the skill lists 0x10F, 0x235, 0x29D and,
  // when the session holds one, the state change).
  virtual std::vector<std::vector<uint8_t>> GetRebuiltPackets() = 0;
  // Message-table text `id` (1989 name refused, 1990 recording started, 1991
  // recording saved).
  virtual std::string GetMsgText(int id) = 0;
  virtual void ShowMessageBox(const std::string& text) = 0;
  virtual void ShowChatLine(const std::string& text, uint32_t colour) = 0;
};
