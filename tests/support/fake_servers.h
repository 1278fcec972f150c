#pragma once
// Scripted stand-ins for the game's servers (account, character, map) on
// 127.0.0.1 with ephemeral ports, pumped by the test thread between client
// frames. Each plays a table of expectations: when the client's next packet
// has the expected id, the replies of that expectation are written, one
// piece per pump, so a reply cut into pieces reaches the client across
// several writes. The map server unscrambles the client's ids with its own
// copy of the key stream, restarted from the start values at every accept.
// What they share with the client: the packet writer, the length table and
// the key-stream start values.
//
//   ScriptedServer account(ServerKind::Account);
//   account.Expect(0x0825).Reply(AcceptPacket(...));
//   map.Expect(0x0888).Reply(Pkt(0x0073).U32(tick).Bytes(pos).Zeros(2).Finish());
//
// Nothing blocks: Pump never waits, and every wait of the helpers is bounded.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "net/packet_writer.h"
#include "support/test_peer.h"

namespace testsupport {

using Bytes = std::vector<uint8_t>;

// A fixed-length packet builder: Pkt(0x0066).U8(slot).Finish().
inline PacketWriter Pkt(uint16_t id) { return PacketWriter(id); }
// A variable-length packet builder; Finish fills in the total length.
inline PacketWriter VarPkt(uint16_t id) { return PacketWriter::Variable(id); }
// Pieces of bytes cut at the given offsets (ascending, inside the bytes).
std::vector<Bytes> CutAt(const Bytes& bytes, const std::vector<size_t>& offsets);
// Concatenation, for replies that carry several packets in one write.
Bytes Join(const std::vector<Bytes>& parts);
// The map server's look of a player character (0x0a89): the id, the job, the
// cell (30, 31), a head, a weapon and two palettes, and the name.
Bytes PlayerLookPacket(int32_t id, uint32_t job, const char* name);

enum class ServerKind { Account, Character, Map };

class ScriptedServer {
 public:
  explicit ScriptedServer(ServerKind kind, TestPeerOptions options = {});

  ServerKind Kind() const { return m_kind; }
  uint16_t Port() const { return m_peer.Port(); }
  ServerAddress Address() const { return m_peer.Address(); }

  // --- The script, in order ---
  // Raw bytes written as soon as a client is accepted (the character
  // server's four bytes before any packet).
  ScriptedServer& OnAccept(Bytes raw);
  // The client's next packet (ignored ids aside) must have this id.
  ScriptedServer& Expect(uint16_t id);
  // Written when the last expectation is met (in one piece).
  ScriptedServer& Reply(Bytes bytes);
  // Written when the last expectation is met, one piece per pump.
  ScriptedServer& ReplyPieces(std::vector<Bytes> pieces);
  // The connection is closed once the last expectation's replies are out.
  ScriptedServer& ThenClose();
  // Packets of this id are taken without an expectation (keep-alives).
  ScriptedServer& Ignore(uint16_t id);
  // Bytes written at the next pump, outside the script (tests of notices).
  void Push(Bytes bytes);

  // One step: accept a waiting client, write at most one piece, read and
  // match what arrived, close when the script says so. Never waits.
  void Pump();
  // Every expectation met and every reply written out.
  bool Done() const;
  size_t PendingExpectations() const { return m_expectations.size(); }

  const std::vector<PeerPacket>& Received() const { return m_peer.Received(); }
  // The packets of one id, in order.
  std::vector<PeerPacket> ReceivedOf(uint16_t id) const;
  // The ids received, in order.
  std::vector<uint16_t> ReceivedIds() const;
  // Packets that matched no expectation ("0x0065 where 0x0825 was expected").
  const std::vector<std::string>& Errors() const { return m_errors; }
  int AcceptCount() const { return m_accepts; }
  bool IsConnected() const { return m_peer.IsConnected() && !m_peer.ClientClosed(); }
  TestPeer& Peer() { return m_peer; }

 private:
  struct Expectation {
    uint16_t id = 0;
    std::vector<Bytes> pieces;
    bool closeAfter = false;
  };
  void OnPacket(const PeerPacket& packet);

  ServerKind m_kind;
  TestPeer m_peer;
  Bytes m_greeting;
  std::deque<Expectation> m_expectations;
  std::deque<Bytes> m_pieces;  // queued for writing, one per pump
  std::set<uint16_t> m_ignored;
  std::vector<std::string> m_errors;
  bool m_closeWhenWritten = false;
  int m_accepts = 0;
};

// The three servers of the login road, pumped together.
struct FakeServers {
  ScriptedServer account{ServerKind::Account};
  ScriptedServer character{ServerKind::Character};
  ScriptedServer map{ServerKind::Map};
  void Pump() {
    account.Pump();
    character.Pump();
    map.Pump();
  }
};

}  // namespace testsupport
