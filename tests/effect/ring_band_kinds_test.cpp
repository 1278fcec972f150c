// The ring-band kinds that no effect id selects, made directly and run by the
// manager on the recording device: the storm backdrop, the red light columns,
// the rainbow, the magic zone, the casting circles and the two ivy spheres.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "3dlib/texture.h"
#include "effect/map_magic_zone_effect.h"
#include "effect/particle.h"
#include "effect/rainbow_effect.h"
#include "effect/red_line_effect.h"
#include "effect/rotate_bg_effect.h"
#include "effect/saint_casting_effect.h"
#include "effect/sphere_wind_effect.h"
#include "effect_fixture.h"
#include "platform/rand.h"

namespace {

using efftest::EffectFixture;

constexpr int kBandOwner = 760;

using efftest::TextureName;
uint32_t Rgb(const CParticle& p) {
  return (static_cast<uint32_t>(p.m_red) << 16) | (static_cast<uint32_t>(p.m_green) << 8) |
         static_cast<uint32_t>(p.m_blue);
}
// How many drawn vertices have each colour (alpha left out).
std::map<uint32_t, size_t> VerticesByColour(const std::vector<RecordedDraw>& drawn) {
  std::map<uint32_t, size_t> out;
  for (const RecordedDraw& d : drawn)
    for (const D3DTLVERTEX& v : d.vertices) ++out[v.color & 0xFFFFFFu];
  return out;
}

class RingBandKinds : public EffectFixture {
 protected:
  // Initialises the effect where it stands and hands it to the manager.
  template <class Kind>
  Kind* Start(std::unique_ptr<Kind> made, int ownerId = 0) {
    made->SetOwner(ownerId);
    made->Init();
    return static_cast<Kind*>(Mgr().AddEffect(ownerId, std::move(made)));
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
};

TEST_F(RingBandKinds, BackdropRingsRiseFromNothingInsideTwoFadingStormColumns) {
  plat::SRand(3);
  CRotateBgEffect* e = Start(std::make_unique<CRotateBgEffect>());
  ASSERT_EQ(e->m_segments.size(), 84u);
  ASSERT_EQ(e->m_columnQuads.size(), 20u);
  for (const CParticle* p : e->m_segments) EXPECT_EQ(p->m_alpha, 0);
  // Each quad 5 units lower and (2.2 - 0.2 i) x 2 narrower than the one above.
  const float halfWidths[] = {20, 18, 16.2f, 14.6f, 13.2f, 12, 11, 10.2f, 9.6f, 9.2f};
  std::vector<float> angles;
  for (const CParticle* p : e->m_columnQuads) angles.push_back(p->m_angle);
  Step();
  for (size_t n = 0; n < 20; ++n) {
    const CParticle& q = *e->m_columnQuads[n];
    const int i = q.m_intParam[2];
    SCOPED_TRACE(n);
    EXPECT_EQ(i, static_cast<int>(n % 10));
    EXPECT_NEAR(q.m_size, halfWidths[i], 1e-4);
    EXPECT_EQ(q.m_pos.y, -(30.0f - 5.0f * static_cast<float>(i)));
    EXPECT_EQ(TextureName(q), "effect\\storm2.tga");
    EXPECT_EQ(Rgb(q), 0x3232FFu);
    EXPECT_EQ(q.m_alpha, 1);
    // A column turns as one, 3 to 5 degrees a tick, each quad 45 degrees on.
    const CParticle& top = *e->m_columnQuads[n - n % 10];
    EXPECT_EQ(static_cast<int>(q.m_angle - top.m_angle + 720) % 360, 45 * i % 360);
    const int turned = static_cast<int>(q.m_angle - angles[n] + 360) % 360;
    EXPECT_GE(turned, 3);
    EXPECT_LE(turned, 5);
  }
  // The rings' lower edge has no lip: it hangs sin(tilt) below the top edge.
  const CParticle& s = *e->m_segments[5];
  EXPECT_EQ(s.m_corners[1].sy, -GetSinDeg(s.ParamInt(1)) - s.ParamFloat(3));
  Draw();
  const auto colours = VerticesByColour(Flush());
  EXPECT_EQ(colours.at(0x3232FF), 20u * 4);
  EXPECT_EQ(colours.at(0xFFFFFF), 4u * 20 * 4);
  const CParticle& column = *e->m_columnQuads[0];
  const struct {
    int frame;
    int alpha;
  } fade[] = {{40, 40}, {59, 40}};
  for (const auto& c : fade) {
    while (e->m_frame < c.frame) Step();
    EXPECT_EQ(column.m_alpha, c.alpha) << c.frame;
  }
  EXPECT_EQ(Mgr().GetRunningCount(), 1u);
  Step();
  Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);  // after 60 counted frames
}

TEST_F(RingBandKinds, RedColumnsWaitRiseToTheirFullHeightAndSinkAsTheyFade) {
  plat::SRand(11);
  auto made = std::make_unique<CRedLineEffect>();
  EXPECT_EQ(made->m_effectId, 800);
  CRedLineEffect* e = Start(std::move(made));
  ASSERT_EQ(e->m_segments.size(), 2u * 4 * 22);
  EXPECT_EQ(e->m_lastFrame, 999);
  for (size_t n = 0; n < 88; ++n) {
    const CParticle& core = *e->m_segments[n];
    const CParticle& glow = *e->m_segments[n + 88];
    SCOPED_TRACE(n);
    EXPECT_GE(core.m_age, 60);
    EXPECT_LE(core.m_age, 99);
    EXPECT_GE(core.m_size, 0.15f);
    EXPECT_LE(core.m_size, 0.30f);
    EXPECT_NEAR(std::hypot(core.ParamFloat(1), core.ParamFloat(2)), 5.0f, 1e-4);
    // The glow is the same column 1.5 times wider.
    EXPECT_EQ(glow.m_age, core.m_age);
    EXPECT_EQ(glow.ParamFloat(1), core.ParamFloat(1));
    EXPECT_EQ(glow.m_size, core.m_size * 1.5f);
    EXPECT_EQ(TextureName(core), "effect\\ring_red.tga");
    EXPECT_EQ(core.m_alpha, 150);
  }
  Step();
  Draw();
  size_t quads = 0;
  for (const RecordedDraw& d : Flush()) {
    quads += d.vertices.size() / 4;
    const uint32_t rgb = d.destBlend == 6 ? 0xFF0A0A : 0xFF6464;
    EXPECT_TRUE(d.destBlend == 6 || d.destBlend == 2) << d.destBlend;
    for (const D3DTLVERTEX& v : d.vertices) ASSERT_EQ(v.color & 0xFFFFFFu, rgb);
  }
  EXPECT_EQ(quads, 2u * 4 * 21);
  // A closed tube: the last segment ends where the first begins.
  EXPECT_NEAR(e->m_segments[21]->m_corners[3].sx, e->m_segments[0]->m_corners[3].sx, 1e-4);
  EXPECT_NEAR(e->m_segments[21]->m_corners[3].sz, e->m_segments[0]->m_corners[3].sz, 1e-4);
  const CParticle& p = *e->m_segments[3];
  const struct {
    int age;
    float height;
    int alpha;
  } cases[] = {{99, 0, 150},    {100, 0, 150},   {107, 56, 150}, {115, 120, 150},
               {124, 120, 150}, {125, 115, 135}, {134, 70, 0},   {140, 40, 0}};
  for (const auto& c : cases) {
    while (p.m_age < c.age) Step();
    SCOPED_TRACE(c.age);
    EXPECT_EQ(p.ParamFloat(3), c.height);
    EXPECT_EQ(p.m_corners[1].sy, -c.height);  // the top edge
    EXPECT_EQ(p.m_alpha, c.alpha);
  }
  while (e->m_frame < 998) Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 1u);
  Step();
  Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
}

