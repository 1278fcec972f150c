#include "client/program_windows.h"

#include "navigation/navi_windows.h"
#include "ui/window_mgr.h"
#include "windows/feature_windows_install.h"
#include "windows/windows_install.h"

void RegisterProgramWindows(UIWindowMgr& mgr) {
  RegisterGameWindows(mgr);
  RegisterFeatureWindows(mgr);
  RegisterNaviWindows(mgr);
}
