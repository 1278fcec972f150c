#pragma once
// Web pages. There is no browser inside the program: pages open in the
// system's browser, which we can start but not watch. So the sign-in of the
// screenshot-sharing service, which waits for the browser to reach its
// ":3000/success" or ":3000/fail" page, cannot complete here; the rest of the
// browser's duties (open a page, remember which service it signs in to, the
// visibility and address-bar flags the windows read) are kept.

#include <string>

class CWebBrowser {
 public:
  // Records the page area; there is no host window to create.
  bool CreateEmbedded(void* parentWindow, void* instance, int width, int height);
  // Opens an http:// or https:// address in the system browser and marks
  // the browser shown. An address holding control bytes (NUL, a line break),
  // starting like an option, or of another scheme is refused and nothing is
  // started. For an address holding ":3000" the part before it is remembered.
  bool Navigate(const std::string& url);
  void ShowAddressBar(bool show);
  void Show(bool show);
  // Each frame while shown: the system browser's address cannot be read, so
  // a sign-in never reaches its success or failure page from here.
  void OnProcess();
  // No window of the program belongs to a browser.
  static bool IsOwnWindow(void* window);

  bool IsVisible() const { return m_visible; }
  bool IsAddressBarShown() const { return m_addressBarShown; }
  // The part of the last ":3000" address before it; empty when none.
  const std::string& GetSignInPrefix() const { return m_signInPrefix; }

 private:
  bool m_visible = false;
  bool m_addressBarShown = true;
  int m_width = 0;
  int m_height = 0;
  std::string m_signInPrefix;
};

// True when url is an http:// or https:// address we may hand to the system
// browser: no control bytes, no leading '-', nothing else before the scheme.
bool IsOpenableUrl(const std::string& url);
