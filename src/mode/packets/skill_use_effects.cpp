// The visuals of a skill used on a target (the skill-use packet with a
// non-zero result), fixed per skill id: object effects launched on the
// source or the target and sometimes aimed at the other, pooled effects at
// positions, sounds, floating numbers, actor messages, timed actions and
// camera shakes. A skill id without a row goes to the scripted skill-effect
// table. Every step that acts on an actor is skipped when that actor is not
// in view; a row that needs an actor does nothing without it.

#include "mode/packets/skill_use_effects.h"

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
#include "session/session.h"
#include "ui/msg_str.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/skill_effects.h"

namespace {

using namespace mappk;

struct OneEffectRow {
  int first, last, effectId;
};
enum class Needs { kNone, kSource, kTarget };
struct SoundRow {
  int skillId;
  const char* wave;
  float dx, dy, dz;
  Needs needs;
};

// Rows of one object effect on the source (first id, last id, effect).
constexpr OneEffectRow kSourceEffectRows[] = {
    {7, 7, 17},
    {8, 8, 11},
    {31, 31, 39},
    {32, 32, 40},
    {33, 33, 41},
    {45, 45, 153},
    {73, 73, 112},
    {8238, 8238, 112},
    {74, 74, 76},
    {8222, 8222, 76},
    {75, 75, 75},
    {81, 81, 62},
    {111, 111, 98},
    {459, 459, 98},
    {114, 114, 104},
    {142, 142, 309},
    {2016, 2016, 309},
    {155, 155, 311},
    {157, 157, 169},
    {162, 162, 174},
    {163, 163, 177},
    {164, 164, 173},
    {165, 165, 175},
    {166, 166, 179},
    {167, 167, 178},
    {168, 168, 172},
    {169, 169, 176},
    {173, 173, 183},
    {724, 724, 183},
    {2267, 2267, 183},
    {8016, 8016, 183},
    {196, 196, 215},
    {201, 201, 214},
    {205, 205, 213},
    {214, 214, 276},
    {252, 252, 252},
    {255, 255, 251},
    {257, 257, 222},
    {8219, 8219, 222},
    {262, 262, 253},
    {276, 276, 244},
    {350, 350, 456},
    {506, 506, 456},
    {373, 373, 383},
    {378, 378, 493},
    {380, 380, 386},
    {383, 383, 389},
    {384, 384, 390},
    {390, 390, 392},
    {403, 403, 505},
    {406, 406, 409},
    {413, 413, 435},
    {475, 475, 496},
    {504, 504, 625},
    {505, 505, 626},
    {517, 517, 626},
    {516, 516, 637},
    {539, 539, 636},
    {541, 541, 622},
    {578, 578, 220},
    {716, 716, 1032},
    {717, 717, 1032},
    {718, 718, 1033},
    {719, 719, 25},
    {721, 721, 1053},
    {1002, 1002, 599},
    {2003, 2003, 441},
    {2027, 2027, 771},
    {2036, 2036, 837},
    {2046, 2046, 725},
    {2209, 2209, 799},
    {2262, 2262, 777},
    {2268, 2268, 779},
    {2325, 2325, 910},
    {2461, 2461, 934},
    {2494, 2497, 911},
    {5005, 5005, 1044},
    {5008, 5008, 1046},
    {5011, 5011, 1047},
    {5014, 5014, 1042},
    {5070, 5070, 1042},
    {8004, 8004, 505},
    {8008, 8008, 571},
    {8010, 8010, 564},
    {8011, 8011, 564},
    {8026, 8026, 961},
    {8039, 8039, 962},
};
// Rows of one object effect on the target.
constexpr OneEffectRow kTargetEffectRows[] = {
    {6, 6, 67},
    {29, 29, 37},
    {690, 690, 37},
    {8240, 8240, 37},
    {30, 30, 38},
    {34, 34, 42},
    {689, 689, 42},
    {8239, 8239, 42},
    {35, 35, 66},
    {50, 50, 18},
    {53, 53, 21},
    {66, 66, 84},
    {67, 67, 88},
    {68, 68, 86},
    {72, 72, 78},
    {76, 76, 87},
    {78, 78, 85},
    {88, 88, 28},
    {108, 108, 101},
    {112, 112, 103},
    {138, 138, 125},
    {141, 141, 125},
    {139, 139, 126},
    {215, 215, 269},
    {343, 343, 269},
    {216, 216, 270},
    {217, 217, 271},
    {218, 218, 272},
    {234, 237, 300},
    {256, 256, 248},
    {277, 277, 234},
    {280, 280, 255},
    {1018, 1018, 255},
    {281, 281, 256},
    {1008, 1008, 256},
    {282, 282, 257},
    {1019, 1019, 257},
    {283, 283, 258},
    {1017, 1017, 258},
    {289, 289, 235},
    {746, 746, 235},
    {342, 342, 453},
    {402, 402, 403},
    {408, 408, 408},
    {536, 536, 635},
    {693, 693, 699},
    {694, 694, 91},
    {1005, 1005, 602},
    {2041, 2041, 42},
    {2042, 2042, 37},
    {2045, 2045, 112},
    {2052, 2052, 753},
    {2057, 2057, 87},
    {2207, 2207, 797},
    {2275, 2275, 785},
    {5009, 5009, 1043},
};
// Rows that only play a sound: the wave, its offset from the listener and
// the actor it needs (none, the source or the target).
constexpr SoundRow kSoundRows[] = {
    {306, "effect\\\xC0\xDA\xC0\xE5\xB0\xA1.wav", 0, 0, 0, Needs::kNone},
    {307, "effect\\\xB1\xE8\xBC\xAD\xB9\xE6\xB5\xB7.wav", 0, 0, 0, Needs::kNone},
    {308, "effect\\\xBF\xB5\xBF\xF8\xC0\xC7 \xC8\xA5\xB5\xB7.wav", 0, 0, 0, Needs::kNone},
    {309, "effect\\\xC0\xFC\xC0\xE5\xC0\xC7.wav", 0, 0, 0, Needs::kNone},
    {310, "effect\\\xB4\xCF\xBA\xA7\xB7\xEE\xB0\xD5\xC0\xC7 \xB9\xDD\xC1\xF6.wav", 0, 0, 0, Needs::kNone},
    {311, "effect\\\xB7\xCE\xC5\xB0.wav", 0, 0, 0, Needs::kNone},
    {312, "effect\\\xBD\xC9\xBF\xAC\xBC\xD3\xC0\xB8\xB7\xCE.wav", 0, 0, 0, Needs::kNone},
    {313, "effect\\\xBA\xD2\xBB\xE7\xBD\xC5.wav", 0, 0, 0, Needs::kNone},
    {320, "effect\\\xBC\xAE\xBE\xE7\xC0\xC7 \xBE\xEE\xBD\xD8\xBD\xC5.wav", 0, 0, 0, Needs::kNone},
    {321, "effect\\\xBA\xEA\xB6\xF3\xB1\xE2\xC0\xC7 \xBD\xC3.wav", 0, 0, 0, Needs::kNone},
    {322, "effect\\\xC0\xCC\xB5\xD0\xC0\xC7 \xBB\xE7\xB0\xFA.wav", 0, 0, 0, Needs::kNone},
    {327, "effect\\\xC8\xEF\xBE\xF3\xB0\xC5\xB8\xB2.wav", 0, 0, 0, Needs::kNone},
    {328, "effect\\\xB3\xAA\xB8\xA6\xC0\xD8\xC1\xF6\xB8\xBB\xBE\xC6\xBF\xE4.wav", 0, 0, 0, Needs::kNone},
    {329, "effect\\\xC7\xE0\xBF\xEE\xC0\xC7.wav", 0, 0, 0, Needs::kNone},
    {330, "effect\\\xB4\xE7\xBD\xC5\xC0\xBB \xC0\xA7\xC7\xD1 \xBC\xAD\xBA\xF1\xBD\xBA.wav", 0, 0, 0, Needs::kNone},
    {488, "effect\\\xC7\xEC\xB8\xA3\xB8\xF0\xB5\xE5\xC0\xC7 \xC1\xF6\xC6\xCE\xC0\xCC.wav", 0, 0, 0, Needs::kNone},
    {500, "effect\\\xC7\xC3\xB8\xB3.wav", 0, 0, 0, Needs::kNone},
    {508, "effect\\\xC5\xA9\xB7\xA1\xC4\xBF.wav", 0, 0, 0, Needs::kNone},
    {527, "effect\\\xB4\xD9\xB4\xD9\xB9\xCC\xB5\xDA\xC1\xFD\xB1\xE2.wav", 0, 0, 0, Needs::kNone},
    {2240, "wolf_attack.wav", 0, 0, 0, Needs::kNone},
    {2241, "wolf_stand.wav", 0, 0, 0, Needs::kNone},
    {2285, "effect\\reproduce.wav", 0, 0, 0, Needs::kNone},
    {2286, "effect\\autoshadow.wav", 0, 0, 0, Needs::kNone},
    {2290, "effect\\invisibility.wav", 0, 0, 0, Needs::kNone},
    {2482, "effect\\G\xB0\xA1\xBD\xC3\xB3\xAA\xB9\xAB\xB5\xA3.wav", 0, 0, 0, Needs::kNone},
    {420, "effect\\T_\xB3\xAB\xB9\xFD.wav", 0, -150, 0, Needs::kNone},
    {493, "effect\\T_\xC7\xC7\xB8\xB5.wav", 0, -100, 0, Needs::kNone},
    {692, "effect\\2008cat.wav", 0, 0, 0, Needs::kSource},
    {695, "dream_device_edq.wav", 0, 0, 0, Needs::kSource},
    {743, "effect\\HALLUCINATIONWALK.wav", 0, 0, 0, Needs::kSource},
    {2035, "effect\\HALLUCINATIONWALK.wav", 0, 0, 0, Needs::kSource},
    {1013, "effect\\ef_entry.wav", 0, 0, 0, Needs::kSource},
    {2053, "effect\\\xB9\xD9\xBD\xC7\xB8\xAE\xC4\xAB.wav", 0, 0, 0, Needs::kSource},
    {2206, "effect\\wl_recognizedspell.wav", 0, 0, 0, Needs::kSource},
    {2420, "effect\\\xBC\xBC\xC0\xCC\xB7\xBB\xC0\xC7\xB8\xF1\xBC\xD2\xB8\xAE.wav", 0, 0, 0, Needs::kTarget},
};
// Rows that show nothing (the scripted lookup is not asked for them).
constexpr int kQuietRows[] = {12, 15, 18, 24, 264, 319, 601, 2222, 2223, 2224, 2229, 2304};


constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
// Floating numbers of skill visuals.
constexpr int kNumberKind = 114;
// An object effect takes its destination (a pointer to three floats) by this message.
constexpr int kEffectMsgAim = 14;
constexpr int kEffectMsgParam = 44;
// The bird follower flies to a position it is sent with this message.
constexpr int kFollowerMsgFly = 29;
constexpr int kMsgSkillUsed = 1617;  // "%s ... %d" of the player's skill 211
constexpr uint32_t kSkillUsedColour = 0xc8c8ff;
constexpr int kSkillUsedKind = 15;
constexpr int kTimedAction = 96;

CGameObject* AsObject(CTolvEffect* effect) {
  IEffectRouter* router = GetEffectRouter();
  return effect && router ? router->AsGameObject(effect) : nullptr;
}

void Aim(CTolvEffect* effect, const C3dVector& v) {
  if (CGameObject* object = AsObject(effect)) object->SendMsg(nullptr, kEffectMsgAim, reinterpret_cast<intptr_t>(&v), 0, 0, 0);
}
void AimAt(CTolvEffect* effect, const CGameActor* at) {
  if (at) Aim(effect, at->GetPos());
}
// The vector whose y holds the actor's id.
void AimId(CTolvEffect* effect, const CGameActor* at) {
  if (at) Aim(effect, C3dVector(0.0f, static_cast<float>(at->m_gid), 0.0f));
}
void Remove(CGameActor* actor, int effectId) {
  if (actor) actor->SendMsg(nullptr, kActorMsgRemoveEffect, effectId, 0, 0, 0);
}
void Relaunch(CGameActor* actor, int effectId) {
  Remove(actor, effectId);
  Launch(actor, effectId);
}
// Every copy goes; bounded by the copies there are, in case a removal fails.
void RemoveAll(CGameActor* actor, int effectId) {
  if (!actor) return;
  for (size_t n = actor->m_effects.size() + 1; n > 0 && actor->HasEffect(effectId); --n) Remove(actor, effectId);
}
void PooledAt(int effectId, const C3dVector& at, int ownerId, int lastFrame) {
  if (IEffectRouter* router = GetEffectRouter()) router->LaunchPooled(ownerId, effectId, at.x, at.y, at.z, 0, lastFrame, 0);
}
void Pooled(int effectId, const CGameActor* at, int ownerId, int lastFrame) {
  if (at) PooledAt(effectId, at->GetPos(), ownerId, lastFrame);
}
int Id(const CGameActor* actor) { return actor ? actor->m_gid : 0; }
void Timed(CGameActor* actor, int first, int last, int next, uint32_t ms) {
  if (actor) actor->SetTimedAction(kTimedAction, first, last, kTimedAction, next, 1, ms, 0);
}
void Number(CGameActor* actor, int value, uint32_t colour) {
  if (actor) actor->SendMsg(nullptr, kActorMsgFloatNumber, value, colour, kNumberKind, 0);
}
void Message(CGameActor* actor, int msg, intptr_t p1 = 0) {
  if (actor) actor->SendMsg(nullptr, msg, p1, 0, 0, 0);
}
// A sound offset from the listener by the difference of two positions (none
// without both).
void SoundBetween(const std::string& wave, const CGameActor* a, const CGameActor* b) {
  if (a && b)
    Sound(wave, a->GetPos().x - b->GetPos().x, 0.0f, a->GetPos().z - b->GetPos().z);
  else
    Sound(wave);
}
// The orb of an orb skill (970 to 973) goes from the source with its record.
void ReleaseOrbEffect(CGameActor& actor, int skillEffect) {
  static constexpr int kOrbs[] = {735, 737, 736, 738};
  if (skillEffect < 970 || skillEffect > 973) return;
  Remove(&actor, kOrbs[skillEffect - 970]);
  actor.m_sphereSlots.fill(0);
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
    if (spr && (EndsWithNoCase(spr->GetName(), "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5.spr") || EndsWithNoCase(spr->GetName(), "\xC0\xCC\xC6\xD1\xC6\xAE\\OWL.spr")))
      return object;
  }
  return nullptr;
}
// The message text with its "%s" and then its "%d" put in (never used as a
// format: the name comes from the server).
std::string WithNameAndNumber(int msg, const std::string& name, int value) {
  std::string line = GetMsgStr(msg);
  size_t after = 0;
  if (const size_t at = line.find("%s"); at != std::string::npos) {
    line.replace(at, 2, name);
    after = at + name.size();
  }
  if (const size_t at = line.find("%d", after); at != std::string::npos) line.replace(at, 2, std::to_string(value));
  return line;
}

