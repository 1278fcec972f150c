#include "mode/packets/guild_packets.h"

#include <cstring>
#include <string>
#include <string_view>

#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "mode/packets/map_packet_helpers.h"
#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "session/clan_info_mgr.h"
#include "session/guild_data.h"
#include "session/session_refresh.h"
#include "session/session_skills.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/skill_data.h"
#include "ui/chat_line.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/game_actor.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"

using plat::FixedTextView;
using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

namespace {

constexpr size_t kNameField = 24;
constexpr size_t kMemoField = 50;
constexpr size_t kTerritoryField = 16;
constexpr size_t kMemberEntry = 104;  // with the name
constexpr size_t kMemberEntryNoName = 80;
constexpr size_t kMemberEntryShort = 34;
constexpr size_t kPositionEntry = 12;
constexpr size_t kTitleEntry = 28;
constexpr size_t kRightsEntry = 16;
constexpr size_t kChangedPositionEntry = 40;
constexpr size_t kEmblemHeader = 12;
constexpr size_t kSkillHeader = 6;
constexpr size_t kSkillEntry = 37;
constexpr int kFirstGuildSkill = 10000;
constexpr int kLastGuildSkill = 10016;

GuildCharNameQuery s_nameQuery = nullptr;

// Whole entries of a list packet after its header; a tail shorter than an
// entry is dropped.
size_t EntryCount(std::span<const uint8_t> body, size_t header, size_t entry) {
  return body.size() < header ? 0 : (body.size() - header) / entry;
}

std::string Text(const uint8_t* p, size_t width) { return std::string(FixedTextView(p, width)); }

CGameModeState* Mode() { return GetGameModeState(); }

std::string CharName(int charId) {
  if (s_nameQuery) return s_nameQuery(charId);
  const CGameModeState* mode = Mode();
  if (!mode) return {};
  const auto it = mode->NameCache().m_charNames.find(charId);
  return it == mode->NameCache().m_charNames.end() ? std::string() : it->second;
}

std::string CharNameOrNameless(int charId) {
  std::string name = CharName(charId);
  return name.empty() ? NamelessName() : name;
}

uint32_t OwnCharId() { return static_cast<uint32_t>(SessionStatus().m_charStatus.charId); }
std::string OwnName() { return std::string(SessionStatus().GetCharacterName()); }

void Refresh() {
  if (const auto refresh = CGuildData::GetHost().refreshGuildWindows) refresh();
}

UIWindow* OpenWindow(int id) { return GetWnd(id); }

enum class MemberForm { Full, NoName, Short };

// One member entry: the 0x0154 layout, without the name (NoName) or with the
// last-login time in place of the memo (Short).
CGuildMemberInfo ReadMember(const uint8_t* p, MemberForm form) {
  CGuildMemberInfo m;
  m.m_aid = LoadLeU32(p);
  m.m_gid = LoadLeU32(p + 4);
  m.m_hairStyle = LoadLeI16(p + 8);
  m.m_hairColor = LoadLeI16(p + 10);
  m.m_job = LoadLeI16(p + 12);
  m.m_sex = LoadLeI16(p + 14);
  m.m_level = LoadLeI16(p + 16);
  m.m_exp = LoadLeI32(p + 18);
  m.m_online = LoadLeI32(p + 22);
  m.m_positionId = LoadLeI32(p + 26);
  if (form == MemberForm::Short) {
    m.m_lastLogin = LoadLeU32(p + 30);
  } else {
    m.m_memo = Text(p + 30, kMemoField);
  }
  if (form == MemberForm::Full) m.m_charName = Text(p + 80, kNameField);
  return m;
}

CGuildPositionInfo ReadPosition(const uint8_t* p) {
  CGuildPositionInfo position;
  position.m_positionId = LoadLeI32(p);
  SetPositionRights(position, LoadLeU32(p + 4));
  position.m_rank = LoadLeI32(p + 8);
  position.m_payRate = LoadLeI32(p + 12);
  return position;
}

// The guild connection notice for a member whose name is known; one whose
// name is still asked for waits for the name reply.
void NoticeMember(int charId, int online) {
  const std::string name = CharName(charId);
  if (!name.empty()) {
    SendModeRequest(kReqGuildMemberNotice, reinterpret_cast<intptr_t>(name.c_str()), online);
  } else if (CGameModeState* mode = Mode()) {
    mode->NameCache().m_nameWaiters[charId] = online;
  }
}

constexpr int kChatKindGuild = 4;
constexpr int kReqClearGuildMarks = 173;
constexpr size_t kReasonField = 40;

// A message text with its one "%s" replaced by the value (never used as a
// format: the value comes from the server).
std::string WithText(int msg, const std::string& value) {
  std::string line = GetMsgStr(msg);
  const size_t at = line.find("%s");
  if (at != std::string::npos) line.replace(at, 2, value);
  if (line.size() > 1023) line.resize(1023);
  return line;
}

void CloseGuildWindow() { DeleteWnd(kWndGuild); }

CGameActor* OwnActor() {
  const CGameModeState* mode = Mode();
  return mode ? mappk::PlayerActor(*mode) : nullptr;
}

}  // namespace

