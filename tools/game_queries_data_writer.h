#pragma once
// The default answers of the smaller game tables the program asks by Lua
// function (emotions, pets, titles, NPC radii, item options, quest texts): each function
// exists and answers "nothing known", so no call shows an error box; and the
// emotions' balloon sprite the emote list and the actors' emotions show.

#include <string>

namespace tools {

// dataFolder is the "data" folder. False, with a reason in *error, on failure.
bool WriteGameQueriesDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
