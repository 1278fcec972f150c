#pragma once
// A map for the game mode to enter: a manual clock, the file, resource and
// texture managers over a temporary data folder holding a map written by the
// map generator, the session, the window manager, a 640 x 480 renderer on
// the recording device and a map-server stand-in
// (the test peer) on the game connection with the map server's key stream.
// This is all of it but the effect router (game_mode_fixture.h adds the
// recording one), for tests that bring the real object effects.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/model_res_types.h"
#include "3dlib/render_fixture.h"
#include "3dlib/world_objects.h"
#include "app/globals.h"
#include "mode/game_mode.h"
#include "mode/login_host.h"
#include "net/frame_timer.h"
#include "net/packet_id_key_stream.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/login_records.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "support/temp_dir.h"
#include "support/test_peer.h"
#include "tools/act_writer.h"
#include "tools/map_generator.h"
#include "tools/spr_writer.h"
#include "ui/window_mgr.h"
#include "world/effect_router.h"

class GameModeBase : public ::testing::Test {
 protected:
  static constexpr int kStartX = 20, kStartY = 22;

  void SetUp() override {
    std::filesystem::create_directories(m_dir.File("data"));
    // The registry store of the test (the name-balloon position is saved).
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_oldConfigHome = old;
    setenv("XDG_CONFIG_HOME", m_dir.File("config").c_str(), 1);
    plat::ReloadRegistry();
    plat::ClearMessageBoxLog();
    ResetGameModeGlobals();
    g_gameModeGlobals.tipBoxShown = true;     // no tip box script here
    g_loginShared.mapEnterEventsDue = false;  // as if a map was entered since the login
    WriteCursorSprite();
    ASSERT_TRUE(CFileMgr::CreateInstance());
    ASSERT_TRUE(CResMgr::CreateInstance());
    RegisterResourceTypes(*CResMgr::GetInstance(), MakeModelResPrototypes());
    m_recording = std::make_unique<RecordingRenderer>(640, 480, RecordingRenderer::kQuietStartUp);
    ASSERT_TRUE(CreateSession());
    SessionStatus().m_accountId = 2000001;
    SessionStatus().m_startX = kStartX;
    SessionStatus().m_startY = kStartY;
    SessionCharacterData().params[0] = 150;  // the walking speed the character record brings, ms a cell
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    ASSERT_TRUE(CReplayMgr::CreateInstance());
    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    InitFrameTimer(60);
  }
  void TearDown() override {
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    CTolvConnection::GetInstance()->Disconnect();
    CReassemblyPacketMgr::DestroyInstance();
    CReplayMgr::DestroyInstance();
    UIWindowMgr::DestroyInstance();
    DestroySession();
    CResMgr::DestroyInstance();
    m_recording.reset();
    CFileMgr::DestroyInstance();
    ResetGameModeGlobals();
    if (m_oldConfigHome.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", m_oldConfigHome.c_str(), 1);
    plat::ReloadRegistry();
  }

  // The ground cursor's and the shadow's sprite: fourteen actions of one frame.
  void WriteCursorSprite() {
    for (const char* name : {"cursors", "shadow"}) WriteOneFrameSprite(name, 14, 4.0f);
  }
  // A sprite pair under data/sprite/ (host path, without extension): one 8 x 8
  // frame in every one of `actions` actions, each of the given delay.
  void WriteOneFrameSprite(const std::string& hostName, int actions, float delay) {
    tools::SprFile spr;
    spr.paletteFrames.push_back({8, 8, std::vector<uint8_t>(64, 1)});
    tools::ActFile act;
    tools::ActMotion motion;
    motion.layers.push_back(tools::ActLayer{});
    act.actions.assign(static_cast<size_t>(actions), std::vector<tools::ActMotion>{motion});
    act.delays.assign(static_cast<size_t>(actions), delay);
    const auto sprBytes = tools::WriteSpr(spr);
    const auto actBytes = tools::WriteAct(act);
    const std::string base = m_dir.File("data/sprite/" + hostName);
    testsupport::WriteHostFile(base + ".spr", std::string(sprBytes.begin(), sprBytes.end()));
    testsupport::WriteHostFile(base + ".act", std::string(actBytes.begin(), actBytes.end()));
  }

  // A map of 40 x 40 cells (20 x 20 ground tiles) with a few models near the
  // start and a few far from it (for the loader thread).
  void WriteMap(const std::string& name = "testmap", std::vector<std::string> rows = {}) {
    tools::MapSpec spec;
    spec.name = name;
    spec.tilesX = spec.tilesZ = 20;
    spec.cellRows = std::move(rows);
    spec.models = tools::RingOfModels(3, 30);
    for (const auto& m : tools::RingOfModels(4, 90)) spec.models.push_back(m);
    ASSERT_TRUE(tools::WriteMap(m_dir.File("data"), spec));
  }

  // The game connection on a fresh map-server stand-in, as after the login
  // mode's hand-over (the key stream restarted on both sides).
  void ConnectPeer() {
    m_peer = std::make_unique<testsupport::TestPeer>();
    const ServerAddress address = m_peer->Address();
    ASSERT_TRUE(CTolvConnection::GetInstance()->Connect(&address));
    ASSERT_TRUE(m_peer->Accept());
    CPacketIdKeyStream::GetInstance()->Next(1);
    m_peer->StartKeyStream();
  }
  // The peer writes the bytes and the client's receive queue takes them all
  // (not yet dispatched).
  void ReceiveFromPeer(const std::vector<uint8_t>& bytes) {
    CTolvConnection* conn = CTolvConnection::GetInstance();
    const int want = conn->GetRecvQueue().GetSize() + static_cast<int>(bytes.size());
    m_peer->SendRaw(bytes);
    ASSERT_TRUE(m_peer->Flush());
    ASSERT_TRUE(m_peer->PumpUntil([&] { return conn->GetRecvQueue().GetSize() >= want; }, [&] { conn->OnRecv(); }));
  }
  // The ids the peer received so far, after pumping both sides.
  std::vector<uint16_t> ReceivedIds() {
    m_peer->PumpUntil([] { return false; }, [] { CTolvConnection::GetInstance()->PollAndKeepError(); }, 50);
    std::vector<uint16_t> ids;
    for (const auto& p : m_peer->Received()) ids.push_back(p.id);
    return ids;
  }
  int CountReceived(uint16_t id) {
    int n = 0;
    for (uint16_t received : ReceivedIds()) n += received == id;
    return n;
  }

  CGameMode& Enter(const std::string& world = "testmap.rsw") {
    m_mode = std::make_unique<CGameMode>();
    m_mode->OnInit(world);
    return *m_mode;
  }

  plat::ScopedManualClock m_clock{100000};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd{m_dir.Path()};
  std::unique_ptr<RecordingRenderer> m_recording;
  std::unique_ptr<testsupport::TestPeer> m_peer;
  std::unique_ptr<CGameMode> m_mode;
  std::string m_oldConfigHome;
};
