#pragma once
// Fonts for the 2D text code: FreeType faces rendered monochrome (no
// antialiasing, so colour-keyed canvases never get pink fringes) with the
// metrics the game's layout was made for: a positive height is the cell
// height (ascent + descent), a negative one the em height; advances are whole
// pixels; bold uses the bold face or an embolden of the regular one.
//
// Face names map to installed files through a fixed table (Korean faces to
// Nanum, "Arial" to Liberation Sans, the others to DejaVu Sans); embedded
// fonts are registered under their file name (RegisterMemoryFont). A glyph the
// face lacks comes from the fallback faces (Nanum Gothic, DejaVu Sans).
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// True when the face name (UTF-8, any letter case) is one we can draw: a face
// of the table or a registered embedded font.
bool HasFontFamily(std::string_view faceName);

// Registers a TrueType image under a family name (UTF-8, any letter case);
// false when FreeType cannot read it. A second registration replaces the first.
bool RegisterMemoryFont(std::string_view familyName, std::vector<uint8_t> ttf);
// Forgets every registered font (tests).
void ClearMemoryFonts();
// Moves with every registration and every ClearMemoryFonts: a text drawn
// before may draw with other glyphs after.
uint64_t GetFontsVersion();

// A 32-bit canvas to draw into: width x height pixels, rows pitch pixels apart.
struct FontCanvas {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

class Font {
 public:
  // Heights beyond this (either sign) draw as this one.
  static constexpr int kMaxHeight = 256;

  // faceName empty or unknown: the default face (DejaVu Sans). Null only when
  // no face at all can be opened. height follows the GDI rules; 0 means 12.
  static std::unique_ptr<Font> Create(std::string_view faceName, int height, bool bold);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int CellHeight() const { return m_cellHeight; }
  // Text as Unicode code points. Width is the sum of the whole-pixel
  // advances; height the cell height (0 x 0 for an empty text).
  void Measure(std::u32string_view text, int* width, int* height);
  // Sets every covered pixel of the text, top-left of its cell at (x, y), to
  // argb; clipped to the canvas. Returns the width drawn.
  int Draw(const FontCanvas& canvas, int x, int y, std::u32string_view text, uint32_t argb);

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
  int m_ascent = 0;
  int m_cellHeight = 0;
};

// UTF-8 to code points; a bad sequence becomes U+FFFD (never reads past the end).
std::u32string Utf8ToCodePoints(std::string_view utf8);

}  // namespace plat
