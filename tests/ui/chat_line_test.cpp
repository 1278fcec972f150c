#include "ui/chat_line.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/schedule_host.h"
#include "support/ui_fakes.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

struct SeenLine {
  std::string text;
  uint32_t colour;
  int kind;
  std::string extra;  // "" when the line carries none
  bool operator==(const SeenLine&) const = default;
};

// Stands in for the chat window: keeps every chat line that reaches it.
class ChatProbe : public UIWindow {
 public:
  explicit ChatProbe(std::vector<SeenLine>* seen) : m_seen(seen) {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgChatLine) {
      const char* extra = reinterpret_cast<const char*>(d);
      m_seen->push_back(SeenLine{reinterpret_cast<const char*>(a), static_cast<uint32_t>(b), static_cast<int>(c),
                                 extra ? extra : ""});
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }

 private:
  std::vector<SeenLine>* m_seen;
};

class ChatLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    mgr = UIWindowMgr::GetInstance();
    mgr->SetScreenSize(800, 600);
    mgr->SetCompositor(&compositor);
    UIWindowClass cls;
    cls.construct = [this] { return std::make_unique<ChatProbe>(&seen); };
    cls.width = 300;
    cls.height = 100;
    cls.y = 400;
    mgr->RegisterWindowClass(kWndChat, std::move(cls));
  }
  void TearDown() override { UIWindowMgr::DestroyInstance(); }

  testsupport::FakeCompositor compositor;
  testsupport::FakeReplaySink replay;
  UIWindowMgr* mgr = nullptr;
  std::vector<SeenLine> seen;
};

TEST_F(ChatLineTest, EveryFormOfTheCallReachesTheChatWindowWithItsColourAndKind) {
  const struct {
    const char* what;
    std::function<void()> send;
    SeenLine expected;
  } cases[] = {
      {"colour only", [] { ShowChatLine("plain", kChatYellow); }, {"plain", 0x00FFFF, 0, ""}},
      {"with a kind", [] { ShowChatLine("party", kChatCyan, 3); }, {"party", 0xFFFF00, 3, ""}},
      {"with an extra text", [] { ShowChatLine("whisper", kChatPink, 2, "Alda"); }, {"whisper", 0xC8C8FF, 2, "Alda"}},
      {"colour 0", [] { ShowChatLine("default", 0); }, {"default", kChatWhite, 0, ""}},
      {"the application core's hook", [] { AddChatLine("schedule", kChatRed); }, {"schedule", 0x0000FF, 0, ""}},
  };
  ASSERT_NE(mgr->MakeWindow(kWndChat), nullptr);
  for (const auto& c : cases) {
    seen.clear();
    c.send();
    ASSERT_EQ(seen.size(), 1u) << c.what;
    EXPECT_EQ(seen[0], c.expected) << c.what;
  }

  // Sent before the chat window exists, a line waits for it with its colour and kind.
  mgr->DeleteWindow(kWndChat);
  seen.clear();
  ShowChatLine("early", kChatGreen, 7);
  EXPECT_TRUE(seen.empty());
  ASSERT_NE(mgr->MakeWindow(kWndChat), nullptr);
  EXPECT_EQ(seen, (std::vector<SeenLine>{{"early", 0x00FF00, 7, ""}}));
}

TEST_F(ChatLineTest, RaiseShowsTheHiddenChatWindow) {
  UIWindow* chat = mgr->MakeWindow(kWndChat);
  ASSERT_NE(chat, nullptr);
  chat->SetShow(false);
  RaiseChatWindow();
  EXPECT_TRUE(chat->m_show);
}

// A line sent with no window manager is a programmer's mistake: it stops the
// program where it happens instead of being lost quietly.
TEST(ChatLineDeathTest, ALineWithoutAWindowManagerStopsTheProgram) {
  setenv("TOLV_HEADLESS", "1", 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_EQ(UIWindowMgr::GetInstance(), nullptr);
  const char* const failed = "assertion failed: g_windowMgr != nullptr";
  EXPECT_EXIT(ShowChatLine("lost", kChatRed, 1, "x"), ::testing::KilledBySignal(SIGABRT), failed);
  EXPECT_EXIT(RaiseChatWindow(), ::testing::KilledBySignal(SIGABRT), failed);
}

}  // namespace
