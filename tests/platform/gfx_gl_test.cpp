// The OpenGL back end on an EGL surfaceless context (Mesa llvmpipe): small
// targets, exact checks on flat, nearest and exactly blended pixels, +-2 per
// channel where filtering is involved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx_device.h"
#include "platform/gfx_gl_baseline.h"
#include "platform/gfx_record.h"
#include "platform/gfx_texture.h"

namespace {

using namespace plat;

struct Vertex {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
  float u, v;
};
static_assert(sizeof(Vertex) == 32);

class GfxGl : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!Open(32, 16, &error)) GTEST_SKIP() << "no EGL surfaceless OpenGL here: " << error;
  }

  // A device of the given size with the states the tests start from.
  bool Open(uint32_t width, uint32_t height, std::string* error) {
    m_device.reset();
    GfxDeviceConfig config;
    config.width = width;
    config.height = height;
    m_device = CreateGlDevice(config, error);
    if (!m_device) return false;
    IGfxDevice& d = *m_device;
    d.SetRenderState(d3d::kRsCullMode, d3d::kCullNone);
    d.SetRenderState(d3d::kRsZFunc, d3d::kCmpLessEqual);
    d.SetRenderState(d3d::kRsZEnable, 0);
    d.SetTextureStageState(0, d3d::kTssColorOp, d3d::kTopModulate);
    d.SetTextureStageState(0, d3d::kTssColorArg1, d3d::kTaTexture);
    d.SetTextureStageState(0, d3d::kTssColorArg2, d3d::kTaDiffuse);
    d.SetTextureStageState(0, d3d::kTssAlphaOp, d3d::kTopModulate);
    d.SetTextureStageState(0, d3d::kTssAlphaArg1, d3d::kTaTexture);
    d.SetTextureStageState(0, d3d::kTssAlphaArg2, d3d::kTaDiffuse);
    d.SetTextureStageState(0, d3d::kTssMagFilter, d3d::kFilterPoint);
    d.SetTextureStageState(0, d3d::kTssMinFilter, d3d::kFilterPoint);
    d.SetTextureStageState(0, d3d::kTssAddress, d3d::kAddressClamp);
    d.SetTextureStageState(1, d3d::kTssColorOp, d3d::kTopDisable);
    d.SetTextureStageState(1, d3d::kTssAlphaOp, d3d::kTopDisable);
    return true;
  }

  void Quad(float x0, float y0, float x1, float y1, uint32_t color, float u1 = 1, float v1 = 1, float z = 0.5f,
            uint32_t specular = 0xFF000000u) {
    Vertex v[4] = {{x0, y0, z, 1, color, specular, 0, 0},
                   {x1, y0, z, 1, color, specular, u1, 0},
                   {x0, y1, z, 1, color, specular, 0, v1},
                   {x1, y1, z, 1, color, specular, u1, v1}};
    m_device->DrawPrimitive(d3d::kTriangleStrip, d3d::kFvfTLVertex, v, 4);
  }

  uint32_t Pixel(int x, int y) {
    GfxBackBufferLock lock;
    EXPECT_TRUE(m_device->LockBackBuffer(&lock, true));
    uint32_t p = 0;
    std::memcpy(&p, lock.bits + y * lock.pitch + x * 4, 4);
    m_device->UnlockBackBuffer();
    return p;
  }

  static void ExpectNear(uint32_t got, uint32_t want, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int g = (got >> shift) & 0xFF, w = (want >> shift) & 0xFF;
      EXPECT_LE(std::abs(g - w), tolerance) << std::hex << "got " << got << " want " << want;
    }
  }

  std::unique_ptr<IGfxDevice> m_device;
};

TEST_F(GfxGl, ClearFillsColourWithOpaqueAlphaAndIgnoresMasks) {
  m_device->SetRenderState(d3d::kRsZWriteEnable, 0);
  m_device->Clear(d3d::kClearTarget | d3d::kClearZBuffer, 0x00123456, 1.0f, 0);
  EXPECT_EQ(Pixel(0, 0), 0xFF123456u);
  EXPECT_EQ(Pixel(31, 15), 0xFF123456u);
}