std::span<const PacketRoute<CGuildPackets>> CGuildPackets::Routes() {
  using C = CGuildPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{kPacketGuildInfo, &C::OnGuildInfo},
                                               {kPacketGuildInfoMoney, &C::OnGuildInfo},
                                               {kPacketGuildInfoMasterId, &C::OnGuildInfo},
                                               {kPacketGuildMembers, &C::OnGuildMemberList},
                                               {kPacketGuildMembersNoName, &C::OnGuildMemberList},
                                               {kPacketGuildMembersShort, &C::OnGuildMemberList},
                                               {kPacketGuildMemberAdd, &C::OnGuildMemberAdd},
                                               {kPacketGuildMemberAddNoName, &C::OnGuildMemberAdd},
                                               {kPacketGuildMemberAddShort, &C::OnGuildMemberAdd},
                                               {kPacketGuildMemberPositions, &C::OnGuildMemberPositions},
                                               {kPacketGuildMemberState, &C::OnGuildMemberState},
                                               {kPacketGuildMemberOnline, &C::OnGuildMemberState},
                                               {kPacketCharName, &C::OnCharName},
                                               {kPacketGuildPositionTitles, &C::OnGuildPositionTitles},
                                               {kPacketGuildPositionRights, &C::OnGuildPositionRights},
                                               {kPacketGuildPositionsChanged, &C::OnGuildPositionsChanged},
                                               {kPacketGuildEmblem, &C::OnGuildEmblem},
                                               {kPacketGuildSkills, &C::OnGuildSkills},
                                               {kPacketGuildMenuBits, &C::OnGuildMenuBits},
                                               {kPacketGuildMemberLeft, &C::OnGuildMemberGone},
                                               {kPacketGuildMemberLeftById, &C::OnGuildMemberGone},
                                               {kPacketGuildMemberExpelled, &C::OnGuildMemberGone},
                                               {kPacketGuildMemberExpelledById, &C::OnGuildMemberGone},
                                               {kPacketGuildLeaveResult, &C::OnGuildLeaveResult},
                                               {kPacketGuildExpelledList, &C::OnGuildExpelledList},
                                               {kPacketGuildExpelledListById, &C::OnGuildExpelledList},
                                               {kPacketGuildRelations, &C::OnGuildRelation},
                                               {kPacketGuildRelationAdded, &C::OnGuildRelation},
                                               {kPacketGuildRelationRemoved, &C::OnGuildRelation},
                                               {kPacketClanInfo, &C::OnClan},
                                               {kPacketClanLeft, &C::OnClan},
                                               {kPacketGuildStorageLog, &C::OnGuildStorageLog}};
  return kRoutes;
}

void SetGuildCharNameQuery(GuildCharNameQuery query) { s_nameQuery = query; }
bool HasGuildCharNameQuery() { return s_nameQuery != nullptr; }