TEST_F(RingBandKinds, RainbowBandsRunTheirTextureAlongTheArcBrightenFor180TicksAndDim) {
  CRainbowEffect* e = Start(std::make_unique<CRainbowEffect>());
  EXPECT_EQ(e->m_effectId, 410);
  ASSERT_EQ(e->m_segments.size(), 7u * 21);
  Step();
  // Band k spans 1 - 0.05 (k + 1) to 1 - 0.05 k of the 50 x 100 half ellipse.
  for (int k = 0; k < 7; ++k) {
    const CParticle& p = *e->m_segments[static_cast<size_t>(21 * k + 4)];
    SCOPED_TRACE(k);
    const int d = 4 * 9 + 1;
    const float outer = 1 - 0.05f * static_cast<float>(k), inner = outer - 0.05f;
    EXPECT_NEAR(p.m_corners[2].sx, 50 * outer * GetCosDeg(d), 1e-4);
    EXPECT_NEAR(p.m_corners[2].sy, -100 * outer * GetSinDeg(d), 1e-4);
    EXPECT_NEAR(p.m_corners[3].sx, 50 * inner * GetCosDeg(d), 1e-4);
    EXPECT_EQ(TextureName(p), "effect\\alpha_center.tga");
  }
  Draw();
  const auto drawn = Flush();
  const auto colours = VerticesByColour(drawn);
  for (uint32_t rgb : {0xFF0000u, 0xFF7E00u, 0xFFFF00u, 0x00FF00u, 0x0000FFu, 0x7332C8u, 0xFF00FFu})
    EXPECT_EQ(colours.at(rgb), 20u * 4) << std::hex << rgb;
  // Every quad: u across the band, v one twenty-first along the arc.
  for (const RecordedDraw& d : drawn)
    for (size_t q = 0; q + 4 <= d.vertices.size(); q += 4) {
      std::set<float> us, vs;
      for (size_t c = q; c < q + 4; ++c) {
        us.insert(d.vertices[c].tu);
        vs.insert(d.vertices[c].tv);
      }
      ASSERT_EQ(us, (std::set<float>{0.0f, 1.0f}));
      ASSERT_EQ(vs.size(), 2u);
      ASSERT_NEAR(*vs.rbegin() - *vs.begin(), 1.0f / 21, 1e-5);
    }
  const CParticle& first = *e->m_segments[0];
  const struct {
    int updates;
    int alpha;
    float angle;
  } cases[] = {{1, 1, 1}, {180, 180, 180}, {181, 179, 181}, {299, 61, 299}};
  for (const auto& c : cases) {
    while (first.m_age < c.updates) Step();
    EXPECT_EQ(first.m_alpha, c.alpha) << c.updates;
    EXPECT_EQ(first.m_angle, c.angle) << c.updates;
  }
  EXPECT_EQ(Mgr().GetRunningCount(), 1u);
  Step();
  Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);  // last frame 300
}

