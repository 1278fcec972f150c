#include "platform/outbound.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/host_info.h"
#include "platform/http_client.h"
#include "platform/socket.h"
#include "support/http_test_server.h"

namespace {

// A listening socket on 127.0.0.1 that never accepts by itself: the kernel
// completes a connect into its backlog, so a pending connection shows that a
// connect got through.
class LoopbackListener {
 public:
  LoopbackListener() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_fd, 4) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    m_portNet = addr.sin_port;
  }
  ~LoopbackListener() {
    if (m_fd >= 0) ::close(m_fd);
  }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  bool IsListening() const { return m_portNet != 0; }
  uint16_t PortNet() const { return m_portNet; }
  // True when a connection waits within timeoutMs; it is taken and closed.
  bool TakeConnection(int timeoutMs) {
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) != 1) return false;
    const int client = ::accept(m_fd, nullptr, nullptr);
    if (client < 0) return false;
    ::close(client);
    return true;
  }

 private:
  int m_fd = -1;
  uint16_t m_portNet = 0;
};

// Starts a connect from a fresh non-blocking socket, as the game connection
// does, and closes the socket again.
plat::SocketStatus ConnectOnce(const char* dotted, uint16_t portNet) {
  uint32_t addressNet = 0;
  EXPECT_TRUE(plat::ParseIPv4(dotted, &addressNet)) << dotted;
  const plat::SocketHandle s = plat::CreateTcpSocket();
  EXPECT_NE(s, plat::kInvalidSocket);
  EXPECT_TRUE(plat::SetSocketNonBlocking(s));
  const plat::SocketStatus status = plat::ConnectIPv4(s, addressNet, portNet);
  plat::CloseSocket(s);
  return status;
}

// Each case turns the block on itself; it is off again after every case, so
// no other test of the binary meets it.
class OutboundBlock : public ::testing::Test {
 protected:
  void TearDown() override { plat::BlockOutbound(false); }
};

TEST_F(OutboundBlock, ConnectsAndLookupsFailAtOnceWhileOnAndWorkWhenOff) {
  LoopbackListener listener;
  ASSERT_TRUE(listener.IsListening());
  // A documentation address (without the block: "in progress", or failed
  // where no route leads there) and a listener that would take the connect.
  struct Target {
    const char* dotted;
    uint16_t portNet;
  };
  const Target targets[] = {{"192.0.2.1", htons(80)}, {"127.0.0.1", listener.PortNet()}};

  plat::BlockOutbound(true);
  EXPECT_TRUE(plat::IsOutboundBlocked());
  for (const Target& t : targets) EXPECT_EQ(ConnectOnce(t.dotted, t.portNet), plat::SocketStatus::Failed) << t.dotted;
  EXPECT_FALSE(listener.TakeConnection(200));
  std::string dotted = "unchanged";
  EXPECT_FALSE(plat::LookupHostIPv4("localhost", &dotted));
  EXPECT_EQ(dotted, "unchanged");
  EXPECT_TRUE(plat::GetLocalIPv4Addresses().empty());

  plat::BlockOutbound(false);
  const plat::SocketStatus status = ConnectOnce("127.0.0.1", listener.PortNet());
  EXPECT_TRUE(status == plat::SocketStatus::Ok || status == plat::SocketStatus::InProgress);
  EXPECT_TRUE(listener.TakeConnection(2000));
  EXPECT_TRUE(plat::LookupHostIPv4("localhost", &dotted));
  EXPECT_EQ(dotted.rfind("127.", 0), 0u) << dotted;
}

TEST_F(OutboundBlock, HttpRequestsFailWithoutReachingTheServerWhileOn) {
  testsupport::TinyHttpServer server("hello");
  ASSERT_GT(server.Port(), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/userconfig/load";
  const std::vector<plat::HttpFormField> fields = {{"AID", "1"}};

  plat::BlockOutbound(true);
  const plat::HttpPostResult refused = plat::HttpPostForm(url, fields, 5, 1024);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "outbound access is blocked");
  EXPECT_TRUE(refused.body.empty());

  plat::BlockOutbound(false);
  const plat::HttpPostResult answered = plat::HttpPostForm(url, fields, 5, 1024);
  EXPECT_TRUE(answered.ok) << answered.error;
  EXPECT_EQ(answered.body, "hello");
  // Only the second request arrived.
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/userconfig/load");
  plat::HttpShutdown();
}

}  // namespace
