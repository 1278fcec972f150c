#include "platform/message_box.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/env.h"
#include "platform/font.h"
#include "platform/message_box_view.h"

namespace {

TEST(Env, HeadlessFollowsTheVariable) {
  const std::string saved = plat::GetEnv("TOLV_HEADLESS", "");
  ::setenv("TOLV_HEADLESS", "0", 1);
  EXPECT_FALSE(plat::IsHeadless());
  ::setenv("TOLV_HEADLESS", "1", 1);
  EXPECT_TRUE(plat::IsHeadless());
  EXPECT_EQ(plat::GetEnv("TOLV_SURELY_UNSET_VARIABLE", "fallback"), "fallback");
  EXPECT_EQ(plat::GetEnv("TOLV_HEADLESS"), "1");
  ::setenv("TOLV_HEADLESS", saved.c_str(), 1);
}

TEST(MessageBox, HeadlessAnswersTheHarmlessChoiceAndLogs) {
  ASSERT_TRUE(plat::IsHeadless());
  plat::ClearMessageBoxLog();
  struct Case {
    plat::MsgButtons buttons;
    plat::MsgResult answer;
  };
  const Case cases[] = {
      {plat::MsgButtons::Ok, plat::MsgResult::Ok},
      {plat::MsgButtons::OkCancel, plat::MsgResult::Cancel},
      {plat::MsgButtons::YesNo, plat::MsgResult::No},
      {plat::MsgButtons::YesNoCancel, plat::MsgResult::Cancel},
      {plat::MsgButtons::RetryCancel, plat::MsgResult::Cancel},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::ShowMessageBox("\xC7\xD1\xB1\xDB", "update?", c.buttons, plat::MsgIcon::Question), c.answer);
  auto log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), std::size(cases));
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].caption, "\xC7\xD1\xB1\xDB");  // kept in the service code page
    EXPECT_EQ(log[i].text, "update?");
    EXPECT_EQ(log[i].buttons, cases[i].buttons);
    EXPECT_EQ(log[i].answer, cases[i].answer);
  }
  // Dialog result codes the game compares with.
  EXPECT_EQ(static_cast<int>(plat::MsgResult::Cancel), 2);
  EXPECT_EQ(static_cast<int>(plat::MsgResult::No), 7);
  // SDL was never initialised for a box.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  plat::ClearMessageBoxLog();
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

TEST(MessageBox, ABoxThatCannotBeShownIsWrittenToStandardError) {
  ASSERT_TRUE(plat::IsHeadless());
  plat::ClearMessageBoxLog();
  testing::internal::CaptureStderr();
  EXPECT_EQ(plat::ShowMessageBox(plat::BoxText::Program("알림"), "Retry the download?", plat::MsgButtons::RetryCancel),
            plat::MsgResult::Cancel);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "message box: 알림: Retry the download? [Retry/Cancel] -> Cancel\n");
  const auto log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_FALSE(log[0].shown);
  EXPECT_EQ(log[0].textUtf8, "Retry the download?");
  // A window is never tried headless.
  EXPECT_FALSE(plat::ShowBoxWindow(plat::BoxSpec{"c", "t", plat::MsgIcon::None, {{"OK", 1}}, 0, 0}).has_value());
  plat::ClearMessageBoxLog();
}

// The program's own UTF-8 words and in-program text side by side, under
// the code pages of several services: the box shows both whole, while the
// in-program copy keeps the service's own bytes.
TEST(BoxText, EachPieceIsConvertedFromWhatItIsWrittenIn) {
  struct Case {
    int codePage;
    const char* serviceText;  // in that code page
    const char* serviceUtf8;  // the same as UTF-8
  };
  const Case cases[] = {
      {949, "\xC7\xD1\xB1\xDB.txt", "한글.txt"},
      {932, "\x83\x65\x83\x58\x83\x67.txt", "テスト.txt"},
      {1252, "caf\xE9.txt", "café.txt"},
      {874, "\xA1.txt", "ก.txt"},
  };
  const int saved = plat::GetServiceCodePage();
  for (const Case& c : cases) {
    plat::SetServiceCodePage(c.codePage);
    const plat::BoxText text = plat::BoxText(c.serviceText) + plat::BoxText::Program(" 파일 없음!");
    EXPECT_EQ(text.Utf8(), std::string(c.serviceUtf8) + " 파일 없음!") << c.codePage;
    const std::string inProgram = text.InServiceCodePage();
    EXPECT_EQ(inProgram.substr(0, std::string(c.serviceText).size()), c.serviceText) << c.codePage;
    EXPECT_EQ(inProgram, c.serviceText + plat::FromUtf8(" 파일 없음!", c.codePage)) << c.codePage;
  }
  plat::SetServiceCodePage(saved);
  // A literal that is not UTF-8 shows its bad byte as U+FFFD.
  EXPECT_EQ(plat::BoxText::Program("a\xFF").Utf8(), "a\xEF\xBF\xBD");
  EXPECT_TRUE(plat::BoxText().Empty());
  EXPECT_EQ(plat::BoxText("").Utf8(), "");
}

// --- The box's own drawing and input, with no window.

