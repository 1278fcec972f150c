#pragma once
// The recorder's host while the program runs: the session's and the running
// game mode's snapshot chunks, the session's rebuilt packets, message texts,
// boxes and chat lines through the window manager. Installed by the mode
// library's installer.

#include "net/replay_host.h"

class CGameReplayHost : public IReplayHost {
 public:
  std::vector<uint8_t> GetSnapshotChunk(int number) override;
  std::vector<std::vector<uint8_t>> GetRebuiltPackets() override;
  std::string GetMsgText(int id) override;
  void ShowMessageBox(const std::string& text) override;
  void ShowChatLine(const std::string& text, uint32_t colour) override;
};

// Sets (and clears) the recorder's host to the one above.
void InstallReplayHost();
void ClearReplayHost();
