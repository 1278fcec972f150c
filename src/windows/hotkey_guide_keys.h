#pragma once
// The key caps of the hot-key guide's keyboard: each key's label, virtual-key
// code and place in the window. The window draws the labels and lights the
// keys of a binding over them; the default data's writer draws the keyboard
// picture beneath from the same places, so caps and labels stay in line.
// Data only: the writer, which links none of the windows, includes it too.

#include <cstdint>

namespace hotkey_guide {

inline constexpr uint8_t kLeft = 0, kRight = 2, kCentre = 6;

// One key cap's place; second marks the second place of Enter and Shift.
struct KeyPlace {
  const char* label;
  int code;
  int x, y;
  int width = 36;
  uint8_t alignment = kCentre;
  int margin = 0;
  int height = 36;
  bool second = false;
};

// "←", "→", "↑", "↓" and "▤" in code page 949.
#define KEY_LEFT "\xA1\xE7"
#define KEY_RIGHT "\xA1\xE6"
#define KEY_UP "\xA1\xE8"
#define KEY_DOWN "\xA1\xE9"
#define KEY_MENU "\xA2\xC7"

inline constexpr KeyPlace kKeyPlaces[] = {
    {"Esc", 27, 21, 46},
    {"F1", 112, 83, 46},
    {"F2", 113, 122, 46},
    {"F3", 114, 161, 46},
    {"F4", 115, 200, 46},
    {"F5", 116, 267, 46},
    {"F6", 117, 306, 46},
    {"F7", 118, 345, 46},
    {"F8", 119, 384, 46},
    {"F9", 120, 450, 46},
    {"F10", 121, 489, 46},
    {"F11", 122, 528, 46},
    {"F12", 123, 567, 46},
    {"PrtSc", 44, 624, 46},
    {"Scroll", 145, 663, 46},
    {"Pause", 19, 702, 46},
    {"`", 192, 21, 93},
    {"1", 49, 60, 93},
    {"2", 50, 99, 93},
    {"3", 51, 138, 93},
    {"4", 52, 177, 93},
    {"5", 53, 216, 93},
    {"6", 54, 255, 93},
    {"7", 55, 294, 93},
    {"8", 56, 333, 93},
    {"9", 57, 372, 93},
    {"0", 48, 411, 93},
    {"-", 189, 450, 93},
    {"=", 187, 489, 93},
    {KEY_LEFT, 8, 528, 93, 75, kLeft, 15},
    {"Insert", 45, 624, 93},
    {"Home", 36, 663, 93},
    {"PgUp", 33, 702, 93},
    {"Num", 144, 759, 93},
    {"/", 111, 798, 93},
    {"*", 106, 837, 93},
    {"-", 109, 876, 93},
    {"Tab", 9, 21, 132, 55, kLeft, 15},
    {"Q", 81, 79, 132},
    {"W", 87, 118, 132},
    {"E", 69, 157, 132},
    {"R", 82, 196, 132},
    {"T", 84, 235, 132},
    {"Y", 89, 274, 132},
    {"U", 85, 313, 132},
    {"I", 73, 352, 132},
    {"O", 79, 391, 132},
    {"P", 80, 430, 132},
    {"[", 219, 469, 132},
    {"]", 221, 508, 132},
    {"\\", 220, 547, 132, 56, kLeft, 11},
    {"Delete", 46, 624, 132},
    {"End", 35, 663, 132},
    {"PgDn", 34, 702, 132},
    {"7", 103, 759, 132},
    {"8", 104, 798, 132},
    {"9", 105, 837, 132},
    {"+", 107, 876, 132, 36, kCentre, 0, 75},
    {"Caps", 20, 21, 171, 75, kLeft, 15},
    {"A", 65, 99, 171},
    {"S", 83, 138, 171},
    {"D", 68, 177, 171},
    {"F", 70, 216, 171},
    {"G", 71, 255, 171},
    {"H", 72, 294, 171},
    {"J", 74, 333, 171},
    {"K", 75, 372, 171},
    {"L", 76, 411, 171},
    {";", 186, 450, 171},
    {"'", 222, 489, 171},
    {"Enter", 13, 528, 171, 75, kRight, 20},
    {"4", 100, 759, 171},
    {"5", 101, 798, 171},
    {"6", 102, 837, 171},
    {"Shift", 16, 21, 210, 94, kLeft, 15},
    {"Z", 90, 118, 210},
    {"X", 88, 157, 210},
    {"C", 67, 196, 210},
    {"V", 86, 235, 210},
    {"B", 66, 274, 210},
    {"N", 78, 313, 210},
    {"M", 77, 352, 210},
    {",", 188, 391, 210},
    {".", 190, 430, 210},
    {"/", 191, 469, 210},
    {"Shift", 16, 508, 210, 95, kRight, 20, 36, true},
    {KEY_UP, 38, 663, 210},
    {"1", 97, 759, 210},
    {"2", 98, 798, 210},
    {"3", 99, 837, 210},
    {"Enter", 13, 876, 210, 36, kCentre, 0, 75, true},
    {"Ctrl", 17, 21, 249, 55, kLeft, 15},
    {"Alt", 18, 118, 249, 49},
    {"Space", 32, 170, 249, 246},
    {KEY_MENU, 93, 508, 249},
    {nullptr, 25, 547, 249, 56},
    {KEY_LEFT, 37, 624, 249},
    {KEY_DOWN, 40, 663, 249},
    {KEY_RIGHT, 39, 702, 249},
    {"0", 96, 759, 249},
    {"Del", 110, 837, 249},
};

#undef KEY_LEFT
#undef KEY_RIGHT
#undef KEY_UP
#undef KEY_DOWN
#undef KEY_MENU

}  // namespace hotkey_guide
