#include "3dlib/world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "3dlib/actor.h"
#include "3dlib/ground15.h"
#include "3dlib/model_res_types.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/world_objects.h"
#include "platform/codepage.h"
#include "resource/file_mgr.h"
#include "resource/gat_res.h"
#include "resource/res.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "support/temp_dir.h"
#include "tools/map_generator.h"

namespace {

std::mutex g_boxLock;
std::vector<std::string> g_boxes;
std::vector<std::thread::id> g_boxThreads;
// The texts as the box shows them.
void RecordBox(const plat::BoxText& text) {
  std::lock_guard guard(g_boxLock);
  g_boxes.push_back(text.Utf8());
  g_boxThreads.push_back(std::this_thread::get_id());
}

class TestActor : public CGameObject {
 public:
  TestActor(uint32_t gid, int* deleted = nullptr) : m_gid(gid), m_deleted(deleted) {}
  ~TestActor() override {
    if (m_deleted) ++*m_deleted;
  }
  uint32_t GetServerId() const override { return m_gid; }
  void SetId(uint32_t id) {
    m_gid = id;
    ServerIdChanged();
  }
  bool OnProcess() override { return m_alive; }
  int SendMsg(CGameObject*, int msg, intptr_t, intptr_t, intptr_t, intptr_t) override {
    m_lastMsg = msg;
    return 0;
  }
  uint32_t m_gid;
  int* m_deleted;
  bool m_alive = true;
  int m_lastMsg = 0;
};

class TestSkill : public CGameObject {
 public:
  explicit TestSkill(uint32_t id) : m_skillId(id) {}
  uint32_t GetServerId() const override { return m_skillId; }
  bool IsBusy() const override { return m_busy; }
  uint32_t m_skillId;
  bool m_busy = false;
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.File("data"));
    g_boxes.clear();
    SetResErrorBoxHandler(&RecordBox);
    ASSERT_TRUE(CFileMgr::CreateInstance());
    ASSERT_TRUE(CResMgr::CreateInstance());
    RegisterResourceTypes(*CResMgr::GetInstance(), MakeModelResPrototypes());
    ASSERT_TRUE(CTexMgr::CreateInstance());
  }
  void TearDown() override {
    // Models hold textures of the texture manager: resources go first.
    CResMgr::DestroyInstance();
    CTexMgr::DestroyInstance();
    CFileMgr::DestroyInstance();
    SetResErrorBoxHandler(nullptr);
  }

  WorldHost Host() {
    WorldHost host;
    host.mapName = [] { return std::string("testmap.rsw"); };
    host.loadProgress = [this](int p) { progress.push_back(p); };
    host.createPlayer = [] { return new TestActor(7); };
    host.playerGid = [] { return 7u; };
    return host;
  }

  void WriteMap(const tools::MapSpec& spec) { ASSERT_TRUE(tools::WriteMap(dir.File("data"), spec)); }

  // Near models within 200 units of the start, far ones beyond.
  tools::MapSpec MixedMap(int nearCount, int farCount) {
    tools::MapSpec spec;
    spec.tilesX = spec.tilesZ = 80;  // 800 x 800 units
    spec.models = tools::RingOfModels(nearCount, 100);
    for (const auto& m : tools::RingOfModels(farCount, 300)) spec.models.push_back(m);
    return spec;
  }

  static int LeavesHolding(C3dQuadTreeNode& n, const C3dActor* m, int depth) {
    if (depth == C3dQuadTreeNode::kLeafDepth)
      return static_cast<int>(std::count(n.m_models.begin(), n.m_models.end(), m));
    int k = 0;
    for (auto* c : n.m_child)
      if (c) k += LeavesHolding(*c, m, depth + 1);
    return k;
  }

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  std::vector<int> progress;
};

