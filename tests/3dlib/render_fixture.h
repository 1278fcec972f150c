#pragma once
// A renderer on the recording device, installed as g_renderer, with the
// texture manager; the queued quads are read back from the device's draws.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "platform/gfx_record.h"

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<plat::GfxRecordDevice>(kWidth, kHeight);
    m_device = device.get();
    ASSERT_EQ(g_3dDevice.InitializeWithDevice(std::move(device), 0), k3dOk);
    ASSERT_TRUE(CTexMgr::CreateInstance());
    m_renderer = g_3dDevice.InitRenderer();
    ASSERT_NE(m_renderer, nullptr);
    m_renderer->SetViewport(kWidth, kHeight);
    g_bLightmap = false;
  }
  void TearDown() override {
    DeleteRenderer(m_renderer);
    CTexMgr::DestroyInstance();
    g_3dDevice.DestroyObjects();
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
  plat::GfxRecordDevice* m_device = nullptr;
  CRenderer* m_renderer = nullptr;
};
