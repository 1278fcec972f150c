// Screenshot sharing through the real window manager: the region selector's
// rectangles, the preview sizes, the default capture, the characters-left
// counter, the refusals of sending, the sign-in in the embedded browser (over
// a stand-in view) and the upload to a local service.
#include "windows/captcha/sns_windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "captcha/sns_fixture.h"
#include "platform/http_client.h"
#include "session/session_status.h"
#include "support/fake_web_view.h"
#include "support/http_test_server.h"
#include "support/temp_dir.h"
#include "support/ui_fakes.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl3.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/text_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/captcha/captcha_ids.h"
#include "windows/npc/say_dialog_wnd.h"

namespace wtest {
namespace {

constexpr char kBase[] = "https://sns.test.example:3000/";

TEST_F(SnsTest, OpeningCapturesTheDefaultRectangleAroundTheCentre) {
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  const int cx = mgr->GetScreenWidth() / 2, cy = mgr->GetScreenHeight() / 2;
  EXPECT_EQ(wnd->m_captureRect.left, cx - 156);
  EXPECT_EQ(wnd->m_captureRect.top, cy - 188);
  EXPECT_EQ(wnd->m_captureRect.Width(), 312);
  EXPECT_EQ(wnd->m_captureRect.Height(), 218);
  // No back buffer here: the save fails and the empty preview stays.
  EXPECT_TRUE(wnd->m_shotPath.empty());
  ASSERT_FALSE(ChatTexts().empty());
  EXPECT_NE(ChatTexts().back().find("ScreenShot\\ForSnsscreen000.jpg failed to save"), std::string::npos);
  EXPECT_EQ(wnd->m_w, 300 + 18);
  EXPECT_TRUE(wnd->m_show);
  // A second opening finds it open.
  EXPECT_EQ(CSnsShotMgr::GetInstance()->OpenSnsWindow(0), 0);
  EXPECT_EQ(CSnsShotMgr::GetInstance()->OpenSnsWindow(1), 0);
}

// A link planted under the shot's first name (dangling: its target not made
// yet) takes the name, as a file does: the shot goes under the next.
TEST_F(SnsTest, TheShotsNameSkipsALinkAsItSkipsAFile) {
  testsupport::TempDir outside;
  std::filesystem::create_directory(dir.File("ScreenShot"));
  std::filesystem::create_symlink(outside.File("made.jpg"), dir.File("ScreenShot/ForSnsscreen000.jpg"));
  ASSERT_NE(OpenSharing(), nullptr);
  ASSERT_FALSE(ChatTexts().empty());
  EXPECT_NE(ChatTexts().back().find("ScreenShot\\ForSnsscreen001.jpg"), std::string::npos) << ChatTexts().back();
  EXPECT_FALSE(std::filesystem::exists(outside.File("made.jpg")));
}

TEST_F(SnsTest, TheSelectorReleasesRectanglesTwelvePixelsWide) {
  const struct {
    int toX;
    int left, right;
  } cases[] = {{137, 100, 136}, {63, 64, 100}, {100, 100, 100}};
  testsupport::FakeMode mode;
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  for (const auto& c : cases) {
    wnd->SendMsg(nullptr, kMsgButtonClick, UIConnectTwitterWnd::kCapturePartId);
    EXPECT_FALSE(wnd->m_show);
    auto* selector = dynamic_cast<UIControlRectWnd*>(mgr->GetWindow(kWndControlRect));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->m_w, mgr->GetScreenWidth());
    if (c.toX == 63) {
      // While dragging leftwards the unshaded part runs one pixel past the start.
      selector->OnLBtnDown(100, 200);
      SnsRect preview;
      ASSERT_TRUE(selector->PreviewRect(63, 250, &preview));
      EXPECT_EQ(preview.left, 63);
      EXPECT_EQ(preview.right, 101);
      selector->m_selecting = false;
    }
    mode.SetCursor(0);
    DragOnScreen(100, 200, c.toX, 250);
    EXPECT_EQ(mode.GetCursorType(), 9) << "the cross-hair over the selector";
    EXPECT_FALSE(IsOpen(kWndControlRect)) << c.toX;
    EXPECT_EQ(wnd->m_captureRect.left, c.left) << c.toX;
    EXPECT_EQ(wnd->m_captureRect.right, c.right) << c.toX;
    EXPECT_EQ(wnd->m_captureRect.top, 200);
    EXPECT_EQ(wnd->m_captureRect.bottom, 250);
    // A zero-width selection only shows the window again.
    EXPECT_TRUE(wnd->m_show);
    Frame(0, 0);
  }
}

TEST_F(SnsTest, PreviewsFitTheLargestAndSmallestSizes) {
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  const struct {
    int w, h;  // the picture
    int fitW, fitH;
    int windowW;
  } cases[] = {{1280, 720, 582, 327, 600}, {200, 100, 200, 100, 318}, {500, 900, 242, 436, 318}};
  for (const auto& c : cases) {
    int w = c.w, h = c.h;
    wnd->FitPreview(&w, &h);
    EXPECT_EQ(w, c.fitW) << c.w;
    EXPECT_EQ(h, c.fitH) << c.w;
    wnd->FitToPicture(c.w, c.h);
    EXPECT_EQ(wnd->m_w, c.windowW) << c.w;
  }
  int w = 200, h = 100;
  wnd->ClampMinSize(&w, &h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 226);
}

TEST_F(SnsTest, TheCounterShowsTheCharactersLeft) {
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  Frame(0, 0);
  Frame(0, 0);
  const std::string prefilled = std::string("   #") + GetMsgStr(3038) + "#Tolvaren";
  EXPECT_EQ(std::string(wnd->m_edit->GetText()), prefilled);
  EXPECT_NE(FindDrawn(std::to_string(140 - static_cast<int>(prefilled.size()))), nullptr);
  // The count follows the text.
  wnd->m_edit->SetText("hello");
  engine.log.clear();
  wnd->m_edit->Invalidate();
  Frame(0, 0);
  EXPECT_NE(FindDrawn("135"), nullptr);
}

// The message edit gets the keyboard when the window opens, but a click
// never gives it back; it is drawn 30 darker in every channel for that.
TEST_F(SnsTest, TheMessageEditTakesNoFocusFromAClickAndKeepsItsBackground) {
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetFocus(), wnd->m_edit);
  EXPECT_TRUE(wnd->m_edit->IsEditable());  // typing still reaches it
  mgr->SetFocus(nullptr);
  ClickOn(wnd->m_edit);
  EXPECT_EQ(mgr->GetFocus(), nullptr);

