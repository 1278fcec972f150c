#pragma once
// CGameActor: the base of everything the server reports as a unit on the map
// (player characters, NPCs, monsters, homunculi, mercenaries, pets, ground
// skills). On top of an effect owner it keeps a server identity, a job and
// option bits, a numbered state with its timed motions, a walk along a timed
// path of map cells, the windows shown over it, attached overlay objects and
// queued hits.
//
// Extension points for the subclasses: OnProcess (abstract; it calls
// ProcessState), SendMsg (the actor messages; unknown codes go to this class,
// then to the effect owner), SetState and ProcessState, the appearance
// setters (SetJobAndSex, SetBodyJob, SetBodyStyle, and those the player
// characters add), GetWeapon, UpdateWalkMotion, GetAttackMotion,
// CreateCorpse, SetMoveSpeed and the companion AI records. Main thread only.

#include <array>
#include <cstdint>
#include <list>

#include "3dlib/path_finder.h"
#include "world/able_to_make_effect.h"

class CMercenaryAI;
struct GroundSkillRecord;
struct SkillHitRecord;
class UIWindow;
class UIPcGage;
class UIRechargeGage;

// A hit whose display waits for its time: the record the attackers queue on
// their targets.
struct HitRecord {
  int32_t targetId = 0;
  int32_t msgCode = 0;  // delivered to the target under this message code
  int32_t damage = 0;   // negative: healing; -30000: no number
  uint32_t showTime = 0;
  int32_t attackerId = 0;
  int32_t cellX = -1, cellY = -1;  // -1: the target's own position
  int32_t effectId = -1;
  int32_t secondEffectId = -1;
  int32_t secondDamage = 0;
  float motionFactor = 1.0f;
  uint8_t highlight = 0;
};

// The command records the companion AI scripts read and write (six words).
struct AIMsgRecord {
  int32_t words[6] = {};
};

// Cleared by every SetState; the companion AI reads them.
extern int g_aiStateFlags[2];
// The aura switch ("/aura2"); UpdateAura does nothing while it is 0.
extern int g_aura2Switch;
// The aura setting ("/aura", 1 by default): an actor draws its aura again
// only when the setting differs from the one it last drew with, and the
// ring (the first of an aura's two effects) only while the setting is 1.
extern int g_auraSetting;
// The effect-processing switch of the object effects: while above 0 the
// drawn actors' effect bits are cleared every tick.
extern int g_bProcessEffects;
// Set while the player's own actor shows the poison (335) or blindness (334)
// effect that its option state launched; the next state without the ailment
// removes it.
extern int g_ownPoisonEffect;
extern int g_ownBlindEffect;

class CGameActor : public CAbleToMakeEffect {
 public:
  // Actor states with their own behaviour.
  enum State {
    kStateStand = 0,
    kStateWalk = 1,
    kStateAttack = 2,
    kStateDead = 3,
    kStateHit = 4,
    kStateAction = 5,
    kStateRest = 6,
    kStateAttack2 = 7,
    kStateFaceTarget = 8,
    kStateAttack3 = 9,
    kStateSleep = 10,  // asleep (the sleep overlay's state)
    kStateAction2 = 11,
    kStateAttack4 = 12,
    kStateCharge = 13,
    kStateAttackStored = 49,  // stored as 7
  };
  // Object kinds (m_objectType).
  static constexpr uint8_t kKindNpc = 1, kKindMonster = 5, kKindPet = 7, kKindHomun = 8, kKindMerc = 9,
                           kKindCompanion4 = 10;
  // Requests to the game mode.
  static constexpr int kRequestRegisterPos = 12;
  static constexpr int kRequestUnregisterPos = 13;
  static constexpr int kRequestQuake = 122;  // the camera shakes
  static constexpr int kRequestEmblem = 126;
  static constexpr int kRequestEmotionDone = 33;  // an emotion of 93 and above: the pending emotion is answered
  // Messages an actor sends itself here.
  static constexpr int kMsgOverlayOwnerGone = 49;
  static constexpr int kMsgGaugeOff = 83;
  static constexpr int kMsgLevelAura = 125;
  static constexpr int kMsgMaxAura = 146;
  static constexpr int kMsgMaxAuraHomun = 147;
  // How long a vanishing actor fades, and a chat balloon stays.
  static constexpr uint32_t kFadeMs = 510;
  static constexpr uint32_t kBalloonMs = 5000;

