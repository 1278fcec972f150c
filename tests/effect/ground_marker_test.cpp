// The ground range markers and the map's magic floor and chain: the square's
// two looks and lifetimes, the cell markers that follow the ground, the
// floor's layers that keep their spin after the effect tool restyles them
// (and tool values that are not numbers), the cloud ribbons' first alpha and
// the chain's blinking arcs.

#include <cmath>
#include <cstring>

#include "3dlib/texture.h"
#include "effect/cell_range_effect.h"
#include "effect/magic_floor_effect.h"
#include "effect/map_chain_effect.h"
#include "effect/particle.h"
#include "effect/square_range_effect.h"
#include "effect_fixture.h"
#include "tools/effect_data_writer.h"
#include "world/skill_unit.h"

namespace {

using efftest::EffectFixture;

constexpr int kUnit = 730;

class GroundMarker : public EffectFixture {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  CSkill* AddUnit(int range, float x, float z) {
    auto* unit = new CSkill;
    unit->SetGid(kUnit);
    unit->m_level = range;
    unit->m_pos = C3dVector(x, 0, z);
    m_world.AddGameObject(unit);
    m_world.m_skills.push_back(unit);
    return unit;
  }
};

TEST_F(GroundMarker, TheSquareIsGreyAndTimedForItsIdAndWhiteAndEndlessOtherwise) {
  auto* own = dynamic_cast<CSquareRangeEffect*>(Mgr().LaunchEffect(0, 991, 0, 0, 0, 0, -1, false));
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->m_squareParticles.size(), 1u);
  const CParticle& grey = *own->m_squareParticles[0];
  EXPECT_EQ(grey.m_size, 17.5f);
  EXPECT_EQ(grey.m_destBlend, 6);
  EXPECT_EQ(grey.m_red, 92);

  CSquareRangeEffect other;
  other.m_effectId = 1007;
  other.Init();
  ASSERT_EQ(other.m_squareParticles.size(), 1u);
  const CParticle& white = *other.m_squareParticles[0];
  EXPECT_EQ(white.m_size, 2.5f);
  EXPECT_EQ(white.m_destBlend, 2);
  EXPECT_EQ((std::vector<int>{white.m_red, white.m_green, white.m_blue}), (std::vector<int>{255, 255, 255}));
  other.m_frame = 100000;
  EXPECT_TRUE(other.IsAlive());
  other.ReleaseParticles();

  // The flat square: half-size 17.5 about the position, lying on the ground.
  Step();
  EXPECT_NEAR(grey.m_local.TransformPoint(C3dVector(1, 1, 1)).x, 17.5f, 1e-4);
  EXPECT_NEAR(grey.m_local.TransformPoint(C3dVector(1, 1, 0)).y, 0.0f, 1e-4);
  Steps(298);
  EXPECT_EQ(Mgr().GetRunningCount(), 1u);
  Steps(2);
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);  // 300 ticks
}

TEST_F(GroundMarker, CellMarkersCoverTheUnitsRangeAndFollowTheGround) {
  // Ground sloping along x: every cell one unit higher (y smaller) than the one west of it.
  for (int cy = 0; cy < kCells; ++cy)
    for (int cx = 0; cx < kCells; ++cx) {
      AttrCell& c = m_attr.m_cells[static_cast<size_t>(cy * kCells + cx)];
      const auto h = static_cast<float>(-cx);
      c.h[0] = c.h[2] = h;
      c.h[1] = c.h[3] = h - 1;
    }
  const struct {
    int range;
    size_t markers;
  } cases[] = {{1, 9}, {0, 1}, {-2, 0}, {500, 31 * 31}};  // a huge range is held to the widest block
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    AddUnit(c.range, 2.5f, -2.5f);
    auto* e = dynamic_cast<CCellRangeEffect*>(Mgr().LaunchEffect(kUnit, 1007, 0, 0, 0, 0, -1, false));
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_cellParticles.size(), c.markers);
    Step();
    for (const CParticle* p : e->m_cellParticles) {
      const float x = 2.5f + 5.0f * static_cast<float>(p->m_intParam[2]);
      const float z = -2.5f + 5.0f * static_cast<float>(p->m_intParam[3]);
      ASSERT_NEAR(p->m_pos.x, x, 1e-4);
      ASSERT_NEAR(p->m_pos.z, z, 1e-4);
      ASSERT_NEAR(p->m_pos.y, m_attr.GetHeight(x, z) - 1.2f, 1e-4);
    }
    if (c.markers == 9) {
      EXPECT_EQ(e->m_cellParticles[0]->m_intParam[2], -1);  // rows from -r, columns from -r within a row
      EXPECT_EQ(e->m_cellParticles[1]->m_intParam[2], 0);
      EXPECT_NE(e->m_cellParticles[0]->m_pos.y, e->m_cellParticles[2]->m_pos.y);
      Draw();
      Flush();
      EXPECT_EQ(e->m_cellParticles[0]->m_size, 2.5f);  // the drawn look from the first frame on
      EXPECT_EQ(e->m_cellParticles[0]->m_destBlend, 6);
    }
    ASSERT_TRUE(m_world.RemoveSkill(kUnit));
    Step();
    EXPECT_EQ(Mgr().GetRunningCount(), 0u);  // ends with its unit
    Flush();
  }
}

