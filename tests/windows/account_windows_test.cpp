// The account-side windows of the character selection through the real
// window manager against a fake login host: the second-password keypads
// (199, 200) and their flows, the rename window (128) and the character
// choice for a unified server (127). Packets the windows send are recorded
// through the windows' host.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/mode.h"
#include "char_windows_fixture.h"
#include "controls_harness.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "tools/char_window_data_writer.h"
#include "tools/login_data_writer.h"
#include "ui/balloon_text.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/charselect/change_name_wnd.h"
#include "windows/charselect/second_pwd_wnd.h"
#include "windows/charselect/sel_char_for_userver_wnd.h"
#include "windows/feature_windows_install.h"
#include "windows/windows_host.h"

namespace ctest {
namespace {

using Bytes = std::vector<uint8_t>;
std::vector<Bytes>* g_sent = nullptr;

class AccountWindows : public CharWindowsBench {
 protected:
  void SetUp() override {
    CharWindowsBench::SetUp();
    std::string error;
    ASSERT_TRUE(tools::WriteLoginDefaultData(dir.File("data"), &error)) << error;
    ASSERT_TRUE(tools::WriteCharWindowDefaultData(dir.File("data"), &error)) << error;
    g_sent = &sent;
    UIWindowsHost windows;
    windows.sendPacket = [](const std::vector<uint8_t>& packet) { g_sent->push_back(packet); };
    SetUIWindowsHost(windows);
    host.keypad = SecondPasswordValues{0x1234ABCDu, 4242, false, 2};
  }
  void TearDown() override {
    mgr->DeleteAllWindows();
    SetUIWindowsHost(UIWindowsHost{});
    g_sent = nullptr;
    CharWindowsBench::TearDown();
  }
  // A click at the middle of a child control, through the window manager.
  void ClickOn(UIWindow* control) {
    ASSERT_NE(control, nullptr);
    int x = control->m_w / 2, y = control->m_h / 2;
    control->LocalToScreen(&x, &y);
    Click(x, y);
  }
  bool ModeAskedToQuit() const {
    return std::any_of(mode.messages.begin(), mode.messages.end(),
                       [](const auto& m) { return m.message == kModeMsgQuit; });
  }

  std::vector<Bytes> sent;
};

// --- The keypad ---

class Keypad : public AccountWindows {
 protected:
  UISecondPasswordInputWnd* Open(int id = kWndSecondPasswordInput) {
    mgr->DeleteWindow(kWndSecondPasswordInput);
    mgr->DeleteWindow(kWndSecondPasswordEdit);
    Frame(0, 0);
    auto* w = dynamic_cast<UISecondPasswordInputWnd*>(mgr->MakeWindow(id));
    Frame(0, 0);
    return w;
  }
  // The key place a button stands at, read from where it is drawn.
  static int PlaceOf(const UIWindow* key) {
    const auto& places = UISecondPasswordInputWnd::kKeyPlaces;
    for (size_t i = 0; i < places.size(); ++i) {
      if (places[i][0] == key->m_x && places[i][1] == key->m_y) return static_cast<int>(i);
    }
    return -1;
  }
  // Clicks the keys showing the PIN's digits; the characters they type, as
  // the keys' places say.
  std::string Type(UISecondPasswordInputWnd* w, const std::string& pin) {
    std::string typed;
    for (char digit : pin) {
      UIBitmapButton* key = w->GetDigitButton(digit - '0');
      typed += static_cast<char>('0' + PlaceOf(key));
      ClickOn(key);
    }
    return typed;
  }
  void Press(UISecondPasswordInputWnd* w, int controlId) { ClickOn(w->GetButton(controlId)); }
  static Bytes Pin(uint16_t id, uint32_t account, const std::string& a, const std::string& b = "") {
    Bytes out = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(account >> (8 * i)));
    out.insert(out.end(), a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
  }
};

TEST(KeypadShuffle, EverySeedGivesAPermutationAndTheSameSeedTheSameOne) {
  for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 0x80000000u, 12345u}) {
    const auto perm = MakeKeypadPermutation(seed);
    EXPECT_EQ(std::set<uint8_t>(perm.begin(), perm.end()).size(), 10u) << seed;
    EXPECT_EQ(*std::max_element(perm.begin(), perm.end()), 9) << seed;
    EXPECT_EQ(MakeKeypadPermutation(seed), perm) << seed;
  }
  EXPECT_NE(MakeKeypadPermutation(1), MakeKeypadPermutation(2));
}

