#include "effect/tolv_effect.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "app/error_msg.h"
#include "effect/effect_env.h"
#include "effect/particle.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect_dispatch.h"
#include "platform/rand.h"
#include "resource/res_mgr.h"
#include "resource/str_res.h"
#include "session/session_ids.h"
#include "session/session_option_switches.h"
#include "world/able_to_make_effect.h"
#include "world/mode_services.h"

namespace {

// The lifetime table's known entries; the other ids of 0..1195 have no
// entry of their own and take kDefaultLifetime.
// 9999 and above stand for effects that end by other means.
struct LifetimeRow {
  int id;
  int frames;
};
constexpr LifetimeRow kLifetimeRows[] = {
    {0, 50},
    {13, 9999},
    {22, 270},
    {29, 200},
    {145, 32797},
    {161, 0},
    {162, 99999999},
    {164, 999999999},
    {267, 16},
    {605, 2},
    {1021, 20000},
    {1064, 9},
    {1195, 0},
    // The auras (rings, discs and particle sheets) stay until their owner
    // drops them; their handlers relaunch when the step count wraps.
    {200, 99999999},
    {201, 99999999},
    {202, 99999999},
    {362, 99999999},
    {397, 99999999},
    {398, 99999999},
    {678, 99999999},
    {679, 99999999},
    {680, 99999999},
    {881, 99999999},
};
constexpr int kDefaultLifetime = 100;
// Entries 1096 .. 1194 hold their own index.
constexpr int kOwnIndexFirst = 1096, kOwnIndexLast = 1194;

// The .str animation of an id: the first name is used while the lighter-
// effects switch is on (null: the same as the second). %d is a random number.
struct StrRow {
  int id;
  const char* lighter;
  const char* name;
};
constexpr StrRow kStrRows[] = {
    {10, "memor_min.str", "Maemor.str"},
    {13, nullptr, "SafetyWall.str"},
    {23, nullptr, "StoneCurse.str"},
    {25, nullptr, "Firewall%d.str"},
    {29, nullptr, "Lightning.str"},
    {30, nullptr, "ThunderStorm.str"},
    {40, nullptr, "Cross.str"},
    {41, "jong_mini.str", "Angelus.str"},
    {49, nullptr, "FireHit%d.str"},
    {52, nullptr, "WindHit%d.str"},
    {64, nullptr, "ArrowShot.str"},
    {65, nullptr, "Invenom.str"},
    {66, "cure_min.str", "Cure.str"},
    {67, nullptr, "Provoke.str"},
    {68, nullptr, "Mvp.str"},
    {69, nullptr, "SkidTrap.str"},
    {70, nullptr, "Brandish.str"},
    {75, "gloria_min.str", "Gloria.str"},
    {76, "magnificat_min.str", "Magnificat.str"},
    {77, "resurrection_min.str", "Resurrection.str"},
    {78, nullptr, "Recovery.str"},
    {83, nullptr, "Sanctuary.str"},
    {84, nullptr, "Impositio.str"},
    {85, "lexaeterna_min.str", "LexAeterna.str"},
    {86, nullptr, "Aspersio.str"},
    {87, nullptr, "LexDivina.str"},
    {88, "suffragium_min.str", "Suffragium.str"},
    {89, nullptr, "StormGust.str"},
    {90, nullptr, "Lord.str"},
    {91, nullptr, "Benedictio.str"},
    {92, nullptr, "Meteor%d.str"},
    {95, nullptr, "Quagmire.str"},
    {96, nullptr, "FirePillar.str"},
    {97, nullptr, "FirePillarBomb.str"},
    {101, nullptr, "RepairWeapon.str"},
    {102, nullptr, "CrashEarth.str"},
    {103, "WeaponPerfection_min.str", "WeaponPerfection.str"},
    {104, "maximize_min.str", "MaximizePower.str"},
    {106, nullptr, "BlastMine.str"},
    {107, nullptr, "Claymore.str"},
    {108, nullptr, "Freezing.str"},
    {109, nullptr, "Bubble%d.str"},
    {110, nullptr, "GasPush.str"},
    {111, nullptr, "Spring.str"},
    {112, "kyrie_min.str", "Kyrie.str"},
    {113, nullptr, "Magnus.str"},
    {124, nullptr, "VenomDust.str"},
    {126, nullptr, "PoisonReact_1st.str"},
    {127, nullptr, "PoisonReact.str"},
    {129, nullptr, "VenomSplasher.str"},
    {130, nullptr, "TwoHand.str"},
    {131, nullptr, "AutoCounter.str"},
    {133, nullptr, "Freeze.str"},
    {134, nullptr, "Freezed.str"},
    {135, nullptr, "IceCrash.str"},
    {136, nullptr, "slowp.str"},
    {139, nullptr, "SandMan.str"},
    {141, nullptr, "Pneuma%d.str"},
    {143, nullptr, "SonicBlow.str"},
    {144, nullptr, "Brandish2.str"},
    {145, nullptr, "ShockWave.str"},
    {146, nullptr, "ShockWaveHit.str"},
    {147, nullptr, "EarthHit.str"},
    {148, nullptr, "Pierce.str"},
    {149, nullptr, "Bowling.str"},
    {150, nullptr, "SpearStab.str"},
    {151, nullptr, "SpearBoomerang.str"},
    {152, nullptr, "HolyHit.str"},
    {153, nullptr, "Concentration.str"},
    {154, nullptr, "bs_RefineSuccess.str"},
    {155, nullptr, "bs_RefineFailed.str"},
    {156, nullptr, "JobChange.str"},
    {157, nullptr, "LevelUP.str"},
    {158, nullptr, "JobLvUP.str"},
    {167, nullptr, "TamingSuccess.str"},
    {168, nullptr, "TamingFailed.str"},
    {169, nullptr, "EnergyCoat.str"},
    {170, nullptr, "CartRevolution.str"},
    {181, nullptr, "MentalBreak.str"},
    {182, nullptr, "magical.str"},
    {183, nullptr, "sui_explosion.str"},
    {185, nullptr, "suicide.str"},
    {186, nullptr, "yunta_1.str"},
    {187, nullptr, "yunta_2.str"},
    {188, nullptr, "yunta_3.str"},
    {189, nullptr, "yunta_4.str"},
    {190, nullptr, "yunta_5.str"},
    {191, nullptr, "homing.str"},
    {192, nullptr, "poison.str"},
    {193, nullptr, "silence.str"},
    {194, nullptr, "stun.str"},
    {195, nullptr, "StoneCurse.str"},
    {197, nullptr, "sleep.str"},
    {199, nullptr, "Pong%d.str"},
    {204, nullptr, "\xBB\xA1\xB0\xA3\xC6\xF7\xBC\xC7.str"},
    {205, nullptr, "\xC1\xD6\xC8\xAB\xC6\xF7\xBC\xC7.str"},
    {206, nullptr, "\xB3\xEB\xB6\xF5\xC6\xF7\xBC\xC7.str"},
    {207, nullptr, "\xC7\xCF\xBE\xE1\xC6\xF7\xBC\xC7.str"},
    {208, nullptr, "\xC6\xC4\xB6\xF5\xC6\xF7\xBC\xC7.str"},
    {209, nullptr, "\xC3\xCA\xB7\xCF\xC6\xF7\xBC\xC7.str"},
    {210, nullptr, "fruit.str"},
    {211, nullptr, "fruit_.str"},
    {213, nullptr, "Deffender.str"},
    {214, nullptr, "Keeping.str"},
    {218, nullptr, "\xC1\xFD\xC1\xDF.str"},
    {219, nullptr, "\xB0\xA2\xBC\xBA.str"},
    {220, nullptr, "\xB9\xF6\xBC\xAD\xC5\xA9.str"},
    {234, nullptr, "spell.str"},
    {235, nullptr, "\xB5\xF0\xBD\xBA\xC6\xE7.str"},
    {244, nullptr, "\xB8\xC5\xC1\xF7\xB7\xCE\xB5\xE5.str"},
    {245, nullptr, "holy_cross.str"},
    {246, nullptr, "shield_charge.str"},
    {248, nullptr, "providence.str"},
    {250, nullptr, "TwoHand.str"},
    {251, nullptr, "devotion.str"},
    {255, nullptr, "enc_fire.str"},
    {256, nullptr, "enc_ice.str"},
    {257, nullptr, "enc_wind.str"},
    {258, nullptr, "enc_earth.str"},
    {268, nullptr, "steal_coin.str"},
    {269, nullptr, "strip_weapon.str"},
    {270, nullptr, "strip_shield.str"},
    {271, nullptr, "strip_armor.str"},
    {272, nullptr, "strip_helm.str"},
    {273, nullptr, "\xBF\xAC\xC8\xAF.str"},
    {305, nullptr, "p_success.str"},
    {306, nullptr, "p_failed.str"},
    {311, nullptr, "loud.str"},
    {315, nullptr, "SafetyWall.str"},
    {337, nullptr, "JobLvUP.str"},
    {369, nullptr, "TwoHand.str"},
    {371, nullptr, "angel.str"},
    {372, nullptr, "devil.str"},
    {390, nullptr, "melt.str"},
    {391, nullptr, "cart.str"},
    {392, nullptr, "sword.str"},
    {406, nullptr, "\xBC\xD2\xBF\xEF\xB9\xF8.str"},
    {407, nullptr, "\xBB\xE7\xB6\xF7\xC8\xBF\xB0\xFA.str"},
    {440, nullptr, "asum.str"},
    {491, nullptr, "\xC2\xFD\xBD\xD2\xB6\xB1.str"},
    {492, nullptr, "ramadan.str"},
    {507, nullptr, "mapae.str"},
    {508, nullptr, "itempokjuk.str"},
    {565, nullptr, "moonlight_1.str"},
    {566, nullptr, "moonlight_2.str"},
    {567, nullptr, "moonlight_3.str"},
    {568, nullptr, "h_levelup.str"},
    {569, nullptr, "defense.str"},
    {593, nullptr, "food_str.str"},
    {594, nullptr, "food_int.str"},
    {595, nullptr, "food_vit.str"},
    {596, nullptr, "food_agi.str"},
    {597, nullptr, "food_dex.str"},
    {598, nullptr, "food_luk.str"},
    {603, nullptr, "FireHit%d.str"},
    {608, nullptr, "cook_suc.str"},
    {609, nullptr, "cook_fail.str"},
    {612, nullptr, "itempokjuk.str"},
    {635, nullptr, "fire dragon.str"},
    {636, nullptr, "icy.str"},
    {646, nullptr, "\xC6\xAE\xB7\xA2\xC5\xB7.str"},
    {649, nullptr, "\xBA\xD2\xBD\xBA\xBE\xC6\xC0\xCC.str"},
    {668, nullptr, "dfear.str"},
    {669, nullptr, "wideb.str"},
    {670, nullptr, "dfear.str"},
    {677, nullptr, "cwound.str"},
    {699, nullptr, "flower_leaf.str"},
    {704, nullptr, "mobile_ef02.str"},
    {705, nullptr, "mobile_ef01.str"},
    {706, nullptr, "mobile_ef03.str"},
    {708, nullptr, "storm_min.str"},
    {709, nullptr, "pokjuk_jap.str"},
    {717, "jong_mini.str", "Angelus.str"},
    {721, nullptr, "ado.str"},
    {722, nullptr, "\xC0\xCC\xB1\xD7\xB4\xCF\xBC\xC7\xBA\xEA\xB7\xB9\xC0\xCC\xC5\xA9.str"},
    {727, nullptr, "crimson_r.str"},
    {728, nullptr, "hell_in.str"},
    {731, nullptr, "dragon_h.str"},
    {734, nullptr, "chainlight.str"},
    {745, nullptr, "aimed.str"},
    {746, nullptr, "arrowstorm.str"},
    {747, nullptr, "laulamus.str"},
    {748, nullptr, "lauagnus.str"},
    {749, nullptr, "mil_shield.str"},
    {750, nullptr, "Concentration.str"},
    {756, nullptr, "\xB9\xF6\xBC\xAD\xC5\xA9.str"},
    {795, nullptr, "powerswing.str"},
    {813, nullptr, "enervation.str"},
    {814, nullptr, "groomy.str"},
    {815, nullptr, "ignorance.str"},
    {816, nullptr, "laziness.str"},
    {817, nullptr, "unlucky.str"},
    {818, nullptr, "weakness.str"},
    {920, nullptr, "Firewall_per.str"},
    {926, nullptr, "hunter_shockwave_blue.str"},
    {959, nullptr, "poison_mist.str"},
    {960, nullptr, "eraser_cutter.str"},
    {964, nullptr, "lava_slide.str"},
    {965, nullptr, "sonic_claw.str"},
    {966, nullptr, "tinder.str"},
    {967, nullptr, "mid_frenzy.str"},
    {975, nullptr, "vash00.str"},
    {987, nullptr, "rwc2011.str"},
    {988, nullptr, "rwc2011_2.str"},
    {1006, nullptr, "100.str"},
    {1015, nullptr, "rune_success.str"},
    {1016, nullptr, "rune_fail.str"},
    {1017, nullptr, "changematerial_su.str"},
    {1018, nullptr, "changematerial_fa.str"},
    {1019, nullptr, "Guardian.str"},
    {1020, nullptr, "bubble%d_1.str"},
    {1021, nullptr, "dust.str"},
    {1029, nullptr, "dancingblade.str"},
    {1031, nullptr, "INVINCIBLEOFF2.str"},
    {1033, nullptr, "devil.str"},
    {1040, nullptr, "gc_darkcrow.str"},
    {1042, nullptr, "all_full_throttle.str"},
    {1043, nullptr, "sr_flashcombo.str"},
    {1044, nullptr, "rk_luxanima.str"},
    {1046, nullptr, "so_elemental_shield.str"},
    {1047, nullptr, "AB_OFFERTORIUM.str"},
    {1048, nullptr, "WL_TELEKINESIS_INTENSE.str"},
    {1049, nullptr, "GN_ILLUSIONDOPING.str"},
    {1050, nullptr, "NC_MAGMA_ERUPTION.str"},
    {1055, nullptr, "chill.str"},
    {1057, nullptr, "AB_OFFERTORIUM_ring.str"},
};

// The ids that run and advance in passes without a due logic step.
constexpr int kAlwaysProcessed[] = {
    25,  37,  49,  51,  52,  53,  147, 152, 200, 201, 202, 203, 228, 254, 312, 313, 320, 325, 328, 362,  397,
    398, 418, 436, 437, 438, 441, 454, 467, 468, 469, 470, 471, 472, 473, 488, 489, 490, 503, 504, 506,  523,
    524, 525, 526, 527, 528, 529, 530, 531, 532, 533, 534, 535, 536, 590, 603, 629, 678, 679, 680, 755,  757,
    788, 789, 790, 826, 833, 837, 850, 861, 865, 867, 871, 873, 875, 877, 881, 911, 920, 932, 940, 1122,
};

// How many different files a "%d" name picks among.
int RandomChoices(const char* name) {
  const std::string n = name;
  if (n == "Firewall%d.str") return 2;
  if (n == "Bubble%d.str" || n == "bubble%d_1.str") return 4;
  return 3;
}

const StrRow* FindStrRow(int effectId) {
  const auto it = std::lower_bound(std::begin(kStrRows), std::end(kStrRows), effectId,
                                   [](const StrRow& r, int id) { return r.id < id; });
  return it != std::end(kStrRows) && it->id == effectId ? it : nullptr;
}

// The live effects, for ForgetAllOwners.
std::unordered_set<CTolvEffect*>& LiveEffects() {
  static std::unordered_set<CTolvEffect*> live;
  return live;
}

}  // namespace

