#include "3dlib/engine_host.h"

#include <cstdio>

#include "platform/log.h"

C3dEngineHost g_3dHost;

void Engine3dErrorMsg(const plat::BoxText& text) {
  if (g_3dHost.errorMsg)
    g_3dHost.errorMsg(text);
  else
    TOLV_LOG(kError, "3d", "%s", text.Utf8().c_str());
}
