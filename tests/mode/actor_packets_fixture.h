#pragma once
// The map packet fixture with real characters: the world makes a CPc for a
// player or an NPC that appears, and a recording character notes the actor
// messages. Apart from map_packets_fixture.h so that the packet tests
// without actors do not compile the actor classes.

#include <cstdint>
#include <string>
#include <vector>

#include "map_packets_fixture.h"
#include "world/actor_msgs.h"
#include "world/dummy_effect_launcher.h"
#include "world/pc.h"

namespace mapfix {

// A character that notes every actor message (with the text of the text
// messages) before doing what a character does with it.
class RecordingActor : public CPc {
 public:
  struct Msg {
    int msg;
    intptr_t p1, p2, p3, p4;
    std::string text;
  };
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    Msg m{msg, p1, p2, p3, p4, {}};
    if (msg == kActorMsgTalk || msg == kActorMsgShopTitle || msg == kActorMsgShopTitle2)
      m.text = reinterpret_cast<const char*>(p1);
    if (msg == kActorMsgHitRecord) {
      const auto* words = reinterpret_cast<const int32_t*>(p1);
      hitWords.assign(words, words + 10);
    }
    log.push_back(m);
    return CPc::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  const Msg* Last(int msg) const {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->msg == msg) return &*it;
    return nullptr;
  }
  std::vector<Msg> log;
  std::vector<int32_t> hitWords;
};

class ActorPackets : public MapPackets {
 protected:
  void SetUp() override {
    MapPackets::SetUp();
    SetNpcActorMakers({[]() -> CGameActor* { return new CPc; }, nullptr, []() -> CGameActor* { return new CPc; }});
  }
  void TearDown() override {
    SetNpcActorMakers({});
    MapPackets::TearDown();
  }
  size_t ActorCount() const { return m_mode->m_world->Actors().size(); }
  // Effects launched at a place so far.
  size_t Launchers() const {
    size_t n = 0;
    for (CGameObject* o : m_mode->m_world->m_gameObjects) n += dynamic_cast<CDummyEffectLauncher*>(o) != nullptr;
    return n;
  }
  CGameActor* Actor(uint32_t id) const { return m_mode->m_world->GetGameActor(id); }
  void Handle(const Bytes& bytes) {
    Deliver(bytes);
    m_mode->ProcessPackets();
  }
};

}  // namespace mapfix
