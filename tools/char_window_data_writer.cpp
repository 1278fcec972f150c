#include "tools/char_window_data_writer.h"

#include <cmath>
#include <string_view>

#include "tools/label_painter.h"
#include "tools/ui_bitmap_writer.h"

namespace tools {
namespace {

constexpr uint32_t kKey = 0xFFFF00FF;  // the colour key: transparent in the windows
constexpr uint32_t kFrame = 0xFF6E7C96;
constexpr uint32_t kPlate = 0xFFD4DAE6;      // where a slot or the preview stands
constexpr uint32_t kField = 0xFFF8F9FC;      // behind a value the window writes
constexpr uint32_t kFieldName = 0xFF404860;  // the names of the fields
constexpr uint32_t kMarkFace = 0xFFF6E6A8;   // a chosen slot
constexpr uint32_t kMarkFrame = 0xFFC89A30;
constexpr uint32_t kButton = 0xFF8CA0C8;
constexpr uint32_t kGrey = 0xFFA0A4AC;  // a button that cannot be pressed
constexpr uint32_t kRed = 0xFFB05050;

const char* const kOutOverPress[3] = {"_out.bmp", "_over.bmp", "_press.bmp"};
const char* const kPlainAb[3] = {".bmp", "_a.bmp", "_b.bmp"};

// The window's face: a framed body under a title bar holding its name.
ArgbPicture WindowFace(std::string_view title) {
  ArgbPicture face(kCharWindowWidth, kCharWindowHeight, kCharWindowFace);
  face.Fill(0, 0, kCharWindowWidth, kCharTitleBarHeight, kCharTitleBar);
  face.Fill(0, kCharTitleBarHeight - 1, kCharWindowWidth, 1, kFrame);
  face.Frame(kFrame);
  DrawLabel(face, title, 10, 0, kCharWindowWidth / 2, kCharTitleBarHeight, 14, true, 0xFFFFFFFF, 0xFF1E2C4A);
  return face;
}

// A framed plate (x, y, w, h) with a field name left of it, its letters
// level with the text the window writes into the plate.
void Field(ArgbPicture& face, std::string_view name, int nameX, int x, int y, int w, int h) {
  face.Fill(x, y, w, h, kField);
  DrawText(face, name, nameX, y + 1, 12, true, kFieldName);
}

ArgbPicture Plate(int w, int h, uint32_t fill, uint32_t frame) {
  ArgbPicture plate(w, h, fill);
  plate.Frame(frame);
  return plate;
}

// The chosen slot's mark: a band round a see-through middle, so the figure
// and the texts its window draws beneath the mark stay in sight.
ArgbPicture Mark(int w, int h) {
  ArgbPicture mark = Plate(w, h, kMarkFace, kMarkFrame);
  mark.Fill(5, 5, w - 10, h - 10, kKey);
  return mark;
}

// A disc on the colour key.
ArgbPicture Ball(int size, uint32_t fill, uint32_t edge) {
  ArgbPicture ball(size, size, kKey);
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - c, y - c);
      if (d <= c + 0.2) ball.Fill(x, y, 1, 1, d > c - 1.2 ? edge : fill);
    }
  }
  return ball;
}

