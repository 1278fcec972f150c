// What follows an actor: the overlays in their named slots (pairs of
// messages, cart, bird, mount, sleep), emotions, the tint, and the windows
// over it (talk balloon, signs, recharge gauge, monster HP gauge) made once,
// placed at the actor's screen position and removed again.

#include <cstdint>
#include <string>
#include <vector>

#include "overlay_fixture.h"
#include "platform/clock.h"
#include "session/character_numbers.h"
#include "session/session_records.h"
#include "session/session_status.h"
#include "test_actor.h"
#include "ui/balloon_text.h"
#include "ui/controls/actor_titles.h"
#include "ui/controls/gauge.h"
#include "world/actor_msgs.h"
#include "world/overlay_maker.h"
#include "world/world_hosts.h"

namespace {

class ActorOverlay : public OverlayFixture {
 protected:
  void SetUp() override {
    OverlayFixture::SetUp();
    actor->m_screenX = 320;
    actor->m_screenY = 240;
  }
  CMsgEffect* Made(size_t i) const { return m_overlayMode.Overlays().at(i).object; }
};

TEST_F(ActorOverlay, PairedMessagesKeepOneOverlayPerSlot) {
  struct Case {
    int on, off, kind;
  };
  const Case cases[] = {{56, 57, 2}, {58, 59, 3},  {58, 107, 3}, {67, 68, 6},   {71, 72, 8},
                        {73, 74, 9}, {75, 76, 10}, {78, 79, 11}, {134, 135, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on);
    m_overlayMode.Forget();
    Msg(actor, c.on);
    Msg(actor, c.on);
    ASSERT_EQ(m_overlayMode.Kinds(), (std::vector<int>{c.kind}));
    CMsgEffect* overlay = Made(0);
    EXPECT_EQ(overlay->m_owner, actor);
    EXPECT_EQ(actor->m_attached.back(), overlay);
    Msg(actor, c.off);
    EXPECT_EQ(overlay->m_ended, 1);
    Msg(actor, c.off);  // nothing left to end
    Msg(actor, c.on);
    EXPECT_EQ(m_overlayMode.Overlays().size(), 2u);
    Msg(actor, c.off);
  }
  // An unnamed overlay comes every time.
  m_overlayMode.Forget();
  Msg(actor, kActorMsgSmoke);
  Msg(actor, kActorMsgSmoke);
  EXPECT_EQ(m_overlayMode.Kinds(), (std::vector<int>{5, 5}));
}

TEST_F(ActorOverlay, AHiddenPlayerGetsItsIceUnshownButThePlayerSeesOwnIce) {
  actor->m_options = 1u << 2;
  own->m_options = 1u << 2;
  for (TestActor* a : {actor, own}) {
    Msg(a, kActorMsgIceOn);
    Msg(a, kActorMsgIceBreak);
  }
  ASSERT_EQ(m_overlayMode.Overlays().size(), 4u);
  const int shows[] = {0, 0, 1, 1};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(m_overlayMode.Overlays()[i].show, shows[i]) << i;
}

TEST_F(ActorOverlay, AnOverlayThatEndsFreesItsSlot) {
  Msg(actor, kActorMsgCurseOn);
  m_world.RemoveGameObject(Made(0));
  EXPECT_EQ(actor->m_overlays[CGameActor::kSlotCurse], nullptr);
  EXPECT_TRUE(actor->m_attached.empty());
  Msg(actor, kActorMsgCurseOn);  // a new one comes (the first left the world)
  ASSERT_EQ(m_overlayMode.Kinds(), (std::vector<int>{6}));
  EXPECT_EQ(actor->m_overlays[CGameActor::kSlotCurse], Made(0));
}

TEST_F(ActorOverlay, TheCartFollowsTheCartTypeAndTheBody) {
  struct Case {
    const char* name;
    int job, cartType;
    uint32_t options;
    std::vector<int> kinds;
  };
  const std::vector<Case> cases = {
      {"type 3", 10, 3, 0, {17}},
      {"type 3 on a small body", 4023, 3, 0, {27}},
      {"type 12", 10, 12, 0, {58}},
      {"super novices show type 0", 23, 5, 0, {21}},
      {"a type past the table shows the plain cart", 10, 40, 0, {1}},
      {"hidden: no cart", 10, 3, 1u << 1, {}},
      {"cloaked: no cart", 10, 3, 1u << 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_overlayMode.Forget();
    actor->m_job = actor->m_baseJob = c.job;
    actor->m_cartType = c.cartType;
    actor->m_options = c.options;
    Msg(actor, kActorMsgCartOn);
    Msg(actor, kActorMsgCartOn);
    EXPECT_EQ(m_overlayMode.Kinds(), c.kinds);
    Msg(actor, kActorMsgCartOff);
    EXPECT_EQ(actor->m_overlays[CGameActor::kSlotCart], nullptr);
  }
}

TEST_F(ActorOverlay, BirdAndMountGoByTheDisplayedJob) {
  struct Case {
    int job, msg, kind;  // kind 0: none
  };
  const Case cases[] = {{4098, kActorMsgBirdOn, 53},  {4012, kActorMsgBirdOn, 23},  {11, kActorMsgBirdOn, 14},
                        {4056, kActorMsgMountOn, 35}, {4111, kActorMsgMountOn, 42}, {11, kActorMsgMountOn, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    m_overlayMode.Forget();
    actor->m_job = actor->m_baseJob = c.job;
    Msg(actor, c.msg);
    EXPECT_EQ(m_overlayMode.Kinds(), c.kind ? std::vector<int>{c.kind} : std::vector<int>{});
    Msg(actor, c.msg == kActorMsgBirdOn ? kActorMsgBirdOff : kActorMsgMountOff);
  }
  // The bird flaps slowly and is hidden as it is let go.
  m_overlayMode.Forget();
  Msg(actor, kActorMsgBirdOn);
  EXPECT_FLOAT_EQ(Made(0)->m_motionDelay, 6.0f);
  Msg(actor, kActorMsgBirdOff);
  EXPECT_EQ(Made(0)->m_show, 0);
  EXPECT_EQ(Made(0)->m_ended, 1);
  // The mount shares the cart's slot.
  actor->m_job = actor->m_baseJob = 4056;
  actor->m_cartType = 1;
  Msg(actor, kActorMsgCartOn);
  Msg(actor, kActorMsgMountOn);
  EXPECT_EQ(m_overlayMode.Kinds().back(), 1);
}

TEST_F(ActorOverlay, SleepSetsItsStateAndGivesThePreviousBack) {
  Msg(actor, kActorMsgSleepOn);
  EXPECT_EQ(actor->m_state, 10);
  EXPECT_EQ(m_overlayMode.Kinds(), (std::vector<int>{7}));
  Msg(actor, kActorMsgSleepOff);
  EXPECT_EQ(actor->m_state, 0);
  EXPECT_EQ(Made(0)->m_ended, 1);
}

TEST_F(ActorOverlay, ATintKeepsTheColourItReplaced) {
  actor->m_argb = 0x80102030;
  Msg(actor, kActorMsgTint, 255, 0, 16);
  EXPECT_EQ(actor->m_argb, 0xFFFF0010u);
  EXPECT_TRUE(actor->m_colorLocked);
  EXPECT_EQ(actor->m_savedColor, 0x30201080u);  // alpha first
  EXPECT_EQ(actor->m_tintColor, 0x1000FFFFu);
  Msg(actor, kActorMsgTint, 1, 2, 3);  // the first saved colour stays
  EXPECT_EQ(actor->m_savedColor, 0x30201080u);
  EXPECT_EQ(actor->m_argb, 0xFF010203u);
  Msg(actor, kActorMsgTintOff);
  EXPECT_EQ(actor->m_savedColor, 0u);
  EXPECT_FALSE(actor->m_colorLocked);
}

TEST_F(ActorOverlay, EmotionsComeEachTimeButTheMarkOnlyOnce) {
  Msg(actor, kActorMsgEmotion, 5);
  Msg(actor, kActorMsgEmotion, 5);
  Msg(actor, kActorMsgEmotion, 34);
  Msg(actor, kActorMsgEmotion, 34);
  ASSERT_EQ(m_overlayMode.Emotions().size(), 3u);
  for (const OverlayMode::Made& m : m_overlayMode.Emotions()) EXPECT_EQ(m.object->m_owner, actor);
  EXPECT_EQ(m_overlayMode.Emotions()[2].kind, 34);
  // Numbers of 93 and above only answer the game mode.
  Msg(actor, kActorMsgEmotion, 93);
  EXPECT_EQ(m_overlayMode.Emotions().size(), 3u);
  EXPECT_EQ(m_overlayMode.Count(CGameActor::kRequestEmotionDone), 1);
  // Message 118 takes the mark out of the world; a new one can come.
  const size_t objects = m_world.m_gameObjects.size();
  Msg(actor, kActorMsgStateCleared);
  EXPECT_EQ(m_world.m_gameObjects.size(), objects - 1);
  EXPECT_EQ(actor->m_overlays[CGameActor::kSlotEmotion34], nullptr);
  Msg(actor, kActorMsgStateCleared);
  Msg(actor, kActorMsgEmotion, 34);
  ASSERT_EQ(m_overlayMode.Emotions().size(), 3u);  // the first mark left the world
  EXPECT_EQ(m_overlayMode.Emotions()[2].kind, 34);
  EXPECT_EQ(actor->m_overlays[CGameActor::kSlotEmotion34], m_overlayMode.Emotions()[2].object);
}

TEST_F(ActorOverlay, TheTalkBalloonIsMadeOnceAndPlacedOverTheActor) {
  Msg(actor, kActorMsgTalk, reinterpret_cast<intptr_t>(""));
  Msg(actor, kActorMsgTalk, 0);
  EXPECT_EQ(actor->m_balloonWnd, nullptr);

  actor->m_fontCode = 3;
  Msg(actor, kActorMsgTalk, reinterpret_cast<intptr_t>("Hello there"));
  auto* balloon = dynamic_cast<UITransBalloonText*>(actor->m_balloonWnd);
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->GetLines(), (std::vector<std::string>{"Hello there"}));
  EXPECT_EQ(balloon->m_style, 3);
  EXPECT_EQ(actor->m_balloonWidth, balloon->m_w);
  EXPECT_EQ(actor->m_balloonHeight, balloon->m_h);
  EXPECT_GT(balloon->m_w, 8);
  EXPECT_EQ(balloon->m_x, 320 - balloon->m_w / 2);
  EXPECT_EQ(balloon->m_y, 240 - ScaleToScreenHeight(110));
  EXPECT_EQ(actor->m_balloonTime, plat::GetTickMs());

  m_clock->Advance(1000);
  Msg(actor, kActorMsgTalk, reinterpret_cast<intptr_t>("Bye"), 0x0000FF);
  EXPECT_EQ(actor->m_balloonWnd, balloon);
  EXPECT_EQ(balloon->GetLines(), (std::vector<std::string>{"Bye"}));
  EXPECT_EQ(balloon->GetTextColor(), 0x0000FFu);
  EXPECT_EQ(actor->m_balloonTime, plat::GetTickMs());
  // Outside text stays text: format conversions are shown as they came.
  Msg(actor, kActorMsgTalk, reinterpret_cast<intptr_t>("%s%n%x"));
  EXPECT_EQ(balloon->GetLines(), (std::vector<std::string>{"%s%n%x"}));
  // The player's own balloons take the session's style.
  SessionStatus().Numbers().playerFontCode = 5;
  Msg(own, kActorMsgTalk, reinterpret_cast<intptr_t>("me"));
  ASSERT_NE(own->m_balloonWnd, nullptr);
  EXPECT_EQ(static_cast<UIBalloonText*>(own->m_balloonWnd)->m_style, 5);
}

TEST_F(ActorOverlay, SignsAreMadeOnceFilledAndRemoved) {
  SChatRoomInfo room;
  room.title = "Come in";
  room.roomType = 1;
  room.memberCount = 2;
  room.memberLimit = 20;
  Msg(actor, kActorMsgChatRoomTitle, reinterpret_cast<intptr_t>(&room));
  auto* chat = dynamic_cast<UIChatRoomTitle*>(actor->m_titleWnd);
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->m_title, "Come in");
  EXPECT_EQ(chat->m_memberLimit, 20);
  EXPECT_EQ(chat->m_w, 140);
  EXPECT_EQ(chat->m_h, 34);
  EXPECT_EQ(chat->m_x, 320 - 70);
  EXPECT_EQ(chat->m_y, 240 - ScaleToScreenHeight(110));

  const char* title = "Cheap potions";
  for (int msg : {kActorMsgShopTitle, kActorMsgShopTitle2}) {
    Msg(actor, msg, reinterpret_cast<intptr_t>(title));
    Msg(actor, msg, reinterpret_cast<intptr_t>(title));
  }
  auto* vending = dynamic_cast<UIMerchantShopTitle*>(actor->m_shopTitleWnd);
  auto* buying = dynamic_cast<UIMerchantShopTitle*>(actor->m_shopTitleWnd2);
  ASSERT_TRUE(vending && buying);
  EXPECT_EQ(vending->m_kind, 0);
  EXPECT_EQ(buying->m_kind, 1);
  EXPECT_EQ(vending->m_ownerId, kOther);
  EXPECT_EQ(buying->m_ownerId, kOther);

  for (int msg : {kActorMsgChatRoomTitleOff, kActorMsgShopTitleOff, kActorMsgShopTitle2Off}) Msg(actor, msg);
  EXPECT_EQ(actor->m_titleWnd, nullptr);
  EXPECT_EQ(actor->m_shopTitleWnd, nullptr);
  EXPECT_EQ(actor->m_shopTitleWnd2, nullptr);
  Msg(actor, kActorMsgShopTitleOff);  // none left: nothing
}

// The shop signs single out the shop last asked for from the shop search.
TEST_F(ActorOverlay, TheSignsKnowTheShopPickedInTheShopSearch) {
  InstallWorldHosts();
  const UIActorTitleHost host = GetUIActorTitleHost();
  SessionRecords().StoreSearchSelection() = {3, 4, kOther};
  const int picked = host.searchedShopOwnerId ? host.searchedShopOwnerId() : 0;
  SessionRecords().StoreSearchSelection().fill(-1);
  const int none = host.searchedShopOwnerId ? host.searchedShopOwnerId() : 0;
  ClearWorldHosts();
  EXPECT_EQ(picked, kOther);
  EXPECT_EQ(none, -1);
}

TEST_F(ActorOverlay, TheRechargeGaugeRestartsAndReportsTheOwnEnd) {
  Msg(actor, kActorMsgChargeBar, 3000);
  UIRechargeGage* gauge = actor->m_gaugeWnd;
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->m_w, 60);
  EXPECT_EQ(gauge->m_h, 6);
  EXPECT_EQ(gauge->m_x, 290);
  m_clock->Advance(1000);
  Msg(actor, kActorMsgChargeBar, 500);
  EXPECT_EQ(actor->m_gaugeWnd, gauge);
  EXPECT_EQ(actor->m_gaugeStartTime, plat::GetTickMs());
  EXPECT_EQ(actor->m_gaugeEndTime, plat::GetTickMs() + 500);
  Msg(actor, CGameActor::kMsgGaugeOff);
  EXPECT_EQ(actor->m_gaugeWnd, nullptr);

