#include "platform/web_view_gtk.h"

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
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/log.h"
#include "platform/outbound.h"
#include "platform/process.h"

namespace plat {
namespace {

constexpr int kMinSide = 100;
constexpr int kMaxSide = 8192;

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The schemes a page may go to by itself (links, scripts, redirects): web
// pages, and the blank, inline and script-made documents pages build
// themselves. Local files and every other scheme stay closed.
bool IsPageScheme(std::string_view uri) {
  for (const std::string_view scheme : {"http:", "https:", "about:", "data:", "blob:"})
    if (StartsWithNoCase(uri, scheme)) return true;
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

// The toolkit's thread and its main loop. Made by the first view, ended when
// the program ends (a static's destructor): its windows are closed, the loop
// quits and the thread is joined.
class Toolkit {
 public:
  enum class Phase { kStarting, kReady, kNoDisplay };

  // The toolkit, started on the first call; null without a display. Main
  // thread.
  static Toolkit* Get() {
    static std::unique_ptr<Toolkit> toolkit;
    if (!toolkit) {
      if (!HasDisplay()) return nullptr;
      toolkit.reset(new Toolkit());
    }
    return toolkit->m_phase.load() == Phase::kNoDisplay ? nullptr : toolkit.get();
  }

  ~Toolkit() {
    Post([this] {
      for (Page* page : std::set<Page*>(m_pages)) Close(*page);
      g_main_loop_quit(m_loop);
    });
    m_stopping = true;
    m_thread.join();
    g_main_loop_unref(m_loop);
  }
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  // Runs the task on the toolkit's thread after the ones posted before it,
  // once GTK is up. Main thread; nothing runs once the toolkit is ending.
  void Post(std::function<void()> task) {
    if (m_stopping) return;
    bool started = false;
    {
      std::lock_guard<std::mutex> hold(m_tasksLock);
      m_tasks.push_back(std::move(task));
      started = m_phase.load() != Phase::kStarting;
    }
    if (started) Wake();
  }

  // Toolkit thread.
  void Open(Page& page);
  void Close(Page& page);

 private:
  Toolkit() : m_loop(g_main_loop_new(nullptr, FALSE)) {
    m_thread = std::thread([this] { Run(); });
  }

  void Run() {
    gtk_disable_setlocale();
    // The game's window is an X window: the focus rule compares X windows.
    gdk_set_allowed_backends("x11,*");
    // GTK dispatches the loop's sources while it starts: the tasks wait in
    // m_tasks until it is up.
    const bool up = gtk_init_check(nullptr, nullptr);
    // One session for every view, kept in memory only: nothing of a page
    // (cookies, caches) is written to the player's disk.
    if (up) m_context = webkit_web_context_new_ephemeral();
    if (!up) TOLV_LOG(kWarning, "browser", "no display for web pages");
    {
      std::lock_guard<std::mutex> hold(m_tasksLock);
      m_phase = up ? Phase::kReady : Phase::kNoDisplay;
    }
    Wake();
    g_main_loop_run(m_loop);
    if (m_context) g_object_unref(m_context);
  }

  // Has the toolkit's thread run the tasks waiting (any thread).
  void Wake() {
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          static_cast<Toolkit*>(data)->RunTasks();
          return G_SOURCE_REMOVE;
        },
        this, nullptr);
  }
  void RunTasks() {
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard<std::mutex> hold(m_tasksLock);
        if (m_tasks.empty()) return;
        task = std::move(m_tasks.front());
        m_tasks.pop_front();
      }
      task();
    }
  }

  GMainLoop* m_loop;
  std::thread m_thread;
  std::mutex m_tasksLock;
  std::deque<std::function<void()>> m_tasks;
  std::atomic<Phase> m_phase{Phase::kStarting};
  bool m_stopping = false;                // main thread
  WebKitWebContext* m_context = nullptr;  // toolkit thread
  std::set<Page*> m_pages;                // toolkit thread: the pages with widgets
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

gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // What the view cannot show would be a download: none.
    if (webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision))) return FALSE;
    webkit_policy_decision_ignore(decision);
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
    if (StartsWithNoCase(uri, "http:") || StartsWithNoCase(uri, "https:")) webkit_web_view_load_uri(view, uri);
    return TRUE;
  }
  return FALSE;
}

// Enter in the address bar: a web address goes to the page; a bare name
// ("example.com/page") is taken as an http:// one; anything else is refused.
void OnAddressEntered(GtkEntry* bar, gpointer data) {
  auto* page = static_cast<Page*>(data);
  std::string typed = gtk_entry_get_text(bar);
  if (typed.find("://") == std::string::npos && typed.find(':') == std::string::npos) typed = "http://" + typed;
  const std::string checked = CheckedWebAddress(typed);
  if (checked.empty() || RefuseOutbound("web page")) return;
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(page->view), checked.c_str());
}

void Toolkit::Open(Page& page) {
  if (m_phase.load() != Phase::kReady) {
    page.Publish([](WebViewState& state) { state.broken = true; });
    return;
  }
  page.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(page.window), page.width, page.height);
  gtk_window_set_position(GTK_WINDOW(page.window), GTK_WIN_POS_CENTER);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  page.bar = gtk_entry_new();
  page.view = webkit_web_view_new_with_context(m_context);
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
  g_signal_connect(page.bar, "activate", G_CALLBACK(OnAddressEntered), &page);
  m_pages.insert(&page);
}

void Toolkit::Close(Page& page) {
  if (!m_pages.erase(&page)) return;
  for (GtkWidget* widget : {page.window, page.bar, page.view}) g_signal_handlers_disconnect_by_data(widget, &page);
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
    const std::string checked = CheckedWebAddress(url);
    if (checked.empty() || RefuseOutbound("web page")) return 0;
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

}  // namespace

std::unique_ptr<WebView> CreateWebView(int width, int height) {
  Toolkit* toolkit = Toolkit::Get();
  if (!toolkit) return nullptr;
  const auto side = [](int value) { return value < kMinSide ? kMinSide : value > kMaxSide ? kMaxSide : value; };
  return std::make_unique<GtkWebView>(*toolkit, side(width), side(height));
}

}  // namespace plat
