// Attacks, queued hits, hits and their floating digits on the manual clock:
// which records an attack queues, what a due hit shows on which actor and
// when the digits go.

#include <climits>
#include <vector>

#include "platform/clock.h"
#include "session/session_option_switches.h"
#include "test_actor.h"
#include "world/actor_msgs.h"
#include "world/combat_records.h"
#include "world/mode_map_state.h"
#include "world/msg_effect.h"
#include "world_fixture.h"

namespace {

constexpr int kAttacker = 100, kTarget = 200;

class Combat : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    attacker = Add(new TestActor);
    attacker->SetGid(kAttacker);
    attacker->m_pos = Centre(5, 5);
    target = Add(new TestActor);
    target->SetGid(kTarget);
    target->m_pos = Centre(6, 5);
  }
  // Message 11 from the attacker at the target.
  void Attack(int total, int count, int type, int left = 0) {
    ActionRecord r;
    r.totalDamage = total;
    r.leftDamage = left;
    r.actionType = type;
    r.targetId = kTarget;
    r.hitCount = count;
    r.attackMotionMs = 432;
    r.hurtMotionMs = 288;
    attacker->SendMsg(nullptr, kActorMsgHitRecord, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  }
  // The digits the world holds for an actor, in the order they were made
  // (not the overlays the world makes beside them, such as the yellow hit's
  // mark).
  std::vector<CMsgEffect*> Digits(int kind = -1) const {
    std::vector<CMsgEffect*> out;
    for (CGameObject* o : m_world.m_gameObjects)
      if (auto* d = dynamic_cast<CMsgEffect*>(o); d && d->m_madeAs < 0 && (kind < 0 || d->m_kind == kind))
        out.push_back(d);
    return out;
  }
  std::vector<int> Motions(int kind = -1) const {
    std::vector<int> out;
    for (const CMsgEffect* d : Digits(kind)) out.push_back(d->m_curMotion);
    return out;
  }
  HitRecord Hit(int msg, int damage) const {
    HitRecord h;
    h.targetId = kTarget;
    h.msgCode = msg;
    h.damage = damage;
    h.attackerId = kAttacker;
    h.secondEffectId = -2;
    return h;
  }
  void Show(const HitRecord& h) { target->SendMsg(nullptr, h.msgCode, reinterpret_cast<intptr_t>(&h), 0, 0, 0); }

  TestActor* attacker = nullptr;
  TestActor* target = nullptr;
};

