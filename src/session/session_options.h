#pragma once
// The camera values the options carry between runs: pitch (degrees) and
// distance of the camera on indoor and outdoor maps, with their limits. The
// game mode takes the pair of the map kind on entering a map and gives the
// camera's values back on leaving it.

#include <string>
#include <string_view>

extern float g_indoorViewLatitude;
extern float g_indoorViewDistance;
extern float g_outdoorViewLatitude;
extern float g_outdoorViewDistance;
extern float g_viewDistanceMin;
extern float g_indoorViewDistanceMax;
extern float g_outdoorViewDistanceMax;

// One line of the options file (with CR LF), or empty when it would not fit
// the 200-byte line limit. Texts are written as Lua strings with backslash,
// quote, CR, LF and NUL escaped; reals with six decimals and a '.' whatever
// the locale.
std::string FormatOptionInt(const char* key, int value);
std::string FormatOptionFloat(const char* key, float value);
std::string FormatOptionText(const char* key, std::string_view text);

// Points the Lua functions "c_SetCmdOnOffList" and "c_GetCmdOnOffValue" at
// g_session's command switches (keeping the Lua bridge's other hooks).
void InstallCommandSwitchHooks();
