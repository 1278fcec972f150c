// The guild packets against the scripted map server: each packet the server
// sends is received whole through the game connection and handed to the
// guild handlers here.

#include "mode/packets/guild_packets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "lent_player_world.h"
#include "map_fake_fixture.h"
#include "mode/game_mode.h"
#include "platform/clock.h"
#include "session/clan_info_mgr.h"
#include "session/guild_data.h"
#include "session/login_records.h"
#include "session/session_instance.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "support/temp_dir.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/social/guild_storage_log.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr int32_t kOwnCharId = 150001;

struct Member {
  uint32_t aid = 0, gid = 0;
  std::string name;
  int16_t hairStyle = 0, hairColor = 0, job = 0, sex = 0, level = 0;
  int32_t exp = 0, online = 0, position = 0;
  std::string memo;
  uint32_t lastLogin = 0;
};

Member Named(uint32_t aid, uint32_t gid, const std::string& name, int32_t exp = 0) {
  Member m;
  m.aid = aid;
  m.gid = gid;
  m.name = name;
  m.exp = exp;
  return m;
}

void WriteMember(PacketWriter& w, const Member& m, uint16_t form) {
  w.U32(m.aid).U32(m.gid).U16(static_cast<uint16_t>(m.hairStyle)).U16(static_cast<uint16_t>(m.hairColor));
  w.U16(static_cast<uint16_t>(m.job)).U16(static_cast<uint16_t>(m.sex)).U16(static_cast<uint16_t>(m.level));
  w.I32(m.exp).I32(m.online).I32(m.position);
  if (form == kPacketGuildMembersShort || form == kPacketGuildMemberAddShort) {
    w.U32(m.lastLogin);
    return;
  }
  w.Fixed(m.memo, 50);
  if (form == kPacketGuildMembers || form == kPacketGuildMemberAdd) w.Fixed(m.name, 24);
}

Bytes MemberList(uint16_t id, const std::vector<Member>& members) {
  PacketWriter w = VarPkt(id);
  for (const Member& m : members) WriteMember(w, m, id);
  return w.Finish();
}

Bytes MemberAdd(uint16_t id, const Member& m) {
  PacketWriter w = Pkt(id);
  WriteMember(w, m, id);
  return w.Finish();
}

struct Position {
  int32_t id = 0;
  uint32_t mode = 0;
  int32_t rank = 0, pay = 0;
  std::string title;
};

// Records the game mode's requests and their text argument.
class RecordingMode : public CGameModeState {
 public:
  int SendRequest(int msg, intptr_t p1, intptr_t p2, intptr_t, intptr_t) override {
    const bool text = msg == kReqGuildMemberNotice;
    requests.push_back({msg, text ? 0 : p1, p2, text ? reinterpret_cast<const char*>(p1) : ""});
    return 0;
  }
  struct Request {
    int code;
    intptr_t a, b;
    std::string text;
  };
  std::vector<Request> requests;
};

// Counts the messages one window receives.
class WindowProbe : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    messages.push_back(message);
    if (message == kMsgCharNameKnown) names.emplace_back(reinterpret_cast<const char*>(a));
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
  int Count(int message) const { return static_cast<int>(std::count(messages.begin(), messages.end(), message)); }
  std::vector<int> messages;
  std::vector<std::string> names;
};

int g_refreshes = 0;

