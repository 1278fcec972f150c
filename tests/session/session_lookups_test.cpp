#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/clock.h"
#include "platform/message_box.h"
#include "session/login_records.h"
#include "session/session.h"
#include "session/session_fixture.h"
#include "session/session_lua_helper.h"

namespace {

struct JobCase {
  int job;
  int bodyState;
  int shown;
};

TEST(SessionLookups, DisplayJobFollowsMountBits) {
  const JobCase cases[] = {
      {7, 0x20, 13},
      {7, 0, 7},
      {4054, 0x80000 | 0x800000, 4080},
      {4054, 0x800000, 4088},
      {4060, 0x4000000, 4095},
      {4226, 0x8000, 4238},
      {4047, 0x8000, 4048},
      {4047, 0x20, 4047},
      {100, 0xFFFFFFF, 100},
  };
  auto session = std::make_unique<CSession>();
  for (const JobCase& c : cases) {
    session->m_job = c.job;
    session->m_bodyState = c.bodyState;
    EXPECT_EQ(session->GetDisplayJob(), c.shown) << c.job << " " << c.bodyState;
  }
}

TEST(SessionLookups, LayerOffsets) {
  struct Case {
    int job, sex, weapon, fits;
    float value;
  };
  const Case cases[] = {{12, 0, 16, 1, 3.0f}, {12, 0, 17, 1, 6.0f}, {5, 0, 0, 0, 5.85f}, {5, 0, 0, 1, 6.0f},
                        {6, 1, 0, 0, 5.75f},  {23, 1, 0, 1, 5.85f}, {23, 0, 0, 1, 6.0f}, {4101, 0, 30, 1, 3.0f}};
  auto session = std::make_unique<CSession>();
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(session->GetLayerOffsetValue(c.job, c.sex, c.weapon, c.fits), c.value) << c.job;
  }
  int style = 0;
  EXPECT_EQ(*CSession::DefaultHairStyle(&style, 3), 4);
  style = 0;
  EXPECT_EQ(*CSession::DefaultHairStyle(&style, 7), 1);
  style = 9;
  EXPECT_EQ(*CSession::DefaultHairStyle(&style, 3), 9);
}

