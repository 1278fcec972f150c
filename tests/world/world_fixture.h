#pragma once
// A map for world objects to live on: a manual clock, the session, the file
// and resource managers over a temporary data folder (sprites written by our
// writers), a 20 x 20 cell world with a camera view, a fake game mode that
// records its requests and services, and a fake effect router whose object effects are
// plain render objects that record the messages they get. DrawFixture adds a
// 640 x 480 renderer on the recording device.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/path_finder.h"
#include "3dlib/render_fixture.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dmath/math3d.h"
#include "platform/clock.h"
#include "platform/gfx_record.h"
#include "platform/gfx_types.h"
#include "platform/paths.h"
#include "resource/file_mgr.h"
#include "resource/gat_res.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/session_instance.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "world/able_to_make_effect.h"
#include "world/actor_msgs.h"
#include "world/dummy_effect_launcher.h"
#include "world/effect_router.h"
#include "world/game_mode_state.h"

class CGameActor;

// The test's object effect: a render object that records what it is told.
// The world knows object effects only as pointers to the effect library's
// CTolvEffect, a class it never sees whole; the game mode's tests link that
// library, so the fake keeps a name of its own and travels behind that
// pointer type (AsHandle, AsFake), which only the router turns back.
class FakeObjectEffect : public CRenderObject {
 public:
  FakeObjectEffect(CAbleToMakeEffect* owner, int id, const C3dVector& offset, bool force)
      : m_owner(owner), m_effectId(id), m_offset(offset), m_force(force) {}
  bool OnProcess() override { return m_alive; }
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t, intptr_t) override {
    m_messages.push_back({msg, p1});
    if (msg == kActorMsgEffectAux && p1) std::memcpy(m_aux.data(), reinterpret_cast<const int32_t*>(p1), 16);
    return 0;
  }
  bool Told(int msg) const {
    for (const auto& m : m_messages)
      if (m.first == msg) return true;
    return false;
  }

  CAbleToMakeEffect* m_owner;
  int m_effectId;
  C3dVector m_offset;
  bool m_force;
  int m_frame = 0;
  int m_lifetime = 1000;
  bool m_alive = true;
  std::vector<std::pair<int, intptr_t>> m_messages;
  std::array<int32_t, 4> m_aux{};  // the words of the last message 46
};

inline CTolvEffect* AsHandle(FakeObjectEffect* effect) { return reinterpret_cast<CTolvEffect*>(effect); }
inline FakeObjectEffect* AsFake(CTolvEffect* effect) { return reinterpret_cast<FakeObjectEffect*>(effect); }
inline const FakeObjectEffect* AsFake(const CTolvEffect* effect) {
  return reinterpret_cast<const FakeObjectEffect*>(effect);
}

class FakeEffectRouter : public IEffectRouter {
 public:
  CTolvEffect* CreateObjectEffect(CAbleToMakeEffect* owner, int effectId, const C3dVector& offset,
                                  bool forceRender) override {
    auto* effect = new FakeObjectEffect(owner, effectId, offset, forceRender);
    made.push_back(effect);
    return AsHandle(effect);
  }
  CGameObject* AsGameObject(CTolvEffect* effect) override { return AsFake(effect); }
  CTolvEffect* AsObjectEffect(CGameObject* object) override {
    return AsHandle(dynamic_cast<FakeObjectEffect*>(object));
  }
  int GetEffectId(const CTolvEffect* effect) override { return AsFake(effect)->m_effectId; }
  int GetEffectFrame(const CTolvEffect* effect) override { return AsFake(effect)->m_frame; }
  int GetEffectLifetime(const CTolvEffect* effect) override { return AsFake(effect)->m_lifetime; }
  void SetEffectLifetime(CTolvEffect* effect, int frames) override { AsFake(effect)->m_lifetime = frames; }
  bool IsRegistered(int effectId) override { return registered.count(effectId) != 0; }
  CEffect* LaunchPooled(int ownerId, int effectId, float, float, float, int, int, int) override {
    pooled.push_back({ownerId, effectId});
    running.insert({ownerId, effectId});
    return reinterpret_cast<CEffect*>(&pooledHandle);
  }
  void StopPooled(int ownerId, int effectId) override {
    stopped.push_back({ownerId, effectId});
    running.erase({ownerId, effectId});
  }
  bool HasPooled(int ownerId, int effectId) override { return running.count({ownerId, effectId}) != 0; }
  bool RestartPooled(int ownerId, int effectId) override {
    if (!HasPooled(ownerId, effectId)) return false;
    restarted.push_back({ownerId, effectId});
    return true;
  }
  void AddWarningPlane(CEffect*, float x, float y, float z, uint32_t endTime) override {
    planes.push_back({x, y, z});
    planeEndTime = endTime;
  }
  void SetOrbCount(CEffect*, int count) override { orbCount = count; }
  void LaunchLevel99(CGameActor*, bool show, int skip) override { level99.push_back({show, skip}); }

