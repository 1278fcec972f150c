#include "session/achievement_mgr.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "session/session_fixture.h"

namespace {

bool CompletedOddIds(int32_t id) { return id % 2 == 1; }

class AchievementTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CAchievementMgr::DestroyInstance();
    CAchievementMgr::SetCompletedQuery(nullptr);
  }
  // Loads a script whose main makes the calls, collects their replies into
  // the global "replies" and returns the given results.
  bool Load(const std::string& calls, const std::string& result = "true, 'good'") {
    m_folder.Write("System/Achievement_list.lub",
                   "function main()\nlocal r = {}\n"
                   "local function add(ok, msg) r[#r + 1] = tostring(ok) .. ':' .. msg end\n" +
                       calls + "\nreplies = table.concat(r, '|')\nreturn " + result + "\nend\n");
    return CAchievementMgr::CreateInstance();
  }
  CAchievementMgr& Mgr() { return *CAchievementMgr::GetInstance(); }
  SessionFolder m_folder;
};

TEST_F(AchievementTest, RepliesOfTheRegisteredFunctions) {
  EXPECT_FALSE(
      Load("add(InsertAchieveInfo(1, 'a', 'b', 'c', 5))\n"
           "add(InsertAchieveInfo(1, 'x', 'y', 'z', 6))\n"
           "add(InsertAchieveInfo('q', 'a', 'b', 'c', 5))\n"
           "add(InsertAchieveInfo(2, {}, 'b', 'c', 5))\n"
           "add(InsertAchieveInfo(2, 'a', 'b', 'c', 'n'))\n"
           "add(InsertAchieveResource('q', 'r', 1, 2))\n"
           "add(InsertAchieveResource(9, 'r', 1, 2))\n"
           "add(InsertAchieveResource(1, 'r', 1, 2))\n"
           "add(InsertAchieveResource(1, 'r', 3, 4))\n"
           "add(InsertAchieveRewardTitle(9, 1))\n"
           "add(InsertAchieveRewardBuff(1, nil))\n"
           "add(InsertAchieveUIType(1, 1, {}))\n"
           "add(InsertAchieveUIType(9, 1, 'x'))\n"
           "add(SetAchieveIDByTab(5, 2, 3))\n"
           "add(SetAchieveIDByTab(5, 2, 3))\n"
           "add(SetAchieveIDByTab('z', 2, 3))\n"
           "add(SetAchieveIDByTab(5, 2, 4))",
           "false, replies"));
  EXPECT_EQ(CAchievementMgr::GetInstance(), nullptr);
  const auto boxes = plat::GetMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "CAchievementMgr");
  EXPECT_EQ(boxes[0].text,
            "error : true:good|"
            "false:InsertAchieveInfo : duplicate achievement info [1]|"
            "false:argment 1nd is must number|"
            "false:argment 2th is must string|"
            "false:argment 5th is must number|"
            "false:argment 1th is must number|"
            "false:InsertAchieveResource : achievement info [9] cannot be find|"
            "true:good|"
            "false:InsertAchieveResource : achievement info [1] - resource info already exist|"
            "false:InsertAchieveRewardTitle : achievement info [9] cannot be find|"
            "false:argment 2th is must number|"
            "false:argment 3th is must string|"
            "false:InsertAchieveUIType : achievement info [9] cannot be find|"
            "true:good|"
            "false:SetAchieveTab : duplicate achievement tab number info [5]|"
            "false:argment 1nd is must number|"
            "true:good");
}

