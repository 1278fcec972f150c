#include "resource/tokenizer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "res_test_util.h"
#include "resource/rma_res.h"

namespace {

using Texts = std::vector<std::string>;

std::span<const uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(Tokenizer, SplitsOnWhiteSpaceAndStopsAtComments) {
  struct Case {
    const char* line;
    Texts tokens;
  };
  const Case cases[] = {
      {"#action 3 10 20 30 // comment", {"#action", "3", "10", "20", "30"}},
      {"  #shadowzoom\t0.5", {"#shadowzoom", "0.5"}},
      {"abc//x", {}},
      {"a /b //c", {"a", "/b"}},
      {"\xB0\xA1 b\r", {"\xB0\xA1", "b"}},
      {"", {}},
      {"   ", {}},
  };
  CTokenizer t;
  for (const Case& c : cases) {
    EXPECT_TRUE(t.Split(c.line));
    EXPECT_EQ(t.Tokens(), c.tokens) << c.line;
  }
  EXPECT_FALSE(t.Split("a " + std::string(1024, 'x')));
  EXPECT_EQ(t.size(), 0);
  EXPECT_TRUE(t.Split(std::string(1023, 'x')));
}

TEST(Tokenizer, OutOfRangeIndexShowsTheLineAndGivesEmptyText) {
  restest::ErrorBoxLog boxes;
  CTokenizer t;
  t.Split("one two");
  EXPECT_EQ(t[1], "two");
  EXPECT_EQ(t[2], "");
  EXPECT_EQ(t[-1], "");
  EXPECT_EQ(boxes.Texts().size(), 6u);
  EXPECT_EQ(boxes.Texts()[0], "Error in CTokenizer :: operator []");
  EXPECT_EQ(boxes.Texts()[2], "two");
}

TEST(Tokenizer, ReadLineStopsAfterAnOverlongLine) {
  std::istringstream in("a b\n\n" + std::string(1500, 'y') + "\nnever\n");
  CTokenizer t;
  ASSERT_TRUE(t.ReadLine(in));
  EXPECT_EQ(t.size(), 2);
  ASSERT_TRUE(t.ReadLine(in));
  EXPECT_EQ(t.size(), 0);
  ASSERT_TRUE(t.ReadLine(in));
  EXPECT_EQ(t[0].size(), 1023u);
  EXPECT_FALSE(t.ReadLine(in));
}

TEST(RmaRes, ReadsKeywordsActionsAndModels) {
  restest::ErrorBoxLog boxes;
  const std::string text =
      "#action 0 1 2 3\n"
      "#rsxname first.rsx\n"
      "#action 3 10 20 30 // comment\n"
      "  #shadowzoom 0.5\n"
      "#rsxname second.rsx\n"
      "#action 5 1 2 3 7 8 9\n"
      "#interiorzoom 2.5\n#interioroffsetx -4\n#interioroffsety 6\n#interiorframes 11 12\n"
      "#unknown 1\n"
      "#action 3 40 50 60\n";
  CRmaRes rma;
  ASSERT_TRUE(rma.LoadFromBytes(AsBytes(text)));
  const std::vector<RmaAction>& actions = rma.GetActions();
  ASSERT_EQ(actions.size(), 6u);
  EXPECT_EQ(rma.GetModelOfAction()[0], -1);
  EXPECT_EQ(actions[1].second, -1);  // an unused slot
  EXPECT_EQ(actions[1].first, 4);
  EXPECT_EQ(actions[3].first, 40);  // redefined: the later line wins
  EXPECT_EQ(actions[3].second, 50);
  EXPECT_EQ(actions[3].third, 60);
  EXPECT_TRUE(actions[3].values.empty());
  EXPECT_EQ(rma.GetModelOfAction()[3], 1);  // the model current at the redefinition
  EXPECT_EQ(actions[5].values, (std::vector<int32_t>{7, 8, 9}));
  EXPECT_EQ(rma.GetModelOfAction()[5], 1);
  EXPECT_EQ(rma.GetModelNames(), (Texts{"first.rsx", "second.rsx"}));
  EXPECT_EQ(rma.GetShadowZoom(), 0.5f);
  EXPECT_EQ(rma.GetInteriorZoom(), 2.5f);
  EXPECT_EQ(rma.GetInteriorOffsetX(), -4);
  EXPECT_EQ(rma.GetInteriorOffsetY(), 6);
  EXPECT_EQ(rma.GetInteriorFrames()[1], 12);
  EXPECT_EQ(boxes.Texts(), (Texts{"Syntax Error in Rma",
                                  "\xC1\xDF\xBA\xB9\xB5\xC7\xB4\xC2\x20\xBE\xD7\xBC\xC7\xC0\xCC\x20\xC0\xD6\xC0\xBD"}));
}

TEST(RmaRes, RefusesNegativeOrHugeActionNumbersAndShortLines) {
  restest::ErrorBoxLog boxes;
  CRmaRes rma;
  ASSERT_TRUE(
      rma.LoadFromBytes(AsBytes("#action -1 1 2 3\n#action 2000000000 1 2 3\n#action 99999999999999 1\n"
                                "#action\n#interiorframes\n#shadowzoom 1e300\n")));
  // "#action" alone reads action 0 with empty (zero) numbers.
  ASSERT_EQ(rma.GetActions().size(), 1u);
  EXPECT_EQ(rma.GetActions()[0].first, 0);
  EXPECT_GT(rma.GetShadowZoom(), 1e30f);
  EXPECT_EQ(boxes.Texts()[0], "Syntax Error in Rma");
  // Text after a zero byte is not read.
  const std::string withZero("#shadowzoom 3\0#shadowzoom 4\n", 28);
  ASSERT_TRUE(rma.LoadFromBytes(AsBytes(withZero)));
  EXPECT_EQ(rma.GetShadowZoom(), 3.0f);
  // An empty file (no bytes at all) defines nothing.
  ASSERT_TRUE(rma.LoadFromBytes({}));
  EXPECT_TRUE(rma.GetActions().empty());
}

}  // namespace
