// The renderer on the recording device: list routing, sorting, batching, the
// flush's exact state order, pools and the frame vertex buffer.

#include "3dlib/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/engine_host.h"
#include "3dlib/texture.h"
#include "3dmath/math3d.h"
#include "platform/clock.h"
#include "platform/gfx_record.h"

namespace {

using plat::GfxRecordDevice;

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<GfxRecordDevice>(64, 48);
    m_device = device.get();
    ASSERT_EQ(g_3dDevice.InitializeWithDevice(std::move(device), 0), k3dOk);
    m_renderer = std::make_unique<CRenderer>(k3dPixel8888, m_device);
    m_renderer->SetViewport(64, 48);
    g_bLightmap = false;
    g_bTwoStageLightmap = false;
    for (int i = 0; i < 16; ++i) {
      m_textures.push_back(std::make_unique<CTexture>(4, 4, 0));
      m_device->NameTexture(m_textures.back()->GetGfxTexture(), "t" + std::to_string(i));
    }
    m_device->ClearLog();
  }
  void TearDown() override {
    m_renderer.reset();
    m_textures.clear();
    g_3dDevice.DestroyObjects();
    g_bLightmap = true;
  }

  // A quad in the renderer's pool with a texture and a depth.
  RPQuadFace* Quad(int texture, float rhw0, float rhw1 = -1) {
    RPQuadFace* rp = m_renderer->GetQuadRP();
    rp->texture = texture >= 0 ? m_textures[texture].get() : nullptr;
    for (int i = 0; i < 4; ++i) rp->verts4[i] = {float(i), float(i), 0.5f, rhw0, 0xFFFFFFFFu, 0xFF000000u, 0, 0};
    rp->verts4[1].rhw = rhw1 < 0 ? rhw0 : rhw1;
    return rp;
  }

  std::vector<std::string> TextureBinds() const {
    std::vector<std::string> out;
    for (const std::string& line : m_device->Log())
      if (line.rfind("TEX 0 ", 0) == 0) out.push_back(line.substr(6));
    return out;
  }

  GfxRecordDevice* m_device = nullptr;
  std::unique_ptr<CRenderer> m_renderer;
  std::vector<std::unique_ptr<CTexture>> m_textures;
};

TEST_F(RendererTest, FlagsRouteToTheListsInFlushOrder) {
  // One primitive per list, added in an order unlike the flush's.
  struct Case {
    uint32_t flags;
    int texture;  // = position in the flush order
  } const cases[] = {
      {0x201, 11}, {0x203, 10}, {0x7, 9},    {0x3, 8},    {0x1, 7},   {0x303, 6},
      {0x301, 5},  {0xF, 4},    {0x1000, 3}, {0x1800, 1}, {0x800, 1}, {0x0, 0},
  };
  g_bLightmap = true;  // one-stage light maps: ground, then ground light-map list
  for (const Case& c : cases) m_renderer->AddRP(Quad(c.texture, 0.5f), c.flags);
  ASSERT_TRUE(m_renderer->DrawScene());
  // 0x1800 and 0x800 share the ground list: one bind of t1 before the light-map list's t3.
  const std::vector<std::string> want = {"t0", "t1", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10", "t11"};
  EXPECT_EQ(TextureBinds(), want);
}

TEST_F(RendererTest, FlushSetsStatesInTheExactOrder) {
  m_renderer->AddRP(Quad(0, 0.5f), 0);
  m_renderer->AddRP(Quad(1, 0.5f), 0x201);
  ASSERT_TRUE(m_renderer->DrawScene());
  const std::vector<std::string> want = {
      "BEGIN",
      "TSS 0 18 3",
      "TSS 0 1 4",
      "TSS 0 4 4",
      "TSS 1 1 1",
      "TSS 1 4 1",
      "RS 28 0",
      "RS 24 207",
      "RS 15 1",
      "RS 27 0",
      "RS 7 1",
      "RS 14 1",
      "TEX 0 t0",
      "DRAW 5 1c4 4",
      "RS 139 4294967295",
      "RS 22 2",
      "TSS 0 1 2",
      "TSS 0 1 4",
      "RS 41 0",
      "RS 139 0",
      "RS 22 1",
      "RS 24 1",
      "RS 27 1",
      "RS 28 0",
      "RS 14 0",
      "RS 19 2",
      "RS 20 2",
      // early preset list: empty, then preset 0
      "TSS 0 11 0",
      "TSS 0 1 4",
      "TSS 0 2 2",
      "TSS 0 3 0",
      "TSS 0 4 4",
      "TSS 0 5 2",
      "TSS 0 6 0",
      "TSS 1 1 1",
      "TSS 1 4 1",
      "RS 28 0",
      "RS 14 1",
      "RS 19 5",
      "RS 20 6",
      "RS 19 2",
      "RS 20 2",
      "RS 14 0",
      "RS 19 5",
      "RS 20 6",
      "RS 28 0",
      "RS 19 2",
      "RS 20 2",
      "TSS 0 11 0",
      "TSS 0 1 4",
      "TSS 0 2 2",
      "TSS 0 3 0",
      "TSS 0 4 4",
      "TSS 0 5 2",
      "TSS 0 6 0",
      "TSS 1 1 1",
      "TSS 1 4 1",
      "RS 7 0",
      "RS 19 2",
      "RS 20 2",
      "RS 19 5",
      "RS 20 6",
      "TEX 0 t1",
      "DRAW 5 1c4 4",
      "RS 19 5",
      "RS 20 6",
      "TSS 0 18 1",
      "END",
  };
  EXPECT_EQ(m_device->Log(), want);
}

TEST_F(RendererTest, TwoStageLightMapsDrawTheTwoTextureListOnly) {
  g_bLightmap = true;
  g_bTwoStageLightmap = true;
  m_renderer->AddRP(Quad(0, 0.5f), 0x800);  // not drawn with two stages
  RPLmQuadFace* lm = m_renderer->GetLmRP();
  lm->texture = m_textures[2].get();
  lm->lightmap = m_textures[3].get();
  m_renderer->AddLmRP(lm, 0);
  m_renderer->AddLmRP(m_renderer->GetLmRP(), 1);  // pass 1 queues nothing
  ASSERT_TRUE(m_renderer->DrawScene());
  const auto& log = m_device->Log();
  auto at = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("DRAW 5 2c4 4")), 1);
  EXPECT_EQ(at("TEX 0 t0"), static_cast<long>(log.size()));
  EXPECT_LT(at("RS 41 0"), at("TSS 1 1 18"));
  EXPECT_LT(at("TSS 1 1 18"), at("TEX 0 t2"));
  EXPECT_LT(at("TEX 1 t3"), at("DRAW 5 2c4 4"));
  EXPECT_LT(at("DRAW 5 2c4 4"), at("RS 41 1"));
}

