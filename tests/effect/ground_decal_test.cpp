// The ground decals: the warning-area squares (placed, pulsing, drawn only
// once their end time is set, ended by it), the bind trap's sized square and
// the common floor's two spinning layers.

#include <cmath>

#include "effect/bind_trap_effect.h"
#include "effect/client_effect_router.h"
#include "effect/common_floor_effect.h"
#include "effect/warning_plane_effect.h"
#include "effect_fixture.h"

namespace {

using efftest::EffectFixture;

constexpr int kCaster = 500;

class GroundDecal : public EffectFixture {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // The drawn quads of one frame (each of four vertices).
  std::vector<RecordedDraw> Frame() {
    Draw();
    return Flush();
  }
  static size_t Quads(const std::vector<RecordedDraw>& drawn) {
    size_t n = 0;
    for (const RecordedDraw& d : drawn) n += d.vertices.size() / 4;
    return n;
  }
  // The corner i of a flat square of half width s at p, in screen space:
  // corner (x, y, 1) of the unit quad lies at p + (s x, -1, s y).
  void ExpectFlatSquare(const D3DTLVERTEX* v, const C3dVector& p, float s) {
    const float corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
      float x = 0, y = 0, rhw = 0;
      m_renderer->ProjectPoint(C3dVector(p.x + s * corners[i][0], p.y - 1, p.z + s * corners[i][1]),
                               m_view.GetViewMatrix(), &x, &y, &rhw);
      EXPECT_NEAR(v[i].sx, x, 1e-2) << i;
      EXPECT_NEAR(v[i].sy, y, 1e-2) << i;
      EXPECT_NEAR(v[i].rhw, rhw, 1e-6) << i;
    }
  }
  CWarningPlaneEffect* LaunchWarning() {
    AddActor(kCaster, 10, 10);
    auto* e = dynamic_cast<CWarningPlaneEffect*>(Mgr().LaunchEffect(kCaster, 1114, 0, 0, 0, 0, -1, false));
    EXPECT_NE(e, nullptr);
    return e;
  }
  CClientEffectRouter m_router;
};

TEST_F(GroundDecal, WarningSquaresDrawOnlyOnceTheEndTimeIsSetAndLieFlatOnTheirCells) {
  CWarningPlaneEffect* e = LaunchWarning();
  ASSERT_NE(e, nullptr);
  const C3dVector cells[] = {{-7.5f, 0, 2.5f}, {7.5f, -3, 12.5f}};
  e->AddPlane(cells[0].x, cells[0].y, cells[0].z);
  e->AddPlane(cells[1].x, cells[1].y, cells[1].z);
  Steps(30);
  EXPECT_EQ(Quads(Frame()), 0u);
  for (CParticle* p : e->GetPlanes()) EXPECT_EQ(p->m_alpha, 150);  // no pulse before the end time

  // Through the router, as the warning-area packet gives it: one more cell
  // and the end time.
  const C3dVector third(-2.5f, 0, -12.5f);
  m_router.AddWarningPlane(e, third.x, third.y, third.z, plat::GetTickMs() + 1000);
  m_view.m_curLongitude = 30;  // the squares keep to the world axes whatever the heading
  Step();
  const auto drawn = Frame();
  ASSERT_EQ(Quads(drawn), 3u);
  std::vector<const D3DTLVERTEX*> quads;
  for (const RecordedDraw& d : drawn)
    for (size_t i = 0; i + 4 <= d.vertices.size(); i += 4) quads.push_back(&d.vertices[i]);
  const C3dVector expected[] = {cells[0], cells[1], third};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectFlatSquare(quads[i], expected[i], 2.5f);
    EXPECT_EQ(quads[i][0].color & 0x00FFFFFFu, 0xFF0000u);  // red
  }
  // The first two pulsed once, the router's one is new.
  EXPECT_EQ(quads[0][0].color >> 24, 148u);
  EXPECT_EQ(quads[2][0].color >> 24, 148u);
}

TEST_F(GroundDecal, TheSharedPulseTurnsMidTickForTheSquaresAfterTheFirst) {
  CWarningPlaneEffect* e = LaunchWarning();
  ASSERT_NE(e, nullptr);
  for (int i = 0; i < 3; ++i) e->AddPlane(static_cast<float>(i) * 5, 0, 0);
  e->SetEndTime(plat::GetTickMs() + 60000);
  const auto alphas = [&] {
    std::vector<int> a;
    for (CParticle* p : e->GetPlanes()) a.push_back(p->m_alpha);
    return a;
  };
  const struct {
    int steps;
    std::vector<int> alpha;
  } cases[] = {
      {1, {148, 148, 148}}, {48, {52, 52, 52}},
      {1, {50, 54, 54}},                            // the first reaches 50 and turns the pulse for the rest
      {1, {52, 56, 56}},    {97, {246, 250, 246}},  // the second reaches the top: the third already falls
      {1, {244, 248, 244}},
  };
  for (const auto& c : cases) {
    Steps(c.steps);
    SCOPED_TRACE(c.steps);
    EXPECT_EQ(alphas(), c.alpha);
  }
}

