#include "net/connection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "platform/outbound.h"
#include "support/test_peer.h"

namespace {

using testsupport::PeerPacket;
using testsupport::TestPeer;

std::vector<uint8_t> Fixed(uint16_t id, int len, uint8_t fill = 0xAB) {
  std::vector<uint8_t> p(static_cast<size_t>(len), fill);
  p[0] = static_cast<uint8_t>(id);
  p[1] = static_cast<uint8_t>(id >> 8);
  return p;
}

std::vector<uint8_t> Variable(uint16_t id, int len, uint8_t fill = 0xCD) {
  std::vector<uint8_t> p = Fixed(id, len, fill);
  p[2] = static_cast<uint8_t>(len);
  p[3] = static_cast<uint8_t>(len >> 8);
  return p;
}

struct Received {
  uint16_t id;
  std::vector<uint8_t> bytes;
};

class Connection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    ASSERT_TRUE(m_peer.IsListening());
  }
  void TearDown() override {
    m_conn.Disconnect();
    CReassemblyPacketMgr::DestroyInstance();
  }

  bool ConnectToPeer() {
    ServerAddress addr = m_peer.Address();
    return m_conn.Connect(&addr) && m_peer.Accept();
  }
  CPacketIdKeyStream& Keys() { return *CPacketIdKeyStream::GetInstance(); }

  // Polls until the client holds `count` packets more, or the time is up.
  std::vector<Received> ReceivePackets(size_t count, int timeoutMs = 3000) {
    std::vector<Received> out;
    std::vector<uint8_t> buffer(65535);
    m_peer.PumpUntil([&] { return out.size() >= count; },
                     [&] {
                       m_conn.Poll();
                       uint16_t len = 0;
                       while (out.size() < count && m_conn.RecvPacket(buffer.data(), &len))
                         out.push_back({CConnection::GetPacketId(buffer.data()),
                                        std::vector<uint8_t>(buffer.begin(), buffer.begin() + len)});
                     },
                     timeoutMs);
    return out;
  }
  // Polls the client until Poll reports a break; false when it never does.
  bool PollUntilBroken(int timeoutMs = 3000) {
    bool broken = false;
    m_peer.PumpUntil([&] { return broken; }, [&] { broken = !m_conn.Poll(); }, timeoutMs);
    return broken;
  }
  // Pumps the peer (and polls the client) until it holds `count` packets.
  bool PeerReceives(size_t count, int timeoutMs = 3000) {
    return m_peer.PumpUntil([&] { return m_peer.Received().size() >= count; }, [&] { m_conn.Poll(); }, timeoutMs);
  }

  TestPeer m_peer;
  CTolvConnection m_conn;
};

