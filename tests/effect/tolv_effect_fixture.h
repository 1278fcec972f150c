#pragma once
// Object effects launched by an actor of the effect map, with the launch log:
// per logic step the waves, the shake requests and the primitives that
// started in it, and when the effect ended.

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect_fixture.h"

namespace efftest {

class ObjectEffectFixture : public EffectFixture {
 protected:
  void SetUp() override {
    EffectFixture::SetUp();
    g_dueStepCount = 1;
    g_effectsVisible = 1;
    m_owner = AddActor(7, 10, 20);
  }
  void TearDown() override {
    g_dueStepCount = 0;
    EffectFixture::TearDown();
  }

  CTolvEffect* Launch(int id) { return m_owner->LaunchEffect(id); }
  bool Listed(const CGameObject* object) const {
    return std::find(m_world.m_gameObjects.begin(), m_world.m_gameObjects.end(), object) != m_world.m_gameObjects.end();
  }
  int CountPrims() const {
    int n = 0;
    for (CGameObject* o : m_world.m_gameObjects) n += dynamic_cast<CEffectPrim*>(o) != nullptr;
    return n;
  }

  // Runs world passes of one logic step each and logs, per step, the waves,
  // the shake requests and the primitives that started in it ("prim 3 x20"),
  // until the effect ends or the steps run out; the last entry says when it
  // ended.
  // The effect is given to setup (when set) before its first step.
  std::vector<std::string> LaunchLog(int id, int steps, const std::function<void(CTolvEffect&)>& setup = nullptr) {
    std::vector<std::string> log;
    CTolvEffect* effect = Launch(id);
    if (!effect) return {"not launched"};
    if (setup) setup(*effect);
    std::set<CGameObject*> seen(m_world.m_gameObjects.begin(), m_world.m_gameObjects.end());
    for (int step = 0; step < steps; ++step) {
      g_waves.clear();
      m_mode.requests.clear();
      m_world.Process();
      std::vector<std::string> events;
      for (const PlayedWave& w : g_waves) events.push_back("wave " + w.name);
      for (int r : m_mode.requests) events.push_back("request " + std::to_string(r));
      std::vector<int> prims;
      for (CGameObject* o : m_world.m_gameObjects)
        if (seen.insert(o).second)
          if (auto* p = dynamic_cast<CEffectPrim*>(o)) prims.push_back(p->m_primId);
      for (size_t i = 0; i < prims.size();) {
        size_t j = i;
        while (j < prims.size() && prims[j] == prims[i]) ++j;
        events.push_back("prim " + std::to_string(prims[i]) + (j - i > 1 ? " x" + std::to_string(j - i) : ""));
        i = j;
      }
      for (const std::string& e : events) log.push_back(std::to_string(step) + ": " + e);
      if (!Listed(effect)) {
        log.push_back(std::to_string(step) + ": ended");
        break;
      }
    }
    return log;
  }

  TestActor* m_owner = nullptr;
};

}  // namespace efftest