CTolvEffect::CTolvEffect() { LiveEffects().insert(this); }

void CTolvEffect::ForgetAllOwners() {
  for (CTolvEffect* effect : LiveEffects()) effect->m_owner = nullptr;
}

CTolvEffect::~CTolvEffect() {
  LiveEffects().erase(this);
  // The primitives stay in the world and end at their next step.
  const std::list<CEffectPrim*> prims = std::move(m_primList);
  m_primList.clear();
  for (CEffectPrim* prim : prims) prim->SendMsg(this, kMsgOwnerGone, 0, 0, 0, 0);
  for (CEffectPrim* prim : m_orphans) delete prim;
  m_orphans.clear();
  if (m_owner) {
    CAbleToMakeEffect* owner = m_owner;
    m_owner = nullptr;
    owner->SendMsg(this, kMsgEffectEnded, 0, 0, 0, 0);
  }
  if (m_strRes) m_strRes->Unlock();
  m_strRes = nullptr;
}

int CTolvEffect::TableLifetime(int effectId) {
  if (effectId < 0 || effectId >= kLifetimeIds) return 0;
  for (const LifetimeRow& row : kLifetimeRows)
    if (row.id == effectId) return row.frames;
  if (effectId >= kOwnIndexFirst && effectId <= kOwnIndexLast) return effectId;
  return kDefaultLifetime;
}

