#include "session/champion_monster_mgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "3dlib/world_objects.h"
#include "3dmath/math3d.h"
#include "platform/message_box.h"
#include "session/session_fixture.h"

namespace {

struct FakeActor : CGameObject {
  uint32_t GetServerId() const override { return 42; }
  C3dVector GetPos() const override { return C3dVector{1.0f, 2.0f, 3.0f}; }
};

std::vector<std::string> g_launches;
int g_refused = -1;

class ChampionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CChampionMonsterMgr::CreateInstance());
    g_launches.clear();
    CChampionEffectHost host;
    host.launchPooled = [](int owner, int effect, float x, float y, float z) {
      if (effect == g_refused) return false;
      g_launches.push_back("pool " + std::to_string(owner) + " " + std::to_string(effect) + " " +
                           std::to_string(int(x + y + z)));
      return true;
    };
    host.launchOnActor = [](CGameObject& actor, int effect, float x, float y, float z) {
      g_launches.push_back("actor " + std::to_string(actor.GetServerId()) + " " + std::to_string(effect) + " " +
                           std::to_string(int(x + y + z)));
    };
    CChampionMonsterMgr::SetEffectHost(host);
  }
  void TearDown() override {
    CChampionMonsterMgr::SetEffectHost({});
    CChampionMonsterMgr::DestroyInstance();
  }
  CChampionMonsterMgr& Mgr() { return *CChampionMonsterMgr::GetInstance(); }
  SessionFolder m_folder;
};

TEST_F(ChampionTest, ScriptRecordsSizesAndEffects) {
  m_folder.Write("System/monster_size_effect_new.lub",
                 "function main()\n"
                 "local r = {}\n"
                 "local function add(ok, msg) r[#r + 1] = tostring(ok) .. ':' .. msg end\n"
                 "add(AddEffect(1002, 5))\n"  // before its AddItem: lost
                 "add(AddItem(1002, '1.5'))\n"
                 "add(AddItem(1002, 3))\n"  // the first size stays
                 "add(AddEffect(1002, 7))\n"
                 "add(AddEffect(1002, 8))\n"
                 "add(AddItem(1003, 0))\n"
                 "add(AddItem('x', 'y'))\n"
                 "add(AddItem('x', 1))\n"
                 "add(AddEffect(1, {}))\n"
                 "return false, table.concat(r, '|')\nend\n");
  EXPECT_FALSE(Mgr().Load());
  const auto boxes = plat::GetMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "ChampionMonsterMgr");
  EXPECT_EQ(boxes[0].text,
            "error found :true:good|true:good|true:good|true:good|true:good|true:good|"
            "false:2nd argment is must number|false:1st argment is must number|false:2nd argment is must number");
  EXPECT_TRUE(Mgr().HasMonster(1002));
  EXPECT_FLOAT_EQ(Mgr().GetSize(1002), 1.5f);
  EXPECT_TRUE(Mgr().HasMonster(1003));
  EXPECT_FLOAT_EQ(Mgr().GetSize(1003), 0.0f);
  EXPECT_FALSE(Mgr().HasMonster(1004));
  EXPECT_FLOAT_EQ(Mgr().GetSize(1004), 0.0f);
  EXPECT_EQ(Mgr().m_monsters.at(1002).m_effectIds, (std::vector<int32_t>{7, 8}));
}

TEST_F(ChampionTest, EffectsLaunchInOrderAndFallBackOneByOne) {
  Mgr().AddItem(1002, 2.0f);
  Mgr().AddEffect(1002, 7);
  Mgr().AddEffect(1002, 8);
  Mgr().AddEffect(1002, 9);
  Mgr().AddItem(1003, 1.0f);
  FakeActor actor;
  g_refused = 8;
  EXPECT_EQ(Mgr().LaunchEffects(1002, actor, 500), -1);
  EXPECT_EQ(g_launches, (std::vector<std::string>{"pool 500 7 6", "actor 42 8 6", "pool 500 9 6"}));
  g_launches.clear();
  EXPECT_EQ(Mgr().LaunchEffects(1003, actor, 500), -1);
  EXPECT_EQ(Mgr().LaunchEffects(1, actor, 500), -1);
  EXPECT_TRUE(g_launches.empty());
  // Without a host nothing is launched and nothing breaks.
  CChampionMonsterMgr::SetEffectHost({});
  EXPECT_EQ(Mgr().LaunchEffects(1002, actor, 500), -1);
  EXPECT_TRUE(g_launches.empty());
}

}  // namespace
