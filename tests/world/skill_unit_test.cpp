#include "world/skill_unit.h"

#include <gtest/gtest.h>

#include <map>

#include "3dlib/actor.h"
#include "3dlib/model_res_types.h"
#include "3dlib/picking.h"
#include "platform/codepage.h"
#include "session/session_status.h"
#include "test_actor.h"
#include "tools/model_writers.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world_fixture.h"

namespace {

class UnitRouter : public FakeEffectRouter {
 public:
  int GetTableLifetime(int effectId) override {
    const auto it = frames.find(effectId);
    return it == frames.end() ? 0 : it->second;
  }
  std::map<int, int> frames{{25, 40}, {959, 60}, {315, 30}};
};

class HitSink : public TestActor {
 public:
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    if (msg == kActorMsgQueueHit) hits.push_back({*reinterpret_cast<const HitRecord*>(p1), p2});
    return TestActor::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  std::vector<std::pair<HitRecord, intptr_t>> hits;
};

class SkillUnitTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    m_units.m_world = &m_world;
    m_units.m_view = &m_view;
    SetGameModeState(&m_units);
    SetEffectRouter(&m_unitRouter);
    SessionStatus().m_accountId = 2000001;
  }
  CSkill* Unit(int type, int creator = 5, int visible = 1, int range = 0) {
    auto* unit = Add(new CSkill);
    m_world.m_skills.push_back(unit);
    const SkillUnitRecord record{++m_nextId, creator, type, 4, 6, visible, range, 0};
    unit->SendMsg(nullptr, CSkill::kMsgDescribe, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    return unit;
  }
  // The ticks (from 0) on which the unit launched an object effect of the id.
  std::vector<int> LaunchTicks(CSkill& unit, int effectId, int ticks) {
    std::vector<int> out;
    for (int t = 0; t < ticks; ++t) {
      const size_t before = m_unitRouter.made.size();
      unit.OnProcess();
      for (size_t i = before; i < m_unitRouter.made.size(); ++i)
        if (m_unitRouter.made[i]->m_effectId == effectId) out.push_back(t);
    }
    return out;
  }

  FakeGameMode m_units;
  UnitRouter m_unitRouter;
  int m_nextId = 900;
};

TEST_F(SkillUnitTest, SetUpPlacesTheUnitAndDecidesWhetherItIsRevealed) {
  const struct {
    int creator, visible;
    bool revealed;
  } cases[] = {{5, 1, true}, {5, 0, false}, {2000001, 0, true}};
  for (const auto& c : cases) {
    CSkill* unit = Unit(143, c.creator, c.visible);
    EXPECT_EQ(unit->IsRevealed(), c.revealed) << c.creator << " " << c.visible;
    EXPECT_TRUE(unit->m_isPickable);
    EXPECT_EQ(unit->m_triggerEffectId, 106);
    EXPECT_EQ(unit->GetServerId(), static_cast<uint32_t>(unit->m_unitId));
    EXPECT_FLOAT_EQ(unit->m_pos.x, Centre(4, 6).x);
  }
  // A hidden trap of type 148 gets its shield effect when revealed, once.
  CSkill* trap = Unit(148, 5, 0);
  EXPECT_TRUE(m_unitRouter.made.empty());
  trap->SendMsg(nullptr, CSkill::kMsgReveal, 0, 0, 0, 0);
  trap->SendMsg(nullptr, CSkill::kMsgReveal, 0, 0, 0, 0);
  EXPECT_EQ(m_unitRouter.MadeIds(), (std::vector<int>{145}));
}

TEST_F(SkillUnitTest, PeriodicEffectsRelaunchAtTheirFrameCountLessTheStep) {
  // A fire wall: effect 25 of 40 frames, step 7: at once, then every 33 ticks.
  CSkill* wall = Unit(127);
  EXPECT_EQ(LaunchTicks(*wall, 25, 100), (std::vector<int>{0, 33, 66, 99}));
  CSkill* fast = Unit(255);
  EXPECT_EQ(LaunchTicks(*fast, 25, 80), (std::vector<int>{0, 39, 78}));
  // A type change restarts the period, so the new type's effect starts at once.
  wall->SendMsg(nullptr, CSkill::kMsgTypeChange, 126, 0, 0, 0);
  EXPECT_EQ(LaunchTicks(*wall, 315, 30), (std::vector<int>{0, 23}));
}

