// The book reader (106) through the real window manager: pages of 19 wrapped
// lines, the colour header, the bookmark in the registry per server and
// character, reading aloud into a balloon and the chat window, and book files
// that are missing, binary or huge.
#include "windows/system/book_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "support/temp_dir.h"
#include "ui/balloon_text.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/text_viewer.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

constexpr int kBookId = 7021;
constexpr int kOtherBookId = 7022;
constexpr int kReadPages = 264;
constexpr int kReadAloud = 265;

std::string NumberedLines(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += (k > 1 ? "\n" : "") + ("line " + std::to_string(k));
  return text;
}

class BookReader : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    GetOrAddItemTableEntry(kBookId).m_identifiedName = "Herbal";
    GetOrAddItemTableEntry(kOtherBookId).m_identifiedName = "Atlas";
    Session().Login().serverName = "Iris";
  }
  void TearDown() override {
    WindowsTest::TearDown();
    ClearItemTables();
  }
  void WriteBook(int id, const std::string& text) {
    testsupport::WriteHostFile(dir.File("data/book/" + std::to_string(id) + ".txt"), text);
  }
  UIBookWnd* Open(int id, int control, int page = 0) {
    if (!OpenBookReader(std::to_string(id), control, page)) return nullptr;
    return dynamic_cast<UIBookWnd*>(mgr->GetWindow(kWndBook));
  }
  void Push(UIBookWnd* book, int control) { book->SendMsg(nullptr, kMsgButtonClick, control); }
  std::vector<std::string> ChatLines() const {
    std::vector<std::string> lines;
    for (const UIPendingChatLine& line : mgr->GetPendingChatLines()) lines.push_back(line.text);
    return lines;
  }
};

TEST_F(BookReader, NineteenLinesMakeAPageAndTheCaptionCountsThem) {
  struct Case {
    int lines;
    int pages;
    const char* captionEnd;
  };
  for (const Case& c : {Case{38, 2, "( 1 / 2 )"}, Case{39, 3, "( 1 / 3 )"}, Case{1, 1, "( 1 / 1 )"}}) {
    SCOPED_TRACE(c.lines);
    mgr->DeleteAllWindows();
    WriteBook(kBookId, NumberedLines(c.lines));
    UIBookWnd* book = Open(kBookId, kReadPages, 1);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetLineCount(), c.lines);
    EXPECT_EQ(book->GetPageCount(), c.pages);
    EXPECT_EQ(book->Caption(), std::string("Herbal ") + c.captionEnd);
    EXPECT_EQ(book->GetTextArea()->GetItemCount(), std::min(c.lines, 19));
  }
}

TEST_F(BookReader, PageButtonsStopAtTheFirstAndLastPage) {
  WriteBook(kBookId, NumberedLines(39));
  UIBookWnd* book = Open(kBookId, kReadPages, 1);
  ASSERT_NE(book, nullptr);
  Push(book, 331);
  EXPECT_EQ(book->GetPage(), 1);
  Push(book, 332);
  book->SendMsg(nullptr, kMsgBookNextPage);
  EXPECT_EQ(book->GetPage(), 3);
  EXPECT_EQ(book->GetTextArea()->GetItemCount(), 1);  // line 39 alone
  Push(book, 332);
  EXPECT_EQ(book->GetPage(), 3);
  book->SendMsg(nullptr, kMsgBookPrevPage);
  EXPECT_EQ(book->GetPage(), 2);
}

TEST_F(BookReader, AColourHeaderPaintsThePageAndIsNoLineOfTheBook) {
  struct Case {
    const char* header;
    uint32_t colour;  // red + green * 256 + blue * 65536
  };
  for (const Case& c : {Case{"%FF0000", 0x0000FF}, Case{"%00ff80", 0x80FF00}, Case{"%GZ00FF", 0xFF0000}}) {
    SCOPED_TRACE(c.header);
    mgr->DeleteAllWindows();
    WriteBook(kBookId, std::string(c.header) + "\nfirst\nsecond");
    UIBookWnd* book = Open(kBookId, kReadPages, 1);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetBookColour(), c.colour);
    EXPECT_EQ(book->GetLines(), (std::vector<std::string>{"first", "second"}));
  }
  // Too short to be a header: the default colour and every line kept.
  mgr->DeleteAllWindows();
  WriteBook(kBookId, "%F");
  UIBookWnd* book = Open(kBookId, kReadPages, 1);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetBookColour(), GetColorChip(2, 2));
  EXPECT_EQ(book->GetLineCount(), 1);
}

