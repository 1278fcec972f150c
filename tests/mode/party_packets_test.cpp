// The party, friend and party-finder packets against the scripted map
// server: each packet the server sends is received whole through the game
// connection and handed to the game mode's dispatcher, and each request goes
// through the game mode's request table. The mini party windows are the real
// ones, made through the real window manager.

#include "mode/packets/party_packets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/view.h"
#include "app/globals.h"
#include "map_fake_fixture.h"
#include "mode/game_mode.h"
#include "mode/packets/camera_info_packet.h"
#include "mode/packets/friend_packets.h"
#include "mode/requests/social_requests.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/map_property_mgr.h"
#include "session/party_booking_data.h"
#include "session/session_companions.h"
#include "session/session_hooks.h"
#include "session/session_instance.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "support/ui_fakes.h"
#include "ui/controls/gauge.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/party/mini_party_wnd.h"
#include "windows/social/camera_info_wnd.h"
#include "windows/windows_install.h"
#include "world/mode_entry_state.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/mode_social.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr int kOwnAccount = 2000001;

// The message texts the handlers fill in, each naming its number.
void LoadTexts(const std::map<int, std::string>& texts) {
  std::string table;
  for (int id = 0; id < kMsgStringCount; ++id) {
    const auto it = texts.find(id);
    table += (it == texts.end() ? std::string("t") + std::to_string(id) : it->second) + "#\n";
  }
  LoadMsgStringTableFromBuffer(table.data(), table.size());
}

struct Member {
  int32_t aid = 0, gid = 0;
  std::string name, map = "prontera.gat";
  uint8_t role = 1, offline = 0;
  uint16_t job = 0, level = 0;
};

Bytes PartyList(uint16_t id, const std::string& party, const std::vector<Member>& members) {
  PacketWriter w = VarPkt(id);
  w.Fixed(party, 24);
  for (const Member& m : members) {
    w.I32(m.aid);
    if (id == kPacketPartyList54) w.I32(m.gid);
    w.Fixed(m.name, 24).Fixed(m.map, 16).U8(m.role).U8(m.offline);
    if (id != kPacketPartyList) w.U16(m.job).U16(m.level);
  }
  return w.Finish();
}

Bytes MemberPacket(uint16_t id, const Member& m, const std::string& party, uint8_t opt2 = 0, uint8_t opt3 = 0) {
  PacketWriter w = Pkt(id);
  w.I32(m.aid);
  if (id == kPacketPartyMember) {
    w.U32(m.role).Zeros(4).U8(m.offline).Fixed(party, 24).Fixed(m.name, 24).Fixed(m.map, 16);
    return w.Finish();
  }
  if (id == kPacketPartyMember89) w.I32(m.gid);
  w.U32(m.role).U16(m.job).U16(m.level).Zeros(4).U8(m.offline).Fixed(party, 24).Fixed(m.name, 24).Fixed(m.map, 16);
  w.U8(opt2).U8(opt3);
  return w.Finish();
}

// Records the game mode's requests.
class RecordingMode : public CGameModeState {
 public:
  int SendRequest(int msg, intptr_t p1, intptr_t, intptr_t, intptr_t) override {
    requests.push_back({msg, p1});
    const bool named = msg == kReqPartyInviteName || msg == kReqMailTo;
    texts.push_back(named && p1 ? reinterpret_cast<const char*>(p1) : "");
    return 0;
  }
  std::vector<std::pair<int, intptr_t>> requests;
  std::vector<std::string> texts;  // the name of each request that carries one
};

// Counts the party window's redraws and keeps its HP reports.
class PartyWindowProbe : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgReread) ++rereads;
    if (message == kMsgButtonClick) hpReports.push_back({a, b, c, d});
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
  int rereads = 0;
  std::vector<std::array<intptr_t, 4>> hpReports;
};

class PartyPacketsTest : public MapFakeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateSession());
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    UIWindowMgr::GetInstance()->SetScreenSize(1024, 768);
    UIWindowClass probe;
    probe.construct = [] { return std::make_unique<PartyWindowProbe>(); };
    probe.width = probe.height = 10;
    UIWindowMgr::GetInstance()->RegisterWindowClass(kWndParty, std::move(probe));
    UIWindowClass finder;
    finder.construct = [] { return std::make_unique<UIWindow>(); };
    finder.width = finder.height = 10;
    UIWindowMgr::GetInstance()->RegisterWindowClass(kWndPartyFinder, std::move(finder));
    InstallWindowsHosts();
    SessionStatus().m_accountId = kOwnAccount;
    std::snprintf(m_mode.m_mapName, sizeof m_mode.m_mapName, "prontera.rsw");
    SetGameModeState(&m_mode);
    LoadTexts({{1552, "leader now %s"},
               {1276, "%s picked up %s"},
               {1301, "%s damaged %s"},
               {1302, "weapon"},
               {1303, "armour"},
               {1041, "%s is on"},
               {1042, "%s is off"},
               {821, "%s added"},
               {822, "%s refused"},
               {819, "list full"},
               {820, "%s list full"}});
    for (uint16_t id : {0x00D9, 0x00E0, 0x00E2, 0x00E3, 0x0100, 0x0102, 0x0103, 0x01E8, 0x0203, 0x0208, 0x02C7,
                        0x07D7, 0x07DA, 0x087A, 0x0A08, 0x014D, 0x014F, 0x0157, 0x016B, 0x0149, 0x0172, 0x0183,
                        0x01E3, 0x01F7, 0x0213, 0x0212, 0x01F9, 0x0919, 0x02D6, 0x07F5, 0x00D5, 0x00DE})
      m_map.Ignore(id);
    ConnectMap();
  }
  void TearDown() override {
    DisconnectMap();
    CloseAllMiniPartyWnds();
    ClearWindowsHosts();
    SetGameModeState(nullptr);
    UIWindowMgr::DestroyInstance();
    DestroySession();
    g_forbiddenWordFilter.Clear();
    ClearMsgStringTable();
  }
  // The server sends the packet; the client receives it whole and the game
  // mode's dispatcher hands it to the handler of its family.
  void Deliver(const Bytes& packet) {
    const std::vector<uint8_t> bytes = Receive(packet);
    ASSERT_EQ(bytes.size(), packet.size());
    EXPECT_EQ(m_game.DispatchPacket(bytes.data(), bytes.size()), CGameMode::DispatchResult::kHandled);
  }
  PartyWindowProbe* PartyWindow() {
    return static_cast<PartyWindowProbe*>(UIWindowMgr::GetInstance()->MakeWindow(kWndParty));
  }
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : UIWindowMgr::GetInstance()->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
  const UIPendingChatLine& LastChat() const { return UIWindowMgr::GetInstance()->GetPendingChatLines().back(); }
  // Whether the packet raised the chat window (which a raise makes when it
  // is closed).
  bool RaisesChat(const Bytes& packet) {
    UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
    if (!m_chatClassRegistered) {
      UIWindowClass chat;
      chat.construct = [] { return std::make_unique<UIWindow>(); };
      chat.width = chat.height = 10;
      mgr.RegisterWindowClass(kWndChat, std::move(chat));
      m_chatClassRegistered = true;
    }
    mgr.DeleteWindow(kWndChat);
    Deliver(packet);
    return mgr.GetWindow(kWndChat) != nullptr;
  }
  bool m_chatClassRegistered = false;
  std::vector<intptr_t> MarkRemovals() const {
    std::vector<intptr_t> ids;
    for (const auto& [code, a] : m_mode.requests)
      if (code == kReqRemovePartyMark) ids.push_back(a);
    return ids;
  }

  // What the server has received of the id once the client's queue is out.
  std::vector<testsupport::PeerPacket> Sent(uint16_t id, size_t atLeast = 0) {
    Until([&] { return m_map.ReceivedOf(id).size() >= atLeast; });
    Until([] { return false; }, 30);  // a moment for anything else on its way
    return m_map.ReceivedOf(id);
  }
  // The request through the game mode's request table.
  void Request(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    ASSERT_TRUE(CGameMode::GetRequestTable().IsRoutedTo<CSocialRequests>(code)) << code;
    EXPECT_EQ(m_game.SendMsg(code, a, b, c, 0), 0);
  }

  plat::ScopedManualClock m_clock{0xFFFFFE00u};  // wraps during the tests
  RecordingMode m_mode;                          // the state the handlers reach
  CGameMode m_game;                              // its tables and dispatcher
};