void CGuildPackets::OnGuildInfo(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const uint16_t id = PacketId(packet);
  const size_t need = id == kPacketGuildInfoMoney ? 114 : id == kPacketGuildInfoMasterId ? 94 : 110;
  if (packet.size() < need) return;
  const uint8_t* p = packet.data();
  CGuildData& g = g_guildData;
  g.m_guildName = MaskedFixedText(p + 46, kNameField);
  if (id == kPacketGuildInfoMasterId) {
    const int32_t masterId = LoadLeI32(p + 90);
    g.m_masterName = CharNameOrNameless(masterId);
    g.m_masterCharId = masterId;
    g.m_territory = Text(p + 70, kTerritoryField);
    g.m_money = LoadLeI32(p + 86);
    g.m_onlineCount = LoadLeI32(p + 10);
  } else {
    g.m_masterName = Text(p + 70, kNameField);
    g.m_territory = Text(p + 94, kTerritoryField);
    g.m_memberCount = LoadLeI32(p + 10);
    if (id == kPacketGuildInfoMoney) {
      g.m_onlineCount = g.m_memberCount;
      g.m_money = LoadLeI32(p + 110);
    }
  }
  g.m_isMaster = g.m_masterName == OwnName() ? 1 : 0;
  g.m_guildId = LoadLeI32(p + 2);
  g.m_level = LoadLeI32(p + 6);
  g.m_maxMemberCount = LoadLeI32(p + 14);
  g.m_averageLevel = LoadLeI32(p + 18);
  g.m_exp = LoadLeI32(p + 22);
  g.m_keptValue = LoadLeI32(p + 26);
  g.m_taxPoints = LoadLeI32(p + 30);
  g.m_honor = LoadLeI32(p + 34);
  g.m_virtue = LoadLeI32(p + 38);
  g.m_emblemVersion = LoadLeI32(p + 42);
  Refresh();
}

void CGuildPackets::OnGuildMemberList(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const uint16_t id = PacketId(packet);
  const std::span<const uint8_t> body = VariableBody(packet, 4);
  if (body.empty()) return;
  const MemberForm form = id == kPacketGuildMembers         ? MemberForm::Full
                          : id == kPacketGuildMembersNoName ? MemberForm::NoName
                                                            : MemberForm::Short;
  const size_t entry = form == MemberForm::Full     ? kMemberEntry
                       : form == MemberForm::NoName ? kMemberEntryNoName
                                                    : kMemberEntryShort;
  const size_t count = EntryCount(body, 4, entry);
  CGuildData& g = g_guildData;
  g.m_memberCount = static_cast<int32_t>(count);
  g.ClearMembers();
  const uint32_t own = OwnCharId();
  for (size_t i = 0; i < count; ++i) {
    CGuildMemberInfo m = ReadMember(body.data() + 4 + i * entry, form);
    if (form != MemberForm::Full) {
      if (own != 0 && m.m_gid == own) {
        m.m_charName = OwnName();
      } else if (form == MemberForm::NoName) {
        m.m_charName = CharNameOrNameless(static_cast<int>(m.m_gid));
      }
    }
    g.AddMember(m);
  }
  g.UpdateMemberShares();
  Refresh();
}

void CGuildPackets::OnGuildMemberAdd(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const uint16_t id = PacketId(packet);
  const size_t need = id == kPacketGuildMemberAdd ? 106 : id == kPacketGuildMemberAddNoName ? 82 : 36;
  if (packet.size() < need || !g_guildData.m_membersRequested) return;
  const MemberForm form = id == kPacketGuildMemberAdd         ? MemberForm::Full
                          : id == kPacketGuildMemberAddNoName ? MemberForm::NoName
                                                              : MemberForm::Short;
  CGuildMemberInfo m = ReadMember(packet.data() + 2, form);
  if (form != MemberForm::Full) m.m_charName = CharNameOrNameless(static_cast<int>(m.m_gid));
  g_guildData.AddMember(m);
  if (form == MemberForm::Full) {
    if (CGameModeState* mode = Mode()) mode->NameCache().m_charNames[static_cast<int>(m.m_gid)] = m.m_charName;
  }
  g_guildData.UpdateMemberShares();
  Refresh();
}

void CGuildPackets::OnGuildMemberPositions(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const std::span<const uint8_t> body = VariableBody(packet, 4);
  if (body.empty()) return;
  const size_t count = EntryCount(body, 4, kPositionEntry);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = body.data() + 4 + i * kPositionEntry;
    const int32_t charId = LoadLeI32(e + 4);
    const int32_t positionId = LoadLeI32(e + 8);
    g_guildData.SetMemberPosition(LoadLeI32(e), charId, positionId);
    if (positionId == 0) g_guildData.SetMasterCharId(charId);
  }
  if (UIWindow* page = OpenWindow(kWndGuildMembers)) page->SendMsg(nullptr, kMsgGuildPositionsMoved, 0, 0, 0, 0);
  Refresh();
}