TEST_F(BookReader, ClosingKeepsTheBookmarkPerServerAndCharacter) {
  WriteBook(kBookId, NumberedLines(45));
  UIBookWnd* book = Open(kBookId, kReadPages, 3);
  ASSERT_NE(book, nullptr);
  Push(book, 178);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndBook), nullptr);
  auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey + "\\BookMark\\Iris\\Alberta");
  ASSERT_TRUE(key.has_value());
  uint32_t stored = 0;
  EXPECT_TRUE(key->GetDword("Herbal", stored));
  EXPECT_EQ(stored, 3u);

  book = Open(kBookId, kReadPages, 0);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetPage(), 3);

  // Another character has no bookmark: page 1.
  mgr->DeleteAllWindows();
  char other[64] = "Bertil";
  SessionStatus().SetCharacterName(other);
  book = Open(kBookId, kReadPages, 0);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetPage(), 1);
}

TEST_F(BookReader, ABookmarkPastTheBookOpensTheEmptyPageAndEitherButtonLeadsToPageOne) {
  WriteBook(kBookId, NumberedLines(45));  // 3 pages
  struct Case {
    uint32_t stored;
    int page;
  };
  for (const Case& c : {Case{4, 0}, Case{0xFFFFFFFFu, 0}, Case{0, 0}, Case{3, 3}}) {
    for (int button : {331, 332}) {
      SCOPED_TRACE(testing::Message() << c.stored << " then " << button);
      mgr->DeleteAllWindows();
      auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey + "\\BookMark\\Iris\\Alberta");
      ASSERT_TRUE(key.has_value());
      ASSERT_TRUE(key->SetDword("Herbal", c.stored));
      UIBookWnd* book = Open(kBookId, kReadPages, 0);
      ASSERT_NE(book, nullptr);
      EXPECT_EQ(book->GetPage(), c.page);
      if (c.page != 0) continue;
      EXPECT_EQ(book->GetTextArea()->GetItemCount(), 0);
      EXPECT_EQ(book->Caption(), "Herbal ( 0 / 3 )");
      Push(book, button);
      EXPECT_EQ(book->GetPage(), 1);
      EXPECT_EQ(book->GetTextArea()->GetItemCount(), 19);
    }
  }
}

TEST_F(BookReader, TheSameBookKeepsItsPageAndAnotherReplacesTheText) {
  WriteBook(kBookId, NumberedLines(45));
  WriteBook(kOtherBookId, "%FF0000\nmap of the east");
  UIBookWnd* book = Open(kBookId, kReadPages, 2);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(Open(kBookId, kReadPages, 3), book);
  EXPECT_EQ(book->GetPage(), 2);
  EXPECT_EQ(Open(kOtherBookId, kReadPages, 1), book);
  EXPECT_EQ(book->GetTitle(), "Atlas");
  EXPECT_EQ(book->GetLines(), std::vector<std::string>{"map of the east"});
  EXPECT_EQ(book->GetBookColour(), 0x0000FFu);
}

TEST_F(BookReader, ReadingAloudShowsALineEveryFourSecondsAndClosesAtTheEnd) {
  WriteBook(kBookId, "one\n\nthree\n \nfive");
  UIBookWnd* book = Open(kBookId, kReadAloud, 1);
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->IsReadingAloud());
  EXPECT_FALSE(book->m_show);
  clock->Advance(1);
  Frame(0, 0);  // the first line at the next frame, though the window is hidden
  ASSERT_NE(book->GetBalloon(), nullptr);
  EXPECT_EQ(book->GetBalloon()->GetLines(), std::vector<std::string>{"one"});
  EXPECT_EQ(book->GetBalloon()->m_y, 81);
  clock->Advance(4000);
  Frame(0, 0);  // the next line once more than 4000 ms have passed
  EXPECT_EQ(ChatLines(), std::vector<std::string>{"one"});
  clock->Advance(1);
  Frame(0, 0);  // the blank line is stepped over in the same turn
  clock->Advance(4001);
  Frame(0, 0);  // and the single space
  EXPECT_EQ(ChatLines(), (std::vector<std::string>{"one", "three", "five"}));
  EXPECT_EQ(book->GetBalloon()->GetLines(), std::vector<std::string>{"five"});
  clock->Advance(4001);
  Frame(0, 0);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndBook), nullptr);
  for (const auto& window : mgr->GetTopWindows()) EXPECT_EQ(dynamic_cast<UIBalloonText*>(window.get()), nullptr);
}