TEST_F(GfxGl, FlatQuadCoversExactlyItsPixelsTopDown) {
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  m_device->SetTexture(0, nullptr);  // an unbound stage samples opaque white
  Quad(2, 1, 6, 3, 0xFF00FF00u);
  EXPECT_EQ(Pixel(2, 1), 0xFF00FF00u);
  EXPECT_EQ(Pixel(5, 2), 0xFF00FF00u);
  EXPECT_EQ(Pixel(6, 2), 0xFF000000u);
  EXPECT_EQ(Pixel(2, 3), 0xFF000000u);
  EXPECT_EQ(Pixel(1, 1), 0xFF000000u);
}

TEST_F(GfxGl, NearestTexelsLandOnPixelsWithoutOffset) {
  GfxTexture tex(4, 4, GfxFormat::k8888, 1);
  uint32_t* t = reinterpret_cast<uint32_t*>(tex.Lock(0));
  for (int i = 0; i < 16; ++i) t[i] = 0xFF000000u | (i * 16) << 16 | (255 - i * 16);
  tex.Unlock(0, {0, 0, 4, 4});
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  m_device->SetTexture(0, &tex);
  Quad(0, 0, 4, 4, 0xFFFFFFFFu);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Pixel(i % 4, i / 4), 0xFF000000u | (i * 16) << 16 | (255 - i * 16)) << i;
}

TEST_F(GfxGl, SixteenBitFormatsExpandToFullRange) {
  struct Case {
    GfxFormat format;
    uint16_t texel;
    uint32_t expected;
  } const cases[] = {
      {GfxFormat::k1555, 0xFC00, 0xFFFF0000u},
      {GfxFormat::k1555, 0x83E0, 0xFF00FF00u},
      {GfxFormat::k4444, 0xF00F, 0xFF0000FFu},
      {GfxFormat::k565Keyed, 0x07E0, 0xFF00FF00u},
  };
  for (const Case& c : cases) {
    GfxTexture tex(2, 2, c.format, 1);
    uint16_t* t = reinterpret_cast<uint16_t*>(tex.Lock(0));
    for (int i = 0; i < 4; ++i) t[i] = c.texel;
    tex.Unlock(0, {0, 0, 2, 2});
    m_device->Clear(d3d::kClearTarget, 0, 1, 0);
    m_device->SetTexture(0, &tex);
    Quad(0, 0, 2, 2, 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(1, 1), c.expected) << std::hex << c.texel;
    m_device->SetTexture(0, nullptr);
  }
}

