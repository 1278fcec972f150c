// Model actors without their model files: the animation chosen for each
// action, the heading that turns toward the facing 6 degrees a step, a
// missing model that draws nothing, and the corpse's life and fade.

#include "world/granny_actor.h"

#include <gtest/gtest.h>

#include "3dlib/texture.h"
#include "world/actor_msgs.h"
#include "world_fixture.h"

namespace {

using GrannyActorTest = WorldFixture;

TEST_F(GrannyActorTest, ActionsChooseAnimationsAndSomeChooseNone) {
  const struct {
    int action, animation;
  } cases[] = {{0, 0}, {8, 1}, {24, 5}, {32, 11}, {40, 12}, {48, 4}, {64, 3}, {80, 2}, {88, 2}, {16, 0}, {3, 0}};
  for (const auto& c : cases) EXPECT_EQ(C3dGrannyGameActor::AnimationForAction(c.action), c.animation) << c.action;
  auto* actor = Add(new C3dGrannyGameActor("model\\absent_1.gr2"));
  actor->SetJobAndSex(1500, 0, 0);  // no model: nothing is made, nothing plays
  EXPECT_EQ(actor->m_draw.m_modelRes, nullptr);
  actor->SetAction(80, 0, 1);
  EXPECT_EQ(actor->m_curAnim, 2);
  EXPECT_EQ(actor->m_animControls[2], nullptr);
  EXPECT_EQ(actor->GetAttackMotion(), 0);
  EXPECT_EQ(actor->m_modelKind, 0);
  actor->SetJobAndSex(1181, 0, 0);
  EXPECT_EQ(actor->m_modelKind, 1);
  EXPECT_TRUE(m_mode.requests.empty());
  // The guild flag whose emblem is not known asks for it by request 108 at
  // once, not by the queued request 126 of the other actors.
  actor->m_guildId = 77;
  actor->SetJobAndSex(722, 0, 0);
  EXPECT_EQ(actor->m_modelKind, 2);
  ASSERT_EQ(m_mode.requests.size(), 1u);
  EXPECT_EQ(m_mode.requests[0].msg, 108);
  EXPECT_EQ(m_mode.requests[0].p1, 77);
}

// A dash restarts the present action of the sprite clock only: a model actor
// goes on walking with its walk animation instead of dropping to "stand".
TEST_F(GrannyActorTest, ADashLeavesTheModelWalking) {
  auto* actor = Add(new C3dGrannyGameActor("model\\absent_dash.gr2"));
  actor->SetJobAndSex(1500, 0, 0);
  actor->m_pos = Centre(2, 2);
  actor->SendMsg(nullptr, kActorMsgDash, 6, 2, 0, 0);
  EXPECT_EQ(actor->m_state, CGameActor::kStateWalk);
  EXPECT_EQ(actor->m_curAnim, 1);
  EXPECT_EQ(actor->m_curMotion, 7);
  EXPECT_TRUE(actor->m_holdMotion);
}

TEST_F(GrannyActorTest, TheGuildFlagMakesItsEmblemTextureOnceEvenWithoutAnEmblem) {
  auto* flag = Add(new C3dGrannyGameActor("model\\absent_flag.gr2"));
  flag->SetGid(5100);
  flag->m_guildId = 78;
  flag->SetJobAndSex(722, 0, 0);
  ASSERT_EQ(m_mode.requests.size(), 1u) << "the missing emblem is asked for once";
  EXPECT_EQ(flag->m_emblemTexture, nullptr) << "made on the first draw only";
  C3dMatrix view;
  view.MakeIdentity();
  flag->Render(view);
  EXPECT_TRUE(flag->m_emblemMade);
  if (flag->m_emblemTexture) {
    EXPECT_EQ(flag->m_emblemTexture->GetImageWidth(), 24u);
  }
  CTexture* first = flag->m_emblemTexture.get();
  flag->Render(view);
  EXPECT_EQ(flag->m_emblemTexture.get(), first) << "kept for the actor's life";
  EXPECT_EQ(m_mode.requests.size(), 1u);
  // An ordinary model makes none.
  auto* other = Add(new C3dGrannyGameActor("model\\absent_2.gr2"));
  other->SetGid(5101);
  other->SetJobAndSex(1500, 0, 0);
  other->Render(view);
  EXPECT_FALSE(other->m_emblemMade);
  EXPECT_EQ(other->m_emblemTexture, nullptr);
}

TEST_F(GrannyActorTest, TheHeadingStartsAtTheFacingThenTurnsSixDegreesAStep) {
  auto* actor = Add(new C3dGrannyGameActor("m.gr2"));
  actor->m_angle = 90.0f;
  actor->OnProcess();
  EXPECT_FLOAT_EQ(actor->m_modelYaw, 90.0f);
  // Facing 0: the model heads for 180, 6 degrees a step.
  actor->m_angle = 0.0f;
  std::vector<float> yaws;
  for (int i = 0; i < 20; ++i) {
    actor->OnProcess();
    yaws.push_back(actor->m_modelYaw);
  }
  EXPECT_FLOAT_EQ(yaws[0], 96.0f);
  EXPECT_FLOAT_EQ(yaws[1], 102.0f);
  EXPECT_FLOAT_EQ(yaws[14], 180.0f);
  EXPECT_FLOAT_EQ(yaws.back(), 180.0f);
  // From above it stops once within 12 degrees.
  actor->m_modelYaw = 200.0f;
  actor->OnProcess();
  EXPECT_FLOAT_EQ(actor->m_modelYaw, 194.0f);
  actor->OnProcess();
  EXPECT_FLOAT_EQ(actor->m_modelYaw, 188.0f);
  actor->OnProcess();
  EXPECT_FLOAT_EQ(actor->m_modelYaw, 188.0f);
  // An angle past 360 is cut back.
  actor->m_angle = 725.5f;
  actor->OnProcess();
  EXPECT_FLOAT_EQ(actor->m_angle, 5.0f);
}

TEST_F(GrannyActorTest, ACorpseLiesOpaqueThenFadesAndGoesOnItsStep601) {
  CGrannyCorpse3d corpse("absent.gr2");
  std::vector<std::pair<int, int>> alphas;  // step, alpha
  int step = 0;
  for (; step <= 601; ++step) {
    const bool alive = corpse.OnProcess();
    if (step == 355 || step == 356 || step == 357 || step == 600) alphas.push_back({step, corpse.m_alpha});
    if (!alive) break;
  }
  EXPECT_EQ(step, 601);
  EXPECT_EQ(alphas, (std::vector<std::pair<int, int>>{{355, 255}, {356, 244}, {357, 243}, {600, 0}}));
}

}  // namespace
