#include "sound/web_browser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/process.h"

namespace {

using namespace std::string_literals;

TEST(WebBrowser, RefusedAddressesStartNothing) {
  const std::string refused[] = {
      "",
      "http://",
      "ftp://example.com/",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "-http://example.com/",
      "--help",
      " http://example.com/",
      "http://example.com/\nsecond line",
      "http://example.com/\r",
      "http://example.com/\0tail"s,
      "http://exa\tmple.com/",
      "www.example.com",
  };
  for (const std::string& url : refused) {
    plat::ClearOpenedUrlLog();
    CWebBrowser browser;
    EXPECT_FALSE(browser.Navigate(url)) << url;
    EXPECT_FALSE(browser.IsVisible());
    EXPECT_TRUE(plat::GetOpenedUrlLog().empty()) << url;
    EXPECT_EQ(browser.GetSignInPrefix(), "");
  }
}

TEST(WebBrowser, WebAddressesOpenInTheSystemBrowser) {
  for (const std::string url : {"http://example.com/", "HTTPS://example.com/page?a=1&b=2"}) {
    plat::ClearOpenedUrlLog();
    CWebBrowser browser;
    ASSERT_TRUE(browser.Navigate(url));
    EXPECT_TRUE(browser.IsVisible());
    ASSERT_EQ(plat::GetOpenedUrlLog().size(), 1u);
    EXPECT_NE(plat::GetOpenedUrlLog()[0].find("example.com"), std::string::npos);
  }
}

TEST(WebBrowser, SignInAddressIsRemembered) {
  CWebBrowser browser;
  ASSERT_TRUE(browser.CreateEmbedded(nullptr, nullptr, 800, 600));
  ASSERT_TRUE(browser.Navigate("https://share.example.com:3000/auth?user=1"));
  EXPECT_EQ(browser.GetSignInPrefix(), "https://share.example.com");
  // Without a readable address the sign-in neither succeeds nor fails.
  browser.OnProcess();
  EXPECT_TRUE(browser.IsVisible());
  browser.ShowAddressBar(false);
  EXPECT_FALSE(browser.IsAddressBarShown());
  browser.Show(false);
  EXPECT_FALSE(browser.IsVisible());
  int window = 0;
  EXPECT_FALSE(CWebBrowser::IsOwnWindow(&window));
  EXPECT_FALSE(CWebBrowser::IsOwnWindow(nullptr));
}

}  // namespace
