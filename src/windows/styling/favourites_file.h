#pragma once
// The styling shop's favourites file, "savedata\LikeListInfoFile.lua": one
// plain-text file for every character of the installation (not a Lua script,
// whatever its name says), read when the shop opens and rewritten when it
// closes. A record is sixteen "key:value" lines ending in "*", every line
// ending in CR LF. The file is read as data only: at most kMaxFileBytes of
// it, key matching and number reading bounded by the text, records that do
// not fit skipped. Names are escaped on writing so that a line break in a
// name cannot start a line of its own.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace styling {

inline constexpr const char* kFavouritesFile = "savedata\\LikeListInfoFile.lua";
inline constexpr size_t kMaxFileBytes = 1 << 20;
inline constexpr size_t kMaxNameBytes = 23;  // of the name itself, unescaped

struct FavouriteRecord {
  std::string name;  // unescaped; empty when the stored name could not be accepted
  bool nameValid = false;
  int slot = 4;  // 4: no slot given
  int hairColour = 0, hairStyle = 0, clothesColour = 0;
  int top = 0, mid = 0, lower = 0;
  std::array<int, 6> goods{};  // by part kind 1..6
  int garment = 0;
};

// Runs the record parser over the text; take tells whether a finished record
// is taken (which resets its look values and moves past it).
void ParseFavourites(std::string_view text, const std::function<bool(const FavouriteRecord&)>& take);
// One record in the file's format (CR LF line ends), the name escaped.
std::string FormatFavouriteRecord(const FavouriteRecord& record);
// "%" becomes "%25", CR "%0D", LF "%0A", "=" "%3D"; UnescapeName undoes it
// (a "%" not followed by two hexadecimal digits stays as it is).
std::string EscapeName(std::string_view name);
std::string UnescapeName(std::string_view stored);

// The whole file, at most kMaxFileBytes of it; false when it cannot be read.
bool ReadFavouritesFile(std::string* text);
// Replaces the file with the text; false when it cannot be written.
bool WriteFavouritesFile(const std::string& text);

}  // namespace styling
