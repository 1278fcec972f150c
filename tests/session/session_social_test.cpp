#include "session/session_social.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "app/json_info_mgr.h"
#include "session/guild_data.h"
#include "session/login_records.h"
#include "session/session.h"
#include "session/session_hosts.h"
#include "session/session_status.h"
#include "support/http_test_server.h"
#include "support/session_scope.h"
#include "ui/msg_str.h"
#include "ui/window_mgr.h"

namespace {

CPartyMemberRecord Member(const std::string& name, int accountId, const std::string& map = "prontera.gat") {
  CPartyMemberRecord record;
  record.m_valid = 1;
  record.m_accountId = accountId;
  record.m_charId = accountId + 1000;
  record.m_name = name;
  record.m_mapName = map;
  return record;
}

struct NameCase {
  const char* a;
  const char* b;
  int differ;
};

TEST(SessionSocial, LookAlikeNames) {
  const NameCase cases[] = {
      {"Alice", "Alice", 0},     // equal
      {"Ilse", "lIse", 0},       // I and l swapped
      {"xxAlice", "Alice", 0},   // two extra leading characters
      {"yAlice", "Alice", 0},    // one extra leading character
      {"Alice", "Alica", 0},     // five letters, one differs
      {"Alicexyz", "Alice", 1},  // three extra trailing characters
      {"", "ab", 0},             // an empty name looks like short names
      {"", "abc", 1},
      {"Abcdefgh", "Axcdefgy", 0},                                          // two differ
      {"Abcdefgh", "Axcxefgy", 1},                                          // three differ
      {"Abcdefgh", "Abcdxefg", 1},                                          // shifted tail, too many mismatches
      {"Abcxdefg", "Abcdefgh", 0},                                          // one inserted character
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0},  // long texts stay within 23 bytes
  };
  for (const NameCase& c : cases) EXPECT_EQ(CSession::NamesDiffer(c.a, c.b), c.differ) << c.a << " / " << c.b;
}

TEST(SessionSocial, PartyColoursFollowPositions) {
  auto session = std::make_unique<CSession>();
  for (int i = 0; i < 17; ++i) session->UpdatePartyMember(Member("m" + std::to_string(i), 100 + i));
  EXPECT_EQ(session->GetPartyMemberByIndex(4).m_color, 0xff007800u);
  EXPECT_EQ(session->GetPartyMemberByIndex(15).m_color, 0xff780000u);
  EXPECT_EQ(session->GetPartyMemberByIndex(16).m_color, 0xff323232u);
  CPartyMemberRecord moved = Member("m2", 555);
  moved.m_color = 0x12345678;
  session->UpdatePartyMember(moved);
  EXPECT_EQ(session->GetPartyMemberCount(), 17);
  EXPECT_EQ(session->GetPartyMemberByIndex(2).m_accountId, 555);
  EXPECT_EQ(session->GetPartyMemberByIndex(2).m_color, 0xff000000u);
}

TEST(SessionSocial, PartyMapNamesBecomeWorldFiles) {
  auto session = std::make_unique<CSession>();
  session->UpdatePartyMember(Member("a", 1, "izlude.gat"));
  session->UpdatePartyMember(Member("b", 2, "abcd"));
  session->UpdatePartyMember(Member("c", 3, "abc"));
  session->UpdatePartyMember(Member("d", 4, "abcde"));
  EXPECT_EQ(session->GetPartyMemberByName("a").m_mapName, "izlude.rsw");
  EXPECT_EQ(session->GetPartyMemberByName("b").m_mapName, "abcd");
  EXPECT_EQ(session->GetPartyMemberByName("c").m_mapName, "abc");
  EXPECT_EQ(session->GetPartyMemberByName("d").m_mapName, "abrsw");
}

