// Window primitives drawn into a texture through the device's render target,
// on the recording device: the texture made once, the order of the target,
// scene, clear and draws, each face's blend, and what a refused target or a
// refused scene leave.

#include "3dlib/render_to_texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "platform/gfx_texture.h"
#include "render_fixture.h"

namespace {

namespace gd = plat::d3d;

class RenderToTexture : public RenderFixture {
 protected:
  // A quad face of the pool at x (one pixel wide) with the blend factors.
  RPFace* Face(float x, uint32_t src, uint32_t dest) {
    RPQuadFace* rp = m_renderer->GetQuadRP();
    rp->texture = nullptr;
    rp->srcAlphaMode = src;
    rp->destAlphaMode = dest;
    for (int i = 0; i < 4; ++i) rp->verts[i] = {x + (i & 1), static_cast<float>(i / 2), 0, 1, 0xFF102030u, 0, 0, 0};
    return rp;
  }
  // The log lines that are neither texture-stage nor render states.
  std::vector<std::string> Steps() const {
    std::vector<std::string> out;
    for (const std::string& line : m_device->Log())
      if (line.rfind("RS ", 0) != 0 && line.rfind("TSS ", 0) != 0 && line.rfind("TEX ", 0) != 0) out.push_back(line);
    return out;
  }
};

TEST_F(RenderToTexture, FacesAreDrawnInOrderIntoTheWindowsTextureWithTheirOwnBlend) {
  std::unique_ptr<CTexture> texture;
  const std::vector<RPFace*> faces = {Face(0, gd::kBlendSrcAlpha, gd::kBlendInvSrcAlpha), Face(2, 0, 0),
                                      Face(4, gd::kBlendSrcAlpha, gd::kBlendOne)};
  m_device->SetRenderState(gd::kRsZEnable, 1);
  m_device->ClearLog();
  ASSERT_TRUE(RenderToTextureHelper().RenderWindowToTexture(20, 10, faces, texture));
  ASSERT_NE(texture, nullptr);
  plat::GfxTexture* gfx = texture->GetGfxTexture();
  EXPECT_EQ(gfx->Width(), 20u);
  EXPECT_EQ(gfx->Height(), 10u);
  EXPECT_EQ(gfx->Format(), plat::GfxFormat::k8888);
  EXPECT_EQ(gfx->LevelCount(), 1u);
  const std::vector<std::string> steps = {"TARGET tex",   "BEGIN", "CLEAR 1 00000000", "DRAW 5 1c4 4", "DRAW 5 1c4 4",
                                          "DRAW 5 1c4 4", "END",   "TARGET null"};
  EXPECT_EQ(Steps(), steps);
  const auto& draws = m_device->Draws();
  ASSERT_EQ(draws.size(), 3u);
  for (const auto& draw : draws) {
    EXPECT_EQ(draw.target, gfx);
    EXPECT_FALSE(draw.zEnable);
  }
  EXPECT_TRUE(draws[0].alphaBlend);
  EXPECT_EQ(draws[0].destBlend, gd::kBlendInvSrcAlpha);
  EXPECT_FALSE(draws[1].alphaBlend);
  EXPECT_TRUE(draws[2].alphaBlend);
  EXPECT_EQ(draws[2].destBlend, gd::kBlendOne);
  EXPECT_EQ(m_device->GetRenderState(gd::kRsZEnable), 1u);  // restored

  // The next draw reuses the texture.
  CTexture* first = texture.get();
  ASSERT_TRUE(RenderToTextureHelper().RenderWindowToTexture(20, 10, {}, texture));
  EXPECT_EQ(texture.get(), first);
}

TEST_F(RenderToTexture, RefusedTargetOrSceneDrawsNothingAndKeepsThePicture) {
  std::unique_ptr<CTexture> texture;
  const std::vector<RPFace*> faces = {Face(0, gd::kBlendSrcAlpha, gd::kBlendInvSrcAlpha)};
  m_device->FailRenderTarget(true);
  m_device->ClearLog();
  EXPECT_TRUE(RenderToTextureHelper().RenderWindowToTexture(8, 8, faces, texture));
  EXPECT_NE(texture, nullptr);
  EXPECT_TRUE(m_device->Draws().empty());
  EXPECT_EQ(Steps(), (std::vector<std::string>{"TARGET refused tex"}));

  m_device->FailRenderTarget(false);
  m_device->FailBeginScene(true);
  m_device->ClearLog();
  EXPECT_TRUE(RenderToTextureHelper().RenderWindowToTexture(8, 8, faces, texture));
  EXPECT_EQ(Steps(), (std::vector<std::string>{"TARGET tex", "BEGIN failed", "TARGET null"}));
  EXPECT_EQ(m_device->GetRenderTarget(), nullptr);

  // Nothing to draw into: no size, no texture.
  std::unique_ptr<CTexture> none;
  EXPECT_FALSE(RenderToTextureHelper().RenderWindowToTexture(0, 8, faces, none));
  EXPECT_EQ(none, nullptr);
}

}  // namespace
