#include "mode/packets/companion_packets.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "mode/packets/map_packet_helpers.h"
#include "platform/byte_reader.h"
#include "session/session_companions.h"
#include "session/session_ids.h"
#include "session/session_queries.h"
#include "session/session_refresh.h"
#include "session/session_skills.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"
#include "world/mode_requests.h"

namespace {

using namespace mappk;
using HW = CSessionCompanions::HomunSlot;
using MW = CSessionCompanions::MercSlot;

constexpr uint16_t kPacketHomunState = 0x0230;
constexpr uint16_t kPacketHomunStatus = 0x022E;
constexpr uint16_t kPacketHomunStatusWide = 0x09F7;
constexpr uint16_t kPacketHomunValue = 0x07DB;
constexpr uint16_t kPacketMercStatus = 0x029B;
constexpr uint16_t kPacketMercValue = 0x02A2;
constexpr uint16_t kPacketSkillList = 0x010F;
constexpr uint16_t kPacketHomunSkillList = 0x0235;
constexpr uint16_t kPacketMercSkillList = 0x029D;
constexpr uint16_t kPacketSkill = 0x010E;
constexpr uint16_t kPacketHomunSkill = 0x0239;
constexpr uint16_t kPacketMercSkill = 0x029E;
constexpr uint16_t kPacketSkillTyped = 0x07E1;

enum HomunChange { kChangeIsHomun = 0, kChangeIntimacy = 1, kChangeFullness = 2, kChangeAccessory = 3 };

constexpr int kMsgHomunHungry = 1018;
constexpr size_t kNameField = 24;
constexpr size_t kSkillRecordSize = 37;
constexpr int kLastCharacterSkill = CSessionSkills::kSkillIdCount - 1;

CSessionCompanions& Companions() { return SessionCompanions(); }

void InvalidateIfOpen(int wndId) {
  if (UIWindow* wnd = GetWnd(wndId)) wnd->Invalidate();
}

void RereadIfOpen(int wndId) {
  if (UIWindow* wnd = GetWnd(wndId)) wnd->SendMsg(nullptr, kMsgReread);
}

// The server's name field as plain text in the session's record: up to its
// first zero byte, never more than the field.
void CopyName(CSessionCompanions::CompanionName& out, const uint8_t* field) {
  const std::string_view name = plat::FixedTextView(field, kNameField);
  std::memset(out, 0, sizeof out);
  std::memcpy(out, name.data(), name.size());
}

// Fullness values at which the player is told the homunculus is hungry.
bool IsHungerWarning(int fullness) { return fullness == 1 || fullness == 5 || fullness == 10; }

// Which of the three skill lists a packet id concerns.
enum class SkillListKind { kCharacter, kHomun, kMerc };

SkillListKind ListOfPacket(uint16_t id) {
  if (id == kPacketHomunSkillList || id == kPacketHomunSkill) return SkillListKind::kHomun;
  if (id == kPacketMercSkillList || id == kPacketMercSkill) return SkillListKind::kMerc;
  return SkillListKind::kCharacter;
}

bool IsListedSkill(int id) {
  return (id >= 1 && id <= kLastCharacterSkill) || CSessionIds::IsHomunSkill(id) || CSessionIds::IsMercSkill(id);
}

void MergeSkill(SkillListKind list, const CSkillData& rec, bool notify) {
  CSessionSkills& skills = SessionSkills();
  switch (list) {
    case SkillListKind::kCharacter:
      skills.UpdatePlayerSkill(rec, notify);
      break;
    case SkillListKind::kHomun:
      skills.UpdateHomunSkill(rec, notify);
      break;
    case SkillListKind::kMerc:
      skills.UpdateMercSkill(rec, notify);
      break;
  }
}

CSkillData CurrentSkill(SkillListKind list, int id) {
  const CSessionSkills& skills = SessionSkills();
  switch (list) {
    case SkillListKind::kHomun:
      return skills.GetHomunSkillInfo(id);
    case SkillListKind::kMerc:
      return skills.GetMercSkillInfo(id);
    case SkillListKind::kCharacter:
      break;
  }
  return skills.GetPlayerSkillInfo(id);
}

}  // namespace