TEST_F(PartyPacketsTest, ListFormsFillTheMembersAndTheOwnLeaderFlag) {
  CSessionSocial& s = SessionSocial();
  PartyWindowProbe* party = PartyWindow();
  const std::vector<Member> members = {{kOwnAccount, 11, "Me", "prontera.gat", 0, 0, 4008, 99},
                                       {2000002, 12, "Ann", "izlude.gat", 1, 1, 7, 45}};
  struct Case {
    uint16_t id;
    bool jobAndLevel, charId;
  };
  for (const Case& c : {Case{kPacketPartyList, false, false}, Case{kPacketPartyList50, true, false},
                        Case{kPacketPartyList54, true, true}}) {
    SCOPED_TRACE(c.id);
    s.SetPartyLeader(false);
    const int before = party->rereads;
    Deliver(PartyList(c.id, "Heroes", members));
    EXPECT_EQ(s.PartyName(), "Heroes");
    ASSERT_EQ(s.GetPartyMemberCount(), 2);
    const CPartyMemberRecord ann = s.GetPartyMemberById(2000002);
    EXPECT_EQ(ann.m_name, "Ann");
    EXPECT_EQ(ann.m_mapName, "izlude.rsw");
    EXPECT_EQ(ann.m_role, 1);
    EXPECT_EQ(ann.m_offline, 1);
    EXPECT_EQ(ann.m_job, c.jobAndLevel ? 7 : 0);
    EXPECT_EQ(ann.m_level, c.jobAndLevel ? 45 : 0);
    EXPECT_EQ(ann.m_charId, c.charId ? 12 : 0);
    EXPECT_EQ(ann.m_color, 0xff007878u);  // the second position's colour
    EXPECT_TRUE(s.IsPartyLeader());
    EXPECT_EQ(party->rereads, before + 1);
  }
  // A later list that names someone else as the leader clears the flag.
  Deliver(PartyList(kPacketPartyList54, "Heroes",
                    {{kOwnAccount, 11, "Me", "prontera.gat", 1}, {2000002, 12, "Ann", "izlude.gat", 0}}));
  EXPECT_FALSE(s.IsPartyLeader());
  EXPECT_TRUE(MarkRemovals().empty());  // a list removes no marks
}

TEST_F(PartyPacketsTest, AnEmptyListClearsThePartyWithoutARedraw) {
  CSessionSocial& s = SessionSocial();
  Deliver(PartyList(kPacketPartyList, "Old", {{kOwnAccount, 0, "Me", "a.gat", 0}, {5, 0, "B"}}));
  ASSERT_TRUE(s.IsPartyLeader());
  PartyWindowProbe* party = PartyWindow();
  const Bytes empty = PartyList(kPacketPartyList, "Solo", {});
  ASSERT_EQ(empty.size(), 28u);
  Deliver(empty);
  EXPECT_EQ(s.GetPartyMemberCount(), 0);
  EXPECT_EQ(s.PartyName(), "Solo");
  EXPECT_FALSE(s.IsPartyLeader());
  EXPECT_EQ(party->rereads, 0);
}

TEST_F(PartyPacketsTest, ListsThatDoNotFitAreReadOnlyAsFarAsTheyHoldWholeMembers) {
  CSessionSocial& s = SessionSocial();
  // A member count that does not fit: 20 stray bytes after one whole member.
  Bytes list = PartyList(kPacketPartyList50, "P", {{7, 0, "Whole"}});
  list.insert(list.end(), 20, 0xEE);
  list[2] = static_cast<uint8_t>(list.size());
  Deliver(list);
  EXPECT_EQ(s.GetPartyMemberCount(), 1);
  EXPECT_EQ(s.GetPartyMemberByIndex(0).m_name, "Whole");
  // A length field beyond the bytes given, or below the header, changes nothing.
  const Bytes good = PartyList(kPacketPartyList, "Q", {{8, 0, "X"}});
  Bytes longer = good;
  longer[2] = static_cast<uint8_t>(good.size() + 10);
  CPartyPackets party;
  RoutePacket(party, longer.data(), longer.size());
  Bytes shorter = good;
  shorter[2] = 27;
  RoutePacket(party, shorter.data(), shorter.size());
  RoutePacket(party, good.data(), 3);
  EXPECT_EQ(s.PartyName(), "P");
  EXPECT_EQ(s.GetPartyMemberCount(), 1);
  // A name field without a terminator is cut at its width.
  Deliver(PartyList(kPacketPartyList, std::string(30, 'N'), {{9, 0, std::string(30, 'Z'), std::string(20, 'm')}}));
  EXPECT_EQ(s.PartyName(), std::string(24, 'N'));
  EXPECT_EQ(s.GetPartyMemberById(9).m_name, std::string(24, 'Z'));
  EXPECT_EQ(s.GetPartyMemberById(9).m_mapName, std::string(13, 'm') + "rsw");
}

