#include "net/connection.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "net/packet_length_table.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace {

// Per process, set at start-up.
NetErrorMsgFn g_netErrorMsg = nullptr;

constexpr int kSendLength703 = 12;
constexpr int kSendLength704 = 4;
// A flush repeats while the socket takes bytes; interrupted calls are retried,
// but never without end.
constexpr int kMaxFlushRounds = 64;

void ReportError(const char* text) {
  if (g_netErrorMsg)
    g_netErrorMsg(text);
  else
    TOLV_LOG(kError, "net", "%s", text);
}

std::string FixedText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Port after the last ':' of "host:port": its leading digits, 0 when none or
// when they do not fit a port.
int32_t ParsePortText(const std::string& text) {
  int64_t port = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    port = port * 10 + (text[i] - '0');
    if (port > 65535) return 0;
  }
  return static_cast<int32_t>(port);
}

}  // namespace

void SetNetErrorMsg(NetErrorMsgFn fn) { g_netErrorMsg = fn; }
NetErrorMsgFn GetNetErrorMsg() { return g_netErrorMsg; }

bool InitWinsock() { return true; }
void ShutdownWinsock() {}

CConnection::CConnection() : m_sendQueue(kQueueCapacity), m_recvQueue(kQueueCapacity), m_holdQueue(kQueueCapacity) {}

// Shutdown calls Disconnect first; closing here too keeps a forgotten socket
// from outliving its owner.
CConnection::~CConnection() { plat::CloseSocket(m_socket); }

bool CConnection::Connect(const ServerAddress* addr) {
  // A socket still open would otherwise be lost (and its held packets would
  // go to the old server).
  if (m_socket != plat::kInvalidSocket) Disconnect();
  SetHold(false);
  m_sendQueue.Reset(kQueueCapacity);
  m_recvQueue.Reset(kQueueCapacity);
  m_holdQueue.Reset(kQueueCapacity);
  m_bBreakUnreported = false;
  if (!addr) return false;

  std::string ip = FixedText(addr->ip, sizeof addr->ip);
  std::string hostPort = FixedText(addr->hostPort, sizeof addr->hostPort);
  int32_t port = addr->port;
  size_t colon = hostPort.rfind(':');
  if (!hostPort.empty() && colon != std::string::npos) {
    std::string resolved;
    if (plat::LookupHostIPv4(hostPort.substr(0, colon).c_str(), &resolved)) ip = resolved;
    port = ParsePortText(hostPort.substr(colon + 1));
  }
  uint32_t addressNet = 0;
  if (port < 1 || port > 65535 || !plat::ParseIPv4(ip.c_str(), &addressNet)) return false;

  m_socket = plat::CreateTcpSocket();
  if (m_socket == plat::kInvalidSocket) return false;
  if (!plat::SetSocketNonBlocking(m_socket)) {
    ReportError("Failed to setup select mode");
    Disconnect();
    return false;
  }

  m_peer = PeerAddress{};
  m_peer.family = 2;  // IPv4
  m_peer.portNet = static_cast<uint16_t>(((port & 0xFF) << 8) | ((port >> 8) & 0xFF));
  m_peer.addressNet = addressNet;
  plat::SocketStatus status = plat::ConnectIPv4(m_socket, m_peer.addressNet, m_peer.portNet);
  if (status == plat::SocketStatus::Ok || status == plat::SocketStatus::InProgress) {
    m_nError = 0;
    return true;
  }
  Disconnect();
  return false;
}

void CConnection::CloseSocket() {
  if (m_socket != plat::kInvalidSocket) {
    plat::CloseSocket(m_socket);
    m_socket = plat::kInvalidSocket;
    m_sendQueue.Reset(kQueueCapacity);
    m_holdQueue.Reset(kQueueCapacity);
  }
  m_nError = 0;
}

void CConnection::Disconnect() {
  CloseSocket();
  m_bBreakUnreported = false;
}

void CConnection::CloseBroken() {
  CloseSocket();
  m_bBreakUnreported = true;
}

bool CConnection::Poll() {
  if (m_bBreakUnreported) {
    m_bBreakUnreported = false;
    return false;
  }
  if (m_socket == plat::kInvalidSocket) return true;
  bool ok = OnRecv() && OnSend();
  if (!ok) m_bBreakUnreported = false;  // reported now
  return ok;
}

void CConnection::PollAndKeepError() {
  if (m_socket == plat::kInvalidSocket && !m_bBreakUnreported) return;
  bool ok = Poll();
  m_nError = ok ? 0 : 1;
}

bool CConnection::OnRecv() {
  if (m_socket == plat::kInvalidSocket) return true;
  if (plat::WaitReadable(m_socket, 0) != plat::Readiness::Ready) return true;
  uint8_t buffer[kRecvChunk];
  size_t received = 0;
  switch (plat::ReceiveBytes(m_socket, buffer, sizeof buffer, &received)) {
    case plat::SocketStatus::Ok:
      if (m_recvQueue.Append(static_cast<int>(received), buffer)) return true;
      // Bytes that cannot be kept leave a stream that can no longer be framed.
      m_recvQueue.Reset(kQueueCapacity);
      CloseBroken();
      return false;
    case plat::SocketStatus::WouldBlock:
    case plat::SocketStatus::NotConnected:
    case plat::SocketStatus::Interrupted:
      return true;
    default:
      CloseBroken();
      return false;
  }
}