TEST_F(GfxGl, DirtyRectangleIsUploadedLazily) {
  GfxTexture tex(2, 1, GfxFormat::k8888, 1);
  uint32_t* t = reinterpret_cast<uint32_t*>(tex.Lock(0));
  t[0] = t[1] = 0xFF0000FFu;
  tex.Unlock(0, {0, 0, 2, 1});
  m_device->SetTexture(0, &tex);
  Quad(0, 0, 2, 1, 0xFFFFFFFFu);
  t = reinterpret_cast<uint32_t*>(tex.Lock(0));
  t[1] = 0xFFFF0000u;
  tex.Unlock(0, {1, 0, 2, 1});
  Quad(0, 0, 2, 1, 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(Pixel(1, 0), 0xFFFF0000u);
}

// Draws with one state and texture are held and sent as one GL draw; a
// change of state, of the texture's texels, or anything that touches the
// target sends what is held first, so each draw still shows what it was
// given.
TEST_F(GfxGl, HeldDrawsGoAsOneAndKeepTheirOwnTexelsAndOrder) {
  GfxTexture tex(1, 1, GfxFormat::k8888, 1);
  auto fill = [&tex](uint32_t argb) {
    *reinterpret_cast<uint32_t*>(tex.Lock(0)) = argb;
    tex.Unlock(0, {0, 0, 1, 1});
  };
  fill(0xFFFF0000u);
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  m_device->SetTexture(0, &tex);
  uint64_t before = m_device->BackEndDraws();
  for (int x = 0; x < 8; ++x) Quad(static_cast<float>(x), 0, static_cast<float>(x + 1), 1, 0xFFFFFFFFu);
  m_device->Finish();
  EXPECT_EQ(m_device->BackEndDraws() - before, 1u);
  EXPECT_EQ(Pixel(7, 0), 0xFFFF0000u);

  // New texels between two draws: the first keeps the old ones.
  before = m_device->BackEndDraws();
  Quad(0, 1, 1, 2, 0xFFFFFFFFu);
  fill(0xFF00FF00u);
  Quad(1, 1, 2, 2, 0xFFFFFFFFu);
  // A state set to the value it has changes nothing; a real change splits.
  m_device->SetRenderState(d3d::kRsZEnable, 0);
  Quad(2, 1, 3, 2, 0xFFFFFFFFu);
  m_device->SetTexture(0, nullptr);
  Quad(3, 1, 4, 2, 0xFF0000FFu);
  EXPECT_EQ(Pixel(0, 1), 0xFFFF0000u);
  EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(Pixel(2, 1), 0xFF00FF00u);
  EXPECT_EQ(Pixel(3, 1), 0xFF0000FFu);
  EXPECT_EQ(m_device->BackEndDraws() - before, 3u);

  // A clear after held draws clears them; the draw after it stays.
  Quad(0, 2, 1, 3, 0xFFFFFFFFu);
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  Quad(1, 2, 2, 3, 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(0, 2), 0xFF000000u);
  EXPECT_EQ(Pixel(1, 2), 0xFFFFFFFFu);
}

TEST_F(GfxGl, StripsFansAndIndexedListsMergeAndBadIndicesAreDropped) {
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  m_device->SetTexture(0, nullptr);
  const uint64_t before = m_device->BackEndDraws();
  const uint32_t c = 0xFF00FF00u;
  // A fan over pixels 0-1, a strip over 2-3, an indexed list over 4-5 whose
  // second triangle names a vertex the draw does not have.
  Vertex fan[4] = {{0, 0, 0.5f, 1, c, 0, 0, 0},
                   {2, 0, 0.5f, 1, c, 0, 0, 0},
                   {2, 2, 0.5f, 1, c, 0, 0, 0},
                   {0, 2, 0.5f, 1, c, 0, 0, 0}};
  m_device->DrawPrimitive(d3d::kTriangleFan, d3d::kFvfTLVertex, fan, 4);
  Vertex strip[4] = {{2, 0, 0.5f, 1, c, 0, 0, 0},
                     {4, 0, 0.5f, 1, c, 0, 0, 0},
                     {2, 2, 0.5f, 1, c, 0, 0, 0},
                     {4, 2, 0.5f, 1, c, 0, 0, 0}};
  m_device->DrawPrimitive(d3d::kTriangleStrip, d3d::kFvfTLVertex, strip, 4);
  Vertex list[4] = {{4, 0, 0.5f, 1, c, 0, 0, 0},
                    {6, 0, 0.5f, 1, c, 0, 0, 0},
                    {4, 2, 0.5f, 1, c, 0, 0, 0},
                    {6, 2, 0.5f, 1, c, 0, 0, 0}};
  const uint16_t indices[6] = {0, 1, 2, 1, 3, 400};
  m_device->DrawIndexedPrimitive(d3d::kTriangleList, d3d::kFvfTLVertex, list, 4, indices, 6);
  m_device->Finish();
  EXPECT_EQ(m_device->BackEndDraws() - before, 1u);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(Pixel(x, 0), c) << x;
    EXPECT_EQ(Pixel(x, 1), c) << x;
  }
  EXPECT_EQ(Pixel(4, 0), c);
  EXPECT_EQ(Pixel(5, 1), 0xFF000000u);  // the dropped triangle's half
}

