#pragma once
// The default data's map decorations: the table readers, a board and a
// picture on the meadow, and the board's pictures.

#include <cstdint>
#include <string>

namespace tools {

// The board and the picture of the default table (interface folder paths,
// '/' separated), their cells on the meadow and the board's line and colour:
// the end-to-end tests look for them on the screen.
inline constexpr char kSignBoardBackground[] = "signboard/bg_signboard.bmp";
inline constexpr char kSignBoardIcon[] = "signboard/icon_welcome.bmp";
inline constexpr char kSignBoardPicture[] = "signboard/meadow_flag.bmp";
inline constexpr int kSignBoardCellX = 27, kSignBoardCellY = 26;
inline constexpr int kSignPictureCellX = 20, kSignPictureCellY = 22;
inline constexpr int kSignPictureW = 40, kSignPictureH = 30;
// The picture: a little landscape in a wooden frame, its sky this colour (ARGB).
inline constexpr uint32_t kSignPictureSky = 0xFF78B4F0;
inline constexpr uint32_t kSignBoardTextColour = 0xFFFFE000;  // ARGB, as "#FFE000"
inline constexpr char kSignBoardText[] = "Meadow Gate";

// The Lua readers of the decoration table ("GetTableSizeForC",
// "GetSignBoardListTable") that the program calls; the table itself is
// "SignBoardList", one row per decoration.
const char* SignBoardReaders();

bool WriteSignBoardDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
