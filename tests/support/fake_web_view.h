#pragma once
// A stand-in for the platform's web view: it records what the browser asks
// and publishes the state a test gives it (a committed address), so the
// browser's users run without a display. FakeWebViews installs itself as
// CWebBrowser's view maker for its lifetime and counts the views it made
// that still live (a browser drops its page when a sign-in ends).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "platform/web_view.h"
#include "sound/web_browser.h"

namespace testsupport {

class FakeWebView : public plat::WebView {
 public:
  FakeWebView(int width, int height, std::shared_ptr<int> live = nullptr)
      : width(width), height(height), m_live(std::move(live)) {
    state.windows = {0x4000001, 0x4000002};
    if (m_live) ++*m_live;
  }
  ~FakeWebView() override {
    if (m_live) --*m_live;
  }
  FakeWebView(const FakeWebView&) = delete;
  FakeWebView& operator=(const FakeWebView&) = delete;

  uint32_t Load(const std::string& url) override {
    const std::string checked = plat::CheckedWebAddress(url);
    if (checked.empty()) return 0;
    loads.push_back(checked);
    state.committedUrl.clear();
    state.loadsStarted = static_cast<uint32_t>(loads.size());
    ++changes;
    return state.loadsStarted;
  }
  void Show(bool show) override {
    state.shown = show;
    ++changes;
  }
  void ShowAddressBar(bool show) override {
    state.addressBarShown = show;
    state.pageTop = show ? 24 : 0;
    ++changes;
  }
  uint32_t GetChangeCount() const override { return changes; }
  plat::WebViewState GetState() const override { return state; }

  // The page reached the address (a load's redirects ended there).
  void Commit(const std::string& url) {
    state.committedUrl = url;
    ++changes;
  }

  const int width, height;
  std::vector<std::string> loads;
  plat::WebViewState state;
  uint32_t changes = 0;

 private:
  std::shared_ptr<int> m_live;  // shared with the FakeWebViews that made it, which may go first
};

class FakeWebViews {
 public:
  FakeWebViews() {
    CWebBrowser::SetViewMaker([this](int width, int height) -> std::unique_ptr<plat::WebView> {
      if (noDisplay) return nullptr;
      auto view = std::make_unique<FakeWebView>(width, height, m_live);
      last = view.get();
      ++made;
      return view;
    });
  }
  ~FakeWebViews() { CWebBrowser::SetViewMaker(nullptr); }
  FakeWebViews(const FakeWebViews&) = delete;
  FakeWebViews& operator=(const FakeWebViews&) = delete;

  // How many of the views made are not deleted yet.
  int Live() const { return *m_live; }

  bool noDisplay = false;       // make nothing, as without a display
  FakeWebView* last = nullptr;  // owned by its browser: gone when Live() fell to 0
  int made = 0;

 private:
  std::shared_ptr<int> m_live = std::make_shared<int>(0);
};

}  // namespace testsupport
