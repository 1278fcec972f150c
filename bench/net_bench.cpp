// Hot paths of the network layer. Compare the loopback figures as a ratio:
// splitting into packets (and counting their ids) against a plain receive
// loop of the same bytes. No packet handler exists yet, so no handler runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "net/byte_queue.h"
#include "net/packet_length_table.h"
#include "net/tolv_connection.h"
#include "platform/socket.h"
#include "support/test_peer.h"

namespace {

void BM_LengthLookup(benchmark::State& state) {
  const CPacketLengthTable& table = CPacketLengthTable::GetInstance();
  std::vector<int> ids(4096);
  uint32_t seed = 1;
  for (int& id : ids) {
    seed = seed * 214013u + 2531011u;
    id = static_cast<int>((seed >> 16) % 0xB00u);
  }
  int64_t sum = 0;
  for (auto _ : state) {
    for (int id : ids) sum += table.Lookup(id).value;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}
BENCHMARK(BM_LengthLookup);

void BM_QueueAppendRead2K(benchmark::State& state) {
  CByteQueue queue(40960);
  std::array<uint8_t, 2048> in{}, out{};
  in.fill(0x5A);
  for (auto _ : state) {
    queue.Append(static_cast<int>(in.size()), in.data());
    queue.Read(static_cast<int>(out.size()), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_QueueAppendRead2K);

// A stream of mixed packets as a map server sends them: mostly small fixed
// packets, some variable-length ones, now and then a large one.
struct Stream {
  std::vector<uint8_t> bytes;
  int packets = 0;
};

const Stream& MixedStream() {
  static const Stream stream = [] {
    Stream s;
    const CPacketLengthTable& table = CPacketLengthTable::GetInstance();
    const uint16_t fixedIds[] = {0x7F, 0x80, 0x86, 0x87, 0x88, 0x95, 0x9C, 0xB0, 0x22E, 0x9FF};
    uint32_t seed = 7;
    while (s.packets < 20000) {
      seed = seed * 214013u + 2531011u;
      uint32_t r = (seed >> 16) & 0x7FFF;
      uint16_t id;
      int len;
      if (r % 10 < 7) {
        id = fixedIds[r % 9];
        len = table.Lookup(id).value;
      } else if (r % 100 != 99) {
        id = 0x8D;  // variable: a chat line
        len = 8 + static_cast<int>(r % 60);
      } else {
        id = 0x9FF;
        len = 80 + static_cast<int>(r % 1500);
      }
      size_t at = s.bytes.size();
      s.bytes.resize(at + static_cast<size_t>(len), static_cast<uint8_t>(r));
      s.bytes[at] = static_cast<uint8_t>(id);
      s.bytes[at + 1] = static_cast<uint8_t>(id >> 8);
      if (table.Lookup(id).kind != 1) {
        s.bytes[at + 2] = static_cast<uint8_t>(len);
        s.bytes[at + 3] = static_cast<uint8_t>(len >> 8);
      }
      ++s.packets;
    }
    return s;
  }();
  return stream;
}

struct Loopback {
  testsupport::TestPeer peer;
  CTolvConnection conn;
  bool ok = false;
  Loopback() {
    ServerAddress addr = peer.Address();
    ok = conn.Connect(&addr) && peer.Accept();
  }
};

// Poll and split by the length table; each packet only counts its id.
void BM_LoopbackSplitAndCountIds(benchmark::State& state) {
  Loopback lb;
  if (!lb.ok) {
    state.SkipWithError("no loopback connection");
    return;
  }
  const Stream& stream = MixedStream();
  std::vector<uint8_t> buffer(65535);
  std::array<uint32_t, 0x10000> handled{};
  int64_t packets = 0;
  for (auto _ : state) {
    lb.peer.SendRaw(stream.bytes);
    int got = 0;
    for (int round = 0; got < stream.packets && round < 10000000; ++round) {
      if (lb.peer.PendingOutput() > 0) lb.peer.Pump();
      if (!lb.conn.Poll()) break;
      uint16_t len = 0;
      while (lb.conn.RecvPacket(buffer.data(), &len)) {
        ++handled[CConnection::GetPacketId(buffer.data())];
        ++got;
      }
    }
    packets += got;
  }
  benchmark::DoNotOptimize(handled.data());
  state.SetItemsProcessed(packets);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.bytes.size()));
}
BENCHMARK(BM_LoopbackSplitAndCountIds)->Unit(benchmark::kMillisecond);

// The mixed stream as the game mode takes it, without the socket: each frame
// a poll's worth of bytes arrives and every whole packet is taken. Argument 0:
// into one 64 KiB buffer cleared every frame; 1: each packet into a heap block
// of exactly its length (what the modes do).
class FedConnection : public CConnection {
 public:
  void Feed(const uint8_t* bytes, int n) { m_recvQueue.Append(n, bytes); }
};

void BM_TakePacketsPerFrame(benchmark::State& state) {
  const bool exactBlocks = state.range(0) == 1;
  const Stream& stream = MixedStream();
  FedConnection conn;
  std::vector<uint8_t> buffer(65536);
  std::vector<uint8_t> packet;
  int64_t ids = 0;
  for (auto _ : state) {
    for (size_t at = 0; at < stream.bytes.size(); at += CConnection::kRecvChunk) {
      conn.Feed(stream.bytes.data() + at,
                static_cast<int>(std::min<size_t>(CConnection::kRecvChunk, stream.bytes.size() - at)));
      if (exactBlocks) {
        while (conn.TakePacket(&packet)) ids += CConnection::GetPacketId(packet.data());
      } else {
        std::fill(buffer.begin(), buffer.end(), 0);
        uint16_t len = 0;
        while (conn.RecvPacket(buffer.data(), &len)) ids += CConnection::GetPacketId(buffer.data());
      }
    }
    benchmark::DoNotOptimize(ids);
  }
  state.SetItemsProcessed(state.iterations() * stream.packets);
}
BENCHMARK(BM_TakePacketsPerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same bytes through the same readiness test and 2048-byte receive, with
// no queue and no framing: the floor the connection is measured against.
void BM_LoopbackPlainRecv(benchmark::State& state) {
  Loopback lb;
  if (!lb.ok) {
    state.SkipWithError("no loopback connection");
    return;
  }
  const Stream& stream = MixedStream();
  uint8_t chunk[CConnection::kRecvChunk];
  for (auto _ : state) {
    lb.peer.SendRaw(stream.bytes);
    size_t total = 0;
    for (int round = 0; total < stream.bytes.size() && round < 10000000; ++round) {
      if (lb.peer.PendingOutput() > 0) lb.peer.Pump();
      if (plat::WaitReadable(lb.conn.m_socket, 0) != plat::Readiness::Ready) continue;
      size_t n = 0;
      if (plat::ReceiveBytes(lb.conn.m_socket, chunk, sizeof chunk, &n) == plat::SocketStatus::Ok) total += n;
      benchmark::DoNotOptimize(chunk);
    }
  }
  state.SetItemsProcessed(state.iterations() * stream.packets);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.bytes.size()));
}
BENCHMARK(BM_LoopbackPlainRecv)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
