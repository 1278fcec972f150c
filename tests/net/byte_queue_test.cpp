#include "net/byte_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(int n, uint8_t first = 0) {
  std::vector<uint8_t> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), first);
  return v;
}

TEST(ByteQueue, ReadPeekSkipTakeExactlyOrNothing) {
  CByteQueue q(16);
  auto data = Bytes(10);
  ASSERT_TRUE(q.Append(10, data.data()));
  uint8_t out[16] = {};
  EXPECT_FALSE(q.Read(11, out));
  EXPECT_FALSE(q.Peek(11, out));
  EXPECT_FALSE(q.Skip(11));
  EXPECT_FALSE(q.Read(-1, out));
  EXPECT_EQ(q.GetSize(), 10);
  ASSERT_TRUE(q.Peek(4, out));
  EXPECT_EQ(out[3], 3);
  EXPECT_EQ(q.GetSize(), 10);
  ASSERT_TRUE(q.Skip(2));
  ASSERT_TRUE(q.Read(8, out));
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[7], 9);
  EXPECT_EQ(q.GetSize(), 0);
}

TEST(ByteQueue, AppendBeyondCapacityDoubles) {
  CByteQueue q(40960);
  auto data = Bytes(40961);
  ASSERT_TRUE(q.Append(40961, data.data()));
  EXPECT_EQ(q.GetCapacity(), 81920);
  std::vector<uint8_t> out(40961);
  ASSERT_TRUE(q.Read(40961, out.data()));
  EXPECT_EQ(out, data);
}

TEST(ByteQueue, FullTailMovesUnreadBytesToFrontWithoutGrowing) {
  CByteQueue q(100);
  auto data = Bytes(100);
  ASSERT_TRUE(q.Append(100, data.data()));
  ASSERT_TRUE(q.Skip(60));
  auto more = Bytes(50, 100);
  ASSERT_TRUE(q.Append(50, more.data()));
  EXPECT_EQ(q.GetCapacity(), 100);
  ASSERT_EQ(q.GetSize(), 90);
  EXPECT_EQ(q.Data()[0], 60);
  EXPECT_EQ(q.Data()[40], 100);
  EXPECT_EQ(q.Data()[89], 149);
}

TEST(ByteQueue, AppendLargerThanOneDoublingGrowsAsFarAsNeeded) {
  CByteQueue q(10);
  auto data = Bytes(100);
  ASSERT_TRUE(q.Append(5, data.data()));
  ASSERT_TRUE(q.Append(100, data.data()));
  EXPECT_EQ(q.GetCapacity(), 105);
  EXPECT_EQ(q.GetSize(), 105);
  EXPECT_EQ(q.Data()[5], 0);
  EXPECT_EQ(q.Data()[104], 99);
  // A queue without storage grows straight to what the append needs.
  CByteQueue empty;
  EXPECT_EQ(empty.Data(), nullptr);
  ASSERT_TRUE(empty.Append(7, data.data()));
  EXPECT_EQ(empty.GetCapacity(), 7);
}

TEST(ByteQueue, RefusesNegativeAndOverflowingAppends) {
  CByteQueue q(16);
  auto data = Bytes(8);
  ASSERT_TRUE(q.Append(8, data.data()));
  EXPECT_FALSE(q.Append(-1, data.data()));
  EXPECT_FALSE(q.Append(8, nullptr));
  // Unread bytes plus the length would pass 32 bits: refused before any copy.
  EXPECT_FALSE(q.Append(std::numeric_limits<int>::max(), data.data()));
  EXPECT_EQ(q.GetSize(), 8);
  EXPECT_EQ(q.GetCapacity(), 16);
  EXPECT_TRUE(q.Append(0, nullptr));
}

TEST(ByteQueue, ResetDropsBytesAndSetsCapacity) {
  CByteQueue q(16);
  auto data = Bytes(40);
  ASSERT_TRUE(q.Append(40, data.data()));
  ASSERT_TRUE(q.Reset(40960));
  EXPECT_EQ(q.GetSize(), 0);
  EXPECT_EQ(q.GetCapacity(), 40960);
  ASSERT_TRUE(q.Reset(0));
  EXPECT_EQ(q.GetCapacity(), 0);
  EXPECT_EQ(q.Data(), nullptr);
}

// Random appends and reads against a plain vector model.
TEST(ByteQueue, MatchesModelUnderRandomTraffic) {
  CByteQueue q(64);
  std::vector<uint8_t> model;
  uint32_t seed = 12345;
  auto rnd = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  uint8_t counter = 0;
  for (int step = 0; step < 5000; ++step) {
    int len = rnd(200);
    if (rnd(2) == 0) {
      std::vector<uint8_t> chunk(static_cast<size_t>(len));
      for (auto& b : chunk) b = counter++;
      ASSERT_TRUE(q.Append(len, chunk.data()));
      model.insert(model.end(), chunk.begin(), chunk.end());
    } else {
      std::vector<uint8_t> out(static_cast<size_t>(len));
      bool ok = q.Read(len, out.data());
      ASSERT_EQ(ok, static_cast<size_t>(len) <= model.size());
      if (ok) {
        ASSERT_TRUE(std::equal(out.begin(), out.end(), model.begin()));
        model.erase(model.begin(), model.begin() + len);
      }
    }
    ASSERT_EQ(q.GetSize(), static_cast<int>(model.size()));
  }
}

}  // namespace