TEST(SessionSocial, PartyLookupsAndSetters) {
  auto session = std::make_unique<CSession>();
  session->UpdatePartyMember(Member("Ann", 7));
  session->UpdatePartyMember(Member("Bo", 8));
  session->SetPartyMemberWord(8, 0);
  session->SetPartyMemberWords(8, 4008, 99);
  session->SetPartyMemberState(8, 3);
  session->SetPartyMemberState(99, 4);  // nobody
  const CPartyMemberRecord bo = session->GetPartyMemberById(8);
  EXPECT_EQ(bo.m_name, "Bo");
  EXPECT_EQ(bo.m_job, 4008);
  EXPECT_EQ(bo.m_level, 99);
  EXPECT_EQ(bo.m_dead, 3);
  EXPECT_EQ(session->GetPartyMemberIdByName("Ann"), 7);
  EXPECT_EQ(session->GetPartyMemberIdByName("An"), 0);
  EXPECT_EQ(session->GetPartyMemberIdByName(nullptr), 0);
  const CPartyMemberRecord none = session->GetPartyMemberByName("Annie");
  EXPECT_EQ(none.m_valid, 0);
  EXPECT_TRUE(none.m_name.empty());
  EXPECT_EQ(session->GetPartyMemberByIndex(2).m_valid, 0);
  EXPECT_EQ(session->GetPartyMemberByIndex(-1).m_valid, 0);

  session->PartyMembers().front().m_offline = 1;
  EXPECT_EQ(session->CountPresentPartyMembers(), 1);
  session->RemovePartyMemberByName("Ann");
  EXPECT_EQ(session->GetPartyMemberCount(), 1);

  session->SetPartyLeader(true);
  session->SetPartyName("crew");
  session->ClearParty();
  EXPECT_EQ(session->GetPartyMemberCount(), 0);
  EXPECT_FALSE(session->IsPartyLeader());
  EXPECT_TRUE(session->PartyName().empty());
}

TEST(SessionSocial, FriendsAndGreeting) {
  static std::vector<std::string> events;
  events.clear();
  CSessionHooks hooks;
  hooks.setChatMsg = [](const char* text) { events.push_back(std::string("chat:") + text); };
  // The mode sends every whisper but the one to "Bo" (say, the player's own name).
  hooks.sendModeMsg = [](int message, intptr_t a, intptr_t b, intptr_t, intptr_t) -> intptr_t {
    const std::string name = reinterpret_cast<const char*>(a);
    events.push_back(std::to_string(message) + ":" + name + ":" + std::to_string(b));
    return name == "Bo" ? 0 : 1;
  };
  SetSessionHooks(hooks);
  auto session = std::make_unique<CSession>();
  for (const char* name : {"Ann", "Bo", "Cy"}) session->UpdateMemberNameEntry(Member(name, name[0]));
  session->GreetAllFriends(nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"chat:(Hi) *^_^*", "11:Ann:1", "chat:(Hi) *^_^*", "11:Bo:1",
                                              "chat:(Hi) *^_^*", "11:Cy:1"}));
  // Only the greetings that went out wait for a result.
  EXPECT_EQ(session->GetGreetingWhisperCount(), 2);
  EXPECT_TRUE(session->TakeGreetingWhisperResult());
  EXPECT_EQ(session->GetGreetingWhisperCount(), 1);

  EXPECT_TRUE(session->RemoveMemberByCharId('B' + 1000));
  EXPECT_FALSE(session->RemoveMemberByCharId('B' + 1000));
  EXPECT_EQ(session->GetMemberNameCount(), 2);
  EXPECT_EQ(session->GetMemberNameByPosition(1).m_name, "Cy");
  EXPECT_EQ(session->GetMemberNameByPosition(1).m_color, 0xff000000u);  // the colour of the position it was stored at

  session->ClearMemberNames();
  for (int i = 0; i < 50; ++i) session->UpdateMemberNameEntry(Member("f" + std::to_string(i), i));
  events.clear();
  session->GreetAllFriends("hello");
  EXPECT_EQ(events.size(), 100u);
  EXPECT_EQ(events[0], "chat:(Hi) hello");
  EXPECT_EQ(session->GetGreetingWhisperCount(), 40);
  SetSessionHooks({});
}

