// The embedded browser over the real web view (WebKit in a GTK window, the
// module the program loads) on a virtual X server, loading pages of a local
// HTTP server: the address it commits, its window on the screen, the address
// bar above the page, the two ends of a sign-in, the addresses it refuses,
// the downloads and the printing it refuses, and the end of its thread.
// Without a display there is no browser at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/toolkit_thread.h"
#include "platform/web_view.h"
#include "sound/web_browser.h"
#include "support/http_test_server.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "ui/window_mgr.h"

namespace {

namespace fs = std::filesystem;
using testsupport::HttpRoute;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr uint32_t kPageColour = 0x2060C0;
constexpr char kVictim[] = "victim.txt";
constexpr char kVictimBytes[] = "the player's own";

// The player's home for the whole run, set before the toolkit starts (it
// reads it once): a download folder named in the user-dirs file, and in both
// the home and the download folder a file of the name the pages below give
// their downloads.
class PlayerHome {
 public:
  PlayerHome() {
    fs::create_directories(m_home.File(".config"));
    fs::create_directories(m_home.File("Downloads"));
    testsupport::WriteHostFile(m_home.File(".config/user-dirs.dirs"), "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    testsupport::WriteHostFile(m_home.File(kVictim), kVictimBytes);
    testsupport::WriteHostFile(m_home.File(std::string("Downloads/") + kVictim), kVictimBytes);
    setenv("HOME", m_home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", m_home.File(".config").c_str(), 1);
    for (const char* other : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) unsetenv(other);
  }
  // Every file and folder under the home, with the files' bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(m_home.Path(), error), end; it != end; it.increment(error)) {
      const std::string name = fs::relative(it->path(), m_home.Path()).string();
      files[name] = it->is_regular_file() ? testsupport::ReadHostFile(it->path().string()) : "(folder)";
    }
    return files;
  }

