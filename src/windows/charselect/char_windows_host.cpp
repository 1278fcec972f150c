#include "windows/charselect/char_windows_host.h"

namespace {

CharWindowsHost* g_charWindowsHost = nullptr;  // not owned; set at start-up
CharSpriteNames* g_charSpriteNames = nullptr;  // not owned; set at start-up

}  // namespace

void SetCharWindowsHost(CharWindowsHost* host) { g_charWindowsHost = host; }
CharWindowsHost* GetCharWindowsHost() { return g_charWindowsHost; }
void SetCharSpriteNames(CharSpriteNames* names) { g_charSpriteNames = names; }
CharSpriteNames* GetCharSpriteNames() { return g_charSpriteNames; }
