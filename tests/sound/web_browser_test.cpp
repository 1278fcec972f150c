// The embedded browser over a stand-in view: what it loads and refuses, and
// how it reads the address a sign-in ends on. The real view is tested under
// a virtual display (web_browser_display_test.cpp).
#include "sound/web_browser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/fake_web_view.h"

namespace {

using namespace std::string_literals;
using testsupport::FakeWebViews;

class WebBrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    CWebBrowser::SetSignInHook([this](WebSignInResult result) { results.push_back(result); });
  }
  void TearDown() override { CWebBrowser::SetSignInHook(nullptr); }

  FakeWebViews views;
  std::vector<WebSignInResult> results;
};

TEST_F(WebBrowserTest, RefusedAddressesLoadAndShowNothing) {
  const std::string refused[] = {
      "",
      "http://",
      "ftp://example.com/",
      "file:///etc/passwd",
      "FILE:///etc/passwd",
      "javascript:alert(1)",
      "-http://example.com/",
      "--help",
      " http://example.com/",
      "http://example.com/\nsecond line",
      "http://example.com/\r",
      "http://example.com/\0tail"s,
      "http://exa\tmple.com/",
      "www.example.com",
  };
  std::unique_ptr<CWebBrowser> browser = CWebBrowser::Create(400, 300);
  ASSERT_NE(browser, nullptr);
  for (const std::string& url : refused) {
    EXPECT_FALSE(browser->Navigate(url)) << url;
    EXPECT_FALSE(browser->BeginSignIn(url)) << url;
    EXPECT_FALSE(browser->IsVisible()) << url;
    EXPECT_TRUE(views.last->loads.empty()) << url;
    EXPECT_FALSE(views.last->state.shown) << url;
    EXPECT_FALSE(browser->IsSigningIn()) << url;
  }
}

TEST_F(WebBrowserTest, NavigateShowsTheWindowAndTheAddressBarMovesThePage) {
  std::unique_ptr<CWebBrowser> browser = CWebBrowser::Create(640, 480);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(views.last->width, 640);
  EXPECT_EQ(views.last->height, 480);
  EXPECT_FALSE(browser->IsAddressBarShown());  // hidden at first
  ASSERT_TRUE(browser->Navigate("HTTPS://example.com/page?a=1&b=2"));
  EXPECT_TRUE(browser->IsVisible());
  EXPECT_TRUE(views.last->state.shown);
  EXPECT_EQ(views.last->loads, std::vector<std::string>{"HTTPS://example.com/page?a=1&b=2"});
  browser->ShowAddressBar(true);
  browser->OnProcess();
  EXPECT_TRUE(browser->GetViewState().addressBarShown);
  EXPECT_GT(browser->GetViewState().pageTop, 0);
  browser->ShowAddressBar(false);
  browser->OnProcess();
  EXPECT_EQ(browser->GetViewState().pageTop, 0);
  browser->Show(false);
  EXPECT_FALSE(browser->IsVisible());
  EXPECT_FALSE(views.last->state.shown);
}