std::span<const PacketRoute<CCompanionPackets>> CCompanionPackets::Routes() {
  using C = CCompanionPackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {kPacketHomunState, &C::OnHomunState},       {kPacketHomunStatus, &C::OnHomunStatus},
      {kPacketHomunStatusWide, &C::OnHomunStatus}, {kPacketHomunValue, &C::OnHomunValue},
      {kPacketMercStatus, &C::OnMercStatus},       {kPacketMercValue, &C::OnMercValue},
      {kPacketSkillList, &C::OnSkillList},         {kPacketHomunSkillList, &C::OnSkillList},
      {kPacketMercSkillList, &C::OnSkillList},     {kPacketSkill, &C::OnOneSkill},
      {kPacketHomunSkill, &C::OnOneSkill},         {kPacketMercSkill, &C::OnOneSkill},
      {kPacketSkillTyped, &C::OnOneSkillTyped}};
  return kRoutes;
}

void CCompanionPackets::OnHomunState(const uint8_t* p, size_t length) {
  if (length < 12) return;
  CSessionCompanions& s = Companions();
  const int kind = static_cast<int8_t>(p[3]);  // a signed byte
  const int32_t id = plat::LoadLeI32(p + 4);
  const int32_t value = plat::LoadLeI32(p + 8);
  // The homunculus may be out of sight: its values are kept all the same.
  CGameActor* homun = ActorOnly(m_game, id);
  switch (kind) {
    case kChangeIsHomun:
      s.m_homunId = id;
      if (homun) {
        s.HomunActive() = 1;
        s.HomunWord(HW::kHomunClass) = homun->GetDisplayJob();
      }
      break;
    case kChangeIntimacy:
      s.HomunWord(HW::kHomunIntimacy) = value;
      if (homun) s.HomunWord(HW::kHomunClass) = homun->GetDisplayJob();
      InvalidateIfOpen(kWndHomun);
      break;
    case kChangeFullness:
      s.HomunWord(HW::kHomunFullness) = value;
      SessionRefresh().RefreshHomunInfoWindow();
      if (homun) s.HomunWord(HW::kHomunClass) = homun->GetDisplayJob();
      InvalidateIfOpen(kWndHomun);
      break;
    case kChangeAccessory:
      if (!homun) break;
      s.m_homunAccessory = value;
      if (value == 0) homun->SetJob(homun->GetDisplayJob());
      if (s.IsHomunActor(id)) InvalidateIfOpen(kWndHomun);
      break;
    default:
      break;
  }
}

void CCompanionPackets::OnHomunStatus(const uint8_t* p, size_t length) {
  const bool wide = plat::LoadLeU16(p) == kPacketHomunStatusWide;
  if (length < (wide ? 75u : 71u)) return;
  CSessionCompanions& s = Companions();
  CSessionRefresh& refresh = SessionRefresh();
  CopyName(s.HomunName(), p + 2);
  s.HomunWord(HW::kHomunIntimacy) = plat::LoadLeI16(p + 31);
  s.m_homunAccessory = plat::LoadLeU16(p + 33);
  s.m_homunFlagByte = p[26];
  for (size_t i = 0; i < 8; ++i) s.HomunStatus()[HW::kHomunCombat + i] = plat::LoadLeI16(p + 35 + 2 * i);
  s.HomunWord(HW::kHomunLevel) = plat::LoadLeI16(p + 27);
  // The wide form carries 32-bit hit points; everything after them moves by four.
  const size_t shift = wide ? 4 : 0;
  const int32_t hp = wide ? plat::LoadLeI32(p + 51) : plat::LoadLeI16(p + 51);
  const int32_t maxHp = wide ? plat::LoadLeI32(p + 55) : plat::LoadLeI16(p + 53);
  const std::pair<HW, int32_t> values[] = {
      {HW::kHomunHp, hp},
      {HW::kHomunSp, plat::LoadLeI16(p + 55 + shift)},
      {HW::kHomunMaxHp, maxHp},
      {HW::kHomunMaxSp, plat::LoadLeI16(p + 57 + shift)},
      {HW::kHomunExp, plat::LoadLeI32(p + 59 + shift)},
      {HW::kHomunExpNeeded, plat::LoadLeI32(p + 63 + shift)},
      {HW::kHomunFullness, plat::LoadLeI16(p + 29)},
  };
  for (const auto& [word, value] : values) {
    s.HomunWord(word) = value;
    refresh.RefreshHomunInfoWindow();
  }
  s.HomunWord(HW::kHomunSkillPoints) = plat::LoadLeI16(p + 67 + shift);
  refresh.InvalidateWindows();
  s.m_homunAttackRange = plat::LoadLeI16(p + 69 + shift);
  RereadIfOpen(kWndHomunSkillList);
  const int fullness = s.HomunWord(HW::kHomunFullness);
  if (IsHungerWarning(fullness) && fullness != s.HomunWord(HW::kHomunWarnedFullness)) {
    ShowChatLine(GetMsgStr(kMsgHomunHungry), kChatRed, kKindNotice);
    s.HomunWord(HW::kHomunWarnedFullness) = fullness;
  }
}

