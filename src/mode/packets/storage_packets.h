#pragma once
// The map server's storage packets: the storage lists in their record forms
// (the newer ones with the storage's name for the window title), one item
// put in, items taken out, and the storage closing, plainly or with the
// server's notice. They keep the session's storage list in step with the
// storage window (33), which a list opens. The guild storage log is the
// guild family's. Main thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fields, or a list whose length field runs past the
// bytes, changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CStoragePackets : public CPacketFamily {
 public:
  explicit CStoragePackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CStoragePackets>> Routes();

 private:
  void OnStorageList(const uint8_t* packet, size_t length);
  void OnStorageItemAdded(const uint8_t* packet, size_t length);
  void OnStorageItemRemoved(const uint8_t* packet, size_t length);
  void OnStorageClosed(const uint8_t* packet, size_t length);
  void OnStorageEnded(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
