#include "ui/controls/edit_ctrl3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_harness.h"
#include "support/item_host_fake.h"
#include "ui/controls/item_tag_button.h"
#include "ui/controls/item_tag_ctrl.h"
#include "ui/controls/navi_link_button.h"
#include "ui/controls/scroll_bar.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"

namespace ctest {
namespace {

constexpr int kVkReturn = 13;
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkDown = 0x28;

class EditCtrl3Test : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    items.entries[1201] = {"Knife", 3};
    InstallFakeItemHost(&items);
    host = MakeHost(5, 100, 100, 400, 200);
  }
  // 100 wide: 15 characters of 6 pixels per line; h / 14 lines visible.
  UIEditCtrl3* MakeBox(int h = 70, UIEditCtrl3* box = nullptr) {
    return Add(host, 10, 10, 100, h, box ? box : new UIEditCtrl3());
  }
  void Focus(UIEditCtrl3* box) {
    Click(100 + 10 + 2, 100 + 10 + 2);
    (void)box;
  }
  int Caret() const { return Selection().second; }
  FakeItemTable items;
  Host* host = nullptr;
};

TEST_F(EditCtrl3Test, SplitLinesWrapsByWidthAndBreaksAtCarriageReturns) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
    std::vector<bool> flags;
  };
  const Case cases[] = {
      {"", 30, {}, {}},
      {"abcdefg", 30, {"abcde", "fg"}, {false, false}},
      {"ab\r\ncd", 30, {"ab\r\n", "cd"}, {true, false}},
      {"ab\r\n", 30, {"ab\r\n"}, {true}},
      {"\r\n\r\n", 30, {"\r\n", "\r\n"}, {true, true}},
      {"abcd" + Cp("가"), 30, {"abcd", Cp("가")}, {false, false}},  // a double-byte character stays whole
      {"abc", 4, {"a", "b", "c"}, {false, false, false}},           // wider than the line: one each
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    std::vector<bool> flags;
    UIEditCtrl3::SplitLines(c.text, lines, flags, c.width);
    EXPECT_EQ(lines, c.lines) << c.text;
    EXPECT_EQ(flags, c.flags) << c.text;
  }
}

TEST_F(EditCtrl3Test, EnterBreaksTheLineAndBackspaceTakesBothBreakBytes) {
  UIEditCtrl3* box = MakeBox();
  Focus(box);
  Chars("abc");
  Key(kVkReturn);
  EXPECT_EQ(Global(), "abc\r\n");
  EXPECT_TRUE(host->msgs.empty() || host->msgs.back().message != 0);  // the parent is not told
  EXPECT_EQ(box->m_lineCount, 1);
  EXPECT_EQ(box->m_caretLine, 1);  // shown at the start of the line after the break
  EXPECT_EQ(box->m_caretColumn, 0);
  Backspace();
  EXPECT_EQ(Global(), "abc");
  Key(kVkReturn);
  Chars("de");
  Key(kVkHome);
  Key(kVkLeft);  // steps over both break bytes
  EXPECT_EQ(Caret(), 3);
}

TEST_F(EditCtrl3Test, UpAndDownMoveBetweenLinesByPixelColumn) {
  UIEditCtrl3* box = MakeBox();
  Focus(box);
  Chars("ab");
  Key(kVkReturn);
  Chars("abcdefgh");
  Key(kVkUp);  // to the end of the shorter line's text, before its break
  EXPECT_EQ(Caret(), 2);
  Key(kVkDown);  // back where it came from
  EXPECT_EQ(Caret(), 12);
  Key(kVkHome);
  Key(0x27);  // Right: column 1
  Key(kVkUp);
  EXPECT_EQ(Caret(), 1);

  // One hard-broken line: Up and Down still move between it and the empty line.
  box->SetText("");
  Chars("abc");
  Key(kVkReturn);
  EXPECT_EQ(box->m_lineCount, 1);
  Key(kVkUp);
  EXPECT_EQ(Caret(), 0);
  Key(kVkDown);
  EXPECT_EQ(Caret(), 5);
}