TEST_F(RingBandKinds, MagicZoneTurnsItsCirclesPulsesItsGlintsAndEndsWithItsOwner) {
  AddActor(kBandOwner, 10, 10);
  CMapMagicZoneEffect* e = Start(std::make_unique<CMapMagicZoneEffect>(), kBandOwner);
  EXPECT_EQ(e->m_effectId, 650);
  ASSERT_EQ(e->m_squares.size(), 4u);
  ASSERT_EQ(e->m_wallSegments.size(), 3u * 22);
  const char* textures[] = {"effect\\mjin2.tga", "effect\\mjin.tga", "effect\\pikapika2.bmp", "effect\\pikapika2.bmp"};
  const int alphas[] = {200, 50, 25, 25};
  for (size_t n = 0; n < 4; ++n) {
    EXPECT_EQ(TextureName(*e->m_squares[n]), textures[n]);
    EXPECT_EQ(e->m_squares[n]->m_alpha, alphas[n]);
  }
  // Corner distance of a square about the centre, and its height.
  auto corner = [](const CParticle& p) { return p.m_local.TransformPoint(C3dVector(1, 1, 0)); };
  float glintMin = 100, glintMax = 0;
  for (int tick = 1; tick <= 120; ++tick) {
    Step();
    for (size_t n = 0; n < 4; ++n) {
      const CParticle& p = *e->m_squares[n];
      const C3dVector c = corner(p);
      ASSERT_NEAR(c.y, 0.0f, 1e-4);  // flat on the ground
      const float distance = std::hypot(c.x, c.z);
      if (n < 2) {
        ASSERT_NEAR(distance, 27.0f, 1e-3);
        ASSERT_EQ(p.m_angle, static_cast<float>((45 * static_cast<int>(n) + tick) % 360));
      } else {
        glintMin = std::min(glintMin, distance);
        glintMax = std::max(glintMax, distance);
      }
    }
  }
  EXPECT_NEAR(glintMin, 36.8f, 1e-3);
  EXPECT_NEAR(glintMax, 46.0f, 1e-3);
  for (int k = 0; k < 3; ++k) {
    const CParticle& s = *e->m_wallSegments[static_cast<size_t>(22 * k)];
    SCOPED_TRACE(k);
    EXPECT_NEAR(s.m_size, 12.9f + 0.2f * static_cast<float>(k), 1e-5);
    EXPECT_EQ(s.m_angle, static_cast<float>((3 + k) * 120 % 360));
    EXPECT_EQ(TextureName(s), "effect\\ring_blue.tga");
    EXPECT_EQ(s.m_alpha, 50);
  }
  Draw();
  size_t quads = 0;
  for (const RecordedDraw& d : Flush()) {
    quads += d.vertices.size() / 4;
    EXPECT_EQ(d.destBlend, 6u);
  }
  EXPECT_EQ(quads, 4u + 3 * 21);
  ASSERT_TRUE(m_world.RemoveActor(kBandOwner));
  Step();
  Flush();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
}

