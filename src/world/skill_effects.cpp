#include "world/skill_effects.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "3dlib/world.h"
#include "app/lua_bridge.h"
#include "resource/gat_res.h"
#include "session/session_scripts.h"
#include "sound/sound_mgr.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/world_spawn.h"

namespace {

// A ground effect that is not pooled outlives its own frame count by this.
constexpr int kGroundExtraFrames = 10;
// The game mode's arrow to a point starts after this many frames.
constexpr float kArrowDelayFrames = 18.0f;

// The built-in hit rules: a skill id and its steps, done in order and
// separated by ';':
//   C n, T n, P n   object effect n on the caster, the target, the player;
//                   a following "(...)" holds what the new effect is told:
//                   "aim T" / "aim C" the target's / caster's position,
//                   "aim id" the vector (0, target id, 0), "x hits" the hit
//                   count, "x 1" / "x 3" a fixed count;
//   wave "name"     a sound at full volume;
//   shake           the game mode's camera shake;
//   to-target n     effect n from the caster aimed at the target;
//   at-T n (f), at-C n (f)   effect n at the target's / caster's position
//                   for f frames.
// Skills whose rule depends on more than the steps are handled in code.
struct HitRule {
  int skillId;
  const char* steps;
};
constexpr HitRule kHitRules[] = {
    {14, "T 26 (x hits)"},
    {15, "C 27 (aim T)"},
    {17, "C 24 (aim T)"},
    {19, "T 31 (x hits)"},
    {20, "T 29 (x hits)"},
    {21, "T 30"},
    {28, "T 320"},
    {56, "C 148 (x hits, aim C)"},
    {57, "T 70 (aim T)"},
    {58, "C 150 (aim T)"},
    {59, "C 80 (aim T); C 151 (aim C)"},
    {62, "C 149 (aim C)"},
    {77, "C 82 (aim T)"},
    {84, "C 93 (aim T)"},
    {86, "C 117 (aim T)"},
    {90, "T 79 (aim T)"},
    {136, "C 121 (aim T); C 143 (aim C)"},
    {137, "C 123 (aim T)"},
    {149, "T 310"},
    {152, "to-target 308"},
    {153, "C 170"},
    {160, "C 80 (aim T)"},
    {212, "C 275 (aim T)"},
    {219, "P 227 (aim C)"},
    {230, "to-target 298"},
    {250, "T 246"},
    {251, "C 249 (aim T)"},
    {253, "T 245"},
    {254, "C 226"},
    {263, "C 329 (aim T)"},
    {266, "C 264 (aim T); C 267 (aim T)"},
    {267, "C 265 (aim T, x hits)"},
    {271, "shake; wave \"effect\\mon_\xBE\xC6\xBC\xF6\xB6\xF3 \xC6\xD0\xC8\xB2\xB1\xC7.wav\"; T 266"},
    {337, "C 494 (aim T)"},
    {338, "T 245"},
    {339, "C 450"},
    {341, "C 93 (aim T)"},
    {344, "T 271"},
    {345, "T 272"},
    {346, "T 270"},
    {365, "T 380"},
    {367, "T 365"},
    {368, "C 366"},
    {379, "C 361 (aim T)"},
    {381, "T 387"},
    {382, "C 388 (aim T)"},
    {394, "C 393 (aim T)"},
    {397, "T 339"},
    {398, "C 399"},
    {399, "C 400"},
    {400, "T 401"},
    {415, "T 413; T 431"},
    {417, "T 466; T 429"},
    {419, "T 415; T 430 (aim C)"},
    {421, "C 457; C 439 (aim T); T 458"},
    {467, "C 547 (aim T); T 550"},
    {468, "C 555 (aim T); T 429"},
    {469, "T 425; C 553 (aim id); T 431; T 554"},
    {480, "T 520"},
    {485, "T 518"},
    {490, "at-T 537 (100)"},
    {501, "T 548"},
    {502, "T 648"},
    {503, "T 649"},
    {507, "T 644"},
    {512, "T 647"},
    {514, "C 623 (aim T)"},
    {515, "T 643"},
    {518, "T 628"},
    {519, "C 584 (aim T)"},
    {520, "C 645 (aim T)"},
    {523, "to-target 613"},
    {524, "to-target 614"},
    {525, "to-target 615"},
    {526, "to-target 616"},
    {528, "T 632"},
    {530, "T 630"},
    {534, "T 618"},
    {537, "T 619 (aim T)"},
    {540, "C 621 (aim id, x hits)"},
    {542, "C 624 (aim T)"},
    {544, "T 633"},
    {653, "C 666"},
    {654, "wave \"effect\\EF_FireWall.wav\""},
    {659, "C 668"},
    {661, "C 409"},
    {665, "C 669"},
    {666, "wave \"_stonecurse.wav\""},
    {667, "wave \"amon_ra_die01.wav\"; C 670"},
    {668, "wave \"effect\\widesleep.wav\""},
    {669, "C 22"},
    {672, "T 676"},
    {673, "T 677"},
    {674, "P 227 (aim T)"},
    {675, "C 214"},
    {676, "C 675"},
    {712, "C 409"},
    {714, "T 1029"},
    {715, "T 1030 (aim C); T 1030 (aim C); wave \"effect\\LG_CANNONSPEAR.wav\""},
    {716, "C 1032"},
    {728, "T 746"},
    {731, "wave \"dragon_breath.wav\""},
    {732, "P 807 (aim C)"},
    {737, "C 58"},
    {740, "wave \"effect\\wl_jackfrost.wav\"; C 722"},
    {742, "wave \"effect\\S\xC6\xF7\xC0\xCC\xC1\xF0\xB9\xF6\xBD\xBA\xC5\xCD.wav\"; T 923"},
    {750, "C 666"},
    {1004, "to-target 600"},
    {2002, "wave \"effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav\"; C 832 (aim T)"},
    {2004, "C 723 (aim T); C 835 (aim T)"},
    {2005, "C 724"},
    {2006, "wave \"effect\\wl_jackfrost.wav\"; C 722"},
    {2008, "wave \"dragon_breath.wav\""},
    {2012, "shake; T 589; wave \"_enemy_hit_wind2.wav\""},
    {2022, "C 768; C 834; C 836 (aim T); C 121 (aim T); C 143 (aim C)"},
    {2023, "C 457; C 439 (aim T); T 458"},
    {2030, "T 770 (aim T)"},
    {2031, "C 768; T 589; wave \"effect\\EF_PoisonAttack.wav\""},
    {2034, "C 768; wave \"effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav\"; C 773"},
    {2037, "C 769 (aim id); T 431; T 550"},
    {2038, "wave \"effect\\AB_judex.wav\"; T 718"},
    {2040, "wave \"effect\\AB_adoramus.wav\"; T 38; T 719; T 721; T 425"},
    {2055, "C 265 (aim T, x 3)"},
    {2056, "C 265 (aim T, x 3)"},
    {2202, "T 730; P 798 (aim T)"},
    {2211, "T 727"},
    {2212, "T 728; T 800"},
    {2214, "T 734"},
    {2215, "T 734"},
    {2218, "C 804 (aim T)"},
    {2225, "T 49"},
    {2226, "T 52"},
    {2227, "T 51"},
    {2228, "T 147"},
    {2233, "T 746"},
    {2236, "T 745"},
    {2237, "C 750"},
    {2243, "wave \"wug_strike.wav\""},
    {2244, "wave \"wug_bite.wav\""},
    {2246, "wave \"were_wolf_attack.wav\""},
    {2256, "wave \"effect\\\xB8\xCD\xC8\xA3\xB0\xE6\xC6\xC4\xBB\xEA.wav\"; C 806 (aim T)"},
    {2257, "shake; wave \"effect\\\xB8\xCD\xC8\xA3\xB0\xE6\xC6\xC4\xBB\xEA.wav\""},
    {2258, "C 776"},
    {2270, "C 780; C 794"},
    {2271, "T 786"},
    {2272, "C 781"},
    {2278, "C 774 (aim T)"},
    {2279, "T 795"},
    {2284, "P 807 (aim C)"},
    {2288, "P 810 (aim C); P 810 (aim T)"},
    {2307, "C 886; C 439 (aim T); C 892 (aim T); wave \"effect\\LG_CANNONSPEAR.wav\""},
    {2308, "C 885; wave \"effect\\LG_BANISHINGPOINT.wav\""},
    {2309, "shake; C 905; wave \"effect\\LG_TRAMPLE.wav\""},
    {2310, "C 906"},
    {2312, "C 907 (aim T)"},
    {2314, "C 58; C 377; wave \"effect\\LG_RAGEBURST.wav\""},
    {2321, "C 58"},
    {2322, "T 91"},
    {2323, "C 886; at-C 142 (260); wave \"effect\\LG_EARTHDRIVE.wav\""},
    {2324, "C 886; T 886; T 899; T 894; T 906; wave \"effect\\LG_HESPERUSLIT.wav\""},
    {2326, "C 885; C 886; wave \"effect\\SR_DRAGONCOMBO.wav\""},
    {2330, "C 886; T 889; wave \"effect\\SR_TIGERCANNON.wav\""},
    {2332, "C 886; wave \"effect\\SR_RAMPAGEBLASTER.wav\""},
    {2336, "C 457; C 886; C 893 (aim T); T 458; wave \"effect\\SR_KNUCKLEARROW.wav\""},
    {2340, "C 886; wave \"effect\\\xC8\xED\xB1\xE2.wav\""},
    {2343, "C 886; C 885; wave \"effect\\SR_GATEOFHELL.wav\""},
    {2344, "C 885; C 886; wave \"effect\\mon_\xC5\xBA\xC1\xF6\xBD\xC5\xC5\xEB.wav\""},
    {2413, "C 854 (aim T); wave \"effect\\metalic.wav\""},
    {2426, "C 863 (aim T); shake; T 466; wave \"effect\\LG_EARTHDRIVE.wav\""},
    {2429, "T 869 (aim T); T 425; wave \"effect\\metalic.wav\""},
    {2448, "wave \"effect\\S\xC6\xF7\xC0\xCC\xC1\xF0\xB9\xF6\xBD\xBA\xC5\xCD.wav\"; T 923"},
    {5004, "wave \"dragon_breath.wav\""},
    {8012, "T 567; T 425"},
    {8024, "T 960"},
    {8025, "C 1082 (aim T)"},
    {8028, "T 965"},
    {8030, "T 967"},
    {8036, "T 966"},
    {8037, "T 966"},
    {8038, "T 966"},
    {8241, "T 1031"},
    {8401, "T 252; T 336"},
    {8404, "C 441; T 441"},
    {8407, "T 389"},
    {8410, "C 214; T 214"},
    {8413, "wave \"effect\\EF_FireWall.wav\"; C 936; T 956"},
    {8414, "wave \"effect\\ef_firehit.wav\"; C 936; T 958"},
    {8415, "wave \"effect\\EF_FireArrow1.wav\"; C 936; shake; T 955"},
    {8416, "wave \"effect\\EF_FrostDiver2.wav\"; C 886; T 949"},
    {8417, "wave \"effect\\EF_FrostDiver.wav\"; C 886; T 954"},
    {8418, "wave \"effect\\EF_IceArrow1.wav\"; C 886; C 894; T 952"},
    {8419, "wave \"effect\\EF_ThunderStorm.wav\"; C 937; T 947"},
    {8420, "wave \"effect\\EF_LightBolt1.wav\"; C 937; T 948"},
    {8421, "wave \"effect\\EF_LightBolt3.wav\"; C 937; shake; T 951"},
    {8422, "wave \"_stonecurse.wav\"; C 938; T 957"},
    {8423, "wave \"evil_cloud_hermit_attack.wav\"; C 938; T 953"},
    {8424, "wave \"effect\\wizard_earthspike.wav\"; C 938; shake; T 950"},
    {8425, "T 31 (x 1)"},
    {8426, "wave \"effect\\\xC8\xAD\xBF\xB0\xC1\xF8.wav\"; C 24 (aim T); T 17"},
    {8428, "T 901; T 17; wave \"effect\\\xC6\xF8\xBF\xB0\xB7\xE6.wav\""},
    {8430, "T 26 (x 1)"},
    {8431, "T 941"},
    {8433, "T 942; C 439 (aim T)"},
    {8434, "wave \"effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav\"; C 943 (aim T)"},
    {8437, "wave \"effect\\\xB8\xCD\xC8\xA3\xB0\xE6\xC6\xC4\xBB\xEA.wav\"; C 935 (aim T)"},
    {8442, "T 944"},
};

CLuaBridge* Lua() { return SessionScripts().m_luaBridge; }

bool HasEntry(int skillId) {
  bool has = false;
  return CallLuaFunction(Lua(), "HaveSkillEffectInfo", "d>b", skillId, &has) && has;
}

void PlayFull(std::string_view wave) { CSoundMgr::PlayWave(wave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f); }

// Plays the wave the Lua function names for the skill, when it names one.
void PlayLuaWave(const char* function, int skillId) {
  const char* name = nullptr;
  if (CallLuaFunction(Lua(), function, "d>s", skillId, &name) && name && *name) PlayFull(name);
}

// The i-th id of a Lua list (1-based); -1 when the call fails.
int LuaEffectId(const char* function, int skillId, int index) {
  int id = -1;
  if (!CallLuaFunction(Lua(), function, "dd>d", skillId, index, &id)) return -1;
  return id;
}

bool IsPooled(int effectId) {
  IEffectRouter* router = GetEffectRouter();
  return router && router->IsRegistered(effectId);
}

void LaunchPooled(int ownerId, int effectId, const C3dVector& at, int targetId) {
  if (IEffectRouter* router = GetEffectRouter())
    router->LaunchPooled(ownerId, effectId, at.x, at.y, at.z, targetId, -1, 0);
}

// An object effect on the owner, as the game object messages go to; null
// when none was made.
CGameObject* LaunchOn(CGameActor* owner, int effectId) {
  IEffectRouter* router = GetEffectRouter();
  if (!owner || !router) return nullptr;
  CTolvEffect* effect = owner->LaunchEffect(effectId, 0, 0, 0, 0);
  return effect ? router->AsGameObject(effect) : nullptr;
}

void Aim(CGameObject* effect, const C3dVector& at) {
  if (effect) effect->SendMsg(nullptr, kActorMsgSetPos, reinterpret_cast<intptr_t>(&at), 0, 0, 0);
}

void Repeat(CGameObject* effect, int count) {
  if (effect) effect->SendMsg(nullptr, kActorMsgEffectParam, count, 0, 0, 0);
}

int GroundLifetime(int effectId) {
  IEffectRouter* router = GetEffectRouter();
  return (router ? router->GetTableLifetime(effectId) : 0) + kGroundExtraFrames;
}

void LaunchAt(const C3dVector& at, int effectId, int frames) {
  if (CWorld* world = RunningWorld()) LaunchEffectAt(*world, at, effectId, frames, 0.0f);
}

CGameActor* PlayerActor() {
  const CGameModeState* mode = GetGameModeState();
  return mode && mode->m_world ? mode->m_world->GetPlayer<CGameActor>() : nullptr;
}

struct HitContext {
  CGameActor* caster;
  CGameActor* target;
  int hits;
};

int ParseInt(std::string_view text) { return std::atoi(std::string(text).c_str()); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// What a new effect is told: "aim T", "x hits", ... separated by commas.
void TellEffect(CGameObject* effect, std::string_view told, const HitContext& c) {
  while (!told.empty()) {
    const size_t comma = told.find(',');
    const std::string_view item = Trim(told.substr(0, comma));
    told = comma == std::string_view::npos ? std::string_view() : told.substr(comma + 1);
    if (item == "aim T") {
      Aim(effect, c.target->GetPos());
    } else if (item == "aim C") {
      Aim(effect, c.caster->GetPos());
    } else if (item == "aim id") {
      Aim(effect, C3dVector(0.0f, static_cast<float>(c.target->m_gid), 0.0f));
    } else if (item == "x hits") {
      Repeat(effect, c.hits);
    } else if (item.starts_with("x ")) {
      Repeat(effect, ParseInt(item.substr(2)));
    }
  }
}

void RunStep(std::string_view step, const HitContext& c) {
  std::string_view told;
  if (const size_t open = step.find(" ("); open != std::string_view::npos && !step.starts_with("wave")) {
    const size_t close = step.find(')', open);
    told = step.substr(open + 2, close == std::string_view::npos ? std::string_view::npos : close - open - 2);
    step = step.substr(0, open);
  }
  if (step == "shake") {
    if (CGameModeState* mode = GetGameModeState()) mode->SendRequest(CGameActor::kRequestQuake);
  } else if (step.starts_with("wave ")) {
    std::string_view name = step.substr(5);
    if (name.size() >= 2) PlayFull(name.substr(1, name.size() - 2));
  } else if (step.starts_with("to-target ")) {
    if (GetGameModeState()) LaunchEffectToTarget(ParseInt(step.substr(10)), c.caster, c.target, -1);
  } else if (step.starts_with("at-T ") || step.starts_with("at-C ")) {
    LaunchAt((step[3] == 'T' ? c.target : c.caster)->GetPos(), ParseInt(step.substr(5)), ParseInt(told));
  } else if (step.size() > 2 && step[1] == ' ') {
    CGameActor* owner = step[0] == 'C' ? c.caster : step[0] == 'T' ? c.target : PlayerActor();
    TellEffect(LaunchOn(owner, ParseInt(step.substr(2))), told, c);
  }
}

void RunSteps(std::string_view steps, const HitContext& c) {
  while (!steps.empty()) {
    const size_t semi = steps.find(';');
    RunStep(Trim(steps.substr(0, semi)), c);
    steps = semi == std::string_view::npos ? std::string_view() : steps.substr(semi + 1);
  }
}

// Skill 47: an arrow to the target and one to each cell around it.
void ArrowShower(const HitContext& c) {
  CGameModeState* mode = GetGameModeState();
  if (!mode) return;
  const C3dVector from = c.caster->GetPos();
  const C3dVector at = c.target->GetPos();
  if (!mode->m_world) return;
  SpawnArrow(*mode->m_world, from, at, kArrowDelayFrames);
  if (!mode->m_world->m_attr) return;
  int cellX = 0, cellY = 0;
  mode->WorldToCell(at.x, at.z, &cellX, &cellY);
  for (const auto& n : kCellNeighbours) {
    C3dVector to;
    mode->CellToWorld(cellX + n[0], cellY + n[1], &to.x, &to.z);
    to.y = mode->m_world->m_attr->GetHeight(to.x, to.z);
    SpawnArrow(*mode->m_world, from, to, kArrowDelayFrames);
  }
}

// The rules that look at the actors' effects or the hit count; false for
// the skills of the table.
bool RunSpecialRule(int skillId, const HitContext& c) {
  switch (skillId) {
    case 47:
      ArrowShower(c);
      return true;
    case 2280:
      if (!c.caster->HasEffect(460)) LaunchOn(c.caster, 460);
      return true;
    case 2320:
      if (!c.caster->HasEffect(890)) RunSteps("C 886; C 890; wave \"effect\\LG_MOONSLASHER.wav\"", c);
      RunSteps("C 58; C 885", c);
      return true;
    case 2327:
      if (!c.caster->HasEffect(890)) RunSteps("C 886; C 890; wave \"effect\\SR_SKYNETBLOW.wav\"", c);
      RunSteps("T 548; T 550", c);
      return true;
    case 5026:
      LaunchPooled(0, 1101, c.caster->GetPos(), 0);
      LaunchPooled(c.caster->m_gid, 1100, c.caster->GetPos(), c.target->m_gid);
      return true;
    case 5046:
      LaunchPooled(c.caster->m_gid, 1128, c.caster->GetPos(), c.target->m_gid);
      LaunchPooled(c.target->m_gid, 1129, c.target->GetPos(), c.target->m_gid);
      return true;
    case 8009:
      LaunchOn(c.target, c.hits == 1 ? 565 : c.hits == 2 ? 566 : 567);
      return true;
    case 8435:
      LaunchOn(c.target, 466);
      if (!c.target->HasEffect(460)) LaunchOn(c.target, 460);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool LaunchSkillUseEffects(int skillId, CGameActor* caster, CGameActor* target) {
  const int casterId = caster ? caster->m_gid : 0;
  const C3dVector at = caster ? caster->GetPos() : C3dVector();
  const int targetId = target ? target->m_gid : 0;
  if (!HasEntry(skillId)) return false;
  PlayLuaWave("GetEffectWaveFileName", skillId);
  int count = 0;
  if (!CallLuaFunction(Lua(), "GetEffectNum", "d>d", skillId, &count)) return false;
  for (int i = 1; i <= count; ++i) {
    const int id = LuaEffectId("GetEffectID", skillId, i);
    if (id == -1) continue;
    if (IsPooled(id)) {
      LaunchPooled(casterId, id, at, targetId == casterId ? 0 : targetId);
      continue;
    }
    CGameObject* effect = LaunchOn(caster, id);
    bool onTarget = false;
    if (effect && target && CallLuaFunction(Lua(), "IsOnTarget", "d>b", skillId, &onTarget) && onTarget)
      Aim(effect, target->GetPos());
  }
  return true;
}

bool LaunchSkillTargetEffects(int skillId, CGameActor* target) {
  if (!HasEntry(skillId)) return false;
  PlayLuaWave("GetTargetEffectWaveFileName", skillId);
  int count = 0;
  if (!CallLuaFunction(Lua(), "GetTargetEffectNum", "d>d", skillId, &count) || count <= 0) return true;
  for (int i = 1; i <= count; ++i) {
    const int id = LuaEffectId("GetTargetEffectID", skillId, i);
    if (id == -1 || !target) continue;
    if (IsPooled(id))
      LaunchPooled(target->m_gid, id, target->GetPos(), 0);
    else
      LaunchOn(target, id);
  }
  return true;
}

bool LaunchSkillGroundEffects(int skillId, float x, float y, float z) {
  if (!HasEntry(skillId)) return false;
  PlayLuaWave("GetEffectWaveFileName", skillId);
  int count = 0;
  if (!CallLuaFunction(Lua(), "GetGroundEffectNum", "d>d", skillId, &count)) return true;
  const C3dVector at(x, y, z);
  for (int i = 1; i <= count; ++i) {
    const int id = LuaEffectId("GetGroundEffectID", skillId, i);
    if (id == -1) continue;
    if (IsPooled(id))
      LaunchPooled(0, id, at, 0);
    else
      LaunchAt(at, id, GroundLifetime(id));
  }
  return true;
}

void LaunchSkillHitEffects(int skillId, int hitCount, CGameActor* caster, CGameActor* target) {
  if (!caster || !target) return;
  if (LaunchSkillTargetEffects(skillId, target)) return;
  const HitContext c{caster, target, hitCount};
  if (RunSpecialRule(skillId, c)) return;
  const auto rule = std::find_if(std::begin(kHitRules), std::end(kHitRules),
                                 [skillId](const HitRule& r) { return r.skillId == skillId; });
  if (rule != std::end(kHitRules)) RunSteps(rule->steps, c);
}
