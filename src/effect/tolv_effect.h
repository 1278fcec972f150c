#pragma once
// CTolvEffect: an object effect. A world object attached to its owner (an
// actor, a ground skill or an item: a CAbleToMakeEffect) that lives a fixed
// number of logic steps, may play one .str key-frame animation over the owner
// and runs its effect id's per-step work: sounds, changes to the owner's look
// and the launch of drawing primitives (CEffectPrim). The per-id work is
// looked up in the dispatch tables (tolv_effect_dispatch.h).
//
// Ownership: the owner's launcher creates the effect and appends it to the
// world's object list, which owns it and deletes it after OnProcess returned
// false. The owner lists it without owning it. The effect lists its
// primitives without owning them (the world owns them too). The links are
// kept by messages: the owner tells the effect 24 when it goes (m_owner is
// cleared and the next step ends the effect); the effect tells each primitive
// 24 and the owner 23 when it goes; a primitive tells the effect 25 when it
// goes. The .str resource is locked from Init to the destructor.
// Main thread only.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <list>

#include "effect/prim/effect_prim_owner.h"
#include "effect/str_layer_anim.h"
#include "world/render_object.h"

class CAbleToMakeEffect;
class CEffectPrim;
class CEZeffectRes;
struct EffectRing;
struct TolvScriptArgs;

class CTolvEffect : public CRenderObject, public IEffectPrimOwner {
 public:
  // Messages the effect answers.
  static constexpr int kMsgTarget = 14;     // p1, p2: three floats each, or null
  static constexpr int kMsgOwnerGone = 24;  // also sent to each primitive when the effect goes
  static constexpr int kMsgPrimGone = 25;   // p1 0: the sender leaves the list; else every primitive is let go
  static constexpr int kMsgLevel = 44;
  static constexpr int kMsgAux = 46;          // p1: four 32-bit values
  static constexpr int kMsgLifetime = 80;     // p1: lifetime in steps
  static constexpr int kMsgColour = 127;      // p1..p3: colour overrides (-1 none)
  static constexpr int kMsgPrimMode = 143;    // p1 effect id 735..738, p2 the last primitive's mode
  static constexpr int kMsgEffectEnded = 23;  // to the owner, from the destructor
  // The game mode's camera shake request.
  static constexpr int kRequestQuake = 122;
  // The highest level message 44 stores.
  static constexpr int kMaxLevel = 50;
  // Ids of the lifetime table (0 .. kLifetimeIds - 1).
  static constexpr int kLifetimeIds = 1196;

  CTolvEffect();
  ~CTolvEffect() override;

  // Takes the owner, the id and the launch offset (already turned by the
  // launch angle), the owner's position and facing, the id's lifetime and its
  // .str animation when it has one.
  void Init(CAbleToMakeEffect* owner, int effectId, float ox, float oy, float oz);
  // A new primitive of the id at this effect's position plus (p1, p2, p3),
  // appended to m_primList and to the world's object list (owned by the world
  // from then on). Never null; without a world the primitive is kept in the
  // primitive list only until the effect goes, and then deleted by it.
  CEffectPrim* LaunchPrim(int primId, float p1, float p2, float p3);

  // One world pass: false ends the effect.
  bool OnProcess() override;
  void Render(const C3dMatrix& view) override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  // The per-step work of ids 300..373 and of ids 491 and up; false ends the effect.
  virtual bool ProcessRange300();
  virtual bool ProcessHighIds();

  // One frame of the .str animation with its anchor at the owner's projected
  // position plus the screen offset; false once it has played out (after
  // m_extraPlays restarts) or when none is loaded.
  bool StepStrAnimation(float dx, float dy, float dz);
  void ResetStrPlay();

  // --- Helpers of the per-step work.
  // Plays a wave at m_pos relative to the player's actor (height h).
  void PlaySound(const char* name, float h = 0.0f);
  // Plays it at the listener.
  void PlaySoundAtListener(const char* name, float h = 0.0f);
  // m_pos = the owner's position (nothing without an owner).
  void FollowOwner();
  // The owner as a render object (null without one).
  CRenderObject* OwnerObject() const;
  // The lighter-effects switch.
  static bool LighterEffects();
  // The effect id's lifetime from the table (0 for ids outside it).
  static int TableLifetime(int effectId);
  // Every live effect forgets its owner (the effect router is being taken
  // away, so owners can no longer tell their effects that they go); each
  // ends at its next step.
  static void ForgetAllOwners();
  // Whether the id runs in passes without a due logic step.
  static bool IsAlwaysProcessed(int effectId);