// The benchmarks' floor must draw what the device draws: a recorded frame
// (a textured quad, an additive untextured one over it, an alpha-tested one)
// through the plain GL loop gives the device's pixels. The third draw needs a
// program the device has not made yet: the held additive quad must still go
// out with its own.
TEST_F(GfxGl, PlainGlBaselineDrawsARecordedFrameAsTheDeviceDoes) {
  GfxTexture tex(2, 2, GfxFormat::k8888, 1);
  uint32_t* t = reinterpret_cast<uint32_t*>(tex.Lock(0));
  t[0] = 0xFF102030u, t[1] = 0xFF405060u, t[2] = 0x10708090u, t[3] = 0xFFA0B0C0u;
  tex.Unlock(0, {0, 0, 2, 2});
  GfxRecordDevice recorder(32, 16);
  auto frame = [&](IGfxDevice& d) {
    auto quad = [&d](float x0, float y0, float x1, float y1, uint32_t color) {
      Vertex v[4] = {{x0, y0, 0.5f, 1, color, 0, 0, 0},
                     {x1, y0, 0.5f, 1, color, 0, 1, 0},
                     {x0, y1, 0.5f, 1, color, 0, 0, 1},
                     {x1, y1, 0.5f, 1, color, 0, 1, 1}};
      d.DrawPrimitive(d3d::kTriangleStrip, d3d::kFvfTLVertex, v, 4);
    };
    d.SetRenderState(d3d::kRsZEnable, 0);
    d.SetRenderState(d3d::kRsCullMode, d3d::kCullNone);
    d.SetTexture(0, &tex);
    quad(0, 0, 8, 8, 0xFFFFFFFFu);
    d.SetTexture(0, nullptr);
    d.SetRenderState(d3d::kRsAlphaBlendEnable, 1);
    d.SetRenderState(d3d::kRsSrcBlend, d3d::kBlendOne);
    d.SetRenderState(d3d::kRsDestBlend, d3d::kBlendOne);
    quad(4, 4, 12, 12, 0xFF202020u);
    d.SetRenderState(d3d::kRsAlphaBlendEnable, 0);
    d.SetRenderState(d3d::kRsAlphaTestEnable, 1);
    d.SetRenderState(d3d::kRsAlphaFunc, d3d::kCmpGreaterEqual);
    d.SetRenderState(d3d::kRsAlphaRef, 128);
    d.SetTexture(0, &tex);
    quad(16, 0, 24, 8, 0xFFFFFFFFu);  // the texel of alpha 0x10 is tested away
    d.SetRenderState(d3d::kRsAlphaTestEnable, 0);
    d.SetTexture(0, nullptr);
  };
  recorder.SetLogging(true);
  frame(recorder);
  ASSERT_EQ(recorder.Draws().size(), 3u);
  auto screen = [this] {
    GfxBackBufferLock lock;
    EXPECT_TRUE(m_device->LockBackBuffer(&lock, true));
    std::vector<uint32_t> pixels(32 * 16);
    for (int y = 0; y < 16; ++y) std::memcpy(&pixels[y * 32], lock.bits + y * lock.pitch, 32 * 4);
    m_device->UnlockBackBuffer();
    return pixels;
  };
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  frame(*m_device);
  const std::vector<uint32_t> byDevice = screen();
  EXPECT_EQ(byDevice[0], 0xFF102030u);
  EXPECT_EQ(byDevice[6 * 32 + 6], 0xFFC0D0E0u);   // 0xA0B0C0 + 0x202020
  EXPECT_EQ(byDevice[4 * 32 + 16], 0xFF000000u);  // tested away
  EXPECT_EQ(byDevice[10 * 32 + 10], 0xFF202020u);
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  GlBaselineFrame baseline(*m_device, recorder.Draws());
  ASSERT_TRUE(baseline.Ok());
  baseline.Draw();
  const std::vector<uint32_t> byBaseline = screen();
  for (size_t i = 0; i < byDevice.size(); ++i) {
    ASSERT_EQ(byBaseline[i], byDevice[i]) << "pixel " << i % 32 << ", " << i / 32;
  }
}

TEST_F(GfxGl, AlphaBlendAndAdditiveAreExact) {
  m_device->Clear(d3d::kClearTarget, 0x00204060, 1, 0);
  m_device->SetRenderState(d3d::kRsAlphaBlendEnable, 1);
  m_device->SetRenderState(d3d::kRsSrcBlend, d3d::kBlendOne);
  m_device->SetRenderState(d3d::kRsDestBlend, d3d::kBlendOne);
  Quad(0, 0, 2, 2, 0xFF102030u);
  EXPECT_EQ(Pixel(0, 0), 0xFF306090u);
  m_device->SetRenderState(d3d::kRsSrcBlend, d3d::kBlendZero);
  m_device->SetRenderState(d3d::kRsDestBlend, d3d::kBlendSrcColor);
  Quad(0, 0, 2, 2, 0xFF808080u);  // halves: 0x80/255 is not exact, so use ONE/ZERO style checks
  ExpectNear(Pixel(0, 0), 0xFF183048u, 1);
}

