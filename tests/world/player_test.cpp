// The local player's actor on the world fixture: the walk request pacing,
// a walk that waits for the attack to end, turning body and head, the attack
// and pick-up actions with their requests, and the server's path.

#include "world/player.h"

#include <gtest/gtest.h>

#include "session/char_status.h"
#include "session/character_numbers.h"
#include "session/guild_data.h"
#include "session/login_records.h"
#include "session/session_clock.h"
#include "session/session_status.h"
#include "session/status_icons.h"
#include "test_actor.h"
#include "ui/game_requests.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/item.h"
#include "world/weather.h"
#include "world_fixture.h"

namespace {

class PlayerTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    SessionStatus().m_accountId = 2000001;
    SessionStatus().m_startX = 10;
    SessionStatus().m_startY = 10;
    SessionStatus().m_startDir = 0;
    SessionCharacterData().params[0] = 150;  // the server's walking speed, ms a cell
    m_player = new CPlayer;
    m_world.AddGameObject(m_player);
    m_world.m_player = m_player;
    m_player->PlaceAtStart();
    m_mode.requests.clear();
  }
  // The requests of one code, in order.
  std::vector<FakeGameMode::Request> Of(int code) const {
    std::vector<FakeGameMode::Request> out;
    for (const auto& r : m_mode.requests)
      if (r.msg == code) out.push_back(r);
    return out;
  }
  TestActor* Monster(int id, int x, int y) {
    auto* actor = Add(new TestActor);
    actor->SetGid(id);
    actor->m_job = 1002;
    actor->m_baseJob = 1002;
    actor->m_pos = Centre(x, y);
    actor->m_moveSpeed = 150;
    return actor;
  }
  void Step(int ms = 17) {
    m_clock->Advance(ms);
    m_player->ProcessAction();
  }
  CPlayer* m_player = nullptr;
};

