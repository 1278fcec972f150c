#include "app/json_info_mgr.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "platform/codepage.h"
#include "platform/http_client.h"
#include "platform/message_box.h"
#include "support/http_test_server.h"

namespace {

using testsupport::HeaderValue;
using testsupport::SeenRequest;
using testsupport::TinyHttpServer;

class UserConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetServiceCodePage(949);
    g_serverType = 2;
    g_accountType.clear();
    plat::ClearMessageBoxLog();
    ASSERT_TRUE(JsonInfoMgr::CreateInstance());
    UserConfigSession session;
    session.accountId = [] { return 4000000000u; };
    session.worldName = [] { return std::string("Hanul\xC7\xD1"); };  // a Korean syllable in code page 949
    session.authToken = [] { return std::string("tok-123"); };
    session.getWhisperBlockList = [this] { return blocked; };
    session.isWhisperBlocked = [this](const std::string& n) {
      return std::find(blocked.begin(), blocked.end(), n) != blocked.end();
    };
    session.addWhisperBlock = [this](const std::string& n) { blocked.push_back(n); };
    JsonInfoMgr::SetSession(std::move(session));
  }
  void TearDown() override {
    JsonInfoMgr::DestroyInstance();
    JsonInfoMgr::SetSession({});
    JsonInfoMgr::SetEndpoints({});
    plat::HttpSetLibraryName("libcurl.so.4");
    g_serverType = 0;
    plat::SetServiceCodePage(949);
  }

  void UseServer(const TinyHttpServer& server) {
    UserConfigEndpoints endpoints;
    endpoints.internalHost = "127.0.0.1";
    endpoints.port = server.Port();
    JsonInfoMgr::SetEndpoints(endpoints);
  }
  JsonInfoMgr& Mgr() { return *JsonInfoMgr::GetInstance(); }

  std::vector<std::string> blocked;
};

TEST_F(UserConfig, CreateInstanceRefusesASecond) { EXPECT_FALSE(JsonInfoMgr::CreateInstance()); }

TEST_F(UserConfig, LoadAddsOnlyNamesNotBlockedYetAndSaveSendsTheListBack) {
  blocked = {"a"};
  TinyHttpServer server(R"({"Type": 1, "data": {"WhisperBlockList": ["a", "b", "\ud55c"]}})");
  UseServer(server);
  Mgr().LoadUserConfig();
  EXPECT_TRUE(Mgr().IsLoaded());
  EXPECT_EQ(blocked, (std::vector<std::string>{"a", "b", "\xC7\xD1"}));

  Mgr().SaveUserConfig();
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/userconfig/load");
  EXPECT_EQ(requests[0].fields, (std::vector<std::pair<std::string, std::string>>{{"AID", "4000000000"},
                                                                                  {"WorldName", "Hanul\xED\x95\x9C"}}));
  EXPECT_EQ(requests[1].path, "/userconfig/save");
  ASSERT_EQ(requests[1].fields.size(), 4u);
  const char* order[] = {"AID", "AuthToken", "WorldName", "data"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(requests[1].fields[i].first, order[i]);
  EXPECT_EQ(requests[1].fields[1].second, "tok-123");
  Json::Value doc;
  std::istringstream(requests[1].fields[3].second) >> doc;
  ASSERT_TRUE(doc["WhisperBlockList"].isArray());
  EXPECT_EQ(doc["WhisperBlockList"][2].asString(), "\xED\x95\x9C");  // back in UTF-8
  EXPECT_EQ(HeaderValue(requests[1].headers, "connection"), "keep-alive");
  EXPECT_EQ(HeaderValue(requests[1].headers, "content-type").rfind("multipart/form-data; boundary=", 0), 0u);

  // Once per run each.
  Mgr().LoadUserConfig();
  Mgr().SaveUserConfig();
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(UserConfig, EmptyListIsSavedAsNullInTheStyledLayout) {
  TinyHttpServer server(R"({"Type": 0})");
  UseServer(server);
  Mgr().LoadUserConfig();
  EXPECT_TRUE(Mgr().IsLoaded());
  Mgr().SaveUserConfig();
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  ASSERT_EQ(requests[1].fields.size(), 4u);
  EXPECT_EQ(requests[1].fields[3].second, "{\n   \"WhisperBlockList\" : null\n}\n");
}

TEST_F(UserConfig, AnswersThatAreNotTheExpectedShapeApplyNothingButAllowTheSave) {
  const char* answers[] = {
      "not json",
      R"({"data": {"WhisperBlockList": ["x"]}})",               // no Type
      R"({"Type": "1", "data": {"WhisperBlockList": ["x"]}})",  // Type is text
      R"({"Type": 1.5, "data": {"WhisperBlockList": ["x"]}})",
      R"([1, 2])",
      R"({"Type": 1, "data": ["x"]})",
      R"({"Type": 1, "data": {"WhisperBlockList": "x"}})",
      R"({"Type": 1, "data": {"WhisperBlockList": [1, null, {"a": 1}, ["y"]]}})",
      R"({"Type": 2, "data": {"WhisperBlockList": ["x"]}})",
      "// a comment\n{\"Type\": 1 /* x */, \"data\": {\"WhisperBlockList\": [7, \"ok\"]}}",
  };
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    JsonInfoMgr::DestroyInstance();
    ASSERT_TRUE(JsonInfoMgr::CreateInstance());
    blocked.clear();
    TinyHttpServer server(answer);
    UseServer(server);
    Mgr().LoadUserConfig();
    EXPECT_TRUE(Mgr().IsLoaded());
    EXPECT_TRUE(blocked.empty() || blocked == std::vector<std::string>{"ok"});
    Mgr().SaveUserConfig();
    EXPECT_EQ(server.Requests().size(), 2u);
  }
}

TEST_F(UserConfig, TypeThreeOrAFailedLoadMeansNoSave) {
  {
    TinyHttpServer server(R"({"Type": 3})");
    UseServer(server);
    Mgr().LoadUserConfig();
    EXPECT_FALSE(Mgr().IsLoaded());
    Mgr().SaveUserConfig();
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(Mgr().IsSavePending());
  }
  // Server type 5 has no service: nothing reaches the network.
  JsonInfoMgr::DestroyInstance();
  ASSERT_TRUE(JsonInfoMgr::CreateInstance());
  g_serverType = 5;
  EXPECT_EQ(JsonInfoMgr::GetServiceUrl("/userconfig/load"), "");
  TinyHttpServer server(R"({"Type": 1})");
  UseServer(server);
  Mgr().LoadUserConfig();
  Mgr().SaveUserConfig();
  EXPECT_FALSE(Mgr().IsLoaded());
  EXPECT_TRUE(server.Requests().empty());
}

// A service that takes the request and never answers: the load gives up on
// its own time-out (the server holds the connection open well past it) and
// the list stays unloaded.
TEST_F(UserConfig, SlowServiceTimesOutAfterThreeSeconds) {
  TinyHttpServer server("", /*silent=*/true);
  UseServer(server);
  testing::internal::CaptureStderr();
  Mgr().LoadUserConfig();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(Mgr().IsLoaded());
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(log.find("userconfig: load failed: "), std::string::npos) << log;
  // libcurl's words for its time-out (a closed connection gives others).
  EXPECT_NE(log.find("Timeout was reached"), std::string::npos) << log;
}

TEST_F(UserConfig, OversizedAnswerFailsTheLoad) {
  std::string huge =
      R"({"Type": 1, "data": {"WhisperBlockList": [")" + std::string(JsonInfoMgr::kMaxAnswerBytes, 'z') + "\"]}}";
  TinyHttpServer server(huge);
  UseServer(server);
  Mgr().LoadUserConfig();
  EXPECT_FALSE(Mgr().IsLoaded());
  EXPECT_TRUE(blocked.empty());
}

