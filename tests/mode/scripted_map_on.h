#pragma once
// The game mode's map with the scripted map server on the game connection:
// the server's packets arrive whole in the client's receive queue and the
// next frame of the game mode dispatches them. ScriptedMapOn<GameModeBase>
// is the same without the recording effect router.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "game_mode_base.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "support/fake_servers.h"

template <class Base>
class ScriptedMapOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    this->WriteMap();
    CTolvConnection* conn = CTolvConnection::GetInstance();
    const ServerAddress address = m_map.Address();
    ASSERT_TRUE(conn->Connect(&address));
    CPacketIdKeyStream::GetInstance()->Next(1);
    ASSERT_TRUE(Until([this] { return m_map.AcceptCount() == 1; }));
  }

  // Pumps the server and the connection until done holds (bounded; slept
  // with the real clock so that the manual one stays put).
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
      m_map.Pump();
      CTolvConnection::GetInstance()->Poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The server sends the packet and the client's queue holds it whole; the
  // next frame dispatches it.
  void Send(const testsupport::Bytes& packet) {
    const CByteQueue& queue = CTolvConnection::GetInstance()->GetRecvQueue();
    const int want = queue.GetSize() + static_cast<int>(packet.size());
    m_map.Push(packet);
    ASSERT_TRUE(Until([&] { return queue.GetSize() >= want; }));
  }

  testsupport::ScriptedServer m_map{testsupport::ServerKind::Map};
};