TEST_F(WebBrowserTest, TheSignInEndsByTheAddressThePageReaches) {
  const struct {
    const char* page;
    std::optional<WebSignInResult> result;  // none: the sign-in goes on
  } cases[] = {
      {"https://svc.example:3000/success?AID=1", WebSignInResult::kSuccess},
      {"https://SVC.example:3000/success", WebSignInResult::kSuccess},
      {"https://svc.example:3000/fail", WebSignInResult::kFailure},
      {"https://svc.example:3000/twitter/user-auth?AID=1&AuthToken=t", std::nullopt},
      {"https://svc.example:3000/authorize/next", std::nullopt},
      // Pages elsewhere, even those naming the result pages: another scheme,
      // host or port, or the service's name only as a user before the host.
      {"https://evil.example/?x=https://svc.example:3000/success", WebSignInResult::kElsewhere},
      {"http://svc.example:3000/success", WebSignInResult::kElsewhere},
      {"https://svc.example.evil:3000/success", WebSignInResult::kElsewhere},
      {"https://svc.example:3001/success", WebSignInResult::kElsewhere},
      {"https://svc.example/success", WebSignInResult::kElsewhere},
      {"https://svc.example:3000@evil.example/success", WebSignInResult::kElsewhere},
      {"https://evil.example/svc.example:3000/success", WebSignInResult::kElsewhere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    results.clear();
    std::unique_ptr<CWebBrowser> browser = CWebBrowser::Create(620, 850);
    browser->ShowAddressBar(true);
    ASSERT_TRUE(browser->BeginSignIn("https://svc.example:3000/twitter/user-auth?AID=1&AuthToken=t"));
    EXPECT_TRUE(browser->IsSigningIn());
    browser->OnProcess();  // nothing committed yet
    views.last->Commit(c.page);
    browser->OnProcess();
    if (!c.result) {
      EXPECT_TRUE(results.empty());
      EXPECT_TRUE(browser->IsVisible());
      EXPECT_EQ(views.Live(), 1);
      continue;
    }
    EXPECT_EQ(results, std::vector<WebSignInResult>{*c.result});
    EXPECT_FALSE(browser->IsVisible());  // each result closes the browser
    EXPECT_FALSE(browser->IsSigningIn());
    // ... and drops its page, which would run on hidden.
    EXPECT_EQ(views.Live(), 0);
    EXPECT_FALSE(browser->IsOwnWindow(0x4000001));
    // The sign-in is over: a page opened next, in a fresh view of the same
    // size, is only a page.
    ASSERT_TRUE(browser->Navigate("https://svc.example:3000/success"));
    EXPECT_EQ(views.Live(), 1);
    EXPECT_EQ(views.last->height, 850);
    EXPECT_TRUE(views.last->state.shown);
    EXPECT_TRUE(views.last->state.addressBarShown);
    views.last->Commit("https://svc.example:3000/success");
    browser->OnProcess();
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(browser->IsVisible());
  }
}

// Only the sharing window begins a sign-in: any other road to the service's
// result pages (a link, a command) opens a page and nothing more, and one
// taken while a sign-in is under way gives that sign-in up.
TEST_F(WebBrowserTest, OnlyABegunSignInIsJudged) {
  const struct {
    bool signingIn;  // a sign-in is under way first
    bool asSignIn;   // the address comes as a sign-in's, not as a page's
    const char* address;
  } cases[] = {
      {false, false, "http://127.0.0.1:3000/success"},    // a link, no sign-in begun
      {true, false, "https://svc.example:3000/success"},  // a link during a sign-in
      {false, true, "https://svc.example:8080/success"},  // a sign-in off the service's port
  };
  std::unique_ptr<CWebBrowser> browser = CWebBrowser::Create(620, 850);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    if (c.signingIn) {
      ASSERT_TRUE(browser->BeginSignIn("https://svc.example:3000/twitter/user-auth?AID=1"));
    }
    ASSERT_TRUE(c.asSignIn ? browser->BeginSignIn(c.address) : browser->Navigate(c.address));
    EXPECT_FALSE(browser->IsSigningIn());
    views.last->Commit(c.address);
    browser->OnProcess();
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(browser->IsVisible());  // the page stays up
  }
  EXPECT_EQ(views.made, 1);
}

TEST_F(WebBrowserTest, OnlyTheAddressOfTheLoadAskedForIsJudged) {
  std::unique_ptr<CWebBrowser> browser = CWebBrowser::Create(620, 850);
  ASSERT_TRUE(browser->Navigate("https://news.example/"));
  views.last->Commit("https://news.example/");
  browser->OnProcess();
  // The view's thread has not started the sign-in's load yet: the page it
  // still shows is not where the sign-in ended.
  ASSERT_TRUE(browser->BeginSignIn("https://svc.example:3000/twitter/user-auth?AID=1"));
  views.last->state.loadsStarted = 1;
  views.last->Commit("https://news.example/");
  browser->OnProcess();
  EXPECT_TRUE(results.empty());
  // Hidden, the browser judges nothing.
  views.last->state.loadsStarted = 2;
  browser->Show(false);
  views.last->Commit("https://svc.example:3000/success");
  browser->OnProcess();
  EXPECT_TRUE(results.empty());
  browser->Show(true);
  views.last->Commit("https://svc.example:3000/success");
  browser->OnProcess();
  EXPECT_EQ(results, std::vector<WebSignInResult>{WebSignInResult::kSuccess});
}

TEST_F(WebBrowserTest, OwnWindowsAreKnownOnceTheViewReportedThem) {
  std::unique_ptr<CWebBrowser> browser = CWebBrowser::Create(300, 200);
  EXPECT_FALSE(browser->IsOwnWindow(0x4000001));  // nothing taken from the view yet
  browser->Navigate("http://example.com/");
  browser->OnProcess();
  EXPECT_TRUE(browser->IsOwnWindow(0x4000001));
  EXPECT_TRUE(browser->IsOwnWindow(0x4000002));
  EXPECT_FALSE(browser->IsOwnWindow(0x4000003));
  EXPECT_FALSE(browser->IsOwnWindow(0));
}

TEST_F(WebBrowserTest, NoViewNoBrowser) {
  views.noDisplay = true;
  EXPECT_EQ(CWebBrowser::Create(300, 200), nullptr);
  CWebBrowser::SetViewMaker(nullptr);
  EXPECT_EQ(CWebBrowser::Create(300, 200), nullptr);
  // A browser whose view came up broken refuses every address.
  auto view = std::make_unique<testsupport::FakeWebView>(300, 200);
  view->state.broken = true;
  view->changes = 1;
  testsupport::FakeWebView* raw = view.get();
  CWebBrowser broken(std::move(view));
  broken.OnProcess();
  EXPECT_FALSE(broken.Navigate("http://example.com/"));
  EXPECT_TRUE(raw->loads.empty());
}

}  // namespace
