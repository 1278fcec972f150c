// The weapon questions of the attack motions, the two-weapon class and the
// base job of a mounted or costume job.

#include <gtest/gtest.h>

#include "session/session_fixture.h"
#include "session/session_ids.h"
#include "session/session_instance.h"
#include "session/session_name_tables.h"
#include "session/session_world.h"
#include "session/sprite_path_builder.h"

namespace {

TEST(SessionWeapons, TwoWeaponClassByItemGroups) {
  struct Case {
    int first, second, want;
  };
  const Case cases[] = {
      {0, 1100, 2},      {1100, 0, 2},      {1150, 0, 0},    {0, 1150, 0},     {0, 0, 0},        {1300, 1100, 6},
      {1100, 1300, 30},  {1200, 1300, 29},  {1300, 1200, 6}, {1300, 1301, 27}, {1100, 1200, 28}, {1200, 1100, 28},
      {1201, 13001, 25}, {13400, 1101, 26}, {28700, 0, 1},   {1200, 9999, 1},  {9999, 1200, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CSessionIds::GetDualWieldWeaponType(c.first, c.second), c.want) << c.first << "," << c.second;
}

TEST(SessionWeapons, WeaponForJobTakesClassesOrPackedItems) {
  SessionFolder folder;
  // The Lua mapping of weapon classes: class 30 counts as 16 (a katar).
  MakeSessionWithLua("function GetRealWeaponId(c) if c == 30 then return 16 end return c end");
  CSessionWorld& s = SessionWorld();
  EXPECT_TRUE(s.IsWeaponForJob(0, 0, 1));  // a novice's dagger, motion set 0
  EXPECT_FALSE(s.IsWeaponForJob(0, 1, 1));
  EXPECT_TRUE(s.IsWeaponForJob(12, 0, 30));  // mapped to 16
  EXPECT_FALSE(s.IsWeaponForJob(12, 0, 1));
  // Packed items: the view ids of an empty item table are 0 (bare hands).
  EXPECT_TRUE(s.IsWeaponForJob(15, 0, (1201 << 16) | 1100));
  EXPECT_FALSE(s.IsWeaponForJob(12, 0, (1201 << 16) | 1100));
  DestroySession();
}

TEST(SessionWeapons, BaseJobOfMountsAndCostumes) {
  EXPECT_EQ(CSessionIds::GetBaseJob(4183), 4001);
  EXPECT_EQ(CSessionIds::GetBaseJob(4189), 4007);
  EXPECT_EQ(CSessionIds::GetBaseJob(7), 7);
  EXPECT_EQ(CSessionIds::GetBaseJob(13), 7);
  EXPECT_EQ(CSessionIds::GetBaseJob(4237), 4229);
  EXPECT_EQ(CSessionIds::GetBaseJob(-1), -1);
  EXPECT_TRUE(CSessionIds::IsDoramJob(4218));
  EXPECT_FALSE(CSessionIds::IsDoramJob(4222));
}

TEST(SessionWeapons, SpriteNamesAreEmptyWithoutABuilder) {
  SessionFolder folder;
  ASSERT_TRUE(CreateSession());
  SetSpritePathBuilderSource(nullptr);
  int head = 3;
  EXPECT_EQ(SessionNameTables().GetBodyActName(7, 1, 0), "");
  EXPECT_EQ(SessionNameTables().GetHeadSprName(7, 1, &head), "");
  EXPECT_EQ(head, 3);
  DestroySession();
}

}  // namespace