  // Disabled or not, the multi-line box is drawn in the background it was given.
  const auto pixel = [&] { return wnd->m_edit->m_surface->GetPixel(10, 60); };
  const uint32_t disabled = pixel();
  wnd->m_edit->m_disabled = 0;
  wnd->m_edit->Invalidate();
  Frame(0, 0);
  EXPECT_EQ(disabled, pixel());
}

// The relative luminance of an RGB colour (blue in the lowest byte), as the
// web's contrast rules weigh it.
double Luminance(uint32_t rgb) {
  const auto channel = [](uint32_t value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

// The default data's message box is light under its dark grey text (49, 49,
// 49): the contrast that plain text needs to be read, at least 4.5 to 1. Its
// scroll bar runs down the box in the box's colour, not in a colour of its own.
TEST_F(SnsTest, TheMessageBoxIsReadableAndItsScrollBarTakesItsColour) {
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  Frame(0, 0);
  UIScrollBar* bar = wnd->m_edit->m_scrollBar;
  ASSERT_NE(bar, nullptr);
  const uint32_t box = wnd->m_edit->m_surface->GetPixel(10, 60) & 0xFFFFFFu;
  EXPECT_EQ(bar->m_surface->GetPixel(2, 2) & 0xFFFFFFu, box);
  EXPECT_EQ(bar->m_surface->GetPixel(2, bar->m_h - 3) & 0xFFFFFFu, box);
  const double text = Luminance(0x313131);
  EXPECT_GE((Luminance(box) + 0.05) / (text + 0.05), 4.5) << std::hex << box;
}

TEST_F(SnsTest, SendingWithoutSignInScreenshotOrServerSendsNothing) {
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  const struct {
    bool connected;
    bool shot;
    const char* base;
    std::string line;
  } cases[] = {{false, true, kBase, "m3234"}, {true, false, kBase, "m2844"}, {true, true, "", "m3235"}};
  for (const auto& c : cases) {
    GetSnsState().connected = c.connected;
    GetSnsState().baseAddress = c.base;
    wnd->m_shotPath = c.shot ? "ScreenShot\\ForSnsscreen000.jpg" : "";
    wnd->m_captureRect = {10, 10, 322, 228};
    wnd->SendMsg(nullptr, kMsgButtonClick, UIConnectTwitterWnd::kSendId);
    EXPECT_EQ(ChatTexts().back(), c.line);
    EXPECT_TRUE(IsOpen(kWndConnectTwitter)) << c.line;
  }
  // Without the library: a clear box and the window stays.
  plat::HttpSetLibraryName("libcurl-not-here.so.0");
  GetSnsState() = SnsState{true, "tok", kBase, 0};
  wnd->m_shotPath = "ScreenShot\\ForSnsscreen000.jpg";
  wnd->SendMsg(nullptr, kMsgButtonClick, UIConnectTwitterWnd::kSendId);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "libcurl.dll Load failed");
  EXPECT_EQ(boxes.back().caption, "Error");
  EXPECT_TRUE(IsOpen(kWndConnectTwitter));
}

TEST_F(SnsTest, SignInOpensTheBrowserAndEndsByThePageItReaches) {
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  ClickOn(wnd->m_connectBox);
  EXPECT_EQ(ChatTexts().back(), "m3235");  // no sharing server
  EXPECT_EQ(wnd->m_connectBox->GetCheck(), 0);
  EXPECT_EQ(views.made, 0);

  GetSnsState().baseAddress = kBase;
  GetSnsState().webToken = "tok123";
  const struct {
    const char* page;
    bool connected;
    const char* box;   // the message box shown, or none
    const char* line;  // the chat line added, or none
  } cases[] = {
      {"https://sns.test.example:3000/twitter/user-auth?AID=2000001", false, nullptr, nullptr},  // still signing in
      {"https://evil.example/?x=https://sns.test.example:3000/success", false, nullptr, "m3233"},
      {"https://sns.test.example:3000/fail", false, "sns auth failed", nullptr},
      {"https://sns.test.example:3000/success?AID=2000001", true, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    if (wnd->m_connectBox->GetCheck()) ClickOn(wnd->m_connectBox);  // signed in: out first
    const size_t lines = ChatTexts().size(), shown = boxes.size();
    testing::internal::CaptureStderr();
    ClickOn(wnd->m_connectBox);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("tok123"), std::string::npos);  // the token is never written
    CWebBrowser* browser = mgr->PeekWebBrowser();
    ASSERT_NE(browser, nullptr);
    // At most 620 x 850, within the screen (800 x 600 here).
    EXPECT_EQ(views.last->width, 620);
    EXPECT_EQ(views.last->height, 600);
    ASSERT_FALSE(views.last->loads.empty());
    EXPECT_EQ(views.last->loads.back(), "https://sns.test.example:3000/twitter/user-auth?AID=2000001&AuthToken=tok123");
    EXPECT_TRUE(browser->IsVisible());
    EXPECT_EQ(wnd->m_connectBox->GetCheck(), 0);  // ticked only by a successful sign-in

    views.last->Commit(c.page);
    mgr->ProcessWebBrowsers();
    ExpectSignInState(*wnd, c.connected, shown, c.box, lines, c.line);
    const bool ended = c.connected || c.box || c.line;
    EXPECT_EQ(browser->IsVisible(), !ended);
    EXPECT_EQ(views.Live(), ended ? 0 : 1);  // an ended sign-in leaves no page running
  }
  ClickOn(wnd->m_connectBox);  // signing out drops the browser
  EXPECT_FALSE(GetSnsState().connected);
  EXPECT_EQ(mgr->PeekWebBrowser(), nullptr);
  EXPECT_EQ(views.Live(), 0);
}

// A link in an NPC's words to the service's success page opens that page in
// the same browser, but only the sharing window's own sign-in can end on it:
// with none begun it tells the window nothing, and taken while one is under
// way it gives that one up.
TEST_F(SnsTest, ALinkToTheSuccessPageSignsNothingIn) {
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  GetSnsState().baseAddress = kBase;
  GetSnsState().webToken = "tok123";
  auto* say = Make<UISayDialogWnd>(kWndSayDialog);
  ASSERT_NE(say, nullptr);
  const std::string success = std::string(kBase) + "success";
  const auto followLink = [&] {
    const std::string text = "<URL>claim<INFO>" + success + ",620,600,0</INFO></URL>";
    say->SendMsg(nullptr, kMsgSayDialogText, reinterpret_cast<intptr_t>(text.c_str()), 110000123, 0);
    ClickOn(say->m_viewer->GetLinks().back());
    ASSERT_NE(views.last, nullptr);
    EXPECT_EQ(views.last->loads.back(), success);
    views.last->Commit(success);
    mgr->ProcessWebBrowsers();
  };
  const size_t lines = ChatTexts().size();
  for (const bool signingIn : {false, true}) {
    SCOPED_TRACE(signingIn ? "during a sign-in" : "no sign-in");
    if (signingIn) ClickOn(wnd->m_connectBox);  // the sign-in begins in the same browser
    CWebBrowser* browser = mgr->PeekWebBrowser();
    ASSERT_EQ(browser != nullptr, signingIn);
    if (browser) {
      EXPECT_TRUE(browser->IsSigningIn());
    }
    followLink();
    browser = mgr->PeekWebBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->IsSigningIn());
    ExpectSignInState(*wnd, false, 0, nullptr, lines, nullptr);
    EXPECT_TRUE(browser->IsVisible());  // the link's page stays up
    EXPECT_EQ(views.made, 1);
  }
}

