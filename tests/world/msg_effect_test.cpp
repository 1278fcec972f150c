// The followers among the message effects on the manual clock: a cart that
// walks behind its owner (kind 3), a bird that chases its owner and can be
// flung away (18) and the pets that keep near it (27, 31); and the ground
// target circle of an area skill.

#include "world/msg_effect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "test_actor.h"
#include "world/actor_msgs.h"
#include "world/ground_scope.h"
#include "world_fixture.h"

namespace {

constexpr int kOwnerId = 300;

class MsgEffects : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    owner = Add(new TestActor);
    owner->SetGid(kOwnerId);
    owner->m_pos = Centre(10, 10);
  }
  // A follower of the kind, attached to the owner, then put `dist` units
  // east of it and turned towards it.
  CMsgEffect* Follower(int kind, float dist) {
    auto* effect = Add(new CMsgEffect);
    effect->SendMsg(nullptr, CMsgEffect::kMsgSetKind, kOwnerId, kind, 0, 0);
    Attach(effect);
    effect->m_pos = owner->m_pos + C3dVector(dist, 0, 0);
    effect->SetDirectionTo(owner->m_pos.x, owner->m_pos.z);
    return effect;
  }
  // As the actors attach their sprites: listed, then told their owner.
  void Attach(CMsgEffect* effect) {
    owner->m_attached.push_back(effect);
    effect->SendMsg(owner, CMsgEffect::kMsgAttached, 0, 0, 0, 0);
  }
  float Dist(const CMsgEffect* e) const { return e->GetDistance(owner->m_pos.x, owner->m_pos.z); }
  int Facing(const CMsgEffect* e) const { return e->GetDirectionRounded(e->m_angle, true); }

  TestActor* owner = nullptr;
};

TEST_F(MsgEffects, ACartWalksFiveUnitsBehindItsOwnerOnTheGround) {
  owner->m_angle = 0;
  auto* cart = Add(new CMsgEffect);
  cart->SendMsg(nullptr, CMsgEffect::kMsgSetKind, kOwnerId, 3, 0, 0);
  EXPECT_FALSE(cart->m_isScreenSpace);
  Attach(cart);
  // Attached behind the owner's back (facing 0: +z is behind).
  EXPECT_FLOAT_EQ(cart->m_pos.x, owner->m_pos.x);
  EXPECT_FLOAT_EQ(cart->m_pos.z, owner->m_pos.z + 5);
  const C3dVector before = cart->m_pos;
  owner->m_pos.x += 20;
  owner->m_pos.y = -7;  // the cart keeps to the ground, not the owner's height
  ASSERT_TRUE(cart->OnProcess());
  EXPECT_NEAR(Dist(cart), 5.0f, 1e-3f);
  // On the line from the owner to where the cart stood.
  const float along = std::hypot(before.x - owner->m_pos.x, before.z - owner->m_pos.z);
  EXPECT_NEAR(cart->m_walked, along - 5.0f, 1e-3f);
  EXPECT_NEAR((cart->m_pos.x - owner->m_pos.x) / 5.0f, (before.x - owner->m_pos.x) / along, 1e-4f);
  EXPECT_FLOAT_EQ(cart->m_pos.y, 0.0f);
  EXPECT_FLOAT_EQ(cart->m_angle,
                  CRenderObject::GetAngleBetween(cart->m_pos.x, cart->m_pos.z, owner->m_pos.x, owner->m_pos.z));
  // Close enough: it stands.
  const float walked = cart->m_walked;
  ASSERT_TRUE(cart->OnProcess());
  EXPECT_FLOAT_EQ(cart->m_walked, walked);
}

TEST_F(MsgEffects, ABirdFliesInFastThenSettlesNearItsOwner) {
  struct Case {
    float dist;
    int phase;
    float distAfter;
    int phaseAfter;
  };
  const Case cases[] = {
      {40.0f, 0, 40.0f * 24 / 25, 0},  // far, arriving: 1/25 of the way
      {20.0f, 0, 20.0f, 1},            // arrived: no step this tick
      {20.0f, 1, 19.0f, 1},            // drifting off: one unit back
      {10.0f, 1, 9.5f, 1},             // near: 1/20 of the way
      {2.0f, 1, 2.0f, 1},              // close: stays
  };
  for (const Case& c : cases) {
    CMsgEffect* bird = Follower(18, c.dist);
    bird->m_phase = c.phase;
    ASSERT_TRUE(bird->OnProcess());
    EXPECT_NEAR(Dist(bird), c.distAfter, 1e-3f) << c.dist << " " << c.phase;
    EXPECT_EQ(bird->m_phase, c.phaseAfter) << c.dist;
    EXPECT_FLOAT_EQ(bird->m_pos.y, -25.0f) << c.dist;
    EXPECT_NEAR(bird->m_walked, c.dist - c.distAfter, 1e-3f) << c.dist;
    m_world.RemoveGameObject(bird);
  }
}

