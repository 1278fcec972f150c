#include "tools/login_data_writer.h"

#include <map>
#include <vector>

#include "tools/act_writer.h"
#include "tools/data_writer.h"
#include "tools/picture_writer.h"
#include "tools/pixel_painter.h"
#include "tools/spr_writer.h"
#include "tools/sprite_pair_writer.h"

namespace tools {
namespace {

// The interface folder's name in the file system (the game names it in its
// code page; files are stored under UTF-8 names).
constexpr char kUiFolder[] = "texture/유저인터페이스/";
constexpr int kMsgStringCount = 3462;

const std::map<int, const char*>& LoginTexts() {
  static const std::map<int, const char*> texts = {
      {0, "Welcome to Tolvaren. Press OK to go on."},
      {1, "Cannot connect to the server."},
      {2, "The connection to the server was lost."},
      {3, "You have been disconnected."},
      {4, "The server closed the connection."},
      {5, "This account is in use elsewhere."},
      {6, "Unregistered account."},
      {8, "This client is out of date."},
      {9, "The server refused the connection."},
      {10, "The character could not be made."},
      {11, "The character could not be made."},
      {12, "The character could not be deleted."},
      {100, "No billing information."},
      {121, "Entering the map..."},
      {122, "Connecting to the server..."},
      {123, "Making the character..."},
      {124, "Deleting the character..."},
      {208, "This account is blocked."},
      {266, "The server is full."},
      {267, "Wrong password."},
      {298, "This name is already taken."},
      {301, "The character cannot be deleted now."},
      {303, "The e-mail address is wrong."},
      {310, "This account is blocked."},
      {368, "Your play time is over."},
      {439, "The account has expired."},
      {482, "[New] "},
      {691, "Do you accept the terms?"},
      {764, "This server cannot be entered now."},
      {825, "Few players are online."},
      {826, "Some players are online."},
      {827, "Many players are online."},
      {828, "Very many players are online."},
      {829, "The servers are crowded."},
      {940, "I am away."},
      {1020, "Your account will be checked."},
      {1811, "No zone can be entered now."},
      {1816, "The deletion could not be reserved."},
      {1892, "Wrong second password. %d tries left."},
      {1907, "Wrong second password three times: the client ends."},
      {1955, "%02d:%02d:%02d / %02d:%02d:%02d"},
      {1989, "A replay of that name exists already."},
      {1990, "Recording the replay."},
      {1991, "The replay is saved."},
      {2017, "The character was renamed."},
      {3150, "The replay cannot be opened."},
      {3201, "Second password error"},
      {3202, "The login failed."},
      {3258, " (new)"},
      {3259, " (closed)"},
      {3260, " (event)"},
      {3261, "Smooth"},
      {3262, "Normal"},
      {3263, "Busy"},
      {3264, "Crowded"},
  };
  return texts;
}

std::vector<uint32_t> Fill(int w, int h, uint32_t colour) {
  return std::vector<uint32_t>(static_cast<size_t>(w) * h, colour);
}

void Border(std::vector<uint32_t>& pixels, int w, int h, uint32_t colour) {
  for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(x)] = pixels[static_cast<size_t>(h - 1) * w + x] = colour;
  for (int y = 0; y < h; ++y) pixels[static_cast<size_t>(y) * w] = pixels[static_cast<size_t>(y) * w + w - 1] = colour;
}

std::vector<uint8_t> Button(uint32_t face, uint32_t edge) {
  constexpr int w = 42, h = 20;
  std::vector<uint32_t> pixels = Fill(w, h, face);
  Border(pixels, w, h, edge);
  return WriteBmp24(w, h, pixels);
}

// The actors' shadow: a grey ellipse on the ground.
SprPaletteFrame ShadowFrame() {
  IndexCanvas shadow(24, 12);
  shadow.Ellipse(0, 0, 24, 12, 3);
  SprPaletteFrame frame = Frame(24, 12, 0);
  frame.pixels = shadow.Pixels();
  return frame;
}

// The sprites every mode keeps loaded: the mouse cursor (an arrow, white
// with a black edge, for every cursor type), the actors' shadow and the
// damage digits.
bool WriteCommonSprites(const std::string& dataFolder) {
  constexpr int kSize = 16;
  SprPaletteFrame arrow = Frame(kSize, kSize, 0);
  for (int y = 0; y < 12; ++y) {
    const int right = y < 8 ? y : 11 - y + 4;
    for (int x = 0; x <= right && x < kSize; ++x) {
      const bool edge = x == 0 || x == right || y == 11;
      arrow.pixels[static_cast<size_t>(y) * kSize + x] = edge ? 2 : 1;
    }
  }
  std::vector<SprPaletteFrame> digits;
  for (int i = 0; i < 10; ++i) digits.push_back(Frame(8, 12, 1));
  return WriteSimpleSprite(dataFolder, "sprite/cursors", {arrow}, 16) &&
         WriteSimpleSprite(dataFolder, "sprite/shadow", {ShadowFrame()}, 1) &&
         WriteSimpleSprite(dataFolder, "sprite/이팩트/숫자", digits, 10);
}

}  // namespace

