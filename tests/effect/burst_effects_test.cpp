// The bursts that no id launches: each ends at its own last frame, the bash
// flash throws fewer sparks with the lighter-effects switch on, and the glass
// wall's own .str effect goes with the wall.

#include "effect/burst_effects.h"

#include "effect/effect_memory_mgr.h"
#include "effect/ez2str_effect.h"
#include "effect_fixture.h"

namespace {

using efftest::EffectFixture;

constexpr int kBurstOwner = 760;

class Bursts : public EffectFixture {
 protected:
  template <class T>
  T* File(int owner, int effectId = -1) {
    auto made = std::make_unique<T>();
    T* e = made.get();
    e->SetOwner(owner);
    if (effectId != -1) e->m_effectId = effectId;
    e->Init();
    Mgr().AddEffect(owner, std::move(made));
    return e;
  }
  // Steps until the owner's effect of the id is gone; the steps it ran.
  int RunToEnd(int id) {
    int steps = 0;
    while (Mgr().FindEffect(kBurstOwner, id) && steps < 20000) {
      Step();
      Draw();
      Flush();
      ++steps;
    }
    return steps - 1;
  }
};

TEST_F(Bursts, EachBurstEndsAtItsLastFrame) {
  AddActor(kBurstOwner, 0, 0);
  File<CMagnumBreak>(kBurstOwner);
  EXPECT_EQ(RunToEnd(17), 30);
  File<CBash>(kBurstOwner);
  EXPECT_EQ(RunToEnd(16), 40);
  File<CHealSp>(kBurstOwner);
  EXPECT_EQ(RunToEnd(14), 100);
  File<CSteal>(kBurstOwner);
  EXPECT_EQ(RunToEnd(18), 50);
  EXPECT_EQ(CEffectMemoryMgr::GetInstance()->IdleCount(kParticleQuad) >= 60u, true);
}

TEST_F(Bursts, BashThrowsTwentySparksOrTenWhenLighterAndDrawsOnTheScreenAboveItsPlace) {
  AddActor(kBurstOwner, 0, 0);
  for (const auto& [lighter, sparks] : {std::pair{0, 20}, std::pair{1, 10}}) {
    SCOPED_TRACE(lighter);
    SessionOptions().SetMinEffectWord(lighter);
    auto* bash = File<CBash>(kBurstOwner);
    EXPECT_EQ(bash->m_sparks.size(), static_cast<size_t>(sparks));
    EXPECT_EQ(bash->m_rays.size(), 10u);
    Step();
    Draw();
    const std::vector<RecordedDraw> draws = Flush();
    size_t quads = 0;
    for (const RecordedDraw& d : draws) quads += d.vertices.size() / 4;
    EXPECT_EQ(quads, 10u + static_cast<size_t>(sparks));
    // The origin projects to the screen centre; the flash sits 40 pixels above it.
    EXPECT_NEAR(bash->m_centreX, kWidth / 2.0f, 1.0f);
    EXPECT_NEAR(bash->m_centreY, kHeight / 2.0f - 40.0f, 1.0f);
    Mgr().Clear();
  }
}

TEST_F(Bursts, TheGlassWallsStrEffectGoesWithTheWall) {
  // The child plays the animation of the wall's id (here the red potion's).
  constexpr int kId = 204;
  WriteStr("\xEB\xB9\xA8\xEA\xB0\x84\xED\x8F\xAC\xEC\x85\x98.str", efftest::ShortAnimation(50));  // 빨간포션
  AddActor(kBurstOwner, 0, 0);
  auto* wall = File<CGlassWall>(kBurstOwner, kId);
  ASSERT_NE(wall->m_child, nullptr);
  EXPECT_EQ(wall->m_panels.size(), 4u);
  EXPECT_EQ(wall->m_child->GetOwnerId(), kBurstOwner);
  ASSERT_NE(wall->m_child->GetParticle(), nullptr);
  Step();
  Draw();
  EXPECT_GT(DrawnVertices(), 4u * 4);  // the panels and the animation
  const size_t idleStr = CEffectMemoryMgr::GetInstance()->IdleCount(kParticleStr);
  Mgr().StopEffect(kBurstOwner, kId);
  Flush();  // deleted after the frame, the child with it
  EXPECT_EQ(Mgr().FindEffect(kBurstOwner, kId), nullptr);
  EXPECT_EQ(CEffectMemoryMgr::GetInstance()->IdleCount(kParticleStr), idleStr + 1u);
}

}  // namespace
