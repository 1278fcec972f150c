#include "tools/login_data_writer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "tools/act_writer.h"
#include "tools/data_writer.h"
#include "tools/label_painter.h"
#include "tools/picture_writer.h"
#include "tools/pixel_painter.h"
#include "tools/spr_writer.h"
#include "tools/sprite_pair_writer.h"
#include "tools/ui_bitmap_writer.h"

namespace tools {
namespace {

constexpr int kMsgStringCount = 3462;
// Windows show some texts in lines of a fixed number of bytes, cut wherever
// the count runs out (a table text cannot hold a line feed): the notice box
// in lines of 38, the character select window's hint in lines of 20 (each
// centred), the make window's race text in lines of 40.
enum class LineAlign { kLeft, kCentre };

// The words laid into lines of width bytes, each line filled up with blanks
// to the full width (after the words, or half of them before when centred;
// a last line on the left needs none), so that each cut falls between words.
// A line feed in the text starts a new line.
std::string LayIntoLines(std::string_view text, size_t width, LineAlign align) {
  std::string out, line;
  const auto close = [&](bool last) {
    const size_t room = width - std::min(line.size(), width);
    const size_t before = align == LineAlign::kCentre ? room / 2 : 0;
    out += std::string(before, ' ') + line;
    if (!last || align == LineAlign::kCentre) out += std::string(room - before, ' ');
    line.clear();
  };
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = std::min(text.find_first_of(" \n", pos), text.size());
    const std::string_view word = text.substr(pos, end - pos);
    if (!line.empty() && line.size() + 1 + word.size() > width) close(false);
    if (!line.empty()) line += ' ';
    line += word;
    if (end < text.size() && text[end] == '\n') close(false);
    pos = end + 1;
  }
  close(true);
  return out;
}

const std::map<int, std::string>& LoginTexts() {
  static const std::map<int, std::string> texts = {
      {0, LayIntoLines("Welcome to Tolvaren!\nPress OK to go on, Cancel to leave.", 38, LineAlign::kLeft)},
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
      {17, "Quit the game?"},
      {19, "Delete this character?"},
      {20, "That name cannot be used."},
      {21, "A name needs at least four letters."},
      {100, "No billing information."},
      {121, "Entering the map..."},
      {122, "Connecting to the server..."},
      {123, "Making the character..."},
      {124, "Deleting the character..."},
      {199, "A name cannot begin or end with a blank."},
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
      {531, "That name is too long."},
      {691, "Do you accept the terms?"},
      {764, "This server cannot be entered now."},
      {825, "Few players are online."},
      {826, "Some players are online."},
      {827, "Many players are online."},
      {828, "Very many players are online."},
      {829, "The servers are crowded."},
      {940, "I am away."},
      {1012, "PIN"},
      {1013, "New PIN"},
      {1014, "New PIN again"},
      {1016, "The new PIN and its repetition differ."},
      {1020, "Your account will be checked."},
      {1211, "Keep the checked characters?"},
      {1212, "At most nine characters can be kept."},
      {1213, "Rename the character to %s?"},
      {1217, "Check the characters to keep."},
      {1811, "No zone can be entered now."},
      {1816, "The deletion could not be reserved."},
      {1887, "A PIN has four digits."},
      {1892, "Wrong second password. %d tries left."},
      {1899, "PIN"},
      {1905, "Press the keys that show your PIN."},
      {1906, "The keys change places every time."},
      {1907, "Wrong second password three times: the client ends."},
      {1955, "%02d:%02d:%02d / %02d:%02d:%02d"},
      {1989, "A replay of that name exists already."},
      {1990, "Recording the replay."},
      {1991, "The replay is saved."},
      {2016, "Move the character to this slot?"},
      {2017, "The character was renamed."},
      {2097, "Del. %d/%d %02d:%02d:%02d"},
      {2163, "Move"},
      {2164, "Move here"},
      {2165, "Rename"},
      {2174, "Turn left"},
      {2175, "Turn right"},
      {2566, "Press the keys that show your PIN."},
      {2797, LayIntoLines("No character yet: press Make on a slot.", 20, LineAlign::kCentre)},
      {3016, "Human"},
      {3017, "People of every trade"},
      {3020, LayIntoLines("Humans can learn every trade. Choose a look and a name, then press Create.", 40,
                          LineAlign::kLeft)},
      {3150, "The replay cannot be opened."},
      {3201, "Second password error"},
      {3202, "The login failed."},
      {3238, "Tips"},
      {3253, "Search the tips"},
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

// a and b mixed: t = 0 gives a, t = 1 gives b.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  const auto channel = [&](int shift) {
    const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
    return static_cast<uint32_t>(std::lround(va + (vb - va) * t)) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// The disc of radius r around (cx, cy), its edge mixed toward colour over
// the outer soft pixels.
void Disc(ArgbPicture& p, double cx, double cy, double r, uint32_t colour, double soft) {
  for (int y = std::max(0, static_cast<int>(cy - r)); y < std::min(p.height, static_cast<int>(cy + r) + 1); ++y) {
    for (int x = std::max(0, static_cast<int>(cx - r)); x < std::min(p.width, static_cast<int>(cx + r) + 1); ++x) {
      const double d = std::hypot(x - cx, y - cy);
      if (d > r) continue;
      uint32_t& pixel = p.pixels[static_cast<size_t>(y) * p.width + x];
      pixel = Mix(pixel, colour, soft > 0 ? (r - d) / soft : 1.0);
    }
  }
}

// A range of hills: its ridge is a sum of two waves around baseY.
struct HillRange {
  int baseY;
  double amp1, freq1, amp2, freq2, phase;
  uint32_t colour;
  int Ridge(int x) const {
    return static_cast<int>(baseY + amp1 * std::sin(x * freq1 + phase) + amp2 * std::sin(x * freq2 + 2 * phase));
  }
};

// Every column from the ridge down to the bottom, darkening downward.
void Hills(ArgbPicture& p, const HillRange& range) {
  for (int x = 0; x < p.width; ++x) {
    const int ridge = range.Ridge(x);
    for (int y = std::max(ridge, 0); y < p.height; ++y)
      p.pixels[static_cast<size_t>(y) * p.width + x] = Mix(range.colour, 0xFF000000, (y - ridge) / 900.0);
  }
}

// The picture behind the login windows: a sky fading from deep blue to a pale
// haze, the sun with its glow, a few clouds, three ranges of hills (farther
// ones paler) with some trees, and the game's name across the top.
ArgbPicture PaintLoginWallpaper() {
  constexpr int w = kLoginWallpaperWidth, h = kLoginWallpaperHeight;
  ArgbPicture p(w, h, kLoginSkyTop);
  constexpr int horizon = 470;
  for (int y = 0; y < h; ++y) p.Fill(0, y, w, 1, Mix(kLoginSkyTop, 0xFFF2E6C8, static_cast<double>(y) / horizon));
  Disc(p, 810, 150, 120, 0xFFFFF0C8, 120);  // the glow
  Disc(p, 810, 150, 42, 0xFFFFF8E0, 2);
  const struct {
    int x, y;
  } clouds[] = {{170, 250}, {560, 300}, {900, 330}, {330, 360}};
  for (const auto& c : clouds) {
    for (int i = 0; i < 5; ++i) {
      const double r = 26 + 10 * ((i * 7) % 3);
      Disc(p, c.x + (i - 2) * 30, c.y - ((i % 2) ? 14 : 0), r, 0xFFFFFFFF, 8);
    }
  }
  Hills(p, {440, 34, 0.006, 14, 0.017, 0.5, 0xFF7FA6A0});
  const HillRange middle{540, 42, 0.0045, 18, 0.013, 2.1, kLoginHillMid};
  Hills(p, middle);
  // Trees on the middle range: round crowns on short trunks.
  for (int x = 60; x < w; x += 97 + (x * 13) % 61) {
    const int ground = middle.Ridge(x);
    p.Fill(x - 2, ground - 14, 5, 16, 0xFF4A3420);
    Disc(p, x, ground - 24, 15, 0xFF2E6A2C, 2);
  }
  Hills(p, {640, 30, 0.0035, 12, 0.011, 3.7, kLoginHillNear});
  // The name: cream letters in a dark outline with a shadow beneath.
  const int top = kLoginTitleTop, height = kLoginTitleBottom - kLoginTitleTop;
  DrawLabel(p, "Tolvaren", 6, top + 6, w, height, height, true, 0xFF203040, 0);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (dx || dy) DrawLabel(p, "Tolvaren", dx, top + dy, w, height, height, true, 0xFF3A2A18, 0);
  DrawLabel(p, "Tolvaren", 0, top, w, height, height, true, kLoginTitleColour, 0);
  return p;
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

  const ArgbPicture wallpaper = PaintLoginWallpaper();
  const std::vector<uint8_t> jpeg = WriteJpeg(wallpaper.width, wallpaper.height, wallpaper.pixels, 90);
  if (jpeg.empty()) return fail("cannot encode the login wallpaper");
  if (!WriteHostFile(dataFolder, std::string(kUiHostFolder) + "loading00.jpg", jpeg.data(), jpeg.size()))
    return fail("cannot write loading00.jpg");

  UiBitmapWriter w(dataFolder, error, kLoginOkFace);
  // The notice: a framed panel under the game's name; the notice box stands
  // over its lower half.
  ArgbPicture notice(640, 480, kNoticeColour);
  notice.Frame(0xFFC0A060);
  DrawLabel(notice, "Tolvaren", 0, 30, 640, 64, 64, true, 0xFFE0C070, 0xFF000000);
  notice.Fill(200, 104, 240, 1, 0xFFC0A060);
  w.Bmp("login_interface/warning.bmp", notice);
  w.Bmp("login_interface/warning2.bmp", notice);
  ArgbPicture box(280, 120, 0xFFE0E8F0);
  box.Frame(0xFF405080);
  w.Bmp("win_msgbox.bmp", box);
  // The boxes' buttons: normal, mouse over and pressed faces with their word.
  const char* const endings[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_ok", "OK", endings, kLoginButtonWidth, kLoginButtonHeight, kLoginOkFace);
  w.Button("btn_cancel", "Cancel", endings, kLoginButtonWidth, kLoginButtonHeight, kLoginCancelFace);
  return w.ok;
}

}  // namespace tools