// A ground surface carries opaque black as its vertex colour: its texture
// must be taken as it is (stage 0 selects the texture) in every light-map
// mode, and the later lists modulate again.
TEST_F(RendererTest, GroundSurfacesShowTheirTextureWhateverTheirBlackVertexColour) {
  struct Case {
    bool lightmap, twoStage;
  } const cases[] = {{false, false}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lightmap) + std::to_string(c.twoStage));
    g_bLightmap = c.lightmap;
    g_bTwoStageLightmap = c.twoStage;
    m_device->ClearLog();
    if (c.twoStage) {
      RPLmQuadFace* lm = m_renderer->GetLmRP();
      lm->texture = m_textures[2].get();
      lm->lightmap = m_textures[3].get();
      m_renderer->AddLmRP(lm, 0);
    } else {
      m_renderer->AddRP(Quad(2, 0.5f), 0x800);
    }
    m_renderer->AddRP(Quad(5, 0.5f), 0x1);  // a blended quad after the ground
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto& log = m_device->Log();
    const auto ground = std::find(log.begin(), log.end(), "TEX 0 t2");
    const auto later = std::find(log.begin(), log.end(), "TEX 0 t5");
    ASSERT_NE(ground, log.end());
    ASSERT_NE(later, log.end());
    auto colourOpBefore = [&](std::vector<std::string>::const_iterator at) {
      std::string last;
      for (auto it = log.begin(); it != at; ++it)
        if (it->rfind("TSS 0 1 ", 0) == 0) last = *it;
      return last;
    };
    EXPECT_EQ(colourOpBefore(ground), "TSS 0 1 " + std::to_string(plat::d3d::kTopSelectArg1));
    EXPECT_EQ(colourOpBefore(later), "TSS 0 1 " + std::to_string(plat::d3d::kTopModulate));
    m_renderer->ClearRenderLists();
  }
}

TEST_F(RendererTest, BlendedListsDrawFarFirstWhateverTheOrderOfAdding) {
  m_renderer->AddRP(Quad(0, 0.9f), 0x1);  // near
  m_renderer->AddRP(Quad(1, 0.1f), 0x1);  // far
  m_renderer->AddRP(Quad(2, 0.5f), 0x1);
  m_renderer->AddRP(Quad(3, 0.9f, 0.1f), 0x3);  // key 0.5
  m_renderer->AddRP(Quad(4, 0.2f, 0.6f), 0x3);  // key 0.4
  m_renderer->AddRP(Quad(5, 0.9f), 0x201);      // last blended: order of adding
  m_renderer->AddRP(Quad(6, 0.1f), 0x201);
  ASSERT_TRUE(m_renderer->DrawScene());
  EXPECT_EQ(TextureBinds(), (std::vector<std::string>{"t1", "t2", "t0", "t4", "t3", "t5", "t6"}));
}