template <size_t N>
int FindEffect(const OneEffectRow (&rows)[N], int skill) {
  for (const OneEffectRow& r : rows)
    if (skill >= r.first && skill <= r.last) return r.effectId;
  return -1;
}

// The rows of several steps; false when the skill has none.
bool RunStepRows(const SkillUseVisuals& u) {
  CGameMode& mode = u.mode;
  CGameActor* S = u.source;
  CGameActor* T = u.target;
  CGameActor* G = u.ground;
  CGameActor* P = u.player;
  const int amount = u.amount;
  const int level = u.level;
  auto shake = [&mode] { mode.SendMsg(CGameActor::kRequestQuake, 0); };
  switch (u.skillId) {
    case 9:
      if (T) Number(T, level, kBlue);
      return true;
    case 16:
      if (!T) return true;
      Launch(T, 23);
      SoundBetween("_stonecurse.wav", T, P);
      return true;
    case 28: case 334: case 729: case 2043: case 2051: case 8001:
      if (!T) return true;
      Launch(T, amount < 200 ? 7 : amount < 2000 ? 312 : amount < 4000 ? 313 : 325);
      Number(T, amount, kGreen);
      return true;
    case 54:
      if (!T) return true;
      Launch(T, 77);
      if (CSession::IsPcJob(static_cast<uint32_t>(T->GetDisplayJob()))) Launch(T, 140);
      return true;
    case 60: case 495:
      if (S) Relaunch(S, 130);
      return true;
    case 61:
      if (!S) return true;
      Message(S, kActorMsgChargeBar, static_cast<intptr_t>(amount) * 400);
      S->SetState(CGameActor::kStateCharge, true);
      if (S != P) Message(S, CGameActor::kMsgGaugeOff);
      return true;
    case 71:
      if (T && g_serviceType == 0) Launch(T, 136);
      return true;
    case 113: case 486:
      if (S) Relaunch(S, 128);
      return true;
    case 124:
      if (G) Launch(G, 100);
      return true;
    case 131:
      if (!S || !G) return true;
      Launch(G, 111);
      if (CGameObject* bird = BirdFollower(*S)) {
        const C3dVector at = G->GetPos();
        bird->SendMsg(nullptr, kFollowerMsgFly, reinterpret_cast<intptr_t>(&at), 0, 0, 0);
      }
      return true;
    case 175:
      if (S) AimAt(Launch(P, 185), S);
      return true;
    case 211:
      if (!T) return true;
      if (S && S == P) {
        const std::string line = WithNameAndNumber(kMsgSkillUsed, mode.GetActorName(Id(T)), amount);
        if (UIWindowMgr* mgr = UIWindowMgr::GetInstance())
          mgr->SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(line.c_str()), kSkillUsedColour, kSkillUsedKind, 0);
      }
      AimAt(Launch(T, 274), T);
      Launch(T, 268);
      return true;
    case 231:
      if (S && T) mode.LaunchEffectToTarget(299, S, T, level);
      return true;
    case 249: case 356: case 8204: case 8220:
      Message(S, kActorMsgEffect336);
      return true;
    case 258:
      if (S) Relaunch(S, 250);
      return true;
    case 268:
      if (!S) return true;
      Sound("effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav");
      shake();
      Remove(S, 254);
      Remove(S, 1132);
      Launch(S, 254);
      Launch(S, 1132);
      Launch(S, 261);
      Timed(S, 0, 0, 0, 20);
      return true;
    case 269:
      Timed(S, 3, 3, 3, 3000);
      return true;
    case 270:
      if (!S) return true;
      shake();
      Sound("effect\\mon_\xC6\xF8\xB1\xE2.wav");
      Relaunch(S, 203);
      Launch(S, 261);
      S->SetSeqTicksPerStep(30);
      Timed(S, 1, 2, 2, 1000);
      return true;
    case 318:
      if (!S) return true;
      S->SetTimedAction(kTimedAction, 4, 5, kTimedAction, 4, 1, 1800, 1);
      if (S == P) Launch(S, 295);
      return true;
    case 326:
      if (!S) return true;
      Timed(S, 0, 0, 0, 1200);
      if (S == P) Launch(S, 296);
      return true;
    case 335:
      if (!T) return true;
      Launch(T, 253);
      Number(T, amount, kBlue);
      return true;
    case 349:
      if (!S) return true;
      Sound("effect\\mon_\xC6\xF8\xB1\xE2.wav");
      Launch(S, 455);
      return true;
    case 355:
      if (!S) return true;
      Relaunch(S, 367);
      Relaunch(S, 474);
      S->SetTimedAction(32, 0, 5, 32, 5, 1, 1000, 0);
      Sound("effect\\\xBF\xC0\xB6\xF3 \xBA\xED\xB7\xB9\xC0\xCC\xB5\xE5.wav");
      return true;
    case 357:
      if (S) Relaunch(S, 369);
      return true;
    case 359: case 360: case 8206:
      if (!S) return true;
      Relaunch(S, 368);
      shake();
      Sound("effect\\\xB9\xF6\xBC\xAD\xC5\xA9.wav");
      return true;
    case 361: case 691:
      Launch(T, 375);
      Launch(T, 440);
      return true;
    case 364:
      if (!S || !T) return true;
      S->SetTimedAction(88, 0, 3, 88, 3, 1, 1000, 0);
      AimAt(Launch(S, 378), T);
      Launch(T, 379);
      return true;
    case 366:
      if (!T) return true;
      Relaunch(T, 382);
      Sound("effect\\\xB8\xB6\xB9\xFD\xB7\xC2 \xC1\xF5\xC6\xF8.wav");
      return true;
    case 374:
      if (!S || !T) return true;
      AimId(Launch(S, 384), T);
      Launch(S, 385);
      Launch(T, 385);
      Launch(S, 407);
      Launch(T, 407);
      return true;
    case 375:
      Launch(T, 406);
      Launch(T, 380);
      return true;
    case 387:
      if (!S) return true;
      Sound("effect\\EF_IncAgility.wav");
      Launch(S, 391);
      return true;
    case 389:
      Message(S, 63);
      return true;
    case 395:
      if (S && !S->HasEffect(394)) Launch(S, 394);
      Sound("effect\\\xB4\xDE\xBA\xFB.wav");
      return true;
    case 396:
      if (!S || !T) return true;
      AimId(Launch(S, 395), T);
      Launch(S, 396);
      Launch(T, 396);
      return true;
    case 411:
      if (!S) return true;
      if (S->HasEffect(443))
        Launch(S, 444);
      else if (!S->HasEffect(442))
        Launch(S, 442);
      return true;
    case 425:
      if (!S) return true;
      Sound("effect\\T_\xB9\xD9\xB6\xF7\xB9\xE6\xC3\xE2.wav");
      RemoveAll(S, 461);
      Launch(S, 461);
      RemoveAll(S, 466 + level);
      Launch(S, 466 + level);
      return true;
    case 426:
      if (!S) return true;
      Launch(S, 446);
      RemoveAll(S, 445);
      return true;
    case 428: case 429: case 430:
      if (!S || !T) return true;
      Relaunch(S, 418);
      Relaunch(S, 544);
      Launch(S, 572);
      return true;
    case 431: case 432: case 433:
      if (!S) return true;
      Relaunch(S, 488);
      Launch(S, 543);
      return true;
    case 434:
      if (!T) return true;
      Sound("effect\\T_\xB5\xEE\xB7\xCF.wav");
      Relaunch(T, 543);
      return true;
    case 444:
      if (!S) return true;
      Sound("effect\\T_\xBA\xAF\xBD\xC5.wav");
      shake();
      return true;
    case 445: case 447: case 448: case 449: case 450: case 451: case 452: case 453: case 454: case 455:
    case 456: case 457: case 458: case 460: case 461: case 494: case 572: case 573: case 574: case 575:
      if (!T) return true;
      AimId(Launch(T, 503), T);
      Relaunch(T, 424);
      return true;
    case 446:
      if (!S || !T) return true;
      mode.LaunchEffectToTarget(541, S, T, 4);
      Launch(T, 220);
      return true;
    case 462:
      if (!T) return true;
      Sound("effect\\priest_resurrection.wav");
      Launch(T, 543);
      Launch(T, 590);
      return true;
    case 463:
      if (!T) return true;
      Sound("effect\\T_\xBA\xB8\xC1\xB6\xB8\xB6\xB9\xFD.wav");
      Launch(T, 543);
      return true;
    case 464:
      if (!T) return true;
      Sound("effect\\T_\xC4\xA1\xC0\xD7.wav");
      Launch(T, 542);
      return true;
    case 465:
      if (!T) return true;
      Sound("effect\\T_\xB8\xB6\xB9\xFD\xB9\xDD\xBB\xE7.wav");
      Relaunch(T, 419);
      Launch(T, 542);
      return true;
    case 470:
      if (!T) return true;
      Sound("effect\\T_\xBD\xB4\xBF\xF4.wav", 0.0f, -50.0f, 0.0f);
      Relaunch(T, 420);
      Launch(T, 589);
      return true;
    case 471:
      if (!T) return true;
      Sound("effect\\T_\xB0\xF8\xB0\xDD\xB7\xC2.wav");
      Relaunch(T, 427);
      return true;
    case 472:
      if (!T) return true;
      Sound("effect\\T_\xB9\xE6\xBE\xEE\xC7\xFC.wav");
      shake();
      Remove(T, 254);
      Remove(T, 1132);
      Launch(T, 254);
      Launch(T, 1132);
      Launch(T, 261);
      return true;
    case 476:
      AimAt(Launch(T, 495), T);
      return true;
    case 479:
      Launch(T, 300);
      Launch(T, 500);
      return true;
    case 482:
      if (!T) return true;
      Launch(T, 521);
      Sound("effect\\\xB8\xB6\xB9\xFD\xB7\xC2 \xC1\xF5\xC6\xF8.wav");
      return true;
    case 487:
      Launch(S, 500);
      Sound("effect\\ac_concentration.wav");
      return true;
    case 489:
      if (!T) return true;
      Sound("effect\\priest_slowpoison.wav");
      Launch(T, 500);
      return true;
    case 513:
      AimAt(Launch(T, 627), T);
      return true;
    case 555:
      Message(S, 63);
      Message(T, 63);
      Launch(T, 344);
      return true;
    case 698:
      if (!S) return true;
      Sound("effect\\wewish.wav");
      Launch(S, 717);
      return true;
    case 707: case 2011:
      if (!S) return true;
      Launch(S, 441);
      Launch(S, 749);
      Sound("effect\\ef_soulstrike.wav");
      return true;
    case 720: case 2204:
      if (!S || !T) return true;
      for (int i = 0; i < 10; ++i) {
        CTolvEffect* e = Launch(S, 801);
        if (!e) continue;
        const double angle = (36 * i + std::rand() % 36) * std::numbers::pi / 180.0;
        const C3dVector at = S->GetPos();
        Aim(e, C3dVector(at.x + 80.0f * static_cast<float>(std::cos(angle)), at.y,
                         at.z + 80.0f * static_cast<float>(std::sin(angle))));
      }
      Sound("jack_frost.wav");
      return true;
    case 722:
      if (S && T) AimAt(Launch(T, 1052), S);
      return true;
    case 730:
      if (!S) return true;
      Launch(S, 886);
      Sound("effect\\SR_CURSEDCIRCLE.wav");
      return true;
    case 735: case 2492:
      if (!S) return true;
      Launch(S, 886);
      shake();
      Sound("effect\\G\xC7\xCF\xBF\xEF\xB8\xB5\xBF\xC0\xBA\xEA\xB8\xB8\xB5\xE5\xB6\xF3\xB0\xED\xB6\xF3.wav");
      return true;
    case 738: case 2021:
      if (!T) return true;
      Launch(T, 768);
      Sound("effect\\\xBC\xF6\xB5\xD0.wav");
      return true;
    case 741: case 2020:
      if (!S || !T) return true;
      Launch(S, 538);
      Launch(S, 441);
      Launch(T, 538);
      Launch(T, 441);
      return true;
    case 747: case 748:
      Pooled(1113, T, Id(T), -1);
      Pooled(1113, S, Id(S), -1);
      return true;
    case 1010:
      if (!S || !T) return true;
      S->SetTimedAction(kTimedAction, 4, 5, kTimedAction, 4, 1, 1800, 1);
      Sound("amon_ra_die01.wav");
      AimAt(Launch(S, 606), T);
      return true;
    case 1011:
      if (!S || !T) return true;
      Message(S, kActorMsgEmotion, 30);
      Sound("effect\\vallentine.wav");
      AimAt(Launch(S, 607), T);
      return true;
    case 2001: case 2014:
      if (!S) return true;
      Launch(S, 756);
      Sound("effect\\\xB4\xD1\xC0\xDA_\xB4\xF8\xC1\xF6\xB1\xE2.wav");
      return true;
    case 2009:
      if (!S) return true;
      shake();
      Launch(S, 731);
      Sound("dragon_h.wav");
      return true;
    case 2013:
      if (!S) return true;
      Launch(S, 538);
      Sound("_heal_effect.wav");
      return true;
    case 2015: case 2018:
      Launch(S, 756);
      Launch(S, 441);
      return true;
    case 2017:
      Launch(S, 17);
      if (T) {
        shake();
        Sound("effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav");
        Launch(T, 263);
        Launch(T, 330);
      }
      return true;
    case 2019:
      if (!S) return true;
      Launch(S, 538);
      Sound("effect\\\xC8\xED\xB1\xE2.wav");
      return true;
    case 2026:
      Launch(T, 21);
      Launch(T, 768);
      return true;
    case 2028:
      if (!S) return true;
      Launch(S, 768);
      Sound("effect\\t_\xB3\xAB\xB9\xFD.wav");
      return true;
    case 2029:
      if (!S) return true;
      shake();
      Sound("effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav");
      Launch(S, 263);
      Launch(S, 330);
      return true;
    case 2039:
      if (!T) return true;
      Sound("effect\\AB_ancilla.wav");
      Launch(T, 441);
      return true;
    case 2047: case 2048:
      if (!T) return true;
      Launch(T, 66);
      Sound("lauagnus.wav");
      return true;
    case 2050:
      if (!T) return true;
      Sound("effect\\AB_renovatio.wav");
      Launch(T, 719);
      return true;
    case 2054:
      if (!T) return true;
      Sound("effect\\AB_duplelight.wav");
      if (!T->HasEffect(833)) Aim(Launch(T, 833), C3dVector(2.0f, 0.0f, 0.0f));
      return true;
    case 2205:
      Launch(T, 729);
      Launch(T, 466);
      return true;
    case 2217:
      if (S && T) AimAt(Launch(S, 804), T);
      return true;
    case 2218: case 2219: case 2220: case 2221: {
      const int effect = 970 + (u.skillId - 2218);
      CTolvEffect* e = Launch(T, effect);
      if (S) ReleaseOrbEffect(*S, effect);
      AimAt(e, T);
      return true;
    }
    case 2230:
      if (S && T) AimAt(Launch(S, 751), T);
      return true;
    case 2263:
      if (!S) return true;
      Sound("effect\\HOVERING.wav");
      Launch(S, 543);
      Launch(S, 778);
      return true;
    case 2264:
      if (!S) return true;
      Sound("effect\\F_SIDESLIDE.wav");
      Launch(S, 778);
      return true;
    case 2265:
      if (!S) return true;
      Sound("effect\\B_SIDESLIDE.wav");
      Launch(S, 778);
      return true;
    case 2269:
      if (!S) return true;
      Sound("effect\\ef_decagility.wav");
      Launch(S, 543);
      return true;
    case 2273:
      if (!S) return true;
      Sound("effect\\mon_\xB1\xDD\xB0\xAD\xBA\xD2\xB1\xAB.wav");
      Launch(S, 782);
      return true;
    case 2274:
      if (!S) return true;
      Sound("effect\\t_\xB5\xEE\xB7\xCF.wav");
      Launch(S, 500);
      return true;
    case 2287:
      if (!S) return true;
      Sound("effect\\shadowform.wav");
      Launch(S, 826);
      if (u.sourceId != 0 && u.targetField != 0)
        Aim(Launch(S, 819), C3dVector(static_cast<float>(u.sourceId), static_cast<float>(u.targetField), 0.0f));
      return true;
    case 2289:
      if (!S) return true;
      Sound("effect\\bodypaint.wav");
      Launch(S, 811);
      return true;
    case 2291:
      if (!S) return true;
      Sound("effect\\deadlyinfect.wav");
      Launch(S, 812);
      return true;
    case 2292: case 2293: case 2294: case 2295: case 2296: case 2297: {
      static constexpr const char* kWaves[] = {"effect\\enervation.wav", "effect\\groomy.wav",
                                               "effect\\ignorance.wav",  "effect\\laziness.wav",
                                               "effect\\unlucky.wav",    "effect\\weakness.wav"};
      if (!T) return true;
      Sound(kWaves[u.skillId - 2292]);
      Launch(T, 813 + (u.skillId - 2292));
      return true;
    }
    case 2298:
      AimAt(Launch(T, 820), T);
      return true;
    case 2311: case 2313:
      if (!S) return true;
      Launch(S, 886);
      Sound("effect\\LG_REFLECTDAMAGE.wav");
      return true;
    case 2315:
      if (!S) return true;
      Launch(S, 886);
      Sound("effect\\LG_SHIELDSPELL.wav");
      return true;
    case 2318:
      if (!S) return true;
      Launch(S, 908);
      Sound("effect\\LG_PRESTIGE.wav");
      return true;
    case 2333:
      if (!S) return true;
      Launch(S, 886);
      Sound("effect\\SR_CRESCENTELBOW.wav");
      return true;
    case 2334:
      if (!S) return true;
      Launch(S, 886);
      Timed(S, 3, 3, 3, 3000);
      Sound("effect\\SR_CURSEDCIRCLE.wav");
      return true;
    case 2335:
      if (!S) return true;
      Launch(S, 886);
      Sound("effect\\SR_LIGHTNINGWALK.wav");
      return true;
    case 2337:
      if (!S) return true;
      Launch(S, 435);
      Launch(S, 886);
      Sound("effect\\SR_WINDMILL.wav");
      return true;
    case 2338:
      if (!S) return true;
      Launch(S, 886);
      Sound("effect\\SR_RAISINGDRAGON.wav");
      return true;
    case 2341:
      if (!S || !T) return true;
      Launch(S, 886);
      Launch(T, 886);
      Sound("effect\\SR_POWERVELOCITY.wav");
      return true;
    case 2342:
      if (!S || !T) return true;
      Launch(S, 886);
      if (CTolvEffect* e = Launch(S, 892)) {
        AimAt(e, T);
        Sound("effect\\SR_CRESCENTELBOW.wav");
      }
      return true;
    case 2345:
      if (!S || !T) return true;
      Launch(S, 886);
      Launch(T, 886);
      Sound("_heal_effect.wav");
      return true;
    case 2346:
      if (!S || !T) return true;
      Launch(S, 886);
      Launch(T, 886);
      Sound("effect\\\xBC\xBC\xC5\xA9\xB8\xAE\xC6\xC4\xC0\xCC\xBD\xBA.wav");
      return true;
    case 2347:
      if (!S) return true;
      Launch(S, 886);
      Sound("effect\\\xBB\xFE\xC7\xC1\xBD\xB4\xC6\xC3.wav");
      return true;
    case 2348:
      if (!S) return true;
      Launch(S, 886);
      Sound("effect\\mon_\xC5\xBA\xC1\xF6\xBD\xC5\xC5\xEB.wav");
      return true;
    case 2350: case 2351: case 2352: case 2381: case 2382: case 2423: case 2424: case 2425: case 2427:
    case 2428: case 2430: case 2431: case 2432: case 2433: case 2434: {
      struct Song {
        int skillId, effectId;
        const char* wave;
      };
      static constexpr Song kSongs[] = {
          {2350, 847, "effect\\\xBD\xBA\xC0\xAE\xB4\xED\xBD\xBA.wav"},
          {2351, 847, "effect\\\xBF\xAC\xC0\xCE\xB5\xE9\xC0\xBB\xC0\xA7\xC7\xD1\xBD\xC9\xC6\xF7\xB4\xCF.wav"},
          {2352, 847, "effect\\AB_judex.wav"},
          {2381, 848, "effect\\\xC7\xB3\xC2\xF7\xB8\xA6\xC7\xE2\xC7\xD8\xB5\xB9\xB0\xDD.wav"},
          {2382, 848, "effect\\\xB8\xDE\xBE\xC6\xB8\xAE\xC0\xC7\xB3\xEB\xB7\xA1.wav"},
          {2423, 861, "effect\\\xBC\xF8\xC8\xAF\xC7\xCF\xB4\xC2\xC0\xDA\xBF\xAC\xC0\xC7\xBC\xD2\xB8\xAE.wav"},
          {2424, 862, "effect\\AB_ancilla.wav"},
          {2425, 864, "effect\\AB_renovatio.wav"},
          {2427, 868, "effect\\\xB8\xB6\xB3\xAA\xC0\xC7\xB3\xEB\xB7\xA1.wav"},
          {2428, 866, "effect\\\xBF\xF6\xB1\xD7\xBF\xCD\xC7\xD4\xB2\xB2\xC3\xE3\xC0\xBB.wav"},
          {2430, 870, "effect\\\xBB\xF5\xC5\xCD\xB5\xA5\xC0\xCC\xB3\xAA\xC0\xCC\xC6\xAE\xC7\xC7\xB9\xF6.wav"},
          {2431, 872, "effect\\SR_LIGHTNINGWALK.wav"},
          {2432, 874, "effect\\\xB8\xE1\xB7\xCE\xB5\xF0\xBF\xC0\xBA\xEA\xBD\xCC\xC5\xA9.wav"},
          {2433, 876, "effect\\\xBA\xF1\xBF\xE6\xB5\xE5\xBF\xC0\xBA\xEA\xBF\xF6\xC5\xA9\xB6\xF3\xC0\xCC.wav"},
          {2434, 878, "effect\\\xBE\xF0\xB8\xAE\xB9\xCC\xC6\xBC\xB5\xE5\xC7\xE3\xB9\xD6\xBA\xB8\xC0\xCC\xBD\xBA.wav"},
      };
      if (!T) return true;
      for (const Song& song : kSongs) {
        if (song.skillId != u.skillId) continue;
        Launch(T, song.effectId);
        Sound(song.wave);
      }
      return true;
    }
    case 2383:
      if (!S || !T) return true;
      AimId(Launch(T, 849), T);
      AimId(Launch(S, 849), S);
      Sound("effect\\\xC7\xCF\xB8\xF0\xB3\xAA\xC0\xCC\xC1\xEE.wav");
      return true;
    case 2421:
      if (!T) return true;
      Launch(T, 861);
      Launch(T, 853);
      Sound("effect\\\xBB\xE7\xB8\xC1\xC0\xC7\xB0\xF1\xC2\xA5\xB1\xE2\xBF\xA1\xBC\xAD.wav");
      return true;
    case 2422:
      Launch(T, 969);
      Sound("effect\\\xBE\xC8\xBD\xC4\xC0\xC7\xC0\xDA\xC0\xE5\xB0\xA1.wav");
      return true;
    case 2445:
      if (!S) return true;
      Launch(S, 886);
      Launch(S, 441);
      Sound("effect\\S\xBD\xBA\xC6\xE7\xC7\xC7\xBD\xBA\xC6\xAE.wav");
      Sound("effect\\S\xC6\xC4\xC0\xCC\xBE\xEE\xBF\xF6\xC5\xA9.wav");
      Sound("effect\\S\xC0\xCF\xB7\xBA\xC6\xAE\xB8\xAF\xBF\xF6\xC5\xA9.wav");
      return true;
    case 2451:
      if (!S) return true;
      Sound("effect\\S\xBD\xBA\xC6\xAE\xB6\xF3\xC0\xCC\xC5\xB7.wav");
      Launch(S, 886);
      Launch(S, 441);
      return true;
    case 2455:
      if (!T) return true;
      Launch(T, 886);
      Launch(T, 441);
      Sound("effect\\S\xC6\xF7\xC0\xCC\xC1\xF0\xB9\xF6\xBD\xBA\xC5\xCD.wav");
      AimId(Launch(T, 931), T);
      return true;
    case 2476:
      Launch(S, 435);
      Launch(S, 886);
      return true;
    case 2477:
      if (!S || !T) return true;
      Launch(S, 886);
      AimAt(Launch(S, 913), T);
      Sound("effect\\G\xC4\xAB\xC6\xAE\xC4\xB3\xB3\xED.wav");
      AimAt(Launch(S, 439), T);
      return true;
    case 2478:
      if (!S) return true;
      Sound("effect\\G\xC4\xAB\xC6\xAE\xBA\xCE\xBD\xBA\xC6\xAE.wav");
      Launch(S, 391);
      return true;
    case 2480:
      if (!S || !T) return true;
      Sound("effect\\S\xB9\xD9\xC5\xA8\xC0\xCD\xBD\xBA\xC6\xAE\xB8\xB2.wav");
      AimAt(Launch(T, 216), S);
      return true;
    case 2481:
      if (S && T) mode.LaunchEffectToTarget(914, S, T, 4);
      return true;
    case 2493:
      if (!S || !T) return true;
      Launch(S, 886);
      if (CTolvEffect* e = Launch(S, 439)) {
        AimAt(e, T);
        Sound("effect\\G\xBD\xBA\xC6\xF7\xBE\xEE\xC0\xCD\xBD\xBA\xC7\xC3\xB7\xCE\xC1\xAF.wav");
      }
      return true;
    case 2515:
      Launch(T, 859);
      Launch(T, 88);
      return true;
    case 2517:
      if (!S) return true;
      Launch(S, 886);
      Launch(S, 894);
      Sound("effect\\SR_HOWLINGOFLION.wav");
      return true;
    case 2553:
      Pooled(1063, T, 0, -1);
      return true;
    case 2559:
      Pooled(1076, T, 0, -1);
      return true;
    case 2563:
      Pooled(1077, S, 0, -1);
      return true;
    case 2564:
      if (!S) return true;
      Launch(S, 446);
      RemoveAll(S, 1072);
      return true;
    case 2565:
      if (!S) return true;
      Launch(S, 637);
      Pooled(435, S, 0, -1);
      return true;
    case 2573:
      Pooled(1074, G, 0, -1);
      return true;
    case 5002:
      if (S) SoundBetween("effect\\ra_unlimit.wav", S, P);
      return true;
    case 5007: {
      IEffectRouter* router = GetEffectRouter();
      if (!S || !router || !router->IsRegistered(1059)) return true;
      const C3dAttr* attr = mode.m_world ? mode.m_world->m_attr : nullptr;
      const float d = static_cast<float>(attr ? attr->m_cellSize : 0) * static_cast<float>(amount + 2);
      const C3dVector at = S->GetPos();
      for (int j = 1; j >= -1; --j)
        for (int i = -1; i <= 1; ++i)
          PooledAt(1059, C3dVector(at.x + static_cast<float>(i) * d, at.y, at.z + static_cast<float>(j) * d), 0, -1);
      return true;
    }
    case 5010:
      if (!S || S->HasEffect(1081)) return true;
      if (CGameObject* e = AsObject(Launch(S, 1081))) {
        const C3dVector at = S->GetPos();
        e->SendMsg(nullptr, kEffectMsgParam, 65535, 1058, reinterpret_cast<intptr_t>(&at), 0);
      }
      return true;
    case 5012:
      if (S) SoundBetween("effect\\Wl_Telekinesis_Intense.wav", P, S);
      return true;
    case 5019: case 5021: case 5032: case 5033: case 5035: case 5038: case 5041: case 5045: case 5047: case 5049:
    case 5055: {
      static constexpr int kRows[][2] = {{5019, 1105}, {5021, 1103}, {5032, 1107}, {5033, 1109},
                                         {5035, 1108}, {5038, 1102}, {5041, 1098}, {5045, 1127},
                                         {5047, 1126}, {5049, 1123}, {5055, 1124}};
      for (const auto& row : kRows)
        if (row[0] == u.skillId) Pooled(row[1], T, Id(T), -1);
      return true;
    }
    case 5023:
      if (!S) return true;
      Launch(S, 446);
      RemoveAll(S, 445);
      Launch(S, 411);
      return true;
    case 5036:
      Pooled(1099, T, 0, amount);
      return true;
    case 5043:
      Pooled(1111, T, 0, amount);
      return true;
    case 5040:
      Pooled(1116, S, Id(S), -1);
      return true;
    case 5064:
      Pooled(1141, T, Id(T), -1);
      Pooled(1141, S, Id(S), -1);
      return true;
    case 5065:
      Launch(T, 408);
      Pooled(1142, S, Id(S), -1);
      return true;
    case 8002:
      Launch(S, 456);
      Launch(T, 456);
      return true;
    case 8005:
      Sound("effect\\h_castling.wav");
      Launch(S, 570);
      Launch(T, 570);
      return true;
    case 8006:
      Sound("effect\\h_defence.wav");
      Launch(S, 569);
      Launch(T, 569);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool PlaySkillUseRow(const SkillUseVisuals& u) {
  if (const int effect = FindEffect(kSourceEffectRows, u.skillId); effect >= 0) {
    Launch(u.source, effect);
    return true;
  }
  if (const int effect = FindEffect(kTargetEffectRows, u.skillId); effect >= 0) {
    Launch(u.target, effect);
    return true;
  }
  for (const SoundRow& row : kSoundRows) {
    if (row.skillId != u.skillId) continue;
    if ((row.needs == Needs::kSource && !u.source) || (row.needs == Needs::kTarget && !u.target)) return true;
    Sound(row.wave, row.dx, row.dy, row.dz);
    return true;
  }
  for (int quiet : kQuietRows)
    if (quiet == u.skillId) return true;
  return RunStepRows(u);
}

void PlaySkillUseVisuals(const SkillUseVisuals& u) {
  if (!PlaySkillUseRow(u)) LaunchSkillUseEffects(u.skillId, u.source, u.target);
}
