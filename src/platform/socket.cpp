#include "platform/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/outbound.h"

namespace plat {
namespace {

SocketStatus StatusOfErrno(int error) {
  switch (error) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
      return SocketStatus::WouldBlock;
    case ENOTCONN:
      return SocketStatus::NotConnected;
    case EINTR:
      return SocketStatus::Interrupted;
    case EINPROGRESS:
      return SocketStatus::InProgress;
    default:
      return SocketStatus::Failed;
  }
}

Readiness Wait(SocketHandle socket, short events, int timeoutMs) {
  if (socket < 0) return Readiness::Failed;
  pollfd fd{};
  fd.fd = socket;
  fd.events = events;
  int n = ::poll(&fd, 1, timeoutMs < 0 ? 0 : timeoutMs);
  if (n < 0) return errno == EINTR ? Readiness::Interrupted : Readiness::Failed;
  if (n == 0) return Readiness::NotReady;
  // POLLNVAL is a handle that is not open: a fault of ours, not of the peer.
  if (fd.revents & POLLNVAL) return Readiness::Failed;
  // Hang-up and error count as ready: the following send or recv reports them.
  if (fd.revents & (events | POLLERR | POLLHUP)) return Readiness::Ready;
  return Readiness::NotReady;
}

}  // namespace

SocketHandle CreateTcpSocket() {
  int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  return s < 0 ? kInvalidSocket : s;
}

bool SetSocketNonBlocking(SocketHandle socket) {
  int flags = ::fcntl(socket, F_GETFL, 0);
  if (flags < 0) return false;
  return ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

void CloseSocket(SocketHandle socket) {
  if (socket >= 0) ::close(socket);
}

bool ParseIPv4(const char* text, uint32_t* addressNet) {
  if (!text || !addressNet) return false;
  in_addr addr{};
  if (::inet_aton(text, &addr) == 0) return false;
  *addressNet = addr.s_addr;
  return true;
}

bool LookupHostIPv4(const char* name, std::string* dotted) {
  if (!name || !*name || !dotted) return false;
  if (RefuseOutbound("name lookup")) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  if (::getaddrinfo(name, nullptr, &hints, &result) != 0 || !result) return false;
  bool ok = false;
  for (addrinfo* ai = result; ai; ai = ai->ai_next) {
    if (ai->ai_family != AF_INET || ai->ai_addrlen < sizeof(sockaddr_in)) continue;
    const auto* sin = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
    char text[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text)) {
      *dotted = text;
      ok = true;
    }
    break;
  }
  ::freeaddrinfo(result);
  return ok;
}

SocketStatus ConnectIPv4(SocketHandle socket, uint32_t addressNet, uint16_t portNet) {
  if (RefuseOutbound("connect")) return SocketStatus::Failed;
  sockaddr_in sin{};
  sin.sin_family = AF_INET;
  sin.sin_port = portNet;
  sin.sin_addr.s_addr = addressNet;
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&sin), sizeof sin) == 0) return SocketStatus::Ok;
  SocketStatus status = StatusOfErrno(errno);
  // A connect interrupted by a signal goes on in the background.
  if (status == SocketStatus::InProgress || status == SocketStatus::Interrupted) return SocketStatus::InProgress;
  return SocketStatus::Failed;
}

SocketStatus SendBytes(SocketHandle socket, const void* data, size_t len, size_t* sent) {
  *sent = 0;
  ssize_t n = ::send(socket, data, len, MSG_NOSIGNAL);
  if (n < 0) return StatusOfErrno(errno);
  *sent = static_cast<size_t>(n);
  return SocketStatus::Ok;
}

SocketStatus ReceiveBytes(SocketHandle socket, void* data, size_t len, size_t* received) {
  *received = 0;
  ssize_t n = ::recv(socket, data, len, 0);
  if (n < 0) return StatusOfErrno(errno);
  if (n == 0) return len == 0 ? SocketStatus::Ok : SocketStatus::Closed;
  *received = static_cast<size_t>(n);
  return SocketStatus::Ok;
}

Readiness WaitReadable(SocketHandle socket, int timeoutMs) { return Wait(socket, POLLIN, timeoutMs); }
Readiness WaitWritable(SocketHandle socket, int timeoutMs) { return Wait(socket, POLLOUT, timeoutMs); }

}  // namespace plat
