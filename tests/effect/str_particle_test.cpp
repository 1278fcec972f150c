// The .str particle: key stepping (set and morph keys, texture index moves,
// the end of the animation and its loop) and the layer quads it queues.

#include <cmath>

#include "3dlib/overlays.h"
#include "effect_fixture.h"
#include "resource/str_res.h"

namespace {

using efftest::EffectFixture;
using efftest::Key;
using efftest::Layer;

class StrParticle : public EffectFixture {
 protected:
  CEZ2STRParticle* Load(const std::vector<tools::StrLayerSpec>& layers) {
    WriteStr("t.str", layers);
    m_p = AcquireEZ2STRParticle(0, 0, 0, 5);
    EXPECT_TRUE(m_p->Load("t.str"));
    return m_p;
  }
  void TearDown() override {
    g_screenEffectCount = 0;
    g_screenEffectMode = 0;
    ReleaseParticle(m_p);
    EffectFixture::TearDown();
  }
  const StrLayerState& State(int layer) const { return m_p->m_keys.m_layerState[static_cast<size_t>(layer)]; }
  // Frames advanced until the animation ends (at most limit).
  int FramesPlayed(int limit = 100) {
    int n = 0;
    while (n < limit && m_p->Advance(0, 0, 0)) ++n;
    return n;
  }
  CEZ2STRParticle* m_p = nullptr;
};

TEST_F(StrParticle, EndsWhenEveryLayerHasRunOutOfKeys) {
  Load({Layer({Key(0), Key(3)}), Layer({Key(0), Key(5)})});
  EXPECT_EQ(FramesPlayed(), 6);
  EXPECT_FLOAT_EQ(m_p->m_lifetime, -1.0f);
  EXPECT_FALSE(m_p->Advance(0, 0, 0));
}

TEST_F(StrParticle, AnEmptyFirstLayerDoesNotHoldTheEnd) {
  Load({Layer({}), Layer({Key(0), Key(2)})});
  EXPECT_EQ(m_p->m_keys.m_layersToFinish, 1);
  EXPECT_EQ(FramesPlayed(), 3);
}

TEST_F(StrParticle, ALoopingAnimationStartsOver) {
  Load(efftest::ShortAnimation(2));
  m_p->m_loop = true;
  EXPECT_EQ(FramesPlayed(10), 10);
  EXPECT_EQ(m_p->m_keys.m_frame, 10 % 3);
  EXPECT_FLOAT_EQ(m_p->m_lifetime, 0);
}

TEST_F(StrParticle, ASetKeyFollowedByAKeyOfItsFrameGivesWayTheNextFrame) {
  StrKeyFrame second = Key(0);
  second.x = 330;
  Load({Layer({Key(0), Key(10)}), Layer({Key(0), second, Key(10)})});
  m_p->Advance(0, 0, 0);
  EXPECT_FLOAT_EQ(State(1).x, 320);
  m_p->Advance(0, 0, 0);
  EXPECT_FLOAT_EQ(State(1).x, 330);
}

TEST_F(StrParticle, MorphKeysAddEveryFrameButNotBlendsOrPreset) {
  StrKeyFrame morph = Key(1, 1);
  morph.x = 2;
  morph.color[3] = -10;
  morph.rz = 4;
  morph.srcAlpha = 9;
  morph.mtPreset = 7;
  Load({Layer({Key(0), Key(10)}), Layer({Key(0), morph, Key(10)})});
  for (int i = 0; i < 4; ++i) m_p->Advance(0, 0, 0);
  EXPECT_FLOAT_EQ(State(1).x, 326);  // frames 1, 2, 3
  EXPECT_FLOAT_EQ(State(1).color[3], 225);
  EXPECT_FLOAT_EQ(State(1).rz, 12);
  EXPECT_EQ(State(1).srcAlpha, 5);
  EXPECT_EQ(State(1).mtPreset, 0);
}

TEST_F(StrParticle, TextureIndexMovesByAnimationType) {
  struct Case {
    int aniType;
    float aniFrame, delta;
    int textures;
    std::vector<float> expected;  // after frames 1, 2, ...
  };
  const Case cases[] = {
      {1, 0.5f, 0, 3, {0.5f, 1.0f, 1.5f}},     // adds the key's index
      {2, 0, 1.5f, 3, {1.5f, 2.0f, 2.0f}},     // stops at the last texture
      {3, 0, 1.0f, 3, {1, 2, 0, 1}},           // wraps
      {4, 0, 1.0f, 3, {2, 1, 0, 2}},           // backwards, wrapping
      {5, 0, 1.0f, 3, {1, 2, 0, 1, 1, 2}},     // back and forth, counted on from the layer's index
      {5, 2.0f, 1.0f, 3, {1, 2, 0, 1, 1, 2}},  // the key's own index plays no part
      {5, 0, 1.0f, 1, {0, 0, 0}},              // one texture: nothing to swing between
      {5, 0, 1.0f, 0, {0, 0}},                 // none
      {9, 0, 1.0f, 3, {0, 0}},                 // unknown: unchanged
  };
  for (const Case& c : cases) {
    StrKeyFrame morph = Key(1, 1);
    morph.aniType = c.aniType;
    morph.aniFrame = c.aniFrame;
    morph.aniDelta = c.delta;
    WriteStr("t.str", {Layer({Key(0), Key(30)}), Layer({Key(0), morph, Key(30)}, c.textures)});
    ReleaseParticle(m_p);
    CResMgr::GetInstance()->UnloadAll();
    m_p = AcquireEZ2STRParticle(0, 0, 0, 5);
    ASSERT_TRUE(m_p->Load("t.str"));
    m_p->Advance(0, 0, 0);  // frame 0: the set key
    std::vector<float> seen;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      m_p->Advance(0, 0, 0);
      seen.push_back(State(1).aniFrame);
    }
    EXPECT_EQ(seen, c.expected) << "type " << c.aniType << ", " << c.textures << " textures";
  }
}