TEST_F(SkillUnitTest, ColouredFireWallsTintTheirFlames) {
  const struct {
    int type;
    intptr_t red;  // -1: no tint
  } cases[] = {{242, 20}, {243, 20}, {244, 40}, {231, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    m_unitRouter.made.clear();
    CSkill* wall = Unit(c.type);
    wall->OnProcess();
    ASSERT_EQ(m_unitRouter.MadeIds(), (std::vector<int>{916}));
    intptr_t red = -1;
    for (const auto& [msg, p1] : m_unitRouter.made[0]->m_messages)
      if (msg == 127) red = p1;
    EXPECT_EQ(red, c.red);
  }
}

TEST_F(SkillUnitTest, SprungTrapsLaunchTheirTriggerAimedAtThemselves) {
  CSkill* trap = Unit(143);
  trap->SendMsg(nullptr, CSkill::kMsgTypeChange, 140, 0, 0, 0);
  ASSERT_EQ(m_unitRouter.MadeIds(), (std::vector<int>{106}));
  EXPECT_TRUE(m_unitRouter.made[0]->Told(kActorMsgSetPos));
  CSkill* plain = Unit(141);  // no trigger
  plain->SendMsg(nullptr, CSkill::kMsgTypeChange, 140, 0, 0, 0);
  EXPECT_EQ(m_unitRouter.made.size(), 1u);
}

TEST_F(SkillUnitTest, RainUnitsCoverTheirRadiusInAGrid) {
  CSkill* rain = Unit(245, 5, 1, 2);
  rain->OnProcess();
  ASSERT_EQ(PlacedEffects(m_unitRouter).size(), 25u);
  float minX = 1e9f, maxX = -1e9f;
  for (const PlacedEffect& p : PlacedEffects(m_unitRouter)) {
    EXPECT_EQ(p.effectId, 959);
    minX = std::min(minX, p.at.x);
    maxX = std::max(maxX, p.at.x);
  }
  EXPECT_NEAR(maxX - minX, 24.0f, 2.01f);  // five columns 6 apart, each jittered by up to 2
  rain->OnProcess();
  EXPECT_EQ(PlacedEffects(m_unitRouter).size(), 25u);  // the next period is 40 ticks away
}

TEST_F(SkillUnitTest, KeptEffectIsRelaunchedWhenItEnded) {
  CSkill* unit = Unit(131);
  unit->OnProcess();
  ASSERT_EQ(m_unitRouter.MadeIds(), (std::vector<int>{319}));
  EXPECT_EQ(m_unitRouter.made[0]->m_lifetime, 1021);  // grows every tick
  unit->OnProcess();
  EXPECT_EQ(m_unitRouter.made[0]->m_lifetime, 1042);
  // The effect ends and the world deletes it; the unit launches a new one.
  FakeObjectEffect* effect = m_unitRouter.made[0];
  unit->SendMsg(effect, CAbleToMakeEffect::kMsgEffectEnded, 0, 0, 0, 0);
  m_world.RemoveGameObject(effect);
  m_unitRouter.made.clear();
  unit->OnProcess();
  EXPECT_EQ(m_unitRouter.MadeIds(), (std::vector<int>{319}));
}

TEST_F(SkillUnitTest, HitsDealtByAUnit) {
  auto* target = Add(new HitSink);
  target->SetGid(4242);
  CSkill* unit = Unit(127);
  const uint32_t now = plat::GetTickMs();
  const struct {
    int skill, damage, hits;
    std::vector<int> running;
    int hitEffect;
  } cases[] = {
      {18, 300, 3, {100, 200, 300}, 49},
      {25, 300, 0, {300}, 0},  // 0 counts as one hit
      {85, 400, 40, {}, 52},   // every one of a long series
      {600, 10, 1, {10}, -1},
  };
  for (auto c : cases) {
    if (c.running.empty())
      for (int i = 1; i <= c.hits; ++i) c.running.push_back(c.damage / c.hits * i);
    target->hits.clear();
    SkillHitRecord r;
    r.skillId = c.skill;
    r.damage = c.damage;
    r.targetId = 4242;
    r.hitCount = c.hits;
    unit->SendMsg(nullptr, CSkill::kMsgUnitHit, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
    ASSERT_EQ(target->hits.size(), c.running.size()) << c.skill;
    for (size_t i = 0; i < c.running.size(); ++i) {
      EXPECT_EQ(target->hits[i].second, c.running[i]) << c.skill;
      EXPECT_EQ(target->hits[i].first.showTime, now + 200 * i) << c.skill;
      EXPECT_EQ(target->hits[i].first.msgCode, 26);
      EXPECT_EQ(target->hits[i].first.attackerId, unit->m_unitId);
      EXPECT_EQ(target->hits[i].first.effectId, c.hitEffect) << c.skill;
    }
  }
  // A target that is not there gets nothing.
  SkillHitRecord r;
  r.targetId = 1;
  unit->SendMsg(nullptr, CSkill::kMsgUnitHit, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
}

TEST_F(SkillUnitTest, GraffitiKeepsItsTextAndCell) {
  auto* graffiti = Add(new CGraffiSkill);
  graffiti->SendMsg(nullptr, CGraffiSkill::kMsgSetId, 77, 0, 0, 0);
  const std::string longText(300, 'a');
  graffiti->SendMsg(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>(longText.c_str()), 3, 4, 0);
  EXPECT_EQ(graffiti->GetServerId(), 77u);
  EXPECT_EQ(graffiti->m_text.size(), 255u);
  EXPECT_EQ(graffiti->m_textCellY, 4);
}

// Trap models on our model format, in a world whose scene tree is built.
class TrapModels : public SkillUnitTest {
 protected:
  void SetUp() override {
    SkillUnitTest::SetUp();
    // The resource manager again, this time with the model types.
    CResMgr::DestroyInstance();
    ASSERT_TRUE(CResMgr::CreateInstance());
    RegisterResourceTypes(*CResMgr::GetInstance(), MakeModelResPrototypes());
    m_world.m_rootNode.m_min = C3dVector(-50, 0, -50);
    m_world.m_rootNode.m_max = C3dVector(49, 0, 49);
    m_world.m_rootNode.Build(0);
    // "외부소품\트랩02.rsm" (type 144), in the data folder under its host name.
    const std::vector<uint8_t> bytes = tools::WriteRsm(tools::MakeGridRsm(4));
    const std::string folder = m_dir.File("data/model/" + plat::ToUtf8("\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0", 949));
    plat::CreateDirectory(folder.c_str());
    testsupport::WriteHostFile(folder + "/" + plat::ToUtf8("\xC6\xAE\xB7\xA6", 949) + "02.rsm",
                               std::string(bytes.begin(), bytes.end()));
  }
  void TearDown() override {
    m_world.ClearObjects();
    m_world.m_rootNode.Clear();
    SkillUnitTest::TearDown();
  }
  // True when the model is filed in the leaf under the unit.
  bool InScene(const CSkill* unit, const C3dActor* model) {
    std::vector<C3dActor*>* leaf = m_world.m_rootNode.FindLeaf(unit->m_pos.x, unit->m_pos.z, 0);
    return leaf && std::find(leaf->begin(), leaf->end(), model) != leaf->end();
  }
};

TEST_F(TrapModels, ARevealedTrapStandsItsModelInTheSceneUntilItGoes) {
  CSkill* trap = Unit(144);
  ASSERT_NE(trap->m_model, nullptr);
  C3dActor* model = trap->m_model;
  EXPECT_TRUE(InScene(trap, model));
  EXPECT_EQ(model->m_animType, 0);
  EXPECT_FLOAT_EQ(model->m_pos.x, trap->m_pos.x);
  // A hit it deals plays the model once.
  SkillHitRecord hit{};
  hit.targetId = 12345;  // nobody: no hit records, the model still plays
  trap->SendMsg(nullptr, CSkill::kMsgUnitHit, reinterpret_cast<intptr_t>(&hit), 0, 0, 0);
  EXPECT_EQ(model->m_animType, 1);
  // The world removes the unit: the model leaves the scene with it.
  m_world.RemoveGameObject(trap);
  std::vector<C3dActor*>* leaf = m_world.m_rootNode.FindLeaf(Centre(4, 6).x, Centre(4, 6).z, 0);
  ASSERT_NE(leaf, nullptr);
  EXPECT_TRUE(leaf->empty());
}

TEST_F(TrapModels, AHiddenTrapShowsNoModelUntilItIsRevealed) {
  CSkill* trap = Unit(144, 5, 0);
  EXPECT_EQ(trap->m_model, nullptr);
  trap->SendMsg(nullptr, CSkill::kMsgReveal, 0, 0, 0, 0);
  ASSERT_NE(trap->m_model, nullptr);
  EXPECT_TRUE(InScene(trap, trap->m_model));
  // Sprung (type 140 has no model of its own): the model plays to its end.
  trap->SendMsg(nullptr, CSkill::kMsgTypeChange, 140, 0, 0, 0);
  ASSERT_NE(trap->m_model, nullptr);
  EXPECT_EQ(trap->m_model->m_animType, 1);
  // A type whose model file is missing shows none.
  CSkill* other = Unit(145);
  EXPECT_EQ(other->m_model, nullptr);
  EXPECT_STREQ(CSkill::TrapModelFile(145),
               "\xBF\xDC\xBA\xCE\xBC\xD2\xC7\xB0\\\xC6\xAE\xB7\xA6"
               "01.rsm");
  EXPECT_EQ(CSkill::TrapModelFile(141), nullptr);
}

class SkillUnitDraw : public DrawFixture {};

TEST_F(SkillUnitDraw, ARevealedPickableUnitOffersAPickBoxOverItsCell) {
  g_actorPickNode.Build(1, 0, 0, kWidth, kHeight);
  struct Case {
    int type, visible;
    bool picked;
  };
  int id = 500;
  for (const Case& c : {Case{143, 1, true}, Case{143, 0, false}, Case{127, 1, false}}) {
    auto* unit = Add(new CSkill);
    const SkillUnitRecord record{++id, 5, c.type, 10, 10, c.visible, 0, 0};
    unit->SendMsg(nullptr, CSkill::kMsgDescribe, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    unit->Render(m_matrix);
    const PickBox* box = g_actorPickNode.FindAt(static_cast<float>(unit->m_screenX), unit->m_screenY - 2.0f);
    EXPECT_EQ(box != nullptr && box->id == id, c.picked) << c.type << " " << c.visible;
    if (box && box->id == id) {
      EXPECT_EQ(box->kind, 2);
      EXPECT_EQ(box->type, c.type);
      // At least 34 UI units wide.
      EXPECT_GE(box->right - box->left, 34 * m_renderer->GetScaleX() - 1e-3f);
    }
  }
  g_actorPickNode.Clear();
}

TEST_F(SkillUnitDraw, GraffitiLaysOutItsTextInGlyphCellsAndBreaksBeforeLongWords) {
  int x = 0, y = 0;
  const std::vector<CGraffiSkill::Glyph> hi = CGraffiSkill::LayOut("Hi there!", &x, &y);
  ASSERT_EQ(hi.size(), 8u);
  EXPECT_EQ(hi[0].y, 180);  // (144 - 9) / 24 lines of 36 down
  EXPECT_EQ(hi[0].cell, 'H' - 'A');
  EXPECT_EQ(hi[1].cell, 26 + ('i' - 'a'));
  // The space advances by the width before it; the second word fits.
  EXPECT_EQ(hi[2].x, 96);
  EXPECT_EQ(hi[2].y, 180);
  const CGraffiSkill::Glyph bang = hi.back();
  EXPECT_EQ(bang.cell, 54);  // the zero's cell
  EXPECT_EQ(bang.width, 16);
  EXPECT_EQ(bang.x, 256);
  // A word that would run past 352 starts a new line.
  const std::vector<CGraffiSkill::Glyph> wrap = CGraffiSkill::LayOut("ABCDEFGH IJKL", &x, &y);
  ASSERT_EQ(wrap.size(), 12u);
  EXPECT_EQ(wrap[8].y, wrap[0].y + 36);
  EXPECT_EQ(wrap[8].x, 32);  // after the break the space still advances
  // A glyph reaching 352 goes to the next line: ten letters make a line.
  const std::vector<CGraffiSkill::Glyph> row = CGraffiSkill::LayOut("ABCDEFGHIJKL", &x, &y);
  EXPECT_EQ(row[9].x, 288);
  EXPECT_EQ(row[10].x, 0);
  EXPECT_EQ(row[10].y, row[0].y + 36);
  // Other characters draw nothing and advance 16; a leading space too.
  const std::vector<CGraffiSkill::Glyph> odd = CGraffiSkill::LayOut(" #A", &x, &y);
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].x, 32);
}

TEST_F(SkillUnitDraw, GraffitiPaintsItsBlockOfCellsOnlyOnAGround) {
  auto* graffiti = Add(new CGraffiSkill);
  graffiti->SendMsg(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>("Hi"), 10, 10, 0);
  ASSERT_NE(graffiti->m_groundTexture, nullptr);
  EXPECT_EQ(graffiti->m_cursorX, 64);
  // This world has no ground: nothing is drawn and nothing breaks.
  graffiti->Render(m_matrix);
  EXPECT_TRUE(Flush().empty());
  graffiti->ReleaseTexture();
  EXPECT_EQ(graffiti->m_groundTexture, nullptr);
}

}  // namespace
