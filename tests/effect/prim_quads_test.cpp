// The quad writers and the two composite drawings: the triangle records a
// primitive fills (a few vertices per routine), the blend factors and the
// textures that reach the recording device, the per-frame quad cap and the
// owner effect's overrides.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prim_fixture.h"

namespace {

namespace d3d = plat::d3d;

struct Vertex {
  float x, y, z, rhw;
  uint32_t colour;
  float u, v;
};

void ExpectVertex(const D3DTLVERTEX& got, const Vertex& want) {
  EXPECT_NEAR(got.sx, want.x, 1e-3);
  EXPECT_NEAR(got.sy, want.y, 1e-3);
  EXPECT_NEAR(got.sz, want.z, 1e-5);
  EXPECT_NEAR(got.rhw, want.rhw, 1e-6);
  EXPECT_EQ(got.color, want.colour);
  EXPECT_EQ(got.specular, 0xFF000000u);
  EXPECT_NEAR(got.tu, want.u, 1e-6);
  EXPECT_NEAR(got.tv, want.v, 1e-6);
}

class PrimQuads : public PrimFixture {
 protected:
  void SetUp() override {
    PrimFixture::SetUp();
    m_prim = Make(35);
    m_prim->m_pos = C3dVector(40, 0, 20);  // depth 40: 40 units are one pixel
    m_prim->m_textures = {Texture("a.tga"), Texture("b.tga")};
  }
  // The square of side 40 around the primitive.
  void Quad(int* count, int alpha, int16_t blend, int8_t texture, uint8_t depthMode) {
    m_prim->AddQuad(count, alpha, C3dVector(-20, -20, 0), C3dVector(20, -20, 0), C3dVector(20, 20, 0),
                    C3dVector(-20, 20, 0), m_matrix, blend, texture, 0, 10, 20, 30, 0.9f, 0.1f, 0.2f, 0.8f, depthMode);
  }