  // --- The handler skeleton the per-id scripts are written with.
  // Raises m_lifetime to at least the floor (before a launch, so that the
  // primitives launched in the same call get it).
  void RaiseLifetime(int floor);
  // The standard launch: a primitive of the id at the effect's position, drawn
  // with render flags 5 (additive) unless given, living the effect's lifetime,
  // with one texture per name (none: a sprite primitive, textures left alone);
  // it becomes m_lastPrim.
  CEffectPrim* LaunchStandard(int primId, std::initializer_list<const char*> textures = {},
                              uint32_t renderFlags = kStandardRenderFlags);
  // A new texture array of the primitive's m_textureCount entries, entry 0
  // the named texture (the texture manager's fallback when it is missing).
  static void SetPrimTexture(CEffectPrim* prim, const char* name);
  // Every ring record of the primitive inactive and cleared.
  static void ClearRings(CEffectPrim* prim);
  // Ring i active from the given frame (below 0: it waits that many steps).
  static EffectRing& StartRing(CEffectPrim* prim, int index, int frame = 0);
  // Sprite primitives: sprite, act and action (16 steps a frame), then the part records.
  static void SetupSprite(CEffectPrim* prim, const char* spr, const char* act, int action = 0, int loop = 1);
  // A relaunching effect: at frame 99,999,998 the frame starts over (and the
  // lifetime becomes 99,999,999 when asked), so that it never ends.
  void WrapLongFrame(bool setLifetime);
  static constexpr uint32_t kStandardRenderFlags = 5;
  static constexpr int kWrapFrame = 99999998;

  // --- Per-id scripts, called by name from the dispatch tables (whose
  // registry lists them all). Each returns false to end the effect where its
  // result counts, else true.
  bool Script52(const TolvScriptArgs& a);
  bool ScriptSoundAndStr(const TolvScriptArgs& a);  // the sound-and-animation family
  bool ScriptCasting(const TolvScriptArgs& a);      // ids 12, 54..59
  bool ScriptGroundRing(const TolvScriptArgs& a);   // ids 172..179
  bool Script16(const TolvScriptArgs& a);
  // The casting column: three open bands and a tall closed one (kind 33:
  // the wide primitive, drawn as kind 0); the effect lives at least 70 steps.
  void LaunchColumnRings(const char* texture, int kind);

  // The sprite-animation script (a.n[0] the kind; tolv_effect_sprite_anims.cpp).
  bool ScriptSpriteAnimation(const TolvScriptArgs& a);

