// The act-sprite primitives on a map: the general mover's delay, homing end
// and launch-place variant, the bouncing coin with its sound, the falling
// sprite starting again above its owner, and the shared drawing of the part
// records as a fading, shrinking trail on the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "effect/prim/effect_prim.h"
#include "effect_fixture.h"
#include "platform/rand.h"
#include "prim_fixture.h"
#include "session/session_option_switches.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"

namespace efftest {
namespace {

class ActSprites : public EffectFixture {
 protected:
  void SetUp() override {
    EffectFixture::SetUp();
    g_dueStepCount = 1;
    SessionOptions().m_isEffectOn = 1;
  }
  void TearDown() override {
    g_dueStepCount = 0;
    EffectFixture::TearDown();
  }
  std::unique_ptr<CEffectPrim> Make(int id) {
    auto p = std::make_unique<CEffectPrim>();
    p->Init(&m_owner, id, 0, 0, 0);
    p->m_lifetime = 1000;
    return p;
  }
  // A sprite of one 8 x 16 palette frame and an act of one action of two
  // motions, one layer each at (-4, -16).
  void WriteSprite(const std::string& name) {
    tools::SprFile spr;
    spr.paletteFrames.push_back({8, 16, std::vector<uint8_t>(8 * 16, 1)});
    spr.palette[4] = 255;
    spr.palette[5] = 255;
    spr.palette[6] = 255;
    const std::vector<uint8_t> sb = tools::WriteSpr(spr);
    testsupport::WriteHostFile(m_dir.File("data/sprite/" + name + ".spr"), std::string(sb.begin(), sb.end()));
    tools::ActFile act;
    std::vector<tools::ActMotion> motions(2);
    for (auto& m : motions) {
      tools::ActLayer layer;
      layer.x = -4;
      layer.y = -16;
      layer.sprIndex = 0;
      m.layers.push_back(layer);
    }
    act.actions.push_back(motions);
    act.delays.push_back(4.0f);
    const std::vector<uint8_t> ab = tools::WriteAct(act);
    testsupport::WriteHostFile(m_dir.File("data/sprite/" + name + ".act"), std::string(ab.begin(), ab.end()));
  }

