#pragma once
// A tiny HTTP/1.1 server on the loopback for tests of the web services the
// client speaks to and of the pages its browser shows: it answers each
// request with a scripted body (or a page of a route table), or not at all
// when silent, and records what it saw. Everything it does is bounded in
// time (ten seconds unless given more); it stops with the test.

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

// A page of the server, by its path (the part of the request's target
// before any '?'): a status, a body, and for a redirect the address it
// sends the client to.
struct HttpRoute {
  std::string path;
  int status = 200;
  std::string contentType = "text/html";
  std::string body;
  std::string location;  // the Location header of a redirect (3xx)
};

class TinyHttpServer {
 public:
  // Answers every request with the body (JSON), or holds it without an
  // answer when silent; on 127.0.0.1, a free port.
  explicit TinyHttpServer(std::string answer, bool silent = false);
  // Serves the routes (404 for any other path) on host:port; port 0 takes a
  // free one. With a port given and host "127.0.0.*", the first address of
  // the loopback range whose port is free (a fixed port, as a service's
  // address names one, while other tests may hold it on another address).
  // It stops serving after the lifetime.
  TinyHttpServer(std::vector<HttpRoute> routes, std::string host, int port = 0,
                 std::chrono::seconds lifetime = std::chrono::seconds(10));
  ~TinyHttpServer();
  TinyHttpServer(const TinyHttpServer&) = delete;
  TinyHttpServer& operator=(const TinyHttpServer&) = delete;

  int Port() const { return m_port; }
  const std::string& Host() const { return m_host; }
  // "http://host:port/"; empty when the server could not listen.
  std::string BaseUrl() const;
  std::vector<SeenRequest> Requests();
  // Sends the header line with every later answer of the route's path
  // ("Content-Disposition", "attachment; ...").
  void AddHeader(const std::string& path, const std::string& name, const std::string& value);

 private:
  bool Listen(const std::string& host, int port);
  void Serve();
  // Reads until `done` says the text is complete; false on end or time-out.
  bool ReadUntil(int client, std::string& in, const std::function<bool()>& done,
                 std::chrono::steady_clock::time_point deadline);
  void HandleClient(int client, std::chrono::steady_clock::time_point deadline);
  std::string Reply(const std::string& target);

  std::string m_answer;
  bool m_silent = false;
  std::vector<HttpRoute> m_routes;
  bool m_routed = false;
  std::chrono::seconds m_lifetime{10};
  std::string m_host;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  // One thread a connection (a browser opens some before it has anything
  // to ask), joined when the server stops.
  std::vector<std::thread> m_clients;
  std::mutex m_lock;
  std::vector<SeenRequest> m_requests;
  std::vector<std::pair<std::string, std::string>> m_extraHeaders;  // path, "Name: value\r\n"
};

}  // namespace testsupport