class GuildPacketsTest : public MapFakeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateSession());
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    UIWindowMgr::GetInstance()->SetScreenSize(1024, 768);
    for (int id : {static_cast<int>(kWndChat), static_cast<int>(kWndGuildInfo), static_cast<int>(kWndGuildMembers),
                   static_cast<int>(kWndGuildSkills), static_cast<int>(kWndGuildStorageLog)}) {
      UIWindowClass probe;
      probe.construct = [] { return std::make_unique<WindowProbe>(); };
      probe.width = probe.height = 10;
      UIWindowMgr::GetInstance()->RegisterWindowClass(id, std::move(probe));
    }
    g_refreshes = 0;
    CGuildDataHost host;
    host.refreshGuildWindows = [] { ++g_refreshes; };
    host.ownCharId = [] { return kOwnCharId; };
    CGuildData::SetHost(host);
    g_guildData.Reset();
    SessionStatus().m_charStatus.charId = kOwnCharId;
    SessionStatus().SetCharacterName("Me");
    SetGameModeState(&m_mode);
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += (id == 581 ? std::string("Unknown") : "t") + "#\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    const char words[] = "ugly#";
    g_forbiddenWordFilter.LoadFromBuffer(words, sizeof words - 1);
    ConnectMap();
  }
  void TearDown() override {
    DisconnectMap();
    SetGameModeState(nullptr);
    SetGuildCharNameQuery(nullptr);
    g_guildData.Reset();
    CGuildData::SetHost({});
    UIWindowMgr::DestroyInstance();
    DestroySession();
    g_forbiddenWordFilter.Clear();
    ClearMsgStringTable();
  }
  // The server sends the packet; the client receives it whole and the guild
  // handlers take it.
  void Deliver(const Bytes& packet) {
    const std::vector<uint8_t> received = Receive(packet);
    EXPECT_TRUE(RoutePacket(m_guild, received.data(), received.size()));
  }
  WindowProbe* Open(int id) { return static_cast<WindowProbe*>(UIWindowMgr::GetInstance()->MakeWindow(id)); }
  const CGuildMemberInfo* FindMember(uint32_t gid) const {
    for (const CGuildMemberInfo& m : g_guildData.m_members)
      if (m.m_gid == gid) return &m;
    return nullptr;
  }
  std::vector<RecordingMode::Request> RequestsOf(int code) const {
    std::vector<RecordingMode::Request> out;
    for (const auto& r : m_mode.requests)
      if (r.code == code) out.push_back(r);
    return out;
  }

  plat::ScopedManualClock m_clock{0xFFFFFE00u};
  RecordingMode m_mode;
  CGuildPackets m_guild;
};

Bytes GuildInfo(uint16_t id, const std::string& name, const std::string& master, int32_t masterId = 0) {
  PacketWriter w = Pkt(id);
  w.I32(77).I32(12).I32(9).I32(40);                     // guild id, level, members (connected in 0x0A84), maximum
  w.I32(55).I32(66).I32(3).I32(88).I32(500).I32(1000);  // 18 .. 38
  w.I32(6);                                             // emblem version
  w.Fixed(name, 24);
  if (id == kPacketGuildInfoMasterId) return w.Fixed("Castle", 16).I32(4321).I32(masterId).Finish();
  w.Fixed(master, 24).Fixed("Castle", 16);
  if (id == kPacketGuildInfoMoney) w.I32(4321);
  return w.Finish();
}

TEST_F(GuildPacketsTest, InformationFormsFillTheStore) {
  m_mode.NameCache().m_charNames[kOwnCharId] = "Me";
  struct Case {
    uint16_t id;
    std::string master;
    int32_t masterId;
    int isMaster, memberCount, onlineCount, money;
  };
  const Case cases[] = {
      {kPacketGuildInfo, "Me", 0, 1, 9, 0, 0},
      {kPacketGuildInfoMoney, "Boss", 0, 0, 9, 9, 4321},
      {kPacketGuildInfoMasterId, "", kOwnCharId, 1, 0, 9, 4321},  // the count stays, connected is written
      {kPacketGuildInfoMasterId, "", 42, 0, 0, 9, 4321},          // nobody knows 42 yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    g_guildData.Reset();
    g_guildData.m_onlineCount = 0;
    const int before = g_refreshes;
    Deliver(GuildInfo(c.id, "my ugly guild", c.master, c.masterId));
    EXPECT_EQ(g_guildData.m_guildName, "my **** guild");
    EXPECT_EQ(g_guildData.m_isMaster, c.isMaster);
    EXPECT_EQ(g_guildData.m_memberCount, c.memberCount);
    EXPECT_EQ(g_guildData.m_onlineCount, c.onlineCount);
    EXPECT_EQ(g_guildData.m_money, c.money);
    EXPECT_EQ(g_guildData.m_guildId, 77);
    EXPECT_EQ(g_guildData.m_level, 12);
    EXPECT_EQ(g_guildData.m_maxMemberCount, 40);
    EXPECT_EQ(g_guildData.m_averageLevel, 55);
    EXPECT_EQ(g_guildData.m_taxPoints, 88);
    EXPECT_EQ(g_guildData.m_exp, 66);
    EXPECT_EQ(g_guildData.m_honor, 500);
    EXPECT_EQ(g_guildData.m_virtue, 1000);
    EXPECT_EQ(g_guildData.m_emblemVersion, 6);
    EXPECT_EQ(g_guildData.m_territory, "Castle");
    EXPECT_EQ(g_refreshes, before + 1);
  }
  EXPECT_EQ(g_guildData.m_masterName, "Unknown<NAMELESS>");
  EXPECT_EQ(g_guildData.m_masterCharId, 42);
}

