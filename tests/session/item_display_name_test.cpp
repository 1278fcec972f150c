#include <gtest/gtest.h>

#include "app/globals.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "ui/msg_str.h"

namespace {

std::string CreatorName(int charId) { return charId == (2 << 16) + 7 ? "Smith" : ""; }

class ItemNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string table;
    for (int id = 0; id < 3000; ++id) table += "m" + std::to_string(id) + "#";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    CItemTableEntry& blade = GetOrAddItemTableEntry(1101);
    blade.m_identifiedName = "Blade";
    blade.m_unidentifiedName = "Sword";
    blade.m_slotCount = 4;
    CItemTableEntry& ring = GetOrAddItemTableEntry(2601);
    ring.m_identifiedName = "Ring";
    ring.m_slotCount = 1;
    GetOrAddItemTableEntry(9001).m_identifiedName = "Egg";
    GetOrAddItemTableEntry(501).m_identifiedName = "Potion";
    g_cardNameTable[4001] = CCardNameEntry{nullptr, "Quick", nullptr};
    g_cardNameTable[4002] = CCardNameEntry{nullptr, nullptr, "of Power"};
    g_cardNameTable[4003] = CCardNameEntry{nullptr, "", ""};
    SetItemCreatorNameQuery(CreatorName);
    g_serviceType = 0;
  }
  void TearDown() override {
    SetItemCreatorNameQuery(nullptr);
    ClearItemTables();
    ClearMsgStringTable();
    g_serviceType = 0;
  }
  static CItemData Item(int id, int type, int refine, std::array<int32_t, 4> cards, bool identified = true) {
    CItemData item;
    item.SetItemId(id);
    item.m_type = type;
    item.m_refine = refine;
    std::copy(cards.begin(), cards.end(), item.m_cards);
    item.m_identified = identified ? 1 : 0;
    return item;
  }
};

TEST_F(ItemNameTest, NamesByKindOfItem) {
  struct Case {
    const char* what;
    CItemData item;
    int service;
    const char* name;
  };
  const int forged = 255, brewed = 254, made = (10 << 8) | 3;
  const Case cases[] = {
      {"unidentified", Item(1101, 5, 7, {4001, 0, 0, 0}, false), 0, "Sword"},
      {"carded weapon", Item(1101, 5, 7, {4001, 4001, 0, 0}), 0, "+7 m446 Quick Blade [4]"},
      {"four times one card", Item(1101, 5, 0, {4001, 4001, 4001, 4001}), 0, "m448 Quick Blade [4]"},
      {"postfix card", Item(1101, 5, 0, {4002, 4002, 4002, 0}), 0, "Blade of Power m447 [4]"},
      {"plain weapon", Item(1101, 5, 0, {0, 0, 0, 0}), 0, "Blade [4]"},
      {"made weapon", Item(1101, 5, 2, {forged, made, 7, 2}), 0, "+2 m460Smithm451Blade"},
      {"made weapon 12", Item(1101, 5, 0, {forged, made, 7, 2}), 12, "Bladem451m460Smith"},
      {"made weapon 14", Item(1101, 5, 0, {forged, made, 7, 2}), 14, "m460Bladem451Smith"},
      {"unknown maker", Item(1101, 5, 0, {forged, 4, 1, 1}), 0, "m581m453Blade"},
      {"brewed potion", Item(501, 2, 0, {brewed, 0, 7, 2}), 0, "Smithm450Potion"},
      {"brewed potion 12", Item(501, 2, 0, {brewed, 0, 7, 2}), 12, "Potionm450Smith"},
      {"beloved egg", Item(9001, 7, 0, {0, 0, 0, 1}), 0, "m756Egg"},
      {"egg", Item(9001, 7, 3, {0, 0, 0, 0}), 0, "Egg"},
      {"other type", Item(501, 2, 5, {4001, 0, 0, 0}), 0, "Potion"},
      {"unknown id", Item(77, 2, 0, {0, 0, 0, 0}), 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_serviceType = c.service;
    if (c.name) {
      EXPECT_EQ(c.item.GetItemName(), c.name);
    } else {
      EXPECT_FALSE(c.item.GetItemName().empty());  // the default entry's name
    }
  }
}

TEST_F(ItemNameTest, CardsColourAndPieces) {
  const CItemData ring = Item(2601, 4, 0, {0, 4001, 4002, 0});
  EXPECT_TRUE(ring.HasCard());
  EXPECT_EQ(ring.GetNameColor(), 0x00BFFFu);
  EXPECT_EQ(Item(2601, 4, 0, {4001, 0, 0, 0}).GetNameColor(), 0u);  // in its own slot
  EXPECT_EQ(Item(2601, 4, 0, {4001, 4001, 4001, 4001}).GetNameColor(), 0xFFA500u);
  EXPECT_EQ(Item(2601, 4, 0, {0, 0, 0, 0}).GetNameColor(), 0u);
  // Made items and non-equipment look at slot 0 only.
  EXPECT_FALSE(Item(2601, 4, 0, {255, 4001, 0, 0}).HasCard());
  EXPECT_FALSE(Item(501, 2, 0, {0, 4001, 0, 0}).HasCard());
  EXPECT_TRUE(Item(501, 2, 0, {4001, 0, 0, 0}).HasCard());
  EXPECT_FALSE(Item(9001, 4, 0, {0, 4001, 0, 0}).HasCard());

  char buffer[8];
  const CItemData noSlots = Item(501, 4, 0, {0, 0, 0, 0});
  buffer[0] = 'x';
  EXPECT_EQ(noSlots.GetSlotCountText(buffer, sizeof buffer), 0);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(Item(1101, 5, 0, {0, 0, 0, 0}).FormatRefine(buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "+0 ");
  // A long piece is cut to the buffer.
  EXPECT_EQ(Item(1101, 5, 0, {4001, 4001, 0, 0}).GetCardPrefixText(buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "m446 Qu");
  EXPECT_EQ(Item(2634, 5, 0, {255, 0, 0, 0}).GetElementWord(buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "m2976");
  EXPECT_EQ(Item(1101, 5, 0, {255, 9, 0, 0}).GetElementWord(buffer, sizeof buffer), 0);
  EXPECT_EQ(Item(1101, 5, 0, {255, 3 << 8, 0, 0}).GetStrengthWord(buffer, sizeof buffer), 0);
  GetOrAddItemTableEntry(1102);
  EXPECT_EQ(Item(1102, 5, 0, {0, 0, 0, 0}).GetBaseName(buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, " ");
}

}  // namespace
