#include "tables/sprite_data_info_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Keys as the program holds them: code page 949 bytes (UTF-8 spelling beside).
const std::string kKagerouM = "kagerou_\xb3\xb2.act";                          // kagerou_남.act
const std::string kFusionF = "\xb1\xc7\xbc\xba\xc0\xb6\xc7\xd5_\xbf\xa9.act";  // 권성융합_여.act
const std::string kFusionM = "\xb1\xc7\xbc\xba\xc0\xb6\xc7\xd5_\xb3\xb2.act";  // 권성융합_남.act
const std::string kLordKnightMQuoted =
    "\xb7\xce\xb5\xe5\xb3\xaa\xc0\xcc\xc6\xae_\xb3\xb2''.act";                             // 로드나이트_남''.act
const std::string kLordKnightM = "\xb7\xce\xb5\xe5\xb3\xaa\xc0\xcc\xc6\xae_\xb3\xb2.act";  // 로드나이트_남.act
const std::string kSwordsmanM = "\xb0\xcb\xbb\xe7_\xb3\xb2.act";                           // 검사_남.act
const std::string kGryphonGuardM = "\xb1\xd7\xb8\xae\xc6\xf9\xb0\xa1\xb5\xe5_\xb3\xb2.act";  // 그리폰가드_남.act
const std::string kSummerM = "\xbf\xa9\xb8\xa7_\xb3\xb2.act";                                // 여름_남.act
const std::string kDancerPantsM = "\xb9\xab\xc8\xf1\xb9\xd9\xc1\xf6_\xb3\xb2.act";           // 무희바지_남.act
const std::string kDancerFPants = "\xb9\xab\xc8\xf1_\xbf\xa9_\xb9\xd9\xc1\xf6.act";          // 무희_여_바지.act
const std::string kDancerPantsF = "\xb9\xab\xc8\xf1\xb9\xd9\xc1\xf6_\xbf\xa9.act";           // 무희바지_여.act
const std::string kSwordsmanMCostume = "\xb0\xcb\xbb\xe7_\xb3\xb2_1.act";                    // 검사_남_1.act
const std::string kGolemInFolder = "\xb8\xf3\xbd\xba\xc5\xcd\\golem.act";                    // 몬스터\golem.act
const std::string kAcolyteHM = "\xbc\xba\xc1\xf7\xc0\xda_h_\xb3\xb2.act";                    // 성직자_h_남.act
const std::string kAcolyteHF = "\xbc\xba\xc1\xf7\xc0\xda_h_\xbf\xa9.act";                    // 성직자_h_여.act
const std::string kPecoCrusaderHM =
    "\xbd\xc5\xc6\xe4\xc4\xda\xc5\xa9\xb7\xe7\xbc\xbc\xc0\xcc\xb4\xf5_h_\xb3\xb2.act";  // 신페코크루세이더_h_남.act
const std::string kDancerHF = "\xb9\xab\xc8\xf1_h_\xbf\xa9.act";                        // 무희_h_여.act
const std::string kOperator2M =
    "\xbf\xee\xbf\xb5\xc0\xda"
    "2_\xb3\xb2.act";                     // 운영자2_남.act
const std::string kMale = "_\xb3\xb2";    // _남
const std::string kFemale = "_\xbf\xa9";  // _여

// A manager made and filled as the start-up chain does it.
class SpriteDataInfoMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CSpriteDataInfoMgr::CreateInstance());
    mgr = CSpriteDataInfoMgr::GetInstance();
    ASSERT_NE(mgr, nullptr);
    ASSERT_TRUE(mgr->Init());
  }
  void TearDown() override { CSpriteDataInfoMgr::DestroyInstance(); }

  // Expects value at every index in [first, last].
  void ExpectInts(const std::string& key, int first, int last, int value) {
    for (int i = first; i <= last; ++i) EXPECT_EQ(mgr->GetInt(key, i), value) << "index " << i;
  }

  CSpriteDataInfoMgr* mgr = nullptr;
};

