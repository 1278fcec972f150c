// The edge-height ring bands: the shared drawing (segments, a closed ring's
// last edge, tilt, lift, arcs that draw nothing) on the recording device, and
// the step routines of the band ids run through the process entry.

#include <gtest/gtest.h>

#include <cmath>

#include "prim_fixture.h"

namespace {

class RingBands : public PrimFixture {
 protected:
  std::unique_ptr<CEffectPrim> Band(int id, int16_t arc, float radius, int16_t tilt, float h) {
    auto p = Make(id);
    p->m_pos = C3dVector(0, 0, 100);
    p->m_size = 0;
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.arc = arc;
    r.radius = radius;
    r.tilt = tilt;
    r.alpha = 200;
    r.startAngle = 30;
    for (float& v : r.heights) v = h;
    return p;
  }
  // Triangles the primitive queued in one drawing.
  int Triangles(CEffectPrim& p) {
    m_renderer->ClearRenderLists();
    p.Render(m_matrix);
    int n = 0;
    for (const auto& draw : Flush()) n += static_cast<int>(Vertices(draw).size()) / 3;
    return n;
  }
  // Where the drawing puts a point relative to the primitive at depth 100.
  static void ExpectAt(const D3DTLVERTEX& v, const C3dVector& rel) {
    EXPECT_NEAR(v.sx, ScreenX(rel.x, 100 + rel.z), 1e-3);
    EXPECT_NEAR(v.sy, ScreenY(rel.y, 100 + rel.z), 1e-3);
  }
};

TEST_F(RingBands, SegmentsByArc) {
  struct Case {
    int16_t arc;
    int triangles;
  };
  // 20 segments for any arc of 20 degrees or more; none for a short or a
  // negative arc (a segment step of 0 would never reach the arc's end).
  const Case cases[] = {{360, 40}, {180, 40}, {20, 40}, {19, 0}, {0, 0}, {-1, 0}, {-90, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arc);
    auto p = Band(23, c.arc, 10, 90, 5);
    EXPECT_EQ(Triangles(*p), c.triangles);
  }
  // Inactive rings draw nothing; four rings draw four bands.
  auto p = Band(24, 360, 10, 90, 5);
  p->m_rings[0].active = 2;
  EXPECT_EQ(Triangles(*p), 0);
  for (EffectRing& r : p->m_rings) r = p->m_rings[0], r.active = 1;
  EXPECT_EQ(Triangles(*p), 160);
}

TEST_F(RingBands, AClosedRingEndsExactlyAtItsFirstEdge) {
  auto p = Band(30, 360, 10, 90, 5);
  p->Render(m_matrix);
  const RPTriangle* t = p->m_triangles;
  // Segment k: (previous bottom, bottom, top), (previous top, top, previous bottom).
  const D3DTLVERTEX& firstBottom = t[0].verts[0];
  const D3DTLVERTEX& lastBottom = t[38].verts[1];
  EXPECT_EQ(firstBottom.sx, lastBottom.sx);
  EXPECT_EQ(firstBottom.sy, lastBottom.sy);
  EXPECT_EQ(t[1].verts[0].sx, t[39].verts[1].sx);  // the tops too
  EXPECT_EQ(t[1].verts[0].sy, t[39].verts[1].sy);
  ExpectAt(firstBottom, C3dVector(10 * Cos(30), 0, 10 * Sin(30)));
  // An upright wall: the top straight above the bottom.
  ExpectAt(t[0].verts[2], C3dVector(10 * Cos(48), -5, 10 * Sin(48)));
  // The strip's colour carries the band's alpha; v 1 at the bottom, 0 at the top.
  EXPECT_EQ(t[0].verts[0].color >> 24, 200u);
  EXPECT_NEAR(t[0].verts[0].tv, 1.0f, 1e-6);
  EXPECT_NEAR(t[0].verts[2].tv, 0.0f, 1e-6);
  EXPECT_NEAR(t[2].verts[0].tu, 1.0f / 21.0f, 1e-6);  // segment 1's strip
}

TEST_F(RingBands, TiltLiftAndHalfArcs) {
  // Lying flat: from the radius out to radius + height on the ground.
  auto flat = Band(23, 180, 10, 0, 5);
  flat->m_rings[0].startAngle = 0;
  flat->Render(m_matrix);
  ExpectAt(flat->m_triangles[0].verts[2], C3dVector(15 * Cos(9), 0, 15 * Sin(9)));
  // Nine degrees a segment: the last edge at 180.
  ExpectAt(flat->m_triangles[38].verts[1], C3dVector(-10, 0, 0));
  // Heights of 6.001 lift the band by 2.
  auto lifted = Band(23, 360, 10, 90, 5);
  lifted->m_rings[0].height = 6.001f;
  lifted->m_rings[0].startAngle = 0;
  lifted->Render(m_matrix);
  ExpectAt(lifted->m_triangles[0].verts[0], C3dVector(10, -2, 0));
  ExpectAt(lifted->m_triangles[0].verts[2], C3dVector(10 * Cos(18), -7, 10 * Sin(18)));
}

TEST_F(RingBands, ArchesGrowOverNinetyStepsThenFade) {
  m_effect.m_pos = C3dVector(5, 0, 7);
  auto p = Make(23);
  p->m_lifetime = 200;
  for (EffectRing& r : p->m_rings) {
    r.active = 1;
    r.height = 20;
  }
  p->m_rings[1].aux = 1;  // no fade-in
  Run(*p, 90);
  EXPECT_EQ(p->m_pos.x, 5.0f);  // follows the owner effect
  const EffectRing& r = p->m_rings[0];
  EXPECT_FLOAT_EQ(r.heights[10], 20.0f);
  EXPECT_FLOAT_EQ(r.heights[0], 0.0f);
  EXPECT_NEAR(r.heights[20], 0.0f, 1e-4);
  EXPECT_NEAR(r.heights[5], 20 * Sin(45), 1e-4);
  EXPECT_EQ(r.startAngle, 270);             // +3 a step
  EXPECT_EQ(p->m_rings[2].startAngle, 90);  // +5 a step
  EXPECT_EQ(p->m_rings[3].startAngle, 0);
  EXPECT_EQ(r.alpha, 180);
  EXPECT_EQ(p->m_rings[1].alpha, 0);
  EXPECT_EQ(p->m_rings[3].alpha, 60);
  // The full arch stays; from 40 steps before the end the bands fade.
  Run(*p, 70);
  EXPECT_FLOAT_EQ(r.heights[10], 20.0f);
  EXPECT_EQ(r.alpha, 180 - 5);
  EXPECT_EQ(p->m_rings[3].alpha, 60 - 2);
  Run(*p, 40);
  EXPECT_EQ(r.alpha, 0);
  // Size 3: only ring 3 runs.
  auto only = Make(25);
  only->m_size = 3;
  for (EffectRing& ring : only->m_rings) ring.active = 1;
  Run(*only, 5);
  EXPECT_EQ(only->m_rings[0].frame, 0);
  EXPECT_EQ(only->m_rings[3].frame, 5);
}

TEST_F(RingBands, AWaitingBandKeepsItsAlphaAndEdges) {
  auto p = Make(30);
  p->m_lifetime = 100;
  EffectRing& r = p->m_rings[1];
  r.active = 1;
  r.frame = -5;
  r.alpha = 33;
  r.radius = 4.1f;
  r.tilt = 80;
  r.height = 20;
  r.heights[3] = 7;
  Run(*p, 5);
  EXPECT_EQ(r.frame, 0);
  EXPECT_EQ(r.alpha, 33);
  EXPECT_EQ(r.heights[3], 7.0f);
  EXPECT_EQ(r.tilt, 80);
  Run(*p, 1);
  EXPECT_EQ(r.tilt, 79);
  EXPECT_EQ(r.alpha, 30);  // radius 4.17 is past 4: fading
  EXPECT_NEAR(r.heights[10], 20 + 20 * 0.3f * Sin(91), 1e-4);
}

TEST_F(RingBands, RipplesRepeatUntilTheSharedCounterRunsOut) {
  struct Case {
    int mode;
    int lastRestartBefore;  // ripples start again until about this step
  };
  const Case cases[] = {{0, 1401}, {1, 121}, {4, 121}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto p = Make(63);
    p->m_rings[0].active = 1;
    p->m_rings[0].height = 4;
    p->m_rings[3].aux = static_cast<int16_t>(c.mode);
    int lastStart = 0;
    for (int step = 1; step <= 1600 && p->m_rings[0].active; ++step) {
      p->OnProcess();
      if (p->m_rings[0].frame == 0) lastStart = step;
    }
    EXPECT_EQ(p->m_rings[0].active, 0);
    EXPECT_LT(lastStart, c.lastRestartBefore);
    EXPECT_GT(lastStart, c.lastRestartBefore - 60);
  }
}

TEST_F(RingBands, TheTeleportRingsStayWhereTheyWereLaunched) {
  m_effect.m_pos = C3dVector(50, 0, 0);
  auto p = Make(57);
  p->m_pos = C3dVector(1, 2, 3);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.alpha = 100;
  r.grown[1] = 100;
  Run(*p, 45);
  EXPECT_EQ(p->m_pos.x, 1.0f);
  EXPECT_FLOAT_EQ(r.height, 100 * Sin(90));
  EXPECT_EQ(r.startAngle, 225);
  EXPECT_EQ(r.alpha, 100);
  Run(*p, 35);
  EXPECT_EQ(r.alpha, 100 - 13);  // -1 a step from 2f = 136
  EXPECT_EQ(r.grown[0], 0);
  Run(*p, 10);
  EXPECT_EQ(r.alpha, 100 - 22);  // half a turn: the phase flag is set
  EXPECT_EQ(r.grown[0], 1);
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 100 - 32);
  EXPECT_NEAR(r.height, 0.0f, 1e-4);  // the height no longer changes
}