TEST_F(GuildPacketsTest, MemberListFormsNamesAndShares) {
  m_mode.NameCache().m_charNames[3003] = "Known";
  const std::string longName(24, 'N'), longMemo(50, 'M');
  const std::vector<Member> members = {
      {1, kOwnCharId, longName, 5, -2, 4008, 1, 99, 300, 1, 0, longMemo, 1700000000},
      {2, 3003, "Cy", 1, 0, 7, 0, 45, 100, 0, 2, "hi", 5},
      {3, 3004, "Di", 1, 0, 7, 0, 45, 0, 1, 2, "", 6},
  };
  struct Case {
    uint16_t id;
    std::string ownName, knownName, strangerName, memo;
    uint32_t lastLogin;
  };
  const Case cases[] = {
      {kPacketGuildMembers, longName, "Cy", "Di", longMemo, 0},
      {kPacketGuildMembersNoName, "Me", "Known", "Unknown<NAMELESS>", longMemo, 0},
      {kPacketGuildMembersShort, "Me", "", "", "", 1700000000},
  };
  g_guildData.m_positionTitles[2] = "Knight";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Deliver(MemberList(c.id, members));
    ASSERT_EQ(g_guildData.m_members.size(), 3u);
    EXPECT_EQ(g_guildData.m_memberCount, 3);
    const CGuildMemberInfo& own = *FindMember(kOwnCharId);
    EXPECT_EQ(own.m_charName, c.ownName);
    EXPECT_EQ(own.m_memo, c.memo);
    EXPECT_EQ(own.m_lastLogin, c.lastLogin);
    EXPECT_EQ(own.m_hairColor, -2);
    EXPECT_EQ(own.m_job, 4008);
    EXPECT_EQ(own.m_sex, 1);
    EXPECT_EQ(own.m_level, 99);
    EXPECT_FLOAT_EQ(own.m_share, 75.0f);
    EXPECT_EQ(FindMember(3003)->m_charName, c.knownName);
    EXPECT_EQ(FindMember(3004)->m_charName, c.strangerName);
    EXPECT_EQ(FindMember(3004)->m_positionName, "Knight");
  }
  // The name reply replaces the empty name and the placeholder alike.
  Deliver(MemberList(kPacketGuildMembersNoName, members));
  Deliver(Pkt(kPacketCharName).I32(3004).Fixed("Di", 24).Finish());
  EXPECT_EQ(FindMember(3004)->m_charName, "Di");

  Deliver(VarPkt(kPacketGuildMembers).Finish());  // length 4: nobody
  EXPECT_TRUE(g_guildData.m_members.empty());
  EXPECT_EQ(g_guildData.m_memberCount, 0);
}

