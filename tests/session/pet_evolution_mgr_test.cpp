#include "session/pet_evolution_mgr.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "session/session_fixture.h"

namespace {

using Materials = std::vector<std::pair<int32_t, int32_t>>;

class PetEvolutionTest : public ::testing::Test {
 protected:
  void TearDown() override { CPetEvolutionMgr::DestroyInstance(); }
  void Script(const std::string& calls, const std::string& result) {
    m_folder.Write("system/PetEvolutionCln_true.lub",
                   "function main()\nlocal r = {}\n"
                   "local function add(ok, msg) r[#r + 1] = tostring(ok) .. ':' .. msg end\n" +
                       calls + "\nreplies = table.concat(r, '|')\nreturn " + result + "\nend\n");
  }
  SessionFolder m_folder;
};

TEST_F(PetEvolutionTest, RecipesAndAutoFeedingFromTheScript) {
  Script(
      "add(InsertEvolutionRecipeLGU(9001, 9100, 500, 10))\n"
      "add(InsertEvolutionRecipeLGU(9001, 9100, 501, 2))\n"
      "add(InsertEvolutionRecipeLGU(9001, 9100, 500, 7))\n"
      "add(InsertEvolutionRecipeLGU(9001, 9050, 600, 1))\n"
      "add(InsertEvolutionRecipeLGU(9998, 9001, 1, 1))\n"
      "add(InsertEvolutionRecipeLGU(9000, 9100, 1, 1))\n"
      "add(InsertEvolutionRecipeLGU(9999, 9100, 1, 1))\n"
      "add(InsertEvolutionRecipeLGU(9001, 9000, 1, 1))\n"
      "add(InsertEvolutionRecipeLGU(9002, 9100, 1, 0))\n"
      "add(InsertEvolutionRecipeLGU(9002, 9100, 1, -3))\n"
      "add(InsertEvolutionRecipeLGU('a', 9100, 'b', 1))\n"
      "add(InsertEvolutionRecipeLGU(9001, {}, 1, 1))\n"
      "add(InsertEvolutionRecipeLGU(9001, 9100, nil, 1))\n"
      "add(InsertEvolutionRecipeLGU(9001, 9100, 1))\n"
      "add(InsertPetAutoFeeding(9005))\n"
      "add(InsertPetAutoFeeding(9005))\n"
      "add(InsertPetAutoFeeding(12))\n"
      "add(InsertPetAutoFeeding('x'))",
      "true, 'good'");
  ASSERT_TRUE(CPetEvolutionMgr::CreateInstance());
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  CPetEvolutionMgr& mgr = *CPetEvolutionMgr::GetInstance();
  EXPECT_EQ(mgr.GetRecipe(9001), (std::pair<bool, std::vector<int32_t>>{true, {9100, 9050}}));
  EXPECT_EQ(mgr.GetRecipeList(9001, 9100), (std::pair<bool, Materials>{true, {{500, 10}, {501, 2}}}));
  EXPECT_EQ(mgr.GetRecipeList(9001, 9051), (std::pair<bool, Materials>{false, {}}));
  EXPECT_EQ(mgr.GetRecipeList(9003, 9100), (std::pair<bool, Materials>{false, {}}));
  EXPECT_TRUE(mgr.GetRecipe(9998).first);
  EXPECT_FALSE(mgr.GetRecipe(9002).first);  // refused counts made nothing
  EXPECT_TRUE(mgr.IsAutoFeedingPet(9005));
  EXPECT_FALSE(mgr.IsAutoFeedingPet(9006));
  EXPECT_EQ(mgr.m_autoFeedingPetList.size(), 1u);
}

TEST_F(PetEvolutionTest, RepliesOfTheRegisteredFunctions) {
  Script(
      "add(InsertEvolutionRecipeLGU(9001, 9100, 500, 10))\n"
      "add(InsertEvolutionRecipeLGU(9001, 9100, 500, 7))\n"
      "add(InsertEvolutionRecipeLGU(9000, 9100, 1, 1))\n"
      "add(InsertEvolutionRecipeLGU(9001, 9999, 1, 1))\n"
      "add(InsertEvolutionRecipeLGU(9002, 9100, 1, 0))\n"
      "add(InsertEvolutionRecipeLGU('a', 9100, 'b', 1))\n"
      "add(InsertEvolutionRecipeLGU(9001, {}, 1, 1))\n"
      "add(InsertEvolutionRecipeLGU(9001, 9100, nil, 1))\n"
      "add(InsertEvolutionRecipeLGU(9001, 9100, 1, 'z'))\n"
      "add(InsertPetAutoFeeding(9005))\n"
      "add(InsertPetAutoFeeding(9005))\n"
      "add(InsertPetAutoFeeding(12))\n"
      "add(InsertPetAutoFeeding('x'))",
      "false, replies");
  EXPECT_FALSE(CPetEvolutionMgr::CreateInstance());
  EXPECT_EQ(CPetEvolutionMgr::GetInstance(), nullptr);
  const auto boxes = plat::GetMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "CPetEvolutionMgr");
  EXPECT_EQ(boxes[0].text,
            "error : true:good|"
            "false:InsertRecipe : duplicate material ITID|"
            "false:PetEgg Item 9000 not found or not petegg|"
            "false:Revolutuion PetEgg Item 9999 not found or not petegg|"
            "false:Material Item Cnt 0 Error|"
            "false:argment 1st is must number|"
            "false:argment 2nd is must number|"
            "false:argment 3th is must number|"
            "false:argment 4th is must number|"
            "true:good|"
            "false:InsertPetAutoFeeding : PetEggITID already exist in AutoFeedingPetList|"
            "false:PetEgg Item 12 not found or not petegg|"
            "false:argment 1st is must number");
}

TEST_F(PetEvolutionTest, AMissingScriptLeavesNoInstance) {
  EXPECT_FALSE(CPetEvolutionMgr::CreateInstance());
  EXPECT_EQ(CPetEvolutionMgr::GetInstance(), nullptr);
  ASSERT_EQ(plat::GetMessageBoxLog().size(), 1u);
  EXPECT_NE(plat::GetMessageBoxLog()[0].text.find("cannot open"), std::string::npos);
}

}  // namespace
