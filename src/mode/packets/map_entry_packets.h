#pragma once
// Entering a map server and changing maps: the map server's acceptance
// (restarts the game mode on the session's map), a move on the same server, the
// hand-over to another map server (the game mode's own connect), the return to
// the character selection, the disconnect notices and the server clock.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "mode/packets/packet_route.h"

class CGameMode;

class CMapEntryPackets : public CPacketFamily {
 public:
  explicit CMapEntryPackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CMapEntryPackets>> Routes();
  // The text of a disconnect notice: the reason's text and "(code)".
  static std::string DisconnectReasonText(int code, int serviceType);

 private:
  void OnServerReady(const uint8_t* packet, size_t length);
  void OnMapServerAccept(const uint8_t* packet, size_t length);
  void OnMapMove(const uint8_t* packet, size_t length);
  void OnMapServerMove(const uint8_t* packet, size_t length);
  void OnRestartAnswer(const uint8_t* packet, size_t length);
  void OnDisconnectReason(const uint8_t* packet, size_t length);
  void OnQuitAnswer(const uint8_t* packet, size_t length);
  void OnInstanceDisconnect(const uint8_t* packet, size_t length);
  void OnDetectorDisconnect(const uint8_t* packet, size_t length);
  void OnServerTime(const uint8_t* packet, size_t length);

  struct MapServerTarget {
    std::string mapName;  // without its extension
    int x = 0, y = 0;
    uint8_t ip[4] = {};  // first number of the dotted form first
    int port = 0;
    std::string hostText;  // "host:port" or empty
  };
  void SetWaitingServer(bool on);
  // Leaves the current map server for another: the session's per-server
  // lists reset, the enter request sent (not before 1000 ms from now) and
  // every later request held until the new server accepts.
  void ConnectMapServer(const MapServerTarget& target);

  CGameMode& m_mode;
};
