#include "3dlib/engine_host.h"

#include <cstdio>

C3dEngineHost g_3dHost;

void Engine3dErrorMsg(const plat::BoxText& text) {
  if (g_3dHost.errorMsg)
    g_3dHost.errorMsg(text);
  else
    std::fprintf(stderr, "Error: %s\n", text.Utf8().c_str());
}