TEST(SpriteDataInfoMgrLifetime, SecondCreateRefusedAndDestroyWithoutInstanceIsHarmless) {
  CSpriteDataInfoMgr::DestroyInstance();
  EXPECT_EQ(CSpriteDataInfoMgr::GetInstance(), nullptr);

  ASSERT_TRUE(CSpriteDataInfoMgr::CreateInstance());
  CSpriteDataInfoMgr* first = CSpriteDataInfoMgr::GetInstance();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->Init());
  EXPECT_FALSE(CSpriteDataInfoMgr::CreateInstance());
  EXPECT_EQ(CSpriteDataInfoMgr::GetInstance(), first);
  EXPECT_EQ(first->GetInt(kKagerouM, 8), 8);  // the first instance kept its tables

  CSpriteDataInfoMgr::DestroyInstance();
  EXPECT_EQ(CSpriteDataInfoMgr::GetInstance(), nullptr);
  CSpriteDataInfoMgr::DestroyInstance();
  EXPECT_EQ(CSpriteDataInfoMgr::GetInstance(), nullptr);

  // Again, as tests and a restarted start-up may do.
  ASSERT_TRUE(CSpriteDataInfoMgr::CreateInstance());
  CSpriteDataInfoMgr::DestroyInstance();
}

TEST(SpriteDataInfoMgrLifetime, TablesAreEmptyUntilInit) {
  ASSERT_TRUE(CSpriteDataInfoMgr::CreateInstance());
  CSpriteDataInfoMgr* mgr = CSpriteDataInfoMgr::GetInstance();
  EXPECT_TRUE(mgr->GetIntTable().empty());
  EXPECT_TRUE(mgr->GetFloatTable().empty());
  EXPECT_EQ(mgr->GetInt(kKagerouM, 0), 0);
  EXPECT_EQ(mgr->GetFloat(kSwordsmanM, 8), 0.0f);
  EXPECT_FALSE(mgr->IsIntDataDifferent(kKagerouM, 0, 99));
  CSpriteDataInfoMgr::DestroyInstance();
}

