// The social lists: party, friends, ignored actors, blocked whisper names and
// the mini-party entries; the position colours of members and friends, the
// greeting to all friends and the look-alike name test.

#include "session/session_social.h"

#include <algorithm>
#include <cstring>

#include "session/guild_data.h"
#include "session/party_booking_data.h"
#include "session/session_groups.h"
#include "session/session_hooks.h"
#include "session/session_mode_msg.h"
#include "session/session_option_switches.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"

namespace {

constexpr int kModeMsgWhisper = 11;
constexpr intptr_t kGreetingWhisper = 1;  // the whisper's second argument: one of a greeting to all friends
constexpr int kMaxGreetingWhispers = 40;
constexpr size_t kCharNameMax = 23;
constexpr int kLoginOutSwitch = 165;
constexpr int kMsgFriendOnline = 1041;
constexpr int kMsgFriendOffline = 1042;
constexpr size_t kChatLineMax = 255;

using MemberList = std::list<CPartyMemberRecord>;

uint32_t PositionColor(size_t position) {
  static constexpr uint32_t kColors[16] = {
      0xff0a3278, 0xff007878, 0xff000000, 0xff780000, 0xff007800, 0xff787800, 0xff780078, 0xff783200,
      0xff787878, 0xff000078, 0xff003232, 0xff320000, 0xff003200, 0xff323200, 0xff320032, 0xff780000,
  };
  return position < 16 ? kColors[position] : 0xff323232;
}

bool SameText(const std::string& a, const char* b) { return b && a == b; }

// Overwrites the member of the same name (colour of its position) or appends
// (colour of the position it takes).
void StoreByName(MemberList& list, CPartyMemberRecord record) {
  size_t position = 0;
  for (CPartyMemberRecord& member : list) {
    if (member.m_name == record.m_name) {
      record.m_color = PositionColor(position);
      member = std::move(record);
      return;
    }
    ++position;
  }
  record.m_color = PositionColor(list.size());
  list.push_back(std::move(record));
}

CPartyMemberRecord NotFound() {
  CPartyMemberRecord record;
  record.m_valid = 0;
  record.m_dead = 0;
  return record;
}

template <class Pred>
CPartyMemberRecord CopyFirst(const MemberList& list, Pred pred) {
  const auto it = std::find_if(list.begin(), list.end(), pred);
  return it == list.end() ? NotFound() : *it;
}

CPartyMemberRecord* FindMember(MemberList& list, int accountId) {
  for (CPartyMemberRecord& member : list) {
    if (member.m_accountId == accountId) return &member;
  }
  return nullptr;
}

CPartyMemberRecord CopyAt(const MemberList& list, int n) {
  if (n < 0 || static_cast<size_t>(n) >= list.size()) return NotFound();
  return *std::next(list.begin(), n);
}

// Capital I and small l count as the same letter.
bool BytesMatch(unsigned char a, unsigned char b) {
  if (a == b) return true;
  const bool aIl = a == 'I' || a == 'l';
  const bool bIl = b == 'I' || b == 'l';
  return aIl && bIl;
}

bool LooksAlike(const std::string& a, const char* b) { return CSessionSocial::NamesDiffer(a.c_str(), b) == 0; }

// The message text comes from the data files, so it is never used as a
// printf format: its first "%s" takes the name, and the line is cut to the
// chat buffer.
std::string FillName(const char* pattern, const std::string& name) {
  std::string line = pattern ? pattern : "";
  const size_t at = line.find("%s");
  if (at != std::string::npos) line.replace(at, 2, name);
  if (line.size() > kChatLineMax) line.resize(kChatLineMax);
  return line;
}

// The guild member list as it is at the call.
std::list<CGuildMemberInfo> GuildMembers() { return g_guildData.m_members; }

template <class Pred>
bool AnyGuildMember(Pred pred) {
  const std::list<CGuildMemberInfo> members = GuildMembers();
  return std::any_of(members.begin(), members.end(), pred);
}

}  // namespace

CSessionSocial::CSessionSocial() : m_partyBooking(std::make_unique<CPartyBookingData>()) {}
CSessionSocial::~CSessionSocial() = default;

bool CSessionSocial::HasFriendName(const char* name) const {
  return std::any_of(m_memberNames.begin(), m_memberNames.end(),
                     [name](const CPartyMemberRecord& m) { return SameText(m.m_name, name); });
}

bool CSessionSocial::IsFriendNameLike(const char* name) const {
  return std::any_of(m_memberNames.begin(), m_memberNames.end(),
                     [name](const CPartyMemberRecord& m) { return LooksAlike(m.m_name, name); });
}

bool CSessionSocial::HasGuildMemberName(const char* name) const {
  if (AnyGuildMember([name](const CGuildMemberInfo& m) { return SameText(m.m_charName, name); })) return true;
  return SameText(g_guildData.m_masterName, name);
}

