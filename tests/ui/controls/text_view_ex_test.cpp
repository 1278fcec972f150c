#include "ui/controls/text_view_ex.h"

#include <gtest/gtest.h>

#include "controls_harness.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/string_ctrl.h"
#include "ui/ui_msgs.h"

namespace ctest {
namespace {

// The fake text engine makes every single-byte character 6 pixels wide.
class TextViewExTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    parent = MakeHost(5, 100, 100, 300, 200);
    viewer = Make(200, 84);
  }

  UITextViewEX* Make(int w, int h) {
    auto* v = new UITextViewEX();
    v->Create(10, 10, w, h, 0);
    parent->AddChild(v);
    return v;
  }

  static void Set(UITextViewEX* v, const std::string& text) {
    v->SendMsg(nullptr, kMsgAppendText, reinterpret_cast<intptr_t>(text.c_str()));
  }

  static std::vector<std::string> Texts(const std::vector<UIString*>& words) {
    std::vector<std::string> out;
    for (const UIString* w : words) out.push_back(w->m_text);
    return out;
  }

  std::vector<std::vector<std::string>> RowTexts() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : viewer->GetRows()) out.push_back(Texts(row));
    return out;
  }

  Host* parent = nullptr;
  UITextViewEX* viewer = nullptr;
};

TEST_F(TextViewExTest, ColourRunsMakeColouredWordsAndOnlyTheFirstWordIsGlued) {
  Set(viewer, "A ^FF0000B^000000 C");
  const auto& words = viewer->GetWords();
  ASSERT_EQ(Texts(words), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(words[0]->GetColour(), 0u);
  EXPECT_EQ(words[1]->GetColour(), 0x0000FFu);  // red, GDI order
  EXPECT_EQ(words[2]->GetColour(), 0u);
  EXPECT_EQ(words[0]->m_glue, 1);  // the start of the text
  EXPECT_EQ(words[1]->m_glue, 0);
  EXPECT_EQ(words[2]->m_glue, 0);
  Frame(0, 0);
  EXPECT_EQ(words[0]->m_x, 0);  // glued at the start: nothing to touch
  EXPECT_EQ(words[1]->m_x, 11);
  EXPECT_EQ(words[2]->m_x, 22);
  EXPECT_EQ(words[1]->m_y, 7);
  EXPECT_TRUE(words[1]->m_show);

  // A run right after a word, with no space, keeps the gap.
  Set(viewer, "word^FF0000red^000000");
  ASSERT_EQ(Texts(viewer->GetWords()), (std::vector<std::string>{"word", "red"}));
  Frame(0, 0);
  EXPECT_EQ(viewer->GetWords()[1]->m_x, 4 * 6 + 5);
}

TEST_F(TextViewExTest, TagBlocksTouchTheWordBeforeAndGlueTheWordAfter) {
  Set(viewer, " lead <b>x<\\end>tail more");
  const auto& words = viewer->GetWords();
  ASSERT_EQ(Texts(words), (std::vector<std::string>{"lead", "x", "tail", "more"}));
  EXPECT_EQ(words[0]->m_glue, 0);  // the text starts with a blank
  EXPECT_EQ(words[1]->m_glue, 1);
  EXPECT_EQ(words[2]->m_glue, 1);
  Frame(0, 0);
  EXPECT_EQ(words[1]->m_x, 24);      // right after "lead"
  EXPECT_EQ(words[2]->m_x, 24 + 6);  // right after the block
  EXPECT_EQ(words[3]->m_x, 30 + 24 + 5);
}

TEST_F(TextViewExTest, LineFeedsStartRowsAndTwoGiveAnEmptyRow) {
  Set(viewer, "a\nb\n\nc \r\n");
  EXPECT_EQ(RowTexts(), (std::vector<std::vector<std::string>>{{"a"}, {"\n", "b"}, {"\n"}, {"\n", "c"}, {"\n"}}));
  Frame(0, 0);
  const auto& rows = viewer->GetRows();
  EXPECT_EQ(rows[1][1]->m_y, 7 + 21);
  EXPECT_EQ(rows[3][1]->m_y, 7 + 3 * 21);
  EXPECT_FALSE(rows[1][0]->m_show);  // the line feeds themselves stay hidden
}

TEST_F(TextViewExTest, ARowClosesBeforeAWordThatWouldPassTheMargin) {
  struct Case {
    int secondChars;
    size_t rows;
  };
  // First word 60 pixels: x = 65; the second ends at 65 + w + 5, which with
  // the 15-pixel margin must stay within 200.
  const Case cases[] = {{19, 1}, {20, 2}};
  for (const Case& k : cases) {
    Set(viewer, std::string(10, 'a') + " " + std::string(static_cast<size_t>(k.secondChars), 'b'));
    EXPECT_EQ(viewer->GetRows().size(), k.rows) << k.secondChars;
  }
  // A word wider than the row gets a row of its own after an empty one.
  Set(viewer, std::string(40, 'w'));
  EXPECT_EQ(RowTexts(), (std::vector<std::vector<std::string>>{{}, {std::string(40, 'w')}}));
}

TEST_F(TextViewExTest, ScrollingMovesByRowsWithinTheRows) {
  Set(viewer, "1\n2\n3\n4\n5\n6");
  ASSERT_EQ(viewer->GetRows().size(), 6u);
  EXPECT_EQ(viewer->m_vScroll->m_max, 2);      // 4 rows of 21 in 84 pixels
  EXPECT_EQ(viewer->SendMsg(nullptr, 10), 2);  // 3 asked, 2 possible
  EXPECT_EQ(viewer->m_topLine, 2);
  EXPECT_EQ(viewer->m_vScroll->GetPos(), 2);
  Frame(0, 0);
  EXPECT_FALSE(viewer->GetRows()[0][0]->m_show);
  EXPECT_EQ(viewer->GetRows()[2][1]->m_y, 7);  // "3" heads the view
  EXPECT_EQ(viewer->SendMsg(nullptr, 7, -5), -2);
  viewer->SendMsg(nullptr, 19);
  EXPECT_EQ(viewer->m_topLine, 1);
  EXPECT_EQ(viewer->SendMsg(nullptr, 9), -1);
}

TEST_F(TextViewExTest, ANewTextReplacesTheWordsAndResetRemovesThem) {
  Set(viewer, "one two");
  Set(viewer, "three");
  EXPECT_EQ(Texts(viewer->GetWords()), std::vector<std::string>{"three"});
  EXPECT_EQ(viewer->m_children.size(), 3u);  // two bars and the word
  viewer->ResetContent();
  EXPECT_TRUE(viewer->GetWords().empty());
  EXPECT_TRUE(viewer->GetRows().empty());
  EXPECT_EQ(viewer->m_children.size(), 2u);
}

TEST_F(TextViewExTest, MalformedRunsAndBlocksEndNormally) {
  const char* texts[] = {"^FF", "a ^FF0000b", "^FF0000x^0",     "<x",      "<", "^^^^^^^^", "<a<\\end", "\r",
                         "",    " \t ",       "<\\end><\\end>", "^GGGGGGz"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Set(viewer, text);
    Frame(0, 0);
  }
  Set(viewer, "a ^FF0000b");  // an unclosed run colours to the end
  ASSERT_EQ(viewer->GetWords().size(), 2u);
  EXPECT_EQ(viewer->GetWords()[1]->GetColour(), 0x0000FFu);
}

}  // namespace
}  // namespace ctest