  CGameActor();
  ~CGameActor() override;

  // --- Virtual operations replaced or added, in slot order.
  bool OnProcess() override = 0;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  int GetDirection(float angle) override;
  void SetRenderedRect(const SpriteRect& rect, int screenX, int screenY) override;
  void SetAction(int action, int ignored, int playMode) override;
  // One tick of the state; false asks the owner to remove the actor.
  virtual bool ProcessState();
  virtual void SetState(int state, bool flag);
  virtual void RegisterPos();
  virtual void UnregisterPos();
  virtual void SetJobAndSex(int job, int sex, int ignored) {}
  // The looks of the player characters (CPc); empty here. The full look from
  // an appear record by views, and by item ids with the option bits.
  virtual void SetAppearance(int job, int sex, int head, int weapon, int accBottom, int accTop, int accMid, int shield,
                             int headPalette, int bodyPalette) {}
  virtual void SetAppearanceEx(int job, int sex, int head, int weaponItems, int accBottom, int accTop, int accMid,
                               int headPalette, int bodyPalette, int options) {}
  virtual void SetBodyJob(int job) {}
  virtual void SetHead(int head) {}
  virtual void SetWeaponView(int weaponClass) {}
  virtual void SetWeaponItems(int packedItems) {}
  virtual void SetAccessoryBottom(int viewId) {}
  virtual void SetAccessoryTop(int viewId) {}
  virtual void SetAccessoryMid(int viewId) {}
  virtual void SetShield(int shield) {}
  virtual void StoreLookValue(int value) {}
  virtual void LoadImf() {}
  virtual void LoadHeadPalette() {}
  virtual void LoadBodyPalette() {}
  virtual void SetBodyPalette(int palette) {}
  virtual void SetHeadPalette(int colour) {}
  virtual int GetWeapon() { return -1; }
  virtual void UpdateWalkMotion();
  virtual int GetAttackMotion();
  virtual CRenderObject* CreateCorpse();
  virtual void SetMoveSpeed(int speed);
  virtual void SetMarkValue(int value) {}
  virtual void SetMarkValues(int value, int second) {}
  virtual void SetRobe(int robe, bool keep) {}
  virtual void SetCostume(int costume, bool reload) {}
  virtual int GetNpcLocationRadius();
  virtual void SetBodyStyle(int style) { m_bodyStyle = style; }
  virtual void SetGuildEmblem(int guildId, int version);
  virtual int GetGuildId() const { return m_guildId; }
  virtual int GetEmblemVersion() const { return m_emblemVersion; }
  // The clan flag (the player's is set while a state forbids making a guild)
  // and the clan value; 0, 0 when the player leaves the clan.
  void SetClanInfo(int flag, int value) {
    m_clanFlag = flag;
    m_clanValue = value;
  }
  // which: 0 homunculus, 1 mercenary; other values give null / change nothing.
  virtual AIMsgRecord* GetAIMsg(int which);
  virtual void SetAIMsg(const AIMsgRecord& record, int which);
  virtual AIMsgRecord* GetAIResMsg(int which);
  virtual void SetAIResMsg(const AIMsgRecord& record, int which);

  // --- The server's condition of the actor: body state, option bits and
  // health state. Stores the three and turns every change into overlays,
  // colours, poses, effects and the hiding of shadow, signs and emblem; with
  // sounds (message 43) the changes are also heard.
  void SetOptionState(int bodyState, uint32_t options, int healthState, bool sounds);
  // The actor the player plays (its server id is the session's account id).
  bool IsOwnActor() const;
  // False for another player's actor in a hiding state (option bit 1, 2 or 6):
  // the show flag of the overlays made over it.
  bool IsShownToPlayer() const;

  // The named overlay slots of m_overlays (one overlay at a time each).
  enum OverlaySlot : int {
    kSlotBird = 0,
    kSlotCart,         // the cart or the mount
    kSlotEmotionMark,  // overlay kind 2
    kSlotIce,          // kind 3
    kSlotCurse,        // kind 6
    kSlotSleep,        // kind 7
    kSlotStun,         // kind 8
    kSlotSilence,      // kind 9
    kSlotMsgA,         // kind 10
    kSlotMsgB,         // kind 11
    kSlotEmotion34,
    kSlotCursor,  // kind 31
  };

