#include <gtest/gtest.h>

#include <random>

#include "app/mode_host.h"
#include "controls_harness.h"
#include "platform/codepage.h"
#include "platform/text_input.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/navi_link_button.h"
#include "ui/ime_windows.h"
#include "ui/markup.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"

namespace ctest {
namespace {

constexpr int kVkReturn = 13;
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;
constexpr int kVkDelete = 0x2E;

class EditTest : public ControlsTest {
 protected:
  // A host at (100, 100) and an edit control at (10, 10): screen x from 110.
  UIEditCtrl* MakeEdit(int w = 100, int h = 16, UIEditCtrl* edit = nullptr) {
    if (!host) host = MakeHost(5, 100, 100, 400, 100);
    return Add(host, 10, 10 + 20 * static_cast<int>(host->m_children.size()), w, h, edit ? edit : new UIEditCtrl());
  }
  void Focus(UIEditCtrl* edit) {
    int x = 2, y = 2;
    edit->LocalToScreen(&x, &y);
    Click(x, y);
  }
  bool IsBoundary(const std::string& text, int pos) const {
    return pos >= 0 && pos <= static_cast<int>(text.size()) &&
           plat::CharBoundaryAtOrBefore(949, text, static_cast<size_t>(pos)) == static_cast<size_t>(pos);
  }
  // The x of the last caret drawn, or -1000 when none was drawn since the mark.
  int LastCaretX(size_t from) const {
    int x = -1000;
    for (size_t i = from; i < engine.log.size(); ++i) {
      if (engine.log[i].text == "|") x = engine.log[i].x;
    }
    return x;
  }
  Host* host = nullptr;
};

const std::string kGa = "\xB0\xA1";   // 가
const std::string kGag = "\x81\x41";  // 갂: its trail byte is 'A'

TEST_F(EditTest, FocusPushesTheTextAllSelectedAndAClickSelectsAllAgain) {
  UIEditCtrl* edit = MakeEdit();
  edit->SetText("hello");
  EXPECT_EQ(Global(), "");  // not the focus: the global text input is untouched
  Focus(edit);
  EXPECT_EQ(mgr->GetFocus(), edit);
  EXPECT_EQ(Global(), "hello");
  EXPECT_EQ(Selection(), std::make_pair(0, 5));
  EXPECT_TRUE(plat::IsTextInputEnabled());
  Key(kVkEnd);
  EXPECT_EQ(Selection(), std::make_pair(5, 5));
  Focus(edit);
  EXPECT_EQ(Selection(), std::make_pair(0, 5));
  Chars("ab");
  EXPECT_STREQ(edit->GetText(), "ab");
  EXPECT_EQ(edit->GetTextLength(), 2);
}

TEST_F(EditTest, LengthLimitCutsOnCharacterBoundaries) {
  UIEditCtrl* edit = MakeEdit();
  edit->SetMaxLength(24);
  Focus(edit);
  Paste(std::string(30, 'x'));
  EXPECT_EQ(std::string(edit->GetText()), std::string(24, 'x'));
  EXPECT_EQ(Selection(), std::make_pair(24, 24));

  // 23 bytes and a double-byte character: the character goes, a blank pads.
  edit->SetText("");
  Paste(std::string(23, 'y') + "\xED\x95\x9C");
  EXPECT_EQ(std::string(edit->GetText()), std::string(23, 'y') + " ");
  // The global caret rests after the last whole character, not inside 한.
  EXPECT_EQ(Selection(), std::make_pair(23, 23));

  // 300 bytes of Hangul keep 12 whole syllables.
  edit->SetText("");
  std::string hangul;
  for (int i = 0; i < 150; ++i) hangul += "\xEA\xB0\x80";  // 가
  Paste(hangul);
  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += kGa;
  EXPECT_EQ(std::string(edit->GetText()), twelve);
  EXPECT_EQ(Selection(), std::make_pair(24, 24));
  EXPECT_TRUE(IsBoundary(Global(), Selection().second));

  // Unfocused, SetText cuts the same way.
  UIEditCtrl* other = MakeEdit();
  other->SetMaxLength(3);
  other->SetText(("a" + kGag + kGag).c_str());
  EXPECT_EQ(std::string(other->GetText()), "a" + kGag);
}

TEST_F(EditTest, CaretKeysBackspaceAndDeleteTakeWholeCharacters) {
  UIEditCtrl* edit = MakeEdit();
  edit->SetText(("x" + kGag + "y").c_str());
  Focus(edit);
  Key(kVkEnd);
  Key(kVkLeft);
  EXPECT_EQ(Selection().second, 3);
  Key(kVkLeft);
  EXPECT_EQ(Selection().second, 1);  // over 갂 whole, though its trail byte is 'A'
  Key(kVkRight);
  EXPECT_EQ(Selection().second, 3);
  Backspace();
  EXPECT_EQ(std::string(edit->GetText()), "xy");
  Key(kVkHome);
  edit->SetText(("x" + kGag + "y").c_str());
  Key(kVkHome);
  Key(kVkRight);
  Key(kVkDelete);
  EXPECT_EQ(std::string(edit->GetText()), "xy");
  // Shift extends the selection by whole characters.
  edit->SetText((kGag + kGa + "z").c_str());
  Key(kVkHome);
  plat::SetHeadlessModifierDown(plat::kVkShift, true);
  Key(kVkRight);
  Key(kVkRight);
  plat::SetHeadlessModifierDown(plat::kVkShift, false);
  EXPECT_EQ(Selection(), std::make_pair(0, 4));
}

TEST_F(EditTest, RandomEditingNeverLeavesAPositionInsideACharacter) {
  std::mt19937 rng(1234);
  const auto randomChar = [&rng]() -> std::string {
    if (rng() % 2) return std::string(1, static_cast<char>('a' + rng() % 26));
    static const unsigned char trails[] = {0x41, 0x5A, 0x61, 0x7A, 0x81, 0xA1, 0xFE};
    return {static_cast<char>(0x81 + rng() % 0x45), static_cast<char>(trails[rng() % sizeof trails])};
  };
  UIEditCtrl* edit = MakeEdit(60);
  edit->SetMaxLength(24);
  Focus(edit);
  for (int round = 0; round < 300; ++round) {
    switch (rng() % 9) {
      case 0:
        Key(kVkLeft);
        break;
      case 1:
        Key(kVkRight);
        break;
      case 2:
        Backspace();
        break;
      case 3:
        Key(kVkDelete);
        break;
      case 4:
        Key(rng() % 2 ? kVkHome : kVkEnd);
        break;
      case 5:
        plat::SetHeadlessModifierDown(plat::kVkShift, true);
        Key(rng() % 2 ? kVkLeft : kVkRight);
        plat::SetHeadlessModifierDown(plat::kVkShift, false);
        break;
      case 6: {
        std::string text;
        for (int i = static_cast<int>(rng() % 20); i > 0; --i) text += randomChar();
        edit->SetText(text.c_str());
        break;
      }
      default:
        Chars(randomChar());
        break;
    }
    const std::string text = edit->GetText();
    const auto [anchor, caret] = Selection();
    ASSERT_TRUE(IsBoundary(Global(), anchor)) << round;
    ASSERT_TRUE(IsBoundary(Global(), caret)) << round;
    ASSERT_LE(static_cast<int>(text.size()), 24);
    ASSERT_TRUE(IsBoundary(text, edit->m_caret)) << round;
    ASSERT_TRUE(IsBoundary(text, edit->m_anchor)) << round;
    ASSERT_TRUE(IsBoundary(text, edit->m_firstVisible)) << round;
  }
}

TEST_F(EditTest, TypingPastTheEdgeScrollsAndSelectingAllScrollsBack) {
  UIEditCtrl* edit = MakeEdit(60);  // usable width 48
  Focus(edit);
  for (int i = 0; i < 20; ++i) {
    const size_t mark = engine.log.size();
    Chars(std::string(1, static_cast<char>('a' + i)));
    const int caretX = LastCaretX(mark);
    ASSERT_NE(caretX, -1000);
    EXPECT_LE(caretX + 2, 48 + 3) << i;  // the caret stays within the width minus 12
    EXPECT_GE(caretX + 2, 3) << i;
  }
  EXPECT_GT(edit->m_firstVisible, 0);
  edit->SelectAll();
  Frame(mouseX, mouseY);
  EXPECT_EQ(edit->m_firstVisible, 0);

  // A Hangul text scrolled the same way starts on a whole character.
  std::string text;
  for (int i = 0; i < 10; ++i) text += "a" + kGag;
  edit->SetText("");
  for (size_t i = 0; i < text.size();) {
    const size_t next = plat::NextCharPos(949, text, i);
    Chars(text.substr(i, next - i));
    EXPECT_TRUE(IsBoundary(edit->GetText(), edit->m_firstVisible));
    i = next;
  }
  EXPECT_GT(edit->m_firstVisible, 0);
}

TEST_F(EditTest, WalkingTheCaretBackThroughALongTextKeepsItInSight) {
  // Left and Backspace from the end of a text four times wider than the
  // field: the view follows the caret back to the first byte.
  for (const int key : {kVkLeft, 8}) {
    SCOPED_TRACE(key);
    UIEditCtrl* edit = MakeEdit(60);  // usable width 48
    Focus(edit);
    Chars(std::string(40, 'a'));
    for (int i = 0; i < 40; ++i) {
      const size_t mark = engine.log.size();
      if (key == 8) {
        Backspace();
      } else {
        Key(key);
      }
      const int caretX = LastCaretX(mark);
      if (caretX == -1000) continue;  // the blink hid it this frame
      EXPECT_GE(caretX + 2, 3) << i;
      EXPECT_LE(caretX + 2, 48 + 3) << i;
    }
    EXPECT_EQ(edit->m_firstVisible, 0);
  }
}

TEST_F(EditTest, PasswordFieldShowsOneMaskPerByteAndMeasuresOnTheMasks) {
  UIEditCtrl* edit = MakeEdit();
  edit->SetMaskChar('*');
  edit->SetText(("a" + kGa).c_str());
  Frame(300, 300);
  EXPECT_EQ(engine.log.back().text, "***");
  Focus(edit);
  EXPECT_TRUE(language.GetPasswordMode());
  // All selected: the highlight spans three asterisks from x = 3.
  EXPECT_EQ(edit->m_surface->GetPixel(3, 5), 0u);
  EXPECT_EQ(edit->m_surface->GetPixel(20, 5), 0u);
  EXPECT_EQ(edit->m_surface->GetPixel(21, 5), GdiToArgb(0xFFFFFF));
}

TEST_F(EditTest, EnterAndEscapeReachTheParent) {
  UIEditCtrl* edit = MakeEdit();
  Focus(edit);
  Chars("hi");
  Key(kVkReturn);
  EXPECT_EQ(host->enterTexts, std::vector<std::string>{"hi"});
  EXPECT_STREQ(edit->GetText(), "");
  host->msgs.clear();
  edit->SendMsg(nullptr, 1);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{edit, 1, 0, 0, 0, 0}}));

  // With the keep flag: one message 0, the text stays.
  edit->m_keepTextOnEnter = 1;
  host->enterTexts.clear();
  Chars("yo");
  Key(kVkReturn);
  EXPECT_EQ(host->enterTexts, std::vector<std::string>{"yo"});
  EXPECT_STREQ(edit->GetText(), "yo");
}

