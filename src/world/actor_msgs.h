#pragma once
// Names of the actor messages (CGameObject::SendMsg codes 0 to 149) that the
// actors, the packet handlers and the game mode send by name. A message a
// class does not handle is ignored. Each family's cases live in a source file
// of their own (game_actor_msg_<family>.cpp); CGameActor::SendMsg routes the
// codes to them.

enum ActorMsg : int {
  kActorMsgWalkPath = 0,         // p1: const ActorPathRecord*
  kActorMsgReappear = 3,         // p1: const StandingAppearRecord* (a known actor)
  kActorMsgAppear = 4,           // p1: StandingAppearRecord*; p2: 1 half transparent, 2 arrival effect
  kActorMsgMoveKnown = 5,        // p1: MovingAppearRecord* (a known actor)
  kActorMsgAppearMoving = 6,     // p1: MovingAppearRecord*
  kActorMsgDieNow = 12,
  kActorMsgSetPos = 14,          // objects placed by the game mode: p1 position, ...
  kActorMsgWalkTo = 19,          // p1, p2 cell; p3 speed (0 default); p4 non-zero: SetState's flag 0
  kActorMsgEffect7 = 20,
  kActorMsgDie = 28,
  kActorMsgEffect68 = 36,
  kActorMsgEffectParam = 44,     // to an object effect: p1..p3 values
  kActorMsgAttachedGone = 48,    // sender: the attached object that ends
  kActorMsgAttached = 50,        // to an object effect or overlay: sender its owner
  kActorMsgPlace = 61,           // p1, p2 cell
  kActorMsgSetTarget = 81,       // p1 target server id
  kActorMsgStandUp = 98,
  kActorMsgLeave = 99,
  kActorMsgStatusVisual = 110,   // p1 status id, p2 on, p3 value, p4 extra
  kActorMsgAppearMoving2 = 122,  // as 6
  kActorMsgMoveKnown2 = 123,     // as 5
  kActorMsgEffect336 = 126,
  kActorMsgEffect790 = 139,
  kActorMsgEffect790Off = 140,
  kActorMsgDash = 144,           // p1, p2 cell
  kActorMsgRemoveEffect = 109,  // p1 effect id: the attached effect goes
  kActorMsgLast = 148,           // codes above go straight to the effect owner
};