TEST_F(PlayerTest, StartsOnTheSessionsCellStandingWithItsClocksBackdated) {
  int x = 0, y = 0;
  m_mode.WorldToCell(m_player->m_pos.x, m_player->m_pos.z, &x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(m_player->m_gid, 2000001);
  EXPECT_EQ(m_player->m_state, CGameActor::kStateStand);
  EXPECT_EQ(m_player->m_angle, 180.0f);
  // The first walk request goes out at once.
  m_player->SendMsg(nullptr, kActorMsgWalkToCell, 12, 10, 0, 0);
  EXPECT_EQ(Of(kReqWalk).size(), 1u);
}

// The player is drawn as the session's character: job, sex, head, hair
// colour, clothes colour, costume and garment, not the default novice without
// a head.
TEST_F(PlayerTest, TakesTheSessionsLookWhenPlaced) {
  SessionStatus().m_job = 1;
  SessionStatus().m_sex = 1;
  SessionStatus().m_hairStyle = 5;
  SessionStatus().m_hairColor = 3;
  SessionStatus().m_robeView = 2;
  SessionCharacterData().bodyPalette = 2;
  SessionCharacterData().headTop = 17;
  SessionCharacterData().bodyStyle = 3;
  auto* player = new CPlayer;
  m_world.AddGameObject(player);
  player->PlaceAtStart();
  SessionCharacterData().bodyStyle = 0;
  EXPECT_EQ(player->m_costume, 3);
  EXPECT_EQ(player->m_realJob, 1);
  EXPECT_EQ(player->m_sex, 1);
  EXPECT_EQ(player->m_head, 5);
  EXPECT_EQ(player->m_headPalette, 3);
  EXPECT_EQ(player->m_usePalName, 2);
  EXPECT_EQ(player->m_accessoryTop, 17);
  EXPECT_EQ(player->m_robe, 2);
}

// The look overlay (kind 44) over the player follows its costume; over other
// characters it follows a sprite override.
TEST_F(PlayerTest, TheLookOverlayFollowsThePlayersCostume) {
  m_player->SetForcedSpriteOverride(1002);
  m_player->OnProcess();
  EXPECT_EQ(m_player->m_lookOverlay, nullptr);
  m_player->SetForcedSpriteOverride(-1);
  m_player->m_costume = 3;
  m_player->OnProcess();
  EXPECT_NE(m_player->m_lookOverlay, nullptr);
  m_player->m_costume = 0;
  m_player->OnProcess();
  EXPECT_EQ(m_player->m_lookOverlay, nullptr);
}

// The player walks at the server's speed and shows its guild's emblem from
// the moment it is made (after a map change, before any guild packet).
TEST_F(PlayerTest, TakesTheSessionsSpeedAndGuildWhenPlaced) {
  SessionCharacterData().params[0] = 300;
  g_guildData.m_guildId = 77;
  g_guildData.m_emblemVersion = 5;
  auto* player = new CPlayer;
  m_world.AddGameObject(player);
  player->PlaceAtStart();
  g_guildData.Reset();
  EXPECT_EQ(player->m_moveSpeed, 300);
  EXPECT_EQ(player->GetGuildId(), 77);
  EXPECT_EQ(player->GetEmblemVersion(), 5);

  // A monster at 350 ms a cell is not faster than this player: a plain attack.
  Monster(500, 13, 10)->m_moveSpeed = 350;
  player->SendMsg(nullptr, kActorMsgAttackActor, 500, 1, 0, 0);
  EXPECT_EQ(player->m_actionMode, 1);

  // Four cells at 300 ms a cell take 1.2 seconds.
  ActorPathRecord path;
  path.moveStartTime = static_cast<int32_t>(SessionClock().GetServerTick());
  path.startX = 10, path.startY = 10, path.endX = 14, path.endY = 10;
  player->SendMsg(nullptr, kActorMsgWalkPath, reinterpret_cast<intptr_t>(&path), 0, 0, 0);
  const auto cellAfter = [&](int ms) {
    for (int t = 0; t < ms; t += 10) {
      m_clock->Advance(10);
      player->OnProcess();
    }
    int x = 0, y = 0;
    m_mode.WorldToCell(player->m_pos.x, player->m_pos.z, &x, &y);
    return x;
  };
  EXPECT_LT(cellAfter(700), 13);
  EXPECT_EQ(cellAfter(800), 14);
}

TEST_F(PlayerTest, WalkRequestsCloserThan350MsAreDropped) {
  const struct {
    int advanceMs;
    size_t sent;
  } steps[] = {{0, 1}, {200, 1}, {149, 1}, {1, 2}, {349, 2}, {1, 3}};
  int x = 11;
  for (const auto& s : steps) {
    m_clock->Advance(s.advanceMs);
    m_player->SendMsg(nullptr, kActorMsgWalkToCell, ++x, 10, 0, 0);
    EXPECT_EQ(Of(kReqWalk).size(), s.sent) << "after " << s.advanceMs;
  }
  const auto walks = Of(kReqWalk);
  EXPECT_EQ(walks.back().p1, x);
  EXPECT_EQ(walks.back().p2, 10);
}

TEST_F(PlayerTest, AWalkDuringAnAttackWaitsForTheStateToChange) {
  m_player->m_state = CGameActor::kStateAttack;
  m_player->SendMsg(nullptr, kActorMsgWalkToCell, 14, 12, 0, 0);
  EXPECT_TRUE(Of(kReqWalk).empty());
  EXPECT_EQ(m_player->m_pendingMove, 1);
  m_player->SetState(CGameActor::kStateStand, true);
  const auto walks = Of(kReqWalk);
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(walks[0].p1, 14);
  EXPECT_EQ(walks[0].p2, 12);
  EXPECT_EQ(m_player->m_pendingMove, 0);
  EXPECT_EQ(m_player->m_pendingMoveX, -1);
}

TEST_F(PlayerTest, TheServersPathMovesThePlayerAndAFailedOneFallsBackToWhereItStands) {
  ActorPathRecord path;
  path.moveStartTime = static_cast<int32_t>(SessionClock().GetServerTick());
  path.startX = 10, path.startY = 10, path.endX = 14, path.endY = 10;
  m_player->SendMsg(nullptr, kActorMsgWalkPath, reinterpret_cast<intptr_t>(&path), 0, 0, 0);
  EXPECT_EQ(m_player->m_state, CGameActor::kStateWalk);
  EXPECT_EQ(m_player->m_destCellX, 14);
  for (int i = 0; i < 120; ++i) {
    m_clock->Advance(17);
    m_player->OnProcess();
  }
  int x = 0, y = 0;
  m_mode.WorldToCell(m_player->m_pos.x, m_player->m_pos.z, &x, &y);
  EXPECT_EQ(x, 14);
  EXPECT_EQ(y, 10);
  // A start cell outside the grid: the walk starts from the player's own cell.
  path.moveStartTime = static_cast<int32_t>(SessionClock().GetServerTick());
  path.startX = -50, path.startY = 400, path.endX = 14, path.endY = 13;
  m_player->SendMsg(nullptr, kActorMsgWalkPath, reinterpret_cast<intptr_t>(&path), 0, 0, 0);
  EXPECT_EQ(m_player->m_state, CGameActor::kStateWalk);
  EXPECT_EQ(m_player->m_destCellY, 13);
  // A destination outside the map: no path, no walk.
  m_player->SetState(CGameActor::kStateStand, true);
  path.startX = 14, path.startY = 13, path.endX = 900, path.endY = 13;
  m_player->SendMsg(nullptr, kActorMsgWalkPath, reinterpret_cast<intptr_t>(&path), 0, 0, 0);
  EXPECT_EQ(m_player->m_state, CGameActor::kStateStand);
}

TEST_F(PlayerTest, TurningOneStepAwayTurnsTheHeadFirstThenTheBody) {
  // Facing 180 (direction 0); each row turns toward a cell and gives the
  // head and the body's angle.
  const struct {
    int x, y;
    int head;
    float angle;
  } turns[] = {
      {10, 13, 0, 180.0f},  // straight ahead: nothing changes
      {13, 13, 1, 180.0f},  // one direction step away: the head only
      {13, 13, 0, 135.0f},  // again: the body follows, head straight
      {7, 13, 2, 180.0f},   // two steps the other way: the body turns one, head 2
  };
  for (const auto& t : turns) {
    m_player->SendMsg(nullptr, kActorMsgTurnTo, t.x, t.y, 0, 0);
    EXPECT_EQ(m_player->m_headFacing, t.head) << t.x << "," << t.y;
    EXPECT_EQ(m_player->m_angle, t.angle) << t.x << "," << t.y;
  }
  const auto turnsSent = Of(kReqTurn);
  ASSERT_EQ(turnsSent.size(), 4u);
  EXPECT_EQ(turnsSent[1].p2, 1);
  // Walking players do not turn.
  m_player->m_state = CGameActor::kStateWalk;
  m_player->SendMsg(nullptr, kActorMsgTurnTo, 10, 13, 0, 0);
  EXPECT_EQ(Of(kReqTurn).size(), 4u);
}

TEST_F(PlayerTest, AnAttackInReachRequestsContinuousAttackOnceAndAReleaseMakesItSingle) {
  SessionStatus().Numbers().attackRange = 1;
  Monster(500, 11, 10);
  // Held: the continuous attack.
  m_player->SendMsg(nullptr, kActorMsgAttackActor, 500, 1, 0, 0);
  EXPECT_EQ(m_player->m_actionMode, CPlayer::kActionAttack);
  Step();
  Step();
  auto actions = Of(kReqAction);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].p1, CPlayer::kActionRequestContinuous);
  EXPECT_EQ(actions[0].p2, 500);
  // Released after the request: the attack is cancelled and stopped.
  m_player->SendMsg(nullptr, kActorMsgAttackReleased, 0, 0, 0, 0);
  EXPECT_EQ(Of(kReqStopAttack).size(), 1u);
  EXPECT_EQ(m_player->m_actionMode, CPlayer::kActionNone);

  // Released before the first request: a single attack.
  m_clock->Advance(1200);
  m_mode.requests.clear();
  m_player->SendMsg(nullptr, kActorMsgAttackActor, 500, 1, 0, 0);
  m_player->SendMsg(nullptr, kActorMsgAttackReleased, 0, 0, 0, 0);
  EXPECT_TRUE(Of(kReqStopAttack).empty());
  Step();
  actions = Of(kReqAction);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].p1, CPlayer::kActionRequestAttack);
}

