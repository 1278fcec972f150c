#pragma once
// A map for pooled effects: the manual clock, a temporary data folder behind
// the file and resource managers, the session with a Lua state, a 20 x 20
// cell world with the player's actor at the origin, a camera whose view puts
// the origin 260 units in front of it, a fake game mode that records its
// requests, a 640 x 480 renderer on the recording device, the effect
// library's hosts and the two effect managers. Waves are recorded, not played.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/render_fixture.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/lua_bridge.h"
#include "effect/effect.h"
#include "effect/effect_env.h"
#include "effect/effect_hosts.h"
#include "effect/effect_memory_mgr.h"
#include "effect/effect_mgr.h"
#include "effect/ez2str_particle.h"
#include "effect/particle.h"
#include "platform/clock.h"
#include "platform/gfx_record.h"
#include "platform/message_box.h"
#include "resource/file_mgr.h"
#include "resource/gat_res.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/session_instance.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "support/session_scope.h"
#include "support/temp_dir.h"
#include "tools/map_writers.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace efftest {

// A particle's picture ("" without one) and its colour as {red, green, blue}.
inline std::string TextureName(const CParticle& p) { return p.m_texture ? p.m_texture->m_name : ""; }
inline std::vector<int> Colour(const CParticle& p) { return {p.m_red, p.m_green, p.m_blue}; }

// An actor that only stands.
class TestActor : public CGameActor {
 public:
  bool OnProcess() override { return true; }
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    received.push_back({msg, static_cast<int>(p1)});
    return CGameActor::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  std::vector<std::pair<int, int>> received;
};

class FakeGameMode : public CGameModeState {
 public:
  int SendRequest(int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    requests.push_back(msg);
    firstArgs.push_back(p1);
    allArgs.push_back({p1, p2, p3, p4});
    return 0;
  }
  std::vector<int> requests;
  std::vector<intptr_t> firstArgs;               // each request's first argument
  std::vector<std::array<intptr_t, 4>> allArgs;  // and all four of them
};

struct PlayedWave {
  std::string name;
  float x, y, z;
};

// A plain effect for the manager's own rules: it counts its steps and draws,
// lives while alive is set and follows the base rules otherwise.
class ProbeEffect : public CEffect {
 public:
  explicit ProbeEffect(int id, std::vector<std::string>* log = nullptr) : CEffect(id), m_log(log) {}
  void Update() override {
    ++updates;
    if (m_log) m_log->push_back("tick " + std::to_string(m_ownerId) + ":" + std::to_string(m_effectId));
  }
  void Render() override { ++renders; }
  bool IsAlive() override { return alive && CEffect::IsAlive(); }
  void ReleaseParticles() override {
    if (m_log) m_log->push_back("release " + std::to_string(m_effectId));
  }
  int updates = 0, renders = 0;
  bool alive = true;

 private:
  std::vector<std::string>* m_log;
};

inline std::vector<PlayedWave> g_waves;

class EffectFixture : public ::testing::Test {
 protected:
  static constexpr int kCells = 20;
  static constexpr int kCellSize = 5;
  static constexpr int kAccountId = 100;
  static constexpr float kDepth = 260.0f;
  static constexpr int kWidth = 640, kHeight = 480;

  void SetUp() override {
    InitTrigTables();
    plat::ClearMessageBoxLog();
    ResetLuaErrorBoxes();
    ForgetFailedStrNames();
    g_waves.clear();
    SetEffectWavePlayer([](const char* name, float x, float y, float z) { g_waves.push_back({name, x, y, z}); });
    ASSERT_TRUE(CFileMgr::CreateInstance());
    ASSERT_TRUE(CResMgr::CreateInstance());
    RegisterResourceTypes(*CResMgr::GetInstance());
    SessionStatus().m_accountId = kAccountId;
    SessionOptions().m_isEffectOn = 1;
    SessionScripts().m_luaBridge = new CLuaBridge();
    SessionScripts().m_luaBridge->Create();
    RunLua(LuaBase());

    m_attr.m_width = m_attr.m_height = kCells;
    m_attr.m_cellSize = kCellSize;
    m_attr.m_cells.assign(kCells * kCells, AttrCell{});
    m_world.m_attr = &m_attr;
    m_view.m_world = &m_world;
    m_view.m_viewMatrix.MakeTranslation(0, 0, kDepth);
    m_mode.m_world = &m_world;
    m_mode.m_view = &m_view;
    std::strcpy(m_mode.m_mapName, "prontera.rsw");
    SetGameModeState(&m_mode);
    m_player = new TestActor;
    m_player->SetGid(kAccountId);
    m_player->m_isPlayerKind = 1;
    m_world.AddGameObject(m_player);
    m_world.m_player = m_player;

    m_recording = std::make_unique<RecordingRenderer>(kWidth, kHeight);
    m_device = m_recording->m_device;
    m_renderer = m_recording->m_renderer;
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    InstallEffectHosts();
    // Made after the Lua data it registers from (LuaBase).
    ASSERT_TRUE(CEffectMgr::CreateInstance());
  }