TEST_F(MsgEffects, AFlungBirdBouncesAtTick25AndSettlesAfter35) {
  CMsgEffect* bird = Follower(18, 4.0f);
  const C3dVector start = bird->m_pos;
  const C3dVector to = start + C3dVector(10, -10, 0);
  bird->SendMsg(nullptr, CMsgEffect::kMsgMoveTo, reinterpret_cast<intptr_t>(&to), 0, 0, 0);
  EXPECT_EQ(bird->m_moving, 1);
  EXPECT_EQ(bird->m_phase, 0);
  for (int tick = 0; tick < 25; ++tick) {
    ASSERT_TRUE(bird->OnProcess()) << tick;
    // Every tick of the flight it faces away from its owner.
    const float away = CRenderObject::GetAngleBetween(owner->m_pos.x, owner->m_pos.z, bird->m_pos.x, bird->m_pos.z);
    const float off = std::fmod(bird->m_angle - away + 720.0f, 360.0f);
    EXPECT_LT(std::min(off, 360.0f - off), 1.0f) << tick;
  }
  EXPECT_EQ(bird->m_ended, 0);
  EXPECT_NEAR(bird->m_pos.x, start.x + 25, 1e-3f);  // one unit a tick
  EXPECT_NEAR(bird->m_pos.y, start.y - 11, 1e-3f);  // up for ticks 0 to 10 only
  // Tick 25: it starts down, 1.9 times as fast, and is marked ended...
  ASSERT_TRUE(bird->OnProcess());
  EXPECT_EQ(bird->m_ended, 1);
  EXPECT_NEAR(bird->m_origin.y, 1.9f, 1e-4f);
  // ...but lives while it flies up to tick 35, then settles and stays.
  for (int tick = 26; tick <= 36; ++tick) ASSERT_TRUE(bird->OnProcess()) << tick;
  EXPECT_EQ(bird->m_moving, 0);
  EXPECT_EQ(bird->m_ended, 0);
  ASSERT_TRUE(bird->OnProcess());
  // Ended while not flying: it goes.
  bird->SendMsg(nullptr, CMsgEffect::kMsgEnd, 0, 0, 0, 0);
  EXPECT_FALSE(bird->OnProcess());
}

TEST_F(MsgEffects, PetsKeepFifteenUnitsAndPoseByTheirOwnersState) {
  struct Case {
    float dist;
    int ownerState;
    float distAfter;
    int actionOffset;  // over base + facing; -1: the action is left alone
  };
  const Case cases[] = {
      {30.0f, 1, 29.3f, 8},                          // closes 0.7 a tick, running
      {15.5f, 1, 14.9f, 8},                          // never nearer than 14.9
      {15.5f, 0, 14.9f, 0},                          // the owner stands: the pet walks in standing
      {10.0f, 4, 10.0f, 24},                         // the owner is hit
      {10.0f, 3, 10.0f, 32},                         // the owner is dead
      {10.0f, 0, 10.0f, 0},  {14.5f, 2, 14.5f, -1},  // attacking owner, pet at the edge: pose kept
      {13.0f, 2, 13.0f, 0},
  };
  for (int kind : {27, 31}) {
    for (const Case& c : cases) {
      CMsgEffect* pet = Follower(kind, c.dist);
      pet->m_curAction = 99;
      owner->m_state = c.ownerState;
      const int facing = Facing(pet);
      ASSERT_TRUE(pet->OnProcess());
      EXPECT_NEAR(Dist(pet), c.distAfter, 1e-3f) << kind << " " << c.dist << " " << c.ownerState;
      EXPECT_EQ(pet->m_curAction, c.actionOffset < 0 ? 99 : facing + c.actionOffset)
          << kind << " " << c.dist << " " << c.ownerState;
      m_world.RemoveGameObject(pet);
    }
  }
}

TEST_F(MsgEffects, AThrownPetHopsForEightTicksAndStopsAtItsLastMotion) {
  WriteSpr("pet.spr", MakeSpr(4, 4));
  WriteAct("pet.act", MakeAct(40, 4, 2.0f));
  CMsgEffect* pet = Follower(27, 10.0f);
  const char* const files[2] = {"pet.spr", "pet.act"};
  const C3dVector at = pet->m_pos;
  pet->SendMsg(nullptr, CMsgEffect::kMsgSetPos, reinterpret_cast<intptr_t>(&at), reinterpret_cast<intptr_t>(files), 0,
               0);
  pet->m_motionDelay = 2.0f;
  const C3dVector to = at + C3dVector(0, 0, 20);
  pet->SendMsg(nullptr, CMsgEffect::kMsgMoveTo, reinterpret_cast<intptr_t>(&to), 0, 0, 0);
  std::vector<int> motions;
  while (pet->m_moving && motions.size() < 20) {
    const int facing = Facing(pet);
    ASSERT_TRUE(pet->OnProcess());
    motions.push_back(pet->m_curMotion);
    if (pet->m_moving) {
      EXPECT_EQ(pet->m_curAction, (facing + 4) % 8 + 16);
    }
  }
  // Motions 0, 0, 1, 1, 2, 2, 3: the flight ends on the last one.
  EXPECT_EQ(motions, (std::vector<int>{0, 0, 1, 1, 2, 2, 3}));
  EXPECT_NEAR(pet->m_pos.z, at.z + 2 * 7, 1e-3f);  // a tenth of the way on each of those ticks
}

