// The map's effect-tool data: the names built from the map's file name, when
// the map's script is loaded, the readers of each format version (the
// default data's own, written by our writer), and what each setter does.

#include "effect/effect_tool_data.h"

#include <cstdio>

#include "app/lua_bridge_host.h"
#include "effect/emitter_effect.h"
#include "effect/picture_effects.h"
#include "effect_fixture.h"
#include "session/session_scripts.h"
#include "tools/effect_data_writer.h"

namespace {

using efftest::EffectFixture;
using efftest::ProbeEffect;

TEST(EffectToolNames, FromTheMapName) {
  struct Case {
    const char* map;
    const char* name;
    const char* emitters;
    const char* effects;
  };
  const Case cases[] = {
      {"login.rsw", "login", "_login_emitterInfo", "_login_Effect"},
      {"1@abc.rsw", "1@abc", "_1abc_emitterInfo", "_1abc_Effect"},  // the "@" stands too early to cut
      {"ABCD@xy.rsw", "D@xy", "_Dxy_emitterInfo", "_Dxy_Effect"},
      {"prt_fild01", "prt_fild01", "_prt_fild01_emitterInfo", "_prt_fild01_Effect"},
      {"", "", "__emitterInfo", "__Effect"},
  };
  efftest::FakeGameMode mode;
  SetGameModeState(&mode);
  for (const Case& c : cases) {
    std::snprintf(mode.m_mapName, sizeof mode.m_mapName, "%s", c.map);
    const std::string name = GetEffectToolMapName();
    EXPECT_EQ(name, c.name) << c.map;
    EXPECT_EQ(MakeEmitterInfoName(name), c.emitters) << c.map;
    EXPECT_EQ(MakeEffectTableName(name), c.effects) << c.map;
  }
  EXPECT_EQ(MakeEffectValueName("1@abc", "effect_version"), "_1abc_effect_version");
  SetGameModeState(nullptr);
}

class EffectToolData : public EffectFixture {
 protected:
  void SetUp() override {
    EffectFixture::SetUp();
    std::string error;
    ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
    CLuaBridge* lua = SessionScripts().m_luaBridge;
    ASSERT_TRUE(lua->LoadScript("Lua Files\\EffectTool\\effectfunc", true, false));
    ASSERT_TRUE(lua->LoadScript("Lua Files\\EffectTool\\EffectToolUtil_ver_2", true, false));
    std::strcpy(m_mode.m_mapName, "login.rsw");
  }
  // The map's script: counts its loads, then the given tables.
  void WriteMapScript(const std::string& map, const std::string& tables) {
    WriteData("LuaFiles514/Lua Files/EffectTool/" + map + ".lua", "loads = (loads or 0) + 1\n" + tables);
  }
  // -1 while the global does not exist.
  int LuaNumber(const char* name) { return SessionScripts().m_luaBridge->GetGlobalNumber(name); }
  CEmitterEffect* Emitter() { return static_cast<CEmitterEffect*>(Mgr().LaunchEffect(0, 974, 0, 0, 0, 0, -1, false)); }
};

TEST_F(EffectToolData, Version2FeedsEveryTableOfTheMapToItsSetter) {
  CEmitterEffect* first = Emitter();
  CEmitterEffect* second = Emitter();
  ProbeEffect* floor = static_cast<ProbeEffect*>(Mgr().AddEffect(0, std::make_unique<ProbeEffect>(1025)));
  WriteMapScript("login",
                 "_login_effect_version = 2\n"
                 "_login_emitterInfo = { { 1, 6, 300, -5, 128, 255 }, { 0, 14, 12 }, { 1, 10, 'spark.bmp' },\n"
                 "                       { 0, 4, 1, 2, 3 }, { 0, 7, 5, 6 }, { 0, 43, 0 }, { 5, 6, 1, 1, 1, 1 } }\n"
                 "_login_magicfloorInfo = { { 0, 18, 2.7 }, { 0, 25, 3.9 }, { 0, 42, 0.5 } }\n");
  Mgr().LoadEffectToolData();
  EXPECT_EQ(LuaNumber("loads"), 1);
  EXPECT_EQ(second->m_color[0], 255);  // only the upper limit applies
  EXPECT_EQ(second->m_color[1], -5);
  EXPECT_EQ(second->m_color[2], 128);
  EXPECT_EQ(second->m_textureName, "spark.bmp");
  EXPECT_EQ(first->GetParticles().size(), 12u);
  EXPECT_FLOAT_EQ(first->m_pos.z, 3);
  EXPECT_FLOAT_EQ(first->m_rateRange[1], 6);
  EXPECT_FALSE(first->m_keepDepth);
  EXPECT_EQ(first->m_color[0], 255);  // index 5 is nobody
  EXPECT_FLOAT_EQ(floor->m_toolProp18, 2.0f);
  EXPECT_FLOAT_EQ(floor->m_toolProps[4], 3.0f);
  EXPECT_FLOAT_EQ(floor->m_toolProp42, 0.5f);
}

TEST_F(EffectToolData, Version1ReadsTheEmittersAndTheOtherEffects) {
  CEmitterEffect* emitter = Emitter();
  WriteMapScript("login",
                 "_login_effect_version = 1\n"
                 "_login_emitterInfo = { { 0, 11, 3 } }\n"
                 "_login_Effect = { { 974, 0, 16, 1.5 }, { 974, 0, 20, 7.9 }, { 1024, 0, 16, 9 } }\n");
  Mgr().LoadEffectToolData();
  EXPECT_FLOAT_EQ(emitter->m_speedFactor, 3);
  EXPECT_FLOAT_EQ(emitter->m_toolProp16, 1.5f);
  EXPECT_EQ(emitter->m_toolProp20, 7);
}

TEST_F(EffectToolData, TheScriptIsLoadedOnlyWhenNeeded) {
  WriteMapScript("login", "_login_emitterInfo = { { 0, 13, 6 } }\n");
  Mgr().LoadEffectToolData();  // no effect of the four ids: no script
  EXPECT_EQ(LuaNumber("loads"), -1);
  Mgr().LaunchEffect(0, 210, 0, 0, 0, 0, -1, false);
  Mgr().LoadEffectToolData();
  EXPECT_EQ(LuaNumber("loads"), -1);

  CEmitterEffect* emitter = Emitter();
  Mgr().LoadEffectToolData();  // no version: 0
  EXPECT_EQ(LuaNumber("loads"), 1);
  EXPECT_EQ(emitter->m_emitDestBlend, 6);
  // The next visit reads the tables already there.
  Mgr().Clear();
  emitter = Emitter();
  Mgr().LoadEffectToolData();
  EXPECT_EQ(LuaNumber("loads"), 1);
  EXPECT_EQ(emitter->m_emitDestBlend, 6);
}

TEST_F(EffectToolData, AnUnknownVersionAppliesNothing) {
  CEmitterEffect* emitter = Emitter();
  WriteMapScript("login", "_login_effect_version = 3\n_login_emitterInfo = { { 0, 13, 6 } }\n");
  Mgr().LoadEffectToolData();
  EXPECT_EQ(LuaNumber("loads"), 1);
  EXPECT_EQ(emitter->m_emitDestBlend, 2);
}

TEST_F(EffectToolData, AMapNameNeverLeadsTheScriptOutOfItsFolder) {
  WriteMapScript("sub/x", "");
  Emitter();
  for (const char* map : {"sub\\x.rsw", "sub/x.rsw", "c:x.rsw", "..\\..\\x.rsw"}) {
    std::strcpy(m_mode.m_mapName, map);
    Mgr().LoadEffectToolData();
  }
  EXPECT_EQ(LuaNumber("loads"), -1);
}

TEST_F(EffectToolData, BadRecordsAreRefusedWithABoxAndTheOtherReadersStillRun) {
  CEmitterEffect* emitter = Emitter();
  ProbeEffect* floor = static_cast<ProbeEffect*>(Mgr().AddEffect(0, std::make_unique<ProbeEffect>(1025)));
  WriteMapScript("login",
                 "_login_effect_version = 2\n"
                 "_login_emitterInfo = { { 0, 1, 'fast', 2, 3 }, { 0, 13, 6 } }\n"
                 "_login_magicfloorInfo = { { 0, 17, 4 } }\n");
  Mgr().LoadEffectToolData();
  EXPECT_EQ(BoxesContaining("bad argument"), 1);
  EXPECT_EQ(emitter->m_emitDestBlend, 2);  // the reader stopped at the bad record
  EXPECT_EQ(floor->m_toolProp17, 4);
}

TEST_F(EffectToolData, SettersFromLua) {
  CEmitterEffect* emitter = Emitter();
  RunLua("SetEmitterInfo(0, 1, 1, 2)");  // a missing value reads as 0
  EXPECT_FLOAT_EQ(emitter->m_velocityMin.x, 1);
  EXPECT_FLOAT_EQ(emitter->m_velocityMin.z, 0);
  RunLua("SetEmitterInfo(0, 14, 1e15)");  // an absurd count is limited
  EXPECT_EQ(emitter->GetParticles().size(), static_cast<size_t>(CEmitterEffect::kMaxParticles));
  RunLua("SetEmitterInfo(0, 16, 5) SetEmitterInfo(0, 99, 5) SetEmitterInfo(-1, 6, 1, 1, 1, 1)");
  EXPECT_FLOAT_EQ(emitter->m_toolProp16, 0);
  EXPECT_EQ(emitter->m_color[0], 255);
  RunLua("SetOtherEffectInfo(974, 0, 41, 2.5) SetAnimatedEmitterInfo(0, 12, 3)");  // no animated emitter
  EXPECT_FLOAT_EQ(emitter->m_toolProps[20], 2.0f);
  EXPECT_EQ(emitter->m_emitSrcBlend, 5);
  RunLua("SetEmitterInfo(0, 0)");  // re-applied: every particle restarted
  for (CParticle* p : emitter->GetParticles()) EXPECT_EQ(p->m_alpha, 0);
}

// The paw's size and hold are taken as single-precision numbers and then cut
// to whole numbers, so a value just below a whole number rounds up on the way.
TEST_F(EffectToolData, PawSizeAndHoldPassThroughSinglePrecision) {
  struct Case {
    const char* value;
    int whole;
  };
  const Case cases[] = {{"30.7", 30}, {"29.999999999", 30}, {"-2.5", -2}};
  auto* paw = static_cast<CEvilsPawEffect*>(Mgr().LaunchEffect(0, 1039, 0, 0, 0, 0, -1, false));
  ASSERT_NE(paw, nullptr);
  for (const Case& c : cases) {
    RunLua(std::string("SetEvilsPawInfo(0, 8, ") + c.value + ") SetEvilsPawInfo(0, 11, " + c.value + ")");
    EXPECT_EQ(paw->m_pawSize, c.whole) << c.value;
    EXPECT_EQ(paw->m_frameHold, c.whole) << c.value;
  }
}

// The colour a map gives its emitter reaches the drawn quads: a channel of -1
// keeps the particle's own, one below 0 draws as 0 and one above 255 as 255.
TEST_F(EffectToolData, EmitterColourAsTheParticlesDrawIt) {
  struct Case {
    const char* lua;
    uint32_t rgb;
  };
  const Case cases[] = {
      {"SetEmitterInfo(0, 6, 10, -1, 20, 255)", 0x0AFF14u},
      {"SetEmitterInfo(0, 6, 300, -5, 128, 0)", 0xFF0080u},
  };
  for (const Case& c : cases) {
    Mgr().Clear();
    CEmitterEffect* emitter = Emitter();
    emitter->m_rateRange[0] = emitter->m_rateRange[1] = 6000;
    emitter->m_lifeRange[0] = emitter->m_lifeRange[1] = 100;
    RunLua(c.lua);
    for (int i = 0; i < 10; ++i) Step();
    Draw();
    const auto drawn = Flush();
    ASSERT_FALSE(drawn.empty()) << c.lua;
    for (const auto& d : drawn)
      for (const D3DTLVERTEX& v : d.vertices) EXPECT_EQ(v.color & 0xFFFFFFu, c.rgb) << c.lua;
  }
}

}  // namespace