// The select window (576 x 358): three slots of 136 x 146 from x = 56 every
// 165 pixels at y = 30, the page balls and the count at y = 182, the values
// of the chosen character from y = 201 in rows of 17 (two columns from x =
// 111 and 267, the map name at y = 309), the buttons at y = 334.
void WriteSelectWindow(UiBitmapWriter& w) {
  const std::string folder = "select_character/";
  ArgbPicture face = WindowFace("Select a character");
  for (int i = 0; i < 3; ++i) {
    face.Fill(56 + 165 * i, 30, 136, 146, kPlate);
    face.Fill(56 + 165 * i + 18, 150, 100, 1, 0xFFB0B8C8);  // where the characters stand
  }
  face.Fill(12, 195, kCharWindowWidth - 24, 1, 0xFFB0B8C8);
  const char* const left[6] = {"Name", "Job", "Level", "Exp", "HP", "SP"};
  const char* const right[6] = {"Str", "Agi", "Vit", "Int", "Dex", "Luk"};
  for (int row = 0; row < 6; ++row) {
    Field(face, left[row], 40, 108, 200 + 17 * row, 96, 15);
    Field(face, right[row], 222, 264, 200 + 17 * row, 96, 15);
  }
  Field(face, "Map", 40, 108, 308, 256, 15);
  face.Fill(1, 328, kCharWindowWidth - 2, 29, 0xFFD0D6E2);
  face.Fill(1, 328, kCharWindowWidth - 2, 1, 0xFFB0B8C8);
  w.Bmp(folder + "bg_select_character.bmp", face);
  w.Bmp(folder + "select_mark.bmp", Mark(136, 146));

  w.Button(folder + "btn_ok", "Play", kOutOverPress, 64, 20, kCharPlayFace);
  w.Bmp(folder + "btn_ok_disable.bmp", w.Face("btn_ok_disable", "Play", 64, 20, 0, kGrey));
  w.Button(folder + "btn_delete", "Delete", kOutOverPress, 64, 20, kRed);
  w.Bmp(folder + "btn_delete_disable.bmp", w.Face("btn_delete_disable", "Delete", 64, 20, 0, kGrey));
  w.Button(folder + "btn_payinfo", "Billing", kOutOverPress, 64, 20);
  w.Button(folder + "btn_delete_reserve", "Delete later", kOutOverPress, 80, 20, kRed);
  w.Button(folder + "btn_delete_cancel", "Keep", kOutOverPress, 64, 20);
  w.Button(folder + "btn_add", "Make", kOutOverPress, 48, 20, kCharPlayFace);
  w.Button(folder + "chr_arrow_l", Mark::kLeft, kOutOverPress, 20, 30);
  w.Button(folder + "chr_arrow_r", Mark::kRight, kOutOverPress, 20, 30);
  w.Bmp(folder + "page_ball_empty.bmp", Ball(10, kCharWindowFace, kFrame));
  w.Bmp(folder + "page_ball_fill.bmp", Ball(10, kCharTitleBar, kFrame));
  ArgbPicture closed = Plate(94, 40, 0xFFB4B8C0, kFrame);
  DrawLabel(closed, "Closed", 0, 0, 94, 40, 14, true, 0xFFFFFFFF, 0xFF505660);
  w.Bmp(folder + "slot_closed.bmp", closed);
  // The hint over an empty account: white lines in a 92-pixel box from y = 9.
  w.Bmp(folder + "balloon.bmp", Plate(92, 60, 0xFF405A8C, 0xFF2A3C60));
  ArgbPicture addOns(16, 16, kKey);
  addOns.Fill(6, 2, 4, 12, 0xFFE0A020);
  addOns.Fill(2, 6, 12, 4, 0xFFE0A020);
  w.Bmp("Add_Ons.bmp", addOns);
  // The second password's buttons (make, delete, in use) in the interface folder.
  w.Button("btn_make", "Make", kPlainAb, 48, 20);
  w.Button("btn_del", "Delete", kPlainAb, 48, 20, kRed);
  w.Button("btn_big_used", "PIN on", kPlainAb, 60, 20);
}

// The make window (576 x 358): the race's plate of 376 x 138 at (20, 32) with
// its texts, the turning preview with its feet at (475, 135), the name field
// at (440, 164), the sex, hair style and hair colour choices at x = 474 and
// 514 on rows 194, 216 and 238, Create at (441, 278).
void WriteMakeWindow(UiBitmapWriter& w) {
  const std::string folder = "make_character/";
  ArgbPicture face = WindowFace("Make a character");
  face.Fill(20, 32, 376, 138, kPlate);
  face.Fill(420, 30, 140, 120, kPlate);
  face.Fill(440, 135, 70, 1, 0xFFB0B8C8);
  Field(face, "Name", 404, 438, 162, 114, 20);
  DrawText(face, "Sex", 420, 197, 12, true, kFieldName);
  DrawText(face, "Hair", 420, 219, 12, true, kFieldName);
  DrawText(face, "Colour", 420, 241, 12, true, kFieldName);
  w.Bmp(folder + "bg_create_character.bmp", face);
  w.Bmp(folder + "select_mark_cha_create.bmp", Mark(376, 138));
  w.Button(folder + "btn_create", "Create", kOutOverPress, 110, 24, kCharPlayFace);
  const int sexHeight = ButtonLabelHeight(38, 20, {"Male", "Female"});
  w.Button(folder + "btn_gender_m", "Male", kOutOverPress, 38, 20, 0, sexHeight);
  w.Button(folder + "btn_gender_f", "Female", kOutOverPress, 38, 20, 0, sexHeight);
  w.Button(folder + "chr_arrow_rotate_l", Mark::kLeft, kOutOverPress, 16, 16);
  w.Button(folder + "chr_arrow_rotate_r", Mark::kRight, kOutOverPress, 16, 16);
  w.Button(folder + "arrow_box_l", Mark::kLeft, kOutOverPress, 16, 16);
  w.Button(folder + "arrow_box_r", Mark::kRight, kOutOverPress, 16, 16);
  w.Bmp(folder + "badge_new.bmp", w.Face("badge_new", "New", 30, 16, 0, 0xFFE0A020));
}

