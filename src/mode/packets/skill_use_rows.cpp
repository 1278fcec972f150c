// The rows of the skill-use visuals (see skill_use_rows.h for the notation),
// and the steps of their own that a few rows need.
#include "mode/packets/skill_use_rows.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "3dlib/world.h"
#include "app/globals.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "resource/gat_res.h"
#include "resource/spr_res.h"
#include "session/session_ids.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/mode_names.h"

namespace skill_rows {
namespace {

using mappk::Aim;
using mappk::Launch;

// The bird follower flies to a position it is sent with this message.
constexpr int kFollowerMsgFly = 29;
constexpr int kMsgSkillUsed = 1617;  // "%s ... %d" of the player's skill 211
constexpr int kSkillUsedKind = 15;

int Id(const CGameActor* actor) { return actor ? actor->m_gid : 0; }
CGameObject* AsObject(CTolvEffect* effect) {
  IEffectRouter* router = GetEffectRouter();
  return effect && router ? router->AsGameObject(effect) : nullptr;
}

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    const char a = text[text.size() - tail.size() + i], b = tail[i];
    if (std::tolower(static_cast<unsigned char>(a)) != std::tolower(static_cast<unsigned char>(b))) return false;
  }
  return true;
}
// The bird that follows the actor: an attached object drawn with the hawk's
// or the owl's sprite.
CGameObject* BirdFollower(const CGameActor& actor) {
  for (CGameObject* object : actor.m_attached) {
    const auto* drawn = dynamic_cast<const CRenderObject*>(object);
    const CSprRes* spr = drawn ? drawn->GetSpr() : nullptr;
    if (spr && (EndsWithNoCase(spr->GetName(), "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5.spr") ||
                EndsWithNoCase(spr->GetName(), "\xC0\xCC\xC6\xD1\xC6\xAE\\OWL.spr")))
      return object;
  }
  return nullptr;
}

// The heal's effect grows with the amount healed.
void HealEffectByAmount(const SkillUseVisuals& u) {
  const int amount = u.amount;
  Launch(u.target, amount < 200 ? 7 : amount < 2000 ? 312 : amount < 4000 ? 313 : 325);
}
// A player character's job adds its own mark.
void MarkPlayerCharacter(const SkillUseVisuals& u) {
  if (u.target && CSessionIds::IsPcJob(static_cast<uint32_t>(u.target->GetDisplayJob()))) Launch(u.target, 140);
}
// The source charges for `amount` times 400 ms; only the player keeps its gauge.
void StartChargeBar(const SkillUseVisuals& u) {
  CGameActor* source = u.source;
  if (!source) return;
  SendTo(source, kActorMsgChargeBar, static_cast<intptr_t>(u.amount) * 400);
  source->SetState(CGameActor::kStateCharge, true);
  if (source != u.player) SendTo(source, CGameActor::kMsgGaugeOff);
}
// Shown only by the service of type 0.
void MarkOnServiceZero(const SkillUseVisuals& u) {
  if (u.target && g_serviceType == 0) Launch(u.target, 136);
}
// The source's hawk or owl flies to the ground unit.
void SendBirdToGround(const SkillUseVisuals& u) {
  if (!u.source || !u.ground) return;
  if (CGameObject* bird = BirdFollower(*u.source)) {
    const C3dVector at = u.ground->GetPos();
    bird->SendMsg(nullptr, kFollowerMsgFly, reinterpret_cast<intptr_t>(&at), 0, 0, 0);
  }
}
// The player's own use prints the target's name and the amount.
void ShowSkillUsedLine(const SkillUseVisuals& u) {
  if (!u.source || u.source != u.player) return;
  const std::string line = FormatTableText(GetMsgStr(kMsgSkillUsed),
                                           {u.mode.NameCache().GetActorName(Id(u.target)), std::to_string(u.amount)});
  ShowChatLine(line, kChatPink, kSkillUsedKind);
}
void SlowMotionSteps(const SkillUseVisuals& u) {
  if (u.source) u.source->SetSeqTicksPerStep(30);
}
// 442 first; while 443 is carried, 444.
void StepUpStance(const SkillUseVisuals& u) {
  CGameActor* source = u.source;
  if (!source) return;
  if (source->HasEffect(443))
    Launch(source, 444);
  else if (!source->HasEffect(442))
    Launch(source, 442);
}
// The effect of the level (467 to 476) replaces every copy of it.
void RenewLevelEffect(const SkillUseVisuals& u) {
  RemoveAll(u.source, 466 + u.level);
  Launch(u.source, 466 + u.level);
}
// Ten effects from the source, each flying to a point 80 units away in its
// own tenth of the circle.
void TenAroundSource(const SkillUseVisuals& u) {
  CGameActor* source = u.source;
  if (!source) return;
  for (int i = 0; i < 10; ++i) {
    CTolvEffect* e = Launch(source, 801);
    if (!e) continue;
    const double angle = (36 * i + std::rand() % 36) * std::numbers::pi / 180.0;
    const C3dVector at = source->GetPos();
    Aim(e, C3dVector(at.x + 80.0f * static_cast<float>(std::cos(angle)), at.y,
                     at.z + 80.0f * static_cast<float>(std::sin(angle))));
  }
}
void OnceAimedAside(const SkillUseVisuals& u) {
  if (u.target && !u.target->HasEffect(833)) Aim(Launch(u.target, 833), C3dVector(2.0f, 0.0f, 0.0f));
}
// Orb skills 2218 to 2221: effect 970 to 973 on the target; the source's orb
// of that kind goes with its record.
void ShootOrb(const SkillUseVisuals& u) {
  static constexpr int kOrbs[] = {735, 737, 736, 738};
  const int index = u.skillId - 2218;
  if (index < 0 || index > 3) return;
  CTolvEffect* e = Launch(u.target, 970 + index);
  if (u.source) {
    Remove(u.source, kOrbs[index]);
    u.source->m_sphereSlots.fill(0);
  }
  AimAt(e, u.target);
}
// With a source id and a target field, effect 819 is told both.
void LinkToTargetField(const SkillUseVisuals& u) {
  if (u.sourceId != 0 && u.targetField != 0)
    Aim(Launch(u.source, 819), C3dVector(static_cast<float>(u.sourceId), static_cast<float>(u.targetField), 0.0f));
}
// Pooled effect 1059 on the nine points of a square around the source,
// `amount` + 2 cells apart.
void NineAroundSource(const SkillUseVisuals& u) {
  IEffectRouter* router = GetEffectRouter();
  if (!u.source || !router || !router->IsRegistered(1059)) return;
  const C3dAttr* attr = u.mode.m_world ? u.mode.m_world->m_attr : nullptr;
  const float d = static_cast<float>(attr ? attr->m_cellSize : 0) * static_cast<float>(u.amount + 2);
  const C3dVector at = u.source->GetPos();
  for (int j = 1; j >= -1; --j)
    for (int i = -1; i <= 1; ++i)
      PooledAt(1059, C3dVector(at.x + static_cast<float>(i) * d, at.y, at.z + static_cast<float>(j) * d), 0, -1);
}
// Effect 1081 once on the source, told to show pooled effect 1058 at it.
void MarkSourceOnce(const SkillUseVisuals& u) {
  CGameActor* source = u.source;
  if (!source || source->HasEffect(1081)) return;
  if (CGameObject* e = AsObject(Launch(source, 1081))) {
    const C3dVector at = source->GetPos();
    e->SendMsg(nullptr, kActorMsgEffectParam, 65535, 1058, reinterpret_cast<intptr_t>(&at), 0);
  }
}

