#pragma once
// The default data the login screens need: the message texts they show, the
// login wallpaper and notice pictures, the box picture and the OK and Cancel
// button faces. Written into the data folder by mkdata.

#include <cstdint>
#include <string>

namespace tools {

// Known colours of the generated pictures (0xAARRGGBB), for checks of what
// the screen shows.
inline constexpr uint32_t kLoginWallpaperColour = 0xFF1E5A78;  // the wallpaper's field
inline constexpr uint32_t kLoginWallpaperBand = 0xFFE0B040;    // its band across the top
inline constexpr int kLoginWallpaperWidth = 1024;
inline constexpr int kLoginWallpaperHeight = 768;
inline constexpr int kLoginWallpaperBandHeight = 96;
inline constexpr uint32_t kNoticeColour = 0xFF402030;

bool WriteLoginDefaultData(const std::string& dataFolder, std::string* error);

// The message-text table: the texts the login road shows, every other id
// "NO MSG : <id>" (what an id without a text shows anyway).
std::string MakeMsgStringTable();

}  // namespace tools
