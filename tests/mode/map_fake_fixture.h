#pragma once
// The scripted map server on the game connection, for the tests of one
// family of packets or requests without a running map: the server pushes a
// packet and the client receives it whole; what the client sends reaches the
// server's received list. The world with a test actor as its player is in
// lent_player_world.h.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "net/connection.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "support/fake_servers.h"
#include "world/world_fixture.h"

class MapFakeTest : public ::testing::Test {
 protected:
  // After the test's own managers: connects the game connection to the map
  // server as after every map-server connect.
  void ConnectMap() {
    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    const ServerAddress address = m_map.Address();
    ASSERT_TRUE(Conn().Connect(&address));
    CPacketIdKeyStream::GetInstance()->Next(1);
    ASSERT_TRUE(Until([this] { return m_map.AcceptCount() == 1; }));
  }
  void DisconnectMap() {
    Conn().Disconnect();
    CReassemblyPacketMgr::DestroyInstance();
  }
  static CTolvConnection& Conn() { return *CTolvConnection::GetInstance(); }

  // Pumps the server and the connection until done holds (bounded in steps,
  // slept with the real clock so that a manual one stays put).
  bool Until(const std::function<bool()>& done, int steps = 3000) {
    for (int i = 0; i < steps; ++i) {
      m_map.Pump();
      Conn().Poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The server sends the packet; the client's copy of it, received whole.
  std::vector<uint8_t> Receive(const testsupport::Bytes& packet) {
    m_map.Push(packet);
    std::vector<uint8_t> buffer(CConnection::kMaxPacketLength);
    uint16_t length = 0;
    EXPECT_TRUE(Until([&] { return Conn().RecvPacket(buffer.data(), &length); }));
    buffer.resize(length);
    EXPECT_EQ(buffer.size(), packet.size());
    return buffer;
  }
  // Every packet the server received so far, once the client's queue is out.
  std::vector<testsupport::Bytes> Received() {
    Until([] { return false; }, 40);
    std::vector<testsupport::Bytes> out;
    for (const auto& p : m_map.Received()) out.push_back(p.bytes);
    return out;
  }

  testsupport::ScriptedServer m_map{testsupport::ServerKind::Map};
};