TEST_F(SnsTest, SigningOutDropsTheBrowserAndReportsAMissingServer) {
  const struct {
    const char* base;
    std::vector<std::string> lines;
    bool browserLeft;
  } cases[] = {{"", {"m3235"}, true}, {kBase, {}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    mgr->DeleteWindow(kWndConnectTwitter);
    mgr->DeleteWebBrowser(mgr->PeekWebBrowser());
    GetSnsState() = SnsState{true, "tok123", c.base, 0};  // signed in at login
    UIConnectTwitterWnd* wnd = OpenSharing();
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(wnd->m_connectBox->GetCheck(), 1);
    const size_t before = ChatTexts().size();
    ClickOn(wnd->m_connectBox);
    EXPECT_FALSE(GetSnsState().connected);
    EXPECT_EQ(wnd->m_connectBox->GetCheck(), 0);
    const std::vector<std::string> texts = ChatTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end()), c.lines);
    EXPECT_EQ(mgr->PeekWebBrowser() != nullptr, c.browserLeft);
    if (mgr->PeekWebBrowser()) {
      EXPECT_FALSE(mgr->PeekWebBrowser()->IsVisible());  // no page comes up for the player
    }
  }
  // Without a display there is no browser: signing out only clears the flag.
  views.noDisplay = true;
  mgr->DeleteWebBrowser(mgr->PeekWebBrowser());
  mgr->DeleteWindow(kWndConnectTwitter);
  GetSnsState() = SnsState{true, "tok123", kBase, 0};
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  ClickOn(wnd->m_connectBox);
  EXPECT_FALSE(GetSnsState().connected);
  EXPECT_EQ(mgr->PeekWebBrowser(), nullptr);
  ClickOn(wnd->m_connectBox);  // signing in finds no browser either
  EXPECT_EQ(wnd->m_connectBox->GetCheck(), 0);
}