const Row kRows[] = {
    {{6}, {Fx(kTarget, 67)}},
    {{7}, {Fx(kSource, 17)}},
    {{8}, {Fx(kSource, 11)}},
    {{9}, {Number(kTarget, kLevel, kBlue)}},
    // These show nothing, and the scripted skill-effect table is not asked.
    {{12, 15, 18, 24, 264, 319, 601, 2222, 2223, 2224, 2229, 2304}, {}},
    {{16}, {Need(kTarget), Fx(kTarget, 23), SFrom("_stonecurse.wav", kTarget, kPlayer)}},
    {{28, 334, 729, 2043, 2051, 8001}, {Need(kTarget), X(HealEffectByAmount), Number(kTarget, kAmount, kGreen)}},
    {{29, 690, 2042, 8240}, {Fx(kTarget, 37)}},
    {{30}, {Fx(kTarget, 38)}},
    {{31}, {Fx(kSource, 39)}},
    {{32}, {Fx(kSource, 40)}},
    {{33}, {Fx(kSource, 41)}},
    {{34, 689, 2041, 8239}, {Fx(kTarget, 42)}},
    {{35}, {Fx(kTarget, 66)}},
    {{45}, {Fx(kSource, 153)}},
    {{50}, {Fx(kTarget, 18)}},
    {{53}, {Fx(kTarget, 21)}},
    {{54}, {Need(kTarget), Fx(kTarget, 77), X(MarkPlayerCharacter)}},
    {{60, 495}, {Renew(kSource, 130)}},
    {{61}, {Need(kSource), X(StartChargeBar)}},
    {{66}, {Fx(kTarget, 84)}},
    {{67}, {Fx(kTarget, 88)}},
    {{68}, {Fx(kTarget, 86)}},
    {{71}, {X(MarkOnServiceZero)}},
    {{72}, {Fx(kTarget, 78)}},
    {{73, 8238}, {Fx(kSource, 112)}},
    {{74, 8222}, {Fx(kSource, 76)}},
    {{75}, {Fx(kSource, 75)}},
    {{76, 2057}, {Fx(kTarget, 87)}},
    {{78}, {Fx(kTarget, 85)}},
    {{81}, {Fx(kSource, 62)}},
    {{88}, {Fx(kTarget, 28)}},
    {{108}, {Fx(kTarget, 101)}},
    {{111, 459}, {Fx(kSource, 98)}},
    {{112}, {Fx(kTarget, 103)}},
    {{113, 486}, {Renew(kSource, 128)}},
    {{114}, {Fx(kSource, 104)}},
    {{124}, {Fx(kGround, 100)}},
    {{131}, {Need(kSource, kGround), Fx(kGround, 111), X(SendBirdToGround)}},
    {{138, 141}, {Fx(kTarget, 125)}},
    {{139}, {Fx(kTarget, 126)}},
    {{142, 2016}, {Fx(kSource, 309)}},
    {{155}, {Fx(kSource, 311)}},
    {{157}, {Fx(kSource, 169)}},
    {{162}, {Fx(kSource, 174)}},
    {{163}, {Fx(kSource, 177)}},
    {{164}, {Fx(kSource, 173)}},
    {{165}, {Fx(kSource, 175)}},
    {{166}, {Fx(kSource, 179)}},
    {{167}, {Fx(kSource, 178)}},
    {{168}, {Fx(kSource, 172)}},
    {{169}, {Fx(kSource, 176)}},
    {{173, 724, 2267, 8016}, {Fx(kSource, 183)}},
    {{175}, {Need(kSource), Aimed(kPlayer, 185, kSource)}},
    {{196}, {Fx(kSource, 215)}},
    {{201}, {Fx(kSource, 214)}},
    {{205}, {Fx(kSource, 213)}},
    {{211}, {Need(kTarget), X(ShowSkillUsedLine), Aimed(kTarget, 274, kTarget), Fx(kTarget, 268)}},
    {{214}, {Fx(kSource, 276)}},
    {{215, 343}, {Fx(kTarget, 269)}},
    {{216}, {Fx(kTarget, 270)}},
    {{217}, {Fx(kTarget, 271)}},
    {{218}, {Fx(kTarget, 272)}},
    {{231}, {ToTarget(299, kLevel)}},
    {{234, 235, 236, 237}, {Fx(kTarget, 300)}},
    {{249, 356, 8204, 8220}, {Msg(kSource, kActorMsgEffect336)}},
    {{252}, {Fx(kSource, 252)}},
    {{255}, {Fx(kSource, 251)}},
    {{256}, {Fx(kTarget, 248)}},
    {{257, 8219}, {Fx(kSource, 222)}},
    {{258}, {Renew(kSource, 250)}},
    {{262}, {Fx(kSource, 253)}},
    {{268},
     {Need(kSource), S("effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav"), Quake(), Off(kSource, 254),
      Off(kSource, 1132), Fx(kSource, 254), Fx(kSource, 1132), Fx(kSource, 261), Timed(kSource, 0, 0, 0, 20)}},
    {{269}, {Timed(kSource, 3, 3, 3, 3000)}},
    {{270},
     {Need(kSource), Quake(), S("effect\\mon_\xC6\xF8\xB1\xE2.wav"), Renew(kSource, 203), Fx(kSource, 261),
      X(SlowMotionSteps), Timed(kSource, 1, 2, 2, 1000)}},
    {{276}, {Fx(kSource, 244)}},
    {{277}, {Fx(kTarget, 234)}},
    {{280, 1018}, {Fx(kTarget, 255)}},
    {{281, 1008}, {Fx(kTarget, 256)}},
    {{282, 1019}, {Fx(kTarget, 257)}},
    {{283, 1017}, {Fx(kTarget, 258)}},
    {{289, 746}, {Fx(kTarget, 235)}},
    {{306}, {S("effect\\\xC0\xDA\xC0\xE5\xB0\xA1.wav")}},
    {{307}, {S("effect\\\xB1\xE8\xBC\xAD\xB9\xE6\xB5\xB7.wav")}},
    {{308}, {S("effect\\\xBF\xB5\xBF\xF8\xC0\xC7 \xC8\xA5\xB5\xB7.wav")}},
    {{309}, {S("effect\\\xC0\xFC\xC0\xE5\xC0\xC7.wav")}},
    {{310}, {S("effect\\\xB4\xCF\xBA\xA7\xB7\xEE\xB0\xD5\xC0\xC7 \xB9\xDD\xC1\xF6.wav")}},
    {{311}, {S("effect\\\xB7\xCE\xC5\xB0.wav")}},
    {{312}, {S("effect\\\xBD\xC9\xBF\xAC\xBC\xD3\xC0\xB8\xB7\xCE.wav")}},
    {{313}, {S("effect\\\xBA\xD2\xBB\xE7\xBD\xC5.wav")}},
    {{318}, {Need(kSource), Timed(kSource, 4, 5, 4, 1800, kLoop), FxIfPlayer(kSource, 295)}},
    {{320}, {S("effect\\\xBC\xAE\xBE\xE7\xC0\xC7 \xBE\xEE\xBD\xD8\xBD\xC5.wav")}},
    {{321}, {S("effect\\\xBA\xEA\xB6\xF3\xB1\xE2\xC0\xC7 \xBD\xC3.wav")}},
    {{322}, {S("effect\\\xC0\xCC\xB5\xD0\xC0\xC7 \xBB\xE7\xB0\xFA.wav")}},
    {{326}, {Need(kSource), Timed(kSource, 0, 0, 0, 1200), FxIfPlayer(kSource, 296)}},
    {{327}, {S("effect\\\xC8\xEF\xBE\xF3\xB0\xC5\xB8\xB2.wav")}},
    {{328}, {S("effect\\\xB3\xAA\xB8\xA6\xC0\xD8\xC1\xF6\xB8\xBB\xBE\xC6\xBF\xE4.wav")}},
    {{329}, {S("effect\\\xC7\xE0\xBF\xEE\xC0\xC7.wav")}},
    {{330}, {S("effect\\\xB4\xE7\xBD\xC5\xC0\xBB \xC0\xA7\xC7\xD1 \xBC\xAD\xBA\xF1\xBD\xBA.wav")}},
    {{335}, {Need(kTarget), Fx(kTarget, 253), Number(kTarget, kAmount, kBlue)}},
    {{342}, {Fx(kTarget, 453)}},
    {{349}, {Need(kSource), S("effect\\mon_\xC6\xF8\xB1\xE2.wav"), Fx(kSource, 455)}},
    {{350, 506}, {Fx(kSource, 456)}},
    {{355},
     {Need(kSource), Renew(kSource, 367), Renew(kSource, 474), Timed(kSource, 0, 5, 5, 1000, kNoLoop, 32),
      S("effect\\\xBF\xC0\xB6\xF3 \xBA\xED\xB7\xB9\xC0\xCC\xB5\xE5.wav")}},
    {{357}, {Renew(kSource, 369)}},
    {{359, 360, 8206}, {Need(kSource), Renew(kSource, 368), Quake(), S("effect\\\xB9\xF6\xBC\xAD\xC5\xA9.wav")}},
    {{361, 691}, {Fx(kTarget, 375), Fx(kTarget, 440)}},
    {{364},
     {Need(kSource, kTarget), Timed(kSource, 0, 3, 3, 1000, kNoLoop, 88), Aimed(kSource, 378, kTarget),
      Fx(kTarget, 379)}},
    {{366}, {Need(kTarget), Renew(kTarget, 382), S("effect\\\xB8\xB6\xB9\xFD\xB7\xC2 \xC1\xF5\xC6\xF8.wav")}},
    {{373}, {Fx(kSource, 383)}},
    {{374},
     {Need(kSource, kTarget), AimedId(kSource, 384, kTarget), Fx(kSource, 385), Fx(kTarget, 385), Fx(kSource, 407),
      Fx(kTarget, 407)}},
    {{375}, {Fx(kTarget, 406), Fx(kTarget, 380)}},
    {{378}, {Fx(kSource, 493)}},
    {{380}, {Fx(kSource, 386)}},
    {{383}, {Fx(kSource, 389)}},
    {{384}, {Fx(kSource, 390)}},
    {{387}, {Need(kSource), S("effect\\EF_IncAgility.wav"), Fx(kSource, 391)}},
    {{389}, {Msg(kSource, kActorMsgSmoke)}},
    {{390}, {Fx(kSource, 392)}},
    {{395}, {Once(kSource, 394), S("effect\\\xB4\xDE\xBA\xFB.wav")}},
    {{396}, {Need(kSource, kTarget), AimedId(kSource, 395, kTarget), Fx(kSource, 396), Fx(kTarget, 396)}},
    {{402}, {Fx(kTarget, 403)}},
    {{403, 8004}, {Fx(kSource, 505)}},
    {{406}, {Fx(kSource, 409)}},
    {{408}, {Fx(kTarget, 408)}},
    {{411}, {Need(kSource), X(StepUpStance)}},
    {{413}, {Fx(kSource, 435)}},
    {{420}, {S("effect\\T_\xB3\xAB\xB9\xFD.wav", 0, -150, 0)}},
    {{425},
     {Need(kSource), S("effect\\T_\xB9\xD9\xB6\xF7\xB9\xE6\xC3\xE2.wav"), AllOff(kSource, 461), Fx(kSource, 461),
      X(RenewLevelEffect)}},
    {{426}, {Need(kSource), Fx(kSource, 446), AllOff(kSource, 445)}},
    {{428, 429, 430}, {Need(kSource, kTarget), Renew(kSource, 418), Renew(kSource, 544), Fx(kSource, 572)}},
    {{431, 432, 433}, {Need(kSource), Renew(kSource, 488), Fx(kSource, 543)}},
    {{434}, {Need(kTarget), S("effect\\T_\xB5\xEE\xB7\xCF.wav"), Renew(kTarget, 543)}},
    {{444}, {Need(kSource), S("effect\\T_\xBA\xAF\xBD\xC5.wav"), Quake()}},
    {{445, 447, 448, 449, 450, 451, 452, 453, 454, 455, 456, 457, 458, 460, 461, 494, 572, 573, 574, 575},
     {Need(kTarget), AimedId(kTarget, 503, kTarget), Renew(kTarget, 424)}},
    {{446}, {Need(kSource, kTarget), ToTarget(541, 4), Fx(kTarget, 220)}},
    {{462}, {Need(kTarget), S("effect\\priest_resurrection.wav"), Fx(kTarget, 543), Fx(kTarget, 590)}},
    {{463}, {Need(kTarget), S("effect\\T_\xBA\xB8\xC1\xB6\xB8\xB6\xB9\xFD.wav"), Fx(kTarget, 543)}},
    {{464}, {Need(kTarget), S("effect\\T_\xC4\xA1\xC0\xD7.wav"), Fx(kTarget, 542)}},
    {{465},
     {Need(kTarget), S("effect\\T_\xB8\xB6\xB9\xFD\xB9\xDD\xBB\xE7.wav"), Renew(kTarget, 419), Fx(kTarget, 542)}},
    {{470}, {Need(kTarget), S("effect\\T_\xBD\xB4\xBF\xF4.wav", 0, -50, 0), Renew(kTarget, 420), Fx(kTarget, 589)}},
    {{471}, {Need(kTarget), S("effect\\T_\xB0\xF8\xB0\xDD\xB7\xC2.wav"), Renew(kTarget, 427)}},
    {{472},
     {Need(kTarget), S("effect\\T_\xB9\xE6\xBE\xEE\xC7\xFC.wav"), Quake(), Off(kTarget, 254), Off(kTarget, 1132),
      Fx(kTarget, 254), Fx(kTarget, 1132), Fx(kTarget, 261)}},
    {{475}, {Fx(kSource, 496)}},
    {{476}, {Aimed(kTarget, 495, kTarget)}},
    {{479}, {Fx(kTarget, 300), Fx(kTarget, 500)}},
    {{482}, {Need(kTarget), Fx(kTarget, 521), S("effect\\\xB8\xB6\xB9\xFD\xB7\xC2 \xC1\xF5\xC6\xF8.wav")}},
    {{487}, {Fx(kSource, 500), S("effect\\ac_concentration.wav")}},
    {{488}, {S("effect\\\xC7\xEC\xB8\xA3\xB8\xF0\xB5\xE5\xC0\xC7 \xC1\xF6\xC6\xCE\xC0\xCC.wav")}},
    {{489}, {Need(kTarget), S("effect\\priest_slowpoison.wav"), Fx(kTarget, 500)}},
    {{493}, {S("effect\\T_\xC7\xC7\xB8\xB5.wav", 0, -100, 0)}},
    {{500}, {S("effect\\\xC7\xC3\xB8\xB3.wav")}},
    {{504}, {Fx(kSource, 625)}},
    {{505, 517}, {Fx(kSource, 626)}},
    {{508}, {S("effect\\\xC5\xA9\xB7\xA1\xC4\xBF.wav")}},
    {{513}, {Aimed(kTarget, 627, kTarget)}},
    {{516}, {Fx(kSource, 637)}},
    {{527}, {S("effect\\\xB4\xD9\xB4\xD9\xB9\xCC\xB5\xDA\xC1\xFD\xB1\xE2.wav")}},
    {{536}, {Fx(kTarget, 635)}},
    {{539}, {Fx(kSource, 636)}},
    {{541}, {Fx(kSource, 622)}},
    {{555}, {Msg(kSource, kActorMsgSmoke), Msg(kTarget, kActorMsgSmoke), Fx(kTarget, 344)}},
    {{578}, {Fx(kSource, 220)}},
    {{692}, {Need(kSource), S("effect\\2008cat.wav")}},
    {{693}, {Fx(kTarget, 699)}},
    {{694}, {Fx(kTarget, 91)}},
    {{695}, {Need(kSource), S("dream_device_edq.wav")}},
    {{698}, {Need(kSource), S("effect\\wewish.wav"), Fx(kSource, 717)}},
    {{707, 2011}, {Need(kSource), Fx(kSource, 441), Fx(kSource, 749), S("effect\\ef_soulstrike.wav")}},
    {{716, 717}, {Fx(kSource, 1032)}},
    {{718}, {Fx(kSource, 1033)}},
    {{719}, {Fx(kSource, 25)}},
    {{720, 2204}, {Need(kSource, kTarget), X(TenAroundSource), S("jack_frost.wav")}},
    {{721}, {Fx(kSource, 1053)}},
    {{722}, {Need(kSource, kTarget), Aimed(kTarget, 1052, kSource)}},
    {{730}, {Need(kSource), Fx(kSource, 886), S("effect\\SR_CURSEDCIRCLE.wav")}},
    {{735, 2492},
     {Need(kSource), Fx(kSource, 886), Quake(),
      S("effect\\G\xC7\xCF\xBF\xEF\xB8\xB5\xBF\xC0\xBA\xEA\xB8\xB8\xB5\xE5\xB6\xF3\xB0\xED\xB6\xF3.wav")}},
    {{738, 2021}, {Need(kTarget), Fx(kTarget, 768), S("effect\\\xBC\xF6\xB5\xD0.wav")}},
    {{741, 2020}, {Need(kSource, kTarget), Fx(kSource, 538), Fx(kSource, 441), Fx(kTarget, 538), Fx(kTarget, 441)}},
    {{743, 2035}, {Need(kSource), S("effect\\HALLUCINATIONWALK.wav")}},
    {{747, 748}, {PoolOwn(kTarget, 1113), PoolOwn(kSource, 1113)}},
    {{1002}, {Fx(kSource, 599)}},
    {{1005}, {Fx(kTarget, 602)}},
    {{1010},
     {Need(kSource, kTarget), Timed(kSource, 4, 5, 4, 1800, kLoop), S("amon_ra_die01.wav"),
      Aimed(kSource, 606, kTarget)}},
    {{1011},
     {Need(kSource, kTarget), Msg(kSource, kActorMsgEmotion, 30), S("effect\\vallentine.wav"),
      Aimed(kSource, 607, kTarget)}},
    {{1013}, {Need(kSource), S("effect\\ef_entry.wav")}},
    {{2001, 2014}, {Need(kSource), Fx(kSource, 756), S("effect\\\xB4\xD1\xC0\xDA_\xB4\xF8\xC1\xF6\xB1\xE2.wav")}},
    {{2003}, {Fx(kSource, 441)}},
    {{2009}, {Need(kSource), Quake(), Fx(kSource, 731), S("dragon_h.wav")}},
    {{2013}, {Need(kSource), Fx(kSource, 538), S("_heal_effect.wav")}},
    {{2015, 2018}, {Fx(kSource, 756), Fx(kSource, 441)}},
    {{2017},
     {Fx(kSource, 17), Need(kTarget), Quake(), S("effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav"), Fx(kTarget, 263),
      Fx(kTarget, 330)}},
    {{2019}, {Need(kSource), Fx(kSource, 538), S("effect\\\xC8\xED\xB1\xE2.wav")}},
    {{2026}, {Fx(kTarget, 21), Fx(kTarget, 768)}},
    {{2027}, {Fx(kSource, 771)}},
    {{2028}, {Need(kSource), Fx(kSource, 768), S("effect\\t_\xB3\xAB\xB9\xFD.wav")}},
    {{2029},
     {Need(kSource), Quake(), S("effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav"), Fx(kSource, 263),
      Fx(kSource, 330)}},
    {{2036}, {Fx(kSource, 837)}},
    {{2039}, {Need(kTarget), S("effect\\AB_ancilla.wav"), Fx(kTarget, 441)}},
    {{2045}, {Fx(kTarget, 112)}},
    {{2046}, {Fx(kSource, 725)}},
    {{2047, 2048}, {Need(kTarget), Fx(kTarget, 66), S("lauagnus.wav")}},
    {{2050}, {Need(kTarget), S("effect\\AB_renovatio.wav"), Fx(kTarget, 719)}},
    {{2052}, {Fx(kTarget, 753)}},
    {{2053}, {Need(kSource), S("effect\\\xB9\xD9\xBD\xC7\xB8\xAE\xC4\xAB.wav")}},
    {{2054}, {Need(kTarget), S("effect\\AB_duplelight.wav"), X(OnceAimedAside)}},
    {{2205}, {Fx(kTarget, 729), Fx(kTarget, 466)}},
    {{2206}, {Need(kSource), S("effect\\wl_recognizedspell.wav")}},
    {{2207}, {Fx(kTarget, 797)}},
    {{2209}, {Fx(kSource, 799)}},
    {{2217}, {Need(kSource, kTarget), Aimed(kSource, 804, kTarget)}},
    {{2218, 2219, 2220, 2221}, {X(ShootOrb)}},
    {{2230}, {Need(kSource, kTarget), Aimed(kSource, 751, kTarget)}},
    {{2240}, {S("wolf_attack.wav")}},
    {{2241}, {S("wolf_stand.wav")}},
    {{2262}, {Fx(kSource, 777)}},
    {{2263}, {Need(kSource), S("effect\\HOVERING.wav"), Fx(kSource, 543), Fx(kSource, 778)}},
    {{2264}, {Need(kSource), S("effect\\F_SIDESLIDE.wav"), Fx(kSource, 778)}},
    {{2265}, {Need(kSource), S("effect\\B_SIDESLIDE.wav"), Fx(kSource, 778)}},
    {{2268}, {Fx(kSource, 779)}},
    {{2269}, {Need(kSource), S("effect\\ef_decagility.wav"), Fx(kSource, 543)}},
    {{2273}, {Need(kSource), S("effect\\mon_\xB1\xDD\xB0\xAD\xBA\xD2\xB1\xAB.wav"), Fx(kSource, 782)}},
    {{2274}, {Need(kSource), S("effect\\t_\xB5\xEE\xB7\xCF.wav"), Fx(kSource, 500)}},
    {{2275}, {Fx(kTarget, 785)}},
    {{2285}, {S("effect\\reproduce.wav")}},
    {{2286}, {S("effect\\autoshadow.wav")}},
    {{2287}, {Need(kSource), S("effect\\shadowform.wav"), Fx(kSource, 826), X(LinkToTargetField)}},
    {{2289}, {Need(kSource), S("effect\\bodypaint.wav"), Fx(kSource, 811)}},
    {{2290}, {S("effect\\invisibility.wav")}},
    {{2291}, {Need(kSource), S("effect\\deadlyinfect.wav"), Fx(kSource, 812)}},
    {{2292}, {Need(kTarget), S("effect\\enervation.wav"), Fx(kTarget, 813)}},
    {{2293}, {Need(kTarget), S("effect\\groomy.wav"), Fx(kTarget, 814)}},
    {{2294}, {Need(kTarget), S("effect\\ignorance.wav"), Fx(kTarget, 815)}},
    {{2295}, {Need(kTarget), S("effect\\laziness.wav"), Fx(kTarget, 816)}},
    {{2296}, {Need(kTarget), S("effect\\unlucky.wav"), Fx(kTarget, 817)}},
    {{2297}, {Need(kTarget), S("effect\\weakness.wav"), Fx(kTarget, 818)}},
    {{2298}, {Aimed(kTarget, 820, kTarget)}},
    {{2311, 2313}, {Need(kSource), Fx(kSource, 886), S("effect\\LG_REFLECTDAMAGE.wav")}},
    {{2315}, {Need(kSource), Fx(kSource, 886), S("effect\\LG_SHIELDSPELL.wav")}},
    {{2318}, {Need(kSource), Fx(kSource, 908), S("effect\\LG_PRESTIGE.wav")}},
    {{2325}, {Fx(kSource, 910)}},
    {{2333}, {Need(kSource), Fx(kSource, 886), S("effect\\SR_CRESCENTELBOW.wav")}},
    {{2334}, {Need(kSource), Fx(kSource, 886), Timed(kSource, 3, 3, 3, 3000), S("effect\\SR_CURSEDCIRCLE.wav")}},
    {{2335}, {Need(kSource), Fx(kSource, 886), S("effect\\SR_LIGHTNINGWALK.wav")}},
    {{2337}, {Need(kSource), Fx(kSource, 435), Fx(kSource, 886), S("effect\\SR_WINDMILL.wav")}},
    {{2338}, {Need(kSource), Fx(kSource, 886), S("effect\\SR_RAISINGDRAGON.wav")}},
    {{2341}, {Need(kSource, kTarget), Fx(kSource, 886), Fx(kTarget, 886), S("effect\\SR_POWERVELOCITY.wav")}},
    {{2342},
     {Need(kSource, kTarget), Fx(kSource, 886), Aimed(kSource, 892, kTarget), Made(),
      S("effect\\SR_CRESCENTELBOW.wav")}},
    {{2345}, {Need(kSource, kTarget), Fx(kSource, 886), Fx(kTarget, 886), S("_heal_effect.wav")}},
    {{2346},
     {Need(kSource, kTarget), Fx(kSource, 886), Fx(kTarget, 886),
      S("effect\\\xBC\xBC\xC5\xA9\xB8\xAE\xC6\xC4\xC0\xCC\xBD\xBA.wav")}},
    {{2347}, {Need(kSource), Fx(kSource, 886), S("effect\\\xBB\xFE\xC7\xC1\xBD\xB4\xC6\xC3.wav")}},
    {{2348}, {Need(kSource), Fx(kSource, 886), S("effect\\mon_\xC5\xBA\xC1\xF6\xBD\xC5\xC5\xEB.wav")}},
    {{2350}, {Need(kTarget), Fx(kTarget, 847), S("effect\\\xBD\xBA\xC0\xAE\xB4\xED\xBD\xBA.wav")}},
    {{2351},
     {Need(kTarget), Fx(kTarget, 847),
      S("effect\\\xBF\xAC\xC0\xCE\xB5\xE9\xC0\xBB\xC0\xA7\xC7\xD1\xBD\xC9\xC6\xF7\xB4\xCF.wav")}},
    {{2352}, {Need(kTarget), Fx(kTarget, 847), S("effect\\AB_judex.wav")}},
    {{2381},
     {Need(kTarget), Fx(kTarget, 848), S("effect\\\xC7\xB3\xC2\xF7\xB8\xA6\xC7\xE2\xC7\xD8\xB5\xB9\xB0\xDD.wav")}},
    {{2382}, {Need(kTarget), Fx(kTarget, 848), S("effect\\\xB8\xDE\xBE\xC6\xB8\xAE\xC0\xC7\xB3\xEB\xB7\xA1.wav")}},
    {{2383},
     {Need(kSource, kTarget), AimedId(kTarget, 849, kTarget), AimedId(kSource, 849, kSource),
      S("effect\\\xC7\xCF\xB8\xF0\xB3\xAA\xC0\xCC\xC1\xEE.wav")}},
    {{2420}, {Need(kTarget), S("effect\\\xBC\xBC\xC0\xCC\xB7\xBB\xC0\xC7\xB8\xF1\xBC\xD2\xB8\xAE.wav")}},
    {{2421},
     {Need(kTarget), Fx(kTarget, 861), Fx(kTarget, 853),
      S("effect\\\xBB\xE7\xB8\xC1\xC0\xC7\xB0\xF1\xC2\xA5\xB1\xE2\xBF\xA1\xBC\xAD.wav")}},
    {{2422}, {Fx(kTarget, 969), S("effect\\\xBE\xC8\xBD\xC4\xC0\xC7\xC0\xDA\xC0\xE5\xB0\xA1.wav")}},
    {{2423},
     {Need(kTarget), Fx(kTarget, 861),
      S("effect\\\xBC\xF8\xC8\xAF\xC7\xCF\xB4\xC2\xC0\xDA\xBF\xAC\xC0\xC7\xBC\xD2\xB8\xAE.wav")}},
    {{2424}, {Need(kTarget), Fx(kTarget, 862), S("effect\\AB_ancilla.wav")}},
    {{2425}, {Need(kTarget), Fx(kTarget, 864), S("effect\\AB_renovatio.wav")}},
    {{2427}, {Need(kTarget), Fx(kTarget, 868), S("effect\\\xB8\xB6\xB3\xAA\xC0\xC7\xB3\xEB\xB7\xA1.wav")}},
    {{2428},
     {Need(kTarget), Fx(kTarget, 866), S("effect\\\xBF\xF6\xB1\xD7\xBF\xCD\xC7\xD4\xB2\xB2\xC3\xE3\xC0\xBB.wav")}},
    {{2430},
     {Need(kTarget), Fx(kTarget, 870),
      S("effect\\\xBB\xF5\xC5\xCD\xB5\xA5\xC0\xCC\xB3\xAA\xC0\xCC\xC6\xAE\xC7\xC7\xB9\xF6.wav")}},
    {{2431}, {Need(kTarget), Fx(kTarget, 872), S("effect\\SR_LIGHTNINGWALK.wav")}},
    {{2432},
     {Need(kTarget), Fx(kTarget, 874), S("effect\\\xB8\xE1\xB7\xCE\xB5\xF0\xBF\xC0\xBA\xEA\xBD\xCC\xC5\xA9.wav")}},
    {{2433},
     {Need(kTarget), Fx(kTarget, 876),
      S("effect\\\xBA\xF1\xBF\xE6\xB5\xE5\xBF\xC0\xBA\xEA\xBF\xF6\xC5\xA9\xB6\xF3\xC0\xCC.wav")}},
    {{2434},
     {Need(kTarget), Fx(kTarget, 878),
      S("effect\\\xBE\xF0\xB8\xAE\xB9\xCC\xC6\xBC\xB5\xE5\xC7\xE3\xB9\xD6\xBA\xB8\xC0\xCC\xBD\xBA.wav")}},
    {{2445},
     {Need(kSource), Fx(kSource, 886), Fx(kSource, 441), S("effect\\S\xBD\xBA\xC6\xE7\xC7\xC7\xBD\xBA\xC6\xAE.wav"),
      S("effect\\S\xC6\xC4\xC0\xCC\xBE\xEE\xBF\xF6\xC5\xA9.wav"),
      S("effect\\S\xC0\xCF\xB7\xBA\xC6\xAE\xB8\xAF\xBF\xF6\xC5\xA9.wav")}},
    {{2451},
     {Need(kSource), S("effect\\S\xBD\xBA\xC6\xAE\xB6\xF3\xC0\xCC\xC5\xB7.wav"), Fx(kSource, 886), Fx(kSource, 441)}},
    {{2455},
     {Need(kTarget), Fx(kTarget, 886), Fx(kTarget, 441),
      S("effect\\S\xC6\xF7\xC0\xCC\xC1\xF0\xB9\xF6\xBD\xBA\xC5\xCD.wav"), AimedId(kTarget, 931, kTarget)}},
    {{2461}, {Fx(kSource, 934)}},
    {{2476}, {Fx(kSource, 435), Fx(kSource, 886)}},
    {{2477},
     {Need(kSource, kTarget), Fx(kSource, 886), Aimed(kSource, 913, kTarget),
      S("effect\\G\xC4\xAB\xC6\xAE\xC4\xB3\xB3\xED.wav"), Aimed(kSource, 439, kTarget)}},
    {{2478}, {Need(kSource), S("effect\\G\xC4\xAB\xC6\xAE\xBA\xCE\xBD\xBA\xC6\xAE.wav"), Fx(kSource, 391)}},
    {{2480},
     {Need(kSource, kTarget), S("effect\\S\xB9\xD9\xC5\xA8\xC0\xCD\xBD\xBA\xC6\xAE\xB8\xB2.wav"),
      Aimed(kTarget, 216, kSource)}},
    {{2481}, {ToTarget(914, 4)}},
    {{2482}, {S("effect\\G\xB0\xA1\xBD\xC3\xB3\xAA\xB9\xAB\xB5\xA3.wav")}},
    {{2493},
     {Need(kSource, kTarget), Fx(kSource, 886), Aimed(kSource, 439, kTarget), Made(),
      S("effect\\G\xBD\xBA\xC6\xF7\xBE\xEE\xC0\xCD\xBD\xBA\xC7\xC3\xB7\xCE\xC1\xAF.wav")}},
    {{2494, 2495, 2496, 2497}, {Fx(kSource, 911)}},
    {{2515}, {Fx(kTarget, 859), Fx(kTarget, 88)}},
    {{2517}, {Need(kSource), Fx(kSource, 886), Fx(kSource, 894), S("effect\\SR_HOWLINGOFLION.wav")}},
    {{2553}, {Pool(kTarget, 1063)}},
    {{2559}, {Pool(kTarget, 1076)}},
    {{2563}, {Pool(kSource, 1077)}},
    {{2564}, {Need(kSource), Fx(kSource, 446), AllOff(kSource, 1072)}},
    {{2565}, {Need(kSource), Fx(kSource, 637), Pool(kSource, 435)}},
    {{2573}, {Pool(kGround, 1074)}},
    {{5002}, {Need(kSource), SFrom("effect\\ra_unlimit.wav", kSource, kPlayer)}},
    {{5005}, {Fx(kSource, 1044)}},
    {{5007}, {Need(kSource), X(NineAroundSource)}},
    {{5008}, {Fx(kSource, 1046)}},
    {{5009}, {Fx(kTarget, 1043)}},
    {{5010}, {Need(kSource), X(MarkSourceOnce)}},
    {{5011}, {Fx(kSource, 1047)}},
    {{5012}, {Need(kSource), SFrom("effect\\Wl_Telekinesis_Intense.wav", kPlayer, kSource)}},
    {{5014, 5070}, {Fx(kSource, 1042)}},
    {{5019}, {PoolOwn(kTarget, 1105)}},
    {{5021}, {PoolOwn(kTarget, 1103)}},
    {{5023}, {Need(kSource), Fx(kSource, 446), AllOff(kSource, 445), Fx(kSource, 411)}},
    {{5032}, {PoolOwn(kTarget, 1107)}},
    {{5033}, {PoolOwn(kTarget, 1109)}},
    {{5035}, {PoolOwn(kTarget, 1108)}},
    {{5036}, {PoolFor(kTarget, 1099)}},
    {{5038}, {PoolOwn(kTarget, 1102)}},
    {{5040}, {PoolOwn(kSource, 1116)}},
    {{5041}, {PoolOwn(kTarget, 1098)}},
    {{5043}, {PoolFor(kTarget, 1111)}},
    {{5045}, {PoolOwn(kTarget, 1127)}},
    {{5047}, {PoolOwn(kTarget, 1126)}},
    {{5049}, {PoolOwn(kTarget, 1123)}},
    {{5055}, {PoolOwn(kTarget, 1124)}},
    {{5064}, {PoolOwn(kTarget, 1141), PoolOwn(kSource, 1141)}},
    {{5065}, {Fx(kTarget, 408), PoolOwn(kSource, 1142)}},
    {{8002}, {Fx(kSource, 456), Fx(kTarget, 456)}},
    {{8005}, {S("effect\\h_castling.wav"), Fx(kSource, 570), Fx(kTarget, 570)}},
    {{8006}, {S("effect\\h_defence.wav"), Fx(kSource, 569), Fx(kTarget, 569)}},
    {{8008}, {Fx(kSource, 571)}},
    {{8010, 8011}, {Fx(kSource, 564)}},
    {{8026}, {Fx(kSource, 961)}},
    {{8039}, {Fx(kSource, 962)}},
};

}  // namespace

Table SkillUseRows() { return {kRows, static_cast<int>(sizeof kRows / sizeof kRows[0])}; }

const Row* FindSkillUseRow(int skillId) {
  for (const Row& row : kRows)
    for (int id : row.ids) {
      if (id == 0) break;
      if (id == skillId) return &row;
    }
  return nullptr;
}

}  // namespace skill_rows
