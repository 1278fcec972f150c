#include <gtest/gtest.h>

#include <cstring>

#include "3dlib/overlays.h"
#include "session/session_current_map.h"
#include "session/session_fixture.h"
#include "session/session_ids.h"
#include "session/session_instance.h"
#include "session/session_map_tables.h"

namespace {

TEST(SessionPredicates, BodyStateBitsAndTheirChanges) {
  using Test = bool (*)(int32_t);
  using Change = bool (*)(int32_t, int32_t);
  const std::pair<int, Test> tests[] = {
      {0, CSessionIds::IsBodyStateBit0},   {1, CSessionIds::IsBodyStateBit1},   {2, CSessionIds::IsBodyStateBit2},
      {4, CSessionIds::IsBodyStateBit4},   {5, CSessionIds::IsBodyStateBit5},   {6, CSessionIds::IsBodyStateBit6},
      {11, CSessionIds::IsBodyStateBit11}, {12, CSessionIds::IsBodyStateBit12}, {13, CSessionIds::IsBodyStateBit13},
      {14, CSessionIds::IsBodyStateBit14}, {15, CSessionIds::IsBodyStateBit15}, {16, CSessionIds::IsBodyStateBit16},
      {18, CSessionIds::IsBodyStateBit18}, {19, CSessionIds::IsBodyStateBit19}, {20, CSessionIds::IsBodyStateBit20},
      {21, CSessionIds::IsBodyStateBit21}, {22, CSessionIds::IsBodyStateBit22}, {23, CSessionIds::IsBodyStateBit23},
      {24, CSessionIds::IsBodyStateBit24}, {25, CSessionIds::IsBodyStateBit25}, {26, CSessionIds::IsBodyStateBit26},
      {27, CSessionIds::IsBodyStateBit27}, {28, CSessionIds::IsBodyStateBit28}};
  for (const auto& [bit, test] : tests) {
    const int32_t only = static_cast<int32_t>(1u << bit);
    EXPECT_TRUE(test(only)) << bit;
    EXPECT_FALSE(test(~only)) << bit;
  }
  const std::pair<int, Change> changes[] = {
      {0, CSessionIds::BodyStateBit0Changed},   {1, CSessionIds::BodyStateBit1Changed},
      {2, CSessionIds::BodyStateBit2Changed},   {4, CSessionIds::BodyStateBit4Changed},
      {5, CSessionIds::BodyStateBit5Changed},   {6, CSessionIds::BodyStateBit6Changed},
      {13, CSessionIds::BodyStateBit13Changed}, {15, CSessionIds::BodyStateBit15Changed},
      {19, CSessionIds::BodyStateBit19Changed}, {20, CSessionIds::BodyStateBit20Changed},
      {21, CSessionIds::BodyStateBit21Changed}, {22, CSessionIds::BodyStateBit22Changed},
      {23, CSessionIds::BodyStateBit23Changed}, {24, CSessionIds::BodyStateBit24Changed},
      {25, CSessionIds::BodyStateBit25Changed}, {26, CSessionIds::BodyStateBit26Changed}};
  for (const auto& [bit, changed] : changes) {
    const int32_t only = static_cast<int32_t>(1u << bit);
    EXPECT_TRUE(changed(0, only)) << bit;
    EXPECT_TRUE(changed(-1, ~only)) << bit;
    EXPECT_FALSE(changed(~only, -1 & ~only)) << bit;
    EXPECT_FALSE(changed(only, only | 0x7)) << bit;  // other bits do not count (bit 0..2 aside)
  }
  EXPECT_TRUE(CSessionIds::IsZero(0));
  EXPECT_FALSE(CSessionIds::IsZero(-1));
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
  for (const auto& [job, expected] : pcJobs) EXPECT_EQ(CSessionIds::IsPcJob(job), expected) << job;
  const std::pair<int, bool> monsters[] = {{44, false},    {45, true},    {999, true},   {1000, false},
                                           {10000, false}, {10001, true}, {19998, true}, {19999, false}};
  for (const auto& [id, expected] : monsters) EXPECT_EQ(CSessionIds::IsMonsterClassId(id), expected) << id;
  const std::pair<int, bool> third[] = {{4053, false}, {4054, true},  {4112, true}, {4113, false}, {4120, true},
                                        {4175, true},  {4181, false}, {4209, true}, {4210, false}};
  for (const auto& [job, expected] : third) EXPECT_EQ(CSessionIds::IsThirdJob(job), expected) << job;
  EXPECT_FALSE(CSessionIds::IsNotSpecialMark('h'));
  EXPECT_FALSE(CSessionIds::IsNotSpecialMark('-'));
  EXPECT_TRUE(CSessionIds::IsNotSpecialMark('H'));
  EXPECT_FALSE(CSessionIds::IsSpecialNpcName("anything"));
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
  for (const Case& c : weapons) EXPECT_EQ(CSessionIds::IsWeaponClassShownForJob(c.job, c.value), c.weapon) << c.job;

  const Case shields[] = {
      {1, 4, true},     {0, 2, false},   {13, 2001, false}, {0, 2001, true}, {4219, 3000, false}, {4200, 2001, true},
      {4200, 1, false}, {4069, 1, true}, {4220, 3, true},   {4108, 2, true}, {4108, 3, false},    {4093, 2001, false},
  };
  for (const Case& c : shields) EXPECT_EQ(CSessionIds::IsShieldShownForJob(c.job, c.value), c.weapon) << c.job;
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
    EXPECT_EQ(CSessionIds::IsWeaponClassInMotionSet(c.job, c.motionSet, c.weaponClass), c.expected)
        << c.job << " " << c.motionSet << " " << c.weaponClass;
  }
}

TEST(SessionPredicates, IndoorMapsAndMinimapExceptions) {
  SessionFolder folder;
  ASSERT_TRUE(CreateSession());
  static const char* const kIndoor[] = {"1@tower.rsw", "in_moc.rsw", "prt_in.rsw"};  // sorted
  SessionMapTables().IndoorRswTable().assign(std::begin(kIndoor), std::end(kIndoor));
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
  for (const auto& [name, expected] : maps) EXPECT_EQ(SessionCurrentMap().IsIndoorMap(name), expected) << name;
  EXPECT_FALSE(SessionCurrentMap().IsIndoorMap(nullptr));

  SessionMapTables().ExceptionMinimapNames() = {"9@guild_vs1", "guild_vs2", "abcdefghijklmno"};
  const std::pair<const char*, bool> minimaps[] = {
      {"guild_vs2", false}, {"guild_vs3", true}, {"0009@guild_vs1", false}, {"abcdefghijklmnopq", false}, {"", true},
  };
  for (const auto& [name, expected] : minimaps) {
    std::strcpy(SessionCurrentMap().m_mapName, name);
    EXPECT_EQ(SessionCurrentMap().IsMinimapAllowed(), expected) << name;
  }
}

TEST(SessionPredicates, ScreenEffectModeTwoWhileTheDistortionRuns) {
  const int32_t count = g_screenEffectCount;
  const uint8_t mode = g_screenEffectMode;
  g_screenEffectCount = 5;
  g_screenEffectMode = 2;
  EXPECT_TRUE(CSessionIds::IsScreenEffectMode2());
  g_screenEffectMode = 1;
  EXPECT_FALSE(CSessionIds::IsScreenEffectMode2());
  g_screenEffectCount = 0;
  g_screenEffectMode = 2;
  EXPECT_FALSE(CSessionIds::IsScreenEffectMode2());
  g_screenEffectCount = count;
  g_screenEffectMode = mode;
}

}  // namespace