 private:
  testsupport::TempDir m_home;
};
PlayerHome& Home() {
  static PlayerHome home;
  return home;
}

// One X server for the whole run: the toolkit opens its display once, and
// this static, made before the first view, outlives the toolkit's thread.
testsupport::XvfbServer& Display() {
  static testsupport::XvfbServer display(kScreenW, kScreenH);
  return display;
}

// The toolkit's thread ends before the process takes its libraries down, as
// the program's shutdown ends it.
class EndWebViews : public testing::Environment {
 public:
  void TearDown() override { plat::ShutdownWebViews(); }
};
testing::Environment* const g_endWebViews = testing::AddGlobalTestEnvironment(new EndWebViews);

// The process's threads named as the toolkit's (by their ids). The toolkit's
// thread names itself first thing; the threads it starts later inherit the
// name.
std::vector<std::string> ToolkitThreads() {
  std::vector<std::string> ids;
  std::error_code error;
  for (fs::directory_iterator it("/proc/self/task", error), end; it != end; it.increment(error)) {
    std::string name = testsupport::ReadHostFile((it->path() / "comm").string());
    while (!name.empty() && name.back() == '\n') name.pop_back();
    if (name == plat::ToolkitThread::kThreadName) ids.push_back(it->path().filename().string());
  }
  return ids;
}

std::string ColourPage(const std::string& title) {
  return "<html><head><title>" + title +
         "</title></head><body style=\"margin:0;background:#2060C0;height:100vh\"></body></html>";
}

class WebBrowserDisplay : public testing::Test {
 protected:
  void SetUp() override {
    Home();
    ASSERT_TRUE(Display().IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
    setenv("DISPLAY", Display().Display().c_str(), 1);
    CWebBrowser::SetViewMaker(plat::CreateWebView);
    CWebBrowser::SetSignInHook([this](WebSignInResult result) { results.push_back(result); });
  }
  void TearDown() override {
    CWebBrowser::SetViewMaker(nullptr);
    CWebBrowser::SetSignInHook(nullptr);
  }

  // Runs the browser's step as a frame would (every 10 ms) until the test
  // holds or 60 s pass (a sanitized WebKit on a loaded machine is slow to
  // start); whether it held.
  bool Frames(CWebBrowser& browser, const std::function<bool()>& until) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      browser.OnProcess();
      if (until()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // The browser's top-level window as the X server shows it.
  std::optional<testsupport::XClient::Window> ShownWindow(testsupport::XClient& screen, const CWebBrowser& browser) {
    const std::vector<uint64_t>& own = browser.GetViewState().windows;
    for (const testsupport::XClient::Window& window : screen.ShownWindows())
      if (!own.empty() && window.id == own.front()) return window;
    return std::nullopt;
  }
  // The share of the rectangle's pixels in the page's colour.
  static double PageShare(testsupport::XClient& screen, int x, int y, int w, int h) {
    const std::vector<uint32_t> pixels = screen.ScreenPixels(x, y, w, h);
    if (pixels.empty()) return 0;
    size_t hits = 0;
    for (uint32_t p : pixels) hits += p == kPageColour;
    return static_cast<double>(hits) / static_cast<double>(pixels.size());
  }

  std::vector<WebSignInResult> results;
};

TEST_F(WebBrowserDisplay, APageLoadsInItsOwnWindowAndTheAddressBarPushesItDown) {
  testsupport::TinyHttpServer site({{"/plain", 200, "text/html", ColourPage("plain"), ""}}, "127.0.0.1", 0,
                                   std::chrono::seconds(120));
  ASSERT_FALSE(site.BaseUrl().empty());
  std::unique_ptr<CWebBrowser> browser = CWebBrowser::Create(320, 240);
  ASSERT_NE(browser, nullptr);
  const std::string address = site.BaseUrl() + "plain";
  ASSERT_TRUE(browser->Navigate(address));
  ASSERT_TRUE(Frames(
      *browser,
      [&] { return browser->GetViewState().committedUrl == address && !browser->GetViewState().windows.empty(); }))
      << "committed: " << browser->GetViewState().committedUrl;

  testsupport::XClient screen(Display());
  ASSERT_TRUE(screen.Connected());
  std::optional<testsupport::XClient::Window> window;
  ASSERT_TRUE(Frames(*browser, [&] {
    window = ShownWindow(screen, *browser);
    return window && PageShare(screen, window->x, window->y, window->width, window->height) > 0.9;
  })) << "the page's colour is not on the screen";
  EXPECT_GE(window->width, 320);
  EXPECT_GE(window->height, 240);
  // The window is the browser's for the main window's focus rule.
  EXPECT_TRUE(browser->IsOwnWindow(window->id));
  EXPECT_FALSE(browser->IsOwnWindow(window->id + 0x100000));

  // The address bar above the page: the page's top moves down by its height,
  // and the strip it takes no longer shows the page.
  browser->ShowAddressBar(true);
  ASSERT_TRUE(Frames(*browser,
                     [&] {
                       const int top = browser->GetViewState().pageTop;
                       window = ShownWindow(screen, *browser);
                       return window && top > 10 && PageShare(screen, window->x, window->y, window->width, top) < 0.1 &&
                              PageShare(screen, window->x, window->y + top, window->width, window->height - top) > 0.9;
                     }))
      << "page top " << browser->GetViewState().pageTop;
  browser->ShowAddressBar(false);
  ASSERT_TRUE(Frames(*browser, [&] {
    return browser->GetViewState().pageTop == 0 && PageShare(screen, window->x, window->y, window->width, 8) > 0.9;
  }));

  browser->Show(false);
  EXPECT_TRUE(Frames(*browser, [&] { return !ShownWindow(screen, *browser) && !browser->GetViewState().shown; }));
}

TEST_F(WebBrowserDisplay, TheSignInPageEndsOnTheSuccessOrTheFailurePage) {
  // The sharing service's port is part of its address: a loopback address
  // whose port 3000 is free.
  testsupport::TinyHttpServer service({{"/twitter/user-auth", 302, "text/html", "", "/success?AID=7"},
                                       {"/twitter/user-deny", 302, "text/html", "", "/fail"},
                                       {"/success", 200, "text/html", ColourPage("signed in"), ""},
                                       {"/fail", 200, "text/html", ColourPage("refused"), ""}},
                                      "127.0.0.*", 3000, std::chrono::seconds(120));
  ASSERT_FALSE(service.BaseUrl().empty()) << "no loopback address with a free port 3000";
  const struct {
    const char* page;
    WebSignInResult result;
  } cases[] = {{"twitter/user-auth?AID=7&AuthToken=t", WebSignInResult::kSuccess},
               {"twitter/user-deny?AID=7&AuthToken=t", WebSignInResult::kFailure}};
  std::unique_ptr<CWebBrowser> browser = CWebBrowser::Create(620, 600);
  ASSERT_NE(browser, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    results.clear();
    ASSERT_TRUE(browser->BeginSignIn(service.BaseUrl() + c.page));
    ASSERT_TRUE(Frames(*browser, [&] { return !results.empty(); }))
        << "the sign-in did not end; committed: " << browser->GetViewState().committedUrl;
    EXPECT_EQ(results, std::vector<WebSignInResult>{c.result});
    EXPECT_FALSE(browser->IsVisible());
    EXPECT_TRUE(browser->GetViewState().windows.empty());  // the page went with the sign-in
  }
}

TEST_F(WebBrowserDisplay, RefusedAddressesLoadNothing) {
  // A page that sends itself on to a local file: the view stays where it is.
  testsupport::TinyHttpServer site(
      {{"/plain", 200, "text/html", ColourPage("plain"), ""},
       {"/to-file", 200, "text/html", "<script>location.href='file:///etc/hostname';</script>", ""}},
      "127.0.0.1", 0, std::chrono::seconds(120));
  std::unique_ptr<CWebBrowser> browser = CWebBrowser::Create(320, 240);
  ASSERT_NE(browser, nullptr);
  const std::vector<std::string> refusedAddresses = {"file:///etc/hostname", "javascript:alert(1)",
                                                     site.BaseUrl() + "plain\r\nX-Injected: 1", "ftp://127.0.0.1/"};
  for (const std::string& refused : refusedAddresses) {
    EXPECT_FALSE(browser->Navigate(refused)) << refused;
  }
  EXPECT_FALSE(browser->IsVisible());
  const std::string start = site.BaseUrl() + "to-file";
  ASSERT_TRUE(browser->Navigate(start));
  ASSERT_TRUE(Frames(*browser, [&] { return browser->GetViewState().committedUrl == start; }));
  // The script's move would have committed within this time.
  const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  Frames(*browser, [&] { return std::chrono::steady_clock::now() > settle; });
  EXPECT_EQ(browser->GetViewState().committedUrl, start);
  EXPECT_EQ(browser->GetViewState().loadsStarted, 1u);
  for (const testsupport::SeenRequest& request : site.Requests()) EXPECT_NE(request.path, "/plain") << request.path;
}

// A page that sends a download, each named like a file the player has: an
// answer sent as an attachment (a text, a page), and a link with the
// download attribute that the page's script clicks, to a file of the site,
// to a blob: and to a data: address. Each is refused, and no file of the
// player's home (the download folder in it) is written, replaced or deleted.
TEST_F(WebBrowserDisplay, APageSavesNothingToThePlayersFolders) {
  const auto clicking = [](const std::string& address) {
    return "<body><script>const a = document.createElement('a'); a.href = " + address +
           "; a.download = 'victim.txt'; document.body.appendChild(a); a.click();</script></body>";
  };
  testsupport::TinyHttpServer site(
      {{"/plain", 200, "text/html", ColourPage("plain"), ""},
       {"/attachment.txt", 200, "text/plain", "from the page", ""},
       {"/attachment.html", 200, "text/html", "<p>from the page</p>", ""},
       {"/file.txt", 200, "text/plain", "from the page", ""},
       {"/link", 200, "text/html", clicking("'/file.txt'"), ""},
       {"/blob", 200, "text/html", clicking("URL.createObjectURL(new Blob(['from the page'], {type: 'text/plain'}))"),
        ""},
       {"/data", 200, "text/html", clicking("'data:text/plain,from%20the%20page'"), ""}},
      "127.0.0.1", 0, std::chrono::seconds(300));
  for (const char* path : {"/attachment.txt", "/attachment.html"})
    site.AddHeader(path, "Content-Disposition", "attachment; filename=\"victim.txt\"");
  // A page sent to be shown inline is shown.
  site.AddHeader("/plain", "Content-Disposition", "Inline; filename=\"plain.html\"");
  std::unique_ptr<CWebBrowser> browser = CWebBrowser::Create(320, 240);
  ASSERT_NE(browser, nullptr);
  // The toolkit is up (it keeps its own settings in the home), and showed
  // the page.
  ASSERT_TRUE(browser->Navigate(site.BaseUrl() + "plain"));
  ASSERT_TRUE(Frames(*browser, [&] { return browser->GetViewState().committedUrl == site.BaseUrl() + "plain"; }));
  const std::map<std::string, std::string> files = Home().Files();
  ASSERT_EQ(files.at(kVictim), kVictimBytes);
  ASSERT_EQ(files.at(std::string("Downloads/") + kVictim), kVictimBytes);

  for (const char* page : {"attachment.txt", "attachment.html", "link", "blob", "data"}) {
    SCOPED_TRACE(page);
    const uint32_t refused = browser->GetViewState().refusedDownloads;
    ASSERT_TRUE(browser->Navigate(site.BaseUrl() + page));
    EXPECT_TRUE(Frames(*browser, [&] {
      return browser->GetViewState().refusedDownloads > refused || Home().Files() != files;
    })) << "the download was neither refused nor made";
    EXPECT_EQ(browser->GetViewState().refusedDownloads, refused + 1);
    EXPECT_EQ(Home().Files(), files);
  }
}

// A page's window.print() opens no print window over the game (it would
// hold the page's script until closed), and the page goes on.
TEST_F(WebBrowserDisplay, APagePrintsNothing) {
  testsupport::TinyHttpServer site(
      {{"/plain", 200, "text/html", ColourPage("plain"), ""},
       {"/print", 200, "text/html", "<script>window.print(); location.replace('/printed');</script>", ""},
       {"/printed", 200, "text/html", ColourPage("printed"), ""}},
      "127.0.0.1", 0, std::chrono::seconds(120));
  std::unique_ptr<CWebBrowser> browser = CWebBrowser::Create(320, 240);
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(browser->Navigate(site.BaseUrl() + "plain"));
  ASSERT_TRUE(Frames(*browser, [&] {
    return browser->GetViewState().committedUrl == site.BaseUrl() + "plain" && browser->GetViewState().shown;
  }));
  // Every top-level window put on the screen from here on.
  testsupport::XClient screen(Display());
  ASSERT_TRUE(screen.Connected());
  const auto otherWindow = [&] {
    for (unsigned long window : screen.MappedWindows())
      if (!browser->IsOwnWindow(window)) return true;
    return false;
  };
  const std::string printed = site.BaseUrl() + "printed";
  ASSERT_TRUE(browser->Navigate(site.BaseUrl() + "print"));
  EXPECT_TRUE(Frames(*browser, [&] { return browser->GetViewState().committedUrl == printed || otherWindow(); }));
  EXPECT_EQ(browser->GetViewState().committedUrl, printed);
  if (otherWindow()) {
    ADD_FAILURE() << "a window opened over the game";
    // Closed, so that it holds up neither the page nor the toolkit's end.
    for (unsigned long window : screen.MappedWindows())
      if (!browser->IsOwnWindow(window)) screen.Close(window);
  }
}

// The program's shutdown ends the toolkit's thread and waits for it; no view
// is made after it, and a view still held then closes quietly. In a process
// of its own (the end is for the process).
TEST(WebViewShutdown, TheShutdownEndsTheToolkitsThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Home();
        if (!Display().IsRunning()) std::exit(1);
        setenv("DISPLAY", Display().Display().c_str(), 1);
        std::unique_ptr<plat::WebView> view = plat::CreateWebView(320, 240);
        if (!view) std::exit(2);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::vector<std::string> named;
        while (named.empty() && std::chrono::steady_clock::now() < deadline) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          named = ToolkitThreads();
        }
        if (named.empty()) std::exit(3);
        // The first named (ids grow) is the toolkit's own.
        const std::string toolkit = *std::min_element(
            named.begin(), named.end(), [](const auto& a, const auto& b) { return std::stol(a) < std::stol(b); });
        plat::ShutdownWebViews();
        if (fs::exists("/proc/self/task/" + toolkit)) std::exit(4);
        if (plat::CreateWebView(320, 240)) std::exit(5);
        view.reset();
        plat::ShutdownWebViews();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

// In a process of its own (the toolkit, once up, keeps its display).
TEST(WebBrowserNoDisplay, NoDisplayNoBrowserAndNothingBreaks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        CWebBrowser::SetViewMaker(plat::CreateWebView);
        if (plat::CreateWebView(800, 600)) std::exit(1);
        UIWindowMgr mgr;
        if (mgr.GetWebBrowser(800, 600) || mgr.GetWebBrowser(800, 600) || mgr.PeekWebBrowser()) std::exit(2);
        mgr.ProcessWebBrowsers();
        mgr.DeleteWebBrowser(nullptr);
        if (mgr.FindWebBrowser(1)) std::exit(3);
        CWebBrowser::SetViewMaker(nullptr);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