TEST_F(BookReader, ReadingAloudRunsAtEveryClockValue) {
  // The clock wraps: a switch-on where "now - 4000" is 0 starts reading, and
  // a line read at 0 lets the next follow.
  struct Case {
    uint32_t switchedOn;
    const char* what;
  };
  const Case cases[] = {
      {4000, "the first line due at 0"}, {0xFFFFFFFFu, "the first line read at 0"}, {0x80000000u, "past 2^31"}};
  WriteBook(kBookId, "one\ntwo\nthree");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = ChatLines().size();
    clock->Advance(c.switchedOn - plat::GetTickMs());
    UIBookWnd* book = Open(kBookId, kReadAloud, 1);
    ASSERT_NE(book, nullptr);
    clock->Advance(1);
    Frame(0, 0);
    clock->Advance(4001);
    Frame(0, 0);
    const std::vector<std::string> lines = ChatLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
              (std::vector<std::string>{"one", "two"}));
    book->SendMsg(nullptr, kMsgBookStop);
    Frame(0, 0);
    ASSERT_EQ(mgr->GetWindow(kWndBook), nullptr);
  }
}

TEST_F(BookReader, ReadingAloudStripsColourCodesAndPageButtonsWait) {
  WriteBook(kBookId, "^ff0000red^000000 words\nsecond");
  UIBookWnd* book = Open(kBookId, kReadAloud, 1);
  ASSERT_NE(book, nullptr);
  clock->Advance(1);
  Frame(0, 0);
  EXPECT_EQ(ChatLines(), std::vector<std::string>{"red words"});
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0xE1E4FFu);
  Push(book, 332);
  EXPECT_TRUE(book->IsReadingAloud());
  book->SendMsg(nullptr, kMsgBookStop);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndBook), nullptr);
}

TEST_F(BookReader, MissingBinaryAndHugeFilesStayBounded) {
  EXPECT_EQ(Open(9999, kReadPages, 1), nullptr);
  EXPECT_EQ(mgr->GetWindow(kWndBook), nullptr);

  WriteBook(kBookId, std::string("before\nzero\0after\nmore", 22));
  UIBookWnd* book = Open(kBookId, kReadPages, 1);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetLines(), (std::vector<std::string>{"before", "zero"}));

  mgr->DeleteAllWindows();
  std::string huge;
  while (huge.size() < UIBookWnd::kMaxFileBytes + 4096) huge += "x\n";
  WriteBook(kBookId, huge);
  book = Open(kBookId, kReadPages, 1);
  ASSERT_NE(book, nullptr);
  EXPECT_LE(book->GetLineCount(), static_cast<int>(UIBookWnd::kMaxFileBytes / 2) + 1);
  EXPECT_GT(book->GetLineCount(), 1000);
}

TEST_F(BookReader, AnEmptyBookShowsNoPageAndReadingItAloudCloses) {
  WriteBook(kBookId, "%FF0000");  // the colour line alone
  UIBookWnd* book = Open(kBookId, kReadPages, 1);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetPageCount(), 0);
  EXPECT_EQ(book->GetPage(), 0);
  EXPECT_EQ(book->GetTextArea()->GetItemCount(), 0);
  mgr->DeleteAllWindows();
  book = Open(kBookId, kReadAloud, 1);
  ASSERT_NE(book, nullptr);
  clock->Advance(1);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndBook), nullptr);
}

}  // namespace
}  // namespace wtest
