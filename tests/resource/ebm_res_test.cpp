#include "resource/ebm_res.h"

#include <gtest/gtest.h>

#include <random>

#include "map_test_util.h"
#include "tools/map_writers.h"
#include "tools/picture_writer.h"

namespace {

std::vector<uint32_t> Pattern(int w, int h) {
  std::vector<uint32_t> p;
  for (int i = 0; i < w * h; ++i) p.push_back(0xFF000000u | static_cast<uint32_t>(i * 0x010203));
  return p;
}

bool IsBlank(const CEmblemRes& e) {
  if (e.m_bitmap.GetWidth() != 24 || e.m_bitmap.GetHeight() != 24) return false;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      if (e.m_bitmap.GetPixel(x, y) != 0xFFFFFFFFu) return false;
    }
  }
  return true;
}

TEST(EmblemRes, DecodesA24By24Picture) {
  const auto pixels = Pattern(24, 24);
  CEmblemRes emblem;
  ASSERT_TRUE(emblem.LoadFromMemory(tools::CompressEmblem(tools::WriteBmp24(24, 24, pixels))));
  ASSERT_EQ(emblem.m_bitmap.GetWidth(), 24);
  EXPECT_EQ(emblem.m_bitmap.GetPixel(0, 0) & 0xFFFFFF, pixels[0] & 0xFFFFFF);
  EXPECT_EQ(emblem.m_bitmap.GetPixel(23, 23) & 0xFFFFFF, pixels[24 * 24 - 1] & 0xFFFFFF);
  EXPECT_FALSE(IsBlank(emblem));
}

TEST(EmblemRes, AnythingElseIsABlankEmblemWithoutMessages) {
  restest::BoxLog boxes;
  std::mt19937 rng(4);
  std::vector<uint8_t> garbage(300);
  for (auto& b : garbage) b = static_cast<uint8_t>(rng());
  // Compresses well but is larger than 8,192 bytes once decoded.
  const std::vector<uint8_t> big(9000, 'B');
  // A valid stream that is itself larger than the 8,192-byte read buffer.
  std::vector<uint8_t> hugeFile = tools::CompressEmblem(tools::WriteBmp24(24, 24, Pattern(24, 24)));
  hugeFile.resize(8193, 0);
  const std::vector<std::vector<uint8_t>> cases = {
      tools::CompressEmblem(tools::WriteBmp24(30, 20, Pattern(30, 20))),
      tools::CompressEmblem(tools::WriteBmp24(16, 16, Pattern(16, 16))),
      {},
      garbage,
      tools::CompressEmblem(big),
      hugeFile,
      tools::CompressEmblem({'B', 'M', 1, 2, 3}),
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    CEmblemRes emblem;
    EXPECT_TRUE(emblem.LoadFromMemory(cases[i])) << i;
    EXPECT_TRUE(IsBlank(emblem)) << i;
  }
  EXPECT_TRUE(boxes.Texts().empty());
  CEmblemRes emblem;
  emblem.ReportMissingFile("x.ebm");
  EXPECT_TRUE(boxes.Texts().empty());
}

}  // namespace
