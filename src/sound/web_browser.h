#pragma once
// CWebBrowser: the embedded browser. A page in a window of its own over the
// game (the platform's web view, see platform/web_view.h), with an address
// bar that can be shown above the page (hidden at first). The view works on
// a thread of its own; OnProcess, run from the game's frame, takes what it
// did and never waits for it.
//
// The screenshot-sharing sign-in reads the browser's address. Only the
// sharing window begins one (BeginSignIn, an address on the sharing
// service's port 3000): the browser remembers that service (its scheme, host
// and port), and OnProcess tells the sign-in hook how the page ended: on the
// service's success page, on its failure page, or elsewhere (not on the
// service at all). A page any other road opens is only a page, whatever its
// address names. Each end closes the browser and drops its page, so nothing
// runs on hidden; the next address makes a fresh one. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/web_view.h"

enum class WebSignInResult { kSuccess, kFailure, kElsewhere };

class CWebBrowser {
 public:
  // The web views the browsers are made over: the program installs the
  // platform's at start-up; tests install a fake one. None: no browser.
  using ViewMaker = std::function<std::unique_ptr<plat::WebView>(int width, int height)>;
  static void SetViewMaker(ViewMaker maker);
  static bool HasViewMaker();
  // Told the result of a sign-in (installed by the sharing window's library).
  using SignInHook = std::function<void(WebSignInResult result)>;
  static void SetSignInHook(SignInHook hook);
  static bool HasSignInHook();

  // A hidden browser whose page is width x height; null when no view can be
  // made (no maker, no display).
  static std::unique_ptr<CWebBrowser> Create(int width, int height);

  // Over the view; a page of width x height when a fresh view is made.
  explicit CWebBrowser(std::unique_ptr<plat::WebView> view, int width = 0, int height = 0);
  ~CWebBrowser();
  CWebBrowser(const CWebBrowser&) = delete;
  CWebBrowser& operator=(const CWebBrowser&) = delete;

  // Shows the browser and loads the address: http:// and https:// only. An
  // address holding control bytes (NUL, a line break), starting like an
  // option, of another scheme (file:, javascript:) or of a broken view is
  // refused: false, and nothing loads or shows. A sign-in under way is given
  // up (its page is gone), without a result.
  bool Navigate(const std::string& url);
  // Navigates to the sharing service's sign-in page; when the address is on
  // port 3000, its service is remembered and the sign-in is judged by the
  // pages the browser reaches (OnProcess).
  bool BeginSignIn(const std::string& url);
  void ShowAddressBar(bool show);
  void Show(bool show);
  // Each frame: takes the view's news and, while the browser is shown and a
  // sign-in is under way, judges the address the page is on.
  void OnProcess();
  // True when the display window is the browser's window or one inside it.
  bool IsOwnWindow(uintptr_t window) const;

  bool IsVisible() const { return m_visible; }
  bool IsAddressBarShown() const { return m_addressBarShown; }
  // A sign-in was begun and has not ended.
  bool IsSigningIn() const { return !m_signInService.empty(); }
  // The view's state as OnProcess last took it.
  const plat::WebViewState& GetViewState() const { return m_state; }

 private:
  bool Load(const std::string& url);
  void EndSignIn(WebSignInResult result);

  std::unique_ptr<plat::WebView> m_view;
  int m_width = 0, m_height = 0;  // the page's size, for a fresh view
  plat::WebViewState m_state;
  uint32_t m_seenChanges = 0;
  uint32_t m_lastLoad = 0;  // the view's number of the last load asked for
  bool m_visible = false;
  bool m_addressBarShown = false;
  // The sharing service of the sign-in under way ("scheme://host:port", in
  // lower case); empty when none.
  std::string m_signInService;
};
