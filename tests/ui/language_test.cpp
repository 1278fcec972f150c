#include "ui/language.h"

#include <gtest/gtest.h>

#include "3dlib/gdi_text.h"
#include "app/globals.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/text_input.h"
#include "support/ui_fakes.h"
#include "ui/ime_windows.h"
#include "ui/language_variants.h"
#include "ui/ui_hosts.h"
#include "ui/window_ids.h"

namespace {

constexpr int kLeft = 0x25, kRight = 0x27, kHome = 0x24, kEnd = 0x23, kDelete = 0x2E;

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = plat::GetServiceCodePage();
    plat::SetServiceCodePage(949);
    lang.SetCodePage(949);
  }
  void TearDown() override {
    plat::SetHeadlessModifierDown(plat::kVkShift, false);
    plat::SetHeadlessModifierDown(plat::kVkControl, false);
    plat::SetServiceCodePage(m_saved);
    g_multiLanguageText = false;
  }
  void Type(std::string_view bytes) {
    for (char c : bytes) lang.OnChar(static_cast<unsigned char>(c), 0);
  }
  std::pair<int, int> Sel() const {
    int a = 0, c = 0;
    lang.GetSelection(&a, &c);
    return {a, c};
  }
  CLanguage lang;
  int m_saved = 0;
};

TEST_F(LanguageTest, CaretMovesByWholeCharactersAndShiftSelects) {
  Type(
      "a\xB0\xA1"
      "b\x81\x41");  // a, 가, b, one character with an ASCII trail byte
  EXPECT_EQ(lang.GetInputText(),
            "a\xB0\xA1"
            "b\x81\x41");
  EXPECT_EQ(Sel(), std::make_pair(6, 6));
  lang.OnKeyDown(kLeft, 0);
  EXPECT_EQ(Sel(), std::make_pair(4, 4));
  lang.OnKeyDown(kLeft, 0);
  lang.OnKeyDown(kLeft, 0);
  EXPECT_EQ(Sel(), std::make_pair(1, 1));
  plat::SetHeadlessModifierDown(plat::kVkShift, true);
  lang.OnKeyDown(kRight, 0);
  EXPECT_EQ(Sel(), std::make_pair(1, 3));
  lang.OnKeyDown(kEnd, 0);
  EXPECT_EQ(Sel(), std::make_pair(1, 6));
  plat::SetHeadlessModifierDown(plat::kVkShift, false);
  lang.OnChar(8, 0);
  EXPECT_EQ(lang.GetInputText(), "a");
  lang.OnKeyDown(kHome, 0);
  lang.OnKeyDown(kDelete, 0);
  EXPECT_EQ(lang.GetInputText(), "");
  lang.OnChar(8, 0);  // nothing left to delete
  EXPECT_EQ(Sel(), std::make_pair(0, 0));
}

TEST_F(LanguageTest, ClipboardCopyCutPasteAndPasswordMasking) {
  lang.SetInputText("ab\xB0\xA1");
  lang.SetSelection(0, 4);
  plat::SetHeadlessModifierDown(plat::kVkControl, true);
  lang.OnKeyDown('C', 0);
  EXPECT_EQ(plat::GetClipboardText(), "ab\xEA\xB0\x80");  // UTF-8 of 가
  lang.SetPasswordMode(true);
  lang.OnKeyDown('X', 0);
  EXPECT_EQ(plat::GetClipboardText(), "***");
  EXPECT_EQ(lang.GetInputText(), "");
  plat::SetClipboardText("x\xEA\xB0\x80\xF0\x9F\x98\x80y");  // the emoji has no 949 form
  lang.OnKeyDown('V', 0);
  EXPECT_EQ(lang.GetInputText(), "x\xB0\xA1y");
  EXPECT_EQ(Sel(), std::make_pair(4, 4));
}