TEST_F(GfxGl, DestinationAlphaReadsOneOnTheScreen) {
  m_device->Clear(d3d::kClearTarget, 0x00000000, 1, 0);
  m_device->SetRenderState(d3d::kRsAlphaBlendEnable, 1);
  m_device->SetRenderState(d3d::kRsSrcBlend, d3d::kBlendDestAlpha);
  m_device->SetRenderState(d3d::kRsDestBlend, d3d::kBlendZero);
  Quad(0, 0, 2, 2, 0x00FFFFFFu);  // source alpha 0 must not end up in the buffer
  EXPECT_EQ(Pixel(0, 0), 0xFFFFFFFFu);
  Quad(0, 0, 2, 2, 0x0000FF00u);
  EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);
}

TEST_F(GfxGl, AlphaTestComparesEightBitIntegers) {
  m_device->SetRenderState(d3d::kRsAlphaTestEnable, 1);
  m_device->SetRenderState(d3d::kRsAlphaFunc, d3d::kCmpGreaterEqual);
  m_device->SetRenderState(d3d::kRsAlphaRef, 207);
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  Quad(0, 0, 1, 1, 0xCEFFFFFFu);  // 206: rejected
  Quad(1, 0, 2, 1, 0xCFFFFFFFu);  // 207: kept
  EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(Pixel(1, 0), 0xFFFFFFFFu);
}

TEST_F(GfxGl, DepthTestAndWriteMask) {
  m_device->SetRenderState(d3d::kRsZEnable, 1);
  m_device->SetRenderState(d3d::kRsZWriteEnable, 1);
  m_device->Clear(d3d::kClearTarget | d3d::kClearZBuffer, 0, 1, 0);
  Quad(0, 0, 4, 4, 0xFFFF0000u, 1, 1, 0.25f);
  Quad(0, 0, 4, 4, 0xFF00FF00u, 1, 1, 0.75f);  // behind: hidden
  EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u);
  m_device->SetRenderState(d3d::kRsZEnable, 0);
  Quad(0, 0, 4, 4, 0xFF0000FFu, 1, 1, 0.75f);
  EXPECT_EQ(Pixel(1, 1), 0xFF0000FFu);
}

TEST_F(GfxGl, PerspectiveCorrectAndNonPositiveRhwStaysFinite) {
  // Two vertices at rhw 1 and two at rhw 0.25: at the screen middle the
  // perspective-correct colour weight is 1/(1+4) of the far side, not 1/2.
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  Vertex v[4] = {{0, 0, 0.5f, 1.0f, 0xFF000000u, 0xFF000000u, 0, 0},
                 {32, 0, 0.5f, 0.25f, 0xFFFF0000u, 0xFF000000u, 0, 0},
                 {0, 16, 0.5f, 1.0f, 0xFF000000u, 0xFF000000u, 0, 0},
                 {32, 16, 0.5f, 0.25f, 0xFFFF0000u, 0xFF000000u, 0, 0}};
  m_device->DrawPrimitive(d3d::kTriangleStrip, d3d::kFvfTLVertex, v, 4);
  const int red = (Pixel(16, 8) >> 16) & 0xFF;
  EXPECT_NEAR(red, 255.0 * 0.5 * 0.25 / (0.5 * 0.25 + 0.5 * 1.0) + 2, 6);  // ~0.2 of the way, not 0.5
  for (float rhw : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    m_device->Clear(d3d::kClearTarget, 0, 1, 0);
    Vertex w[3] = {{0, 0, 0.5f, rhw, 0xFFFFFFFFu, 0xFF000000u, 0, 0},
                   {8, 0, 0.5f, rhw, 0xFFFFFFFFu, 0xFF000000u, 0, 0},
                   {0, 8, 0.5f, rhw, 0xFFFFFFFFu, 0xFF000000u, 0, 0}};
    m_device->DrawPrimitive(d3d::kTriangleList, d3d::kFvfTLVertex, w, 3);
    EXPECT_EQ(Pixel(1, 1), 0xFFFFFFFFu) << rhw;
  }
}

