// The texture manager with a fake picture loader: sharing, blank and fallback
// textures, the detail divisor, purging by age, and two threads at once.

#include "3dlib/tex_mgr.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/engine_host.h"
#include "3dlib/texture.h"
#include "platform/clock.h"

namespace {

// Fake pictures: names starting with "missing" do not exist, "huge" cannot
// become a texture, anything else is a 256 x 128 picture (alpha when the
// name contains "alpha").
struct FakePictures {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(256 * 128, 0xFF336699u);
  std::vector<uint32_t> hugePixels = std::vector<uint32_t>(1, 0xFFFFFFFFu);
  std::atomic<int> loads{0};
  std::atomic<int> unloads{0};
};
FakePictures* g_fake = nullptr;

bool FakeLoad(const char* path, CTexPicture* out) {
  ++g_fake->loads;
  const std::string p = path;
  if (p.rfind("missing", 0) == 0) return false;
  if (p.rfind("huge", 0) == 0) {
    *out = {100000, 1, g_fake->hugePixels.data(), false};
    return true;
  }
  *out = {256, 128, g_fake->pixels.data(), p.find("alpha") != std::string::npos};
  return true;
}
void FakeUnload(const char*) { ++g_fake->unloads; }

class TexMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fake = &m_fake;
    g_3dHost.loadPicture = &FakeLoad;
    g_3dHost.unloadPicture = &FakeUnload;
    g_3dHost.resourceLock = &m_resourceLock;
    // No device limits known (a device test may have left a GL device's):
    // a picture wider than the largest texture cannot become one.
    m_limits = {g_3dDevice.GetMinTextureWidth(), g_3dDevice.GetMinTextureHeight(), g_3dDevice.GetMaxTextureWidth(),
                g_3dDevice.GetMaxTextureHeight(), g_3dDevice.GetMaxTextureAspectRatio()};
    g_3dDevice.SetTextureLimits(0, 0, 0, 0, 0);
    ASSERT_TRUE(CTexMgr::CreateInstance());
    EXPECT_FALSE(CTexMgr::CreateInstance());
    m_mgr = CTexMgr::Instance();
  }
  void TearDown() override {
    CTexMgr::DestroyInstance();
    g_3dHost = C3dEngineHost{};
    g_textureDivisor = 1;
    g_fake = nullptr;
    g_3dDevice.SetTextureLimits(m_limits[0], m_limits[1], m_limits[2], m_limits[3], m_limits[4]);
  }
  FakePictures m_fake;
  std::array<uint32_t, 5> m_limits{};
  std::recursive_mutex m_resourceLock;
  CTexMgr* m_mgr = nullptr;
};

TEST_F(TexMgrTest, OneTexturePerPathCaseSensitive) {
  CTexture* a = m_mgr->GetTexture("data\\a.bmp", false, false);
  EXPECT_EQ(m_mgr->GetTexture("data\\a.bmp", false, false), a);
  CTexture* b = m_mgr->GetTexture("data\\A.bmp", false, false);
  EXPECT_NE(a, b);
  EXPECT_EQ(m_fake.loads.load(), 2);
  EXPECT_EQ(m_fake.unloads.load(), 2);  // the picture is dropped once the texture has it
  EXPECT_STREQ(a->m_name, "data\\a.bmp");
  EXPECT_EQ(a->GetKind(), 0);
  EXPECT_EQ(m_mgr->GetTexture("alpha.tga", false, false)->GetKind(), 1);
}

TEST_F(TexMgrTest, MissingGivesCachedBlankAndFailureGivesFallbackWithoutCaching) {
  CTexture* blank = m_mgr->GetTexture("missing.bmp", false, false);
  EXPECT_NE(blank, m_mgr->GetFallbackTexture());
  EXPECT_TRUE(blank->HasSurface());
  EXPECT_EQ(m_mgr->GetTexture("missing.bmp", false, false), blank);
  EXPECT_EQ(m_fake.loads.load(), 1);
  EXPECT_EQ(m_mgr->GetTexture("huge.bmp", false, false), m_mgr->GetFallbackTexture());
  EXPECT_EQ(m_mgr->GetTexture("huge.bmp", false, false), m_mgr->GetFallbackTexture());
  EXPECT_EQ(m_fake.loads.load(), 3);  // retried
  EXPECT_EQ(m_mgr->GetTexture(std::string(256, 'x').c_str(), false, false), m_mgr->GetFallbackTexture());
  EXPECT_EQ(m_mgr->GetTexture(nullptr, false, false), m_mgr->GetFallbackTexture());
}

