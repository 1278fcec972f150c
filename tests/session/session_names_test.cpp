#include <gtest/gtest.h>

#include <cstring>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/message_box.h"
#include "session/session_fixture.h"
#include "session/session_instance.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/session_skills.h"

namespace {

const char kNameScript[] = R"(
function ReqWeaponHitWaveName(c)
  if c == 2 then return "_hit_sword.wav" end
  if c == 3 then return "" end
  return nil
end
function ReqAccName(id)
  if id == 5 then return "_Ribbon" end
  if id == 6 then return "" end
  return nil
end
function ReqWeaponName(c)
  if c == 1 then return "_Dagger" end
  return nil
end
Calls = {}
function ReqJobName(id)
  Calls[#Calls + 1] = id
  if id == 1002 then return "PORING" end
  return nil
end
function ReqshadowFactor(id)
  if id == 1002 then return 0.5 end
  if id == 7 then return 0 end
  return -1
end
)";

int JobNameCalls(int id) {
  lua_State* L = SessionScripts().m_luaBridge->GetState();
  lua_getglobal(L, "Calls");
  int count = 0;
  const int n = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= n; ++i) {
    lua_rawgeti(L, -1, i);
    if (lua_tointeger(L, -1) == id) ++count;
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return count;
}

TEST(SessionNames, ArmorAndSwingSoundsKeepTheirDefaultsOutsideTheListedSlots) {
  SessionFolder folder;
  ASSERT_TRUE(CreateSession());
  SessionNameTables().LoadArmorSoundTable();
  SessionNameTables().LoadWeaponSwingSoundTable();
  const auto& armor = SessionNameTables().ArmorSoundTable();
  ASSERT_EQ(armor.size(), 28051u);
  EXPECT_EQ(armor[30], "player_clothes.wav");
  EXPECT_EQ(armor[1], "player_metal.wav");
  EXPECT_EQ(armor[288], "player_metal.wav");
  EXPECT_EQ(armor[279], "player_wooden_male.wav");
  EXPECT_EQ(armor[28050], "player_clothes.wav");
  const auto& swing = SessionNameTables().WeaponSwingSoundTable();
  ASSERT_EQ(swing.size(), 104u);
  const std::pair<int, const char*> cases[] = {
      {0, "_attack_mace.wav"}, {3, "_attack_sword.wav"}, {5, "_attack_spear.wav"}, {7, "_attack_axe.wav"},
      {23, "_attack_rod.wav"}, {11, "_attack_bow.wav"},  {103, "_attack_mace.wav"}};
  for (const auto& [weaponClass, name] : cases) EXPECT_EQ(swing[weaponClass], name) << weaponClass;
}

TEST(SessionNames, ScriptAnswersReplaceDefaultsOnlyWhenTheyAreTexts) {
  SessionFolder folder;
  MakeSessionWithLua(kNameScript);
  SessionNameTables().LoadNameAndSoundTables();
  CSessionNameTables& s = SessionNameTables();
  EXPECT_EQ(s.WeaponHitSoundTable()[2], "_hit_sword.wav");
  EXPECT_EQ(s.WeaponHitSoundTable()[3], "_hit_mace.wav");  // an empty answer keeps the default
  EXPECT_STREQ(s.AccessoryNames()[0], "");
  EXPECT_STREQ(s.AccessoryNames()[5], "_Ribbon");
  EXPECT_STREQ(s.AccessoryNames()[6], "");  // any text replaces an accessory name
  EXPECT_STREQ(s.AccessoryNames()[7], "_\xBA\xB4\xBE\xC6\xB8\xAE\xB8\xF0\xC0\xDA");
  EXPECT_STREQ(s.WeaponNames()[1], "_Dagger");
  EXPECT_STREQ(s.WeaponNames()[2], "");
  EXPECT_STREQ(s.JobNameTable()[1002], "PORING");
  EXPECT_STREQ(s.JobNameTable()[1003], "Rurure");
  EXPECT_STREQ(s.JobNameTable()[200], "Rurure");
  EXPECT_EQ(JobNameCalls(200), 0);  // no script call outside the named ranges
  EXPECT_EQ(JobNameCalls(1000), 0);
  EXPECT_EQ(JobNameCalls(125), 1);
  EXPECT_EQ(JobNameCalls(31999), 1);
  EXPECT_EQ(s.ShadowFactorTable().size(), 2u);  // -1 leaves a class out, 0 is kept
  EXPECT_FLOAT_EQ(s.ShadowFactorTable().at(1002), 0.5f);
  EXPECT_FLOAT_EQ(s.ShadowFactorTable().at(7), 0.0f);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

TEST(SessionNames, MissingScriptFunctionsAreReportedOnceAndLeaveTheDefaults) {
  SessionFolder folder;
  MakeSessionWithLua("");
  SessionNameTables().LoadNameAndSoundTables();
  EXPECT_EQ(SessionNameTables().WeaponHitSoundTable()[2], "_hit_mace.wav");
  EXPECT_STREQ(SessionNameTables().JobNameTable()[1002], "Rurure");
  EXPECT_STREQ(SessionNameTables().JobNameTable()[4008], "Lord Knight");
  EXPECT_TRUE(SessionNameTables().ShadowFactorTable().empty());
  // One box for each function: hit sounds, accessories, weapons, class names, shadows.
  EXPECT_EQ(plat::GetMessageBoxLog().size(), 5u);
}

TEST(SessionNames, ClassNamesFollowTheServiceType) {
  struct Case {
    int service;
    int classId;
    const char* name;
  };
  const Case cases[] = {
      {0, 2, "Magician"},
      {0, 4003, "Magician High"},
      {0, 4018, "Stalker"},
      {1, 2, "Mage"},
      {1, 4003, "High Mage"},
      {1, 4011, "Mastersmith"},
      {1, 4047, "Taekwon Master"},
      {2, 4018, "Chaser"},
      {6, 21, "Defender"},
      {6, 4044, "Baby Defender"},
      {7, 4020, "Minstrel"},
      {7, 4001, "Novice High"},
      {0, 4226, "Baby Star Gladiator"},
      {0, 6013, "LIF_H2"},
      {0, 22, "Rurure"},
      {0, 32000, "Rurure"},
  };
  for (const Case& c : cases) {
    SessionFolder folder;
    g_serviceType = c.service;
    MakeSessionWithLua("function ReqJobName(id) return nil end");
    SessionNameTables().LoadJobNameTable();
    ASSERT_EQ(SessionNameTables().JobNameTable().size(), 32001u);
    EXPECT_STREQ(SessionNameTables().JobNameTable()[static_cast<size_t>(c.classId)], c.name)
        << c.service << " " << c.classId;
    EXPECT_STREQ(SessionNameTables().JobNameTable()[6030], "\xB3\xB2\\\xC3\xA2\xBF\xEB\xBA\xB4");
    EXPECT_STREQ(SessionNameTables().SexNameTable()[1], "M");
    EXPECT_EQ(SessionSkills().MercSkillUseLevels().size(), 243u);
  }
}

TEST(SessionNames, SpriteNameTablesHoldTheirTellingRows) {
  // {slot, body, job sprite, weapon folder, palette (service 0)} in code page 949.
  struct Row {
    int slot;
    const char* body;
    const char* job;
    const char* folder;
    const char* palette;
  };
  const char* novice = "\xC3\xCA\xBA\xB8\xC0\xDA";
  const char* knight = "\xB1\xE2\xBB\xE7";
  const Row rows[] = {
      {0, novice, novice, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA", novice},
      {7, knight, knight, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7", knight},
      // 슈퍼노비스 / 초보자 / 초보자\초보자 / 슈퍼노비스
      {23, "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA", novice, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA",
       "\xBD\xB4\xC6\xDB\xB3\xEB\xBA\xF1\xBD\xBA"},
      // 로드나이트 / 기사 / 기사\기사 / 로드나이트
      {58, "\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE", knight, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7",
       "\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE"},
      {261, "kagerou", "\xB4\xD1\xC0\xDA", "kagerou\\kagerou", "KAGEROU"},
      {269, "cart_summoner", "cart_summoner", "summoner\\cart_summoner", "cart_summoner"},
      {28050, novice, novice, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA", novice},
  };
  SessionFolder folder;
  MakeSessionWithLua("");
  SessionNameTables().LoadSpriteNameTables();
  CSessionNameTables& s = SessionNameTables();
  ASSERT_EQ(s.BodySpriteNames().size(), 28051u);
  for (const Row& row : rows) {
    const size_t slot = static_cast<size_t>(row.slot);
    EXPECT_STREQ(s.BodySpriteNames()[slot], row.body) << row.slot;
    EXPECT_STREQ(s.JobSpriteNames()[slot], row.job) << row.slot;
    EXPECT_STREQ(s.WeaponFolderNames()[slot], row.folder) << row.slot;
    EXPECT_STREQ(s.BodyPaletteNames()[slot], row.palette) << row.slot;
  }
  EXPECT_STREQ(s.BodyPaletteNames()[223], s.BodyPaletteNames()[183]);
  EXPECT_STREQ(s.BodyPaletteNames()[259], s.BodyPaletteNames()[252]);
  EXPECT_STREQ(s.BodyPaletteNames()[14], "\xC5\xA9\xB7\xE7");  // 크루
  EXPECT_STREQ(s.HairNumberTableA()[3], "7");
  EXPECT_STREQ(s.HairNumberTableB()[12], "8");
  EXPECT_STREQ(s.HairNumberTableB()[29], "29");
  EXPECT_STREQ(s.HairNumberTableD()[6], "6");
  EXPECT_STREQ(s.SexSuffixes()[1], "");
  EXPECT_STREQ(s.ShieldSuffixes()[4], "_\xB9\xCC\xB7\xAF\xBD\xAF\xB5\xE5");
}

TEST(SessionNames, PalettesOfOtherServicesUseTheBaseClass) {
  SessionFolder folder;
  g_serviceType = 3;
  MakeSessionWithLua("");
  SessionNameTables().LoadSpriteNameTables();
  EXPECT_STREQ(SessionNameTables().BodyPaletteNames()[14], "\xB1\xE2\xBB\xE7");                  // 기사
  EXPECT_STREQ(SessionNameTables().BodyPaletteNames()[99], "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2");  // 태권소년
  EXPECT_STREQ(SessionNameTables().BodyPaletteNames()[93], SessionNameTables().BodyPaletteNames()[20]);
}

}  // namespace
