#include "sound/web_browser.h"

#include <cstdio>
#include <string_view>

#include "platform/log.h"
#include "platform/process.h"

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
  for (const char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
  // Nothing after the scheme may be empty: "http://" alone names no page.
  return url.size() > (StartsWithNoCase(url, "https://") ? 8u : 7u);
}

bool CWebBrowser::CreateEmbedded(void* parentWindow, void* instance, int width, int height) {
  m_width = width;
  m_height = height;
  return true;
}

bool CWebBrowser::Navigate(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    TOLV_LOG(kWarning, "browser", "address refused");
    return false;
  }
  const size_t port = url.find(":3000");
  if (port != std::string::npos) m_signInPrefix = url.substr(0, port);
  if (!plat::OpenUrl(url)) return false;
  m_visible = true;
  return true;
}

void CWebBrowser::ShowAddressBar(bool show) { m_addressBarShown = show; }

void CWebBrowser::Show(bool show) { m_visible = show; }

void CWebBrowser::OnProcess() {}

bool CWebBrowser::IsOwnWindow(void* window) { return false; }