plat::BoxSpec ThreeButtons() {
  plat::BoxSpec spec;
  spec.caption = "Question";
  spec.text = "Save the changes?";
  spec.icon = plat::MsgIcon::Question;
  spec.buttons = {{"Yes", 6}, {"No", 7}, {"Cancel", 2}};
  spec.enterButton = 0;
  spec.escapeButton = 2;
  return spec;
}

int MeasuredWidth(std::u32string_view line) {
  auto font = plat::Font::Create("DejaVu Sans", -13, false);
  int w = 0, h = 0;
  font->Measure(line, &w, &h);
  return w;
}

TEST(MessageBoxView, BreaksTheTextAtSpacesAndLongWordsWithinItsWidth) {
  plat::BoxSpec spec = ThreeButtons();
  const std::string paragraph =
      "The second paragraph is long enough that it has to be broken into several lines at its spaces, never "
      "in a word.";
  spec.text = "First line\r\n" + paragraph + "\n\n" + std::string(300, 'W') + "\n" + std::string(60, 'x') +
              "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마";
  auto view = plat::MessageBoxView::Create(spec, 400, 2000);
  ASSERT_NE(view, nullptr);
  const auto& lines = view->Lines();
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], U"First line");  // the carriage return is gone
  for (const std::u32string& line : lines) {
    EXPECT_LE(MeasuredWidth(line), view->TextRect().w);
    EXPECT_LE(view->TextRect().x + MeasuredWidth(line), view->Width());
    EXPECT_TRUE(line.empty() || (line.front() != U' ' && line.back() != U' '));
  }
  // The paragraph's lines, put back together with the spaces they were
  // broken at, are the paragraph: every word whole. A blank line follows.
  std::u32string rebuilt;
  size_t i = 1;
  for (; i < lines.size() && !lines[i].empty(); ++i) rebuilt += (rebuilt.empty() ? U"" : U" ") + lines[i];
  EXPECT_GT(i, 2u);
  EXPECT_EQ(rebuilt, plat::Utf8ToCodePoints(paragraph));
  ASSERT_LT(i, lines.size());
  // The word longer than a line, and the text without spaces, are broken
  // between characters and lose nothing.
  std::u32string rest;
  for (++i; i < lines.size(); ++i) rest += lines[i];
  EXPECT_EQ(rest, plat::Utf8ToCodePoints(std::string(300, 'W') + std::string(60, 'x') +
                                         "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마"));
  EXPECT_LE(view->Width(), 400);
}

TEST(MessageBoxView, TextTooLongForTheScreenIsCutWithAnEllipsis) {
  plat::BoxSpec spec = ThreeButtons();
  spec.text.clear();
  for (int i = 0; i < 200; ++i) spec.text += "line " + std::to_string(i) + "\n";
  auto view = plat::MessageBoxView::Create(spec, 800, 300);
  ASSERT_NE(view, nullptr);
  EXPECT_LE(view->Height(), 300);
  EXPECT_EQ(view->Lines().front(), U"line 0");
  EXPECT_EQ(view->Lines().back(), U"\u2026");
  EXPECT_EQ(plat::MessageBoxView::Create(plat::BoxSpec{"c", "t", plat::MsgIcon::None, {}, 0, 0}, 800, 600), nullptr);
}

// A text of megabytes (from a script or a server) is laid out only as far as
// the box shows it: the lines a short text of the same start gives (cut with
// the ellipsis where that one is), laid out from the same characters of the
// text. Zero-width characters fill a line no further than its pixels.
TEST(MessageBoxView, AHugeTextIsLaidOutOnlyAsFarAsTheBoxShows) {
  struct Case {
    const char* what;
    std::string head, fill, tail;
  };
  const Case cases[] = {
      {"one word", "", "W", ""},
      {"short lines", "", "line\n", ""},
      {"blanks, then a word", "", " ", "x"},
      {"a word, then line breaks", "a", "\n", ""},
      {"a word, then blank lines", "a", "\r\n \t\n", ""},
      {"zero-width characters", "", "\u200B", ""},
      {"words and tabs", "", "two words\t", "end"},
  };
  const auto text = [](const Case& c, size_t bytes) {
    std::string fill = c.fill;
    while (fill.size() < bytes) fill += fill;
    return c.head + fill + c.tail;
  };
  constexpr size_t kShort = size_t{64} << 10;
  plat::BoxSpec spec = ThreeButtons();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spec.text = text(c, kShort);
    const auto small = plat::MessageBoxView::Create(spec, 800, 600);
    ASSERT_NE(small, nullptr);
    spec.text = text(c, size_t{12} << 20);
    const auto huge = plat::MessageBoxView::Create(spec, 800, 600);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->Lines(), small->Lines());
    EXPECT_EQ(huge->CharactersLaidOut(), small->CharactersLaidOut());
    EXPECT_LT(huge->CharactersLaidOut(), kShort / 2);
    EXPECT_LE(huge->Height(), 600);
    for (const std::u32string& line : huge->Lines()) EXPECT_LE(line.size(), 520u);
  }
}

