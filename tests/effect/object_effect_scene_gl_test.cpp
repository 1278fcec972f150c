// A monster's object effect as the player sees it: the scripted map server
// sends the plain effect notice (0x01F3) for a monster with the cross effect,
// the client launches the object effect on the monster, the world steps it
// and its primitives draw on the real OpenGL device (EGL surfaceless,
// llvmpipe) with the default data's pictures. The frame is read back and
// reduced to a grid of grey levels (8 x 8 pixel cells) that is compared with
// a text golden within a tolerance. TOLV_WRITE_GOLDENS=1 writes the golden
// instead (then review and commit it).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/engine_hosts.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "effect/client_effect_router.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "mode/packets/effect_notice_packets.h"
#include "mode/packets/packet_route.h"
#include "net/connection.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/session_option_switches.h"
#include "support/fake_servers.h"
#include "support/session_scope.h"
#include "support/temp_dir.h"
#include "tools/effect_data_writer.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace {

constexpr int32_t kMonster = 110001;
constexpr int kCrossEffect = 226;
constexpr int kW = 160, kH = 120, kCell = 8;
constexpr int kCellsX = kW / kCell, kCellsY = kH / kCell;

// An actor that only stands.
class StandingActor : public CGameActor {
 public:
  bool OnProcess() override { return true; }
};

// The client's router with no pooled effects running (the cross effect is an
// object effect only).
class ObjectEffectsOnly : public CClientEffectRouter {
 public:
  bool IsRegistered(int) override { return false; }
  bool HasPooled(int, int) override { return false; }
  void EndPooledIfFinished(int, int) override {}
};