TEST_F(GroundDecal, AWarningAreaEndsAtItsEndTimeOrWithItsCaster) {
  const struct {
    const char* name;
    bool setEndTime;
    bool removeCaster;
    bool aliveAfter;
  } cases[] = {
      {"end time passed", true, false, false},
      {"no end time: lives with the caster", false, false, true},
      {"no end time, caster gone", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CWarningPlaneEffect* e = LaunchWarning();
    ASSERT_NE(e, nullptr);
    e->AddPlane(0, 0, 0);
    if (c.setEndTime) e->SetEndTime(plat::GetTickMs() + 500);
    Step();
    EXPECT_EQ(Mgr().GetRunningCount(), 1u);
    m_clock->Advance(500);
    Step();
    EXPECT_EQ(Mgr().GetRunningCount(), 1u);  // alive while the end time is not below the clock
    m_clock->Advance(1);
    if (c.removeCaster) {
      ASSERT_TRUE(m_world.RemoveActor(kCaster));
    }
    Step();
    EXPECT_EQ(Mgr().GetRunningCount(), c.aliveAfter ? 1u : 0u);
    Mgr().Clear();
    Flush();
    m_world.RemoveActor(kCaster);
  }
}

TEST_F(GroundDecal, TheRouterLeavesEffectsOfOtherKindsAlone) {
  CEffect* floor = Mgr().LaunchEffect(0, 1056, 0, 0, 0, 0, -1, false);
  ASSERT_NE(floor, nullptr);
  m_router.AddWarningPlane(floor, 0, 0, 0, plat::GetTickMs() + 100);
  m_router.AddWarningPlane(nullptr, 0, 0, 0, plat::GetTickMs() + 100);
  Step();
  EXPECT_EQ(Quads(Frame()), 2u);  // the floor's own two layers only
}

TEST_F(GroundDecal, BindTrapSquaresGrowWithTheTrapLevel) {
  const struct {
    int id;
    float size;
  } cases[] = {{1069, 9}, {1070, 15}, {1071, 21}};
  const C3dVector at(10, 0, 5);
  AddActor(kCaster, at.x, at.z);
  m_view.m_curLongitude = 75;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto* e = dynamic_cast<CBindTrapEffect*>(Mgr().LaunchEffect(kCaster, c.id, 0, 0, 0, 0, -1, false));
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->GetParticles().size(), 1u);
    EXPECT_EQ(e->GetParticles()[0]->m_size, c.size);
    Step();
    const auto drawn = Frame();
    ASSERT_EQ(Quads(drawn), 1u);
    ExpectFlatSquare(drawn[0].vertices.data(), at, c.size);
    Mgr().StopEffect(kCaster, c.id);
    Flush();
  }
  // Another id given to the kind makes nothing.
  CBindTrapEffect stray;
  stray.m_effectId = 1056;
  stray.Init();
  EXPECT_TRUE(stray.GetParticles().empty());
}

TEST_F(GroundDecal, CommonFloorLayersSpinHalfATurnApartAndWrap) {
  AddActor(kCaster, 0, 0);
  auto* e = dynamic_cast<CCommonFloorEffect*>(Mgr().LaunchEffect(kCaster, 1056, 0, 0, 0, 0, -1, false));
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->GetParticles().size(), 2u);
  const auto angles = [&] { return std::vector<float>{e->GetParticles()[0]->m_angle, e->GetParticles()[1]->m_angle}; };
  EXPECT_EQ(angles(), (std::vector<float>{0, 180}));
  for (CParticle* p : e->GetParticles()) {
    EXPECT_EQ(p->m_alpha, 90);
    EXPECT_EQ(p->m_size, 5.0f);
  }
  Step();
  EXPECT_EQ(angles(), (std::vector<float>{6, 186}));
  Steps(29);
  EXPECT_EQ(angles(), (std::vector<float>{180, 0}));  // the second wrapped from 354 to 0
  EXPECT_EQ(Quads(Frame()), 2u);

  // The effect tool's values restyle both layers and restart them together.
  e->m_toolProp42 = 8;
  e->m_toolProp17 = 45;
  e->m_toolProp19 = 200;
  e->ApplyToolValues();
  for (CParticle* p : e->GetParticles()) {
    EXPECT_EQ(p->m_size, 8.0f);
    EXPECT_EQ(p->m_angle, 45.0f);
    EXPECT_EQ(p->m_alpha, 200);
    EXPECT_EQ(p->m_destBlend, 7);
    EXPECT_EQ(p->m_age, 0);
    EXPECT_EQ(p->ParamInt(1), 0);
  }
  Step();
  EXPECT_EQ(angles(), (std::vector<float>{51, 51}));  // the spin stays 6 a tick
}

}  // namespace
