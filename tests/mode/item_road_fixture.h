#pragma once
// The item roads' shared half: the item windows over a real connection to
// the scripted map server. SetUp connects as at every map-server connect;
// PumpUntil runs the server and the connection and hands every whole packet
// that arrives to the road's packet families (Route), as the game mode's
// packet table does.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <thread>

#include "items/items_fixture.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "support/fake_servers.h"

namespace wtest {

class ItemRoadTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    if (!CReassemblyPacketMgr::GetInstance()) {
      ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
      m_ownKeys = true;
    }
    CPacketIdKeyStream::GetInstance()->Next(1);  // as at every map-server connect
    conn = CTolvConnection::GetInstance();
    const ServerAddress address = map.Address();
    ASSERT_TRUE(conn->Connect(&address));
    ASSERT_TRUE(PumpUntil([this] { return map.IsConnected(); }));
  }
  void TearDown() override {
    conn->Disconnect();
    conn->ResetQueues();
    if (CPacketIdKeyStream* keys = CPacketIdKeyStream::GetInstance()) keys->Next(2);
    if (m_ownKeys) CReassemblyPacketMgr::DestroyInstance();
    ItemWindowsTest::TearDown();
  }

  // Hands one whole packet to the road's packet families.
  virtual void Route(const uint8_t* packet, uint16_t length) = 0;

  // Bounded by five seconds.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      map.Pump();
      conn->Poll();
      uint16_t length = 0;
      while (conn->RecvPacket(m_buffer.data(), &length)) Route(m_buffer.data(), length);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return done();
  }

  // An inventory list record of the newer plain form: index, id, type,
  // amount, the rest 0.
  static testsupport::Bytes ItemRecord(int index, int id, int type, int amount) {
    testsupport::Bytes b =
        testsupport::Pkt(0).U16(index).U16(id).U8(type).U16(amount).U32(0).Zeros(8).U32(0).U8(1).Finish();
    return testsupport::Bytes(b.begin() + 2, b.end());
  }

  testsupport::ScriptedServer map{testsupport::ServerKind::Map};
  CTolvConnection* conn = nullptr;

 private:
  bool m_ownKeys = false;
  std::array<uint8_t, CConnection::kMaxPacketLength> m_buffer{};
};

}  // namespace wtest
