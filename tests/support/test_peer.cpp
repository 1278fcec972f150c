#include "support/test_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "net/packet_length_table.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

TestPeer::TestPeer(TestPeerOptions options) : m_options(options) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (m_options.receiveBuffer > 0)
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &m_options.receiveBuffer, sizeof m_options.receiveBuffer);
  sockaddr_in sin{};
  sin.sin_family = AF_INET;
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sin.sin_port = 0;
  socklen_t len = sizeof sin;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof sin) != 0 || ::listen(fd, 4) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&sin), &len) != 0) {
    ::close(fd);
    return;
  }
  SetNonBlocking(fd);
  m_listen = fd;
  m_port = ntohs(sin.sin_port);
}

TestPeer::~TestPeer() {
  CloseClient();
  if (m_listen >= 0) ::close(m_listen);
}

ServerAddress TestPeer::Address() const {
  ServerAddress addr{};
  std::strcpy(addr.ip, "127.0.0.1");
  addr.port = m_port;
  return addr;
}

bool TestPeer::Accept(int timeoutMs) {
  CloseClient();
  if (m_listen < 0) return false;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (int round = 0; round < 1000; ++round) {
    int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) {
      int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      m_client = fd;
      m_clientClosed = false;
      m_streamBroken = false;
      m_in.clear();
      m_out.clear();
      m_outPos = 0;
      m_haveId = false;
      ZeroKeyStream();
      return true;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    int left = MsLeft(deadline);
    if (left == 0) return false;
    pollfd p{m_listen, POLLIN, 0};
    ::poll(&p, 1, left < 50 ? left : 50);
  }
  return false;
}

void TestPeer::StartKeyStream(const PacketIdKeyStart& start) {
  m_keyState = start.state;
  m_keyMultiplier = start.multiplier;
  m_keyIncrement = start.increment;
}

void TestPeer::ZeroKeyStream() { m_keyState = m_keyMultiplier = m_keyIncrement = 0; }

uint16_t TestPeer::NextKey() {
  m_keyState = m_keyState * m_keyMultiplier + m_keyIncrement;
  return static_cast<uint16_t>((m_keyState >> 16) & 0x7FFFu);
}

void TestPeer::SendRaw(const void* data, size_t len) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  m_out.insert(m_out.end(), bytes, bytes + len);
}

void TestPeer::SendFixed(uint16_t id, const std::vector<uint8_t>& body) {
  plat::ByteWriter packet;
  packet.U16(id);
  packet.Bytes(body);
  SendRaw(packet.Data());
}

void TestPeer::SendVariable(uint16_t id, const std::vector<uint8_t>& body) {
  plat::ByteWriter packet;
  packet.U16(id);
  packet.U16(static_cast<uint16_t>(body.size() + 4));
  packet.Bytes(body);
  SendRaw(packet.Data());
}

void TestPeer::WriteAvailable() {
  while (m_client >= 0 && m_outPos < m_out.size()) {
    ssize_t n = ::send(m_client, m_out.data() + m_outPos, m_out.size() - m_outPos, MSG_NOSIGNAL);
    if (n > 0) {
      m_outPos += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    m_clientClosed = true;
    break;
  }
  if (m_outPos == m_out.size()) {
    m_out.clear();
    m_outPos = 0;
  }
}

void TestPeer::ReadAvailable() {
  if (m_client < 0 || !m_reading || m_clientClosed) return;
  uint8_t buffer[16384];
  for (int round = 0; round < 64; ++round) {
    ssize_t n = ::recv(m_client, buffer, sizeof buffer, 0);
    if (n > 0) {
      m_in.insert(m_in.end(), buffer, buffer + n);
      m_receivedBytes += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    m_clientClosed = true;  // end of stream or a failure
    break;
  }
}

void TestPeer::SplitPackets() {
  const CPacketLengthTable& table = CPacketLengthTable::GetInstance();
  size_t pos = 0;
  while (!m_streamBroken && m_in.size() - pos >= 2) {
    if (!m_haveId) {
      const uint16_t wire = plat::LoadLeU16(m_in.data() + pos);
      m_nextId = static_cast<uint16_t>(wire ^ NextKey());
      m_haveId = true;
    }
    size_t len;
    PacketLengthInfo info = table.Lookup(m_nextId);
    if (m_nextId == 703)
      len = 12;
    else if (m_nextId == 704)
      len = 4;
    else if (info.kind == 1)
      len = static_cast<size_t>(info.value);
    else {
      if (m_in.size() - pos < 4) break;
      len = plat::LoadLeU16(m_in.data() + pos + 2);
      if (len < 4) {
        m_streamBroken = true;
        break;
      }
    }
    if (m_in.size() - pos < len) break;
    PeerPacket packet;
    packet.id = m_nextId;
    packet.bytes.assign(m_in.begin() + static_cast<ptrdiff_t>(pos), m_in.begin() + static_cast<ptrdiff_t>(pos + len));
    plat::StoreLeU16(packet.bytes.data(), m_nextId);
    pos += len;
    m_haveId = false;
    m_received.push_back(packet);
    if (m_handler) m_handler(*this, m_received.back());
  }
  m_in.erase(m_in.begin(), m_in.begin() + static_cast<ptrdiff_t>(pos));
}

void TestPeer::Pump() {
  if (m_client < 0) return;
  WriteAvailable();
  ReadAvailable();
  SplitPackets();
  WriteAvailable();  // answers the handler queued
}

bool TestPeer::PumpUntil(const std::function<bool()>& done, const std::function<void()>& clientStep, int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (int round = 0; round < 100000; ++round) {
    Pump();
    if (clientStep) clientStep();
    if (done()) return true;
    if (MsLeft(deadline) == 0) return false;
    // Give the loopback a moment without spinning hard.
    if (round > 100) ::usleep(200);
  }
  return done();
}

bool TestPeer::Flush(int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (int round = 0; round < 100000 && m_client >= 0; ++round) {
    WriteAvailable();
    if (PendingOutput() == 0) return true;
    if (m_clientClosed) return false;
    int left = MsLeft(deadline);
    if (left == 0) return false;
    pollfd p{m_client, POLLOUT, 0};
    ::poll(&p, 1, left < 50 ? left : 50);
  }
  return PendingOutput() == 0;
}

void TestPeer::Close() {
  Flush();
  CloseClient();
}

void TestPeer::Reset() {
  if (m_client >= 0) {
    linger lin{1, 0};
    ::setsockopt(m_client, SOL_SOCKET, SO_LINGER, &lin, sizeof lin);
  }
  CloseClient();
}

void TestPeer::CloseClient() {
  if (m_client >= 0) ::close(m_client);
  m_client = -1;
  m_out.clear();
  m_outPos = 0;
}

}  // namespace testsupport
