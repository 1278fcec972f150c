#pragma once
// Object effects launched by an actor of the effect map, with the launch log:
// per logic step the waves, the shake requests and the primitives that
// started in it, and when the effect ended.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect_fixture.h"
#include "session/session_option_switches.h"
#include "tools/effect_data_writer.h"

namespace efftest {

// The objects of a world's list that were not in it before: those listed at
// construction or at an earlier Take() are not returned again. Objects are
// told apart by their ids, never by their addresses: an object made after
// another was deleted may well be given the same address.
class NewObjects {
 public:
  explicit NewObjects(const CWorld& world) : m_world(world) { Take(); }
  std::vector<CGameObject*> Take() {
    std::vector<CGameObject*> fresh;
    for (CGameObject* o : m_world.m_gameObjects)
      if (m_seen.insert(o->GetObjectId()).second) fresh.push_back(o);
    return fresh;
  }

 private:
  const CWorld& m_world;
  std::set<uint64_t> m_seen;
};

class ObjectEffectFixture : public EffectFixture {
 protected:
  void SetUp() override {
    EffectFixture::SetUp();
    g_dueStepCount = 1;
    SessionOptions().m_isEffectOn = 1;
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
    NewObjects made(m_world);
    for (int step = 0; step < steps; ++step) {
      g_waves.clear();
      m_mode.requests.clear();
      m_mode.firstArgs.clear();
      m_world.Process();
      std::vector<std::string> events;
      for (const PlayedWave& w : g_waves) events.push_back("wave " + w.name);
      for (int r : m_mode.requests) events.push_back("request " + std::to_string(r));
      std::vector<int> prims;
      for (CGameObject* o : made.Take())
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

// The steps of a log that launched the primitive id (one entry per launch call).
inline std::vector<int> StepsOf(const std::vector<std::string>& log, int primId) {
  std::vector<int> steps;
  const std::string needle = ": prim " + std::to_string(primId);
  for (const std::string& line : log) {
    const size_t at = line.find(needle);
    if (at == std::string::npos) continue;
    const std::string rest = line.substr(at + needle.size());
    if (!rest.empty() && rest[0] != ' ') continue;  // another id with the same digits first
    steps.push_back(std::stoi(line.substr(0, at)));
  }
  return steps;
}

inline bool SameVector(const C3dVector& a, const C3dVector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline std::vector<int> Range(int from, int to, int by) {
  std::vector<int> v;
  for (int i = from; i <= to; i += by) v.push_back(i);
  return v;
}

// What an effect id launches on which step, on the manual clock.
struct LogCase {
  int id;
  int steps;
  std::vector<std::string> log;
};

// The per-id handlers with the default data: launch logs, single effects
// stepped alone and the primitives they launched.
class HandlerFixture : public ObjectEffectFixture {
 protected:
  void SetUp() override {
    ObjectEffectFixture::SetUp();
    std::string error;
    ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
  }
  void ExpectLogs(const std::vector<LogCase>& cases) {
    for (const LogCase& c : cases) {
      SCOPED_TRACE(c.id);
      EXPECT_EQ(LaunchLog(c.id, c.steps), c.log);
      EndAll();
      ASSERT_EQ(CountPrims(), 0);
    }
  }
  // The owner goes: its effects and their primitives end.
  void EndAll() {
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    m_world.Process();
    m_world.Process();
  }
  // The effect after n steps of its own.
  CTolvEffect* Run(int id, int passes = 1) {
    CTolvEffect* effect = Launch(id);
    EXPECT_NE(effect, nullptr);
    for (int i = 0; i < passes; ++i) Step(effect);
    return effect;
  }
  // The effect launched with a target point (message 14) and stepped.
  CTolvEffect* RunAt(int id, float x, float y, float z, int passes = 1) {
    CTolvEffect* effect = Launch(id);
    const float target[3] = {x, y, z};
    effect->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(target), 0, 0, 0);
    for (int i = 0; i < passes; ++i) Step(effect);
    return effect;
  }
  // One step of the effect alone: its primitives keep the values they were
  // launched with.
  static void Step(CTolvEffect* effect) { effect->OnProcess(); }
  static std::vector<CEffectPrim*> Prims(const CTolvEffect* e) { return {e->m_primList.begin(), e->m_primList.end()}; }
  static std::string TextureName(const CEffectPrim* p, size_t i = 0) {
    return i < p->m_textures.size() && p->m_textures[i] ? p->m_textures[i]->m_name : "";
  }
  // Message 46 with a float in its first value.
  static void SendSize(CTolvEffect* e, float size) {
    int32_t record[4] = {0, 0, 0, 0};
    std::memcpy(&record[0], &size, sizeof size);
    e->SendMsg(nullptr, CTolvEffect::kMsgAux, reinterpret_cast<intptr_t>(record), 0, 0, 0);
  }
};

}  // namespace efftest
