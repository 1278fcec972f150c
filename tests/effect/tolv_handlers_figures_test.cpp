// Object-effect handlers of sprite rings, projectiles and glow streams and
// the handlers without primitives: where the figures stand (on the ground of
// their own point, also off the map), the fireballs' and fists' look, the
// rhythm and colours of the glows, the chat line the game mode is asked
// for, and the cloak that darkens its owner at every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "tolv_effect_fixture.h"
#include "ui/game_requests.h"

namespace efftest {
namespace {

class FigureHandlers : public HandlerFixture {
 protected:
  void SetUp() override {
    HandlerFixture::SetUp();
    // A sloping ground, so that every point has a height of its own.
    for (int cy = 0; cy < kCells; ++cy)
      for (int cx = 0; cx < kCells; ++cx)
        for (int corner = 0; corner < 4; ++corner)
          m_attr.m_cells[static_cast<size_t>(cy * kCells + cx)].h[corner] =
              -static_cast<float>(3 * (cx + corner % 2) + (cy + corner / 2));
  }
  std::vector<int> Launches(int id, int steps, int primId) {
    const std::vector<std::string> log = LaunchLog(id, steps, [&](CTolvEffect& e) { e.m_lifetime = steps; });
    EndAll();
    return StepsOf(log, primId);
  }
};

// --- Sprite rings and projectiles.

TEST_F(FigureHandlers, MonsterRingsStandOnTheGroundOfTheirOwnPoints) {
  struct Case {
    int id, steps;
    std::vector<float> radii;  // by step, repeating
    int turn;                  // degrees per step
  };
  const Case cases[] = {
      {866, 10, {40}, 36},
      {922, 30, {8, 15, 22}, 12},
      {915, 20, {12, 24}, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CTolvEffect* e = Launch(c.id);
    e->m_lifetime = 60;
    for (int i = 0; i < c.steps + 5; ++i) Step(e);
    const std::vector<CEffectPrim*> figures = Prims(e);
    ASSERT_EQ(figures.size(), static_cast<size_t>(c.steps));
    std::set<float> heights;
    for (int i = 0; i < c.steps; ++i) {
      const CEffectPrim* p = figures[static_cast<size_t>(i)];
      const float dx = p->m_pos.x - e->m_pos.x, dz = p->m_pos.z - e->m_pos.z;
      EXPECT_NEAR(std::hypot(dx, dz), c.radii[static_cast<size_t>(i) % c.radii.size()], 1e-3f) << i;
      const int angle = c.turn * i;
      EXPECT_NEAR(dx, c.radii[static_cast<size_t>(i) % c.radii.size()] * GetSinDeg(angle), 1e-3f) << i;
      EXPECT_EQ(p->m_pos.y, m_attr.GetHeight(p->m_pos.x, p->m_pos.z)) << i;
      EXPECT_EQ(p->m_lifetime, 60 - i);
      heights.insert(p->m_pos.y);
    }
    EXPECT_GT(heights.size(), 1u);
    EndAll();
  }
}

TEST_F(FigureHandlers, FiguresOffTheMapStandAtTheGroundDefault) {
  m_owner->m_pos = C3dVector(1e7f, 0, -1e7f);
  CTolvEffect* e = Run(866, 3);
  ASSERT_EQ(Prims(e).size(), 3u);
  for (const CEffectPrim* p : Prims(e)) EXPECT_EQ(p->m_pos.y, 0.0f);
  EndAll();
}

TEST_F(FigureHandlers, FigureKindsAndTheirLimits) {
  struct Case {
    int id, limit;
    uint8_t style;
  };
  for (const Case& c : {Case{853, 50, 0}, Case{870, 10, 4}, Case{872, 10, 4}, Case{917, 20, 6}, Case{929, 20, 8}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Launches(c.id, c.limit + 10, 153), Range(0, c.limit - 1, 1));
    CTolvEffect* e = Run(c.id);
    const CEffectPrim* p = Prims(e).front();
    EXPECT_EQ(p->m_rings[0].grown[0], c.style);
    EXPECT_EQ(p->m_rings[0].grown[2], c.id == 929 ? 1 : 0);
    if (c.id == 853) {
      const float d = std::hypot(p->m_pos.x - e->m_pos.x, p->m_pos.z - e->m_pos.z);
      EXPECT_GE(d, 4.99f);
      EXPECT_LE(d, 49.01f);
    }
    EndAll();
  }
}

TEST_F(FigureHandlers, FireballsComeInThreeWavesOfFourFading) {
  const std::vector<std::string> log = LaunchLog(891, 20, [](CTolvEffect& e) {
    e.m_lifetime = 20;
    const float target[3] = {e.m_pos.x + 100, 0, e.m_pos.z};
    e.SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(target), 0, 0, 0);
  });
  std::vector<int> expected = Range(0, 3, 1);
  for (int s : {6, 7, 8, 9, 12, 13, 14, 15}) expected.push_back(s);
  EXPECT_EQ(StepsOf(log, 5), expected);
  std::vector<std::string> waves;
  for (const std::string& line : log)
    if (line.find("wave") != std::string::npos) waves.push_back(line);
  EXPECT_EQ(waves, (std::vector<std::string>{"5: wave effect\\EF_FireBall.wav"}));
  EndAll();
  CTolvEffect* e = RunAt(913, 110, 0, 20, 16);
  const std::vector<CEffectPrim*> balls = Prims(e);
  ASSERT_EQ(balls.size(), 12u);
  const float alphas[4] = {200, 160, 120, 80};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(balls[static_cast<size_t>(i)]->m_alpha, alphas[i % 4]);
    EXPECT_EQ(balls[static_cast<size_t>(i)]->m_red, 155 - 25 * (i / 4));
    // Each covers its way to the target in its 20 steps.
    EXPECT_NEAR(balls[static_cast<size_t>(i)]->m_speed, -100.0f / 20.0f, 1e-3f);
  }
  EndAll();
}

TEST_F(FigureHandlers, FlyersWithoutATargetPointStayPut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int id : {891, 806}) {
    SCOPED_TRACE(id);
    CTolvEffect* e = RunAt(id, nan, 0, nan);
    ASSERT_EQ(Prims(e).size(), 1u);
    EXPECT_EQ(Prims(e).front()->m_speed, 0.0f);
    EndAll();
  }
}