  std::unique_ptr<CEffectPrim> m_prim;
};

TEST_F(PrimQuads, QuadCornersProjectedInOrderWithTheirTextureCoordinates) {
  int count = 0;
  Quad(&count, 0x1C0, CEffectPrim::kBlendAdditive, 1, 0);  // only the alpha's low byte counts
  EXPECT_EQ(count, 2);
  const uint32_t c = 0xC00A141E;
  const float z = 0.7550335f, rhw = 0.025f;
  const RPTriangle* t = m_prim->m_triangles;
  ExpectVertex(t[0].verts[0], {320.5f, 239.5f, z, rhw, c, 0.2f, 0.1f});
  ExpectVertex(t[0].verts[1], {321.5f, 239.5f, z, rhw, c, 0.8f, 0.1f});
  ExpectVertex(t[0].verts[2], {321.5f, 240.5f, z, rhw, c, 0.8f, 0.9f});
  ExpectVertex(t[1].verts[0], {320.5f, 240.5f, z, rhw, c, 0.2f, 0.9f});
  ExpectVertex(t[1].verts[1], {321.5f, 240.5f, z, rhw, c, 0.8f, 0.9f});
  ExpectVertex(t[1].verts[2], {320.5f, 239.5f, z, rhw, c, 0.2f, 0.1f});
  EXPECT_EQ(t[0].texture, m_prim->m_textures[1]);
  EXPECT_EQ(t[1].texture, m_prim->m_textures[1]);
  // Absolute corners are not moved to the primitive.
  m_prim->AddQuad(&count, 255, C3dVector(20, 20, 20), C3dVector(60, 20, 20), C3dVector(60, 60, 20),
                  C3dVector(20, 60, 20), m_matrix, 0, 0, 1, 255, 255, 255, 1, 0, 0, 1, 0);
  ExpectVertex(t[2].verts[0], {320.5f, 240.5f, z, rhw, 0xFFFFFFFF, 0, 0});
}

TEST_F(PrimQuads, DepthModes) {
  struct Case {
    uint8_t mode;
    Vertex first[3];   // the first triangle: c1, c2, c3
    float secondX[3];  // the second triangle's x: c4, c3, c1
  };
  const uint32_t c = 0x800A141E;
  const Case cases[] = {
      {1,
       {{320.5f, 239.5f, 1e-9f, 1, c, 0.2f, 0.1f},
        {321.5f, 239.5f, 1e-9f, 1, c, 0.8f, 0.1f},
        {321.5f, 240.5f, 1e-9f, 1, c, 0.8f, 0.9f}},
       {320.5f, 321.5f, 320.5f}},
      {2,
       {{320.5f, 239.5f, 0.7545805f, 0.025045f, c, 0.2f, 0.1f},
        {321.5f, 239.5f, 0.7545805f, 0.025045f, c, 0.8f, 0.1f},
        {321.5f, 240.5f, 0.7545805f, 0.025045f, c, 0.8f, 0.9f}},
       {320.5f, 321.5f, 320.5f}},
      // Centred on the primitive's projection (x 321), 30 pixels higher,
      // in front of everything.
      {3,
       {{321.5f, 209.5f, 1e-9f, 1, c, 0.2f, 0.1f},
        {320.5f, 209.5f, 1e-9f, 1, c, 0.8f, 0.1f},
        {320.5f, 210.5f, 1e-9f, 1, c, 0.8f, 0.9f}},
       {321.5f, 320.5f, 321.5f}},
      {7,
       {{320.5f, 239.5f, 0.7550335f, 0.025f, c, 0.2f, 0.1f},
        {321.5f, 239.5f, 0.7550335f, 0.025f, c, 0.8f, 0.1f},
        {321.5f, 240.5f, 0.7550335f, 0.025f, c, 0.8f, 0.9f}},
       {320.5f, 321.5f, 320.5f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.mode));
    int count = 0;
    Quad(&count, 128, 0, 0, k.mode);
    for (int i = 0; i < 3; ++i) ExpectVertex(m_prim->m_triangles[0].verts[i], k.first[i]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(m_prim->m_triangles[1].verts[i].sx, k.secondX[i], 1e-3);
    m_renderer->ClearRenderLists();
  }
  // The overhead lift scales with the screen height, in whole pixels, and
  // with the object's zoom.
  struct Lift {
    int screenHeight;
    float scale, lift;
  };
  for (const Lift& k : {Lift{480, 2, -60}, Lift{600, 1, -37}, Lift{600, 2, -74}, Lift{1080, 1, -67}}) {
    SCOPED_TRACE(k.screenHeight);
    m_renderer->SetViewport(kWidth, k.screenHeight);
    m_prim->m_scale = k.scale;
    int count = 0;
    Quad(&count, 128, 0, 0, 0);
    const float level = m_prim->m_triangles[0].verts[0].sy;
    m_renderer->ClearRenderLists();
    count = 0;
    Quad(&count, 128, 0, 0, 3);
    EXPECT_NEAR(m_prim->m_triangles[0].verts[0].sy - level, k.lift, 1e-3);
    m_renderer->ClearRenderLists();
  }
  m_renderer->SetViewport(kWidth, kHeight);
}

TEST_F(PrimQuads, BlendSelectorsAndOwnerOverrides) {
  struct Case {
    int16_t blend;
    PrimColorOverride override;
    uint32_t src, dest, colour;
  };
  const Case cases[] = {
      {0, {}, d3d::kBlendSrcAlpha, d3d::kBlendOne, 0x800A141E},
      {10, {}, d3d::kBlendOne, d3d::kBlendZero, 0x800A141E},
      {3, {}, d3d::kBlendSrcAlpha, d3d::kBlendInvSrcAlpha, 0x800A141E},
      {0, {200, -1, 7, 9}, d3d::kBlendSrcAlpha, 9, 0x80C81407},
      // The destination override leaves the opaque blend alone; the colour still changes.
      {10, {-1, 0x1FF, -1, 9}, d3d::kBlendOne, d3d::kBlendZero, 0x800AFF1E},
  };
  m_prim->m_renderFlags = kRpBlended | kRpPreset;  // each triangle with its own factors
  for (const Case& k : cases) {
    SCOPED_TRACE(k.blend);
    m_effect.m_override = k.override;
    int count = 0;
    Quad(&count, 128, k.blend, 0, 0);
    EXPECT_EQ(m_prim->m_triangles[1].srcAlphaMode, k.src);
    EXPECT_EQ(m_prim->m_triangles[1].destAlphaMode, k.dest);
    EXPECT_EQ(m_prim->m_triangles[0].verts[0].color, k.colour);
    // What the device draws: one draw of both triangles with those factors
    // and the quad's texture.
    const auto draws = Flush();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].srcBlend, k.src);
    EXPECT_EQ(draws[0].destBlend, k.dest);
    EXPECT_EQ(draws[0].textures[0], m_prim->m_textures[0]->GetGfxTexture());
    EXPECT_EQ(draws[0].indices.size(), 6u);
  }
  // Without the owner effect no override applies.
  m_prim->m_ownerEffect = nullptr;
  int count = 0;
  Quad(&count, 128, 0, 0, 0);
  EXPECT_EQ(m_prim->m_triangles[0].verts[0].color, 0x800A141Eu);
  EXPECT_EQ(m_prim->m_triangles[0].destAlphaMode, d3d::kBlendOne);
}