TEST_F(SpriteDataInfoMgrTest, IntTableHoldsTheStatedCounts) {
  const auto& table = mgr->GetIntTable();
  EXPECT_EQ(table.size(), 333u);

  std::set<std::vector<std::int32_t>> distinct;
  std::map<size_t, int> byLength;
  int lowest = 1000, highest = 0;
  for (const auto& [key, vec] : table) {
    distinct.insert(vec);
    ++byLength[vec.size()];
    for (std::int32_t v : vec) {
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_TRUE(key.ends_with(".act")) << key;
    EXPECT_TRUE(std::none_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << key;
  }
  EXPECT_EQ(distinct.size(), 33u);
  EXPECT_EQ(byLength, (std::map<size_t, int>{{104, 295}, {112, 1}, {40, 31}, {56, 2}, {64, 3}, {72, 1}}));
  EXPECT_EQ(lowest, 1);
  EXPECT_EQ(highest, 51);
}

TEST_F(SpriteDataInfoMgrTest, KeysCoverBothSexesAndFortyOneOthers) {
  int male = 0, female = 0, neither = 0;
  for (const auto& [key, vec] : mgr->GetIntTable()) {
    bool m = key.find(kMale) != std::string::npos;
    bool f = key.find(kFemale) != std::string::npos;
    EXPECT_FALSE(m && f) << key;
    male += m;
    female += f;
    neither += !m && !f;
  }
  EXPECT_EQ(male, 146);
  EXPECT_EQ(female, 146);
  EXPECT_EQ(neither, 41);
}

TEST_F(SpriteDataInfoMgrTest, IntLookupsAnswerTheRowsValues) {
  ExpectInts(kKagerouM, 0, 7, 3);
  ExpectInts(kKagerouM, 8, 15, 8);
  ExpectInts(kKagerouM, 40, 47, 5);
  ExpectInts(kKagerouM, 80, 87, 9);
  ExpectInts(kKagerouM, 96, 103, 6);
  EXPECT_EQ(mgr->GetInt(kKagerouM, 104), 0);

  // Directions that differ one by one.
  ExpectInts(kFusionF, 24, 30, 3);
  EXPECT_EQ(mgr->GetInt(kFusionF, 31), 4);
  EXPECT_EQ(mgr->GetInt(kFusionM, 31), 3);
  for (int i : {40, 41, 46, 47}) EXPECT_EQ(mgr->GetInt("golem.act", i), 9) << i;
  ExpectInts("golem.act", 42, 45, 10);
  EXPECT_EQ(mgr->GetInt("golem.act", 63), 9);
  EXPECT_EQ(mgr->GetInt("golem.act", 64), 0);

  // The key with two apostrophes is a key of its own.
  EXPECT_EQ(mgr->GetInt(kLordKnightMQuoted, 96), 12);
  ExpectInts(kLordKnightMQuoted, 104, 111, 8);
  EXPECT_EQ(mgr->GetInt(kLordKnightMQuoted, 112), 0);
  EXPECT_EQ(mgr->GetInt(kLordKnightM, 96), 6);
  EXPECT_EQ(mgr->GetInt(kLordKnightM, 104), 0);

  ExpectInts("alphoccio.act", 32, 39, 1);
  EXPECT_EQ(mgr->GetInt("alphoccio.act", 40), 0);
  ExpectInts("rurure.act", 64, 71, 18);
  EXPECT_EQ(mgr->GetInt("kobold_archer.act", 0), 51);
  ExpectInts(kOperator2M, 0, 103, 8);
}

TEST_F(SpriteDataInfoMgrTest, NamesMatchExactlyAndBadIndicesAnswerZero) {
  const std::string misses[] = {
      "Golem.act",  "golem.ACT",        "golem",
      "golem.act ", kGolemInFolder,     "data\\sprite\\golem.act",
      "",           kSwordsmanMCostume, kSwordsmanM.substr(0, kSwordsmanM.size() - 4),
  };
  for (const std::string& name : misses) {
    for (int i : {0, 8, 40}) {
      EXPECT_EQ(mgr->GetInt(name, i), 0) << name;
      EXPECT_EQ(mgr->GetFloat(name, i), 0.0f) << name;
      EXPECT_FALSE(mgr->IsIntDataDifferent(name, i, 12345)) << name;
    }
  }
  for (int i : {-1, -8, INT32_MIN, 104, 105, INT32_MAX}) {
    EXPECT_EQ(mgr->GetInt(kSwordsmanM, i), 0) << i;
    EXPECT_EQ(mgr->GetFloat(kSwordsmanM, i), 0.0f) << i;
    EXPECT_FALSE(mgr->IsIntDataDifferent(kSwordsmanM, i, 12345)) << i;
  }
  EXPECT_EQ(mgr->GetFloat("alphoccio.act", 39), 4.0f);
  EXPECT_EQ(mgr->GetFloat("alphoccio.act", 40), 0.0f);
}

TEST_F(SpriteDataInfoMgrTest, IsIntDataDifferentComparesWithTheIntTable) {
  EXPECT_FALSE(mgr->IsIntDataDifferent(kKagerouM, 8, 8));
  EXPECT_TRUE(mgr->IsIntDataDifferent(kKagerouM, 8, 7));
  EXPECT_TRUE(mgr->IsIntDataDifferent(kKagerouM, 103, 0));
  EXPECT_FALSE(mgr->IsIntDataDifferent(kKagerouM, 103, 6));
  // 검사_남.act has a delay of 3.0 at index 8 but a frame count of 8 there.
  EXPECT_FALSE(mgr->IsIntDataDifferent(kSwordsmanM, 8, 8));
  EXPECT_TRUE(mgr->IsIntDataDifferent(kSwordsmanM, 8, 3));
}

TEST_F(SpriteDataInfoMgrTest, GetIntDataAndGetFloatDataAreTheSameLookups) {
  for (const auto& [key, vec] : mgr->GetIntTable()) {
    for (int i : {-1, 0, 7, 8, 39, 40, 103, 104, 111, 112}) {
      EXPECT_EQ(mgr->GetIntData(key, i), mgr->GetInt(key, i));
      EXPECT_EQ(mgr->GetFloatData(key, i), mgr->GetFloat(key, i));
    }
  }
}

TEST_F(SpriteDataInfoMgrTest, SecondFillChangesNothing) {
  const CSpriteDataInfoMgr::IntTable ints = mgr->GetIntTable();
  const CSpriteDataInfoMgr::FloatTable floats = mgr->GetFloatTable();
  mgr->InitIntTable();
  mgr->InitFloatTable();
  EXPECT_EQ(mgr->GetIntTable(), ints);
  EXPECT_EQ(mgr->GetFloatTable(), floats);
}

TEST(SpriteDataInfoMgrInsert, FirstVectorOfAKeyStays) {
  static constexpr std::int32_t kFirst[] = {1, 2, 3};
  static constexpr std::int32_t kSecond[] = {7, 7, 7, 7};
  const tables::SpriteIntRow rows[] = {{"a.act", kFirst}, {"b.act", kSecond}, {"a.act", kSecond}};
  CSpriteDataInfoMgr::IntTable table;
  CSpriteDataInfoMgr::InsertRows(table, rows);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table["a.act"], (std::vector<std::int32_t>{1, 2, 3}));

  static constexpr float kDelays[] = {4.0f, 2.5f};
  static constexpr float kOther[] = {9.5f};
  const tables::SpriteFloatRow floatRows[] = {{"a.act", kDelays}, {"a.act", kOther}};
  CSpriteDataInfoMgr::FloatTable floats;
  CSpriteDataInfoMgr::InsertRows(floats, floatRows);
  ASSERT_EQ(floats.size(), 1u);
  EXPECT_EQ(floats["a.act"], (std::vector<float>{4.0f, 2.5f}));
}

TEST(SpriteDataInfoMgrInsert, KeysOrderAsUnsignedBytesShorterFirst) {
  static constexpr std::int32_t kOne[] = {1};
  const tables::SpriteIntRow rows[] = {{"\xb0\xcb.act", kOne}, {"z.act", kOne}, {"z.ac", kOne}};
  CSpriteDataInfoMgr::IntTable table;
  CSpriteDataInfoMgr::InsertRows(table, rows);
  std::vector<std::string> order;
  for (const auto& [key, vec] : table) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"z.ac", "z.act", "\xb0\xcb.act"}));
}

