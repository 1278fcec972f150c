#include "app/format_buffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/thread_safe_buffer.h"

namespace {

TEST(FormatThreadSafe, OneThreadReusesItsBuffer) {
  const char* first = FormatThreadSafe("%d-%s", 1, "a");
  EXPECT_STREQ(first, "1-a");
  const char* second = FormatThreadSafe("%d-%s", 2, "b");
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "2-b");
}

TEST(FormatThreadSafe, TwoThreadsGetTheirOwnBuffersAndTexts) {
  // Both threads format, then wait for each other before checking, so that
  // each holds its result while the other writes.
  std::atomic<int> formatted{0};
  const char* results[2] = {};
  std::string texts[2];
  auto worker = [&](int i) {
    results[i] = FormatThreadSafe("thread %d", i);
    ++formatted;
    while (formatted.load() < 2) std::this_thread::yield();
    texts[i] = results[i];
  };
  std::thread a(worker, 0);
  std::thread b(worker, 1);
  a.join();
  b.join();
  EXPECT_NE(results[0], results[1]);
  EXPECT_EQ(texts[0], "thread 0");
  EXPECT_EQ(texts[1], "thread 1");
}

TEST(FormatThreadSafe, LongResultsAreCutTo2047Characters) {
  const std::string longText(5000, 'y');
  const std::string cut = FormatThreadSafe("%s", longText.c_str());
  EXPECT_EQ(cut, std::string(2047, 'y'));
  const std::string location = FormatErrorLocation({12, longText, "m", false});
  EXPECT_EQ(location.size(), 2047u);
}

TEST(FormatErrorLocation, MessageThenFileAndLine) {
  EXPECT_STREQ(FormatErrorLocation({12, "Loader", "boom", false}), "boom\nLoader(12)");
}

TEST(FormatIPAddress, DottedOctetsInWrittenOrder) {
  EXPECT_STREQ(FormatIPAddress({{192, 168, 0, 1}}), "192.168.0.1");
  EXPECT_STREQ(FormatIPAddress({}), "0.0.0.0");
  EXPECT_STREQ(FormatIPAddress({{255, 255, 255, 255}}), "255.255.255.255");
}

TEST(IsSameString, ComparesWholeTextsByteForByte) {
  const struct {
    std::string a;
    const char* b;
    bool same;
  } cases[] = {
      {"prontera", "prontera", true},
      {"prontera", "prontera2", false},
      {"prontera", "pront", false},
      {"prontera", "Prontera", false},
      {"", "", true},
      {"", nullptr, true},
      {"x", nullptr, false},
      {std::string("a\0b", 3), "a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSameString(c.a, c.b), c.same) << c.a << " / " << (c.b ? c.b : "null");
}

TEST(ThreadSafeBuffer, NewBuffersAreZeroFilled) {
  ThreadSafeBuffer buffers;
  char* buffer = buffers.GetBuffer();
  for (size_t i = 0; i < ThreadSafeBuffer::kSize; ++i) ASSERT_EQ(buffer[i], '\0');
  EXPECT_EQ(buffers.GetBuffer(), buffer);
}

}  // namespace
