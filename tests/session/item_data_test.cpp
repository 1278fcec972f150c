#include "session/item_data.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CItemData SampleItem() {
  CItemData item;
  item.m_type = 5;
  item.m_location = 0x20;
  item.m_index = 7;
  item.m_wearLocation = 2;
  item.m_count = 3;
  item.m_basePrice = 100;
  item.m_price = 90;
  for (int i = 0; i < 4; ++i) item.m_cards[i] = 4000 + i;
  item.SetItemId(1201);
  item.SetName("Knife");
  item.m_identified = 1;
  item.m_damaged = 1;
  item.m_refine = 7;
  item.m_wearState = -2;
  item.m_listValue = -5;
  item.m_listWord = 0x1234;
  item.m_exchangeCost = 11;
  item.m_spareWord = 12;
  item.m_spareValues[1] = 13;
  item.m_spareText[0] = 'x';
  item.m_optionCount = 2;
  item.m_options[1] = CItemOption{1, 2, 3};
  item.m_matchByIndex = 1;
  return item;
}

// Out of line: GCC 12 reports a false overflow when a filled vector is inlined
// into the record writer.
[[gnu::noinline]] std::vector<uint8_t> Filled(size_t n, uint8_t value) {
  std::vector<uint8_t> v;
  v.reserve(n);
  for (size_t i = 0; i < n; ++i) v.push_back(value);
  return v;
}

void PutRecord(std::vector<uint8_t>& out, uint16_t tag, std::vector<uint8_t> data) {
  out.push_back(static_cast<uint8_t>(tag));
  out.push_back(static_cast<uint8_t>(tag >> 8));
  const auto n = static_cast<uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
  out.insert(out.end(), data.begin(), data.end());
}

TEST(ItemData, AssignmentKeepsTheSpareFieldsCopyConstructionCarriesThem) {
  const CItemData b = SampleItem();
  CItemData a;
  a.m_exchangeCost = 99;
  a.m_spareWord = 98;
  a = b;
  EXPECT_EQ(a.m_exchangeCost, 99);
  EXPECT_EQ(a.m_spareWord, 98u);
  EXPECT_EQ(a.m_spareValues[1], 0u);
  EXPECT_EQ(a.m_itemId, "1201");
  EXPECT_EQ(a.m_options[1].m_param, 3);
  EXPECT_EQ(a.m_matchByIndex, 1);
  const CItemData c(b);
  EXPECT_EQ(c.m_exchangeCost, 11);
  EXPECT_EQ(c.m_spareWord, 12u);
  EXPECT_EQ(c.m_spareText[0], 'x');
  const CItemData& self = a;
  a = self;  // self-assignment changes nothing
  EXPECT_EQ(a.m_name, "Knife");
}

TEST(ItemData, ClearResetsAllButTheSpareFields) {
  CItemData item = SampleItem();
  item.Clear();
  EXPECT_EQ(item.m_index, 0);
  EXPECT_TRUE(item.m_itemId.empty());
  EXPECT_TRUE(item.m_name.empty());
  EXPECT_EQ(item.m_optionCount, 0);
  EXPECT_EQ(item.m_options[1].m_id, 0);
  EXPECT_EQ(item.m_options[1].m_param, 0);
  EXPECT_EQ(item.m_matchByIndex, 0);
  EXPECT_EQ(item.m_wearState, 0);
  EXPECT_EQ(item.m_exchangeCost, 11);
  EXPECT_EQ(item.m_spareWord, 12u);
  EXPECT_EQ(item.m_spareValues[1], 13u);
  EXPECT_EQ(item.m_spareText[0], 'x');
}

