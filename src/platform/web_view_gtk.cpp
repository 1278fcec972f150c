// The web view module (web_view_module.h): WebKitGTK pages in GTK windows.
//
// GTK 3 and WebKitGTK (libwebkit2gtk-4.1). GTK is used from the one thread
// that initialised it: the toolkit thread below. Measured under a virtual
// display, initialising GTK took 0.2 to 0.5 s, making the first view another
// 0.2 to 1.3 s (sanitized builds the longest) and single dispatches of a
// loading page up to 80 ms; pumped from the game's frame, each of those would
// have stopped the game as long. On its own thread the game never waits.
//
// WebKit runs each page in helper processes (web and network) in its own
// sandbox; as root in a container that sandbox came up as it is, so nothing
// of it is turned off here. GTK is told not to set the process's locale (the
// game reads and writes numbers in the C locale, and a second thread
// changing it would race with the game's own).
//
// A page only shows: it saves nothing to the player's disk (every download is
// refused before a file is named, and the menu offers none) and prints
// nothing (no print window opens over the game).
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/toolkit_thread.h"
#include "platform/web_view_module.h"

namespace plat {
namespace {

constexpr int kMinSide = 100;
constexpr int kMaxSide = 8192;
// The key under which a view's widget keeps its page.
constexpr char kPageKey[] = "tolv-page";

// The program's calls, set by the entry below before any other call.
WebViewHostCalls g_host;

void Log(LogLevel level, std::string_view text) { g_host.writeLog(level, "browser", text); }

// The schemes a page may go to by itself (links, scripts, redirects): web
// pages, and the blank, inline and script-made documents pages build
// themselves. Local files and every other scheme stay closed.
bool IsPageScheme(std::string_view uri) {
  for (const std::string_view scheme : {"http:", "https:", "about:", "data:", "blob:"})
    if (g_host.startsWithNoCase(uri, scheme)) return true;
  return false;
}

// One view's widgets (toolkit thread only) and the state it publishes (any
// thread, under the lock). Shared by the game's object and the tasks posted
// for it, so whichever ends last frees it.
struct Page {
  Page(int w, int h) : width(w), height(h) {}

  template <class Change>
  void Publish(Change&& change) {
    {
      std::lock_guard<std::mutex> hold(lock);
      change(state);
    }
    changes.fetch_add(1, std::memory_order_release);
  }

  const int width, height;
  GtkWidget* window = nullptr;
  GtkWidget* bar = nullptr;
  GtkWidget* view = nullptr;

  mutable std::mutex lock;
  WebViewState state;
  std::atomic<uint32_t> changes{0};
};

// The page a download or a decision came from; null once its view is closed.
Page* PageOf(WebKitWebView* view) {
  return view ? static_cast<Page*>(g_object_get_data(G_OBJECT(view), kPageKey)) : nullptr;
}

void CountRefusedDownload(Page* page) {
  if (page) page->Publish([](WebViewState& state) { ++state.refusedDownloads; });
}

// The toolkit: its thread (platform/toolkit_thread.h), the one web session
// of every view, and the views with widgets. Made by the first view, ended
// by the program's shutdown (ShutdownWebViews).
class Toolkit {
 public:
  // The toolkit, started on the first call; null once it found no display
  // or has ended. Main thread.
  static Toolkit* Get() {
    std::unique_ptr<Toolkit>& toolkit = Instance();
    if (!toolkit) toolkit.reset(new Toolkit());
    if (toolkit->m_thread.IsStopped() || toolkit->m_thread.GetPhase() == ToolkitThread::Phase::kDown) return nullptr;
    return toolkit.get();
  }
  // Closes every window, ends the loop and joins the thread. Main thread.
  static void End() {
    if (Toolkit* toolkit = Instance().get()) toolkit->Stop();
  }

  ~Toolkit() { Stop(); }
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  // Runs the task on the toolkit's thread after the ones posted before it,
  // once GTK is up (or found no display). Main thread; nothing runs once the
  // toolkit has ended.
  void Post(std::function<void()> task) { m_thread.Post(std::move(task)); }

