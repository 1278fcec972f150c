#pragma once
// The default data of the character select and make windows, the
// second-password keypad, the rename window and the unified-server choice: their
// backgrounds with the window's name in the title bar and the names of the
// fields beside the places where the windows write the values, the slot
// marks, and their buttons with words. Written into the data folder by mkdata.

#include <cstdint>
#include <string>

namespace tools {

// Known colours and places, for checks of what the screen shows.
inline constexpr int kCharWindowWidth = 576, kCharWindowHeight = 358;
inline constexpr int kCharTitleBarHeight = 22;
inline constexpr uint32_t kCharTitleBar = 0xFF3C5A96;    // the title bar; its name in white
inline constexpr uint32_t kCharWindowFace = 0xFFE8ECF4;  // the body
inline constexpr uint32_t kCharPlayFace = 0xFF50A050;    // the select window's play button

// The second-password keypad: its size and the digit keys' square faces.
inline constexpr int kKeypadWidth = 540, kKeypadHeight = 365;
inline constexpr int kKeypadKeySize = 50;

bool WriteCharWindowDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
