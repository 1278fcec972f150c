#pragma once
// The screenshots a whole-program test has the real program take
// (TOLV_SCREENSHOT_AT_FRAME): finding them, decoding them and looking at
// their pixels. The pictures are JPEG files, so colours are compared within
// a tolerance.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/jpeg.h"

namespace testsupport {

struct Rgb {
  int r, g, b;
};

class ScreenShot {
 public:
  // The decoded picture; nothing when the file cannot be read or decoded.
  static std::optional<ScreenShot> Load(const std::string& path);

  int Width() const { return m_picture.width; }
  int Height() const { return m_picture.height; }
  Rgb At(int x, int y) const;

  // The pixels of the rectangle [x0, x1) x [y0, y1) for which test holds:
  // their count and their mean x.
  struct Found {
    int count = 0;
    double meanX = 0;
  };
  Found Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;

 private:
  explicit ScreenShot(plat::JpegPicture picture) : m_picture(std::move(picture)) {}
  plat::JpegPicture m_picture;
};

// A text as a font draws it, monochrome: the offsets of its covered pixels
// from the top left of its cell, and the cell's size.
struct TextInk {
  std::vector<std::pair<int, int>> pixels;
  int width = 0, height = 0;
};

// Where the picture shows the text: the top left of the place within the
// rectangle [x0, x1) x [y0, y1) where the largest share of the text's pixels
// pass isInk while at most a quarter of the pixels of its cell two or more
// pixels clear of the text do (a dark patch is no text); nothing when no place
// reaches minShare. A JPEG blurs one-pixel strokes: ask for less than all.
struct InkMatch {
  int x = 0, y = 0;
  double share = 0;
};
std::optional<InkMatch> FindText(const ScreenShot& shot, const TextInk& text, const std::function<bool(Rgb)>& isInk,
                                 double minShare, int x0, int y0, int x1, int y1);

// The files the program saved in programFolder/ScreenShot, in the order it
// took them (their names hold the time).
std::vector<std::string> ListScreenShots(const std::string& programFolder);

// Within tolerance of the colour 0x(AA)RRGGBB in every channel.
std::function<bool(Rgb)> NearColour(uint32_t rgb, int tolerance);

}  // namespace testsupport