  // Toolkit thread.
  void Open(Page& page);
  void Close(Page& page);

 private:
  // Kept to the process's end: views the game still holds may post into it
  // (their tasks are dropped once it has ended). A program that never ended
  // it has its thread joined there, late: the libraries may have begun
  // their own exit-time cleanup.
  static std::unique_ptr<Toolkit>& Instance() {
    static std::unique_ptr<Toolkit> toolkit;
    return toolkit;
  }

  Toolkit() : m_thread(ToolkitThread::Steps{[this] { return SetUp(); }, nullptr, [this] { TearDown(); }}) {}

  void Stop() {
    m_thread.Stop([this] {
      for (Page* page : std::set<Page*>(m_pages)) Close(*page);
    });
  }
  bool SetUp();
  void TearDown() {
    if (m_context) g_object_unref(m_context);
    m_context = nullptr;
  }

  WebKitWebContext* m_context = nullptr;  // toolkit thread
  std::set<Page*> m_pages;                // toolkit thread: the pages with widgets
  ToolkitThread m_thread;                 // last: its thread uses the members above
};

// --- Toolkit thread: the widgets' signals ------------------------------------------------

// The window and every window inside it, as X window ids.
void CollectWindows(Display* display, Window window, std::vector<uint64_t>& out) {
  out.push_back(window);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count && out.size() < 64; ++i) CollectWindows(display, children[i], out);
  if (children) XFree(children);
}

gboolean OnMapped(GtkWidget* window, GdkEvent*, gpointer data) {
  auto* page = static_cast<Page*>(data);
  GdkWindow* gdkWindow = gtk_widget_get_window(window);
  std::vector<uint64_t> windows;
  if (gdkWindow && GDK_IS_X11_WINDOW(gdkWindow))
    CollectWindows(GDK_WINDOW_XDISPLAY(gdkWindow), GDK_WINDOW_XID(gdkWindow), windows);
  page->Publish([&](WebViewState& state) {
    state.windows = std::move(windows);
    state.shown = true;
  });
  return FALSE;
}

// The window's close box hides it; the game decides when the view goes.
gboolean OnDelete(GtkWidget* window, GdkEvent*, gpointer data) {
  gtk_widget_hide(window);
  static_cast<Page*>(data)->Publish([](WebViewState& state) { state.shown = false; });
  return TRUE;
}

void OnPagePlaced(GtkWidget*, GdkRectangle* allocation, gpointer data) {
  auto* page = static_cast<Page*>(data);
  const int top = allocation->y;
  bool changed = false;
  {
    std::lock_guard<std::mutex> hold(page->lock);
    changed = page->state.pageTop != top;
  }
  if (changed) page->Publish([top](WebViewState& state) { state.pageTop = top; });
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* page = static_cast<Page*>(data);
  const char* uri = webkit_web_view_get_uri(view);
  const std::string address = uri ? uri : "";
  gtk_entry_set_text(GTK_ENTRY(page->bar), address.c_str());
  page->Publish([&](WebViewState& state) { state.committedUrl = address; });
}

// An answer the engine would save rather than show: its Content-Disposition
// names a type other than "inline" ("attachment", and any other word, as
// the header's rules say); a header without such a word does not count.
bool IsAttachment(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  const char* value = headers ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
  if (!value) return false;
  std::string_view type(value);
  type = type.substr(0, type.find(';'));
  while (!type.empty() && g_ascii_isspace(type.front())) type.remove_prefix(1);
  while (!type.empty() && g_ascii_isspace(type.back())) type.remove_suffix(1);
  constexpr std::string_view kTokenMarks = "!#$%&'*+-.^_`|~";
  for (const char c : type)
    if (!g_ascii_isalnum(c) && kTokenMarks.find(c) == std::string_view::npos) return false;
  constexpr std::string_view kInline = "inline";
  return !type.empty() && !(type.size() == kInline.size() && g_host.startsWithNoCase(type, kInline));
}

gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer data) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // Only what the view shows: an attachment or an answer it cannot show
    // would be a download.
    auto* answer = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (webkit_response_policy_decision_is_mime_type_supported(answer) &&
        !IsAttachment(webkit_response_policy_decision_get_response(answer))) {
      webkit_policy_decision_use(decision);
    } else {
      webkit_policy_decision_ignore(decision);
      CountRefusedDownload(static_cast<Page*>(data));
    }
    return TRUE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (!uri || !IsPageScheme(uri)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // One window: a page asking for a new one opens in this one.
    webkit_policy_decision_ignore(decision);
    if (g_host.startsWithNoCase(uri, "http:") || g_host.startsWithNoCase(uri, "https:"))
      webkit_web_view_load_uri(view, uri);
    return TRUE;
  }
  return FALSE;
}