void CCompanionPackets::OnHomunValue(const uint8_t* p, size_t length) {
  if (length < 8) return;
  CSessionCompanions& s = Companions();
  const int kind = plat::LoadLeI16(p + 2);
  const int32_t value = plat::LoadLeI32(p + 4);
  struct Row {
    int kind;
    HW word;
  };
  static constexpr Row kRows[] = {{5, HW::kHomunHp}, {7, HW::kHomunSp}, {1, HW::kHomunExp}};
  for (const Row& row : kRows) {
    if (row.kind != kind) continue;
    s.HomunWord(row.word) = value;
    SessionRefresh().RefreshHomunInfoWindow();
  }
  SessionRefresh().RefreshHomunInfoWindow();
}

void CCompanionPackets::OnMercStatus(const uint8_t* p, size_t length) {
  if (length < 80) return;
  CSessionCompanions& s = Companions();
  CSessionRefresh& refresh = SessionRefresh();
  SessionSkills().MercSkillList().clear();
  s.m_mercId = plat::LoadLeI32(p + 2);
  s.MercActive() = 1;
  if (CGameActor* merc = ActorOnly(m_game, s.m_mercId)) s.MercWord(MW::kMercClass) = merc->GetDisplayJob();
  CopyName(s.MercName(), p + 22);
  for (size_t i = 0; i < 8; ++i) s.MercStatus()[MW::kMercCombat + i] = plat::LoadLeI16(p + 6 + 2 * i);
  s.MercWord(MW::kMercLevel) = plat::LoadLeI16(p + 46);
  const std::pair<MW, size_t> refreshed[] = {
      {MW::kMercHp, 48}, {MW::kMercMaxHp, 52}, {MW::kMercSp, 56}, {MW::kMercMaxSp, 60}};
  for (const auto& [word, at] : refreshed) {
    s.MercWord(word) = plat::LoadLeI32(p + at);
    refresh.RefreshMercInfoWindow();
  }
  s.MercWord(MW::kMercEndTime) = plat::LoadLeI32(p + 64);
  s.MercWord(MW::kMercLoyalty) = plat::LoadLeI16(p + 68);
  s.MercWord(MW::kMercSummonCount) = plat::LoadLeI32(p + 70);
  s.MercWord(MW::kMercKillCount) = plat::LoadLeI32(p + 74);
  s.MercWord(MW::kMercAttackRange) = plat::LoadLeI16(p + 78);
}

