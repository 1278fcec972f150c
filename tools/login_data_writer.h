#pragma once
// The default data the login screens need: the message texts they show, the
// login wallpaper and notice pictures, the box picture and the OK and Cancel
// buttons with their words. Written into the data folder by mkdata.

#include <cstdint>
#include <string>

namespace tools {

// Known colours and places of the generated pictures (0xAARRGGBB), for
// checks of what the screen shows.
// The login wallpaper (1024 x 768): a sky from kLoginSkyTop down to a pale
// haze, the name in kLoginTitleColour letters between the two rows given,
// green hills over the lower part, the nearest range over every row below 690.
inline constexpr int kLoginWallpaperWidth = 1024;
inline constexpr int kLoginWallpaperHeight = 768;
inline constexpr uint32_t kLoginSkyTop = 0xFF2E5C9E;
inline constexpr uint32_t kLoginTitleColour = 0xFFFFF0C8;
inline constexpr int kLoginTitleTop = 60, kLoginTitleBottom = 190;
inline constexpr uint32_t kLoginHillMid = 0xFF5E9C4A;
inline constexpr uint32_t kLoginHillNear = 0xFF3F7F35;
// The OK and Cancel buttons of the boxes (42 x 20): their faces, with the
// word in white.
inline constexpr int kLoginButtonWidth = 42, kLoginButtonHeight = 20;
inline constexpr uint32_t kLoginOkFace = 0xFF50A050;
inline constexpr uint32_t kLoginCancelFace = 0xFFB05050;
inline constexpr uint32_t kNoticeColour = 0xFF402030;

bool WriteLoginDefaultData(const std::string& dataFolder, std::string* error);

// The message-text table: the texts the login road shows, every other id
// "NO MSG : <id>" (what an id without a text shows anyway).
std::string MakeMsgStringTable();

}  // namespace tools