TEST_F(PrimQuads, TextureIndexOutsideTheArrayDrawsTheFallback) {
  CTexture* fallback = CTexMgr::Instance()->GetFallbackTexture();
  for (int8_t index : {int8_t{2}, int8_t{-1}, int8_t{127}}) {
    int count = 0;
    Quad(&count, 255, 0, index, 0);
    EXPECT_EQ(m_prim->m_triangles[0].texture, fallback) << int{index};
  }
}

TEST_F(PrimQuads, TheTwoHundredFiftySixthQuadOfAFrameIsDropped) {
  int count = 0;
  for (int i = 0; i < 255; ++i) Quad(&count, 255, 0, 0, 0);
  EXPECT_EQ(count, 510);
  const RPTriangle before = m_prim->m_triangles[510];
  Quad(&count, 255, 0, 0, 0);
  m_prim->AddStripQuad(&count, 0, 255, {}, {}, {}, {}, m_matrix, 0);
  m_prim->AddColorStripQuad(&count, 0, 255, {}, {}, {}, {}, m_matrix, 0, 1, 2, 3);
  EXPECT_EQ(count, 510);
  // Untouched: the record past the count keeps every byte.
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  EXPECT_EQ(std::memcmp(&before, &m_prim->m_triangles[510], sizeof(RPTriangle)), 0);
  // An odd count of 509 still takes two records.
  count = 509;
  Quad(&count, 255, 0, 0, 0);
  EXPECT_EQ(count, 511);
  // The 255 quads of the frame all reach the device.
  m_renderer->ClearRenderLists();
  count = 0;
  for (int i = 0; i < 300; ++i) Quad(&count, 255, 0, 0, 0);
  size_t vertices = 0;
  for (const auto& draw : Flush())
    vertices += draw.indices.empty() ? draw.vertices.size() / sizeof(D3DTLVERTEX) : draw.indices.size();
  EXPECT_EQ(vertices, 510u * 3u);
}

TEST_F(PrimQuads, StripWriterColourSchemes) {
  struct Case {
    float scheme;
    uint32_t colour;  // with alpha 0x40
    uint32_t dest;
    float topV;
  };
  const Case cases[] = {
      {0, 0x40FFFFFF, d3d::kBlendInvSrcAlpha, 1},
      {1.7f, 0x40FFAFAF, d3d::kBlendOne, 1},
      {3, 0x50FFFFFF, d3d::kBlendInvSrcAlpha, 1},
      {5, 0x40FFFFFF, d3d::kBlendOne, 1},
      {12, 0x40323232, d3d::kBlendInvSrcAlpha, 1},
      {23, 0x40295EBC, d3d::kBlendInvSrcAlpha, 1},
      {30, 0x40FFFFFF, d3d::kBlendOne, 1},
      {40, 0x404646FF, d3d::kBlendOne, 1},
      {41, 0x401E1EFF, d3d::kBlendOne, 1},
      {99, 0x40FFFFFF, d3d::kBlendOne, 1},
      {100, 0x40FAFAFF, d3d::kBlendInvSrcAlpha, 0.9f},
      {101, 0x40FFFFFF, d3d::kBlendOne, 1},
      {-1, 0x40FFFFFF, d3d::kBlendOne, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scheme);
    m_prim->m_size = k.scheme;
    int count = 0;
    m_prim->AddStripQuad(&count, 0, 0x140, C3dVector(-20, -20, 0), C3dVector(20, -20, 0), C3dVector(20, 20, 0),
                         C3dVector(-20, 20, 0), m_matrix, 1);
    const RPTriangle* t = m_prim->m_triangles;
    EXPECT_EQ(t[0].verts[0].color, k.colour);
    EXPECT_EQ(t[0].srcAlphaMode, d3d::kBlendSrcAlpha);
    EXPECT_EQ(t[1].destAlphaMode, k.dest);
    EXPECT_FLOAT_EQ(t[0].verts[0].tv, k.topV);
    EXPECT_FLOAT_EQ(t[1].verts[2].tv, k.topV);
    EXPECT_FLOAT_EQ(t[0].verts[2].tv, 0);
    EXPECT_EQ(t[0].texture, m_prim->m_textures[1]);
    m_renderer->ClearRenderLists();
  }
  // The owner's overrides win over the scheme.
  m_prim->m_size = 1;
  m_effect.m_override = {1, 2, 3, 6};
  int count = 0;
  m_prim->AddStripQuad(&count, 0, 0x40, {}, {}, {}, {}, m_matrix, 0);
  EXPECT_EQ(m_prim->m_triangles[0].verts[0].color, 0x40010203u);
  EXPECT_EQ(m_prim->m_triangles[0].destAlphaMode, d3d::kBlendInvSrcAlpha);
}