TEST(KeypadShuffle, TheWindowOpensInTheLowerRightOfTheFreeRoom) {
  struct Case {
    int sw, sh;
  };
  for (const Case c : {Case{800, 600}, Case{640, 480}, Case{1920, 1080}}) {
    const int w = c.sw - UISecondPasswordInputWnd::kWidth, h = c.sh - UISecondPasswordInputWnd::kHeight;
    for (int i = 0; i < 20; ++i) {
      int x = -1, y = -1;
      PlaceKeypadWindow(c.sw, c.sh, &x, &y);
      EXPECT_GT(x, w / 2);
      EXPECT_LT(x, w);
      EXPECT_GT(y, h / 2);
      EXPECT_LT(y, h);
    }
  }
  // A screen without room: the corner, and no endless drawing.
  int x = -1, y = -1;
  PlaceKeypadWindow(500, 300, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(Keypad, TheSeedFixesTheKeysAndTheSamePinTypesOtherCharactersUnderAnotherSeed) {
  UISecondPasswordInputWnd* w = Open();
  ASSERT_NE(w, nullptr);
  std::vector<std::pair<int, int>> places;
  for (int d = 0; d < 10; ++d) places.emplace_back(w->GetDigitButton(d)->m_x, w->GetDigitButton(d)->m_y);
  w = Open();
  for (int d = 0; d < 10; ++d) {
    EXPECT_EQ(std::make_pair(w->GetDigitButton(d)->m_x, w->GetDigitButton(d)->m_y), places[static_cast<size_t>(d)]);
  }
  const std::string first = Type(w, "1357");
  Press(w, UISecondPasswordInputWnd::kOkId);
  host.keypad.seed = 0x00C0FFEEu;
  w = Open();
  const std::string second = Type(w, "1357");
  Press(w, UISecondPasswordInputWnd::kOkId);
  EXPECT_NE(first, second);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Pin(0x08B8, 4242, first));
  EXPECT_EQ(sent[1], Pin(0x08B8, 4242, second));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

TEST_F(Keypad, AfterResetTheKeysMoveButEachDigitTypesWhatItTypedBefore) {
  UISecondPasswordInputWnd* w = Open();
  std::string before;
  for (int d = 0; d < 10; ++d) before += static_cast<char>('0' + PlaceOf(w->GetDigitButton(d)));
  Type(w, "12");
  std::set<std::pair<int, int>> spots;
  bool moved = false;
  for (int round = 0; round < 5 && !moved; ++round) {
    plat::SleepMs(2);  // another timer value, another order
    Press(w, UISecondPasswordInputWnd::kResetId);
    for (int d = 0; d < 10; ++d) moved = moved || PlaceOf(w->GetDigitButton(d)) != before[static_cast<size_t>(d)] - '0';
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(w->FieldLength(1), 0);
  for (int d = 0; d < 10; ++d) spots.insert({w->GetDigitButton(d)->m_x, w->GetDigitButton(d)->m_y});
  EXPECT_EQ(spots.size(), 10u) << "every key on a place of its own";
  Type(w, "9034");
  Press(w, UISecondPasswordInputWnd::kOkId);
  ASSERT_EQ(sent.size(), 1u);
  const std::string expected = {before[9], before[0], before[3], before[4]};
  EXPECT_EQ(sent[0], Pin(0x08B8, 4242, expected));
}

TEST_F(Keypad, AFifthKeyIsRefusedAndThreeKeysAreNotAPin) {
  UISecondPasswordInputWnd* w = Open();
  Type(w, "12345");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(1887)});
  EXPECT_EQ(w->FieldLength(1), 4);
  w = Open();
  mgr->ClearBoxLog();
  Type(w, "123");
  Press(w, UISecondPasswordInputWnd::kOkId);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(1887)});
  EXPECT_EQ(w->FieldLength(1), 0);
  EXPECT_EQ(w->GetKeyCount(), 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(Keypad, TheLargeButtonUnderTheFieldsIsOkOnlyForTheCheck) {
  for (int mode : {0, 2, 3, 4, 5}) {
    host.keypad.mode = mode;
    UISecondPasswordInputWnd* w = Open();
    const UIBitmapButton* ok = w->GetButton(UISecondPasswordInputWnd::kOkId);
    const UIBitmapButton* next = w->GetButton(UISecondPasswordInputWnd::kNextId);
    EXPECT_EQ(ok->m_x, 414);
    EXPECT_EQ(ok->m_y, 192);
    EXPECT_EQ(next->m_x, 414);
    EXPECT_EQ(next->m_y, 192);
    EXPECT_EQ(ok->m_show, mode == 2) << mode;
    EXPECT_EQ(next->m_show, mode != 2) << mode;
    EXPECT_EQ(w->GetButton(UISecondPasswordInputWnd::kChangeId)->m_disabled, mode == 4 || mode == 5) << mode;
    EXPECT_FALSE(w->GetButton(UISecondPasswordInputWnd::kUnusedId)->m_show);
  }
}

TEST_F(Keypad, AfterTheCheckIsSentNothingMoreIsTypedOrSent) {
  UISecondPasswordInputWnd* w = Open();
  Type(w, "1111");
  Press(w, UISecondPasswordInputWnd::kOkId);
  ASSERT_EQ(sent.size(), 1u);
  for (int d = 0; d < 10; ++d) EXPECT_TRUE(w->GetDigitButton(d)->m_disabled);
  // Even a message that does not come from a click.
  w->SendMsg(nullptr, kMsgButtonClick, UISecondPasswordInputWnd::kDigitId + 1);
  w->SendMsg(nullptr, kMsgButtonClick, UISecondPasswordInputWnd::kOkId);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_TRUE(w->IsSent());
}

TEST_F(Keypad, TheChangeFlowSendsOnlyWhenTheNewPinIsRepeated) {
  host.keypad.mode = 3;
  UISecondPasswordInputWnd* w = Open();
  w->SendMsg(nullptr, kMsgButtonClick, UISecondPasswordInputWnd::kChangeId);  // as the login mode does
  EXPECT_EQ(w->GetStep(), 1);
  EXPECT_TRUE(w->IsChangeStarted());
  const std::string current = Type(w, "2468");
  Press(w, UISecondPasswordInputWnd::kNextId);
  EXPECT_EQ(w->GetStep(), 2);
  Type(w, "1111");
  Press(w, UISecondPasswordInputWnd::kNextId);
  EXPECT_EQ(w->GetStep(), 3);
  Type(w, "2222");
  Press(w, UISecondPasswordInputWnd::kOkId);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(1016)});
  EXPECT_EQ(w->GetStep(), 2);
  EXPECT_EQ(w->FieldLength(1), 4) << "the current PIN stays";
  EXPECT_EQ(w->FieldLength(2), 0);
  EXPECT_TRUE(sent.empty());
  const std::string fresh = Type(w, "1357");
  Press(w, UISecondPasswordInputWnd::kNextId);
  Type(w, "1357");
  Press(w, UISecondPasswordInputWnd::kOkId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Pin(0x08BE, 4242, current, fresh));
  EXPECT_EQ(sent[0].size(), 14u);
}

