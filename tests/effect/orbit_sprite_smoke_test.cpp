// The orbiting item and its comet tail, the sprite animations (a fixed run,
// one play-through, markers that follow the character), the chimney smoke's
// hidden first cycle and fading puffs, and the falling petals.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effect/rotate_item_effect.h"
#include "effect/smoke_effect.h"
#include "effect/sprite_effect.h"
#include "effect/sprite_particle.h"
#include "effect_fixture.h"
#include "platform/rand.h"
#include "tools/sprite_pair_writer.h"

namespace {

using efftest::EffectFixture;
using efftest::TestActor;

constexpr int kSmokeOwner = 730;

class OrbitSpriteSmoke : public EffectFixture {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // A sprite under the effect sprite folder ("이팩트/<stem>") with one
  // action of `motions` motions.
  void WriteEffectSprite(const std::string& stem, int motions) {
    ASSERT_TRUE(tools::WriteSimpleSprite(m_dir.File("data"), "sprite/\xEC\x9D\xB4\xED\x8C\xA9\xED\x8A\xB8/" + stem,
                                         {tools::Frame(8, 8, 1)}, 1, motions));
  }
  template <class T>
  T* Launch(int id, int owner = kSmokeOwner) {
    return dynamic_cast<T*>(Mgr().LaunchEffect(owner, id, 0, 0, 0, 0, -1, false));
  }
};

TEST_F(OrbitSpriteSmoke, TheOrbitingItemWaitsFiveStepsThenTurnsWithItsOwnerAndTrailsThreeFadingCopies) {
  TestActor* owner = AddActor(kSmokeOwner, 0, 0);
  owner->m_angle = 10;
  auto* e = Launch<CRotateItemEffect>(984);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_quads.size(), 4u);
  Steps(5);
  EXPECT_EQ(e->m_quads[0]->m_angle, 360.0f);
  EXPECT_EQ(owner->m_angle, 10.0f);
  Step();  // the sixth update, frame count 5
  EXPECT_EQ(e->m_quads[0]->m_angle, 18.0f);
  EXPECT_EQ(owner->m_angle, 28.0f);
  // Twenty steps of 18 degrees later the head passes 0 again.
  Steps(19);
  const float angles[] = {0, 355, 350, 345};
  const int alphas[] = {255, 105, 80, 55};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CParticle& q = *e->m_quads[i];
    EXPECT_EQ(q.m_angle, angles[i]);
    EXPECT_EQ(q.m_alpha, alphas[i]);
    EXPECT_NEAR(std::hypot(q.m_offset.x, q.m_offset.z), 13.0f, 1e-4);
    EXPECT_EQ(q.m_offset.y, -8.0f);                   // eight units above the owner
    EXPECT_NEAR(q.m_local.m[9], q.m_offset.x, 1e-4);  // the matrix carries the place on the orbit
  }
  EXPECT_EQ(owner->m_angle, static_cast<float>((10 + 20 * 18) % 360));

  // A copy faded to 0 keeps the matrix it had; the head goes on.
  const C3dMatrix kept = e->m_quads[1]->m_local;
  e->m_quads[0]->m_alpha = 150;
  Step();
  EXPECT_EQ(e->m_quads[1]->m_alpha, 0);
  // Kept means copied bit for bit, not computed again.
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  EXPECT_EQ(std::memcmp(&kept, &e->m_quads[1]->m_local, sizeof kept), 0);
  EXPECT_NE(e->m_quads[0]->m_local.m[9], kept.m[9]);

  // Without its owner the orbit goes on; the base's 60 steps end it.
  m_world.UnlinkActor(owner);
  Steps(60 - 26);
  EXPECT_EQ(Mgr().FindEffect(kSmokeOwner, 984), e);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kSmokeOwner, 984), nullptr);
  Flush();
}

TEST_F(OrbitSpriteSmoke, SpriteAnimationsEndByTheirIdsRule) {
  WriteEffectSprite("m_ef03", 2);
  WriteEffectSprite("EF_POPCORN/EF_POPCORN", 3);
  WriteEffectSprite("EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_FIRE", 2);
  TestActor* owner = AddActor(kSmokeOwner, 0, 0);
  owner->SetJob(4036);
  owner->m_bodyStyle = 1;
  ASSERT_EQ(owner->GetHeadHeightOffset(), 4.0f);
  const struct {
    int id;
    int steps;       // the steps it runs
    float lift;      // units above the effect position
    bool withOwner;  // ends with its owner instead
  } cases[] = {
      {990, 100, 0, false},   // a fixed run whatever the animation does
      {1147, 24, 10, false},  // one play-through of 3 motions at 8 steps each
      {1154, 150, 29, true},  // the marker sits 25 units plus the head above
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.withOwner) m_world.AddActor(owner);
    auto* e = Launch<CSpriteEffect>(c.id);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_sprites.size(), 1u);
    ASSERT_NE(static_cast<CSpriteParticle*>(e->m_sprites[0])->m_spr, nullptr);
    // Not drawn before its first update.
    Draw();
    EXPECT_EQ(DrawnVertices(), 0u);
    for (int i = 0; i < c.steps; ++i) {
      ASSERT_EQ(Mgr().FindEffect(kSmokeOwner, c.id), e) << i;
      Step();
      Draw();
      Flush();
    }
    EXPECT_EQ(e->m_sprites[0]->m_age, c.steps);
    EXPECT_EQ(e->m_sprites[0]->m_pos.y, -c.lift);
    if (c.withOwner) {
      Step();
      EXPECT_EQ(Mgr().FindEffect(kSmokeOwner, c.id), e);
      m_world.UnlinkActor(owner);
    }
    Step();
    EXPECT_EQ(Mgr().FindEffect(kSmokeOwner, c.id), nullptr);
    Flush();
  }
}

