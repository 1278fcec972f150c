#pragma once
// A renderer on the recording device, installed as g_renderer, with the
// texture manager; the queued quads are read back from the device's draws.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "platform/gfx_record.h"
#include "platform/gfx_types.h"

// A renderer of the given size on the recording device, installed as
// g_renderer, with the texture manager; taken down in reverse order.
// QuietStartUp: the device's log and draws hold nothing of the renderer's
// start-up, whose texel probe draws 65,536 quads (it still runs and counts in
// DrawCalls); copying each of them into the log took a third of a game-mode
// test's time under the sanitizers, for fixtures whose tests look only at
// what they draw themselves.
class RecordingRenderer {
 public:
  enum StartUp { kRecordStartUp, kQuietStartUp };
  RecordingRenderer(int width, int height, StartUp startUp = kRecordStartUp) {
    auto device = std::make_unique<plat::GfxRecordDevice>(width, height);
    m_device = device.get();
    EXPECT_EQ(g_3dDevice.InitializeWithDevice(std::move(device), 0), k3dOk);
    EXPECT_TRUE(CTexMgr::CreateInstance());
    if (startUp == kQuietStartUp) m_device->SetLogging(false);
    m_renderer = g_3dDevice.InitRenderer();
    m_device->SetLogging(true);
    EXPECT_NE(m_renderer, nullptr);
    if (m_renderer) m_renderer->SetViewport(width, height);
  }
  ~RecordingRenderer() {
    DeleteRenderer(m_renderer);
    CTexMgr::DestroyInstance();
    g_3dDevice.DestroyObjects();
  }
  RecordingRenderer(const RecordingRenderer&) = delete;
  RecordingRenderer& operator=(const RecordingRenderer&) = delete;

  plat::GfxRecordDevice* m_device = nullptr;
  CRenderer* m_renderer = nullptr;
};

// One draw call of a flushed frame: its vertices, the blend factors in force
// and its first texture.
struct RecordedDraw {
  std::vector<D3DTLVERTEX> vertices;
  uint32_t srcBlend = 0, destBlend = 0;
  plat::GfxTexture* texture = nullptr;
};

// Draws the renderer's frame on the recording device and returns its draw
// calls in order.
inline std::vector<RecordedDraw> FlushRecordedDraws(CRenderer* renderer, plat::GfxRecordDevice* device) {
  device->ClearLog();
  renderer->DrawScene();
  std::vector<RecordedDraw> out;
  uint32_t src = 0, dest = 0;
  size_t draw = 0;
  for (const std::string& line : device->Log()) {
    unsigned state = 0, value = 0;
    if (std::sscanf(line.c_str(), "RS %u %u", &state, &value) == 2) {
      if (state == plat::d3d::kRsSrcBlend) src = value;
      if (state == plat::d3d::kRsDestBlend) dest = value;
    } else if (line.rfind("DRAW", 0) == 0 && draw < device->Draws().size()) {
      const auto& d = device->Draws()[draw++];
      RecordedDraw drawn;
      drawn.vertices.resize(d.vertices.size() / sizeof(D3DTLVERTEX));
      std::memcpy(drawn.vertices.data(), d.vertices.data(), drawn.vertices.size() * sizeof(D3DTLVERTEX));
      drawn.srcBlend = src;
      drawn.destBlend = dest;
      drawn.texture = d.textures[0];
      out.push_back(std::move(drawn));
    }
  }
  return out;
}

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_recording = std::make_unique<RecordingRenderer>(kWidth, kHeight);
    m_device = m_recording->m_device;
    m_renderer = m_recording->m_renderer;
    ASSERT_NE(m_renderer, nullptr);
    g_bLightmap = false;
  }
  void TearDown() override {
    m_recording.reset();
    g_bLightmap = true;
  }
  // Flushes the frame and returns the vertices of every draw call, in order.
  std::vector<D3DTLVERTEX> Flush() {
    m_device->ClearLog();
    m_renderer->DrawScene();
    std::vector<D3DTLVERTEX> out;
    for (const auto& draw : m_device->Draws()) {
      const size_t n = draw.vertices.size() / sizeof(D3DTLVERTEX);
      const size_t base = out.size();
      out.resize(base + n);
      std::memcpy(out.data() + base, draw.vertices.data(), n * sizeof(D3DTLVERTEX));
    }
    return out;
  }

  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;
  std::unique_ptr<RecordingRenderer> m_recording;
  plat::GfxRecordDevice* m_device = nullptr;
  CRenderer* m_renderer = nullptr;
};
