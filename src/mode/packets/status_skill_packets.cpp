#include "mode/packets/status_skill_packets.h"

#include <list>

#include "3dlib/world.h"
#include "3dlib/world_objects.h"
#include "mode/packets/map_packet_helpers.h"
#include "net/replay_mgr.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/char_status.h"
#include "session/character_numbers.h"
#include "session/cooltimer_mgr.h"
#include "session/login_records.h"
#include "session/map_state.h"
#include "session/session_ids.h"
#include "session/session_refresh.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/shortcut_records.h"
#include "session/skill_data.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/actor_msgs.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/mode_requests.h"

namespace {

using namespace mappk;

constexpr int kModeMsgUseSkill = 113;
constexpr int kSkillWithFlag = 336;

int64_t& Param(int n) { return SessionCharacterData().params[static_cast<size_t>(n)]; }

bool IsBasicStat(int id) { return id >= 13 && id <= 18; }
bool IsCombatValue(int id) { return id >= 41 && id <= 54; }

void StoreStatusPoints(int32_t points) {
  Param(9) = points;
  SessionStatus().Numbers().statusPoints = points;
}

}  // namespace

std::span<const PacketRoute<CStatusSkillPackets>> CStatusSkillPackets::Routes() {
  using C = CStatusSkillPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x00BD, &C::OnStatusValues},   {0x00BE, &C::OnStatCost},   {0x00BC, &C::OnStatRaiseResult},
      {0x0141, &C::OnStatWithBonus},  {0x09A8, &C::OnBankResult}, {0x09AA, &C::OnBankResult},
      {0x0111, &C::OnSkillChanged},   {0x0147, &C::OnSkillToUse}, {0x043D, &C::OnCooldown},
      {0x0A3A, &C::OnCooldown},       {0x0985, &C::OnCooldown},   {0x01D7, &C::OnAppearanceChange},
      {0x019B, &C::OnActorEffectKind}};
  return kRoutes;
}

void CStatusSkillPackets::OnStatusValues(const uint8_t* p, size_t) {
  CCharacterNumbers& n = SessionStatus().Numbers();
  StoreStatusPoints(plat::LoadLeI16(p + 2));
  for (int i = 0; i < 6; ++i) {
    Param(13 + i) = p[4 + 2 * i];
    n.statCosts[static_cast<size_t>(i)] = p[5 + 2 * i];
  }
  for (int i = 0; i < 14; ++i) n.fullStatus[static_cast<size_t>(i)] = plat::LoadLeI16(p + 16 + 2 * i);
  InvalidateStatus(true);
}

void CStatusSkillPackets::OnStatCost(const uint8_t* p, size_t) {
  const int id = plat::LoadLeU16(p + 2);
  if (id >= 32 && id <= 37) {
    SessionStatus().Numbers().statCosts[static_cast<size_t>(id - 32)] = p[4];
    SessionRefresh().InvalidateWindows();
  }
  if (UIWindow* status = GetWnd(kWndStatus)) status->SendMsg(nullptr, kMsgStatusChanged, 0, 0, 0, 0);
}

void CStatusSkillPackets::OnStatRaiseResult(const uint8_t* p, size_t) {
  m_game.PendingRequests().m_bStatusRequestPending = 0;
  if (p[4] == 0) return;
  const int id = plat::LoadLeU16(p + 2);
  const int32_t value = p[5];
  if (IsBasicStat(id)) {
    Param(id) = value;
    InvalidateStatus(true);
  } else if (IsCombatValue(id)) {
    SessionStatus().Numbers().fullStatus[static_cast<size_t>(id - 41)] = value;
    SessionRefresh().InvalidateWindows();
  } else if (id == 55) {
    SessionStatus().m_charStatus.jobLevel = value;
    SessionRefresh().InvalidateWindows();
    MakeWnd(kWndNotifyJobLevelUp);
  }
}

void CStatusSkillPackets::OnStatWithBonus(const uint8_t* p, size_t) {
  const int32_t id = plat::LoadLeI32(p + 2);
  if (!IsBasicStat(id)) return;
  Param(id) = plat::LoadLeI32(p + 6);
  SessionStatus().StatBonus()[static_cast<size_t>(id - 13)] = plat::LoadLeI32(p + 10);
  SessionRefresh().InvalidateWindows();
}

namespace {

int BankRefusalText(bool deposit, int result) {
  if (deposit) {
    switch (result) {
      case 2:
        return 2456;
      case 3:
        return 2465;
      case 4:
        return 2489;
      default:
        return 2454;
    }
  }
  switch (result) {
    case 1:
      return 2455;
    case 3:
      return 2489;
    default:
      return 2454;
  }
}

}  // namespace