TEST_F(PartyPacketsTest, PartyNamesAreMaskedWhereTheyHoldAForbiddenWord) {
  const std::string words = "bad#";
  g_forbiddenWordFilter.LoadFromBuffer(words.data(), words.size());
  Deliver(PartyList(kPacketPartyList, "a bad party", {}));
  EXPECT_EQ(SessionSocial().PartyName(), "a *** party");
  Deliver(MemberPacket(kPacketPartyMember, {5, 0, "B"}, "BAD guys"));
  EXPECT_EQ(SessionSocial().PartyName(), "*** guys");
}

TEST_F(PartyPacketsTest, MemberFormsStoreByNameAndRemoveMarksOfMembersAwayOrElsewhere) {
  CSessionSocial& s = SessionSocial();
  PartyWindowProbe* party = PartyWindow();
  // Same map (".gat" against the game mode's ".rsw"): the mark stays.
  Deliver(MemberPacket(kPacketPartyMember, {10, 0, "Here", "prontera.gat"}, "P"));
  // Another map, and a member not connected: both lose the mark.
  Deliver(MemberPacket(kPacketPartyMember85, {11, 0, "There", "geffen.gat", 1, 0, 12, 50}, "P", 1, 0));
  EXPECT_EQ(s.PartyOption2(), 1);
  EXPECT_EQ(s.PartyOption3(), 0);
  Deliver(MemberPacket(kPacketPartyMember89, {12, 77, "Away", "prontera.gat", 1, 1, 4, 9}, "P", 0, 5));
  EXPECT_EQ(s.PartyOption2(), 0);
  EXPECT_EQ(s.PartyOption3(), 1);
  EXPECT_EQ(MarkRemovals(), (std::vector<intptr_t>{11, 12}));
  EXPECT_EQ(party->rereads, 3);
  const CPartyMemberRecord away = s.GetPartyMemberById(12);
  EXPECT_EQ(away.m_charId, 77);
  EXPECT_EQ(away.m_job, 4);
  EXPECT_EQ(away.m_level, 9);
  EXPECT_EQ(s.GetPartyMemberById(11).m_mapName, "geffen.rsw");
  // The name is the key: a new account id under a known name replaces the member.
  Deliver(MemberPacket(kPacketPartyMember, {13, 0, "Here", "prontera.gat"}, "P"));
  EXPECT_EQ(s.GetPartyMemberCount(), 3);
  EXPECT_EQ(s.GetPartyMemberById(13).m_name, "Here");
  EXPECT_EQ(s.GetPartyMemberById(10).m_valid, 0);
  // The player's own record with role 0 sets the leader flag; a member packet never clears it.
  Deliver(MemberPacket(kPacketPartyMember, {kOwnAccount, 0, "Me", "elsewhere.gat", 0}, "P"));
  EXPECT_TRUE(s.IsPartyLeader());
  Deliver(MemberPacket(kPacketPartyMember, {kOwnAccount, 0, "Me", "elsewhere.gat", 1}, "P"));
  EXPECT_TRUE(s.IsPartyLeader());
  EXPECT_EQ(MarkRemovals().size(), 2u);  // never the player's own mark
  // Short names are compared whole.
  std::snprintf(m_mode.m_mapName, sizeof m_mode.m_mapName, "abcd");
  Deliver(MemberPacket(kPacketPartyMember, {14, 0, "Short", "abcd"}, "P"));
  EXPECT_EQ(MarkRemovals().size(), 2u);
}

TEST_F(PartyPacketsTest, LeaderDeadStateAndJobPackets) {
  CSessionSocial& s = SessionSocial();
  Deliver(PartyList(kPacketPartyList, "P", {{kOwnAccount, 0, "Me", "a.gat", 0}, {5, 0, "Bo"}}));
  PartyWindowProbe* party = PartyWindow();
  Deliver(Pkt(kPacketPartyLeader).I32(kOwnAccount).I32(5).Finish());
  EXPECT_EQ(s.GetPartyMemberById(5).m_role, 0);
  EXPECT_EQ(s.GetPartyMemberById(kOwnAccount).m_role, 1);
  EXPECT_FALSE(s.IsPartyLeader());
  EXPECT_EQ(LastChat().text, "leader now Bo");
  EXPECT_EQ(LastChat().colour, 0x00FFFFu);
  EXPECT_EQ(LastChat().kind, 11);
  EXPECT_EQ(party->rereads, 1);
  // Back to the player.
  Deliver(Pkt(kPacketPartyLeader).I32(5).I32(kOwnAccount).Finish());
  EXPECT_TRUE(s.IsPartyLeader());
  // A new leader who is no member changes nothing.
  const size_t lines = ChatTexts().size();
  Deliver(Pkt(kPacketPartyLeader).I32(kOwnAccount).I32(99).Finish());
  EXPECT_TRUE(s.IsPartyLeader());
  EXPECT_EQ(ChatTexts().size(), lines);
  EXPECT_EQ(party->rereads, 2);

  Deliver(Pkt(kPacketPartyMemberDead).I32(5).U8(1).Finish());
  EXPECT_EQ(s.GetPartyMemberById(5).m_dead, 1);
  EXPECT_EQ(party->rereads, 3);
  Deliver(Pkt(kPacketPartyMemberDead).I32(99).U8(1).Finish());  // no member: no redraw
  EXPECT_EQ(party->rereads, 3);

  Deliver(Pkt(kPacketPartyMemberJob).I32(5).U16(4060).U16(175).Finish());
  EXPECT_EQ(s.GetPartyMemberById(5).m_job, 4060);
  EXPECT_EQ(s.GetPartyMemberById(5).m_level, 175);
  Deliver(Pkt(kPacketPartyMemberJob).I32(99).U16(1).U16(1).Finish());  // still redraws
  EXPECT_EQ(party->rereads, 5);
}

