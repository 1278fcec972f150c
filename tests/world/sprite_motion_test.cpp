// The motion clock of render objects on the manual clock: loops, play-once
// actions, delays from the act and the body-sprite table, the three sequence
// modes and the sound events of passed frames.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "sound/sound_fixture.h"
#include "sound/sound_mgr.h"
#include "tables/sprite_data_info_mgr.h"
#include "world/render_object.h"
#include "world_fixture.h"

namespace {

class SpriteMotion : public WorldFixture {
 protected:
  // An object on "m.act" with `actions` actions of `motions` frames each.
  std::unique_ptr<CRenderObject> Object(int actions, int motions, float delay) {
    WriteAct("m.act", MakeAct(actions, motions, delay));
    WriteSpr("m.spr", MakeSpr(2, 2));
    auto o = std::make_unique<CRenderObject>();
    EXPECT_NE(o->SetAct("m.act"), nullptr);
    o->SetSpr("m.spr");
    return o;
  }
  // Restarts the action clock now and sets the action.
  void Start(CRenderObject& o, int action, int playMode) {
    o.m_actionStartTime = plat::GetTickMs();
    o.SetAction(action, 0, playMode);
  }
  int MotionAt(CRenderObject& o, uint32_t ms) {
    m_clock->Advance(ms);
    o.ProcessMotion();
    return o.m_curMotion;
  }
};

TEST_F(SpriteMotion, LoopingSixFramesWithDelayTwoShowsFrameFiveAt250AndZeroAt288) {
  auto o = Object(1, 6, 2.0f);
  Start(*o, 0, 0);
  EXPECT_FLOAT_EQ(o->m_motionDelay, 2.0f);
  EXPECT_EQ(MotionAt(*o, 250), 5);
  EXPECT_EQ(MotionAt(*o, 38), 0);  // 288 ms
  EXPECT_FALSE(o->m_motionFinished);
}

TEST_F(SpriteMotion, PlayOnceHoldsTheLastFrameAndReportsFinished) {
  auto o = Object(1, 4, 1.0f);
  Start(*o, 0, 1);
  EXPECT_EQ(MotionAt(*o, 95), 3);
  EXPECT_FALSE(o->m_motionFinished);
  EXPECT_EQ(MotionAt(*o, 1), 3);  // 96 ms: one pass made
  EXPECT_TRUE(o->m_motionFinished);
  EXPECT_EQ(MotionAt(*o, 500), 3);
  // Two passes asked for: finished only after the second.
  Start(*o, 0, 1);
  o->m_repeatCount = 2.0f;
  EXPECT_EQ(MotionAt(*o, 100), 3);
  EXPECT_FALSE(o->m_motionFinished);
  EXPECT_EQ(MotionAt(*o, 92), 3);
  EXPECT_TRUE(o->m_motionFinished);
}

TEST_F(SpriteMotion, ActionDelaysAreClampedAndSpeededUp) {
  struct Case {
    float actDelay, speed, expected;
  } const cases[] = {
      {3.0f, 1.0f, 3.0f},  {0.25f, 1.0f, 1.0f},  // below 1.0 becomes 1.0
      {0.0f, 1.0f, 1.0f},                        // no delay: the old one, clamped
      {-2.0f, 1.0f, 1.0f},                       // a negative delay is never taken
      {4.0f, 0.5f, 2.0f},                        // the motion speed shortens it, once
  };
  for (const Case& c : cases) {
    auto o = Object(2, 3, c.actDelay);
    o->m_motionDelay = 0.5f;
    o->m_motionSpeed = c.speed;
    Start(*o, 1, 0);
    EXPECT_FLOAT_EQ(o->m_motionDelay, c.expected) << c.actDelay;
    EXPECT_FLOAT_EQ(o->m_motionSpeed, 1.0f);
    MotionAt(*o, 1000);  // never a division by zero or an index out of the action
    EXPECT_LT(o->m_curMotion, 3);
    o.reset();
    CResMgr::GetInstance()->UnloadAllUnlocked();
  }
}

TEST_F(SpriteMotion, BodySpriteTableOverridesDelayAndPlayOnceFrameCount) {
  ASSERT_TRUE(CSpriteDataInfoMgr::CreateInstance());
  ASSERT_TRUE(CSpriteDataInfoMgr::GetInstance()->Init());
  // "kagerou_남.act": 3 frames and delay 4 for action 0; nothing past its 104 actions.
  const std::string name = "kagerou_\xB3\xB2.act";
  WriteAct("kagerou_\xEB\x82\xA8.act", MakeAct(110, 6, 2.0f));  // the host file name is UTF-8
  CRenderObject o;
  ASSERT_NE(o.SetAct(name.c_str()), nullptr);
  Start(o, 0, 1);
  EXPECT_FLOAT_EQ(o.m_motionDelay, 4.0f);
  EXPECT_EQ(MotionAt(o, 3 * 4 * 24), 2);  // the table's 3 frames, not the act's 6
  EXPECT_TRUE(o.m_motionFinished);
  Start(o, 105, 0);  // past the table's actions: the act's own delay
  EXPECT_FLOAT_EQ(o.m_motionDelay, 2.0f);
  CSpriteDataInfoMgr::DestroyInstance();
}

TEST_F(SpriteMotion, UntimedStepSequenceStaysOnItsFirstStep) {
  auto o = Object(12, 8, 1.0f);
  const int actions[5] = {8, 8, 8, 8, 16}, motions[5] = {1, 2, 3, 4, 5};
  o->SetMotionSequence(actions, motions, 0, 1000, 0);
  for (int i = 0; i < 50; ++i) MotionAt(*o, 24);
  EXPECT_EQ(o->m_baseAction, 8);
  EXPECT_EQ(o->m_curMotion, 1);
  EXPECT_TRUE(o->AnySequenceOn());
}

TEST_F(SpriteMotion, TimedStepSequenceWalksItsStepsThenTimesOut) {
  auto o = Object(24, 8, 1.0f);
  const int actions[5] = {8, 8, 8, 8, 16}, motions[5] = {1, 2, 3, 4, 5};
  o->SetSeqTicksPerStep(2);
  o->SetMotionSequence(actions, motions, 1, 1000, 0);
  std::vector<std::pair<int, int>> shown;
  for (int i = 0; i < 10; ++i) {
    o->ProcessMotion();
    shown.push_back({o->m_baseAction, o->m_curMotion});
  }
  // A step every second tick (the count starts at 1); the fifth step stays once reached.
  const std::vector<std::pair<int, int>> expected = {{8, 1}, {8, 1}, {8, 2}, {8, 2},  {8, 3},
                                                     {8, 3}, {8, 4}, {8, 4}, {16, 5}, {16, 5}};
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(o->AnySequenceOn());
  MotionAt(*o, 1000);
  EXPECT_FALSE(o->AnySequenceOn());
  EXPECT_TRUE(o->m_motionFinished);
  EXPECT_EQ(o->m_playMode, 1);
}

TEST_F(SpriteMotion, TimedActionStepsToItsEndThenShowsTheNextPair) {
  auto o = Object(24, 8, 1.0f);
  o->SetSeqTicksPerStep(1);
  o->SetTimedAction(8, 1, 3, 16, 6, 1, 500, 0);
  std::vector<int> motions;
  for (int i = 0; i < 5; ++i) {
    o->ProcessMotion();
    motions.push_back(o->m_curMotion);
  }
  EXPECT_EQ(motions, (std::vector<int>{1, 2, 3, 6, 6}));  // ended past motion 3
  EXPECT_EQ(o->m_baseAction, 16);
  // Looping with a next action returns to the start motion.
  o->SetTimedAction(8, 1, 2, 16, 0, 1, 500, 1);
  motions.clear();
  for (int i = 0; i < 5; ++i) {
    o->ProcessMotion();
    motions.push_back(o->m_curMotion);
  }
  EXPECT_EQ(motions, (std::vector<int>{1, 2, 1, 2, 1}));
  // A zero step count is taken as one, never a division by zero.
  o->SetSeqTicksPerStep(0);
  o->ProcessMotion();
}

TEST_F(SpriteMotion, DoubleRunReachesTheEndMotionTwiceAtDoubleSpeed) {
  auto o = Object(24, 8, 1.0f);
  o->m_actionStartTime = plat::GetTickMs();
  o->SetDoubleRun(8, 0, 3, 1, 5000, 0);
  std::vector<int> motions;
  for (int i = 0; i < 6; ++i) {
    m_clock->Advance(24);
    o->ProcessMotion();
    motions.push_back(o->m_curMotion);
  }
  // Frames pass two per 24 ms: 0, 2, (past 3: second run) 0, 2, then the end motion stays.
  EXPECT_EQ(o->m_doubleRunState, 0);
  EXPECT_EQ(motions.back(), 3);
  EXPECT_EQ(o->m_baseAction, 8);
}

TEST_F(SpriteMotion, DoubleRunThatTimesOutHoldsItsMotion) {
  auto o = Object(24, 8, 1.0f);
  o->m_actionStartTime = plat::GetTickMs();
  o->SetDoubleRun(8, 0, 7, 1, 30, 0);
  EXPECT_EQ(MotionAt(*o, 24), 0);  // shows the start motion; the clock reached frame 2
  MotionAt(*o, 24);                // 48 ms: past the end time
  EXPECT_TRUE(o->m_motionFinished);
  EXPECT_EQ(o->m_playMode, 1);
  // Once timed out the run no longer follows the clock: it keeps its motion.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(MotionAt(*o, 24), 2) << i;
    EXPECT_EQ(o->m_baseAction, 8);
  }
}

