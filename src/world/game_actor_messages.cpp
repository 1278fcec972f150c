// CGameActor::SendMsg: the actor messages. A subclass sees a message first and
// hands the codes it does not take to this class; the codes this class does
// not handle (and every code above 148) go on to the effect owner, which
// ignores what it does not know. The families of codes live in files of their
// own: appearance, movement and death in game_actor_msg_appear.cpp; attacks
// and hits, status visuals and skill hits in theirs; the option state in
// game_actor_option_state.cpp; overlays, signs, balloons and gauges in
// game_actor_msg_overlay.cpp (asked first; it takes only codes of its own).

#include <algorithm>

#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/effect_router.h"
#include "world/game_actor.h"

namespace {

// Effect ids of the plain effect messages.
constexpr int kEffect7 = 7;
constexpr int kEffect68 = 68;
constexpr int kEffect336 = 336;
constexpr int kEffect790 = 790;
// Unnamed overlay kinds of the hit markers.
constexpr int kOverlayMarker92 = 12;
constexpr int kOverlayMarker95 = 13;
constexpr int kOverlayMarker131 = 22;

}  // namespace

int CGameActor::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  if (msg < 0 || msg > kActorMsgLast) return CAbleToMakeEffect::SendMsg(sender, msg, p1, p2, p3, p4);
  if (OnOverlayMsg(msg, p1, p2, p3)) return 0;
  switch (msg) {
    case kActorMsgReappear:
    case kActorMsgAppear:
    case kActorMsgMoveKnown:
    case kActorMsgAppearMoving:
    case kActorMsgAppearMoving2:
    case kActorMsgMoveKnown2:
      OnAppearMsg(msg, p1, p2);
      return 0;
    case kActorMsgWalkPath:
    case kActorMsgWalkTo:
    case kActorMsgPlace:
    case kActorMsgDash:
      OnMoveMsg(msg, p1, p2, p3, p4);
      return 0;
    case kActorMsgDieNow:
    case kActorMsgDie:
    case kActorMsgStandUp:
    case kActorMsgLeave:
      OnLifeMsg(msg);
      return 0;
    case kActorMsgSkillHit:
      UseSkillOnTarget(reinterpret_cast<const SkillHitRecord*>(p1));
      return 0;
    case kActorMsgGroundSkill:
      CastGroundSkill(reinterpret_cast<const GroundSkillRecord*>(p1));
      return 0;
    case kActorMsgOptionState:
      if (const auto* record = reinterpret_cast<const OptionRecord*>(p1)) {
        SetOptionState(record->bodyState, static_cast<uint32_t>(record->options), record->healthState, true);
        m_stateValue4 = record->stateValue4;
      }
      return 0;
    case kActorMsgEffect7:
      LaunchEffect(kEffect7);
      return 0;
    case kActorMsgEffect68:
      if (CTolvEffect* effect = LaunchEffect(kEffect68)) {
        IEffectRouter* router = GetEffectRouter();
        if (CGameObject* object = router ? router->AsGameObject(effect) : nullptr)
          object->SendMsg(this, kActorMsgAttached, 0, 0, 0, 0);
      }
      return 0;
    case kActorMsgEffect336:
      LaunchEffect(kEffect336);
      return 0;
    case kActorMsgEffect790:
      LaunchEffect(kEffect790);
      return 0;
    case kActorMsgEffect790Off:
      SendMsg(nullptr, kMsgRemoveEffect, kEffect790, 0, 0, 0);
      return 0;
    case kActorMsgAttachedGone:
      if (sender) {
        m_attached.remove(sender);
        ForgetOverlay(sender);
      }
      return 0;
    case kActorMsgHitRecord:
      OnActionMsg(p1);
      return 0;
    case kActorMsgQueueHit:
    case kActorMsgQueueHitMarked:
    case kActorMsgQueueHitSecond:
      OnQueueHitMsg(msg, p1, p2);
      return 0;
    case kActorMsgHit:
    case kActorMsgHitNoHurt:
    case kActorMsgHitYellow:
    case kActorMsgHitForcedZero:
    case kActorMsgHitTinted:
    case kActorMsgHitTintedNoHurt:
    case kActorMsgHitTwoNumbers:
    case kActorMsgHitSecondMarked:
    case kActorMsgHitSecond:
    case kActorMsgHitYellowTwo:
      OnHitMsg(msg, p1);
      return 0;
    case kActorMsgFloatNumber:
      OnFloatNumberMsg(p1, p2, p3);
      return 0;
    case kActorMsgZeroDamage:
      OnZeroDamageMsg(p1);
      return 0;
    case kActorMsgMarker92:
      AttachUnnamedOverlay(kOverlayMarker92, 1);
      return 0;
    case kActorMsgMarker95:
      AttachUnnamedOverlay(kOverlayMarker95, 1);
      return 0;
    case kActorMsgMarker131:
      AttachUnnamedOverlay(kOverlayMarker131, 1);
      return 0;
    case kActorMsgAttackInPlace:
      OnAttackInPlaceMsg();
      return 0;
    case kActorMsgStatusVisual:
      OnStatusVisualMsg(static_cast<int>(p1), static_cast<int>(p2), static_cast<int>(p3), static_cast<int>(p4));
      return 0;
    case kMsgLevelAura:
    case kMsgMaxAura:
    case kMsgMaxAuraHomun:
      OnAuraMsg(msg);
      return 0;
    case kActorMsgSetTarget:
      m_targetId = static_cast<int>(p1);
      return 0;
    case kActorMsgRank:
      m_rankValue = static_cast<int32_t>(p1);
      m_rank = static_cast<int32_t>(p2);
      return 0;
    default:
      return CAbleToMakeEffect::SendMsg(sender, msg, p1, p2, p3, p4);
  }
}