  // --- Scripts of the first group (tolv_effect_scripts_a.cpp).
  bool Script86(const TolvScriptArgs& a);
  bool Script10(const TolvScriptArgs& a);
  bool Script31(const TolvScriptArgs& a);
  bool Script115(const TolvScriptArgs& a);
  bool Script39(const TolvScriptArgs& a);
  bool Script165(const TolvScriptArgs& a);
  bool Script63(const TolvScriptArgs& a);
  bool Script42(const TolvScriptArgs& a);
  bool Script216(const TolvScriptArgs& a);  // a.n[0]: the number of bolts
  bool Script217(const TolvScriptArgs& a);
  bool Script137(const TolvScriptArgs& a);
  bool Script114(const TolvScriptArgs& a);
  bool Script73(const TolvScriptArgs& a);
  bool Script170(const TolvScriptArgs& a);
  bool Script120(const TolvScriptArgs& a);
  bool Script196(const TolvScriptArgs& a);
  bool Script212(const TolvScriptArgs& a);
  bool Script51(const TolvScriptArgs& a);
  bool Script71(const TolvScriptArgs& a);
  bool Script38(const TolvScriptArgs& a);
  bool Script119(const TolvScriptArgs& a);  // a.n[0]: the kind
  bool Script21(const TolvScriptArgs& a);
  bool Script373(const TolvScriptArgs& a);
  bool Script79(const TolvScriptArgs& a);   // a.n[0]: 0 stone, 2 ice
  bool Script732(const TolvScriptArgs& a);  // also 74 (a.tex the picture)
  bool Script493(const TolvScriptArgs& a);
  bool Script20(const TolvScriptArgs& a);  // a.n[0]: the variant
  bool Script11(const TolvScriptArgs& a);
  bool Script9(const TolvScriptArgs& a);
  bool Script6(const TolvScriptArgs& a);
  bool Script7(const TolvScriptArgs& a);
  bool Script118(const TolvScriptArgs& a);
  bool Script751(const TolvScriptArgs& a);
  bool Script24(const TolvScriptArgs& a);
  bool Script45(const TolvScriptArgs& a);
  bool Script1081(const TolvScriptArgs& a);
  // --- Scripts of the second group (tolv_effect_scripts_b.cpp).
  bool Script1(const TolvScriptArgs& a);  // a.n[0]: tinted
  bool Script26(const TolvScriptArgs& a);
  bool ScriptCues(const TolvScriptArgs& a);  // sound-and-animation with several cues (a.n[0] the sheet)
  bool Script133(const TolvScriptArgs& a);   // also 134
  bool Script0(const TolvScriptArgs& a);
  bool Script180(const TolvScriptArgs& a);  // also 184
  bool Script2(const TolvScriptArgs& a);
  bool Script3(const TolvScriptArgs& a);
  bool Script4(const TolvScriptArgs& a);
  bool Script5(const TolvScriptArgs& a);
  bool Script13(const TolvScriptArgs& a);
  bool Script14(const TolvScriptArgs& a);
  bool Script17(const TolvScriptArgs& a);
  bool Script28(const TolvScriptArgs& a);
  bool Script32(const TolvScriptArgs& a);
  bool Script43(const TolvScriptArgs& a);
  bool Script37(const TolvScriptArgs& a);
  bool Script50(const TolvScriptArgs& a);
  bool Script132(const TolvScriptArgs& a);
  bool Script138(const TolvScriptArgs& a);  // a.n[0]: the white ring
  bool Script142(const TolvScriptArgs& a);
  // (tolv_effect_scripts_e.cpp)
  bool Script27(const TolvScriptArgs& a);  // also 801 (a.n[0] 3: the second sub-texture)
  bool Script123(const TolvScriptArgs& a);
  bool Script60(const TolvScriptArgs& a);
  bool Script98(const TolvScriptArgs& a);
  bool Script99(const TolvScriptArgs& a);
  bool ScriptOwnerCopies(const TolvScriptArgs& a);  // 166, 792, 824, 925
  bool Script1051(const TolvScriptArgs& a);
  // --- Scripts of the third group (tolv_effect_scripts_c.cpp).
  bool Script62(const TolvScriptArgs& a);
  bool Script15(const TolvScriptArgs& a);   // a.n[0]: the alternative sprite
  bool Script145(const TolvScriptArgs& a);  // also 926
  bool Script53(const TolvScriptArgs& a);
  bool Script47(const TolvScriptArgs& a);
  bool Script34(const TolvScriptArgs& a);
  bool Script35(const TolvScriptArgs& a);
  bool Script36(const TolvScriptArgs& a);
  bool Script22(const TolvScriptArgs& a);
  bool Script601(const TolvScriptArgs& a);
  bool Script33(const TolvScriptArgs& a);
  bool Script18(const TolvScriptArgs& a);
  bool Script8(const TolvScriptArgs& a);
  bool Script44(const TolvScriptArgs& a);
  // (tolv_effect_scripts_d.cpp)
  bool Script40(const TolvScriptArgs& a);
  bool Script46(const TolvScriptArgs& a);
  bool Script48(const TolvScriptArgs& a);
  bool Script61(const TolvScriptArgs& a);
  bool Script72(const TolvScriptArgs& a);
  bool Script80(const TolvScriptArgs& a);
  bool Script81(const TolvScriptArgs& a);
  bool Script82(const TolvScriptArgs& a);
  bool Script89(const TolvScriptArgs& a);
  bool Script93(const TolvScriptArgs& a);  // a.n[0]: the alternative pictures
  bool Script94(const TolvScriptArgs& a);  // a.n[0]: the alternative pictures
  bool Script95(const TolvScriptArgs& a);
  bool Script100(const TolvScriptArgs& a);
  bool Script116(const TolvScriptArgs& a);
  bool Script117(const TolvScriptArgs& a);
  bool Script121(const TolvScriptArgs& a);
  bool Script122(const TolvScriptArgs& a);
  bool Script128(const TolvScriptArgs& a);
  bool Script130(const TolvScriptArgs& a);  // also 250
  bool Script140(const TolvScriptArgs& a);
  bool Script159(const TolvScriptArgs& a);
  bool Script160(const TolvScriptArgs& a);
  bool Script162(const TolvScriptArgs& a);
  bool Script164(const TolvScriptArgs& a);  // the status-icon column
  bool Script171(const TolvScriptArgs& a);
  bool Script183(const TolvScriptArgs& a);
  bool Script185(const TolvScriptArgs& a);
  bool Script215(const TolvScriptArgs& a);
  bool Script218(const TolvScriptArgs& a);
  bool Script219(const TolvScriptArgs& a);
  bool Script220(const TolvScriptArgs& a);  // also 756 (a.n[0..2] the owner's tint, a.n[3] 1: 220's look)
  bool Script221(const TolvScriptArgs& a);  // a.f the growth, a.n[0] the lifetime
  bool Script622(const TolvScriptArgs& a);
  bool Script942(const TolvScriptArgs& a);