TEST_F(MsgEffects, TheKyrieSpriteStepsToItsLastMotionAndGoesAfterTenFrames) {
  WriteSpr("k.spr", MakeSpr(4, 4));
  WriteAct("k.act", MakeAct(1, 3, 1.0f));
  auto* effect = Add(new CMsgEffect);
  effect->SendMsg(nullptr, CMsgEffect::kMsgSetKind, kOwnerId, 24, 0, 0);
  const char* const files[2] = {"k.spr", "k.act"};
  const C3dVector at = owner->m_pos;
  effect->SendMsg(nullptr, CMsgEffect::kMsgSetPos, reinterpret_cast<intptr_t>(&at), reinterpret_cast<intptr_t>(files),
                  0, 0);
  EXPECT_FLOAT_EQ(effect->m_pos.y, at.y - 2);
  std::vector<int> motions;
  for (int frame = 0; frame <= 10; ++frame) {
    ASSERT_TRUE(effect->OnProcess()) << frame;
    motions.push_back(effect->m_curMotion);
    m_clock->Advance(24);
  }
  EXPECT_EQ(std::vector<int>(motions.begin(), motions.begin() + 4), (std::vector<int>{1, 2, 2, 2}));
  EXPECT_FLOAT_EQ(effect->m_scale, 1.2f);
  m_clock->Advance(24);
  EXPECT_FALSE(effect->OnProcess());
}

TEST_F(MsgEffects, AGroundScopeIsSizedBySkillAndLivesUntilItsEndTime) {
  struct Case {
    int skill;
    int size;
  };
  for (const Case& c : {Case{83, 11}, Case{11, 5}, Case{2213, 20}, Case{1, 2}, Case{-5, 2}}) {
    CGroundScope scope;
    scope.SendMsg(nullptr, CGroundScope::kMsgSkill, c.skill, 0, 0, 0);
    EXPECT_EQ(scope.m_size, c.size) << c.skill;
    EXPECT_FLOAT_EQ(scope.m_spinStep, 0.5f / static_cast<float>(c.size)) << c.skill;
  }
  auto* scope = Add(new CGroundScope);
  scope->SendMsg(nullptr, CGroundScope::kMsgOwner, kOwnerId, 0, 0, 0);
  scope->SendMsg(nullptr, CGroundScope::kMsgCell, 7, 9, 0, 0);
  scope->SendMsg(nullptr, CGroundScope::kMsgEndTime, plat::GetTickMs() + 1000, 0, 0, 0);
  EXPECT_EQ(scope->m_cellX, 7);
  EXPECT_EQ(scope->m_cellY, 9);
  m_clock->Advance(1000);
  m_world.Process();
  ASSERT_EQ(m_world.m_gameObjects.back(), scope);
  m_clock->Advance(1);
  m_world.Process();
  EXPECT_NE(m_world.m_gameObjects.back(), scope);
}

TEST_F(MsgEffects, TheGroundScopeTextureSpreadsOverTheBlockAndTurnsAboutItsCentre) {
  float uv[8];
  CGroundScope::CellUv(0, 0, 4, 0.0f, uv);
  const float q = 0.25f;
  EXPECT_EQ(std::vector<float>(uv, uv + 8), (std::vector<float>{0, 0, q, 0, 0, q, q, q}));
  CGroundScope::CellUv(3, 3, 4, 0.0f, uv);
  EXPECT_EQ(std::vector<float>(uv, uv + 8), (std::vector<float>{3 * q, 3 * q, 1, 3 * q, 3 * q, 1, 1, 1}));
  // A quarter turn takes the top-left corner of the block to the bottom-left
  // of the texture; the centre stays.
  CGroundScope::CellUv(0, 0, 4, 3.14159265f / 2, uv);
  EXPECT_NEAR(uv[0], 0.0f, 1e-5f);
  EXPECT_NEAR(uv[1], 1.0f, 1e-5f);
  CGroundScope::CellUv(1, 1, 4, 1.0f, uv);
  EXPECT_NEAR(uv[6], 0.5f, 1e-5f);
  EXPECT_NEAR(uv[7], 0.5f, 1e-5f);
}

}  // namespace