bool CSessionSocial::IsGuildMemberNameLike(const char* name) const {
  return AnyGuildMember([name](const CGuildMemberInfo& m) { return LooksAlike(m.m_charName, name); });
}

bool CSessionSocial::IsFriendAccount(int accountId) const {
  return std::any_of(m_memberNames.begin(), m_memberNames.end(),
                     [accountId](const CPartyMemberRecord& m) { return m.m_accountId == accountId; });
}

bool CSessionSocial::IsGuildMemberAccount(int accountId) const {
  return AnyGuildMember([accountId](const CGuildMemberInfo& m) { return m.m_aid == static_cast<uint32_t>(accountId); });
}

bool CSessionSocial::IsGuildMemberCharId(int charId) const {
  return AnyGuildMember([charId](const CGuildMemberInfo& m) { return m.m_gid == static_cast<uint32_t>(charId); });
}

bool CSessionSocial::SetFriendOfflineFlag(int accountId, int charId, uint8_t flag) {
  const auto it = std::find_if(m_memberNames.begin(), m_memberNames.end(), [&](const CPartyMemberRecord& m) {
    return m.m_accountId == accountId && m.m_charId == charId;
  });
  if (it == m_memberNames.end()) return false;
  it->m_offline = flag;
  const int32_t* loginOut = SameSession<CSessionOptions>(*this).GetCommandSwitch(kLoginOutSwitch);
  if (loginOut && *loginOut == 1)
    ShowChatLine(FillName(GetMsgStr(flag == 0 ? kMsgFriendOnline : kMsgFriendOffline), it->m_name), kChatCyan);
  return true;
}

bool CSessionSocial::IsIgnoredActor(int actorId) const {
  return std::find(m_ignoredActors.begin(), m_ignoredActors.end(), actorId) != m_ignoredActors.end();
}

bool CSessionSocial::IsWhisperBlocked(const char* name) const {
  return std::any_of(m_whisperBlockList.begin(), m_whisperBlockList.end(),
                     [name](const std::string& entry) { return SameText(entry, name); });
}

void CSessionSocial::UpdatePartyMember(CPartyMemberRecord record) {
  if (record.m_mapName.size() > 4) record.m_mapName.replace(record.m_mapName.size() - 3, 3, "rsw");
  StoreByName(m_partyMembers, std::move(record));
}

CPartyMemberRecord CSessionSocial::GetPartyMemberById(int accountId) const {
  return CopyFirst(m_partyMembers, [accountId](const CPartyMemberRecord& m) { return m.m_accountId == accountId; });
}

CPartyMemberRecord CSessionSocial::GetPartyMemberByName(const char* name) const {
  return CopyFirst(m_partyMembers, [name](const CPartyMemberRecord& m) { return SameText(m.m_name, name); });
}

CPartyMemberRecord CSessionSocial::GetPartyMemberByIndex(int n) const { return CopyAt(m_partyMembers, n); }

int CSessionSocial::GetPartyMemberIdByName(const char* name) const {
  for (const CPartyMemberRecord& member : m_partyMembers) {
    if (SameText(member.m_name, name)) return member.m_accountId;
  }
  return 0;
}

void CSessionSocial::RemovePartyMemberByName(const char* name) {
  const auto it = std::find_if(m_partyMembers.begin(), m_partyMembers.end(),
                               [name](const CPartyMemberRecord& m) { return SameText(m.m_name, name); });
  if (it != m_partyMembers.end()) m_partyMembers.erase(it);
}

void CSessionSocial::SetPartyMemberWord(int accountId, int role) {
  if (CPartyMemberRecord* member = FindMember(m_partyMembers, accountId)) member->m_role = role;
}

void CSessionSocial::SetPartyMemberWords(int accountId, uint16_t job, uint16_t level) {
  if (CPartyMemberRecord* member = FindMember(m_partyMembers, accountId)) {
    member->m_job = job;
    member->m_level = level;
  }
}

void CSessionSocial::SetPartyMemberState(int accountId, int state) {
  if (CPartyMemberRecord* member = FindMember(m_partyMembers, accountId)) member->m_dead = state;
}

int CSessionSocial::GetPartyMemberCount() const { return static_cast<int>(m_partyMembers.size()); }

int CSessionSocial::CountPresentPartyMembers() const {
  return static_cast<int>(std::count_if(m_partyMembers.begin(), m_partyMembers.end(),
                                        [](const CPartyMemberRecord& m) { return m.m_offline == 0; }));
}

void CSessionSocial::ClearParty() {
  m_partyMembers.clear();
  ClearPartyLeaderAndName();
}

void CSessionSocial::ClearPartyLeaderAndName() {
  m_isPartyLeader = 0;
  m_partyName.clear();
}

void CSessionSocial::SetPartyOptions(int second, int third) {
  m_partyOption2 = second;
  m_partyOption3 = third;
}

