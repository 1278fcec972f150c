#include "effect/tolv_effect_dispatch.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/error_msg.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_rows.h"
#include "platform/log.h"
#include "world/able_to_make_effect.h"
#include "world/mode_services.h"

namespace tolv_rows {
namespace {

using ScriptFn = bool (CTolvEffect::*)(const TolvScriptArgs&);

// A built script: its member and, for the members that serve a family of
// scripts, the constants that make it this script (the table passes none).
struct BuiltScript {
  const char* name;
  ScriptFn fn;
  bool bound;
  TolvScriptArgs args;
};

constexpr BuiltScript Plain(const char* name, ScriptFn fn) { return {name, fn, false, {}}; }
constexpr BuiltScript Bound(const char* name, ScriptFn fn, TolvScriptArgs args) { return {name, fn, true, args}; }

// Sound-and-animation family: the wave (null: none), its frame, the frame of
// a quake (-1 none); a wave of "*" is the fire hit sound picked at random.
constexpr TolvScriptArgs Wave(const char* wave, int frame, int quakeFrame = -1) {
  return {wave, nullptr, {frame, quakeFrame, 0, 0}, 0, 0};
}
// Casting family: the texture, the variant and 0 for a circle, 1 for the two rings.
constexpr TolvScriptArgs Cast(const char* texture, int variant, int rings) {
  return {texture, nullptr, {variant, rings, 0, 0}, 0, 0};
}

constexpr BuiltScript kBuilt[] = {
    Bound("Script102", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\wizard_fire_pillar_b.wav", 30, 35)),
    Bound("Script1042", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\all_full_throttle.wav", 0)),
    Bound("Script1047", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\ab_offertorium.wav", 0)),
    Bound("Script106", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\hunter_blastmine.wav", 20)),
    Bound("Script107", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\hunter_claymoretrap.wav", 0)),
    Bound("Script12", &CTolvEffect::ScriptCasting, Cast("effect\\ring_yellow.tga", 1, 1)),
    Bound("Script131", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\knight_autocounter.wav", 0)),
    Bound("Script153", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\ac_concentration.wav", 0)),
    Plain("Script16", &CTolvEffect::Script16),
    Plain("Script267", &CTolvEffect::ScriptDirectionalStrike),
    Plain("Script302", &CTolvEffect::ScriptDemonstration),
    Plain("Script358", &CTolvEffect::ScriptGhostsAndBats),
    Plain("Script378", &CTolvEffect::ScriptParticleFan),
    Plain("Script383", &CTolvEffect::ScriptParticleFountain),
    Plain("Script200", &CTolvEffect::ScriptAuraRing),
    Plain("Script231", &CTolvEffect::ScriptTallRings),
    Plain("Script248", &CTolvEffect::ScriptAgedRings),
    Plain("Script304", &CTolvEffect::ScriptTeleportRings),
    Plain("Script342", &CTolvEffect::Script342),
    Plain("Script343", &CTolvEffect::ScriptHeartRing),
    Plain("Script367", &CTolvEffect::Script367),
    Plain("Script441", &CTolvEffect::Script441),
    Plain("Script454", &CTolvEffect::Script454),
    Plain("Script552", &CTolvEffect::ScriptTargetRing),
    Plain("Script570", &CTolvEffect::ScriptSpriteAnimation),
    Plain("Script650", &CTolvEffect::ScriptWideRing),
    Bound("Script172", &CTolvEffect::ScriptGroundRing, A("effect\\ring_black.tga")),
    Bound("Script173", &CTolvEffect::ScriptGroundRing, A("effect\\ring_red.tga")),
    Bound("Script174", &CTolvEffect::ScriptGroundRing, A("effect\\ring_blue.tga")),
    Bound("Script175", &CTolvEffect::ScriptGroundRing, A("effect\\ring_yellow.tga")),
    Bound("Script176", &CTolvEffect::ScriptGroundRing, A("effect\\ring_jadu.tga")),
    Bound("Script177", &CTolvEffect::ScriptGroundRing, A("effect\\ring_brown.tga")),
    Bound("Script178", &CTolvEffect::ScriptGroundRing, A("effect\\ring_white.tga")),
    Bound("Script179", &CTolvEffect::ScriptGroundRing, A("effect\\ring_purple.tga")),
    Bound("Script41", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\EF_Angelus.wav", 0)),
    Bound("Script49", &CTolvEffect::ScriptSoundAndStr, Wave("*", 0)),
    Plain("Script52", &CTolvEffect::Script52),
    Bound("Script54", &CTolvEffect::ScriptCasting, Cast("effect\\ring_blue.tga", 2, 0)),
    Bound("Script55", &CTolvEffect::ScriptCasting, Cast("effect\\ring_yellow.tga", 1, 0)),
    Bound("Script56", &CTolvEffect::ScriptCasting, Cast("effect\\Magic_Green.tga", 33, 0)),
    Bound("Script57", &CTolvEffect::ScriptCasting, Cast("effect\\ring_yellow.tga", 0, 0)),
    Bound("Script58", &CTolvEffect::ScriptCasting, Cast("effect\\ring_white.tga", 0, 1)),
    Bound("Script59", &CTolvEffect::ScriptCasting, Cast("effect\\Magic_Violet.tga", 33, 0)),
    Bound("Script66", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\Acolyte_cure.wav", 0)),
    Bound("Script91", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\priest_benedictio.wav", 0)),
    Bound("Script96", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\wizard_fire_pillar_a.wav", 75)),
    Bound("Script97", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\wizard_fire_pillar_b.wav", 0)),
    Plain("Script487", &CTolvEffect::ScriptStaircaseRings),
    Plain("Script537", &CTolvEffect::ScriptFireWallRings),
    Plain("Script280", &CTolvEffect::ScriptTwistedBand),
    Plain("Script939", &CTolvEffect::ScriptGrowingRings),
    Plain("Script239", &CTolvEffect::ScriptSingleRing),
    Plain("Script222", &CTolvEffect::ScriptWideBands),
    Plain("Script344", &CTolvEffect::ScriptPortalRings),
    Plain("Script314", &CTolvEffect::ScriptTeleportTower),
    Plain("Script315", &CTolvEffect::ScriptGlassWall),
    Plain("Script754", &CTolvEffect::ScriptSteppedGlassWall),
    Plain("Script488", &CTolvEffect::ScriptTwinSpirals),
    Plain("Script514", &CTolvEffect::ScriptSlantedRings),
    Plain("Script226B", &CTolvEffect::ScriptCrossArms),
    Plain("Script226", &CTolvEffect::ScriptCrossDisc),
    Plain("Script438", &CTolvEffect::ScriptCloudLayers),
    Plain("Script437", &CTolvEffect::ScriptBlueLayers),
    Plain("Script334", &CTolvEffect::ScriptLightPillar),
    Plain("Script726", &CTolvEffect::ScriptFrostMark),
    Plain("Script517", &CTolvEffect::ScriptGlint),
    Plain("Script242", &CTolvEffect::ScriptSpinningMark),
    Plain("Script318", &CTolvEffect::ScriptPulseDisc),
    Plain("Script340", &CTolvEffect::ScriptLateDisc),
    Plain("Script326", &CTolvEffect::ScriptFootprint),
    Plain("Script513", &CTolvEffect::ScriptTargetMark),
    Plain("Script365", &CTolvEffect::ScriptDelayedBlastMark),
    Plain("Script496", &CTolvEffect::ScriptSwordGlow),
    Plain("Script336", &CTolvEffect::ScriptGuardGlow),
    Plain("Script278", &CTolvEffect::ScriptStatusIcon),
    Plain("Script283", &CTolvEffect::ScriptRisingLines),
    Plain("Script665", &CTolvEffect::ScriptThunderParticle),
    Plain("Script348", &CTolvEffect::ScriptCardIcon),
    Plain("Script689", &CTolvEffect::ScriptTorchAndDust),
    Plain("Script787", &CTolvEffect::ScriptFlyingTorch),
    Plain("Script309", &CTolvEffect::ScriptHealingSparkle),
    Plain("Script416", &CTolvEffect::ScriptShockDisc),
    Plain("Script303", &CTolvEffect::ScriptTwinSlashes),
    Plain("Script439", &CTolvEffect::ScriptFlyingLines),
    Plain("Script928", &CTolvEffect::ScriptFlyingSnow),
    Plain("Script433", &CTolvEffect::ScriptAimedArcs),
    Plain("Script781", &CTolvEffect::ScriptArcFanEarly),
    Plain("Script888", &CTolvEffect::ScriptArcFanMiddle),
    Plain("Script432", &CTolvEffect::ScriptArcFanLate),
    Plain("Script366", &CTolvEffect::ScriptRayFan),
    Plain("Script374", &CTolvEffect::ScriptWavePair),
    Plain("Script277", &CTolvEffect::ScriptCrossingStreaks),
    Plain("Script300", &CTolvEffect::ScriptFourWayShock),
    Plain("Script228", &CTolvEffect::ScriptSphereRing),
    Plain("Script347", &CTolvEffect::ScriptPetalCloud),
    Plain("Script418", &CTolvEffect::ScriptFlameColumns),
    Plain("Script757", &CTolvEffect::ScriptDelayedSparks),
    Plain("Script467", &CTolvEffect::ScriptFallingPicture),
    Plain("Script503", &CTolvEffect::ScriptSoulPictures),
    Plain("Script328", &CTolvEffect::ScriptAuraPictures),
    Plain("Script557", &CTolvEffect::ScriptWaterfall),
    Plain("Script703", &CTolvEffect::ScriptLightColumn),
    Plain("Script307", &CTolvEffect::ScriptCloudColumn),
    Plain("Script229", &CTolvEffect::ScriptWeather),
    Plain("Script456", &CTolvEffect::ScriptSparkleSpray),
    Plain("Script522", &CTolvEffect::ScriptDebrisBurst),
    Plain("Script86", &CTolvEffect::Script86),
    Plain("Script10", &CTolvEffect::Script10),
    Plain("Script31", &CTolvEffect::Script31),
    Plain("Script115", &CTolvEffect::Script115),
    Plain("Script1", &CTolvEffect::Script1),
    Plain("Script26", &CTolvEffect::Script26),
    Plain("Script62", &CTolvEffect::Script62),
    Plain("Script15", &CTolvEffect::Script15),
    Plain("Script39", &CTolvEffect::Script39),
    Plain("Script165", &CTolvEffect::Script165),
    Plain("Script63", &CTolvEffect::Script63),
    Plain("Script42", &CTolvEffect::Script42),
    Plain("Script216", &CTolvEffect::Script216),
    Plain("Script217", &CTolvEffect::Script217),
    Plain("Script137", &CTolvEffect::Script137),
    Plain("Script114", &CTolvEffect::Script114),
    Plain("Script73", &CTolvEffect::Script73),
    Plain("Script170", &CTolvEffect::Script170),
    Plain("Script120", &CTolvEffect::Script120),
    Plain("Script196", &CTolvEffect::Script196),
    Plain("Script212", &CTolvEffect::Script212),
    Plain("Script51", &CTolvEffect::Script51),
    Plain("Script71", &CTolvEffect::Script71),
    Plain("Script38", &CTolvEffect::Script38),
    Plain("Script119", &CTolvEffect::Script119),
    Plain("Script21", &CTolvEffect::Script21),
    Plain("Script373", &CTolvEffect::Script373),
    Plain("Script79", &CTolvEffect::Script79),
    Bound("Script732", &CTolvEffect::Script732, A("effect\\stone.bmp")),
    Plain("Script493", &CTolvEffect::Script493),
    Plain("Script20", &CTolvEffect::Script20),
    Plain("Script11", &CTolvEffect::Script11),
    Plain("Script9", &CTolvEffect::Script9),
    Plain("Script6", &CTolvEffect::Script6),
    Plain("Script7", &CTolvEffect::Script7),
    Plain("Script118", &CTolvEffect::Script118),
    Plain("Script751", &CTolvEffect::Script751),
    Plain("Script24", &CTolvEffect::Script24),
    Plain("Script45", &CTolvEffect::Script45),
    Plain("Script1081", &CTolvEffect::Script1081),
    Plain("Script25", &CTolvEffect::Script52),
    Plain("Script29", &CTolvEffect::Script52),
    Bound("Script65", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\thief_invenom.wav", 0)),
    Bound("Script68", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\st_mvp.wav", 0)),
    Bound("Script76", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\priest_magnificat.wav", 0)),
    Bound("Script84", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\priest_impositio.wav", 60)),
    Bound("Script85", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\priest_lexaeterna.wav", 15)),
    Bound("Script108", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\hunter_freezingtrap.wav", 0)),
    Bound("Script1049", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\gn_illusiondoping.wav", 0)),
    Bound("Script75", &CTolvEffect::ScriptCues, A(0)),
    Bound("Script113", &CTolvEffect::ScriptCues, A(1)),
    Bound("Script87", &CTolvEffect::ScriptCues, A(2)),
    Bound("Script90", &CTolvEffect::ScriptCues, A(3)),
    Bound("Script92", &CTolvEffect::ScriptCues, A(4)),
    Bound("Script104", &CTolvEffect::ScriptCues, A(5)),
    Bound("Script112", &CTolvEffect::ScriptCues, A(6)),
    Plain("Script133", &CTolvEffect::Script133),
    Plain("Script134", &CTolvEffect::Script133),
    Plain("Script23", &CTolvEffect::Script52),
    Plain("Script1048", &CTolvEffect::Script52),
    Bound("Script30", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\magician_thunderstorm.wav", 0)),
    Bound("Script1043", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\sr_flashcombo.wav", 0)),
    Bound("Script1044", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\rk_luxanima.wav", 0)),
    Bound("Script1046", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\so_elemental_shield.wav", 0)),
    Bound("Script67", &CTolvEffect::ScriptCues, A(7)),
    Bound("Script101", &CTolvEffect::ScriptCues, A(8)),
    Plain("Script145", &CTolvEffect::Script145),
    Plain("Script926", &CTolvEffect::Script145),
    Plain("Script53", &CTolvEffect::Script53),
    Plain("Script47", &CTolvEffect::Script47),
    Plain("Script34", &CTolvEffect::Script34),
    Plain("Script35", &CTolvEffect::Script35),
    Plain("Script36", &CTolvEffect::Script36),
    Plain("Script0", &CTolvEffect::Script0),
    Plain("Script180", &CTolvEffect::Script180),
    Plain("Script2", &CTolvEffect::Script2),
    Plain("Script3", &CTolvEffect::Script3),
    Plain("Script4", &CTolvEffect::Script4),
    Plain("Script5", &CTolvEffect::Script5),
    Bound("Script74", &CTolvEffect::Script732, A("effect\\ice.tga")),
    Plain("Script13", &CTolvEffect::Script13),
    Plain("Script14", &CTolvEffect::Script14),
    Plain("Script17", &CTolvEffect::Script17),
    Plain("Script28", &CTolvEffect::Script28),
    Plain("Script32", &CTolvEffect::Script32),
    Plain("Script43", &CTolvEffect::Script43),
    Plain("Script37", &CTolvEffect::Script37),
    Plain("Script50", &CTolvEffect::Script50),
    Plain("Script132", &CTolvEffect::Script132),
    Plain("Script138", &CTolvEffect::Script138),
    Plain("Script142", &CTolvEffect::Script142),
    Plain("Script22", &CTolvEffect::Script22),
    Plain("Script601", &CTolvEffect::Script601),
    Plain("Script33", &CTolvEffect::Script33),
    Plain("Script18", &CTolvEffect::Script18),
    Plain("Script8", &CTolvEffect::Script8),
    Plain("Script44", &CTolvEffect::Script44),
    Plain("Script253", &CTolvEffect::ScriptHealingRings),
    Plain("Script312", &CTolvEffect::ScriptSoftHealingRings),
    Plain("Script310", &CTolvEffect::ScriptLightningDust),
    Plain("Script556", &CTolvEffect::ScriptThunderBalls),
    Plain("Script543", &CTolvEffect::ScriptSteadyShower),
    Plain("Script317", &CTolvEffect::ScriptVioletStack),
    Plain("Script561", &CTolvEffect::ScriptVioletPillar),
    Plain("Script389", &CTolvEffect::ScriptCloudBands),
    Plain("Script316", &CTolvEffect::ScriptPortalStack),
    Plain("Script754B", &CTolvEffect::ScriptRepeatingRings),
    Plain("Script339", &CTolvEffect::ScriptCrownPulses),
    Plain("Script428", &CTolvEffect::ScriptTrailSparks),
    Plain("Script429", &CTolvEffect::ScriptLateSparks),
    Plain("Script430", &CTolvEffect::ScriptRecoilSparks),
    Plain("Script330", &CTolvEffect::ScriptPlainSparks),
    Plain("Script227", &CTolvEffect::ScriptLightStreamers),
    Plain("Script495", &CTolvEffect::ScriptPictureStreamers),
    Plain("Script274", &CTolvEffect::ScriptCoinStreamers),
    Plain("Script337", &CTolvEffect::ScriptGreenStreaks),
    Plain("Script590", &CTolvEffect::ScriptBlueStreaks),
    Plain("Script444", &CTolvEffect::ScriptSlowStreaks),
    Plain("Script201", &CTolvEffect::ScriptAuraDisc),
    Plain("Script650C", &CTolvEffect::ScriptWideDisc),
    Plain("Script650B", &CTolvEffect::ScriptMagicCircle),
    Plain("Script384", &CTolvEffect::ScriptSoulBeam),
    Plain("Script395", &CTolvEffect::ScriptWideSoulBeam),
    Plain("Script232", &CTolvEffect::ScriptCloudBeam),
    Plain("Script202", &CTolvEffect::ScriptParticleSheet),
    Plain("Script651", &CTolvEffect::ScriptFloatingMotes),
    Plain("Script518", &CTolvEffect::ScriptGlowCopies),
    Plain("Script506", &CTolvEffect::ScriptTargetGlowPair),
    Plain("Script503B", &CTolvEffect::ScriptSoulGlow),
    Plain("Script411", &CTolvEffect::ScriptHoppingSprites),
    Plain("Script411B", &CTolvEffect::ScriptRisingSprites),
    Plain("Script348B", &CTolvEffect::ScriptPulsingSpikes),
    Plain("Script338", &CTolvEffect::ScriptAngels),
    Plain("Script618", &CTolvEffect::ScriptArrowPetals),
    Plain("Script333", &CTolvEffect::ScriptMapleLeaves),
    Plain("Script163", &CTolvEffect::ScriptCherryPetals),
    Plain("Script453", &CTolvEffect::ScriptStuckSprite),
    Plain("Script551", &CTolvEffect::ScriptWindMovers),
    Plain("Script553", &CTolvEffect::ScriptWindHomers),
    Plain("Script621", &CTolvEffect::ScriptWindPair),
    Plain("Script624", &CTolvEffect::ScriptWindBurst),
    Plain("Script547", &CTolvEffect::ScriptWindGust),
    Plain("Script409", &CTolvEffect::ScriptSlashFan),
    Plain("Script361", &CTolvEffect::ScriptSonicSlash),
    Plain("Script408", &CTolvEffect::ScriptFireIvy),
    Plain("Script346", &CTolvEffect::ScriptIvyRings),
    Plain("Script249", &CTolvEffect::ScriptThrownObject),
    Plain("Script412", &CTolvEffect::ScriptDelayedIvy),
    Plain("Script265", &CTolvEffect::ScriptIvyWithSound),
    Plain("Script520", &CTolvEffect::ScriptBoomerang),
    Plain("Script365B", &CTolvEffect::ScriptFallingItem),
    Plain("Script335", &CTolvEffect::ScriptGridFlash),
    Plain("Script262", &CTolvEffect::ScriptSquareBurst),
    Plain("Script276", &CTolvEffect::ScriptSoftSquareBurst),
    Plain("Script264", &CTolvEffect::ScriptTargetDust),
    Plain("Script388", &CTolvEffect::ScriptBeamVolley),
    Plain("Script393", &CTolvEffect::ScriptLongBeamVolley),
    Plain("Script329", &CTolvEffect::ScriptCloudVolley),
    Plain("Script435", &CTolvEffect::ScriptStormLayers),
    Plain("Script203", &CTolvEffect::ScriptFlashCluster),
    Plain("Script436", &CTolvEffect::ScriptDome),
    Plain("Script345", &CTolvEffect::ScriptWings),
    Plain("Script410", &CTolvEffect::ScriptRainbow),
    Plain("Script297", &CTolvEffect::ScriptPlayerSparks),
    Plain("Script244", &CTolvEffect::ScriptRodSound),
    Plain("Script301", &CTolvEffect::ScriptFirework),
    Plain("Script246", &CTolvEffect::ScriptAnimationOnly),
    Bound("Script617", &CTolvEffect::ScriptAfterimages, A(155, 155, 255, 20)),
    Bound("Script752", &CTolvEffect::ScriptAfterimages, A(225, 225, 255, 10)),
    Plain("Script295", &CTolvEffect::ScriptChatLine),
    Plain("Script809", &CTolvEffect::ScriptCloak),
    Plain("Script920", &CTolvEffect::ScriptRaisedAnimation),
    Plain("Script911", &CTolvEffect::ScriptSpellRings),
    Plain("Script261", &CTolvEffect::ScriptSpeedingBands),
    Plain("Script223", &CTolvEffect::ScriptPlainBands),
    Plain("Script224", &CTolvEffect::ScriptCloudFan),
    Plain("Script321", &CTolvEffect::ScriptDoubleRing),
    Plain("Script349", &CTolvEffect::ScriptWaterfallBands),
    Plain("Script880", &CTolvEffect::ScriptBubbleRings),
    Plain("Script830", &CTolvEffect::ScriptBubbleSet),
    Plain("Script831", &CTolvEffect::ScriptSpellBubbles),
    Plain("Script805", &CTolvEffect::ScriptFadingSet),
    Plain("Script884", &CTolvEffect::ScriptGlowColumn),
    Plain("Script718", &CTolvEffect::ScriptRisingRings),
    Plain("Script804B", &CTolvEffect::ScriptTargetRisingRings),
    Plain("Script822", &CTolvEffect::ScriptGroundRings),
    Plain("Script349B", &CTolvEffect::ScriptSplash),
    Plain("Script846", &CTolvEffect::ScriptSizedSplash),
    Plain("Script713", &CTolvEffect::ScriptSparkles),
    Plain("Script882", &CTolvEffect::ScriptSphereMotes),
    Plain("Script857", &CTolvEffect::ScriptFragments),
    Plain("Script833", &CTolvEffect::ScriptThunderBolts),
    Plain("Script861", &CTolvEffect::ScriptFrostBurst),
    Plain("Script969", &CTolvEffect::ScriptNotes),
    Plain("Script854B", &CTolvEffect::ScriptNoteLine),
    Plain("Script849", &CTolvEffect::ScriptTargetLight),
    Plain("Script331", &CTolvEffect::ScriptGroundPuffs),
    Plain("Script726B", &CTolvEffect::ScriptSnowfall),
    Plain("Script804", &CTolvEffect::ScriptTargetPictures),
    Plain("Script883", &CTolvEffect::ScriptTree),
    Plain("Script811", &CTolvEffect::ScriptFrostSticks),
    Plain("Script796", &CTolvEffect::ScriptWhiteGlow),
    Plain("Script794", &CTolvEffect::ScriptElectricBolts),
    Plain("Script856", &CTolvEffect::ScriptNotePicture),
    Plain("Script827", &CTolvEffect::ScriptFlipbook),
    Plain("Script839", &CTolvEffect::ScriptCompPictures),
    Plain("Script758", &CTolvEffect::ScriptGlowingPicture),
    Plain("Script854", &CTolvEffect::ScriptTargetLine),
    Plain("Script832", &CTolvEffect::ScriptBubbleArcs),
    Plain("Script831B", &CTolvEffect::ScriptCirclePair),
    Plain("Script821", &CTolvEffect::ScriptWaterSequence),
    Plain("Script298", &CTolvEffect::ScriptThrownItem),
    Plain("Script573", &CTolvEffect::ScriptScatteredItems),
    Plain("Script893", &CTolvEffect::ScriptLineStreaks),
    Plain("Script836", &CTolvEffect::ScriptThrowStreaks),
    Plain("Script892", &CTolvEffect::ScriptCloudTrails),
    Plain("Script1030", &CTolvEffect::ScriptLongCloudTrails),
    Plain("Script896", &CTolvEffect::ScriptShockwave),
    Plain("Script897", &CTolvEffect::ScriptTallShockwave),
    Plain("Script898", &CTolvEffect::ScriptLowShockwave),
    Plain("Script895", &CTolvEffect::ScriptGlowShockwave),
    Plain("Script900", &CTolvEffect::ScriptDoubleShockwave),
    Plain("Script853", &CTolvEffect::ScriptMonsterRing),
    Bound("Script891", &CTolvEffect::ScriptFireballs, A(55)),
    Bound("Script913", &CTolvEffect::ScriptFireballs, A(155)),
    Bound("Script806", &CTolvEffect::ScriptRocketFists, A(0)),
    Bound("Script935", &CTolvEffect::ScriptRocketFists, A(1)),
    Plain("Script363", &CTolvEffect::ScriptHeartSprite),
    Plain("Script901", &CTolvEffect::ScriptSpriteRing),
    Plain("Script933", &CTolvEffect::ScriptCharacterMark),
    Plain("Script851", &CTolvEffect::ScriptMavkaFigures),
    Plain("Script813", &CTolvEffect::ScriptPaleGlows),
    Plain("Script847", &CTolvEffect::ScriptTintedGlows),
    Bound("Script69", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\hunter_skidtrap.wav", 0)),
    Bound("Script77", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\priest_resurrection.wav", 0)),
    Bound("Script78", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\priest_recovery.wav", 0)),
    Bound("Script83", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\priest_sanctuary.wav", 0)),
    Bound("Script88", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\priest_suffragium.wav", 0)),
    Bound("Script103", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\black_weapon_perfection.wav", 0)),
    Bound("Script111", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\hunter_springtrap.wav", 0)),
    Bound("Script124", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\assasin_poisonreact.wav", 0)),
    Bound("Script127", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\assasin_poisonreact.wav", 0)),
    Bound("Script129", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\assasin_venomsplasher.wav", 10)),
    Bound("Script155", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\bs_refinefailed.wav", 5)),
    Bound("Script154", &CTolvEffect::ScriptSoundAndStr, Wave("effect\\bs_refinesuccess.wav", 15)),
    Plain("Script40", &CTolvEffect::Script40),
    Plain("Script46", &CTolvEffect::Script46),
    Plain("Script48", &CTolvEffect::Script48),
    Plain("Script61", &CTolvEffect::Script61),
    Plain("Script72", &CTolvEffect::Script72),
    Plain("Script80", &CTolvEffect::Script80),
    Plain("Script81", &CTolvEffect::Script81),
    Plain("Script82", &CTolvEffect::Script82),
    Plain("Script89", &CTolvEffect::Script89),
    Plain("Script93", &CTolvEffect::Script93),
    Plain("Script94", &CTolvEffect::Script94),
    Plain("Script95", &CTolvEffect::Script95),
    Plain("Script100", &CTolvEffect::Script100),
    Plain("Script116", &CTolvEffect::Script116),
    Plain("Script117", &CTolvEffect::Script117),
    Plain("Script121", &CTolvEffect::Script121),
    Plain("Script122", &CTolvEffect::Script122),
    Plain("Script128", &CTolvEffect::Script128),
    Plain("Script130", &CTolvEffect::Script130),
    Plain("Script140", &CTolvEffect::Script140),
    Plain("Script159", &CTolvEffect::Script159),
    Plain("Script160", &CTolvEffect::Script160),
    Plain("Script162", &CTolvEffect::Script162),
    Plain("Script164", &CTolvEffect::Script164),
    Plain("Script171", &CTolvEffect::Script171),
    Plain("Script183", &CTolvEffect::Script183),
    Plain("Script185", &CTolvEffect::Script185),
    Plain("Script215", &CTolvEffect::Script215),
    Plain("Script218", &CTolvEffect::Script218),
    Plain("Script219", &CTolvEffect::Script219),
    Plain("Script221", &CTolvEffect::Script221),
    Plain("Script622", &CTolvEffect::Script622),
    Plain("Script942", &CTolvEffect::Script942),
    Plain("Script27", &CTolvEffect::Script27),
    Plain("Script123", &CTolvEffect::Script123),
    Plain("Script60", &CTolvEffect::Script60),
    Plain("Script98", &CTolvEffect::Script98),
    Plain("Script99", &CTolvEffect::Script99),
    Plain("Script1051", &CTolvEffect::Script1051),
    Bound("Script220", &CTolvEffect::Script220, A(250, 120, 120, 1)),
    Bound("Script756", &CTolvEffect::Script220, A(250, 250, 200, 0)),
    Bound("Script166", &CTolvEffect::ScriptOwnerCopies, A(0, 5, 30, 1)),
    Bound("Script824", &CTolvEffect::ScriptOwnerCopies, A(1, 0, 0, 0)),
    Bound("Script925", &CTolvEffect::ScriptOwnerCopies, A(2, 5, 30, 0)),
    Bound("Script792", &CTolvEffect::ScriptOwnerCopies, A(3, 20, 41, 0)),
};

// Every step of every running effect looks its scripts up: by a table of
// the names made once, not a scan of them all. The first of a name counts.
const BuiltScript* FindBuilt(const char* name) {
  static const std::unordered_map<std::string_view, const BuiltScript*> byName = [] {
    std::unordered_map<std::string_view, const BuiltScript*> names;
    for (const BuiltScript& s : kBuilt) names.emplace(s.name, &s);
    return names;
  }();
  if (!name) return nullptr;
  const auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

// Direct tables by id, built on first use from the sorted rows.
struct Index {
  std::array<const Row*, 300> low{};
  std::array<const Row*, 491 - 374> lowUpper{};
  std::array<const Row*, 74> range300{};
  std::array<const Row*, 1186 - 491> high{};
};

const Index& GetIndex() {
  static const Index index = [] {
    Index ix;
    const Table low = LowRows();
    for (int i = 0; i < low.count; ++i) {
      const int id = low.rows[i].id;
      if (id >= 0 && id < 300) ix.low[static_cast<size_t>(id)] = &low.rows[i];
      if (id >= 374 && id <= 490) ix.lowUpper[static_cast<size_t>(id - 374)] = &low.rows[i];
    }
    const Table mid = Range300Rows();
    for (int i = 0; i < mid.count; ++i) {
      const int id = mid.rows[i].id;
      if (id >= 300 && id <= 373) ix.range300[static_cast<size_t>(id - 300)] = &mid.rows[i];
    }
    const Table high = HighRows();
    for (int i = 0; i < high.count; ++i) {
      const int id = high.rows[i].id;
      if (id >= 491 && id <= 1185) ix.high[static_cast<size_t>(id - 491)] = &high.rows[i];
    }
    return ix;
  }();
  return index;
}

const Row* FindRow(int id) {
  const Index& ix = GetIndex();
  if (id < 0) return nullptr;
  if (id < 300) return ix.low[static_cast<size_t>(id)];
  if (id <= 373) return ix.range300[static_cast<size_t>(id - 300)];
  if (id <= 490) return ix.lowUpper[static_cast<size_t>(id - 374)];
  if (id <= 1185) return ix.high[static_cast<size_t>(id - 491)];
  return nullptr;
}

bool InWindow(const Step& s, int frame) { return frame >= s.from && frame <= s.to; }

// One step of a row; false when its result counts and is false.
bool RunStep(CTolvEffect& e, const Step& s) {
  const int frame = e.m_frame;
  switch (s.op) {
    case Op::kNone:
      return true;
    case Op::kSound:
      if (frame != s.from) return true;
      if (s.where == Where::kListener) {
        e.PlaySoundAtListener(s.name, s.y);
      } else {
        if (s.where == Where::kOwner) e.FollowOwner();
        e.PlaySound(s.name, s.y);
      }
      return true;
    case Op::kCall: {
      bool alive = true;
      for (int n = 0; n < s.times; ++n) alive = CallScript(e, s.name, s.args) && alive;
      return alive || !s.counts;
    }
    case Op::kStr: {
      const bool alive = e.StepStrAnimation(s.x, s.y, 0.0f);
      return alive || !s.counts;
    }
    case Op::kBits:
      if (InWindow(s, frame)) SetOwnerBits(e, s.bits, s.field, s.value ? s.value(frame) : 0, s.every);
      return true;
    case Op::kTint:
      if (!InWindow(s, frame)) return true;
      if (s.bits) SetOwnerBits(e, s.bits, Field::kNone, 0, false);
      SetOwnerColour(e, s.rgb[0], s.rgb[1], s.rgb[2]);
      return true;
    case Op::kFlash:
      if (!InWindow(s, frame)) return true;
      if (s.bits) SetOwnerBits(e, s.bits, Field::kNone, 0, false);
      if (frame % 2 == 0) {
        SetOwnerBits(e, kFxAdditive, Field::kNone, 0, false);
        SetOwnerColour(e, s.rgb[0], s.rgb[1], s.rgb[2]);
      } else {
        SetOwnerColour(e, 255, 255, 255);
      }
      return true;
    case Op::kQuake:
      if (frame == s.from) SendQuake(s.times);
      return true;
    case Op::kFollow:
      e.FollowOwner();
      return true;
    case Op::kCustom:
      return s.custom(e);
  }
  return true;
}

bool RunRow(CTolvEffect& e, const Row& row) {
  for (const Step& s : row.steps) {
    if (s.op == Op::kNone) break;
    if (!RunStep(e, s)) return false;
    // A step may have let the owner go (a message it sent); the rest needs one.
    if (!e.m_owner) return true;
  }
  return true;
}

}  // namespace

void SetOwnerBits(CTolvEffect& e, uint32_t bits, Field field, int value, bool every) {
  CRenderObject* owner = e.OwnerObject();
  if (!owner) return;
  if (!every && (owner->m_fxBits & bits) == bits) return;
  owner->m_fxBits |= bits;
  switch (field) {
    case Field::kNone:
      break;
    case Field::kFrame:
      owner->m_fxFrame = static_cast<int16_t>(value);
      break;
    case Field::kAlpha:
      owner->m_glowAlpha = static_cast<uint8_t>(value);
      break;
    case Field::kFade:
      owner->m_shrinkIndex = static_cast<uint8_t>(value);
      break;
    case Field::kFade2:
      owner->m_growIndex = static_cast<uint8_t>(value);
      break;
    case Field::kLevel:
      owner->m_flashStep = static_cast<uint8_t>(value);
      break;
  }
}

void SetOwnerColour(CTolvEffect& e, int r, int g, int b) {
  if (CRenderObject* owner = e.OwnerObject()) owner->SetArgb(-1, r, g, b);
}

void SendQuake(int p) { SendModeRequest(CTolvEffect::kRequestQuake, p, p, p, p); }

void SendQuakeWithStrength() {
  constexpr int kRequestShakeAmplitudes = 135;
  static const float kAmplitudes[3] = {1.0f, 0.24f, 0.2f};
  SendQuake(1);
  SendModeRequest(kRequestShakeAmplitudes, reinterpret_cast<intptr_t>(&kAmplitudes[0]),
                  reinterpret_cast<intptr_t>(&kAmplitudes[1]), reinterpret_cast<intptr_t>(&kAmplitudes[2]));
}

void TurnOwner(CTolvEffect& e, float degrees) {
  CRenderObject* owner = e.OwnerObject();
  if (!owner) return;
  owner->m_angle += degrees;
  if (owner->m_angle > 360.0f) owner->m_angle -= 360.0f;
}

bool CallScript(CTolvEffect& e, const char* script, const TolvScriptArgs& args) {
  const BuiltScript* built = FindBuilt(script);
  if (!built) {
    // A name the registry lacks is a fault of the tables, not of the data:
    // said once per name, and the call fails (a counted step ends the effect).
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(script)).second)
      TOLV_LOG(kError, "effect", "object effect %d calls the unknown script %s", e.m_effectId, script);
    return false;
  }
  return (e.*(built->fn))(built->bound ? built->args : args);
}

bool HoppingCrowd(CTolvEffect& e, int kind) {
  for (int i = 0; i < 30; ++i) CallScript(e, "Script411B", A("effect\\whitelight.tga", kind));
  static constexpr const char* kPictures[4] = {"effect\\peong1.tga", "effect\\peong2.tga", "effect\\peong3.tga",
                                               "effect\\peong2.tga"};
  for (int angle = 0; angle < 360; angle += 90)
    for (const char* picture : kPictures) CallScript(e, "Script411", A(picture, angle, kind));
  return true;
}

}  // namespace tolv_rows

bool RunLowIdStep(CTolvEffect& effect) {
  const int id = effect.m_effectId;
  const tolv_rows::Row* row = TableOf(id) == TolvTable::kLow ? tolv_rows::FindRow(id) : nullptr;
  if (!row) {
    ErrorMsg("Invalid Effect Id " + std::to_string(id));
    return false;
  }
  return tolv_rows::RunRow(effect, *row);
}

bool RunRange300Step(CTolvEffect& effect) {
  const tolv_rows::Row* row = tolv_rows::FindRow(effect.m_effectId);
  return row ? tolv_rows::RunRow(effect, *row) : true;
}

bool RunHighIdStep(CTolvEffect& effect) {
  const int id = effect.m_effectId;
  const tolv_rows::Row* row = id <= 1185 ? tolv_rows::FindRow(id) : nullptr;
  return row ? tolv_rows::RunRow(effect, *row) : true;
}

TolvTable TableOf(int effectId) {
  if (effectId >= 300 && effectId <= 373) return TolvTable::kRange300;
  if (effectId >= 491) return TolvTable::kHigh;
  return TolvTable::kLow;
}

bool HasDispatchRow(int effectId) { return tolv_rows::FindRow(effectId) != nullptr; }

std::vector<std::string> ScriptsOfRow(int effectId) {
  std::vector<std::string> names;
  if (const tolv_rows::Row* row = tolv_rows::FindRow(effectId))
    for (const tolv_rows::Step& s : row->steps)
      if (s.op == tolv_rows::Op::kCall) names.emplace_back(s.name);
  return names;
}

bool IsScriptBuilt(const char* name) { return name && tolv_rows::FindBuilt(name) != nullptr; }