// A download is cancelled as it starts, before a file is named for it: the
// engine would otherwise choose one in the player's download folder (or
// home), and its failure then deletes a file of that name already there.
gboolean OnDecideDestination(WebKitDownload* download, gchar*, gpointer) {
  webkit_download_cancel(download);
  return TRUE;  // no destination
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
  webkit_download_cancel(download);
  CountRefusedDownload(PageOf(webkit_download_get_web_view(download)));
}

// The page's menu without the entries that save a link, a picture or a
// recording.
gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
  std::vector<WebKitContextMenuItem*> saving;
  for (GList* item = webkit_context_menu_get_items(menu); item; item = item->next) {
    auto* entry = static_cast<WebKitContextMenuItem*>(item->data);
    switch (webkit_context_menu_item_get_stock_action(entry)) {
      case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK:
      case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK:
      case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK:
      case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK:
        saving.push_back(entry);
        break;
      default:
        break;
    }
  }
  for (WebKitContextMenuItem* entry : saving) webkit_context_menu_remove(menu, entry);
  return FALSE;  // the menu shows
}

// A page's window.print(): handled here, so no print window opens.
gboolean OnPrint(WebKitWebView*, WebKitPrintOperation*, gpointer) { return TRUE; }

// Enter in the address bar: a web address goes to the page; a bare name
// ("example.com/page") is taken as an http:// one; anything else is refused.
void OnAddressEntered(GtkEntry* bar, gpointer data) {
  auto* page = static_cast<Page*>(data);
  std::string typed = gtk_entry_get_text(bar);
  if (typed.find("://") == std::string::npos && typed.find(':') == std::string::npos) typed = "http://" + typed;
  const std::string checked = g_host.checkedWebAddress(typed);
  if (checked.empty() || g_host.refuseOutbound("web page")) return;
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(page->view), checked.c_str());
}

bool Toolkit::SetUp() {
  gtk_disable_setlocale();
  // The game's window is an X window: the focus rule compares X windows.
  gdk_set_allowed_backends("x11,*");
  if (!gtk_init_check(nullptr, nullptr)) {
    Log(LogLevel::kWarning, "no display for web pages");
    return false;
  }
  // One session for every view, kept in memory only: nothing of a page
  // (cookies, caches) is written to the player's disk.
  m_context = webkit_web_context_new_ephemeral();
  g_signal_connect(m_context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
  return true;
}

void Toolkit::Open(Page& page) {
  if (m_thread.GetPhase() != ToolkitThread::Phase::kUp) {
    page.Publish([](WebViewState& state) { state.broken = true; });
    return;
  }
  page.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(page.window), page.width, page.height);
  gtk_window_set_position(GTK_WINDOW(page.window), GTK_WIN_POS_CENTER);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  page.bar = gtk_entry_new();
  page.view = webkit_web_view_new_with_context(m_context);
  g_object_set_data(G_OBJECT(page.view), kPageKey, &page);
  gtk_box_pack_start(GTK_BOX(box), page.bar, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), page.view, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(page.window), box);
  gtk_widget_show(box);
  gtk_widget_show(page.view);
  g_signal_connect(page.window, "map-event", G_CALLBACK(OnMapped), &page);
  g_signal_connect(page.window, "delete-event", G_CALLBACK(OnDelete), &page);
  g_signal_connect(page.view, "size-allocate", G_CALLBACK(OnPagePlaced), &page);
  g_signal_connect(page.view, "load-changed", G_CALLBACK(OnLoadChanged), &page);
  g_signal_connect(page.view, "decide-policy", G_CALLBACK(OnDecidePolicy), &page);
  g_signal_connect(page.view, "context-menu", G_CALLBACK(OnContextMenu), &page);
  g_signal_connect(page.view, "print", G_CALLBACK(OnPrint), &page);
  g_signal_connect(page.bar, "activate", G_CALLBACK(OnAddressEntered), &page);
  m_pages.insert(&page);
}

