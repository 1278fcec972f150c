// The .str animation effect: which file an id plays, its sounds, one-shot
// and looping lives, the placement on an actor's head and the hat rules.

#include "effect/ez2str_effect.h"

#include <set>

#include "effect_fixture.h"
#include "platform/rand.h"
#include "world/effect_router.h"

namespace {

using efftest::EffectFixture;
using efftest::g_waves;

class StrEffect : public EffectFixture {
 protected:
  std::string LuaBase() const override {
    return EffectFixture::LuaBase() +
           "hatEffectTable = { { res = 'hat1.str', posX = 3, pos = 2, ignoreRiding = true, beforeCharacter = true },\n"
           "                   { res = 'hat2.str', posX = -20, pos = -30 }, {} }\n"
           "local function E(i) return hatEffectTable[i] or {} end\n"
           "function GetHatEfResName(i) return E(i).res or '' end\n"
           "function GetHatEfPosX(i) return E(i).posX or 0 end\n"
           "function GetHatEfPos(i) return E(i).pos or 0 end\n"
           "function IsIgnoredRidingState(i) return E(i).ignoreRiding == true end\n"
           "function IsRenderBeforeCharacter(i) return E(i).beforeCharacter == true end\n";
  }
  CEZ2STREffect* Launch(int owner, int id, const C3dVector& at = C3dVector()) {
    return static_cast<CEZ2STREffect*>(Mgr().LaunchEffect(owner, id, at.x, at.y, at.z, 0, -1, false));
  }
};

TEST_F(StrEffect, Ids141And1163PickOneOfThreeFilesAtEveryLaunch) {
  for (int i = 1; i <= 3; ++i) {
    WriteStr("Pneuma" + std::to_string(i) + ".str", efftest::ShortAnimation(3));
    WriteStr("MeteorStorm/meteor" + std::to_string(i) + ".str", efftest::ShortAnimation(3));
  }
  plat::SRand(3);
  for (int id : {141, 1163}) {
    const std::string stem = id == 141 ? "Pneuma" : "MeteorStorm\\meteor";
    std::set<std::string> names;
    for (int i = 0; i < 30; ++i) {
      CEZ2STREffect* effect = Launch(0, id);
      ASSERT_NE(effect, nullptr);
      ASSERT_NE(effect->GetParticle()->m_strRes, nullptr);
      names.insert(effect->GetParticle()->m_strName);
    }
    EXPECT_EQ(names, (std::set<std::string>{stem + "1.str", stem + "2.str", stem + "3.str"})) << id;
  }
}

TEST_F(StrEffect, AOneShotAnimationEndsItsEffect) {
  WriteStr("fruit.str", efftest::ShortAnimation(3));
  Launch(0, 210, C3dVector(4, 0, 5));
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 1u);
  ASSERT_EQ(g_waves.size(), 1u);  // frame 0
  EXPECT_EQ(g_waves[0].name, "_heal_effect.wav");
  EXPECT_FLOAT_EQ(g_waves[0].x, 4);
  Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
  EXPECT_EQ(Mgr().GetPendingCount(), 1u);
  Flush();
  EXPECT_EQ(Mgr().GetPendingCount(), 0u);
  EXPECT_EQ(CEffectMemoryMgr::GetInstance()->IdleCount(kParticleStr), 1u);
}

TEST_F(StrEffect, AMissingFileDrawsNothingButKeepsItsSoundsUntilStopped) {
  for (int i = 0; i < 3; ++i) Launch(0, 210);
  Draw();
  EXPECT_EQ(DrawnVertices(), 0u);
  for (int i = 0; i < 200; ++i) Step();
  EXPECT_EQ(g_waves.size(), 3u);  // each launch's frame-0 wave
  EXPECT_EQ(Mgr().GetRunningCount(), 3u);
  Mgr().StopEffect(0, 210);
  Flush();
  EXPECT_EQ(Mgr().GetRunningCount(), 2u);
  EXPECT_EQ(BoxesContaining("fruit.str"), 1);
  Mgr().Clear();  // leaving the map ends the rest
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
  // A looping effect without its file stays with its owner, drawing nothing.
  AddActor(7, 0, 0);
  Launch(7, 1012);
  for (int i = 0; i < 3; ++i) Step();
  Draw();
  EXPECT_EQ(DrawnVertices(), 0u);
  EXPECT_TRUE(Mgr().HasEffect(7, 1012));
}

