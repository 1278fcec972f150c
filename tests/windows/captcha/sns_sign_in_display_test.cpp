// The sharing window's sign-in over the real web view (WebKit in a GTK window
// on a virtual X server), through the real window manager, against pages of
// local HTTP servers on the sharing service's port: only the sign-in the
// window begins can end it, only on its own service, and once it ended no
// page runs on hidden. The result pages here keep moving on (a refresh), as
// a page may, so a page left running shows in the requests it keeps making.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "captcha/sns_fixture.h"
#include "platform/web_view.h"
#include "sound/web_browser.h"
#include "support/http_test_server.h"
#include "support/xvfb.h"
#include "ui/controls/text_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"
#include "windows/npc/say_dialog_wnd.h"

namespace wtest {
namespace {

using testsupport::HttpRoute;
using testsupport::TinyHttpServer;

constexpr int kServicePort = 3000;
constexpr auto kServerLifetime = std::chrono::seconds(300);

// One X server for the whole run: the toolkit opens its display once, and
// this static, made before the first view, outlives the toolkit's thread.
testsupport::XvfbServer& Display() {
  static testsupport::XvfbServer display(800, 600);
  return display;
}

// The toolkit's thread ends before the process takes its libraries down, as
// the program's shutdown ends it.
class EndWebViews : public testing::Environment {
 public:
  void TearDown() override { plat::ShutdownWebViews(); }
};
testing::Environment* const g_endWebViews = testing::AddGlobalTestEnvironment(new EndWebViews);

// A page that moves on to /tick after 200 ms, for as long as it runs (a
// refresh: a hidden page goes on with it).
std::string MovingPage(const std::string& title) {
  return "<html><head><title>" + title +
         "</title><meta http-equiv=\"refresh\" content=\"0.2;url=/tick\"></head>"
         "<body>" +
         title + "</body></html>";
}

std::vector<HttpRoute> ResultPages() {
  return {{"/success", 200, "text/html", MovingPage("signed in"), ""},
          {"/fail", 200, "text/html", MovingPage("refused"), ""},
          {"/tick", 200, "text/html", MovingPage("tick"), ""}};
}

size_t Ticks(TinyHttpServer& server) {
  size_t ticks = 0;
  for (const testsupport::SeenRequest& request : server.Requests()) ticks += request.path == "/tick";
  return ticks;
}

class SnsSignInDisplay : public SnsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Display().IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
    setenv("DISPLAY", Display().Display().c_str(), 1);
    SnsTest::SetUp();
    GetSnsState().webToken = "tok123";
    CWebBrowser::SetViewMaker(plat::CreateWebView);  // in the stand-in's place
  }

  // The game's browser step as a frame runs it (every 10 ms) until the test
  // holds or 90 s pass (a sanitized WebKit on a loaded machine is slow to
  // start); whether it held.
  bool Frames(const std::function<bool()>& until) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline) {
      mgr->ProcessWebBrowsers();
      if (until()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Frames for a while, for what must not happen.
  void Settle(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    Frames([&] { return std::chrono::steady_clock::now() >= end; });
  }
};

// A link a server puts in an NPC's words, to the sharing service's success
// page: the page opens and runs, but no sign-in was begun, so it tells the
// sharing window nothing.
TEST_F(SnsSignInDisplay, ALinkToTheSuccessPageSignsNothingIn) {
  TinyHttpServer service(ResultPages(), "127.0.0.*", kServicePort, kServerLifetime);
  ASSERT_FALSE(service.BaseUrl().empty()) << "no loopback address with a free port 3000";
  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  GetSnsState().baseAddress = service.BaseUrl();
  const size_t lines = ChatTexts().size();

  auto* say = Make<UISayDialogWnd>(kWndSayDialog);
  ASSERT_NE(say, nullptr);
  const std::string text = "<URL>claim<INFO>" + service.BaseUrl() + "success,620,600,0</INFO></URL>";
  say->SendMsg(nullptr, kMsgSayDialogText, reinterpret_cast<intptr_t>(text.c_str()), 110000123, 0);
  ASSERT_FALSE(say->m_viewer->GetLinks().empty());
  ClickOn(say->m_viewer->GetLinks().back());
  CWebBrowser* browser = mgr->PeekWebBrowser();
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->IsSigningIn());
  // The success page committed, ran and moved on: the browser saw it (or,
  // taking it for a sign-in's end, closed).
  ASSERT_TRUE(Frames([&] {
    return browser->GetViewState().committedUrl.find("/tick") != std::string::npos || !browser->IsVisible();
  })) << "committed: "
      << browser->GetViewState().committedUrl;
  ExpectSignInState(*wnd, false, 0, nullptr, lines, nullptr);
  EXPECT_TRUE(browser->IsVisible());  // the player's page stays
}

