#pragma once
// The companion AI scripts of the default data: a small script of our own
// for the homunculus ("AI/AI.lua") and the mercenary ("AI/AI_M.lua") beside
// the data folder. It follows the owner, obeys the move and attack commands
// the player gives, and stays put otherwise.

#include <string>

namespace tools {

// The script's text (both companions use the same one).
std::string CompanionAIScript();
// Writes both scripts under programFolder/AI. False, with a reason in *error.
bool WriteCompanionAIDefaultData(const std::string& programFolder, std::string* error);

}  // namespace tools