std::string MakeMsgStringTable() {
  std::string table;
  const auto& texts = LoginTexts();
  for (int id = 0; id < kMsgStringCount; ++id) {
    const auto it = texts.find(id);
    table += it != texts.end() ? it->second : "NO MSG : " + std::to_string(id);
    table += "#\r\n";
  }
  return table;
}

bool WriteLoginDefaultData(const std::string& dataFolder, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!WriteHostFile(dataFolder, "msgStringTable.txt", MakeMsgStringTable()))
    return fail("cannot write msgStringTable.txt");
  if (!WriteCommonSprites(dataFolder)) return fail("cannot write the common sprites");

  // The login wallpaper: a field with a band across the top.
  constexpr int w = kLoginWallpaperWidth, h = kLoginWallpaperHeight;
  std::vector<uint32_t> wallpaper = Fill(w, h, kLoginWallpaperColour);
  for (int y = 0; y < kLoginWallpaperBandHeight; ++y)
    for (int x = 0; x < w; ++x) wallpaper[static_cast<size_t>(y) * w + x] = kLoginWallpaperBand;
  const std::vector<uint8_t> jpeg = WriteJpeg(w, h, wallpaper, 90);
  if (jpeg.empty()) return fail("cannot encode the login wallpaper");
  const std::string ui = kUiFolder;
  if (!WriteHostFile(dataFolder, ui + "loading00.jpg", jpeg.data(), jpeg.size()))
    return fail("cannot write loading00.jpg");

  std::vector<uint32_t> notice = Fill(640, 480, kNoticeColour);
  Border(notice, 640, 480, 0xFFC0A060);
  const std::vector<uint8_t> noticeBmp = WriteBmp24(640, 480, notice);
  for (const char* name : {"login_interface/warning.bmp", "login_interface/warning2.bmp"}) {
    if (!WriteHostFile(dataFolder, ui + name, noticeBmp.data(), noticeBmp.size()))
      return fail(std::string("cannot write ") + name);
  }

  std::vector<uint32_t> box = Fill(280, 120, 0xFFE0E8F0);
  Border(box, 280, 120, 0xFF405080);
  const std::vector<uint8_t> boxBmp = WriteBmp24(280, 120, box);
  if (!WriteHostFile(dataFolder, ui + "win_msgbox.bmp", boxBmp.data(), boxBmp.size()))
    return fail("cannot write win_msgbox.bmp");

  struct Face {
    const char* name;
    uint32_t face, edge;
  };
  const Face faces[] = {
      {"btn_ok.bmp", 0xFF50A050, 0xFF205020},       {"btn_ok_a.bmp", 0xFF70C070, 0xFF205020},
      {"btn_ok_b.bmp", 0xFF308030, 0xFF103010},     {"btn_cancel.bmp", 0xFFB05050, 0xFF502020},
      {"btn_cancel_a.bmp", 0xFFD07070, 0xFF502020}, {"btn_cancel_b.bmp", 0xFF903030, 0xFF301010},
  };
  for (const Face& face : faces) {
    const std::vector<uint8_t> bmp = Button(face.face, face.edge);
    if (!WriteHostFile(dataFolder, ui + face.name, bmp.data(), bmp.size()))
      return fail(std::string("cannot write ") + face.name);
  }
  return true;
}

}  // namespace tools
