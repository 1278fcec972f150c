// The whisper windows: one per partner in the window manager's name map,
// their title and character code, the grip's sizes, what a typed line
// becomes, the saved log and the lines offered to them.
#include "windows/chat/whisper_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/clipboard.h"
#include "platform/paths.h"
#include "session/session_option_switches.h"
#include "session/session_social.h"
#include "sound/sound_mgr.h"
#include "support/counting_wave_source.h"
#include "support/temp_dir.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/resizer.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

class WhisperWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    SessionOptions().BuildChatCommandTable();
    savedFolder = g_programFolder;
    g_programFolder = plat::GetCurrentFolder();
  }
  void TearDown() override {
    g_programFolder = savedFolder;
    WindowsTest::TearDown();
  }
  UIWhisperWnd* Open(const char* name, const char* tag = "", const char* code = "") {
    return reinterpret_cast<UIWhisperWnd*>(mgr->SendMsg(kMgrMsgOpenWhisper, reinterpret_cast<intptr_t>(name),
                                                        reinterpret_cast<intptr_t>(tag),
                                                        reinterpret_cast<intptr_t>(code)));
  }
  void Type(UIWhisperWnd* window, const std::string& text) {
    mgr->SetFocus(window->m_input);
    window->m_input->SetText(text.c_str());
    Key(13);  // Enter
  }
  std::vector<std::string> PendingTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : mgr->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
  std::string savedFolder;
};

TEST_F(WhisperWindow, OnePerPartnerWithTheFriendTitleAndACodeCopiedFromTheTitleStrip) {
  const std::string friendTag = GetMsgStr(102);
  UIWhisperWnd* carol = Open("Carol", friendTag.c_str(), "C0DE7");
  ASSERT_NE(carol, nullptr);
  EXPECT_EQ(mgr->GetWhisperWnd("Carol"), carol);
  EXPECT_EQ(Open("Carol"), carol);
  EXPECT_EQ(carol->GetTitleName(), "Carol  (" + friendTag + ")  *^_^*");
  EXPECT_EQ(carol->GetTitleText(), "With  Carol  (" + friendTag + ")  *^_^* [C0DE7]");
  EXPECT_EQ(std::make_pair(carol->m_w, carol->m_h), std::make_pair(280, 120));
  EXPECT_EQ(std::make_pair(carol->m_x, carol->m_y), std::make_pair(0, 347));

  plat::SetClipboardText("");
  carol->OnLBtnDblClk(40, 30);  // below the strip
  EXPECT_EQ(plat::GetClipboardText(), "");
  carol->OnLBtnDblClk(40, 16);
  EXPECT_EQ(plat::GetClipboardText(), "C0DE7");
  EXPECT_EQ(PendingTexts().back(), "C-Code copied to clipboard");

  // A second partner cascades; a name too long for a name field is cut, and
  // path characters stay part of the key only.
  UIWhisperWnd* other = Open(
      "..\\..\\"
      "Averyveryverylongname12345");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(std::make_pair(other->m_x, other->m_y), std::make_pair(17, 347 + 17));
  EXPECT_EQ(other->GetPartnerName().size(), 23u);
  EXPECT_EQ(other->GetTitleText(), "With  " + other->GetPartnerName());
  other->OnLBtnDblClk(40, 5);  // no code: nothing copied
  EXPECT_EQ(plat::GetClipboardText(), "C0DE7");

  // Closing forgets the window in the map.
  carol->SendMsg(nullptr, kMsgButtonClick, 178);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWhisperWnd("Carol"), nullptr);
}

TEST_F(WhisperWindow, TheGripSnapsTheSizeAndMovesTheChildren) {
  UIWhisperWnd* window = Open("Dana");
  ASSERT_NE(window, nullptr);
  struct Case {
    int w, h, snappedW, snappedH;
  };
  for (const Case c :
       {Case{300, 130, 280, 120}, Case{330, 170, 312, 152}, Case{600, 500, 504, 376}, Case{100, 50, 280, 120}}) {
    SCOPED_TRACE(c.w);
    window->SendMsg(window->m_resizer, kMsgResize, 7, c.w, c.h);
    EXPECT_EQ(std::make_pair(window->m_w, window->m_h), std::make_pair(c.snappedW, c.snappedH));
    EXPECT_EQ(std::make_pair(window->m_input->m_y, window->m_input->m_w),
              std::make_pair(c.snappedH - 18, c.snappedW - 30));
    EXPECT_EQ(std::make_pair(window->m_history->m_w, window->m_history->m_h),
              std::make_pair(c.snappedW - 2, c.snappedH - 38));
    EXPECT_EQ(window->m_resizer->m_x, c.snappedW - 15);
  }
}