  // --- Act-sprite scripts (tolv_effect_act_sprites.cpp).
  bool ScriptDirectionalStrike(const TolvScriptArgs& a);  // 267, 606, 607, 723 (a.n[0] the picture)
  bool ScriptDemonstration(const TolvScriptArgs& a);      // 302
  bool ScriptGhostsAndBats(const TolvScriptArgs& a);      // 358..360 (a.n[0] 0 ghosts, 1 bats, 2 bats in eights)
  bool ScriptParticleFan(const TolvScriptArgs& a);        // 378
  bool ScriptParticleFountain(const TolvScriptArgs& a);   // 383

  // --- Ring sets (tolv_effect_ring_sets.cpp).
  // On step 0 (after following the owner): a four-band ring set of primitive
  // 30 whose alphas step down from alpha + 135 to alpha; the effect lives at
  // least 56 steps, and one of 60 or less shows the bands one by one.
  void LaunchRingSet(int alpha, const char* texture, int kind);
  // The usual pair: sets at 45 and at 25, one inside the other.
  void LaunchRingSetPair(const char* outer, const char* inner, int kind);
  bool Script367(const TolvScriptArgs& a);
  bool Script441(const TolvScriptArgs& a);            // also 837
  bool Script342(const TolvScriptArgs& a);            // also 564
  bool Script454(const TolvScriptArgs& a);            // also 826
  bool ScriptAuraRing(const TolvScriptArgs& a);       // 200, 397, 679
  bool ScriptWideRing(const TolvScriptArgs& a);       // 650
  bool ScriptTargetRing(const TolvScriptArgs& a);     // 552
  bool ScriptTallRings(const TolvScriptArgs& a);      // 231, 247, 259, 260
  bool ScriptAgedRings(const TolvScriptArgs& a);      // 248
  bool ScriptTeleportRings(const TolvScriptArgs& a);  // 304
  bool ScriptHeartRing(const TolvScriptArgs& a);      // 343, twenty times

  // --- Layered rings (tolv_effect_handlers_rings.cpp); a.tex the texture.
  bool ScriptStaircaseRings(const TolvScriptArgs& a);    // 487
  bool ScriptFireWallRings(const TolvScriptArgs& a);     // 537
  bool ScriptTwistedBand(const TolvScriptArgs& a);       // 280 ... (a.n[0] the size)
  bool ScriptGrowingRings(const TolvScriptArgs& a);      // 939
  bool ScriptSingleRing(const TolvScriptArgs& a);        // 239 ... (a.n[0] the size)
  bool ScriptWideBands(const TolvScriptArgs& a);         // 222, 252
  bool ScriptPortalRings(const TolvScriptArgs& a);       // 344
  bool ScriptTeleportTower(const TolvScriptArgs& a);     // 314
  bool ScriptGlassWall(const TolvScriptArgs& a);         // 315
  bool ScriptSteppedGlassWall(const TolvScriptArgs& a);  // 754, 883 (a.n[0] 0: three stages)
  bool ScriptTwinSpirals(const TolvScriptArgs& a);       // 488 (a.n[0] the size, a.n[1] the spiral)
  bool ScriptSlantedRings(const TolvScriptArgs& a);      // 514
  bool ScriptCrossArms(const TolvScriptArgs& a);         // 226, 450 (a.n[0] alpha, a.n[1] 1: dark)
  bool ScriptCrossDisc(const TolvScriptArgs& a);         // 226, 450 (a.n[0] 1: dark)

  // --- Discs and ground marks (tolv_effect_handlers_discs.cpp).
  bool ScriptCloudLayers(const TolvScriptArgs& a);       // 438
  bool ScriptBlueLayers(const TolvScriptArgs& a);        // 437
  bool ScriptLightPillar(const TolvScriptArgs& a);       // 334, 475..484
  bool ScriptFrostMark(const TolvScriptArgs& a);         // 726
  bool ScriptGlint(const TolvScriptArgs& a);             // 517
  bool ScriptSpinningMark(const TolvScriptArgs& a);      // 242 ...
  bool ScriptPulseDisc(const TolvScriptArgs& a);         // 318 ...
  bool ScriptLateDisc(const TolvScriptArgs& a);          // 340
  bool ScriptFootprint(const TolvScriptArgs& a);         // 326 ...
  bool ScriptTargetMark(const TolvScriptArgs& a);        // 513
  bool ScriptDelayedBlastMark(const TolvScriptArgs& a);  // 365 ... (a.n[0] delay, a.n[1] kind)
  bool ScriptSwordGlow(const TolvScriptArgs& a);         // 496, 782
  bool ScriptGuardGlow(const TolvScriptArgs& a);         // 336 ...