TEST_F(TexMgrTest, DetailDivisorUnlessFullSize) {
  g_textureDivisor = 4;
  CTexture* small = m_mgr->GetTexture("a.bmp", false, false);
  EXPECT_EQ(small->GetWidth(), 64u);
  EXPECT_EQ(small->GetHeight(), 32u);
  CTexture* full = m_mgr->GetTexture("b.bmp", false, true);
  EXPECT_EQ(full->GetWidth(), 256u);
  EXPECT_EQ(full->GetHeight(), 128u);
  g_textureDivisor = 1;
  m_mgr->ReloadAll();
  EXPECT_EQ(small->GetWidth(), 256u);
}

TEST_F(TexMgrTest, PurgeKeepsRecentAndLockedAcrossTheClockWrap) {
  plat::ScopedManualClock clock(0xFFFFF000u);
  CTexture* kept = m_mgr->GetTexture("kept.bmp", false, false);
  CTexture* locked = m_mgr->GetTexture("locked.bmp", false, false);
  m_mgr->GetTexture("old.bmp", false, false);
  locked->Lock();
  clock->Advance(1);
  m_mgr->GetTexture("kept.bmp", false, false);  // a hit stamps the time
  clock->Advance(15000);                        // kept: exactly 15,000 ms; old: 15,001
  m_mgr->PurgeUnused();
  EXPECT_EQ(m_mgr->Count(), 2u);
  EXPECT_EQ(m_mgr->GetTexture("kept.bmp", false, false), kept);
  m_mgr->ReleaseTexture(locked);  // locked: nothing
  m_mgr->ReleaseTexture(m_mgr->GetFallbackTexture());
  EXPECT_EQ(m_mgr->Count(), 2u);
  locked->Unlock();
  m_mgr->ReleaseTexture(locked);
  EXPECT_EQ(m_mgr->Count(), 1u);
  m_mgr->Clear();
  EXPECT_EQ(m_mgr->Count(), 0u);
}

TEST_F(TexMgrTest, TwoThreadsGetOneTexturePerPath) {
  constexpr int kPaths = 1000;
  std::vector<std::string> paths;
  for (int i = 0; i < kPaths; ++i) paths.push_back("tex" + std::to_string(i) + ".bmp");
  std::vector<CTexture*> got[2];
  auto run = [&](int which) {
    for (int i = 0; i < kPaths; ++i) {
      // The loader thread asks while holding the resource manager's lock,
      // as model loads do; the main thread asks without it.
      if (which == 1) {
        std::lock_guard lock(m_resourceLock);
        got[which].push_back(m_mgr->GetTexture(paths[i].c_str(), false, false));
      } else {
        got[which].push_back(m_mgr->GetTexture(paths[(i * 7) % kPaths].c_str(), false, false));
      }
    }
  };
  std::thread loader(run, 1);
  run(0);
  loader.join();
  std::map<std::string, CTexture*> byPath;
  for (int i = 0; i < kPaths; ++i) byPath[paths[i]] = got[1][i];
  for (int i = 0; i < kPaths; ++i) EXPECT_EQ(got[0][i], byPath[paths[(i * 7) % kPaths]]);
  EXPECT_EQ(std::set<CTexture*>(got[1].begin(), got[1].end()).size(), static_cast<size_t>(kPaths));
  EXPECT_EQ(m_mgr->Count(), static_cast<size_t>(kPaths));
  EXPECT_EQ(m_fake.loads.load(), kPaths);
}

}  // namespace
