#include "resource/texture_host.h"

#include <atomic>

namespace {
std::atomic<ITextureHost*> g_textureHost{nullptr};
}

void SetTextureHost(ITextureHost* host) { g_textureHost.store(host); }
ITextureHost* GetTextureHost() { return g_textureHost.load(); }
