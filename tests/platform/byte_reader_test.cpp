#include "platform/byte_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/byte_writer.h"

namespace {

using plat::ByteReader;
using plat::ByteWriter;

const uint8_t kBytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xFF, 0xFE, 0x00, 0x00, 0x80, 0x3F};

TEST(ByteReader, ReadsEveryWidthLittleEndianOnLiteralBytes) {
  ByteReader r(kBytes);
  EXPECT_EQ(r.U8(), 0x01);
  EXPECT_EQ(r.U16(), 0x0302);
  EXPECT_EQ(r.U32(), 0x07060504u);
  EXPECT_EQ(r.I8(), 8);
  EXPECT_EQ(r.I16(), -257);  // FF FE: 0xFEFF
  EXPECT_EQ(r.Position(), 10u);
  EXPECT_EQ(r.F32(), 1.0f);  // 00 00 80 3F
  EXPECT_TRUE(r.AtEnd());
  EXPECT_TRUE(r.Ok());

  ByteReader wide(kBytes);
  EXPECT_EQ(wide.U64(), 0x0807060504030201ull);
  ByteReader sign(kBytes + 8, 4);
  EXPECT_EQ(sign.I32(), static_cast<int32_t>(0x0000FEFFu));
  EXPECT_EQ(plat::LoadLeU32(kBytes + 4), 0x08070605u);
  EXPECT_EQ(plat::LoadLeI16(kBytes + 8), -257);  // 0xFEFF
}

// Every read past the end fails the same way: zero, the position kept and the
// flag set for good, so one check after a group of reads catches it.
TEST(ByteReader, ReadsPastTheEndGiveZeroAndStayOverflowed) {
  struct Case {
    const char* what;
    bool (*read)(ByteReader&);  // true when the read gave its failure value
  } const cases[] = {
      {"U8", [](ByteReader& r) { return r.U8() == 0; }},
      {"U16", [](ByteReader& r) { return r.U16() == 0; }},
      {"U32", [](ByteReader& r) { return r.U32() == 0; }},
      {"I32", [](ByteReader& r) { return r.I32() == 0; }},
      {"U64", [](ByteReader& r) { return r.U64() == 0; }},
      {"F32", [](ByteReader& r) { return r.F32() == 0.0f; }},
      {"F64", [](ByteReader& r) { return r.F64() == 0.0; }},
      {"Bytes", [](ByteReader& r) { return r.Bytes(4).empty(); }},
      {"Take", [](ByteReader& r) { return r.Take(4) == nullptr; }},
      {"Skip", [](ByteReader& r) { return !r.Skip(4); }},
      {"FixedText", [](ByteReader& r) { return r.FixedText(4).empty(); }},
      {"Text", [](ByteReader& r) { return r.Text(4).empty(); }},
      {"Seek", [](ByteReader& r) { return !r.Seek(4); }},
      {"Fits", [](ByteReader& r) { return !r.Fits(2, 2); }},
  };
  const uint8_t three[] = {0xAA, 0xBB, 0xCC};
  for (const Case& c : cases) {
    ByteReader r(three);
    r.Skip(3);
    EXPECT_TRUE(c.read(r)) << c.what;
    EXPECT_TRUE(r.Overflowed()) << c.what;
    EXPECT_EQ(r.Position(), 3u) << c.what;
  }
  // Sticky: after a failed read even one that would fit fails, and the
  // position stays where the failure found it.
  ByteReader r(three);
  EXPECT_EQ(r.U8(), 0xAA);
  EXPECT_EQ(r.U32(), 0u);
  EXPECT_EQ(r.U8(), 0);
  EXPECT_FALSE(r.Seek(0));
  EXPECT_FALSE(r.Fits(0, 4));
  EXPECT_EQ(r.Position(), 1u);
  EXPECT_FALSE(r.Ok());
}

TEST(ByteReader, ResultFormsLeaveTheTargetAloneOnFailure) {
  const uint8_t bytes[] = {0x34, 0x12, 0x99};
  ByteReader r(bytes);
  uint16_t v = 7;
  ASSERT_TRUE(r.Read(v));
  EXPECT_EQ(v, 0x1234);
  uint32_t w = 7;
  EXPECT_FALSE(r.Read(w));
  EXPECT_EQ(w, 7u);
  uint8_t copy[2] = {1, 2};
  EXPECT_FALSE(r.ReadBytes(copy, 1));  // the reader stays failed
  EXPECT_EQ(copy[0], 1);

  ByteReader empty(nullptr, 10);  // a null buffer has no bytes, whatever its size says
  EXPECT_EQ(empty.Size(), 0u);
  EXPECT_FALSE(empty.ReadBytes(copy, 2));
}

