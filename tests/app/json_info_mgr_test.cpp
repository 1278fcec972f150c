#include "app/json_info_mgr.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "platform/codepage.h"
#include "platform/http_client.h"
#include "platform/message_box.h"

namespace {

// One request as the service saw it.
struct SeenRequest {
  std::string path;
  std::string headers;
  std::vector<std::pair<std::string, std::string>> fields;  // in the order sent
};

// Splits a multipart/form-data body into its fields.
std::vector<std::pair<std::string, std::string>> ParseMultipart(const std::string& body, const std::string& boundary) {
  std::vector<std::pair<std::string, std::string>> fields;
  const std::string delimiter = "--" + boundary;
  size_t pos = body.find(delimiter);
  while (pos != std::string::npos) {
    pos += delimiter.size();
    if (body.compare(pos, 2, "--") == 0) break;
    const size_t headEnd = body.find("\r\n\r\n", pos);
    const size_t next = body.find("\r\n" + delimiter, pos);
    if (headEnd == std::string::npos || next == std::string::npos) break;
    const std::string head = body.substr(pos, headEnd - pos);
    const size_t nameAt = head.find("name=\"");
    const size_t nameEnd = head.find('"', nameAt + 6);
    fields.emplace_back(head.substr(nameAt + 6, nameEnd - nameAt - 6), body.substr(headEnd + 4, next - headEnd - 4));
    pos = next + 2;
  }
  return fields;
}

std::string HeaderValue(const std::string& headers, const std::string& name) {
  std::string lower = headers;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const size_t at = lower.find("\r\n" + name + ":");
  if (at == std::string::npos) return {};
  size_t begin = at + 3 + name.size();
  while (begin < headers.size() && headers[begin] == ' ') ++begin;
  return headers.substr(begin, headers.find("\r\n", begin) - begin);
}

// A tiny HTTP/1.1 server on 127.0.0.1 for the configuration service: answers
// each request with the scripted body, or not at all when silent. Everything
// it does is bounded in time; it stops with the test.
class TinyHttpServer {
 public:
  explicit TinyHttpServer(std::string answer, bool silent = false) : m_answer(std::move(answer)), m_silent(silent) {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_listen, 4) != 0 ||
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      return;
    }
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~TinyHttpServer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_listen >= 0) close(m_listen);
  }
  int Port() const { return m_port; }
  std::vector<SeenRequest> Requests() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
  }

 private:
  void Serve() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_stop && std::chrono::steady_clock::now() < deadline) {
      pollfd p{m_listen, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int client = accept(m_listen, nullptr, nullptr);
      if (client < 0) continue;
      HandleClient(client, deadline);
      close(client);
    }
  }

  // Reads until `done` says the text is complete; false on end or time-out.
  bool ReadUntil(int client, std::string& in, const std::function<bool()>& done,
                 std::chrono::steady_clock::time_point deadline) {
    char buffer[4096];
    while (!done()) {
      if (m_stop || std::chrono::steady_clock::now() >= deadline) return false;
      pollfd p{client, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      in.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  void HandleClient(int client, std::chrono::steady_clock::time_point deadline) {
    std::string in;
    if (!ReadUntil(
            client, in, [&] { return in.find("\r\n\r\n") != std::string::npos; }, deadline))
      return;
    const size_t headEnd = in.find("\r\n\r\n") + 4;
    SeenRequest seen;
    seen.headers = in.substr(0, headEnd);
    const size_t pathAt = seen.headers.find(' ') + 1;
    seen.path = seen.headers.substr(pathAt, seen.headers.find(' ', pathAt) - pathAt);
    if (HeaderValue(seen.headers, "expect") == "100-continue") {
      const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
      send(client, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
    }
    const size_t bodyLen = std::stoul("0" + HeaderValue(seen.headers, "content-length"));
    if (!ReadUntil(
            client, in, [&] { return in.size() >= headEnd + bodyLen; }, deadline))
      return;
    const std::string type = HeaderValue(seen.headers, "content-type");
    const size_t b = type.find("boundary=");
    if (b != std::string::npos) seen.fields = ParseMultipart(in.substr(headEnd, bodyLen), type.substr(b + 9));
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_requests.push_back(seen);
    }
    if (m_silent) {
      // Holds the connection open past the client's time-out.
      ReadUntil(
          client, in, [] { return false; },
          std::min(deadline, std::chrono::steady_clock::now() + std::chrono::seconds(5)));
      return;
    }
    const std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(m_answer.size()) +
        "\r\nConnection: close\r\n\r\n" + m_answer;
    size_t sent = 0;
    while (sent < reply.size() && std::chrono::steady_clock::now() < deadline) {
      const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  }

  std::string m_answer;
  bool m_silent;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::mutex m_lock;
  std::vector<SeenRequest> m_requests;
};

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

TEST_F(UserConfig, SlowServiceTimesOutAfterThreeSeconds) {
  TinyHttpServer server("", /*silent=*/true);
  UseServer(server);
  const auto start = std::chrono::steady_clock::now();
  Mgr().LoadUserConfig();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(Mgr().IsLoaded());
  EXPECT_LT(took, std::chrono::milliseconds(4500));
  EXPECT_GE(took, std::chrono::milliseconds(2500));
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