// Storing the windows' state (as at shutdown) refreshes each partner's entry
// in the manager with its window's place and size, and the shared record
// takes them too, so the next whisper window opens where they were.
TEST_F(WhisperWindow, StoredStateRefreshesEachPartnersEntryAndTheSharedRecord) {
  using Rect = std::array<int, 4>;
  const auto entry = [this](const char* name) {
    const WindowLayoutRecord* r = mgr->GetWhisperWndRect(name);
    return r ? Rect{r->x, r->y, r->w, r->h} : Rect{-1, -1, -1, -1};
  };
  UIWhisperWnd* gail = Open("Gail");
  UIWhisperWnd* hank = Open("Hank");
  ASSERT_NE(gail, nullptr);
  ASSERT_NE(hank, nullptr);
  EXPECT_EQ(entry("Gail"), (Rect{0, 347, 280, 120}));
  EXPECT_EQ(entry("Hank"), (Rect{17, 364, 280, 120}));

  // Moved and grown: the entry keeps the old rectangle until the state is stored.
  gail->Move(100, 200);
  gail->SendMsg(gail->m_resizer, kMsgResize, 7, 330, 170);
  hank->Move(50, 60);
  EXPECT_EQ(entry("Gail"), (Rect{0, 347, 280, 120}));
  mgr->SaveUIRectInfo();
  EXPECT_EQ(entry("Gail"), (Rect{100, 200, 312, 152}));
  EXPECT_EQ(entry("Hank"), (Rect{50, 60, 280, 120}));
  EXPECT_EQ(entry("Nobody"), (Rect{-1, -1, -1, -1}));
  mgr->UpdateWhisperWndInfo("Nobody");  // no entry: nothing happens
  const UILayoutRecord* shared = mgr->FindLayoutRecord("WHISPERWNDINFO");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ((Rect{shared->rect.x, shared->rect.y, shared->rect.w, shared->rect.h}), (Rect{50, 60, 280, 120}));

  // A closed partner's entry goes with its window; reopened, it starts from
  // the shared record, one cascade step on for the window still open.
  gail->SendMsg(nullptr, kMsgButtonClick, 178);
  Frame(0, 0);
  EXPECT_EQ(entry("Gail"), (Rect{-1, -1, -1, -1}));
  gail = Open("Gail");
  ASSERT_NE(gail, nullptr);
  EXPECT_EQ(entry("Gail"), (Rect{67, 77, 280, 120}));
}

TEST_F(WhisperWindow, TypedLinesAreWhispersUnlessTheyAreCommands) {
  UIWhisperWnd* window = Open("Erin");
  Type(window, "hi there");
  ASSERT_EQ(game.Codes(), std::vector<int>{kReqWhisper});
  EXPECT_EQ(game.requests[0].text, "Erin");
  EXPECT_EQ(game.requests[0].chatMsg, "hi there");

  Type(window, "/ex Mallory");
  EXPECT_EQ(*SessionSocial().GetWhisperBlockList(), (std::list<std::string>{"Mallory"}));
  ASSERT_EQ(game.requests.size(), 2u);
  EXPECT_EQ(game.requests[1].message, kReqChatLine);
  EXPECT_EQ(game.requests[1].a, 18);

  Type(window, "look <ITEML>0a1b</ITEML>");
  EXPECT_EQ(game.requests.size(), 2u);
  EXPECT_EQ(PendingTexts().back(), GetMsgStr(3042));
  EXPECT_STREQ(window->m_input->GetText(), "");

  // Without a partner a line is never a whisper.
  UIWhisperWnd* nameless = Open("");
  ASSERT_NE(nameless, nullptr);
  Type(nameless, "hello");
  ASSERT_EQ(game.requests.size(), 3u);
  EXPECT_EQ(game.requests[2].message, kReqChatLine);

  Type(window, "/q");
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWhisperWnd("Erin"), nullptr);
  EXPECT_EQ(game.requests.size(), 3u);
}

