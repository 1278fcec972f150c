// The skill-use rows: each skill id is in one row at most, and the lookup
// finds it there. Then a sample of skills (one or more for each kind of step
// and for each actor a row needs), each played with fresh actors: the trace
// written here is exactly what it shows, in order: the effects each actor
// gets and where they are aimed, the waves, the pooled effects, the actor
// messages, and after them the shake, the chat lines, the timed actions and
// the states.

#include "mode/packets/skill_use_rows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "actor_packets_fixture.h"
#include "mode/packets/skill_use_effects.h"
#include "sound/sound_fixture.h"
#include "sound/sound_mgr.h"
#include "ui/msg_str.h"
#include "ui/window_mgr.h"
#include "world/actor_msgs.h"
#include "world/mode_names.h"

using namespace mapfix;

namespace {

using Trace = std::vector<std::string>;

std::string Vec(const C3dVector& v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g %g %g)", v.x, v.y, v.z);
  return text;
}

// A character named by its part in the skill (S, T, G or P) that notes the
// messages it gets.
class TraceActor : public CPc {
 public:
  TraceActor(Trace* trace, std::string name) : m_trace(trace), m_name(std::move(name)) {}
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    m_trace->push_back("msg " + m_name + " " + std::to_string(msg) + " " + std::to_string(p1) + " " +
                       std::to_string(p2) + " " + std::to_string(p3));
    return CPc::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  Trace* m_trace;
  std::string m_name;
};

std::string NameOf(const CAbleToMakeEffect* owner) {
  const auto* actor = dynamic_cast<const TraceActor*>(owner);
  return actor ? actor->m_name : "?";
}

// An object effect that notes where it is aimed and the values it is told.
class TraceEffect : public FakeObjectEffect {
 public:
  TraceEffect(Trace* trace, CAbleToMakeEffect* owner, int id, const C3dVector& offset, bool force)
      : FakeObjectEffect(owner, id, offset, force), m_trace(trace) {}
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    std::string line = "tell " + std::to_string(m_effectId) + " " + std::to_string(msg);
    if (msg == kActorMsgSetPos)
      line += " " + Vec(*reinterpret_cast<const C3dVector*>(p1));
    else if (msg == kActorMsgEffectParam)
      line += " " + std::to_string(p1) + " " + std::to_string(p2) + " " +
              (p3 ? Vec(*reinterpret_cast<const C3dVector*>(p3)) : "-");
    else
      line += " " + std::to_string(p1);
    m_trace->push_back(line);
    return FakeObjectEffect::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  Trace* m_trace;
};

class TraceRouter : public StepRouter {
 public:
  CTolvEffect* CreateObjectEffect(CAbleToMakeEffect* owner, int effectId, const C3dVector& offset,
                                  bool forceRender) override {
    auto* effect = new TraceEffect(trace, owner, effectId, offset, forceRender);
    made.push_back(effect);
    trace->push_back("fx " + std::to_string(effectId) + " " + NameOf(owner));
    return AsHandle(effect);
  }
  CEffect* LaunchPooled(int ownerId, int effectId, float x, float y, float z, int aimed, int lastFrame,
                        int extra) override {
    trace->push_back("pool " + std::to_string(effectId) + " " + Vec(C3dVector(x, y, z)) + " owner " +
                     std::to_string(ownerId) + " aimed " + std::to_string(aimed) + " last " +
                     std::to_string(lastFrame) + " " + std::to_string(extra));
    return StepRouter::LaunchPooled(ownerId, effectId, x, y, z, aimed, lastFrame, extra);
  }
  void SetEffectParam(CEffect*, int value) override { trace->push_back("param " + std::to_string(value)); }
  Trace* trace = nullptr;
};

// Every wave asked for (there are no images, so none is kept).
class TraceWaves : public IWaveSource {
 public:
  bool GetWaveImage(const std::string& name, std::vector<uint8_t>*) override {
    if (trace) trace->push_back("wave " + name);
    return false;
  }
  Trace* trace = nullptr;
};

// The actors of a case: letters S (source), T (target), G (ground unit) and
// P (player); "S=P" makes the source the player.
struct Case {
  int skill;
  const char* actors;
  int amount;
  Trace want;
};

class SkillUseRowTrace : public ActorPackets {
 protected:
  static constexpr int kSourceId = 110001, kTargetId = 110002, kGroundId = 7001, kPlayerId = 2000001;