TEST_F(SnsTest, TheUploadPostsTheFormAndClosesTheWindow) {
  if (!plat::HttpLoadLibrary()) GTEST_SKIP() << "libcurl is not installed";
  testsupport::TinyHttpServer service("ok");
  testsupport::WriteHostFile(dir.File("ScreenShot/ForSnsscreen007.jpg"), std::string("\xFF\xD8 jpeg", 7));
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  Frame(0, 0);
  GetSnsState() = SnsState{true, "tok123", "http://127.0.0.1:" + std::to_string(service.Port()) + "/", 8};
  wnd->m_shotPath = "ScreenShot\\ForSnsscreen007.jpg";
  wnd->m_edit->SetText("hello");
  wnd->SendMsg(nullptr, kMsgButtonClick, UIConnectTwitterWnd::kSendId);
  const std::vector<testsupport::SeenRequest> seen = service.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/twitter/upload");
  std::vector<std::string> names;
  for (const auto& [name, value] : seen[0].fields) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"image", "tweet", "AID", "AuthToken", "submit"}));
  EXPECT_EQ(seen[0].fields[0].second, std::string("\xFF\xD8 jpeg", 7));
  EXPECT_EQ(seen[0].fields[1].second, "hello");
  EXPECT_EQ(seen[0].fields[2].second, "2000001");
  EXPECT_EQ(seen[0].fields[3].second, "tok123");
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndConnectTwitter));
}

}  // namespace
}  // namespace wtest
