#pragma once
// A game server stand-in for tests: one listening socket on 127.0.0.1 and at
// most one accepted client, all on the test's own thread. It frames what the
// client sends with the packet length table, unscrambling ids with a key
// stream of its own, and it can be scripted per test (a handler per packet)
// and made to misbehave on purpose: close in the middle of a packet, reset
// the connection, send any bytes at all, or stop reading.
//
// Nothing here blocks for long: every wait is bounded by a count and a time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/connection.h"
#include "net/packet_id_key_stream.h"

namespace testsupport {

struct PeerPacket {
  uint16_t id = 0;             // unscrambled
  std::vector<uint8_t> bytes;  // the whole packet, its id field unscrambled
};

struct TestPeerOptions {
  // Receive buffer of accepted sockets in bytes (0: the system's). A small one
  // makes a peer that stops reading back up the client's sends quickly.
  int receiveBuffer = 0;
};

class TestPeer {
 public:
  explicit TestPeer(TestPeerOptions options = {});
  ~TestPeer();
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  bool IsListening() const { return m_listen >= 0; }
  uint16_t Port() const { return m_port; }
  // "127.0.0.1" and the port, ready for CConnection::Connect.
  ServerAddress Address() const;

  // Waits up to timeoutMs for a client; a previous client is closed first.
  // The key stream starts zeroed and the framing state empty.
  bool Accept(int timeoutMs = 2000);
  bool IsConnected() const { return m_client >= 0; }

  // The peer's copy of the key stream: as after Next(1) with these values, or
  // zeroed (ids arrive unchanged).
  void StartKeyStream(const PacketIdKeyStart& start = CPacketIdKeyStream::GetStartValues());
  void ZeroKeyStream();

  // Queues bytes for the client; Pump writes them as the socket takes them.
  void SendRaw(const void* data, size_t len);
  void SendRaw(const std::vector<uint8_t>& bytes) { SendRaw(bytes.data(), bytes.size()); }
  // id + body.
  void SendFixed(uint16_t id, const std::vector<uint8_t>& body = {});
  // id + 16-bit total length + body.
  void SendVariable(uint16_t id, const std::vector<uint8_t>& body = {});
  size_t PendingOutput() const { return m_out.size() - m_outPos; }

  // One step: write what is queued, read what arrived (unless reading is
  // off), cut whole packets and hand each to the handler. Never waits.
  void Pump();
  // Pumps, runs clientStep, and repeats until done() holds; false when it does
  // not hold within timeoutMs (and at most 100000 rounds).
  bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& clientStep = {}, int timeoutMs = 2000);
  // Writes everything queued, waiting at most timeoutMs.
  bool Flush(int timeoutMs = 2000);

  // Script: called for every whole packet the client sends, in order.
  using Handler = std::function<void(TestPeer& peer, const PeerPacket& packet)>;
  void OnPacket(Handler handler) { m_handler = std::move(handler); }
  const std::vector<PeerPacket>& Received() const { return m_received; }
  size_t ReceivedByteCount() const { return m_receivedBytes; }
  // The client closed its side (end of stream) or the connection failed.
  bool ClientClosed() const { return m_clientClosed; }
  // The client sent a length field below 4: framing stopped.
  bool StreamBroken() const { return m_streamBroken; }

  // Misbehaviour.
  void Close();  // orderly close, after writing what is queued
  void Reset();  // abortive close (RST); queued bytes are dropped
  void SetReading(bool on) { m_reading = on; }

 private:
  void CloseClient();
  void ReadAvailable();
  void SplitPackets();
  void WriteAvailable();
  uint16_t NextKey();

  TestPeerOptions m_options;
  int m_listen = -1;
  int m_client = -1;
  uint16_t m_port = 0;
  std::vector<uint8_t> m_out;
  size_t m_outPos = 0;
  std::vector<uint8_t> m_in;
  std::vector<PeerPacket> m_received;
  size_t m_receivedBytes = 0;
  Handler m_handler;
  bool m_reading = true;
  bool m_clientClosed = false;
  bool m_streamBroken = false;
  uint32_t m_keyState = 0, m_keyMultiplier = 0, m_keyIncrement = 0;
  bool m_haveId = false;  // the next packet's id is already unscrambled
  uint16_t m_nextId = 0;
};

}  // namespace testsupport
