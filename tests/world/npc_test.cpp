// NPCs and monsters, ground items and corpses on the world fixture: the
// invisible classes, the cell bookkeeping by display job, the periodic
// effect source, the state actions, the item's hop and blink, and the
// corpse's fade.

#include "world/npc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/globals.h"
#include "platform/codepage.h"
#include "platform/gfx_types.h"
#include "resource/rsw_res.h"
#include "session/session_clock.h"
#include "session/session_companions.h"
#include "session/session_option_switches.h"
#include "test_actor.h"
#include "world/actor_copies.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/arrow_effect.h"
#include "world/character_npc.h"
#include "world/character_render.h"
#include "world/corpse.h"
#include "world/item.h"
#include "world/mode_picking.h"
#include "world/msg_effect.h"
#include "world/sound_maker.h"
#include "world_fixture.h"

namespace {

class NpcTest : public WorldFixture {
 protected:
  CNpc* Appear(int id, int job, int x = 5, int y = 5, int xSize = 0, int ySize = 0, int effect = 0) {
    auto* npc = Add(new CNpc);
    StandingAppearRecord record;
    record.gid = id;
    record.job = job;
    record.cellX = x, record.cellY = y;
    record.appearance[0] = xSize, record.appearance[1] = ySize, record.appearance[2] = effect;
    record.guildId = 77;
    npc->SendMsg(nullptr, kActorMsgAppear, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    return npc;
  }
};

TEST_F(NpcTest, HiddenClassesAreInvisibleAndEveryClassTakesItsEmblem) {
  const struct {
    int job;
    bool visible;
  } cases[] = {{45, false}, {104, false}, {111, false}, {139, true}, {50, true}, {1002, true}, {10005, true}};
  int id = 100;
  for (const auto& c : cases) {
    CNpc* npc = Appear(++id, c.job);
    EXPECT_EQ(npc->m_isVisible, c.visible) << c.job;
    EXPECT_EQ(npc->m_guildId, 77) << c.job;
  }
}

TEST_F(NpcTest, CellsAreRegisteredAndForgottenByDisplayJob) {
  const struct {
    int job;
    bool registers, forgets;
  } cases[] = {{45, false, false}, {104, true, false}, {111, false, false}, {139, false, false}, {1002, true, true}};
  int id = 200;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    CNpc* npc = Appear(++id, c.job, 6, 7);
    m_mode.requests.clear();
    npc->RegisterPos();
    npc->UnregisterPos();
    ASSERT_EQ(m_mode.Count(CGameActor::kRequestRegisterPos), c.registers ? 1 : 0);
    EXPECT_EQ(m_mode.Count(CGameActor::kRequestUnregisterPos), c.forgets ? 1 : 0);
    if (c.registers) {
      EXPECT_EQ(m_mode.requests[0].p1, id);
      EXPECT_EQ(m_mode.requests[0].p2, 6);
      EXPECT_EQ(m_mode.requests[0].p3, 7);
    }
  }
}

TEST_F(NpcTest, AnEffectSourceRelaunchesItsEffectEveryXSizeSeconds) {
  CNpc* npc = Appear(301, 104, 5, 5, 3, 2, 555);
  std::vector<uint32_t> launches;
  for (int t = 0; t <= 9500; t += 500) {
    const size_t before = m_router.made.size();
    npc->OnProcess();
    if (m_router.made.size() != before) launches.push_back(static_cast<uint32_t>(t));
    m_clock->Advance(500);
  }
  EXPECT_EQ(launches, (std::vector<uint32_t>{3000, 6000, 9000}));
  EXPECT_EQ(m_router.MadeIds().back(), 555);
}

TEST_F(NpcTest, APortalLaunchesItsEffectOnceAndKeepsAPickArea) {
  CNpc* npc = Appear(302, 45, 5, 5, 4, 30);
  const auto portals = [&] {
    int n = 0;
    for (int id : m_router.MadeIds()) n += id == 321;
    return n;
  };
  EXPECT_EQ(portals(), 1);
  npc->SetState(CGameActor::kStateStand, true);
  EXPECT_EQ(portals(), 1);
  // The size is raised to at least 10 cells' worth of units on each side.
  const C3dVector at = npc->GetPos();
  EXPECT_FLOAT_EQ(npc->m_portalRect[0], at.x - 5);
  EXPECT_FLOAT_EQ(npc->m_portalRect[3], at.z + 15);
}

// The target the player marked for the mercenary shows the target cursor
// while the mercenary's AI switch is on, also without a homunculus.
TEST_F(NpcTest, TheMercenarysMarkedTargetShowsTheTargetCursor) {
  const struct {
    int aiSwitch, markedId;
    bool cursor;
  } cases[] = {{1, 311, true}, {0, 311, false}, {1, 312, false}};
  CSessionCompanions& companions = SessionCompanions();
  companions.m_homunId = -1;
  companions.m_mercId = 900;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aiSwitch * 1000 + c.markedId);
    CNpc* monster = Appear(311, 1002);
    companions.MercCounters()[4] = c.aiSwitch;
    m_mode.Picking().m_mercMarkedTargetId = c.markedId;
    monster->OnProcess();
    EXPECT_EQ(monster->m_overlays[CGameActor::kSlotCursor] != nullptr, c.cursor);
    m_world.ClearObjects();
  }
  companions.MercCounters()[4] = 0;
}