TEST_F(Connection, MapServerIdsAreScrambledAndReadBackInStep) {
  ASSERT_TRUE(ConnectToPeer());
  Keys().Next(1);
  m_peer.StartKeyStream();
  const uint16_t ids[] = {0x7D, 0x89, 0x96, 0x7D, 0x2BF};
  const PacketIdKeyStart start = CPacketIdKeyStream::GetStartValues();
  uint32_t state = start.state;
  for (uint16_t id : ids) {
    std::vector<uint8_t> p =
        CConnection::IsFixedLength(id) || id == 0x2BF ? Fixed(id, CConnection::GetPacketSize(id)) : Variable(id, 40);
    m_conn.SendPacket(static_cast<int>(p.size()), p.data());
    state = state * start.multiplier + start.increment;
    uint16_t key = static_cast<uint16_t>((state >> 16) & 0x7FFF);
    EXPECT_EQ(CConnection::GetPacketId(p.data()), id ^ key) << "the caller's buffer carries the scrambled id";
  }
  ASSERT_TRUE(PeerReceives(5));
  ASSERT_EQ(m_peer.Received().size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(m_peer.Received()[i].id, ids[i]);
  EXPECT_EQ(m_peer.Received()[2].bytes.size(), 40u);
  EXPECT_EQ(m_peer.Received()[4].bytes.size(), 12u);
}

TEST_F(Connection, AccountServerIdsGoOutUnchanged) {
  ASSERT_TRUE(ConnectToPeer());
  Keys().Next(1);
  Keys().Next(2);
  auto p = Fixed(0x64, 55);
  m_conn.SendPacket(55, p.data());
  EXPECT_EQ(CConnection::GetPacketId(p.data()), 0x64);
  ASSERT_TRUE(PeerReceives(1));
  EXPECT_EQ(m_peer.Received()[0].bytes, Fixed(0x64, 55));
}

TEST_F(Connection, SendingDisabledLeavesBufferAndKeyStreamAlone) {
  ASSERT_TRUE(ConnectToPeer());
  Keys().Next(1);
  m_conn.DisableSending();
  auto p = Fixed(0x7D, 2);
  EXPECT_TRUE(m_conn.SendPacket(2, p.data()));
  EXPECT_EQ(p, Fixed(0x7D, 2));
  EXPECT_EQ(Keys().GetState(), CPacketIdKeyStream::GetStartValues().state);
  EXPECT_EQ(m_conn.GetSendQueue().GetSize(), 0);
  EXPECT_TRUE(m_conn.IsSendingDisabled());
}

TEST_F(Connection, WithoutSocketThePacketIsScrambledAndDropped) {
  Keys().Next(1);
  auto p = Fixed(0x7D, 2);
  EXPECT_TRUE(m_conn.SendPacket(2, p.data()));
  EXPECT_NE(Keys().GetState(), CPacketIdKeyStream::GetStartValues().state);
  EXPECT_NE(p, Fixed(0x7D, 2));
  EXPECT_EQ(m_conn.GetSendQueue().GetSize(), 0);
  EXPECT_EQ(m_conn.GetHoldQueue().GetSize(), 0);
  EXPECT_TRUE(m_conn.Poll());
}

TEST_F(Connection, RefusesPacketLengthsBeforeSteppingTheKeyStream) {
  ASSERT_TRUE(ConnectToPeer());
  Keys().Next(1);
  std::vector<uint8_t> big(65536, 0);
  big[0] = 0x8F;  // no row: framed by its length field
  const int lengths[] = {-1, 0, 1, 65536};
  for (int len : lengths) {
    std::vector<uint8_t> copy = big;
    EXPECT_TRUE(m_conn.SendPacket(len, copy.data()));
    EXPECT_EQ(copy, big) << len;
  }
  EXPECT_TRUE(m_conn.SendPacket(2, nullptr));
  EXPECT_EQ(Keys().GetState(), CPacketIdKeyStream::GetStartValues().state);
  EXPECT_EQ(m_conn.GetSendQueue().GetSize(), 0);
  // 65535 is the largest packet and goes out whole.
  big[2] = 0xFF;
  big[3] = 0xFF;
  m_conn.SendPacket(65535, big.data());
  m_peer.StartKeyStream();
  ASSERT_TRUE(PeerReceives(1));
  EXPECT_EQ(m_peer.Received()[0].bytes.size(), 65535u);
}

TEST_F(Connection, HeldPacketsFollowWaitingBytesInOrder) {
  plat::ScopedManualClock clock(0x7FFFFF00u);
  ASSERT_TRUE(ConnectToPeer());
  m_conn.SetEarliestSendTime(plat::GetTickMs() + 1000);
  auto a = Fixed(0x7D, 2);
  m_conn.SendPacket(2, a.data());
  m_conn.SetHold(true);
  for (uint16_t id : {0x89, 0x8C, 0x90}) {
    auto p = Fixed(id, CConnection::GetPacketSize(id), static_cast<uint8_t>(id));
    m_conn.SendPacket(static_cast<int>(p.size()), p.data());
  }
  EXPECT_EQ(m_conn.GetSendQueue().GetSize(), 2);
  EXPECT_EQ(m_conn.GetHoldQueue().GetSize(), 11 + 14 + 7);
  m_conn.SetHold(false);
  EXPECT_EQ(m_conn.GetHoldQueue().GetSize(), 0);
  EXPECT_EQ(m_conn.GetSendQueue().GetSize(), 2 + 11 + 14 + 7);
  // The whole second passes with nothing sent; the first poll after it sends all.
  clock->Advance(1000);
  EXPECT_FALSE(PeerReceives(1, 100));
  EXPECT_EQ(m_peer.ReceivedByteCount(), 0u);
  clock->Advance(1);
  ASSERT_TRUE(PeerReceives(4));
  const uint16_t expected[] = {0x7D, 0x89, 0x8C, 0x90};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(m_peer.Received()[i].id, expected[i]);
}

TEST_F(Connection, EarliestSendTimeIsWrapSafeAndNeverStale) {
  // The timer is far past 0, the unarmed starting value: sending is not held.
  plat::ScopedManualClock clock(0x80000010u);
  ASSERT_TRUE(ConnectToPeer());
  auto p = Fixed(0x7D, 2);
  m_conn.SendPacket(2, p.data());
  ASSERT_TRUE(PeerReceives(1));
  // A wait across the timer's wrap-around: the stamp is numerically below now.
  clock->Advance(0x7FFFFFE8u);  // now 0xFFFFFFF8
  m_conn.SetEarliestSendTime(plat::GetTickMs() + 1000);
  p = Fixed(0x7D, 2);
  m_conn.SendPacket(2, p.data());
  clock->Advance(1000);
  EXPECT_FALSE(PeerReceives(2, 50));
  clock->Advance(1);
  ASSERT_TRUE(PeerReceives(2));
  // Half a timer cycle later the old stamp would compare as "in the future".
  clock->Advance(0x80000000u);
  p = Fixed(0x7D, 2);
  m_conn.SendPacket(2, p.data());
  ASSERT_TRUE(PeerReceives(3));
}

TEST_F(Connection, FramesFixedVariableAndUnknownIds) {
  ASSERT_TRUE(ConnectToPeer());
  std::vector<std::vector<uint8_t>> packets = {
      Fixed(0x73, 11),      // fixed
      Variable(0x69, 47),   // variable at its minimum
      Variable(0x69, 300),  // variable, longer
      Variable(0x8F, 6),    // no row: framed by its length field
      Variable(703, 9),     // send length 12, but received by its field
      Variable(704, 4),    Fixed(0x83, 2),
  };
  for (const auto& p : packets) m_peer.SendRaw(p);
  auto got = ReceivePackets(packets.size());
  ASSERT_EQ(got.size(), packets.size());
  for (size_t i = 0; i < packets.size(); ++i) EXPECT_EQ(got[i].bytes, packets[i]) << i;
}

TEST_F(Connection, PartialPacketsStayUntilWhole) {
  ASSERT_TRUE(ConnectToPeer());
  std::vector<uint8_t> buffer(65535);
  uint16_t len = 0;
  auto pollUntilQueued = [&](int n) {
    return m_peer.PumpUntil([&] { return m_conn.GetRecvQueue().GetSize() >= n; }, [&] { m_conn.Poll(); });
  };
  auto var = Variable(0x69, 60);
  m_peer.SendRaw(var.data(), 1);
  ASSERT_TRUE(pollUntilQueued(1));
  EXPECT_FALSE(m_conn.RecvPacket(buffer.data(), &len));
  m_peer.SendRaw(var.data() + 1, 2);
  ASSERT_TRUE(pollUntilQueued(3));
  EXPECT_FALSE(m_conn.RecvPacket(buffer.data(), &len));
  m_peer.SendRaw(var.data() + 3, 50);
  ASSERT_TRUE(pollUntilQueued(53));
  EXPECT_FALSE(m_conn.RecvPacket(buffer.data(), &len));
  EXPECT_EQ(m_conn.GetRecvQueue().GetSize(), 53);
  m_peer.SendRaw(var.data() + 53, 7);
  ASSERT_TRUE(pollUntilQueued(60));
  ASSERT_TRUE(m_conn.RecvPacket(buffer.data(), nullptr));
  EXPECT_TRUE(std::equal(var.begin(), var.end(), buffer.begin()));
  EXPECT_EQ(m_conn.GetRecvQueue().GetSize(), 0);
}

TEST_F(Connection, TakenPacketsAreBlocksOfExactlyTheirLength) {
  // The modes dispatch from these blocks: one byte of spare room would hide
  // a handler's read past the packet from the sanitizer.
  ASSERT_TRUE(ConnectToPeer());
  const auto fixed = Fixed(0x73, 11);
  const auto var = Variable(0x8F, 3000, 0x5A);
  m_peer.SendRaw(fixed);
  m_peer.SendRaw(var);
  m_peer.SendRaw(var.data(), 10);
  ASSERT_TRUE(
      m_peer.PumpUntil([&] { return m_conn.GetRecvQueue().GetSize() >= 11 + 3000 + 10; }, [&] { m_conn.Poll(); }));
  std::vector<uint8_t> packet(65535);  // what it held goes
  for (const auto& want : {fixed, var}) {
    ASSERT_TRUE(m_conn.TakePacket(&packet));
    EXPECT_EQ(packet, want);
    EXPECT_EQ(packet.capacity(), want.size());
  }
  EXPECT_FALSE(m_conn.TakePacket(&packet));
  EXPECT_EQ(m_conn.GetRecvQueue().GetSize(), 10);
}

TEST_F(Connection, HugeLengthFieldArrivesWholeOverManyPolls) {
  ASSERT_TRUE(ConnectToPeer());
  auto huge = Variable(0x8F, 65535, 0x5A);
  huge[65534] = 0x77;
  m_peer.SendRaw(huge);
  m_peer.SendRaw(Fixed(0x73, 11));
  auto got = ReceivePackets(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].bytes, huge);
  EXPECT_EQ(got[1].id, 0x73);
}