bool CTolvEffect::IsAlwaysProcessed(int effectId) {
  return std::binary_search(std::begin(kAlwaysProcessed), std::end(kAlwaysProcessed), effectId);
}

bool CTolvEffect::LighterEffects() { return SessionOptions().GetMinEffectWord() != 0; }

void CTolvEffect::Init(CAbleToMakeEffect* owner, int effectId, float ox, float oy, float oz) {
  m_owner = owner;
  m_effectId = effectId;
  if (owner) {
    m_pos = owner->m_pos;
    m_yaw = owner->m_angle;
  }
  m_lifetime = TableLifetime(effectId);
  m_target = C3dVector(ox, oy, oz);
  if (effectId == 1021) m_extraPlays = 10;
  if (effectId == 1040 || effectId == 1048 || effectId == 1050 || effectId == 1055 || effectId == 1057)
    m_extraPlays = 9999;

  const StrRow* row = FindStrRow(effectId);
  if (!row) return;
  const char* pattern = row->lighter && LighterEffects() ? row->lighter : row->name;
  char name[64];
  if (std::string(pattern).find("%d") != std::string::npos) {
    const int pick = plat::Rand() % RandomChoices(pattern) + 1;
    const std::string p = pattern;
    const size_t at = p.find("%d");
    std::snprintf(name, sizeof name, "%s%d%s", p.substr(0, at).c_str(), pick, p.substr(at + 2).c_str());
  } else {
    std::snprintf(name, sizeof name, "%s", pattern);
  }
  // Effects are launched by the hundred (a rain unit's grid every period): a
  // file found nowhere is not searched for on disk again at each launch.
  m_strRes = GetRememberedResAs<CEZeffectRes>(name);
  if (!m_strRes) return;
  m_strRes->Lock();
  m_keys.Restart(m_strRes);
}

