#pragma once
// Default data for the session's Lua queries: the hot-key script that the
// start-up resets, and empty answers for the other script questions the
// session asks while the game runs.

#include <string>

namespace tools {

// The hot-key script ("Lua Files\HotKey"): defaults, the player's changes,
// key names and the writer of the player's key file.
const char* HotKeyScript();
// The styling shop's StylingShop_ functions over the global StylingShopTable
// ("Lua Files\StylingShop\StylingShopInfo_F").
const char* StylingShopFunctionsScript();
// The dress room's four list functions over DressRoomLists ("Lua Files\DressRoom\Dress_f").
const char* DressRoomFunctionsScript();

// dataFolder is the "data" folder. False, with a reason in *error, on failure.
bool WriteSessionQueriesDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
