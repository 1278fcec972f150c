#include <gtest/gtest.h>

#include "controls_harness.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/time_ctrl.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

constexpr int kVkReturn = 13;
constexpr int kVkHome = 0x24;

class VariantsTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    host = MakeHost(5, 100, 100, 400, 200);
  }
  template <class T>
  T* Field(int y, int w = 100) {
    return Add(host, 10, y, w, 16, new T());
  }
  void Focus(UIWindow* w) {
    int x = 2, y = 2;
    w->LocalToScreen(&x, &y);
    Click(x, y);
  }
  std::vector<Msg> Of(int message) const {
    std::vector<Msg> out;
    for (const Msg& m : host->msgs) {
      if (m.message == message) out.push_back(m);
    }
    return out;
  }
  // Each character needs a frame to be drawn (synchronised) and one to be
  // reformatted.
  void Type(const std::string& chars) {
    for (const char c : chars) {
      Chars(std::string(1, c));
      Frame(mouseX, mouseY);
    }
  }
  Host* host = nullptr;
};

TEST_F(VariantsTest, EnterMovesThroughTheFormAndWraps) {
  auto* a = Field<UIEditCtrl2>(10);
  auto* b = Field<UIEditCtrl2>(30);
  Add(host, 200, 10, 20, 20, new UIWindow());  // not editable: skipped
  auto* c = Field<UIEditCtrl2>(50);
  a->SetText("1");
  b->SetText("2");
  c->SetText("3");
  Focus(a);
  Key(kVkReturn);
  EXPECT_EQ(mgr->GetFocus(), b);
  EXPECT_EQ(Global(), "2");
  EXPECT_EQ(Selection(), std::make_pair(0, 1));
  Key(kVkReturn);
  EXPECT_EQ(mgr->GetFocus(), c);
  Key(kVkReturn);
  EXPECT_EQ(mgr->GetFocus(), a);
  EXPECT_EQ(Of(0), (std::vector<Msg>{{a, 0, 0, 0, 0, 0}, {b, 0, 0, 0, 0, 0}, {c, 0, 0, 0, 0, 0}}));
  EXPECT_STREQ(a->GetText(), "1");
  EXPECT_STREQ(b->GetText(), "2");
  EXPECT_STREQ(c->GetText(), "3");
}

TEST_F(VariantsTest, VarIdReportsItsValueOnEnterAndOnFocusLoss) {
  auto* field = Field<UIEditCtrlVarId>(10);
  auto* other = Field<UIEditCtrl>(30);
  field->m_id = 321;
  Focus(field);
  Chars("42");
  Key(kVkReturn);
  EXPECT_EQ(Of(6), (std::vector<Msg>{{field, 6, 321, 0, 0, 0}}));
  EXPECT_STREQ(field->GetText(), "42");  // Enter keeps the text
  Focus(other);                          // unchanged text, still reported
  EXPECT_EQ(Of(6).size(), 2u);
  EXPECT_TRUE(Of(0).empty());
}

class WheelProbe : public UIWindow {
 public:
  void OnWheel(int delta) override { deltas.push_back(delta); }
  std::vector<int> deltas;
};

TEST_F(VariantsTest, WheelFieldsHandTheWheelToTheirParent) {
  auto* probe = new WheelProbe();
  probe->Create(300, 100);
  probe->Move(0, 300);
  mgr->AddWindow(probe);
  Add(probe, 0, 0, 50, 16, new UIEditCtrlWheel());
  Add(probe, 0, 20, 50, 16, new UIEditCtrlVarId());
  Frame(5, 305, false, false, false, false, 120);
  Frame(5, 325, false, false, false, false, -240);
  EXPECT_EQ(probe->deltas, (std::vector<int>{120, -240}));
}

TEST_F(VariantsTest, CustomAlignmentNeverScrolls) {
  auto* field = Field<UIEditCtrl_Custom>(10, 30);
  field->m_align = UIEditCtrl_Custom::kRight;
  field->SetText("abcdefghij");  // 60 px in a 30 px field
  Frame(300, 300);
  EXPECT_EQ(engine.log.back().x, 30 - 3 - 60);
  field->m_align = UIEditCtrl_Custom::kCentre;
  field->m_bold = 1;
  field->Invalidate();
  Frame(300, 300);
  EXPECT_EQ(engine.log.back().x, 15 - 30);
  EXPECT_TRUE(engine.log.back().font.bold);
}

TEST_F(VariantsTest, CustomCutWritesBackOnlyWhileFocused) {
  auto* chat = Field<UIEditCtrl>(10);
  auto* custom = Field<UIEditCtrl_Custom>(30);
  custom->SetMaxLength(3);
  Focus(chat);
  Chars("chat line");
  custom->SetText("abcdef");
  Frame(mouseX, mouseY);
  EXPECT_EQ(Global(), "chat line");  // the chat line being typed survives
  EXPECT_STREQ(custom->GetText(), "abc");
  Focus(custom);
  Key(0x23);  // End
  Chars("xyz");
  EXPECT_EQ(Global(), "abc");  // typing past the limit is undone in the input itself
}