TEST_F(GuildPacketsTest, ListsLongerThanTheirBytesReadOnlyWholeEntries) {
  Bytes list = MemberList(kPacketGuildMembers, {Named(1, 10, "A"), Named(2, 20, "B")});
  // A length field past the bytes given: nothing happens.
  g_guildData.AddMember({});
  const Bytes cut(list.begin(), list.end() - 1);
  RoutePacket(m_guild, cut.data(), cut.size());
  EXPECT_EQ(g_guildData.m_members.size(), 1u);
  // Half an entry after the whole ones is dropped.
  list.resize(list.size() + 50, 0);
  list[2] = static_cast<uint8_t>(list.size());
  list[3] = static_cast<uint8_t>(list.size() >> 8);
  RoutePacket(m_guild, list.data(), list.size());
  EXPECT_EQ(g_guildData.m_members.size(), 2u);
  // Fixed packets shorter than their size change nothing.
  const Bytes info = GuildInfo(kPacketGuildInfo, "G", "M");
  RoutePacket(m_guild, info.data(), info.size() - 1);
  EXPECT_EQ(g_guildData.m_guildId, 0);
  const Bytes other = Pkt(0x0064).Finish();
  EXPECT_FALSE(RoutePacket(m_guild, other.data(), other.size()));
}

TEST_F(GuildPacketsTest, MembersJoinOnlyAfterTheListWasAskedFor) {
  const Member newcomer{5, 5005, "New", 0, 0, 7, 1, 10, 100, 1, 0, "memo"};
  Deliver(MemberAdd(kPacketGuildMemberAdd, newcomer));
  EXPECT_TRUE(g_guildData.m_members.empty());
  g_guildData.m_membersRequested = 1;
  Deliver(MemberAdd(kPacketGuildMemberAdd, newcomer));
  ASSERT_EQ(g_guildData.m_members.size(), 1u);
  EXPECT_EQ(m_mode.NameCache().m_charNames[5005], "New");
  EXPECT_FLOAT_EQ(g_guildData.m_members.front().m_share, 100.0f);

  Deliver(MemberAdd(kPacketGuildMemberAddNoName, Named(6, 5005, "", 100)));  // a name now known
  Deliver(MemberAdd(kPacketGuildMemberAddShort, {7, 7007, "", 0, 0, 7, 1, 10, 200, 0, 0, "", 99}));
  ASSERT_EQ(g_guildData.m_members.size(), 3u);
  EXPECT_EQ(std::next(g_guildData.m_members.begin())->m_charName, "New");
  EXPECT_EQ(g_guildData.m_members.back().m_charName, "Unknown<NAMELESS>");
  EXPECT_EQ(g_guildData.m_members.back().m_lastLogin, 99u);
  EXPECT_FLOAT_EQ(g_guildData.m_members.back().m_share, 50.0f);
}

TEST_F(GuildPacketsTest, PositionsStatesAndNameReplies) {
  WindowProbe* members = Open(kWndGuildMembers);
  WindowProbe* chat = Open(kWndChat);
  Deliver(MemberList(kPacketGuildMembers, {Named(1, kOwnCharId, "Me"), Named(2, 2002, "Bo")}));
  Deliver(VarPkt(kPacketGuildMemberPositions).I32(2).I32(2002).I32(3).I32(1).I32(kOwnCharId).I32(0).Finish());
  EXPECT_EQ(FindMember(2002)->m_positionId, 3);
  EXPECT_EQ(g_guildData.m_masterCharId, kOwnCharId);
  EXPECT_EQ(g_guildData.m_isMaster, 1);
  EXPECT_EQ(members->Count(kMsgGuildPositionsMoved), 1);

  // Bo's name is known to the game mode: the notice goes at once.
  m_mode.NameCache().m_charNames[2002] = "Bo";
  Deliver(Pkt(kPacketGuildMemberState).I32(2).I32(2002).I32(1).U16(4001).U16(3).U16(0xFFFF).Finish());
  EXPECT_EQ(FindMember(2002)->m_job, 4001);
  EXPECT_EQ(FindMember(2002)->m_hairColor, -1);
  EXPECT_EQ(g_guildData.m_onlineCount, 1);
  ASSERT_EQ(RequestsOf(kReqGuildMemberNotice).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqGuildMemberNotice)[0].text, "Bo");
  EXPECT_EQ(RequestsOf(kReqGuildMemberNotice)[0].b, 1);

  // Nobody knows 9009's name: the notice waits for the reply.
  Deliver(Pkt(kPacketGuildMemberOnline).I32(2).I32(9009).I32(0).Finish());
  EXPECT_EQ(FindMember(2002)->m_online, 0);  // found by account id
  EXPECT_EQ(g_guildData.m_onlineCount, 0);
  ASSERT_EQ(RequestsOf(kReqGuildMarkRemove).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqGuildMarkRemove)[0].a, 2);
  EXPECT_EQ(RequestsOf(kReqGuildMemberNotice).size(), 1u);
  m_mode.NameCache().m_charNameRequestTimes[9009] = 1;
  Deliver(Pkt(kPacketCharName).I32(9009).Fixed("Late", 24).Finish());
  ASSERT_EQ(RequestsOf(kReqGuildMemberNotice).size(), 2u);
  EXPECT_EQ(RequestsOf(kReqGuildMemberNotice)[1].text, "Late");
  EXPECT_EQ(RequestsOf(kReqGuildMemberNotice)[1].b, 0);
  EXPECT_EQ(m_mode.NameCache().m_charNames[9009], "Late");
  EXPECT_EQ(m_mode.NameCache().m_charNameRequestTimes.count(9009), 0u);
  EXPECT_EQ(chat->names, std::vector<std::string>{"Late"});

  // A member the list does not hold changes nothing, and still refreshes.
  const int before = g_refreshes;
  Deliver(Pkt(kPacketGuildMemberState).I32(8).I32(8008).I32(1).U16(1).U16(1).U16(1).Finish());
  EXPECT_EQ(g_refreshes, before + 1);
  EXPECT_EQ(g_guildData.m_onlineCount, 0);
}