void CGuildPackets::OnGuildMemberState(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const bool full = PacketId(packet) == kPacketGuildMemberState;
  if (packet.size() < (full ? 20u : 14u)) return;
  const uint8_t* p = packet.data();
  const int32_t accountId = LoadLeI32(p + 2);
  const int32_t charId = LoadLeI32(p + 6);
  const int32_t online = LoadLeI32(p + 10);
  if (full) {
    g_guildData.UpdateMemberState(online, charId, LoadLeI16(p + 14), LoadLeI16(p + 16), LoadLeI16(p + 18));
  } else {
    g_guildData.SetMemberFlag(accountId, online);
  }
  NoticeMember(charId, online);
  if (online == 0) SendModeRequest(kReqGuildMarkRemove, accountId);
}

void CGuildPackets::OnCharName(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (packet.size() < 30) return;
  const int32_t charId = LoadLeI32(packet.data() + 2);
  const std::string name = Text(packet.data() + 6, kNameField);
  if (CGameModeState* mode = Mode()) {
    mode->NameCache().m_charNames[charId] = name;
    mode->NameCache().m_charNameRequestTimes.erase(charId);
    const auto waiter = mode->NameCache().m_nameWaiters.find(charId);
    if (waiter != mode->NameCache().m_nameWaiters.end()) {
      const int online = waiter->second;
      mode->NameCache().m_nameWaiters.erase(waiter);
      SendModeRequest(kReqGuildMemberNotice, reinterpret_cast<intptr_t>(name.c_str()), online);
    }
  }
  g_guildData.OnNameReply(charId, name);
  const intptr_t text = reinterpret_cast<intptr_t>(name.c_str());
  if (UIWindow* chat = GetWnd(kWndChat)) chat->SendMsg(nullptr, kMsgCharNameKnown, text, 0, 0, 0);
  SendWndMgrMsg(kMgrMsgCharNameKnown, text, 0, 0, 0);
}

void CGuildPackets::OnGuildPositionTitles(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const std::span<const uint8_t> body = VariableBody(packet, 4);
  if (body.empty()) return;
  const size_t count = EntryCount(body, 4, kTitleEntry);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = body.data() + 4 + i * kTitleEntry;
    g_guildData.m_positionTitles[LoadLeI32(e)] = MaskedFixedText(e + 4, kNameField);
  }
  Refresh();
}

void CGuildPackets::OnGuildPositionRights(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const std::span<const uint8_t> body = VariableBody(packet, 4);
  if (body.empty()) return;
  const size_t count = EntryCount(body, 4, kRightsEntry);
  g_guildData.m_positions.clear();
  for (size_t i = 0; i < count; ++i) {
    CGuildPositionInfo position = ReadPosition(body.data() + 4 + i * kRightsEntry);
    position.m_positionName = g_guildData.PositionTitle(position.m_positionId);
    g_guildData.m_positions.push_back(std::move(position));
  }
  Refresh();
}

void CGuildPackets::OnGuildPositionsChanged(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const std::span<const uint8_t> body = VariableBody(packet, 4);
  if (body.empty() || !g_guildData.m_positionsRequested) return;
  const size_t count = EntryCount(body, 4, kChangedPositionEntry);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = body.data() + 4 + i * kChangedPositionEntry;
    CGuildPositionInfo position = ReadPosition(e);
    position.m_positionName = MaskedFixedText(e + 16, kNameField);
    g_guildData.m_positionTitles[position.m_positionId] = position.m_positionName;
    g_guildData.UpdatePositionInfo(std::move(position));
  }
  Refresh();
}

void CGuildPackets::OnGuildEmblem(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const std::span<const uint8_t> body = VariableBody(packet, kEmblemHeader);
  if (body.empty()) return;
  const int32_t guildId = LoadLeI32(body.data() + 4);
  const int32_t version = LoadLeI32(body.data() + 8);
  SessionSocial().SaveEmblemFile(body.data() + kEmblemHeader, static_cast<int>(body.size() - kEmblemHeader), guildId,
                                 version);
  if (guildId != g_guildData.m_guildId) return;
  const CGameModeState* mode = Mode();
  if (CWorld* world = mode ? mode->m_world : nullptr) {
    if (CGameActor* player = world->GetPlayer<CGameActor>()) player->SetGuildEmblem(guildId, version);
  }
  if (UIWindow* page = OpenWindow(kWndGuildInfo)) page->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
}