TEST_F(Connection, PeerClosingMidPacketNeverYieldsThePartialPacket) {
  ASSERT_TRUE(ConnectToPeer());
  m_conn.SetHold(true);
  auto held = Fixed(0x7D, 2);
  m_conn.SendPacket(2, held.data());
  m_peer.SendRaw(Fixed(0x73, 11));
  auto partial = Variable(0x8F, 65535);
  m_peer.SendRaw(partial.data(), 30000);
  m_peer.Close();
  ASSERT_TRUE(PollUntilBroken());
  EXPECT_EQ(m_conn.m_socket, plat::kInvalidSocket);
  EXPECT_EQ(m_conn.GetHoldQueue().GetSize(), 0);
  EXPECT_EQ(m_conn.GetSendQueue().GetSize(), 0);
  // The whole packet that came before the close can still be taken out.
  std::vector<uint8_t> buffer(65535);
  uint16_t len = 0;
  ASSERT_TRUE(m_conn.RecvPacket(buffer.data(), &len));
  EXPECT_EQ(len, 11);
  EXPECT_FALSE(m_conn.RecvPacket(buffer.data(), &len));
  EXPECT_EQ(m_conn.GetRecvQueue().GetSize(), 30000);
  EXPECT_TRUE(m_conn.Poll()) << "the break is reported once";
  // The next connect starts clean.
  ASSERT_TRUE(ConnectToPeer());
  EXPECT_EQ(m_conn.GetRecvQueue().GetSize(), 0);
  EXPECT_FALSE(m_conn.IsHolding());
  m_peer.SendRaw(Fixed(0x73, 11));
  auto got = ReceivePackets(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id, 0x73);
}