TEST_F(NpcTest, MonstersAndMercenariesPlayTheirStateActions) {
  const struct {
    int job, state, action;
  } cases[] = {
      {1002, CGameActor::kStateStand, 0}, {1002, CGameActor::kStateWalk, 8},  {1002, CGameActor::kStateAttack, 16},
      {1002, CGameActor::kStateHit, 24},  {1002, CGameActor::kStateDead, 32}, {6020, CGameActor::kStateAttack, 80},
      {6020, CGameActor::kStateHit, 48},  {6020, CGameActor::kStateDead, 64}, {6020, 7, 96},
  };
  int id = 400;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.job << " state " << c.state);
    CNpc* npc = Appear(++id, c.job);
    npc->m_angle = 180.0f;
    npc->SetState(c.state, true);
    EXPECT_EQ(npc->m_state, c.state);
    EXPECT_EQ(npc->m_baseAction, c.action);
  }
  // An NPC keeps its standing action whatever it is told, but takes the
  // state (so a walking NPC follows its path) and faces its direction.
  CNpc* npc = Appear(++id, 60);
  npc->m_angle = 180.0f;
  npc->SetState(CGameActor::kStateWalk, true);
  EXPECT_EQ(npc->m_state, CGameActor::kStateWalk);
  EXPECT_EQ(npc->m_baseAction, 0);
  EXPECT_EQ(npc->m_curAction, npc->GetDirection(180.0f));
  EXPECT_NE(npc->GetDirection(180.0f), 0);
  // An unknown class loads nothing and still works.
  CNpc* unknown = Appear(++id, 31500);
  EXPECT_EQ(unknown->GetAct(), nullptr);
  EXPECT_TRUE(unknown->OnProcess());
}

// An NPC the server moves walks along its path to the new cell.
TEST_F(NpcTest, AMovingNpcWalksToItsCell) {
  CNpc* npc = Appear(450, 60, 5, 5);
  MovingAppearRecord move;
  move.gid = 450, move.job = 60, move.startX = 5, move.startY = 5, move.endX = 8, move.endY = 5, move.speed = 150;
  move.moveStartTime = static_cast<int32_t>(SessionClock().GetServerTick());
  npc->SendMsg(nullptr, kActorMsgMoveKnown, reinterpret_cast<intptr_t>(&move), 0, 0, 0);
  EXPECT_EQ(npc->m_state, CGameActor::kStateWalk);
  const float startX = npc->m_pos.x;
  for (int i = 0; i < 120; ++i) {
    m_clock->Advance(17);
    npc->OnProcess();
  }
  EXPECT_GT(npc->m_pos.x, startX);
}