TEST_F(SpriteDataInfoMgrTest, FloatTableHoldsTheStatedCounts) {
  const auto& floats = mgr->GetFloatTable();
  const auto& ints = mgr->GetIntTable();
  ASSERT_EQ(floats.size(), 333u);

  int allDefault = 0;
  std::map<size_t, int> byLength;
  for (const auto& [key, vec] : floats) {
    auto it = ints.find(key);
    ASSERT_NE(it, ints.end()) << key;
    EXPECT_EQ(it->second.size(), vec.size()) << key;
    ++byLength[vec.size()];
    allDefault += std::all_of(vec.begin(), vec.end(), [](float v) { return v == 4.0f; });
    for (float v : vec) {
      EXPECT_GE(v, 1.0f) << key;
      EXPECT_LE(v, 9.5f) << key;
      EXPECT_EQ(v * 2, std::floor(v * 2)) << key;
    }
  }
  EXPECT_EQ(allDefault, 273);
  EXPECT_EQ(static_cast<int>(floats.size()) - allDefault, 60);
  EXPECT_EQ(byLength, (std::map<size_t, int>{{104, 295}, {112, 1}, {40, 31}, {56, 2}, {64, 3}, {72, 1}}));
}

// Indices whose delay is not 4.0, for a few rows; every other index is 4.0.
struct DelayCase {
  const std::string* key;
  size_t length;
  std::map<int, float> notDefault;
};