  void SetUp() override {
    ActorPackets::SetUp();
    m_router.trace = &m_trace;
    m_router.registered.insert(1059);
    SetEffectRouter(&m_router);
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += (id == 1617 ? "used on %s: %s" : "m") + std::string("#\r\n");
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    m_mode->NameCache().m_actorNames[kTargetId] = "Poring";
    soundtest::UseDummyAudioDriver();
    CSoundMgr::SetWaveSource(&m_waves);
    ASSERT_TRUE(CSoundMgr::CreateInstance());
  }
  void TearDown() override {
    m_waves.trace = nullptr;
    CSoundMgr::DestroyInstance();
    CSoundMgr::SetWaveSource(nullptr);
    ClearMsgStringTable();
    SetEffectRouter(nullptr);
    ActorPackets::TearDown();
  }
  TraceActor* Make(const std::string& name, int id, float x, float z) {
    auto* actor = new TraceActor(&m_trace, name);
    actor->SetGid(id);
    actor->m_pos = C3dVector(x, 0, z);
    actor->m_state = 0;
    m_mode->m_world->AddGameObject(actor);
    return actor;
  }
  static std::string Timed(const CGameActor& a) {
    if (!a.m_timedActionOn) return "";
    return "timed " + std::to_string(a.m_seqAction) + " " + std::to_string(a.m_seqMotion) + "-" +
           std::to_string(a.m_seqEndMotion) + " next " + std::to_string(a.m_seqNextAction) + "/" +
           std::to_string(a.m_seqNextMotion) + " ms " + std::to_string(a.m_seqEndTime - plat::GetTickMs()) + " loop " +
           std::to_string(a.m_seqLoop) + " steps " + std::to_string(a.m_seqTicksPerStep);
  }
  // Plays the skill's row with fresh actors; the trace, or {"no row"}.
  Trace Play(int skill, const std::string& actors, int amount) {
    const auto has = [&](char c) { return actors.find(c) != std::string::npos; };
    const bool sourceIsPlayer = actors.find("S=P") != std::string::npos;
    TraceActor* s = has('S') ? Make(sourceIsPlayer ? "S=P" : "S", kSourceId, 10, 20) : nullptr;
    TraceActor* t = has('T') ? Make("T", kTargetId, 40, 25) : nullptr;
    TraceActor* g = has('G') ? Make("G", kGroundId, 30, 60) : nullptr;
    TraceActor* p = sourceIsPlayer ? s : has('P') ? Make("P", kPlayerId, 0, 0) : nullptr;
    m_trace.clear();
    m_waves.trace = &m_trace;
    m_mode->m_view->m_quakeOn = 0;
    const size_t chatBefore = UIWindowMgr::GetInstance()->GetPendingChatLines().size();
    std::srand(1);
    int level = amount < 1 ? 1 : amount;
    if (level > 10 && skill != 9) level = 10;
    const uint32_t targetField = t ? static_cast<uint32_t>(kTargetId) : 0u;
    const bool row = PlaySkillUseRow({*m_mode, skill, amount, level, s ? kSourceId : 0, targetField, s, t, g, p});
    m_waves.trace = nullptr;
    Trace trace;
    trace.swap(m_trace);
    if (!row) trace.push_back("no row");
    if (m_mode->m_view->m_quakeOn) trace.push_back("quake");
    const auto& chat = UIWindowMgr::GetInstance()->GetPendingChatLines();
    for (size_t i = chatBefore; i < chat.size(); ++i) trace.push_back("chat " + chat[i].text);
    for (TraceActor* a : {s, t, g, p != s ? p : nullptr}) {
      if (!a) continue;
      if (const std::string timed = Timed(*a); !timed.empty()) trace.push_back(a->m_name + " " + timed);
      if (a->m_state != 0) trace.push_back(a->m_name + " state " + std::to_string(a->m_state));
    }
    // The actors go before the effects they made (they tell them), and the
    // effects' notes are not part of the next case.
    for (TraceActor* a : {s, t, g})
      if (a) m_mode->m_world->RemoveGameObject(a);
    if (p && p != s) m_mode->m_world->RemoveGameObject(p);
    for (FakeObjectEffect* e : m_router.made) m_mode->m_world->RemoveGameObject(e);
    m_router.made.clear();
    m_trace.clear();
    return trace;
  }

  Trace m_trace;
  TraceRouter m_router;
  TraceWaves m_waves;
};

