#pragma once
// The plain actor of the world tests, apart from the world fixture so that a
// test that only places effects, marks or corpses does not compile the
// actor's class.

#include <cstdint>
#include <vector>

#include "world/game_actor.h"

// A concrete actor: its tick is the base's state step.
class TestActor : public CGameActor {
 public:
  bool OnProcess() override { return ProcessState(); }
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    received.push_back(msg);
    return CGameActor::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  std::vector<int> received;
};
