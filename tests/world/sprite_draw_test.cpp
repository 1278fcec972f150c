// What a render object hands the renderer, read back from the recording
// device: quads per layer, texture coordinates, mirroring, layer depth order,
// colour and alpha, blend kinds, scale, true-colour frames, the shadow.

#include <gtest/gtest.h>

#include "3dlib/overlays.h"
#include "3dlib/sprite_texture_host.h"
#include "3dlib/texture.h"
#include "platform/gfx_texture.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"
#include "world/render_object.h"
#include "world_fixture.h"

namespace {

class SpriteDraw : public DrawFixture {
 protected:
  // An object at the origin drawing "d.act" / "d.spr": one 4 x 6 palette
  // frame; the act's one motion has the given layers.
  CRenderObject* Object(const std::vector<tools::ActLayer>& layers, tools::SprFile spr = MakeSpr(4, 6),
                        const std::string& name = "d") {
    tools::ActFile act = MakeAct(1, 1, 4.0f);
    act.actions[0][0].layers = layers;
    WriteAct(name + ".act", act);
    WriteSpr(name + ".spr", spr);
    auto* o = Add(new CRenderObject);
    EXPECT_NE(o->SetAct((name + ".act").c_str()), nullptr);
    EXPECT_NE(o->SetSpr((name + ".spr").c_str()), nullptr);
    return o;
  }
  static tools::ActLayer Layer(int sprIndex = 0, int x = -2, int y = -4) {
    tools::ActLayer layer;
    layer.x = x;
    layer.y = y;
    layer.sprIndex = sprIndex;
    return layer;
  }
  // Every vertex drawn, in draw order.
  std::vector<D3DTLVERTEX> Vertices(const std::vector<Drawn>& draws) {
    std::vector<D3DTLVERTEX> all;
    for (const Drawn& d : draws) all.insert(all.end(), d.vertices.begin(), d.vertices.end());
    return all;
  }
  float Reference() const { return g_screenSpriteScale; }
};

TEST_F(SpriteDraw, ALayerBecomesOneQuadAtItsScaledOffsetWithItsAtlasCell) {
  CRenderObject* o = Object({Layer()});
  o->Render(m_matrix);
  const auto draws = Flush();
  ASSERT_EQ(draws.size(), 1u);
  const auto& v = draws[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  const float s = Scale(), cx = kWidth / 2.0f, cy = kHeight / 2.0f;
  EXPECT_NEAR(v[0].sx, -2 * s + cx + 0.5f, 1e-3);
  EXPECT_NEAR(v[0].sy, -4 * s + cy + 0.5f, 1e-3);
  EXPECT_NEAR(v[3].sx, 2 * s + cx + 1 + 0.5f, 1e-3);
  EXPECT_NEAR(v[3].sy, 2 * s + cy + 1 + 0.5f, 1e-3);
  EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
  // The atlas cell of the frame with the sprite's palette.
  float uv[4];
  const SprImg* image = o->GetSpr()->GetSprite(0, 0);
  ASSERT_NE(m_renderer->FindSpriteTexture(image, o->GetSpr()->GetPalette(), uv), nullptr);
  EXPECT_FLOAT_EQ(v[0].tu, uv[0]);
  EXPECT_FLOAT_EQ(v[3].tu, uv[2]);
  EXPECT_FLOAT_EQ(v[3].tv, uv[3]);
  // Leaning towards the camera: the top edge is nearer than the bottom one,
  // both a little in front of the anchor's own depth.
  EXPECT_GT(v[0].rhw, v[2].rhw);
  EXPECT_GT(v[2].rhw, 1.0f / kDepth);
  EXPECT_FLOAT_EQ(v[0].sz, RhwToDepth(v[0].rhw));
  // The default kind: blended with source alpha over inverse source alpha.
  EXPECT_EQ(draws[0].srcBlend, plat::d3d::kBlendSrcAlpha);
  EXPECT_EQ(draws[0].destBlend, plat::d3d::kBlendInvSrcAlpha);
  EXPECT_NEAR(o->m_perspScale, s / Reference(), 1e-5);
  EXPECT_EQ(o->m_rendered, 1);
}

TEST_F(SpriteDraw, AMirroredLayerSwapsItsLeftAndRightEdges) {
  tools::ActLayer mirrored = Layer();
  mirrored.flags = 1;
  Object({mirrored})->Render(m_matrix);
  const auto v = Vertices(Flush());
  ASSERT_EQ(v.size(), 4u);
  const float s = Scale(), cx = kWidth / 2.0f;
  EXPECT_NEAR(v[0].sx, 2 * s + cx + 1 + 0.5f, 1e-3);  // the first vertex stands right
  EXPECT_NEAR(v[1].sx, -2 * s + cx + 0.5f, 1e-3);
  EXPECT_LT(v[0].tu, v[1].tu);  // with the image's left edge
}

TEST_F(SpriteDraw, LaterLayersLieOneDepthStepNearerAndDrawAfter) {
  tools::SprFile spr = MakeSpr(4, 6);
  spr.paletteFrames.push_back({8, 2, std::vector<uint8_t>(16, 1)});
  tools::ActLayer back = Layer(0), front = Layer(1, -4, -1);
  back.rgba[0] = 10;
  front.rgba[0] = 20;
  Object({back, front}, spr)->Render(m_matrix);
  const auto v = Vertices(Flush());
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ((v[0].color >> 16) & 0xFF, 10u);  // the first layer is drawn first
  EXPECT_EQ((v[4].color >> 16) & 0xFF, 20u);
  // The same screen row gets values one step apart.
  const float s = Scale();
  const float row = 240 - 4 * s;  // the back layer's top edge
  const auto depthAt = [&](float edgeY, int layer) {
    return 1.0f / ((edgeY - 240) * 0.16f + kDepth) + (layer + 3) * CRenderObject::kDepthStep +
           s / Reference() * 0.000036f;
  };
  EXPECT_NEAR(v[0].rhw, depthAt(row, 0), 1e-7);
  EXPECT_NEAR(v[4].rhw, depthAt(240 - s, 1), 1e-7);
}

TEST_F(SpriteDraw, ColourMultipliesLayerAndObjectAndAlphaPicksTheBlendKind) {
  tools::ActLayer layer = Layer();
  layer.rgba[0] = 200;
  layer.rgba[3] = 128;
  CRenderObject* o = Object({layer});
  o->m_argb = 0x80FF8000u;
  o->Render(m_matrix);
  auto draws = Flush();
  ASSERT_EQ(draws.size(), 1u);
  // alpha 128 * 128 / 255, red 255 * 200 / 255, green 128 * 255 / 255, blue 0.
  EXPECT_EQ(draws[0].vertices[0].color, 0x40C88000u);
  EXPECT_EQ(draws[0].srcBlend, plat::d3d::kBlendSrcAlpha);
  EXPECT_EQ(draws[0].destBlend, plat::d3d::kBlendInvSrcAlpha);
  // The additive bit draws onto the destination.
  o->m_fxBits = kFxAdditive;
  o->Render(m_matrix);
  draws = Flush();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].destBlend, plat::d3d::kBlendOne);
  // A fixed colour replaces the computed one, unless it is the "none" word.
  o->m_fxBits = 0;
  o->m_useFixedColor = true;
  o->m_fixedColor = 0xFF123456u;
  o->Render(m_matrix);
  EXPECT_EQ(Vertices(Flush())[0].color, 0xFF123456u);
  o->m_fixedColor = CRenderObject::kNoFixedColor;
  o->Render(m_matrix);
  EXPECT_EQ(Vertices(Flush())[0].color, 0x40C88000u);
}

