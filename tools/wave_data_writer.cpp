#include "tools/wave_data_writer.h"

#include <cmath>

#include "platform/codepage.h"
#include "resource/wave_decode.h"
#include "tools/data_writer.h"

namespace tools {

namespace {

// Every wave name the program spells out (the coin sounds are built from
// "effect\EF_Coin%d.wav" with 1 to 3).
constexpr const char* kWaveNames[] = {
    "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav", "_attack_axe.wav", "_attack_bow.wav", "_attack_mace.wav",
    "_attack_rod.wav", "_attack_spear.wav", "_attack_sword.wav", "_blind.wav", "_confusion.wav", "_curse.wav",
    "_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav", "_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
    "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav", "_enemy_hit_wind1.wav", "_enemy_hit_wind2.wav",
    "_frozen_explosion.wav", "_heal_effect.wav", "_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav",
    "_hit_fist4.wav", "_hit_mace.wav", "_poison.wav", "_silence.wav", "_stone_explosion.wav", "_stonecurse.wav",
    "_stun.wav", "aimed.wav", "amon_ra_die01.wav", "apocalips_attack.wav", "arrowstorm.wav", "assulter_attack.wav",
    "caramel_die.wav", "chainlight.wav", "crimson_r.wav", "dragon_h.wav", "dream_device_edq.wav",
    "effect\\2008cat.wav", "effect\\\xB0\xA1\xBD\xBA\xC6\xE7.wav", "effect\\\xB0\xED\xBC\xBA\xB9\xE6\xB0\xA1.wav",
    "effect\\\xB1\xD7\xB6\xF3\xBF\xEE\xB5\xE5.wav", "effect\\\xB1\xD7\xB8\xB2\xC0\xDA\xBA\xA3\xB1\xE2.wav",
    "effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav", "effect\\\xB1\xE8\xBC\xAD\xB9\xE6\xB5\xB7.wav",
    "effect\\\xB3\xAA\xB6\xF4\xC0\xC7\xB3\xEB\xB7\xA1.wav",
    "effect\\\xB3\xAA\xB8\xA6\xC0\xD8\xC1\xF6\xB8\xBB\xBE\xC6\xBF\xE4.wav",
    "effect\\\xB4\xCF\xBA\xA7\xB7\xEE\xB0\xD5\xC0\xC7 \xB9\xDD\xC1\xF6.wav",
    "effect\\\xB4\xD1\xC0\xDA_\xB4\xF8\xC1\xF6\xB1\xE2.wav",
    "effect\\\xB4\xD9\xB4\xD9\xB9\xCC\xB5\xDA\xC1\xFD\xB1\xE2.wav", "effect\\\xB4\xDE\xBA\xFB.wav",
    "effect\\\xB4\xDE\xBA\xFB\xBC\xBC\xB7\xB9\xB3\xAA\xB5\xA5.wav",
    "effect\\\xB4\xE7\xBD\xC5\xC0\xBB \xC0\xA7\xC7\xD1 \xBC\xAD\xBA\xF1\xBD\xBA.wav",
    "effect\\\xB4\xF5\xBD\xBA\xC6\xAE\xBC\xA6.wav", "effect\\\xB5\xA5\xBD\xBA\xC6\xE4\xB6\xF3\xB5\xB5.wav",
    "effect\\\xB5\xF0\xBD\xBA\xBE\xCF.wav", "effect\\\xB7\xA1\xC7\xC7\xB5\xE5\xBB\xFE\xBF\xF6.wav",
    "effect\\\xB7\xB9\xB6\xF3\xB5\xE5\xC0\xC7\xC0\xCC\xBD\xBD.wav", "effect\\\xB7\xCE\xC5\xB0.wav",
    "effect\\\xB8\xB6\xB3\xAA\xC0\xC7\xB3\xEB\xB7\xA1.wav", "effect\\\xB8\xB6\xB9\xFD\xB7\xC2 \xC1\xF5\xC6\xF8.wav",
    "effect\\\xB8\xC5\xC1\xF6\xC4\xC3\xBA\xED\xB8\xB4.wav", "effect\\\xB8\xC5\xC1\xF7 \xC5\xA9\xB7\xA1\xBD\xAC.wav",
    "effect\\\xB8\xCD\xC8\xA3\xB0\xE6\xC6\xC4\xBB\xEA.wav",
    "effect\\\xB8\xDE\xBE\xC6\xB8\xAE\xC0\xC7\xB3\xEB\xB7\xA1.wav",
    "effect\\\xB8\xDE\xC5\xD7\xBF\xC0 \xBE\xEE\xBD\xE4\xC6\xAE.wav",
    "effect\\\xB8\xE1\xB7\xCE\xB5\xF0\xBF\xC0\xBA\xEA\xBD\xCC\xC5\xA9.wav",
    "effect\\\xB9\xD9\xBD\xC7\xB8\xAE\xC4\xAB.wav", "effect\\\xB9\xF6\xBC\xAD\xC5\xA9.wav",
    "effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", "effect\\\xBA\xD2\xBB\xE7\xBD\xC5.wav",
    "effect\\\xBA\xEA\xB6\xF3\xB1\xE2\xC0\xC7 \xBD\xC3.wav",
    "effect\\\xBA\xF1\xBF\xE6\xB5\xE5\xBF\xC0\xBA\xEA\xBF\xF6\xC5\xA9\xB6\xF3\xC0\xCC.wav",
    "effect\\\xBA\xF1\xC6\xAE \xC1\xB6\xC0\xCE\xC6\xAE.wav", "effect\\\xBA\xF9\xC1\xA4\xB6\xF4.wav",
    "effect\\\xBB\xE7\xB8\xC1\xC0\xC7\xB0\xF1\xC2\xA5\xB1\xE2\xBF\xA1\xBC\xAD.wav",
    "effect\\\xBB\xF5\xC5\xCD\xB5\xA5\xC0\xCC\xB3\xAA\xC0\xCC\xC6\xAE\xC7\xC7\xB9\xF6.wav",
    "effect\\\xBB\xFE\xC7\xC1\xBD\xB4\xC6\xC3.wav", "effect\\\xBC\xAE\xBE\xE7\xC0\xC7 \xBE\xEE\xBD\xD8\xBD\xC5.wav",
    "effect\\\xBC\xBC\xC0\xCC\xB7\xBB\xC0\xC7\xB8\xF1\xBC\xD2\xB8\xAE.wav",
    "effect\\\xBC\xBC\xC5\xA9\xB8\xAE\xC6\xC4\xC0\xCC\xBD\xBA.wav",
    "effect\\\xBC\xD2\xBF\xEF \xC3\xBC\xC0\xCE\xC1\xF6.wav", "effect\\\xBC\xF6\xB5\xD0.wav",
    "effect\\\xBC\xF8\xC8\xAF\xC7\xCF\xB4\xC2\xC0\xDA\xBF\xAC\xC0\xC7\xBC\xD2\xB8\xAE.wav",
    "effect\\\xBD\xBA\xC0\xAE\xB4\xED\xBD\xBA.wav", "effect\\\xBD\xC9\xBF\xAC\xBC\xD3\xC0\xB8\xB7\xCE.wav",
    "effect\\\xBE\xC6\xBC\xFB\xC7\xC1\xC6\xBC\xBF\xC0.wav", "effect\\\xBE\xC8\xB0\xB3\xBA\xA3\xB1\xE2.wav",
    "effect\\\xBE\xC8\xBD\xC4\xC0\xC7\xC0\xDA\xC0\xE5\xB0\xA1.wav",
    "effect\\\xBE\xD6\xB7\xCE\xBF\xEC \xB9\xDF\xC4\xAD.wav",
    "effect\\\xBE\xF0\xB8\xAE\xB9\xCC\xC6\xBC\xB5\xE5\xC7\xE3\xB9\xD6\xBA\xB8\xC0\xCC\xBD\xBA.wav",
    "effect\\\xBF\xAC\xC0\xCE\xB5\xE9\xC0\xBB\xC0\xA7\xC7\xD1\xBD\xC9\xC6\xF7\xB4\xCF.wav",
    "effect\\\xBF\xAC\xC1\xD6\xBA\xD8\xB0\xDD.wav", "effect\\\xBF\xB5\xBF\xF8\xC0\xC7 \xC8\xA5\xB5\xB7.wav",
    "effect\\\xBF\xC0\xB6\xF3 \xBA\xED\xB7\xB9\xC0\xCC\xB5\xE5.wav",
    "effect\\\xBF\xF6\xB1\xD7\xBF\xCD\xC7\xD4\xB2\xB2\xC3\xE3\xC0\xBB.wav",
    "effect\\\xC0\xA9\xB5\xE5\xBF\xF6\xC5\xA9.wav", "effect\\\xC0\xCC\xB5\xD0\xC0\xC7 \xBB\xE7\xB0\xFA.wav",
    "effect\\\xC0\xCF\xBC\xB6.wav", "effect\\\xC0\xDA\xC0\xE5\xB0\xA1.wav", "effect\\\xC0\xFC\xC0\xE5\xC0\xC7.wav",
    "effect\\\xC5\xA9\xB7\xA1\xC4\xBF.wav", "effect\\\xC6\xAE\xB8\xAE\xC7\xC3\xBE\xD7\xBC\xC7.wav",
    "effect\\\xC6\xF8\xBF\xB0\xB7\xE6.wav", "effect\\\xC7\xAE\xB9\xF6\xBD\xBA\xC5\xCD.wav",
    "effect\\\xC7\xB3\xC0\xCE.wav", "effect\\\xC7\xB3\xC2\xF7\xB8\xA6\xC7\xE2\xC7\xD8\xB5\xB9\xB0\xDD.wav",
    "effect\\\xC7\xC1\xB7\xB9\xBC\xC5.wav", "effect\\\xC7\xC3\xB8\xB3.wav",
    "effect\\\xC7\xC7\xBE\xEE\xBD\xCC\xBC\xA6.wav", "effect\\\xC7\xCF\xB8\xF0\xB3\xAA\xC0\xCC\xC1\xEE.wav",
    "effect\\\xC7\xE0\xBF\xEE\xC0\xC7.wav", "effect\\\xC7\xEC\xB5\xE5 \xC5\xA9\xB7\xAF\xBD\xAC.wav",
    "effect\\\xC7\xEC\xB8\xA3\xB8\xF0\xB5\xE5\xC0\xC7 \xC1\xF6\xC6\xCE\xC0\xCC.wav",
    "effect\\\xC8\xAD\xBF\xB0\xC1\xF8.wav", "effect\\\xC8\xED\xB1\xE2.wav",
    "effect\\\xC8\xEF\xBE\xF3\xB0\xC5\xB8\xB2.wav", "effect\\\xED\x8F\xAD\xEC\x97\xBC\xEB\xA3\xA1.wav",
    "effect\\_blind.wav", "effect\\AB_ancilla.wav", "effect\\AB_duplelight.wav", "effect\\AB_judex.wav",
    "effect\\ab_offertorium.wav", "effect\\AB_renovatio.wav", "effect\\ac_concentration.wav",
    "effect\\Acolyte_cure.wav", "effect\\all_full_throttle.wav", "effect\\assasin_enchantpoison.wav",
    "effect\\autoshadow.wav", "effect\\B_SIDESLIDE.wav", "effect\\black_overthrust.wav", "effect\\bloodylust.wav",
    "effect\\bodypaint.wav", "effect\\chaospanic.wav", "effect\\cru_holy cross.wav", "effect\\deadlyinfect.wav",
    "effect\\dimension.wav", "effect\\dragonfear.wav", "effect\\earth_quake.wav", "effect\\EF_Angelus.wav",
    "effect\\EF_Bash.wav", "effect\\EF_BeginSpell.wav", "effect\\EF_Blessing.wav", "effect\\EF_Coin1.wav",
    "effect\\EF_Coin2.wav", "effect\\EF_Coin3.wav", "effect\\ef_decagility.wav", "effect\\EF_DecAgility.wav",
    "effect\\ef_entry.wav", "effect\\ef_firehit.wav", "effect\\EF_FireWall.wav", "effect\\ef_frostdiver.wav",
    "effect\\EF_hit2.wav", "effect\\EF_hit4.wav", "effect\\ef_hit6.wav", "effect\\EF_IncAgility.wav",
    "effect\\EF_NapalmBeat.wav", "effect\\EF_PoisonAttack.wav", "effect\\EF_Portal.wav", "effect\\EF_Sight.wav",
    "effect\\ef_soulstrike.wav", "effect\\EF_Teleportation.wav", "effect\\enervation.wav", "effect\\F_SIDESLIDE.wav",
    "effect\\fast.wav", "effect\\G\xB0\xA1\xBD\xC3\xB3\xAA\xB9\xAB\xB5\xA3.wav",
    "effect\\G\xBD\xBA\xC6\xF7\xBE\xEE\xC0\xCD\xBD\xBA\xC7\xC3\xB7\xCE\xC1\xAF.wav",
    "effect\\G\xC4\xAB\xC6\xAE\xBA\xCE\xBD\xBA\xC6\xAE.wav", "effect\\G\xC4\xAB\xC6\xAE\xC4\xB3\xB3\xED.wav",
    "effect\\G\xC7\xCF\xBF\xEF\xB8\xB5\xBF\xC0\xBA\xEA\xB8\xB8\xB5\xE5\xB6\xF3\xB0\xED\xB6\xF3.wav",
    "effect\\groomy.wav", "effect\\h_blood_lust.wav", "effect\\h_castling.wav", "effect\\h_defence.wav",
    "effect\\h_moonlight_1.wav", "effect\\h_moonlight_2.wav", "effect\\h_moonlight_3.wav",
    "effect\\HALLUCINATIONWALK.wav", "effect\\HOVERING.wav", "effect\\hunter_blastmine.wav",
    "effect\\hunter_claymoretrap.wav", "effect\\hunter_detecting.wav", "effect\\hunter_landmine.wav",
    "effect\\hunter_shockwavetrap.wav", "effect\\ignorance.wav", "effect\\INFRAREDSCAN.wav",
    "effect\\invisibility.wav", "effect\\itempokjuk.wav", "effect\\knight_autocounter.wav",
    "effect\\knight_twohandquicken.wav", "effect\\kyrie_guard.wav", "effect\\laziness.wav", "effect\\LG_BANDING.wav",
    "effect\\LG_EXEEDBREAK.wav", "effect\\LG_INSPIRATION.wav", "effect\\lg_kings_grace.wav",
    "effect\\LG_OVERBRAND.wav", "effect\\LG_PINPOINTATTACK.wav", "effect\\LG_PRESTIGE.wav",
    "effect\\LG_RAYOFGENESIS.wav", "effect\\LG_REFLECTDAMAGE.wav", "effect\\LG_SHIELDPRESS.wav",
    "effect\\LG_SHIELDSPELL.wav", "effect\\maelstrom.wav", "effect\\MAGNETICFIELD.wav", "effect\\manhole.wav",
    "effect\\mapae.wav", "effect\\mon_\xB1\xDD\xB0\xAD\xBA\xD2\xB1\xAB.wav",
    "effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav", "effect\\mon_\xBF\xAC\xC8\xAF.wav",
    "effect\\mon_\xC4\xA7\xC5\xF5\xB0\xE6.wav", "effect\\mon_\xC5\xBA\xC1\xF6\xBD\xC5\xC5\xEB.wav",
    "effect\\mon_\xC6\xF8\xB1\xE2.wav", "effect\\NC_MAGMA_ERUPTION.wav", "effect\\number_change.wav",
    "effect\\p_failed.wav", "effect\\p_success.wav", "effect\\POEMOFNETHERWORLD.wav", "effect\\pokjuk_jap.wav",
    "effect\\priest_benedictio.wav", "effect\\priest_resurrection.wav", "effect\\priest_slowpoison.wav",
    "effect\\priest_suffragium.wav", "effect\\ra_unlimit.wav", "effect\\rainstorm.wav", "effect\\reproduce.wav",
    "effect\\REVERBERATION.wav", "effect\\RL_HAMMER_OF_GOD.wav", "effect\\rog_back stap.wav",
    "effect\\rog_intimidate.wav", "effect\\rog_steal coin.wav",
    "effect\\S\xB9\xD9\xB7\xB9\xC6\xBC\xB8\xA3\xBD\xBA\xC7\xC7\xBE\xEE.wav",
    "effect\\S\xB9\xD9\xC5\xA8\xC0\xCD\xBD\xBA\xC6\xAE\xB8\xB2.wav",
    "effect\\S\xBB\xE7\xC0\xCC\xC5\xB1\xBF\xFE\xC0\xCC\xBA\xEA.wav",
    "effect\\S\xBD\xBA\xC6\xAE\xB6\xF3\xC0\xCC\xC5\xB7.wav", "effect\\S\xBD\xBA\xC6\xE7\xC7\xC7\xBD\xBA\xC6\xAE.wav",
    "effect\\S\xBF\xF6\xB8\xD3.wav", "effect\\S\xC0\xCF\xB7\xBA\xC6\xAE\xB8\xAF\xBF\xF6\xC5\xA9.wav",
    "effect\\S\xC5\xAC\xB6\xF3\xBF\xEC\xB5\xE5\xC5\xB3.wav", "effect\\S\xC6\xC4\xC0\xCC\xBE\xEE\xBF\xF6\xC5\xA9.wav",
    "effect\\S\xC6\xF7\xC0\xCC\xC1\xF0\xB9\xF6\xBD\xBA\xC5\xCD.wav", "effect\\sage_spell breake.wav",
    "effect\\shadowform.wav", "effect\\SR_CRESCENTELBOW.wav", "effect\\SR_CURSEDCIRCLE.wav",
    "effect\\SR_EARTHSHAKER.wav", "effect\\SR_FALLENEMPIRE.wav", "effect\\SR_HOWLINGOFLION.wav",
    "effect\\refine\\bs_refine_1.wav", "effect\\refine\\bs_refine_2.wav", "effect\\refine\\bs_refine_failed.wav",
    "effect\\refine\\bs_refine_success.wav", "effect\\SR_LIGHTNINGWALK.wav", "effect\\SR_POWERVELOCITY.wav",
    "effect\\SR_RAISINGDRAGON.wav",
    "effect\\SR_RIDEINLIGHTNING.wav", "effect\\SR_WINDMILL.wav", "effect\\storm.wav", "effect\\su_brunchofshrimp.wav",
    "effect\\su_chattering.wav", "effect\\su_grooming.wav", "effect\\su_hiss.wav", "effect\\su_nyanggrass.wav",
    "effect\\su_pickypeck.wav", "effect\\su_powerofflock.wav", "effect\\su_scaroftarou.wav", "effect\\su_scratch.wav",
    "effect\\su_stemspear.wav", "effect\\su_svg_spirit.wav", "effect\\su_tunabelly.wav",
    "effect\\swordman_provoke.wav", "effect\\T_\xB0\xF8\xB0\xDD\xB7\xC2.wav", "effect\\T_\xB3\xAB\xB9\xFD.wav",
    "effect\\t_\xB3\xAB\xB9\xFD.wav", "effect\\T_\xB3\xAF\xB6\xF3\xC2\xF7\xB1\xE2.wav",
    "effect\\T_\xB3\xBB\xB7\xC1\xC2\xEF\xB1\xE2.wav", "effect\\T_\xB5\xB9\xB7\xC1\xC2\xF7\xB1\xE2.wav",
    "effect\\T_\xB5\xEE\xB7\xCF.wav", "effect\\t_\xB5\xEE\xB7\xCF.wav",
    "effect\\T_\xB5\xFB\xB5\xED\xC7\xD1\xB8\xB6\xB9\xFD.wav", "effect\\T_\xB8\xB6\xB9\xFD\xB9\xDD\xBB\xE7.wav",
    "effect\\T_\xB9\xD9\xB6\xF7\xB8\xB6\xB9\xFD.wav", "effect\\t_\xB9\xD9\xB6\xF7\xB9\xE6\xC3\xE2.wav",
    "effect\\T_\xB9\xD9\xB6\xF7\xB9\xE6\xC3\xE2.wav", "effect\\T_\xB9\xE6\xBE\xEE\xC7\xFC.wav",
    "effect\\T_\xBA\xAE\xC6\xA8\xB1\xE8.wav", "effect\\T_\xBA\xAF\xBD\xC5.wav",
    "effect\\T_\xBA\xB8\xC1\xB6\xB8\xB6\xB9\xFD.wav", "effect\\T_\xBD\xB4\xBF\xF4.wav",
    "effect\\T_\xBE\xC8\xB6\xF4\xC7\xD1\xB8\xB6\xB9\xFD.wav",
    "effect\\T_\xBF\xA1\xB3\xCA\xC1\xF6\xB9\xE6\xC3\xE2.wav",
    "effect\\t_\xBF\xA1\xB3\xCA\xC1\xF6\xB9\xE6\xC3\xE2.wav", "effect\\T_\xBF\xB5\xC8\xA5.wav",
    "effect\\T_\xC0\xFC\xB1\xE2.wav", "effect\\T_\xC4\xA1\xC0\xD7.wav", "effect\\T_\xC4\xB3\xBD\xBA\xC6\xC3.wav",
    "effect\\T_\xC7\xC7\xB8\xB5.wav", "effect\\T_\xC8\xB8\xBF\xC0\xB8\xAE\xC2\xF7\xB1\xE2.wav",
    "effect\\T_\xC8\xB8\xC7\xC7.wav", "effect\\T_\xC8\xB8\xC7\xC7" "2.wav",
    "effect\\T_\xC8\xBF\xB0\xFA\xC0\xBD" "1.wav", "effect\\tq2effect.wav", "effect\\triangle.wav",
    "effect\\unlucky.wav", "effect\\vallentine.wav", "effect\\weakness.wav", "effect\\wewish.wav",
    "effect\\wideb.wav", "effect\\wizard_earthspike.wav", "effect\\wizard_fire_pillar_a.wav",
    "effect\\wizard_fire_pillar_b.wav", "effect\\wizard_meteo.wav", "effect\\wizard_meteor.wav",
    "effect\\wizard_quagmire.wav", "effect\\wizard_stormgust.wav", "effect\\wl_jackfrost.wav",
    "effect\\wl_recognizedspell.wav", "effect\\wl_siennaexecrate.wav", "effect\\wl_stasis.wav",
    "effect\\Wl_Telekinesis_Intense.wav", "effect\\wl_whiteimprison.wav", "evil_cloud_hermit_attack.wav",
    "hell_in.wav", "hundred.wav", "ice_titan_attack.wav", "jack_frost.wav", "lauagnus.wav", "lava_golem_move.wav",
    "levelup.wav",
    // The battle-field queue: applied, called to enter, entering.
    "se_btg_request.wav", "se_btg_ready.wav", "se_btg_forward.wav",
    "ork_warrior_breath.wav", "party_alarm.wav", "player_clothes.wav", "player_metal.wav", "player_wooden_male.wav",
    "wolf_attack.wav", "wolf_stand.wav", "wraith_die.wav",
    // The strikes, powder cloud and song strips of the pooled effects.
    "effect\\su_cn_powdering.wav", "effect\\su_roottwist.wav", "effect\\wm_frigg_song.wav",
    // A whisper window opened by an incoming line (beside the music folder,
    // next to the data folder).
    "..\\..\\BGM\\Msg_NewMsg.wav",
    // The petal cloud of the object effects (the glass wall, sword glow and
    // grand cross sounds are among the scripts' below).
    "effect\\wedding.wav",
    // The object-effect scripts' own (the arrow sounds picked 1 to 3 at random).
    "effect\\priest_aspersio.wav", "effect\\EF_FireArrow1.wav", "effect\\EF_FireArrow2.wav",
    "effect\\EF_FireArrow3.wav", "effect\\hunter_blitzbeat_1st.wav", "effect\\hunter_blitzbeat.wav",
    "effect\\EF_IceArrow1.wav", "effect\\EF_IceArrow2.wav", "effect\\EF_IceArrow3.wav",
    "effect\\wizard_sightrasher.wav", "effect\\EF_SoulStrike.wav", "effect\\EF_Aqua.wav",
    "effect\\EF_MagnumBreak.wav", "effect\\assasin_cloaking.wav", "effect\\cru_grand cross.wav",
    "effect\\ANALYZE.wav", "effect\\EF_Detoxication.wav", "effect\\wizard_icewall.wav", "effect\\EF_Endure.wav",
    "effect\\EF_FireBall.wav", "effect\\wizard_fire_ivy.wav", "effect\\thief_invenom.wav", "effect\\st_mvp.wav",
    "effect\\priest_magnificat.wav", "effect\\priest_impositio.wav", "effect\\priest_lexaeterna.wav",
    "effect\\hunter_freezingtrap.wav", "effect\\gn_illusiondoping.wav", "effect\\priest_gloria.wav",
    "effect\\priest_magnus.wav", "effect\\priest_lexdivina.wav", "effect\\black_maximize_power_circle.wav",
    "effect\\black_maximize_power_sword.wav", "effect\\black_maximize_power_sword_bic.wav",
    "effect\\priest_kyrie_eleison_b.wav", "effect\\priest_kyrie_eleison_a.wav", "effect\\magician_thunderstorm.wav",
    "effect\\sr_flashcombo.wav", "effect\\rk_luxanima.wav", "effect\\so_elemental_shield.wav",
    "effect\\black_weapon_repair_a.wav", "effect\\EF_ReadyPortal.wav", "effect\\EF_hit3.wav", "effect\\EF_hit5.wav",
    "effect\\EF_hit6.wav", "effect\\EF_GlassWall.wav", "effect\\EF_FrostDiver2.wav", "effect\\EF_IncAgiDex.wav",
    "effect\\EF_Steal.wav", "effect\\cru_shield boomerang.wav", "effect\\sage_magic rod.wav",
    "effect\\\xC6\xF8\xC1\xD7.wav", "permeter_attack.wav",
    // The pictures the meteor handler shows at the target turn with this one.
    "effect\\wl_tetravortex.wav",
    // The cues of the object-effect scripts that ring, shower and copy.
    "effect\\EF_Signum.wav", "effect\\hunter_removetrap.wav", "effect\\wizard_waterball_chulung.wav",
    "effect\\EF_StoneCurse.wav", "effect\\assasin_sonicblow.wav", "effect\\EF_ThunderStorm.wav",
    "effect\\EF_FrostDiver.wav", "effect\\black_adrenalinerush_a.wav", "effect\\black_adrenalinerush_b.wav",
    "effect\\hunter_flasher.wav", "effect\\hunter_skidtrap.wav", "effect\\priest_recovery.wav",
    "effect\\priest_sanctuary.wav", "effect\\black_weapon_perfection.wav", "effect\\hunter_springtrap.wav",
    "effect\\assasin_poisonreact.wav", "effect\\assasin_venomsplasher.wav", "effect\\bs_refinefailed.wav",
    "effect\\bs_refinesuccess.wav",
};

constexpr uint32_t kSampleRate = 11025;
constexpr int kToneMs = 60;

// A pitch of its own for each name, between 300 and 1200 Hz.
int PitchOf(const char* name) {
  uint32_t hash = 2166136261u;
  for (const char* p = name; *p; ++p) hash = (hash ^ static_cast<uint8_t>(*p)) * 16777619u;
  return 300 + static_cast<int>(hash % 900);
}

}  // namespace

std::span<const char* const> DefaultWaveNames() { return kWaveNames; }

std::vector<uint8_t> MakeToneWave(int frequency, int milliseconds) {
  const size_t count = static_cast<size_t>(kSampleRate) * static_cast<size_t>(milliseconds) / 1000;
  std::vector<int16_t> samples(count);
  constexpr double kAmplitude = 1200.0;  // quiet: under 4 % of full scale
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(count);
    samples[i] = static_cast<int16_t>(kAmplitude * fade * std::sin(2.0 * 3.14159265358979 * frequency * t));
  }
  return MakePcmWaveImage(samples, 1, kSampleRate);
}

bool WriteWaveDefaultData(const std::string& dataFolder, std::string* error) {
  for (const char* name : kWaveNames) {
    // Host file names are UTF-8 with '/' between folders.
    std::string path = plat::ToUtf8(name, 949);
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    const std::vector<uint8_t> wave = MakeToneWave(PitchOf(name), kToneMs);
    if (!WriteHostFile(dataFolder, "wav/" + path, wave.data(), wave.size())) {
      if (error) *error = "cannot write wav/" + path;
      return false;
    }
  }
  return true;
}

}  // namespace tools