TEST_F(GuildPacketsTest, TitlesRightsAndChangedPositions) {
  Deliver(VarPkt(kPacketGuildPositionTitles).I32(0).Fixed("Master", 24).I32(1).Fixed("ugly one", 24).Finish());
  EXPECT_EQ(g_guildData.m_positionTitles[1], "**** one");
  Deliver(VarPkt(kPacketGuildPositionRights).I32(0).U32(0x111).I32(1).I32(0).I32(1).U32(0x100).I32(2).I32(10).Finish());
  ASSERT_EQ(g_guildData.m_positions.size(), 2u);
  const CGuildPositionInfo& master = g_guildData.m_positions.front();
  EXPECT_EQ(master.m_positionName, "Master");
  EXPECT_EQ(PositionModeWord(master), 0x111u);
  const CGuildPositionInfo& second = g_guildData.m_positions.back();
  EXPECT_EQ(second.m_canInvite + second.m_canExpel, 0);
  EXPECT_EQ(second.m_extraRight, 1);
  EXPECT_EQ(second.m_payRate, 10);

  const Bytes changed = VarPkt(kPacketGuildPositionsChanged)
                            .I32(1)
                            .U32(0x11)
                            .I32(5)
                            .I32(20)
                            .Fixed("Knight", 24)
                            .I32(9)
                            .U32(0x1)
                            .I32(9)
                            .I32(9)
                            .Fixed("Nowhere", 24)  // no such position
                            .Finish();
  Deliver(changed);  // not asked for: nothing
  EXPECT_EQ(second.m_payRate, 10);
  g_guildData.m_positionsRequested = 1;
  Deliver(changed);
  EXPECT_EQ(second.m_positionName, "Knight");
  EXPECT_EQ(PositionModeWord(second), 0x11u);
  EXPECT_EQ(second.m_rank, 5);
  EXPECT_EQ(second.m_payRate, 20);
  EXPECT_EQ(g_guildData.m_positions.size(), 2u);  // the unknown position is not added
  EXPECT_EQ(g_guildData.m_positionTitles[1], "Knight");
}