TEST_F(RendererTest, ConsecutivePrimitivesWithTheSameTextureAreOneDrawInOrder) {
  // Two strips and an indexed list with texture 0, then texture 1, then 0 again.
  RPQuadFace* a = Quad(0, 0.5f);
  RPQuadFace* b = Quad(0, 0.5f);
  for (auto& v : b->verts4) v.sx += 100;
  static uint16_t indices[3] = {2, 1, 0};
  RPFace* c = m_renderer->GetRP();
  RPQuadFace* src = Quad(0, 0.5f);
  for (auto& v : src->verts4) v.sx += 200;
  c->verts = src->verts4;
  c->numVerts = 3;
  c->texture = m_textures[0].get();
  c->indices = indices;
  c->numIndices = 3;
  c->primType = 4;
  for (RPFace* rp : {static_cast<RPFace*>(a), static_cast<RPFace*>(b), c}) m_renderer->AddRP(rp, 0x201);
  m_renderer->AddRP(Quad(1, 0.5f), 0x201);
  m_renderer->AddRP(Quad(0, 0.5f), 0x201);
  ASSERT_TRUE(m_renderer->DrawScene());
  const auto& draws = m_device->Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(TextureBinds(), (std::vector<std::string>{"t0", "t1", "t0"}));
  const auto& first = draws[0];
  EXPECT_EQ(first.type, 4u);
  ASSERT_EQ(first.vertices.size(), 11u * 32);
  // Strip 0,1,2,3 becomes (0,1,2) (2,1,3): the second triangle keeps its winding.
  EXPECT_EQ(first.indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7, 10, 9, 8}));
  float x8;
  std::memcpy(&x8, &first.vertices[8 * 32], 4);
  EXPECT_EQ(x8, 200.0f);
  EXPECT_EQ(draws[1].type, 5u);  // a lone primitive keeps its own call
}

TEST_F(RendererTest, PoolsGrowByOneAndAreReusedNextFrame) {
  std::vector<RPFace*> first;
  for (int i = 0; i < 1025; ++i) first.push_back(m_renderer->GetRP());
  EXPECT_EQ(m_renderer->PoolSize(), 1025u);
  m_renderer->ClearRenderLists();
  EXPECT_EQ(m_renderer->GetRP(), first[0]);
  EXPECT_EQ(m_renderer->PoolSize(), 1025u);
}

TEST_F(RendererTest, GrowingTheFrameBufferMovesThisFramesVertexPointers) {
  D3DTLVERTEX* v = m_renderer->GetTempVertices(10000);
  v[5].sx = 42;
  RPFace* rp = m_renderer->GetRP();
  rp->verts = v + 5;
  rp->numVerts = 3;
  D3DTLVERTEX* more = m_renderer->GetTempVertices(1000);
  ASSERT_NE(more, nullptr);
  EXPECT_NE(rp->verts, v + 5);
  EXPECT_EQ(rp->verts->sx, 42.0f);
  EXPECT_EQ(m_renderer->GetTempVertices(-1), nullptr);
}

TEST_F(RendererTest, TriangleRunsKeepTheRecordsTheirFacesUseUntilTheFrameIsCleared) {
  // A run keeps every record up to the last one a queued face points into.
  RPTriangle* first = m_renderer->BeginTriangleRun(512);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first[0].verts[0].specular, 0xFF000000u);  // fresh records: no fog
  m_renderer->AddTriangleRP(&first[3], 1);
  m_renderer->AddTriangleRP(&first[0], 1);
  m_renderer->EndTriangleRun();
  RPTriangle* second = m_renderer->BeginTriangleRun(512);
  EXPECT_EQ(second, first + 4);
  // A run that queued nothing hands all its records to the next one; faces
  // queued without a run do not count.
  m_renderer->EndTriangleRun();
  RPTriangle loose;
  m_renderer->AddTriangleRP(&loose, 1);
  EXPECT_EQ(m_renderer->BeginTriangleRun(512), second);
  m_renderer->AddTriangleRP(&second[511], 1);
  m_renderer->EndTriangleRun();
  // Runs never straddle blocks: after many full runs the records are still
  // contiguous, and earlier runs are left as they were.
  first[3].verts[0].sx = 7;
  for (int i = 0; i < 40; ++i) {
    RPTriangle* run = m_renderer->BeginTriangleRun(512);
    ASSERT_NE(run, nullptr);
    run[511].verts[0].sx = static_cast<float>(i);
    m_renderer->AddTriangleRP(&run[511], 1);
    m_renderer->EndTriangleRun();
  }
  EXPECT_EQ(first[3].verts[0].sx, 7.0f);
  // Cleared lists start again at the first record; a run above the largest is refused.
  m_renderer->ClearRenderLists();
  EXPECT_EQ(m_renderer->BeginTriangleRun(512), first);
  EXPECT_EQ(m_renderer->BeginTriangleRun(513), nullptr);
  EXPECT_EQ(m_renderer->BeginTriangleRun(-1), nullptr);
  m_renderer->EndTriangleRun();
  m_renderer->ClearRenderLists();
}