TEST_F(UserConfig, MissingLibraryLoadsSilentlyAndSaveShowsTheErrorBox) {
  // Loaded once by the fixture's earlier tests or not at all: unload first so
  // that the missing name is what the next request tries.
  plat::HttpShutdown();
  plat::HttpSetLibraryName("libcurl-not-installed.so.99");
  Mgr().LoadUserConfig();
  EXPECT_FALSE(Mgr().IsLoaded());
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());

  // A save is only tried after a successful load; make one with the library,
  // then lose the library before the save.
  JsonInfoMgr::DestroyInstance();
  ASSERT_TRUE(JsonInfoMgr::CreateInstance());
  plat::HttpSetLibraryName("libcurl.so.4");
  TinyHttpServer server(R"({"Type": 0})");
  UseServer(server);
  Mgr().LoadUserConfig();
  ASSERT_TRUE(Mgr().IsLoaded());
  plat::HttpShutdown();
  plat::HttpSetLibraryName("libcurl-not-installed.so.99");
  Mgr().SaveUserConfig();
  const auto boxes = plat::GetMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].text, "libcurl.dll Load failed");
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(UserConfigUrl, HostFollowsServerTypeAndAccountType) {
  struct Case {
    int serverType;
    const char* accountType;
    const char* url;
  };
  const Case cases[] = {
      {0, "", "http://live:3000/p"},
      {0, "xDevx", "http://dev:3000/p"},
      {1, "Dev", "http://live:3000/p"},
      {1, "QmPellum", "http://dev:3000/p"},
      {2, "Dev", "http://internal:3000/p"},
      {3, "", ""},
      {5, "QmPellum", ""},
  };
  UserConfigEndpoints endpoints;
  endpoints.liveHost = "live";
  endpoints.devHost = "dev";
  endpoints.internalHost = "internal";
  JsonInfoMgr::SetEndpoints(endpoints);
  for (const Case& c : cases) {
    g_serverType = c.serverType;
    g_accountType = c.accountType;
    EXPECT_EQ(JsonInfoMgr::GetServiceUrl("/p"), c.url) << c.serverType << " " << c.accountType;
  }
  JsonInfoMgr::SetEndpoints({});
  g_serverType = 0;
  g_accountType.clear();
}

}  // namespace