TEST_F(PartyPacketsTest, HitPointsReachThePartyWindowAndTheMemberPanelButNotOwnCompanions) {
  CSessionSocial& s = SessionSocial();
  Deliver(PartyList(kPacketPartyList54, "P", {{kOwnAccount, 1, "Me", "a.gat", 0}, {5, 2, "Bo"}, {6, 3, "Cy"}}));
  UIMiniPartyWnd* bo = CreateMiniPartyWnd(0, s.GetPartyMemberById(5));
  UIMiniPartyWnd* cy = CreateMiniPartyWnd(1, s.GetPartyMemberById(6));
  ASSERT_TRUE(bo && cy);
  PartyWindowProbe* party = PartyWindow();
  Deliver(Pkt(kPacketPartyMemberHp).I32(5).U16(300).U16(900).Finish());
  Deliver(Pkt(kPacketPartyMemberHp32).I32(6).I32(70000).I32(140000).Finish());
  ASSERT_EQ(party->hpReports.size(), 2u);
  EXPECT_EQ(party->hpReports[0], (std::array<intptr_t, 4>{kPartyHpReportControl, 5, 300, 900}));
  EXPECT_EQ(party->hpReports[1], (std::array<intptr_t, 4>{kPartyHpReportControl, 6, 70000, 140000}));
  // Without a world their actors are out of sight: the panels hide their gauges.
  EXPECT_EQ(bo->GetContent()->GetGauge()->m_x, -100);
  // The player's own mercenary in the 16-bit form, any own companion in the 32-bit form: ignored.
  SessionCompanions().m_mercId = 5;
  Deliver(Pkt(kPacketPartyMemberHp).I32(5).U16(1).U16(2).Finish());
  SessionCompanions().m_mercId = 0;
  SessionCompanions().m_homunId = 6;
  Deliver(Pkt(kPacketPartyMemberHp32).I32(6).I32(1).I32(2).Finish());
  Deliver(Pkt(kPacketPartyMemberHp).I32(6).U16(10).U16(20).Finish());  // the 16-bit form takes it
  ASSERT_EQ(party->hpReports.size(), 3u);
  EXPECT_EQ(party->hpReports[2][1], 6);
}

TEST_F(PartyPacketsTest, PickupAndEquipmentDamageLines) {
  Deliver(PartyList(kPacketPartyList, "P", {{kOwnAccount, 0, "Me", "a.gat", 0}, {5, 0, "Bo"}}));
  Deliver(Pkt(kPacketPartyMemberPickup).I32(5).U16(501).U8(1).U8(0).U8(0).Zeros(8).U16(0).U8(0).Finish());
  EXPECT_EQ(LastChat().text.rfind("Bo picked up ", 0), 0u);
  EXPECT_EQ(LastChat().colour, 0xFFFF00u);
  EXPECT_EQ(LastChat().kind, 8);
  const size_t lines = ChatTexts().size();
  // Own pick-ups and strangers' show nothing.
  Deliver(Pkt(kPacketPartyMemberPickup).I32(kOwnAccount).U16(501).Zeros(14).Finish());
  Deliver(Pkt(kPacketPartyMemberPickup).I32(77).U16(501).Zeros(14).Finish());
  EXPECT_EQ(ChatTexts().size(), lines);

  struct Case {
    uint16_t location;
    int32_t aid;
    const char* line;  // null: no line
  };
  for (const Case& c :
       {Case{0x20, 5, "Bo damaged weapon"}, Case{0x2, 5, "Bo damaged weapon"}, Case{0x10, 5, "Bo damaged armour"},
        Case{0x8, 5, nullptr}, Case{0, 5, nullptr}, Case{0x10, 77, nullptr}, Case{0x10, kOwnAccount, nullptr}}) {
    SCOPED_TRACE(c.location);
    const size_t before = ChatTexts().size();
    Deliver(Pkt(kPacketEquipDamaged).U16(c.location).I32(c.aid).Finish());
    if (!c.line) {
      EXPECT_EQ(ChatTexts().size(), before);
      continue;
    }
    ASSERT_EQ(ChatTexts().size(), before + 1);
    EXPECT_EQ(LastChat().text, c.line);
    EXPECT_EQ(LastChat().colour, 0x0000FFu);
    EXPECT_EQ(LastChat().kind, 12);
  }
}

TEST_F(PartyPacketsTest, EquipmentDamageAndFriendRequestResultsRaiseTheChatWindow) {
  Deliver(PartyList(kPacketPartyList, "P", {{kOwnAccount, 0, "Me", "a.gat", 0}, {5, 0, "Bo"}}));
  EXPECT_TRUE(RaisesChat(Pkt(kPacketEquipDamaged).U16(0x10).I32(5).Finish()));
  EXPECT_FALSE(RaisesChat(Pkt(kPacketEquipDamaged).U16(0x8).I32(5).Finish()));  // no line, no raise
  auto result = [](int16_t code) {
    return Pkt(kPacketFriendResult).U16(static_cast<uint16_t>(code)).I32(51).I32(61).Fixed("Cy", 24).Finish();
  };
  for (const int16_t code : {0, 1, 5}) EXPECT_TRUE(RaisesChat(result(code))) << code;
}

TEST_F(PartyPacketsTest, NewerListsRecreateTheSavedPanelsOfMembersInTheParty) {
  CSessionSocial& s = SessionSocial();
  s.AddMiniPartyEntry(5, 2);
  s.AddMiniPartyEntry(404, 3);  // no longer in the party
  Deliver(PartyList(kPacketPartyList50, "P", {{kOwnAccount, 0, "Me", "a.gat", 0}, {5, 0, "Bo"}}));
  UIMiniPartyWnd* bo = FindMiniPartyWndById(5);
  ASSERT_NE(bo, nullptr);
  EXPECT_EQ(bo->GetSlot(), 2);
  EXPECT_EQ(bo->GetMemberInfo().m_name, "Bo");
  EXPECT_EQ(FindMiniPartyWndById(404), nullptr);
  EXPECT_EQ(s.GetMiniPartyEntry(5).value, 2);
  // A redraw of the party remakes the panel from the session, in its slot.
  Deliver(Pkt(kPacketPartyMemberJob).I32(5).U16(4008).U16(99).Finish());
  bo = FindMiniPartyWndById(5);
  ASSERT_NE(bo, nullptr);
  EXPECT_EQ(bo->GetMemberInfo().m_level, 99);
  EXPECT_EQ(bo->GetSlot(), 2);
}

// A member who leaves takes the panel along, and so does the player's own
// leaving for every panel.
TEST_F(PartyPacketsTest, LeavingThePartyClosesThePanelsOfThoseWhoLeft) {
  CSessionSocial& s = SessionSocial();
  char me[64] = "Me";
  SessionStatus().SetCharacterName(me);
  s.AddMiniPartyEntry(5, 0);
  s.AddMiniPartyEntry(6, 1);
  Deliver(PartyList(kPacketPartyList50, "P", {{kOwnAccount, 0, "Me", "a.gat", 0}, {5, 0, "Bo"}, {6, 0, "Cy"}}));
  ASSERT_NE(FindMiniPartyWndById(5), nullptr);
  ASSERT_NE(FindMiniPartyWndById(6), nullptr);
  const auto leave = [](int aid, const char* name) {
    return Pkt(kPacketPartyMemberLeave).I32(aid).Fixed(name, 24).U8(0).Finish();
  };
  Deliver(leave(5, "Bo"));
  EXPECT_EQ(FindMiniPartyWndById(5), nullptr);
  EXPECT_EQ(s.GetMiniPartyEntry(5).used, 0);
  ASSERT_NE(FindMiniPartyWndById(6), nullptr);
  EXPECT_EQ(FindMiniPartyWndById(6)->GetSlot(), 1);
  Deliver(leave(kOwnAccount, "Me"));
  EXPECT_EQ(FindMiniPartyWndById(6), nullptr);
  EXPECT_EQ(FindMiniPartyWnd(1), nullptr);
}