TEST_F(GuildPacketsTest, EmblemSkillsAndMenuBits) {
  testsupport::TempDir folder;
  const std::string saved = g_programFolder;
  g_programFolder = folder.Path();
  SessionLoginData().loginServerName = "Iris";
  g_guildData.m_guildId = 77;
  WindowProbe* info = Open(kWndGuildInfo);
  Deliver(VarPkt(kPacketGuildEmblem).I32(77).I32(8).Bytes(std::vector<uint8_t>{1, 2, 3}).Finish());
  EXPECT_EQ(g_guildData.m_emblemVersion, 8);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/_tmpEmblem/Iris_77_8.ebm"));
  EXPECT_EQ(info->Count(kMsgRefresh), 1);
  Deliver(VarPkt(kPacketGuildEmblem).I32(78).I32(2).Finish());  // another guild's, no bytes
  EXPECT_EQ(g_guildData.m_emblemVersion, 8);
  EXPECT_EQ(info->Count(kMsgRefresh), 1);
  g_programFolder = saved;

  WindowProbe* skills = Open(kWndGuildSkills);
  m_mode.PendingRequests().m_bSkillUpPending = 1;  // a level-up was asked for
  PacketWriter w = VarPkt(kPacketGuildSkills);
  w.U16(7);
  for (uint16_t id : {9999, 10000, 10016, 10017}) w.U16(id).I32(1).U16(2).U16(30).Zeros(26).U8(1);
  Deliver(w.Finish());
  EXPECT_EQ(g_guildData.m_skillPoints, 7);
  ASSERT_EQ(SessionSkills().GuildSkillList().size(), 2u);
  EXPECT_EQ(SessionSkills().GuildSkillList().front().m_skillId, 10000);
  EXPECT_EQ(SessionSkills().GuildSkillList().front().m_spCost, 30);
  EXPECT_EQ(SessionSkills().GuildSkillList().back().m_skillId, 10016);
  EXPECT_EQ(skills->Count(kMsgReread), 1);
  EXPECT_EQ(m_mode.PendingRequests().m_bSkillUpPending, 0);

  EXPECT_EQ(g_guildData.m_menuFlags, -1);
  Deliver(Pkt(kPacketGuildMenuBits).U32(0x11).Finish());
  EXPECT_EQ(g_guildData.m_menuFlags, 0x11);
}

}  // namespace

namespace {

CGuildMemberInfo StoreMember(uint32_t aid, uint32_t gid, const std::string& name) {
  CGuildMemberInfo m;
  m.m_aid = aid;
  m.m_gid = gid;
  m.m_charName = name;
  return m;
}

TEST_F(GuildPacketsTest, OwnDepartureEndsTheGuildAndOwnExpulsionOnlyItsId) {
  g_guildData.m_guildName = "Heroes";
  g_guildData.m_guildId = 77;
  g_guildData.m_membersRequested = 1;
  g_guildData.AddMember(StoreMember(9, 9009, "Other"));
  Deliver(Pkt(kPacketGuildMemberExpelledById).Fixed("bye", 40).I32(kOwnCharId).Finish());
  EXPECT_EQ(g_guildData.m_guildId, 0);
  EXPECT_EQ(g_guildData.m_guildName, "Heroes");
  EXPECT_EQ(g_guildData.m_members.size(), 1u);
  EXPECT_TRUE(g_guildData.m_expelled.empty());  // nothing appended for oneself
  EXPECT_EQ(RequestsOf(173).size(), 1u);
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetPendingChatLines().back().colour, 0x0000FFu);

  g_guildData.m_guildId = 77;
  Deliver(Pkt(kPacketGuildMemberLeft).Fixed("Me", 24).Fixed("bye", 40).Finish());
  EXPECT_EQ(g_guildData.m_guildId, 0);
  EXPECT_TRUE(g_guildData.m_guildName.empty());
  EXPECT_TRUE(g_guildData.m_members.empty());
}