  // --- Camera-facing layers (tolv_effect_handlers_layers.cpp).
  bool ScriptStatusIcon(const TolvScriptArgs& a);       // 278 ...
  bool ScriptRisingLines(const TolvScriptArgs& a);      // 283
  bool ScriptThunderParticle(const TolvScriptArgs& a);  // 665
  bool ScriptCardIcon(const TolvScriptArgs& a);         // 348 ...
  bool ScriptTorchAndDust(const TolvScriptArgs& a);     // 689 ...
  bool ScriptFlyingTorch(const TolvScriptArgs& a);      // 787
  bool ScriptHealingSparkle(const TolvScriptArgs& a);   // 309

  // --- Aimed arcs, bursts and fans (tolv_effect_handlers_aimed.cpp,
  // tolv_effect_handlers_bursts.cpp).
  bool ScriptShockDisc(const TolvScriptArgs& a);        // 416
  bool ScriptTwinSlashes(const TolvScriptArgs& a);      // 303
  bool ScriptFlyingLines(const TolvScriptArgs& a);      // 439 ...
  bool ScriptFlyingSnow(const TolvScriptArgs& a);       // 791, 928
  bool ScriptAimedArcs(const TolvScriptArgs& a);        // 433
  bool ScriptArcFanEarly(const TolvScriptArgs& a);      // 781
  bool ScriptArcFanMiddle(const TolvScriptArgs& a);     // 888
  bool ScriptArcFanLate(const TolvScriptArgs& a);       // 432
  bool ScriptRayFan(const TolvScriptArgs& a);           // 366 ...
  bool ScriptWavePair(const TolvScriptArgs& a);         // 374 ...
  bool ScriptCrossingStreaks(const TolvScriptArgs& a);  // 277 ...
  bool ScriptFourWayShock(const TolvScriptArgs& a);     // 300
  bool ScriptSphereRing(const TolvScriptArgs& a);       // 228 ...
  bool ScriptPetalCloud(const TolvScriptArgs& a);       // 347, 1038
  bool ScriptFlameColumns(const TolvScriptArgs& a);     // 418, 485, 486
  bool ScriptDelayedSparks(const TolvScriptArgs& a);    // 757, 1122

  // --- Texture sequences and columns (tolv_effect_handlers_columns.cpp).
  bool ScriptFallingPicture(const TolvScriptArgs& a);  // 467 ..., 803, 808
  bool ScriptSoulPictures(const TolvScriptArgs& a);    // 503
  bool ScriptAuraPictures(const TolvScriptArgs& a);    // 328, 510
  bool ScriptWaterfall(const TolvScriptArgs& a);       // 557 ...
  bool ScriptLightColumn(const TolvScriptArgs& a);     // 703
  bool ScriptCloudColumn(const TolvScriptArgs& a);     // 307 ...

  // --- Weather and sprays (tolv_effect_handlers_weather.cpp).
  bool ScriptWeather(const TolvScriptArgs& a);       // 229 ... (a.n[0] the kind)
  bool ScriptSparkleSpray(const TolvScriptArgs& a);  // 456, 777, 779
  bool ScriptDebrisBurst(const TolvScriptArgs& a);   // 522

  // --- Healing rings, showers and staged ring stacks (tolv_effect_handlers_showers.cpp).
  bool ScriptHealingRings(const TolvScriptArgs& a);      // 313, 325, 253 (a.tex, a.n[0] the kind)
  bool ScriptSoftHealingRings(const TolvScriptArgs& a);  // 312, 320
  bool ScriptLightningDust(const TolvScriptArgs& a);     // 310, twenty times
  bool ScriptThunderBalls(const TolvScriptArgs& a);      // 556
  bool ScriptSteadyShower(const TolvScriptArgs& a);      // 543, 546, 572 (a.n[0] the kind)
  bool ScriptVioletStack(const TolvScriptArgs& a);       // 317, 341
  bool ScriptVioletPillar(const TolvScriptArgs& a);      // 561, 562
  bool ScriptCloudBands(const TolvScriptArgs& a);        // 389, 402, the storms
  bool ScriptPortalStack(const TolvScriptArgs& a);       // 316
  bool ScriptRepeatingRings(const TolvScriptArgs& a);    // 754, 883
  bool ScriptCrownPulses(const TolvScriptArgs& a);       // 339

  // --- Sparks and streamers (tolv_effect_handlers_sparks.cpp).
  bool ScriptTrailSparks(const TolvScriptArgs& a);       // 434, 431, 428 (a.n[0] the kind)
  bool ScriptLateSparks(const TolvScriptArgs& a);        // 429
  bool ScriptRecoilSparks(const TolvScriptArgs& a);      // 430
  bool ScriptPlainSparks(const TolvScriptArgs& a);       // 330, 887, 376
  bool ScriptLightStreamers(const TolvScriptArgs& a);    // 227, 798, 807, 810
  bool ScriptPictureStreamers(const TolvScriptArgs& a);  // 495, 907, 869, 627, 770, 820
  bool ScriptCoinStreamers(const TolvScriptArgs& a);     // 274