TEST_F(PartyPacketsTest, FriendListStateAndRemoval) {
  CSessionSocial& s = SessionSocial();
  PartyWindowProbe* party = PartyWindow();
  PacketWriter w = VarPkt(kPacketFriendList);
  w.I32(31).I32(41).Fixed("Ann", 24).I32(32).I32(42).Fixed("Bo", 24).Zeros(10);  // a part entry at the end
  Deliver(w.Finish());
  ASSERT_EQ(s.GetMemberNameCount(), 2);
  EXPECT_EQ(s.GetMemberNameByPosition(1).m_name, "Bo");
  EXPECT_EQ(s.GetMemberNameByPosition(1).m_offline, 1);
  EXPECT_EQ(party->rereads, 1);

  // Logins and logouts show their lines while the notices are on (switch 165).
  static int32_t notices = 1;
  CSessionHooks hooks = GetSessionHooks();
  const CSessionHooks saved = hooks;
  hooks.modeCommandSwitch = [](int command) -> int32_t* { return command == 165 ? &notices : nullptr; };
  SetSessionHooks(hooks);
  Deliver(Pkt(kPacketFriendState).I32(32).I32(42).U8(0).Finish());
  EXPECT_EQ(s.GetMemberNameByPosition(1).m_offline, 0);
  EXPECT_EQ(LastChat().text, "Bo is on");
  Deliver(Pkt(kPacketFriendState).I32(31).I32(41).U8(1).Finish());
  EXPECT_EQ(LastChat().text, "Ann is off");
  EXPECT_EQ(party->rereads, 3);
  notices = 0;
  const size_t lines = ChatTexts().size();
  Deliver(Pkt(kPacketFriendState).I32(31).I32(41).U8(0).Finish());
  EXPECT_EQ(ChatTexts().size(), lines);
  EXPECT_EQ(party->rereads, 4);
  SetSessionHooks(saved);
  // Both ids must match.
  Deliver(Pkt(kPacketFriendState).I32(31).I32(42).U8(0).Finish());
  EXPECT_EQ(party->rereads, 4);

  Deliver(Pkt(kPacketFriendRemoved).I32(0).I32(41).Finish());
  EXPECT_EQ(s.GetMemberNameCount(), 1);
  EXPECT_EQ(party->rereads, 5);
  Deliver(Pkt(kPacketFriendRemoved).I32(0).I32(41).Finish());  // gone already
  EXPECT_EQ(party->rereads, 5);

  // An empty list empties without a redraw.
  Deliver(VarPkt(kPacketFriendList).Finish());
  EXPECT_EQ(s.GetMemberNameCount(), 0);
  EXPECT_EQ(party->rereads, 5);
}

TEST_F(PartyPacketsTest, FriendRequestResults) {
  CSessionSocial& s = SessionSocial();
  auto result = [](int16_t code, const std::string& name) {
    return Pkt(kPacketFriendResult).U16(static_cast<uint16_t>(code)).I32(51).I32(61).Fixed(name, 24).Finish();
  };
  Deliver(result(0, "Cy"));
  EXPECT_EQ(LastChat().text, "Cy added");
  EXPECT_EQ(LastChat().colour, 0xFFFF00u);
  ASSERT_EQ(s.GetMemberNameCount(), 1);
  EXPECT_EQ(s.GetMemberNameByPosition(0).m_offline, 0);
  Deliver(result(0, "Cy"));  // the same name again updates the entry
  EXPECT_EQ(s.GetMemberNameCount(), 1);
  struct Case {
    int16_t code;
    const char* line;
  };
  for (const Case& c : {Case{1, "Dee refused"}, Case{2, "list full"}, Case{3, "Dee list full"}}) {
    Deliver(result(c.code, "Dee"));
    EXPECT_EQ(LastChat().text, c.line);
    EXPECT_EQ(LastChat().colour, 0x0000FFu);
  }
  const size_t lines = ChatTexts().size();
  Deliver(result(5, "Dee"));
  EXPECT_EQ(ChatTexts().size(), lines);
  EXPECT_EQ(s.GetMemberNameCount(), 1);
}

Bytes BookingRecord(int32_t id, const std::string& leader) {
  PacketWriter w(0);
  w.I32(id).Fixed(leader, 24).U32(0).U16(50).U16(0x0203);
  for (int i = 0; i < 6; ++i) w.U16(static_cast<uint16_t>(i < 2 ? 7 + i : 0xFFFF));
  Bytes bytes = w.Finish();
  return Bytes(bytes.begin() + 2, bytes.end());
}

TEST_F(PartyPacketsTest, PartyFinderBoard) {
  CPartyBookingData& board = *SessionSocial().PartyBooking();
  board.m_regions = {"North", "South"};  // the records are in region 2, map 3
  board.m_regionMaps[3] = {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}};
  // Closed list: the search is noted, nothing else.
  Deliver(VarPkt(kPacketBookingResults).U8(0).Finish());
  EXPECT_EQ(board.m_searchDone, 1);
  UIWindowMgr::GetInstance()->MakeWindow(kWndPartyFinder);
  const CPartyBookingHost savedHost = CPartyBookingData::GetHost();
  CPartyBookingHost host;
  host.listWindowOpen = [] { return UIWindowMgr::GetInstance()->GetWindow(kWndPartyFinder) != nullptr; };
  CPartyBookingData::SetHost(host);
  PacketWriter w = VarPkt(kPacketBookingResults);
  w.U8(0).Bytes(BookingRecord(1, "Lead")).Bytes(BookingRecord(2, "Other")).Zeros(20);
  Deliver(w.Finish());
  EXPECT_EQ(board.m_entries.count(1), 1u);
  EXPECT_EQ(board.m_entries.count(2), 1u);
  EXPECT_EQ(board.m_entries.count(3), 0u);  // no "more" entry: the flag byte was 0
  Deliver(Pkt(kPacketBookingRemoved).I32(2).Finish());
  EXPECT_EQ(board.m_entries.count(2), 0u);
  Deliver(Pkt(kPacketBookingJobs).I32(1).U16(9).U16(10).U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).Finish());
  EXPECT_EQ(board.m_entries[1].m_jobText, board.MakeJobText({9, 10, -1, -1, -1, -1}));
  Deliver(Pkt(kPacketBookingNew).Bytes(BookingRecord(3, "New")).Finish());
  EXPECT_EQ(board.m_newEntries.count(3) + board.m_entries.count(3), 1u);
  // An empty result while the list is open: the box, and no more entries to come.
  Deliver(VarPkt(kPacketBookingResults).U8(1).Finish());
  EXPECT_EQ(board.m_moreResults, 0);
  CPartyBookingData::SetHost(savedHost);
}