TEST_F(SpriteDraw, ScaleAndHorizontalOffsetWidenAndShiftTheQuad) {
  tools::ActLayer zoomed = Layer();
  zoomed.scaleX = 2.0f;
  CRenderObject* o = Object({zoomed});
  o->m_scale = 1.5f;
  o->m_xOffset = 10;
  o->Render(m_matrix);
  const auto v = Vertices(Flush());
  ASSERT_EQ(v.size(), 4u);
  const float s = Scale(), persp = s / Reference();
  const float shift = m_renderer->GetScaleX() * 10 * 1.5f * persp;
  const float hf = 2.0f * s * 1.5f, vf = s * 1.5f;
  const int x = o->GetAct()->GetMotion(0, 0)->GetClip(0)->x;  // the loader moves scaled layers
  EXPECT_NEAR(v[0].sx, static_cast<float>(x) * hf + kWidth / 2.0f + shift + 0.5f, 1e-3);
  EXPECT_NEAR(v[1].sx - v[0].sx, 4 * hf + 1, 1e-3);
  EXPECT_NEAR(v[2].sy - v[0].sy, 6 * vf + 1, 1e-3);
}

TEST_F(SpriteDraw, LayersWithoutAnImageOrOffTheScreenDrawNothing) {
  // No image, an index past the sprite's frames, a true-colour index on a
  // sprite without true-colour frames.
  tools::ActLayer outside = Layer(7), trueColour = Layer(0);
  trueColour.kind = 1;
  CRenderObject* o = Object({Layer(-1), outside, trueColour});
  o->m_isPickable = true;
  o->Render(m_matrix);
  EXPECT_TRUE(Flush().empty());
  EXPECT_EQ(o->m_screenX, kWidth / 2);  // still placed
  // An action and a motion the act does not have draw nothing either.
  CRenderObject* lacking = Object({Layer()}, MakeSpr(4, 6), "v");
  lacking->m_baseAction = 500;
  lacking->ProcessMotion();
  EXPECT_EQ(lacking->m_curAction, 500);
  lacking->m_curMotion = 99;
  lacking->Render(m_matrix);
  EXPECT_TRUE(Flush().empty());
  lacking->m_isVisible = false;
  CRenderObject* far = Object({Layer()}, MakeSpr(4, 6), "v");
  far->m_pos = {5000, 0, 0};  // far off to the right
  far->Render(m_matrix);
  EXPECT_TRUE(Flush().empty());
  CRenderObject* behind = Object({Layer()}, MakeSpr(4, 6), "v");
  behind->m_pos = {0, 0, -1000};  // behind the camera
  behind->Render(m_matrix);
  EXPECT_TRUE(Flush().empty());
}

