#include "session/item_info_mgr.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "session/item_table.h"
#include "session/session_fixture.h"

namespace {

class ItemInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CItemInfoMgr::CreateInstance()); }
  void TearDown() override {
    ClearItemTables();
    CItemInfoMgr::DestroyInstance();
  }
  // Runs a script whose main collects the replies of the given calls.
  std::string Replies(const std::string& calls) {
    m_folder.Write(
        "System/iteminfo_true.lub",
        "function main()\nlocal r = {}\nlocal function add(ok, msg) r[#r + 1] = tostring(ok) .. ':' .. msg end\n" +
            calls + "\nreturn false, table.concat(r, '|')\nend\n");
    EXPECT_FALSE(Mgr().Load());
    const auto boxes = plat::GetMessageBoxLog();
    plat::ClearMessageBoxLog();
    if (boxes.size() != 1u || boxes[0].caption != "CItemInfoMgr") return "no box";
    return boxes[0].text.substr(std::string("error found :").size());
  }
  CItemInfoMgr& Mgr() { return *CItemInfoMgr::GetInstance(); }
  SessionFolder m_folder;
};

TEST_F(ItemInfoTest, AddItemTestsFromTheLastArgument) {
  EXPECT_EQ(Replies("add(AddItem(1, 'a', 'b', 'c', 'd', 2, 3, 1))\n"
                    "add(AddItem('x', 'a', 'b', 'c', 'd', 2, 'y', true))\n"
                    "add(AddItem(7, 'a', 'b', 'c', 'd', {}, 3, true))\n"
                    "add(AddItem(7, 'a', 'b', 'c', {}, 2, 3, true))\n"
                    "add(AddItem(7, 'a', 'b', {}, 'd', 2, 3, true))\n"
                    "add(AddItem(7, 'a', nil, 'c', 'd', 2, 3, true))\n"
                    "add(AddItem(7, {}, 'b', 'c', 'd', 2, 3, true))\n"
                    "add(AddItem('x', 'a', 'b', 'c', 'd', 2, 3, true))\n"
                    "add(AddItemIdentifiedDesc(5, {}))\n"
                    "add(AddItemUnidentifiedDesc('z', 'line'))\n"
                    "add(AddItem(7.9, 'a', 'b', 'c', 'd', 2, 3, true))"),
            "false:8th argment is must number|"
            "false:7th argment is must number [itemID:0]|"
            "false:6th argment is must number [itemID:7]|"
            "false:5th argment is must string [itemID:7]|"
            "false:4th argment is must string [itemID:7]|"
            "false:3th argment is must string [itemID:7]|"
            "false:2nd argment is must string [itemID:7]|"
            "false:1st argment is must number [itemID:0]|"
            "false:2nd argment is must string|"
            "false:1st argment is must number|"
            "true:good");
  // Only the last call made a record.
  ASSERT_EQ(Mgr().m_items.size(), 1u);
  const CItemInfoMgr::lcData& record = Mgr().m_items.at(7);
  EXPECT_EQ(record.m_unidentifiedName, "a");
  EXPECT_EQ(record.m_unidentifiedResName, "b");
  EXPECT_EQ(record.m_identifiedName, "c");
  EXPECT_EQ(record.m_identifiedResName, "d");
  EXPECT_EQ(record.m_slotCount, 2);
  EXPECT_EQ(record.m_viewId, 3);
  EXPECT_EQ(record.m_bExtraFlag, 1);
}

TEST_F(ItemInfoTest, ASecondAddItemKeepsTheLinesAndExportPointsAtTheRecords) {
  m_folder.Write("System/iteminfo_true.lub",
                 "function main()\n"
                 "AddItemIdentifiedDesc(9, 'early line')\n"
                 "AddItem(5, 'u1', 'ur1', 'i1', 'ir1', 1, 10, true)\n"
                 "AddItemIdentifiedDesc(5, 'identified')\n"
                 "AddItemUnidentifiedDesc(5, 'unidentified')\n"
                 "AddItem(5, 'u2', 'ur2', 'i2', 'ir2', 4, 20, false)\n"
                 "return true, 'good'\nend\n");
  ASSERT_TRUE(Mgr().Load());
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  EXPECT_EQ(Mgr().GetExtraValue(5), 0);
  EXPECT_EQ(Mgr().GetExtraValue(77), 0);  // leaves an empty record
  EXPECT_EQ(Mgr().m_items.size(), 3u);

  std::map<int, CItemTableEntry> table;
  table[5].m_locationMask = 0x20;
  Mgr().ExportToItemTable(table);
  const CItemTableEntry& five = table.at(5);
  EXPECT_STREQ(five.m_identifiedName, "i2");
  EXPECT_STREQ(five.m_identifiedResName, "ir2");
  EXPECT_STREQ(five.m_unidentifiedName, "u2");
  EXPECT_STREQ(five.m_unidentifiedResName, "ur2");
  ASSERT_EQ(five.m_identifiedDesc.size(), 1u);
  EXPECT_STREQ(five.m_identifiedDesc[0], "identified");
  ASSERT_EQ(five.m_unidentifiedDesc.size(), 1u);
  EXPECT_STREQ(five.m_unidentifiedDesc[0], "unidentified");
  EXPECT_EQ(five.m_slotCount, 4);
  EXPECT_EQ(five.m_viewId, 20);
  EXPECT_EQ(five.m_locationMask, 0x20);
  // Never named: empty, not null, names.
  ASSERT_NE(table.at(9).m_identifiedName, nullptr);
  EXPECT_STREQ(table.at(9).m_identifiedName, "");
  EXPECT_STREQ(table.at(9).m_identifiedDesc.at(0), "early line");
  ASSERT_NE(table.at(77).m_unidentifiedName, nullptr);
}

TEST_F(ItemInfoTest, TheItemTablesExportItWhenTheTextTablesAreMissing) {
  Mgr().SetIdentifiedNames(501, "Red Potion", "red");
  LoadItemTables();
  EXPECT_STREQ(GetItemTableEntry(501).m_identifiedName, "Red Potion");
}

TEST_F(ItemInfoTest, TheDefaultScriptLoads) {
  // The session's start-up reports a failed load with a second box.
  m_folder.Write("System/iteminfo_true.lub", "function main() return true, 'good' end");
  EXPECT_TRUE(Mgr().Load());
  EXPECT_FALSE(CItemInfoMgr::CreateInstance());
}

}  // namespace
