// Actor services: the job an actor is drawn as, height offsets, auras, guild
// emblems, the pick box, the windows over the actor, queued hits, orbs and
// spheres, headgear effects and a few one-off services.

#include <algorithm>
#include <memory>
#include <string>

#include "3dlib/picking.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/clock.h"
#include "resource/res_mgr.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_scripts.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/gauge.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/window_mgr.h"
#include "world/effect_router.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/mode_names.h"
#include "world/world_spawn.h"

namespace {

bool Bit(uint32_t word, int n) { return ((word >> n) & 1u) != 0; }
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool IsMonsterJob(int job) { return In(job, 1001, 3998) || In(job, 20021, 31999); }
bool IsDoramJob(int job) { return In(job, 4217, 4221); }
bool IsNpcClassId(int id) { return In(id, 45, 999) || In(id, 10001, 19998); }

struct JobRow {
  int bit;
  int job;
  int mounted;
};
// The mounted or variant form of a job under an option bit, first match wins.
constexpr JobRow kMountRows[] = {
    {5, 7, 13},       {5, 14, 21},      {5, 4008, 4014},  {5, 4030, 4036},  {5, 4015, 4022},  {5, 4066, 4082},
    {5, 4073, 4083},  {5, 4102, 4110},  {5, 4037, 4044},  {15, 4047, 4048}, {19, 4054, 4080}, {19, 4060, 4081},
    {19, 4096, 4109}, {23, 4054, 4088}, {23, 4060, 4089}, {24, 4054, 4090}, {24, 4060, 4091}, {25, 4054, 4092},
    {25, 4060, 4093}, {26, 4054, 4094}, {26, 4060, 4095}, {21, 4056, 4084}, {21, 4062, 4085}, {21, 4098, 4111},
    {22, 4058, 4086}, {22, 4064, 4087}, {22, 4100, 4112}, {15, 4226, 4238},
};

// The ids a headgear effect is looked up from.
constexpr int kHatEffectBase = 1195;
// Effects of the orbs and spheres.
constexpr int kOrbEffects[] = {737, 738, 735, 736};
constexpr int kSphereEffects[] = {735, 736, 737, 738};
constexpr int kPooledOrbEffect = 228;
constexpr int kPartyMarkEffect = 160;
constexpr int kIdleEffectA = 22, kIdleEffectB = 33;

CGameModeState* ModeState() { return GetGameModeState(); }
CWorld* World() {
  CGameModeState* state = ModeState();
  return state ? state->m_world : nullptr;
}
bool OnEmblemMap() {
  const CWorld* world = World();
  return world && world->m_guildWarFlag != 0;
}

void PostDelete(UIWindow* window) {
  if (!window) return;
  PostDeleteWnd(window);
}

}  // namespace

int CGameActor::GetMountedJob(int job, int options) {
  const uint32_t word = static_cast<uint32_t>(options);
  for (const JobRow& row : kMountRows)
    if (row.job == job && Bit(word, row.bit)) return row.mounted;
  return job;
}

int CGameActor::GetDisplayJob() const {
  const bool noMount = !Bit(m_options, 15);
  if (Bit(m_options, 12)) return 22;
  if (Bit(m_options, 16) && noMount) return 26;
  if (Bit(m_options, 18) && noMount) return 27;
  if (Bit(m_options, 27) && noMount) return 28;
  if (Bit(m_options, 28) && noMount) return 29;
  if (m_disguised == 1 && noMount) return 30;
  return GetMountedJob(m_baseJob, static_cast<int>(m_options));
}

void CGameActor::SetJob(int job) {
  int base = job;
  for (const JobRow& row : kMountRows)
    if (row.mounted == job) {
      base = row.job;
      break;
    }
  m_baseJob = base;
  SetBodyJob(GetDisplayJob());
  RemoveAuraEffects();
  UpdateAura();
}

int CGameActor::GetMountKind() const {
  const int job = GetDisplayJob();
  if (job == 13 || job == 21 || job == 4014 || job == 4022 || job == 4036 || job == 4044) return 3;
  if (In(job, 4080, 4095) || In(job, 4109, 4112)) return 5;
  return 0;
}

float CGameActor::GetHeadHeightOffset() const {
  const int job = GetDisplayJob();
  if (job == 4036 || job == 4044 || In(job, 4109, 4112)) return 4;
  if (job == 13 || job == 21 || job == 4014 || job == 4022 || In(job, 4080, 4095)) return 6;
  const CWorld* world = World();
  const bool isPlayer = world && world->m_player == this;
  if (!IsPcJob(job) && !IsNpcClassId(job) && !isPlayer) return 0;
  if (CSessionIds::IsSmallBodyJob(job)) return m_bodyStyle ? 4.0f : -1.0f;
  if (IsDoramJob(job)) return m_bodyStyle ? -3.0f : -2.0f;
  return m_bodyStyle ? 6.0f : 0.0f;
}