TEST_F(Combat, AnAttackSplitsItsDamageIntoTimedRecordsOnTheTarget) {
  struct Case {
    const char* name;
    int total, count, type, left, attackerJob;
    std::vector<int> damages, totals, codes;
    std::vector<uint32_t> offsets;  // show times after the first
  };
  const std::vector<Case> cases = {
      {"10 in 3 drops the remainder", 10, 3, 8, 0, 0, {3, 3, 3}, {3, 6, 9}, {111, 111, 111}, {0, 200, 400}},
      {"37 hits count as one", 50, 37, 8, 0, 0, {50}, {1}, {26}, {0}},
      {"types other than 8, 9, 13 hit once", 10, 3, 0, 0, 0, {10}, {1}, {26}, {0}},
      {"type 4 skips the hurt motion", 10, 1, 4, 0, 0, {10}, {1}, {39}, {0}},
      {"type 13 keeps its code", 9, 3, 13, 0, 0, {3, 3, 3}, {3, 6, 9}, {148, 148, 148}, {0, 200, 400}},
      {"left hand of a monster", 10, 2, 8, 7, 1002, {5, 5, 7}, {5, 10, 17}, {111, 111, 111}, {0, 100, 350}},
      {"left hand ignored for a player job", 10, 2, 8, 7, 1, {5, 5}, {5, 10}, {111, 111}, {0, 200}},
      {"negative damage is carried", -10, 3, 9, 0, 0, {-3, -3, -3}, {-3, -6, -9}, {111, 111, 111}, {0, 200, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->m_hitQueue.clear();
    attacker->m_baseJob = attacker->m_job = c.attackerJob;
    Attack(c.total, c.count, c.type, c.left);
    ASSERT_EQ(target->m_hitQueue.size(), c.damages.size());
    const uint32_t t0 = target->m_hitQueue.front().showTime;
    size_t i = 0;
    for (const HitRecord& r : target->m_hitQueue) {
      EXPECT_EQ(r.damage, c.damages[i]);
      EXPECT_EQ(r.secondDamage, c.totals[i]);
      EXPECT_EQ(r.msgCode, c.codes[i]);
      EXPECT_EQ(r.showTime - t0, c.offsets[i]);
      EXPECT_EQ(r.attackerId, kAttacker);
      ++i;
    }
    EXPECT_EQ(attacker->m_targetId, kTarget);
  }
}

TEST_F(Combat, ActionsThatAreNoAttackQueueNothing) {
  Attack(10, 1, 2);
  EXPECT_EQ(attacker->m_state, CGameActor::kStateRest);
  for (int type : {5, 6, 7, 12, 14, -1}) Attack(10, 1, type);
  EXPECT_TRUE(target->m_hitQueue.empty());
  // An attack on nobody turns the attacker and queues nothing.
  ActionRecord r;
  r.actionType = 0;
  r.targetId = 999;
  r.totalDamage = 5;
  attacker->SendMsg(nullptr, kActorMsgHitRecord, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  EXPECT_TRUE(target->m_hitQueue.empty());
  EXPECT_EQ(attacker->m_targetId, 999);
}

TEST_F(Combat, DamageAtThe32BitLimitsKeepsItsRunningTotalInRange) {
  attacker->m_baseJob = attacker->m_job = 1002;
  Attack(INT32_MAX, 2, 8, INT32_MAX);
  ASSERT_EQ(target->m_hitQueue.size(), 3u);
  EXPECT_EQ(target->m_hitQueue.back().secondDamage, INT32_MAX);
  target->m_hitQueue.clear();
  Attack(INT32_MIN, 36, 8, INT32_MIN);
  ASSERT_EQ(target->m_hitQueue.size(), 37u);
  EXPECT_EQ(target->m_hitQueue.back().secondDamage, INT32_MIN);
}

TEST_F(Combat, QueuedHitsShowWhenTheirTimeComesWithTheirEffectOnTheTarget) {
  Attack(30, 3, 13);  // type 13: hit effect 1 on every hit
  const uint32_t t0 = target->m_hitQueue.front().showTime;
  const uint32_t now = plat::GetTickMs();
  m_clock->Advance(t0 - now - 1);
  target->ProcessQueuedHits();
  EXPECT_TRUE(m_router.made.empty());
  EXPECT_EQ(target->m_hitQueue.size(), 3u);

  m_clock->Advance(1);
  target->ProcessQueuedHits();
  // The hit effect and the plain second effect (0), both on the target.
  ASSERT_EQ(m_router.MadeIds(), (std::vector<int>{1, 0}));
  EXPECT_EQ(m_router.made[0]->m_owner, target);
  EXPECT_EQ(m_router.made[1]->m_owner, target);
  EXPECT_TRUE(m_router.made[0]->Told(kActorMsgEffectParam));
  EXPECT_EQ(target->m_hitQueue.size(), 2u);
  EXPECT_EQ(target->m_state, CGameActor::kStateHit);

  m_clock->Advance(200);
  target->ProcessQueuedHits();
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(Combat, AHitShowsItsNumbersByTargetAndCode) {
  struct Case {
    const char* name;
    int targetJob, msg, damage, second;
    std::vector<int> kinds;  // kinds of the digit objects made, lowest digit first per number
    std::vector<uint32_t> colours;
    bool hurt;
  };
  const std::vector<Case> cases = {
      {"a player takes red", 1, kActorMsgHit, 25, 0, {14, 14}, {0xFFFF0000, 0xFFFF0000}, true},
      {"a monster takes white", 1002, kActorMsgHit, 7, 0, {14}, {0xFFFFFFFF}, true},
      {"healing", 1002, kActorMsgHit, -50, 0, {0, 0}, {0x72, 0x72}, false},
      {"no number", 1002, kActorMsgHit, -30000, 0, {}, {}, true},
      {"two numbers", 1002, kActorMsgHitTwoNumbers, 3, 9, {21, 22}, {0xFFFFFFFF, 0xFFFFFF00}, true},
      {"second only", 1002, kActorMsgHitSecond, 3, 12, {22, 22}, {0xFFFFFFFF, 0xFFFFFFFF}, true},
      {"no number, second still", 1002, kActorMsgHitSecond, -30000, 4, {22}, {0xFFFFFFFF}, true},
      {"no hurt motion for 39", 1, kActorMsgHitNoHurt, 5, 0, {14}, {0xFFFF0000}, false},
      {"yellow", 1, kActorMsgHitYellow, 5, 0, {16}, {0xFFFFFF00}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_world.ClearObjects();
    target = Add(new TestActor);
    target->SetGid(kTarget);
    target->m_job = c.targetJob;
    HitRecord h = Hit(c.msg, c.damage);
    h.secondDamage = c.second;
    Show(h);
    std::vector<int> kinds;
    std::vector<uint32_t> colours;
    for (const CMsgEffect* d : Digits()) {
      kinds.push_back(d->m_kind);
      colours.push_back(d->m_argb);
    }
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(colours, c.colours);
    EXPECT_EQ(target->m_state == CGameActor::kStateHit, c.hurt);
  }
}

TEST_F(Combat, NumbersAreClampedToSixDigitsAndNeverNegative) {
  const struct {
    intptr_t value;
    std::vector<int> digits;  // lowest first
  } cases[] = {
      {1234567, {9, 9, 9, 9, 9, 9}},   {0, {0}},         {-5, {0}},
      {INT32_MAX, {9, 9, 9, 9, 9, 9}}, {INT32_MIN, {0}}, {1050, {0, 5, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    m_world.ClearObjects();
    target = Add(new TestActor);
    target->SendMsg(nullptr, kActorMsgFloatNumber, c.value, 0xFFFFFFFF, 14, 0);
    EXPECT_EQ(Motions(), c.digits);
    // Offsets spread the digits about the centre, highest to the left.
    const std::vector<CMsgEffect*> d = Digits();
    const int count = static_cast<int>(d.size());
    for (int i = 0; i < count; ++i) EXPECT_EQ(d[static_cast<size_t>(i)]->m_xShift, (count - 1) * 4 - 8 * i);
  }
  target->SendMsg(nullptr, kActorMsgFloatNumber, -30000, 0xFFFFFFFF, 14, 0);
  EXPECT_EQ(Digits().size(), 4u);
}

TEST_F(Combat, ANewSecondNumberReplacesTheOneShown) {
  target->SendMsg(nullptr, kActorMsgFloatNumber, 12, 0xFFFFFFFF, 22, 0);
  target->SendMsg(nullptr, kActorMsgFloatNumber, 345, 0xFFFFFFFF, 22, 0);
  EXPECT_EQ(Motions(22), (std::vector<int>{5, 4, 3}));
  EXPECT_EQ(target->m_attached.size(), 3u);
  for (const CMsgEffect* d : Digits()) EXPECT_FLOAT_EQ(d->m_scale, 0.5f);
}

TEST_F(Combat, AnAttackThatEndsACastShowsTheReleaseOnce) {
  // The charge state's tick sets the cast pose; the attack that follows
  // launches effect 131 on the attacker, tells it its owner, and only once.
  attacker->m_gaugeEndTime = plat::GetTickMs() + 5000;
  attacker->SetState(CGameActor::kStateCharge, true);
  attacker->ProcessState();
  ASSERT_EQ(attacker->m_stateActionSet, 1);
  Attack(10, 1, 0);
  ASSERT_EQ(m_router.MadeIds(), (std::vector<int>{131}));
  EXPECT_EQ(m_router.made[0]->m_owner, attacker);
  EXPECT_TRUE(m_router.made[0]->Told(kActorMsgAttached));
  Attack(10, 1, 0);
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{131}));
}

TEST_F(Combat, ZeroDamageShowsAMarkerOrTheForcedZeroSprite) {
  // The world makes the rising markers (message-sprite kind 13) and the
  // forced-zero sprite (an overlay); listed in the order they came.
  const auto markerColours = [&] {
    std::vector<uint32_t> colours;
    for (CMsgEffect* m : ObjectsOf<CMsgEffect>())
      if (m->m_kind == 13 && m->m_madeAs < 0) colours.push_back(m->m_argb);
    return colours;
  };
  const auto overlayKinds = [&] {
    std::vector<int> kinds;
    for (CMsgEffect* m : ObjectsOf<CMsgEffect>())
      if (m->m_madeAs >= 0) kinds.push_back(m->m_madeAs);
    return kinds;
  };
  int32_t& missSwitch = *SessionOptions().GetCommandSwitch(53);  // "/miss"
  missSwitch = 1;
  attacker->m_baseJob = attacker->m_job = 1002;
  Show(Hit(kActorMsgHit, 0));
  attacker->m_baseJob = attacker->m_job = 1;
  Show(Hit(kActorMsgHit, 0));
  Show(Hit(kActorMsgHitForcedZero, 500));
  EXPECT_EQ(markerColours(), (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFF0000}));
  EXPECT_EQ(target->m_zeroDamageCount, 2);
  EXPECT_EQ(overlayKinds(), (std::vector<int>{13}));
  EXPECT_EQ(Digits(14).size(), 0u);
  // The switch off shows no marker.
  missSwitch = 0;
  Show(Hit(kActorMsgHit, 0));
  EXPECT_EQ(markerColours().size(), 2u);
}

TEST_F(Combat, APendingDeathWaitsForTheLastQueuedHit) {
  target->m_pendingDeath = 1;
  Attack(20, 2, 8);
  ASSERT_EQ(target->m_hitQueue.size(), 2u);
  const uint32_t first = target->m_hitQueue.front().showTime;
  const uint32_t last = target->m_hitQueue.back().showTime;
  ASSERT_GT(last, first);
  const auto died = [&] {
    return std::find(target->received.begin(), target->received.end(), kActorMsgDieNow) != target->received.end();
  };
  target->received.clear();
  m_clock->Advance(first - plat::GetTickMs());
  target->ProcessQueuedHits();
  // The first hit is shown while the second still waits: no death yet.
  EXPECT_EQ(target->m_hitQueue.size(), 1u);
  EXPECT_FALSE(died());
  m_clock->Advance(last - first);
  target->ProcessQueuedHits();
  // The last queued hit brings it.
  EXPECT_TRUE(target->m_hitQueue.empty());
  EXPECT_TRUE(died());
}

TEST_F(Combat, FlyingDigitsDriftAwayRiseFallAndGoAfterFrame70) {
  target->m_angle = 100;  // facing 90 to 180 degrees: towards -x and -z
  target->SendMsg(nullptr, kActorMsgFloatNumber, 7, 0xFFFFFFFF, 14, 0);
  ASSERT_EQ(Digits().size(), 1u);
  CMsgEffect* d = Digits()[0];
  const C3dVector start = target->m_pos;
  std::vector<float> ys;
  for (int frame = 0; frame <= 70; ++frame) {
    ASSERT_TRUE(d->OnProcess()) << frame;
    ys.push_back(d->m_pos.y);
    m_clock->Advance(24);
  }
  EXPECT_LT(d->m_pos.x, start.x);
  EXPECT_LT(d->m_pos.z, start.z);
  // Up (smaller y) for 30 frames, then down.
  EXPECT_LT(ys[30], ys[1]);
  EXPECT_GT(ys[60], ys[30]);
  EXPECT_LT(ys[29], ys[31] + 0.01f);
  EXPECT_LE(d->m_scale, 1.2f + 1e-4f);
  // Past frame 70 the world deletes it and the actor lets go of it.
  m_world.Process();
  EXPECT_TRUE(Digits().empty());
  EXPECT_TRUE(target->m_attached.empty());
}

TEST_F(Combat, DigitsFreezeWhileEffectProcessingIsOffAndOutliveTheirOwner) {
  target->SendMsg(nullptr, kActorMsgFloatNumber, 3, 0xFFFFFFFF, 14, 0);
  CMsgEffect* d = Digits()[0];
  g_bProcessEffects = 0;
  const C3dVector before = d->m_pos;
  m_clock->Advance(24 * 100);
  EXPECT_TRUE(d->OnProcess());
  EXPECT_FLOAT_EQ(d->m_pos.y, before.y);
  g_bProcessEffects = 1;
  // The owner goes first: the digit keeps its place and runs out on its own.
  m_world.RemoveGameObject(target);
  EXPECT_EQ(d->m_owner, nullptr);
  EXPECT_FALSE(d->OnProcess());
}

// A blow that reports no knock-back leaves the actor where it stood: the
// hurt state ends on the spot, not at the map's origin.
TEST_F(Combat, AHurtActorStaysWhereItStands) {
  const C3dVector stood = target->m_pos;
  Show(Hit(kActorMsgHit, 7));
  ASSERT_EQ(target->m_state, CGameActor::kStateHit);
  for (int i = 0; i < 20; ++i) {
    m_clock->Advance(24);
    target->ProcessState();
  }
  target->SetState(CGameActor::kStateStand, true);
  EXPECT_FLOAT_EQ(target->m_pos.x, stood.x);
  EXPECT_FLOAT_EQ(target->m_pos.z, stood.z);
}

}  // namespace
