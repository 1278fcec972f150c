// CreateWebView and ShutdownWebViews of platform/web_view.h: the web view
// module, loaded at the first view from the program's own folder.
#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "platform/outbound.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/web_view.h"
#include "platform/web_view_module.h"

namespace plat {
namespace {

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Per process, from the first view on. The module stays loaded to the end:
// its libraries keep state of their own for the process's life.
struct LoadedModule {
  bool tried = false;
  const WebViewModuleCalls* calls = nullptr;
};
LoadedModule& Module() {
  static LoadedModule module;
  return module;
}

// The path is the program's folder and the module's name, never taken from
// the environment or the command line: no one but the program's installer
// chooses the code it runs.
std::string ModulePath() {
  const std::string program = GetProgramHostPath();
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  return program.substr(0, slash + 1) + kWebViewModuleFile;
}

const WebViewModuleCalls* LoadModule() {
  LoadedModule& module = Module();
  if (module.tried) return module.calls;
  module.tried = true;
  const std::string path = ModulePath();
  if (path.empty()) {
    TOLV_LOG(kWarning, "browser", "no web pages: the program's folder is unknown");
    return nullptr;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    TOLV_LOG(kWarning, "browser", "no web pages: %s did not load (%s)", path.c_str(), error ? error : "");
    return nullptr;
  }
  static const WebViewHostCalls host{kWebViewModuleVersion, WriteLogLine, RefuseOutbound, CheckedWebAddress,
                                     StartsWithNoCase};
  const auto entry = reinterpret_cast<WebViewModuleEntry>(dlsym(handle, kWebViewModuleEntry));
  const WebViewModuleCalls* calls = entry ? entry(&host) : nullptr;
  if (!calls || calls->version != kWebViewModuleVersion || !calls->createWebView || !calls->shutdown) {
    TOLV_LOG(kWarning, "browser", "no web pages: %s is not this program's web view module", path.c_str());
    return nullptr;
  }
  module.calls = calls;
  return calls;
}

}  // namespace

std::unique_ptr<WebView> CreateWebView(int width, int height) {
  // Without a display the module is not even loaded.
  if (!HasDisplay()) return nullptr;
  const WebViewModuleCalls* calls = LoadModule();
  return calls ? calls->createWebView(width, height) : nullptr;
}

void ShutdownWebViews() {
  if (const WebViewModuleCalls* calls = Module().calls) calls->shutdown();
}

}  // namespace plat