TEST_F(PlayerTest, AnAttackOutOfReachApproachesAtTheModesPace) {
  SessionStatus().Numbers().attackRange = 1;
  const struct {
    int targetSpeed;
    int mode;
    uint32_t paceMs;
  } cases[] = {{150, CPlayer::kActionAttack, CPlayer::kApproachMs},
               {500, CPlayer::kActionChase, CPlayer::kChaseApproachMs}};
  int id = 600;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    m_clock->Advance(2000);
    m_mode.requests.clear();
    TestActor* target = Monster(++id, 17, 10);
    target->m_moveSpeed = c.targetSpeed;
    m_player->SendMsg(nullptr, kActorMsgAttackActor, id, 1, 0, 0);
    EXPECT_EQ(m_player->m_actionMode, c.mode);
    Step();
    ASSERT_EQ(Of(kReqWalk).size(), 1u);
    EXPECT_EQ(Of(kReqWalk)[0].p1, 16);  // one cell short of the target
    // The target steps away; the next approach waits for the pace.
    target->m_pos = Centre(18, 10);
    m_clock->Advance(c.paceMs - 20);
    Step(1);
    EXPECT_EQ(Of(kReqWalk).size(), 1u);
    m_clock->Advance(20);
    Step(1);
    EXPECT_EQ(Of(kReqWalk).size(), 2u);
    EXPECT_TRUE(Of(kReqAction).empty());
  }
  // A vanished target ends the action.
  m_world.RemoveActor(static_cast<uint32_t>(id));
  Step();
  EXPECT_EQ(m_player->m_actionMode, CPlayer::kActionNone);
}