CEffectPrim* CTolvEffect::LaunchPrim(int primId, float p1, float p2, float p3) {
  auto* prim = new CEffectPrim;
  prim->Init(this, primId, p1, p2, p3);
  m_primList.push_back(prim);
  if (CWorld* world = EffectWorld())
    world->AddGameObject(prim);
  else
    m_orphans.push_back(prim);
  return prim;
}

bool CTolvEffect::OnProcess() {
  if (!m_owner) return false;
  if (g_dueStepCount == 0 && !IsAlwaysProcessed(m_effectId)) return true;
  if (g_dueStepCount > 0 && m_owner->m_rendered == 1) {
    m_owner->m_fxBits = 0;
    m_owner->m_rendered = 0;
  }
  bool alive;
  if (m_effectId >= 300 && m_effectId <= 373)
    alive = ProcessRange300();
  else if (m_effectId >= 491)
    alive = ProcessHighIds();
  else
    alive = RunLowIdStep(*this);
  if (!alive) return false;
  ++m_frame;
  return m_frame < m_lifetime;
}

bool CTolvEffect::ProcessRange300() { return RunRange300Step(*this); }

bool CTolvEffect::ProcessHighIds() { return RunHighIdStep(*this); }

void CTolvEffect::ResetStrPlay() {
  m_frame = 0;
  m_keys.Restart(m_strRes);
}