TEST_F(SpriteDataInfoMgrTest, FloatLookupsAnswerTheRowsValues) {
  std::map<int, float> swordsman;
  for (int i = 8; i <= 15; ++i) swordsman[i] = 3.0f;
  std::map<int, float> gryphon;
  for (int kind : {5, 7, 8, 9})
    for (int d = 0; d < 8; ++d) gryphon[8 * kind + d] = 9.5f;
  for (int i : {48, 49, 54, 55, 90, 91, 92, 93}) gryphon[i] = 9.5f;
  const std::string ghoul = "ghoul.act";
  std::map<int, float> ghoulValues = {{0, 2.0f}, {8, 2.0f}};
  for (int i = 1; i < 8; ++i) ghoulValues[i] = 2.0f;
  for (int i = 9; i < 24; ++i) ghoulValues[i] = 1.0f;
  for (int i = 24; i < 32; ++i) ghoulValues[i] = 1.5f;
  for (int i = 32; i < 40; ++i) ghoulValues[i] = 2.0f;
  const std::string rurure = "rurure.act";
  std::map<int, float> rurureValues;
  for (int i = 8; i < 24; ++i) rurureValues[i] = 1.0f;
  for (int i = 32; i < 40; ++i) rurureValues[i] = 1.0f;
  for (int i = 42; i < 46; ++i) rurureValues[i] = 2.5f;
  for (int i = 56; i < 64; ++i) rurureValues[i] = 2.5f;
  for (int i : {64, 65, 70, 71}) rurureValues[i] = 2.5f;
  const std::string eremes = "eremes.act";
  std::map<int, float> eremesValues;
  for (int i = 8; i < 16; ++i) eremesValues[i] = 3.0f;
  for (int i = 16; i < 23; ++i) eremesValues[i] = 2.0f;
  eremesValues[23] = 2.5f;
  const std::string alphoccio = "alphoccio.act";

  const DelayCase cases[] = {
      {&kSwordsmanM, 104, swordsman},      {&kGryphonGuardM, 104, gryphon},
      {&kPecoCrusaderHM, 104, gryphon},    {&kSummerM, 104, {{10, 5.0f}, {14, 5.0f}}},
      {&kDancerPantsM, 104, {{16, 5.0f}}}, {&kDancerHF, 104, {{16, 5.0f}}},
      {&kAcolyteHM, 104, swordsman},       {&kAcolyteHF, 104, swordsman},
      {&ghoul, 40, ghoulValues},           {&rurure, 72, rurureValues},
      {&eremes, 40, eremesValues},         {&alphoccio, 40, {}},
      {&kLordKnightMQuoted, 112, {}},      {&kLordKnightM, 104, {}},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(*c.key);
    for (int i = 0; i < static_cast<int>(c.length); ++i) {
      auto it = c.notDefault.find(i);
      EXPECT_EQ(mgr->GetFloat(*c.key, i), it == c.notDefault.end() ? 4.0f : it->second) << "index " << i;
    }
    EXPECT_EQ(mgr->GetFloat(*c.key, static_cast<int>(c.length)), 0.0f);
  }
}

TEST_F(SpriteDataInfoMgrTest, DistinctKeysMayShareTheirDelays) {
  const auto& floats = mgr->GetFloatTable();
  ASSERT_TRUE(floats.count(kDancerFPants) && floats.count(kDancerPantsF));
  EXPECT_EQ(floats.at(kDancerFPants), floats.at(kDancerPantsF));
  EXPECT_EQ(floats.at("faceworm.act"), floats.at("faceworm_queen.act"));
  for (const char* key :
       {"alphoccio.act", "celia.act", "chen.act", "flamel.act", "gertie.act", "randel.act", "trentini.act"}) {
    ASSERT_TRUE(floats.count(key)) << key;
    EXPECT_EQ(floats.at(key), std::vector<float>(40, 4.0f)) << key;
  }
}

TEST_F(SpriteDataInfoMgrTest, OnlyFourHKeysHoldOtherDelays) {
  std::set<std::string> notDefault;
  int hKeys = 0;
  for (const auto& [key, vec] : mgr->GetFloatTable()) {
    if (key.find("_h_") == std::string::npos) continue;
    ++hKeys;
    if (!std::all_of(vec.begin(), vec.end(), [](float v) { return v == 4.0f; })) notDefault.insert(key);
  }
  EXPECT_EQ(hKeys, 30);
  EXPECT_EQ(notDefault, (std::set<std::string>{kAcolyteHM, kAcolyteHF, kPecoCrusaderHM, kDancerHF}));
}

}  // namespace