TEST_F(FigureHandlers, FistsShowTheSideTheCameraSees) {
  struct Case {
    float dx, dz;  // target from the effect
    int action;
  };
  // The way back from the target at 0 (+x), 90 (+z), 180 and 270 degrees.
  for (const Case& c : {Case{-50, 0, 0}, Case{0, -50, 6}, Case{50, 0, 4}, Case{0, 50, 2}}) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dz);
    CTolvEffect* e = Launch(806);
    const float target[3] = {e->m_pos.x + c.dx, 0, e->m_pos.z + c.dz};
    e->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(target), 0, 0, 0);
    Step(e);
    EXPECT_EQ(Prims(e).front()->m_curAction, c.action);
    EndAll();
  }
  EXPECT_EQ(Launches(935, 10, 5), (std::vector<int>{0, 2, 4, 6}));
}

TEST_F(FigureHandlers, HeartsPickTheirAction) {
  for (const auto& [id, action] : {std::pair{363, 0}, std::pair{364, 1}, std::pair{509, 0}}) {
    SCOPED_TRACE(id);
    CTolvEffect* e = Run(id);
    EXPECT_EQ(Prims(e).front()->m_curAction, action);
    EXPECT_FALSE(Prims(e).front()->m_loopFrames);
    EndAll();
  }
}

// --- Glow streams.

TEST_F(FigureHandlers, GlowStreamsLaunchEverySecondStep) {
  EXPECT_EQ(Launches(813, 10, 16), (std::vector<int>{0, 2, 4, 6, 8}));
  // 864 runs both streams: two glows a step.
  const std::vector<std::string> log = LaunchLog(864, 4, [](CTolvEffect& e) { e.m_lifetime = 4; });
  EXPECT_NE(std::find(log.begin(), log.end(), "0: prim 16 x2"), log.end());
  EndAll();
}

TEST_F(FigureHandlers, GlowColours) {
  struct Case {
    int id;
    bool (*valid)(int r, int g, int b);
  };
  const Case cases[] = {
      {813,
       [](int r, int g, int b) { return (r == 255 || r == 140) && (g == 255 || g == 140) && (b == 255 || b == 140); }},
      {848, [](int r, int g, int b) { return r == g && b == 255; }},
      {847, [](int r, int g, int b) { return r == 255 && g == b; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CTolvEffect* e = Launch(c.id);
    e->m_lifetime = 200;
    for (int i = 0; i < 60; ++i) Step(e);
    for (const CEffectPrim* p : Prims(e)) {
      EXPECT_TRUE(c.valid(p->m_red, p->m_green, p->m_blue)) << p->m_red << " " << p->m_green << " " << p->m_blue;
      EXPECT_EQ(p->m_lifetime, 50);
      EXPECT_EQ(p->m_fadeOutFrame, 30);
      EXPECT_EQ(p->m_alphaSpeed, 10.0f);
    }
    EndAll();
  }
}

// --- Handlers without primitives.

TEST_F(FigureHandlers, ChatLineEffectsAskTheGameModeOnce) {
  for (const auto& [id, flag] : {std::pair{295, 1}, std::pair{296, 0}}) {
    SCOPED_TRACE(id);
    std::vector<std::string> requests;
    CTolvEffect* e = Launch(id);
    e->m_lifetime = 20;
    for (int i = 0; i < 10; ++i) {
      m_mode.requests.clear();
      m_mode.firstArgs.clear();
      Step(e);
      for (size_t r = 0; r < m_mode.requests.size(); ++r)
        requests.push_back(std::to_string(i) + ": " + std::to_string(m_mode.requests[r]) + " " +
                           std::to_string(m_mode.firstArgs[r]));
    }
    EXPECT_EQ(requests,
              (std::vector<std::string>{"0: " + std::to_string(kReqScreamLine) + " " + std::to_string(flag)}));
    EXPECT_TRUE(Prims(e).empty());
    EndAll();
  }
}

TEST_F(FigureHandlers, SpellRingsAndTheAnimationOnlyEffect) {
  ExpectLogs({
      {911, 3, {"0: wave effect\\EF_BeginSpell.wav", "0: prim 30 x2"}},
      // No animation to play: it ends on its first step.
      {920, 3, {"0: ended"}},
  });
}

TEST_F(FigureHandlers, CloakDarkensItsOwnerAtEveryStep) {
  CTolvEffect* e = Launch(809);
  e->m_lifetime = 10;
  for (int i = 0; i < 5; ++i) {
    // Another effect's colour lasts until the cloak's next step.
    m_owner->SetArgb(255, 200, 100, 50);
    Step(e);
    EXPECT_EQ(m_owner->m_argb, 0x32000000u) << i;
  }
  EXPECT_FALSE(e->m_hasShadow);
  EndAll();
}

}  // namespace
}  // namespace efftest
