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
#include "session/session.h"
#include "session/session_fixture.h"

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
  lua_State* L = g_session->m_luaBridge->GetState();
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
  ASSERT_TRUE(CSession::CreateInstance());
  g_session->LoadArmorSoundTable();
  g_session->LoadWeaponSwingSoundTable();
  const auto& armor = g_session->m_armorSoundTable;
  ASSERT_EQ(armor.size(), 28051u);
  EXPECT_EQ(armor[30], "player_clothes.wav");
  EXPECT_EQ(armor[1], "player_metal.wav");
  EXPECT_EQ(armor[288], "player_metal.wav");
  EXPECT_EQ(armor[279], "player_wooden_male.wav");
  EXPECT_EQ(armor[28050], "player_clothes.wav");
  const auto& swing = g_session->m_weaponSwingSoundTable;
  ASSERT_EQ(swing.size(), 104u);
  const std::pair<int, const char*> cases[] = {
      {0, "_attack_mace.wav"}, {3, "_attack_sword.wav"}, {5, "_attack_spear.wav"}, {7, "_attack_axe.wav"},
      {23, "_attack_rod.wav"}, {11, "_attack_bow.wav"},  {103, "_attack_mace.wav"}};
  for (const auto& [weaponClass, name] : cases) EXPECT_EQ(swing[weaponClass], name) << weaponClass;
}

TEST(SessionNames, ScriptAnswersReplaceDefaultsOnlyWhenTheyAreTexts) {
  SessionFolder folder;
  MakeSessionWithLua(kNameScript);
  g_session->LoadNameAndSoundTables();
  const CSession& s = *g_session;
  EXPECT_EQ(s.m_weaponHitSoundTable[2], "_hit_sword.wav");
  EXPECT_EQ(s.m_weaponHitSoundTable[3], "_hit_mace.wav");  // an empty answer keeps the default
  EXPECT_STREQ(s.m_accessoryNames[0], "");
  EXPECT_STREQ(s.m_accessoryNames[5], "_Ribbon");
  EXPECT_STREQ(s.m_accessoryNames[6], "");  // any text replaces an accessory name
  EXPECT_STREQ(s.m_accessoryNames[7], "_\xBA\xB4\xBE\xC6\xB8\xAE\xB8\xF0\xC0\xDA");
  EXPECT_STREQ(s.m_weaponNames[1], "_Dagger");
  EXPECT_STREQ(s.m_weaponNames[2], "");
  EXPECT_STREQ(s.m_jobNameTable[1002], "PORING");
  EXPECT_STREQ(s.m_jobNameTable[1003], "Rurure");
  EXPECT_STREQ(s.m_jobNameTable[200], "Rurure");
  EXPECT_EQ(JobNameCalls(200), 0);  // no script call outside the named ranges
  EXPECT_EQ(JobNameCalls(1000), 0);
  EXPECT_EQ(JobNameCalls(125), 1);
  EXPECT_EQ(JobNameCalls(31999), 1);
  EXPECT_EQ(s.m_shadowFactorTable.size(), 2u);  // -1 leaves a class out, 0 is kept
  EXPECT_FLOAT_EQ(s.m_shadowFactorTable.at(1002), 0.5f);
  EXPECT_FLOAT_EQ(s.m_shadowFactorTable.at(7), 0.0f);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

TEST(SessionNames, MissingScriptFunctionsAreReportedOnceAndLeaveTheDefaults) {
  SessionFolder folder;
  MakeSessionWithLua("");
  g_session->LoadNameAndSoundTables();
  EXPECT_EQ(g_session->m_weaponHitSoundTable[2], "_hit_mace.wav");
  EXPECT_STREQ(g_session->m_jobNameTable[1002], "Rurure");
  EXPECT_STREQ(g_session->m_jobNameTable[4008], "Lord Knight");
  EXPECT_TRUE(g_session->m_shadowFactorTable.empty());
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
    g_session->LoadJobNameTable();
    ASSERT_EQ(g_session->m_jobNameTable.size(), 32001u);
    EXPECT_STREQ(g_session->m_jobNameTable[static_cast<size_t>(c.classId)], c.name) << c.service << " " << c.classId;
    EXPECT_STREQ(g_session->m_jobNameTable[6030], "\xB3\xB2\\\xC3\xA2\xBF\xEB\xBA\xB4");
    EXPECT_STREQ(g_session->m_sexNameTable[1], "M");
    EXPECT_EQ(g_session->MercSkillUseLevels().size(), 243u);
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
  g_session->LoadSpriteNameTables();
  const CSession& s = *g_session;
  ASSERT_EQ(s.m_bodySpriteNames.size(), 28051u);
  for (const Row& row : rows) {
    const size_t slot = static_cast<size_t>(row.slot);
    EXPECT_STREQ(s.m_bodySpriteNames[slot], row.body) << row.slot;
    EXPECT_STREQ(s.m_jobSpriteNames[slot], row.job) << row.slot;
    EXPECT_STREQ(s.m_weaponFolderNames[slot], row.folder) << row.slot;
    EXPECT_STREQ(s.m_bodyPaletteNames[slot], row.palette) << row.slot;
  }
  EXPECT_STREQ(s.m_bodyPaletteNames[223], s.m_bodyPaletteNames[183]);
  EXPECT_STREQ(s.m_bodyPaletteNames[259], s.m_bodyPaletteNames[252]);
  EXPECT_STREQ(s.m_bodyPaletteNames[14], "\xC5\xA9\xB7\xE7");  // 크루
  EXPECT_STREQ(s.m_hairNumberTableA[3], "7");
  EXPECT_STREQ(s.m_hairNumberTableB[12], "8");
  EXPECT_STREQ(s.m_hairNumberTableB[29], "29");
  EXPECT_STREQ(s.m_hairNumberTableD[6], "6");
  EXPECT_STREQ(s.m_sexSuffixes[1], "");
  EXPECT_STREQ(s.m_shieldSuffixes[4], "_\xB9\xCC\xB7\xAF\xBD\xAF\xB5\xE5");
}

TEST(SessionNames, PalettesOfOtherServicesUseTheBaseClass) {
  SessionFolder folder;
  g_serviceType = 3;
  MakeSessionWithLua("");
  g_session->LoadSpriteNameTables();
  EXPECT_STREQ(g_session->m_bodyPaletteNames[14], "\xB1\xE2\xBB\xE7");                  // 기사
  EXPECT_STREQ(g_session->m_bodyPaletteNames[99], "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2");  // 태권소년
  EXPECT_STREQ(g_session->m_bodyPaletteNames[93], g_session->m_bodyPaletteNames[20]);
}

}  // namespace