TEST_F(WhisperWindow, LinesAreShownAsTextAndTheLogIsSavedUnderFreshNames) {
  UIWhisperWnd* window = Open("a:b");
  window->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>("a:b : %s%n"), 0x222222, 2, 0);
  window->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>("Alberta : yes"), UIWhisperWnd::kOwnLineColour, 2,
                  0);
  ASSERT_EQ(window->m_history->m_historyTexts.size(), 2u);
  EXPECT_EQ(window->m_history->m_historyTexts[0], "a:b : %s%n");

  Type(window, "/savechat");
  window->SendMsg(nullptr, kMsgMenuChoice, 0);  // the menu's save entry, once the menu was opened
  window->SendMsg(nullptr, kMsgMemberMenu);
  ASSERT_FALSE(window->GetMenuItems().empty());
  window->SendMsg(nullptr, kMsgMenuChoice, 0);
  const std::string first = testsupport::ReadHostFile(dir.File("Whisper/a_b.txt"));
  EXPECT_EQ(first, "a:b : %s%n\r\nAlberta : yes\r\n");
  EXPECT_EQ(testsupport::ReadHostFile(dir.File("Whisper/a_b001.txt")), first);
  const std::string folder = plat::GetCurrentFolder() + "\\Whisper\\";
  const std::vector<std::string> lines = PendingTexts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), folder + "a_b.txt is Saved."), lines.end());

  // A partner named like a path still writes inside the Whisper folder: only
  // the characters no file name may hold become '_'.
  UIWhisperWnd* sneaky = Open("..\\x");
  EXPECT_EQ(sneaky->SaveLog(), folder + ".._x.txt");
  // The lines are written as they stand, colour codes and all.
  UIWhisperWnd* colours = Open("Kim");
  colours->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>("Kim : ^FF0000red^000000 word"), 0x222222, 2, 0);
  ASSERT_EQ(colours->m_history->m_items.size(), 1u);
  EXPECT_EQ(colours->SaveLog(), folder + "Kim.txt");
  EXPECT_EQ(testsupport::ReadHostFile(dir.File("Whisper/Kim.txt")), colours->m_history->m_items[0] + "\r\n");
  EXPECT_NE(testsupport::ReadHostFile(dir.File("Whisper/Kim.txt")).find("^FF0000red"), std::string::npos);
}

// The partner's name comes from the server: its control bytes (a terminal's
// escape sequence, line ends) never reach the file name. A link planted
// under the next free name (dangling: its target not made yet) takes the
// name and is never written through.
TEST_F(WhisperWindow, TheLogNameHoldsNoControlBytesAndNoLinkIsWrittenThrough) {
  UIWhisperWnd* window = Open("evil\x1B]0;pwned\x07\nname\r");
  ASSERT_NE(window, nullptr);
  window->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>("hi"), 0x222222, 2, 0);
  const std::string folder = plat::GetCurrentFolder() + "\\Whisper\\";
  EXPECT_EQ(window->SaveLog(), folder + "evil_]0;pwned__name_.txt");
  EXPECT_EQ(testsupport::ReadHostFile(dir.File("Whisper/evil_]0;pwned__name_.txt")), "hi\r\n");

  testsupport::TempDir outside;
  std::filesystem::create_symlink(outside.File("made.txt"), dir.File("Whisper/Kim.txt"));
  UIWhisperWnd* kim = Open("Kim");
  kim->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>("yes"), 0x222222, 2, 0);
  EXPECT_EQ(kim->SaveLog(), folder + "Kim001.txt");
  EXPECT_FALSE(std::filesystem::exists(outside.File("made.txt")));

  // Nor is a Whisper folder that is a link to a folder elsewhere.
  testsupport::TempDir elsewhere;
  std::filesystem::rename(dir.File("Whisper"), dir.File("Whisper.old"));
  std::filesystem::create_directory_symlink(elsewhere.Path(), dir.File("Whisper"));
  EXPECT_EQ(kim->SaveLog(), "");
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