TEST(ByteReader, CountsAreCheckedInSixtyFourBitsAndNegativeNeverFits) {
  std::vector<uint8_t> bytes(40);
  struct Case {
    int64_t count;
    uint64_t size;
    bool fits;
  } const cases[] = {
      {10, 4, true},
      {11, 4, false},
      {0, 1000, true},
      {-1, 4, false},
      {std::numeric_limits<int64_t>::max(), 4, false},  // would wrap in 64 bits multiplied
      {0x40000001, 0x100000000ull, false},              // likewise
      {5, 0, true},
  };
  for (const Case& c : cases) {
    ByteReader r(bytes);
    EXPECT_EQ(r.Fits(c.count, c.size), c.fits) << c.count << " x " << c.size;
    EXPECT_EQ(r.Ok(), c.fits);
  }
  // A count read from the data: 9 records of 4 bytes fit the 36 bytes after it.
  bytes[0] = 9;
  ByteReader r(bytes);
  int32_t count = 0;
  EXPECT_TRUE(r.ReadCount(4, count));
  EXPECT_EQ(count, 9);
  bytes[0] = 10;
  ByteReader over(bytes);
  EXPECT_FALSE(over.ReadCount(4, count));
  EXPECT_EQ(count, 10);
  bytes[3] = 0x80;  // negative
  ByteReader negative(bytes);
  EXPECT_FALSE(negative.ReadCount(0, count));
}

TEST(ByteReader, FixedTextsStopAtTheFieldAndSeekMovesWithinTheData) {
  const uint8_t bytes[] = {'a', 'b', 0, 'z', 'c', 'd', 'e', 'f'};
  ByteReader r(bytes);
  EXPECT_EQ(r.FixedText(4), "ab");    // the byte after the zero is not text
  EXPECT_EQ(r.FixedText(4), "cdef");  // no zero: the whole field, never beyond
  EXPECT_TRUE(r.Seek(1));
  EXPECT_EQ(r.Text(3), std::string("b\0z", 3));
  EXPECT_EQ(r.Rest().size(), 4u);
  EXPECT_TRUE(r.Seek(8));
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Seek(9));
  EXPECT_EQ(r.Position(), 8u);
  EXPECT_EQ(plat::FixedTextView(bytes + 4, 2), "cd");
}

TEST(ByteWriter, RoundTripsEveryWidthThroughTheReader) {
  ByteWriter w;
  w.U8(0xFE);
  w.I8(-3);
  w.U16(0xBEEF);
  w.I16(-2);
  w.U32(0xDEADBEEFu);
  w.I32(-123456);
  w.U64(0x0102030405060708ull);
  w.F32(-45.5f);
  w.F64(std::nan(""));
  w.FixedText("toolong", 4);
  w.Text("xy");
  w.Zeros(2);
  ASSERT_EQ(w.Size(), 1u + 1 + 2 + 2 + 4 + 4 + 8 + 4 + 8 + 4 + 2 + 2);
  EXPECT_EQ(w.Data()[2], 0xEF);  // low byte first

  ByteReader r(w.Data());
  EXPECT_EQ(r.U8(), 0xFE);
  EXPECT_EQ(r.I8(), -3);
  EXPECT_EQ(r.U16(), 0xBEEF);
  EXPECT_EQ(r.I16(), -2);
  EXPECT_EQ(r.U32(), 0xDEADBEEFu);
  EXPECT_EQ(r.I32(), -123456);
  EXPECT_EQ(r.U64(), 0x0102030405060708ull);
  EXPECT_EQ(r.F32(), -45.5f);
  EXPECT_TRUE(std::isnan(r.F64()));
  EXPECT_EQ(r.FixedText(4), "too");  // cut to leave the field's zero
  EXPECT_EQ(r.Text(2), "xy");
  EXPECT_EQ(r.U16(), 0);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_TRUE(r.Ok());
}

TEST(ByteWriter, AppendsToAGivenVectorAndPatchesOnlyWithinIt) {
  std::vector<uint8_t> out = {9};
  {
    ByteWriter w(out);
    w.U32(0);
    EXPECT_TRUE(w.PatchU32(1, 0x11223344u));
    EXPECT_FALSE(w.PatchU32(2, 0xFFFFFFFFu));  // would reach one byte past the end
    EXPECT_FALSE(w.PatchU16(6, 1));
    EXPECT_TRUE(w.PatchU16(3, 0xAABB));
  }
  EXPECT_EQ(out, (std::vector<uint8_t>{9, 0x44, 0x33, 0xBB, 0xAA}));
  uint8_t raw[4];
  plat::StoreLeU32(raw, 0x01020304u);
  EXPECT_EQ(raw[0], 4);
  EXPECT_EQ(raw[3], 1);
}

}  // namespace