  FakePrimOwner m_owner;
};

TEST_F(ActSprites, AMoverWithADelayStandsStillUntilItsDelayHasPassed) {
  auto p = Make(5);
  p->m_moveDelay = 10;
  p->m_speed = 1;
  p->m_spinSpeed = 2;
  p->m_sizeSpeed = 0.5f;
  for (int step = 0; step <= 10; ++step) {
    ASSERT_TRUE(p->OnProcess());
    EXPECT_EQ(p->m_pos.z, 0.0f) << step;
  }
  EXPECT_EQ(p->m_spin, 0.0f);
  EXPECT_EQ(p->m_size, 1.0f);
  ASSERT_TRUE(p->OnProcess());  // step 11
  EXPECT_EQ(p->m_pos.z, 1.0f);
  EXPECT_EQ(p->m_spin, 2.0f);
  EXPECT_EQ(p->m_size, 1.5f);
  // Flag 0x1 moves from the first step on.
  auto now = Make(5);
  now->m_moveDelay = 10;
  now->m_speed = 1;
  now->m_flags = CEffectPrim::kFlagMoveAtOnce;
  now->OnProcess();
  EXPECT_EQ(now->m_pos.z, 1.0f);
}

TEST_F(ActSprites, AHomingMoverEndsWithinThreeOfTheTarget) {
  m_owner.m_target = C3dVector(0, 0, 10);
  auto p = Make(5);
  p->m_speed = 1;
  p->m_flags = CEffectPrim::kFlagMoveAtOnce | CEffectPrim::kFlagEndAtTarget;
  int steps = 0;
  while (p->OnProcess() && steps < 50) ++steps;
  EXPECT_EQ(steps, 6);  // at z 7 it is 3 away
  EXPECT_EQ(p->m_pos.z, 7.0f);
  // Id 21 ignores the flag and stays where it was launched.
  m_owner.m_pos = C3dVector(5, 0, 0);
  auto stay = Make(21);
  stay->m_ownerOffset = C3dVector(0, -2, 0);
  stay->m_speed = 1;
  stay->m_flags = CEffectPrim::kFlagMoveAtOnce | CEffectPrim::kFlagEndAtTarget;
  m_owner.m_pos = C3dVector(50, 0, 50);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(stay->OnProcess());
  EXPECT_EQ(stay->m_pos.x, 5.0f);
  EXPECT_EQ(stay->m_pos.y, -2.0f);
  EXPECT_EQ(stay->m_pos.z, 12.0f);
}

TEST_F(ActSprites, ACoinBouncesWithTwoThirdsOfItsSpeedAndRings) {
  auto p = Make(6);
  p->m_riseSpeed = 3;  // falling
  p->m_bounceSound = 1;
  p->OnProcess();
  EXPECT_FLOAT_EQ(p->m_riseSpeed, -2.0f);
  ASSERT_EQ(g_waves.size(), 1u);
  const std::string& wave = g_waves[0].name;
  EXPECT_TRUE(wave == "effect\\EF_Coin1.wav" || wave == "effect\\EF_Coin2.wav" || wave == "effect\\EF_Coin3.wav")
      << wave;
  // Rising, it does not bounce.
  p->OnProcess();
  EXPECT_FLOAT_EQ(p->m_riseSpeed, -2.0f);
  EXPECT_EQ(g_waves.size(), 1u);
}

TEST_F(ActSprites, AFallingSpriteStartsAgainAboveItsOwner) {
  m_owner.m_pos = C3dVector(100, 0, 200);
  auto p = Make(40);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.height = 5;
  r.vectors[2] = C3dVector(100, -20, 200);
  p->OnProcess();
  EXPECT_EQ(r.vectors[2].y, -15.0f);
  for (int i = 0; i < 4; ++i) p->OnProcess();
  EXPECT_EQ(r.vectors[2].y, -200.0f);  // fell below the owner
  EXPECT_GE(r.vectors[2].x, -50.0f - 1.0f);
  EXPECT_LT(r.vectors[2].x, 250.0f + 1.0f);
  EXPECT_GE(r.vectors[2].z, 50.0f - 1.0f);
  EXPECT_LT(r.vectors[2].z, 350.0f + 1.0f);
  EXPECT_EQ(p->m_pos.y, -200.0f);
}

// The sway of a falling sprite: an angle climbs by 3 or falls by 2, and only
// once it has passed its target does it draw a new one, below (or, falling,
// 359 less something below) the angle it has just reached.
TEST_F(ActSprites, AFallingSpriteSwaysPastItsTargetBeforeDrawingANewOne) {
  struct Case {
    float angle, target;
    float nextAngle;
    float lowest, highest;  // range of the target after one step
    bool redraws;           // some seed gives a target other than the old one
  };
  const Case cases[] = {
      {0, 1, 3, 0, 2, true},             // passed while rising: a target below 3
      {10, 10, 8, 352, 359, true},       // passed while falling: 359 less something below 8
      {7, 10, 10, 10, 10, false},        // reached but not passed: the target holds
      {358, 358.5f, 359, 0, 358, true},  // held at 359, past its target
  };
  for (const Case& c : cases) {
    bool redrawn = false;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      plat::SRand(seed);
      auto p = Make(40);
      EffectRing& r = p->m_rings[0];
      r.active = 1;
      r.heights[0] = c.angle;
      r.heights[1] = c.target;
      r.vectors[2] = C3dVector(m_owner.m_pos.x, m_owner.m_pos.y - 100, m_owner.m_pos.z);
      p->OnProcess();
      EXPECT_EQ(r.heights[0], c.nextAngle) << c.angle << " -> " << c.target;
      EXPECT_GE(r.heights[1], c.lowest) << c.angle << " -> " << c.target;
      EXPECT_LE(r.heights[1], c.highest) << c.angle << " -> " << c.target;
      redrawn = redrawn || r.heights[1] != c.target;
    }
    EXPECT_EQ(redrawn, c.redraws) << c.angle << " -> " << c.target;
  }
}

TEST_F(ActSprites, TheTrailDrawsEveryPartFadingAndShrinking) {
  WriteSprite("spark");
  auto p = Make(5);
  ASSERT_NE(p->SetSpr("spark.spr"), nullptr);
  ASSERT_NE(p->SetAct("spark.act"), nullptr);
  p->m_partCount = 10;
  p->m_alpha = 200;
  p->m_alphaMax = 254;
  p->m_renderFlags = 5;
  p->InitParts();
  p->m_flags = CEffectPrim::kFlagMoveAtOnce;
  p->OnProcess();
  p->Render(m_view.m_viewMatrix);
  // Each copy is one quad of four vertices: its colour's alpha and its width.
  std::vector<std::pair<uint32_t, float>> copies;
  for (const RecordedDraw& d : Flush()) {
    for (size_t v = 0; v + 4 <= d.vertices.size(); v += 4) {
      float lo = 1e9f, hi = -1e9f;
      for (size_t k = v; k < v + 4; ++k) {
        lo = std::min(lo, d.vertices[k].sx);
        hi = std::max(hi, d.vertices[k].sx);
      }
      copies.emplace_back(d.vertices[v].color >> 24, hi - lo);
    }
  }
  ASSERT_EQ(copies.size(), 10u);
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies.back().first, 200u);
  EXPECT_EQ(copies.front().first, 20u);                                     // the oldest copy nearly transparent
  EXPECT_NEAR(copies.front().second / copies.back().second, 0.55f, 0.03f);  // and about half as large
}