bool CSessionSocial::IsPartyMember(int accountId, bool onlineOnly) const {
  for (const CPartyMemberRecord& member : m_partyMembers) {
    if (member.m_accountId == accountId) return !onlineOnly || member.m_offline == 0;
  }
  return false;
}

void CSessionSocial::UpdateMemberNameEntry(CPartyMemberRecord record) { StoreByName(m_memberNames, std::move(record)); }

bool CSessionSocial::RemoveMemberByCharId(int charId) {
  const auto it = std::find_if(m_memberNames.begin(), m_memberNames.end(),
                               [charId](const CPartyMemberRecord& m) { return m.m_charId == charId; });
  if (it == m_memberNames.end()) return false;
  m_memberNames.erase(it);
  return true;
}

CPartyMemberRecord CSessionSocial::GetMemberNameByPosition(int n) const { return CopyAt(m_memberNames, n); }
int CSessionSocial::GetMemberNameCount() const { return static_cast<int>(m_memberNames.size()); }
void CSessionSocial::ClearMemberNames() { m_memberNames.clear(); }

void CSessionSocial::GreetAllFriends(const char* text) {
  const std::string greeting = std::string("(Hi) ") + (text ? text : "*^_^*");
  const auto setChatMsg = GetSessionHooks().setChatMsg;
  for (const CPartyMemberRecord& friendEntry : m_memberNames) {
    if (setChatMsg) setChatMsg(greeting.c_str());
    // Only a greeting that went out brings a result back to be swallowed.
    const intptr_t sent =
        SendModeMsg(kModeMsgWhisper, reinterpret_cast<intptr_t>(friendEntry.m_name.c_str()), kGreetingWhisper);
    if (sent != 0 && m_greetingWhispers < kMaxGreetingWhispers) ++m_greetingWhispers;
  }
}

bool CSessionSocial::TakeGreetingWhisperResult() {
  if (m_greetingWhispers <= 0) return false;
  --m_greetingWhispers;
  return true;
}

void CSessionSocial::AddIgnoredActor(int id) { m_ignoredActors.push_back(id); }

void CSessionSocial::RemoveIgnoredActor(int id) {
  const auto it = std::find(m_ignoredActors.begin(), m_ignoredActors.end(), id);
  if (it != m_ignoredActors.end()) m_ignoredActors.erase(it);
}

void CSessionSocial::ClearIgnoredActors() { m_ignoredActors.clear(); }

void CSessionSocial::AddWhisperBlock(const char* name) { m_whisperBlockList.emplace_back(name ? name : ""); }

void CSessionSocial::RemoveWhisperBlock(const char* name) {
  const auto it = std::find_if(m_whisperBlockList.begin(), m_whisperBlockList.end(),
                               [name](const std::string& entry) { return SameText(entry, name); });
  if (it != m_whisperBlockList.end()) m_whisperBlockList.erase(it);
}

void CSessionSocial::ClearWhisperBlockList() { m_whisperBlockList.clear(); }
std::list<std::string>* CSessionSocial::GetWhisperBlockList() { return &m_whisperBlockList; }

CMiniPartyEntry CSessionSocial::GetMiniPartyEntry(int key) const {
  for (const CMiniPartyEntry& entry : m_miniPartyInfo) {
    if (entry.key == key) return entry;
  }
  return CMiniPartyEntry{};
}

void CSessionSocial::ClearMiniPartyEntries() { m_miniPartyInfo.clear(); }

int CSessionSocial::NamesDiffer(const char* a, const char* b) {
  // Character names: anything longer is looked at only up to the name length,
  // so a long text can never make the walks below read beyond the name.
  const size_t la = a ? strnlen(a, kCharNameMax) : 0;
  const size_t lb = b ? strnlen(b, kCharNameMax) : 0;
  if (!a) a = "";
  if (!b) b = "";
  const size_t m = std::min(la, lb);
  const size_t d = la > lb ? la - lb : lb - la;
  const auto allMatchShifted = [&](size_t shift) {
    for (size_t i = 0; i < m; ++i) {
      if (!BytesMatch(a[i + shift], b[i])) return false;
    }
    return true;
  };
  if (la >= lb + 2 && la <= lb + 4 && allMatchShifted(2)) return 0;
  if (la >= lb + 1 && la <= lb + 4 && allMatchShifted(1)) return 0;
  if (d > 2) return 1;
  size_t same = 0;
  for (size_t i = 0; i < m; ++i) same += BytesMatch(a[i], b[i]) ? 1 : 0;
  if (same + 2 >= m) return 0;
  // One inserted character: allow a single step back in b.
  size_t matches = 0;
  bool skipped = false;
  size_t j = 0;
  for (size_t i = 0; i < m; ++i) {
    if (BytesMatch(a[i], b[j])) ++matches;
    if (matches != i + 1 && !skipped) {
      skipped = true;
      --j;  // from the first byte this wraps and the step below brings it back
    }
    ++j;
  }
  return matches + 1 == m ? 0 : 1;
}
