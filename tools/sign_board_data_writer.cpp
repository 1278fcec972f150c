#include "tools/sign_board_data_writer.h"

#include <cstdio>

#include "tools/data_writer.h"
#include "tools/label_painter.h"
#include "tools/ui_bitmap_writer.h"

namespace tools {

// The readers of the table; the size query is shared with other tables and
// only made when no script made it before.
const char* SignBoardReaders() {
  return R"(-- One decoration per row: map, cell x, cell y, height (3 stands on the
-- ground), kind (1 picture, 2 animated icon, 3 sign board), image, text,
-- text colour ("#RRGGBB" or "r,g,b"). Row 1 gives the gaps of later rows.
GetTableSizeForC = GetTableSizeForC or function(name)
  local t = _G[name]
  if type(t) ~= "table" then return 0 end
  return #t
end
function GetSignBoardListTable(i)
  local r = SignBoardList[i]
  if type(r) ~= "table" then return nil end
  return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]
end
)";
}

namespace {

// "유저인터페이스\signboard\" in Lua decimal escapes (the names are code-page bytes).
constexpr const char* kLuaUiFolder = "\\192\\175\\192\\250\\192\\206\\197\\205\\198\\228\\192\\204\\189\\186\\\\signboard\\\\";

std::string TableScript() {
  char rows[1024];
  std::snprintf(rows, sizeof rows,
                "SignBoardList = {\n"
                "  { \"\", 0, 0, 3, 3, \"%sicon_welcome.bmp\", \"\", \"255,255,255\" },\n"
                "  { \"meadow\", %d, %d, 3, 3, nil, \"%s\", \"#FFE000\" },\n"
                "  { \"meadow\", %d, %d, 3, 1, \"%smeadow_flag.bmp\" },\n"
                "}\n",
                kLuaUiFolder, kSignBoardCellX, kSignBoardCellY, kSignBoardText, kSignPictureCellX, kSignPictureCellY,
                kLuaUiFolder);
  return rows;
}

}  // namespace

bool WriteSignBoardDefaultData(const std::string& dataFolder, std::string* error) {
  const std::string table = TableScript();
  const LuaScript scripts[] = {{"Lua Files/SignBoardList_F.lua", SignBoardReaders()},
                               {"Lua Files/SignBoardList.lua", table.c_str()}};
  if (!WriteLuaScripts(dataFolder, "LuaFiles514/", scripts, error)) return false;

  UiBitmapWriter w(dataFolder, error, 0xFF808080);
  ArgbPicture board(162, 36, 0xFF4A3322);  // dark wood
  board.Fill(2, 2, 158, 32, 0xFF6B4A30);
  w.Bmp(kSignBoardBackground, board);
  ArgbPicture icon(22, 26, 0xFFFF00FF);  // a green pennant on the colour key
  icon.Fill(3, 2, 2, 22, 0xFFE0E0E0);
  icon.Fill(5, 3, 14, 10, 0xFF30C040);
  w.Bmp(kSignBoardIcon, icon);
  ArgbPicture picture(kSignPictureW, kSignPictureH, kSignPictureColour);
  picture.Fill(0, 0, kSignPictureW, 3, 0xFF104060);
  w.Bmp(kSignBoardPicture, picture);
  return w.ok;
}

}  // namespace tools
