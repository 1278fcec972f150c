#pragma once
// The default data's lapine boxes: the two Lua tables the boxes read (a
// synthesis box that needs two placements of two ingredient kinds, an
// upgrade box that takes two item kinds) and the boxes' interface pictures.

#include <string>

namespace tools {

// The synthesis box of the default table: its box item, its ingredient kinds
// with the count one placement takes, and how many placements it needs.
inline constexpr int kLapineSynthesisBoxId = 12802;
inline constexpr int kLapineIngredientA = 909, kLapineIngredientACount = 2;
inline constexpr int kLapineIngredientB = 512, kLapineIngredientBCount = 1;
inline constexpr int kLapineSynthesisNeed = 2;
inline constexpr char kLapineSynthesisText[] = "Two of: Jellopy x2, Apple";
// The upgrade box of the default table and the item kinds it takes.
inline constexpr int kLapineUpgradeBoxId = 12803;
inline constexpr int kLapineUpgradeTargetA = 1201, kLapineUpgradeTargetB = 2301;
inline constexpr char kLapineUpgradeText[] = "A knife or a shirt";

// dataFolder is the "data" folder. False, with a reason in *error, on failure.
bool WriteLapineDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