TEST_F(GroundMarker, FloorLayersKeepTheirSpinAfterTheToolAndCloudsComeInAt51) {
  std::string error;
  ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
  CLuaBridge* lua = SessionScripts().m_luaBridge;
  ASSERT_TRUE(lua->LoadScript("Lua Files\\EffectTool\\effectfunc", true, false));
  ASSERT_TRUE(lua->LoadScript("Lua Files\\EffectTool\\EffectToolUtil_ver_2", true, false));
  std::strcpy(m_mode.m_mapName, "login.rsw");
  auto* floor = dynamic_cast<CMagicFloorEffect*>(Mgr().LaunchEffect(0, 1025, 0, 0, 0, 0, -1, false));
  ASSERT_NE(floor, nullptr);
  ASSERT_EQ(floor->m_layerParticles.size(), 6u);
  ASSERT_EQ(floor->m_cloudParticles.size(), 168u);
  Step();
  for (const CParticle* p : floor->m_cloudParticles) ASSERT_EQ(p->m_alpha, 51);
  // A value that is not a number is refused, and the records after it are not read.
  WriteData("LuaFiles514/Lua Files/EffectTool/login.lua",
            "_login_effect_version = 2\n"
            "_login_magicfloorInfo = { { 0, 42, 12 }, { 0, 17, 90 }, { 0, 19, 150 }, { 0, 0, 0 },\n"
            "                          { 0, 17, 'wide' }, { 0, 19, 9 }, { 0, 0, 0 } }\n");
  Mgr().LoadEffectToolData();
  EXPECT_EQ(floor->m_toolProp17, 90);
  EXPECT_EQ(floor->m_toolProp19, 150);
  for (const CParticle* p : floor->m_layerParticles) {
    EXPECT_EQ(p->m_size, 12.0f);
    EXPECT_EQ(p->m_alpha, 150);
    EXPECT_EQ(p->m_destBlend, 7);
  }
  Step();
  std::vector<float> angles;
  for (const CParticle* p : floor->m_layerParticles) angles.push_back(p->m_angle);
  EXPECT_EQ(angles, (std::vector<float>{91, 91, 92, 92, 89, 89}));
  Steps(299);
  angles.clear();
  for (const CParticle* p : floor->m_layerParticles) angles.push_back(p->m_angle);
  EXPECT_EQ(angles, (std::vector<float>{30, 30, 330, 330, 150, 150}));
  // The clouds' cycle begins again at 51 on the 301st update.
  EXPECT_EQ(floor->m_cloudParticles[0]->m_alpha, 51);
  Draw();
  EXPECT_EQ(DrawnVertices(), (6u + 8u * 20) * 4);
}

TEST_F(GroundMarker, TheChainKeepsItsFirstArcsAndBlinksTheSecond) {
  auto* chain = dynamic_cast<CMapChainEffect*>(Mgr().LaunchEffect(0, 1024, 0, 0, 0, 0, -1, false));
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->m_arcParticles.size(), 1260u);
  const CParticle& steady = *chain->m_arcParticles[1];
  const CParticle& blinking = *chain->m_arcParticles[6 * 21 + 1];
  const struct {
    int steps;
    int blinkAlpha;
  } cases[] = {{1, 255}, {250, 255}, {1, 252}, {84, 0}, {264, 0}, {1, 3}};
  for (const auto& c : cases) {
    Steps(c.steps);
    EXPECT_EQ(steady.m_alpha, 255);
    EXPECT_EQ(blinking.m_alpha, c.blinkAlpha) << c.steps;
  }
  // Every point of a ring lies 14 units from its centre, 14 above the position.
  const D3DTLVERTEX& v = steady.m_corners[1];
  const D3DTLVERTEX& w = steady.m_corners[3];
  const C3dVector mid((v.sx + w.sx) / 2, (v.sy + w.sy) / 2 + 14, (v.sz + w.sz) / 2);
  EXPECT_NEAR(std::sqrt(mid.x * mid.x + mid.y * mid.y + mid.z * mid.z), 14.0f, 1e-3);
  Draw();
  EXPECT_EQ(DrawnVertices(), 1200u * 4);
}

}  // namespace