TEST_F(OrbitSpriteSmoke, ASpriteWhoseFilesAreMissingIsReportedOnceDrawsNothingAndEndsByItsIdsRule) {
  std::vector<std::string> lines;
  CResMgr::GetInstance()->SetChatLineSink([&](const std::string& line, uint32_t) { lines.push_back(line); });
  TestActor* owner = AddActor(kSmokeOwner, 0, 0);
  enum End { kStopped, kFixedRun, kOwnerGone };
  const struct {
    int id;
    int runs;  // steps it is seen running for
    End end;
  } cases[] = {
      {1152, 200, kOwnerGone},  // a marker lives as long as its owner
      {990, 100, kFixedRun},    // a fixed run whatever the animation does
      {1147, 200, kStopped},    // a one-shot that never plays never ends by itself
      {1184, 200, kStopped},    // an id without a picture of its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    for (int round = 0; round < 2; ++round) {
      auto* e = Launch<CSpriteEffect>(c.id);
      ASSERT_NE(e, nullptr);
      for (int i = 0; i < c.runs; ++i) {
        Step();
        ASSERT_EQ(Mgr().FindEffect(kSmokeOwner, c.id), e) << i;
      }
      Draw();
      EXPECT_EQ(DrawnVertices(), 0u);
      Flush();
      if (c.end == kFixedRun) {
        Step();
      } else if (c.end == kOwnerGone && round == 1) {
        m_world.UnlinkActor(owner);
        Step();
        m_world.AddActor(owner);
      } else {
        Mgr().StopEffect(kSmokeOwner, c.id);
      }
      EXPECT_EQ(Mgr().FindEffect(kSmokeOwner, c.id), nullptr);
      Flush();
    }
  }
  // Once for each of the six files, over both launches.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Resource File Loading fail"), 6);
  EXPECT_EQ(BoxesContaining("ef_immune_property_water.spr"), 1);
}

TEST_F(OrbitSpriteSmoke, SmokeStaysHiddenForItsFirstCycleAndItsPuffsFadeOverTheirLastFifteenSteps) {
  WriteEffectSprite("\xEA\xB5\xB4\xEB\x9A\x9D\xEC\x97\xB0\xEA\xB8\xB0", 2);  // 굴뚝연기
  plat::SRand(7);
  AddActor(kSmokeOwner, 0, 0);
  auto* e = Launch<CSmokeEffect>(44);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_puffs.size(), 4u);
  for (int i = 0; i < 50; ++i) {
    Step();
    Draw();
    ASSERT_EQ(DrawnVertices(), 0u) << i;
  }
  const CParticle& puff = *e->m_puffs[0];
  std::vector<int> seen;
  for (int cycle = 0; cycle < 3; ++cycle) {
    Step();  // a restart: the sprite, full alpha, a new visible count
    EXPECT_EQ(puff.m_age, 1);
    EXPECT_GE(e->m_visiblePuffs, 1);
    EXPECT_LE(e->m_visiblePuffs, 4);
    Draw();
    EXPECT_GT(DrawnVertices(), 0u);
    seen.assign(1, puff.m_alpha);
    for (int i = 1; i < 50; ++i) {
      Step();
      seen.push_back(puff.m_alpha);
    }
    // By the age at the update: 255 until it passes 34, then 15 less each
    // step down to 30.
    for (int age = 0; age < 50; ++age) {
      SCOPED_TRACE(age);
      EXPECT_EQ(seen[static_cast<size_t>(age)], age <= 34 ? 255 : 255 - 15 * (age - 34));
    }
    // The puff rose: world y grows downward.
    EXPECT_LT(static_cast<const CSpriteParticle&>(puff).m_auxVec.y, -10.0f);
  }
  EXPECT_EQ(seen.back(), 30);
  Flush();
}

TEST_F(OrbitSpriteSmoke, PetalsFallFromFortyUnitsUpAndAreGoneLongBeforeTheLastFrame) {
  WriteEffectSprite("sakura01", 1);
  AddActor(kSmokeOwner, 0, 0);
  auto* e = Launch<CScatterEffect>(1002);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_petals.size(), 50u);
  Step();
  for (const CParticle* p : e->m_petals) {
    EXPECT_EQ(p->m_alpha, 247);
    EXPECT_NEAR(p->m_local.m[10], -40.0f, 0.61f);  // one step of falling at most
    EXPECT_NEAR(std::hypot(p->m_local.m[9], p->m_local.m[11]), 0.2f, 1e-4);
  }
  Steps(82);
  EXPECT_GT(e->m_petals[0]->m_alpha, 0);
  Step();  // the 84th update
  for (const CParticle* p : e->m_petals) EXPECT_EQ(p->m_alpha, 0);
  Steps(300 - 84);
  EXPECT_EQ(Mgr().FindEffect(kSmokeOwner, 1002), e);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kSmokeOwner, 1002), nullptr);
  Flush();
}

}  // namespace