TEST_F(PlayerTest, PickingUpWalksNextToTheItemAndAsksOnce) {
  auto* item = new CItem;
  GroundItemRecord record;
  std::snprintf(record.idText, sizeof record.idText, "%d", 501);
  record.groundId = 9001;
  record.cellX = 15, record.cellY = 10, record.subX = record.subY = 8;
  item->SendMsg(nullptr, kActorMsgAppear, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
  m_world.AddGameObject(item);
  m_world.m_items.push_back(item);

  m_player->SendMsg(nullptr, kActorMsgPickUp, 9001, 0, 0, 0);
  Step();
  ASSERT_EQ(Of(kReqWalk).size(), 1u);
  EXPECT_EQ(Of(kReqWalk)[0].p1, 14);  // the free cell on the player's side
  EXPECT_TRUE(Of(kReqPickUp).empty());
  // Next to it: one pick-up request, then the action ends.
  m_player->m_pos = Centre(14, 10);
  Step();
  ASSERT_EQ(Of(kReqPickUp).size(), 1u);
  EXPECT_EQ(Of(kReqPickUp)[0].p1, 9001);
  EXPECT_EQ(m_player->m_actionMode, CPlayer::kActionNone);
  // Asked again while the first request is pending: not sent twice.
  m_player->SendMsg(nullptr, kActorMsgPickUp, 9001, 0, 0, 0);
  Step();
  EXPECT_EQ(Of(kReqPickUp).size(), 1u);
  // An item that is gone ends the action.
  m_player->SendMsg(nullptr, kActorMsgPickUp, 777, 0, 0, 0);
  Step();
  EXPECT_EQ(m_player->m_actionMode, CPlayer::kActionNone);
}

TEST_F(PlayerTest, SittingIgnoresNewActionsAndDeathHidesTheMarker) {
  Monster(700, 11, 10);
  m_player->m_state = CGameActor::kStateRest;
  m_player->SendMsg(nullptr, kActorMsgAttackActor, 700, 1, 0, 0);
  m_player->SendMsg(nullptr, kActorMsgPickUp, 1, 0, 0, 0);
  EXPECT_EQ(m_player->m_actionMode, CPlayer::kActionNone);
  m_player->m_state = CGameActor::kStateStand;
  m_player->SetState(CGameActor::kStateDead, true);
  EXPECT_EQ(Of(kReqHideMarker).size(), 1u);
  // The dead stay dead.
  m_player->SetState(CGameActor::kStateStand, true);
  EXPECT_EQ(m_player->m_state, CGameActor::kStateDead);
}

TEST_F(PlayerTest, ARebuiltPlayerTakesTheLooksOfTheSessionsConditionWords) {
  SessionStatus().m_bodyState = 0x10;  // option bits: the bird
  SessionStatus().m_playerState = 2;   // frozen
  auto* player = new CPlayer;
  m_world.AddGameObject(player);
  player->PlaceAtStart();
  EXPECT_EQ(player->m_options, 0x10u);
  EXPECT_EQ(player->m_bodyState, 2);
  EXPECT_NE(player->m_overlays[CGameActor::kSlotBird], nullptr);
  EXPECT_NE(player->m_overlays[CGameActor::kSlotIce], nullptr);
  EXPECT_TRUE(player->m_colorLocked);
}

TEST_F(PlayerTest, StatusVisualsComeBackInListOrderUntilAnElementOrbStopsThem) {
  const auto saved = g_statusIconList;
  g_statusIconList.clear();
  for (int id : {330, 87, 365, 105}) {
    StatusIconRecord r;
    r.statusId = id;
    r.value = 2;
    g_statusIconList.push_back(r);
  }
  m_router.made.clear();
  m_player->RefreshStatusEffects();
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{755, 254, 1132, 737, 369}));
  // With an element orb attached, statuses after the orb entry are skipped.
  m_router.made.clear();
  m_player->RefreshStatusEffects();
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{755, 254, 1132}));
  g_statusIconList = saved;
}

