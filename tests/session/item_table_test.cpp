#include "session/item_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/message_box.h"
#include "session/item_data.h"
#include "session/session_fixture.h"

namespace {

std::vector<std::string> Lines(const std::vector<const char*>& lines) { return {lines.begin(), lines.end()}; }

TEST(ItemTables, ItemTextRecordsWithTheMarkerAndBothFiles) {
  SessionFolder folder;
  folder.WriteData("item.txt",
                   "501#Red_Potion#\r\nHeals a bit\r\nSmall#\r\nidenitfied equal unidentified#\r\n"
                   "502#Known#\r\nline#\r\nUnknown_Thing#\r\nhidden#\r\n");
  folder.WriteData("eventItem.txt", "502#Event_Name#\r\nevent line#\r\nidenitfied equal unidentified#\r\n");
  folder.WriteData("ItemMoveInfoV5.txt", "502\t1\t0\t0\t0\t0\t0\t0\t1\t\r\n502\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n");
  folder.WriteData("CardPrefixNameTable.txt", "4001#Lucky#\r\n4002#Sharp#\r\n");
  folder.WriteData("CardPostfixNameTable.txt", "4002#\r\n");
  g_serviceType = 1;
  folder.WriteData("questID2display.txt", "7#t#p1#p2#d#s#\r\n");
  EXPECT_TRUE(LoadItemTables());
  const CItemTableEntry& potion = GetItemTableEntry(501);
  EXPECT_STREQ(potion.m_identifiedName, "Red Potion");
  EXPECT_STREQ(potion.m_unidentifiedName, "Red Potion");
  EXPECT_EQ(Lines(potion.m_identifiedDesc), (std::vector<std::string>{"Heals a bit", "Small"}));
  EXPECT_EQ(Lines(potion.m_unidentifiedDesc), Lines(potion.m_identifiedDesc));
  const CItemTableEntry& both = GetItemTableEntry(502);
  EXPECT_STREQ(both.m_identifiedName, "Event Name");
  EXPECT_EQ(Lines(both.m_identifiedDesc), (std::vector<std::string>{"line", "event line"}));
  EXPECT_EQ(Lines(both.m_unidentifiedDesc), Lines(both.m_identifiedDesc));
  const CItemTableEntry& unknown = GetItemTableEntry(999);
  EXPECT_STREQ(unknown.m_identifiedName, "Unknown Item");
  EXPECT_STREQ(unknown.m_unidentifiedResName, "\xBB\xE7\xB0\xFA");
  EXPECT_EQ(Lines(unknown.m_identifiedDesc), std::vector<std::string>{"Unknown Item"});
  EXPECT_EQ(GetItemMoveInfo(502).m_flags[0], 1);  // the first row of an id stays
  EXPECT_EQ(GetItemMoveInfo(502).m_flags[7], 1);
  EXPECT_EQ(GetItemMoveInfo(1).m_itemId, 0);
  EXPECT_TRUE(IsCardItem(4001));
  EXPECT_STREQ(GetCardNameEntry(4002).m_postfix, "Sharp");
  EXPECT_STREQ(GetCardNameEntry(4002).m_prefix, "");
  EXPECT_STREQ(GetCardNameEntry(1).m_illustName, "sorry");
  EXPECT_EQ(GetQuestIdDisplay(7).m_title, nullptr);  // service type 1 has no quest display table
  EXPECT_EQ(FindItemIdsByName("Potion", false, true), std::vector<int>{501});
  EXPECT_EQ(FindItemIdsByName("Potion", false, false), std::vector<int>{});
  CItemData item;
  item.SetItemId(501);
  item.m_identified = 0;
  EXPECT_EQ(item.GetDescription().size(), 2u);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

TEST(ItemTables, ACutShortRecordShowsOneBoxAndStopsTheFile) {
  const char* const cases[] = {"1#", "1#Name#", "1#Name#\r\ndesc#", "1#Name#desc#Unid#", "#\r\n1#N#"};
  for (const char* text : cases) {
    SessionFolder folder;
    folder.WriteData("item.txt", std::string(text) + "\r\n");
    folder.WriteData("ItemMoveInfoV5.txt", "1\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n");
    EXPECT_FALSE(LoadItemTables()) << text;
    const auto boxes = plat::GetMessageBoxLog();
    EXPECT_EQ(boxes.size(), 1u) << text;
  }
}

TEST(ItemTables, RandomItemTextNeverReadsPastTheTokens) {
  uint32_t seed = 99;
  const char alphabet[] = "1#a\r\n#_idenitfied equal unidentified";
  for (int round = 0; round < 40; ++round) {
    SessionFolder folder;
    std::string text;
    for (int i = 0; i < 200; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
    }
    folder.WriteData("item.txt", text);
    folder.WriteData("ItemMoveInfoV5.txt", "1\t");
    LoadItemTables();
    EXPECT_LE(plat::GetMessageBoxLog().size(), 1u);
  }
}

}  // namespace
