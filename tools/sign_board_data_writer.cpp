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
constexpr const char* kLuaUiFolder =
    "\\192\\175\\192\\250\\192\\206\\197\\205\\198\\228\\192\\204\\189\\186\\\\signboard\\\\";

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

namespace {

// The meadow's picture: a sky with a sun over a green hill on which a red
// flag flies, in a frame of dark wood.
ArgbPicture MeadowPicture() {
  constexpr int w = kSignPictureW, h = kSignPictureH;
  ArgbPicture picture(w, h, kSignPictureSky);
  for (int x = 0; x < w; ++x) {
    // The hill's top rises towards the middle.
    const int dx = x - w / 2;
    const int top = h * 3 / 5 + dx * dx / 60;
    picture.Fill(x, top, 1, h - top, 0xFF3C8C3C);
  }
  for (int y = -3; y <= 3; ++y)
    for (int x = -3; x <= 3; ++x)
      if (x * x + y * y <= 9) picture.Fill(w - 9 + x, 7 + y, 1, 1, 0xFFFFE070);  // the sun
  picture.Fill(w / 2 - 1, h / 3, 1, h * 3 / 5 - h / 3 + 1, 0xFFF0F0F0);          // the pole
  picture.Fill(w / 2, h / 3, 8, 5, 0xFFD83030);                                  // the flag
  picture.Fill(0, 0, w, 2, 0xFF4A3322);
  picture.Fill(0, h - 2, w, 2, 0xFF4A3322);
  picture.Fill(0, 0, 2, h, 0xFF4A3322);
  picture.Fill(w - 2, 0, 2, h, 0xFF4A3322);
  return picture;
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
  w.Bmp(kSignBoardPicture, MeadowPicture());
  return w.ok;
}

}  // namespace tools
