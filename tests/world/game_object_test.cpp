// The object tree's root and render objects: ids, directions, colours,
// resources, the ground cursor.

#include <gtest/gtest.h>

#include "resource/spr_res.h"
#include "session/session_status.h"
#include "support/session_scope.h"
#include "test_actor.h"
#include "world/mouse_pointer.h"
#include "world/render_object.h"
#include "world_fixture.h"

namespace {

TEST(GameObjectIds, CountFromOneAndCarryIntoTheHighWord) {
  CGameObjectIDGenerator fresh;
  EXPECT_EQ(fresh.GetNextId(), 1u);
  EXPECT_EQ(fresh.GetNextId(), 2u);
  CGameObjectIDGenerator nearCarry(0xFFFFFFFEull);
  EXPECT_EQ(nearCarry.GetNextId(), 0xFFFFFFFFull);
  EXPECT_EQ(nearCarry.GetNextId(), 0x100000000ull);  // high word 1, low word 0
}

TEST(GameObjectIds, EveryObjectTakesTheNextProcessIdAndNoneRepeats) {
  const uint64_t before = CGameObjectIDGenerator::Process().GetLastId();
  uint64_t firstId = 0;
  {
    CGameObject a;
    firstId = a.m_id;
    EXPECT_EQ(a.m_id, before + 1);
  }
  // A deleted object's id is not given again (as after a map change).
  CGameObject b;
  const testsupport::SessionScope session;  // a render object looks up its placeholder's name
  CRenderObject c;
  EXPECT_EQ(b.m_id, firstId + 1);
  EXPECT_EQ(c.GetObjectId(), firstId + 2);
}

using RenderObject = WorldFixture;

TEST_F(RenderObject, DirectionIsRelativeToTheCameraAndWraps) {
  CRenderObject o;
  struct Case {
    float camera, facing;
    int direction;
  } const cases[] = {
      {0, 0, 0},     // relative 0
      {0, -360, 0},  // relative exactly 360 wraps to 0
      {0, 0.5f, 7},  // relative -0.5 is 359.5
      {0, -45, 1},   // relative 45
      {90, 0, 6},    // relative -90 is 270
      {10, 350, 0},  // relative -360
  };
  for (const Case& c : cases) {
    m_view.m_curLongitude = c.camera;
    EXPECT_EQ(o.GetDirection(c.facing), c.direction) << c.camera << " " << c.facing;
  }
  SetGameModeState(nullptr);
  EXPECT_EQ(o.GetDirection(-45), 0);  // no game mode
}

TEST_F(RenderObject, ColourBytesAreSetOneByOneAndAddedWithClamping) {
  CRenderObject o;
  o.m_argb = 0x80804020u;
  o.SetArgb(-1, -1, -1, 0);
  EXPECT_EQ(o.m_argb, 0x80804000u);  // only blue
  o.AddArgb(300, -300, 0, 0);
  EXPECT_EQ(o.m_argb, 0xFF004000u);
  o.m_colorLocked = true;
  o.AddArgb(-255, 0, 0, 0);
  EXPECT_EQ(o.m_argb, 0xFF004000u);
}

TEST_F(RenderObject, FacingAnglesAndDistancesOnTheGround) {
  CRenderObject o;
  o.m_pos = {10, 0, 10};
  o.SetDirectionTo(10, 0);  // straight down z: atan2(0, 10)
  EXPECT_FLOAT_EQ(o.m_angle, 0.0f);
  o.SetDirectionTo(20, 10);
  EXPECT_NEAR(o.m_angle, 90.0f, 1e-3);
  o.SetDirectionTo(0, 10);
  EXPECT_NEAR(o.m_angle, 270.0f, 1e-3);
  EXPECT_FLOAT_EQ(o.GetDistance(13, 14), 5.0f);
  EXPECT_FLOAT_EQ(o.GetDistance3(10, 12, 10), 12.0f);
  const C3dVector v = o.GetDirectionVector(10, 0, 30, 4);
  EXPECT_FLOAT_EQ(v.z, 4.0f);
  EXPECT_FLOAT_EQ(o.GetDirectionVector(10, 0, 10, 4).Length(), 0.0f);  // no direction
}

TEST_F(RenderObject, TargetPositionFallsBackToThePointMirroredFromThePlayer) {
  auto* player = Add(new TestActor);
  player->m_pos = {2, 0, 4};
  player->SetGid(77);
  m_world.m_player = player;
  SessionStatus().m_accountId = 77;
  auto* other = Add(new TestActor);
  other->SetGid(500);
  other->m_pos = {9, 1, 9};
  CRenderObject o;
  o.m_pos = {5, 0, 5};
  float x = 0, y = 0, z = 0;
  EXPECT_TRUE(o.GetTargetPosition(77, &x, &y, &z));
  EXPECT_EQ(x, 2.0f);
  EXPECT_TRUE(o.GetTargetPosition(500, &x, &y, &z));
  EXPECT_EQ(z, 9.0f);
  EXPECT_FALSE(o.GetTargetPosition(1234, &x, &y, &z));
  EXPECT_EQ(x, 8.0f);  // 2 * 5 - 2
  EXPECT_EQ(z, 6.0f);
}

TEST_F(RenderObject, AMissingFileDropsTheOldResource) {
  WriteSpr("a.spr", MakeSpr(4, 4));
  WriteAct("a.act", MakeAct(1, 1, 4.0f));
  CRenderObject o;
  ASSERT_NE(o.SetSpr("a.spr"), nullptr);
  ASSERT_NE(o.SetAct("a.act"), nullptr);
  CRes* spr = o.GetSpr();
  EXPECT_EQ(spr->GetLockCount(), 1);
  EXPECT_EQ(o.SetSpr("missing.spr"), nullptr);
  EXPECT_EQ(o.GetSpr(), nullptr);
  EXPECT_EQ(spr->GetLockCount(), 0);  // given back
}

TEST_F(RenderObject, GroundCursorShowsOnACellAndHidesAfterItsCountdown) {
  WriteSpr("cursors.spr", MakeSpr(4, 4));
  WriteAct("cursors.act", MakeAct(4, 3, 1.0f));
  CMousePointer cursor;
  EXPECT_FALSE(cursor.m_isVisible);
  EXPECT_TRUE(cursor.m_isScreenSpace);
  EXPECT_EQ(cursor.m_baseAction, 3);
  m_attr.m_cells[0].h[0] = -7;  // the ground height reaches the cursor
  const C3dVector c = Centre(0, 0);
  const float cell[2] = {c.x, c.z};
  cursor.SendMsg(nullptr, CMousePointer::kMsgShowAt, reinterpret_cast<intptr_t>(cell), 1, 0, 0);
  EXPECT_TRUE(cursor.m_isVisible);
  EXPECT_EQ(cursor.m_argb, 0xFFFF0000u);
  EXPECT_LT(cursor.m_pos.y, 0.0f);
  cursor.SendMsg(nullptr, CMousePointer::kMsgShowAt, reinterpret_cast<intptr_t>(cell), 0, 0, 0);
  EXPECT_EQ(cursor.m_argb, 0xFFFFFFFFu);
  // Hidden on the third tick after message 2 with 3.
  cursor.SendMsg(nullptr, CMousePointer::kMsgHide, 3, 0, 0, 0);
  EXPECT_TRUE(cursor.OnProcess());
  EXPECT_TRUE(cursor.OnProcess());
  EXPECT_TRUE(cursor.m_isVisible);
  EXPECT_TRUE(cursor.OnProcess());
  EXPECT_FALSE(cursor.m_isVisible);
  // It animates its three motions, 24 ms each.
  m_clock->Advance(48);
  cursor.OnProcess();
  EXPECT_EQ(cursor.m_curMotion, (48 / 24) % 3);
  EXPECT_EQ(cursor.m_curAction, 3);
  cursor.SendMsg(nullptr, CMousePointer::kMsgShowAt, 0, 0, 0, 0);  // no cell: ignored
  cursor.SendMsg(nullptr, CMousePointer::kMsgHide, 0, 0, 0, 0);
  EXPECT_FALSE(cursor.m_isVisible);
}

}  // namespace