TEST_F(PrimQuads, StripWriterTextureStripsAndCorners) {
  struct Case {
    int strip;
    float uLeft, uRight;
  };
  const Case cases[] = {
      {0, 0, 1 / 21.0f}, {20, 20 / 21.0f, 1}, {100, 0.35f, 0.45f}, {101, 0.45f, 0.55f}, {150, 0.55f, 0.65f}};
  for (const Case& k : cases) {
    int count = 0;
    m_prim->AddStripQuad(&count, k.strip, 255, C3dVector(-20, -20, 0), C3dVector(20, -20, 0), C3dVector(20, 20, 0),
                         C3dVector(-20, 20, 0), m_matrix, 0);
    const RPTriangle* t = m_prim->m_triangles;
    // (c1 uLeft, c2 uRight, c3 uRight), (c4 uLeft, c3 uRight, c1 uLeft); corners from m_pos.
    EXPECT_NEAR(t[0].verts[0].tu, k.uLeft, 1e-6);
    EXPECT_NEAR(t[0].verts[1].tu, k.uRight, 1e-6);
    EXPECT_NEAR(t[0].verts[2].tu, k.uRight, 1e-6);
    EXPECT_NEAR(t[1].verts[0].tu, k.uLeft, 1e-6);
    EXPECT_NEAR(t[1].verts[2].tu, k.uLeft, 1e-6);
    EXPECT_NEAR(t[0].verts[0].sx, 320.5f, 1e-3);
    EXPECT_NEAR(t[1].verts[0].sy, 240.5f, 1e-3);
    EXPECT_NEAR(t[0].verts[0].sz, 0.7550335f, 1e-5);  // no depth adjustment
    m_renderer->ClearRenderLists();
  }
}

TEST_F(PrimQuads, ColourStripWriter) {
  for (uint8_t blend : {uint8_t{0}, uint8_t{1}}) {
    int count = 0;
    m_prim->AddColorStripQuad(&count, 2, 0x7F, C3dVector(-20, -20, 0), C3dVector(20, -20, 0), C3dVector(20, 20, 0),
                              C3dVector(-20, 20, 0), m_matrix, blend, 1, 2, 3);
    const RPTriangle* t = m_prim->m_triangles;
    EXPECT_EQ(t[0].destAlphaMode, blend == 0 ? d3d::kBlendOne : d3d::kBlendInvSrcAlpha);
    EXPECT_EQ(t[0].texture, m_prim->m_textures[0]);
    const float top = 2 / 21.0f, bottom = 3 / 21.0f;
    ExpectVertex(t[0].verts[0], {320.5f, 239.5f, 0.7550335f, 0.025f, 0x7F010203, 1, top});
    ExpectVertex(t[0].verts[1], {321.5f, 239.5f, 0.7550335f, 0.025f, 0x7F010203, 1, bottom});
    ExpectVertex(t[0].verts[2], {321.5f, 240.5f, 0.7550335f, 0.025f, 0x7F010203, 0, bottom});
    ExpectVertex(t[1].verts[0], {320.5f, 240.5f, 0.7550335f, 0.025f, 0x7F010203, 0, top});
    m_renderer->ClearRenderLists();
  }
}

