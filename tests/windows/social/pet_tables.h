#pragma once
// The pet tables the pet windows' tests share: the evolution script of the
// given recipe lines (calls of InsertEvolutionRecipeLGU) written into the
// data folder and loaded anew, the pet queries (egg 9001 holds "Poring",
// class 1002; egg 9100 "Drops", 1003) and message texts "m<id>" up to 2610.

#include <string>

namespace testsupport {
class TempDir;
}

namespace wtest {

// False when the evolution table or the queries do not load.
bool LoadPetTables(const testsupport::TempDir& dir, const std::string& recipeLines);

}  // namespace wtest