TEST_F(EditTest, EnterWhileComposingSendsTheSyllableOnceAndEmptiesTheField) {
  UIEditCtrl* edit = MakeEdit();
  Focus(edit);
  Chars("a");
  Compose("\xED\x95\x9C");  // 한
  EXPECT_EQ(std::string(edit->GetText()), "a\xC7\xD1");
  const int cleared = plat::GetClearCompositionCount();
  Key(kVkReturn);
  EXPECT_EQ(host->enterTexts, std::vector<std::string>{"a\xC7\xD1"});
  EXPECT_GT(plat::GetClearCompositionCount(), cleared);  // the system's composition is cancelled too
  Frame(mouseX, mouseY);
  EXPECT_STREQ(edit->GetText(), "");
  EXPECT_EQ(language.GetComposition(), "");
}

TEST_F(EditTest, FocusMovingDuringACompositionLeavesTheSyllableInTheOldField) {
  UIEditCtrl* first = MakeEdit();
  UIEditCtrl* second = MakeEdit();
  second->SetText("b");
  Focus(first);
  Compose("\xED\x95\x9C");
  Focus(second);
  EXPECT_EQ(std::string(first->GetText()), "\xC7\xD1");
  EXPECT_EQ(Global(), "b");
  EXPECT_EQ(language.GetComposition(), "");
}