TEST_F(Keypad, ModeFourCreatesFromTheNewPinFieldWithOnePacket) {
  // Mode 5 has no presses: a keypad for a new PIN starts at that field.
  host.keypad = SecondPasswordValues{99, 5150, true, 5};
  EXPECT_EQ(Open(kWndSecondPasswordEdit)->GetStep(), 2);
  host.keypad.mode = 4;
  UISecondPasswordInputWnd* w = Open(kWndSecondPasswordEdit);
  ASSERT_NE(dynamic_cast<UISecondPasswordEditWnd*>(w), nullptr);
  // The login mode's presses for mode 4.
  w->SendMsg(nullptr, kMsgButtonClick, UISecondPasswordInputWnd::kChangeId);
  w->SendMsg(nullptr, kMsgButtonClick, UISecondPasswordInputWnd::kOkId, 1);
  EXPECT_EQ(w->GetStep(), 2);
  EXPECT_EQ(w->GetCurrentRow(), 130);
  const std::string pin = Type(w, "8642");
  Press(w, UISecondPasswordInputWnd::kNextId);
  Type(w, "8642");
  Press(w, UISecondPasswordInputWnd::kOkId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Pin(0x08BA, 5150, pin));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

TEST_F(Keypad, CancelQuitsOnlyWhenThePlayerConfirms) {
  UISecondPasswordInputWnd* w = Open();
  Type(w, "12");
  mgr->QueueBoxAnswer(kBoxAnswerNo);
  Press(w, UISecondPasswordInputWnd::kCancelId);
  Frame(0, 0);
  ASSERT_EQ(mgr->GetWindow(kWndSecondPasswordInput), w);
  EXPECT_EQ(w->FieldLength(1), 2);
  EXPECT_FALSE(ModeAskedToQuit());
  mgr->QueueBoxAnswer(kBoxAnswerYes);
  Press(w, UISecondPasswordInputWnd::kCancelId);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndSecondPasswordInput), nullptr);
  EXPECT_TRUE(ModeAskedToQuit());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{GetMsgStr(17), GetMsgStr(17)}));
  EXPECT_TRUE(sent.empty());
}