uint32_t FloatBits(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

Bytes CameraPacket(uint8_t kind, float distance, float longitude, float latitude) {
  return Pkt(kPacketCameraInfo)
      .U8(kind)
      .U32(FloatBits(distance))
      .U32(FloatBits(longitude))
      .U32(FloatBits(latitude))
      .Finish();
}

TEST_F(PartyPacketsTest, CameraInformationTurnsTheWindowOnAndOffAndMovesTheCamera) {
  ResetCameraInfo();
  UIWindowMgr::GetInstance()->RegisterWindowClass(kWndCameraInfo, CameraInfoWindowClass());
  auto deliver = [this](const Bytes& packet) { Deliver(packet); };
  deliver(CameraPacket(1, 0, 0, 0));
  UIWindow* window = UIWindowMgr::GetInstance()->GetWindow(kWndCameraInfo);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->m_show);
  EXPECT_EQ(window->m_x, 1024 - 200);
  EXPECT_EQ(window->m_y, 200);
  EXPECT_EQ(LastChat().text, "Camera Info On");
  EXPECT_EQ(LastChat().colour, 0x64FFFFu);
  deliver(CameraPacket(1, 0, 0, 0));
  EXPECT_FALSE(window->m_show);
  EXPECT_EQ(LastChat().text, "Camera Info Off");
  EXPECT_FALSE(IsCameraInfoShown());

  // Another kind sends the view towards the three values; values that are no
  // numbers leave it alone.
  CView view;
  m_mode.m_view = &view;
  deliver(CameraPacket(0, 450.0f, 30.0f, -60.0f));
  EXPECT_FLOAT_EQ(view.m_destDistance, 450.0f);
  EXPECT_FLOAT_EQ(view.m_destLongitude, 30.0f);
  EXPECT_FLOAT_EQ(view.m_destLatitude, -60.0f);
  deliver(CameraPacket(2, std::nanf(""), 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(view.m_destDistance, 450.0f);
  EXPECT_FLOAT_EQ(view.m_destLongitude, 30.0f);
  m_mode.m_view = nullptr;
  EXPECT_FALSE(IsCameraInfoShown());
}

TEST_F(PartyPacketsTest, JoiningAChatRoomGoesAtMostOnceASecond) {
  Request(kReqJoinChatRoom, 77, reinterpret_cast<intptr_t>("secretpassword"));
  Request(kReqJoinChatRoom, 78, 0);
  m_clock->Advance(999);
  Request(kReqJoinChatRoom, 79, 0);
  std::vector<testsupport::PeerPacket> sent = Sent(0x00D9, 1);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].bytes.size(), 14u);
  EXPECT_EQ(plat::LoadLeU32(sent[0].bytes.data() + 2), 77u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].bytes.data() + 6), 8), "secretpa");
  m_clock->Advance(1);  // a second since the first, across the clock's wrap
  Request(kReqJoinChatRoom, 80, 0);
  sent = Sent(0x00D9, 2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(plat::LoadLeU32(sent[1].bytes.data() + 2), 80u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[1].bytes.data() + 6), 8), std::string(8, '\0'));
}

TEST_F(PartyPacketsTest, LeavingAsLeaderHandsTheLeadToAMemberOnTheSameMap) {
  CSessionSocial& s = SessionSocial();
  Deliver(PartyList(kPacketPartyList, "P", {{kOwnAccount, 0, "Me", "prontera.gat", 0}, {5, 0, "Bo", "geffen.gat"}}));
  ASSERT_TRUE(s.IsPartyLeader());
  // The only member online is elsewhere: a line, and the party is not left.
  Request(kReqPartyLeave);
  EXPECT_EQ(LastChat().text, GetMsgStr(3273));
  EXPECT_EQ(LastChat().colour, 0x0000FFu) << "in red";
  EXPECT_TRUE(Sent(0x0100).empty());
  // One on the player's map takes the lead.
  Deliver(
      PartyList(kPacketPartyList, "P",
                {{kOwnAccount, 0, "Me", "prontera.gat", 0}, {5, 0, "Bo", "geffen.gat"}, {6, 0, "Cy", "prontera.gat"}}));
  Request(kReqPartyLeave);
  ASSERT_FALSE(m_mode.requests.empty());
  EXPECT_EQ(m_mode.requests.back(), (std::pair<int, intptr_t>{kReqPartyLeader, 6}));
  EXPECT_EQ(Sent(0x0100, 1).size(), 1u);
}

TEST_F(PartyPacketsTest, PartyRequestsAndTheirRefusals) {
  CSessionSocial& s = SessionSocial();
  const std::string tooLong(24, 'n');
  Request(kReqPartyInviteName, reinterpret_cast<intptr_t>(tooLong.c_str()));
  Request(kReqMailTo, reinterpret_cast<intptr_t>(tooLong.c_str()));
  s.SetPartyLeader(true);
  Request(kReqPartyInviteName, reinterpret_cast<intptr_t>("Dee"));
  EXPECT_EQ(LastChat().text, std::string("Dee") + GetMsgStr(2059));
  Request(kReqMailTo, 0);
  Request(kReqMakeParty, reinterpret_cast<intptr_t>("a#b"));
  EXPECT_TRUE(s.PendingPartyName().empty());
  Request(kReqMakeParty, reinterpret_cast<intptr_t>("Heroes"));
  EXPECT_EQ(s.PendingPartyName(), "Heroes");
  Request(kReqMakePartyWith, 1, 0);
  Deliver(PartyList(kPacketPartyList, "P", {{kOwnAccount, 0, "Me", "a.gat", 0}, {5, 0, "Bo"}}));
  Request(kReqPartyExpel, reinterpret_cast<intptr_t>("Bo"));
  Request(kReqPartyLeader, 5);
  const std::vector<testsupport::PeerPacket> invites = Sent(0x087A, 1);
  ASSERT_EQ(invites.size(), 1u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(invites[0].bytes.data() + 2)), "Dee");
  const std::vector<testsupport::PeerPacket> mails = Sent(0x0A08, 1);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].bytes, Bytes(Pkt(0x0A08).Zeros(24).Finish()));
  const std::vector<testsupport::PeerPacket> made = Sent(0x01E8, 1);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].bytes, Bytes(Pkt(0x01E8).Fixed("Heroes", 24).U8(1).U8(0).Finish()));
  const std::vector<testsupport::PeerPacket> expels = Sent(0x0103, 1);
  ASSERT_EQ(expels.size(), 1u);
  EXPECT_EQ(expels[0].bytes, Bytes(Pkt(0x0103).I32(5).Fixed("Bo", 24).Finish()));
  EXPECT_EQ(Sent(0x07DA, 1).size(), 1u);
  // Not leading: no expel goes.
  s.SetPartyLeader(false);
  Request(kReqPartyExpel, reinterpret_cast<intptr_t>("Bo"));
  EXPECT_EQ(Sent(0x0103).size(), 1u);
  // Already in a party: no new one.
  s.SetPendingPartyName("");
  Request(kReqMakeParty, reinterpret_cast<intptr_t>("Other"));
  EXPECT_TRUE(s.PendingPartyName().empty());
  CSocialRequests requests;
  EXPECT_FALSE(RouteRequest(requests, RequestArgs{999}));
}

