#include "session/tip_box_store.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "session/session_fixture.h"

namespace {

class TipBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { g_tipBoxStore.m_pages.clear(); }
  void TearDown() override { g_tipBoxStore.m_pages.clear(); }
  SessionFolder m_folder;
};

TEST_F(TipBoxTest, PagesFromTheScript) {
  m_folder.Write("System/tipbox.lub",
                 "function main()\n"
                 "AddTip(1, 'Old', 1, 'x')\n"
                 "AddTip(1, 'Moving', 1, 'second')\n"
                 "AddPage(3, 'one\\\\ntwo\\\\n')\n"
                 "AddPage(1, 'a')\n"
                 "AddPage(1, 'b')\n"
                 "AddImgcoord(7, 10, 20)\n"
                 "AddPageEx(1, 5, 6, 10, 20, 3, 4, 2.5)\n"
                 "AddPageEx(0, 5, 6, 10, 20, 3, 4, 2.5)\n"
                 "AddPageEx(4, -1, 6, 10, 20, 3, 4, 2.5)\n"
                 "return true, 'good'\nend\n");
  EXPECT_TRUE(LoadTipBox());
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  const CTipPage& page = g_tipBoxStore.m_pages.at(1);
  EXPECT_EQ(page.m_title, "Moving");
  EXPECT_EQ(page.m_text2, "second");
  EXPECT_EQ(page.m_texts, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(page.m_images.size(), 1u);
  EXPECT_EQ(page.m_images[0].m_moveY, 4);
  EXPECT_FLOAT_EQ(page.m_images[0].m_periodSeconds, 2.5f);
  EXPECT_EQ(g_tipBoxStore.m_pages.at(3).m_texts, (std::vector<std::string>{"one\ntwo\n"}));
  const CTipPage& coords = g_tipBoxStore.m_pages.at(7);
  EXPECT_EQ(coords.m_title, "");
  EXPECT_EQ(coords.m_listed, 0);
  EXPECT_EQ(coords.m_imageX, 10);
  EXPECT_EQ(coords.m_imageY, 20);
  EXPECT_EQ(g_tipBoxStore.m_pages.count(0), 0u);
  EXPECT_EQ(g_tipBoxStore.m_pages.count(4), 0u);
}

TEST_F(TipBoxTest, RepliesAndTheSourceFileFirst) {
  m_folder.Write("System/tipbox.lub", "function main() return true, 'good' end");
  m_folder.Write("System/tipbox.lua",
                 "function main()\nlocal r = {}\n"
                 "local function add(ok, msg) r[#r + 1] = tostring(ok) .. ':' .. msg end\n"
                 "add(AddTip(0, 't', 1, 'x'))\n"
                 "add(AddTip('a', 't', 1, 'x'))\n"
                 "add(AddTip(1, {}, 1, 'x'))\n"
                 "add(AddTip(1, 't', 'n', 'x'))\n"
                 "add(AddTip(1, 't', 1, nil))\n"
                 "add(AddImgcoord(1, 2, 'z'))\n"
                 "add(AddImgcoord(1, 'z', 2))\n"
                 "add(AddImgcoord('z', 1, 2))\n"
                 "add(AddPage('z', 'text'))\n"
                 "add(AddPage(1, {}))\n"
                 "add(AddPageEx(1, 2, 3, 4, 5, 6, 7, 'p'))\n"
                 "add(AddPageEx(1, 2, 3, 4, 5, 'x', 7, 8))\n"
                 "add(AddPageEx('i', 2, 3, 4, 5, 6, 7, 8))\n"
                 "return false, table.concat(r, '|')\nend\n");
  EXPECT_FALSE(LoadTipBox());
  const auto boxes = plat::GetMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "TipBox");
  EXPECT_EQ(boxes[0].text,
            "error found :false:1st argment is must number|false:1st argment is must number|"
            "false:2st argment is must string|false:3nd argment is must number|false:4th argment is must string|"
            "false:3nd argment is must number|false:2nd argment is must number|false:1st argment is must number|"
            "false:2st argment is must number|false:1th argment is must string|false:8nd argment is must number|"
            "false:6st argment is must number|false:1st argment is must number");
  EXPECT_TRUE(g_tipBoxStore.m_pages.empty());
}

}  // namespace
