#include "effect/ez2str_effect.h"

#include <algorithm>
#include <iterator>

#include "app/lua_bridge.h"
#include "effect/effect_env.h"
#include "effect/effect_memory_mgr.h"
#include "effect/ez2str_particle.h"
#include "platform/rand.h"
#include "session/session_ids.h"
#include "world/game_actor.h"

namespace {

constexpr int kFlagsPlain = 1;
constexpr int kFlagsAdditive = 5;
constexpr int kFlagsBeforeCharacters = 13;
// Unplaced animations are anchored this far above the projected position.
constexpr float kUnplacedLift = -80.0f;

constexpr int kCueWave = 0;
constexpr int kCueShake = 1;

struct StrFile {
  int id;
  const char* name;
};

// Korean names are in code page 949, as the data folder has them; a digit
// right after an escape is escaped too (\x33 for 3), as an escape runs on
// over hex digits.
constexpr StrFile kStrFiles[] = {
    {13, "SafetyWall.str"},
    {89, "StormGust.str"},
    {204, "\xBB\xA1\xB0\xA3\xC6\xF7\xBC\xC7.str"},  // red potion
    {205, "\xC1\xD6\xC8\xAB\xC6\xF7\xBC\xC7.str"},  // orange potion
    {206, "\xB3\xEB\xB6\xF5\xC6\xF7\xBC\xC7.str"},  // yellow potion
    {207, "\xC7\xCF\xBE\xE1\xC6\xF7\xBC\xC7.str"},  // white potion
    {208, "\xC6\xC4\xB6\xF5\xC6\xF7\xBC\xC7.str"},  // blue potion
    {209, "\xC3\xCA\xB7\xCF\xC6\xF7\xBC\xC7.str"},  // green potion
    {210, "fruit.str"},
    {211, "fruit_.str"},
    {992, "\xBC\xFA\xBD\xC4\xC0\xFC\xB0\xB3\x33.str"},
    {993, "\xBC\xFA\xBD\xC4\xC0\xFC\xB0\xB3\x34.str"},
    {994, "\xBC\xFA\xBD\xC4\xC0\xFC\xB0\xB3\x32.str"},
    {995, "\xBC\xFA\xBD\xC4\xC0\xFC\xB0\xB3\x35.str"},
    {996, "jyumonjikiri.str"},
    {997, "setsudan.str"},
    {998, "red_cross.str"},
    {999, "ez_cure.str"},
    {1001, "\xC7\xE3\xB9\xAB\xC0\xC7\xB1\xD7\xB8\xB2\xC0\xDA.str"},
    {1008, "\xBC\xFA\xBD\xC4\xC7\xD8\xB9\xE6.str"},
    {1009, "\xBA\xD2\xB1\xE6\xC7\xD1\xBA\xD3\xC0\xBA\xB4\xDE\xBA\xFB.str"},
    {1010, "\xC3\xCA\xBD\xC2\xB4\xDE\x32.str"},
    {1011, "\xC8\xE5\xB8\xB0\xB4\xDE\xBA\xFB\xC8\xAF\xBB\xF3\x32.str"},
    {1012, "cloudh.str"},
    {1034, "moonstar.str"},
    {1035, "strangelights.str"},
    {1036, "superstar.str"},
    {1061, "RL_C_MAKER\\deffender.str"},
    {1062, "RL_HAMER_GOD\\hogg2.str"},
    {1063, "RL_MESS_SPIRAL\\S5.str"},
    {1064, "RL_FIRE_RAIN\\fire_rain.str"},
    {1066, "RL_BANISHING_BUSTER\\vanishing1.str"},
    {1067, "RL_SLUGSHOT\\slug.str"},
    {1068, "RL_d_tail\\dtdt.str"},
    {1074, "RL_EXPLOSION\\boom.str"},
    {1075, "RL_C_MAKER\\cm.str"},
    {1076, "RL_QUICK_DRAW\\qd2.str"},
    {1077, "RL_P_ALTER\\platinum.str"},
    {1078, "RL_STORM\\S_STORM.str"},
    {1079, "EFST_DECORATION_OF_MUSIC\\note_1.str"},
    {1083, "efst_flowersmoke\\flowersmoke.str"},
    {1084, "efst_fstone\\fstone.str"},
    {1085, "efst_qscaraba\\qscaraba.str"},
    {1086, "efst_ljosalfar\\ljosalfar.str"},
    {1087, "efst_happiness_star\\moonstar2.str"},
    {1089, "efst_maple_falls\\maple_falls.str"},
    {1090, "Arrows_Effect_finish\\pol.str"},
    {1091, "efst_magical_feather\\magical_feather.str"},
    {1092, "efst_mermaid_loging\\bubblebubble.str"},
    {1094, "ach_complete\\ppring3.str"},
    {1095, "efst_time_accessory\\time_accessory.str"},
    {1098, "su_freshshrimp\\su_freshshrimp.str"},
    {1101, "su_sv_stemspear\\su_sv_stemspear.str"},
    {1102, "su_tunabelly\\su_tunabelly.str"},
    {1103, "su_scratch\\su_scratch.str"},
    {1105, "su_bite\\su_bite.str"},
    {1107, "su_scaroftarou\\su_scaroftarou.str"},
    {1108, "su_arclousedash\\su_arclousedash.str"},
    {1109, "su_pickypeck\\su_pickypeck.str"},
    {1116, "su_bunchofshrimp\\su_bunchofshrimp.str"},
    {1119, "bite_scar\\bite_scar.str"},
    {1121, "wide_critical_wound\\wide_critical_wound.str"},
    {1123, "su_grooming\\su_grooming.str"},
    {1124, "su_chattering\\su_chattering.str"},
    {1125, "su_nyanggrass\\su_nyanggrass.str"},
    {1126, "su_hiss\\su_hiss.str"},
    {1127, "su_powerofflock\\su_powerofflock.str"},
    {1129, "su_svg_spirit\\su_svg_spirit.str"},
    {1133, "RL_fire_dance\\firedance.str"},
    {1134, "RL_richs_coin_A\\reachs.str"},
    {1136, "RL_anti_material\\anti.str"},
    {1137, "RL_e_chain\\eternal.str"},
    {1138, "RL_heat_barrel\\htb.str"},
    {1139, "RL_h_mine\\mine.str"},
    {1141, "we_oneforever\\we_oneforever.str"},
    {1142, "we_cheerup\\we_cheerup.str"},
    {1161, "Quagmire\\Quagmire.str"},
    {1162, "lord_of_vermillion\\lord_of_vermillion.str"},
};

struct WaveCue {
  int id;
  const char* wave;
};

// Waves played at frame 0.
constexpr WaveCue kStartWaves[] = {
    {204, "_heal_effect.wav"},
    {205, "_heal_effect.wav"},
    {206, "_heal_effect.wav"},
    {207, "_heal_effect.wav"},
    {210, "_heal_effect.wav"},
    {208, "effect\\\xC8\xED\xB1\xE2.wav"},  // inhaling
    {209, "effect\\\xC8\xED\xB1\xE2.wav"},
    {211, "effect\\\xC8\xED\xB1\xE2.wav"},
    {1062, "effect\\RL_HAMMER_OF_GOD.wav"},
    {1101, "effect\\su_stemspear.wav"},
    {1102, "effect\\su_tunabelly.wav"},
    {1103, "effect\\su_scratch.wav"},
    {1107, "effect\\su_scaroftarou.wav"},
    {1109, "effect\\su_pickypeck.wav"},
    {1116, "effect\\su_brunchofshrimp.wav"},
    {1123, "effect\\su_grooming.wav"},
    {1124, "effect\\su_chattering.wav"},
    {1126, "effect\\su_hiss.wav"},
    {1127, "effect\\su_powerofflock.wav"},
    {1129, "effect\\su_svg_spirit.wav"},
};

constexpr int kFixedHatIds[] = {1012, 1034, 1035, 1036, 1075, 1079, 1083, 1084,
                                1085, 1086, 1087, 1089, 1091, 1092, 1095};
constexpr int kAttachedIds[] = {1061, 1068, 1090, 1094, 1098, 1102, 1103, 1105, 1107, 1108, 1109, 1116,
                                1119, 1123, 1124, 1127, 1133, 1134, 1136, 1138, 1139, 1141, 1142};
// Besides the hats, these loop; and these live as long as their owner.
constexpr int kLoopingIds[] = {998, 1090, 1119, 1136, 1139};
constexpr int kOwnerBoundIds[] = {141, 998, 1119, 1136, 1139};

struct HeightAdjust {
  int id;
  int add;
};
constexpr HeightAdjust kHeightAdjust[] = {
    {1035, 5},  {1119, 5},  {1061, -6}, {1133, -6}, {1142, -6}, {1068, -8}, {1083, -8}, {1090, -8},
    {1098, -8}, {1102, -8}, {1103, -8}, {1105, -8}, {1107, -8}, {1108, -8}, {1109, -8}, {1116, -8},
    {1123, -8}, {1134, -8}, {1136, -8}, {1138, -8}, {1139, -8}, {1084, -7}, {1085, -5}, {1089, -5},
    {1091, -5}, {1095, -5}, {1124, 8},  {1127, 8},  {1141, -4},
};

template <size_t N>
bool Listed(const int (&ids)[N], int id) {
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// 1 + rand() mod 3 in the name's place of the number.
std::string OneOfThree(const char* head) { return head + std::to_string(1 + plat::Rand() % 3) + ".str"; }

// The head's height above an actor's feet for the placed animations.
float HeadHeight(const CGameActor* actor, bool ignoreRiding) {
  if (!actor) return 0;
  const bool small = CSessionIds::IsSmallBodyJob(actor->GetDisplayJob());
  const int base = small ? 16 : 18;
  if (ignoreRiding) return static_cast<float>(base);
  // The body style is 1 while a mount is shown.
  if (actor->m_bodyStyle != 0) return static_cast<float>(small ? 21 : 23);
  return static_cast<float>(base + actor->GetMountKind());
}

}  // namespace

CEZ2STREffect::CEZ2STREffect() : CEffect(-1) {}

CEZ2STREffect::~CEZ2STREffect() = default;

bool CEZ2STREffect::IsHatId(int effectId) { return effectId > 1194 || Listed(kFixedHatIds, effectId); }

bool CEZ2STREffect::IsAttachedId(int effectId) { return Listed(kAttachedIds, effectId); }

bool CEZ2STREffect::IsLoopingId(int effectId) { return IsHatId(effectId) || Listed(kLoopingIds, effectId); }

std::string CEZ2STREffect::StrNameForId(int effectId) {
  if (effectId == 141) return OneOfThree("Pneuma");
  if (effectId == 1163) return OneOfThree("MeteorStorm\\meteor");
  if (effectId > 1194) {
    const char* name = nullptr;
    if (!CallLuaFunction(EffectLua(), "GetHatEfResName", "d>s", effectId - kHatIdBase, &name) || !name) return {};
    return name;
  }
  for (const StrFile& file : kStrFiles)
    if (file.id == effectId) return file.name;
  return {};
}

void CEZ2STREffect::LoadStrForId(CEZ2STRParticle* particle, int effectId) {
  const std::string name = StrNameForId(effectId);
  // A missing file was reported by the loader: the particle then draws
  // nothing and its lifetime stays 0, so the effect keeps its sounds and lasts
  // until it is stopped or the map's effects are cleared.
  if (!name.empty()) particle->Load(name);
}

void CEZ2STREffect::Init() {
  m_strParticle = AcquireEZ2STRParticle(m_pos.x, m_pos.y, m_pos.z, kFlagsPlain);
  if (!m_strParticle) return;
  if (IsLoopingId(m_effectId)) {
    m_bLooping = true;
    m_strParticle->m_loop = true;
  }
  CParticle::MakeUnitCorners(m_strParticle->m_corners);
  LoadStrForId(m_strParticle, m_effectId);
  m_strParticle->m_renderFlags = kFlagsAdditive;
}

void CEZ2STREffect::InitSoundCues() {
  for (const WaveCue& cue : kStartWaves)
    if (cue.id == m_effectId) AddSoundCue(kCueWave, cue.wave, 0, 0);
  if (m_effectId == 1161) {
    if (plat::Rand() % 12 == 0) AddSoundCue(kCueWave, "effect\\wizard_quagmire.wav", 0, -100.0f);
  } else if (m_effectId == 1162) {
    AddSoundCue(kCueWave, "effect\\wizard_meteo.wav", 0, 0);
    for (int frame : {0, 10}) AddSoundCue(kCueWave, "effect\\hunter_blastmine.wav", frame, 0);
    for (int frame : {20, 50, 80, 100, 130, 140, 180, 200}) AddSoundCue(kCueWave, "effect\\wizard_meteo.wav", frame, 0);
    for (int frame : {50, 100, 150, 200, 250}) AddSoundCue(kCueShake, nullptr, frame, 0);
  } else if (m_effectId == 1163) {
    AddSoundCue(kCueWave, "effect\\wizard_meteor.wav", 0, 0);
    AddSoundCue(kCueShake, nullptr, 40, 0);
  } else if (m_effectId > 1194) {
    bool before = false;
    if (CallLuaFunction(EffectLua(), "IsRenderBeforeCharacter", "d>b", m_effectId - kHatIdBase, &before) && before &&
        m_strParticle)
      m_strParticle->m_renderFlags = kFlagsBeforeCharacters;
  }
}

void CEZ2STREffect::Update() {
  if (!m_strParticle) return;
  m_strParticle->m_pos = m_pos;
  const bool placed = PlaceOnActor(m_strParticle);
  m_strParticle->Advance(0, placed ? 0 : kUnplacedLift, 0);
  ++m_strParticle->m_age;
}

void CEZ2STREffect::Render() {
  if (!m_strParticle) return;
  if (IsHatId(m_effectId)) {
    // A hat is hidden with its wearer, but keeps animating.
    const CGameActor* owner = FindOwner(m_ownerId);
    if (owner && (CSessionIds::IsBodyStateBit2(owner->m_bodyState) || !owner->m_isVisible || !owner->m_isBodyVisible))
      return;
  }
  m_strParticle->Render(EffectViewMatrix());
}

void CEZ2STREffect::ReleaseParticles() {
  ReleaseParticle(m_strParticle);
  m_strParticle = nullptr;
}

bool CEZ2STREffect::IsAlive() {
  if (IsHatId(m_effectId) || Listed(kOwnerBoundIds, m_effectId)) return HasOwner();
  // Without its particle there is nothing to play.
  if (!m_strParticle) return false;
  const float lifetime = m_strParticle->m_lifetime;
  return lifetime == 0 || lifetime * 60.0f > static_cast<float>(m_strParticle->m_age);
}

void CEZ2STREffect::SetParam(const ParticleSubmit& submit) {
  if (m_strParticle) m_strParticle->m_submit = submit;
}

void CEZ2STREffect::FetchHatData() {
  if (m_hatDataFetched) return;
  m_hatDataFetched = true;
  // The hat table is fixed data: asked once per effect rather than per tick.
  CLuaBridge* lua = EffectLua();
  const int index = m_effectId - kHatIdBase;
  if (!CallLuaFunction(lua, "IsIgnoredRidingState", "d>b", index, &m_ignoreRiding)) m_ignoreRiding = false;
  if (m_effectId < kHatIdBase) return;
  if (!CallLuaFunction(lua, "GetHatEfPosX", "d>d", index, &m_hatPosX)) m_hatPosX = 0;
  if (!CallLuaFunction(lua, "GetHatEfPos", "d>d", index, &m_hatPos)) m_hatPos = 0;
}

float CEZ2STREffect::HatXOffset(int effectId, const std::string& name) {
  float x = effectId == 1035 || effectId == 1036 ? 5.0f : effectId == 1086 ? 8.0f : 0.0f;
  if (name.find("strangelights") != std::string::npos || name.find("superstar") != std::string::npos)
    x = 5.0f;
  else if (name.find("ljosalfar") != std::string::npos)
    x = 8.0f;
  if (effectId >= kHatIdBase) x += static_cast<float>(m_hatPosX);
  return x;
}

float CEZ2STREffect::HatYOffset(int effectId, const CGameActor& actor) {
  float h = HeadHeight(&actor, m_ignoreRiding);
  for (const HeightAdjust& a : kHeightAdjust)
    if (a.id == effectId) h += static_cast<float>(a.add);
  if (effectId < kHatIdBase) return h - 7.0f;
  return h + static_cast<float>(m_hatPos) - 7.0f;
}

bool CEZ2STREffect::PlaceOnActor(CEZ2STRParticle* particle) {
  if (!IsHatId(m_effectId) && !IsAttachedId(m_effectId)) return false;
  const CGameActor* actor = FindOwner(m_ownerId);
  if (!actor) return false;
  FetchHatData();
  const float dx = HatXOffset(m_effectId, particle->m_strName);
  const float dy = HatYOffset(m_effectId, *actor);
  if (dx < 0 && dy < 0) return false;
  // Moved in view space: right by dx and up by dy on the screen.
  const C3dMatrix view = EffectViewMatrix();
  C3dVector p = view.TransformPoint(particle->m_pos);
  p.x += dx;
  p.y -= dy;
  C3dMatrix inverse;
  inverse.SetInverse(view);
  particle->m_pos = inverse.TransformPoint(p);
  return true;
}
