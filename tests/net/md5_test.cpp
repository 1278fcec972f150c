#include "net/md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Hex(const uint8_t digest[16]) {
  std::string out;
  char buf[3];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(buf, sizeof buf, "%02x", digest[i]);
    out += buf;
  }
  return out;
}

std::string Digest(const std::string& message) {
  CMD5 md5;
  md5.Init();
  md5.Update(message.data(), static_cast<int>(message.size()));
  uint8_t out[16];
  md5.Final(out);
  return Hex(out);
}

struct Vector {
  std::string message;
  const char* digest;
};

const Vector kVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    // The boundaries of the message tail: 55, 56 and 64 bytes.
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
};

TEST(MD5, StandardVectors) {
  for (const Vector& v : kVectors) EXPECT_EQ(Digest(v.message), v.digest) << v.message.size();
}

TEST(MD5, SplitUpdatesGiveTheSameDigest) {
  std::string message;
  for (int i = 0; i < 300; ++i) message += static_cast<char>('0' + i % 61);
  const std::string whole = Digest(message);
  const int splits[][2] = {{0, 0}, {1, 2}, {55, 56}, {63, 64}, {64, 128}, {3, 200}, {127, 129}, {299, 300}};
  for (const auto& s : splits) {
    CMD5 md5;
    md5.Init();
    md5.Update(message.data(), s[0]);
    md5.Update(message.data() + s[0], s[1] - s[0]);
    md5.Update(message.data() + s[1], static_cast<int>(message.size()) - s[1]);
    uint8_t out[16];
    md5.Final(out);
    EXPECT_EQ(Hex(out), whole) << s[0] << "," << s[1];
  }
  // One byte at a time.
  CMD5 md5;
  md5.Init();
  for (char c : message) md5.Update(&c, 1);
  uint8_t out[16];
  md5.Final(out);
  EXPECT_EQ(Hex(out), whole);
}

TEST(MD5, EmptyAndNegativeUpdatesChangeNothing) {
  CMD5 md5;
  md5.Init();
  md5.Update("abc", 3);
  md5.Update("zzz", 0);
  md5.Update("zzz", -5);
  md5.Update(nullptr, 10);
  uint8_t out[16];
  md5.Final(out);
  EXPECT_EQ(Hex(out), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5, InitStartsANewDigest) {
  CMD5 md5;
  md5.Init();
  md5.Update("something else", 14);
  md5.Init();
  md5.Update("abc", 3);
  uint8_t out[16];
  md5.Final(out);
  EXPECT_EQ(Hex(out), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