TEST_F(Connection, LengthFieldBelowFourBreaksTheStream) {
  for (int bad : {0, 1, 2, 3}) {
    SCOPED_TRACE(bad);
    ASSERT_TRUE(ConnectToPeer());
    m_peer.SendRaw(Fixed(0x73, 11));
    auto broken = Variable(0x69, 47);
    broken[2] = static_cast<uint8_t>(bad);
    broken[3] = 0;
    m_peer.SendRaw(broken);
    m_peer.SendRaw(Fixed(0x73, 11));
    auto got = ReceivePackets(1);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(m_peer.PumpUntil([&] { return m_conn.GetRecvQueue().GetSize() >= 47 + 11; }, [&] { m_conn.Poll(); }));
    std::vector<uint8_t> buffer(65535);
    // Never the same packet for ever: the stream is dropped and closed.
    EXPECT_FALSE(m_conn.RecvPacket(buffer.data(), nullptr));
    EXPECT_EQ(m_conn.GetRecvQueue().GetSize(), 0);
    EXPECT_EQ(m_conn.m_socket, plat::kInvalidSocket);
    EXPECT_FALSE(m_conn.RecvPacket(buffer.data(), nullptr));
    EXPECT_FALSE(m_conn.Poll());
    EXPECT_TRUE(m_conn.Poll());
  }
}

