#pragma once
// Reader of the text form of the body-sprite action tables (sprite_tables.txt),
// used only by the build-time generator and its tests. The game itself never
// reads this text: the generator turns it into compiled-in arrays.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

struct SpriteTableEntry {
  std::string key;             // as written in the text (UTF-8)
  std::vector<double> values;  // one per action index: 8 per action
  int line = 0;                // line of the key, for messages
};

struct SpriteTableText {
  std::vector<SpriteTableEntry> intRows;    // section "[int]", in text order
  std::vector<SpriteTableEntry> floatRows;  // section "[float]", in text order
};

// Parses and checks the whole text. Integer values must be whole 32-bit numbers,
// real values exactly representable as 32-bit floats; keys are unique within a
// section, free of blanks, folders and upper-case ASCII letters, and end in
// ".act"; both sections hold the same keys with vectors of the same lengths.
// On any fault returns nullopt and sets *error to "line N: what is wrong".
std::optional<SpriteTableText> ParseSpriteTableText(std::string_view text, std::string* error);

}  // namespace tables