void CStatusSkillPackets::OnBankResult(const uint8_t* p, size_t) {
  const int16_t result = plat::LoadLeI16(p + 2);
  if (result != 0) {
    ShowChatLine(GetMsgStr(BankRefusalText(plat::LoadLeU16(p) == 0x09A8, result)), kChatRed, kKindNotice);
    return;
  }
  SessionStatus().Numbers().bankedZizu = static_cast<int64_t>(plat::LoadLeU64(p + 4));
  SessionStatus().m_charStatus.zizu = plat::LoadLeI32(p + 12);
  SessionRefresh().InvalidateWindows();
}

void CStatusSkillPackets::OnSkillChanged(const uint8_t* p, size_t) {
  const CSkillData rec = mappk::ReadSkillRecord(p + 2);
  SessionSkills().RecordSkillRaise(rec);
  if (rec.m_skillId == kSkillWithFlag) SessionStatus().Numbers().skill336Learned = 1;
  SessionSkills().UpdatePlayerSkill(rec, true);
}

void CStatusSkillPackets::OnSkillToUse(const uint8_t* p, size_t) {
  CSkillData rec = mappk::ReadSkillRecord(p + 2);
  SessionSkills().UpdateExtraSkill(rec);
  m_game.SendRequest(kModeMsgUseSkill, reinterpret_cast<intptr_t>(&rec), rec.m_level, 1);
}

namespace {

// --- Cool-downs.

uint32_t CooldownNow() {
  if (g_replayPlaying)
    if (CReplayMgr* replay = CReplayMgr::GetInstance()) return static_cast<uint32_t>(replay->GetPlayClock());
  return plat::GetTickMs();
}

CSkillCooldown* FindCooldown(int skillId) {
  for (CSkillCooldown& c : SessionSkills().SkillCooldowns())
    if (c.skillId == skillId) return &c;
  return nullptr;
}

CCooltimer MakeOverlay(const CCooldownIcon& icon, uint32_t total, uint32_t now, uint32_t remaining) {
  return CCooltimer(icon.key, icon.x, icon.y, total, static_cast<int32_t>(now), static_cast<int32_t>(total - remaining),
                    0);
}

bool HasOverlayFor(const CSkillCooldown& c, const CCooldownIcon& icon) {
  for (const CCooltimer& t : c.overlays)
    if (t.m_ownerKey == icon.key && t.m_x == icon.x && t.m_y == icon.y) return true;
  return false;
}

// A full-length cool-down: new overlays only for shortcut icons that have
// none yet; the quick-slot icons only when the skill was not cooling.
void StartFullCooldown(int skillId, uint32_t duration) {
  const uint32_t now = CooldownNow();
  CSkillCooldown* entry = FindCooldown(skillId);
  const bool wasCooling = entry != nullptr;
  for (const CCooldownIcon& icon : SessionSkills().ShortcutCooldownIcons()) {
    if (icon.skillId != skillId) continue;
    if (!entry) {
      SessionSkills().SkillCooldowns().emplace_back(skillId, now, duration);
      entry = &SessionSkills().SkillCooldowns().back();
    }
    if (!HasOverlayFor(*entry, icon)) entry->overlays.push_back(MakeOverlay(icon, duration, now, duration));
  }
  if (wasCooling) return;
  for (const CCooldownIcon& icon : SessionSkills().QuickSlotCooldownIcons()) {
    if (icon.skillId != skillId) continue;
    if (!entry) {
      SessionSkills().SkillCooldowns().emplace_back(skillId, now, duration);
      entry = &SessionSkills().SkillCooldowns().back();
    }
    entry->quickSlotOverlays.push_back(MakeOverlay(icon, duration, now, duration));
  }
}

// A partly elapsed cool-down: a skill already cooling keeps its overlays.
void StartPartialCooldown(int skillId, uint32_t total, uint32_t remaining) {
  if (FindCooldown(skillId)) return;
  const uint32_t now = CooldownNow();
  // It began the part already elapsed ago.
  CSkillCooldown entry(skillId, now - (total - remaining), total);
  for (const CCooldownIcon& icon : SessionSkills().ShortcutCooldownIcons())
    if (icon.skillId == skillId) entry.overlays.push_back(MakeOverlay(icon, total, now, remaining));
  for (const CCooldownIcon& icon : SessionSkills().QuickSlotCooldownIcons())
    if (icon.skillId == skillId) entry.quickSlotOverlays.push_back(MakeOverlay(icon, total, now, remaining));
  if (!entry.overlays.empty() || !entry.quickSlotOverlays.empty())
    SessionSkills().SkillCooldowns().push_back(std::move(entry));
}

}  // namespace

void CStatusSkillPackets::OnCooldown(const uint8_t* p, size_t length) {
  switch (plat::LoadLeU16(p)) {
    case 0x043D:
      StartFullCooldown(plat::LoadLeU16(p + 2), plat::LoadLeU32(p + 4));
      break;
    case 0x0A3A:
      StartPartialCooldown(plat::LoadLeU16(p + 2), plat::LoadLeU32(p + 4), plat::LoadLeU32(p + 8));
      break;
    default:  // 0x0985: every cool-down anew
      SessionSkills().SkillCooldowns().clear();
      for (size_t at = 4; at + 10 <= length; at += 10)
        StartPartialCooldown(plat::LoadLeU16(p + at), plat::LoadLeU32(p + at + 2), plat::LoadLeU32(p + at + 6));
      break;
  }
}

