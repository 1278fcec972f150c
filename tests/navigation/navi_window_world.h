#pragma once
// The navigation world of the window tests: the process-wide manager (the
// one the windows reach), its world, windows made and closed through the
// real window manager, and the navigation windows registered.

#include <gtest/gtest.h>

#include <memory>

#include "navi_test_world.h"
#include "navigation/navi_manager.h"
#include "navigation/navi_windows.h"
#include "navigation/world_map_wnd.h"
#include "ui/window_mgr.h"

namespace navitest {

// Null (with a test failure) when a manager exists already; the caller
// destroys the world, then the instance.
inline std::unique_ptr<World> MakeWindowWorld(UIWindowMgr& mgr) {
  if (!NaviManager::CreateInstance()) {
    ADD_FAILURE() << "a navigation manager exists already";
    return nullptr;
  }
  auto world = std::make_unique<World>(*NaviManager::GetInstance());
  NaviHost host = world->manager.Host();
  host.isWindowOpen = [&mgr](int id) { return mgr.GetWindow(id) != nullptr; };
  host.makeWindow = [&mgr](int id) { mgr.MakeWindow(id); };
  host.closeWindow = [&mgr](int id) { mgr.DeleteWindow(id); };
  host.raiseWindow = [&mgr](int id) { mgr.PutOnTop(mgr.GetWindow(id)); };
  host.refreshWindow = RefreshNaviWindow;
  host.markWorldMap = MarkOpenWorldMap;
  world->manager.SetHost(host);
  RegisterNaviWindows(mgr);
  return world;
}

}  // namespace navitest
