#include <gtest/gtest.h>

#include <memory>

#include "session/session.h"
#include "session/session_fixture.h"
#include "session/session_lua_helper.h"

namespace {

class SkillMotionTest : public ::testing::Test {
 protected:
  void Load(const char* script) { ASSERT_TRUE(GiveSessionLua(*session, script)); }
  struct Answer {
    int effect, motion;
  };
  Answer Cast(int skill, int element = 0, int job = 0) {
    Answer a{-99, -99};
    session->GetSkillCastMotion(skill, &a.effect, &a.motion, element, job);
    return a;
  }
  Answer Use(int skill) {
    Answer a{-99, -99};
    session->GetSkillUseMotion(skill, &a.effect, &a.motion);
    return a;
  }
  SessionFolder folder;
  std::unique_ptr<CSession> session = std::make_unique<CSession>();
};

TEST_F(SkillMotionTest, BuiltInTablesWithoutLuaEntries) {
  Load("function HaveSkillEffectInfo(id) return false end");
  const struct {
    int skill, element, job, effect, motion;
  } casts[] = {
      {12, 3, 0, 55, 8},                                                   // the plain circle in the element's colour
      {12, 0, 0, 12, 8},                                                   // no element
      {12, 7, 0, 12, 8},                                                   // an element beyond the six
      {12, 6, 0, 58, 8},      {29, 1, 0, 54, 7},                           // a circle row with its own motion
      {5, 3, 0, 16, 2},                                                    // not a circle: the element changes nothing
      {271, 0, 4015, 328, 8},                                              // picked by the job
      {271, 0, 4016, 510, 8}, {2419, 0, 0, 840, 16}, {736, 0, 0, 12, -1},  // the state stays
      {47, 0, 0, -1, 2},                                                   // no effect
      {4999, 0, 0, 16, 8},                                                 // not listed
      {-5, 2, 0, 16, 8},                                                   // ids outside every table
      {1 << 30, 2, 0, 16, 8},
  };
  for (const auto& c : casts) {
    const Answer a = Cast(c.skill, c.element, c.job);
    EXPECT_EQ(a.effect, c.effect) << "cast " << c.skill << " element " << c.element;
    EXPECT_EQ(a.motion, c.motion) << "cast " << c.skill << " element " << c.element;
  }
  const struct {
    int skill, effect, motion;
  } uses[] = {
      {364, -1, 1}, {45, 43, 7}, {12, 12, 7}, {2270, 548, 44}, {478, -1, -1}, {4999, 16, 7}, {-1, 16, 7},
  };
  for (const auto& u : uses) {
    const Answer a = Use(u.skill);
    EXPECT_EQ(a.effect, u.effect) << "use " << u.skill;
    EXPECT_EQ(a.motion, u.motion) << "use " << u.skill;
  }
}

TEST_F(SkillMotionTest, LuaEntriesComeFirst) {
  // Skill 12 has a begin effect; the others only a motion.
  Load(R"(
    function HaveSkillEffectInfo(id) return id == 12 or id == 5 or id == 9 or id == 28 or id == 13 end
    function GetBeginEffectID(id) if id == 12 then return 700 end return -1 end
    function GetBeginMotionType(id) return 33 end
  )");
  const struct {
    bool cast;
    int skill, effect, motion;
  } cases[] = {
      {true, 12, 700, 33},  // the entry's effect: no table, no element step
      {true, 13, 55, 33},   // a table row of motion 8 keeps the entry's motion
      {true, 5, 16, 2},     // a row with its own motion sets it
      {false, 9, 12, 33},   // used: motion 7 of the row leaves the entry's
      {false, 28, -1, 7},   // ... except for the skills that always show 7
  };
  for (const auto& c : cases) {
    const Answer a = c.cast ? Cast(c.skill, 3) : Use(c.skill);
    EXPECT_EQ(a.effect, c.effect) << c.skill;
    EXPECT_EQ(a.motion, c.motion) << c.skill;
  }
}

}  // namespace
