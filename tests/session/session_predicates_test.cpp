#include <gtest/gtest.h>

#include <cstring>

#include "3dlib/overlays.h"
#include "session/session.h"
#include "session/session_fixture.h"

namespace {

TEST(SessionPredicates, BodyStateBitsAndTheirChanges) {
  using Test = bool (*)(int32_t);
  using Change = bool (*)(int32_t, int32_t);
  const std::pair<int, Test> tests[] = {
      {0, CSession::IsBodyStateBit0},   {1, CSession::IsBodyStateBit1},   {2, CSession::IsBodyStateBit2},
      {4, CSession::IsBodyStateBit4},   {5, CSession::IsBodyStateBit5},   {6, CSession::IsBodyStateBit6},
      {11, CSession::IsBodyStateBit11}, {12, CSession::IsBodyStateBit12}, {13, CSession::IsBodyStateBit13},
      {14, CSession::IsBodyStateBit14}, {15, CSession::IsBodyStateBit15}, {16, CSession::IsBodyStateBit16},
      {18, CSession::IsBodyStateBit18}, {19, CSession::IsBodyStateBit19}, {20, CSession::IsBodyStateBit20},
      {21, CSession::IsBodyStateBit21}, {22, CSession::IsBodyStateBit22}, {23, CSession::IsBodyStateBit23},
      {24, CSession::IsBodyStateBit24}, {25, CSession::IsBodyStateBit25}, {26, CSession::IsBodyStateBit26},
      {27, CSession::IsBodyStateBit27}, {28, CSession::IsBodyStateBit28}};
  for (const auto& [bit, test] : tests) {
    const int32_t only = static_cast<int32_t>(1u << bit);
    EXPECT_TRUE(test(only)) << bit;
    EXPECT_FALSE(test(~only)) << bit;
  }
  const std::pair<int, Change> changes[] = {
      {0, CSession::BodyStateBit0Changed},   {1, CSession::BodyStateBit1Changed},
      {2, CSession::BodyStateBit2Changed},   {4, CSession::BodyStateBit4Changed},
      {5, CSession::BodyStateBit5Changed},   {6, CSession::BodyStateBit6Changed},
      {13, CSession::BodyStateBit13Changed}, {15, CSession::BodyStateBit15Changed},
      {19, CSession::BodyStateBit19Changed}, {20, CSession::BodyStateBit20Changed},
      {21, CSession::BodyStateBit21Changed}, {22, CSession::BodyStateBit22Changed},
      {23, CSession::BodyStateBit23Changed}, {24, CSession::BodyStateBit24Changed},
      {25, CSession::BodyStateBit25Changed}, {26, CSession::BodyStateBit26Changed}};
  for (const auto& [bit, changed] : changes) {
    const int32_t only = static_cast<int32_t>(1u << bit);
    EXPECT_TRUE(changed(0, only)) << bit;
    EXPECT_TRUE(changed(-1, ~only)) << bit;
    EXPECT_FALSE(changed(~only, -1 & ~only)) << bit;
    EXPECT_FALSE(changed(only, only | 0x7)) << bit;  // other bits do not count (bit 0..2 aside)
  }
  EXPECT_TRUE(CSession::IsZero(0));
  EXPECT_FALSE(CSession::IsZero(-1));
}

TEST(SessionPredicates, IdRanges) {
  const std::pair<uint32_t, bool> pcJobs[] = {{static_cast<uint32_t>(-1), false},
                                              {0, true},
                                              {30, true},
                                              {31, false},
                                              {4000, false},
                                              {4001, true},
                                              {5999, true},
                                              {6000, false}};
  for (const auto& [job, expected] : pcJobs) EXPECT_EQ(CSession::IsPcJob(job), expected) << job;
  const std::pair<int, bool> monsters[] = {{44, false},    {45, true},    {999, true},   {1000, false},
                                           {10000, false}, {10001, true}, {19998, true}, {19999, false}};
  for (const auto& [id, expected] : monsters) EXPECT_EQ(CSession::IsMonsterClassId(id), expected) << id;
  const std::pair<int, bool> third[] = {{4053, false}, {4054, true},  {4112, true}, {4113, false}, {4120, true},
                                        {4175, true},  {4181, false}, {4209, true}, {4210, false}};
  for (const auto& [job, expected] : third) EXPECT_EQ(CSession::IsThirdJob(job), expected) << job;
  EXPECT_FALSE(CSession::IsNotSpecialMark('h'));
  EXPECT_FALSE(CSession::IsNotSpecialMark('-'));
  EXPECT_TRUE(CSession::IsNotSpecialMark('H'));
  EXPECT_FALSE(CSession::IsSpecialNpcName("anything"));
}

TEST(SessionPredicates, WeaponsAndShieldsDrawn) {
  struct Case {
    int job;
    int value;
    bool weapon;  // IsWeaponClassShownForJob(job, value)
  };
  const Case weapons[] = {
      {99, 1, true},   {99, 2, false},   {4050, 31, true},  {4052, 0, true},  {0, 6, true},
      {0, 7, false},   {4191, 23, true}, {1, 9, true},      {1, 10, false},   {12, 28, true},
      {12, 31, false}, {24, 17, true},   {4228, 22, false}, {4238, 15, true}, {4227, 10, true},
  };
  for (const Case& c : weapons) EXPECT_EQ(CSession::IsWeaponClassShownForJob(c.job, c.value), c.weapon) << c.job;

  const Case shields[] = {
      {1, 4, true},     {0, 2, false},   {13, 2001, false}, {0, 2001, true}, {4219, 3000, false}, {4200, 2001, true},
      {4200, 1, false}, {4069, 1, true}, {4220, 3, true},   {4108, 2, true}, {4108, 3, false},    {4093, 2001, false},
  };
  for (const Case& c : shields) EXPECT_EQ(CSession::IsShieldShownForJob(c.job, c.value), c.weapon) << c.job;
}

TEST(SessionPredicates, MotionSetsOfRealWeaponClasses) {
  struct Case {
    int job;
    int motionSet;
    int weaponClass;
    bool expected;
  };
  const Case cases[] = {
      {0, 0, 1, true},   {0, 0, 2, false},  {0, 1, 2, true},     {0, 1, 1, false},    {0, 2, 1, false},
      {9, 0, 23, true},  {9, 1, 1, true},   {9, 1, 10, false},   {4227, 0, 10, true}, {3, 0, 0, true},
      {3, 5, 500, true}, {3, 1, 11, false}, {4026, 0, 12, true}, {7, 3, 4, true},     {7, 3, 6, false},
      {12, 0, 27, true}, {15, 0, 0, true},  {15, 0, 1, false},   {4229, 0, 21, true}, {4222, 1, 22, true},
      {99, 0, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSession::IsWeaponClassInMotionSet(c.job, c.motionSet, c.weaponClass), c.expected)
        << c.job << " " << c.motionSet << " " << c.weaponClass;
  }
}

TEST(SessionPredicates, IndoorMapsAndMinimapExceptions) {
  SessionFolder folder;
  ASSERT_TRUE(CSession::CreateInstance());
  static const char* const kIndoor[] = {"1@tower.rsw", "in_moc.rsw", "prt_in.rsw"};  // sorted
  g_session->IndoorRswTable().assign(std::begin(kIndoor), std::end(kIndoor));
  const std::pair<const char*, bool> maps[] = {
      {"prt_in.rsw", true},
      {"prt_in", false},
      {"PRT_IN.rsw", false},
      {"0001@tower.rsw", true},
      {"1234@tower.rsw", false},
      {"1@tower.rsw", true},
      {"ab1@tower.rsw", false},  // '@' below position 4: unchanged
      {"", false},
  };
  for (const auto& [name, expected] : maps) EXPECT_EQ(g_session->IsIndoorMap(name), expected) << name;
  EXPECT_FALSE(g_session->IsIndoorMap(nullptr));

  g_session->ExceptionMinimapNames() = {"9@guild_vs1", "guild_vs2", "abcdefghijklmno"};
  const std::pair<const char*, bool> minimaps[] = {
      {"guild_vs2", false}, {"guild_vs3", true}, {"0009@guild_vs1", false}, {"abcdefghijklmnopq", false}, {"", true},
  };
  for (const auto& [name, expected] : minimaps) {
    std::strcpy(g_session->m_mapName, name);
    EXPECT_EQ(g_session->IsMinimapAllowed(), expected) << name;
  }
}

TEST(SessionPredicates, ScreenEffectModeTwoWhileTheDistortionRuns) {
  const int32_t count = g_screenEffectCount;
  const uint8_t mode = g_screenEffectMode;
  g_screenEffectCount = 5;
  g_screenEffectMode = 2;
  EXPECT_TRUE(CSession::IsScreenEffectMode2());
  g_screenEffectMode = 1;
  EXPECT_FALSE(CSession::IsScreenEffectMode2());
  g_screenEffectCount = 0;
  g_screenEffectMode = 2;
  EXPECT_FALSE(CSession::IsScreenEffectMode2());
  g_screenEffectCount = count;
  g_screenEffectMode = mode;
}

}  // namespace