TEST_F(EditTest, CompositionAtTheLimitIsCutAndItsHighlightStaysInTheText) {
  UIEditCtrl* edit = MakeEdit();
  edit->SetMaxLength(5);
  Focus(edit);
  Chars("abcd");
  Compose("\xED\x95\x9C");
  EXPECT_EQ(std::string(edit->GetText()), "abcd ");
  // Highlight from the composition start (x 3 + 24) over the shown blank only.
  EXPECT_EQ(edit->m_surface->GetPixel(27, 5), 0u);
  EXPECT_EQ(edit->m_surface->GetPixel(32, 5), 0u);
  EXPECT_EQ(edit->m_surface->GetPixel(33, 5), GdiToArgb(0xFFFFFF));
  EXPECT_EQ(Selection(), std::make_pair(4, 4));
  // The composition blinks with the caret's period.
  clock->Advance(500);
  Frame(mouseX, mouseY);
  EXPECT_EQ(edit->m_surface->GetPixel(27, 5), GdiToArgb(0xFFFFFF));
}

TEST_F(EditTest, CaretBlinksOnThePlatformClockAndHidesInAnInactiveChatLine) {
  UIEditCtrl* edit = MakeEdit();
  size_t mark = engine.log.size();
  Focus(edit);
  Frame(mouseX, mouseY);
  EXPECT_EQ(LastCaretX(mark), 1);  // 3 - 2
  clock->Advance(500);
  mark = engine.log.size();
  Frame(mouseX, mouseY);
  EXPECT_EQ(LastCaretX(mark), -1000);
  clock->Advance(500);
  mark = engine.log.size();
  Frame(mouseX, mouseY);
  EXPECT_EQ(LastCaretX(mark), 1);

  mgr->SetChatInputControls(edit, nullptr);
  mark = engine.log.size();
  Frame(mouseX, mouseY);
  EXPECT_EQ(LastCaretX(mark), -1000);
  SetChatInputActive(true);
  mark = engine.log.size();
  Frame(mouseX, mouseY);
  EXPECT_EQ(LastCaretX(mark), 1);
  SetChatInputActive(false);
}