TEST(PrimRotate, PitchThenYaw) {
  InitTrigTables();
  C3dVector a(1, 0, 0), b(0, 0, 1), c(0, 1, 0), d(2, 0, 3);
  RotateQuad(&a, &b, &c, &d, 90, 0);  // about the vertical axis
  EXPECT_NEAR(a.x, 0, 1e-5);
  EXPECT_NEAR(a.z, 1, 1e-5);
  EXPECT_NEAR(b.x, -1, 1e-5);
  EXPECT_NEAR(c.y, 1, 1e-5);
  C3dVector e(0, 0, 1), f(0, 1, 0), g(1, 0, 0), h(0, 0, 0);
  RotateQuad(&e, &f, &g, &h, 0, 90);  // about x: the ground square stands up
  EXPECT_NEAR(e.y, 1, 1e-5);
  EXPECT_NEAR(e.z, 0, 1e-5);
  EXPECT_NEAR(f.z, -1, 1e-5);
  EXPECT_NEAR(g.x, 1, 1e-5);
  C3dVector k(0, 0, 1), l, m, n;
  RotateQuad(&k, &l, &m, &n, 90, 90);  // pitch first, then yaw
  EXPECT_NEAR(k.y, 1, 1e-5);
  EXPECT_NEAR(k.x, 0, 1e-5);
  EXPECT_NEAR(k.z, 0, 1e-5);
  C3dVector o(1, 0, 0), p, q, r;
  RotateQuad(&o, &p, &q, &r, 450, -270);  // angles beyond the tables stay defined
  EXPECT_NEAR(o.z, 1, 1e-5);
}

// --- The flash cluster (primitive 35) ----------------------------------------

class PrimFlash : public PrimFixture {
 protected:
  // A ring with four flashes at the given angles and textures.
  static void Sprites(EffectRing* ring, const float angles[4], const float textures[4]) {
    ring->active = 1;
    ring->radius = 2;
    ring->heights[20] = 3;  // lifted 3 units
    for (int j = 0; j < 4; ++j) {
      ring->heights[1 + 4 * j] = 100.0f + static_cast<float>(j);
      ring->heights[2 + 4 * j] = textures[j];
      ring->heights[3 + 4 * j] = angles[j];
    }
  }
};

// Flashes circle the primitive 4 units out, each square in its own texture;
// every flash is drawn, turned to face its way round: textures 0 and 2
// straight on the camera's side and mirrored beyond it, the others the other
// way round.
TEST_F(PrimFlash, FlashesCircleThePrimitiveEachMirroredOnOneSide) {
  auto prim = Make(35);
  prim->m_textures = {Texture("f0.tga"), Texture("f1.tga"), Texture("f2.tga")};
  prim->m_rings[0].aux = 0;   // billboard yaw
  prim->m_rings[1].aux = 90;  // billboard pitch: the squares stand facing the camera
  const float angles[4] = {0, 180, 90, 300};
  const float textures[4] = {0, 0, 1, 2};
  Sprites(&prim->m_rings[0], angles, textures);
  prim->Render(m_matrix);
  const RPTriangle* t = prim->m_triangles;
  const float q = 1.4142135f, rhw = 0.050045f;
  const uint32_t blue = 0x006464FF;
  // Flash 0, in front: c1 = P + (q, q) lifted 3.
  ExpectVertex(t[0].verts[0], {320.2707f, 239.9207f, RhwToDepth(rhw), rhw, 100u << 24 | blue, 0, 1});
  EXPECT_EQ(t[0].texture, prim->m_textures[0]);
  EXPECT_EQ(t[0].destAlphaMode, d3d::kBlendOne);  // additive
  const auto draws = Flush();
  size_t triangles = 0;
  for (const auto& d : draws) triangles += d.indices.empty() ? 1 : d.indices.size() / 3;
  EXPECT_EQ(triangles, 8u);
  // The flashes' points were written into the ring (4 units out).
  EXPECT_NEAR(prim->m_rings[0].vectors[2].x, 4, 1e-5);
  EXPECT_NEAR(prim->m_rings[0].vectors[0].x, -4, 1e-5);
  EXPECT_NEAR(prim->m_rings[0].vectors[3].z, 4, 1e-5);
  EXPECT_NEAR(prim->m_rings[0].vectors[1].z, -3.4641f, 1e-3);

  // Which way each flash is drawn: its first corner is P + (q, q) straight
  // and P + (-q, q) mirrored (P.x and the depth 20 + P.z from its angle).
  struct Case {
    float angle, texture;
    bool mirrored;
  };
  const Case cases[] = {
      {0, 0, false},  {180, 0, true}, {90, 1, false}, {300, 2, false}, {0, 1, true},   {180, 2, true},  {69, 1, true},
      {70, 1, false}, {271, 1, true}, {270, 0, true}, {-79, 0, false}, {-80, 0, true}, {-271, 1, true}, {-270, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.angle << " " << k.texture);
    m_renderer->ClearRenderLists();
    const float all[4] = {k.angle, k.angle, k.angle, k.angle};
    const float tex[4] = {k.texture, k.texture, k.texture, k.texture};
    Sprites(&prim->m_rings[0], all, tex);
    prim->Render(m_matrix);
    const float x = 4.0f * GetCosDeg(static_cast<int>(k.angle)) + (k.mirrored ? -q : q);
    const float depth = 20.0f + 4.0f * GetSinDeg(static_cast<int>(k.angle));
    EXPECT_NEAR(t[0].verts[0].sx, 320.0f + x / depth, 1e-3);
    EXPECT_EQ(t[0].texture, prim->m_textures[static_cast<size_t>(k.texture)]);
  }
}

