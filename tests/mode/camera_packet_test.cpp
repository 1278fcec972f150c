// The server's camera packet on an entered map, sent by the scripted map
// server: whatever finite distance, longitude and latitude it carries become
// the view's targets, the frames after it end, the camera never leaves the
// numbers, and what is placed under the player on the screen stays at a
// bounded place (with the camera on top of the player too).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "mode/packets/camera_info_packet.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "scripted_map_fixture.h"
#include "session/session_map_tables.h"
#include "session/session_options.h"
#include "support/fake_servers.h"
#include "ui/controls/gauge.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"
#include "world/mode_map_state.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;

constexpr float kAnyAngle = -1.0f;  // a longitude anywhere in [0, 360)
constexpr float kFloatMax = std::numeric_limits<float>::max();

uint32_t FloatBits(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

Bytes CameraPacket(float distance, float longitude, float latitude) {
  return Pkt(kPacketCameraInfo)
      .U8(0)
      .U32(FloatBits(distance))
      .U32(FloatBits(longitude))
      .U32(FloatBits(latitude))
      .Finish();
}

class CameraPacketOnMap : public ScriptedMapFixture {
 protected:
  void TearDown() override {
    g_isFixedCamera = 0;
    ScriptedMapFixture::TearDown();
  }

  // A second of frames on the manual clock.
  void RunFrames() {
    for (int i = 0; i < 60; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
    }
  }
  // The player with an HP gauge under it.
  CGameActor& PlayerWithGauge() {
    CGameActor* player = m_mode->m_world->GetPlayer<CGameActor>();
    player->SendMsg(nullptr, kActorMsgHpGauge, 50, 100, 0, 0);
    return *player;
  }
};

TEST_F(CameraPacketOnMap, TheCameraGoesWhereverThePacketSaysAndTheFramesGoOn) {
  CGameMode& mode = Enter();
  ASSERT_EQ(mode.MapState().m_bOpenCameraMap, 1);
  CGameActor& player = PlayerWithGauge();
  // The packet's values are the view's targets as sent (the longitude
  // brought into [0, 360) by the view), beyond what the player's own input
  // could reach.
  const struct {
    float distance, longitude, latitude;
    float wantLongitude;
  } cases[] = {
      {300, 30, -30, 30},
      {1000, 730, -10, 10},
      {0, -30, -90, 330},
      {-1.0e30f, 1.0e30f, -1.0e30f, kAnyAngle},
      {1.0e30f, -1.0e30f, 1.0e30f, kAnyAngle},
      {kFloatMax, 9.0e9f, kFloatMax, kAnyAngle},
      {-kFloatMax, -kFloatMax, -kFloatMax, kAnyAngle},
      {5000, -1.0e-7f, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " " << c.longitude << " " << c.latitude);
    Send(CameraPacket(c.distance, c.longitude, c.latitude));
    RunFrames();  // these end: no angle is brought round in steps of 360
    const CView& view = *mode.m_view;
    EXPECT_FLOAT_EQ(view.m_destDistance, c.distance);
    EXPECT_FLOAT_EQ(view.m_destLatitude, c.latitude);
    if (c.wantLongitude == kAnyAngle) {
      EXPECT_GE(view.m_destLongitude, 0.0f);
      EXPECT_LT(view.m_destLongitude, 360.0f);
    } else {
      EXPECT_NEAR(view.m_destLongitude, c.wantLongitude, 1e-3);
    }
    // The camera glides towards them and never leaves the numbers.
    EXPECT_TRUE(std::isfinite(view.m_curDistance));
    EXPECT_TRUE(std::isfinite(view.m_curLatitude));
    EXPECT_GE(view.m_curLongitude, 0.0f);
    EXPECT_LT(view.m_curLongitude, 360.0f);
    // What is placed under the player stays at a bounded place.
    ASSERT_NE(player.m_hpGage, nullptr);
    EXPECT_LE(std::abs(player.m_hpGage->m_x), 2 * static_cast<int>(kScreenValueLimit));
    EXPECT_LE(std::abs(player.m_hpGage->m_y), 2 * static_cast<int>(kScreenValueLimit));
  }
  // A value that is no number leaves the camera alone.
  Send(CameraPacket(std::nanf(""), 10, -30));
  RunFrames();
  EXPECT_FLOAT_EQ(mode.m_view->m_destDistance, 5000.0f);
  EXPECT_FLOAT_EQ(mode.m_view->m_destLatitude, 20.0f);
}

TEST_F(CameraPacketOnMap, IndoorsAndOnAMapWithAViewPointEntryThePacketIsTakenAsSent) {
  static const char* kIndoor[] = {"testmap.rsw"};
  SessionMapTables().IndoorRswTable().assign(std::begin(kIndoor), std::end(kIndoor));
  CGameMode& indoor = Enter();
  ASSERT_EQ(indoor.MapState().m_bOpenCameraMap, 0);
  Send(CameraPacket(2000.0f, 100.0f, -10.0f));
  RunFrames();
  EXPECT_FLOAT_EQ(indoor.m_view->m_destDistance, 2000.0f);
  EXPECT_FLOAT_EQ(indoor.m_view->m_destLongitude, 100.0f);
  EXPECT_FLOAT_EQ(indoor.m_view->m_destLatitude, -10.0f);
  indoor.OnExit();
  m_mode.reset();

  // On a map whose entry fixes the camera, the packet may put the camera on
  // the player itself. The view then projects the player nowhere, and its
  // gauge goes to a bounded place, never through an undefined conversion.
  SessionMapTables().IndoorRswTable().clear();
  SessionMapTables().ViewPointTable().push_back(
      {"testmap.rsw", {"300", "300", "300", "-20", "20", "0", "-30", "-60", "-45"}});
  CGameMode& fixed = Enter();
  ASSERT_EQ(fixed.MapState().m_bMapCamera, 1);
  CGameActor& player = PlayerWithGauge();
  g_isFixedCamera = 1;  // the camera's target is the player's place at once
  Send(CameraPacket(0.0f, 90.0f, -45.0f));
  for (int i = 0; i < 5; ++i) RunFrames();  // the distance glides to nothing
  EXPECT_FLOAT_EQ(fixed.m_view->m_destDistance, 0.0f);
  EXPECT_FLOAT_EQ(fixed.m_view->m_destLongitude, 90.0f);
  EXPECT_FLOAT_EQ(fixed.m_view->m_destLatitude, -45.0f);
  ASSERT_NE(player.m_hpGage, nullptr);
  EXPECT_LE(std::abs(player.m_screenY), static_cast<int>(kScreenValueLimit));
  EXPECT_LE(std::abs(player.m_hpGage->m_x), 2 * static_cast<int>(kScreenValueLimit));
  EXPECT_LE(std::abs(player.m_hpGage->m_y), 2 * static_cast<int>(kScreenValueLimit));
}

}  // namespace