TEST_F(EditCtrl3Test, EndKeepsTheCaretAtTheEndOfASoftWrappedLine) {
  UIEditCtrl3* box = MakeBox();
  Focus(box);
  Chars(std::string(20, 'a'));
  EXPECT_EQ(box->m_lineCount, 2);
  Key(kVkHome);
  Key(kVkUp);
  EXPECT_EQ(Caret(), 0);
  Key(kVkEnd);
  EXPECT_EQ(Caret(), 15);
  EXPECT_EQ(box->m_caretLine, 0);
  EXPECT_EQ(box->m_caretX, 90);
  Chars("b");
  EXPECT_EQ(Caret(), 16);
  EXPECT_EQ(box->m_caretLine, 1);
}

TEST_F(EditCtrl3Test, LinesLongerThanTheBoxWrapAndStayInSight) {
  // The sharing box scrolls nothing sideways: each wrapped line starts at the
  // margin and the caret stands after the last character typed.
  UIEditCtrl3* box = MakeBox(70, new UITwitterEditCtrl3());
  Focus(box);
  Chars(std::string(39, 'a'));
  engine.log.clear();
  Chars("a");  // lines of 15, 15 and 10
  std::vector<std::pair<int, std::string>> lines, carets;
  for (const auto& call : engine.log) {
    if (call.font.height == 12) (call.text == "|" ? carets : lines).emplace_back(call.x, call.text);
  }
  const std::vector<std::pair<int, std::string>> expected = {
      {3, std::string(15, 'a')}, {3, std::string(15, 'a')}, {3, std::string(10, 'a')}};
  EXPECT_EQ(lines, expected);
  for (const auto& caret : carets) EXPECT_EQ(caret.first, 3 + 10 * 6 - 2);
}

TEST_F(EditCtrl3Test, TheViewFollowsACaretWalkedOutOfItSideways) {
  // Eight lines in a box of five: Left walks back to the first line (no Up or
  // Down yet), then, after Up to the top, Right walks down to the last one.
  UIEditCtrl3* box = MakeBox(70);
  Focus(box);
  for (int i = 0; i < 8; ++i) {
    Chars("ab");
    if (i < 7) Key(kVkReturn);
  }
  const struct {
    int key;
    int presses;
  } walks[] = {{kVkLeft, 29}, {kVkUp, 1}, {0x27, 29}};
  for (const auto& walk : walks) {
    for (int i = 0; i < walk.presses; ++i) {
      const size_t mark = engine.log.size();
      Key(walk.key);
      Frame(mouseX, mouseY);  // the view follows at the end of a draw
      int caretY = -1000;
      for (size_t k = mark; k < engine.log.size(); ++k) {
        if (engine.log[k].text == "|") caretY = engine.log[k].y;
      }
      if (caretY == -1000) continue;  // the blink hid it
      EXPECT_GE(caretY, 0) << walk.key << " " << i;
      EXPECT_LE(caretY, 70 - 14) << walk.key << " " << i;
    }
  }
  EXPECT_EQ(Caret(), 30);
}