TEST_F(PlayerTest, StatusesThatChangeThePlayerItselfComeBackToo) {
  const auto saved = g_statusIconList;
  g_statusIconList.clear();
  for (int id : {613, 149, 933, 982, 673}) {
    StatusIconRecord r;
    r.statusId = id;
    g_statusIconList.push_back(r);
  }
  g_weather.ClearDim();
  SessionStatus().m_charStatus.merchantValue = 3;
  m_player->RefreshStatusEffects();
  SessionStatus().m_charStatus.merchantValue = 0;
  EXPECT_EQ(m_player->m_cartType, 3);   // the cart of the session's type
  EXPECT_EQ(m_player->m_bodyStyle, 1);  // the mount's body
  EXPECT_EQ(g_weather.m_bDim, 1);       // the light dims again
  EXPECT_EQ(m_router.MadeIds().back(), 424);
  EXPECT_EQ(m_player->m_state, 48);  // the held pose
  EXPECT_TRUE(m_player->m_holdMotion);
  EXPECT_EQ(m_player->m_doramSkillFlag, 1);
  // The dimming starts over with every refresh.
  g_statusIconList.clear();
  m_player->RefreshStatusEffects();
  EXPECT_EQ(g_weather.m_bDim, 0);
  g_statusIconList = saved;
}

}  // namespace
