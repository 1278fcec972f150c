// Status visuals (message 110): the look a numbered status gives an actor
// while it lasts: attached object effects, pooled effects, hat effects,
// colours, poses and overlays. Statuses without a look do nothing.

#include <algorithm>
#include <array>
#include <bit>

#include "3dlib/world.h"
#include "platform/clock.h"
#include "session/session_ids.h"
#include "session/session_scripts.h"
#include "sound/sound_mgr.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/game_mode_state.h"
#include "world/npc.h"

namespace {

constexpr int kFirstStatus = 2, kLastStatus = 982;
// The preset values of message 44 to an attached effect.
constexpr int kPresetWord = 0xFFFF;
constexpr int kPresetWordAlt = 0xFFFE;

// The plain toggles: status, effect, preset (0: none).
struct Toggle {
  int status, effect, preset;
};
constexpr Toggle kToggles[] = {
    {2, 166, 130},  {161, 166, 130}, {25, 166, 128}, {188, 166, 128}, {31, 166, 169}, {68, 166, 250},  {107, 368, 0},
    {464, 368, 0},  {113, 382, 0},   {122, 396, 0},  {123, 394, 0},   {153, 419, 0},  {198, 601, 0},   {200, 604, 0},
    {201, 604, 0},  {207, 617, 0},   {263, 586, 0},  {328, 788, 0},   {330, 755, 0},  {334, 792, 792}, {869, 792, 792},
    {351, 789, 0},  {358, 752, 0},   {360, 744, 0},  {379, 744, 0},   {433, 453, 0},  {437, 940, 0},   {606, 963, 0},
    {655, 963, 0},  {656, 1004, 0},  {657, 1003, 0}, {660, 544, 0},   {676, 1019, 0}, {713, 1037, 0},  {716, 1057, 0},
    {717, 1048, 0}, {734, 1049, 0},  {735, 404, 0},  {736, 1055, 0},  {737, 1054, 0},
};
// Effects removed wherever the status goes on or off.
constexpr std::pair<int, int> kRemovals[] = {{95, 453}, {110, 375}, {473, 375}};
// Pooled effects that the status starts and stops.
constexpr std::pair<int, int> kPooled[] = {{756, 1139}, {760, 1136}, {859, 1090},
                                           {896, 1110}, {917, 1119}, {937, 1096}};
// Hat effects.
constexpr std::pair<int, int> kHats[] = {{674, 1012}, {718, 1034}, {719, 1035}, {728, 1036}, {779, 1079},
                                         {822, 1083}, {823, 1084}, {825, 1085}, {826, 1086}, {849, 1087},
                                         {857, 1089}, {863, 1092}, {864, 1091}, {872, 1095}};
// Statuses 439, 441, 451, 452, 453: the effect they launch anew.
constexpr std::pair<int, int> kRelaunch[] = {{439, 865}, {441, 867}, {451, 871}, {452, 873}, {453, 875}};
// The balloons of statuses 277 to 281.
constexpr const char* kBuffTexts[] = {"FLEE UP!", "ATK UP!", "HP UP!", "SP UP!", "DEX UP!"};

template <class Table>
const auto* Find(const Table& table, int status) {
  for (const auto& row : table)
    if (row.first == status) return &row;
  return static_cast<const std::pair<int, int>*>(nullptr);
}

}  // namespace

CGameObject* CGameActor::EffectAsObject(CTolvEffect* effect) {
  IEffectRouter* router = GetEffectRouter();
  return router && effect ? router->AsGameObject(effect) : nullptr;
}

void CGameActor::RemoveEveryEffect(int effectId, CGameObject* sender) {
  // Each removal takes one copy; the bound keeps a removal that fails from looping.
  for (size_t n = m_effects.size() + 1; n > 0 && HasEffect(effectId); --n)
    SendMsg(sender, kMsgRemoveEffect, effectId, 0, 0, 0);
}

CTolvEffect* CGameActor::ToggleEffect(int effectId, bool on) {
  RemoveEveryEffect(effectId, nullptr);
  return on ? LaunchEffect(effectId) : nullptr;
}

