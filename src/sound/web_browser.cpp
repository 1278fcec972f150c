#include "sound/web_browser.h"

#include <algorithm>
#include <utility>

#include "platform/log.h"

namespace {

constexpr char kServicePort[] = ":3000";

CWebBrowser::ViewMaker g_viewMaker;
CWebBrowser::SignInHook g_signInHook;

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

void CWebBrowser::SetViewMaker(ViewMaker maker) { g_viewMaker = std::move(maker); }
bool CWebBrowser::HasViewMaker() { return static_cast<bool>(g_viewMaker); }
void CWebBrowser::SetSignInHook(SignInHook hook) { g_signInHook = std::move(hook); }
bool CWebBrowser::HasSignInHook() { return static_cast<bool>(g_signInHook); }

std::unique_ptr<CWebBrowser> CWebBrowser::Create(int width, int height) {
  if (!g_viewMaker) return nullptr;
  std::unique_ptr<plat::WebView> view = g_viewMaker(width, height);
  if (!view) return nullptr;
  return std::make_unique<CWebBrowser>(std::move(view));
}

CWebBrowser::CWebBrowser(std::unique_ptr<plat::WebView> view) : m_view(std::move(view)) {}

CWebBrowser::~CWebBrowser() = default;

bool CWebBrowser::Navigate(const std::string& url) {
  if (!m_view || m_state.broken) return false;
  const uint32_t load = m_view->Load(url);
  if (load == 0) {
    TOLV_LOG(kWarning, "browser", "address refused");
    return false;
  }
  m_lastLoad = load;
  const size_t port = url.find(kServicePort);
  if (port != std::string::npos) m_signInPrefix = url.substr(0, port);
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
  if (!m_visible || m_signInPrefix.empty()) return;
  // Only an address the page reached after the last load asked for counts:
  // until then the view may still show the page before it.
  if (m_state.loadsStarted < m_lastLoad) return;
  const std::string& address = m_state.committedUrl;
  if (address.empty()) return;
  // The result pages are judged by where the address begins, so a page
  // elsewhere that only mentions them (in its query, say) is not taken for
  // them.
  const std::string service = m_signInPrefix + kServicePort + "/";
  if (StartsWith(address, service + "success")) {
    EndSignIn(WebSignInResult::kSuccess);
  } else if (StartsWith(address, service + "fail")) {
    EndSignIn(WebSignInResult::kFailure);
  } else if (!StartsWith(address, service)) {
    EndSignIn(WebSignInResult::kElsewhere);
  }
}

void CWebBrowser::EndSignIn(WebSignInResult result) {
  Show(false);
  m_signInPrefix.clear();
  if (g_signInHook) g_signInHook(result);
}

bool CWebBrowser::IsOwnWindow(uintptr_t window) const {
  if (window == 0) return false;
  return std::find(m_state.windows.begin(), m_state.windows.end(), static_cast<uint64_t>(window)) !=
         m_state.windows.end();
}