  // Ids of the object effects made, in order.
  std::vector<int> MadeIds() const {
    std::vector<int> ids;
    for (const FakeObjectEffect* e : made) ids.push_back(e->m_effectId);
    return ids;
  }

  std::vector<FakeObjectEffect*> made;  // owned by the world's list
  std::set<int> registered;
  std::vector<std::pair<int, int>> pooled, stopped, restarted;
  std::vector<C3dVector> planes;  // warning planes added, in order
  uint32_t planeEndTime = 0;
  std::set<std::pair<int, int>> running;
  int orbCount = 0;
  int pooledHandle = 0;
  std::vector<std::pair<bool, int>> level99;
};

// An effect the world placed on the map through one of its effect carriers
// (world/world_spawn.h LaunchEffectAt): its id, where and for how long
// (frames); listed from the object effects the router made for carriers.
struct PlacedEffect {
  int effectId;
  C3dVector at;
  int frames;
};
inline std::vector<PlacedEffect> PlacedEffects(const FakeEffectRouter& router) {
  std::vector<PlacedEffect> out;
  for (const FakeObjectEffect* e : router.made)
    if (const auto* carrier = dynamic_cast<const CDummyEffectLauncher*>(e->m_owner))
      out.push_back({e->m_effectId, carrier->GetPos(), carrier->m_lifetime});
  return out;
}

class FakeGameMode : public CGameModeState {
 public:
  struct Request {
    int msg;
    intptr_t p1, p2, p3;
  };
  int SendRequest(int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t) override {
    requests.push_back({msg, p1, p2, p3});
    return 0;
  }
  void CreateEmblemWnd(CGameActor* actor, int guildId, int version) override { emblems.push_back(guildId); }
  void SetFollowTimes(int a, int b) override { followResets.push_back({a, b}); }
  int Count(int msg) const {
    int n = 0;
    for (const Request& r : requests) n += r.msg == msg;
    return n;
  }

  std::vector<Request> requests;
  std::vector<int> emblems;
  std::vector<std::pair<int, int>> followResets;
};

// One action file of n actions, each of the given motion count, one layer per
// motion drawing palette frame 0 at (-2, -4); delays per action.
inline tools::ActFile MakeAct(int actions, int motions, float delay, std::vector<std::string> events = {}) {
  tools::ActFile act;
  for (int a = 0; a < actions; ++a) {
    std::vector<tools::ActMotion> list(static_cast<size_t>(motions));
    for (auto& m : list) {
      tools::ActLayer layer;
      layer.x = -2;
      layer.y = -4;
      layer.sprIndex = 0;
      m.layers.push_back(layer);
    }
    act.actions.push_back(list);
    act.delays.push_back(delay);
  }
  act.events = std::move(events);
  return act;
}