TEST_F(Connection, SendToAClosedPeerIsAnErrorWithoutSignal) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset);
    ASSERT_TRUE(ConnectToPeer());
    if (reset)
      m_peer.Reset();
    else
      m_peer.Close();
    // The first write after an orderly close still lands in the kernel; the
    // peer answers it with a reset and the next write fails.
    for (int i = 0; i < 200 && m_conn.m_socket != plat::kInvalidSocket; ++i) {
      auto p = Fixed(0x7D, 2);
      m_conn.SendPacket(2, p.data());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(m_conn.m_socket, plat::kInvalidSocket);
    EXPECT_FALSE(m_conn.Poll()) << "the break found while sending is reported by the next poll";
    EXPECT_TRUE(m_conn.Poll());
  }
}

TEST_F(Connection, BreakDuringSetHoldIsReportedByTheNextPoll) {
  ASSERT_TRUE(ConnectToPeer());
  m_peer.Reset();
  for (int i = 0; i < 200 && m_conn.m_socket != plat::kInvalidSocket; ++i) {
    m_conn.SetHold(true);
    auto p = Fixed(0x7D, 2);
    m_conn.SendPacket(2, p.data());
    m_conn.SetHold(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(m_conn.m_socket, plat::kInvalidSocket);
  EXPECT_EQ(m_conn.GetHoldQueue().GetSize(), 0);
  m_conn.PollAndKeepError();
  EXPECT_EQ(m_conn.GetErrorFlag(), 1);
  m_conn.PollAndKeepError();  // nothing without a socket
  EXPECT_EQ(m_conn.GetErrorFlag(), 1);
}

TEST_F(Connection, PeerThatNeverReadsBacksUpTheSendQueue) {
  TestPeer peer({.receiveBuffer = 4096});
  ServerAddress addr = peer.Address();
  ASSERT_TRUE(m_conn.Connect(&addr));
  ASSERT_TRUE(peer.Accept());
  peer.SetReading(false);
  const int kPackets = 100, kLen = 40000;
  for (int i = 0; i < kPackets; ++i) {
    auto p = Variable(0x8F, kLen, static_cast<uint8_t>(i));
    m_conn.SendPacket(kLen, p.data());
    ASSERT_TRUE(m_conn.Poll());
  }
  EXPECT_GT(m_conn.GetSendQueue().GetSize(), 0);
  EXPECT_GE(m_conn.GetSendQueue().GetCapacity(), m_conn.GetSendQueue().GetSize());
  peer.SetReading(true);
  ASSERT_TRUE(peer.PumpUntil([&] { return peer.Received().size() >= kPackets; }, [&] { m_conn.Poll(); }, 10000));
  for (int i = 0; i < kPackets; ++i) {
    ASSERT_EQ(peer.Received()[static_cast<size_t>(i)].bytes.size(), static_cast<size_t>(kLen));
    EXPECT_EQ(peer.Received()[static_cast<size_t>(i)].bytes[100], static_cast<uint8_t>(i));
  }
  EXPECT_EQ(m_conn.GetSendQueue().GetSize(), 0);
}

TEST_F(Connection, RawRecvTakesExactlyOrAsManyAsQueued) {
  ASSERT_TRUE(ConnectToPeer());
  m_peer.SendRaw(std::vector<uint8_t>{1, 2, 3});
  ASSERT_TRUE(m_peer.PumpUntil([&] { return m_conn.GetRecvQueue().GetSize() >= 3; }, [&] { m_conn.Poll(); }));
  uint8_t out[4] = {};
  EXPECT_EQ(m_conn.Recv(out, 4, true), 0);
  EXPECT_EQ(m_conn.GetRecvQueue().GetSize(), 3);
  EXPECT_EQ(m_conn.Recv(out, 4, false), 3);
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(m_conn.GetRecvQueue().GetSize(), 0);
  m_peer.SendRaw(std::vector<uint8_t>{9, 8, 7, 6, 5});
  ASSERT_TRUE(m_peer.PumpUntil([&] { return m_conn.GetRecvQueue().GetSize() >= 5; }, [&] { m_conn.Poll(); }));
  EXPECT_EQ(m_conn.Recv(out, 4, true), 4);
  EXPECT_EQ(out[3], 6);
  EXPECT_EQ(m_conn.Recv(out, -1, false), 0);
}

TEST_F(Connection, ResetQueuesDropsBothDirectionsAndKeepsTheSocket) {
  plat::ScopedManualClock clock;
  ASSERT_TRUE(ConnectToPeer());
  m_conn.SetEarliestSendTime(plat::GetTickMs() + 1000);
  auto p = Fixed(0x7D, 2);
  m_conn.SendPacket(2, p.data());
  auto var = Variable(0x69, 60);
  m_peer.SendRaw(var.data(), 20);
  ASSERT_TRUE(m_peer.PumpUntil([&] { return m_conn.GetRecvQueue().GetSize() >= 20; }, [&] { m_conn.Poll(); }));
  m_conn.ResetQueues();
  EXPECT_EQ(m_conn.GetRecvQueue().GetSize(), 0);
  EXPECT_EQ(m_conn.GetSendQueue().GetSize(), 0);
  EXPECT_NE(m_conn.m_socket, plat::kInvalidSocket);
  m_peer.SendRaw(Fixed(0x73, 11));
  auto got = ReceivePackets(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id, 0x73);
}

TEST_F(Connection, DisconnectKeepsWholePacketsReadable) {
  ASSERT_TRUE(ConnectToPeer());
  m_peer.SendRaw(Fixed(0x73, 11));
  ASSERT_TRUE(m_peer.PumpUntil([&] { return m_conn.GetRecvQueue().GetSize() >= 11; }, [&] { m_conn.Poll(); }));
  m_conn.Disconnect();
  EXPECT_TRUE(m_conn.Poll());
  std::vector<uint8_t> buffer(65535);
  uint16_t len = 0;
  ASSERT_TRUE(m_conn.RecvPacket(buffer.data(), &len));
  EXPECT_EQ(len, 11);
  m_conn.Disconnect();  // harmless without a socket
}

TEST_F(Connection, ConnectClosesTheSocketStillOpen) {
  ASSERT_TRUE(ConnectToPeer());
  ServerAddress addr = m_peer.Address();
  ASSERT_TRUE(m_conn.Connect(&addr));
  // The first connection, still accepted on the peer, sees its end.
  ASSERT_TRUE(m_peer.PumpUntil([&] { return m_peer.ClientClosed(); }));
  ASSERT_TRUE(m_peer.Accept());
  auto p = Fixed(0x7D, 2);
  m_conn.SendPacket(2, p.data());
  ASSERT_TRUE(PeerReceives(1));
}

TEST_F(Connection, RefusesBadPortsAndAddresses) {
  struct Case {
    const char* ip;
    int port;
    const char* hostPort;
  };
  const Case cases[] = {
      {"127.0.0.1", 0, ""},
      {"127.0.0.1", -1, ""},
      {"127.0.0.1", 65536, ""},
      {"127.0.0.1", 1 << 20, ""},
      {"127.0.0.1", 80, ":0"},
      {"127.0.0.1", 80, ":65536"},
      {"127.0.0.1", 80, ":99999999999999999999"},
      {"127.0.0.1", 80, ":abc"},
      {"not an address", 80, ""},
  };
  for (const Case& c : cases) {
    ServerAddress addr{};
    std::strncpy(addr.ip, c.ip, sizeof addr.ip - 1);
    addr.port = c.port;
    std::strncpy(addr.hostPort, c.hostPort, sizeof addr.hostPort - 1);
    EXPECT_FALSE(m_conn.Connect(&addr)) << c.ip << " " << c.port << " " << c.hostPort;
    EXPECT_EQ(m_conn.m_socket, plat::kInvalidSocket);
  }
  EXPECT_FALSE(m_conn.Connect(nullptr));
}

TEST_F(Connection, HostPortTextWinsOverTheFields) {
  ServerAddress addr{};
  std::strcpy(addr.ip, "127.0.0.1");
  addr.port = 1;  // wrong on purpose
  std::snprintf(addr.hostPort, sizeof addr.hostPort, "localhost:%u", m_peer.Port());
  ASSERT_TRUE(m_conn.Connect(&addr));
  ASSERT_TRUE(m_peer.Accept());
  // A host name that cannot be looked up falls back to the ip text.
  std::snprintf(addr.hostPort, sizeof addr.hostPort, ":%u", m_peer.Port());
  ASSERT_TRUE(m_conn.Connect(&addr));
  ASSERT_TRUE(m_peer.Accept());
}

TEST_F(Connection, RefusedConnectIsReportedAsABreak) {
  uint16_t closedPort;
  {
    TestPeer gone;
    closedPort = gone.Port();
  }
  ServerAddress addr{};
  std::strcpy(addr.ip, "127.0.0.1");
  addr.port = closedPort;
  if (m_conn.Connect(&addr)) {
    EXPECT_TRUE(PollUntilBroken());
  }
  EXPECT_EQ(m_conn.m_socket, plat::kInvalidSocket);
}

// Under the process's outbound block (the packet harnesses' guard) a connect,
// by address or by host text, fails at once and leaves nothing open: polling
// reports no break, and the server never sees a client.
TEST_F(Connection, BlockedOutboundConnectFailsAtOnceAndLeavesNothingToPoll) {
  const ServerAddress byAddress = m_peer.Address();
  ServerAddress byHost{};
  std::strcpy(byHost.ip, "127.0.0.1");
  std::snprintf(byHost.hostPort, sizeof byHost.hostPort, "localhost:%u", m_peer.Port());
  plat::BlockOutbound(true);
  for (const ServerAddress& addr : {byAddress, byHost}) {
    EXPECT_FALSE(m_conn.Connect(&addr)) << addr.hostPort;
    EXPECT_EQ(m_conn.m_socket, plat::kInvalidSocket);
    EXPECT_TRUE(m_conn.Poll());
  }
  plat::BlockOutbound(false);
  EXPECT_FALSE(m_peer.Accept(200));
}

TEST(ConnectionStatic, PacketSizesForSenders) {
  struct Case {
    int id, size;
    bool fixed;
  };
  const Case cases[] = {{703, 12, false}, {704, 4, false}, {0x64, 55, true},   {0x69, 47, false},
                        {0x8F, 4, false}, {0x7D, 2, true}, {0x9C5, 1042, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(CConnection::GetPacketSize(c.id), c.size) << c.id;
    EXPECT_EQ(CConnection::IsFixedLength(c.id), c.fixed) << c.id;
  }
  const uint8_t packet[] = {0x34, 0x12};
  EXPECT_EQ(CConnection::GetPacketId(packet), 0x1234);
}

TEST(ConnectionStatic, OneProcessWideConnection) {
  CTolvConnection* conn = CTolvConnection::GetInstance();
  ASSERT_NE(conn, nullptr);
  EXPECT_EQ(conn, CTolvConnection::GetInstance());
  EXPECT_EQ(conn->m_socket, plat::kInvalidSocket);
  EXPECT_EQ(conn->GetSendQueue().GetCapacity(), CConnection::kQueueCapacity);
  EXPECT_EQ(conn->GetRecvQueue().GetCapacity(), CConnection::kQueueCapacity);
  EXPECT_EQ(conn->GetHoldQueue().GetCapacity(), CConnection::kQueueCapacity);
  EXPECT_TRUE(InitWinsock());
  ShutdownWinsock();
}

}  // namespace

namespace {

// Random bytes from the server: whatever comes out is framed as the table or
// the length field says, and a stream that cannot be framed ends the
// connection instead of stalling it.
TEST_F(Connection, RandomStreamsAreFramedOrDropped) {
  std::vector<uint8_t> buffer(65535);
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(ConnectToPeer());
    std::vector<uint8_t> noise(4000);
    uint32_t x = seed;
    for (auto& b : noise) {
      x = x * 214013u + 2531011u;
      b = static_cast<uint8_t>(x >> 16);
    }
    // Small ids keep some packets inside the table's range.
    for (size_t i = 0; i + 1 < noise.size(); i += 97) noise[i + 1] &= 0x0A;
    m_peer.SendRaw(noise);
    size_t consumed = 0;
    bool broken = false;
    m_peer.PumpUntil(
        [&] { return broken || consumed + static_cast<size_t>(m_conn.GetRecvQueue().GetSize()) >= noise.size(); },
        [&] {
          if (!m_conn.Poll()) broken = true;
          uint16_t len = 0;
          while (m_conn.RecvPacket(buffer.data(), &len)) {
            ASSERT_LE(consumed + len, noise.size());
            ASSERT_TRUE(std::equal(buffer.begin(), buffer.begin() + len, noise.begin() + static_cast<long>(consumed)));
            uint16_t id = CConnection::GetPacketId(buffer.data());
            if (CConnection::IsFixedLength(id))
              EXPECT_EQ(len, CConnection::GetPacketSize(id));
            else
              EXPECT_EQ(len, buffer[2] | buffer[3] << 8);
            consumed += len;
          }
          if (m_conn.m_socket == plat::kInvalidSocket) broken = true;
        });
    m_conn.Disconnect();
  }
}

}  // namespace

namespace {

// The character server's raw 4-byte value, then a scripted request and answer.
TEST_F(Connection, ScriptedExchangeAfterARawValue) {
  ASSERT_TRUE(ConnectToPeer());
  m_peer.OnPacket([](TestPeer& peer, const PeerPacket& packet) {
    if (packet.id == 0x7D) peer.SendFixed(0x73, std::vector<uint8_t>(9, 0x11));
  });
  m_peer.SendRaw(std::vector<uint8_t>{0xEF, 0xBE, 0xAD, 0xDE});
  ASSERT_TRUE(m_peer.PumpUntil([&] { return m_conn.GetRecvQueue().GetSize() >= 4; }, [&] { m_conn.Poll(); }));
  uint8_t raw[4];
  ASSERT_EQ(m_conn.Recv(raw, 4, true), 4);
  EXPECT_EQ(raw[3], 0xDE);
  auto request = Fixed(0x7D, 2);
  m_conn.SendPacket(2, request.data());
  auto got = ReceivePackets(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].bytes, Fixed(0x73, 11, 0x11));
}

}  // namespace