void CGuildPackets::OnGuildSkills(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const std::span<const uint8_t> body = VariableBody(packet, kSkillHeader);
  if (body.empty()) return;
  // The level-up asked for is answered: another may be asked.
  if (CGameModeState* mode = GetGameModeState()) mode->PendingRequests().m_bSkillUpPending = 0;
  SessionSkills().GuildSkillList().clear();
  const size_t count = EntryCount(body, kSkillHeader, kSkillEntry);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = body.data() + kSkillHeader + i * kSkillEntry;
    CSkillData skill(LoadLeU16(e));
    skill.m_valid = 1;
    skill.m_targetType = LoadLeI32(e + 2);
    skill.m_level = LoadLeI16(e + 6);
    skill.m_spCost = LoadLeI16(e + 8);
    skill.m_upgradable = e[36];
    if (skill.m_skillId >= kFirstGuildSkill && skill.m_skillId <= kLastGuildSkill)
      SessionSkills().UpdateGuildSkill(skill);
  }
  g_guildData.m_skillPoints = LoadLeI16(body.data() + 4);
  SessionRefresh().InvalidateWindows();
  if (UIWindow* page = OpenWindow(kWndGuildSkills)) page->SendMsg(nullptr, kMsgReread, 0, 0, 0, 0);
}

void CGuildPackets::OnGuildMenuBits(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (packet.size() < 6) return;
  g_guildData.m_menuFlags = LoadLeI32(packet.data() + 2);
  Refresh();
}

void CGuildPackets::OnGuildMemberGone(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const uint16_t id = PacketId(packet);
  const bool byId = id == kPacketGuildMemberLeftById || id == kPacketGuildMemberExpelledById;
  const bool expelled = id == kPacketGuildMemberExpelled || id == kPacketGuildMemberExpelledById;
  if (packet.size() < (byId ? 46u : 66u)) return;
  const uint8_t* p = packet.data();
  int32_t charId = 0;
  std::string name;
  std::string reason;
  if (!byId) {
    name = Text(p + 2, kNameField);
    reason = Text(p + 26, kReasonField);
  } else if (expelled) {
    reason = Text(p + 2, kReasonField);
    charId = LoadLeI32(p + 42);
  } else {
    charId = LoadLeI32(p + 2);
    reason = Text(p + 6, kReasonField);
  }
  const bool own = byId ? (charId != 0 && static_cast<uint32_t>(charId) == OwnCharId()) : name == OwnName();
  if (own) {
    if (expelled) {
      g_guildData.m_guildId = 0;
    } else {
      g_guildData.Reset();
    }
    CloseGuildWindow();
    ShowChatLine(GetMsgStr(expelled ? 490 : 489), kChatRed, kChatKindGuild);
    if (!expelled) {
      if (CGameActor* player = OwnActor()) player->SetGuildEmblem(0, 0);
    }
    SendModeRequest(kReqClearGuildMarks, 0);
    return;
  }
  if (g_guildData.m_membersRequested) {
    if (byId) {
      g_guildData.RemoveMemberByCharId(charId);
    } else {
      g_guildData.RemoveMemberByName(name);
    }
  }
  if (byId) name = CharNameOrNameless(charId);
  std::string shownReason = WithText(expelled ? 371 : 365, reason);
  if (g_forbiddenWordFilter.HasForbiddenWord(shownReason)) g_forbiddenWordFilter.MaskText(shownReason);
  ShowChatLine(WithText(expelled ? 370 : 364, name), kChatYellow, kChatKindGuild);
  ShowChatLine(shownReason, kChatYellow, kChatKindGuild);
  if (expelled) {
    CGuildBanishInfo record;
    record.m_gid = static_cast<uint32_t>(charId);
    record.m_charName = name;
    record.m_reason = reason;
    g_guildData.AddExpelledRecord(record);
  } else if (byId) {
    const CGameModeState* mode = Mode();
    CWorld* world = mode ? mode->m_world : nullptr;
    if (CGameActor* actor = world ? world->GetGameActor(static_cast<uint32_t>(charId)) : nullptr)
      actor->SetGuildEmblem(0, 0);
  }
}