// The line that fills the history is still shown after the history dropped
// its older half and wrapped the rest again.
TEST_F(WhisperWindow, TheLineThatFillsTheHistoryStaysShown) {
  UIWhisperWnd* window = Open("pal");
  for (int i = 0; i <= kChatHisMaxLines; ++i) {
    const std::string line = "pal : line " + std::to_string(i);
    window->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(line.c_str()), 0x222222, 2, 0);
  }
  UIChatHisBox2* box = window->m_history;
  ASSERT_GT(box->GetItemCount(), 0);
  EXPECT_EQ(box->m_items.back(), "pal : line " + std::to_string(kChatHisMaxLines));
  EXPECT_EQ(box->m_historyTexts.back(), box->m_items.back());
  EXPECT_EQ(static_cast<int>(box->m_historyTexts.size()), kChatHisMaxLines / 2 + 1);
  EXPECT_EQ(box->GetItemCount(), kChatHisMaxLines / 2 + 1);
}

TEST_F(WhisperWindow, AnOfferedLineOpensAWindowOnlyWhenTheOptionsAskForIt) {
  const std::string line = "Fay : hello";
  EXPECT_FALSE(RouteWhisper("Fay", line, 0x222222, 0));
  EXPECT_EQ(mgr->GetWhisperWnd("Fay"), nullptr);
  SessionOptions().m_isShowWhisperWnd = 1;
  EXPECT_FALSE(RouteWhisper("Alberta", line, 0x222222, 0));  // the player's own name
  EXPECT_TRUE(RouteWhisper("Fay", line, 0x222222, 150001));
  auto* fay = dynamic_cast<UIWhisperWnd*>(mgr->GetWhisperWnd("Fay"));
  ASSERT_NE(fay, nullptr);
  EXPECT_FALSE(fay->GetCode().empty());
  EXPECT_EQ(fay->m_history->m_historyTexts, std::vector<std::string>{line});
  // An open window takes the line whatever the options.
  SessionOptions().m_isShowWhisperWnd = 0;
  EXPECT_TRUE(RouteWhisper("Fay", "Fay : again", 0x222222, 0));
  EXPECT_EQ(fay->m_history->m_historyTexts.size(), 2u);
}

// A window that opens by itself for an incoming line rings when the player
// asked for it; a window already open, or the option off, stays quiet.
TEST_F(WhisperWindow, AWindowOpenedForAnIncomingLineRingsWhenTheOptionAsks) {
  testsupport::CountingWaveSource waves;
  CSoundMgr::SetWaveSource(&waves);
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  SessionOptions().m_isShowWhisperWnd = 1;
  SessionOptions().m_isPlayWhisperOpenSound = 0;
  EXPECT_TRUE(RouteWhisper("Gil", "Gil : psst", 0x222222, 0));
  EXPECT_TRUE(waves.asked.empty());
  SessionOptions().m_isPlayWhisperOpenSound = 1;
  EXPECT_TRUE(RouteWhisper("Gil", "Gil : again", 0x222222, 0));
  EXPECT_TRUE(waves.asked.empty());
  EXPECT_TRUE(RouteWhisper("Hob", "Hob : hi", 0x222222, 0));
  // No new-message sound in the test data: the button sound instead.
  EXPECT_EQ(waves.asked, std::vector<std::string>{"\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav"});
  CSoundMgr::DestroyInstance();
  CSoundMgr::SetWaveSource(nullptr);
}

// A character name that became known reaches every whisper window through
// the window manager (message 154).
TEST_F(WhisperWindow, ANameNowKnownReachesEveryWhisperWindow) {
  class Spy : public UIWindow {
   public:
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
      if (message == kMsgCharNameKnown) heard.emplace_back(reinterpret_cast<const char*>(a));
      return 0;
    }
    std::vector<std::string> heard;
  };
  auto* first = new Spy();
  auto* second = new Spy();
  for (Spy* spy : {first, second}) {
    spy->Create(10, 10);
    mgr->AddWindow(spy);
  }
  mgr->AddWhisperWnd("Ivy", first);
  mgr->AddWhisperWnd("Jon", second);
  mgr->SendMsg(kMgrMsgCharNameKnown, reinterpret_cast<intptr_t>("Kat"));
  mgr->SendMsg(kMgrMsgCharNameKnown, 0);  // no name: nothing to pass on
  EXPECT_EQ(first->heard, std::vector<std::string>{"Kat"});
  EXPECT_EQ(second->heard, std::vector<std::string>{"Kat"});
}

}  // namespace
}  // namespace wtest