// A pet told to perform plays the trick's action once; the player's own pet
// also sends the trick's talk number (class, kind, fullness band, sex). A
// plain stand clears the companions' pending moves.
TEST_F(NpcTest, APetPerformsItsTrickAndStandingClearsPendingMoves) {
  CSessionCompanions& companions = SessionCompanions();
  companions.m_petId = 901;
  companions.PetStateWords()[2] = 80;  // fullness band 3
  const struct {
    int id, trick, action;
    intptr_t talk;  // -1: no request
  } cases[] = {
      {901, 1, 40, 1002 * 1000 + 7 * 100 + 3 * 10},
      {901, 2, 48, 1002 * 1000 + 8 * 100 + 3 * 10},
      {901, 3, 56, 1002 * 1000 + 9 * 100 + 3 * 10},
      {901, 4, 64, 1002 * 1000 + 5 * 100 + 3 * 10},
      {901, 7, 40, -1},
      {902, 2, 48, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " trick " << c.trick);
    CNpc* pet = Appear(c.id, 1002);
    pet->m_objectType = CGameActor::kKindPet;
    m_mode.requests.clear();
    pet->SetPetActValue(c.trick);
    pet->SetState(CGameActor::kStateStand, true);
    EXPECT_EQ(pet->m_baseAction, c.action);
    EXPECT_EQ(pet->m_playMode, 1);
    EXPECT_EQ(pet->m_petActValue, 0);
    EXPECT_EQ(m_mode.Count(148), c.talk == -1 ? 0 : 1);
    for (const auto& r : m_mode.requests) {
      if (r.msg == 148) {
        EXPECT_EQ(r.p1, c.talk);
      }
    }
    EXPECT_EQ(m_mode.Count(CGameActor::kRequestRegisterPos), 1);
    pet->m_objectType = CGameActor::kKindMonster;
  }
  companions.m_petId = -1;
  companions.HomunPendingMove() = {4, 5, 1};
  companions.MercPendingMove() = {6, 7, 0};
  CNpc* monster = Appear(950, 1002);
  monster->SetState(CGameActor::kStateStand, true);
  EXPECT_EQ(companions.HomunPendingMove(), (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(companions.MercPendingMove(), (std::array<int32_t, 3>{6, 7, 0}));  // no flag: kept
  companions.MercPendingMove() = {};
}

// A monster put to sleep (message 69 sets state 10) holds the first frame of
// its standing action; the resting state 6 changes no action.
TEST_F(NpcTest, ASleepingMonsterHoldsItsStandingFrameAndRestChangesNoAction) {
  CNpc* sleeper = Appear(960, 1002);
  sleeper->SetState(CGameActor::kStateWalk, true);
  sleeper->SendMsg(nullptr, kActorMsgSleepOn, 0, 0, 0, 0);
  EXPECT_EQ(sleeper->m_state, 10);
  EXPECT_EQ(sleeper->m_baseAction, 0);
  EXPECT_EQ(sleeper->m_playMode, 1);
  EXPECT_TRUE(sleeper->m_holdMotion);

  CNpc* rester = Appear(961, 1002);
  rester->SetState(CGameActor::kStateWalk, true);
  rester->SetState(CGameActor::kStateRest, true);
  EXPECT_EQ(rester->m_state, CGameActor::kStateRest);
  EXPECT_EQ(rester->m_baseAction, 8);
  EXPECT_FALSE(rester->m_holdMotion);
}

// Walking or attacking lets a held frame run again, except while the monster
// is stone (body state 1) or frozen (2).
TEST_F(NpcTest, WalkingAndAttackingReleaseTheHeldFrameOnlyOutsideStoneAndIce) {
  struct Case {
    int bodyState, state;
    bool held;
  };
  const Case cases[] = {
      {0, CGameActor::kStateWalk, false},  {0, CGameActor::kStateAttack, false}, {1, CGameActor::kStateWalk, true},
      {1, CGameActor::kStateAttack, true}, {2, CGameActor::kStateWalk, true},    {2, CGameActor::kStateAttack, true},
  };
  int id = 970;
  for (const Case& c : cases) {
    CNpc* npc = Appear(id++, 1002);
    npc->m_bodyState = c.bodyState;
    npc->m_holdMotion = true;
    npc->SetState(c.state, true);
    EXPECT_EQ(npc->m_holdMotion, c.held) << "body state " << c.bodyState << ", state " << c.state;
  }
}

TEST_F(NpcTest, AnArcherLoosesItsMissileAndAFrozenActorBreaksItsIceAsItDies) {
  Appear(502, 1002, 8, 5);
  CNpc* archer = Appear(501, 1016);  // an archer monster
  CNpc* plain = Appear(503, 1002);
  plain->m_targetId = archer->m_targetId = 502;
  plain->SetState(CGameActor::kStateAttack, true);
  EXPECT_TRUE(ObjectsOf<CArrowEffect>().empty());
  archer->SetState(CGameActor::kStateAttack, true);
  EXPECT_EQ(ObjectsOf<CArrowEffect>().size(), 1u);
  // Frozen, then killed: the ice goes with its breaking sprite.
  const auto overlays = [&] { return ObjectsOf<CMsgEffect>().size(); };
  plain->SetOptionState(2, 0, 0, false);
  ASSERT_NE(plain->m_overlays[CGameActor::kSlotIce], nullptr);
  const size_t frozen = overlays();
  plain->SetState(CGameActor::kStateDead, true);
  EXPECT_EQ(plain->m_overlays[CGameActor::kSlotIce], nullptr);
  EXPECT_EQ(overlays(), frozen + 1);  // the breaking sprite (the ice ends on its next step)
}

TEST_F(NpcTest, ACharacterNpcMakesItsRendererOnAppearAndKeepsIt) {
  auto* npc = Add(new CCharacterNpc);
  // A move of a known actor before any appearance: no renderer.
  MovingAppearRecord move;
  move.gid = 501, move.job = 7, move.startX = 5, move.startY = 5, move.endX = 6, move.endY = 5;
  npc->SendMsg(nullptr, kActorMsgMoveKnown, reinterpret_cast<intptr_t>(&move), 0, 0, 0);
  EXPECT_EQ(npc->GetRenderer(), nullptr);
  StandingAppearRecord record;
  record.gid = 501, record.job = 7, record.sex = 1, record.cellX = 8, record.cellY = 9;
  record.appearance[2] = 12;
  record.subclassA[1] = 3;  // lower headgear
  record.subclassB[1] = 4;  // upper headgear
  record.subclassB[2] = 5;  // middle headgear
  record.subclassB[3] = 2;  // head palette
  record.subclassB[4] = 6;  // body palette
  record.subclassC = 9;     // garment
  npc->SendMsg(nullptr, kActorMsgAppear, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
  CCharacterRender* renderer = npc->GetRenderer();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(npc->m_isVisible);
  EXPECT_EQ(renderer->m_job, 7);
  EXPECT_EQ(renderer->m_head, 12);
  const int looks[] = {renderer->m_bodyPalette,  renderer->m_headPalette,  renderer->m_accessoryBottom,
                       renderer->m_accessoryTop, renderer->m_accessoryMid, renderer->m_robe};
  EXPECT_EQ(std::vector<int>(std::begin(looks), std::end(looks)), (std::vector<int>{6, 2, 3, 4, 5, 9}));
  EXPECT_FLOAT_EQ(renderer->m_target.x, Centre(8, 9).x);
  // A second appearance updates the same renderer.
  record.subclassC = 11;
  npc->SendMsg(nullptr, kActorMsgAppear, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
  EXPECT_EQ(npc->GetRenderer(), renderer);
  EXPECT_EQ(renderer->m_robe, 11);
  // A hidden class appears but is not drawn.
  auto* hidden = Add(new CCharacterNpc);
  record.job = 45;
  hidden->SendMsg(nullptr, kActorMsgAppear, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
  EXPECT_FALSE(hidden->m_isVisible);
}

TEST_F(NpcTest, CopiesFadeByTheirOwnRulesAndLaunchTheirLateEffectOnce) {
  auto* source = Add(new CPc);
  source->SetGid(900);
  source->m_pos = Centre(3, 4);
  // A blur tinted with message 0 fades 8 alpha steps a step: spent on its
  // 23rd step (180 / 8).
  auto* blur = new CBlurPC(*source);
  m_world.AddGameObject(blur);
  blur->SendMsg(nullptr, 0, 10, 20, 30, 0);
  EXPECT_EQ(blur->m_argb, 0xB40A141Eu);
  int steps = 0;
  while (blur->OnProcess() && steps < 100) ++steps;
  EXPECT_EQ(steps, 22);
  EXPECT_FLOAT_EQ(blur->m_pos.x, source->m_pos.x);
  // Message 1 masks the alpha and sets the step.
  auto* hallu = new CHalluPC(*source);
  m_world.AddGameObject(hallu);
  hallu->SendMsg(nullptr, 1, 0x80, 0x20, 0, 0);
  EXPECT_EQ(hallu->m_argb >> 24, 0x80u);
  EXPECT_EQ(hallu->m_noPickBox, 1);
  // Full strength for 105 steps, one fade step every fourth after, and
  // effect 793 once on step 110.
  const auto lateEffects = [&] {
    int n = 0;
    for (int id : m_router.MadeIds()) n += id == 793;
    return n;
  };
  for (int step = 1; step <= 105; ++step) ASSERT_TRUE(hallu->OnProcess());
  EXPECT_EQ(hallu->m_argb >> 24, 0x80u);
  for (int step = 106; step <= 112; ++step) hallu->OnProcess();
  EXPECT_EQ(hallu->m_argb >> 24, 0x80u - 2 * 0x20u);  // steps 108 and 112
  EXPECT_EQ(lateEffects(), 1);
  for (int step = 113; step <= 130; ++step) hallu->OnProcess();
  EXPECT_EQ(lateEffects(), 1);
  // A copy of a monster keeps its looks but no id and no pick box.
  CNpc* monster = Appear(901, 1002, 6, 6);
  auto* copy = new CHalluNPC(*monster);
  m_world.AddGameObject(copy);
  EXPECT_EQ(copy->m_gid, 0);
  EXPECT_EQ(copy->GetDisplayJob(), 1002);
  EXPECT_EQ(copy->m_noPickBox, 1);
  copy->SendMsg(nullptr, 3, 0, 0, 0, 0);
  EXPECT_TRUE(copy->m_holdMotion);
}

TEST_F(NpcTest, MercenariesDrawHeadWeaponGlowAndHeadgearsByJob) {
  const struct {
    int job;
    size_t layers;
    const char* head;  // the head number and sex suffix in the head's name
    bool glow;
  } cases[] = {{6017, 5, "\\15_\xBF\xA9.act", false},  // bow: female head 6017 % 23 + 1
               {6027, 5, "\\2_\xB3\xB2.act", true},    // spear: male head
               {6045, 5, "\\20_\xB3\xB2.act", true},
               {6046, 8, "\\21_\xB3\xB2.act", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    const std::vector<MercenaryLayer> layers = MercenaryLayerNames(c.job);
    ASSERT_EQ(layers.size(), c.layers);
    EXPECT_TRUE(layers[0].act.empty());
    EXPECT_NE(layers[1].act.find(c.head), std::string::npos) << layers[1].act;
    EXPECT_EQ(layers[3].act.empty(), !c.glow);
    for (size_t i = 4; i < layers.size(); ++i) EXPECT_EQ(layers[i].spr.substr(layers[i].spr.size() - 4), ".spr");
  }
  EXPECT_TRUE(MercenaryLayerNames(6016).empty());
  EXPECT_TRUE(MercenaryLayerNames(6047).empty());
  // The top sword job repeats its own headgear as its first extra one.
  const std::vector<MercenaryLayer> top = MercenaryLayerNames(6046);
  EXPECT_EQ(top[4].act, top[5].act);
}

// A mercenary's layered body on the recording device: every layer pair of
// the job written as one action group with one 4 x 6 frame.
class MercenaryDraw : public DrawFixture {
 protected:
  CNpc* Mercenary(int job) {
    for (const MercenaryLayer& layer : MercenaryLayerNames(job)) {
      if (layer.act.empty()) continue;
      WriteAct(HostName(layer.act), MakeAct(8, 1, 4.0f));
      WriteSpr(HostName(layer.spr), MakeSpr(4, 6));
    }
    WriteAct("m.act", MakeAct(8, 1, 4.0f));
    WriteSpr("m.spr", MakeSpr(4, 6));
    auto* npc = Add(new CNpc);
    StandingAppearRecord record;
    record.gid = 900;
    record.job = job;
    npc->SendMsg(nullptr, kActorMsgAppear, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    EXPECT_NE(npc->SetAct("m.act"), nullptr);
    EXPECT_NE(npc->SetSpr("m.spr"), nullptr);
    npc->m_pos = C3dVector(0, 0, 0);
    npc->m_hasShadow = false;
    return npc;
  }
  static std::string HostName(const std::string& cp949Name) {
    std::string host = plat::ToUtf8(cp949Name, 949);
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
  }
};

TEST_F(MercenaryDraw, TheLayeredBodyTakesOnlyThePulseHaloOfTheEffectBitsOnBodyAndHead) {
  CNpc* npc = Mercenary(6045);  // body, head, weapon, glow, headgear
  const struct {
    uint32_t bits;
    size_t quads;
  } cases[] = {
      {0, 5},
      {kFxPulse, 7},  // one halo each for the body and the head
      {kFxSpread | kFxAfterImages | kFxRings | kFxGreenGlow | kFxWhiteFlash | kFxBlueFlash, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.bits);
    npc->m_fxBits = c.bits;
    npc->Render(m_matrix);
    size_t vertices = 0;
    for (const Drawn& d : Flush()) vertices += d.vertices.size();
    EXPECT_EQ(vertices, 4 * c.quads);
  }
  // Neither the additive bit nor the blue body reach the layers.
  npc->m_fxBits = kFxAdditive | kFxBlueBody;
  npc->Render(m_matrix);
  size_t vertices = 0;
  for (const Drawn& d : Flush()) {
    EXPECT_NE(d.destBlend, plat::d3d::kBlendOne);
    for (const auto& vertex : d.vertices) EXPECT_NE(vertex.color, 0x643737FFu);
    vertices += d.vertices.size();
  }
  EXPECT_EQ(vertices, 4u * 5);
}

TEST_F(MercenaryDraw, ThePulseHaloOfTheLayeredBodyPulses) {
  // Each halo drawn (one for the body, one for the head) moves the pulse on,
  // so the halo widens and narrows from draw to draw; past 180 it starts again.
  CNpc* npc = Mercenary(6045);
  npc->m_fxBits = kFxPulse;
  const struct { uint8_t before, after; } cases[] = {{0, 2}, {2, 4}, {179, 0}, {180, 1}};
  for (const auto& c : cases) {
    npc->m_pulseIndex = c.before;
    npc->Render(m_matrix);
    Flush();
    EXPECT_EQ(npc->m_pulseIndex, c.after) << int{c.before};
  }
  // Without the bit nothing moves.
  npc->m_fxBits = 0;
  npc->m_pulseIndex = 7;
  npc->Render(m_matrix);
  Flush();
  EXPECT_EQ(npc->m_pulseIndex, 7);
}

TEST_F(MercenaryDraw, OneServiceHidesTheCopiesOfAdministratorsFromOthers) {
  auto* source = Add(new CPc);
  source->SetGid(900);
  auto* blur = new CBlurPC(*source);
  m_world.AddGameObject(blur);
  const int service = g_serviceType;
  const std::vector<uint32_t> admins = g_adminAIDs;
  g_adminAIDs = {900};
  g_serviceType = 4;
  blur->m_screenX = -1;
  blur->Render(m_matrix);
  EXPECT_EQ(blur->m_screenX, -1);  // not even placed
  g_serviceType = 0;
  blur->Render(m_matrix);
  EXPECT_EQ(blur->m_screenX, kWidth / 2);
  g_serviceType = service;
  g_adminAIDs = admins;
}

class GroundItemTest : public WorldFixture {
 protected:
  CItem* Drop(int groundId, bool falling) {
    auto* item = new CItem;
    m_world.AddGameObject(item);
    m_world.m_items.push_back(item);
    GroundItemRecord record;
    std::snprintf(record.idText, sizeof record.idText, "%d", 512);
    record.groundId = groundId;
    record.cellX = 4, record.cellY = 6, record.subX = record.subY = 8;
    record.falling = falling ? 1 : 0;
    record.amount = 3;
    item->SendMsg(nullptr, kActorMsgAppear, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    return item;
  }
  float Ground(const CItem& item) const { return m_attr.GetHeight(item.m_pos.x, item.m_pos.z); }
};

TEST_F(GroundItemTest, ADroppedItemHopsFromFifteenUnitsUpAndLandsAfterAbout420Ms) {
  m_attr.m_cells.assign(kCells * kCells, AttrCell{{-2, -2, -2, -2}, 0});
  CItem* item = Drop(1, true);
  EXPECT_FLOAT_EQ(item->m_pos.y, Ground(*item) - 15.0f);
  // Elapsed 24 ms frames f: the height is start + 0.083 f^2 - 0.6 f.
  const struct {
    int ms;
    bool falling;
  } steps[] = {{72, true}, {144, true}, {240, true}, {408, true}, {432, false}};
  uint32_t elapsed = 0;
  for (const auto& s : steps) {
    m_clock->Advance(static_cast<uint32_t>(s.ms) - elapsed);
    elapsed = static_cast<uint32_t>(s.ms);
    item->OnProcess();
    const float f = static_cast<float>(s.ms) / 24.0f;
    const float expected = s.falling ? Ground(*item) - 15.0f + 0.083f * f * f - 0.6f * f : Ground(*item);
    EXPECT_NEAR(item->m_pos.y, expected, 1e-3f) << s.ms;
    EXPECT_EQ(item->m_falling != 0, s.falling) << s.ms;
  }
  // It first rises: at f = 3.6 it is above where it started.
  CItem* second = Drop(2, true);
  m_clock->Advance(86);
  second->OnProcess();
  EXPECT_LT(second->m_pos.y, Ground(*second) - 15.0f - 1.0f);
}

TEST_F(GroundItemTest, ALyingItemStaysAndBlinksTwoFramesInEvery92) {
  CItem* item = Drop(3, false);
  const float ground = Ground(*item);
  const struct {
    int frame;
    bool yellow;
  } frames[] = {{89, false}, {90, true}, {91, true}, {92, false}, {182, true}, {184, false}};
  for (const auto& f : frames) {
    m_clock->Advance(static_cast<uint32_t>(f.frame * 24) - (plat::GetTickMs() - item->m_actionStartTime));
    item->OnProcess();
    EXPECT_EQ(item->m_useFixedColor, f.yellow) << f.frame;
    EXPECT_EQ(item->m_fixedColor, 0xFFFFFF00u);
    EXPECT_FLOAT_EQ(item->m_pos.y, ground);
  }
  EXPECT_EQ(item->GetServerId(), 3u);
  EXPECT_EQ(item->m_itemId, 512);
}

TEST_F(GroundItemTest, ACorpseFadesOneStepEvery24MsAndGoesAfter255Frames) {
  auto* corpse = new CCorpse;
  m_world.AddGameObject(corpse);
  const struct {
    uint32_t frame;
    uint32_t alpha;
    bool alive;
  } steps[] = {{0, 255, true}, {100, 155, true}, {240, 15, true}, {254, 1, true}, {255, 0, false}};
  const uint32_t start = corpse->m_actionStartTime;
  for (const auto& s : steps) {
    m_clock->Advance(start + s.frame * 24 - plat::GetTickMs());
    EXPECT_EQ(corpse->OnProcess(), s.alive) << s.frame;
    EXPECT_EQ(corpse->m_argb >> 24, s.alpha) << s.frame;
  }
  EXPECT_EQ(corpse->SendMsg(nullptr, kActorMsgAppear, 0, 0, 0, 0), 0);
}

TEST_F(GroundItemTest, ASoundSourcePlaysFromTheEdgeOfItsAreaWhileThePlayerIsNear) {
  auto* listener = Add(new TestActor);
  m_world.m_player = listener;
  RswSoundSource source;
  source.waveName = "wind.wav";
  source.position = Centre(10, 10);
  source.width = 4, source.height = 2;
  source.range = 10.0f;
  source.cycle = 0.0f;
  CSoundMaker maker;
  maker.SendMsg(nullptr, CSoundMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&source), 0, 0, 0);
  EXPECT_FLOAT_EQ(maker.m_diagonal, std::sqrt(20.0f));
  // East of the area on its middle line: the edge point is (x + 2, z).
  float ex = 0, ez = 0;
  ASSERT_TRUE(maker.EdgePoint(source.position.x + 30, source.position.z, &ex, &ez));
  EXPECT_FLOAT_EQ(ex, source.position.x + 2);
  EXPECT_FLOAT_EQ(ez, source.position.z);
  // Straight north: through the top edge.
  ASSERT_TRUE(maker.EdgePoint(source.position.x, source.position.z - 30, &ex, &ez));
  EXPECT_FLOAT_EQ(ez, source.position.z - 1);
  EXPECT_FALSE(maker.EdgePoint(source.position.x, source.position.z, &ex, &ez));
  // Near: with cycle 0 it starts on every later millisecond.
  listener->m_pos = source.position;
  listener->m_pos.x += 20;
  m_clock->Advance(1);
  maker.OnProcess();
  const uint32_t first = maker.m_lastPlayTime;
  EXPECT_EQ(first, plat::GetTickMs());
  maker.OnProcess();
  EXPECT_EQ(maker.m_lastPlayTime, first);
  m_clock->Advance(1);
  maker.OnProcess();
  EXPECT_EQ(maker.m_lastPlayTime, first + 1);
  // Far beyond the area's diagonal and range: nothing.
  listener->m_pos.x = source.position.x + 131 + maker.m_diagonal + maker.m_range;
  m_clock->Advance(5);
  maker.OnProcess();
  EXPECT_EQ(maker.m_lastPlayTime, first + 1);
}

// A portal draws no body; only while the player has switched effects off
// (the chat command's switch) does it show a shadow where it stands.
TEST_F(MercenaryDraw, APortalShowsItsShadowOnlyWhileEffectsAreOff) {
  WriteSpr("shadow.spr", MakeSpr(8, 4));
  WriteAct("shadow.act", MakeAct(1, 1, 4.0f));
  auto* portal = Add(new CNpc);
  StandingAppearRecord record;
  record.gid = 901;
  record.job = CNpc::kJobPortal;
  portal->SendMsg(nullptr, kActorMsgAppear, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
  portal->m_pos = C3dVector(0, 0, 0);
  portal->m_hasShadow = true;
  portal->m_isBodyVisible = true;
  const struct {
    int effectsOn;
    size_t quads;
  } cases[] = {{1, 0}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effectsOn);
    *SessionOptions().GetCommandSwitch(8) = c.effectsOn;
    portal->Render(m_matrix);
    size_t vertices = 0;
    for (const Drawn& d : Flush()) vertices += d.vertices.size();
    EXPECT_EQ(vertices, c.quads * 4);
  }
  *SessionOptions().GetCommandSwitch(8) = 1;
}

}  // namespace