TEST_F(EditCtrl3Test, TheBarShowsWhenThereIsMoreThanFitsAndTheWheelScrollsThreeLines) {
  UIEditCtrl3* box = MakeBox(28);  // two lines visible
  Focus(box);
  Chars(std::string(45, 'a'));  // three lines: one more than fits
  EXPECT_EQ(box->m_lineCount, 3);
  EXPECT_EQ(box->m_firstVisibleLine, 1);  // the view follows the caret to the last page
  EXPECT_TRUE(box->m_scrollBarShown);
  box->SetText("");
  Chars(std::string(28, 'a'));  // two lines also at the narrower width
  EXPECT_FALSE(box->m_scrollBarShown);
  Frame(100 + 30, 100 + 20, false, false, false, false, -120);  // the wheel does nothing
  EXPECT_EQ(box->m_firstVisibleLine, 0);

  box->SetText("");
  Chars(std::string(14 * 8, 'b'));  // 8 lines with the narrower width
  mgr->OnKeyUp('A');
  Frame(mouseX, mouseY);  // the lines settle at the narrower width once the bar shows
  ASSERT_TRUE(box->m_scrollBarShown);
  const int last = box->m_lineCount - 2;
  EXPECT_EQ(box->m_firstVisibleLine, last);
  Frame(100 + 30, 100 + 20, false, false, false, false, 120);
  EXPECT_EQ(box->m_firstVisibleLine, last - 3);
  EXPECT_EQ(box->m_scrollBar->GetPos(), last - 3);
  EXPECT_EQ(box->SendMsg(box->m_scrollBar, kMsgPageUp), -1);
  EXPECT_EQ(box->SendMsg(box->m_scrollBar, kMsgScrollV, -100), -(last - 4));
  EXPECT_EQ(box->SendMsg(box->m_scrollBar, kMsgPageDown), 1);
  EXPECT_EQ(box->SendMsg(box->m_scrollBar, kMsgScrollV, -100), -1);
  Frame(mouseX, mouseY);
  EXPECT_EQ(box->m_firstVisibleLine, 0);  // scrolled by the user: the caret does not pull it back
}

// The mail body's and the sharing message's bars are of the common thickness
// (13) and stand 5 from the right edge: once shown, the lines wrap before them.
TEST_F(EditCtrl3Test, TheMailAndSharingBarsAreOfTheCommonThicknessAndNarrowTheLines) {
  struct Case {
    const char* name;
    UIEditCtrl3* box;
  };
  const Case cases[] = {{"mail", new UITqdexEditCtrl3()}, {"sharing", new UITwitterEditCtrl3()}};
  for (const Case& c : cases) {
    UIEditCtrl3* box = MakeBox(28, c.box);  // two lines visible
    Focus(box);
    Chars(std::string(14 * 8, 'b'));
    mgr->OnKeyUp('A');
    Frame(mouseX, mouseY);  // the lines settle at the narrower width once the bar shows
    ASSERT_TRUE(box->m_scrollBarShown) << c.name;
    EXPECT_EQ(std::make_pair(box->m_scrollBar->m_x, box->m_scrollBar->m_w), std::make_pair(100 - 5, 13)) << c.name;
    EXPECT_EQ(box->m_lines[0], std::string(14, 'b')) << c.name;  // 100 - 3 - 13 pixels
    host->RemoveChild(box, true);
  }
}

// While a syllable is composed the caret stands 2 pixels behind it, and the
// candidate list opens under the caret, the input-language window under the
// composition's end.
TEST_F(EditCtrl3Test, ComposingPlacesTheCandidatesUnderTheCaretBehindTheSyllable) {
  UIEditCtrl3* box = MakeBox();  // screen (110, 110), 70 high
  Focus(box);
  Chars("ab");
  language.SetCandidates({"c0", "c1"}, 0);
  Compose("\xED\x95\x9C");  // one syllable, two bytes
  UIWindow* candidates = mgr->GetWindow(kWndCandidate);
  UIWindow* keyStroke = mgr->GetWindow(kWndKeyStroke);
  ASSERT_NE(candidates, nullptr);
  ASSERT_NE(keyStroke, nullptr);
  const int caretX = 12 + 2 + 12;  // after "ab", 2, then the syllable's width
  EXPECT_EQ(box->m_caretX, caretX);
  EXPECT_EQ(std::make_pair(candidates->m_x, candidates->m_y), std::make_pair(110 + caretX, 110 + 70 + 6));
  EXPECT_EQ(std::make_pair(keyStroke->m_x, keyStroke->m_y), std::make_pair(110 + 24, 110 + 70 + 6));
}