void CCompanionPackets::OnMercValue(const uint8_t* p, size_t length) {
  if (length < 8) return;
  CSessionCompanions& s = Companions();
  // Values for a mercenary whose status never came belong to no one.
  if (s.MercActive() == 0) return;
  const int kind = plat::LoadLeI16(p + 2);
  const int32_t value = plat::LoadLeI32(p + 4);
  struct Row {
    int kind;
    size_t word;
  };
  static constexpr Row kRows[] = {{5, MW::kMercHp},          {6, MW::kMercMaxHp},        {7, MW::kMercSp},
                                  {8, MW::kMercMaxSp},       {41, MW::kMercCombat + 0},  {49, MW::kMercCombat + 2},
                                  {53, MW::kMercCombat + 7}, {165, MW::kMercCombat + 6}, {189, MW::kMercKillCount},
                                  {190, MW::kMercLoyalty}};
  for (const Row& row : kRows)
    if (row.kind == kind) s.MercStatus()[row.word] = value;
  SessionRefresh().RefreshMercInfoWindow();
}

void CCompanionPackets::OnSkillList(const uint8_t* p, size_t length) {
  if (length < 4) return;
  const uint16_t id = plat::LoadLeU16(p);
  const SkillListKind list = ListOfPacket(id);
  CSessionSkills& skills = SessionSkills();
  switch (list) {
    case SkillListKind::kCharacter:
      skills.SkillList().clear();
      SessionQueries().GetInheritJob();
      break;
    case SkillListKind::kHomun:
      skills.HomunSkillList().clear();
      break;
    case SkillListKind::kMerc:
      skills.MercSkillList().clear();
      break;
  }
  // The records the packet really holds, whatever its length word says.
  const size_t total = std::min<size_t>(length, plat::LoadLeU16(p + 2));
  const size_t count = total < 4 ? 0 : (total - 4) / kSkillRecordSize;
  for (size_t n = 0; n < count; ++n) {
    const CSkillData rec = ReadSkillRecord(p + 4 + n * kSkillRecordSize);
    if (!IsListedSkill(rec.m_skillId)) continue;
    skills.SyncSkillUseLevel(rec);
    MergeSkill(list, rec, false);
  }
  switch (list) {
    case SkillListKind::kCharacter:
      skills.RefreshSkillWindows();
      break;
    case SkillListKind::kHomun:
      skills.RefreshHomunSkillWindows();
      break;
    case SkillListKind::kMerc:
      skills.RefreshMercSkillWindows();
      break;
  }
}

void CCompanionPackets::OnOneSkill(const uint8_t* p, size_t length) {
  if (length < 11) return;
  m_game.PendingRequests().m_bSkillUpPending = 0;
  const SkillListKind list = ListOfPacket(plat::LoadLeU16(p));
  const int skillId = plat::LoadLeU16(p + 2);
  CSkillData rec = CurrentSkill(list, skillId);
  rec.m_level = plat::LoadLeI16(p + 4);
  rec.m_skillId = skillId;
  rec.m_spCost = plat::LoadLeI16(p + 6);
  rec.m_upgradable = p[10];
  rec.m_range = plat::LoadLeI16(p + 8);
  SessionSkills().SyncSkillUseLevel(rec);
  SessionSkills().UpdateRaisedSkill(rec);
  MergeSkill(list, rec, true);
}

void CCompanionPackets::OnOneSkillTyped(const uint8_t* p, size_t length) {
  if (length < 15) return;
  m_game.PendingRequests().m_bSkillUpPending = 0;
  const int skillId = plat::LoadLeU16(p + 2);
  CSessionSkills& skills = SessionSkills();
  CSkillData rec = skills.GetSkillInfo(skillId);
  rec.m_skillId = skillId;
  rec.m_targetType = plat::LoadLeI32(p + 4);
  rec.m_level = plat::LoadLeI16(p + 8);
  rec.m_spCost = plat::LoadLeI16(p + 10);
  rec.m_range = plat::LoadLeI16(p + 12);
  rec.m_upgradable = p[14];
  skills.SyncSkillUseLevel(rec);
  skills.UpdateRaisedSkill(rec);
  if (CSessionIds::IsHomunSkill(skillId))
    skills.UpdateHomunSkill(rec, true);
  else if (CSessionIds::IsMercSkill(skillId))
    skills.UpdateMercSkill(rec, true);
  else
    skills.UpdatePlayerSkillB(rec, true);
}
