#include "session/guild_data.h"

#include <algorithm>

#include "ui/msg_str.h"

CGuildData g_guildData;

namespace {

CGuildDataHost s_host;

void Refresh() {
  if (s_host.refreshGuildWindows) s_host.refreshGuildWindows();
}

// The text that stands for a name the client has not learnt yet.
constexpr int kUnknownNameMsg = 581;

}  // namespace

void CGuildData::SetHost(const CGuildDataHost& host) { s_host = host; }
const CGuildDataHost& CGuildData::GetHost() { return s_host; }

CGuildData::CGuildData() { Reset(); }

void CGuildData::AddMember(const CGuildMemberInfo& member) { m_members.push_back(member); }

void CGuildData::ClearMembers() { m_members.clear(); }

int CGuildData::RemoveMemberByCharId(int32_t charId) {
  auto it = std::find_if(m_members.begin(), m_members.end(),
                         [&](const CGuildMemberInfo& m) { return m.m_gid == static_cast<uint32_t>(charId); });
  if (it == m_members.end()) return 0;
  m_members.erase(it);
  Refresh();
  return 1;
}

int CGuildData::RemoveMemberByName(const std::string& name) {
  auto it =
      std::find_if(m_members.begin(), m_members.end(), [&](const CGuildMemberInfo& m) { return m.m_charName == name; });
  if (it == m_members.end()) return 0;
  m_members.erase(it);
  Refresh();
  return 1;
}

void CGuildData::SetMemberPosition(int32_t accountId, int32_t charId, int32_t positionId) {
  for (CGuildMemberInfo& member : m_members) {
    if (member.m_aid == static_cast<uint32_t>(accountId) && member.m_gid == static_cast<uint32_t>(charId)) {
      member.m_positionId = positionId;
      member.m_positionName = m_positionTitles[positionId];
      return;
    }
  }
}

void CGuildData::UpdateMemberShares() {
  double sum = 0.0;
  for (const CGuildMemberInfo& member : m_members) sum += member.m_exp;
  for (CGuildMemberInfo& member : m_members) {
    member.m_share =
        sum != 0.0 ? static_cast<float>(static_cast<float>(member.m_exp) * 100.0f / static_cast<float>(sum)) : 0.0f;
    member.m_positionName = m_positionTitles[member.m_positionId];
  }
}

void CGuildData::RecountOnline() {
  m_onlineCount = static_cast<int32_t>(
      std::count_if(m_members.begin(), m_members.end(), [](const CGuildMemberInfo& m) { return m.m_online != 0; }));
}

void CGuildData::UpdateMemberState(int32_t online, int32_t charId, int32_t job, int32_t hairStyle, int32_t hairColor) {
  for (CGuildMemberInfo& member : m_members) {
    if (member.m_gid == static_cast<uint32_t>(charId)) {
      member.m_job = job;
      member.m_hairStyle = hairStyle;
      member.m_hairColor = hairColor;
      member.m_online = online;
      break;
    }
  }
  RecountOnline();
  Refresh();
}

void CGuildData::SetMemberFlag(int32_t accountId, int32_t online) {
  for (CGuildMemberInfo& member : m_members) {
    if (member.m_aid == static_cast<uint32_t>(accountId)) {
      member.m_online = online;
      break;
    }
  }
  RecountOnline();
  Refresh();
}

void CGuildData::OnNameReply(int32_t charId, const std::string& name) {
  if (charId == m_masterCharId) m_masterName = name;
  auto replace = [&](std::string& current) {
    // The placeholder stored for an unknown name is text 581 with the marker
    // after it: matching text 581 alone would never replace it.
    if (current.empty() || current == GetMsgStr(kUnknownNameMsg) || IsNamelessName(current)) current = name;
  };
  for (CGuildMemberInfo& member : m_members) {
    if (member.m_gid == static_cast<uint32_t>(charId)) {
      replace(member.m_charName);
      break;
    }
  }
  for (CGuildBanishInfo& record : m_expelled) {
    if (record.m_gid == static_cast<uint32_t>(charId)) {
      replace(record.m_charName);
      break;
    }
  }
  if (s_host.invalidateGuildWindow) s_host.invalidateGuildWindow();
}

void CGuildData::SetMasterCharId(int32_t charId) {
  m_masterCharId = charId;
  const int32_t own = s_host.ownCharId ? s_host.ownCharId() : 0;
  m_isMaster = charId == own ? 1 : 0;
}

void CGuildData::UpdatePositionInfo(CGuildPositionInfo position) {
  for (CGuildPositionInfo& current : m_positions) {
    if (current.m_positionId == position.m_positionId) {
      current = std::move(position);
      return;
    }
  }
}

std::string CGuildData::PositionTitle(int32_t positionId) const {
  const auto it = m_positionTitles.find(positionId);
  return it == m_positionTitles.end() ? std::string() : it->second;
}

void CGuildData::RemoveRelation(int32_t guildId, int32_t kind) {
  auto it = std::find_if(m_relations.begin(), m_relations.end(),
                         [&](const CGuildRelation& r) { return r.m_guildId == guildId && r.m_kind == kind; });
  if (it == m_relations.end()) return;
  m_relations.erase(it);
  Refresh();
}

int CGuildData::CountRelations(int32_t kind) const {
  return static_cast<int>(
      std::count_if(m_relations.begin(), m_relations.end(), [&](const CGuildRelation& r) { return r.m_kind == kind; }));
}

bool CGuildData::IsRelatedGuild(int32_t guildId) const {
  return std::any_of(m_relations.begin(), m_relations.end(),
                     [&](const CGuildRelation& r) { return r.m_guildId == guildId; });
}

void CGuildData::AddExpelledRecord(const CGuildBanishInfo& record) {
  m_expelled.push_back(record);
  Refresh();
}

void CGuildData::Reset() {
  const int32_t online = m_onlineCount;
  const int32_t master = m_masterCharId;
  m_guildName.clear();
  m_masterName.clear();
  m_noticeSubject.clear();
  m_noticeBody.clear();
  m_level = m_memberCount = m_maxMemberCount = m_averageLevel = 0;
  m_territory.clear();
  m_exp = m_keptValue = m_taxPoints = m_honor = m_virtue = m_money = m_skillPoints = 0;
  m_menuFlags = -1;
  m_guildId = m_emblemVersion = m_canInvite = m_canExpel = m_isMaster = 0;
  m_infoRequested = m_relationsRequested = m_membersRequested = m_positionsRequested = m_skillsRequested =
      m_expelledRequested = 0;
  m_positions.clear();
  m_members.clear();
  m_relations.clear();
  m_expelled.clear();
  m_totalInfoList.clear();
  m_positionTitles.clear();
  m_pendingMemberPositions.clear();
  m_pendingPositionEdits.clear();
  m_onlineCount = online;
  m_masterCharId = master;
}
