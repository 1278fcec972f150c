// The visuals of the character's active statuses, re-created on the player's
// actor (after a map change or a replay snapshot): one row per status of the
// status-icon list, in list order.

#include <algorithm>

#include "3dmath/math3d.h"
#include "session/char_status.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/skill_data.h"
#include "session/status_icons.h"
#include "sound/sound_mgr.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"
#include "world/player.h"
#include "world/weather.h"

int g_statusRefreshCounter = 0;

namespace {

constexpr int kMsgEffectRepeat = 44;
// The hat effects of status 895 count from here.
constexpr int kStatusHatEffectBase = 1195;
constexpr intptr_t kRepeatForever = 0xFFFF;
constexpr int kEffectStatusBase = 166;
constexpr int kSkillCrescent = 441;
constexpr int kStatusCart = 673;

// How a status's visual comes back.
enum class Way { kLaunch, kRelaunch, kRelaunchRepeat, kLaunchRepeat, kPooled, kBase166 };

struct StatusVisual {
  int status;
  Way way;
  int effect;      // effect id, or the parameter of effect 166
  int second = 0;  // a second effect launched after the first
};

constexpr StatusVisual kVisuals[] = {
    {2, Way::kBase166, 130},          {161, Way::kBase166, 130},        {25, Way::kBase166, 128},
    {188, Way::kBase166, 128},        {31, Way::kBase166, 169},         {68, Way::kBase166, 250},
    {330, Way::kLaunch, 755},         {464, Way::kLaunch, 368},         {107, Way::kLaunch, 368},
    {334, Way::kRelaunchRepeat, 792}, {869, Way::kRelaunchRepeat, 792}, {445, Way::kRelaunchRepeat, 925},
    {328, Way::kLaunch, 788},         {351, Way::kLaunch, 789},         {437, Way::kLaunch, 940},
    {360, Way::kLaunch, 744},         {379, Way::kLaunch, 744},         {394, Way::kLaunch, 809},
    {207, Way::kLaunchRepeat, 617},   {86, Way::kLaunch, 203},          {87, Way::kLaunch, 254, 1132},
    {235, Way::kLaunch, 254, 1132},   {165, Way::kLaunch, 418, 544},    {166, Way::kLaunch, 418, 544},
    {167, Way::kLaunch, 418, 544},    {232, Way::kLaunch, 418, 544},    {153, Way::kLaunch, 419},
    {103, Way::kLaunch, 474},         {105, Way::kLaunch, 369},         {110, Way::kLaunch, 375},
    {473, Way::kLaunch, 375},         {113, Way::kLaunch, 382},         {123, Way::kLaunch, 394},
    {97, Way::kLaunch, 655},          {263, Way::kLaunch, 586},         {266, Way::kLaunch, 673},
    {717, Way::kRelaunch, 1048},      {735, Way::kRelaunch, 404},       {736, Way::kRelaunch, 1055},
    {737, Way::kRelaunch, 1054},      {716, Way::kRelaunch, 1057},      {657, Way::kRelaunch, 1003},
    {656, Way::kRelaunch, 1004},      {760, Way::kPooled, 1136},        {937, Way::kPooled, 1096},
    {919, Way::kPooled, 1097},        {896, Way::kPooled, 1110},        {917, Way::kPooled, 1119},
    {675, Way::kPooled, 1013},
};

// Statuses shown through the actor's own status-visual message.
constexpr int kStatusMessages[] = {648, 649, 674, 718, 719, 728, 779, 822, 823, 825, 826, 849, 857, 863, 864, 872};
constexpr int kElementOrbs[] = {735, 736, 737, 738};

}  // namespace