TEST_F(EditTest, FocusedFieldIsDrawnAgainOnlyWhenItsCaretBlinksOrItsTextChanges) {
  UIEditCtrl* edit = MakeEdit();
  Focus(edit);
  Chars("hi");
  Frame(mouseX, mouseY);
  // The manager marks the focus for drawing every frame; the clock starts on
  // a blink boundary (500 ms each way).
  const struct {
    int advanceMs;
    const char* typed;
    bool drawn;
  } steps[] = {{100, "", false}, {100, "", false}, {300, "", true}, {100, "", false},
               {0, "x", true},   {0, "", false},   {500, "", true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step.advanceMs) + " ms, typed \"" + step.typed + "\"");
    const uint64_t version = edit->m_surface->GetVersion();
    const size_t mark = engine.log.size();
    clock->Advance(step.advanceMs);
    if (*step.typed) Chars(step.typed);
    Frame(mouseX, mouseY);
    EXPECT_EQ(edit->m_surface->GetVersion() != version, step.drawn);
    EXPECT_EQ(engine.log.size() != mark, step.drawn);
  }
  EXPECT_EQ(edit->GetText(), std::string("hix"));
}

TEST_F(EditTest, DisabledFieldIsDarkerAndIgnoresClicks) {
  UIEditCtrl* edit = MakeEdit();
  edit->SetBackColor(242, 20, 31);
  edit->m_disabled = 1;
  EXPECT_FALSE(edit->IsEditable());
  Focus(edit);
  EXPECT_EQ(mgr->GetFocus(), nullptr);
  EXPECT_EQ(edit->m_surface->GetPixel(50, 5), GdiToArgb(212 | 20 << 8 | 1 << 16));
  // A frame around the background.
  edit->m_disabled = 0;
  edit->m_noFrame = 0;
  edit->SetFrameColor(1, 2, 3);
  edit->Invalidate();
  Frame(300, 300);
  EXPECT_EQ(edit->m_surface->GetPixel(0, 0), GdiToArgb(0x030201));
  EXPECT_EQ(edit->m_surface->GetPixel(1, 1), GdiToArgb(242 | 20 << 8 | 31 << 16));
}

