#include "support/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace testsupport {

namespace {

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

}  // namespace

std::string HeaderValue(const std::string& headers, const std::string& name) {
  std::string lower = headers;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const size_t at = lower.find("\r\n" + name + ":");
  if (at == std::string::npos) return {};
  size_t begin = at + 3 + name.size();
  while (begin < headers.size() && headers[begin] == ' ') ++begin;
  return headers.substr(begin, headers.find("\r\n", begin) - begin);
}

TinyHttpServer::TinyHttpServer(std::string answer, bool silent) : m_answer(std::move(answer)), m_silent(silent) {
  if (Listen("127.0.0.1", 0)) m_thread = std::thread([this] { Serve(); });
}

TinyHttpServer::TinyHttpServer(std::vector<HttpRoute> routes, std::string host, int port, std::chrono::seconds lifetime)
    : m_routes(std::move(routes)), m_routed(true), m_lifetime(lifetime) {
  bool listening = false;
  if (port != 0 && host == "127.0.0.*") {
    // A start that differs between processes, so tests running at once
    // rarely try the same addresses.
    const unsigned first = static_cast<unsigned>(getpid());
    for (unsigned i = 0; i < 200 && !listening; ++i)
      listening = Listen("127.0.0." + std::to_string(2 + (first + i) % 250), port);
  } else {
    listening = Listen(host, port);
  }
  if (listening) m_thread = std::thread([this] { Serve(); });
}

bool TinyHttpServer::Listen(const std::string& host, int port) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t len = sizeof addr;
  if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1 ||
      bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener, 16) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(listener);
    return false;
  }
  m_listen = listener;
  m_host = host;
  m_port = ntohs(addr.sin_port);
  return true;
}

TinyHttpServer::~TinyHttpServer() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  for (std::thread& client : m_clients) client.join();
  if (m_listen >= 0) close(m_listen);
}

std::string TinyHttpServer::BaseUrl() const {
  return m_port ? "http://" + m_host + ":" + std::to_string(m_port) + "/" : std::string();
}

std::vector<SeenRequest> TinyHttpServer::Requests() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_requests;
}

void TinyHttpServer::Serve() {
  constexpr size_t kMaxConnections = 64;
  const auto deadline = std::chrono::steady_clock::now() + m_lifetime;
  while (!m_stop && std::chrono::steady_clock::now() < deadline) {
    pollfd p{m_listen, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const int client = accept(m_listen, nullptr, nullptr);
    if (client < 0) continue;
    if (!m_routed || m_clients.size() >= kMaxConnections) {
      HandleClient(client, deadline);
      close(client);
      continue;
    }
    m_clients.emplace_back([this, client, deadline] {
      HandleClient(client, deadline);
      close(client);
    });
  }
}

void TinyHttpServer::AddHeader(const std::string& path, const std::string& name, const std::string& value) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_extraHeaders.emplace_back(path, name + ": " + value + "\r\n");
}

std::string TinyHttpServer::Reply(const std::string& target) {
  if (!m_routed) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(m_answer.size()) +
           "\r\nConnection: close\r\n\r\n" + m_answer;
  }
  const std::string path = target.substr(0, target.find('?'));
  HttpRoute missing{path, 404, "text/plain", "not found", ""};
  const HttpRoute* route = &missing;
  for (const HttpRoute& r : m_routes)
    if (r.path == path) route = &r;
  std::string head = "HTTP/1.1 " + std::to_string(route->status) + (route->status < 300 ? " OK" : " Other") +
                     "\r\nContent-Type: " + route->contentType +
                     "\r\nContent-Length: " + std::to_string(route->body.size()) + "\r\n";
  if (!route->location.empty()) head += "Location: " + route->location + "\r\n";
  {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& [routePath, line] : m_extraHeaders)
      if (routePath == path) head += line;
  }
  return head + "Cache-Control: no-store\r\nConnection: close\r\n\r\n" + route->body;
}

bool TinyHttpServer::ReadUntil(int client, std::string& in, const std::function<bool()>& done,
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

void TinyHttpServer::HandleClient(int client, std::chrono::steady_clock::time_point deadline) {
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
    // Holds the connection open past the client's time-out, however long a
    // loaded machine keeps the client from noticing it: until the server
    // stops.
    ReadUntil(
        client, in, [] { return false; }, deadline);
    return;
  }
  const std::string reply = Reply(seen.path);
  size_t sent = 0;
  while (sent < reply.size() && std::chrono::steady_clock::now() < deadline) {
    const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace testsupport