TEST_F(RingBandKinds, CastingCirclesTakeTheirLookSoundAndLengthFromTheEffectId) {
  const struct {
    int id;
    const char* texture;
    uint32_t rgb;
    uint32_t destBlend;
    int lastFrame;
    bool sound;
  } cases[] = {
      {12, "effect\\ring_yellow.tga", 0xFFFFAA, 2, 56, true}, {58, "effect\\ring_white.tga", 0xFFFFFF, 2, 56, true},
      {342, "effect\\ring_red.tga", 0xFF59B6, 2, 1000, true}, {367, "effect\\ring_white.tga", 0xFFFFFF, 2, 60, false},
      {441, "effect\\ring_blue.tga", 0x6464FF, 2, 60, true},  {454, "effect\\ring_black.tga", 0x323232, 6, 60, true},
      {564, "effect\\ring_red.tga", 0xFF59B6, 2, 60, true},   {826, "effect\\ring_black.tga", 0x323232, 6, 60, false},
      {911, "effect\\ring_white.tga", 0x64FF64, 2, 60, true}, {5, "effect\\ring_white.tga", 0xFFFFFF, 2, 60, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    efftest::g_waves.clear();
    auto made = std::make_unique<CSaintCastingEffect>();
    made->m_effectId = c.id;
    made->m_pos = C3dVector(20, 0, -5);
    CSaintCastingEffect* e = Start(std::move(made));
    ASSERT_EQ(e->m_segments.size(), 2u * 4 * 21);
    EXPECT_EQ(e->m_lastFrame, c.lastFrame);
    EXPECT_EQ(TextureName(*e->m_segments[0]), c.texture);
    ASSERT_EQ(efftest::g_waves.size(), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(efftest::g_waves[0].name, "effect\\EF_BeginSpell.wav");
      EXPECT_EQ(efftest::g_waves[0].x, 20.0f);  // relative to the player at the origin
      EXPECT_EQ(efftest::g_waves[0].z, -5.0f);
    }
    Steps(5);
    Draw();
    size_t quads = 0;
    for (const RecordedDraw& d : Flush()) {
      quads += d.vertices.size() / 4;
      EXPECT_EQ(d.destBlend, c.destBlend);
      for (const D3DTLVERTEX& v : d.vertices) ASSERT_EQ(v.color & 0xFFFFFFu, c.rgb);
    }
    EXPECT_EQ(quads, 2u * 4 * 20);
    while (e->m_frame < c.lastFrame - 1) Step();
    EXPECT_EQ(Mgr().GetRunningCount(), 1u);
    Step();
    Step();
    EXPECT_EQ(Mgr().GetRunningCount(), 0u);
    EXPECT_EQ(efftest::g_waves.size(), c.sound ? 1u : 0u);
  }
}

TEST_F(RingBandKinds, CastingRingsWidenInPulsesWhileTheyBrightenAndFade) {
  auto made = std::make_unique<CSaintCastingEffect>();
  made->m_effectId = 12;
  CSaintCastingEffect* e = Start(std::move(made));
  const CParticle& first = *e->m_segments[0];        // pass 0, ring 0
  const CParticle& second = *e->m_segments[4 * 21];  // pass 1, ring 0
  std::vector<float> radii;
  std::vector<int> alphas;
  for (int tick = 0; tick < 45; ++tick) {
    Step();
    radii.push_back(first.m_size);
    alphas.push_back(first.m_alpha);
  }
  EXPECT_NEAR(radii[0], 3.0f, 1e-5);
  EXPECT_NEAR(radii[29], 3.0f + 29 * 0.07f, 1e-4);
  EXPECT_NEAR(radii[30], 3.0f, 1e-5);  // the next pulse
  EXPECT_EQ(alphas[0], 0);
  EXPECT_EQ(*std::max_element(alphas.begin(), alphas.end()), alphas[15]);
  EXPECT_EQ(alphas[29], alphas[1]);
  // The second pass runs half a pulse behind.
  EXPECT_NEAR(second.m_size, 3.0f + 29 * 0.07f, 1e-4);
  EXPECT_NEAR(e->m_segments[21]->m_size, 5.0f + 14 * 0.07f, 1e-4);  // ring 1 of pass 0
}

TEST_F(RingBandKinds, IvySpheresTakeTheirPictureFromTheIdAndTheFirstEndsWithItsOwner) {
  const struct {
    int id;
    const char* texture;
    uint32_t rgb;
  } cases[] = {{346, "effect\\blue_ivy.bmp", 0x6464FF}, {394, "effect\\fire_ivy.bmp", 0xFF6464}, {7, "", 0xFFFFFF}};
  AddActor(kBandOwner, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    plat::SRand(c.id);
    auto made = std::make_unique<CSphereWindEffect>();
    made->m_effectId = c.id;
    CSphereWindEffect* e = Start(std::move(made), kBandOwner);
    ASSERT_EQ(e->m_segments.size(), 5u * 4 * 21);
    Step();
    for (const CParticle* p : e->m_segments) {
      const int ribbon = p->m_intParam[3];
      ASSERT_EQ(TextureName(*p), c.texture);
      ASSERT_EQ(Rgb(*p), c.rgb);
      ASSERT_EQ(p->m_alpha, 100);
      ASSERT_EQ(p->ParamInt(1), 9 * (ribbon / 4) + 45 * (ribbon % 4));  // the circle's heading
      ASSERT_GE(p->ParamInt(2), 180);
      ASSERT_LE(p->ParamInt(2), 270);
      ASSERT_GE(p->ParamInt(3), 3);
      ASSERT_LE(p->ParamInt(3), 6);
      // On the sphere of radius 14 about a point 14 above the position
      // (the ribbon's edges lie 1.5 to either side of its circle).
      const D3DTLVERTEX& v = p->m_corners[1];
      ASSERT_NEAR(std::sqrt(v.sx * v.sx + (v.sy + 14) * (v.sy + 14) + v.sz * v.sz), std::hypot(14.0f, 1.5f), 1e-3);
    }
    Draw();
    size_t quads = 0;
    for (const RecordedDraw& d : Flush()) quads += d.vertices.size() / 4;
    EXPECT_EQ(quads, 5u * 4 * 20);
    Steps(500);
    EXPECT_EQ(Mgr().GetRunningCount(), 1u);  // as long as its owner
    Mgr().Clear();
  }
  plat::SRand(1);
  auto made = std::make_unique<CSphereWindEffect>();
  made->m_effectId = 346;
  Start(std::move(made), kBandOwner);
  ASSERT_TRUE(m_world.RemoveActor(kBandOwner));
  Step();
  Flush();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
}

TEST_F(RingBandKinds, SwellingIvySphereJoinsRibbonByRibbonGrowsFadesAndEndsAtFrame200) {
  plat::SRand(9);
  auto made = std::make_unique<CSphereWind2Effect>();
  made->m_effectId = 394;
  made->m_pos = C3dVector(-10, 0, 30);
  CSphereWind2Effect* e = Start(std::move(made));
  EXPECT_EQ(e->m_effectId, 394);
  ASSERT_EQ(efftest::g_waves.size(), 1u);
  EXPECT_EQ(efftest::g_waves[0].name, "effect\\EF_Blessing.wav");
  ASSERT_EQ(e->m_segments.size(), 5u * 4 * 21);
  std::set<int> delays;
  for (const CParticle* p : e->m_segments) {
    ASSERT_EQ(TextureName(*p), "effect\\fire_ivy.bmp");
    ASSERT_EQ(Rgb(*p), 0xFF59B6u);
    ASSERT_LE(p->m_age, 0);
    ASSERT_GT(p->m_age, -20);
    delays.insert(-p->m_age);
  }
  EXPECT_GT(delays.size(), 1u);
  // Ribbons still waiting for their start draw nothing.
  Step();
  Draw();
  size_t waiting = 0;
  for (const CParticle* p : e->m_segments) waiting += p->m_age <= 0 && p->m_intParam[2] > 0;
  size_t quads = 0;
  for (const RecordedDraw& d : Flush()) quads += d.vertices.size() / 4;
  EXPECT_EQ(quads, 5u * 4 * 20 - waiting);
  // One ribbon from its start: radius 5 growing 1 percent a tick, its circle
  // turning 1 degree a tick, alpha up 2 a tick to age 25 and down after 70.
  const CParticle& p = *e->m_segments[0];
  const int heading = p.ParamInt(1);
  while (p.m_age < 1) Step();
  const int start = e->m_frame;
  const struct {
    int age;
    int alpha;
  } cases[] = {{1, 2}, {25, 50}, {71, 50}, {72, 48}, {96, 0}};
  for (const auto& c : cases) {
    while (p.m_age < c.age) Step();
    SCOPED_TRACE(c.age);
    EXPECT_EQ(p.m_alpha, c.alpha);
    EXPECT_NEAR(p.m_size, 5.0f * std::pow(1.01f, static_cast<float>(c.age)), 1e-2);
    EXPECT_EQ(p.ParamInt(1), (heading + c.age) % 360);
  }
  EXPECT_GT(e->m_frame, start);
  while (e->m_frame < 199) Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 1u);
  Step();
  Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
  EXPECT_EQ(efftest::g_waves.size(), 1u);  // once, at the start
}

