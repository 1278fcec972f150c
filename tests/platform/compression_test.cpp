#include "platform/compression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Compression, RoundTripsAtEveryLevel) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i % 7) + " of a table\n";
  const std::vector<uint8_t> plain = Bytes(text);
  for (int level : {-1, 0, 1, 9}) {
    std::vector<uint8_t> packed;
    ASSERT_TRUE(plat::Compress(plain, packed, level)) << level;
    std::vector<uint8_t> out(plain.size());
    size_t produced = 0;
    ASSERT_TRUE(plat::Uncompress(packed, out, &produced)) << level;
    EXPECT_EQ(produced, plain.size());
    EXPECT_EQ(out, plain);
  }
  std::vector<uint8_t> packed;
  ASSERT_TRUE(plat::Compress({}, packed));  // an empty input is still a stream
  size_t produced = 1;
  std::vector<uint8_t> none;
  EXPECT_TRUE(plat::Uncompress(packed, none, &produced));
  EXPECT_EQ(produced, 0u);
}

TEST(Compression, RefusesBadTruncatedAndOversizedStreams) {
  const std::vector<uint8_t> plain = Bytes(std::string(1000, 'a'));
  std::vector<uint8_t> packed;
  ASSERT_TRUE(plat::Compress(plain, packed));
  std::vector<uint8_t> out(plain.size());
  size_t produced = 99;

  std::vector<uint8_t> truncated(packed.begin(), packed.end() - 3);
  EXPECT_FALSE(plat::Uncompress(truncated, out, &produced));
  EXPECT_EQ(produced, 0u);

  std::vector<uint8_t> damaged = packed;
  damaged[0] ^= 0xFF;  // not a zlib header
  EXPECT_FALSE(plat::Uncompress(damaged, out, &produced));

  std::vector<uint8_t> small(plain.size() - 1);  // one byte short of the room needed
  EXPECT_FALSE(plat::Uncompress(packed, small, &produced));

  EXPECT_FALSE(plat::Uncompress({}, out, &produced));
}

TEST(Compression, Crc32OfKnownTexts) {
  EXPECT_EQ(plat::Crc32(Bytes("123456789")), 0xCBF43926u);  // the CRC-32 check value
  EXPECT_EQ(plat::Crc32({}), 0u);
}

}  // namespace
