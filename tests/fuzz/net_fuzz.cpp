// The byte queue driven by a script of operations, and packet receive: bytes
// arrive in chunks of input-chosen sizes and are cut into packets by the
// length table; picked by the first byte.

#include <algorithm>
#include <vector>

#include "fuzz_support.h"
#include "net/byte_queue.h"
#include "net/connection.h"

namespace {

// A connection whose receive queue is filled by the harness instead of a socket.
class FedConnection : public CConnection {
 public:
  void Feed(std::span<const uint8_t> bytes) { m_recvQueue.Append(static_cast<int>(bytes.size()), bytes.data()); }
};

void RunQueue(std::span<const uint8_t> script) {
  CByteQueue queue(static_cast<int>(script.empty() ? 0 : script[0]));
  std::vector<uint8_t> buffer(70000);
  for (size_t i = 1; i + 2 < script.size(); i += 3) {
    const int len = script[i + 1] | (script[i + 2] << 8);
    switch (script[i] % 6) {
      case 0:
        (void)queue.Append(std::min<int>(len, static_cast<int>(buffer.size())), buffer.data());
        break;
      case 1:
        (void)queue.Read(std::min<int>(len, static_cast<int>(buffer.size())), buffer.data());
        break;
      case 2:
        (void)queue.Peek(std::min<int>(len, static_cast<int>(buffer.size())), buffer.data());
        break;
      case 3:
        (void)queue.Skip(len);
        break;
      case 4:
        (void)queue.Reset(len);
        break;
      default:
        (void)queue.Read(-len, buffer.data());
        break;
    }
    if (queue.GetSize() > 0 && queue.Data()) buffer[0] = queue.Data()[queue.GetSize() - 1];
  }
}

void RunReceive(std::span<const uint8_t> bytes) {
  FedConnection connection;
  std::vector<uint8_t> packet(CConnection::kMaxPacketLength);
  // The first byte sets the chunk size, as a socket delivers them.
  const size_t chunk = bytes.empty() ? 1 : 1 + bytes[0] * 16;
  size_t pos = bytes.empty() ? 0 : 1;
  while (pos < bytes.size()) {
    const size_t n = std::min(chunk, bytes.size() - pos);
    connection.Feed(bytes.subspan(pos, n));
    pos += n;
    uint16_t length = 0;
    while (connection.RecvPacket(packet.data(), &length)) (void)CConnection::GetPacketId(packet.data());
  }
  uint8_t raw[64];
  (void)connection.Recv(raw, sizeof raw, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::Input in(data, size);
  if (in.Select(2) == 0)
    RunQueue(in.Rest());
  else
    RunReceive(in.Rest());
  fuzz::EndInput();
  return 0;
}