// A sprite of one palette frame w x h (colour index 1 everywhere).
inline tools::SprFile MakeSpr(uint16_t w, uint16_t h) {
  tools::SprFile spr;
  spr.paletteFrames.push_back({w, h, std::vector<uint8_t>(size_t{w} * h, 1)});
  spr.palette[4] = 255;  // colour 1: red
  spr.palette[7] = 0;
  return spr;
}

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr int kCells = 20;
  static constexpr int kCellSize = 5;

  void SetUp() override {
    InitTrigTables();
    plat::CreateDirectory("data");
    plat::CreateDirectory("data/sprite");
    ASSERT_TRUE(CFileMgr::CreateInstance());
    ASSERT_TRUE(CResMgr::CreateInstance());
    RegisterResourceTypes(*CResMgr::GetInstance());
    ASSERT_TRUE(CreateSession());
    m_attr.m_width = m_attr.m_height = kCells;
    m_attr.m_cellSize = kCellSize;
    m_attr.m_cells.assign(kCells * kCells, AttrCell{});
    m_world.m_attr = &m_attr;
    m_view.m_world = &m_world;
    m_mode.m_world = &m_world;
    m_mode.m_view = &m_view;
    SetGameModeState(&m_mode);
    SetEffectRouter(&m_router);
    g_pathFinder.SetAttr(&m_attr);
  }
  void TearDown() override {
    m_world.ClearObjects();
    m_world.m_attr = nullptr;
    g_pathFinder.SetAttr(nullptr);
    SetEffectRouter(nullptr);
    SetGameModeState(nullptr);
    DestroySession();
    CResMgr::DestroyInstance();
    CFileMgr::DestroyInstance();
  }

  void WriteSpr(const std::string& name, const tools::SprFile& spr) {
    const std::vector<uint8_t> bytes = tools::WriteSpr(spr);
    testsupport::WriteHostFile(m_dir.File("data/sprite/" + name), std::string(bytes.begin(), bytes.end()));
  }
  void WriteAct(const std::string& name, const tools::ActFile& act) {
    const std::vector<uint8_t> bytes = tools::WriteAct(act);
    testsupport::WriteHostFile(m_dir.File("data/sprite/" + name), std::string(bytes.begin(), bytes.end()));
  }
  // Appends the object to the world (which owns it) and, for actors, to its actor list.
  template <class T>
  T* Add(T* object) {
    m_world.AddGameObject(object);
    if constexpr (std::is_base_of_v<CGameActor, T>) m_world.AddActor(object);
    return object;
  }
  // The world's objects of a class, in list order (the world makes its own
  // corpses, effect carriers, projectiles and marks).
  template <class T>
  std::vector<T*> ObjectsOf() const {
    std::vector<T*> out;
    for (CGameObject* object : m_world.m_gameObjects)
      if (auto* t = dynamic_cast<T*>(object)) out.push_back(t);
    return out;
  }
  // The centre of a cell in world units.
  C3dVector Centre(int x, int y) const {
    C3dVector p;
    m_mode.CellToWorld(x, y, &p.x, &p.z);
    return p;
  }

  plat::ScopedManualClock m_clock{100000};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd{m_dir.Path()};
  C3dAttr m_attr;
  CWorld m_world;
  CView m_view;
  FakeGameMode m_mode;
  FakeEffectRouter m_router;
};

// The world fixture with a 640 x 480 renderer on the recording device and a
// view matrix that puts the world origin 260 units in front of the camera.
class DrawFixture : public WorldFixture {
 protected:
  static constexpr int kWidth = 640, kHeight = 480;

  void SetUp() override {
    WorldFixture::SetUp();
    m_recording = std::make_unique<RecordingRenderer>(kWidth, kHeight);
    m_device = m_recording->m_device;
    m_renderer = m_recording->m_renderer;
    ASSERT_NE(m_renderer, nullptr);
    m_matrix.MakeTranslation(0, 0, kDepth);
  }
  void TearDown() override {
    m_world.ClearObjects();      // the objects hold resources
    CResMgr::DestroyInstance();  // sprite textures go before the texture manager
    m_recording.reset();
    WorldFixture::TearDown();
  }

  using Drawn = RecordedDraw;
  // Flushes the frame: every draw call with its vertices and blend factors.
  std::vector<Drawn> Flush() { return FlushRecordedDraws(m_renderer, m_device); }
  // The sprite scale at the origin's depth.
  float Scale() const { return m_renderer->GetSpriteScale(1.0f / kDepth); }

  static constexpr float kDepth = 260.0f;
  std::unique_ptr<RecordingRenderer> m_recording;
  plat::GfxRecordDevice* m_device = nullptr;
  CRenderer* m_renderer = nullptr;
  C3dMatrix m_matrix;
};
