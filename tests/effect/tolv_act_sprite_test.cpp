// The act-sprite scripts of the object effects: the strike picture's action
// by the view angle, the ghosts and bats launched over ten steps, the two
// particle sprays and the demonstration flash. The scripts are called
// directly on an effect launched through an actor, so that the primitives are
// seen before their first step; one case runs through the effect's own step
// to show the scripts are reached from the dispatch tables.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_rows.h"
#include "effect_fixture.h"
#include "tools/effect_data_writer.h"

namespace efftest {
namespace {

class ActSpriteScripts : public EffectFixture {
 protected:
  void SetUp() override {
    EffectFixture::SetUp();
    g_dueStepCount = 1;
    m_owner = AddActor(7, 10, 20);
  }
  void TearDown() override {
    g_dueStepCount = 0;
    EffectFixture::TearDown();
  }
  CTolvEffect* Launch(int id) {
    CTolvEffect* e = m_owner->LaunchEffect(id);
    EXPECT_NE(e, nullptr);
    if (e) e->m_lifetime = 100;
    return e;
  }
  static std::vector<CEffectPrim*> Prims(const CTolvEffect* e) { return {e->m_primList.begin(), e->m_primList.end()}; }

  TestActor* m_owner = nullptr;
};

TEST_F(ActSpriteScripts, TheStrikePictureTakesItsActionFromTheViewAngle) {
  struct Case {
    float longitude;
    int action;
  };
  // The target 10 units towards -z: the way back points to 90 degrees.
  const Case cases[] = {{0, 1}, {100, 0}, {200, 3}, {270, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    m_view.m_curLongitude = c.longitude;
    CTolvEffect* e = Launch(267);
    e->m_target = C3dVector(10, 0, 10);
    e->ScriptDirectionalStrike(tolv_rows::A(0));
    ASSERT_EQ(e->m_primList.size(), 1u);
    const CEffectPrim* p = e->m_primList.front();
    EXPECT_EQ(p->m_primId, 46);
    EXPECT_EQ(p->m_curAction, c.action);
    EXPECT_EQ(p->m_lifetime, 100);
    EXPECT_EQ(p->m_rings[0].active, 1);
    EXPECT_FLOAT_EQ(p->m_rings[0].vectors[2].z, 10.0f);
    EXPECT_EQ(p->m_renderFlags & 0x200u, 0x200u);
  }
}

TEST_F(ActSpriteScripts, StrikePicturesDifferByKind) {
  g_waves.clear();
  CTolvEffect* first = Launch(267);
  first->ScriptDirectionalStrike(tolv_rows::A(0));
  ASSERT_EQ(g_waves.size(), 1u);  // only the first kind has a sound
  const CEffectPrim* p = first->m_primList.front();
  EXPECT_EQ(p->m_frameDelay, 2);
  EXPECT_FLOAT_EQ(p->m_size, 2.5f);
  EXPECT_FLOAT_EQ(p->m_alpha, 200.0f);
  EXPECT_EQ(p->m_flags & 0x200u, 0u);

  for (int kind : {1, 2, 12}) {
    SCOPED_TRACE(kind);
    CTolvEffect* e = Launch(607);
    e->ScriptDirectionalStrike(tolv_rows::A(kind));
    const CEffectPrim* q = e->m_primList.front();
    EXPECT_EQ(q->m_frameDelay, 6);
    EXPECT_FLOAT_EQ(q->m_size, 1.0f);
    EXPECT_FALSE(q->m_loopFrames);
    EXPECT_EQ(q->m_flags & 0x200u, 0x200u);
    // Launched on the first step only.
    e->m_frame = 1;
    e->ScriptDirectionalStrike(tolv_rows::A(kind));
    EXPECT_EQ(e->m_primList.size(), 1u);
  }
  EXPECT_EQ(g_waves.size(), 1u);
}

TEST_F(ActSpriteScripts, GhostsAndBatsComeOverTenStepsEachFainter) {
  struct Case {
    int id;
    int kind;
    float first;  // the first one's alpha cap
    int step;     // its angular step
  };
  const Case cases[] = {{358, 0, 30, 1}, {359, 1, 30, 1}, {360, 2, 250, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CTolvEffect* e = Launch(c.id);
    for (int frame = 0; frame < 12; ++frame) {
      e->m_frame = frame;
      e->ScriptGhostsAndBats(tolv_rows::A(c.kind));
    }
    const std::vector<CEffectPrim*> prims = Prims(e);
    ASSERT_EQ(prims.size(), 10u);
    for (size_t i = 0; i < prims.size(); ++i) {
      SCOPED_TRACE(i);
      const EffectRing& r = prims[i]->m_rings[0];
      EXPECT_EQ(prims[i]->m_primId, 84);
      EXPECT_FLOAT_EQ(r.heights[1], i == 0 ? c.first : static_cast<float>((10 - static_cast<int>(i)) * 3));
      EXPECT_EQ(r.grown[0], c.step);
      EXPECT_EQ(r.grown[2], c.kind);
      EXPECT_FLOAT_EQ(r.radius, 16.0f);
      EXPECT_FLOAT_EQ(prims[i]->m_alpha, 0.0f);
      EXPECT_FLOAT_EQ(r.vectors[0].x, 10.0f);
      EXPECT_FLOAT_EQ(r.vectors[0].z, 20.0f);
      EXPECT_EQ(prims[i]->m_rings[1].active, 0);
    }
  }
}

TEST_F(ActSpriteScripts, TheParticleFanFliesAwayFromTheTarget) {
  CTolvEffect* e = Launch(378);
  e->m_pos = C3dVector(10, 0, 20);
  e->m_target = C3dVector(50, 0, 20);  // 40 units away along +x
  e->ScriptParticleFan(tolv_rows::A());
  const std::vector<CEffectPrim*> prims = Prims(e);
  ASSERT_EQ(prims.size(), 3u);
  const float spins[3] = {-90, 0, 90};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CEffectPrim* p = prims[i];
    EXPECT_EQ(p->m_primId, 8);
    EXPECT_EQ(p->m_lifetime, 60);
    EXPECT_FLOAT_EQ(p->m_radius, 20.0f);
    EXPECT_FLOAT_EQ(p->m_speed, 40.0f / 60.0f);
    EXPECT_FLOAT_EQ(p->m_spin, spins[i]);
    EXPECT_FLOAT_EQ(p->m_ownerOffset.x, 40.0f);
    EXPECT_FLOAT_EQ(p->m_ownerOffset.y, -10.0f);
    EXPECT_FLOAT_EQ(p->m_riseAccel, -4.0f / 60.0f);
    EXPECT_FLOAT_EQ(p->m_pitchAccel, 4.0f / 60.0f);
    EXPECT_FLOAT_EQ(p->m_yaw, -p->m_angle);
    EXPECT_EQ(p->m_partCount, 7);
    EXPECT_EQ(p->m_blue, 255);
    EXPECT_GE(p->m_red, 160);
    EXPECT_LE(p->m_red, 240);
    EXPECT_FLOAT_EQ(p->m_drift.x, p->m_axis.x);
    EXPECT_FLOAT_EQ(p->m_drift.z, p->m_axis.z);
  }
  // Away from the target: the facing differs from the one towards it by half a turn.
  CRenderObject towards;
  towards.m_pos = e->m_pos;
  towards.SetDirectionTo(50, 20);
  EXPECT_NEAR(std::fmod(std::fabs(prims[0]->m_angle - towards.m_angle), 360.0f), 180.0f, 0.5f);
  e->m_frame = 1;
  e->ScriptParticleFan(tolv_rows::A());
  EXPECT_EQ(e->m_primList.size(), 3u);
}

TEST_F(ActSpriteScripts, TheParticleFountainThrowsFifteenFromTheEffect) {
  CTolvEffect* e = Launch(383);
  e->m_pos = C3dVector(10, 0, 20);
  for (int frame = 0; frame < 8; ++frame) {
    e->m_frame = frame;
    e->ScriptParticleFountain(tolv_rows::A());
  }
  const std::vector<CEffectPrim*> prims = Prims(e);
  ASSERT_EQ(prims.size(), 15u);
  for (const CEffectPrim* p : prims) {
    EXPECT_FLOAT_EQ(p->m_radius, 0.0f);
    EXPECT_FLOAT_EQ(p->m_speed, 0.0f);
    EXPECT_EQ(p->m_green, 255);
    EXPECT_FLOAT_EQ(p->m_ownerOffset.y, -10.0f);
    EXPECT_GE(p->m_size, 1.0f);
    EXPECT_LE(p->m_size, 1.51f);
  }
}

TEST_F(ActSpriteScripts, TheDemonstrationFlashHangsJustAboveTheOwner) {
  CTolvEffect* e = Launch(302);
  e->ScriptDemonstration(tolv_rows::A());
  ASSERT_EQ(e->m_primList.size(), 1u);
  const CEffectPrim* p = e->m_primList.front();
  EXPECT_EQ(p->m_primId, 51);
  EXPECT_EQ(p->m_curAction, 0);
  EXPECT_FLOAT_EQ(p->m_size, 1.2f);
  EXPECT_EQ(p->m_frameDelay, 4);
  EXPECT_FLOAT_EQ(p->m_rings[0].vectors[2].y, -1.0f);
  EXPECT_EQ(p->m_rings[0].grown[4], 0);
  e->m_frame = 1;
  e->ScriptDemonstration(tolv_rows::A());
  EXPECT_EQ(e->m_primList.size(), 1u);
}

TEST_F(ActSpriteScripts, TheDispatchTablesReachTheScripts) {
  struct Case {
    int id;
    size_t prims;
    int primId;
  };
  const Case cases[] = {{267, 1, 46}, {606, 1, 46}, {723, 1, 46}, {302, 1, 51}, {359, 1, 84}, {378, 3, 8}, {383, 3, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CTolvEffect* e = Launch(c.id);
    e->OnProcess();
    ASSERT_EQ(e->m_primList.size(), c.prims);
    EXPECT_EQ(e->m_primList.front()->m_primId, c.primId);
  }
}

// The default data folder holds every sprite these scripts and the sprite
// animation kinds name, so playing them shows no missing-file box.
TEST_F(ActSpriteScripts, TheDefaultDataHasEverySpriteTheScriptsName) {
  std::string error;
  ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
  std::vector<CEffectPrim*> prims;
  auto keep = [&prims](const CTolvEffect* e) { prims.insert(prims.end(), e->m_primList.begin(), e->m_primList.end()); };
  for (int kind = 0; kind <= 90; ++kind) {
    CTolvEffect* e = Launch(570);
    e->m_frame = kind == 30 ? 30 : 0;
    e->ScriptSpriteAnimation(tolv_rows::A(kind));
    keep(e);
  }
  for (int kind : {0, 1, 2, 12}) {
    CTolvEffect* e = Launch(267);
    e->ScriptDirectionalStrike(tolv_rows::A(kind));
    keep(e);
  }
  for (int kind : {0, 1}) {
    CTolvEffect* e = Launch(358);
    e->ScriptGhostsAndBats(tolv_rows::A(kind));
    keep(e);
  }
  CTolvEffect* flash = Launch(302);
  flash->ScriptDemonstration(tolv_rows::A());
  keep(flash);
  CTolvEffect* fan = Launch(378);
  fan->ScriptParticleFan(tolv_rows::A());
  keep(fan);
  EXPECT_EQ(BoxesContaining("Cannot find File"), 0);
  size_t withSprite = 0;
  for (const CEffectPrim* p : prims) withSprite += p->GetSpr() && p->GetAct();
  EXPECT_EQ(withSprite, 70u + 4u + 2u + 1u + 3u);  // the 70 sprite kinds, then the scripts' own
}

}  // namespace
}  // namespace efftest