void CGuildPackets::OnGuildLeaveResult(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (packet.size() < 6) return;
  switch (LoadLeI32(packet.data() + 2)) {
    case 0:
      g_guildData.Reset();
      CloseGuildWindow();
      ShowChatLine(GetMsgStr(400), kChatYellow, kChatKindGuild);
      break;
    case 1:
      ShowChatLine(GetMsgStr(401), kChatYellow);
      break;
    case 2:
      ShowChatLine(GetMsgStr(402), kChatYellow, kChatKindGuild);
      break;
    default:
      break;
  }
}

void CGuildPackets::OnGuildExpelledList(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const bool byId = PacketId(packet) == kPacketGuildExpelledListById;
  const std::span<const uint8_t> body = VariableBody(packet, 4);
  if (body.empty()) return;
  const size_t entry = byId ? 44 : 64;
  const size_t count = EntryCount(body, 4, entry);
  g_guildData.m_expelled.clear();
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = body.data() + 4 + i * entry;
    CGuildBanishInfo record;
    if (byId) {
      record.m_gid = LoadLeU32(e);
      if (record.m_gid == 0) continue;
      record.m_charName = CharNameOrNameless(static_cast<int>(record.m_gid));
      record.m_reason = Text(e + 4, kReasonField);
    } else {
      record.m_charName = Text(e, kNameField);
      record.m_reason = Text(e + kNameField, kReasonField);
    }
    g_guildData.m_expelled.push_back(std::move(record));
  }
  Refresh();
}

void CGuildPackets::OnGuildRelation(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  const uint16_t id = PacketId(packet);
  if (id == kPacketGuildRelations) {
    const std::span<const uint8_t> body = VariableBody(packet, 4);
    if (body.empty()) return;
    g_guildData.m_relations.clear();
    const size_t count = EntryCount(body, 4, 32);
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* e = body.data() + 4 + i * 32;
      g_guildData.m_relations.push_back({LoadLeI32(e + 4), LoadLeI32(e), MaskedFixedText(e + 8, kNameField)});
    }
    Refresh();
  } else if (id == kPacketGuildRelationAdded) {
    if (packet.size() < 34 || !g_guildData.m_infoRequested) return;
    const uint8_t* p = packet.data();
    g_guildData.m_relations.push_back({LoadLeI32(p + 6), LoadLeI32(p + 2), MaskedFixedText(p + 10, kNameField)});
    Refresh();
  } else if (id == kPacketGuildRelationRemoved) {
    if (packet.size() < 10 || !g_guildData.m_infoRequested) return;
    g_guildData.RemoveRelation(LoadLeI32(packet.data() + 2), LoadLeI32(packet.data() + 6));
  }
}

void CGuildPackets::OnClan(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  CClanInfoMgr* clan = CClanInfoMgr::GetInstance();
  if (!clan) return;
  if (PacketId(packet) == kPacketClanInfo) {
    const std::span<const uint8_t> body = VariableBody(packet, 74);
    if (body.empty()) return;
    const uint8_t* p = body.data();
    // Each text keeps at most its field size minus one bytes.
    auto field = [](const uint8_t* at, size_t width) { return Text(at, width - 1); };
    clan->Reset();
    clan->m_bInClan = true;
    clan->m_clanId = LoadLeI32(p + 4);
    clan->m_clanName = field(p + 8, kNameField);
    clan->m_masterName = field(p + 32, kNameField);
    clan->m_mapName = field(p + 56, kTerritoryField);
    const size_t first = p[72], second = p[73];
    for (size_t i = 0; i < first + second; ++i) {
      const size_t at = 74 + i * kNameField;
      if (at + kNameField > body.size()) break;  // names past the bytes are not read
      clan->m_relatedClans.push_back({i < first ? 0 : 1, field(p + at, kNameField)});
    }
  } else {
    clan->Reset();
    if (CGameActor* player = OwnActor()) player->SetClanInfo(0, 0);
  }
  if (UIWindow* page = OpenWindow(kWndClan)) page->SendMsg(nullptr, kMsgRefresh, 0, 0, 0, 0);
}
