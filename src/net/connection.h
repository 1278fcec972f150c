#pragma once
// The one TCP connection to the account, character or map server, with its
// send, receive and hold queues. Nothing here blocks: the socket is
// non-blocking and readiness is tested with a zero timeout. Main thread only.
//
// Incoming bytes are cut into packets by the packet length table (fixed
// lengths) or by the 16-bit total length after the id (variable-length ids
// and ids the table does not know).

#include <cstdint>
#include <vector>

#include "net/byte_queue.h"
#include "platform/socket.h"

// Where Connect goes. When hostPort holds a ':', it wins: the text before the
// last ':' is a host name to look up and the text after it is the port.
struct ServerAddress {
  char ip[16];         // dotted IPv4 text, zero-terminated
  int32_t port;        // host order
  char hostPort[129];  // "host:port" or empty, zero-terminated
};

// Reports a failure the player must see (a modal "Error" box in the client).
// Set once at start-up; without one the text goes to standard error.
using NetErrorMsgFn = void (*)(const char* text);
void SetNetErrorMsg(NetErrorMsgFn fn);
NetErrorMsgFn GetNetErrorMsg();

// The sockets layer needs no start-up of its own on this platform; kept so the
// start-up and shutdown sequences read as they always have.
bool InitWinsock();
void ShutdownWinsock();

class CConnection {
 public:
  static constexpr int kQueueCapacity = 40960;
  static constexpr int kRecvChunk = 2048;  // at most this much is read per poll
  static constexpr int kMaxPacketLength = 65535;

  CConnection();
  virtual ~CConnection();
  CConnection(const CConnection&) = delete;
  CConnection& operator=(const CConnection&) = delete;

  // Opens a new non-blocking connection, closing one that is still open first.
  // True when the connection is made or being made. A port outside 1..65535 or
  // an address that is not IPv4 text is refused.
  bool Connect(const ServerAddress* addr);
  // Closes the socket if one is open. The receive queue keeps its bytes.
  void Disconnect();
  // One receive step and one flush. False when the connection broke during
  // this poll, or broke earlier inside a send, SetHold or RecvPacket and has
  // not been reported yet.
  bool Poll();
  // As Poll, keeping the outcome in the error flag; nothing without a socket
  // unless a break is still unreported.
  void PollAndKeepError();
  bool OnRecv();
  bool OnSend();

  // Takes one whole packet into dst, which must hold kMaxPacketLength bytes.
  // False while no whole packet is queued (nothing is consumed) and on a broken
  // stream (a length field below 4): the connection is then closed, every
  // received byte dropped and the next Poll reports the break.
  bool RecvPacket(void* dst, uint16_t* outLen);
  // As RecvPacket, into a fresh heap block of exactly the packet's length
  // (what *packet held before is released). The modes hand packets to their
  // handlers from these: a handler that reads past its packet's end then
  // reads outside the block, where the sanitizers see it, instead of the
  // stale bytes of an earlier packet; and a handler that runs nested frames
  // (a modal box) keeps its packet while the inner frames receive.
  bool TakePacket(std::vector<uint8_t>* packet);
  // Raw bytes without framing: exactly len or nothing (returns len or 0), or
  // with exact off as many as are queued up to len.
  int Recv(void* dst, int len, bool exact);
  // Empties all three queues; the socket and the flags stay.
  void ResetQueues();
  // On: outgoing packets wait in the hold queue. Off: they are released behind
  // whatever the send queue already holds and flushed.
  void SetHold(bool on);
  // Queues raw bytes and flushes, without id scrambling. Lengths outside
  // 1..65535 are ignored.
  void Send(int len, const void* packet);

  static int GetPacketSize(int id);
  static bool IsFixedLength(int id);
  static uint16_t GetPacketId(const void* packet);

  // No byte leaves the send queue until the timer is past this value
  // (wrap-safe). Setting it arms the wait; once passed it no longer applies.
  void SetEarliestSendTime(uint32_t tickMs);
  uint32_t GetEarliestSendTime() const { return m_dwEarliestSendTime; }
  bool IsHolding() const { return m_bHold; }
  int GetErrorFlag() const { return m_nError; }
  const CByteQueue& GetSendQueue() const { return m_sendQueue; }
  const CByteQueue& GetRecvQueue() const { return m_recvQueue; }
  const CByteQueue& GetHoldQueue() const { return m_holdQueue; }

  // Open socket, or plat::kInvalidSocket; the login mode picks its state by it.
  plat::SocketHandle m_socket = plat::kInvalidSocket;

 protected:
  // Appends to the send queue and flushes (the tail of every send road).
  void QueueAndFlush(int len, const void* bytes);
  // The close step on a broken connection: closes the socket, empties the send
  // and hold queues; the break stays to be reported by the next Poll.
  void CloseBroken();

  struct PeerAddress {
    uint16_t family = 0;
    uint16_t portNet = 0;     // network byte order
    uint32_t addressNet = 0;  // network byte order
  };

  PeerAddress m_peer;
  bool m_bHold = false;
  uint32_t m_dwEarliestSendTime = 0;
  bool m_bSendTimeArmed = false;
  int m_nError = 0;
  bool m_bBreakUnreported = false;  // closed outside Poll, not yet reported
  CByteQueue m_sendQueue;
  CByteQueue m_recvQueue;
  CByteQueue m_holdQueue;

 private:
  void CloseSocket();
  // The length of the whole packet at the head of the receive queue, 0 while
  // it is not all there. A length field too small to frame anything drops the
  // stream and closes the connection (then 0 too).
  int QueuedPacketLength();
};
