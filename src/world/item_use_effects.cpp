#include "world/item_use_effects.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/game_actor.h"

namespace {

struct ItemUse {
  const char* wave = nullptr;
  int effect = 0;             // 0: none
  std::vector<int> launched;  // launched on the actor at once, before the effect
};

// Item ids ("555-557" a range) with one effect for all, or as many effects
// as ids, taken in order.
struct Row {
  const char* ids;
  const char* wave;
  const char* effects;  // "" none
};

// clang-format off
constexpr Row kRows[] = {
  {"501 507 545 569 578 598 11567 11568 11570 14601", nullptr, "204"},
  {"502 579 599 11569 12574", nullptr, "205"},
  {"503 508 546 11500 11566 11574", nullptr, "206"},
  {"504 509 547 555-557 11501 11503 11548 11557 11558 11565 11573", nullptr, "207"},
  {"505 510 11502 11504 11549 11572", nullptr, "208"},
  {"506 511 11571", nullptr, "209"},
  {"512 513 515 516 531 532 534 535 548-550 574 582 682 12342 12344", nullptr, "210"},
  {"514 533 568 607 680 683 12333 12343 12345 12353", nullptr, "211"},
  {"517-521 526 528-530 536-544 551-553 562-567 570-572 575-577 580 581 583-586 663 11547 11575-11582", nullptr, "7"},
  {"522", "_heal_effect.wav", ""},
  {"523", "effect\\EF_Blessing.wav", ""},
  {"554 12122-12124 12195-12198 12238 12239 22551-22553", "_heal_effect.wav", "491"},
  {"558 561 11584 11587 12237", nullptr, "364"},
  {"559 560 11585 11586 11701", nullptr, "363"},
  {"573 596 597 11583 12234", nullptr, "509"},
  {"645 14509 22542", nullptr, "218"},
  {"656 14510 22544", nullptr, "219"},
  {"657 14511 22543", nullptr, "220"},
  {"662 12262", "effect\\mapae.wav", "507"},
  {"684", nullptr, "220"},
  {"685", nullptr, "492"},
  {"12016 22545", "effect\\fast.wav", "519"},
  {"12017 22546", nullptr, "38"},
  {"12018", "effect\\itempokjuk.wav", "508"},
  {"12023", "effect\\tq2effect.wav", "545"},
  {"12027 22669", "wraith_die.wav", ""},
  {"12028-12033", nullptr, "576-581"},
  {"12034", "ork_warrior_breath.wav", ""},
  {"12118 12119 12120 12121", "evil_cloud_hermit_attack.wav", "603 51 147 52"},
  {"12131", nullptr, "612"},
  {"12218", nullptr, ""},
  {"12310 12311", nullptr, "699"},
  {"12315 12316", nullptr, "338 705"},
  {"12317", "effect\\storm.wav", "706"},
  {"12318", nullptr, "707"},
  {"12326", "effect\\pokjuk_jap.wav", "709"},
  {"12696 12697 12788", "effect\\itempokjuk.wav", "987 988 1006"},
  {"12928", nullptr, "86"},
  {"14546-14550", nullptr, "682-686"},
  // Tested last: these decide for the ids they list.
  {"12041-12045 12071-12075 12202 12250", nullptr, "593"},
  {"12046-12050 12076-12080 12204 12252", nullptr, "594"},
  {"12051-12055 12081-12085 12207 12255", nullptr, "595"},
  {"12056-12060 12086-12090 12203 12251", nullptr, "596"},
  {"12061-12065 12091-12095 12205 12253", nullptr, "597"},
  {"12066-12070 12096-12100 12206 12254", nullptr, "598"},
};
// clang-format on

std::vector<int> Expand(const char* text) {
  std::vector<int> out;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    const size_t dash = word.find('-');
    const int first = std::atoi(word.c_str());
    const int last = dash == std::string::npos ? first : std::atoi(word.c_str() + dash + 1);
    for (int id = first; id <= last; ++id) out.push_back(id);
  }
  return out;
}

const std::map<int, ItemUse>& Table() {
  static const std::map<int, ItemUse> table = [] {
    std::map<int, ItemUse> t;
    for (const Row& row : kRows) {
      const std::vector<int> ids = Expand(row.ids);
      const std::vector<int> effects = Expand(row.effects);
      for (size_t i = 0; i < ids.size(); ++i) {
        ItemUse use;
        use.wave = row.wave;
        if (!effects.empty()) use.effect = effects.size() == ids.size() ? effects[i] : effects[0];
        t[ids[i]] = use;
      }
    }
    t[684].launched = {261};
    t[12218].launched = {375, 440};
    return t;
  }();
  return table;
}

constexpr int kItemJobText = 12563;
constexpr int kJobTextThirdClass = 1796, kJobTextOther = 1795;
constexpr int kChatKindNotice = 7;
// An actor never carries more copies of one effect than this; the removal
// stops there even if an effect would not go.
constexpr int kMaxEffectCopies = 16;

}  // namespace

void PlayItemUseEffect(CWorld* world, int itemId, int actorId) {
  CGameActor* actor = nullptr;
  if (actorId == SessionStatus().m_accountId) {
    actor = world ? world->GetPlayer<CGameActor>() : nullptr;
    if (itemId == kItemJobText) {
      const int job = SessionStatus().GetDisplayJob();
      const int text = job >= 4054 && job <= 4112 ? kJobTextThirdClass : kJobTextOther;
      ShowChatLine(GetMsgStr(text), kChatCyan, kChatKindNotice);
    }
  } else if (world) {
    actor = world->GetGameActor(static_cast<uint32_t>(actorId));
  }
  if (!actor) return;
  const auto& table = Table();
  const auto it = table.find(itemId);
  if (it == table.end()) return;
  const ItemUse& use = it->second;
  if (use.wave) CSoundMgr::PlayWave(use.wave, WaveRequest{});
  for (int effect : use.launched) actor->LaunchEffect(effect);
  if (use.effect == 0) return;
  for (int i = 0; i < kMaxEffectCopies && actor->HasEffect(use.effect); ++i)
    actor->SendMsg(nullptr, kActorMsgRemoveEffect, use.effect, 0, 0, 0);
  IEffectRouter* router = GetEffectRouter();
  if (router && router->IsRegistered(use.effect))
    router->LaunchPooled(static_cast<int>(actor->GetServerId()), use.effect, 0, 0, 0, 0, -1, 0);
  else
    actor->LaunchEffect(use.effect);
}