int CGameActor::GetEffectHeightOffset() const {
  const int job = GetDisplayJob();
  const CWorld* world = World();
  const bool isPlayer = world && world->m_player == this;
  if (!IsPcJob(job) && !IsNpcClassId(job) && !isPlayer) return 0;
  if (CSessionIds::IsSmallBodyJob(job)) return m_bodyStyle ? 10 : -20;
  if (IsDoramJob(job)) return m_bodyStyle ? -40 : -30;
  return m_bodyStyle ? 30 : 0;
}

void CGameActor::UpdateAura() {
  if (!g_aura2Switch) return;
  const auto& limits = SessionScripts().LevelLimits();
  const auto at = [this](int max) { return max > 0 && m_level >= max; };
  const int job = GetDisplayJob();
  int message = 0;
  if (CSessionIds::IsThirdJob(job)) {
    message = at(limits[1]) ? kMsgMaxAura : 0;
  } else if (CSessionIds::IsJobIn4190To4193(job)) {
    message = at(limits[2]) ? kMsgMaxAura : 0;
  } else if (CSessionIds::IsJobIn4211Group(job)) {
    message = at(limits[3]) ? kMsgMaxAura : 0;
  } else if (CSessionIds::IsOldHomunJob(job)) {
    if (at(limits[4]))
      message = kMsgMaxAuraHomun;
    else if (at(limits[0]) && !In(job, 6048, 6052))
      message = kMsgLevelAura;
  } else if (IsDoramJob(job)) {
    message = at(limits[12]) ? kMsgMaxAura : 0;
  } else {
    message = at(limits[0]) ? kMsgLevelAura : 0;
  }
  if (message)
    SendMsg(this, message, 0, 0, 0, 0);
  else
    m_auraState = 0;
}

void CGameActor::RemoveAuraEffects() {
  m_auraOn = 0;
  static constexpr int kAuraEffects[] = {200, 976, 977, 978, 979, 1022, 1023, 757, 880,
                                         881, 200, 397, 398, 362, 362,  201,  202, 202};
  for (int id : kAuraEffects) SendMsg(this, kMsgRemoveEffect, id, 0, 0, 0);
}

void CGameActor::SetGuildEmblem(int guildId, int version) {
  if (guildId <= 0) return;
  m_guildId = guildId;
  const int job = GetDisplayJob();
  const bool emblemJob = IsPcJob(job) || In(job, 1285, 1287) || job == 722;
  if ((version <= 0 && job != 722) || !emblemJob) return;
  m_emblemVersion = version;
  std::string name;
  SessionSocial().GetEmblemFileName(name, guildId, version);
  CResMgr* mgr = CResMgr::GetInstance();
  if (mgr && !mgr->IsExist(name.c_str()))
    if (CGameModeState* state = ModeState()) state->SendRequest(kRequestEmblem, guildId);
}

void CGameActor::ShowEmblemWnd() {
  const int service = g_serviceType;
  if (!OnEmblemMap() || service == 0 || service == 3 || service == 4 || service == 8 || service == 9) return;
  if (CGameModeState* state = ModeState()) state->CreateEmblemWnd(this, m_guildId, m_emblemVersion);
}

void CGameActor::DeleteEmblemWnd() {
  if (!OnEmblemMap()) return;
  PostDelete(m_emblemWnd);
  m_emblemWnd = nullptr;
}

void CGameActor::SetRenderedRect(const SpriteRect& rect, int screenX, int screenY) {
  if (m_isPickable && g_renderer) {
    const float minimum = g_renderer->GetScaleX() * 40.0f;
    const int job = GetDisplayJob();
    const bool oneSwitch = (g_pickSwitchA != 0) != (g_pickSwitchB != 0);
    float bias = 0;
    if (IsPcJob(job)) {
      if (!OnEmblemMap()) {
        bias = oneSwitch ? 400.0f : 100.0f;
      } else {
        const CWorld* world = World();
        const CGameActor* player = world ? world->GetPlayer<CGameActor>() : nullptr;
        const bool sameGuild = player && player->GetGuildId() == m_guildId;
        bias = sameGuild ? (oneSwitch ? 400.0f : 100.0f) : (oneSwitch ? 100.0f : 400.0f);
      }
    } else if (In(job, 45, 999)) {
      bias = oneSwitch ? 100.0f : 200.0f;
    } else if (IsMonsterJob(job)) {
      bias = m_objectType == kKindPet ? 50.0f : (oneSwitch ? 200.0f : 400.0f);
    } else if (CSessionIds::IsHomunJob(job)) {
      bias = 200.0f;
    }
    if (!m_noPickBox) {
      const float depth = m_screenRhw + bias;
      auto box = MakePickBox(rect.left, rect.top, rect.right, rect.bottom, depth, minimum);
      box->id = m_gid;
      box->type = job;
      box->kind = m_objectType == kKindPet                                                                       ? 3
                  : CSessionIds::IsHomunJob(job) || m_objectType == kKindMerc || m_objectType == kKindCompanion4 ? 4
                                                                                                                 : 0;
      box->value = m_stateValue4;
      g_actorPickNode.Insert(std::move(box));
    }
  }
  SetScreenPos(static_cast<float>(screenX), static_cast<float>(screenY));
}

