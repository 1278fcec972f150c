#pragma once
// Skills aimed at map cells: an actor used a skill on a cell (its use record to
// the actor, the shout or a monster's visuals, and the skill's effects, arrows
// and sounds at the cell), and the warning area a skill is about to strike (a
// marked plane on every cell of a rectangle for a while). Nothing is answered.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;
struct C3dVector;

class CGroundSkillPackets : public CPacketFamily {
 public:
  explicit CGroundSkillPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CGroundSkillPackets>> Routes();

 private:
  void OnGroundSkill(const uint8_t* packet, size_t length);
  void OnSkillWarningAreaPacket(const uint8_t* packet, size_t length);
  // A warning plane on every cell of the rectangle the skill's Lua scale
  // gives (columns x rows, centred on the cell) until durationMs from now;
  // only for actors of the list.
  void OnSkillWarningArea(int32_t actorId, int skillId, int level, int cellX, int cellY, uint32_t durationMs);
  // The centre of a cell on the ground (its height from the cell grid).
  C3dVector CellPoint(int cellX, int cellY) const;

  CGameModeState& m_game;
};
