#pragma once
// The default skill scripts: a small skill table of our own (a few skills for
// the novice, two first jobs and one second job) with the names,
// descriptions, SP, areas and tree places the skill windows and the skill
// packets ask for, the skill effect questions and the status icon texts.

#include <string>
#include <vector>

namespace tools {

// The names the skill table gives its skills, in table order (the skill
// windows show them).
std::vector<std::string> DefaultSkillNames();

// dataFolder is the "data" folder. False, with a reason in *error, on failure.
bool WriteSkillDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