  void TearDown() override {
    CEffectMgr::DestroyInstance();
    CEffectMemoryMgr::DestroyInstance();
    ClearEffectHosts();
    m_recording.reset();
    m_world.ClearObjects();
    m_world.m_attr = nullptr;
    SetGameModeState(nullptr);
    CResMgr::DestroyInstance();
    CFileMgr::DestroyInstance();
    SetEffectWavePlayer(nullptr);
  }

  // The Lua functions every map has; tests add their own before the manager.
  virtual std::string LuaBase() const {
    return "function IsForceRenderEffect(id) return id == 1094 end\n"
           "hatEffectTable = { 'a', 'b' }\n"
           "function GetTableSizeForC(name) return #_G[name] end\n";
  }
  void RunLua(const std::string& code) {
    const std::vector<uint8_t> chunk(code.begin(), code.end());
    ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(chunk, "test", true)) << code;
  }
  CEffectMgr& Mgr() { return EffectMgr(); }

  // An actor of the world's actor list at (x, 0, z).
  template <class Actor = TestActor>
  Actor* AddActor(int gid, float x, float z) {
    auto* actor = new Actor;
    actor->SetGid(gid);
    actor->m_pos = C3dVector(x, 0, z);
    m_world.AddGameObject(actor);
    m_world.AddActor(actor);
    return actor;
  }

  // A .str file under the effect folder.
  void WriteStr(const std::string& name, const std::vector<tools::StrLayerSpec>& layers) {
    const std::vector<uint8_t> bytes = tools::WriteStr(layers);
    testsupport::WriteHostFile(m_dir.File("data/texture/effect/" + name), std::string(bytes.begin(), bytes.end()));
  }
  void WriteData(const std::string& path, const std::string& text) {
    testsupport::WriteHostFile(m_dir.File("data/" + path), text);
  }

  // One logic step and one drawn frame, as the game mode and the view run them.
  void Step() { Mgr().ProcessAll(); }
  void Draw() { Mgr().RenderAll(); }

  // Flushes the frame (which also deletes the ended effects): every draw call
  // with its vertices and blend factors.
  std::vector<RecordedDraw> Flush() { return FlushRecordedDraws(m_renderer, m_device); }
  size_t DrawnVertices() {
    size_t n = 0;
    for (const RecordedDraw& d : Flush()) n += d.vertices.size();
    return n;
  }
  int BoxesContaining(const std::string& text) const {
    int n = 0;
    for (const auto& box : plat::GetMessageBoxLog()) n += box.text.find(text) != std::string::npos;
    return n;
  }

  // First: owners declared by the tests below reach the session when made.
  testsupport::SessionScope m_session;
  plat::ScopedManualClock m_clock{100000};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd{m_dir.Path()};
  C3dAttr m_attr;
  CWorld m_world;
  CView m_view;
  FakeGameMode m_mode;
  TestActor* m_player = nullptr;
  std::unique_ptr<RecordingRenderer> m_recording;
  plat::GfxRecordDevice* m_device = nullptr;
  CRenderer* m_renderer = nullptr;
};

// A .str layer of n textures with the given keys.
inline tools::StrLayerSpec Layer(std::vector<StrKeyFrame> keys, int textures = 1) {
  tools::StrLayerSpec layer;
  for (int i = 0; i < textures; ++i) layer.textures.push_back("t" + std::to_string(i) + ".bmp");
  layer.keys = std::move(keys);
  return layer;
}

// A key at a frame: a unit square of 10 x 10 around (320, 240), opaque white.
inline StrKeyFrame Key(int frame, int type = 0) {
  StrKeyFrame k;
  k.frame = frame;
  k.type = type;
  if (type == 0) {
    k.x = 320;
    k.y = 240;
    k.us = k.vs = 1;
    const float ax[4] = {-5, 5, 5, -5}, ay[4] = {-5, -5, 5, 5};
    for (int i = 0; i < 4; ++i) k.ax[i] = ax[i], k.ay[i] = ay[i];
    for (float& c : k.color) c = 255;
    k.srcAlpha = 5;
    k.destAlpha = 2;
  }
  return k;
}

// An animation of a background layer and one drawn layer with keys at
// frames 0 and last: it plays last + 1 frames.
inline std::vector<tools::StrLayerSpec> ShortAnimation(int last) {
  return {Layer({Key(0), Key(last)}), Layer({Key(0), Key(last)})};
}

}  // namespace efftest