// The party settings window's name is kept as typed, whatever its length:
// the making request sends the first 24 bytes of it.
TEST_F(PartyPacketsTest, ThePartySettingsWindowsNameIsKeptWithoutALengthBox) {
  const std::string longName(26, 'h');
  UIWindowMgr::GetInstance()->ClearBoxLog();
  Request(kReqMakePartyNamed, reinterpret_cast<intptr_t>(longName.c_str()));
  EXPECT_EQ(SessionSocial().PendingPartyName(), longName);
  EXPECT_TRUE(UIWindowMgr::GetInstance()->GetBoxLog().empty());
  Request(kReqMakePartyWith, 0, 1);
  const std::vector<testsupport::PeerPacket> made = Sent(0x01E8, 1);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].bytes, Bytes(Pkt(0x01E8).Fixed(std::string(24, 'h'), 24).U8(0).U8(1).Finish()));
}

// On a map whose properties forbid founding a party (as the map-property
// packet stored them), both party-name requests say so and keep no name.
TEST_F(PartyPacketsTest, AMapThatForbidsPartiesRefusesThePartyName) {
  ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
  Deliver(Pkt(0x099B).U16(7).U32(1u << 6).Finish());
  for (int request : {int{kReqMakeParty}, int{kReqMakePartyNamed}}) {
    SCOPED_TRACE(request);
    Request(request, reinterpret_cast<intptr_t>("Heroes"));
    EXPECT_TRUE(SessionSocial().PendingPartyName().empty());
    EXPECT_EQ(LastChat().text, GetMsgStr(1387));
    EXPECT_EQ(LastChat().colour, 0x6E96FFu);
  }
  Deliver(Pkt(0x099B).U16(7).U32(0).Finish());
  Request(kReqMakeParty, reinterpret_cast<intptr_t>("Heroes"));
  EXPECT_EQ(SessionSocial().PendingPartyName(), "Heroes");
  CMapPropertyMgr::DestroyInstance();
}

TEST_F(PartyPacketsTest, GuildMuteAnswerAndNameRequestsBuildTheirPackets) {
  m_mode.Social().m_socialRequest.id1 = 7;
  m_mode.Social().m_socialRequest.id2 = 8;
  const std::string longName(30, 'z');  // a name field is read no further than 24 bytes
  struct Case {
    int code;
    intptr_t a, b, c;
    Bytes bytes;
  };
  const intptr_t name = reinterpret_cast<intptr_t>(longName.c_str());
  const Case cases[] = {
      {kReqGuildInviteAnswer, 3, 1, 0, Pkt(0x016B).U32(3).U32(1).Finish()},
      {kReqMute, 77, 1, 40000, Pkt(0x0149).U32(77).U8(1).U16(30000).Finish()},  // minutes clamped
      {kReqMute, 78, 0, -5, Pkt(0x0149).U32(78).U8(0).U16(0).Finish()},
      {kReqAllianceAnswer, 4, 0, 0, Pkt(0x0172).U32(4).U32(0).Finish()},
      {kReqCoupleAnswer, 0, 1, 0, Pkt(0x01E3).U32(7).U32(8).U32(1).Finish()},
      {kReqAdoptionAnswer, 0, 0, 0, Pkt(0x01F7).U32(7).U32(8).U32(0).Finish()},
      {kReqSendName178, name, 0, 0, Pkt(0x0213).Fixed(longName.substr(0, 24), 24).Finish()},
      {kReqSendName179, reinterpret_cast<intptr_t>("Dee"), 0, 0, Pkt(0x0212).Fixed("Dee", 24).Finish()},
      {kReqActorRequest180, 99, 0, 0, Pkt(0x01F9).U32(99).Finish()},
  };
  std::map<uint16_t, size_t> sentOf;
  for (const Case& c : cases) {
    const uint16_t id = plat::LoadLeU16(c.bytes.data());
    SCOPED_TRACE(c.code);
    Request(c.code, c.a, c.b, c.c);
    const std::vector<testsupport::PeerPacket> sent = Sent(id, ++sentOf[id]);
    ASSERT_EQ(sent.size(), sentOf[id]);
    EXPECT_EQ(sent.back().bytes, c.bytes);
  }
  EXPECT_EQ(LastChat().text, "[ " + longName.substr(0, 24) + " ]");
  EXPECT_EQ(LastChat().colour, 0x6EFA9Bu);
  // The guild edition's servers take no mute request.
  g_serverType = 3;
  Request(kReqMute, 77, 1, 10);
  g_serverType = 0;
  EXPECT_EQ(Sent(0x0149).size(), 2u);
}