// The sign-in the box begins ends by where its page goes: the success and
// failure pages of its own service count, the same pages on another host or
// port send it elsewhere. Each end drops the page: nothing runs on hidden.
TEST_F(SnsSignInDisplay, TheSignInEndsOnlyOnItsOwnServiceAndLeavesNoPageRunning) {
  // The same pages on another loopback host (same port) and on another port.
  TinyHttpServer otherHost(ResultPages(), "127.0.0.*", kServicePort, kServerLifetime);
  TinyHttpServer otherPort(ResultPages(), "127.0.0.1", 0, kServerLifetime);
  ASSERT_FALSE(otherHost.BaseUrl().empty());
  ASSERT_FALSE(otherPort.BaseUrl().empty());
  std::vector<HttpRoute> routes = ResultPages();
  routes.push_back({"/twitter/user-auth", 302, "text/html", "", "/success?AID=2000001"});
  routes.push_back({"/deny/twitter/user-auth", 302, "text/html", "", "/fail"});
  routes.push_back({"/host/twitter/user-auth", 302, "text/html", "", otherHost.BaseUrl() + "success"});
  routes.push_back({"/port/twitter/user-auth", 302, "text/html", "", otherPort.BaseUrl() + "success"});
  TinyHttpServer service(routes, "127.0.0.*", kServicePort, kServerLifetime);
  ASSERT_FALSE(service.BaseUrl().empty()) << "no loopback address with a free port 3000";
  ASSERT_NE(service.Host(), otherHost.Host());

  UIConnectTwitterWnd* wnd = OpenSharing();
  ASSERT_NE(wnd, nullptr);
  const struct {
    const char* road;  // the part of the base address before the sign-in page
    bool connected;
    const char* box;   // the message box shown, or none
    const char* line;  // the chat line added, or none
  } cases[] = {
      {"deny/", false, "sns auth failed", nullptr},
      {"host/", false, nullptr, "m3233"},
      {"port/", false, nullptr, "m3233"},
      {"", true, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("road ") + c.road);
    GetSnsState().baseAddress = service.BaseUrl() + c.road;
    const size_t lines = ChatTexts().size(), shown = boxes.size();
    ClickOn(wnd->m_connectBox);
    CWebBrowser* browser = mgr->PeekWebBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->IsSigningIn());
    ASSERT_TRUE(Frames([&] { return !browser->IsSigningIn(); }))
        << "the sign-in did not end; committed: " << browser->GetViewState().committedUrl;
    ExpectSignInState(*wnd, c.connected, shown, c.box, lines, c.line);
    // The browser closed and its page is gone.
    EXPECT_FALSE(browser->IsVisible());
    EXPECT_TRUE(browser->GetViewState().windows.empty());
    EXPECT_TRUE(browser->GetViewState().committedUrl.empty());
  }

  // No page runs on: once the requests sent before the end have landed,
  // none of the result pages moves on again.
  Settle(std::chrono::milliseconds(1000));
  const size_t ticks = Ticks(service) + Ticks(otherHost) + Ticks(otherPort);
  Settle(std::chrono::milliseconds(2000));
  EXPECT_EQ(Ticks(service) + Ticks(otherHost) + Ticks(otherPort), ticks);
}

}  // namespace
}  // namespace wtest
