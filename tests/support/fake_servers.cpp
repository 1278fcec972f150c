#include "support/fake_servers.h"

#include <cstdio>

namespace testsupport {

std::vector<Bytes> CutAt(const Bytes& bytes, const std::vector<size_t>& offsets) {
  std::vector<Bytes> pieces;
  size_t from = 0;
  for (size_t at : offsets) {
    if (at <= from || at >= bytes.size()) continue;
    pieces.emplace_back(bytes.begin() + static_cast<ptrdiff_t>(from), bytes.begin() + static_cast<ptrdiff_t>(at));
    from = at;
  }
  pieces.emplace_back(bytes.begin() + static_cast<ptrdiff_t>(from), bytes.end());
  return pieces;
}

Bytes Join(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes PlayerLookPacket(int32_t id, uint32_t job, const char* name) {
  return Pkt(0x0a89)
      .I32(id)
      .U32(job)
      .U16(30)
      .U16(31)
      .U8(0)
      .U16(5)
      .U32(1201)
      .U16(0)
      .U16(0)
      .U16(0)
      .U16(1)
      .U16(2)
      .U16(0)
      .Fixed(name, 24)
      .Finish();
}

ScriptedServer::ScriptedServer(ServerKind kind, TestPeerOptions options) : m_kind(kind), m_peer(options) {
  m_peer.OnPacket([this](TestPeer&, const PeerPacket& packet) { OnPacket(packet); });
}

ScriptedServer& ScriptedServer::OnAccept(Bytes raw) {
  m_greeting = std::move(raw);
  return *this;
}

ScriptedServer& ScriptedServer::Expect(uint16_t id) {
  m_expectations.push_back(Expectation{id, {}, false});
  return *this;
}

ScriptedServer& ScriptedServer::Reply(Bytes bytes) { return ReplyPieces({std::move(bytes)}); }

ScriptedServer& ScriptedServer::ReplyPieces(std::vector<Bytes> pieces) {
  if (m_expectations.empty()) {
    for (Bytes& piece : pieces) m_pieces.push_back(std::move(piece));
  } else {
    for (Bytes& piece : pieces) m_expectations.back().pieces.push_back(std::move(piece));
  }
  return *this;
}

ScriptedServer& ScriptedServer::ThenClose() {
  if (m_expectations.empty()) {
    m_closeWhenWritten = true;
  } else {
    m_expectations.back().closeAfter = true;
  }
  return *this;
}

ScriptedServer& ScriptedServer::Ignore(uint16_t id) {
  m_ignored.insert(id);
  return *this;
}

void ScriptedServer::Push(Bytes bytes) { m_pieces.push_back(std::move(bytes)); }

void ScriptedServer::OnPacket(const PeerPacket& packet) {
  if (m_ignored.count(packet.id)) return;
  if (m_expectations.empty() || m_expectations.front().id != packet.id) {
    char text[96];
    if (m_expectations.empty()) {
      std::snprintf(text, sizeof text, "0x%04X where nothing was expected", packet.id);
    } else {
      std::snprintf(text, sizeof text, "0x%04X where 0x%04X was expected", packet.id, m_expectations.front().id);
    }
    m_errors.push_back(text);
    return;
  }
  Expectation met = std::move(m_expectations.front());
  m_expectations.pop_front();
  for (Bytes& piece : met.pieces) m_pieces.push_back(std::move(piece));
  if (met.closeAfter) m_closeWhenWritten = true;
}

void ScriptedServer::Pump() {
  if (!m_peer.IsConnected() || m_peer.ClientClosed()) {
    if (m_peer.Accept(0)) {
      ++m_accepts;
      if (m_kind == ServerKind::Map) m_peer.StartKeyStream();
      if (!m_greeting.empty()) m_peer.SendRaw(m_greeting);
    }
  }
  if (!m_peer.IsConnected()) return;
  if (!m_pieces.empty() && m_peer.PendingOutput() == 0) {
    m_peer.SendRaw(m_pieces.front());
    m_pieces.pop_front();
  }
  m_peer.Pump();
  if (m_closeWhenWritten && m_pieces.empty() && m_peer.PendingOutput() == 0) {
    m_closeWhenWritten = false;
    m_peer.Close();
  }
}

bool ScriptedServer::Done() const { return m_expectations.empty() && m_pieces.empty() && m_peer.PendingOutput() == 0; }

std::vector<PeerPacket> ScriptedServer::ReceivedOf(uint16_t id) const {
  std::vector<PeerPacket> out;
  for (const PeerPacket& packet : m_peer.Received())
    if (packet.id == id) out.push_back(packet);
  return out;
}

std::vector<uint16_t> ScriptedServer::ReceivedIds() const {
  std::vector<uint16_t> out;
  for (const PeerPacket& packet : m_peer.Received()) out.push_back(packet.id);
  return out;
}

}  // namespace testsupport