// The second-password keypad (540 x 365): the body under the title bar with
// the three PIN fields' plate at x = 404, the ten digit keys (50 x 50, the
// digit on each state's face) and the reset key in the interface's basic
// folder, the large buttons (100 x 24) in the interface folder.
void WriteKeypadWindow(UiBitmapWriter& w) {
  const std::string basic = "basic_interface/";
  ArgbPicture body(kKeypadWidth, kKeypadHeight - 17, kCharWindowFace);
  body.Fill(204, 64, 196, 252, kPlate);
  body.Fill(404, 64, 120, 122, kPlate);
  body.Frame(kFrame);
  w.Bmp(basic + "2ndpassword_bg.bmp", body);
  const char* const keyEndings[3] = {"-a.bmp", "-b.bmp", "-c.bmp"};
  for (int digit = 0; digit <= 9; ++digit) {
    w.Button(basic + std::to_string(digit), std::to_string(digit), keyEndings, kKeypadKeySize, kKeypadKeySize);
  }
  w.Button(basic + "reset", "Reset", keyEndings, kKeypadKeySize, kKeypadKeySize, kRed);
  const char* const bigEndings[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_big_ok", "OK", bigEndings, 100, 24, kCharPlayFace);
  w.Button("btn_big_next", "Next", bigEndings, 100, 24, kCharPlayFace);
  w.Button("btn_big_cancel", "Cancel", bigEndings, 100, 24, kRed);
  for (const char* stem : {"btn_big_change", "btn_big_unused"}) {
    const std::string label = std::string(stem) == "btn_big_change" ? "Change" : "Unused";
    w.Button(stem, label, bigEndings, 100, 24);
    w.Bmp(std::string(stem) + "_c.bmp", w.Face(std::string(stem) + "_c", label, 100, 24, 0, kGrey));
  }
}

// The rename window (184 x 105) with its name field at (60, 44), and the
// unified-server choice (540 or 783 x 400) with a plate under each figure
// (six or nine columns 81 pixels apart from x = 27, rows at y = 95 and 244).
void WriteAccountWindows(UiBitmapWriter& w) {
  ArgbPicture rename(184, 105, kCharWindowFace);
  rename.Fill(0, 0, 184, 17, kCharTitleBar);
  rename.Frame(kFrame);
  DrawLabel(rename, "Rename", 6, 0, 120, 17, 12, true, 0xFFFFFFFF, 0xFF1E2C4A);
  DrawText(rename, "Name", 12, 47, 12, true, kFieldName);
  w.Bmp("login_interface/change_name.bmp", rename);
  w.Bmp("login_interface/name-edit.bmp", Plate(110, 18, kField, kFrame));
  for (int columns : {6, 9}) {
    const int width = columns == 6 ? 540 : 783;
    ArgbPicture face(width, 400, kCharWindowFace);
    face.Fill(0, 0, width, 17, kCharTitleBar);
    face.Frame(kFrame);
    DrawLabel(face, "Characters to keep", 6, 0, 240, 17, 12, true, 0xFFFFFFFF, 0xFF1E2C4A);
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < columns; ++column) face.Fill(27 + 81 * column, 95 + 149 * row, 78, 116, kPlate);
    }
    w.Bmp(columns == 6 ? "login_interface/selCharForIntergration.bmp" : "login_interface/selCharForIntergration2.bmp",
          face);
  }
}

}  // namespace

bool WriteCharWindowDefaultData(const std::string& dataFolder, std::string* error) {
  UiBitmapWriter w(dataFolder, error, kButton);
  WriteSelectWindow(w);
  WriteMakeWindow(w);
  WriteKeypadWindow(w);
  WriteAccountWindows(w);
  return w.ok;
}

}  // namespace tools
