// End to end: the scripted map server sends a plain effect (0x01F3) for the
// player with an id that only the object effects serve (86, the sprinkled
// holy water). The packet comes over a real connection to the game mode's
// effect notice handler, which launches the object effect through the
// effect library's router; the world's passes on the manual clock step it,
// its drops draw on the recording device from its frame 65 on, and it is
// gone after its frame 400, with no box shown. A rain unit (0x08C7) whose
// radius the server gives far past any real one launches a bounded grid of
// drops, and its missing animation is not looked for again at every drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <thread>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "mode/game_mode_hosts.h"
#include "mode/mode_hosts.h"
#include "mode/packets/core_packets.h"
#include "mode/packets/effect_notice_packets.h"
#include "mode/packets/packet_route.h"
#include "mode/packets/unit_status_packets.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "tolv_effect_fixture.h"
#include "tools/effect_data_writer.h"
#include "world/dummy_effect_launcher.h"

namespace efftest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::ScriptedServer;
using testsupport::ServerKind;
using testsupport::VarPkt;

constexpr int kHolyWater = 86;

class ObjectEffectNotify : public ObjectEffectFixture {
 protected:
  void SetUp() override {
    ObjectEffectFixture::SetUp();
    std::string error;
    ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
    if (!CReassemblyPacketMgr::GetInstance()) {
      ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
      m_ownKeys = true;
    }
    CPacketIdKeyStream::GetInstance()->Next(1);
    m_conn = CTolvConnection::GetInstance();
    const ServerAddress address = m_map.Address();
    ASSERT_TRUE(m_conn->Connect(&address));
    ASSERT_TRUE(PumpUntil([this] { return m_map.IsConnected(); }));
  }
  void TearDown() override {
    SetSkillUnitMakers({});  // installed by the rain test
    SetNpcActorMakers({});
    m_conn->Disconnect();
    m_conn->ResetQueues();
    if (CPacketIdKeyStream* keys = CPacketIdKeyStream::GetInstance()) keys->Next(2);
    if (m_ownKeys) CReassemblyPacketMgr::DestroyInstance();
    ObjectEffectFixture::TearDown();
  }
  // Runs the server and the connection; every whole packet goes to the
  // notice, the unit or the core handlers. Bounded by five seconds.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      m_map.Pump();
      m_conn->Poll();
      uint16_t length = 0;
      while (m_conn->RecvPacket(m_buffer.data(), &length))
        if (!RoutePacket(m_notices, m_buffer.data(), length) && !RoutePacket(m_units, m_buffer.data(), length))
          RoutePacket(m_core, m_buffer.data(), length);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return done();
  }
  // One logic step and one drawn frame of the effect's primitives: the
  // vertices drawn.
  size_t Frame() {
    m_world.Process();
    for (CGameObject* o : m_world.m_gameObjects)
      if (dynamic_cast<CEffectPrim*>(o)) o->Render(m_view.m_viewMatrix);
    return DrawnVertices();
  }

  // The carriers of rain drops in the world (each drop has one that stays).
  std::ptrdiff_t Drops() const {
    return std::count_if(m_world.m_gameObjects.begin(), m_world.m_gameObjects.end(),
                         [](CGameObject* o) { return dynamic_cast<CDummyEffectLauncher*>(o) != nullptr; });
  }
  // The drops of the next rain period.
  std::ptrdiff_t NextRainPeriod() {
    const auto before = Drops();
    for (int step = 0; step < 400; ++step) {
      m_world.Process();
      if (Drops() > before) return Drops() - before;
    }
    return 0;
  }
  // A rain unit (type 246) at cell (10, 10).
  static Bytes Rain(int32_t id, uint8_t radius) {
    return VarPkt(0x08C7).I32(id).I32(5).U16(10).U16(10).U8(246).U8(radius).U8(1).Finish();
  }

  ScriptedServer m_map{ServerKind::Map};
  CTolvConnection* m_conn = nullptr;
  bool m_ownKeys = false;
  std::array<uint8_t, CConnection::kMaxPacketLength> m_buffer{};
  CEffectNoticePackets m_notices{m_mode};
  CUnitStatusPackets m_units{m_mode};
  CCorePackets m_core{m_mode};
};