namespace {

// --- Appearance.

bool IsTwoWeaponJob(int job) {
  return job == 12 || job == 4013 || job == 4035 || job == 4059 || job == 4065 || job == 4101;
}
bool IsRiderBaseJob(int job) { return job >= 4001 && job <= 4007; }

// The player's own look values of the word-wide look packet, by appearance
// kind: a rider's job keeps its palette, the weapon word may carry the shield
// in its high half, and kinds 11 to 13 (the costume reset, the robe, the body
// style) exist only here.
void StorePlayerLook(int kind, int32_t value) {
  if (StoreSharedPlayerLook(kind, value)) return;
  CSessionStatus& s = SessionStatus();
  CSessionCharacterData& c = SessionCharacterData();
  switch (kind) {
    case 0:
      if (c.bodyPalette < 2) c.bodyPalette = IsRiderBaseJob(value) ? 1 : 0;
      if (s.m_job != value) {
        s.m_job = value;
        SessionRefresh().InvalidateWindows();
        SessionRefresh().RefreshJobInfo();
      }
      break;
    case 2:
      c.weapon = value;
      if ((value & 0xFFFF) != 0 &&
          CSessionIds::GetItemViewId(static_cast<int>(static_cast<uint32_t>(value) >> 16)) == -1)
        c.shield = static_cast<int32_t>(static_cast<uint32_t>(value) >> 16);
      break;
    case 11:
      c.headBottom = c.headTop = c.headMid = 0;
      s.m_robeView = 0;
      break;
    case 12:
      s.m_robeView = value;
      break;
    case 13:
      c.bodyStyle = value;
      break;
    default:
      break;
  }
}

void ApplyLook(CGameActor& actor, bool isPlayer, int kind, int32_t value) {
  switch (kind) {
    case 0:
      ChangeJob(actor, value);
      if (isPlayer && IsRiderBaseJob(value)) actor.SetBodyPalette(SessionCharacterData().bodyPalette);
      ReloadLookLayers(actor);
      break;
    case 1:
      actor.SetHead(value);
      actor.LoadBodyPalette();
      actor.LoadHeadPalette();
      break;
    case 2: {
      actor.SetWeaponItems(IsTwoWeaponJob(actor.GetDisplayJob()) ? value : value & 0xFFFF);
      const int second = static_cast<int>(static_cast<uint32_t>(value) >> 16);
      if (second == 0 || CSessionIds::GetItemViewId(second) == -1) actor.SetShield(second);
      break;
    }
    case 3:
      actor.SetAccessoryBottom(value);
      break;
    case 4:
      actor.SetAccessoryTop(value);
      break;
    case 5:
      actor.SetAccessoryMid(value);
      break;
    case 6:
      actor.SetHeadPalette(value);
      break;
    case 7:
      actor.SetBodyPalette(value);
      break;
    case 9:
      actor.StoreLookValue(value);
      break;
    case 11:
      actor.SetAccessoryBottom(0);
      actor.SetAccessoryTop(0);
      actor.SetAccessoryMid(0);
      actor.SetRobe(0, false);
      break;
    case 12:
      actor.SetRobe(value, false);
      break;
    case 13:
      // The costume body; the body style stays the mount's.
      actor.SetCostume(value, true);
      break;
    default:
      break;
  }
}

}  // namespace

void CStatusSkillPackets::OnAppearanceChange(const uint8_t* p, size_t) {
  const int32_t id = plat::LoadLeI32(p + 2);
  const int kind = p[6];
  const int32_t value = plat::LoadLeI32(p + 7);
  const bool isPlayer = IsPlayerId(id);
  if (isPlayer) StorePlayerLook(kind, value);
  if (CGameActor* actor = PlayerOrActor(m_game, id)) {
    ApplyLook(*actor, isPlayer, kind, value);
  } else if (!isPlayer) {
    if (CGameObject* unit = m_game.m_world ? m_game.m_world->FindSkill(static_cast<uint32_t>(id)) : nullptr)
      if (kind == 0) unit->SendMsg(nullptr, kActorMsgUnitKind, value, 0, 0, 0);
    return;
  }
  SessionRefresh().RefreshPartyWindows();
}

void CStatusSkillPackets::OnActorEffectKind(const uint8_t* p, size_t) {
  static constexpr int kEffects[10] = {371, 158, 155, 154, -1, 305, 306, 338, 337, 582};
  const uint32_t kind = plat::LoadLeU32(p + 6);
  if (kind == 4) {
    SessionMapState().effectKind4 = 1;
  } else if (kind < 10) {
    Launch(PlayerOrActor(m_game, plat::LoadLeI32(p + 2)), kEffects[kind]);
  }
  SessionRefresh().RefreshPartyWindows();
}
