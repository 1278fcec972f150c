#include "platform/stack.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

[[gnu::noinline]] int CaptureHere(void** frames, int max) {
  int n = plat::CaptureStack(frames, max);
  asm volatile("" ::: "memory");  // keep this frame from becoming a tail call
  return n;
}

TEST(Stack, CapturesFramesOfTheCaller) {
  plat::PrepareStackCapture();
  void* frames[32] = {};
  const int n = CaptureHere(frames, 32);
  ASSERT_GT(n, 2);
  // The first frames are the capture itself (and, under ASan, its
  // interceptor); the test binary must show up right after.
  bool inTestBinary = false;
  for (int i = 0; i < 4 && i < n; ++i) {
    char line[256];
    plat::DescribeAddress(frames[i], line, sizeof line);
    inTestBinary = inTestBinary || std::string(line).find("platform_tests+0x") != std::string::npos;
  }
  EXPECT_TRUE(inTestBinary);
  EXPECT_EQ(CaptureHere(frames, 1), 1);
  EXPECT_EQ(plat::CaptureStack(frames, 0), 0);
  EXPECT_EQ(plat::CaptureStack(nullptr, 8), 0);
}

TEST(Stack, DescribesSharedLibrarySymbols) {
  char line[256];
  plat::DescribeAddress(reinterpret_cast<const void*>(&::getpid), line, sizeof line);
  const std::string s = line;
  EXPECT_NE(s.find("libc"), std::string::npos) << s;
  EXPECT_NE(s.find("getpid+0x0)"), std::string::npos) << s;
}

TEST(Stack, UnknownAddressesAndSmallBuffers) {
  char line[64];
  plat::DescribeAddress(nullptr, line, sizeof line);
  EXPECT_STREQ(line, "0x0");
  plat::DescribeAddress(reinterpret_cast<const void*>(uintptr_t{0x10}), line, sizeof line);
  EXPECT_STREQ(line, "0x10");
  char small[8];
  std::memset(small, 'X', sizeof small);
  plat::DescribeAddress(reinterpret_cast<const void*>(&::getpid), small, sizeof small);
  EXPECT_EQ(std::strlen(small), 7u);
  char one[1] = {'X'};
  plat::DescribeAddress(reinterpret_cast<const void*>(&::getpid), one, 1);
  EXPECT_EQ(one[0], '\0');
  plat::DescribeAddress(nullptr, nullptr, 0);  // nothing to write into
}

}  // namespace
