// The option state of an actor (SetOptionState and message 43): which
// overlays, colours, poses, effects and sounds each change of the body
// state, the option bits and the health bits gives, and on which actor.

#include <algorithm>
#include <vector>

#include "app/globals.h"
#include "overlay_fixture.h"
#include "test_actor.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/mode_requests.h"
#include "world/player.h"

namespace {

class OptionState : public OverlayFixture {
 protected:
  void SetUp() override {
    OverlayFixture::SetUp();
    g_ownPoisonEffect = g_ownBlindEffect = 0;
  }
  // Message 43: the state with its sounds.
  void Report(CGameActor* a, int body, uint32_t options, int health, int fourth = 0) {
    const OptionRecord record{body, static_cast<int32_t>(options), health, fourth};
    a->SendMsg(nullptr, kActorMsgOptionState, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
  }
  // The messages the actor got since the last call, without the ones the
  // test sent itself (43) and the effect owner's removals.
  std::vector<int> Told(TestActor* a) {
    std::vector<int> out;
    for (int m : a->received)
      if (m != kActorMsgOptionState) out.push_back(m);
    a->received.clear();
    return out;
  }
  static std::vector<int> Effects(const CGameActor* a) {
    std::vector<int> ids;
    for (CTolvEffect* e : a->m_effects)
      if (e) ids.push_back(AsFake(e)->m_effectId);
    return ids;
  }
};

TEST_F(OptionState, AFrozenActorIsSilentOnAppearAndBreaksAudiblyLater) {
  actor->SetOptionState(2, 0, 0, false);
  EXPECT_EQ(m_overlayMode.Kinds(), (std::vector<int>{3}));
  EXPECT_EQ(Rgb(actor), 0x0080FFu);
  EXPECT_TRUE(actor->m_colorLocked);
  EXPECT_TRUE(actor->m_holdMotion && actor->m_motionFinished);
  EXPECT_TRUE(Waves().empty());

  m_overlayMode.PendingRequests().m_bItemUsePending = 1;
  Report(actor, 0, 0, 0);
  EXPECT_EQ(Waves(), (std::vector<std::string>{"_frozen_explosion.wav"}));
  // The ice is told to end and the break sprite comes on top.
  EXPECT_EQ(m_overlayMode.Overlays()[0].object->m_ended, 1);
  EXPECT_EQ(actor->m_overlays[CGameActor::kSlotIce], nullptr);
  EXPECT_EQ(m_overlayMode.Kinds(), (std::vector<int>{3, 4}));
  EXPECT_EQ(Rgb(actor), 0xFFFFFFu);
  EXPECT_FALSE(actor->m_colorLocked || actor->m_holdMotion);
  EXPECT_EQ(m_overlayMode.PendingRequests().m_bItemUsePending, 0);
}

TEST_F(OptionState, EachBodyStateShowsAndEndsItsLook) {
  struct Case {
    int body;
    std::vector<int> enter, leave;  // messages told to the actor
    uint32_t rgb;
    bool posed;
    std::vector<int> effects;  // attached while in the state
  };
  const std::vector<Case> cases = {
      {1, {}, {}, 0x404040, true, {}},
      {2, {58}, {59, 62}, 0x0080FF, true, {}},
      {3, {71}, {72}, 0xFFFFFF, false, {}},
      {4, {69}, {70}, 0xFFFFFF, false, {}},
      {5, {}, {}, 0xFFFFFF, false, {}},
      {6, {}, {}, 0x808080, false, {}},
      {7, {139}, {140, kActorMsgRemoveEffect}, 0xFFFFFF, false, {790}},
      {8, {}, {kActorMsgRemoveEffect}, 0xFFFFFF, false, {802}},
      {9, {}, {}, 0xFFFFFF, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    actor->m_holdMotion = actor->m_motionFinished = false;
    Told(actor);
    actor->SetOptionState(c.body, 0, 0, false);
    // Curse, silence and the message sprite are told off on every update.
    std::vector<int> expected = c.enter;
    for (int m : {68, 74, 76}) expected.push_back(m);
    EXPECT_EQ(Told(actor), expected);
    EXPECT_EQ(Rgb(actor), c.rgb);
    EXPECT_EQ(actor->m_holdMotion, c.posed);
    EXPECT_EQ(Effects(actor), c.effects);
    actor->SetOptionState(c.body, 0, 0, false);  // unchanged: nothing new
    EXPECT_EQ(Effects(actor), c.effects);
    Told(actor);
    actor->SetOptionState(0, 0, 0, false);
    std::vector<int> left = c.leave;
    for (int m : {68, 74, 76}) left.push_back(m);
    EXPECT_EQ(Told(actor), left);
    EXPECT_TRUE(Effects(actor).empty());
    EXPECT_EQ(Rgb(actor), 0xFFFFFFu);
    EXPECT_FALSE(actor->m_holdMotion);
  }
}

TEST_F(OptionState, HealthBitsPickTheirColourAndSprites) {
  struct Case {
    const char* name;
    int health;
    uint32_t rgb;
    std::vector<int> told;
  };
  const std::vector<Case> cases = {
      {"poison", 0x01, 0xFF80FF, {68, 74, 76}},
      {"strong poison wins over poison", 0x81, 0xFF32FF, {68, 74, 76}},
      {"curse", 0x02, 0xC83232, {67, 74, 76}},
      {"silence keeps the colour", 0x04, 0xFFFFFF, {68, 73, 76}},
      {"the message sprite", 0x20, 0xFFFFFF, {68, 74, 75}},
      {"confusion and blindness show nothing on others", 0x18, 0xFFFFFF, {68, 74, 76}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Told(actor);
    actor->SetOptionState(0, 0, c.health, false);
    EXPECT_EQ(Told(actor), c.told);
    EXPECT_EQ(Rgb(actor), c.rgb);
    EXPECT_EQ(actor->m_colorLocked, c.rgb != 0xFFFFFF);
  }
  // With the skin effect 812 attached, poison leaves the colour as it is.
  actor->SetOptionState(0, 0, 0, false);
  actor->LaunchEffect(812);
  actor->SetOptionState(0, 0, 0x01, false);
  EXPECT_EQ(Rgb(actor), 0xFFFFFFu);
}

TEST_F(OptionState, ThePlayersOwnPoisonAndBlindnessComeAndGoOnce) {
  Report(own, 0, 0, 0x01 | 0x10);
  Report(own, 0, 0, 0x01 | 0x10);
  EXPECT_EQ(Effects(own), (std::vector<int>{335, 334}));
  EXPECT_EQ(Waves(), (std::vector<std::string>{"_poison.wav", "_blind.wav", "_poison.wav", "_blind.wav"}));
  Report(own, 0, 0, 0);
  EXPECT_TRUE(Effects(own).empty());
  // Another actor's ailments are heard but launch nothing anywhere.
  Report(actor, 0, 0, 0x01 | 0x10 | 0x08);
  EXPECT_TRUE(Effects(actor).empty());
  EXPECT_TRUE(Effects(own).empty());
  EXPECT_EQ(Waves(), (std::vector<std::string>{"_poison.wav", "_confusion.wav", "_blind.wav"}));
  // Message 43 keeps the fourth word.
  Report(actor, 0, 0, 0, 77);
  EXPECT_EQ(actor->m_stateValue4, 77);
}

TEST_F(OptionState, HidingTakesShadowGaugeAndAuraFromOthersOnly) {
  actor->m_hasShadow = true;
  actor->m_cartType = 2;
  actor->LaunchEffect(159);
  Report(actor, 0, 1u << 1, 0);
  const std::vector<int> told = Told(actor);
  for (int m : {kActorMsgSmoke, kActorMsgRemoveEffect, kActorMsgPcGaugeOff, kActorMsgCartOff})
    EXPECT_NE(std::find(told.begin(), told.end(), m), told.end()) << m;
  EXPECT_FALSE(actor->m_hasShadow);
  EXPECT_FALSE(actor->m_isBodyVisible);
  EXPECT_EQ(Effects(actor), (std::vector<int>{16}));  // the smoke effect
  Report(actor, 0, 0, 0);
  EXPECT_TRUE(actor->m_hasShadow && actor->m_isBodyVisible);
  EXPECT_EQ(m_overlayMode.Kinds().back(), 16);  // the cart is back

  // An administrator sees the hidden player's shadow.
  g_adminAIDs = {static_cast<uint32_t>(kOwn)};
  Report(actor, 0, 1u << 1, 0);
  EXPECT_TRUE(actor->m_hasShadow);
  g_adminAIDs.clear();
  // The appear records hide silently.
  Told(actor);
  actor->SetOptionState(0, 0, 0, false);
  actor->SetOptionState(0, 1u << 1, 0, false);
  const std::vector<int> silent = Told(actor);
  EXPECT_EQ(std::find(silent.begin(), silent.end(), kActorMsgSmoke), silent.end());
}

TEST_F(OptionState, Bit6HidesTheOverlaysOfOthersButNotTheOwn) {
  for (TestActor* a : {actor, own}) Msg(a, kActorMsgCurseOn);
  actor->SetOptionState(0, 1u << 6, 0x02, false);
  own->SetOptionState(0, 1u << 6, 0x02, false);
  ASSERT_EQ(m_overlayMode.Overlays().size(), 2u);
  EXPECT_EQ(m_overlayMode.Overlays()[0].object->m_show, 0);
  EXPECT_EQ(m_overlayMode.Overlays()[1].object->m_show, 1);
  EXPECT_FALSE(actor->m_isVisible || actor->m_hasShadow);
  actor->SetOptionState(0, 0, 0x02, false);
  EXPECT_EQ(m_overlayMode.Overlays()[0].object->m_show, 1);
  EXPECT_TRUE(actor->m_isVisible && actor->m_hasShadow);
  // Still hidden by bit 1: the shadow stays off.
  actor->SetOptionState(0, (1u << 1) | (1u << 6), 0, false);
  actor->SetOptionState(0, 1u << 1, 0, false);
  EXPECT_TRUE(actor->m_isVisible);
  EXPECT_FALSE(actor->m_hasShadow);
}

TEST_F(OptionState, BirdMountAndRidingBitsTellTheirMessages) {
  struct Case {
    int bit, on, off;
  };
  const Case cases[] = {{4, 101, 102},  {20, 137, 138}, {19, 105, 106}, {23, 105, 106}, {26, 105, 106},
                        {21, 105, 106}, {22, 105, 106}, {5, 105, 106},  {15, 105, 106}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bit);
    actor->SetOptionState(0, 1u << c.bit, 0, false);
    EXPECT_EQ(Told(actor).front(), c.on);
    actor->SetOptionState(0, 0, 0, false);
    EXPECT_EQ(Told(actor).front(), c.off);
  }
  // Bits 0 and 13 turning on are heard.
  Report(actor, 0, 1u << 0, 0);
  Report(actor, 0, (1u << 0) | (1u << 13), 0);
  Report(actor, 0, (1u << 0) | (1u << 13), 0);
  EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\EF_Sight.wav", "effect\\EF_Sight.wav"}));
}

TEST_F(OptionState, ThePlayersUpdatesAreCountedUpToThree) {
  g_statusRefreshCounter = 0;
  for (int i = 0; i < 5; ++i) actor->SetOptionState(0, 0, 0, false);
  EXPECT_EQ(g_statusRefreshCounter, 0);
  for (int i = 0; i < 5; ++i) own->SetOptionState(0, 0, 0, false);
  EXPECT_EQ(g_statusRefreshCounter, 3);
  g_statusRefreshCounter = 0;
}

}  // namespace