void CConnection::SetEarliestSendTime(uint32_t tickMs) {
  m_dwEarliestSendTime = tickMs;
  m_bSendTimeArmed = true;
}

bool CConnection::OnSend() {
  for (int round = 0; round < kMaxFlushRounds; ++round) {
    if (m_socket == plat::kInvalidSocket) return true;
    if (m_bSendTimeArmed) {
      if (!plat::TimeAfter(plat::GetTickMs(), m_dwEarliestSendTime)) return true;
      // Once passed, an old stamp must not block sending half a timer cycle later.
      m_bSendTimeArmed = false;
    }
    if (m_sendQueue.GetSize() == 0) return true;
    plat::Readiness ready = plat::WaitWritable(m_socket, 0);
    if (ready == plat::Readiness::Interrupted) continue;
    if (ready != plat::Readiness::Ready) return true;  // not writable, or the test failed: next poll
    size_t sent = 0;
    plat::SocketStatus status =
        plat::SendBytes(m_socket, m_sendQueue.Data(), static_cast<size_t>(m_sendQueue.GetSize()), &sent);
    switch (status) {
      case plat::SocketStatus::Ok:
        m_sendQueue.Skip(static_cast<int>(sent));
        continue;
      case plat::SocketStatus::Interrupted:
        continue;
      case plat::SocketStatus::WouldBlock:
      case plat::SocketStatus::NotConnected:
        return true;
      default:
        CloseBroken();
        return false;
    }
  }
  return true;
}

void CConnection::QueueAndFlush(int len, const void* bytes) {
  if (m_socket == plat::kInvalidSocket) return;
  if (m_bHold) {
    if (!m_holdQueue.Append(len, bytes)) CloseBroken();
    return;
  }
  // A packet that cannot be queued would leave the server out of step with
  // the key stream: the connection is no longer usable.
  if (!m_sendQueue.Append(len, bytes)) {
    CloseBroken();
    return;
  }
  OnSend();
}

void CConnection::Send(int len, const void* packet) {
  if (!packet || len < 1 || len > kMaxPacketLength) return;
  QueueAndFlush(len, packet);
}

void CConnection::SetHold(bool on) {
  m_bHold = on;
  if (on || m_holdQueue.GetSize() == 0) return;
  bool queued = m_sendQueue.Append(m_holdQueue.GetSize(), m_holdQueue.Data());
  m_holdQueue.Skip(m_holdQueue.GetSize());
  if (!queued) {
    if (m_socket != plat::kInvalidSocket) CloseBroken();
    return;
  }
  OnSend();
}

void CConnection::ResetQueues() {
  m_sendQueue.Reset(kQueueCapacity);
  m_recvQueue.Reset(kQueueCapacity);
  m_holdQueue.Reset(kQueueCapacity);
}

int CConnection::QueuedPacketLength() {
  int size = m_recvQueue.GetSize();
  if (size < 2) return 0;
  const uint8_t* head = m_recvQueue.Data();
  int id = plat::LoadLeU16(head);
  PacketLengthInfo info = CPacketLengthTable::GetInstance().Lookup(id);
  int len = info.value;
  if (info.kind != 1) {
    if (size < 4) return 0;
    len = plat::LoadLeU16(head + 2);
  }
  if (len < 4 && (info.kind != 1 || len < 2)) {
    // A length that does not even cover its own header cannot be framed: the
    // same bytes would come back for ever. Drop the stream and the connection.
    bool wasOpen = m_socket != plat::kInvalidSocket;
    m_recvQueue.Reset(kQueueCapacity);
    if (wasOpen) CloseBroken();
    return 0;
  }
  return size < len ? 0 : len;
}

bool CConnection::RecvPacket(void* dst, uint16_t* outLen) {
  const int len = QueuedPacketLength();
  if (len == 0) return false;
  m_recvQueue.Read(len, dst);
  if (outLen) *outLen = static_cast<uint16_t>(len);
  return true;
}

bool CConnection::TakePacket(std::vector<uint8_t>* packet) {
  const int len = QueuedPacketLength();
  if (len == 0) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(len));
  m_recvQueue.Read(len, bytes.data());
  *packet = std::move(bytes);
  return true;
}

int CConnection::Recv(void* dst, int len, bool exact) {
  if (len <= 0 || !dst) return 0;
  if (exact) return m_recvQueue.Read(len, dst) ? len : 0;
  int n = std::min(len, m_recvQueue.GetSize());
  m_recvQueue.Read(n, dst);
  return n;
}

int CConnection::GetPacketSize(int id) {
  if (id == 703) return kSendLength703;
  if (id == 704) return kSendLength704;
  return std::max(CPacketLengthTable::GetInstance().Lookup(id).value, 2);
}

bool CConnection::IsFixedLength(int id) { return CPacketLengthTable::GetInstance().Lookup(id).kind == 1; }

uint16_t CConnection::GetPacketId(const void* packet) { return plat::LoadLeU16(static_cast<const uint8_t*>(packet)); }