bool CTolvEffect::StepStrAnimation(float dx, float dy, float dz) {
  if (!m_strRes) return false;
  if (m_keys.IsFinished()) {
    if (++m_playCount > m_extraPlays) return false;
    ResetStrPlay();
  }
  D3DTLVERTEX projected;
  ProjectToTLVertex(projected, EffectViewMatrix(), m_owner ? m_owner->m_pos : m_pos);
  m_anchor = C3dVector(projected.sx + dx, projected.sy + dy, projected.sz + dz);
  m_customOffset = (dx == 0.0f && dy == -80.0f && dz == 0.0f) ? 0 : 1;
  m_keys.m_frame = m_frame;
  m_keys.Step();
  return true;
}

void CTolvEffect::Render(const C3dMatrix& view) {
  if ((!EffectsShown() && m_forceRender == 0) || !m_strRes || !m_owner || !g_renderer) return;
  float px = 0, py = 0, rhw = 0;
  g_renderer->ProjectPoint(m_owner->m_pos, view, &px, &py, &rhw);
  m_keys.Draw(m_anchor, py, rhw, g_renderer->GetSpriteScale(rhw), CSessionIds::IsScreenEffectMode2(), {},
              ParticleSubmit{}, static_cast<uint32_t>(kBlendAdditive));
}