TEST_F(GuildPacketsTest, OthersLeaveAndAreExpelledWithTheirReasons) {
  g_guildData.AddMember(StoreMember(1, 1001, "Ann"));
  g_guildData.AddMember(StoreMember(2, 1002, "Bo"));
  const size_t lines = UIWindowMgr::GetInstance()->GetPendingChatLines().size();
  // Before the list was asked for: the member stays, the lines appear.
  Deliver(Pkt(kPacketGuildMemberLeft).Fixed("Ann", 24).Fixed("ugly reason", 40).Finish());
  EXPECT_EQ(g_guildData.m_members.size(), 2u);
  ASSERT_EQ(UIWindowMgr::GetInstance()->GetPendingChatLines().size(), lines + 2);
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetPendingChatLines().back().colour, 0x00FFFFu);
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetPendingChatLines().back().text.find("ugly"), std::string::npos);

  g_guildData.m_membersRequested = 1;
  Deliver(Pkt(kPacketGuildMemberLeft).Fixed("Ann", 24).Fixed("r", 40).Finish());
  m_mode.NameCache().m_charNames[1002] = "Bo";
  Deliver(Pkt(kPacketGuildMemberExpelledById).Fixed("spam", 40).I32(1002).Finish());
  EXPECT_TRUE(g_guildData.m_members.empty());
  ASSERT_EQ(g_guildData.m_expelled.size(), 1u);
  EXPECT_EQ(g_guildData.m_expelled.front().m_charName, "Bo");
  EXPECT_EQ(g_guildData.m_expelled.front().m_reason, "spam");
}

TEST_F(GuildPacketsTest, ExpulsionListsRelationsAndTheClan) {
  Deliver(VarPkt(kPacketGuildExpelledListById).I32(0).Fixed("skipped", 40).I32(4004).Fixed("why", 40).Finish());
  ASSERT_EQ(g_guildData.m_expelled.size(), 1u);
  EXPECT_EQ(g_guildData.m_expelled.front().m_charName, "Unknown<NAMELESS>");
  Deliver(VarPkt(kPacketGuildExpelledList).Fixed("Gone", 24).Fixed("ugly", 40).Finish());
  ASSERT_EQ(g_guildData.m_expelled.size(), 1u);
  EXPECT_EQ(g_guildData.m_expelled.front().m_reason, "ugly");  // shown masked by the page, kept as sent

  Deliver(
      VarPkt(kPacketGuildRelations).I32(0).I32(11).Fixed("ugly allies", 24).I32(1).I32(12).Fixed("Foes", 24).Finish());
  ASSERT_EQ(g_guildData.m_relations.size(), 2u);
  EXPECT_EQ(g_guildData.m_relations.front().m_guildName, "**** allies");
  Deliver(Pkt(kPacketGuildRelationAdded).I32(0).I32(13).Fixed("New", 24).Finish());  // not asked for
  EXPECT_EQ(g_guildData.m_relations.size(), 2u);
  g_guildData.m_infoRequested = 1;
  Deliver(Pkt(kPacketGuildRelationAdded).I32(0).I32(13).Fixed("New", 24).Finish());
  Deliver(Pkt(kPacketGuildRelationRemoved).I32(12).I32(1).Finish());
  EXPECT_EQ(g_guildData.CountRelations(0), 2);
  EXPECT_EQ(g_guildData.CountRelations(1), 0);

  ASSERT_TRUE(CClanInfoMgr::CreateInstance());
  // Two names announced, one given: the one given is read.
  Deliver(VarPkt(kPacketClanInfo)
              .I32(5)
              .Fixed(std::string(24, 'C'), 24)
              .Fixed("Lead", 24)
              .Fixed("Land", 16)
              .U8(1)
              .U8(1)
              .Fixed("Sun", 24)
              .Finish());
  CClanInfoMgr* clan = CClanInfoMgr::GetInstance();
  EXPECT_TRUE(clan->m_bInClan);
  EXPECT_EQ(clan->m_clanName, std::string(23, 'C'));
  ASSERT_EQ(clan->m_relatedClans.size(), 1u);
  EXPECT_EQ(clan->m_relatedClans.front().m_name, "Sun");
  {
    LentPlayerWorld lent(m_mode);
    lent.player->SetClanInfo(1, 3);
    Deliver(Pkt(kPacketClanLeft).Finish());
    EXPECT_EQ(lent.player->m_clanFlag, 0);
    EXPECT_EQ(lent.player->m_clanValue, 0);
  }
  EXPECT_FALSE(clan->m_bInClan);
  CClanInfoMgr::DestroyInstance();

  // A member's position outside the title table gets an empty title, which
  // the table then holds too.
  g_guildData.AddMember(StoreMember(1, 1001, "Ann"));
  Deliver(VarPkt(kPacketGuildMemberPositions).I32(1).I32(1001).I32(1000000).Finish());
  EXPECT_EQ(FindMember(1001)->m_positionId, 1000000);
  EXPECT_TRUE(FindMember(1001)->m_positionName.empty());
  ASSERT_EQ(g_guildData.m_positionTitles.count(1000000), 1u);
  EXPECT_TRUE(g_guildData.m_positionTitles[1000000].empty());
}

}  // namespace