  // --- States and movement.
  // The action group a state starts (the short table while a sprite override is set).
  int GetActionBase(int state);
  bool FindPath(int fromX, int fromY, int subX, int subY, int toX, int toY, int speed);
  void BeginVanish();
  void HoldIdleMotion();
  // Forgets the homunculus's and the mercenary's pending Alt-click moves
  // (each only while its flag is set).
  static void ClearCompanionPendingMoves();
  // The fade step alone: false once the fade deadline has passed.
  bool CheckFadeOut();

  // --- Jobs and looks.
  int GetDisplayJob() const;
  static int GetMountedJob(int job, int options);
  void SetJob(int job);
  int GetMountKind() const;
  float GetHeadHeightOffset() const;
  int GetEffectHeightOffset() const;
  static bool IsPcJob(int job);
  void SetSex(int sex) { m_sex = sex & 1; }
  void SetMotionDelay(float delay);
  void SetPickValue(int value) { m_stateValue4 = value; }
  void SetListedFlag(int flag) { m_listedFlag = flag; }
  void ForgetOverlay(const CGameObject* overlay);
  void SetSpriteOverride(int kind, int id);
  void SetForcedSpriteOverride(int id);
  int GetSpriteOverrideId() const;

  // --- Auras, emblems, windows, hits, orbs.
  void UpdateAura();
  void RemoveAuraEffects();
  void ShowEmblemWnd();
  void DeleteEmblemWnd();
  void SetScreenPosFromWorld(const C3dMatrix& view);
  void PlaceAttachedWindows();
  void PlaceHpGauge();
  int GetHpGaugeValue() const;
  int GetHpGaugeMax() const;
  void ProcessQueuedHits();
  void SetEnergyOrbs(int kind, int count);
  void SetSphere(int slot, int mode, int value);
  void ClearSpheres(int skill);
  void UpdateHatEffect(int id, bool show);
  static void UpdateHatEffectFor(int actorId, int id, bool show);
  void ShowPartyMark(int id);
  void LaunchMonsterMissile(int targetId, float speed);
  // A fading copy of a player character of that job, sex and head at the
  // position, white with the alpha (-1 keeps it), appended to the world.
  static void SpawnHallucinationCopy(int job, int sex, int head, const C3dVector& pos, int alpha);
  void ProcessIdleEffects();