TEST_F(RingBands, SegmentedBandsByDrawing) {
  struct Case {
    int id;
    int16_t arc;
    int triangles;
  };
  const Case cases[] = {
      {36, 360, 20},                  // a closed short band: ten segments
      {110, 180, 20}, {36, 9, 0},     // too short for a step
      {34, 360, 16},                  // a tall band cut in ninths: nine edges, eight segments, not closed
      {34, 0, 0},     {62, 360, 42},  // every 17 degrees: edge 20 closes at the start angle, edge 21 repeats it
      {62, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SCOPED_TRACE(c.arc);
    auto p = Band(c.id, c.arc, 10, 90, 5);
    EXPECT_EQ(Triangles(*p), c.triangles);
  }
  // The closed short band's last edge is its first.
  auto p = Band(36, 360, 10, 90, 5);
  p->Render(m_matrix);
  EXPECT_EQ(p->m_triangles[0].verts[0].sx, p->m_triangles[18].verts[1].sx);
  ExpectAt(p->m_triangles[0].verts[1], C3dVector(10 * Cos(66), 0, 10 * Sin(66)));
  // A camera-turned offset moves the whole band by the angle in ring 2's aux.
  p->m_rings[0].vectors[0] = C3dVector(3, 1234.5f, 0);
  p->m_rings[2].aux = 90;
  m_renderer->ClearRenderLists();
  p->Render(m_matrix);
  ExpectAt(p->m_triangles[0].verts[0], C3dVector(10 * Cos(30), 0, 10 * Sin(30) + 3));
}

TEST_F(RingBands, HighBandsRunToTheEndOfTheirArc) {
  // A cloud band opening from 90 or 30 degrees steps 4 or 1 degrees an edge
  // and goes on past edge 20 (the later edges take edge 20's height) until
  // the arc is covered.
  struct Case {
    int16_t arc;
    int segments;
    int lastOffset;
  };
  const Case cases[] = {{90, 22, 88}, {30, 29, 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arc);
    auto p = Band(62, c.arc, 10, 90, 5);
    EXPECT_EQ(Triangles(*p), 2 * c.segments);
    ExpectAt(p->m_triangles[2 * (c.segments - 1)].verts[1],
             C3dVector(10 * Cos(30 + c.lastOffset), 0, 10 * Sin(30 + c.lastOffset)));
  }
}

TEST_F(RingBands, ShortBandsBreatheAndStartAgainSmall) {
  auto p = Make(36);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.radius = 2.14f;
  r.tilt = 74;
  r.height = 10;
  int steps = 0;
  while (r.radius < 2.5f && steps < 100) {
    p->OnProcess();
    ++steps;
  }
  // Nine steps of 0.04 leave the float just short of 2.5: the tenth passes it.
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(r.alpha, 180 - 2);  // +20 a step below 2.5, then fading
  p->OnProcess();
  EXPECT_EQ(r.alpha, 176);
  for (int i = 0; i < 100 && r.radius > 2.2f; ++i) p->OnProcess();
  EXPECT_FLOAT_EQ(r.radius, 2.14f);
  EXPECT_EQ(r.tilt, 74);
  EXPECT_EQ(r.alpha, 0);
  // 110 holds for ever with hold frames -1; an edge of rule 2 falls to 0 at step 46.
  auto hold = Make(110);
  EffectRing& h = hold->m_rings[0];
  h.active = 1;
  h.aux = -1;
  h.height = 10;
  h.grown[5] = 2;
  for (int i = 0; i < 46; ++i) hold->OnProcess();
  EXPECT_EQ(h.heights[5], 0.0f);
  EXPECT_EQ(h.alpha, 75);  // +5 up to step 15
  for (int i = 0; i < 200; ++i) hold->OnProcess();
  EXPECT_EQ(h.alpha, 75);
}

TEST_F(RingBands, WallsAndTheFunnelShowTheirPicturesUpright) {
  // The first corners of a segment (the feet, or the funnel's wide ring)
  // take the bottom of the picture, v 1; the far corners the top, v 0.
  for (int id : {121, 137, 129}) {
    SCOPED_TRACE(id);
    auto p = Band(id, 360, 10, 90, 5);
    if (id == 129) {  // a funnel between two world points ahead of the camera
      p->m_rings[0].height = 2;
      p->m_rings[0].vectors[1] = C3dVector(0, 0, 100);
      p->m_rings[0].vectors[3] = C3dVector(0, -10, 100);
    }
    m_renderer->ClearRenderLists();
    p->Render(m_matrix);
    const RPTriangle& t = p->m_triangles[0];
    EXPECT_NEAR(t.verts[0].tv, 1.0f, 1e-6);
    EXPECT_NEAR(t.verts[1].tv, 1.0f, 1e-6);
    EXPECT_NEAR(t.verts[2].tv, 0.0f, 1e-6);
  }
}

TEST_F(RingBands, TheDelayedWallsOuterBandIsWalkedInQuartersLikeItsInnerOne) {
  // Four inner segments, then four outer ones at 1.5 times the radius whose
  // corners are turned by 45 and which close at the start angle plus 45.
  auto wall = Band(137, 360, 10, 90, 5);
  EXPECT_EQ(Triangles(*wall), 16);
  ExpectAt(wall->m_triangles[8].verts[0], C3dVector(15 * Cos(75), 0, 15 * Sin(75)));
  ExpectAt(wall->m_triangles[8].verts[1], C3dVector(15 * Cos(165), 0, 15 * Sin(165)));
  EXPECT_EQ(wall->m_triangles[8].verts[0].sx, wall->m_triangles[14].verts[1].sx);
}

TEST_F(RingBands, RingWallsAndTheFunnel) {
  struct Case {
    int id;
    int16_t arc;
    int triangles;
  };
  // A span that the step does not divide goes on past the last counted
  // point until the span is covered (210 in steps of 10, 39 in steps of 1, 7
  // in quarters of 1 for both layers of 137).
  const Case cases[] = {{121, 360, 40}, {121, 19, 0},  {137, 3, 0}, {144, 180, 40},
                        {121, 210, 42}, {144, 39, 78}, {137, 7, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto p = Band(c.id, c.arc, 10, 90, 5);
    EXPECT_EQ(Triangles(*p), c.triangles);
  }
  // 144 lifts bands of base height 6.001 by 2, others not at all.
  auto lifted = Band(144, 360, 10, 90, 5);
  lifted->m_rings[0].height = 6.001f;
  lifted->Render(m_matrix);
  ExpectAt(lifted->m_triangles[0].verts[0], C3dVector(10 * Cos(30), -2, 10 * Sin(30)));
  // 121's alpha is held under 200 - (x - 50) * 5 of the owner offset's x
  // once x is above 50, the bound cut to a whole number: nothing shows at 90.
  struct CapCase {
    float x;
    int frame;  // from 40 on the alpha no longer rises
    int16_t alpha, capped;
  };
  const CapCase caps[] = {
      {90, 0, 150, 0}, {50, 0, 150, 155}, {60.5f, 0, 150, 147}, {50.1f, 50, 200, 199}, {1e30f, 0, 150, 0}};
  for (const CapCase& c : caps) {
    SCOPED_TRACE(c.x);
    auto wall = Make(121);
    wall->m_ownerOffset.x = c.x;
    wall->m_rings[0].active = 1;
    wall->m_rings[0].frame = c.frame;
    wall->m_rings[0].alpha = c.alpha;
    wall->OnProcess();
    EXPECT_EQ(wall->m_rings[0].alpha, c.capped);
  }
  // 129's rings with active 2 age but are not drawn.
  auto funnel = Band(129, 0, 0, 0, 0);
  funnel->m_rings[0].heights[0] = 2;
  funnel->OnProcess();
  EXPECT_NEAR(funnel->m_rings[0].height, 2 + 0.1f * Sin(1), 1e-6);
  EXPECT_EQ(Triangles(*funnel), 20);
  funnel->m_rings[0].active = 2;
  funnel->OnProcess();
  EXPECT_EQ(funnel->m_rings[0].frame, 2);
  EXPECT_EQ(Triangles(*funnel), 0);
}

}  // namespace