TEST_F(PartyPacketsTest, ActorMenuLinesActOnTheMenusActor) {
  m_mode.Picking().m_menuTargetId = 77;
  m_mode.NameCache().m_actorNames[77] = "Dee";
  struct Case {
    int kind;
    int code;  // the request made of the game mode (0: none)
    intptr_t a;
  };
  const Case cases[] = {
      {4, kReqTradeAsk, 77},        {5, kReqPartyInviteName, 0},
      {22, kReqGuildInvite, 77},    {25, kReqAllianceInvite, 77},
      {26, kReqGuildHostility, 77}, {28, kReqAdminActorMenu, 77},
      {30, kReqPetCommand, 2},      {32, kReqPetCommand, 4},
      {33, kReqPetCommand, 0},      {36, kReqActorRequest180, 77},
      {37, kReqHomunCommand, 0},    {40, kReqMercCommand, 1},
      {58, kReqMailTo, 0},          {99, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    m_mode.Picking().m_menuCommands = {1, c.kind};
    m_mode.requests.clear();
    m_mode.texts.clear();
    Request(kReqActorMenu, 1);
    if (c.code == 0) {
      EXPECT_TRUE(m_mode.requests.empty());
      continue;
    }
    ASSERT_EQ(m_mode.requests.size(), 1u);
    EXPECT_EQ(m_mode.requests[0].first, c.code);
    if (c.code == kReqPartyInviteName || c.code == kReqMailTo)
      EXPECT_EQ(m_mode.texts[0], "Dee");
    else
      EXPECT_EQ(m_mode.requests[0].second, c.a);
  }
  // Packets of their own: the name request and the actor packet.
  m_mode.Picking().m_menuCommands = {10, 42};
  Request(kReqActorMenu, 0);
  Request(kReqActorMenu, 1);
  const std::vector<testsupport::PeerPacket> names = Sent(0x0919, 1);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].bytes, Bytes(Pkt(0x0919).Fixed("Dee", 24).Finish()));
  const std::vector<testsupport::PeerPacket> actor = Sent(0x02D6, 1);
  ASSERT_EQ(actor.size(), 1u);
  EXPECT_EQ(actor[0].bytes, Bytes(Pkt(0x02D6).U32(77).Finish()));

  // Nothing for a line past the list, nor while the storage is open; a
  // trade while talking to an NPC says why.
  m_mode.Picking().m_menuCommands = {4};
  m_mode.requests.clear();
  Request(kReqActorMenu, 1);
  Request(kReqActorMenu, -1);
  UIWindowClass storage;
  storage.construct = [] { return std::make_unique<UIWindow>(); };
  storage.width = storage.height = 10;
  UIWindowMgr::GetInstance()->RegisterWindowClass(kWndStorage, std::move(storage));
  UIWindowMgr::GetInstance()->MakeWindow(kWndStorage);
  Request(kReqActorMenu, 0);
  UIWindowMgr::GetInstance()->DeleteWindow(kWndStorage);
  m_mode.EntryState().m_bNpcTalk = 1;
  Request(kReqActorMenu, 0);
  m_mode.EntryState().m_bNpcTalk = 0;
  EXPECT_TRUE(m_mode.requests.empty());
  EXPECT_EQ(LastChat().text, GetMsgStr(1923));
  // Feeding the pet while a mail is being written is refused in red.
  UIWindowClass compose;
  compose.construct = [] { return std::make_unique<UIWindow>(); };
  compose.width = compose.height = 10;
  UIWindowMgr::GetInstance()->RegisterWindowClass(kWndMailCompose, std::move(compose));
  UIWindowMgr::GetInstance()->MakeWindow(kWndMailCompose);
  m_mode.Picking().m_menuCommands = {29};
  Request(kReqActorMenu, 0);
  UIWindowMgr::GetInstance()->DeleteWindow(kWndMailCompose);
  EXPECT_TRUE(m_mode.requests.empty());
  EXPECT_EQ(LastChat().text, GetMsgStr(2985));
  EXPECT_EQ(LastChat().colour, 0x0000FFu);

  // The whisper window's menu: its two lines act on the name it was given.
  Request(kReqWhisperMenu, reinterpret_cast<intptr_t>("Gus"));
  EXPECT_EQ(m_mode.Picking().m_menuCommands, (std::vector<int>{11, 21}));
  Request(kReqActorMenu, 1);
  const std::vector<testsupport::PeerPacket> whispered = Sent(0x0919, 2);
  ASSERT_EQ(whispered.size(), 2u);
  EXPECT_EQ(whispered[1].bytes, Bytes(Pkt(0x0919).Fixed("Gus", 24).Finish()));
}

TEST_F(PartyPacketsTest, ChatRoomsAreMadeAndChangedWithTheirSettingsKept) {
  testsupport::FakeReplaySink replay;
  replay.recording = true;
  ChatRoomSettings room;
  room.title = "Trade here";
  room.password = "longpassword";        // the packet holds 8 bytes of it
  room.values = {0x101, 0, 0x10014, 9};  // the public flag and the limit go out in their low byte and word
  Request(kReqMakeChatRoom, reinterpret_cast<intptr_t>(&room));
  const std::vector<testsupport::PeerPacket> made = Sent(0x00D5, 1);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].bytes, Bytes(VarPkt(0x00D5).U16(0x14).U8(1).Fixed("longpass", 8).Bytes("Trade here", 10).Finish()));
  EXPECT_EQ(m_mode.Social().m_chatRoomTitle, "Trade here");
  EXPECT_EQ(m_mode.Social().m_chatRoomValues[3], 9);
  // The recording gets the room's settings as an event.
  ASSERT_EQ(replay.records.size(), 1u);
  const std::vector<uint8_t>& event = replay.records[0];
  ASSERT_EQ(event.size(), 30u + 10 + 12);
  EXPECT_EQ(plat::LoadLeU16(event.data() + 2), 904);
  EXPECT_EQ(plat::LoadLeU16(event.data() + 4), event.size());
  EXPECT_EQ(plat::LoadLeU32(event.data() + 6), 10u);
  EXPECT_EQ(plat::LoadLeU32(event.data() + 10), 12u);
  EXPECT_EQ(plat::LoadLeU32(event.data() + 22), 0x10014u);
  EXPECT_EQ(std::string(event.end() - 22, event.end()), "Trade herelongpassword");

  // A change goes only from inside a room, and is not recorded.
  room.title = "Closed";
  Request(kReqChangeChatRoom, reinterpret_cast<intptr_t>(&room));
  EXPECT_TRUE(Sent(0x00DE).empty());
  UIWindowClass inRoom;
  inRoom.construct = [] { return std::make_unique<UIWindow>(); };
  inRoom.width = inRoom.height = 10;
  UIWindowMgr::GetInstance()->RegisterWindowClass(kWndChatRoom, std::move(inRoom));
  UIWindowMgr::GetInstance()->MakeWindow(kWndChatRoom);
  Request(kReqChangeChatRoom, reinterpret_cast<intptr_t>(&room));
  const std::vector<testsupport::PeerPacket> changed = Sent(0x00DE, 1);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(plat::LoadLeU16(changed[0].bytes.data() + 2), 15u + 6);
  EXPECT_EQ(m_mode.Social().m_chatRoomTitle, "Closed");
  EXPECT_EQ(replay.records.size(), 1u);
  Request(kReqMakeChatRoom, 0);  // no settings: nothing
  EXPECT_EQ(Sent(0x00D5).size(), 1u);
}

}  // namespace
