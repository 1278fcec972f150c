#include "app/mode_host.h"

#include <utility>

#include "app/globals.h"
#include "platform/process.h"

namespace {

ModeHost g_modeHost;

}  // namespace

void SetModeHost(ModeHost host) { g_modeHost = std::move(host); }

const ModeHost& GetModeHost() { return g_modeHost; }

void OpenRegionalHomepage() {
  if (g_serviceType != 11 || !g_modeHost.regionalHomepageUrl) return;
  const std::string url = g_modeHost.regionalHomepageUrl();
  if (!url.empty()) plat::OpenUrl(url);
}