void CGameActor::TogglePooled(int effectId, bool on, bool onlyRegistered) {
  IEffectRouter* router = GetEffectRouter();
  if (!router) return;
  if (!on) {
    router->StopPooled(m_gid, effectId);
    return;
  }
  if (!onlyRegistered || router->IsRegistered(effectId))
    router->LaunchPooled(m_gid, effectId, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
}

void CGameActor::OnStatusVisualMsg(int status, int onValue, int value, int extra) {
  const bool on = onValue != 0;
  if (status < kFirstStatus || status > kLastStatus) return;
  if (OnStatusLookMsg(status, on, value, extra)) return;
  auto preset = [this](CTolvEffect* effect, int word, int value) {
    if (CGameObject* object = EffectAsObject(effect)) object->SendMsg(this, kActorMsgEffectParam, word, value, 0, 0);
  };
  for (const Toggle& row : kToggles)
    if (row.status == status) {
      CTolvEffect* effect = ToggleEffect(row.effect, on);
      if (row.preset) preset(effect, kPresetWord, row.preset);
      return;
    }
  if (const auto* row = Find(kRemovals, status)) return RemoveEveryEffect(row->second, nullptr);
  if (const auto* row = Find(kPooled, status)) return TogglePooled(row->second, on, false);
  if (const auto* row = Find(kHats, status)) return UpdateHatEffect(row->second, on);
  if (const auto* row = Find(kRelaunch, status)) {
    if (onValue == 1) {
      SendMsg(nullptr, kMsgRemoveEffect, row->second, 0, 0, 0);
      LaunchEffect(row->second);
    }
    return;
  }
  auto removeOne = [this](int effectId) { SendMsg(nullptr, kMsgRemoveEffect, effectId, 0, 0, 0); };
  switch (status) {
    case 86:
      ToggleEffect(203, on);
      preset(ToggleEffect(166, on), kPresetWordAlt, 128);
      return;
    case 87:
    case 235:
      for (size_t n = m_effects.size() + 1; n > 0 && HasEffect(254); --n) {
        removeOne(254);
        removeOne(1132);
      }
      if (on) {
        LaunchEffect(254);
        LaunchEffect(1132);
      }
      return;
    case 97:
      if (on) {
        if (!HasEffect(655)) LaunchEffect(655);
      } else {
        for (size_t n = m_effects.size() + 1; n > 0 && HasEffect(655); --n) {
          removeOne(655);
          LaunchEffect(656);
        }
      }
      return;
    case 103:
      ToggleEffect(367, false);
      ToggleEffect(474, false);
      if (on) {
        LaunchEffect(367);
        LaunchEffect(474);
      }
      return;
    case 165:
    case 166:
    case 167:
    case 232:
      ToggleEffect(418, false);
      ToggleEffect(544, false);
      if (on) {
        LaunchEffect(418);
        LaunchEffect(544);
      }
      return;
    case 105:
      removeOne(369);
      if (on) LaunchEffect(369);
      return;
    case 121:
      removeOne(395);
      ToggleEffect(396, on);
      return;
    case 133:
      if (HasEffect(442)) LaunchEffect(443);
      removeOne(442);
      return;
    case 134: {
      const CGameModeState* state = GetGameModeState();
      const CGameObject* player = state && state->m_world ? state->m_world->m_player : nullptr;
      if (player) {
        const C3dVector p = player->GetPos();
        // "effect\T_벽튕김.wav" (code page 949).
        CSoundMgr::PlayWave("effect\\T_\xBA\xAE\xC6\xA8\xB1\xE8.wav", m_pos.x - p.x, 0.0f, m_pos.z - p.z, 250, 40,
                            1.0f);
      }
      LaunchEffect(426);
      if (HasEffect(442)) removeOne(442);
      return;
    }
    case 159:
      if (on) LaunchEffect(546);
      return;
    case 277:
    case 278:
    case 279:
    case 280:
    case 281:
      SendMsg(nullptr, kActorMsgTalk, reinterpret_cast<intptr_t>(kBuffTexts[status - 277]), 0, 0, 0);
      LaunchEffect(456);
      return;
    case 339:
      if (onValue == 1 && (value < 1 || value > 10)) return;
      for (int id = 758; id <= 767; ++id) removeOne(id);
      if (onValue == 1) LaunchEffect(757 + value);
      return;
    case 350: {
      if (CGameObject* object = EffectAsObject(ToggleEffect(833, on))) {
        const C3dVector offset(2.0f, 0.0f, 0.0f);
        object->SendMsg(this, kActorMsgSetPos, reinterpret_cast<intptr_t>(&offset), 0, 0, 0);
      }
      return;
    }
    case 394:
      for (size_t n = m_effects.size() + 1; n > 0 && HasEffect(809); --n) {
        removeOne(809);
        removeOne(819);
      }
      if (on) LaunchEffect(809);
      return;
    case 405:
      if (on && !HasEffect(909)) LaunchEffect(909);
      return;
    case 416:
    case 417:
      m_holdMotion = on;
      m_colorLocked = on;
      if (on)
        SetArgb(-1, 64, 64, 64);
      else
        SetArgb(-1, 255, 255, 255);
      return;
    case 422:
      RemoveEveryEffect(823, nullptr);
      if (on) {
        CSoundMgr::PlayWave("effect\\manhole.wav", 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
        if (!CSessionIds::IsMonsterClassId(GetDisplayJob()) && !IsMonsterDisplayJob(GetDisplayJob())) LaunchEffect(823);
      }
      return;
    case 434:
      removeOne(879);
      if (onValue == 1) LaunchEffect(879);
      return;
    case 435:
      SendMsg(nullptr, onValue == 1 ? kActorMsgSleepOn : kActorMsgSleepOff, 0, 0, 0, 0);
      return;
    case 445:
      if (IsPcJob(m_job)) preset(ToggleEffect(925, on), kPresetWord, 925);
      return;
    case 645:
      TogglePooled(998, false, false);
      if (on) TogglePooled(998, true, true);
      return;
    case 646:
      if (CGameObject* object = EffectAsObject(ToggleEffect(394, on))) {
        // The ivy grows to its full size at once and lasts.
        const int32_t params[4] = {std::bit_cast<int32_t>(180.0f), std::bit_cast<int32_t>(180.0f),
                                   std::bit_cast<int32_t>(-1.0f), 0};
        object->SendMsg(this, kActorMsgEffectAux, reinterpret_cast<intptr_t>(params), 0, 0, 0);
      }
      return;
    case 659: {
      TogglePooled(1005, false, false);
      IEffectRouter* router = GetEffectRouter();
      if (on && router && router->IsRegistered(1005))
        if (CEffect* orb = router->LaunchPooled(m_gid, 1005, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0))
          router->SetOrbCount(orb, 10);
      ToggleEffect(963, on);
      return;
    }
    case 673:
      if (on && value != m_cartType) {
        m_cartType = value;
        if (!(m_options & (0x2u | 0x4u | 0x40u))) {
          SendMsg(nullptr, kActorMsgCartOff, 0, 0, 0, 0);
          SendMsg(nullptr, kActorMsgCartOn, 0, 0, 0, 0);
        }
      } else if (!on) {
        m_cartType = 0;
        SendMsg(nullptr, kActorMsgCartOff, 0, 0, 0, 0);
      }
      return;
    case 675:
      if (IEffectRouter* router = GetEffectRouter()) {
        if (on)
          router->LaunchPooled(m_gid, 1013, 0.0f, 0.0f, 0.0f, 0, -1, 0);
        else
          router->StopPooled(m_gid, 1013);
      }
      return;
    case 710:
      if (on) SendMsg(nullptr, kActorMsgTint, 50, 150, 255, 0);
      return;
    case 722:
      SendMsg(this, kMsgRemoveEffect, 1056, 0, 0, 0);
      if (on) TogglePooled(1056, true, true);
      return;
    case 730:
      RemoveEveryEffect(1040, nullptr);
      if (on)
        for (int i = 0; i < 3; ++i) LaunchEffect(1040);
      return;
    case 754:
      if (IEffectRouter* router = GetEffectRouter()) router->LaunchPooled(0, 1076, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
      return;
    case 755: {
      SendMsg(this, kMsgRemoveEffect, 1075, 0, 0, 0);
      IEffectRouter* router = GetEffectRouter();
      if (!on || !router) return;
      if (CGameModeState* state = GetGameModeState();
          state && state->m_world && state->m_world->IsMarkedTarget(static_cast<uint32_t>(m_gid)))
        TogglePooled(1061, true, true);
      TogglePooled(1075, true, true);
      return;
    }
    case 757:
      if (!on) return;
      SendMsg(nullptr, kMsgRemoveEffect, 1061, 0, 0, 0);
      if (IEffectRouter* router = GetEffectRouter()) router->LaunchPooled(0, 1074, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
      return;
    case 895:
      UpdateHatEffect(1195 + value, on);
      return;
    case 919:
      if (IEffectRouter* router = GetEffectRouter()) {
        if (!on)
          router->StopPooled(m_gid, 1097);
        else if (!router->HasPooled(m_gid, 1097))
          router->LaunchPooled(m_gid, 1097, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
      }
      return;
    default:
      return;
  }
}

void CGameActor::OnAuraMsg(int msg) {
  m_auraState = 1;
  const auto setting = static_cast<uint8_t>(g_auraSetting);
  if (m_auraOn == setting || (m_options & (0x2u | 0x4u | 0x40u))) return;
  const int job = GetDisplayJob();
  const bool oldHomun = CSessionIds::IsOldHomunJob(job);
  // The session's overrides by index (Level99AuraTable, then MaxLevelAuraTable);
  // each replaces its base effect only when above 0.
  auto pick = [](int base, int index) {
    const int value = SessionScripts().AuraLevels()[static_cast<size_t>(index)];
    return value > 0 ? value : base;
  };
  int first = 0, second = 0;
  if (msg == kMsgLevelAura) {
    if (CSessionIds::IsMonsterClassId(job) || (job >= 1324 && job <= 1363) || (job >= 1938 && job <= 1955) ||
        job == 1732)
      return;
    m_auraOn = setting;
    first = 200, second = 976;
    if (CSessionIds::IsSmallBodyJob(job)) {
      first = pick(first, 2), second = pick(second, 3);
    } else if (job > 4000 || CSessionIds::IsSuperNoviceJob(job)) {
      first = pick(first, 4), second = pick(second, 5);
    } else if (oldHomun) {
      first = pick(first, 6), second = pick(second, 7);
    } else if (job >= 1638) {
      return;
    }
  } else {
    m_auraOn = setting;
    if (oldHomun) {
      first = pick(978, 13), second = pick(979, 14);
    } else if (msg == kMsgMaxAuraHomun) {
      first = pick(978, 9), second = pick(979, 10);
    } else {
      first = pick(1022, 11), second = pick(1023, 12);
    }
  }
  IEffectRouter* router = GetEffectRouter();
  if (!router) return;
  if (g_auraSetting == 1) router->LaunchPooled(m_gid, first, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
  router->LaunchPooled(m_gid, second, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
}
