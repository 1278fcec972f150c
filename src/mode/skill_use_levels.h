#pragma once
// The casting level the player chose for each skill, kept across sessions in
// the registry: one key per character server and character slot under the
// program's key and "\SkillUseLevelInfo", one 32-bit value per skill whose
// level is chosen (the value name is the skill id). Saved when the character
// leaves the map server (back to the character selection, or quitting) and
// read when a character is selected. Main thread only.

#include <string>

// The key of the current character: the server name (a path separator in it
// becomes '_') and the selected slot.
std::string SkillUseLevelKeyPath();
// Replaces the character's key with the chosen levels of the player's, the
// homunculus's and the mercenary's skills (ids 1 to 5070, 8000 to 8044 and
// 8200 to 8442); false when the registry could not be written.
bool SaveSkillUseLevels();
// Sets the levels the character's key holds; a missing key changes nothing.
void LoadSkillUseLevels();
