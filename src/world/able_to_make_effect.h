#pragma once
// CAbleToMakeEffect: a render object that carries object effects (skill and
// status animations attached to an actor, a ground skill or an invisible
// launcher). It launches them by id with an offset and angle, keeps the ones
// it launched so that they can be found, told and removed by id, holds two of
// them for messages 84 to 87, and tells them when it goes. The effects are
// owned by the world's object list; this list only refers to them. Pooled
// effects are not held here: the removal and query messages forward to the
// pooled manager for the ids it has registered. Effects are reached through
// the effect router (world/effect_router.h). Main thread only.

#include <array>
#include <list>

#include "world/render_object.h"

class CTolvEffect;

class CAbleToMakeEffect : public CRenderObject {
 public:
  // Messages this class answers (the codes are the actor messages').
  static constexpr int kMsgEffectEnded = 23;  // sender: the effect that ends
  static constexpr int kMsgOwnerGone = 24;    // every attached effect is told and forgotten
  static constexpr int kMsgEffectParam = 80;  // to a held effect: p1 a value
  static constexpr int kMsgReleaseHeldA = 84;
  static constexpr int kMsgHoldA = 85;  // p1 effect id, p2 value for message 80
  static constexpr int kMsgHoldB = 86;
  static constexpr int kMsgReleaseHeldB = 87;
  static constexpr int kMsgRemoveEffect = 109;  // p1 effect id
  static constexpr int kMsgQueryEffect = 120;   // p1 int*: effect id, overwritten with -1 when present
  static constexpr int kMsgForward143 = 143;    // forwarded to the attached effects of id p1

  // Launchable ids; 127 marks the owner (m_hasEffect127).
  static constexpr int kMaxEffectId = 60000;
  static constexpr int kMarkEffectId = 127;
  // Launched only on player characters.
  static constexpr int kPlayerOnlyEffectId = 166;

  CAbleToMakeEffect();
  ~CAbleToMakeEffect() override;

  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;

  // An object effect of the id on this owner, its offset (ox, oy, oz) turned
  // about the vertical axis by the angle in whole degrees; appended to the
  // world's object list and to m_effects. Null for an id outside 0..60000,
  // for effect 166 on a non-player owner, without a world or an effect router.
  CTolvEffect* LaunchEffect(int effectId, float ox = 0, float oy = 0, float oz = 0, float angle = 0);
  bool HasEffect(int effectId);
  CTolvEffect* FindEffect(int effectId);
  bool IsEffectInList(const CTolvEffect* effect) const;

  // The last 8 ids given to LaunchEffect in the process, newest first (the
  // crash report shows them); -1 where none.
  static const std::array<int, 8>& GetLaunchHistory();
  // The last 32 ids, newest first, as 16-bit words (0 where none): the crash
  // report's table, readable from the fault handler.
  static const uint16_t* GetCrashLaunchHistory();

  int32_t m_subclassWords[2] = {-1, 0};  // for the subclasses' own use
  int m_hasEffect127 = 0;
  std::list<CTolvEffect*> m_effects;  // not owned; may hold null entries
  CTolvEffect* m_heldEffectA = nullptr;
  CTolvEffect* m_heldEffectB = nullptr;

 private:
  // Sends message 24 to the effect and takes it out of m_effects.
  void Detach(std::list<CTolvEffect*>::iterator it);
  void RemoveFirstEffect(int effectId);
  void DropNullEffects() { m_effects.remove(nullptr); }
};
