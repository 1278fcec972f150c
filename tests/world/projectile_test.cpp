#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/codepage.h"
#include "resource/rsw_res.h"
#include "test_actor.h"
#include "world/arrow_effect.h"
#include "world/effect_maker.h"
#include "world/mandra_attack_effect.h"
#include "world_fixture.h"

namespace {

class ProjectileTest : public WorldFixture {
 protected:
  static constexpr const char* kMonsterFolder = "\xB8\xF3\xBD\xBA\xC5\xCD";
  void SetUp() override {
    WorldFixture::SetUp();
    plat::CreateDirectory("data/sprite/" + plat::ToUtf8(kMonsterFolder, 949));
    for (const char* name : {"skel_archer_arrow", "CANON_BULLET", "mandragora_atk"}) WriteMonsterSprite(name, 1);
  }
  void WriteMonsterSprite(const std::string& name, int motions) {
    std::string file = name;  // the file layer asks for lower-case names
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string host = plat::ToUtf8(kMonsterFolder, 949) + "/" + file;
    WriteSpr(host + ".spr", MakeSpr(4, 4));
    WriteAct(host + ".act", MakeAct(1, motions, 5.0f));
  }
  // Ticks the object every 24 ms frame until it ends; the frames it lived
  // (a tick at frame 0 included), or -1 after the limit.
  int FramesAlive(CGameObject& object, int limit = 100) {
    for (int frame = 0; frame <= limit; ++frame) {
      if (!object.OnProcess()) return frame;
      m_clock->Advance(24);
    }
    return -1;
  }
};

TEST_F(ProjectileTest, ArrowsCrossLongShotsInEightFramesAndShortOnesAtFiveUnitsAFrame) {
  const struct {
    float distance;
    int landsAfter;  // the last frame on which it still flies
    float speedFactor;
  } cases[] = {{200.0f, 8, 1.0f}, {40.0f, 8, 1.0f}, {20.0f, 4, 2.0f}, {5.0f, 1, 8.0f}, {0.0f, 0, 16.0f}};
  for (const auto& c : cases) {
    auto* arrow = Add(new CArrowEffect);
    // The start drops by 10, a point aimed at by 20: these two fly level.
    const C3dVector from(0, 10, 0), to(c.distance, 20, 0);
    arrow->SendMsg(nullptr, CArrowEffect::kMsgShootAtPoint, reinterpret_cast<intptr_t>(&from),
                   reinterpret_cast<intptr_t>(&to), 0, 0);
    EXPECT_FLOAT_EQ(arrow->m_startPos.y, 0.0f);
    EXPECT_FLOAT_EQ(arrow->m_aimPos.y, 10.0f);
    // It lives through the landing frame and ends on the next.
    EXPECT_EQ(FramesAlive(*arrow), c.landsAfter + 1) << c.distance;
    EXPECT_FLOAT_EQ(arrow->m_speedFactor, c.speedFactor) << c.distance;
    EXPECT_FALSE(std::isnan(arrow->m_pos.x)) << c.distance;
    EXPECT_NEAR(arrow->m_pos.x, c.distance * (c.distance > 0 ? (c.landsAfter + 1.0f) / c.landsAfter : 1), 0.01f)
        << c.distance;
    EXPECT_NEAR(arrow->m_pos.y, 0.0f, 0.01f) << c.distance;
  }
}

TEST_F(ProjectileTest, ArrowWaitsInvisibleForItsDelay) {
  auto* arrow = Add(new CArrowEffect);
  const C3dVector from(0, 0, 0), to(100, 0, 0);
  const float delay = 18.0f;
  arrow->SendMsg(nullptr, CArrowEffect::kMsgShootAtPoint, reinterpret_cast<intptr_t>(&from),
                 reinterpret_cast<intptr_t>(&to), reinterpret_cast<intptr_t>(&delay), 0);
  m_clock->Advance(18 * 24 - 1);
  EXPECT_TRUE(arrow->OnProcess());
  EXPECT_FALSE(arrow->m_isVisible);
  m_clock->Advance(1);
  EXPECT_TRUE(arrow->OnProcess());
  EXPECT_TRUE(arrow->m_isVisible);
  m_clock->Advance(8 * 24);
  EXPECT_TRUE(arrow->OnProcess());
  EXPECT_NEAR(arrow->m_pos.x, 100.0f, 0.01f);
  m_clock->Advance(1);
  EXPECT_FALSE(arrow->OnProcess());
}

// A bullet aimed at an actor that leaves the map (and is deleted) before or
// during the flight still lands and ends; it never reads the actor again.
TEST_F(ProjectileTest, BulletWhoseTargetVanishesEnds) {
  for (const bool beforeFlight : {true, false}) {
    auto* target = Add(new TestActor);
    target->SetGid(4711);
    target->m_pos = C3dVector(80, 10, 0);
    auto* bullet = Add(new CArrowEffect);
    const C3dVector from(0, 10, 0);
    const float delay = 2.0f;
    bullet->SendMsg(nullptr, CArrowEffect::kMsgShootAtActor, reinterpret_cast<intptr_t>(&from), 4711,
                    reinterpret_cast<intptr_t>(&delay), 1664);
    EXPECT_FLOAT_EQ(bullet->m_aimPos.x, 80.0f);
    if (beforeFlight) {
      ASSERT_TRUE(m_world.RemoveActor(4711));
      m_clock->Advance(2 * 24);
    } else {
      m_clock->Advance(3 * 24);
      EXPECT_TRUE(bullet->OnProcess());
      ASSERT_TRUE(m_world.RemoveActor(4711));
    }
    EXPECT_EQ(FramesAlive(*bullet), beforeFlight ? 9 : 8);
    EXPECT_NEAR(bullet->m_pos.x, 90.0f, 0.01f);  // on to where it was aimed, one frame past
  }
}

TEST_F(ProjectileTest, BulletSpritesFollowTheShootersClass) {
  EXPECT_STREQ(CArrowEffect::BulletName(1664), "\xB8\xF3\xBD\xBA\xC5\xCD\\CANON_BULLET");
  EXPECT_STREQ(CArrowEffect::BulletName(4219), "\xB8\xF3\xBD\xBA\xC5\xCD\\su_soulattack");
  EXPECT_STREQ(CArrowEffect::BulletName(0), "\xB8\xF3\xBD\xBA\xC5\xCD\\skel_archer_arrow");
  EXPECT_STREQ(CMandraAttackEffect::SpriteName(1959), "\xB8\xF3\xBD\xBA\xC5\xCD\\ENTWEIHEN_BULLET");
  EXPECT_STREQ(CMandraAttackEffect::SpriteName(1020), "\xB8\xF3\xBD\xBA\xC5\xCD\\mandragora_atk");
}

TEST_F(ProjectileTest, GroundAttackPlaysOnceAtTheTarget) {
  WriteMonsterSprite("hydra_atk", 3);
  auto* target = Add(new TestActor);
  target->SetGid(77);
  target->m_pos = C3dVector(30, 0, 40);
  auto* effect = Add(new CMandraAttackEffect);
  effect->SendMsg(nullptr, CMandraAttackEffect::kMsgPlaceAtTarget, 77, 0, 1068, 0);
  EXPECT_FLOAT_EQ(effect->m_pos.z, 40.0f);
  EXPECT_FLOAT_EQ(effect->m_motionDelay, 2.0f);  // this class plays at its own pace
  // Three motions of two frames each, then the last motion once more and gone.
  std::vector<int> motions;
  while (effect->OnProcess()) {
    motions.push_back(effect->m_curMotion);
    m_clock->Advance(24);
  }
  EXPECT_EQ(motions, (std::vector<int>{0, 0, 1, 1, 2, 2, 2}));
}

// A source whose delay is shorter than the random start may begin its count
// below 0; its first burst then waits the longer.
TEST_F(ProjectileTest, MapEffectSourceWithAShortDelayMayWaitLongerForItsFirstBurst) {
  auto* player = Add(new TestActor);
  m_world.m_player = player;
  RswEffectSource source;
  source.effectId = 300;
  source.emitSpeed = 5.0f;
  unsigned seed = 1;
  for (;; ++seed) {  // a start of the random sequence that draws more than 5
    std::srand(seed);
    if (std::rand() % 24 > 5) break;
  }
  std::srand(seed);
  const int expected = 5 - std::rand() % 24;
  std::srand(seed);
  auto* maker = Add(new CEffectMaker);
  maker->SendMsg(nullptr, CEffectMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&source), 0, 0, 0);
  EXPECT_EQ(maker->m_counter, expected);
  int first = -1;
  for (int tick = 0; tick < 40 && first < 0; ++tick) {
    maker->OnProcess();
    if (!m_router.made.empty()) first = tick;
  }
  EXPECT_EQ(first, 5 - expected);
}

