// Object effects: launch through an actor and the world's effect router, the
// per-id step tables (launch logs: which primitives, waves and shakes start
// at which step), standing still without a logic step, the .str player,
// the messages between an effect, its owner and its primitives, and the
// owner or the effect going first.
#include "effect/tolv_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect_dispatch.h"
#include "effect/tolv_effect_rows.h"
#include "effect_fixture.h"
#include "session/session_option_switches.h"
#include "tolv_effect_fixture.h"
#include "world/effect_router.h"

namespace efftest {
namespace {

class ObjectEffect : public ObjectEffectFixture {};

TEST_F(ObjectEffect, AnIdThatIsNotPooledBecomesAnObjectEffectInTheWorldAndOnItsOwner) {
  IEffectRouter* router = GetEffectRouter();
  ASSERT_NE(router, nullptr);
  CTolvEffect* effect = Launch(54);
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(Listed(effect));
  EXPECT_TRUE(m_owner->IsEffectInList(effect));
  EXPECT_EQ(router->AsObjectEffect(router->AsGameObject(effect)), effect);
  EXPECT_EQ(router->AsObjectEffect(m_owner), nullptr);
  EXPECT_EQ(router->GetEffectId(effect), 54);
  EXPECT_EQ(effect->m_pos.x, 10.0f);
  EXPECT_EQ(effect->m_pos.z, 20.0f);
  EXPECT_EQ(router->GetEffectLifetime(effect), 100);
  router->SetEffectLifetime(effect, 5);
  EXPECT_EQ(effect->m_lifetime, 5);
  // Known rows of the lifetime table.
  EXPECT_EQ(CTolvEffect::TableLifetime(0), 50);
  EXPECT_EQ(CTolvEffect::TableLifetime(161), 0);
  EXPECT_EQ(CTolvEffect::TableLifetime(1100), 1100);
  EXPECT_EQ(CTolvEffect::TableLifetime(1195), 0);
  EXPECT_EQ(CTolvEffect::TableLifetime(5000), 0);
}

TEST_F(ObjectEffect, LaunchLogsByIdOnTheManualClock) {
  struct Case {
    int id;
    int steps;
    std::vector<std::string> log;
  };
  const std::vector<std::string> burst = {"0: wave effect\\EF_Bash.wav", "0: prim 4", "0: prim 3 x20"};
  const Case cases[] = {
      // The owner burst: everything at step 0, nothing later.
      {16, 5, burst},
      // Casting circles and rings, with the casting sound.
      {54, 3, {"0: wave effect\\EF_BeginSpell.wav", "0: prim 23"}},
      {56, 3, {"0: wave effect\\EF_BeginSpell.wav", "0: prim 25"}},
      {58, 3, {"0: wave effect\\EF_BeginSpell.wav", "0: prim 30 x2"}},
      {12, 3, {"0: wave effect\\EF_BeginSpell.wav", "0: prim 30 x2"}},
      // A ground ring: no sound.
      {175, 3, {"0: prim 23"}},
      // A sound-and-animation effect without its .str ends at its first step.
      {102, 5, {"0: ended"}},
      // A potion: its sound at step 0, then the missing .str ends it.
      {204, 5, {"0: wave _heal_effect.wav", "0: ended"}},
      // Two slashes at step 40, then the shake and the sound at 44.
      {303, 46, {"40: prim 55 x2", "44: wave effect\\\xBF\xAC\xC1\xD6\xBA\xD8\xB0\xDD.wav", "44: request 122"}},
      // Sound at 25, shake at 30.
      {380, 32, {"25: wave effect\\\xB8\xC5\xC1\xF7 \xC5\xA9\xB7\xA1\xBD\xAC.wav", "30: request 122"}},
      // Twenty heart points at step 0 only.
      {343, 3, {"0: wave effect\\EF_BeginSpell.wav", "0: prim 110 x20"}},
      // Ring sets: two nested sets on step 0, with the casting sound but for 367 and 826.
      {367, 3, {"0: prim 30 x2"}},
      {441, 3, {"0: wave effect\\EF_BeginSpell.wav", "0: prim 30 x2"}},
      {564, 3, {"0: wave effect\\EF_BeginSpell.wav", "0: prim 30 x2"}},
      {826, 3, {"0: prim 30 x2"}},
      {304, 3, {"0: wave effect\\EF_Teleportation.wav", "0: prim 57"}},
      {231, 3, {"0: prim 41"}},
      {552, 3, {"0: prim 121"}},
      // Nothing at all; they live out their lifetime.
      {357, 101, {"99: ended"}},
      {1000, 101, {"99: ended"}},
      // High ids: shakes every fifth step up to 95; a sound of its own.
      {563, 12, {"0: request 122", "5: request 122", "10: request 122"}},
      {1132, 3, {"0: wave effect\\mon_\xB1\xDD\xB0\xAD\xBA\xD2\xB1\xAB.wav"}},
      {305, 3, {"0: wave effect\\p_success.wav", "0: ended"}},
      // Lifetime 0: runs once and ends.
      {161, 3, {"0: ended"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(LaunchLog(c.id, c.steps), c.log);
    // Every effect still running lets go of the owner; they and their
    // primitives end at their next step.
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    m_world.Process();
    m_world.Process();
    ASSERT_EQ(CountPrims(), 0);
    EXPECT_EQ(BoxesContaining("Invalid Effect Id"), 0);
    plat::ClearMessageBoxLog();
  }
}

TEST_F(ObjectEffect, AurasStayUntilTheirOwnerDropsThem) {
  for (int id : {200, 201, 202, 362, 397, 398, 678, 679, 680, 881}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(CTolvEffect::TableLifetime(id), 99999999);
  }
  // A headgear's aura ring is still there, with its bands, long after the
  // hundred steps of an ordinary effect.
  EXPECT_EQ(LaunchLog(679, 150), std::vector<std::string>{"0: prim 23"});
  EXPECT_EQ(CountPrims(), 1);
}

TEST_F(ObjectEffect, CastingRaisesTheLifetimeForItsPrimitives) {
  CTolvEffect* effect = Launch(58);
  effect->m_lifetime = 10;
  m_world.Process();
  EXPECT_EQ(effect->m_lifetime, 56);
  ASSERT_EQ(effect->m_primList.size(), 2u);
  for (CEffectPrim* prim : effect->m_primList) {
    EXPECT_EQ(prim->m_primId, 30);
    EXPECT_EQ(prim->m_lifetime, 56);
    EXPECT_EQ(prim->m_size, 5.0f);
    // A short-lived set shows its bands one after another, five steps apart.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(prim->m_rings[i].alpha, 0);
      EXPECT_EQ(prim->m_rings[i].frame, 1 - 5 * i);  // one step counted in the launch pass
      EXPECT_EQ(prim->m_rings[i].height, 20.0f - static_cast<float>(i));
    }
  }
  EXPECT_EQ(g_waves.at(0).x, 10.0f);  // at the effect, relative to the player at the origin
  EXPECT_EQ(g_waves.at(0).z, 20.0f);
}

TEST_F(ObjectEffect, UnknownIdsShowTheErrorBoxAndEnd) {
  for (int id : {19, 243, -5}) {
    SCOPED_TRACE(id);
    plat::ClearMessageBoxLog();
    auto* effect = new CTolvEffect;
    effect->Init(m_owner, id, 0, 0, 0);
    m_world.AddGameObject(effect);
    m_owner->m_effects.push_back(effect);
    m_world.Process();
    EXPECT_FALSE(Listed(effect));
    EXPECT_FALSE(m_owner->IsEffectInList(effect));  // the owner was told (message 23)
    EXPECT_EQ(BoxesContaining("Invalid Effect Id " + std::to_string(id)), 1);
  }
  // A huge id has no row and no lifetime: it runs once, quietly.
  plat::ClearMessageBoxLog();
  auto* effect = new CTolvEffect;
  effect->Init(m_owner, 2000000000, 0, 0, 0);
  m_world.AddGameObject(effect);
  m_world.Process();
  EXPECT_FALSE(Listed(effect));
  EXPECT_EQ(BoxesContaining("Invalid"), 0);
  EXPECT_EQ(m_owner->LaunchEffect(-1), nullptr);
  EXPECT_EQ(m_owner->LaunchEffect(60001), nullptr);
}

TEST_F(ObjectEffect, StandsStillWithoutALogicStepUnlessAlwaysProcessed) {
  CTolvEffect* plain = Launch(16);
  CTolvEffect* always = Launch(328);
  g_dueStepCount = 0;
  m_world.Process();
  m_world.Process();
  EXPECT_EQ(plain->m_frame, 0);
  EXPECT_TRUE(plain->m_primList.empty());  // the burst waits for its step 0
  EXPECT_EQ(always->m_frame, 2);
  g_dueStepCount = 1;
  m_world.Process();
  EXPECT_EQ(plain->m_frame, 1);
  EXPECT_EQ(plain->m_primList.size(), 21u);
}

TEST_F(ObjectEffect, AStepClearsTheOwnersEffectStateOnceItWasDrawn) {
  Launch(375);  // bit 0x8 while clear
  m_owner->m_fxBits = 0x4;
  m_owner->m_rendered = 1;
  m_world.Process();
  EXPECT_EQ(m_owner->m_fxBits, 0x8u);
  EXPECT_EQ(m_owner->m_rendered, 0);
}

TEST_F(ObjectEffect, OwnerStateRowsSetBitsAndCompanionValues) {
  Launch(413);  // from step 17: bit 0x20 with the frame - 17, once while set
  for (int i = 0; i < 20; ++i) m_world.Process();
  EXPECT_EQ(m_owner->m_fxBits & 0x20u, 0x20u);
  EXPECT_EQ(m_owner->m_fxFrame, 0);
  m_owner->m_fxBits = 0;  // the owner's drawing cleared it: set again with a new value
  m_world.Process();
  EXPECT_EQ(m_owner->m_fxFrame, 3);

  // Id 890 turns its owner 954 degrees over steps 0..45, then stops.
  m_owner->m_angle = 0;
  Launch(890);
  for (int i = 0; i < 60; ++i) m_world.Process();
  EXPECT_FLOAT_EQ(m_owner->m_angle, 954.0f - 720.0f);

  CTolvEffect* spin = Launch(387);
  m_owner->m_angle = 350;
  for (int i = 0; i < 31; ++i) m_world.Process();  // the turn starts at 30
  EXPECT_FLOAT_EQ(m_owner->m_angle, 20.0f);
  (void)spin;
}

TEST_F(ObjectEffect, StrAnimationPlaysThenEndsItsEffect) {
  WriteStr("p_success.str", ShortAnimation(5));
  CTolvEffect* effect = Launch(305);  // its sound, then the .str while it plays
  ASSERT_NE(effect->m_strRes, nullptr);
  int steps = 0;
  while (Listed(effect) && steps < 50) {
    m_world.Process();
    ++steps;
  }
  EXPECT_EQ(steps, 7);  // frames 0..5 drawn, the seventh step finds it played out
  ASSERT_EQ(g_waves.size(), 1u);
  EXPECT_EQ(g_waves[0].name, "effect\\p_success.wav");
}

// A plain animation row ends with its .str; rows that ignore the .str's
// result keep the effect to its lifetime.
TEST_F(ObjectEffect, PlayedOutStrEndsOnlyTheRowsWhoseResultCounts) {
  struct Case {
    int id;
    const char* str;
    int steps;  // 0: the lifetime
  };
  const Case cases[] = {{64, "ArrowShot.str", 7}, {390, "melt.str", 0}, {392, "sword.str", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    WriteStr(c.str, ShortAnimation(5));
    CTolvEffect* effect = Launch(c.id);
    ASSERT_NE(effect, nullptr);
    const int expected = c.steps ? c.steps : effect->m_lifetime;
    int steps = 0;
    while (Listed(effect) && steps < 1000) {
      m_world.Process();
      ++steps;
    }
    EXPECT_EQ(steps, expected);
  }
}

TEST_F(ObjectEffect, RestartingRowOutlivesItsLifetime) {
  CTolvEffect* effect = Launch(421);
  ASSERT_NE(effect, nullptr);
  const int restartAt = CTolvEffect::TableLifetime(421) - 1;
  for (int i = 0; i < 3 * effect->m_lifetime; ++i) {
    m_world.Process();
    ASSERT_TRUE(Listed(effect)) << "step " << i;
  }
  EXPECT_LE(effect->m_frame, restartAt);
}

// Id 488's glow rises with the frame to 199, falls from 200 over 200..399 and
// is left as it was from 400 on; the owner's drawing clears the bit each step.
TEST_F(ObjectEffect, GlowRisesThenFallsAndThenIsLeft) {
  CTolvEffect* effect = Launch(488);
  ASSERT_NE(effect, nullptr);
  effect->m_lifetime = 1000;
  std::vector<int> seen;
  for (int frame = 0; frame < 420; ++frame) {
    m_owner->m_rendered = 1;
    m_world.Process();
    seen.push_back(m_owner->m_glowAlpha);
    EXPECT_TRUE(m_owner->m_fxBits & 0x800u) << frame;
  }
  const std::pair<int, int> expected[] = {{0, 0},     {150, 150}, {199, 199}, {200, 200}, {201, 199},
                                          {300, 100}, {399, 1},   {400, 1},   {419, 1}};
  for (const auto& [frame, alpha] : expected) EXPECT_EQ(seen[static_cast<size_t>(frame)], alpha & 0xFF) << frame;
}

TEST_F(ObjectEffect, ExtraPlaysRestartTheAnimationAndTheFrame) {
  WriteStr("dust.str", ShortAnimation(2));
  CTolvEffect* effect = Launch(1021);  // ten extra plays
  int steps = 0;
  while (Listed(effect) && steps < 100) {
    m_world.Process();
    ++steps;
  }
  EXPECT_EQ(steps, 11 * 3 + 1);
}

TEST_F(ObjectEffect, TheStrDrawsItsLayersAtTheOwner) {
  WriteStr("slowp.str", ShortAnimation(3));
  CTolvEffect* effect = Launch(136);  // .str step, result ignored
  m_world.Process();
  Flush();
  effect->Render(m_view.GetViewMatrix());
  EXPECT_EQ(DrawnVertices(), 4u);  // layer 1 only; layer 0 is never drawn
  // The player's effects switch (the chat command's) turned off.
  *SessionOptions().GetCommandSwitch(8) = 0;
  effect->Render(m_view.GetViewMatrix());
  EXPECT_EQ(DrawnVertices(), 0u);
  effect->m_forceRender = 1;  // drawn even while effects are off
  effect->Render(m_view.GetViewMatrix());
  EXPECT_EQ(DrawnVertices(), 4u);
  *SessionOptions().GetCommandSwitch(8) = 1;
}

TEST_F(ObjectEffect, TheLighterEffectsSwitchPicksTheLighterStr) {
  WriteStr("memor_min.str", ShortAnimation(2));
  SessionOptions().SetMinEffectWord(1);
  EXPECT_NE(Launch(10)->m_strRes, nullptr);
  SessionOptions().SetMinEffectWord(0);
  EXPECT_EQ(Launch(10)->m_strRes, nullptr);  // "Maemor.str" is not there
  // A numbered name picks one of its files at random.
  WriteStr("Firewall1.str", ShortAnimation(2));
  WriteStr("Firewall2.str", ShortAnimation(2));
  for (int i = 0; i < 4; ++i) EXPECT_NE(Launch(25)->m_strRes, nullptr);
}

TEST_F(ObjectEffect, MessagesSetTargetLevelLifetimeAndColour) {
  CTolvEffect* effect = Launch(16);
  const float target[3] = {1, 2, 3};
  effect->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(target), 0, 0, 0);
  EXPECT_EQ(effect->m_target.z, 3.0f);
  effect->SendMsg(nullptr, CTolvEffect::kMsgLevel, 70, 0, 0, 0);
  EXPECT_EQ(effect->m_level, 50);
  effect->SendMsg(nullptr, CTolvEffect::kMsgLevel, 65535, 243, 77, 0);
  EXPECT_EQ(effect->m_lifetime, 77);
  effect->SendMsg(nullptr, CTolvEffect::kMsgLifetime, 12, 0, 0, 0);
  EXPECT_EQ(effect->m_lifetime, 12);
  effect->SendMsg(nullptr, CTolvEffect::kMsgColour, 10, -1, 30, 0);
  EXPECT_EQ(effect->GetColorOverride().red, 10);
  EXPECT_EQ(effect->GetColorOverride().green, -1);
  const int32_t aux[4] = {4, 5, 6, 7};
  effect->SendMsg(nullptr, CTolvEffect::kMsgAux, reinterpret_cast<intptr_t>(aux), 0, 0, 0);
  EXPECT_EQ(effect->m_aux[3], 7);
  effect->SendMsg(nullptr, CTolvEffect::kMsgAux, 0, 0, 0, 0);  // no record: nothing read
  EXPECT_EQ(effect->m_aux[0], 4);
}

TEST_F(ObjectEffect, PrimitivesLeaveTheListWhenTheyGoAndLoseTheirOwnerWhenTheEffectGoes) {
  CTolvEffect* effect = Launch(54);
  m_world.Process();
  ASSERT_EQ(effect->m_primList.size(), 1u);
  CEffectPrim* prim = effect->m_primList.front();
  // A primitive that is not listed changes nothing.
  effect->SendMsg(m_owner, CTolvEffect::kMsgPrimGone, 0, 0, 0, 0);
  EXPECT_EQ(effect->m_primList.size(), 1u);
  // The effect goes first: the primitive forgets it and ends at its next
  // step (later in the same pass, as it comes after the effect in the list).
  effect->m_lifetime = 0;
  m_world.Process();
  EXPECT_FALSE(Listed(effect));
  EXPECT_FALSE(m_owner->IsEffectInList(effect));
  EXPECT_FALSE(Listed(prim));
}

// The owner actor is deleted while its effect runs: the effect is told, ends
// at its next step and never touches the owner again (ASan watches this).
TEST_F(ObjectEffect, AnOwnerDeletedWhileItsEffectRunsEndsTheEffect) {
  CTolvEffect* effect = Launch(16);
  CTolvEffect* second = Launch(380);
  m_world.Process();
  ASSERT_GT(CountPrims(), 0);
  m_world.UnlinkActor(m_owner);
  m_world.m_gameObjects.remove(m_owner);
  delete m_owner;
  m_owner = nullptr;
  EXPECT_EQ(effect->m_owner, nullptr);
  EXPECT_EQ(second->m_owner, nullptr);
  m_world.Process();
  EXPECT_FALSE(Listed(effect));
  EXPECT_FALSE(Listed(second));
  for (int i = 0; i < 3; ++i) m_world.Process();
  EXPECT_EQ(CountPrims(), 0);
}

TEST_F(ObjectEffect, AnEffectCanRemoveAnotherFromItsOwner) {
  CTolvEffect* held = Launch(604);
  Launch(605);  // at its step 0 the owner drops its effect 604
  ASSERT_TRUE(m_owner->IsEffectInList(held));
  m_world.Process();
  EXPECT_FALSE(m_owner->HasEffect(604));
  m_world.Process();  // 604 was told its owner is gone and ends
  EXPECT_FALSE(Listed(held));
}

TEST_F(ObjectEffect, TheHandlerSkeletonLaunchesStandardPrimitives) {
  CTolvEffect* effect = Launch(105);  // an id with nothing of its own to do
  effect->m_lifetime = 30;
  // A floor raised before the launch is the primitives' lifetime too.
  effect->RaiseLifetime(70);
  effect->RaiseLifetime(10);
  CEffectPrim* prim = effect->LaunchStandard(13, {"effect\\ring_blue.tga", "effect\\ring_red.tga"});
  EXPECT_EQ(effect->m_lastPrim, prim);
  EXPECT_EQ(prim->m_renderFlags, 5u);
  EXPECT_EQ(prim->m_lifetime, 70);
  EXPECT_EQ(prim->m_textureCount, 2);
  ASSERT_EQ(prim->m_textures.size(), 2u);
  EXPECT_NE(prim->m_textures[0], nullptr);  // a missing file gives the fallback texture
  EXPECT_EQ(prim->m_primId, 13);
  EXPECT_TRUE(Listed(prim));
  EXPECT_EQ(effect->m_primList.back(), prim);
  // Sprite primitives keep their default single texture slot.
  CEffectPrim* sprite = effect->LaunchStandard(5, {}, 1);
  EXPECT_EQ(sprite->m_renderFlags, 1u);
  EXPECT_EQ(sprite->m_textureCount, 1);
  // Rings: cleared, then the ones used start (a negative frame waits).
  prim->m_rings[2].active = 1;
  prim->m_rings[2].heights[20] = 3;
  CTolvEffect::ClearRings(prim);
  EXPECT_EQ(prim->m_rings[2].active, 0);
  EXPECT_EQ(prim->m_rings[2].heights[20], 0.0f);
  EffectRing& ring = CTolvEffect::StartRing(prim, 1, -4);
  EXPECT_EQ(ring.active, 1);
  EXPECT_EQ(prim->m_rings[1].frame, -4);
  // A relaunching effect starts its frame over and never ends.
  effect->m_frame = CTolvEffect::kWrapFrame;
  effect->WrapLongFrame(true);
  EXPECT_EQ(effect->m_frame, 0);
  EXPECT_EQ(effect->m_lifetime, 99999999);
}

TEST_F(ObjectEffect, TheDispatchCoversBothRangesAndNamesEveryScript) {
  // Both further ranges have their rows; 357 and the listed gaps have none.
  EXPECT_EQ(TableOf(300), TolvTable::kRange300);
  EXPECT_EQ(TableOf(373), TolvTable::kRange300);
  EXPECT_EQ(TableOf(374), TolvTable::kLow);
  EXPECT_EQ(TableOf(491), TolvTable::kHigh);
  EXPECT_TRUE(HasDispatchRow(343));
  EXPECT_FALSE(HasDispatchRow(357));
  EXPECT_FALSE(HasDispatchRow(1000));
  EXPECT_FALSE(HasDispatchRow(19));
  EXPECT_TRUE(HasDispatchRow(105));  // valid, with nothing to do
  EXPECT_EQ(ScriptsOfRow(711), (std::vector<std::string>{"Script557", "Script202"}));
  EXPECT_EQ(ScriptsOfRow(570), (std::vector<std::string>{"Script570"}));
  EXPECT_TRUE(IsScriptBuilt("Script52"));
  EXPECT_TRUE(IsScriptBuilt("Script16"));
  EXPECT_TRUE(IsScriptBuilt("Script570"));
  EXPECT_TRUE(IsScriptBuilt("Script202"));
  EXPECT_FALSE(IsScriptBuilt("Script19"));
  // Every script a row names is built: none is passed over in silence.
  for (int id = 0; id < CTolvEffect::kLifetimeIds; ++id)
    for (const std::string& name : ScriptsOfRow(id)) EXPECT_TRUE(IsScriptBuilt(name.c_str())) << id << " " << name;
}

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// A call of a script name the registry lacks fails, and the error is said
// once per name however often the name is called.
TEST_F(ObjectEffect, AnUnknownScriptNameFailsAndIsLoggedOncePerName) {
  CTolvEffect* effect = Launch(343);
  ASSERT_NE(effect, nullptr);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(tolv_rows::CallScript(*effect, "ScriptNoSuchA", {}));
  EXPECT_FALSE(tolv_rows::CallScript(*effect, "ScriptNoSuchA", {}));
  EXPECT_FALSE(tolv_rows::CallScript(*effect, "ScriptNoSuchB", {}));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Occurrences(err, "object effect 343 calls the unknown script ScriptNoSuchA\n"), 1) << err;
  EXPECT_EQ(Occurrences(err, "the unknown script ScriptNoSuchB\n"), 1) << err;
  EXPECT_EQ(Occurrences(err, "unknown script"), 2) << err;
}

// The hand-written rows call scripts by name from code the tables cannot
// list: run through the steps where they call, none names an unknown script.
TEST_F(ObjectEffect, HandWrittenRowsCallOnlyRegisteredScripts) {
  struct Case {
    int id;
    int steps;  // through the step that calls
    int level;
  };
  const Case cases[] = {{343, 2, 0}, {401, 22, 0}, {411, 37, 0}, {590, 17, 0}, {621, 2, 2}, {651, 2, 0},
                        {695, 2, 0}, {803, 2, 0},  {808, 2, 0},  {1115, 2, 0}, {1150, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ::testing::internal::CaptureStderr();
    const std::vector<std::string> log = LaunchLog(c.id, c.steps, [&c](CTolvEffect& e) { e.m_level = c.level; });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(err, "unknown script"), 0) << err << ::testing::PrintToString(log);
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    m_world.Process();
    m_world.Process();
  }
}

}  // namespace
}  // namespace efftest