void CPlayer::RefreshStatusEffects() {
  IEffectRouter* router = GetEffectRouter();
  bool orbsAttached = false;
  for (int id : kElementOrbs) orbsAttached = orbsAttached || HasEffect(id);
  const auto relaunch = [&](int id) {
    SendMsg(this, kMsgRemoveEffect, id, 0, 0, 0);
    return LaunchEffect(id);
  };
  const auto repeat = [&](CTolvEffect* effect, intptr_t value) {
    CGameObject* object = effect && router ? router->AsGameObject(effect) : nullptr;
    if (object) object->SendMsg(this, kMsgEffectRepeat, kRepeatForever, value, 0, 0);
  };
  const auto pooled = [&](int id) {
    if (!router) return;
    router->StopPooled(m_gid, id);
    if (router->IsRegistered(id)) router->LaunchPooled(m_gid, id, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
  };
  // An effect told where it sits beside the actor (its message 14).
  const auto offset = [&](CTolvEffect* effect, float x) {
    CGameObject* object = effect && router ? router->AsGameObject(effect) : nullptr;
    const C3dVector at(x, 0.0f, 0.0f);
    if (object) object->SendMsg(this, kActorMsgSetPos, reinterpret_cast<intptr_t>(&at), 0, 0, 0);
  };
  g_weather.ClearDim();
  const std::vector<StatusIconRecord> statuses = g_statusIconList;  // launches may change the list
  for (const StatusIconRecord& entry : statuses) {
    const int status = entry.statusId;
    if (status >= 363 && status <= 367) {
      if (orbsAttached) break;  // the remaining statuses are not refreshed
      if (entry.value >= 0 && entry.value <= 3) offset(LaunchEffect(kElementOrbs[entry.value]), 1.0f);
      continue;
    }
    switch (status) {
      case 613:  // the mount's body
        SetBodyStyle(1);
        SetBodyJob(GetDisplayJob());
        SetBodyPalette(m_usePalName);
        continue;
      case 350:
        offset(relaunch(833), 2.0f);
        continue;
      case 422:
        CSoundMgr::PlayWave("effect\\manhole.wav", 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
        LaunchEffect(823);
        continue;
      case 149:
        g_weather.SetDim();
        LaunchEffect(424);
        continue;
      case 160:
        g_weather.SetDim();
        continue;
      case 895:
        UpdateHatEffect(kStatusHatEffectBase + entry.value, true);
        continue;
      case 933:
        SetState(48, true);
        m_holdMotion = true;
        continue;
      case 982:
        m_doramSkillFlag = 1;
        continue;
      default:
        break;
    }
    if (std::find(std::begin(kStatusMessages), std::end(kStatusMessages), status) != std::end(kStatusMessages)) {
      SendMsg(this, kActorMsgStatusVisual, status, 1, 0, 0);
      continue;
    }
    if (status == 571) {
      SendMsg(this, kActorMsgStatusVisual, status, 1, entry.value, 0);
      continue;
    }
    if (status == kStatusCart) {
      // The cart's type is the session's, kept apart from the icon list.
      SendMsg(this, kActorMsgStatusVisual, status, 1, SessionStatus().m_charStatus.merchantValue, 0);
      continue;
    }
    if (status == 339) {
      if (entry.value < 10) LaunchEffect(757 + std::max(0, entry.value));
      continue;
    }
    if (status == 152) {
      const int level = SessionSkills().GetSkillInfo(kSkillCrescent).m_level;
      if (level >= 1 && level <= 10 && !HasEffect(474 + level)) {
        LaunchEffect(474 + level);
        LaunchEffect(487);
      }
      continue;
    }
    if (status == 722) {
      SendMsg(this, kMsgRemoveEffect, 1056, 0, 0, 0);
      if (router && router->IsRegistered(1056)) router->LaunchPooled(m_gid, 1056, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
      continue;
    }
    if (status == 659) {
      if (router) {
        router->StopPooled(m_gid, 1005);
        if (router->IsRegistered(1005))
          if (CEffect* orbs = router->LaunchPooled(m_gid, 1005, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0))
            router->SetOrbCount(orbs, 10);
      }
      relaunch(963);
      continue;
    }
    const StatusVisual* row = nullptr;
    for (const StatusVisual& v : kVisuals)
      if (v.status == status) row = &v;
    if (!row) continue;
    switch (row->way) {
      case Way::kLaunch:
        LaunchEffect(row->effect);
        break;
      case Way::kRelaunch:
        relaunch(row->effect);
        break;
      case Way::kRelaunchRepeat:
        repeat(relaunch(row->effect), row->effect);
        break;
      case Way::kLaunchRepeat:
        repeat(LaunchEffect(row->effect), row->effect);
        break;
      case Way::kPooled:
        pooled(row->effect);
        break;
      case Way::kBase166:
        repeat(LaunchEffect(kEffectStatusBase), row->effect);
        break;
    }
    if (row->second) LaunchEffect(row->second);
  }
  m_level = static_cast<int16_t>(SessionStatus().m_charStatus.baseLevel);
  UpdateAura();
}