// --- The rename window ---

TEST(ChangeNameWidth, DoubleByteCharactersCountTwiceInCodePage949WhateverTheService) {
  const std::string kor = "\xB0\xA1";  // one double-byte character in code page 949
  auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    std::string name;
    int limit;
    bool below;
  };
  const Case cases[] = {
      {"abc", 4, true},           {"abcd", 4, false},   {times(kor, 11) + "a", 24, true}, {times(kor, 12), 24, false},
      {times("a", 23), 24, true}, {"abc\xB0", 5, true},  // a lead byte at the end counts one
      {"abc\xB0", 4, false},
  };
  const int saved = plat::GetServiceCodePage();
  for (int codePage : {949, 1252}) {
    plat::SetServiceCodePage(codePage);
    for (const Case& c : cases) EXPECT_EQ(UIChangeNameWnd::IsNameWidthBelow(c.name, c.limit), c.below) << c.name;
  }
  plat::SetServiceCodePage(saved);
}

class ChangeName : public AccountWindows {
 protected:
  UIChangeNameWnd* Open() {
    mgr->DeleteWindow(kWndChangeName);
    Frame(0, 0);
    auto* w = dynamic_cast<UIChangeNameWnd*>(mgr->MakeWindow(kWndChangeName));
    CharacterInfo record = Record(777, 1, "Oldname");
    if (w) w->SendMsg(mgr->GetWindow(kWndNewSelectChar), kMsgLayoutRecord, reinterpret_cast<intptr_t>(&record));
    return w;
  }
};