TEST_F(PrimFlash, ARedRingColoursTheRingsAfterIt) {
  auto prim = Make(35);
  const float angles[4] = {0, 90, 180, 270};
  const float modes[4] = {0, 0, 0, 0};
  for (int i = 0; i < 3; ++i) Sprites(&prim->m_rings[i], angles, modes);
  prim->m_rings[1].grown[4] = 1;
  prim->m_rings[3].active = 2;  // not drawn
  m_effect.m_override = {-1, -1, 40, -1};
  prim->Render(m_matrix);
  EXPECT_EQ(prim->m_triangles[0].verts[0].color & 0xFFFFFF, 0x646428u);
  EXPECT_EQ(prim->m_triangles[8].verts[0].color & 0xFFFFFF, 0xFF1428u);
  EXPECT_EQ(prim->m_triangles[16].verts[0].color & 0xFFFFFF, 0xFF1428u);
  EXPECT_EQ(prim->m_triangles[24].verts[0].specular, 0xFF000000u);
  EXPECT_EQ(prim->m_triangles[24].verts[0].sx, 0.0f);  // ring 3 drew nothing
  const auto draws = Flush();
  size_t triangles = 0;
  for (const auto& d : draws) triangles += d.indices.empty() ? 1 : d.indices.size() / 3;
  EXPECT_EQ(triangles, 24u);
}

// --- The spiral column --------------------------------------------------------

TEST_F(PrimFlash, SpiralColumnClimbsAHelix) {
  auto prim = Make(136);
  prim->m_textures = {Texture("s0.tga"), Texture("s1.tga")};
  prim->m_rings[0].aux = 0;
  prim->m_rings[1].aux = 90;
  EffectRing& ring = prim->m_rings[0];
  ring.radius = 2;
  ring.heights[8] = 400;  // a pulse outside 0..359 restarts at 0
  ring.frame = 10;
  ring.alpha = 150;
  ring.grown[0] = 1;
  prim->m_pos = C3dVector(500, 500, 500);  // the column is in world coordinates
  int count = 0;
  prim->AddSpiralColumn(m_matrix, &count, 2.0f, 0, 0, 25, 25, 255);
  EXPECT_EQ(count, 72);
  EXPECT_EQ(ring.heights[8], 0.0f);
  const RPTriangle* t = prim->m_triangles;
  // Square k = 0 at helix angle 10, corner 1 at (4, 0, 0) from the centre.
  ExpectVertex(t[0].verts[0], {320.63709f, 240, RhwToDepth(0.0460056f), 0.0460056f, 0x961919FF, 0, 1});
  EXPECT_EQ(t[0].texture, prim->m_textures[1]);
  EXPECT_EQ(t[0].destAlphaMode, d3d::kBlendOne);
  // Square 35: angle 145, 70 units up.
  ExpectVertex(t[70].verts[0], {319.83713f, 237.28005f, RhwToDepth(0.0388564f), 0.0388564f, 0x961919FF, 0, 1});
  // The helix angle stays in 0..359 for any counter.
  for (int frame : {-5, 100000, -100000}) {
    ring.frame = frame;
    count = 0;
    prim->AddSpiralColumn(m_matrix, &count, 2.0f, 0, 3, 25, 25, 255);
    EXPECT_EQ(count, 72);
    EXPECT_TRUE(std::isfinite(t[0].verts[0].sx));
  }
  // More squares than a frame holds: the 256th and later are dropped.
  count = 0;
  for (int i = 0; i < 8; ++i) prim->AddSpiralColumn(m_matrix, &count, 2.0f, 0, 0, 25, 25, 255);
  EXPECT_EQ(count, 510);
  // A ring index outside the four draws nothing.
  count = 0;
  prim->AddSpiralColumn(m_matrix, &count, 2.0f, 4, 0, 25, 25, 255);
  EXPECT_EQ(count, 0);
}

}  // namespace