void CGameActor::SetScreenPosFromWorld(const C3dMatrix& view) {
  if (!g_renderer) return;
  float x = 0, y = 0, rhw = 0;
  g_renderer->ProjectPoint(m_pos, view, &x, &y, &rhw);
  SetScreenPos(x, y);
}

void CGameActor::PlaceAttachedWindows() {
  if (!g_renderer) return;
  const uint32_t now = plat::GetTickMs();
  const int screenW = g_renderer->GetWidth(), screenH = g_renderer->GetHeight();
  const int k = screenH * 81 / 480;
  const int above = ToScreenInt(static_cast<float>(m_screenY) - m_perspScale * static_cast<float>(k));
  if (m_balloonWnd) {
    if (now - m_balloonTime > kBalloonMs) {
      PostDelete(m_balloonWnd);
      m_balloonWnd = nullptr;
    } else {
      const int x = std::clamp(m_screenX - m_balloonWidth / 2, -3, screenW - m_balloonWidth + 3);
      const int y = std::clamp(above - m_balloonHeight, -3, screenH - m_balloonHeight + 3);
      m_balloonWnd->Move(x, y);
    }
  }
  if (m_titleWnd) m_titleWnd->Move(m_screenX - 70, above - 17);
  if (m_shopTitleWnd) m_shopTitleWnd->Move(m_screenX - 70, above - 34);
  if (m_shopTitleWnd2) m_shopTitleWnd2->Move(m_screenX - 70, above - 34);
  if (m_gaugeWnd) {
    if (plat::TimeAfter(now, m_gaugeEndTime)) {
      SendMsg(this, kMsgGaugeOff, 0, 0, 0, 0);
      if (m_state == kStateFaceTarget) SetState(kStateStand, true);
    } else if (m_gaugeWnd) {
      const int32_t total = static_cast<int32_t>(m_gaugeEndTime - m_gaugeStartTime);
      const int32_t span = total < 0 ? 1 : total;
      m_gaugeWnd->Move(m_screenX - 30, above);
      m_gaugeWnd->SetValue(std::min(span, static_cast<int32_t>(now - m_gaugeStartTime)), span);
    }
  }
}

void CGameActor::PlaceHpGauge() {
  if (!m_hpGage || !g_renderer) return;
  const bool shown = m_hpGage->m_maxHp > 0 && !Bit(m_options, 1) && !Bit(m_options, 2) && !Bit(m_options, 6) &&
                     WindowMgr().GetDisplayMode() != 2;
  m_hpGage->SetShow(shown);
  if (!shown) return;
  if (m_state == kStateDead) m_hpGage->SetHp(0, m_hpGage->m_maxHp);
  const int rows = 12 * g_renderer->GetHeight() / 480;
  m_hpGage->Move(m_screenX - m_hpGage->m_w / 2, m_screenY + ToScreenInt(static_cast<float>(rows) * m_perspScale));
}

int CGameActor::GetHpGaugeValue() const { return m_hpGage ? m_hpGage->m_hp : -1; }
int CGameActor::GetHpGaugeMax() const { return m_hpGage ? m_hpGage->m_maxHp : -1; }

