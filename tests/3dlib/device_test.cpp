// The display device: default states, the renderer it makes, and the
// texel-offset probe on the GL back end (it finds no offset with our pixel
// centres, in one GL draw per screenful of probe quads).

#include "3dlib/device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/engine_host.h"
#include "3dlib/renderer.h"
#include "platform/gfx_device.h"
#include "platform/gfx_record.h"

namespace {

TEST(C3dDevice, InitializeRefusesMissingArguments) {
  C3dDisplayMode mode{64, 48, 32, 0};
  EXPECT_EQ(g_3dDevice.Initialize(nullptr, "", "dev", &mode, 6), k3dInvalidArg);
  EXPECT_EQ(g_3dDevice.Initialize(C3dDevice::kHeadlessWindow, "", nullptr, &mode, 6), k3dInvalidArg);
  EXPECT_EQ(g_3dDevice.Initialize(C3dDevice::kHeadlessWindow, "", "dev", nullptr, 7), k3dInvalidArg);
  EXPECT_EQ(g_3dDevice.Flip(false), k3dNoFrontSurface);
  EXPECT_EQ(g_3dDevice.DestroyObjects(), k3dOk);
}

TEST(C3dDevice, DefaultStatesThenRendererWithProbe) {
  auto device = std::make_unique<plat::GfxRecordDevice>(64, 48);
  plat::GfxRecordDevice* rec = device.get();
  ASSERT_EQ(g_3dDevice.InitializeWithDevice(std::move(device), 6), k3dOk);
  const std::vector<std::string> head(rec->Log().begin(), rec->Log().begin() + 12);
  EXPECT_EQ(head, (std::vector<std::string>{"RS 22 1", "RS 23 4", "RS 4 1", "RS 25 7", "RS 24 240", "RS 41 1", "RS 7 1",
                                            "RS 14 1", "RS 19 5", "RS 20 6", "TSS 0 11 0", "TSS 0 1 4"}));
  EXPECT_EQ(rec->GetTextureStageState(0, plat::d3d::kTssAddressU), plat::d3d::kAddressClamp);
  EXPECT_EQ(rec->GetTextureStageState(0, plat::d3d::kTssAddressV), plat::d3d::kAddressClamp);
  rec->SetLogging(false);
  g_fTexelOffsetU = g_fTexelOffsetV = 0.25f;
  CRenderer* renderer = g_3dDevice.InitRenderer();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(g_renderer, renderer);
  EXPECT_EQ(renderer->GetPixelFormat(), k3dPixel8888);
  EXPECT_TRUE(g_bTwoStageLightmap);
  EXPECT_EQ(renderer->GetGuardLeft(), -640.0f);
  EXPECT_EQ(renderer->GetGuardBottom(), 48.0f + 480.0f);
  // Nothing is drawn on the recording device: no cell qualifies.
  EXPECT_EQ(g_fTexelOffsetU, 0.5f);
  EXPECT_EQ(g_fTexelOffsetV, 0.5f);
  EXPECT_EQ(rec->DrawCalls(), 65536u);
  DeleteRenderer(renderer);
  EXPECT_EQ(g_renderer, nullptr);
  DeleteRenderer(nullptr);
  g_3dDevice.DestroyObjects();
}

TEST(C3dDevice, UnsupportedDisplayFormatsAreReported) {
  static std::vector<std::string> boxes;
  g_3dHost.errorMsg = [](const plat::BoxText& text) { boxes.push_back(text.Utf8()); };
  struct Case {
    uint32_t bits, red;
    int code;
    const char* box;
  } const cases[] = {{16, 0x001F, k3dPixel565, "BGR 565 MODE. NOT SUPPORTED"},
                     {24, 0xFF0000, k3dPixelUnsupported, "NOT SUPPORTED MODE"},
                     {16, 0x7C00, k3dPixel555, nullptr}};
  for (const Case& c : cases) {
    boxes.clear();
    auto device = std::make_unique<plat::GfxRecordDevice>(8, 8);
    device->SetLogging(false);
    ASSERT_EQ(g_3dDevice.InitializeWithDevice(std::move(device), 6), k3dOk);
    g_3dDevice.SetPixelFormat(c.bits, c.red, 0, 0, 0);
    CRenderer* renderer = g_3dDevice.InitRenderer();
    EXPECT_EQ(renderer->GetPixelFormat(), c.code);
    EXPECT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box && !boxes.empty()) {
      EXPECT_EQ(boxes[0], c.box);
    }
    DeleteRenderer(renderer);
    g_3dDevice.DestroyObjects();
  }
  g_3dHost.errorMsg = nullptr;
}

// At the start-up's default mode on llvmpipe the probe finds no offset: the
// result recorded when each of its 65,536 quads was still a GL draw of its
// own (every cell's sums were the same then as now). Each screenful of quads
// now goes to the GPU as one draw.
TEST(C3dDevice, ProbeFindsNoOffsetOnTheGlDevice) {
  g_fTexelOffsetU = g_fTexelOffsetV = 0.25f;
  C3dDisplayMode mode{1024, 768, 32, 0};
  const int32_t result = g_3dDevice.Initialize(C3dDevice::kHeadlessWindow, "", "dev", &mode, 6);
  if (result == k3dCreateDeviceFailed) GTEST_SKIP() << "no EGL surfaceless OpenGL here";
  ASSERT_EQ(result, k3dOk);
  const uint64_t drawsBefore = g_3dDevice.GetDevice()->BackEndDraws();
  CRenderer* renderer = g_3dDevice.InitRenderer();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(g_fTexelOffsetU, 0.0f);
  EXPECT_EQ(g_fTexelOffsetV, 0.0f);
  EXPECT_EQ(g_3dDevice.GetDevice()->BackEndDraws() - drawsBefore, 2u);  // 49,152 cells a screen
  // A frame through the whole chain: clear, an interface quad, present.
  renderer->m_bgColor = 0x00102030;
  renderer->ClearBackground();
  EXPECT_TRUE(renderer->DrawScene());
  renderer->Present(false);
  ASSERT_TRUE(renderer->LockBackBuffer());
  EXPECT_EQ(*reinterpret_cast<uint32_t*>(renderer->m_lpSurfacePtr), 0xFF102030u);
  renderer->UnlockBackBuffer();
  DeleteRenderer(renderer);
  g_3dDevice.DestroyObjects();
  g_fTexelOffsetU = g_fTexelOffsetV = 0.5f;
}

}  // namespace