// A one-line field takes the first line of a pasted text, never the lines
// run together; what the code page cannot hold and control bytes are dropped.
TEST_F(EditTest, PasteKeepsTheFirstLineWithoutWhatTheCodePageCannotHoldOrControlBytes) {
  struct Case {
    const char* pasted;  // UTF-8
    std::string shown;
  };
  const Case cases[] = {
      {"a\tb\xF0\x9F\x98\x80"
       "c\xEA\xB0\x80",
       "abc" + kGa},  // one line: all the code page holds, without the tab
      {"first\r\nsecond", "first"},
      {"first\nsecond\nthird", "first"},
      {"first\rsecond", "first"},
      {"a\tb\r\nc", "ab"},
      {"\nsecond", ""},
  };
  UIEditCtrl* edit = MakeEdit();
  Focus(edit);
  for (const Case& c : cases) {
    edit->SetText("");
    Paste(c.pasted);
    EXPECT_EQ(std::string(edit->GetText()), c.shown) << c.pasted;
  }
}

TEST_F(EditTest, AnUnfocusedFieldNeverTouchesTheGlobalTextInput) {
  UIEditCtrl* chat = MakeEdit();
  UIEditCtrl* other = MakeEdit();
  Focus(chat);
  Chars("typing");
  other->SetText("x");
  other->SetCaret(1);
  other->SelectAll();
  other->MoveCaretToEnd();
  Frame(mouseX, mouseY);
  EXPECT_EQ(Global(), "typing");
  EXPECT_EQ(Selection(), std::make_pair(6, 6));
}

TEST_F(EditTest, ATextSetIntoAnUnfocusedFieldShowsAtTheNextFrameFromTheMargin) {
  // A name typed past the edge scrolled the field; after the player left it
  // a window puts a short name in (a name clicked in the chat history).
  UIEditCtrl* whisper = MakeEdit(60);
  UIEditCtrl* chat = MakeEdit(60);
  Focus(whisper);
  Chars(std::string(20, 'a'));
  Focus(chat);
  ASSERT_GT(whisper->m_firstVisible, 0);
  const size_t mark = engine.log.size();
  whisper->SetText("Gil");
  Frame(mouseX, mouseY);
  std::vector<std::pair<int, std::string>> drawn;
  for (size_t i = mark; i < engine.log.size(); ++i) {
    if (engine.log[i].text == "Gil") drawn.emplace_back(engine.log[i].x, engine.log[i].text);
  }
  const std::vector<std::pair<int, std::string>> expected = {{3, "Gil"}};
  EXPECT_EQ(drawn, expected);
}