TEST_F(SpriteDraw, TrueColourFramesDrawFromTheirOwnTexture) {
  Install3dTextureHost();
  tools::SprFile spr;
  spr.trueColourFrames.push_back({3, 2, std::vector<uint32_t>(6, 0x80FF0000u)});
  tools::ActLayer layer = Layer();
  layer.kind = 1;
  CRenderObject* o = Object({layer}, spr);
  const SprImg* image = o->GetSpr()->GetSprite(1, 0);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->tex, nullptr);
  EXPECT_EQ(image->tex->GetKind(), 4);
  o->Render(m_matrix);
  const auto draws = Flush();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].texture, image->tex->GetGfxTexture());
  const auto& v = draws[0].vertices;
  EXPECT_FLOAT_EQ(v[3].tu, 3.0f / static_cast<float>(image->tex->GetWidth()));
  EXPECT_FLOAT_EQ(v[3].tv, 2.0f / static_cast<float>(image->tex->GetHeight()));
  // The texture holds the frame's pixels.
  const uint8_t* texels = image->tex->GetGfxTexture()->LockRead(0);
  ASSERT_NE(texels, nullptr);
  uint32_t first = 0;
  std::memcpy(&first, texels, 4);
  image->tex->GetGfxTexture()->UnlockRead();
  EXPECT_EQ(first, 0x80FF0000u);
  SetTextureHost(nullptr);
}