TEST(SessionLookups, LuaQuestionsAndTheirFallbacks) {
  SessionFolder folder;
  auto session = std::make_unique<CSession>();
  // No state yet: every question falls back.
  session->ShadowFactorTable()[1002] = 1.5;
  EXPECT_TRUE(session->IsDrawOnTop(1, 2, false));
  EXPECT_FLOAT_EQ(session->GetNpcLocationRadius(1002), 1.5f);
  EXPECT_FLOAT_EQ(session->GetNpcLocationRadius(1003), 1.0f);
  EXPECT_EQ(session->GetRealWeaponId(7), 7);
  EXPECT_STREQ(session->GetWeaponNameByClass(1201), "");

  ASSERT_TRUE(GiveSessionLua(*session, R"(
    function DrawOnTop(robe, sex, job, a, b) return robe == 5 and job == 7 end
    function _New_DrawOnTop(robe, sex, job, a, b) return job == 4199, 3 end
    function GetNpcLocationRadius(id) if id == 50 then return 3 end return 0 end
    function GetRealWeaponId(id) if id == 99 then return -1 end return id + 1 end
    function ReqWeaponNameByClassNum(view) return "weapon" .. view end
  )"));
  session->m_robeView = 5;
  session->m_job = 7;
  EXPECT_TRUE(session->IsDrawOnTop(0, 0, false));
  session->m_robeView = 4;
  EXPECT_FALSE(session->IsDrawOnTop(0, 0, false));
  session->SetUseNewDrawOnTop(true);
  EXPECT_TRUE(session->IsDrawOnTop(0, 0, true));  // job 7 drawn as its alternate body 4199
  EXPECT_FALSE(session->IsDrawOnTop(0, 0, false));
  EXPECT_FLOAT_EQ(session->GetNpcLocationRadius(50), 7.0f);
  EXPECT_FLOAT_EQ(session->GetNpcLocationRadius(1002), 1.5f);
  EXPECT_EQ(session->GetRealWeaponId(7), 8);
  EXPECT_STREQ(session->GetWeaponNameByClass(1201), "weapon0");  // no item table: view 0
}

TEST(SessionLookups, HitSounds) {
  SessionFolder folder;
  auto session = std::make_unique<CSession>();
  ASSERT_TRUE(GiveSessionLua(*session, R"(
    function GetRealWeaponId(id) if id == 99 then return -1 end if id == 50 then return 0 end return id end
  )"));
  session->WeaponHitSoundTable().assign(104, std::string());
  session->WeaponHitSoundTable()[2] = "_hit_sword.wav";
  session->ArmorSoundTable().assign(28051, std::string());
  session->ArmorSoundTable()[51] = "player_metal.wav";
  const std::set<std::string> normal = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav", "_enemy_hit_normal3.wav",
                                        "_enemy_hit_normal4.wav"};
  const std::set<std::string> fist = {"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav", "_hit_fist4.wav"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(normal.count(session->GetJobHitSoundName(500)));
    EXPECT_TRUE(normal.count(session->GetWeaponHitSoundName(99)));
    EXPECT_TRUE(normal.count(session->GetWeaponHitSoundName(200)));  // beyond the table
    EXPECT_TRUE(fist.count(session->GetWeaponHitSoundName(50)));
    EXPECT_TRUE(normal.count(session->GetEnemyHitSoundName(0)));
    const std::string fire = session->GetEnemyHitSoundName(3);
    EXPECT_TRUE(fire == "_enemy_hit_fire1.wav" || fire == "_enemy_hit_fire2.wav");
  }
  EXPECT_STREQ(session->GetWeaponHitSoundName(2), "_hit_sword.wav");
  EXPECT_STREQ(session->GetJobHitSoundName(4001), "player_metal.wav");
  session->m_job = 4046;
  EXPECT_TRUE(normal.count(session->GetWeaponHitSoundName(50)));  // this job's bare hand uses entry 0, empty here
}

TEST(SessionLookups, TransparencyPulse) {
  plat::ScopedManualClock clock(0);
  auto session = std::make_unique<CSession>();
  session->TransparentItems()[7] = {50, 250, 1000};
  session->TransparentItems()[8] = {90, 90, 1000};
  session->TransparentItems()[9] = {300, 10, 0};
  const std::pair<uint32_t, int> samples[] = {{0, 50}, {500, 250}, {750, 150}, {1250, 150}, {2000, 50}};
  for (const auto& [ms, alpha] : samples) {
    clock->Advance(ms - clock->TickMs());
    EXPECT_EQ(session->GetTransparentItemAlpha(7), alpha) << ms;
  }
  EXPECT_EQ(session->GetTransparentItemAlpha(8), 90);
  EXPECT_EQ(session->GetTransparentItemAlpha(9), 255);  // no period: the larger value, clamped
  EXPECT_EQ(session->GetTransparentItemAlpha(10), 255);
}

TEST(SessionLookups, ItemPicturesAndEmblemNames) {
  SessionFolder folder;
  auto session = std::make_unique<CSession>();
  std::string out;
  session->GetItemImageName("sword", out);
  EXPECT_EQ(out, "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\sword.bmp");
  const std::string sprite = session->GetItemSpriteName("501", 1);
  EXPECT_EQ(sprite.substr(0, 7), "\xBE\xC6\xC0\xCC\xC5\xDB\\");
  EXPECT_STREQ(session->GetSkillDragSpriteName("no_such"), "\xBE\xC6\xC0\xCC\xC5\xDB\\am_berserkpitcher");

  session->GetEmblemFileName(out, 12, 0);
  EXPECT_EQ(out, "..\\data\\texture\\effect\\flagGraffiti12.ebm");
  session->Login().loginServerName = "alpha";
  session->GetEmblemFileName(out, 12, 3);
  EXPECT_EQ(out, "alpha_12_3.ebm");

  session->JobNameTable() = {"Novice", nullptr};
  EXPECT_STREQ(session->GetJobClassName(0), "Novice");
  EXPECT_STREQ(session->GetJobClassName(1), "");
  EXPECT_STREQ(session->GetJobClassName(32000), "");
  session->JobSpriteNames() = {"x"};
  EXPECT_EQ(session->GetJobSpriteName(0), "x");
  EXPECT_EQ(session->GetJobSpriteName(3), "");
}

}  // namespace