namespace {

TEST(GuildPacketFamily, TheGameModesTableTakesEveryGuildId) {
  const GamePacketTable& table = CGameMode::GetPacketTable();
  for (const uint16_t id : {kPacketGuildInfo, kPacketGuildMembersShort, kPacketCharName, kPacketGuildEmblem,
                            kPacketGuildSkills, kPacketGuildMenuBits, kPacketGuildMemberExpelledById,
                            kPacketGuildRelationRemoved, kPacketClanInfo, kPacketClanLeft, kPacketGuildStorageLog})
    EXPECT_EQ(table.Find(id).family, table.FamilyIndex<CGuildPackets>()) << std::hex << id;
  EXPECT_FALSE(table.Find(0x0064));
}

// A storage log entry of 83 bytes.
void WriteLogEntry(PacketWriter& w, int32_t id, uint8_t action, const std::string& name, const std::string& time) {
  w.I32(id).U16(501).U32(static_cast<uint32_t>(id) * 10).U8(action).I32(0).Zeros(8).U8(1).U16(0);
  w.Zeros(8).Fixed(name, 24).Fixed(time, 24).U8(0);
}

TEST_F(GuildPacketsTest, StorageLogPartsCompleteSortSplitAndOpenTheWindow) {
  GuildStorageLog& log = GetGuildStorageLog();
  PacketWriter first = VarPkt(kPacketGuildStorageLog);
  first.U16(0).U16(2);
  WriteLogEntry(first, 1, 1, "Ann", "2026-12-01 10:00");
  WriteLogEntry(first, 2, 2, "Bob", "2026-12-03 09:00");
  Deliver(first.Finish());
  EXPECT_EQ(log.all.size(), 2u);
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetWindow(kWndGuildStorageLog), nullptr);
  // The last part announces two entries but carries one: only that one is read.
  PacketWriter last = VarPkt(kPacketGuildStorageLog);
  last.U16(1).U16(2);
  WriteLogEntry(last, 3, 1, "Cid", "2026-12-02 08:00");
  Deliver(last.Finish());
  ASSERT_EQ(log.all.size(), 3u);
  EXPECT_EQ(log.all[0].m_charName, "Bob");  // newest time first
  EXPECT_EQ(log.all[1].m_charName, "Cid");
  EXPECT_EQ(log.all[2].m_charName, "Ann");
  EXPECT_EQ(log.all[0].m_amount, 20u);
  EXPECT_EQ(log.all[0].m_identified, 1);
  ASSERT_EQ(log.deposits.size(), 2u);
  EXPECT_EQ(log.deposits[0].m_charName, "Cid");
  ASSERT_EQ(log.others.size(), 1u);
  EXPECT_NE(UIWindowMgr::GetInstance()->GetWindow(kWndGuildStorageLog), nullptr);

  // A refusal says why and empties the log.
  const size_t lines = UIWindowMgr::GetInstance()->GetPendingChatLines().size();
  Deliver(VarPkt(kPacketGuildStorageLog).U16(2).U16(0).Finish());
  EXPECT_TRUE(log.all.empty());
  EXPECT_TRUE(log.deposits.empty());
  ASSERT_EQ(UIWindowMgr::GetInstance()->GetPendingChatLines().size(), lines + 1);
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetPendingChatLines().back().colour, 0x0000FFu);
  log.Clear();
}

}  // namespace