int CTolvEffect::SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t) {
  switch (msg) {
    case kMsgTarget:
      if (const auto* v = reinterpret_cast<const float*>(p1)) m_target = C3dVector(v[0], v[1], v[2]);
      if (const auto* v = reinterpret_cast<const float*>(p2)) m_target2 = C3dVector(v[0], v[1], v[2]);
      break;
    case kMsgOwnerGone:
      m_owner = nullptr;
      break;
    case kMsgPrimGone:
      if (p1 != 0) {
        const std::list<CEffectPrim*> prims = std::move(m_primList);
        m_primList.clear();
        for (CEffectPrim* prim : prims) prim->SendMsg(this, kMsgOwnerGone, 0, 0, 0, 0);
      } else {
        m_primList.remove_if([&](CEffectPrim* prim) { return static_cast<CGameObject*>(prim) == sender; });
        m_orphans.remove_if([&](CEffectPrim* prim) { return static_cast<CGameObject*>(prim) == sender; });
        if (m_lastPrim && static_cast<CGameObject*>(m_lastPrim) == sender) m_lastPrim = nullptr;
      }
      break;
    case kMsgLevel:
      if (p1 == 65535) {
        switch (p2) {
          case 128:
            m_pos = C3dVector(250, 150, 150);
            break;
          case 130:
          case 250:
            m_pos = C3dVector(200, 200, 0);
            break;
          case 169:
            m_pos = C3dVector(180, 180, 250);
            break;
          case 243:
            m_pos = C3dVector(250, 250, 250);
            m_lifetime = static_cast<int>(p3);
            break;
          case 792:
          case 824:
          case 925:
            m_pos = C3dVector(250, 250, 250);
            break;
          case 1058:
            if (const auto* v = reinterpret_cast<const float*>(p3)) m_target = C3dVector(v[0], v[1], v[2]);
            m_lifetime = 20;
            break;
          default:
            break;
        }
      } else if (p1 == 65534) {
        if (p2 == 128) m_pos = C3dVector(-1, -1, -1);
        if (p2 == 130) m_pos = C3dVector(-2, -2, -2);
      } else {
        m_level = static_cast<int>(std::min<intptr_t>(p1, kMaxLevel));
      }
      break;
    case kMsgAux:
      if (const auto* v = reinterpret_cast<const int32_t*>(p1)) std::copy(v, v + 4, m_aux);
      break;
    case kMsgLifetime:
      m_lifetime = static_cast<int>(p1);
      break;
    case kMsgColour:
      m_msgArgs[0] = static_cast<int>(p1);
      m_msgArgs[1] = static_cast<int>(p2);
      m_msgArgs[2] = static_cast<int>(p3);
      break;
    case kMsgPrimMode:
      if (p1 >= 735 && p1 <= 738 && m_lastPrim) m_lastPrim->m_mode = static_cast<int>(p2);
      break;
    default:
      break;
  }
  return 0;
}

void CTolvEffect::PlaySound(const char* name, float h) {
  // Outside a map (no world or no player's actor) there is nothing to place
  // the sound by: it plays at the listener.
  const CWorld* world = EffectWorld();
  if (!world || !world->m_player) {
    PlaySoundAtListener(name, h);
    return;
  }
  const C3dVector player = world->m_player->GetPos();
  PlayEffectWave(name, m_pos.x - player.x, h, m_pos.z - player.z);
}

void CTolvEffect::PlaySoundAtListener(const char* name, float h) { PlayEffectWave(name, 0.0f, h, 0.0f); }

void CTolvEffect::FollowOwner() {
  if (m_owner) m_pos = m_owner->m_pos;
}

CRenderObject* CTolvEffect::OwnerObject() const { return m_owner; }

C3dVector CTolvEffect::GetEffectPos() const { return m_pos; }

PrimColorOverride CTolvEffect::GetColorOverride() const {
  PrimColorOverride o;
  o.red = m_msgArgs[0];
  o.green = m_msgArgs[1];
  o.blue = m_msgArgs[2];
  return o;
}

const CRenderObject* CTolvEffect::GetEffectOwner() const { return m_owner; }
