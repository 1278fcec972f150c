#pragma once
// The calls between the program and its web view module (web_view_gtk.cpp,
// built as kWebViewModuleFile). The module holds GTK and WebKit, whose
// libraries are many and slow to map: the program loads it beside itself
// when it makes its first view (web_view_loader.cpp), so a run that shows no
// page never maps them. Module and program come from one build; the version
// turns away a module of another one.
//
// The module keeps no copy of the platform layer: what it needs of it (the
// log, the outbound block, the address check) it calls in the program.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/web_view.h"

namespace plat {

// Raised whenever a structure below changes.
constexpr uint32_t kWebViewModuleVersion = 1;
// The module's file, found in the program's own folder.
constexpr char kWebViewModuleFile[] = "tolvaren_webview.so";
// Its one exported function: a WebViewModuleEntry.
constexpr char kWebViewModuleEntry[] = "TolvWebViewModule";

// The program's calls the module uses (any thread).
struct WebViewHostCalls {
  uint32_t version = kWebViewModuleVersion;
  void (*writeLog)(LogLevel level, std::string_view channel, std::string_view text) = nullptr;
  bool (*refuseOutbound)(const char* what) = nullptr;
  std::string (*checkedWebAddress)(std::string_view url) = nullptr;
  bool (*startsWithNoCase)(std::string_view text, std::string_view prefix) = nullptr;
};

// The module's calls (main thread): CreateWebView and ShutdownWebViews
// (platform/web_view.h) once the module is loaded.
struct WebViewModuleCalls {
  uint32_t version = kWebViewModuleVersion;
  std::unique_ptr<WebView> (*createWebView)(int width, int height) = nullptr;
  void (*shutdown)() = nullptr;
};

// Takes the program's calls (kept for the process) and gives the module's;
// null when the versions differ.
using WebViewModuleEntry = const WebViewModuleCalls* (*)(const WebViewHostCalls* host);

}  // namespace plat
