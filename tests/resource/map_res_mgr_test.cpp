// The map, effect, emblem, IMF and wave resources loaded through the resource
// manager from a data folder, as the world and the sound manager ask for them.

#include <gtest/gtest.h>

#include <cmath>

#include "map_test_util.h"
#include "platform/clock.h"
#include "resource/ebm_res.h"
#include "resource/file_mgr.h"
#include "resource/gat_res.h"
#include "resource/gnd_res.h"
#include "resource/imf_res.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "resource/rsw_res.h"
#include "resource/str_res.h"
#include "resource/wave_res.h"
#include "support/temp_dir.h"
#include "tools/map_writers.h"
#include "tools/picture_writer.h"

namespace {

std::string Str(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

class MapResMgr : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CFileMgr::CreateInstance());
    ASSERT_TRUE(CResMgr::CreateInstance());
    mgr = CResMgr::GetInstance();
    RegisterResourceTypes(*mgr);
    mgr->SetChatLineSink([this](const std::string& line, uint32_t) { lines.push_back(line); });
  }
  void TearDown() override {
    CResMgr::DestroyInstance();
    CFileMgr::DestroyInstance();
  }
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    testsupport::WriteHostFile(dir.File(path), Str(bytes));
  }

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  plat::ScopedManualClock clock;
  restest::BoxLog boxes;
  CResMgr* mgr = nullptr;
  std::vector<std::string> lines;
};

TEST_F(MapResMgr, EveryMapFormatLoadsIntoItsClass) {
  Write("data/prontera.gat", tools::WriteGatFromAscii({".#", ".."}, -1.0f));
  tools::GndSpec gnd;
  gnd.width = gnd.height = 1;
  gnd.textures = {"ground.bmp"};
  gnd.lightmaps = {tools::MakeProceduralLightmap(3)};
  gnd.cubes.resize(1);
  Write("data/prontera.gnd", tools::WriteGnd(gnd));
  tools::RswSpec rsw;
  rsw.objects.resize(2);
  Write("data/prontera.rsw", tools::WriteRsw(rsw));
  std::vector<tools::StrLayerSpec> layers(1);
  layers[0].textures = {"ring"};
  Write("data/texture/effect/ring.str", tools::WriteStr(layers));
  ImfAction act;
  act.priority = {0};
  act.cx = {4};
  act.cy = {-4};
  Write("data/imf/body.imf", tools::WriteImf({{act}}));
  std::vector<uint32_t> pixels(24 * 24, 0xFF102030);
  Write("_tmpEmblem/guild_7.ebm", tools::CompressEmblem(tools::WriteBmp24(24, 24, pixels)));
  Write("data/wav/hit.wav", tools::WriteImaAdpcmWave(std::vector<int16_t>(2000, 100), 1, 22050));

  auto* attr = dynamic_cast<C3dAttr*>(mgr->GetRes("prontera.gat"));
  ASSERT_NE(attr, nullptr);
  EXPECT_FALSE(attr->IsWalkable(1, 0));
  EXPECT_FLOAT_EQ(attr->GetHeight(0.0f, 0.0f), -1.0f);
  auto* ground = dynamic_cast<CGndRes*>(mgr->GetRes("prontera.gnd"));
  ASSERT_NE(ground, nullptr);
  uint8_t lm[256];
  ASSERT_TRUE(ground->GetLightmap(0, lm));
  EXPECT_EQ(lm[1], tools::MakeProceduralLightmap(3)[1]);
  EXPECT_EQ(ground->GetTextureName(0), "ground.bmp");
  auto* world = dynamic_cast<C3dWorldRes*>(mgr->GetRes("prontera.rsw"));
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->m_models.size(), 2u);
  EXPECT_EQ(world->m_groundFile, "test.gnd");
  auto* effect = dynamic_cast<CEZeffectRes*>(mgr->GetRes("ring.str"));
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->m_layers[0].m_texName[0], "ring");
  auto* imf = dynamic_cast<CImfRes*>(mgr->GetRes("body.imf"));
  ASSERT_NE(imf, nullptr);
  EXPECT_EQ(imf->GetLayerByPriority(0, 0, 0), 0);
  auto* emblem = dynamic_cast<CEmblemRes*>(mgr->GetRes("guild_7.ebm"));
  ASSERT_NE(emblem, nullptr);
  EXPECT_EQ(emblem->m_bitmap.GetPixel(5, 5) & 0xFFFFFF, 0x102030u);
  auto* wave = dynamic_cast<CWave*>(mgr->GetRes("hit.wav"));
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->m_fromLibrary, 1);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(MapResMgr, MissingFilesReportTheirOwnWay) {
  EXPECT_EQ(mgr->GetRes("none.str"), nullptr);
  EXPECT_EQ(mgr->GetRes("none.wav"), nullptr);
  EXPECT_EQ(mgr->GetRes("none.rsw"), nullptr);
  EXPECT_EQ(mgr->GetRes("none.imf"), nullptr);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Str::Cannot find File : texture\\effect\\none.str",
                                                     "Wave :: Cannot find File : wav\\none.wav"}));
}

}  // namespace
