// End to end: the scripted map server tells the client that the player's
// option bits now hold the footprint bit (0x0229) and walks the player eight
// cells (0x0087). The game mode's frames move the player and draw it on the
// recording device; the drawing leaves a footprint effect at the player's
// feet at every twelfth logic step, left and right in turn, on the way it
// walked, through the game mode's place launcher. Standing still leaves none.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "3dlib/world.h"
#include "scripted_map_fixture.h"
#include "session/session_clock.h"
#include "session/session_status.h"
#include "world/dummy_effect_launcher.h"
#include "world/pc.h"

namespace {

using testsupport::Pkt;

class FootprintWalk : public ScriptedMapFixture {
 protected:
  // Frames of about one logic step each; the footprints made meanwhile are noted.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
      for (CGameObject* o : m_mode->m_world->m_gameObjects) {
        auto* carrier = dynamic_cast<CDummyEffectLauncher*>(o);
        if (carrier && m_carriers.insert(carrier->GetObjectId()).second) m_places.push_back(carrier->GetPos());
      }
    }
  }
  std::vector<int> Footprints() const {
    std::vector<int> ids;
    for (int id : m_router.MadeIds())
      if (id == 326 || id == 327) ids.push_back(id);
    return ids;
  }

  std::set<uint64_t> m_carriers;
  std::vector<C3dVector> m_places;
};

TEST_F(FootprintWalk, AWalkingPlayerLeavesAlternatingFootprintsWhereItWent) {
  CGameMode& mode = Enter();
  auto* player = dynamic_cast<CPc*>(mode.m_world->GetPlayer<CGameActor>());
  ASSERT_NE(player, nullptr);
  Send(Pkt(0x0229).I32(SessionStatus().m_accountId).U16(0).U16(0).U32(CPc::kOptionFootprints).U8(0).Finish());
  RunFrames(60);
  ASSERT_NE(player->m_options & CPc::kOptionFootprints, 0u);
  // Standing: no footprint.
  EXPECT_TRUE(Footprints().empty());
  const size_t drawsBefore = m_recording->m_device->Log().size();

  const float startX = player->GetPos().x;
  Send(Pkt(0x0087)
           .U32(SessionClock().GetServerTick())
           .U8(kStartX >> 2)
           .U8((kStartX & 3) << 6 | kStartY >> 4)
           .U8((kStartY & 15) << 4 | (kStartX + 8) >> 6)
           .U8(((kStartX + 8) & 63) << 2 | kStartY >> 8)
           .U8(kStartY)
           .U8(0x88)
           .Finish());
  RunFrames(300);
  const float endX = player->GetPos().x;
  ASSERT_GT(endX, startX);
  EXPECT_GT(m_recording->m_device->Log().size(), drawsBefore);

  const std::vector<int> ids = Footprints();
  ASSERT_GE(ids.size(), 4u);
  ASSERT_EQ(m_places.size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(ids[i], i % 2 == 0 ? 326 : 327) << i;
    EXPECT_GT(m_places[i].x, startX) << i;
    EXPECT_LE(m_places[i].x, endX) << i;
    if (i > 0) {
      EXPECT_GT(m_places[i].x, m_places[i - 1].x) << i;
    }
  }
  // Standing again: no more.
  RunFrames(120);
  EXPECT_EQ(Footprints().size(), ids.size());
}

}  // namespace