TEST_F(ChangeName, TheNameIsCheckedBeforeTheConfirmation) {
  const std::string kor = "\xB0\xA1";
  auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const std::string confirm = "confirm";  // stands for the confirmation box
  struct Case {
    std::string name;
    std::vector<std::string> boxes;
    bool keepsText;
  };
  const Case cases[] = {
      {"abc", {GetMsgStr(21)}, true},
      {"abcd", {confirm}, true},
      {times("a", 23), {confirm}, true},
      {times("a", 24), {GetMsgStr(531)}, false},
      {times(kor, 12), {GetMsgStr(531)}, false},
      {times(kor, 11), {confirm}, true},
      {"name ", {GetMsgStr(199)}, true},
      {" name", {GetMsgStr(199)}, true},
      {"two\nlines", {GetMsgStr(3334)}, false},
      {"[gmabc", {}, true},
      {"x[GMabc", {}, true},
      {"xy[Gmabc", {}, true},
      {"xyz[gmabc", {confirm}, true},
      {"Meridox1", {}, true},
  };
  for (const Case& c : cases) {
    UIChangeNameWnd* w = Open();
    ASSERT_NE(w, nullptr);
    mgr->ClearBoxLog();
    w->GetEdit()->SetText(c.name.c_str());
    ClickOn(w->GetOkButton());
    std::vector<std::string> boxes = BoxTexts();
    for (std::string& text : boxes) {
      if (text == FormatTableText(GetMsgStr(1213), {c.name})) text = confirm;
    }
    EXPECT_EQ(boxes, c.boxes) << c.name;
    EXPECT_EQ(std::string(w->GetEdit()->GetText()), c.keepsText ? c.name : "") << c.name;
    Frame(0, 0);
    EXPECT_EQ(mgr->GetWindow(kWndChangeName), w) << "No and every refusal keep the window: " << c.name;
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(host.renameId, 0);
}

TEST_F(ChangeName, YesSendsTheRenameAndClosesTheWindow) {
  UIChangeNameWnd* w = Open();
  EXPECT_EQ(std::string(w->GetEdit()->GetText()), "Oldname");
  w->GetEdit()->SetText("Newname\xB0");  // a lead byte without its trail is not sent
  mgr->QueueBoxAnswer(kBoxAnswerYes);
  Key(13);  // Enter in the edit acts as OK
  Frame(0, 0);
  ASSERT_EQ(sent.size(), 1u) << ::testing::PrintToString(BoxTexts()) << " typed " << w->GetEdit()->GetText();
  Bytes expected = {0xFC, 0x08, 0x09, 0x03, 0x00, 0x00};  // 777
  const std::string name = "Newname";
  expected.insert(expected.end(), name.begin(), name.end());
  expected.resize(30, 0);
  EXPECT_EQ(sent[0], expected);
  EXPECT_EQ(host.renameId, 777);
  EXPECT_EQ(host.renameName, "Newname");
  EXPECT_EQ(mgr->GetWindow(kWndChangeName), nullptr);
}

// --- The character choice for a unified server ---

class UnifiedChoice : public AccountWindows {
 protected:
  UISelCharForUServerWnd* Open(int count, const std::string& longName = "") {
    host.records.clear();
    for (int i = 0; i < count; ++i) {
      const std::string name = i == 0 && !longName.empty() ? longName : "char" + std::to_string(i);
      CharacterInfo r = Record(1000 + i, i, name.c_str(), 0, 1);
      r.SetU16(72, static_cast<uint16_t>(10 + i));
      r.bytes[112] = 42;
      host.records.push_back(r);
    }
    mgr->DeleteWindow(kWndSelCharForUServer);
    Frame(0, 0);
    return dynamic_cast<UISelCharForUServerWnd*>(mgr->MakeWindow(kWndSelCharForUServer));
  }
  // Answers the confirmation and presses OK.
  void Confirm(UISelCharForUServerWnd* w, int answer) {
    mgr->QueueBoxAnswer(answer);
    ClickOn(w->GetOkButton());
  }
};

TEST_F(UnifiedChoice, ThirteenCharactersWidenTheWindowToNineColumns) {
  struct Case {
    int count, width, columns;
    const char* background;
  };
  for (const Case& c :
       {Case{12, 540, 6, "selCharForIntergration.bmp"}, Case{13, 783, 9, "selCharForIntergration2.bmp"}}) {
    UISelCharForUServerWnd* w = Open(c.count);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_w, c.width);
    EXPECT_EQ(w->m_h, 400);
    EXPECT_EQ(w->GetColumns(), c.columns);
    const std::string bg = w->GetBackgroundName();
    EXPECT_EQ(bg.substr(bg.size() - std::strlen(c.background)), c.background);
    // The last character's box is in its column of the second row.
    const UICheckBox* last = w->GetCheckBox(c.count - 1);
    EXPECT_EQ(last->m_x, ((c.count - 1) % c.columns) * 81 + 63);
    EXPECT_EQ(last->m_y, ((c.count - 1) / c.columns) * 149 + 77);
  }
}