  // --- Fields, in order.
  std::array<int, 6> m_sphereSlots{};
  int m_moveCellX = 0, m_moveCellY = 0;
  int m_stateActionSet = 0;
  int m_stateLocked = 0;
  int m_layerSoundPending = 0;
  int m_keepPoseWhileMoving = 0;
  UIWindow* m_emblemWnd = nullptr;  // owned by the window manager
  UIWindow* m_petWnd = nullptr;     // deleted with the actor
  UIWindow* m_wordWnd = nullptr;    // the battlefield mark; deleted with the actor
  char m_layerSoundName[128] = {};
  int16_t m_level = 0;
  // The rank the server gives the actor (a sign shows ranks 1 to 10) and its
  // rank value; the player's own are kept here too.
  int32_t m_rank = 0;
  int32_t m_rankValue = 0;
  C3dVector m_moveVector;
  CPathInfo m_path;
  uint32_t m_pathStartTime = 0;
  uint8_t m_lockDirection = 0;
  int m_pathStep = 0;
  float m_walkedDistance = 0.0f;
  uint32_t m_lastTickTime = 0;
  uint32_t m_lastServerTick = 0;
  uint32_t m_balloonTime = 0;
  int m_targetId = 0;
  float m_attackMotion = -1.0f;
  int m_baseJob = 0;
  int m_sex = 0;
  UIWindow* m_balloonWnd = nullptr;
  UIWindow* m_titleWnd = nullptr;
  UIWindow* m_shopTitleWnd = nullptr;
  UIRechargeGage* m_gaugeWnd = nullptr;
  UIWindow* m_shopTitleWnd2 = nullptr;
  uint32_t m_holdUntil = 0;
  uint32_t m_petTalkTime = 0;
  uint32_t m_gaugeEndTime = 0, m_gaugeStartTime = 0;
  int m_balloonWidth = 0, m_balloonHeight = 0;
  // The tint of message 127: the colour it replaced (alpha first; 0 when no
  // tint is on) and the tint itself (0xFF, red, green, blue).
  uint32_t m_savedColor = 0;
  uint32_t m_tintColor = 0;
  std::array<int, 3> m_appearance{};
  std::list<int> m_recordList;
  std::list<HitRecord> m_hitQueue;
  int m_pendingDeath = 0;
  int m_auraState = 0;
  uint8_t m_auraOn = 0;
  int m_bodyState = 0;
  uint32_t m_options = 0;
  int m_healthState = 0;
  int m_stateValue4 = 0;
  int m_bodyStyle = 0;
  float m_slideTargetX = 0.0f, m_slideTargetZ = 0.0f;
  int m_idleCounter = 3600;
  uint32_t m_fadeDeadline = 0;
  int m_modelKind = 0;
  int m_guildId = 0, m_emblemVersion = 0;
  int m_clanFlag = 0, m_clanValue = 0;
  int m_damageShown = 0, m_damageTaken = 0;
  UIPcGage* m_hpGage = nullptr;  // deleted with the actor
  CMercenaryAI* m_homunAI = nullptr;
  CMercenaryAI* m_mercAI = nullptr;
  uint8_t m_objectType = 4;
  int m_ownerValue = 0;
  // A player character's character id, from its appear record.
  int m_charId = 0;
  // 1: on a player-versus-player map the name shows as "??????" to others.
  uint8_t m_hideNameInBattle = 1;
  int m_moveSpeed = 150;  // milliseconds per cell, from the appear records  // the owner word of a companion's appear
                          // record (kinds 8, 9, 10)
  std::array<AIMsgRecord, 2> m_aiMsg{};
  std::array<AIMsgRecord, 2> m_aiResMsg{};
  std::array<CGameObject*, 12> m_overlays{};               // attached overlay objects, one per kind
  std::list<CGameObject*> m_attached;                      // told message 49 when the actor goes
  std::array<int, 4> m_spriteOverride = {-1, -1, -1, -1};  // kinds 0, 1, 2 and the forced one
  int m_overrideHeight = 0;
  int m_orbKind = 0, m_orbCount = 0;
  // The mark one object effect (812) leaves once both checks hold: the check
  // value non-zero and bit 0x1 of its flags set.
  int32_t m_effectCheck = 0;
  int32_t m_effectCheckFlags = 0;
  uint8_t m_effectMark = 0;
  int m_disguised = 0;
  // 1 from birth; a character the server only shows by its look (0x0a89)
  // gets 0, and the game mode offers it no player menu.
  uint8_t m_interactionFlag = 1;
  uint8_t m_noPickBox = 0;
  int m_listedFlag = 0;
  // Set by the map packets: held in place and greyed (a frozen pair), the
  // font of titles and balloons made over it, its battlefield side, when its
  // timed state ends (ms), and the point its attack motions face.
  uint8_t m_frozen = 0;
  uint8_t m_held = 0;
  int m_fontCode = 0;
  uint8_t m_bossFlag = 0;  // once an entry packet marks the actor a boss, it stays one
  uint8_t m_sideByte = 0;
  uint32_t m_stateEndTime = 0;
  float m_facePointX = 0.0f, m_facePointZ = 0.0f;
  // The hits: the last damage the player's own actor dealt to this one, and
  // the zero-damage markers shown since the last real damage.
  int m_playerLastDamage = 0;
  int m_zeroDamageCount = 0;
  // The cart shown (0 none); the cart status sets it.
  int m_cartType = 0;
  // A pet's act value (the pet state packet's kind 4).
  int m_petActValue = 0;
  void SetPetActValue(int value) { m_petActValue = value; }
  // Poses of the statuses: lying down, and the held pose that keeps the
  // other pose status from standing the actor up.
  uint8_t m_lying = 0;
  // The on flag of status 672, as the server last sent it.
  uint8_t m_status672 = 0;
  uint8_t m_heldPose = 0;