class SoundEvents : public SpriteMotion {
 protected:
  void SetUp() override {
    SpriteMotion::SetUp();
    m_sound.emplace();
    ASSERT_TRUE(m_sound->created);
  }
  void TearDown() override {
    m_sound.reset();
    SpriteMotion::TearDown();
  }
  std::optional<soundtest::ScopedTableSound> m_sound;
  std::map<std::string, int>& Requests() { return m_sound->source.requests; }
};

TEST_F(SoundEvents, PassedFramesPlayTheirWavesAlsoAcrossTheWrap) {
  // Frames 0, 1 and 3 name waves; frame 2 names an event that is no wave.
  tools::ActFile act = MakeAct(1, 4, 1.0f, {"a.wav", "b.wav", "atk", "c.wav"});
  for (int f = 0; f < 4; ++f) act.actions[0][static_cast<size_t>(f)].event = f;
  WriteAct("s.act", act);
  CRenderObject o;
  ASSERT_NE(o.SetAct("s.act"), nullptr);
  o.m_curMotion = 3;  // frames 1 to 3 passed
  o.PlayMotionSounds();
  EXPECT_EQ(Requests(), (std::map<std::string, int>{{"b.wav", 1}, {"c.wav", 1}}));
  o.m_curMotion = 1;  // wrapped: nothing after frame 3, then frames 0 and 1
  o.PlayMotionSounds();
  EXPECT_EQ(Requests(), (std::map<std::string, int>{{"a.wav", 1}, {"b.wav", 2}, {"c.wav", 1}}));
  o.PlayMotionSounds();  // no frame passed
  EXPECT_EQ(Requests()["b.wav"], 2);
  o.m_baseAction = 8;  // another action counts from its frame 0
  o.m_curMotion = 0;
  o.PlayMotionSounds();
  EXPECT_EQ(o.m_soundAction, 8);
  EXPECT_EQ(Requests()["a.wav"], 1);
}

}  // namespace
