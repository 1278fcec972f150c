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
  kActorMsgTalk = 7,             // talk balloon: p1 text (const char*), p2 colour (GDI order, 0 default)
  kActorMsgStand = 8,            // the player: stand
  kActorMsgHoldWalk = 9,         // the player: p1, p2 cell; the walk input is held
  kActorMsgAttackActor = 10,     // the player: p1 actor id, p2 hold state
  kActorMsgDieNow = 12,
  kActorMsgCancelAction = 13,    // the player: end the pending action
  kActorMsgSetPos = 14,          // objects placed by the game mode: p1 position, ...
  kActorMsgAttackReleased = 15,  // the player: the attack input was let go
  kActorMsgTurnTo = 16,          // the player: p1, p2 cell
  kActorMsgWalkToCell = 17,      // the player: p1, p2 cell
  kActorMsgPickUp = 18,          // the player: p1 ground item id
  kActorMsgWalkTo = 19,          // p1, p2 cell; p3 speed (0 default); p4 non-zero: SetState's flag 0
  kActorMsgEffect7 = 20,
  kActorMsgEmotion = 21,         // p1 emotion number
  kActorMsgDie = 28,
  kActorMsgSingleAttack = 29,    // the player: p1 target, p2 its class
  kActorMsgStandToggle = 30,    // sit or stand ("/stand")
  kActorMsgSitToggle = 31,      // sit or stand ("/sit")
  kActorMsgContinuousAttack = 40,  // the player: p1 target, p2 its class
  kActorMsgSkillOnActor = 41,    // the player: p1 actor id, p2 skill id
  kActorMsgCastSkill = 42,
  kActorMsgSkillHit = 37,        // p1: const SkillHitRecord*
  kActorMsgGroundSkill = 38,     // p1: const GroundSkillRecord*
  kActorMsgEffect68 = 36,
  kActorMsgEffectParam = 44,     // to an object effect: p1..p3 values
  kActorMsgAttachedGone = 48,    // sender: the attached object that ends
  kActorMsgAttached = 50,        // to an object effect or overlay: sender its owner
  kActorMsgAttackToggle = 60,    // the player: p1 actor id
  kActorMsgPlace = 61,           // p1, p2 cell
  kActorMsgSkillOnCell = 65,     // the player: p1 skill id, p2, p3 cell
  kActorMsgCastGroundSkill = 66,
  kActorMsgSetTarget = 81,       // p1 target server id
  kActorMsgSkillLevel = 90,      // the player: p1 level
  kActorMsgWalkRequest = 91,     // the player: p1, p2 cell
  kActorMsgStandUp = 98,
  kActorMsgLeave = 99,
  kActorMsgSkillOnObject = 103,  // the player: p1 ground-skill object id, p2 const PlayerSkillAim*
  kActorMsgStatusVisual = 110,   // p1 status id, p2 on, p3 value, p4 extra
  kActorMsgAppearMoving2 = 122,  // as 6
  kActorMsgMoveKnown2 = 123,     // as 5
  kActorMsgEffect336 = 126,
  kActorMsgEffect790 = 139,
  kActorMsgEffect790Off = 140,
  kActorMsgDash = 144,           // p1, p2 cell
  kActorMsgRemoveEffect = 109,  // p1 effect id: the attached effect goes
  kActorMsgClearPath = 149,      // the player: forget the path (handled before the limit below)
  kActorMsgLast = 148,           // codes above go straight to the effect owner
  // Sent by the map packets (the actor classes answer them).
  kActorMsgHitRecord = 11,       // p1: ten words of a hit
  kActorMsgChatRoomTitleOff = 33,
  kActorMsgHpGauge = 34,         // p1 hp, p2 max hp: the gauge under the actor
  kActorMsgUnitKind = 47,        // to a ground unit: p1 its new kind
  kActorMsgShopTitleOff = 54,
  kActorMsgShopTitle = 55,       // p1 text
  kActorMsgChargeBar = 82,       // p1 ms to fill
  kActorMsgFloatNumber = 88,     // p1 amount, p2 colour (ARGB), p3 kind
  kActorMsgHeadDirection = 100,  // p1 head direction
  kActorMsgStateCleared = 118,
  kActorMsgUnitTriggered = 119,
  kActorMsgShopTitle2 = 141,     // p1 text
  kActorMsgShopTitle2Off = 142,
  kActorMsgMonsterGauge = 145,
  kActorMsgRank = 114,           // p1 rank value, p2 rank: kept by the actor
  // Attacks and hits (kActorMsgHitRecord starts an attack with an ActionRecord).
  kActorMsgHit = 26,              // p1: const HitRecord*
  kActorMsgQueueHit = 27,         // p1: const HitRecord*; p2: running total (0 one hit)
  kActorMsgHitNoHurt = 39,        // as 26 without the hurt motion
  kActorMsgZeroDamage = 89,       // p1: colour (ARGB)
  kActorMsgMarker92 = 92,
  kActorMsgHitYellow = 93,
  kActorMsgHitForcedZero = 94,
  kActorMsgMarker95 = 95,
  kActorMsgHitTinted = 96,
  kActorMsgHitTintedNoHurt = 97,
  kActorMsgAttackInPlace = 108,
  kActorMsgHitTwoNumbers = 111,
  kActorMsgHitSecondMarked = 129,
  kActorMsgQueueHitMarked = 130,  // p2: second damage
  kActorMsgMarker131 = 131,
  kActorMsgHitSecond = 132,
  kActorMsgQueueHitSecond = 133,  // p2: second damage
  kActorMsgHitYellowTwo = 148,   // p1 hp, p2 max hp (or a step out of 20)
};