TEST_F(GfxGl, VertexFogMixesBySpecularAlpha) {
  m_device->SetRenderState(d3d::kRsFogEnable, 1);
  m_device->SetRenderState(d3d::kRsFogColor, 0x000000FF);
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  Quad(0, 0, 2, 2, 0xFFFF0000u, 1, 1, 0.5f, 0x00000000u);  // full fog
  Quad(2, 0, 4, 2, 0xFFFF0000u, 1, 1, 0.5f, 0xFF000000u);  // none
  EXPECT_EQ(Pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(Pixel(2, 0), 0xFFFF0000u);
}

TEST_F(GfxGl, CombinersGiveTheirFormulas) {
  GfxTexture tex(1, 1, GfxFormat::k8888, 1);
  *reinterpret_cast<uint32_t*>(tex.Lock(0)) = 0x80402010u;
  tex.Unlock(0, {0, 0, 1, 1});
  struct Case {
    uint32_t colorOp, colorArg1, alphaOp;
    uint32_t diffuse;
    uint32_t expected;
    int tolerance;
  } const cases[] = {
      {d3d::kTopSelectArg1, d3d::kTaTexture, d3d::kTopSelectArg1, 0xFF000000u, 0xFF402010u, 0},
      {d3d::kTopSelectArg2, d3d::kTaTexture, d3d::kTopSelectArg2, 0xFF0A0B0Cu, 0xFF0A0B0Cu, 0},
      {d3d::kTopAdd, d3d::kTaTexture, d3d::kTopSelectArg1, 0xFF101010u, 0xFF503020u, 0},
      {d3d::kTopModulate2x, d3d::kTaTexture, d3d::kTopSelectArg1, 0xFFFFFFFFu, 0xFF804020u, 1},
      {d3d::kTopAddSigned, d3d::kTaTexture, d3d::kTopSelectArg1, 0xFF808080u, 0xFF40200Fu, 2},
      {d3d::kTopSelectArg1, d3d::kTaTexture | d3d::kTaComplement, d3d::kTopSelectArg1, 0, 0xFFBFDFEFu, 0},
      {d3d::kTopSelectArg1, d3d::kTaTexture | d3d::kTaAlphaReplicate, d3d::kTopSelectArg1, 0, 0xFF808080u, 0},
      {d3d::kTopBlendDiffuseAlpha, d3d::kTaTexture, d3d::kTopSelectArg1, 0x00FFFFFFu, 0xFFFFFFFFu, 0},
      {d3d::kTopModulateAlphaAddColor, d3d::kTaTexture, d3d::kTopSelectArg1, 0xFF000000u, 0xFF402010u, 0},
  };
  m_device->SetTexture(0, &tex);
  for (const Case& c : cases) {
    m_device->Clear(d3d::kClearTarget, 0, 1, 0);
    m_device->SetTextureStageState(0, d3d::kTssColorOp, c.colorOp);
    m_device->SetTextureStageState(0, d3d::kTssColorArg1, c.colorArg1);
    m_device->SetTextureStageState(0, d3d::kTssAlphaOp, c.alphaOp);
    Quad(0, 0, 1, 1, c.diffuse);
    ExpectNear(Pixel(0, 0), c.expected, c.tolerance);
  }
}

TEST_F(GfxGl, ClampIsClampToEdgeAndLinearFiltersWithinTolerance) {
  GfxTexture tex(2, 1, GfxFormat::k8888, 1);
  uint32_t* t = reinterpret_cast<uint32_t*>(tex.Lock(0));
  t[0] = 0xFF000000u;
  t[1] = 0xFFFFFFFFu;
  tex.Unlock(0, {0, 0, 2, 1});
  m_device->SetTexture(0, &tex);
  m_device->SetTextureStageState(0, d3d::kTssMagFilter, d3d::kFilterLinear);
  m_device->SetTextureStageState(0, d3d::kTssMinFilter, d3d::kFilterLinear);
  m_device->SetTextureStageState(0, d3d::kTssMipFilter, d3d::kMipLinear);  // no levels: ignored
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  Quad(0, 0, 8, 1, 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(0, 0), 0xFF000000u);  // the edge texel, not a border
  EXPECT_EQ(Pixel(7, 0), 0xFFFFFFFFu);
  ExpectNear(Pixel(4, 0), 0xFF9F9F9Fu, 2);  // centre 4.5 samples 0.625 of the way
}

TEST_F(GfxGl, PresentKeepsTheFrameAndRestoreBringsBackTheSavedOne) {
  m_device->Clear(d3d::kClearTarget, 0x00112233, 1, 0);
  m_device->SaveScreen();
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  EXPECT_TRUE(m_device->Present(false));
  EXPECT_EQ(Pixel(3, 3), 0xFF000000u);  // presenting keeps the back buffer
  m_device->RestoreScreen();
  EXPECT_EQ(Pixel(3, 3), 0xFF112233u);
}

// A present lets the GPU work on at most two presented frames while the next
// is made, as a triple-buffered swap chain does. On a surfaceless context a present alone
// holds nothing back: the software rasteriser let the program run dozens of
// frames ahead of the pixels and then waited them all out in one frame.
TEST_F(GfxGl, PresentLeavesTheGpuAtMostTwoFramesBehind) {
  std::string error;
  ASSERT_TRUE(Open(1024, 768, &error)) << error;  // frames that take the rasteriser far longer than their draws
  GfxTexture tex(64, 64, GfxFormat::k8888, 1);
  auto* texels = reinterpret_cast<uint32_t*>(tex.Lock(0));
  for (uint32_t i = 0; i < 64 * 64; ++i) texels[i] = 0x80000000u | i * 0x010203u;
  tex.Unlock(0, {0, 0, 64, 64});
  m_device->SetTexture(0, &tex);
  m_device->SetTextureStageState(0, d3d::kTssMagFilter, d3d::kFilterLinear);
  m_device->SetTextureStageState(0, d3d::kTssMinFilter, d3d::kFilterLinear);
  m_device->SetRenderState(d3d::kRsAlphaBlendEnable, 1);
  m_device->SetRenderState(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
  m_device->SetRenderState(d3d::kRsDestBlend, d3d::kBlendInvSrcAlpha);
  uint32_t most = 0;
  for (int frame = 0; frame < 6; ++frame) {
    ASSERT_TRUE(m_device->BeginScene());
    m_device->Clear(d3d::kClearTarget | d3d::kClearZBuffer, 0, 1, 0);
    for (int layer = 0; layer < 20; ++layer) Quad(0, 0, 1024, 768, 0xFFFFFFFFu, 3, 3);
    m_device->EndScene();
    ASSERT_TRUE(m_device->Present(false));
    most = std::max(most, m_device->FramesInFlight());
  }
  EXPECT_LE(most, 2u);
  m_device->Finish();
  EXPECT_EQ(m_device->FramesInFlight(), 0u);
}

TEST_F(GfxGl, BlitSkipsKeyedPixels) {
  m_device->Clear(d3d::kClearTarget, 0x00112233, 1, 0);
  const uint32_t pixels[4] = {0xFFFF0000u, 0x00FF00FFu, 0xFF00FF00u, 0xFF0000FFu};
  m_device->BlitPixels(pixels, 2, {0, 0, 2, 2}, {4, 4, 6, 6}, true);
  EXPECT_EQ(Pixel(4, 4), 0xFFFF0000u);
  EXPECT_EQ(Pixel(5, 4), 0xFF112233u);  // magenta skipped
  EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
}

TEST_F(GfxGl, WriteLockPutsPixelsBack) {
  GfxBackBufferLock lock;
  ASSERT_TRUE(m_device->LockBackBuffer(&lock, false));
  EXPECT_FALSE(m_device->LockBackBuffer(&lock, false));
  const uint32_t p = 0xFF445566u;
  std::memcpy(lock.bits + 2 * lock.pitch + 8, &p, 4);
  m_device->UnlockBackBuffer();
  EXPECT_EQ(Pixel(2, 2), 0xFF445566u);
}

TEST_F(GfxGl, RenderTargetTextureReceivesDrawsAndCanBeSampled) {
  GfxTexture target(4, 4, GfxFormat::k8888, 1);
  ASSERT_TRUE(m_device->SetRenderTarget(&target));
  m_device->Clear(d3d::kClearTarget, 0x80FF0000, 1, 0);
  ASSERT_TRUE(m_device->SetRenderTarget(nullptr));
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  m_device->SetTexture(0, &target);
  Quad(0, 0, 4, 4, 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(2, 2), 0xFFFF0000u);
  m_device->SetTexture(0, nullptr);
}

TEST_F(GfxGl, RenderTargetKeepsItsPixelsWhereTheyWereDrawn) {
  // A quad in the target's top-left quarter, then the target sampled 1:1 onto
  // the back buffer: the quarter comes back top-left, the rest is the clear.
  GfxTexture target(8, 4, GfxFormat::k8888, 1);
  ASSERT_TRUE(m_device->SetRenderTarget(&target));
  EXPECT_EQ(m_device->GetRenderTarget(), &target);
  m_device->Clear(d3d::kClearTarget, 0xFF0000FFu, 1, 0);
  m_device->SetTexture(0, nullptr);
  Quad(0, 0, 4, 2, 0xFFFF0000u);
  ASSERT_TRUE(m_device->SetRenderTarget(nullptr));
  EXPECT_EQ(m_device->GetRenderTarget(), nullptr);
  m_device->Clear(d3d::kClearTarget, 0, 1, 0);
  m_device->SetTexture(0, &target);
  Quad(10, 6, 18, 10, 0xFFFFFFFFu);
  m_device->SetTexture(0, nullptr);
  EXPECT_EQ(Pixel(10, 6), 0xFFFF0000u);
  EXPECT_EQ(Pixel(13, 7), 0xFFFF0000u);
  EXPECT_EQ(Pixel(14, 6), 0xFF0000FFu);
  EXPECT_EQ(Pixel(10, 8), 0xFF0000FFu);
  EXPECT_EQ(Pixel(17, 9), 0xFF0000FFu);
  EXPECT_EQ(Pixel(9, 6), 0xFF000000u);
  // Only 32-bit textures can be drawn into.
  GfxTexture small(4, 4, GfxFormat::k4444, 1);
  EXPECT_FALSE(m_device->SetRenderTarget(&small));
  EXPECT_EQ(m_device->GetRenderTarget(), nullptr);
}

TEST(GfxRecordTargets, DrawsRememberTheirTargetAndTargetClearsSpareTheBackBuffer) {
  GfxRecordDevice device(4, 4);
  GfxTexture target(4, 4, GfxFormat::k8888, 1);
  GfxTexture other(4, 4, GfxFormat::k1555, 1);
  device.NameTexture(&target, "window");
  device.Clear(d3d::kClearTarget, 0x00112233, 1, 0);
  const Vertex v[3] = {};
  EXPECT_FALSE(device.SetRenderTarget(&other));
  ASSERT_TRUE(device.SetRenderTarget(&target));
  device.Clear(d3d::kClearTarget, 0, 1, 0);
  device.DrawPrimitive(d3d::kTriangleList, d3d::kFvfTLVertex, v, 3);
  ASSERT_TRUE(device.SetRenderTarget(nullptr));
  device.DrawPrimitive(d3d::kTriangleList, d3d::kFvfTLVertex, v, 3);
  device.FailRenderTarget(true);
  EXPECT_FALSE(device.SetRenderTarget(&target));
  ASSERT_EQ(device.Draws().size(), 2u);
  EXPECT_EQ(device.Draws()[0].target, &target);
  EXPECT_EQ(device.Draws()[1].target, nullptr);
  EXPECT_EQ(device.BackBuffer()[0], 0xFF112233u);  // the target's clear left it alone
  const std::vector<std::string> want = {"CLEAR 1 00112233", "TARGET refused tex",   "TARGET window",
                                         "CLEAR 1 00000000", "DRAW 4 1c4 3",         "TARGET null",
                                         "DRAW 4 1c4 3",     "TARGET refused window"};
  EXPECT_EQ(device.Log(), want);
}

TEST_F(GfxGl, TextureFilledOnAnotherThreadDrawsOnTheMainThread) {
  std::unique_ptr<GfxTexture> tex;
  std::thread loader([&] {
    tex = std::make_unique<GfxTexture>(2, 2, GfxFormat::k1555, 1);
    uint16_t* t = reinterpret_cast<uint16_t*>(tex->Lock(0));
    for (int i = 0; i < 4; ++i) t[i] = 0x801F;
    tex->Unlock(0, {0, 0, 2, 2});
  });
  loader.join();
  m_device->SetTexture(0, tex.get());
  Quad(0, 0, 2, 2, 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(0, 0), 0xFF0000FFu);
  tex.reset();  // the bound texture is forgotten, its name freed at the next scene
  EXPECT_EQ(m_device->GetTexture(0), nullptr);
  EXPECT_TRUE(m_device->BeginScene());
  m_device->EndScene();
}

}  // namespace