  // Another actor's end leaves the player's pending report alone; the own
  // end sends it and clears the flag.
  SessionStatus().Numbers().chargeReport = 1;
  Msg(actor, CGameActor::kMsgGaugeOff);
  EXPECT_EQ(SessionStatus().Numbers().chargeReport, 1);
  Msg(own, kActorMsgChargeBar, 100);
  Msg(own, CGameActor::kMsgGaugeOff);
  EXPECT_EQ(SessionStatus().Numbers().chargeReport, 0);
}

TEST_F(ActorOverlay, TheMonsterGaugeShowsUpdatesAndGoes) {
  Msg(actor, kActorMsgMonsterGauge, 50, 200);
  auto* gauge = dynamic_cast<UIMonsterGage*>(actor->m_hpGage);
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->m_hp, 50);
  EXPECT_EQ(gauge->m_maxHp, 200);
  EXPECT_EQ(gauge->m_w, 60);
  EXPECT_EQ(gauge->m_h, 5);
  EXPECT_EQ(gauge->m_x, 290);
  EXPECT_EQ(gauge->m_y, 240 + ScaleToScreenHeight(12));
  Msg(actor, kActorMsgMonsterGauge, 20, 200);
  EXPECT_EQ(actor->m_hpGage, gauge);
  EXPECT_EQ(gauge->m_hp, 20);
  Msg(actor, kActorMsgMonsterGauge, 30, 200, 1);  // rebuilt
  ASSERT_NE(actor->m_hpGage, nullptr);
  EXPECT_EQ(actor->m_hpGage->m_hp, 30);
  Msg(actor, kActorMsgMonsterGauge, INT32_MAX, INT32_MIN);  // kept as they came; the gauge clamps its drawing
  EXPECT_EQ(actor->m_hpGage->m_hp, INT32_MAX);
  Msg(actor, kActorMsgMonsterGauge, -1, 200);
  EXPECT_EQ(actor->m_hpGage, nullptr);
  Msg(actor, kActorMsgMonsterGauge, 10, -1);
  EXPECT_EQ(actor->m_hpGage, nullptr);
}