TEST_F(EditCtrl3Test, AShownNameNeverStraddlesTwoLines) {
  UIEditCtrl3* box = MakeBox();
  box->SetText("abcdefghijk<Knife>z");
  Frame(mouseX, mouseY);
  ASSERT_GE(box->m_lines.size(), 2u);
  EXPECT_EQ(box->m_lines[0], "abcdefghijk");
  EXPECT_EQ(box->m_lines[1], "<Knife>z");
  std::string joined;
  for (const std::string& line : box->m_lines) joined += line;
  EXPECT_EQ(joined, "abcdefghijk<Knife>z");
}

TEST_F(EditCtrl3Test, ASetTextShowsItemLinksAsButtonsAndLeavesBadOnesRaw) {
  UIEditCtrl3* box = MakeBox();
  const std::string body = "000021jn&00(00(00(00";
  box->SetText(("see <ITEML>" + body + "</ITEML> and <ITEML>0000</ITEML>").c_str());
  EXPECT_EQ(std::string(box->GetText()), "see <Knife> and <ITEML>0000</ITEML>");
  ASSERT_EQ(box->m_linkRows.size() > 0, true);
  std::vector<UIItemTagButton*> buttons;
  for (auto& row : box->m_linkRows)
    for (UIItemTagButton* b : row) buttons.push_back(b);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->GetCaption(), "<Knife>");
  EXPECT_EQ(buttons[0]->m_toolTip, "Knife");
  EXPECT_EQ(buttons[0]->m_normalColour, kLoadedLinkColour);
  EXPECT_EQ(buttons[0]->m_xOffset, 4 * 6);
  ASSERT_NE(buttons[0]->GetItem(), nullptr);
  Frame(mouseX, mouseY);
  EXPECT_EQ(std::make_pair(buttons[0]->m_x, buttons[0]->m_y), std::make_pair(3 + 24 - 1, 0));
  box->SetLinkButtonColour(kMailTagColour);
  EXPECT_EQ(buttons[0]->m_currentColour, kMailTagColour);
  // A second text replaces the buttons.
  box->SetText("plain");
  EXPECT_TRUE(box->m_linkRows.empty());
  Frame(mouseX, mouseY);
  EXPECT_EQ(items.live, 0);
}

TEST_F(EditCtrl3Test, TheSendTextExpandsMapLinks) {
  UIEditCtrl3* box = MakeBox();
  Focus(box);
  Chars("go ");
  const std::string link = "<NAVIL>prontera0a0b</NAVIL>";
  box->SendMsg(nullptr, kMsgInsertNaviLink, reinterpret_cast<intptr_t>(link.c_str()));
  Frame(mouseX, mouseY);
  const std::string shown = box->GetText();
  EXPECT_EQ(shown.substr(0, 4), "go <");
  std::string sent;
  box->TakeText(sent);
  EXPECT_EQ(sent, "go " + link);
  EXPECT_TRUE(box->m_sendLines.empty());
}

TEST_F(EditCtrl3Test, TheSharingBoxCountsTheCharactersLeftAndShowsItsBarOnlyWhileScrolled) {
  auto* box = static_cast<UITwitterEditCtrl3*>(MakeBox(28, new UITwitterEditCtrl3()));
  box->SetMaxLength(140);
  EXPECT_EQ(box->m_scrollBar->m_x, 100 - 5);
  box->SetText("abc");
  engine.log.clear();
  Frame(mouseX, mouseY);
  bool counted = false;
  for (const auto& call : engine.log) {
    if (call.text != "137") continue;
    counted = true;
    EXPECT_EQ(call.colour, 0xD6673Au);
    EXPECT_EQ(call.font.height, 10);
  }
  EXPECT_TRUE(counted);
  box->m_lineCount = 5;
  box->m_firstVisibleLine = 0;
  box->UpdateScrollBar();
  EXPECT_FALSE(box->m_scrollBarShown);
  box->m_firstVisibleLine = 2;
  box->UpdateScrollBar();
  EXPECT_TRUE(box->m_scrollBarShown);
  EXPECT_EQ(box->m_scrollBar->GetPos(), 2);
}

}  // namespace
}  // namespace ctest