TEST_F(LanguageTest, CompositionCommitAndClearInput) {
  testsupport::FakeImeWindowHost host(&lang);
  lang.SetInputText("ab");
  lang.SetSelection(1, 1);
  plat::TextInputEvent editing{plat::TextInputEvent::Kind::Composition, "\xEA\xB0\x80", 1};
  DispatchTextInputEvent(lang, editing, &host);
  EXPECT_EQ(lang.GetCompositionLength(), 2);
  std::string shown;
  lang.GetText(&shown);
  EXPECT_EQ(shown,
            "a\xB0\xA1"
            "b");
  ASSERT_NE(host.Find(kWndKeyStroke), nullptr);
  // Keys belong to the composition while it lasts.
  lang.OnKeyDown(kLeft, 0);
  EXPECT_EQ(Sel(), std::make_pair(1, 1));
  lang.SetCandidates({"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10"}, 10);
  UpdateImeWindows(lang, host);
  auto* candidates = static_cast<UICandidateWnd*>(host.Find(kWndCandidate));
  ASSERT_NE(candidates, nullptr);
  EXPECT_EQ(candidates->GetTexts(), (std::vector<std::string>{"c9", "c10"}));
  EXPECT_EQ(candidates->GetPageInfo().indexOnPage, 1);
  EXPECT_EQ(candidates->GetPageInfo().pageCount, 2);
  plat::TextInputEvent commit{plat::TextInputEvent::Kind::Commit, "\xEA\xB0\x80", 0};
  DispatchTextInputEvent(lang, commit, &host);
  EXPECT_EQ(lang.GetInputText(),
            "a\xB0\xA1"
            "b");
  EXPECT_EQ(host.Find(kWndKeyStroke), nullptr);
  EXPECT_EQ(host.Find(kWndCandidate), nullptr);
  const int clears = plat::GetClearCompositionCount();
  lang.ClearInput();
  EXPECT_EQ(plat::GetClearCompositionCount(), clears + 1);
  EXPECT_EQ(lang.GetInputText(), "");
  EXPECT_EQ(Sel(), std::make_pair(0, 0));
}

// A text put into the focused field from outside (the game mode's menus) ends
// a syllable being composed: it does not come back inside the new text.
TEST_F(LanguageTest, SetInputTextEndsAComposition) {
  testsupport::FakeImeWindowHost host(&lang);
  lang.SetInputText("ab");
  DispatchTextInputEvent(lang, {plat::TextInputEvent::Kind::Composition, "\xEA\xB0\x80", 1}, &host);
  lang.SetCandidates({"c0", "c1"}, 0);
  const int clears = plat::GetClearCompositionCount();
  lang.SetInputText("Gil : 7");
  std::string shown;
  lang.GetText(&shown);
  EXPECT_EQ(shown, "Gil : 7");
  EXPECT_EQ(lang.GetCompositionLength(), 0);
  EXPECT_EQ(lang.GetCandidateCount(), 0);
  EXPECT_EQ(plat::GetClearCompositionCount(), clears + 1);
  EXPECT_EQ(Sel(), std::make_pair(7, 7));
}

TEST_F(LanguageTest, TextInputIsOnlyOnWithEditFocus) {
  SetEditFocusTextInput(lang, true, UIRect{0, 0, 10, 10});
  EXPECT_TRUE(plat::IsTextInputEnabled());
  lang.OnTextInputEvent({plat::TextInputEvent::Kind::Composition, "\xEA\xB0\x80", 1});
  lang.SetInputText("kept");
  SetEditFocusTextInput(lang, false, UIRect{});
  EXPECT_FALSE(plat::IsTextInputEnabled());
  EXPECT_TRUE(lang.GetComposition().empty());
  EXPECT_EQ(lang.GetInputText(), "kept");
}

TEST_F(LanguageTest, CharsetHelpers) {
  EXPECT_EQ(CLanguage::CharsetToCodePage(129), 949);
  EXPECT_EQ(CLanguage::CharsetToCodePage(222), 874);
  EXPECT_EQ(CLanguage::CharsetToCodePage(7), 1252);
  EXPECT_EQ(CLanguage::LangToCharset(31), 162);
  EXPECT_EQ(lang.GetCharsetMarker(0), "");
  g_multiLanguageText = true;
  EXPECT_EQ(lang.GetCharsetMarker(0), "|81");
  lang.SetLanguageId(0x1F);
  EXPECT_EQ(lang.GetCharsetMarker(1), "|a2");
  EXPECT_NE(dynamic_cast<CLanguageTH*>(CreateLanguageObject(LanguageKind::TH).get()), nullptr);
}