void CGameActor::ProcessQueuedHits() {
  const uint32_t now = plat::GetTickMs();
  // A delivered hit may queue further hits: only the records present now are looked at.
  for (size_t n = m_hitQueue.size(); n > 0 && !m_hitQueue.empty(); --n) {
    auto due = std::find_if(m_hitQueue.begin(), m_hitQueue.end(),
                            [now](const HitRecord& r) { return plat::TimeReached(now, r.showTime); });
    if (due == m_hitQueue.end()) break;
    // The record stays queued while it is shown, so that a pending death
    // comes with the last queued hit (the hit case counts the queue), and
    // is dropped after.
    const HitRecord record = *due;
    if (record.damage > 0) {
      const CGameModeState* state = ModeState();
      auto name = [state](int id) {
        std::string n = state ? state->NameCache().GetActorName(id) : std::string();
        return n.empty() ? std::string(GetMsgStr(1604)) : n;
      };
      const int self = SessionStatus().m_accountId;
      const std::string damage = std::to_string(record.damage);
      if (record.attackerId == self)
        ShowChatLine(FormatTableText(GetMsgStr(1605), {name(record.targetId), damage}), kChatYellow, 15);
      else if (SessionSocial().IsPartyMember(record.attackerId, false))
        ShowChatLine(FormatTableText(GetMsgStr(1606), {name(record.attackerId), name(record.targetId), damage}),
                     kChatYellow, 15);
      else if (record.targetId == self)
        ShowChatLine(FormatTableText(GetMsgStr(1607), {name(record.attackerId), damage}), kChatPink, 16);
      else if (SessionSocial().IsPartyMember(record.targetId, false))
        ShowChatLine(FormatTableText(GetMsgStr(1608), {name(record.attackerId), name(record.targetId), damage}),
                     kChatPink, 16);
    }
    SendMsg(this, record.msgCode, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    m_hitQueue.erase(due);
  }
}

void CGameActor::SetEnergyOrbs(int kind, int count) {
  for (int id : kOrbEffects) SendMsg(this, kMsgRemoveEffect, id, 0, 0, 0);
  if (count < 1 || Bit(m_options, 1) || Bit(m_options, 2)) return;
  m_orbKind = kind;
  m_orbCount = count;
  static constexpr int kByKind[] = {0, 737, 738, 735, 736, 228};
  IEffectRouter* router = GetEffectRouter();
  if (router && router->IsRegistered(kPooledOrbEffect)) {
    if (kind < 1 || kind > 5) return;
    if (CEffect* effect = router->LaunchPooled(m_gid, kByKind[kind], m_pos.x, m_pos.y, m_pos.z, 0, -1, 0))
      router->SetOrbCount(effect, count);
    return;
  }
  const int id = kind >= 1 && kind <= 5 ? kByKind[kind] : kPooledOrbEffect;
  if (CTolvEffect* effect = LaunchEffect(id))
    if (CGameObject* object = router ? router->AsGameObject(effect) : nullptr)
      object->SendMsg(this, 14, reinterpret_cast<intptr_t>(&m_orbCount), 0, 0, 0);
}

void CGameActor::SetSphere(int slot, int mode, int value) {
  if (slot < 0 || slot >= static_cast<int>(m_sphereSlots.size())) return;
  int& stored = m_sphereSlots[static_cast<size_t>(slot)];
  if (mode != 1) {
    for (int id : kSphereEffects)
      if (HasEffect(id)) {
        SendMsg(this, kMsgRemoveEffect, id, 0, 0, 0);
        break;
      }
    stored = 0;
    return;
  }
  if (value == 0 || value == stored) return;
  if (CTolvEffect* effect = LaunchEffect(kSphereEffects[((value % 4) + 4) % 4])) {
    static const float kOffset[3] = {1.0f, 0.0f, 0.0f};
    if (IEffectRouter* router = GetEffectRouter())
      if (CGameObject* object = router->AsGameObject(effect))
        object->SendMsg(this, 14, reinterpret_cast<intptr_t>(kOffset), 0, 0, 0);
  }
  stored = value;
}

void CGameActor::ClearSpheres(int skill) {
  static constexpr std::pair<int, int> kSkillEffects[] = {{970, 735}, {971, 737}, {972, 736}, {973, 738}};
  for (const auto& [id, effect] : kSkillEffects)
    if (skill == id) SendMsg(this, kMsgRemoveEffect, effect, 0, 0, 0);
  m_sphereSlots.fill(0);
}

void CGameActor::UpdateHatEffect(int id, bool show) {
  int effect = 0;
  if (SessionScripts().m_luaBridge &&
      !CallLuaFunction(SessionScripts().m_luaBridge, "GetHatEffectID", "d>d", id - kHatEffectBase, &effect))
    effect = 0;
  IEffectRouter* router = GetEffectRouter();
  if (effect == -1) {
    if (!router) return;
    if (show)
      router->LaunchPooled(m_gid, id, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0);
    else
      router->StopPooled(m_gid, id);
    return;
  }
  if (show) {
    if (router && router->HasPooled(m_gid, effect)) router->StopPooled(m_gid, effect);
    if (!router || !router->LaunchPooled(m_gid, effect, m_pos.x, m_pos.y, m_pos.z, 0, -1, 0)) {
      if (HasEffect(effect)) SendMsg(this, kMsgRemoveEffect, effect, 0, 0, 0);
      LaunchEffect(effect);
    }
  } else if (router && router->HasPooled(m_gid, effect)) {
    router->StopPooled(m_gid, effect);
  } else {
    SendMsg(this, kMsgRemoveEffect, effect, 0, 0, 0);
  }
}

void CGameActor::UpdateHatEffectFor(int actorId, int id, bool show) {
  const CWorld* world = World();
  if (!world) return;
  CGameActor* actor = world->GetActorOrPlayer<CGameActor>(static_cast<uint32_t>(actorId));
  if (!actor && actorId == SessionStatus().m_accountId) actor = world->GetPlayer<CGameActor>();
  if (actor) actor->UpdateHatEffect(id, show);
}

void CGameActor::ShowPartyMark(int id) {
  const CWorld* world = World();
  if (!world || (!world->m_pvpFlag && !world->m_guildWarFlag)) return;
  bool member = false;
  for (int i = 0; i < SessionSocial().GetPartyMemberCount() && !member; ++i)
    member = SessionSocial().GetPartyMemberByIndex(i).m_accountId == id;
  if (member && !HasEffect(kPartyMarkEffect)) LaunchEffect(kPartyMarkEffect);
}

void CGameActor::LaunchMonsterMissile(int targetId, float speed) {
  static constexpr int kProjectileJobs[] = {1016, 1189, 1253, 1258, 1276, 1282, 1285, 1410, 1412,
                                            1420, 1453, 1455, 1473, 1495, 1498, 1500, 1531, 1550,
                                            1555, 1688, 1865, 2021, 2364, 2475, 3882};
  static constexpr int kGroundJobs[] = {1020, 1068, 1704, 1709, 1781, 1884, 1886, 1988, 3732, 3791};
  CGameModeState* state = ModeState();
  if (!state || !state->m_world) return;
  const int job = GetDisplayJob();
  const auto listed = [job](const auto& jobs) {
    return std::find(std::begin(jobs), std::end(jobs), job) != std::end(jobs);
  };
  if (listed(kProjectileJobs) || In(job, 1664, 1667) || In(job, 6017, 6026))
    SpawnProjectile(*state->m_world, m_pos, targetId, speed, job);
  else if (listed(kGroundJobs) || In(job, 1957, 1961))
    SpawnMandraAttack(*state->m_world, targetId, job);
}

void CGameActor::SetSpriteOverride(int kind, int id) {
  m_overrideHeight = 0;
  const CWorld* world = World();
  if (world && world->m_player == this)
    SessionCompanions().SetTripleWord(id, kind);
  else if (kind >= 0 && kind <= 2)
    m_spriteOverride[static_cast<size_t>(kind)] = id;
  SetBodyJob(id > 0 ? id : GetDisplayJob());
  SetState(m_state, true);
}

void CGameActor::SetForcedSpriteOverride(int id) {
  m_overrideHeight = 0;
  m_spriteOverride[3] = id;
  SetBodyJob(id > 0 ? id : GetDisplayJob());
  SetState(m_state, true);
}

int CGameActor::GetSpriteOverrideId() const {
  if (m_spriteOverride[3] != -1) return m_spriteOverride[3];
  const CWorld* world = World();
  if (world && world->m_player == this) return SessionCompanions().GetTripleWord();
  for (int kind = 2; kind >= 0; --kind)
    if (m_spriteOverride[static_cast<size_t>(kind)] != -1) return m_spriteOverride[static_cast<size_t>(kind)];
  return -1;
}

void CGameActor::ProcessIdleEffects() {
  if (g_bProcessEffects > 0 && m_rendered) {
    m_fxBits = 0;
    m_rendered = 0;
  }
  if (m_options == 0) {
    m_idleCounter = 36000;
    return;
  }
  IEffectRouter* router = GetEffectRouter();
  const auto launch = [&](int id) {
    CTolvEffect* effect = LaunchEffect(id);
    CGameObject* object = effect && router ? router->AsGameObject(effect) : nullptr;
    if (object) object->SendMsg(this, 44, static_cast<intptr_t>((plat::GetTickMs() / 16) % 10 + 1), 0, 0, 0);
    m_idleCounter = 0;
  };
  if (Bit(m_options, 0) && m_idleCounter >= 270)
    launch(kIdleEffectA);
  else if (Bit(m_options, 13) && m_idleCounter >= 200)
    launch(kIdleEffectB);
  ++m_idleCounter;
}