TEST_F(ObjectEffectNotify, ThePlayersHolyWaterDrawsFromFrame65AndIsGoneAfterFrame400) {
  m_map.Push(Pkt(0x01F3).I32(kAccountId).I32(kHolyWater).Finish());
  ASSERT_TRUE(PumpUntil([this] { return !m_player->m_effects.empty(); }));
  ASSERT_EQ(m_player->m_effects.size(), 1u);
  CTolvEffect* effect = m_player->m_effects.front();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->m_effectId, kHolyWater);

  size_t plain = 0;      // the most a frame before the drops drew
  size_t withDrops = 0;  // the least a frame with drops drew
  int frame = 0;
  for (; frame < 1000 && Listed(effect); ++frame) {
    const size_t drawn = Frame();
    if (frame < 65) {
      ASSERT_EQ(CountPrims(), 0) << frame;
      plain = std::max(plain, drawn);
    } else if (frame < 170) {
      ASSERT_GT(CountPrims(), 0) << frame;
      withDrops = frame == 65 ? drawn : std::min(withDrops, drawn);
    }
  }
  EXPECT_EQ(frame, 400);  // its last pass was that of frame 399
  EXPECT_EQ(plain, 0u);
  EXPECT_GT(withDrops, 0u);
  // The primitives left go at their next step; nothing more is drawn.
  EXPECT_EQ(Frame(), 0u);
  EXPECT_EQ(CountPrims(), 0);
  EXPECT_TRUE(m_player->m_effects.empty());
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// A rain unit (type 246) of radius 92 would be a grid of 185 x 185 drops
// each period; the unit covers at most a radius of 20. Its animation file is
// missing: looked for at the first drop, not again (a file put in place
// afterwards is not seen until the places files are looked for change), and
// a drop without it ends at once.
TEST_F(ObjectEffectNotify, AWideRainLaunchesABoundedGridAndLooksForItsMissingFileOnce) {
  InstallActorMakers();
  m_map.Push(Rain(9001, 92));
  ASSERT_TRUE(PumpUntil([this] { return m_world.FindSkill(9001) != nullptr; }));
  auto loaded = [] {
    CResMgr& mgr = *CResMgr::GetInstance();
    return mgr.FindCached(mgr.GetTypeIndex("str"), "texture\\effect\\lava_slide.str") != nullptr;
  };
  EXPECT_EQ(NextRainPeriod(), 41 * 41);
  EXPECT_FALSE(loaded());

  WriteStr("lava_slide.str", ShortAnimation(50));
  EXPECT_EQ(NextRainPeriod(), 41 * 41);
  EXPECT_FALSE(loaded());
  // Once the files change as the program knows, the file is found.
  CFileMgr::NoteFilesChanged();
  EXPECT_EQ(NextRainPeriod(), 41 * 41);
  EXPECT_TRUE(loaded());
}

// However many rains a server lays, they launch one widest grid of drops a
// period between them (each drop an object effect that lives into the next
// period): six of the widest launch one grid, not six. The part of a rain
// that goes comes back to the others, and a rain laid beside one that takes
// nearly the whole grid covers the smaller square that fits.
TEST_F(ObjectEffectNotify, AllRainsTogetherLaunchOneWidestGridOfDrops) {
  InstallActorMakers();
  for (int32_t id = 9001; id <= 9006; ++id) m_map.Push(Rain(id, 20));
  ASSERT_TRUE(PumpUntil([this] { return m_world.FindSkill(9006) != nullptr; }));
  EXPECT_EQ(NextRainPeriod(), 41 * 41);

  for (int32_t id = 9001; id <= 9006; ++id) m_map.Push(Pkt(0x0120).I32(id).Finish());
  ASSERT_TRUE(PumpUntil([this] { return m_world.m_skills.empty(); }));
  m_map.Push(Rain(9011, 19));
  m_map.Push(Rain(9012, 20));
  ASSERT_TRUE(PumpUntil([this] { return m_world.FindSkill(9012) != nullptr; }));
  EXPECT_EQ(NextRainPeriod(), 39 * 39 + 11 * 11);
}

}  // namespace
}  // namespace efftest
