#pragma once
// Primitives as a player sees them: drawn by the real OpenGL device (EGL
// surfaceless, llvmpipe) through the renderer, read back and compared with
// small golden thumbnails (the frame averaged over 8 x 8 pixel cells, one
// grey level per cell) with a tolerance, so that driver rounding does not
// matter but a shape in the wrong place, form or strength does.
// TOLV_WRITE_GOLDENS=1 writes the thumbnails instead of comparing (then
// review and commit them).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "3dmath/math3d.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "prim_fixture.h"
#include "session/session_option_switches.h"
#include "support/session_scope.h"
#include "world/game_mode_state.h"
#include "world/render_object.h"

class PrimGlFixture : public ::testing::Test {
 protected:
  static constexpr int kW = 160, kH = 120, kCell = 8;
  static constexpr int kCellsX = kW / kCell, kCellsY = kH / kCell;

  void SetUp() override {
    InitTrigTables();
    C3dDisplayMode mode{kW, kH, 32, 0};
    if (g_3dDevice.Initialize(C3dDevice::kHeadlessWindow, "", "dev", &mode, 6) == k3dCreateDeviceFailed)
      GTEST_SKIP() << "no EGL surfaceless OpenGL here";
    ASSERT_TRUE(CTexMgr::CreateInstance());
    m_renderer = g_3dDevice.InitRenderer();
    ASSERT_NE(m_renderer, nullptr);
    m_renderer->m_bgColor = 0xFF000000;
    SessionOptions().m_isEffectOn = 1;
    g_dueStepCount = 1;  // every pass carries a logic step
    // A white texture whose alpha fades towards the top.
    std::vector<uint32_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        pixels[static_cast<size_t>(y * 32 + x)] = static_cast<uint32_t>(y * 8) << 24 | 0xFFFFFF;
    m_texture = CTexMgr::Instance()->CreateTexture(32, 32, pixels.data(), 0, false, true);
    ASSERT_NE(m_texture, nullptr);
    // The ring goldens were taken looking 30 degrees up from below the ground.
    Camera(-30, 90);
  }
  void TearDown() override {
    delete m_texture;
    g_dueStepCount = 0;
    if (m_renderer) DeleteRenderer(m_renderer);
    m_renderer = nullptr;
    CTexMgr::DestroyInstance();
    g_3dDevice.DestroyObjects();
  }

  // The camera at that distance from the origin, looking at it the given
  // degrees down from above the ground (y grows downwards), or up from below
  // it for a negative angle.
  void Camera(int degrees, float distance) {
    const float c = GetCosDeg(std::abs(degrees));
    const float s = degrees < 0 ? -GetSinDeg(-degrees) : GetSinDeg(degrees);
    m_view = C3dMatrix();
    m_view.m[4] = c;
    m_view.m[7] = -s;
    m_view.m[5] = s;
    m_view.m[8] = c;
    m_view.m[11] = distance;
  }
  std::unique_ptr<CEffectPrim> Prim(int id, IEffectPrimOwner* owner = nullptr) {
    auto p = std::make_unique<CEffectPrim>();
    p->Init(owner ? owner : &m_owner, id, 0, 0, 0);
    p->m_textures = {m_texture};
    p->m_size = 0;
    p->m_lifetime = 1000;
    return p;
  }
  // The frame of the primitives' drawing as a thumbnail.
  std::vector<int> Shoot(const std::vector<CEffectPrim*>& prims) {
    m_renderer->ClearBackground();
    for (CEffectPrim* p : prims) p->Render(m_view);
    EXPECT_TRUE(m_renderer->DrawScene());
    EXPECT_TRUE(m_renderer->LockBackBuffer());
    std::vector<int> cells(static_cast<size_t>(kCellsX * kCellsY), 0);
    for (int y = 0; y < kH; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(m_renderer->m_lpSurfacePtr + static_cast<size_t>(y) * m_renderer->m_lPitch);
      for (int x = 0; x < kW; ++x) {
        const uint32_t v = row[x];
        const int grey = static_cast<int>(((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF)) / 3;
        cells[static_cast<size_t>((y / kCell) * kCellsX + x / kCell)] += grey;
      }
    }
    m_renderer->UnlockBackBuffer();
    for (int& c : cells) c /= kCell * kCell;
    return cells;
  }
  static std::string GoldenPath(const std::string& name) {
    return std::string(TOLV_EFFECT_GOLDEN_DIR) + "/" + name + ".txt";
  }
  void Compare(const std::string& name, const std::vector<int>& cells) {
    const std::string path = GoldenPath(name);
    const char* write = std::getenv("TOLV_WRITE_GOLDENS");
    if (write && std::string(write) == "1") {
      std::ofstream out(path);
      for (int y = 0; y < kCellsY; ++y) {
        for (int x = 0; x < kCellsX; ++x) out << (x ? " " : "") << cells[static_cast<size_t>(y * kCellsX + x)];
        out << "\n";
      }
      GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no golden " << path << " (TOLV_WRITE_GOLDENS=1 makes it)";
    std::vector<int> want;
    for (int v; in >> v;) want.push_back(v);
    ASSERT_EQ(want.size(), cells.size());
    int lit = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
      EXPECT_NEAR(cells[i], want[i], 6) << "cell " << i % kCellsX << ", " << i / kCellsX;
      lit += want[i] > 10 ? 1 : 0;
    }
    EXPECT_GT(lit, 10) << "the golden itself shows the shapes";
  }

  testsupport::SessionScope m_session;  // first: the owner below reaches it when made
  CRenderer* m_renderer = nullptr;
  CTexture* m_texture = nullptr;
  FakePrimOwner m_owner;
  C3dMatrix m_view;
};
