#pragma once
// Actors appearing, walking and vanishing. The 28 entry packets (stand, spawn
// and move entries in their versions) are read through one table of field
// offsets into the appear records the actors take; an actor is made for an id
// the world does not hold and later entries of the id only update it. Every
// field is read only when it lies wholly inside the packet: a field an older
// server leaves out reads as 0. The entries of the player's own homunculus
// and mercenary mark them as on the map.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;

class CActorPackets : public CPacketFamily {
 public:
  explicit CActorPackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CActorPackets>> Routes();
  // The sex a job is drawn with (single-sex jobs override the packet's).
  static int SexForJob(int job, int sex);
  // Removes the actor from the world; true (and the map's bookkeeping told)
  // when there was one.
  bool RemoveActorAndForget(uint32_t id);

 private:
  void OnActorEntry(const uint8_t* packet, size_t length);
  // A player character's look with its name (0x0A89).
  void OnPlayerLookEntry(const uint8_t* packet, size_t length);
  void OnActorMove(const uint8_t* packet, size_t length);
  void OnPlayerMove(const uint8_t* packet, size_t length);
  void OnActorVanish(const uint8_t* packet, size_t length);
  // The player's own death: locked, dialogues closed, the pet's remark and
  // the escape menu (a box under one service).
  void OnPlayerDied();
  void OnActorRemove(const uint8_t* packet, size_t length);

  CGameMode& m_mode;
};