  // --- Streaks, discs, circles, beams and glows (tolv_effect_handlers_glows.cpp).
  // Four streaks 90 degrees apart from the turn (ground streak primitive).
  void LaunchStreaks(const char* texture, float size, int turn, float height, uint8_t slow);
  // A beam to the actor whose id is the target's y (switched off without one).
  void LaunchBeam(const char* texture, int16_t alpha, float tube, float mode);
  bool ScriptGreenStreaks(const TolvScriptArgs& a);    // 337, 834 (a.n[0] the turn)
  bool ScriptBlueStreaks(const TolvScriptArgs& a);     // 590
  bool ScriptSlowStreaks(const TolvScriptArgs& a);     // 444
  bool ScriptAuraDisc(const TolvScriptArgs& a);        // 201, 398, 680, 881
  bool ScriptWideDisc(const TolvScriptArgs& a);        // 650
  bool ScriptMagicCircle(const TolvScriptArgs& a);     // 650, 651, 687, 688, 695
  bool ScriptSoulBeam(const TolvScriptArgs& a);        // 384
  bool ScriptWideSoulBeam(const TolvScriptArgs& a);    // 395
  bool ScriptCloudBeam(const TolvScriptArgs& a);       // 232, 819
  bool ScriptParticleSheet(const TolvScriptArgs& a);   // 202 ... (a.n[0] the kind)
  bool ScriptFloatingMotes(const TolvScriptArgs& a);   // 651, 695
  bool ScriptGlowCopies(const TolvScriptArgs& a);      // 518
  bool ScriptTargetGlowPair(const TolvScriptArgs& a);  // 506, 850, 932
  bool ScriptSoulGlow(const TolvScriptArgs& a);        // 503
  bool ScriptHoppingSprites(const TolvScriptArgs& a);  // 411, 1150
  bool ScriptRisingSprites(const TolvScriptArgs& a);   // 411, 462, 463, 1150
  bool ScriptPulsingSpikes(const TolvScriptArgs& a);   // 348, 381

  // --- Sprites, wind, slashes and ivy (tolv_effect_handlers_winds.cpp).
  bool ScriptAngels(const TolvScriptArgs& a);        // 338, 582 (a.n[0] the kind)
  bool ScriptArrowPetals(const TolvScriptArgs& a);   // 618
  bool ScriptMapleLeaves(const TolvScriptArgs& a);   // 333
  bool ScriptCherryPetals(const TolvScriptArgs& a);  // 163
  bool ScriptStuckSprite(const TolvScriptArgs& a);   // 453, 604
  bool ScriptWindMovers(const TolvScriptArgs& a);    // 551, 555
  bool ScriptWindHomers(const TolvScriptArgs& a);    // 553, 769
  bool ScriptWindPair(const TolvScriptArgs& a);      // 621, once per level
  bool ScriptWindBurst(const TolvScriptArgs& a);     // 624
  bool ScriptWindGust(const TolvScriptArgs& a);      // 547
  bool ScriptSlashFan(const TolvScriptArgs& a);      // 409
  bool ScriptSonicSlash(const TolvScriptArgs& a);    // 361, 720, 733, 1082
  bool ScriptFireIvy(const TolvScriptArgs& a);       // 408
  bool ScriptIvyRings(const TolvScriptArgs& a);      // 346, 394

  // --- Thrown objects, volleys and single primitives (tolv_effect_handlers_thrown.cpp).
  bool ScriptThrownObject(const TolvScriptArgs& a);     // 249, 494, 774
  bool ScriptDelayedIvy(const TolvScriptArgs& a);       // 412
  bool ScriptIvyWithSound(const TolvScriptArgs& a);     // 265
  bool ScriptBoomerang(const TolvScriptArgs& a);        // 520
  bool ScriptFallingItem(const TolvScriptArgs& a);      // 365, 497 ... 930
  bool ScriptGridFlash(const TolvScriptArgs& a);        // 335, 669, 673
  bool ScriptSquareBurst(const TolvScriptArgs& a);      // 262, 266, 889
  bool ScriptSoftSquareBurst(const TolvScriptArgs& a);  // 276
  bool ScriptTargetDust(const TolvScriptArgs& a);       // 264, 275
  bool ScriptBeamVolley(const TolvScriptArgs& a);       // 388
  bool ScriptLongBeamVolley(const TolvScriptArgs& a);   // 393
  bool ScriptCloudVolley(const TolvScriptArgs& a);      // 329
  bool ScriptStormLayers(const TolvScriptArgs& a);      // 753, 796, the storms
  bool ScriptFlashCluster(const TolvScriptArgs& a);     // 203, 254, 455
  bool ScriptDome(const TolvScriptArgs& a);             // 436, 437
  bool ScriptWings(const TolvScriptArgs& a);            // 345
  bool ScriptRainbow(const TolvScriptArgs& a);          // 410
  bool ScriptPlayerSparks(const TolvScriptArgs& a);     // 297