class ObjectEffectScene : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTrigTables();
    C3dDisplayMode mode{kW, kH, 32, 0};
    if (g_3dDevice.Initialize(C3dDevice::kHeadlessWindow, "", "dev", &mode, 6) == k3dCreateDeviceFailed)
      GTEST_SKIP() << "no EGL surfaceless OpenGL here";
    std::string error;
    ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
    ASSERT_TRUE(CFileMgr::CreateInstance());
    ASSERT_TRUE(CResMgr::CreateInstance());
    RegisterResourceTypes(*CResMgr::GetInstance());
    Install3dHosts();
    ASSERT_TRUE(CTexMgr::CreateInstance());
    m_renderer = g_3dDevice.InitRenderer();
    ASSERT_NE(m_renderer, nullptr);
    m_renderer->m_bgColor = 0xFF000000;
    SessionOptions().m_isEffectOn = 1;
    g_dueStepCount = 1;

    // The camera 260 units from the monster, looking 35 degrees down on it.
    m_view.m_world = &m_world;
    m_view.m_viewMatrix.m[4] = GetCosDeg(35);
    m_view.m_viewMatrix.m[7] = -GetSinDeg(35);
    m_view.m_viewMatrix.m[5] = GetSinDeg(35);
    m_view.m_viewMatrix.m[8] = GetCosDeg(35);
    m_view.m_viewMatrix.m[11] = 260;
    m_state.m_world = &m_world;
    m_state.m_view = &m_view;
    SetGameModeState(&m_state);
    SetEffectRouter(&m_router);
    // The player stands off to the side; the monster at the origin.
    m_player = new StandingActor;
    m_player->m_pos = C3dVector(60, 0, 60);
    m_world.AddGameObject(m_player);
    m_world.m_player = m_player;
    m_monster = new StandingActor;
    m_monster->SetGid(kMonster);
    m_world.AddGameObject(m_monster);
    m_world.AddActor(m_monster);
    ConnectMap();
  }
  void TearDown() override {
    if (!m_renderer) return;
    DisconnectMap();
    m_world.ClearObjects();
    SetEffectRouter(nullptr);
    SetGameModeState(nullptr);
    g_dueStepCount = 0;
    DeleteRenderer(m_renderer);
    CTexMgr::DestroyInstance();
    g_3dDevice.DestroyObjects();
    Clear3dHosts();
    CResMgr::DestroyInstance();
    CFileMgr::DestroyInstance();
  }

  // The game connection on the scripted map server, as after a map connect.
  void ConnectMap() {
    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    const ServerAddress address = m_map.Address();
    ASSERT_TRUE(Conn().Connect(&address));
    CPacketIdKeyStream::GetInstance()->Next(1);
    ASSERT_TRUE(Until([this] { return m_map.AcceptCount() == 1; }));
  }
  void DisconnectMap() {
    Conn().Disconnect();
    CReassemblyPacketMgr::DestroyInstance();
  }
  static CTolvConnection& Conn() { return *CTolvConnection::GetInstance(); }
  // Pumps the server and the connection until done holds (bounded).
  bool Until(const std::function<bool()>& done, int steps = 3000) {
    for (int i = 0; i < steps; ++i) {
      m_map.Pump();
      Conn().Poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The server sends the packet; the client's copy of it, received whole.
  std::vector<uint8_t> Receive(const testsupport::Bytes& packet) {
    m_map.Push(packet);
    std::vector<uint8_t> buffer(CConnection::kMaxPacketLength);
    uint16_t length = 0;
    EXPECT_TRUE(Until([&] { return Conn().RecvPacket(buffer.data(), &length); }));
    buffer.resize(length);
    return buffer;
  }

  // The frame of everything the world draws, as grey levels per cell.
  std::vector<int> Shoot() {
    m_renderer->ClearBackground();
    for (CGameObject* o : m_world.m_gameObjects)
      if (auto* prim = dynamic_cast<CEffectPrim*>(o)) prim->Render(m_view.m_viewMatrix);
    EXPECT_TRUE(m_renderer->DrawScene());
    EXPECT_TRUE(m_renderer->LockBackBuffer());
    std::vector<int> cells(static_cast<size_t>(kCellsX * kCellsY), 0);
    for (int y = 0; y < kH; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(m_renderer->m_lpSurfacePtr + static_cast<size_t>(y) * m_renderer->m_lPitch);
      for (int x = 0; x < kW; ++x) {
        const uint32_t v = row[x];
        cells[static_cast<size_t>((y / kCell) * kCellsX + x / kCell)] +=
            static_cast<int>(((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF)) / 3;
      }
    }
    m_renderer->UnlockBackBuffer();
    for (int& c : cells) c /= kCell * kCell;
    return cells;
  }
  void Compare(const std::string& name, const std::vector<int>& cells) {
    const std::string path = std::string(TOLV_EFFECT_GOLDEN_DIR) + "/" + name + ".txt";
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

  testsupport::SessionScope m_session;  // the actors reach it while they live
  testsupport::ScriptedServer m_map{testsupport::ServerKind::Map};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd{m_dir.Path()};
  CGameModeState m_state;
  CWorld m_world;
  CView m_view;
  ObjectEffectsOnly m_router;
  StandingActor* m_player = nullptr;
  StandingActor* m_monster = nullptr;
  CRenderer* m_renderer = nullptr;
};

TEST_F(ObjectEffectScene, TheCrossArmsAndTheDiscDrawAroundTheMonster) {
  const std::vector<uint8_t> packet = Receive(testsupport::Pkt(0x01F3).I32(kMonster).I32(kCrossEffect).Finish());
  CEffectNoticePackets notices(m_state);
  ASSERT_TRUE(RoutePacket(notices, packet.data(), packet.size()));
  CTolvEffect* effect = m_monster->FindEffect(kCrossEffect);
  ASSERT_NE(effect, nullptr);
  for (int step = 0; step < 40; ++step) m_world.Process();
  std::vector<int> kinds;
  for (CEffectPrim* p : effect->m_primList) kinds.push_back(p->m_primId);
  EXPECT_EQ(kinds, (std::vector<int>{34, 37}));
  Compare("cross_arms_and_disc", Shoot());
}

}  // namespace
