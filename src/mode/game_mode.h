#pragma once
// CGameMode (mode type 1), as far as the login road needs it: it takes over
// the open map-server connection from the login mode and runs the common
// frame (messages, connection, windows, drawing). The game packet dispatcher,
// the world and the player's input come with the game mode itself; until
// then every complete packet is counted and dropped. Main thread only.

#include <cstdint>
#include <string>

#include "app/mode.h"

class CGameMode : public CMode {
 public:
  CGameMode();
  ~CGameMode() override;

  int Run() override;
  void OnInit(const std::string& worldName) override;
  void OnExit() override;
  void OnUpdate() override;
  void OnUpdateWhileWaiting(bool pollNetwork) override;
  // The request messages built so far (the equipment-swap requests); the
  // rest go to CMode::SendMsg.
  int SendMsg(int message, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0) override;

  const std::string& GetWorldName() const { return m_worldName; }
  uint32_t GetFrameCount() const { return m_frames; }
  uint32_t GetPacketCount() const { return m_packets; }

 private:
  void ProcessPackets();

  std::string m_worldName;
  uint32_t m_frames = 0;   // frames run
  // Complete packets taken from the connection; the equipment-swap ones are
  // handled, the rest only counted so far.
  uint32_t m_packets = 0;
};
