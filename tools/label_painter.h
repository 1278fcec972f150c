#pragma once
// True-colour pictures for the interface bitmaps of the default data, and the
// words in them: a button's label, a window's title, a wallpaper's name. The
// words are drawn with the build machine's fonts through the platform's font
// layer, monochrome like the client's own text, so no edge blurs into the
// colour key. Main thread only (the font layer's rule).

#include <cstdint>
#include <string_view>
#include <vector>

namespace tools {

struct ArgbPicture {
  int width, height;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first

  ArgbPicture(int w, int h, uint32_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Clipped at the edges.
  void Fill(int x, int y, int w, int h, uint32_t colour);
  // A one-pixel frame along the edges.
  void Frame(uint32_t colour);
};

// The smallest text height a label may shrink to and still be read.
inline constexpr int kMinLabelHeight = 9;

// The largest cell height from maxHeight down to kMinLabelHeight at which
// the text (UTF-8) is no wider than width; 0 when there is none or no font
// can be opened.
int FitLabelHeight(std::string_view text, int width, int maxHeight, bool bold);

// Draws the text with the top left of its cell at (x, y), at that cell
// height; false when no font can be opened.
bool DrawText(ArgbPicture& picture, std::string_view text, int x, int y, int height, bool bold, uint32_t colour);

// Draws the text centred in the box (x, y, w, h) at the height FitLabelHeight
// gives for the box's width; with a shadow colour (non-zero alpha) a copy one
// pixel right and down goes beneath it. bold picks the bold face. False,
// drawing nothing, when it does not fit.
bool DrawLabel(ArgbPicture& picture, std::string_view text, int x, int y, int w, int h, int maxHeight, bool bold,
               uint32_t colour, uint32_t shadow);

// A button face of w x h for a state (0 normal, 1 mouse over: lighter, 2
// pressed: darker, its label one pixel lower right): the base colour in a
// darker frame, the label centred in white over a dark shadow, as large as
// the face allows and at most labelHeight (0: no further limit; a row of
// buttons passes one height so that their words match). An empty label
// leaves the face plain. *fits (when given) is false when the label did not
// fit the face and was left out.
ArgbPicture ButtonFace(int w, int h, int state, uint32_t base, std::string_view label, bool* fits = nullptr,
                       int labelHeight = 0);
// The largest label height every one of the labels fits on a w x h face; 0
// when one of them fits at no height.
int ButtonLabelHeight(int w, int h, const std::vector<std::string_view>& labels);

// The signs of buttons too small for a word, drawn in pixels.
enum class Mark { kDot, kPlus, kMinus, kCross, kSquare, kLeft, kRight, kUp, kDown };
// The same face with a sign in the middle instead of a label.
ArgbPicture MarkFace(int w, int h, int state, uint32_t base, Mark mark);

}  // namespace tools