TEST_F(StrEffect, AHatLoopsWithItsWearerAndHidesWithIt) {
  WriteStr("cloudh.str", efftest::ShortAnimation(3));
  efftest::TestActor* actor = AddActor(7, 0, 0);
  CEZ2STREffect* hat = Launch(7, 1012);
  ASSERT_TRUE(hat->IsLooping());
  for (int i = 0; i < 10; ++i) Step();  // past the animation's end: it starts over
  EXPECT_TRUE(Mgr().HasEffect(7, 1012));
  Draw();
  EXPECT_EQ(DrawnVertices(), 4u);
  const int frame = hat->GetParticle()->m_keys.m_frame;
  actor->m_isBodyVisible = false;
  Step();
  Draw();
  EXPECT_EQ(DrawnVertices(), 0u);
  EXPECT_NE(hat->GetParticle()->m_keys.m_frame, frame);  // still animating
  actor->m_isBodyVisible = true;
  actor->m_bodyState = 4;
  Draw();
  EXPECT_EQ(DrawnVertices(), 0u);
  actor->m_bodyState = 0;
  m_world.RemoveActor(7);
  Step();
  EXPECT_FALSE(Mgr().HasEffect(7, 1012));
}

TEST_F(StrEffect, PlacedOnTheHeadInViewSpace) {
  struct Case {
    int id;
    const char* file;
    int job;
    int bodyStyle;
    float dx, dy;
  };
  const Case cases[] = {
      {1086, "efst_ljosalfar/ljosalfar.str", 0, 0, 8, 11},  // 18 - 7
      {1035, "strangelights.str", 0, 0, 5, 16},             // 18 + 5 - 7
      {1061, "RL_C_MAKER/deffender.str", 0, 0, 0, 5},       // an attached id: 18 - 6 - 7
      {1012, "cloudh.str", 4023, 0, 0, 9},                  // a small body: 16 - 7
      {1012, "cloudh.str", 0, 1, 0, 16},                    // mounted: 23 - 7
      {1196, "hat1.str", 0, 1, 3, 13},                      // the riding height ignored; 18 + 2 - 7
  };
  for (const Case& c : cases) {
    WriteStr(c.file, efftest::ShortAnimation(30));
    efftest::TestActor* actor = AddActor(7, 10, 20);
    actor->m_baseJob = c.job;
    actor->m_bodyStyle = c.bodyStyle;
    CEZ2STREffect* effect = Launch(7, c.id);
    ASSERT_NE(effect, nullptr) << c.id;
    Step();
    // The view is a plain translation: right and up on the screen are +x and -y.
    const C3dVector p = effect->GetParticle()->m_pos;
    EXPECT_NEAR(p.x, 10 + c.dx, 1e-3) << c.id;
    EXPECT_NEAR(p.y, -c.dy, 1e-3) << c.id;
    EXPECT_NEAR(p.z, 20, 1e-3) << c.id;
    Mgr().Clear();
    m_world.RemoveActor(7);
  }
}

TEST_F(StrEffect, UnplacedAnimationsAreLiftedEightyScreenUnits) {
  WriteStr("hat2.str", efftest::ShortAnimation(30));
  WriteStr("fruit.str", efftest::ShortAnimation(30));
  AddActor(7, 0, 0);
  // Both Lua offsets negative: not placed.
  CEZ2STREffect* hat = Launch(7, 1197);
  // Not an attached id.
  CEZ2STREffect* plain = Launch(7, 210);
  Step();
  for (CEZ2STREffect* e : {hat, plain}) {
    EXPECT_NEAR(e->GetParticle()->m_pos.x, 0, 1e-4);
    EXPECT_NEAR(e->GetParticle()->m_anchor.y, 240 - 80, 1e-3);
  }
}