TEST_F(ProjectileTest, MapEffectSourceFiresAtItsPeriodOnlyNearThePlayer) {
  auto* player = Add(new TestActor);
  m_world.m_player = player;
  RswEffectSource source;
  source.position = C3dVector(0, 0, 0);
  source.effectId = 300;
  source.emitSpeed = 200.0f;
  source.param[1] = 2.5f;
  auto* maker = Add(new CEffectMaker);
  maker->SendMsg(nullptr, CEffectMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&source), 0, 0, 0);
  EXPECT_EQ(maker->m_period, 200);
  EXPECT_GE(maker->m_counter, 177);
  std::vector<int> fired;
  for (int tick = 0; tick < 700; ++tick) {
    // The player walks away for ticks 300 to 499.
    player->m_pos.x = tick >= 300 && tick < 500 ? 130.0f : 129.0f;
    const size_t before = m_router.made.size();
    maker->OnProcess();
    if (m_router.made.size() > before) fired.push_back(tick);
  }
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_LE(fired[0], 23);
  EXPECT_EQ(fired[1], fired[0] + 200);
  EXPECT_EQ(fired[2], 500);  // due while away: fires as soon as the player is back
  EXPECT_EQ(m_router.made[0]->m_effectId, 300);
  EXPECT_TRUE(m_router.made[0]->Told(CEffectMaker::kMsgEffectSourceParams));
}

}  // namespace
