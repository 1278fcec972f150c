#pragma once
// The requests of the player's own actor that become packets: walk to a
// cell, an action on a target (attack, sit, stand), turning body and head,
// stopping an attack and picking up a ground item. Each answers 1 when its
// packet went out. Main thread only.

#include <span>

#include "mode/requests/request_table.h"

class CGameMode;

class CPlayerRequests {
 public:
  explicit CPlayerRequests(CGameMode& mode) : m_mode(mode) {}
  static std::span<const RequestRoute<CPlayerRequests>> Routes();

  int OnWalk(const RequestArgs& r);    // a1, a2 the cell
  int OnAction(const RequestArgs& r);  // a1 the action, a2 the target's id
  int OnTurn(const RequestArgs& r);    // a1 the body's direction, a2 the head's
  int OnStopAttack(const RequestArgs& r);
  int OnPickUp(const RequestArgs& r);  // a1 the ground item's id

 private:
  CGameMode& m_mode;
};
