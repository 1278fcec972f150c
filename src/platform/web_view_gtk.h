#pragma once
// The real web view: WebKitGTK in a GTK window, in the platform_webview
// library (only the program and the tests of real pages link it).

#include <memory>

#include "platform/web_view.h"

namespace plat {

// A new hidden view whose page is width x height pixels (at least 100 x 100);
// null when there is no display to show it on (neither DISPLAY nor
// WAYLAND_DISPLAY is set, or the toolkit could not open it earlier in this
// run). Never waits for the toolkit: the first call starts its thread, and a
// view whose toolkit then finds no display reports itself broken. Main thread.
std::unique_ptr<WebView> CreateWebView(int width, int height);

}  // namespace plat