TEST(ItemData, IdTextParsesAsPlainDecimal) {
  const struct {
    const char* text;
    int id;
  } cases[] = {
      {"", 0}, {"12abc", 12}, {"-5", -5}, {"abc", 0}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
  for (const auto& c : cases) {
    CItemData item;
    item.m_itemId = c.text;
    EXPECT_EQ(item.GetIdNumber(), c.id) << c.text;
  }
  CItemData item;
  item.SetItemId(-5);
  EXPECT_EQ(item.m_itemId, "-5");
}

TEST(ItemData, SettersIgnoreSlotsOutOfRange) {
  CItemData item;
  EXPECT_FALSE(item.SetName(""));
  EXPECT_TRUE(item.m_name.empty());
  EXPECT_FALSE(item.SetName(nullptr));
  const int32_t value = 4001;
  for (int slot : {-1, 4}) item.SetCard(&value, &slot);
  for (int slot : {-1, 5}) item.SetOption(0x00020001, 9, &slot);
  const CItemData blank;
  EXPECT_EQ(std::memcmp(item.m_cards, blank.m_cards, sizeof item.m_cards), 0);
  for (const CItemOption& option : item.m_options) EXPECT_EQ(option.m_id, 0);
  const int slot = 4;
  item.SetOption(0x00020001, 9, &slot);
  EXPECT_EQ(item.m_options[4].m_id, 1);
  EXPECT_EQ(item.m_options[4].m_value, 2);
  EXPECT_EQ(item.m_options[4].m_param, 9);
  EXPECT_EQ(item.m_optionCount, 0);
}

TEST(ItemData, CopiesFromPacketRecordsAndWindowEntries) {
  CItemData item;
  item.m_count = 4;
  CItemSlotRecord record{-1, 10, 20, 3, 1, "512"};
  item.CopyFromSlotRecord(record);
  EXPECT_EQ(item.m_matchByIndex, 0);
  EXPECT_EQ(item.GetIdNumber(), 512);
  EXPECT_EQ(item.m_basePrice, 10);
  EXPECT_EQ(item.m_price, 20);
  EXPECT_EQ(item.m_count, 4);
  record.index = 2;
  item.CopyFromSlotRecord(record);
  EXPECT_EQ(item.m_matchByIndex, 1);
  record.index = -1;
  item.CopyFromSlotRecord(record);
  EXPECT_EQ(item.m_matchByIndex, 1);  // never set back to 0

  for (int count : {6, -1, 2}) {
    CItemListEntry entry;
    entry.itemId = "1201";
    entry.amount = 2;
    entry.optionCount = count;
    for (int i = 0; i < 5; ++i) entry.options[i] = CItemOption{static_cast<uint16_t>(i + 1), 1, 1};
    CItemData target;
    target.CopyFromListEntry(entry);
    const int expected = count == 2 ? 2 : 0;
    EXPECT_EQ(target.m_optionCount, expected);
    EXPECT_EQ(target.m_options[0].m_id, expected ? 1 : 0);
    EXPECT_EQ(target.m_options[2].m_id, 0);
    EXPECT_EQ(target.m_count, 2);
  }
}

TEST(ItemData, IdAndCardQuestions) {
  CItemData item;
  for (int type : {4, 5, 8, 9, 11, 12, 13, 14, 15, 20}) {
    item.m_type = type;
    EXPECT_TRUE(item.IsEquip()) << type;
  }
  item.m_type = 10;
  EXPECT_FALSE(item.IsEquip());
  item.m_cards[0] = 255;
  EXPECT_TRUE(item.IsForged());
  item.SetItemId(1000);
  EXPECT_TRUE(item.IsMakeAdditive());
  EXPECT_FALSE(item.IsMakeElement());
  item.SetItemId(995);
  EXPECT_TRUE(item.IsMakeElement());
  item.SetItemId(10999);
  EXPECT_TRUE(item.IsIdIn9000To10999());
  item.SetItemId(600);
  EXPECT_FALSE(item.IsIdIn501To599());
  CItemData a, b;
  a.SetName("ab");
  b.SetName("abc");
  EXPECT_TRUE(a.IsNameLess(b));
  EXPECT_FALSE(b.IsNameLess(a));
  a.SetName("\xB0");  // unsigned bytes: 0xB0 sorts after 'z'
  b.SetName("z");
  EXPECT_TRUE(b.IsNameLess(a));
}

TEST(ItemSnapshot, RoundTripCarriesTheSnapshotFieldsOnly) {
  const CItemData source = SampleItem();
  const std::vector<uint8_t> bytes = source.WriteSnapshot();
  CItemData target;
  target.m_optionCount = 4;
  EXPECT_EQ(target.ReadSnapshot(bytes), static_cast<int>(bytes.size()));
  EXPECT_EQ(target.m_type, 5);
  EXPECT_EQ(target.m_cards[3], 4003);
  EXPECT_EQ(target.m_itemId, "1201");
  EXPECT_EQ(target.m_name, "Knife");
  EXPECT_EQ(target.m_wearState, -2);
  EXPECT_EQ(target.m_listValue, -5);
  EXPECT_EQ(target.m_listWord, 0x1234);
  EXPECT_EQ(target.m_damaged, 1);
  EXPECT_EQ(target.m_optionCount, 4);  // not carried
  EXPECT_EQ(target.m_matchByIndex, 0);
  // The first records: begin, then the type.
  EXPECT_EQ(bytes[0], 281 & 0xFF);
  EXPECT_EQ(bytes[6], 283 & 0xFF);
}

TEST(ItemSnapshot, ReadsTheCasesAtTheEdges) {
  std::vector<uint8_t> noBegin;
  PutRecord(noBegin, 283, {1, 0, 0, 0});
  CItemData item;
  EXPECT_EQ(item.ReadSnapshot({}), -1);
  EXPECT_EQ(item.ReadSnapshot(noBegin), -1);

  std::vector<uint8_t> run;
  PutRecord(run, 281, {});
  PutRecord(run, 300, {9, 9, 9});
  PutRecord(run, 295, {5, 0, 0, 0});
  const size_t withoutEnd = run.size();
  EXPECT_EQ(item.ReadSnapshot(run), static_cast<int>(withoutEnd));
  EXPECT_EQ(item.m_refine, 5);
  PutRecord(run, 282, {});
  PutRecord(run, 283, {7, 0, 0, 0});  // after the end: not read
  EXPECT_EQ(item.ReadSnapshot(run), static_cast<int>(withoutEnd + 6));
  EXPECT_EQ(item.m_type, 0);
}

TEST(ItemSnapshot, OversizedRecordsFillOnlyTheirFields) {
  std::vector<uint8_t> run;
  PutRecord(run, 281, {});
  std::vector<uint8_t> wideId = Filled(64, 0);
  wideId[0] = 0x39;
  wideId[1] = 0x05;  // 1337, then 62 more bytes
  PutRecord(run, 291, wideId);
  PutRecord(run, 292, Filled(1000, 'n'));
  PutRecord(run, 293, {1, 2, 3, 4});
  PutRecord(run, 290, Filled(40, 0x01));
  PutRecord(run, 282, {});
  CItemData item;
  item.m_refine = 77;
  EXPECT_EQ(item.ReadSnapshot(run), static_cast<int>(run.size()));
  EXPECT_EQ(item.m_itemId, "1337");
  EXPECT_EQ(item.m_name.size(), 259u);
  EXPECT_EQ(item.m_identified, 1);
  EXPECT_EQ(item.m_cards[3], 0x01010101);
  EXPECT_EQ(item.m_refine, 77);
}

TEST(ItemSnapshot, RecordRunningPastTheInputIsNotApplied) {
  std::vector<uint8_t> run;
  PutRecord(run, 281, {});
  PutRecord(run, 287, {3, 0, 0, 0});
  const size_t good = run.size();
  PutRecord(run, 292, Filled(10, 'q'));
  run.erase(run.end() - 4, run.end());  // the name's body is cut short
  CItemData item;
  EXPECT_EQ(item.ReadSnapshot(run), static_cast<int>(good));
  EXPECT_EQ(item.m_count, 3);
  EXPECT_TRUE(item.m_name.empty());
}

TEST(ItemSnapshot, EveryTruncationAndRandomBytesStayInBounds) {
  const std::vector<uint8_t> full = SampleItem().WriteSnapshot();
  for (size_t n = 0; n <= full.size(); ++n) {
    CItemData item;
    const int read = item.ReadSnapshot(std::span<const uint8_t>(full.data(), n));
    EXPECT_LE(read, static_cast<int>(n));
  }
  uint32_t seed = 12345;
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> bytes = full;
    for (int k = 0; k < 6; ++k) {
      seed = seed * 1103515245u + 12345u;
      bytes[(seed >> 8) % bytes.size()] = static_cast<uint8_t>(seed >> 24);
    }
    CItemData item;
    EXPECT_LE(item.ReadSnapshot(bytes), static_cast<int>(bytes.size()));
  }
}

}  // namespace