TEST_F(ActorOverlay, TheMakersPickFilesActionAndFollowKind) {
  // Sprites under their game names ("이팩트\..."); each act has 12 actions.
  for (const char* name : {"손수레2", "emotion", "msg"})
    WriteSpr(std::string("이팩트/") + name + ".spr", MakeSpr(2, 2));
  for (const char* name : {"베이비손수레2", "emotion", "msg"})
    WriteAct(std::string("이팩트/") + name + ".act", MakeAct(12, 1, 4.0f));
  struct Case {
    int kind;
    int action, followKind;
  };
  const Case cases[] = {{27, 0, 3}, {2, 8, 4}, {9, 10, 10}, {11, 2, 12}, {15, 0, 0}, {65, 0, 0}, {-3, 0, 0}};
  const C3dVector pos{1.0f, 2.0f, 3.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CMsgEffect* o = MakeOverlay(&m_world, c.kind, pos, kOther, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(m_world.m_gameObjects.back(), o);
    EXPECT_NE(o->GetSpr(), nullptr);
    EXPECT_NE(o->GetAct(), nullptr);
    EXPECT_EQ(o->m_baseAction, c.action);
    EXPECT_EQ(o->m_kind, c.followKind);
    EXPECT_EQ(o->m_ownerId, kOther);
    EXPECT_EQ(o->m_show, 0);
  }
  // Emotions ask the scripts for their action: none here, so action 0.
  CMsgEffect* emotion = MakeEmotion(&m_world, pos, 7, kOther);
  ASSERT_NE(emotion, nullptr);
  EXPECT_EQ(emotion->m_kind, 1);
  EXPECT_EQ(emotion->m_baseAction, 0);
  EXPECT_NE(emotion->GetAct(), nullptr);
  EXPECT_EQ(MakeOverlay(nullptr, 1, pos, kOther, 1), nullptr);
}

}  // namespace