TEST(MessageBoxView, KeysMoveTheFocusAndChoose) {
  struct Case {
    std::vector<plat::BoxKey> keys;
    int answer;  // after the last key
  };
  using B = plat::BoxKey;
  const Case cases[] = {
      {{B::Enter}, 6},
      {{B::Space}, 6},
      {{B::Escape}, 2},
      {{B::Tab, B::Enter}, 7},
      {{B::Right, B::Right, B::Space}, 2},
      {{B::Tab, B::Tab, B::Tab, B::Enter}, 6},  // the focus wraps
      {{B::ShiftTab, B::Enter}, 2},
      {{B::Left, B::Left, B::Enter}, 7},
      {{B::Tab, B::Escape}, 2},  // Esc is the escape button wherever the focus is
  };
  for (const Case& c : cases) {
    auto view = plat::MessageBoxView::Create(ThreeButtons(), 800, 600);
    ASSERT_NE(view, nullptr);
    std::optional<int> answer;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      answer = view->Key(c.keys[i]);
      if (i + 1 < c.keys.size()) {
        EXPECT_FALSE(answer.has_value());
      }
    }
    EXPECT_EQ(answer, c.answer) << c.keys.size();
  }
}

TEST(MessageBoxView, AClickChoosesTheButtonItWasPressedAndReleasedOn) {
  auto view = plat::MessageBoxView::Create(ThreeButtons(), 800, 600);
  ASSERT_NE(view, nullptr);
  const auto centre = [&view](size_t i) {
    const plat::BoxRect& r = view->ButtonRect(i);
    return std::pair{r.x + r.w / 2, r.y + r.h / 2};
  };
  const auto [yesX, yesY] = centre(0);
  const auto [noX, noY] = centre(1);
  EXPECT_FALSE(view->MouseUp(noX, noY).has_value());  // a release alone does nothing
  view->MouseDown(yesX, yesY);
  EXPECT_EQ(view->Focus(), 0u);
  EXPECT_FALSE(view->MouseUp(noX, noY).has_value());  // released elsewhere: no choice
  view->MouseDown(noX, noY);
  EXPECT_EQ(view->Focus(), 1u);
  EXPECT_TRUE(view->MouseMove(5, 5));   // off the button: raised
  EXPECT_FALSE(view->MouseMove(6, 6));  // no change
  EXPECT_TRUE(view->MouseMove(noX, noY));
  EXPECT_EQ(view->MouseUp(noX, noY), 7);
  view->MouseDown(5, 5);  // not on a button
  EXPECT_FALSE(view->MouseUp(5, 5).has_value());
}

TEST(MessageBoxView, DrawsTheTextTheIconAndTheFocusedButton) {
  plat::BoxSpec spec = ThreeButtons();
  spec.text = "메시지 Message";
  spec.icon = plat::MsgIcon::Error;
  auto view = plat::MessageBoxView::Create(spec, 800, 600);
  ASSERT_NE(view, nullptr);
  std::vector<uint32_t> pixels(static_cast<size_t>(view->Width()) * view->Height(), 0x12345678);
  view->Draw(pixels.data(), view->Width());
  const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * view->Width() + x]; };
  for (uint32_t p : pixels) ASSERT_NE(p, 0x12345678u) << "a pixel was left undrawn";
  // Ink in both halves of the text: the Korean word (from the fallback face)
  // and the Latin one.
  const plat::BoxRect& text = view->TextRect();
  int inkLeft = 0, inkRight = 0;
  for (int y = text.y; y < text.y + text.h; ++y)
    for (int x = text.x; x < text.x + text.w; ++x)
      if (at(x, y) == 0xFF000000u) ++(x < text.x + text.w / 3 ? inkLeft : inkRight);
  EXPECT_GT(inkLeft, 20);
  EXPECT_GT(inkRight, 20);
  // The red error mark left of the text.
  int red = 0;
  for (int y = 0; y < view->Height(); ++y)
    for (int x = 0; x < text.x; ++x)
      if (at(x, y) == 0xFFD03030u) ++red;
  EXPECT_GT(red, 400);
  // The focus frame on the first button only; every button has its label.
  const plat::BoxRect& yes = view->ButtonRect(0);
  const plat::BoxRect& no = view->ButtonRect(1);
  EXPECT_EQ(at(yes.x, yes.y + yes.h / 2), 0xFF0078D7u);
  EXPECT_NE(at(no.x, no.y + no.h / 2), 0xFF0078D7u);
  for (size_t i = 0; i < 3; ++i) {
    const plat::BoxRect& b = view->ButtonRect(i);
    int ink = 0;
    for (int y = b.y + 2; y < b.y + b.h - 2; ++y)
      for (int x = b.x + 2; x < b.x + b.w - 2; ++x)
        if (at(x, y) == 0xFF000000u) ++ink;
    EXPECT_GT(ink, 10) << i;
    EXPECT_LE(b.x + b.w, view->Width());
    EXPECT_LE(b.y + b.h, view->Height());
  }
  EXPECT_LT(view->ButtonRect(0).x + view->ButtonRect(0).w, view->ButtonRect(1).x);
}

}  // namespace
