#pragma once
// The game mode's cells and picking (a group of CGameModeState, reached
// through Picking()): the mouse on the map (the last presses and what they
// picked), the right-click menu, the aimed skill, the cells held for walks
// and the ground items asked to be picked up. Per entry: the map-entry reset
// sets them again (the cells, the pick-up queue and the menu commands are
// emptied). Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CModePicking {
 public:
  void PushPickupRequest(int id) { m_pickupQueue.push_back(id); }
  bool IsPickupPending(int id) const;

  uint32_t m_lastLButtonTime = 0;
  int m_prevMouseX = 0, m_prevMouseY = 0;
  int m_rClickX = 0, m_rClickY = 0;
  int m_pressedObjectId = 0;
  int m_pressedActorId = 0;
  int m_attackTargetId = 0;
  int m_bNoHeldAttack = 1;
  int m_hoverActorId = 0;
  int m_menuTargetId = 0;
  std::vector<int> m_menuCommands;
  std::string m_menuName;
  std::map<int, std::pair<int, int>> m_reservedCells;
  std::list<int> m_pickupQueue;
  // The aimed skill (or other aimed action) and its level.
  int m_targetMode = 0;
  int m_targetSkillId = 0;
  int m_targetValue = 0;
  int m_targetLevel = 0;
  int m_bContinuousAttack = 0;
  // The actor last marked as the mercenary's target with Alt and a press;
  // it shows the target cursor while the mercenary's AI switch is on.
  int m_mercMarkedTargetId = 0;
};
