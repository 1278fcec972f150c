// The object-effect handlers that launch no primitive: a rod sound, a
// firework sound that comes back every 2002 steps, an effect that lives as
// long as its .str animation, tinted afterimages that a player character
// leaves behind at a fixed rhythm, a joke or scream line the game mode says
// for the player, a cloak that darkens the owner, and a sound with two ring
// sets.
#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "effect/tolv_effect.h"
#include "ui/game_requests.h"
#include "world/actor_copies.h"
#include "world/mode_services.h"
#include "world/pc.h"

namespace {

// The firework sounds on this step, and starts over past the last one.
constexpr int kFireworkStep = 300;
constexpr int kFireworkRestart = 2300;
// The afterimage effects run for as long as they live.
constexpr int kAfterimageWrap = 9998;

}  // namespace

bool CTolvEffect::ScriptRodSound(const TolvScriptArgs&) {
  if (m_frame != 0) return true;
  FollowOwner();
  PlaySound("effect\\sage_magic rod.wav");
  return true;
}

bool CTolvEffect::ScriptFirework(const TolvScriptArgs&) {
  if (m_frame > kFireworkRestart) m_frame = kFireworkStep - 1;
  if (m_frame == kFireworkStep) PlaySoundAtListener("effect\\\xC6\xF8\xC1\xD7.wav");
  return true;
}

bool CTolvEffect::ScriptAnimationOnly(const TolvScriptArgs&) { return StepStrAnimation(0.0f, 0.0f, 0.0f); }

// a.n[0..2] the colour, a.n[3] the period: the owner is tinted on every
// step and leaves a copy of itself in that colour every period. The copies
// belong to the world and fade by themselves.
bool CTolvEffect::ScriptAfterimages(const TolvScriptArgs& a) {
  const int r = a.n[0], g = a.n[1], b = a.n[2], period = a.n[3] > 0 ? a.n[3] : 1;
  CRenderObject* owner = OwnerObject();
  if (owner) owner->SetArgb(-1, r, g, b);
  if (m_frame == kAfterimageWrap) m_frame = 0;
  if (m_frame % period != 0) return true;
  auto* pc = dynamic_cast<CPc*>(owner);
  CWorld* world = EffectWorld();
  if (!pc || !world) return true;
  auto* copy = new CBlurPC(*pc);
  copy->SendMsg(this, 0, r, g, b, 0);
  world->AddGameObject(copy);
  return true;
}

// a.n[0] 1: a line of the joke text, 0: of the scream text, said once.
bool CTolvEffect::ScriptChatLine(const TolvScriptArgs& a) {
  if (m_frame != 0) return true;
  SendModeRequest(kReqScreamLine, a.n[0] == 1 ? 1 : 0, 0, 0, 0);
  return true;
}

// The owner dark and nearly transparent at every step, without the effect's
// shadow; its colour is not restored when the effect ends.
bool CTolvEffect::ScriptCloak(const TolvScriptArgs&) {
  if (m_frame == 0) PlaySound("effect\\assasin_cloaking.wav");
  if (CRenderObject* owner = OwnerObject()) owner->SetArgb(50, 0, 0, 0);
  m_hasShadow = false;
  return true;
}

bool CTolvEffect::ScriptRaisedAnimation(const TolvScriptArgs&) { return StepStrAnimation(0.0f, -80.0f, 0.0f); }

bool CTolvEffect::ScriptSpellRings(const TolvScriptArgs&) {
  FollowOwner();
  if (m_frame != 0) return true;
  PlaySound("effect\\EF_BeginSpell.wav", -100);
  LaunchRingSetPair("effect\\ring_white.tga", "effect\\ring_white.tga", 15);
  return true;
}
