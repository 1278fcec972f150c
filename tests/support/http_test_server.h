#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the web services the
// client speaks to: it answers each request with a scripted body, or not at
// all when silent, and records what it saw. Everything it does is bounded in
// time (ten seconds at most); it stops with the test.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// One request as the service saw it.
struct SeenRequest {
  std::string path;
  std::string headers;
  std::vector<std::pair<std::string, std::string>> fields;  // multipart fields, in the order sent
};

// The value of a header (name in lower case) in a request's header block; ""
// when it is missing.
std::string HeaderValue(const std::string& headers, const std::string& name);

class TinyHttpServer {
 public:
  explicit TinyHttpServer(std::string answer, bool silent = false);
  ~TinyHttpServer();
  TinyHttpServer(const TinyHttpServer&) = delete;
  TinyHttpServer& operator=(const TinyHttpServer&) = delete;

  int Port() const { return m_port; }
  std::vector<SeenRequest> Requests();

 private:
  void Serve();
  // Reads until `done` says the text is complete; false on end or time-out.
  bool ReadUntil(int client, std::string& in, const std::function<bool()>& done,
                 std::chrono::steady_clock::time_point deadline);
  void HandleClient(int client, std::chrono::steady_clock::time_point deadline);

  std::string m_answer;
  bool m_silent;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::mutex m_lock;
  std::vector<SeenRequest> m_requests;
};

}  // namespace testsupport
