#include "app/text_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Tokens as texts, a null entry shown as "<null>".
std::vector<std::string> Tokens(const std::string& file, int mode) {
  TableBufferList buffers;
  std::vector<const char*> tokens;
  ReadHashTableFromBuffer(buffers, tokens, file.data(), file.size(), mode);
  std::vector<std::string> out;
  for (const char* t : tokens) out.push_back(t ? t : "<null>");
  return out;
}

using V = std::vector<std::string>;

struct HashCase {
  const char* file;
  int mode;
  V tokens;
};

const HashCase kHashCases[] = {
    {"1#a#b\r\n", 0, {"1", "a"}},
    {"1#a#b\r\n", 1, {"1", "a", "b"}},
    {"1#a#b\r\n", 2, {"1", "<null>", "a", "<null>", "b"}},
    {"//x#y#\r\n", 0, {}},
    {"//x#y#\r\n", 1, {}},
    {"//x#y#\r\n", 2, {}},
    {"5#//x#y#\r\n", 0, {"5"}},
    {"5#//x#y#\r\n", 2, {"5", "<null>"}},
    {"a##b#\r\n", 0, {"a", "", "b"}},
    {"a#b\n", 1, {"a"}},                  // text before a bare LF is never taken
    {"a#tail", 1, {"a"}},                 // text after the last line end is never taken
    {"a#\r\n\r\nb#\r\n", 1, {"a", "b"}},  // empty lines add nothing
    {"/#x#\r\n", 0, {"/", "x"}},          // one slash is not a comment
    {"", 1, {}},
    {"#", 2, {"", "<null>"}},
};

class HashTable : public ::testing::TestWithParam<size_t> {};

TEST_P(HashTable, Tokenises) {
  const HashCase& c = kHashCases[GetParam()];
  EXPECT_EQ(Tokens(c.file, c.mode), c.tokens) << c.file << " mode " << c.mode;
}

INSTANTIATE_TEST_SUITE_P(Cases, HashTable, ::testing::Range<size_t>(0, std::size(kHashCases)));

TEST(HashTable, BuffersStayInTheListUntilFreed) {
  TableBufferList buffers;
  std::vector<const char*> tokens;
  const std::string first = "x#\r\n";
  ReadHashTableFromBuffer(buffers, tokens, first.data(), first.size(), 0);
  const char* kept = tokens.at(0);
  const std::string second = "y#\r\n";
  ReadHashTableFromBuffer(buffers, tokens, second.data(), second.size(), 0);
  ASSERT_EQ(tokens.size(), 1u);  // the vector is emptied per read
  EXPECT_STREQ(kept, "x");       // the first buffer is still alive
  EXPECT_EQ(buffers.size(), 2u);
  EXPECT_GE(tokens.capacity(), 4096u);
  FreeTableBuffers(buffers);
  EXPECT_TRUE(buffers.empty());
}

struct NumberCase {
  const char* file;
  std::vector<int32_t> numbers;
};

const NumberCase kNumberCases[] = {
    {"1 2 3", {1, 2}},
    {"1  2 ", {1, 0, 2}},
    {"1\t-2\t+3\t\r\n4 ", {1, -2, 3, 4}},
    {"7 // 8 9\r\n10 ", {7, 10}},
    {"7 8// 9\n10 ", {7, 10}},  // the number before the slashes is lost
    {"x1 ", {0}},
    {"99999999999 -99999999999 ", {2147483647, -2147483647 - 1}},
    {"//", {}},
    {"", {}},
};

class NumberTable : public ::testing::TestWithParam<size_t> {};

TEST_P(NumberTable, Parses) {
  const NumberCase& c = kNumberCases[GetParam()];
  std::string copy = c.file;
  std::vector<int32_t> numbers;
  ParseNumberTable(copy.data(), copy.size(), numbers);
  EXPECT_EQ(numbers, c.numbers) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberTable, ::testing::Range<size_t>(0, std::size(kNumberCases)));

TEST(TextTables, RandomBytesStayInsideTheBuffer) {
  std::mt19937 rng(11);
  const char alphabet[] = "#\r\n/ \t12-ab";
  for (int round = 0; round < 500; ++round) {
    const size_t len = rng() % 40;
    std::string bytes;
    for (size_t i = 0; i < len; ++i) bytes.push_back(alphabet[rng() % (sizeof(alphabet) - 1)]);
    for (int mode = 0; mode < 3; ++mode) {
      for (const std::string& t : Tokens(bytes, mode)) {
        if (t != "<null>") {
          EXPECT_LE(t.size(), len);
        }
      }
    }
    auto exact = std::make_unique<char[]>(len + 1);
    std::memcpy(exact.get(), bytes.data(), len);
    exact[len] = '\0';
    std::vector<int32_t> numbers;
    ParseNumberTable(exact.get(), len, numbers);
    EXPECT_LE(numbers.size(), len);
  }
}

}  // namespace

#include "platform/message_box.h"
#include "resource/file_mgr.h"
#include "support/temp_dir.h"

namespace {

TEST(TextTableFiles, ReadThroughTheFileManager) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  ASSERT_TRUE(CFileMgr::CreateInstance());
  plat::ClearMessageBoxLog();
  testsupport::WriteHostFile(dir.File("data/mapNameTable.txt"), "prontera.rsw#Prontera#\r\n");
  testsupport::WriteHostFile(dir.File("data/ItemMoveInfoV5.txt"), "501\t1\t0\t");
  TableBufferList buffers;
  std::vector<const char*> tokens{"stale"};
  EXPECT_TRUE(ReadHashTable(buffers, tokens, "mapNameTable.txt", 0));
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_STREQ(tokens[1], "Prontera");
  EXPECT_FALSE(ReadHashTable(buffers, tokens, "missing.txt", 0));
  EXPECT_TRUE(tokens.empty());
  EXPECT_EQ(buffers.size(), 1u);
  std::vector<int32_t> numbers;
  EXPECT_TRUE(ReadNumberTable(numbers, "ItemMoveInfoV5.txt"));
  EXPECT_EQ(numbers, (std::vector<int32_t>{501, 1, 0}));
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  EXPECT_FALSE(ReadNumberTable(numbers, "missing.txt"));
  ASSERT_EQ(plat::GetMessageBoxLog().size(), 1u);
  EXPECT_EQ(plat::GetMessageBoxLog()[0].caption, "ErrorMessage");
  EXPECT_EQ(plat::GetMessageBoxLog()[0].text, "Can't open file");
  CFileMgr::DestroyInstance();
}

}  // namespace