// The kinds kept in their world orientation draw the same picture whatever
// the camera's longitude when they update.
TEST_F(RingBandKinds, WorldOrientedKindsDrawTheSameWhenTheCameraTurns) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<CEffect>()> make;
    int steps;
  } cases[] = {
      {"rainbow", [] { return std::make_unique<CRainbowEffect>(); }, 3},
      {"magic zone", [] { return std::make_unique<CMapMagicZoneEffect>(); }, 3},
      {"ivy sphere", [] { return std::make_unique<CSphereWindEffect>(); }, 3},
      {"swelling ivy sphere", [] { return std::make_unique<CSphereWind2Effect>(); }, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<D3DTLVERTEX> seen[2];
    for (int turned = 0; turned < 2; ++turned) {
      m_view.m_curLongitude = 30;
      plat::SRand(4);
      Start(c.make());
      for (int i = 0; i < c.steps; ++i) {
        if (turned) m_view.m_curLongitude = 30.0f + 25.0f * static_cast<float>(i + 1);
        Step();
      }
      Draw();
      for (const RecordedDraw& d : Flush())
        seen[turned].insert(seen[turned].end(), d.vertices.begin(), d.vertices.end());
      Mgr().Clear();
    }
    ASSERT_FALSE(seen[0].empty());
    ASSERT_EQ(seen[0].size(), seen[1].size());
    for (size_t n = 0; n < seen[0].size(); ++n) {
      ASSERT_NEAR(seen[0][n].sx, seen[1][n].sx, 1e-2) << n;
      ASSERT_NEAR(seen[0][n].sy, seen[1][n].sy, 1e-2) << n;
    }
  }
}

}  // namespace