TEST_F(StrEffect, HeadGearIdsTakeTheirDataFromLua) {
  WriteStr("hat1.str", efftest::ShortAnimation(3));
  EXPECT_TRUE(Mgr().IsRegistered(1198));
  EXPECT_FALSE(Mgr().IsRegistered(1199));
  AddActor(7, 0, 0);
  CEZ2STREffect* first = Launch(7, 1196);
  EXPECT_EQ(first->GetParticle()->m_strName, "hat1.str");
  EXPECT_EQ(first->GetParticle()->m_renderFlags, 13);  // drawn before the characters
  EXPECT_TRUE(first->IsLooping());
  // An entry without a file plays nothing and stays until its owner goes.
  CEZ2STREffect* empty = Launch(7, 1198);
  EXPECT_EQ(empty->GetParticle()->m_strRes, nullptr);
  EXPECT_EQ(empty->GetParticle()->m_renderFlags, 5);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(Mgr().HasEffect(7, 1198));
}

TEST_F(StrEffect, SoundsById) {
  WriteStr("lord_of_vermillion/lord_of_vermillion.str", efftest::ShortAnimation(3));
  CEZ2STREffect* storm = Launch(0, 1162);
  int waves = 0, shakes = 0;
  for (const CEffectSoundCue& cue : storm->m_soundCues) (cue.kind == 0 ? waves : shakes)++;
  EXPECT_EQ(waves, 11);
  EXPECT_EQ(shakes, 5);
  // Effect 1161 has its sound about once in twelve launches, played high.
  plat::SRand(11);
  int withSound = 0;
  for (int i = 0; i < 240; ++i) {
    CEZ2STREffect* quagmire = Launch(0, 1161);
    if (quagmire->m_soundCues.empty()) continue;
    ++withSound;
    EXPECT_FLOAT_EQ(quagmire->m_soundCues[0].height, -100.0f);
  }
  EXPECT_GT(withSound, 5);
  EXPECT_LT(withSound, 40);
}

// The program's own router hands a window's sink to a launched effect: its
// layers reach the sink instead of the scene.
std::vector<RPFace*> g_sunk;
void Sink(RPFace* face) { g_sunk.push_back(face); }

TEST_F(StrEffect, TheRouterGivesAWindowsSinkTheLayers) {
  WriteStr("Arrows_Effect_finish/pol.str", efftest::ShortAnimation(3));
  IEffectRouter* router = GetEffectRouter();
  ASSERT_NE(router, nullptr);
  CEffect* effect = router->LaunchPooled(0, 1090, 0, 0, 0, 0, -1, 0);
  ASSERT_NE(effect, nullptr);
  g_sunk.clear();
  EXPECT_TRUE(router->SetPooledRenderSink(effect, &Sink));
  EXPECT_FALSE(router->SetPooledRenderSink(nullptr, &Sink));
  Step();
  Draw();
  EXPECT_EQ(g_sunk.size(), 1u);
  EXPECT_EQ(DrawnVertices(), 0u);
  router->RemovePooled(effect);
  Flush();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
}

TEST_F(StrEffect, ASubmitFunctionTakesTheLayers) {
  WriteStr("Arrows_Effect_finish/pol.str", efftest::ShortAnimation(3));
  CEffect* preview = Launch(0, 1090);
  int taken = 0;
  preview->SetParam(ParticleSubmit{[](void* context, RPFace*, uint32_t) { ++*static_cast<int*>(context); }, &taken});
  Step();
  Draw();
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(DrawnVertices(), 0u);
  Mgr().RemoveEffect(preview);
  Flush();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
}

}  // namespace