TEST_F(AchievementTest, LookupsAndTabs) {
  ASSERT_TRUE(
      Load("InsertAchieveInfo(1, 'one', 'first', 'x', 10)\n"
           "InsertAchieveResource(1, 'kill', 5, 0)\n"
           "InsertAchieveResource(1, 'walk', 7, 1)\n"
           "InsertAchieveRewardTitle(1, 3)\n"
           "InsertAchieveRewardTitle(1, 4)\n"
           "InsertAchieveUIType(1, 1, 'monster')\n"
           "InsertAchieveInfo(2, 'two', 'second', 'y', 20)\n"
           "InsertAchieveRewardItem(2, 0)\n"
           "InsertAchieveRewardBuff(2, 0)\n"
           "InsertAchieveInfo(3, 'three', '', '', 0)\n"
           "SetAchieveIDByTab(1, 2, 3)\n"
           "SetAchieveIDByTab(2, 2, 3)\n"
           "SetAchieveIDByTab(3, 2, 5)\n"
           "SetAchieveIDByTab(1, 4, 1)\n"
           "SetAchieveIDByTab(7, 3, 0)\n"));
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  CAchievementMgr::AchieveInfo info;
  info.m_text1 = "untouched";
  EXPECT_FALSE(Mgr().GetAchieveInfo(info, 9));
  EXPECT_EQ(info.m_text1, "untouched");
  ASSERT_TRUE(Mgr().GetAchieveInfo(info, 1));
  EXPECT_EQ(info.m_text1, "one");
  ASSERT_EQ(info.m_resources.size(), 2u);
  EXPECT_EQ(info.m_resources[1].m_text, "walk");
  EXPECT_EQ(info.m_resources[1].m_value1, 7);
  EXPECT_EQ(info.m_uiType, 1);
  EXPECT_EQ(Mgr().GetInfoText2(1), "first");
  EXPECT_EQ(Mgr().GetInfoText2(9), "");
  EXPECT_EQ(Mgr().GetInfoNumber(2), 20);
  EXPECT_EQ(Mgr().GetInfoNumber(9), -1);
  EXPECT_EQ(Mgr().GetUITypeText(1), "monster");
  EXPECT_EQ(Mgr().GetRewardTitle(1), 4);
  EXPECT_EQ(Mgr().GetRewardTitle(9), -1);
  EXPECT_TRUE(Mgr().HasReward(1));
  EXPECT_FALSE(Mgr().HasReward(2));  // -1, 0, 0
  EXPECT_FALSE(Mgr().HasReward(9));

  EXPECT_EQ(Mgr().CountInTab(0, 7), 3);
  EXPECT_EQ(Mgr().CountInTab(2, -1), 3);
  EXPECT_EQ(Mgr().CountInTab(2, 3), 2);
  EXPECT_EQ(Mgr().CountInTab(2, 4), 0);
  EXPECT_EQ(Mgr().CountCompletedInTab(2, -1), 0);  // no progress records
  CAchievementMgr::SetCompletedQuery(CompletedOddIds);
  EXPECT_EQ(Mgr().CountCompletedInTab(2, -1), 2);
  EXPECT_EQ(Mgr().CountCompletedInTab(0, -1), 2);

  int32_t tab = -5, sub = -5;
  EXPECT_TRUE(Mgr().FindTabPosition(1, tab, sub));
  EXPECT_EQ(tab, 2);
  EXPECT_EQ(sub, 3);
  tab = sub = -5;
  EXPECT_FALSE(Mgr().FindTabPosition(9, tab, sub));
  EXPECT_EQ(tab, -5);

  std::map<int32_t, CAchievementMgr::AchieveInfo> ids;
  EXPECT_TRUE(Mgr().GetTabIds(ids, 2, -1));
  EXPECT_EQ(ids.size(), 3u);
  // A listed id without a record gets a default one, counted from then on.
  EXPECT_TRUE(Mgr().GetTabIds(ids, 3, 0));
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids.at(7).m_rewardItem, -1);
  EXPECT_EQ(Mgr().CountInTab(0, -1), 4);
  // An id listed under two sub-tabs of one tab stops the walk.
  Mgr().SetAchieveIDByTab(2, 2, 4);
  EXPECT_FALSE(Mgr().GetTabIds(ids, 2, -1));
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_FALSE(CAchievementMgr::CreateInstance());
}

}  // namespace
