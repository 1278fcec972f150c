#include "windows/charselect/char_windows_host.h"

namespace {

CharWindowsHost* g_charWindowsHost = nullptr;  // not owned; set at start-up

}  // namespace

void SetCharWindowsHost(CharWindowsHost* host) { g_charWindowsHost = host; }
CharWindowsHost* GetCharWindowsHost() { return g_charWindowsHost; }