TEST_F(VariantsTest, CurrencyFormatsAsThePlayerTypes) {
  auto* amount = Field<UIEditCtrl_Currency>(10);
  Focus(amount);
  const std::vector<std::string> shown = {"1", "12", "123", "1,234"};
  for (size_t i = 0; i < shown.size(); ++i) {
    Type(std::string(1, static_cast<char>('1' + i)));
    EXPECT_EQ(std::string(amount->GetText()), shown[i]);
    EXPECT_EQ(Selection().second, static_cast<int>(shown[i].size()));
  }
  // Right-aligned: the text ends 3 pixels from the right edge, the caret after it.
  ASSERT_GE(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[engine.log.size() - 2].text, "1,234");
  EXPECT_EQ(engine.log[engine.log.size() - 2].x, 100 - 3 - 30);
  EXPECT_EQ(engine.log.back().text, "|");
  EXPECT_EQ(engine.log.back().x, 100 - 3 - 2);

  // Letters are dropped.
  amount->SetText("");
  Frame(mouseX, mouseY);
  Type("12ab34");
  EXPECT_STREQ(amount->GetText(), "1,234");

  // In 1,234 with the caret after the separator, Backspace takes the first
  // digit with it.
  Key(kVkHome);
  Key(0x27);
  Key(0x27);
  EXPECT_EQ(Selection().second, 2);
  Backspace();
  Frame(mouseX, mouseY);
  EXPECT_STREQ(amount->GetText(), "234");

  // At the start Backspace deletes nothing.
  amount->SetText("1,234");
  Frame(mouseX, mouseY);
  Key(kVkHome);
  Backspace();
  Frame(mouseX, mouseY);
  EXPECT_STREQ(amount->GetText(), "1,234");

  // Emptied: 0 with the caret after it.
  amount->SetText("");
  Frame(mouseX, mouseY);
  Frame(mouseX, mouseY);
  EXPECT_STREQ(amount->GetText(), "0");
  EXPECT_EQ(Selection(), std::make_pair(1, 1));
}

TEST_F(VariantsTest, CurrencyDeleteStepsOverTheSeparator) {
  auto* amount = Field<UIEditCtrl_Currency>(10);
  Focus(amount);
  Type("1234567");
  EXPECT_STREQ(amount->GetText(), "1,234,567");
  Key(kVkHome);
  Key(0x2E);  // Delete at 0 with "," at 1: the first digit and its separator
  Frame(mouseX, mouseY);
  EXPECT_STREQ(amount->GetText(), "234,567");
  Key(kVkHome);
  Key(0x27);
  Key(0x27);
  Key(0x27);
  Key(0x2E);  // at the separator: the digit after it goes
  Frame(mouseX, mouseY);
  EXPECT_STREQ(amount->GetText(), "23,467");
}

TEST_F(VariantsTest, AnAmountSetByItsWindowLeavesTheChatLineAlone) {
  auto* chat = Field<UIEditCtrl>(10);
  auto* amount = Field<UIEditCtrl_Currency>(30);
  Focus(chat);
  Chars("hello");
  amount->SetText("5000");
  Frame(mouseX, mouseY);
  Frame(mouseX, mouseY);
  EXPECT_EQ(Global(), "hello");
  EXPECT_EQ(Selection(), std::make_pair(5, 5));
  EXPECT_STREQ(amount->GetText(), "5,000");
}

TEST_F(VariantsTest, BitmapEditTakesTheBitmapSizeAndDrawsIt) {
  WriteUiBitmap("edit_bg.bmp", 80, 18, 0xFF336699);
  auto* field = Field<UIBitmapEditCtrl>(10);
  field->SetBitmap((std::string(kUiFolder) + "edit_bg.bmp").c_str());
  EXPECT_EQ(field->m_w, 80);
  EXPECT_EQ(field->m_h, 18);
  // What is drawn is the picture's size too, not the 100 x 16 it was made.
  EXPECT_EQ(field->m_surface->GetWidth(), 80);
  EXPECT_EQ(field->m_surface->GetHeight(), 18);
  field->SetText("x");
  Frame(300, 300);
  EXPECT_EQ(field->m_surface->GetPixel(10, 10), 0xFF336699u);
  EXPECT_EQ(engine.log.back().y, 3);
}

TEST_F(VariantsTest, TimeFieldsAreClampedToSixtyAndSwallowEveryMessage) {
  auto* time = new UIShowAndEditTimeCtrl();
  host->AddChild(time);
  time->Move(10, 10);
  time->Create();
  EXPECT_EQ(time->m_w, 70);
  ASSERT_NE(time->m_secondField, nullptr);
  EXPECT_STREQ(time->m_secondField->GetText(), "0");
  EXPECT_EQ(time->m_secondField->m_x, 38);
  Focus(time->m_secondField);
  Chars("75");
  Key(kVkReturn);
  EXPECT_STREQ(time->m_secondField->GetText(), "60");
  // Cleared and left: 0.
  Focus(time->m_minuteField);
  Chars("07");
  Key(kVkReturn);
  EXPECT_STREQ(time->m_minuteField->GetText(), "7");
  time->m_minuteField->SetText("");
  Focus(time->m_secondField);
  EXPECT_STREQ(time->m_minuteField->GetText(), "0");
  EXPECT_TRUE(host->msgs.empty());
  time->SetMinute(99);  // no limit from the owner
  EXPECT_STREQ(time->m_minuteField->GetText(), "99");
  // The labels.
  Frame(300, 300);
  bool m = false, s = false;
  for (const auto& call : engine.log) {
    m = m || (call.text == "m" && call.x == 22 && call.y == 3);
    s = s || (call.text == "s" && call.x == 60 && call.y == 3);
  }
  EXPECT_TRUE(m && s);
}

}  // namespace
}  // namespace ctest