TEST(SkillUseRows, EachSkillIdIsInOneRowAndFindsIt) {
  const skill_rows::Table table = skill_rows::SkillUseRows();
  ASSERT_GT(table.count, 0);
  std::set<int> seen;
  for (int r = 0; r < table.count; ++r) {
    const skill_rows::Row& row = table.rows[r];
    ASSERT_GT(row.ids[0], 0) << "row " << r << " has no id";
    for (int id : row.ids) {
      if (id == 0) break;
      SCOPED_TRACE(id);
      EXPECT_TRUE(seen.insert(id).second) << "two rows";
      EXPECT_EQ(skill_rows::FindSkillUseRow(id), &row);
    }
    for (const skill_rows::Step& step : row.steps) {
      SCOPED_TRACE(row.ids[0]);
      if (step.op == skill_rows::Op::kCustom) {
        EXPECT_NE(step.custom, nullptr);
      }
      if (step.op == skill_rows::Op::kSound || step.op == skill_rows::Op::kSoundFrom) {
        EXPECT_NE(step.wave, nullptr);
      }
    }
  }
  for (int id : {-1, 0, 1, 59999, 65535}) EXPECT_EQ(skill_rows::FindSkillUseRow(id), nullptr) << id;
}

TEST_F(SkillUseRowTrace, SampleSkillsPlayTheirSteps) {
  const Case cases[] = {
      // A skill without a row; rows of one effect, one wave or nothing; a wave that needs its actor.
      {3, "STGP", 3, {"no row"}},
      {7, "STGP", 3, {"fx 17 S"}},
      {6, "STGP", 3, {"fx 67 T"}},
      {2496, "STGP", 3, {"fx 911 S"}},
      {12, "STGP", 3, {}},
      {2285, "", 3, {"wave effect\\reproduce.wav"}},
      {692, "TGP", 3, {}},
      {692, "S", 3, {"wave effect\\2008cat.wav"}},
      {2420, "S", 3, {}},
      {2420, "T", 3, {"wave effect\\\xBC\xBC\xC0\xCC\xB7\xBB\xC0\xC7\xB8\xF1\xBC\xD2\xB8\xAE.wav"}},
      // Numbers by level and by amount; a pooled effect lasting the amount.
      {9, "T", 70000, {"msg T 88 70000 4278190335 114"}},
      {28, "T", 1999, {"fx 312 T", "msg T 88 1999 4278255360 114"}},
      {28, "T", 2000, {"fx 313 T", "msg T 88 2000 4278255360 114"}},
      {28, "S", 2000, {}},
      {5036, "T", 150, {"pool 1099 (40 0 25) owner 0 aimed 0 last 150 0"}},
      // Needed actors end the row where they stand; the steps act on whom they name.
      {374, "ST", 3, {"fx 384 S", "tell 384 14 (0 110002 0)", "fx 385 S", "fx 385 T", "fx 407 S", "fx 407 T"}},
      {374, "S", 3, {}},
      {2017, "S", 3, {"fx 17 S"}},
      {2017,
       "ST",
       3,
       {"fx 17 S", "wave effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav", "fx 263 T", "fx 330 T", "quake"}},
      {16, "TP", 3, {"fx 23 T", "wave _stonecurse.wav"}},
      {175, "SP", 3, {"fx 185 P", "tell 185 14 (10 0 20)"}},
      {575, "T", 3, {"fx 503 T", "tell 503 14 (0 110002 0)", "msg T 109 424 0 0", "fx 424 T"}},
      {446, "ST", 3, {"fx 541 S", "tell 541 14 (40 0 25)", "tell 541 44 4 0 -", "fx 220 T"}},
      {231, "STGP", 3, {"fx 299 S", "tell 299 14 (40 0 25)", "tell 299 44 3 0 -"}},
      {5064,
       "ST",
       3,
       {"pool 1141 (40 0 25) owner 110002 aimed 0 last -1 0", "pool 1141 (10 0 20) owner 110001 aimed 0 last -1 0"}},
      {2565, "S", 3, {"fx 637 S", "pool 435 (10 0 20) owner 0 aimed 0 last -1 0"}},
      {2573, "G", 3, {"pool 1074 (30 0 60) owner 0 aimed 0 last -1 0"}},
      {124, "G", 3, {"fx 100 G"}},
      {249, "S", 3, {"msg S 126 0 0 0", "fx 336 S"}},
      {1011, "ST", 3, {"msg S 21 30 0 0", "wave effect\\vallentine.wav", "fx 607 S", "tell 607 14 (40 0 25)"}},
      {8005, "ST", 3, {"wave effect\\h_castling.wav", "fx 570 S", "fx 570 T"}},
      {2431, "T", 3, {"fx 872 T", "wave effect\\SR_LIGHTNINGWALK.wav"}},
      {5002, "SP", 3, {"wave effect\\ra_unlimit.wav"}},
      // Removals, timed actions, shakes, the player's own effect, once-only and made-only steps.
      {268,
       "S",
       3,
       {"wave effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav", "msg S 109 254 0 0", "msg S 109 1132 0 0", "fx 254 S",
        "fx 1132 S", "fx 261 S", "quake", "S timed 96 0-0 next 96/0 ms 20 loop 0 steps 10"}},
      {270,
       "S",
       3,
       {"wave effect\\mon_\xC6\xF8\xB1\xE2.wav", "msg S 109 203 0 0", "fx 203 S", "fx 261 S", "quake",
        "S timed 96 1-2 next 96/2 ms 1000 loop 0 steps 30"}},
      {318, "S=P", 3, {"fx 295 S=P", "S=P timed 96 4-5 next 96/4 ms 1800 loop 1 steps 10"}},
      {318, "SP", 3, {"S timed 96 4-5 next 96/4 ms 1800 loop 1 steps 10"}},
      {355,
       "S",
       3,
       {"msg S 109 367 0 0", "fx 367 S", "msg S 109 474 0 0", "fx 474 S",
        "wave effect\\\xBF\xC0\xB6\xF3 \xBA\xED\xB7\xB9\xC0\xCC\xB5\xE5.wav",
        "S timed 32 0-5 next 32/5 ms 1000 loop 0 steps 10"}},
      {395, "S", 3, {"fx 394 S", "wave effect\\\xB4\xDE\xBA\xFB.wav"}},
      {425, "S", 3, {"wave effect\\T_\xB9\xD9\xB6\xF7\xB9\xE6\xC3\xE2.wav", "fx 461 S", "fx 469 S"}},
      {2342, "ST", 3, {"fx 886 S", "fx 892 S", "tell 892 14 (40 0 25)", "wave effect\\SR_CRESCENTELBOW.wav"}},
      // Rows with steps of their own.
      {54, "T", 3, {"fx 77 T", "fx 140 T"}},
      {61, "STGP", 3, {"msg S 82 1200 0 0", "msg S 83 0 0 0", "S state 13"}},
      {61, "S=P TG", 3, {"msg S=P 82 1200 0 0", "S=P state 13"}},
      {131, "SG", 3, {"fx 111 G"}},
      {211, "S=P TG", 3, {"fx 274 T", "tell 274 14 (40 0 25)", "fx 268 T", "chat used on Poring: 3"}},
      {211, "STGP", 3, {"fx 274 T", "tell 274 14 (40 0 25)", "fx 268 T"}},
      {411, "S", 3, {"fx 442 S"}},
      {2054, "T", 3, {"wave effect\\AB_duplelight.wav", "fx 833 T", "tell 833 14 (2 0 0)"}},
      {2218, "ST", 3, {"fx 970 T", "msg S 109 735 0 0", "tell 970 14 (40 0 25)"}},
      {2218, "S", 3, {"msg S 109 735 0 0"}},
      {2287, "ST", 3, {"wave effect\\shadowform.wav", "fx 826 S", "fx 819 S", "tell 819 14 (110001 110002 0)"}},
      {5007,
       "S",
       3,
       {"pool 1059 (-15 0 45) owner 0 aimed 0 last -1 0", "pool 1059 (10 0 45) owner 0 aimed 0 last -1 0",
        "pool 1059 (35 0 45) owner 0 aimed 0 last -1 0", "pool 1059 (-15 0 20) owner 0 aimed 0 last -1 0",
        "pool 1059 (10 0 20) owner 0 aimed 0 last -1 0", "pool 1059 (35 0 20) owner 0 aimed 0 last -1 0",
        "pool 1059 (-15 0 -5) owner 0 aimed 0 last -1 0", "pool 1059 (10 0 -5) owner 0 aimed 0 last -1 0",
        "pool 1059 (35 0 -5) owner 0 aimed 0 last -1 0"}},
      {5010, "S", 3, {"fx 1081 S", "tell 1081 44 65535 1058 (10 0 20)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skill) + " " + c.actors + " amount " + std::to_string(c.amount));
    EXPECT_EQ(Play(c.skill, c.actors, c.amount), c.want);
  }
}

}  // namespace