// The quads of one drawn frame: colour, width and the first vertex's x.
struct Quad {
  uint32_t colour;
  float width;
  float left;
  uint32_t destBlend;
};

TEST_F(ActSprites, OutlinedCopiesAtTheirOffsetsTheSecondAtHalfAlpha) {
  WriteSprite("mavka");
  auto p = Make(152);
  ASSERT_NE(p->SetSpr("mavka.spr"), nullptr);
  ASSERT_NE(p->SetAct("mavka.act"), nullptr);
  p->m_alpha = 100;
  p->InitParts();
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.grown[0] = 2;
  r.vectors[2] = C3dVector(-30, 0, 0);
  r.vectors[0] = C3dVector(0, 0, 0);
  r.vectors[3] = C3dVector(30, 0, 0);
  p->Render(m_view.m_viewMatrix);
  std::vector<Quad> quads;
  for (const RecordedDraw& d : Flush())
    for (size_t v = 0; v + 4 <= d.vertices.size(); v += 4) {
      float lo = 1e9f, hi = -1e9f;
      for (size_t k = v; k < v + 4; ++k) {
        lo = std::min(lo, d.vertices[k].sx);
        hi = std::max(hi, d.vertices[k].sx);
      }
      quads.push_back({d.vertices[v].color, hi - lo, lo, d.destBlend});
    }
  ASSERT_EQ(quads.size(), 6u);
  std::vector<Quad> mains, outlines;
  for (const Quad& q : quads) (q.colour == 0x640AFF0Au ? outlines : mains).push_back(q);
  ASSERT_EQ(outlines.size(), 3u);  // bright green outlines at full alpha
  ASSERT_EQ(mains.size(), 3u);
  std::sort(mains.begin(), mains.end(), [](const Quad& a, const Quad& b) { return a.left < b.left; });
  EXPECT_EQ(mains[0].colour >> 24, 100u);
  EXPECT_EQ(mains[1].colour >> 24, 50u);  // copy 2, in the middle
  EXPECT_EQ(mains[2].colour >> 24, 100u);
  EXPECT_NEAR(mains[2].left - mains[1].left, 30.0f, 0.01f);
  EXPECT_NEAR(outlines[0].width - mains[0].width, 4.0f, 0.01f);  // two pixels on each side
  // Nothing once the alpha is gone.
  p->m_alpha = 0;
  p->Render(m_view.m_viewMatrix);
  EXPECT_TRUE(Flush().empty());
}

// A sprite stands upright in the depth buffer: its rows lean towards the
// camera by the renderer's sprite depth factor, which follows the view's
// height (0.16 at 480 pixels), so a taller window leans it by less per pixel.
TEST_F(ActSprites, UprightSpritesLeanInDepthByTheViewsHeight) {
  WriteSprite("spark");
  for (const int height : {480, 960}) {
    SCOPED_TRACE(height);
    m_renderer->SetViewport(kWidth, height);
    auto p = Make(5);
    ASSERT_NE(p->SetSpr("spark.spr"), nullptr);
    ASSERT_NE(p->SetAct("spark.act"), nullptr);
    p->InitParts();
    p->Render(m_view.m_viewMatrix);
    const std::vector<RecordedDraw> draws = Flush();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 4u);
    const D3DTLVERTEX* top = &draws[0].vertices[0];
    const D3DTLVERTEX* bottom = &draws[0].vertices[0];
    for (const D3DTLVERTEX& v : draws[0].vertices) {
      if (v.sy < top->sy) top = &v;
      if (v.sy > bottom->sy) bottom = &v;
    }
    ASSERT_GT(bottom->sy - top->sy, 1.0f);
    // rhw = 1 / ((row - anchor row) * factor + depth) + 0.0001 on both edges.
    const float lean = (1.0f / (top->rhw - 0.0001f) - 1.0f / (bottom->rhw - 0.0001f)) / (top->sy - bottom->sy);
    EXPECT_NEAR(lean, 0.16f * 480.0f / static_cast<float>(height), 0.002f);
  }
  m_renderer->SetViewport(kWidth, kHeight);
}

}  // namespace
}  // namespace efftest