TEST(SessionSocial, IgnoreBlockAndMiniPartyLists) {
  auto session = std::make_unique<CSession>();
  session->AddIgnoredActor(5);
  session->AddIgnoredActor(5);
  session->RemoveIgnoredActor(5);
  EXPECT_EQ(session->IgnoredActors().size(), 1u);
  session->ClearIgnoredActors();
  EXPECT_TRUE(session->IgnoredActors().empty());

  session->AddWhisperBlock("Eve");
  session->AddWhisperBlock("Eve");
  session->AddWhisperBlock("Evelyn");
  session->RemoveWhisperBlock("Eve");
  EXPECT_EQ(*session->GetWhisperBlockList(), (std::list<std::string>{"Eve", "Evelyn"}));
  session->ClearWhisperBlockList();
  EXPECT_TRUE(session->GetWhisperBlockList()->empty());

  session->MiniPartyInfo().push_back({1, 42, 3});
  EXPECT_EQ(session->GetMiniPartyEntry(42).value, 3);
  EXPECT_EQ(session->GetMiniPartyEntry(43).used, 0);
  session->ClearMiniPartyEntries();
  EXPECT_EQ(session->GetMiniPartyEntry(42).used, 0);
}

TEST(SessionSocial, FriendAndGuildNameQueries) {
  auto session = std::make_unique<CSession>();
  session->UpdateMemberNameEntry(Member("Alice", 1));
  EXPECT_TRUE(session->HasFriendName("Alice"));
  EXPECT_FALSE(session->HasFriendName("AIice"));
  EXPECT_TRUE(session->IsFriendNameLike("AIice"));
  EXPECT_FALSE(session->IsFriendNameLike("Robert"));
  EXPECT_FALSE(session->HasFriendName(nullptr));

  g_guildData.m_members.clear();
  CGuildMemberInfo member;
  member.m_aid = 70;
  member.m_gid = 170;
  member.m_charName = "Guildie";
  g_guildData.m_members.push_back(member);
  g_guildData.m_masterName = "Boss";
  EXPECT_TRUE(session->HasGuildMemberName("Guildie"));
  EXPECT_TRUE(session->HasGuildMemberName("Boss"));  // the master, though not in the member list
  EXPECT_FALSE(session->HasGuildMemberName("GuiIdie"));
  EXPECT_TRUE(session->IsGuildMemberNameLike("GuiIdie"));
  EXPECT_FALSE(session->IsGuildMemberNameLike("Boss"));
  EXPECT_TRUE(session->IsGuildMemberAccount(70));
  EXPECT_FALSE(session->IsGuildMemberAccount(170));
  EXPECT_TRUE(session->IsGuildMemberCharId(170));
  EXPECT_FALSE(session->IsGuildMemberCharId(70));
  g_guildData.m_members.clear();
  g_guildData.m_masterName.clear();
  EXPECT_FALSE(session->IsGuildMemberAccount(70));

  session->AddIgnoredActor(9);
  EXPECT_TRUE(session->IsIgnoredActor(9));
  EXPECT_FALSE(session->IsIgnoredActor(10));
  session->AddWhisperBlock("Eve");
  EXPECT_TRUE(session->IsWhisperBlocked("Eve"));
  EXPECT_FALSE(session->IsWhisperBlocked("eve"));
  EXPECT_FALSE(session->IsWhisperBlocked("Ev"));
}

int32_t g_loginOutSwitch = 0;