TEST_F(SpriteDraw, TheShadowGoesUnderTheBodyOnTheGround) {
  WriteSpr("shadow.spr", MakeSpr(8, 4));
  WriteAct("shadow.act", MakeAct(1, 1, 4.0f));
  CRenderObject* o = Object({Layer()});
  o->m_hasShadow = true;
  o->m_pos.y = -30;  // in the air: the shadow stays on the ground (height 0)
  o->Render(m_matrix);
  auto v = Vertices(Flush());
  ASSERT_EQ(v.size(), 8u);
  // The shadow (8 wide) is drawn first, its anchor on the ground below the body.
  EXPECT_NEAR(v[1].sx - v[0].sx, 8 * Scale(), 1e-3);
  EXPECT_GT(v[0].sy, v[4].sy);
  o->m_shadowScale = 0;
  o->Render(m_matrix);
  EXPECT_EQ(Vertices(Flush()).size(), 4u);
  o->m_hasShadow = false;
  o->m_shadowScale = 1;
  o->m_isVisible = false;
  o->Render(m_matrix);
  EXPECT_TRUE(Flush().empty());
}

TEST_F(SpriteDraw, TheUpsideDownScreenModeTurnsTheQuadAboutTheAnchor) {
  CRenderObject* o = Object({Layer()});
  g_screenEffectCount = 1;
  g_screenEffectMode = 2;
  o->Render(m_matrix);
  g_screenEffectCount = 0;
  g_screenEffectMode = 0;
  const auto v = Vertices(Flush());
  ASSERT_EQ(v.size(), 4u);
  const float s = Scale();
  // The image's top-left corner now stands at the bottom right.
  EXPECT_NEAR(v[0].sx, kWidth / 2.0f + 2 * s + 0.5f, 1e-3);
  EXPECT_NEAR(v[0].sy, kHeight / 2.0f + 4 * s + 0.5f, 1e-3);
  EXPECT_EQ(v[0].tu, 0.0f);
}

TEST_F(SpriteDraw, ScreenSpaceObjectsTakeTheirDepthFromTheLayerAlone) {
  CRenderObject* o = Object({Layer(), Layer()});
  o->m_isScreenSpace = true;
  o->m_depthLevel = 2;
  o->Render(m_matrix);
  const auto v = Vertices(Flush());
  ASSERT_EQ(v.size(), 8u);
  const float k = CRenderObject::kDepthStep;
  EXPECT_FLOAT_EQ(v[0].rhw, 0 * k + 0.1f - k * 20 + 2 * k);
  EXPECT_FLOAT_EQ(v[2].rhw, v[0].rhw);
  EXPECT_FLOAT_EQ(v[4].rhw, 1 * k + 0.1f - k * 20 + 2 * k);
}

TEST_F(SpriteDraw, EffectBitsAddTheirCopies) {
  CRenderObject* o = Object({Layer()});
  struct Case {
    uint32_t bits;
    size_t quads;
  } const cases[] = {
      {kFxPulse, 2},        // one widened additive copy
      {kFxSpread, 11},      // ten spreading copies
      {kFxGreenGlow, 3},    // two green copies
      {kFxAfterImages, 5},  // four after-images
      {kFxRings, 5},        // four rings
      {kFxWhiteFlash, 2},   // frame 0: one flash pass
      {kFxBlueFlash, 3},    // step 0: drawn twice
  };
  for (const Case& c : cases) {
    o->m_fxBits = c.bits;
    o->Render(m_matrix);
    EXPECT_EQ(Vertices(Flush()).size(), 4 * c.quads) << std::hex << c.bits;
  }
  o->m_fxBits = kFxBlueBody;
  o->Render(m_matrix);
  const auto v = Vertices(Flush());
  ASSERT_EQ(v.size(), 12u);
  bool blueBody = false;
  for (const auto& vertex : v) blueBody |= vertex.color == 0x643737FFu;
  EXPECT_TRUE(blueBody);
}

}  // namespace