  // --- Handlers without primitives (tolv_effect_handlers_echoes.cpp).
  bool ScriptRodSound(const TolvScriptArgs& a);         // 244
  bool ScriptFirework(const TolvScriptArgs& a);         // 301
  bool ScriptAnimationOnly(const TolvScriptArgs& a);    // 246
  bool ScriptAfterimages(const TolvScriptArgs& a);      // 617, 752 (a.n[0..2] the colour, a.n[3] the period)
  bool ScriptChatLine(const TolvScriptArgs& a);         // 295, 296 (a.n[0] 1: joke, 0: scream)
  bool ScriptCloak(const TolvScriptArgs& a);            // 809
  bool ScriptRaisedAnimation(const TolvScriptArgs& a);  // 920
  bool ScriptSpellRings(const TolvScriptArgs& a);       // 911

  // --- Ring bands (tolv_effect_handlers_bands.cpp).
  bool ScriptSpeedingBands(const TolvScriptArgs& a);      // 261
  bool ScriptPlainBands(const TolvScriptArgs& a);         // 223 ... (a.tex, a.n[0] the kind)
  bool ScriptCloudFan(const TolvScriptArgs& a);           // 224
  bool ScriptDoubleRing(const TolvScriptArgs& a);         // 321, 1185
  bool ScriptWaterfallBands(const TolvScriptArgs& a);     // 349 .. 356
  bool ScriptBubbleRings(const TolvScriptArgs& a);        // 880
  bool ScriptBubbleSet(const TolvScriptArgs& a);          // 830
  bool ScriptSpellBubbles(const TolvScriptArgs& a);       // 831, 840 .. 845, 903
  bool ScriptFadingSet(const TolvScriptArgs& a);          // 805
  bool ScriptGlowColumn(const TolvScriptArgs& a);         // 884
  bool ScriptRisingRings(const TolvScriptArgs& a);        // 718, 800, 899
  bool ScriptTargetRisingRings(const TolvScriptArgs& a);  // 804, 970 .. 973
  bool ScriptGroundRings(const TolvScriptArgs& a);        // 822, 825, 827 .. 829

  // --- Particle bursts (tolv_effect_handlers_particles.cpp).
  bool ScriptSplash(const TolvScriptArgs& a);        // 349 .. 356
  bool ScriptSizedSplash(const TolvScriptArgs& a);   // 846
  bool ScriptSparkles(const TolvScriptArgs& a);      // 713, 714, 946
  bool ScriptSphereMotes(const TolvScriptArgs& a);   // 882, 908 .. 910
  bool ScriptFragments(const TolvScriptArgs& a);     // 857, 944
  bool ScriptThunderBolts(const TolvScriptArgs& a);  // 833
  bool ScriptFrostBurst(const TolvScriptArgs& a);    // 861 ... 877
  bool ScriptNotes(const TolvScriptArgs& a);         // 969
  bool ScriptNoteLine(const TolvScriptArgs& a);      // 854, 858
  bool ScriptTargetLight(const TolvScriptArgs& a);   // 849, 931

  // --- Ground points and single rings (tolv_effect_handlers_points.cpp).
  bool ScriptGroundPuffs(const TolvScriptArgs& a);     // 331, 332, 753, 785, 793
  bool ScriptSnowfall(const TolvScriptArgs& a);        // 726
  bool ScriptTargetPictures(const TolvScriptArgs& a);  // 804, 970 .. 973
  bool ScriptTree(const TolvScriptArgs& a);            // 883
  bool ScriptFrostSticks(const TolvScriptArgs& a);     // 811
  bool ScriptWhiteGlow(const TolvScriptArgs& a);       // 796
  bool ScriptElectricBolts(const TolvScriptArgs& a);   // 794
  bool ScriptNotePicture(const TolvScriptArgs& a);     // 856, 860
  bool ScriptFlipbook(const TolvScriptArgs& a);        // 827, 829, 838
  bool ScriptCompPictures(const TolvScriptArgs& a);    // 839
  bool ScriptGlowingPicture(const TolvScriptArgs& a);  // 758 .. 767, 859, 862, 879
  bool ScriptTargetLine(const TolvScriptArgs& a);      // 854, 858, 863
  bool ScriptBubbleArcs(const TolvScriptArgs& a);      // 832, 943
  bool ScriptCirclePair(const TolvScriptArgs& a);      // 831
  bool ScriptWaterSequence(const TolvScriptArgs& a);   // 821

