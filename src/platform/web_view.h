#pragma once
// A web page in a top-level window of its own, with an address bar (hidden
// at first) above the page. The page, its window and the toolkit behind them
// run on a thread of their own (web_view_gtk.cpp), started by the first view
// and kept until the program ends: the game only posts requests and reads
// what the page did, so no frame of the game waits for the toolkit, neither
// while the first view is being made nor while a page loads.
//
// The interface here carries no toolkit: the libraries that hold a view
// know only this header, and the program (or a test) that wants real pages
// hands CreateWebView to them. The toolkit and the web engine are in a
// module of their own, loaded by the first real view (web_view_module.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// What the game reads of a view: the state its thread last published.
struct WebViewState {
  // The address of the page committed last (after redirects), in UTF-8;
  // emptied when a load is asked for, until that load commits.
  std::string committedUrl;
  // How many loads asked for with Load the view's thread has started; the
  // committed address belongs to the last of them (or a later page).
  uint32_t loadsStarted = 0;
  // The view's windows on the display (X window ids): its top-level window
  // first, then the windows inside it. Empty until the window is shown once.
  std::vector<uint64_t> windows;
  // The page's top inside the window: the address bar's height while it
  // shows, else 0.
  int pageTop = 0;
  bool shown = false;
  bool addressBarShown = false;
  // The downloads the page asked for (a link to save, an answer sent as an
  // attachment or of a type the view cannot show), each refused: a page
  // writes no file.
  uint32_t refusedDownloads = 0;
  // No page can be shown: the toolkit found no display.
  bool broken = false;
};

// One view; the game thread's object. Its destructor closes the window
// without waiting for the view's thread.
class WebView {
 public:
  virtual ~WebView() = default;
  // Loads the address: http:// and https:// only (see CheckedWebAddress),
  // otherwise nothing loads. The window shows only when asked (Show). The load's number (1, 2, ...
  // for this view) to compare with WebViewState::loadsStarted; 0 when refused.
  virtual uint32_t Load(const std::string& url) = 0;
  // Shows or hides the window.
  virtual void Show(bool show) = 0;
  // Shows the address bar above the page (the page moves below it) or hides it.
  virtual void ShowAddressBar(bool show) = 0;
  // A number that changes whenever the state does: cheap enough for every frame.
  virtual uint32_t GetChangeCount() const = 0;
  virtual WebViewState GetState() const = 0;
};

using WebViewMaker = std::unique_ptr<WebView> (*)(int width, int height);

// A new hidden real view (WebKitGTK in a GTK window) whose page is width x
// height pixels (at least 100 x 100). Null when there is no display to show
// it on (neither DISPLAY nor WAYLAND_DISPLAY is set, or the toolkit could not
// open it earlier in this run), when the web view module does not load
// (logged once: the program runs without a browser), or after
// ShutdownWebViews. Never waits for the toolkit: the first call loads the
// module and starts its thread, and a view whose toolkit then finds no
// display reports itself broken. Main thread.
std::unique_ptr<WebView> CreateWebView(int width, int height);

// For the program's end, once the owners of the views are gone: closes the
// windows of any view left, ends the toolkit's thread and waits for it, so
// nothing of the toolkit runs while the process takes its libraries down.
// No view is made after it. Nothing when no view was made. Main thread.
void ShutdownWebViews();

}  // namespace plat