TEST(SessionSocial, FriendOfflineFlagAndTheLoginLine) {
  CSessionHooks hooks;
  hooks.modeCommandSwitch = [](int command) -> int32_t* { return command == 165 ? &g_loginOutSwitch : nullptr; };
  SetSessionHooks(hooks);
  UIWindowMgr::CreateInstance();
  const auto& chat = UIWindowMgr::GetInstance()->GetPendingChatLines();
  auto session = std::make_unique<CSession>();
  session->UpdateMemberNameEntry(Member("Alice", 1));  // character id 1001

  g_loginOutSwitch = 0;
  EXPECT_FALSE(session->SetFriendOfflineFlag(1, 1002, 1));  // both ids must match
  EXPECT_TRUE(session->SetFriendOfflineFlag(1, 1001, 1));
  EXPECT_EQ(session->GetMemberNameByPosition(0).m_offline, 1);
  EXPECT_TRUE(chat.empty());  // switch off: silent

  g_loginOutSwitch = 1;
  EXPECT_TRUE(session->SetFriendOfflineFlag(1, 1001, 0));
  EXPECT_TRUE(session->SetFriendOfflineFlag(1, 1001, 255));
  EXPECT_EQ(session->GetMemberNameByPosition(0).m_offline, 255);
  ASSERT_EQ(chat.size(), 2u);
  auto expected = [](int msgId) {
    std::string text = GetMsgStr(msgId);
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, "Alice");
    return text;
  };
  EXPECT_EQ(chat[0].text, expected(1041));
  EXPECT_EQ(chat[1].text, expected(1042));
  EXPECT_EQ(chat[0].colour, 0x00FFFF00u);
  EXPECT_EQ(chat[0].kind, 0);

  // A long name is cut to the chat buffer, never written past it.
  session->UpdateMemberNameEntry(Member(std::string(400, 'n'), 2));
  EXPECT_TRUE(session->SetFriendOfflineFlag(2, 1002, 0));
  EXPECT_LE(chat.back().text.size(), 255u);
  UIWindowMgr::DestroyInstance();
  SetSessionHooks({});
}

// The per-account settings service reaches the session through the hooks the
// program installs at start-up: the account, the chosen world, the login's web
// token and the session's own whisper block list.
TEST(SessionSocial, TheUserConfigServiceCarriesTheSessionsWhisperBlockList) {
  InstallSessionHosts();
  g_serverType = 2;
  {
    testsupport::SessionScope scope;
    ASSERT_NE(JsonInfoMgr::GetInstance(), nullptr);
    testsupport::TinyHttpServer server(R"({"Type": 1, "data": {"WhisperBlockList": ["Ann", "Bo"]}})");
    UserConfigEndpoints endpoints;
    endpoints.internalHost = "127.0.0.1";
    endpoints.port = server.Port();
    JsonInfoMgr::SetEndpoints(endpoints);
    SessionStatus().m_accountId = 2000001;
    SessionLoginData().serverName = "Meadow";
    const std::string token = "tok-77";
    std::copy(token.begin(), token.end(), SessionLoginData().webToken.begin());
    SessionSocial().AddWhisperBlock("Ann");

    JsonInfoMgr::GetInstance()->LoadUserConfig();
    const std::list<std::string>& blocked = *SessionSocial().GetWhisperBlockList();
    EXPECT_EQ(std::vector<std::string>(blocked.begin(), blocked.end()), (std::vector<std::string>{"Ann", "Bo"}));
    SessionSocial().AddWhisperBlock("Cy");
    JsonInfoMgr::GetInstance()->SaveUserConfig();

    const std::vector<testsupport::SeenRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(requests[0].fields, (Fields{{"AID", "2000001"}, {"WorldName", "Meadow"}}));
    ASSERT_EQ(requests[1].fields.size(), 4u);
    EXPECT_EQ(requests[1].fields[0], (std::pair<std::string, std::string>{"AID", "2000001"}));
    EXPECT_EQ(requests[1].fields[1], (std::pair<std::string, std::string>{"AuthToken", "tok-77"}));
    EXPECT_EQ(requests[1].fields[2], (std::pair<std::string, std::string>{"WorldName", "Meadow"}));
    EXPECT_EQ(requests[1].fields[3].second, "{\n   \"WhisperBlockList\" : [ \"Ann\", \"Bo\", \"Cy\" ]\n}\n");
  }
  JsonInfoMgr::SetEndpoints({});
  g_serverType = 0;
  ClearSessionHosts();
}

}  // namespace