TEST_F(EditTest, ComposingPlacesTheInputMethodWindowsUnderTheText) {
  UIEditCtrl* edit = MakeEdit();  // screen (110, 110), 16 high
  Focus(edit);
  Chars("ab");
  Compose("\xED\x95\x9C");
  UIWindow* keyStroke = mgr->GetWindow(kWndKeyStroke);
  ASSERT_NE(keyStroke, nullptr);
  EXPECT_EQ(keyStroke->m_x, 110 + 24);  // after "ab" and the syllable
  EXPECT_EQ(keyStroke->m_y, 110 + 16 + 6);
  // Near the bottom of the screen the window goes above the field.
  host->Move(100, 590);
  Compose("\xED\x95\x9C\xEA\xB8\x80");
  EXPECT_EQ(keyStroke->m_y, 600 + 22 - 12 - 16 - keyStroke->m_h);
}

TEST_F(EditTest, HoverShowsTheTooltipAboveTheField) {
  std::vector<std::pair<int, int>> points;
  UIEditCtrl* edit = MakeEdit();
  edit->SetToolTip("tip");
  ModeHost modeHost;
  modeHost.showBalloon = [&](UITransBalloonText* b, const std::string&, int x, int y, uint32_t, int) {
    points.emplace_back(x, y);
    return b;
  };
  SetModeHost(modeHost);
  Frame(115, 115);
  Frame(115, 115);
  Frame(115, 115);
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.back(), std::make_pair(120, 90));
  points.clear();
  edit->m_disabled = 1;
  Frame(116, 115);
  Frame(116, 115);
  Frame(116, 115);
  EXPECT_TRUE(points.empty());
  SetModeHost(ModeHost{});
}

class ItemWindow : public UIWindow {
 public:
  explicit ItemWindow(std::vector<std::string>* log) : m_log(log) {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    m_log->push_back(std::to_string(m_id) + " " + std::to_string(message) + " " + std::to_string(a) + " " +
                     std::to_string(b));
    return 0;
  }
  std::vector<std::string>* m_log;
};

const CItemData* WornItem(const CItemData*) { return reinterpret_cast<const CItemData*>(0x2000); }
bool CompareOn() { return true; }

TEST_F(EditTest, ItemLinkClickShowsTheItemAndTheWornOneForComparison) {
  std::vector<std::string> log;
  for (const int id : {12, 234}) {
    UIWindowClass cls;
    cls.construct = [&log, id] {
      auto w = std::make_unique<ItemWindow>(&log);
      w->m_id = id;
      return w;
    };
    cls.width = 50;
    cls.height = 50;
    mgr->RegisterWindowClass(id, std::move(cls));
  }
  UIControlsHost controls;
  controls.findEquipSlotRecord = &WornItem;
  controls.isItemCompareOn = &CompareOn;
  SetUIControlsHost(controls);
  UIEditCtrl* edit = MakeEdit();
  edit->SendMsg(nullptr, kMsgItemLinkClicked, 441, 2, 0x1000, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"12 24 4096 0", "234 24 8192 1"}));
  EXPECT_EQ(host->msgs.size(), 0u);  // 98 is none of the messages passed up
  log.clear();
  edit->SendMsg(nullptr, kMsgItemLinkClicked, 441, 2, 0x1000, 1);  // flag set: no comparison
  EXPECT_EQ(log, (std::vector<std::string>{"12 24 4096 0"}));
  log.clear();
  edit->SendMsg(nullptr, kMsgItemLinkClicked, 441, 2, 0, 0);  // no item: nothing
  EXPECT_TRUE(log.empty());
}

TEST_F(EditTest, TabMovesToTheNextEditableField) {
  UIEditCtrl* a = MakeEdit();
  UIEditCtrl* b = MakeEdit();
  b->m_disabled = 1;
  UIEditCtrl* c = MakeEdit();
  c->SetText("c");
  a->SetText("a");
  Focus(a);
  Chars("x");
  Key(9);
  EXPECT_EQ(mgr->GetFocus(), c);
  EXPECT_STREQ(a->GetText(), "x");  // pulled a last time on the way out
  EXPECT_EQ(Global(), "c");
}

