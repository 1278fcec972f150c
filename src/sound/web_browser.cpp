#include "sound/web_browser.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/log.h"

namespace {

constexpr int kServicePort = 3000;
constexpr int kHttpPort = 80, kHttpsPort = 443, kLastPort = 65535;

CWebBrowser::ViewMaker g_viewMaker;
CWebBrowser::SignInHook g_signInHook;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Where an address leads: the service (scheme, host and port: the scheme's
// own when none is written) and the path. A user and password before the
// host are not part of it, so "https://svc:3000@elsewhere/" leads elsewhere.
// No service when the address is no http:// or https:// one with a host and
// a valid port.
struct Place {
  std::string scheme, host;
  int port = 0;
  std::string path;

  bool IsValid() const { return !scheme.empty(); }
  std::string Service() const { return scheme + "://" + host + ":" + std::to_string(port); }
};

Place PlaceOf(std::string_view url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return {};
  Place place;
  place.scheme = Lower(url.substr(0, schemeEnd));
  if (place.scheme != "http" && place.scheme != "https") return {};
  const size_t hostAt = schemeEnd + 3;
  const size_t authorityEnd = std::min(url.find_first_of("/?#", hostAt), url.size());
  std::string_view authority = url.substr(hostAt, authorityEnd - hostAt);
  const size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  // The port follows the last colon, unless that colon is inside the
  // brackets of an IPv6 host.
  std::string_view host = authority, port;
  const size_t colon = authority.rfind(':');
  const size_t bracket = authority.rfind(']');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty()) return {};
  place.host = Lower(host);
  if (port.empty()) {
    place.port = place.scheme == "https" ? kHttpsPort : kHttpPort;
  } else {
    if (port.size() > 5) return {};
    for (char c : port) {
      if (c < '0' || c > '9') return {};
      place.port = place.port * 10 + (c - '0');
    }
    if (place.port < 1 || place.port > kLastPort) return {};
  }
  const size_t pathEnd = std::min(url.find_first_of("?#", authorityEnd), url.size());
  place.path = std::string(url.substr(authorityEnd, pathEnd - authorityEnd));
  if (place.path.empty()) place.path = "/";
  return place;
}

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

void CWebBrowser::SetViewMaker(ViewMaker maker) { g_viewMaker = std::move(maker); }
bool CWebBrowser::HasViewMaker() { return static_cast<bool>(g_viewMaker); }
void CWebBrowser::SetSignInHook(SignInHook hook) { g_signInHook = std::move(hook); }
bool CWebBrowser::HasSignInHook() { return static_cast<bool>(g_signInHook); }

std::unique_ptr<CWebBrowser> CWebBrowser::Create(int width, int height) {
  if (!g_viewMaker) return nullptr;
  std::unique_ptr<plat::WebView> view = g_viewMaker(width, height);
  if (!view) return nullptr;
  return std::make_unique<CWebBrowser>(std::move(view), width, height);
}

CWebBrowser::CWebBrowser(std::unique_ptr<plat::WebView> view, int width, int height)
    : m_view(std::move(view)), m_width(width), m_height(height) {}

CWebBrowser::~CWebBrowser() = default;

bool CWebBrowser::Navigate(const std::string& url) {
  if (!Load(url)) return false;
  // Whatever the sign-in page was doing, the browser is on another road now.
  m_signInService.clear();
  return true;
}

bool CWebBrowser::BeginSignIn(const std::string& url) {
  if (!Load(url)) return false;
  const Place service = PlaceOf(url);
  if (service.IsValid() && service.port == kServicePort) {
    m_signInService = service.Service();
  } else {
    m_signInService.clear();
  }
  return true;
}

bool CWebBrowser::Load(const std::string& url) {
  if (!m_view && g_viewMaker) {
    // The page was dropped when the last sign-in ended: a fresh one.
    m_view = g_viewMaker(m_width, m_height);
    if (m_view && m_addressBarShown) m_view->ShowAddressBar(true);
  }
  if (!m_view || m_state.broken) return false;
  const uint32_t load = m_view->Load(url);
  if (load == 0) {
    TOLV_LOG(kWarning, "browser", "address refused");
    return false;
  }
  m_lastLoad = load;
  Show(true);
  return true;
}

void CWebBrowser::ShowAddressBar(bool show) {
  m_addressBarShown = show;
  if (m_view) m_view->ShowAddressBar(show);
}

void CWebBrowser::Show(bool show) {
  m_visible = show;
  if (m_view) m_view->Show(show);
}

void CWebBrowser::OnProcess() {
  if (!m_view) return;
  const uint32_t changes = m_view->GetChangeCount();
  if (changes == m_seenChanges) return;
  m_seenChanges = changes;
  m_state = m_view->GetState();
  if (!m_visible || m_signInService.empty()) return;
  // Only an address the page reached after the last load asked for counts:
  // until then the view may still show the page before it.
  if (m_state.loadsStarted < m_lastLoad) return;
  if (m_state.committedUrl.empty()) return;
  // The result pages count only on the service the sign-in began on: the
  // same scheme, host and port, the result's name where the path begins.
  const Place place = PlaceOf(m_state.committedUrl);
  if (!place.IsValid() || place.Service() != m_signInService) {
    EndSignIn(WebSignInResult::kElsewhere);
  } else if (StartsWith(place.path, "/success")) {
    EndSignIn(WebSignInResult::kSuccess);
  } else if (StartsWith(place.path, "/fail")) {
    EndSignIn(WebSignInResult::kFailure);
  }
}

void CWebBrowser::EndSignIn(WebSignInResult result) {
  Show(false);
  m_signInService.clear();
  // A hidden page would run on (its scripts, its redirects): it goes, and
  // the next address opens a fresh one.
  m_view.reset();
  m_state = plat::WebViewState{};
  m_seenChanges = 0;
  m_lastLoad = 0;
  if (g_signInHook) g_signInHook(result);
}

bool CWebBrowser::IsOwnWindow(uintptr_t window) const {
  if (window == 0) return false;
  return std::find(m_state.windows.begin(), m_state.windows.end(), static_cast<uint64_t>(window)) !=
         m_state.windows.end();
}