 protected:
  // The message families (game_actor_msg_*.cpp); each answers the codes of
  // its family.
  void OnAppearMsg(int msg, intptr_t p1, intptr_t p2);
  void OnMoveMsg(int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4);
  void OnLifeMsg(int msg);
  // Attacks, queued hits, the hits themselves and the floating numbers
  // (game_actor_msg_hit.cpp).
  void OnActionMsg(intptr_t p1);
  void OnQueueHitMsg(int msg, intptr_t p1, intptr_t p2);
  void OnHitMsg(int msg, intptr_t p1);
  void OnFloatNumberMsg(intptr_t value, intptr_t colour, intptr_t kind);
  void OnZeroDamageMsg(intptr_t colour);
  void OnAttackInPlaceMsg();
  // Status visuals (game_actor_msg_status.cpp): p2 of message 110 is the
  // on value (1 for most statuses; some read it as a number).
  void OnStatusVisualMsg(int status, int onValue, int value, int extra = 0);
  // The rows of message 110 that change the actor rather than its effects:
  // poses, transformations, the mount, spheres and the player's screen. True
  // when the status was one of them.
  bool OnStatusLookMsg(int status, bool on, int value, int extra);
  void RefreshLooks();
  // Messages 125 (level aura), 146 and 147 (maximum-level auras).
  void OnAuraMsg(int msg);
  // Every attached effect of the id removed (message 109 until none is left).
  void RemoveEveryEffect(int effectId, CGameObject* sender);
  // Every attached copy removed, then, when on, one launched.
  CTolvEffect* ToggleEffect(int effectId, bool on);
  // A pooled effect of the actor started (only a registered id, when asked) or stopped.
  void TogglePooled(int effectId, bool on, bool onlyRegistered);
  // Overlays, signs, balloons, gauges and tints over the actor
  // (game_actor_msg_overlay.cpp); false for a code of another family.
  bool OnOverlayMsg(int msg, intptr_t p1, intptr_t p2, intptr_t p3);
  // An overlay of the kind made into the slot when it is empty, attached to
  // the actor; false when the slot was taken or nothing was made.
  bool AttachOverlay(int slot, int kind, int show);
  // The slot's overlay told to end (message 53) and the slot cleared.
  CGameObject* DetachOverlay(int slot);
  void ShowTalkBalloon(const char* text, uint32_t colour);
  void ShowEmotion(int emotion);
  // The chat-room (0), vending (1) and buying-shop (2) signs.
  void ShowSign(int which, intptr_t title);
  void RemoveSign(int which);
  void ShowRechargeGauge(int durationMs);
  void RemoveRechargeGauge();
  void ShowMonsterGauge(int hp, int maxHp, int rebuild);
  void AttachCart();
  void AttachBird();
  void AttachMount();
  void SetTint(int red, int green, int blue);
  void EndTint();
  // The option state's parts (game_actor_option_state.cpp).
  void ApplyHiddenBit(bool on, bool sounds);
  void ApplyCloakedBit(bool on);
  void ApplyBit6(bool on);
  void LeaveBodyState(int state);
  void EnterBodyState(int state, bool sounds);
  void ApplyHealthState(bool sounds);
  // The colour locked to (red, green, blue), alpha kept.
  void LockColor(int red, int green, int blue);
  // Played at the actor's place relative to the player's actor; nothing
  // without a player actor.
  void PlayWaveHere(const char* wave) const;
  // The object effect as a game object to tell it messages; null for none.
  static CGameObject* EffectAsObject(CTolvEffect* effect);
  // An unnamed overlay of the kind attached over the actor.
  void AttachUnnamedOverlay(int kind, int show);
  // Messages 37 and 38 (game_actor_msg_skill.cpp): a skill used on a target,
  // a skill cast at a ground cell. A null record does nothing.
  void UseSkillOnTarget(const SkillHitRecord* record);
  void CastGroundSkill(const GroundSkillRecord* record);
  // Sends the overlay of the slot, if any, flying to the point (its message 29).
  void SendOverlayTo(int slot, const C3dVector& at);
  // Places the actor at the centre of a cell (plus a position inside it in
  // sixteenths, 8 the centre) on the ground.
  void PlaceInCell(int cellX, int cellY, int subX, int subY);
  // The per-tick walk of state 1.
  void ProcessWalk(uint32_t serverTick);
  // Turns towards the actor of m_targetId (the player for the account's own id).
  void FaceTarget();
  // The world's actor with that id, or the player's actor for the account's own id.
  CGameActor* FindActorById(int id) const;
};