class NaviLinkEditTest : public EditTest {
 protected:
  static std::string Link(const std::string& name, const char* coords) {
    return "<NAVIL>" + name + coords + "</NAVIL>";
  }
  static std::string Tag(const std::string& link) { return "<" + MakeNaviLinkText(link, false) + ">"; }
  int LinkChildren(const UIEditCtrl* edit) const { return static_cast<int>(edit->m_linkChildren.size()); }
};

TEST_F(NaviLinkEditTest, LinksStandAsTagsWithButtonsAndTheSendTextCarriesThem) {
  testsupport::FakeCompositor compositor;  // composes every window drawn, removed links included
  mgr->SetCompositor(&compositor);
  UIEditCtrl* edit = MakeEdit(200);
  Focus(edit);
  Chars("go ");
  const std::string first = Link("harbor", "2s2U");
  edit->SendMsg(nullptr, kMsgInsertNaviLink, reinterpret_cast<intptr_t>(first.c_str()));
  Frame(mouseX, mouseY);
  EXPECT_EQ(std::string(edit->GetText()), "go " + Tag(first));
  ASSERT_EQ(LinkChildren(edit), 1);
  UIWindow* button = edit->m_linkChildren.front();
  EXPECT_EQ(button->m_id, kNaviLinkControlId);
  EXPECT_EQ(button->m_x, 3 * 6 + 2);  // after "go "
  EXPECT_EQ(Selection().second, static_cast<int>(Global().size()));
  std::string send;
  edit->GetSendText(send);
  EXPECT_EQ(send, "go " + first);

  // A second link takes the first one's place.
  Chars(" now");
  const std::string second = Link("castle", "0a1B");
  edit->SendMsg(nullptr, kMsgInsertNaviLink, reinterpret_cast<intptr_t>(second.c_str()));
  Frame(mouseX, mouseY);
  EXPECT_EQ(std::string(edit->GetText()), "go " + Tag(second) + " now");
  EXPECT_EQ(LinkChildren(edit), 1);
  edit->GetSendText(send);
  EXPECT_EQ(send, "go " + second + " now");

  // Deleting the ">" at the caret removes the whole tag and its button.
  edit->SetText(("go " + Tag(second)).c_str());
  Key(kVkEnd);
  Backspace();
  Frame(mouseX, mouseY);
  EXPECT_EQ(std::string(edit->GetText()), "go ");
  EXPECT_EQ(LinkChildren(edit), 0);
  EXPECT_EQ(Selection().second, 3);
  // With no link left the send text is empty, so the typed text is sent.
  edit->GetSendText(send);
  EXPECT_EQ(send, "");
  Frame(mouseX, mouseY);
  mgr->SetCompositor(nullptr);
}

TEST_F(NaviLinkEditTest, ALinkThatDoesNotFitDropsTheOldButtonAndKeepsTheText) {
  UIEditCtrl* edit = MakeEdit(200);
  edit->SetMaxLength(30);
  Focus(edit);
  const std::string link = Link("harbor", "2s2U");
  edit->SendMsg(nullptr, kMsgInsertNaviLink, reinterpret_cast<intptr_t>(link.c_str()));
  Frame(mouseX, mouseY);
  const std::string before = edit->GetText();
  ASSERT_EQ(LinkChildren(edit), 1);
  const std::string longer = Link("averyveryverylongmapname", "2s2U");
  edit->SendMsg(nullptr, kMsgInsertNaviLink, reinterpret_cast<intptr_t>(longer.c_str()));
  Frame(mouseX, mouseY);
  EXPECT_EQ(std::string(edit->GetText()), before);
  EXPECT_EQ(LinkChildren(edit), 0);
  std::string send;
  edit->GetSendText(send);
  EXPECT_EQ(send, "");
  // Plain text without link tags simply replaces the text.
  edit->SendMsg(nullptr, kMsgInsertNaviLink, reinterpret_cast<intptr_t>("plain"));
  EXPECT_STREQ(edit->GetText(), "plain");
}

}  // namespace
}  // namespace ctest