void Toolkit::Close(Page& page) {
  if (!m_pages.erase(&page)) return;
  for (GtkWidget* widget : {page.window, page.bar, page.view}) g_signal_handlers_disconnect_by_data(widget, &page);
  g_object_set_data(G_OBJECT(page.view), kPageKey, nullptr);
  gtk_widget_destroy(page.window);
  page.window = page.bar = page.view = nullptr;
}

// --- Main thread: the game's object ------------------------------------------------------

class GtkWebView final : public WebView {
 public:
  GtkWebView(Toolkit& toolkit, int width, int height)
      : m_toolkit(toolkit), m_page(std::make_shared<Page>(width, height)) {
    m_toolkit.Post([&toolkit, page = m_page] { toolkit.Open(*page); });
  }
  ~GtkWebView() override {
    m_toolkit.Post([&toolkit = m_toolkit, page = m_page] { toolkit.Close(*page); });
  }
  GtkWebView(const GtkWebView&) = delete;
  GtkWebView& operator=(const GtkWebView&) = delete;

  uint32_t Load(const std::string& url) override {
    const std::string checked = g_host.checkedWebAddress(url);
    if (checked.empty() || g_host.refuseOutbound("web page")) return 0;
    const uint32_t number = ++m_loads;
    m_toolkit.Post([page = m_page, checked, number] {
      page->Publish([number](WebViewState& state) {
        state.committedUrl.clear();
        state.loadsStarted = number;
      });
      if (page->view) webkit_web_view_load_uri(WEBKIT_WEB_VIEW(page->view), checked.c_str());
    });
    return number;
  }

  void Show(bool show) override {
    m_toolkit.Post([page = m_page, show] {
      if (!page->window) return;
      if (show) {
        gtk_window_present(GTK_WINDOW(page->window));
      } else {
        gtk_widget_hide(page->window);
        page->Publish([](WebViewState& state) { state.shown = false; });
      }
    });
  }

  void ShowAddressBar(bool show) override {
    m_toolkit.Post([page = m_page, show] {
      if (!page->bar) return;
      gtk_widget_set_visible(page->bar, show);
      page->Publish([show](WebViewState& state) { state.addressBarShown = show; });
    });
  }

  uint32_t GetChangeCount() const override { return m_page->changes.load(std::memory_order_acquire); }

  WebViewState GetState() const override {
    std::lock_guard<std::mutex> hold(m_page->lock);
    return m_page->state;
  }

 private:
  Toolkit& m_toolkit;
  std::shared_ptr<Page> m_page;
  uint32_t m_loads = 0;
};

std::unique_ptr<WebView> CreateView(int width, int height) {
  Toolkit* toolkit = Toolkit::Get();
  if (!toolkit) return nullptr;
  const auto side = [](int value) { return value < kMinSide ? kMinSide : value > kMaxSide ? kMaxSide : value; };
  return std::make_unique<GtkWebView>(*toolkit, side(width), side(height));
}

}  // namespace
}  // namespace plat

extern "C" __attribute__((visibility("default"))) const plat::WebViewModuleCalls* TolvWebViewModule(
    const plat::WebViewHostCalls* host) {
  if (!host || host->version != plat::kWebViewModuleVersion || !host->writeLog || !host->refuseOutbound ||
      !host->checkedWebAddress || !host->startsWithNoCase)
    return nullptr;
  plat::g_host = *host;
  static const plat::WebViewModuleCalls calls{plat::kWebViewModuleVersion, plat::CreateView, plat::Toolkit::End};
  return &calls;
}