TEST_F(LanguageTest, ThaiMarksStayWithTheirBase) {
  std::unique_ptr<CLanguage> thai = CreateLanguageObject(LanguageKind::TH);
  thai->SetCodePage(874);
  thai->SetInputText(
      "\xA1\xD4\xE8"
      "b");  // consonant + vowel + tone mark, then b
  thai->OnKeyDown(kLeft, 0);
  thai->OnKeyDown(kLeft, 0);
  int a = 0, c = 0;
  thai->GetSelection(&a, &c);
  EXPECT_EQ(c, 0);
  thai->OnKeyDown(kDelete, 0);
  EXPECT_EQ(thai->GetInputText(), "b");
}

// Whatever the keys, caret and anchor stay on character boundaries.
TEST_F(LanguageTest, FuzzKeepsCaretOnCharacterBoundaries) {
  const int keys[] = {kLeft, kRight, kHome, kEnd, kDelete, 'C', 'V', 'X'};
  const char bytes[] = {'a', '\xB0', '\xA1', '\x81', '\x41', 'Z', 8, ' '};
  uint32_t seed = 99;
  auto next = [&] { return (seed = seed * 1103515245 + 12345) >> 16; };
  for (int round = 0; round < 3000; ++round) {
    plat::SetHeadlessModifierDown(plat::kVkShift, next() % 2);
    plat::SetHeadlessModifierDown(plat::kVkControl, next() % 5 == 0);
    switch (next() % 4) {
      case 0:
        lang.OnKeyDown(keys[next() % 8], 0);
        break;
      case 1:
        lang.OnChar(static_cast<unsigned char>(bytes[next() % 8]), 0);
        break;
      case 2:
        lang.SetSelection(static_cast<int>(next() % 20) - 5, static_cast<int>(next() % 20) - 5);
        break;
      default:
        lang.MoveCaretLeft(static_cast<int>(next() % 3));
        lang.MoveCaretRight(static_cast<int>(next() % 3));
    }
    const std::string& text = lang.GetInputText();
    int a = 0, c = 0;
    lang.GetSelection(&a, &c);
    ASSERT_GE(a, 0);
    ASSERT_LE(static_cast<size_t>(c), text.size());
    ASSERT_EQ(plat::CharBoundaryAtOrBefore(949, text, a), static_cast<size_t>(a)) << round;
    ASSERT_EQ(plat::CharBoundaryAtOrBefore(949, text, c), static_cast<size_t>(c)) << round;
    if (text.size() > 40) lang.ClearInput();
  }
}

// The default font kind 0 follows the user's own language as the current
// input-language object records it, once the window system's installer ran.
TEST(DefaultFontChoice, FollowsTheUserLanguageOfTheCurrentLanguageObject) {
  struct UserLanguage : CLanguage {
    explicit UserLanguage(int id) { m_defaultLangId = id; }
  };
  struct Case {
    int languageGroup, serviceType, userLanguage;
    int kind, height;
  };
  const Case cases[] = {
      {1, 1, 0x1F, 6, 15},                        // Turkish user in a Latin service
      {1, 1, 0x09, 1, 15},  {1, 6, 0x1F, 8, 14},  // the service's own font wins
      {6, 18, 0x1F, 6, 15}, {6, 18, 0x09, 7, 13}, {6, 12, 0x1F, 7, 13},
  };
  CLanguage* const savedLanguage = g_currentLanguage;
  const int savedGroup = g_languageGroup, savedService = g_serviceType;
  InstallUIHosts();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.languageGroup << "/" << c.serviceType << "/" << c.userLanguage);
    UserLanguage language(c.userLanguage);
    g_currentLanguage = &language;
    g_languageGroup = c.languageGroup;
    g_serviceType = c.serviceType;
    CDCText text(nullptr);
    text.SetFont(0, 12, false);
    EXPECT_EQ(text.GetFontKind(), c.kind);
    EXPECT_EQ(text.GetHeight(), c.height);
    EXPECT_EQ(text.GetCharset(), GetFontKindCharset(c.kind));
  }
  ClearUIHosts();
  g_currentLanguage = savedLanguage;
  g_languageGroup = savedGroup;
  g_serviceType = savedService;
}

}  // namespace
