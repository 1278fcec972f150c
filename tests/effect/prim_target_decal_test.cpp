// The ground target decal: its turn and breathing scale, and the cell
// drawings it asks of the ground (cells, colours and turned texture corners)
// recorded by a fake ground; the real ground refuses cells off its grid.

#include <gtest/gtest.h>

#include <vector>

#include "3dlib/ground15.h"
#include "prim_fixture.h"
#include "resource/gat_res.h"

namespace {

class RecordingGround : public C3dGround15 {
 public:
  struct Call {
    int cx, cy;
    uint32_t argb;
    CTexture* texture;
    float uv[8];
  };
  bool DrawCellQuad(const C3dMatrix&, int cx, int cy, uint32_t argb, CTexture* tex, const float uv[8]) override {
    Call c{cx, cy, argb, tex, {}};
    for (int i = 0; i < 8; ++i) c.uv[i] = uv[i];
    m_calls.push_back(c);
    return true;
  }
  std::vector<Call> m_calls;
};

class TargetDecal : public PrimFixture {
 protected:
  void SetUp() override {
    PrimFixture::SetUp();
    m_attr.m_width = m_attr.m_height = 20;
    m_attr.m_cellSize = 5;
    m_attr.m_cells.assign(20 * 20, AttrCell{});
    m_world.m_attr = &m_attr;
    m_ground = new RecordingGround;
    m_world.m_ground = m_ground;  // the world owns it
  }
  void TearDown() override {
    m_world.m_attr = nullptr;
    PrimFixture::TearDown();
  }

  C3dAttr m_attr;
  RecordingGround* m_ground = nullptr;
};

TEST_F(TargetDecal, TurnsADegreeAStepAndBreathesBetweenOneAndTwo) {
  auto p = Make(112);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.startAngle = 89;
  Run(*p, 1);
  EXPECT_EQ(r.startAngle, 90);
  EXPECT_FLOAT_EQ(r.height, 2.0f);
  r.startAngle = 359;
  Run(*p, 1);
  EXPECT_EQ(r.startAngle, 0);
  EXPECT_FLOAT_EQ(r.height, 1.5f);
  p->m_rings[1].startAngle = 7;  // inactive rings stay
  Run(*p, 1);
  EXPECT_EQ(p->m_rings[1].startAngle, 7);
}

TEST_F(TargetDecal, LaysTwoCopiesOverTheSevenBySevenCellsAroundItsCell) {
  auto p = Make(112);
  p->m_pos = C3dVector(12, 0, -3);  // cell (12, 9) of the 20 x 20 grid of 5-unit cells
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.height = 1;
  p->Render(m_matrix);
  const std::vector<RecordingGround::Call>& calls = m_ground->m_calls;
  ASSERT_EQ(calls.size(), 98u);
  EXPECT_EQ(calls[0].cx, 9);
  EXPECT_EQ(calls[0].cy, 6);
  EXPECT_EQ(calls[2].cx, 10);  // along the row first
  EXPECT_EQ(calls[14].cy, 7);
  EXPECT_EQ(calls[97].cx, 15);
  EXPECT_EQ(calls[97].cy, 12);
  EXPECT_EQ(calls[0].argb, 0xAA9999FFu);
  EXPECT_EQ(calls[1].argb, 0x559999FFu);
  EXPECT_EQ(calls[0].texture, Texture("magic_target.tga"));
  // Unturned at scale 1 the block's outer corners are the image's corners.
  const float first[8] = {0, 0, 1.0f / 7, 0, 0, 1.0f / 7, 1.0f / 7, 1.0f / 7};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(calls[0].uv[i], first[i], 1e-6) << i;
  EXPECT_EQ(calls[96].uv[6], 1.0f);
  EXPECT_EQ(calls[96].uv[7], 1.0f);
  // The faint copy maps 1.1 times as much: its first corner lies outside the image.
  EXPECT_NEAR(calls[1].uv[0], (1.1f * -3.5f + 3.5f) / 7, 1e-6);
  // A quarter turn: corner (a, b) takes u from b and v from -a.
  m_ground->m_calls.clear();
  r.startAngle = 90;
  p->Render(m_matrix);
  EXPECT_NEAR(m_ground->m_calls[0].uv[0], 0, 1e-6);
  EXPECT_NEAR(m_ground->m_calls[0].uv[1], 1, 1e-6);
}

TEST_F(TargetDecal, FourActiveRingsAskForThreeHundredAndNinetyTwoCells) {
  auto p = Make(112);
  for (EffectRing& r : p->m_rings) r.active = 1;
  p->m_rings[2].active = 2;  // only 1 counts
  p->Render(m_matrix);
  EXPECT_EQ(m_ground->m_calls.size(), 3u * 98);
  p->m_rings[2].active = 1;
  m_ground->m_calls.clear();
  p->Render(m_matrix);
  EXPECT_EQ(m_ground->m_calls.size(), 392u);
}

TEST_F(TargetDecal, CellsOffTheGridArePassedOnAndTheGroundRefusesThem) {
  auto p = Make(112);
  p->m_rings[0].active = 1;
  p->m_pos = C3dVector(-60, 0, 60);  // cell (-2, 22): the whole mark is off the grid
  p->Render(m_matrix);
  ASSERT_EQ(m_ground->m_calls.size(), 98u);
  EXPECT_EQ(m_ground->m_calls[0].cx, -5);
  EXPECT_EQ(m_ground->m_calls[0].cy, 19);
  // The real ground draws nothing for cells outside its grid.
  C3dGround15 ground;
  ground.m_attr = &m_attr;
  const float uv[8] = {};
  for (const int cell : {-5, -1, 40, 1 << 30})
    EXPECT_FALSE(ground.DrawCellQuad(m_matrix, cell, cell, 0xFFFFFFFFu, nullptr, uv)) << cell;
  // Without a map grid there is no cell to centre on: nothing is drawn.
  m_world.m_attr = nullptr;
  m_ground->m_calls.clear();
  p->Render(m_matrix);
  EXPECT_TRUE(m_ground->m_calls.empty());
}

}  // namespace