TEST_F(StrParticle, LayerQuadsAroundTheAnchorWithoutTheFirstLayer) {
  StrKeyFrame key = Key(0);
  key.color[0] = 300;  // only the low byte of a channel counts
  key.color[3] = 128;
  key.u = 0.25f;
  key.us = 0.5f;
  Load({Layer({Key(0), Key(10)}), Layer({key, Key(10)})});
  ASSERT_TRUE(m_p->Advance(0, -80, 0));
  EXPECT_NEAR(m_p->m_anchor.x, 320, 1e-3);
  EXPECT_NEAR(m_p->m_anchor.y, 160, 1e-3);
  m_p->Render(m_view.GetViewMatrix());
  const auto drawn = Flush();
  ASSERT_EQ(drawn.size(), 1u);  // layer 0 is never drawn
  ASSERT_EQ(drawn[0].vertices.size(), 4u);
  const float scale = m_renderer->GetSpriteScale(1.0f / kDepth);
  // Corners right of the left ones and below the top ones: vertices 3, 0, 2, 1 of the key.
  const float x[4] = {-5, -5, 5, 5}, y[4] = {5, -5, 5, -5};
  const float u[4] = {0.25f, 0.25f, 0.75f, 0.75f}, v[4] = {1, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    const D3DTLVERTEX& vert = drawn[0].vertices[static_cast<size_t>(i)];
    EXPECT_NEAR(vert.sx, 320 + x[i] * scale, 1e-3) << i;
    EXPECT_NEAR(vert.sy, 160 + y[i] * scale, 1e-3) << i;
    EXPECT_FLOAT_EQ(vert.sz, 3.1021220e-5f) << i;
    EXPECT_NEAR(vert.rhw, 1.0f / kDepth, 1e-7) << i;
    EXPECT_EQ(vert.color, 0x802CFFFFu) << i;
    EXPECT_EQ(vert.specular, 0xFFFFFFFFu) << i;
    EXPECT_FLOAT_EQ(vert.tu, u[i]) << i;
    EXPECT_FLOAT_EQ(vert.tv, v[i]) << i;
  }
  EXPECT_EQ(drawn[0].srcBlend, 5u);
  EXPECT_EQ(drawn[0].destBlend, 2u);
}

TEST_F(StrParticle, TheScreenDistortionMirrorsTheLayersAboutThePosition) {
  Load({Layer({Key(0), Key(10)}), Layer({Key(0), Key(10)})});
  g_screenEffectCount = 1;
  g_screenEffectMode = 2;
  m_p->Advance(0, 0, 0);
  m_p->Render(m_view.GetViewMatrix());
  const auto drawn = Flush();
  ASSERT_EQ(drawn.size(), 1u);
  const float scale = m_renderer->GetSpriteScale(1.0f / kDepth);
  EXPECT_NEAR(drawn[0].vertices[0].sy, 240 - 5 * scale, 1e-3);
}

TEST_F(StrParticle, ARotatedLayerTurnsAboutItsCentre) {
  StrKeyFrame key = Key(0);
  key.rz = 256;  // a quarter turn
  Load({Layer({Key(0), Key(10)}), Layer({key, Key(10)})});
  m_p->Advance(0, 0, 0);
  m_p->Render(m_view.GetViewMatrix());
  const auto drawn = Flush();
  ASSERT_EQ(drawn.size(), 1u);
  const float scale = m_renderer->GetSpriteScale(1.0f / kDepth);
  // Vertex 0 is the corner (-5, 5): turned by 90 degrees it lies at (-5, -5).
  EXPECT_NEAR(drawn[0].vertices[0].sx, 320 - 5 * scale, 1e-2);
  EXPECT_NEAR(drawn[0].vertices[0].sy, 240 - 5 * scale, 1e-2);
}

TEST_F(StrParticle, AMissingFileIsAskedForAndReportedOnce) {
  m_p = AcquireEZ2STRParticle(0, 0, 0, 5);
  EXPECT_FALSE(m_p->Load("gone.str"));
  EXPECT_FALSE(m_p->Load("gone.str"));
  EXPECT_EQ(BoxesContaining("gone.str"), 1);
  EXPECT_EQ(m_p->m_strName, "gone.str");
  EXPECT_FALSE(m_p->Advance(0, 0, 0));
  EXPECT_FLOAT_EQ(m_p->m_lifetime, 0);  // the particle itself just has nothing to play
  m_p->Render(m_view.GetViewMatrix());
  EXPECT_EQ(DrawnVertices(), 0u);
}

TEST_F(StrParticle, TheFolderOfTheNameIsTheTextureFolder) {
  WriteStr("sub/t.str", efftest::ShortAnimation(3));
  m_p = AcquireEZ2STRParticle(0, 0, 0, 5);
  ASSERT_TRUE(m_p->Load("sub\\t.str"));
  EXPECT_EQ(m_p->m_texFolder, "sub\\");
  EXPECT_FALSE(m_p->Load("plain.str"));
  EXPECT_EQ(m_p->m_texFolder, "");
}

}  // namespace