  // --- Thrown items, streaks and shockwaves (tolv_effect_handlers_throws.cpp).
  bool ScriptThrownItem(const TolvScriptArgs& a);       // 298 ... (a.tex the item, a.n[0] the kind)
  bool ScriptScatteredItems(const TolvScriptArgs& a);   // 573 .. 575
  bool ScriptLineStreaks(const TolvScriptArgs& a);      // 893
  bool ScriptThrowStreaks(const TolvScriptArgs& a);     // 836, 904
  bool ScriptCloudTrails(const TolvScriptArgs& a);      // 892
  bool ScriptLongCloudTrails(const TolvScriptArgs& a);  // 1030
  bool ScriptShockwave(const TolvScriptArgs& a);        // 896
  bool ScriptTallShockwave(const TolvScriptArgs& a);    // 897
  bool ScriptLowShockwave(const TolvScriptArgs& a);     // 898
  bool ScriptGlowShockwave(const TolvScriptArgs& a);    // 895
  bool ScriptDoubleShockwave(const TolvScriptArgs& a);  // 900

  // --- Sprite rings, projectiles and glow streams (tolv_effect_handlers_figures.cpp).
  bool ScriptMonsterRing(const TolvScriptArgs& a);    // 853 ... 929 (a.n[0] the kind)
  bool ScriptFireballs(const TolvScriptArgs& a);      // 891, 913 (a.n[0] the first wave's red and green)
  bool ScriptRocketFists(const TolvScriptArgs& a);    // 806, 935
  bool ScriptHeartSprite(const TolvScriptArgs& a);    // 363, 364, 509, 519, 545
  bool ScriptSpriteRing(const TolvScriptArgs& a);     // 901, 923, 941
  bool ScriptCharacterMark(const TolvScriptArgs& a);  // 933
  bool ScriptMavkaFigures(const TolvScriptArgs& a);   // 851, 852
  bool ScriptPaleGlows(const TolvScriptArgs& a);      // 813 .. 818, 864
  bool ScriptTintedGlows(const TolvScriptArgs& a);    // 847, 848, 864

  // Message 46's first three values read as floats; 0 for one that is not a
  // finite number, so that a hostile record cannot make a size or a count of it.
  float MsgParam(int index) const;

  // --- IEffectPrimOwner.
  CGameObject* GetPrimOwnerObject() override { return this; }
  C3dVector GetEffectPos() const override;
  C3dVector GetEffectScreenPos() const override { return C3dVector(m_anchor.x, m_anchor.y, 0.0f); }
  int GetEffectAction() const override { return m_curAction; }
  C3dVector GetEffectTargetPos() const override { return m_target; }
  void SetEffectTargetPos(const C3dVector& pos) override { m_target = pos; }
  void SetEffectStepCounter(int value) override { m_phase = value; }
  int GetEffectFrame() const override { return m_frame; }
  int GetEffectLifetime() const override { return m_lifetime; }
  PrimColorOverride GetColorOverride() const override;
  bool IsForceRender() const override { return m_forceRender != 0; }
  const CRenderObject* GetEffectOwner() const override;

  // --- Fields, in order.
  CAbleToMakeEffect* m_owner = nullptr;  // cleared by message 24
  int32_t m_aux[4] = {0, 0, 0, 0};       // message 46
  float m_yaw = 0;
  float m_pitch = 0;
  C3dVector m_anchor;  // screen x, y and depth of the .str anchor
  int m_customOffset = 0;
  int m_effectId = 0;
  int m_repeatCount = 1;
  int m_phase = 0;
  int m_level = 0;
  int m_frame = 0;
  int m_lifetime = 0;
  C3dVector m_target;
  C3dVector m_target2;
  C3dVector m_work;
  std::list<CEffectPrim*> m_primList;  // not owned (the world's)
  CEZeffectRes* m_strRes = nullptr;    // locked while held
  StrKeyPlayer m_keys;                 // layer states, visibility, key cursors, play counts
  int m_playCount = 0;
  int m_extraPlays = 0;
  CEffectPrim* m_lastPrim = nullptr;
  int m_msgArgs[4] = {-1, -1, -1, -1};
  uint8_t m_forceRender = 0;

 private:
  // Primitives made without a world: owned here until the effect goes.
  std::list<CEffectPrim*> m_orphans;
};

// The constant arguments a dispatch table passes a script: texture names,
// small integers and one float, as the row gives them.
struct TolvScriptArgs {
  const char* tex = nullptr;
  const char* tex2 = nullptr;
  int n[4] = {0, 0, 0, 0};
  float f = 0;
  float f2 = 0;
};
