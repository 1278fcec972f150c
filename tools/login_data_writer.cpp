#include "tools/login_data_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/act_writer.h"
#include "tools/data_writer.h"
#include "tools/label_painter.h"
#include "tools/msg_string_texts.h"
#include "tools/picture_writer.h"
#include "tools/pixel_painter.h"
#include "tools/spr_writer.h"
#include "tools/sprite_pair_writer.h"
#include "tools/ui_bitmap_writer.h"

namespace tools {
namespace {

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
  const struct { int x, y; } clouds[] = {{170, 250}, {560, 300}, {900, 330}, {330, 360}};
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

// The damage digits 0 to 9: white strokes (tinted by the colour a number is
// shown in) with a black edge, 8 x 12 each, from a 3 x 5 pattern at twice
// the size.
std::vector<SprPaletteFrame> DigitFrames() {
  static const char* const kGlyphs[10][5] = {{"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
                                             {"###", "..#", "###", "#..", "###"}, {"###", "..#", ".##", "..#", "###"},
                                             {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
                                             {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
                                             {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"}};
  std::vector<SprPaletteFrame> digits;
  for (const auto& glyph : kGlyphs) {
    IndexCanvas c(8, 12);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (glyph[row][col] == '#') c.Rect(1 + 2 * col, 1 + 2 * row, 2, 2, 1);
    // The edge: every clear pixel beside a stroke.
    IndexCanvas edged = c;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 8; ++x) {
        if (c.At(x, y) != 0) continue;
        bool beside = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < 8 && y + dy >= 0 && y + dy < 12 && c.At(x + dx, y + dy) == 1) beside = true;
        if (beside) edged.Put(x, y, 2);
      }
    SprPaletteFrame frame = Frame(8, 12, 0);
    frame.pixels = edged.Pixels();
    digits.push_back(frame);
  }
  return digits;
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
  return WriteSimpleSprite(dataFolder, "sprite/cursors", {arrow}, 16) &&
         WriteSimpleSprite(dataFolder, "sprite/shadow", {ShadowFrame()}, 1) &&
         WriteSequenceSprite(dataFolder, "sprite/이팩트/숫자", DigitFrames(), 10);
}

}  // namespace

std::string MakeMsgStringTable() {
  std::string table;
  const auto& texts = MsgStringTexts();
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
