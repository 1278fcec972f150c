// The ground target marker: its size by skill, its life until the end time
// and the turned texture corners of its cells.

#include "world/ground_scope.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world_fixture.h"

namespace {

class GroundScope : public WorldFixture {};

TEST_F(GroundScope, SkillAreasGiveTheMarkerSize) {
  struct Case {
    int skill, size;
  } cases[] = {{11, 5},  {2261, 5},  {17, 7},   {2044, 7},  {79, 9}, {5042, 9}, {83, 11}, {5004, 11},
               {85, 13}, {2449, 13}, {708, 20}, {2213, 20}, {14, 2}, {0, 2},    {-1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    EXPECT_EQ(CGroundScope::SizeForSkill(c.skill), c.size);
  }
}

TEST_F(GroundScope, MessagesSetItUpAndItLivesUntilItsEndTime) {
  auto* scope = Add(new CGroundScope);
  scope->SendMsg(nullptr, CGroundScope::kMsgOwner, 95001, 0, 0, 0);
  scope->SendMsg(nullptr, CGroundScope::kMsgCell, 12, -3, 0, 0);
  scope->SendMsg(nullptr, CGroundScope::kMsgEndTime, plat::GetTickMs() + 100, 0, 0, 0);
  scope->SendMsg(nullptr, CGroundScope::kMsgSkill, 21, 0, 0, 0);
  EXPECT_EQ(scope->m_ownerId, 95001);
  EXPECT_EQ(scope->m_cellX, 12);
  EXPECT_EQ(scope->m_cellY, -3);
  EXPECT_EQ(scope->m_size, 7);
  EXPECT_FLOAT_EQ(scope->m_spinStep, 0.5f / 7);
  EXPECT_TRUE(scope->OnProcess());
  m_clock->Advance(100);
  EXPECT_TRUE(scope->OnProcess());  // alive through its end time
  m_clock->Advance(1);
  EXPECT_FALSE(scope->OnProcess());
}

TEST_F(GroundScope, CellCornersSpreadTheTextureOverTheBlockTurnedAboutItsCentre) {
  float uv[8];
  // Unturned: the top-left cell of a 4 x 4 block holds the texture's first quarter.
  CGroundScope::CellUv(0, 0, 4, 0.0f, uv);
  const float topLeft[8] = {0, 0, 0.25f, 0, 0, 0.25f, 0.25f, 0.25f};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(uv[i], topLeft[i]) << i;
  // A quarter turn moves the bottom-right cell's far corner to the block's bottom-left.
  CGroundScope::CellUv(3, 3, 4, static_cast<float>(M_PI / 2), uv);
  EXPECT_NEAR(uv[6], 1.0f, 1e-5f);
  EXPECT_NEAR(uv[7], 0.0f, 1e-5f);
}

}  // namespace