TEST_F(UnifiedChoice, AtMostNineAreKeptAndUncheckingMakesRoom) {
  UISelCharForUServerWnd* w = Open(11);
  for (int i = 0; i < 9; ++i) ClickOn(w->GetCheckBox(i));
  EXPECT_EQ(w->GetCheckedCount(), 9);
  EXPECT_TRUE(BoxTexts().empty());
  ClickOn(w->GetCheckBox(9));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetMsgStr(1212)});
  EXPECT_EQ(w->GetCheckBox(9)->GetCheck(), 0);
  EXPECT_EQ(w->GetCheckedCount(), 9);
  ClickOn(w->GetCheckBox(3));
  EXPECT_EQ(w->GetCheckedCount(), 8);
  ClickOn(w->GetCheckBox(10));
  EXPECT_EQ(w->GetCheckedCount(), 9);
  EXPECT_EQ(w->GetCheckBox(10)->GetCheck(), 1);

  SessionStatus().m_accountId = 0x01020304;
  Confirm(w, kBoxAnswerYes);
  ASSERT_EQ(sent.size(), 1u);
  const Bytes& p = sent[0];
  ASSERT_EQ(p.size(), 46u);
  EXPECT_EQ(p[0] | p[1] << 8, 0x028C);
  EXPECT_EQ(p[2] | p[3] << 8 | p[4] << 16 | p[5] << 24, 0x01020304);
  EXPECT_EQ(p[6], 9);
  std::vector<int> ids;
  for (size_t at = 10; at < 46; at += 4) ids.push_back(p[at] | p[at + 1] << 8 | p[at + 2] << 16 | p[at + 3] << 24);
  EXPECT_EQ(ids, (std::vector<int>{1000, 1001, 1002, 1004, 1005, 1006, 1007, 1008, 1010}));
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndSelCharForUServer), nullptr);
}

TEST_F(UnifiedChoice, NothingIsSentWithoutAChoiceOrWithoutYes) {
  UISelCharForUServerWnd* w = Open(4);
  Confirm(w, kBoxAnswerYes);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{GetMsgStr(1211), GetMsgStr(1217)}));
  ClickOn(w->GetCheckBox(2));
  Confirm(w, kBoxAnswerNo);
  EXPECT_TRUE(sent.empty());
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndSelCharForUServer), w);
}

TEST_F(UnifiedChoice, TheBalloonShowsOverAFigureAndStaysOnTheScreen) {
  const std::string longName = "Averyveryverylongname";
  UISelCharForUServerWnd* w = Open(8, longName);
  w->Move(0, 0);
  // Between the rows and at the edges there is nobody.
  for (auto [x, y] : {std::pair{100, 211}, std::pair{100, 249}, std::pair{20, 150}, std::pair{100, 90}}) {
    EXPECT_EQ(w->CharacterAt(x, y), nullptr) << x << "," << y;
    w->ShowCharInfoBalloon(x, y, 0xFFFFFFFFu);
    EXPECT_EQ(w->GetBalloon(), nullptr);
  }
  // The second character (slot 1, second column of the first row).
  ASSERT_NE(w->CharacterAt(120, 150), nullptr);
  EXPECT_EQ(w->CharacterAt(120, 150)->CharId(), 1001);
  EXPECT_EQ(w->CharacterAt(120, 300)->CharId(), 1007);  // second row, second column
  w->ShowCharInfoBalloon(120, 150, 0x00102030);
  UICharInfoBalloonText* balloon = w->GetBalloon();
  ASSERT_NE(balloon, nullptr);
  ASSERT_EQ(balloon->m_lines.size(), 24u);
  EXPECT_EQ(balloon->m_lines[1], "char1");
  EXPECT_EQ(balloon->m_lines[4], "Lv. ");
  EXPECT_EQ(balloon->m_lines[5], "11");
  EXPECT_EQ(balloon->m_lines[13], "42");  // STR
  EXPECT_EQ(balloon->m_w, 140);
  EXPECT_EQ(balloon->m_x, 140);
  EXPECT_EQ(balloon->GetTextColor(), 0x00302010u);
  // A long name widens it; at the right edge it is pulled in to 3 pixels out.
  w->Move(mgr->GetScreenWidth() - w->m_w, 0);
  w->ShowCharInfoBalloon(40, 150, 0xFFFFFFFFu);
  balloon = w->GetBalloon();
  ASSERT_NE(balloon, nullptr);
  EXPECT_GT(balloon->m_w, 140);
  EXPECT_EQ(balloon->m_w, UIWindow::GetTextWidth(longName, 0, 0, 12, false) + 60);
  w->ShowCharInfoBalloon(w->m_w - 30, 150, 0xFFFFFFFFu);
  EXPECT_EQ(w->GetBalloon()->m_x + w->GetBalloon()->m_w, mgr->GetScreenWidth() + 3);
  // Away from the figures it goes.
  w->ShowCharInfoBalloon(100, 230, 0xFFFFFFFFu);
  EXPECT_EQ(w->GetBalloon(), nullptr);
  Frame(0, 0);
}

}  // namespace
}  // namespace ctest