TEST_F(RendererTest, VertexFogFactorFollowsDepth) {
  g_fogStart = 0.5f;
  g_fogEnd = 0.5f;  // equal: the plain linear depth
  m_renderer->SetFog(true);
  struct Case {
    float rhw;
    uint32_t specular;
  } const cases[] = {
      {1.0f / 10.0f, 0xFF000000u}, {1.0f / 755.0f, 0x7F000000u}, {1.0f / 1500.0f, 0}, {0.0f, 0}, {-1.0f, 0xFF000000u}};
  for (const Case& c : cases) {
    RPQuadFace* rp = Quad(0, c.rhw);
    m_renderer->AddRP(rp, 0);
    EXPECT_EQ(rp->verts4[0].specular, c.specular) << c.rhw;
  }
  g_fogStart = 0.0f;
  g_fogEnd = 1.0f;
}

TEST_F(RendererTest, PresetAboveFifteenChangesNothing) {
  m_renderer->SetTexturePreset(16);
  EXPECT_TRUE(m_device->Log().empty());
  m_renderer->SetTexturePreset(7);
  EXPECT_EQ(m_device->GetTextureStageState(1, plat::d3d::kTssColorArg1),
            plat::d3d::kTaTexture | plat::d3d::kTaAlphaReplicate);
  EXPECT_EQ(m_device->GetTextureStageState(0, plat::d3d::kTssColorOp), plat::d3d::kTopSelectArg1);
}

TEST_F(RendererTest, FailedBeginSceneDropsTheFrame) {
  int deleted = 0;
  static int* counter = &deleted;
  g_3dHost.deletePendingEffects = [] { ++*counter; };
  m_renderer->AddRP(Quad(0, 0.5f), 0);
  m_device->FailBeginScene(true);
  EXPECT_FALSE(m_renderer->DrawScene());
  EXPECT_EQ(deleted, 1);
  m_device->FailBeginScene(false);
  m_device->ClearLog();
  EXPECT_TRUE(m_renderer->DrawScene());
  EXPECT_EQ(m_device->DrawCalls(), 0u);
  g_3dHost.deletePendingEffects = nullptr;
}

TEST_F(RendererTest, FramesPerSecondPublishesTheCompletedSecond) {
  plat::ScopedManualClock clock(0xFFFFFF00u);  // wraps during the test
  CRenderer renderer(k3dPixel8888, m_device);
  for (int i = 0; i < 5; ++i) {
    renderer.Present(true);
    clock->Advance(200);
  }
  EXPECT_EQ(renderer.GetFps(), 0u);
  renderer.Present(true);  // 1,000 ms have passed: publishes the 5 before it
  EXPECT_EQ(renderer.GetFps(), 5u);
  EXPECT_EQ(renderer.GetFrameCount(), 6u);
  EXPECT_EQ(m_device->ReadBacks(), 0u);  // presenting never reads back
}

TEST_F(RendererTest, ClearScreenWithoutBlackClearsOnlyDepth) {
  m_renderer->ClearScreen(false);
  m_renderer->ClearScreen(true);
  EXPECT_EQ(m_device->Log(), (std::vector<std::string>{"CLEAR 2 00000000", "CLEAR 7 ff000000"}));
}

TEST_F(RendererTest, ProjectionAndPickingRayAgree) {
  C3dMatrix view;
  view.MakeIdentity();
  view.m[11] = 100;  // the camera 100 units back
  const C3dVector p(5, -3, 20);
  D3DTLVERTEX v{};
  m_renderer->ProjectVertex(p, view, &v);
  EXPECT_FLOAT_EQ(v.rhw, 1.0f / 120.0f);
  EXPECT_NEAR(v.sz, (120.0f - 10.0f) / 1490.0f * 1500.0f / 120.0f, 1e-5f);
  C3dRay ray;
  C3dMatrix rotation;
  rotation.MakeIdentity();
  m_renderer->ScreenToRay(v.sx, v.sy, C3dVector(0, 0, -100), rotation, &ray);
  const C3dVector expected = C3dVector(5, -3, 120) * (1.0f / C3dVector(5, -3, 120).Length());
  EXPECT_NEAR(ray.dir.x, expected.x, 1e-4f);
  EXPECT_NEAR(ray.dir.y, expected.y, 1e-4f);
  EXPECT_NEAR(ray.dir.z, expected.z, 1e-4f);
  EXPECT_FLOAT_EQ(m_renderer->GetScaleX(), 0.1f);
}

}  // namespace