TEST_F(WorldTest, NearModelsAtOnceFarModelsPublishedAndLinked) {
  WriteMap(MixedMap(3, 5));
  WorldHost host = Host();
  host.loaderDelay = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
  CWorld world(host);
  world.LoadMap();
  ASSERT_NE(world.m_ground, nullptr);
  ASSERT_NE(world.m_attr, nullptr);
  ASSERT_NE(world.m_player, nullptr);
  EXPECT_EQ(world.GetLinkedCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_GE(LeavesHolding(world.m_rootNode, world.GetPlacedModel(i), 0), 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (world.GetLinkedCount() < 8 && std::chrono::steady_clock::now() < deadline) {
    world.Process();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(world.GetLinkedCount(), 8);
  EXPECT_EQ(world.GetReadyCount(), 0);
  for (int i = 0; i < 8; ++i) EXPECT_GE(LeavesHolding(world.m_rootNode, world.GetPlacedModel(i), 0), 1);
  world.WaitModelLoader();
  EXPECT_FALSE(world.HasLoaderThread());
  world.Unload();
  EXPECT_EQ(world.m_ground, nullptr);
  EXPECT_EQ(world.m_player, nullptr);
  EXPECT_EQ(world.m_rootNode.m_child[0], nullptr);
}

// The world places its models with see-through fading off, so the sight
// check never fades them.
TEST_F(WorldTest, PlacedModelsArePlacedWithSeeThroughFadingOff) {
  WriteMap(MixedMap(2, 0));
  CWorld world(Host());
  world.LoadMap();
  ASSERT_EQ(world.GetLinkedCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(world.GetPlacedModel(i)->m_isHideCheck, 0) << i;
  world.Unload();
}

TEST_F(WorldTest, UnloadWhileTheLoaderIsWorkingWaitsForIt) {
  WriteMap(MixedMap(1, 20));
  WorldHost host = Host();
  host.loaderDelay = [] { std::this_thread::sleep_for(std::chrono::milliseconds(3)); };
  CWorld world(host);
  world.LoadMap();
  ASSERT_TRUE(world.HasLoaderThread());
  world.Process();
  world.Unload();  // joins first, then frees models and ground
  EXPECT_FALSE(world.HasLoaderThread());
  EXPECT_EQ(world.GetLinkedCount(), 0);
  EXPECT_EQ(world.GetReadyCount(), 0);
  // Destroying a world that was never unloaded joins too.
  CWorld second(host);
  second.LoadMap();
}

TEST_F(WorldTest, LoaderThreadBoxesReachTheMainThread) {
  tools::MapSpec spec = MixedMap(1, 3);
  spec.models[2].model = "missing.rsm";  // far: asked for on the loader thread
  WriteMap(spec);
  // A model file that is not a model: its loader shows a box.
  testsupport::WriteHostFile(dir.File("data/model/broken.rsm"), "GRSM garbage");
  spec.models[3].model = "broken.rsm";
  WriteMap(spec);
  {
    std::lock_guard guard(g_boxLock);
    g_boxes.clear();
    g_boxThreads.clear();
  }
  WorldHost host = Host();
  host.loaderDelay = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
  CWorld world(host);
  world.LoadMap();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (world.GetLinkedCount() < 2 && std::chrono::steady_clock::now() < deadline) {
    world.Process();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  world.WaitModelLoader();
  world.Process();
  EXPECT_EQ(world.GetLinkedCount(), 2);
  {
    std::lock_guard guard(g_boxLock);
    EXPECT_FALSE(g_boxes.empty());
    for (const std::thread::id& id : g_boxThreads) EXPECT_EQ(id, std::this_thread::get_id());
  }
  world.Unload();
  // The relay is gone: a box from another thread now goes straight through.
  std::thread([] { ResErrorBox("after"); }).join();
  std::lock_guard guard(g_boxLock);
  EXPECT_EQ(g_boxes.back(), "after");
}

TEST_F(WorldTest, RefusedThreadStartLinksTheModelsBuiltInline) {
  WriteMap(MixedMap(2, 4));
  WorldHost host = Host();
  host.failThreadStart = true;
  CWorld world(host);
  world.LoadMap();
  EXPECT_FALSE(world.HasLoaderThread());
  EXPECT_EQ(world.GetLinkedCount(), 6);
  EXPECT_EQ(world.GetReadyCount(), 0);
  for (int i = 0; i < 6; ++i) EXPECT_GE(LeavesHolding(world.m_rootNode, world.GetPlacedModel(i), 0), 1);
  world.Unload();
}

TEST_F(WorldTest, ProgressOncePerPercentAndTheEdgeOfTheNearRing) {
  tools::MapSpec spec = MixedMap(0, 0);
  spec.models = {{200, 0, 0}, {0, 0, 200.001f}, {0, 150, 150}};  // the height counts in full
  WriteMap(spec);
  WorldHost host = Host();
  host.failThreadStart = true;
  host.loaderDelay = [] {};
  CWorld world(host);
  world.LoadMap();
  EXPECT_EQ(progress, (std::vector<int>{33, 66, 100}));
  ASSERT_EQ(world.GetLinkedCount(), 3);
  EXPECT_FLOAT_EQ(world.GetPlacedModel(0)->m_pos.x, 200.0f);  // near: built during the load
  world.Unload();
}

TEST_F(WorldTest, LoadFailuresStopEarlyAndLeaveAWorldThatStillWorks) {
  tools::MapSpec spec = MixedMap(1, 1);
  spec.attrName = false;
  WriteMap(spec);
  CWorld world(Host());
  world.LoadMap();
  EXPECT_EQ(world.m_ground, nullptr);
  EXPECT_EQ(world.m_attr, nullptr);
  EXPECT_FALSE(world.HasLoaderThread());
  {
    std::lock_guard guard(g_boxLock);
    ASSERT_FALSE(g_boxes.empty());
    EXPECT_EQ(g_boxes.back(), "attr 파일이 rsw 내에 지정되어 있지 않습니다");
  }
  // No grid, no ground, no player: every query answers without a crash.
  C3dVector p(1, 2, 3);
  EXPECT_EQ(world.GetHeightWithModels(p), 0.0f);
  EXPECT_EQ(world.ClassifyPoint(p), 0);
  world.PushOutOfModel(p);
  EXPECT_EQ(world.SnapOutOfBlockedCell(p), 1);
  world.Process();
  world.Unload();

  // The program's own Korean words reach the box whole in every service's
  // code page, including those that have no Korean letters.
  const int savedCodePage = plat::GetServiceCodePage();
  for (int codePage : {949, 932, 1252, 874}) {
    plat::SetServiceCodePage(codePage);
    CWorld missing(WorldHost{});
    missing.LoadMap();
    std::lock_guard guard(g_boxLock);
    EXPECT_EQ(g_boxes.back(), "world에 NULL값이 들어왔습니다") << codePage;
  }
  plat::SetServiceCodePage(savedCodePage);
}

TEST_F(WorldTest, ObjectsProcessRemoveAndMessages) {
  CWorld world(Host());
  int deleted = 0;
  auto* a = new TestActor(10, &deleted);
  auto* b = new TestActor(11, &deleted);
  auto* skill = new TestSkill(99);
  world.AddGameObject(a);
  world.AddGameObject(b);
  world.AddGameObject(skill);
  world.AddActor(a);
  world.AddActor(b);
  world.m_skills = {skill};
  EXPECT_EQ(world.GetGameActor<TestActor>(11), b);
  EXPECT_EQ(world.GetActorOrPlayer<TestActor>(10), a);

  world.SendMsgToObject(nullptr, 0, 5, 0, 0, 0, 0);
  EXPECT_EQ(a->m_lastMsg, 0);
  world.SendMsgToObject(nullptr, a->GetObjectId(), 5, 0, 0, 0, 0);
  EXPECT_EQ(a->m_lastMsg, 5);
  EXPECT_EQ(b->m_lastMsg, 0);

  b->m_alive = false;
  world.Process();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(world.FindActor(11), nullptr);
  EXPECT_EQ(world.m_gameObjects.size(), 2u);

  skill->m_busy = true;
  EXPECT_FALSE(world.RemoveSkill(99));
  EXPECT_FALSE(world.RemoveSkill(99));
  EXPECT_EQ(world.m_pendingSkillRemovals.size(), 1u);
  skill->m_busy = false;
  world.Process();
  EXPECT_EQ(world.FindSkill(99), nullptr);
  EXPECT_EQ(world.m_pendingSkillRemovals.size(), 1u);  // stays until ClearObjects
  world.Process();

  EXPECT_TRUE(world.RemoveActor(10));
  EXPECT_FALSE(world.RemoveActor(10));
  EXPECT_EQ(deleted, 2);
  world.RemoveGameObject(reinterpret_cast<CGameObject*>(&deleted));  // not in the list: nothing
  world.ClearObjects();
  EXPECT_TRUE(world.m_pendingSkillRemovals.empty());
}

TEST_F(WorldTest, TheActorIdIndexAgreesWithTheListThroughEveryChange) {
  CWorld world(Host());
  int deleted = 0;
  auto make = [&](uint32_t id) {
    auto* a = new TestActor(id, &deleted);
    world.AddGameObject(a);
    world.AddActor(a);
    return a;
  };
  TestActor* a10 = make(10);
  TestActor* first11 = make(11);
  TestActor* a12 = make(12);
  TestActor* second11 = make(11);
  world.AddActor(a12);  // listed once only
  EXPECT_EQ(world.Actors().size(), 4u);
  EXPECT_TRUE(world.IsActorIndexConsistent());
  // Two with one id: the first listed answers, then the other.
  EXPECT_EQ(world.FindActor(11), first11);
  EXPECT_TRUE(world.RemoveActor(11));
  EXPECT_EQ(world.FindActor(11), second11);
  EXPECT_TRUE(world.IsActorIndexConsistent());
  // Unlisted, still owned; then deleted.
  EXPECT_TRUE(world.UnlinkActor(a10));
  EXPECT_FALSE(world.UnlinkActor(a10));
  EXPECT_EQ(world.FindActor(10), nullptr);
  world.RemoveGameObject(a10);
  EXPECT_TRUE(world.IsActorIndexConsistent());
  // A vanishing actor takes another id; a new one comes under the old.
  a12->SetId(0xFFFFFFFF);
  EXPECT_EQ(world.FindActor(12), nullptr);
  EXPECT_EQ(world.FindActor(0xFFFFFFFF), a12);
  TestActor* new12 = make(12);
  EXPECT_EQ(world.FindActor(12), new12);
  EXPECT_TRUE(world.IsActorIndexConsistent());
  // The step deletes the finished one; deleting a listed object unlists it.
  a12->m_alive = false;
  world.Process();
  EXPECT_EQ(world.FindActor(0xFFFFFFFF), nullptr);
  world.RemoveGameObject(second11);
  EXPECT_EQ(world.FindActor(11), nullptr);
  EXPECT_EQ(world.Actors().size(), 1u);
  EXPECT_TRUE(world.IsActorIndexConsistent());
  // The map reset empties both; the list starts again.
  world.ClearObjects();
  EXPECT_TRUE(world.Actors().empty());
  EXPECT_EQ(world.FindActor(12), nullptr);
  make(12);
  EXPECT_TRUE(world.IsActorIndexConsistent());
  EXPECT_EQ(deleted, 5);
}

TEST_F(WorldTest, CellConversionsAndSnappingOutOfABlockedCell) {
  tools::MapSpec spec = MixedMap(0, 0);
  spec.tilesX = spec.tilesZ = 4;  // 8 x 8 cells
  spec.cellRows = {"........", "..##....", "........", "........", "....#...", "........", "........", "........"};
  WriteMap(spec);
  WorldHost host = Host();
  host.failThreadStart = true;
  CWorld world(host);
  world.LoadMap();
  ASSERT_NE(world.m_attr, nullptr);
  float x, z;
  world.CellToWorld(5, 3, &x, &z);
  EXPECT_EQ(x, 5.0f);
  EXPECT_EQ(z, -5.0f);
  int cx, cy;
  world.WorldToCell(-1.0f, 7.0f, &cx, &cy);
  EXPECT_EQ(cx, 4);  // trunc(-1) / 5 = 0
  world.WorldToCellFloor(-1.0f, 7.0f, &cx, &cy);
  EXPECT_EQ(cx, 3);
  EXPECT_EQ(cy, 5);
  // Cell (4, 4) spans x 0..5, z 0..5 and is blocked. From (1, 2): x offset
  // -1 is the smaller; x moves to -0.5, into a free cell.
  C3dVector p(1, 0, 2);
  EXPECT_EQ(world.ClassifyPoint(p), 3);
  EXPECT_EQ(world.SnapOutOfBlockedCell(p), 0);
  EXPECT_FLOAT_EQ(p.x, -0.5f);
  EXPECT_FLOAT_EQ(p.z, 2.0f);
  // The centre of blocked cell (2, 1) is 2.5 from an edge on both axes: x goes
  // first (+3, into blocked cell (3, 1)), and on the retry the tie picks x
  // again, so the point ends 3 units along x and still blocked.
  p = C3dVector(-7.5f, 0, -12.5f);
  EXPECT_EQ(world.SnapOutOfBlockedCell(p), 1);
  EXPECT_FLOAT_EQ(p.x, -4.5f);
  EXPECT_FLOAT_EQ(p.z, -12.5f);
  world.Unload();
}

}  // namespace
