#include <gtest/gtest.h>

#include <string>

#include "controls_harness.h"
#include "ui/controls/chat_edit_ctrl.h"

namespace ctest {
namespace {

constexpr int kVkReturn = 13;
constexpr int kVkUp = 0x26;
constexpr int kVkDown = 0x28;

class ChatEditTest : public ControlsTest {
 protected:
  template <class T>
  T* MakeEdit(T* edit) {
    if (!host) host = MakeHost(5, 100, 100, 400, 100);
    return Add(host, 10, 10 + 20 * static_cast<int>(host->m_children.size()), 200, 16, edit);
  }
  void Focus(UIWindow* edit) {
    int x = 2, y = 2;
    edit->LocalToScreen(&x, &y);
    Click(x, y);
  }
  // Types a line and sends it as the chat window does.
  void Send(UIChatEditCtrl* edit, const std::string& line) {
    edit->SetText("");
    Chars(line);
    edit->PushHistory();
    Frame(mouseX, mouseY);
  }
  Host* host = nullptr;
};

TEST_F(ChatEditTest, LineHistoryKeepsThirtyAndUpStopsAtTheOldest) {
  auto* edit = MakeEdit(new UIChatEditCtrl());
  Focus(edit);
  for (int i = 1; i <= 31; ++i) Send(edit, "line" + std::to_string(i));
  ASSERT_EQ(edit->m_history.size(), 30u);
  EXPECT_EQ(edit->m_history.front(), "line2");
  EXPECT_STREQ(edit->GetText(), "");  // a freshly typed line empties the field
  Key(kVkUp);
  EXPECT_STREQ(edit->GetText(), "line31");
  EXPECT_EQ(Selection(), std::make_pair(0, 6));  // recalled lines come all selected
  for (int i = 0; i < 29; ++i) Key(kVkUp);
  EXPECT_STREQ(edit->GetText(), "line2");
  Key(kVkUp);
  Key(kVkUp);
  EXPECT_STREQ(edit->GetText(), "line2");
}

TEST_F(ChatEditTest, AHalfTypedLineSurvivesBrowsing) {
  auto* edit = MakeEdit(new UIChatEditCtrl());
  Focus(edit);
  Send(edit, "first");
  Send(edit, "second");
  Chars("draft");
  Key(kVkUp);
  EXPECT_STREQ(edit->GetText(), "second");
  Key(kVkUp);
  EXPECT_STREQ(edit->GetText(), "first");
  Key(kVkDown);
  Key(kVkDown);
  EXPECT_STREQ(edit->GetText(), "draft");
  Key(kVkDown);  // past the end: nothing more
  EXPECT_STREQ(edit->GetText(), "draft");
}

TEST_F(ChatEditTest, SendingARecalledLineReplacesItAndShowsTheNextOne) {
  auto* edit = MakeEdit(new UIChatEditCtrl());
  Focus(edit);
  Send(edit, "a");
  Send(edit, "b");
  Send(edit, "c");
  Key(kVkUp);
  Key(kVkUp);  // "b"
  Chars("x");  // replaces the selection
  Chars("y");
  edit->PushHistory();
  Frame(mouseX, mouseY);
  EXPECT_EQ(edit->m_history, (std::vector<std::string>{"a", "xy", "c"}));
  EXPECT_STREQ(edit->GetText(), "c");
  // The newest line recalled and sent: the field is empty again.
  edit->PushHistory();
  Frame(mouseX, mouseY);
  EXPECT_EQ(edit->m_history, (std::vector<std::string>{"a", "xy", "c"}));
  EXPECT_STREQ(edit->GetText(), "");
  // An empty line is not stored.
  edit->PushHistory();
  EXPECT_EQ(edit->m_history.size(), 3u);
}

TEST_F(ChatEditTest, ClickFocusesTheLineAndReachesTheChatWindowAtTheSamePoint) {
  auto* edit = MakeEdit(new UIChatEditCtrl());
  // The host logs no mouse presses; a recording parent does.
  struct Recorder : Host {
    void OnLBtnDown(int x, int y) override { presses.emplace_back(x, y); }
    std::vector<std::pair<int, int>> presses;
  };
  auto* chat = new Recorder();
  chat->Create(300, 60);
  chat->Move(50, 300);
  mgr->AddWindow(chat);
  auto* line = Add(chat, 20, 30, 200, 16, new UIChatEditCtrl());
  Click(50 + 20 + 7, 300 + 30 + 4);
  EXPECT_EQ(mgr->GetFocus(), line);
  EXPECT_EQ(chat->presses, (std::vector<std::pair<int, int>>{{27, 34}}));
  // A disabled line still hands the click on but takes no focus.
  line->m_disabled = 1;
  mgr->SetFocus(edit);
  Click(50 + 20 + 7, 300 + 30 + 4);
  EXPECT_EQ(mgr->GetFocus(), edit);
  EXPECT_EQ(chat->presses.size(), 2u);
}

TEST_F(ChatEditTest, EnterStillReachesTheParentAndEmptiesTheLine) {
  auto* edit = MakeEdit(new UIChatEditCtrl());
  Focus(edit);
  Chars("hi");
  Key(kVkReturn);
  EXPECT_EQ(host->enterTexts, (std::vector<std::string>{"hi"}));
  EXPECT_STREQ(edit->GetText(), "");
}

TEST_F(ChatEditTest, WhisperNamesAreStoredOnFocusLossWithoutDuplicates) {
  auto* whisper = MakeEdit(new UIWhisperEditCtrl());
  auto* other = MakeEdit(new UIChatEditCtrl());
  const auto typeName = [&](const std::string& name) {
    Focus(whisper);
    Chars(name);
    Focus(other);
  };
  typeName("alice");
  typeName("bob");
  typeName("alice");  // already known: nothing added
  EXPECT_EQ(whisper->m_names, (std::vector<std::string>{"alice", "bob"}));
  EXPECT_EQ(whisper->m_historyCursor, 1);
  EXPECT_STREQ(whisper->GetText(), "alice");

  // Emptying the field puts the cursor past the last name: Up shows the newest.
  Focus(whisper);
  whisper->SetText("");
  EXPECT_EQ(whisper->m_historyCursor, 2);
  Key(kVkUp);
  EXPECT_STREQ(whisper->GetText(), "bob");
  EXPECT_EQ(Selection(), std::make_pair(0, 3));
  Key(kVkUp);
  Key(kVkUp);
  EXPECT_STREQ(whisper->GetText(), "alice");
  Key(kVkDown);
  Key(kVkDown);
  EXPECT_STREQ(whisper->GetText(), "");
  EXPECT_EQ(whisper->m_historyCursor, 2);
  Key(kVkDown);
  EXPECT_EQ(whisper->m_historyCursor, 2);

  // Leaving the field empty only moves the cursor to the end.
  Focus(other);
  EXPECT_EQ(whisper->m_names.size(), 2u);
}

TEST_F(ChatEditTest, WhisperHistoryNeverPassesThirtyNames) {
  auto* whisper = MakeEdit(new UIWhisperEditCtrl());
  auto* other = MakeEdit(new UIChatEditCtrl());
  for (int i = 0; i < 40; ++i) {
    Focus(whisper);
    if (i == 35) Key(kVkUp);  // a new name typed over a recalled one
    Chars("n" + std::to_string(i));
    Focus(other);
  }
  ASSERT_EQ(whisper->m_names.size(), 30u);
  EXPECT_EQ(whisper->m_names.back(), "n39");
  EXPECT_EQ(whisper->m_names.front(), "n10");
}

}  // namespace
}  // namespace ctest
