#pragma once
// What the window code needs of a text renderer: the size of a text and
// drawing it onto a surface. Texts are in the service code page; the
// character set says how to read them (a "|" marker inside a text switches it,
// and the window code cuts texts at those markers before they get here). The
// real engine (FreeType, monochrome) is set at start-up; tests set a fake.

#include <cstddef>
#include <cstdint>
#include <string_view>

class UISurface;

struct UIFontSpec {
  int face = 0;     // font kind; 0 = the service's default face
  int height = 12;  // GDI rules: positive is the cell height
  bool bold = false;
  int charset = 1;  // GDI character set number; 1 = the service's own
};

class UITextEngine {
 public:
  virtual ~UITextEngine() = default;
  // Width and height in pixels; 0 x 0 for an empty text.
  virtual void Measure(std::string_view text, const UIFontSpec& font, int* width, int* height) = 0;
  // Draws the text with its top-left corner at (x, y) in colour (GDI order),
  // clipped to the surface.
  virtual void Draw(UISurface& surface, int x, int y, std::string_view text, const UIFontSpec& font,
                    uint32_t colour) = 0;
  // Changes whenever the same text with the same font may come out as other
  // glyphs (an embedded font registered, fonts forgotten): surfaces that
  // skip repeated texts compare it.
  virtual uint64_t GetGlyphVersion() const { return 0; }
};

// The process-wide engine; null until start-up sets it (texts then measure 0
// and draw nothing). Not owned.
void SetUITextEngine(UITextEngine* engine);
UITextEngine* GetUITextEngine();
// Counts the SetUITextEngine calls, so that what was measured with one engine
// is never taken for another's (even one made at the same address).
uint64_t GetUITextEngineSerial();

// The value of a "|" marker's hex digit; -1 for any other character.
constexpr int CharsetMarkerDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Calls fn(piece, charset) for each run of text between character-set
// markers; the text starts in character set 1.
template <class Fn>
void ForEachCharsetRun(std::string_view text, Fn&& fn) {
  const auto isMarkerAt = [text](size_t pos) {
    return pos + 3 <= text.size() && text[pos] == '|' && CharsetMarkerDigit(text[pos + 1]) >= 0 &&
           CharsetMarkerDigit(text[pos + 2]) >= 0;
  };
  int charset = 1;
  size_t start = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    if (isMarkerAt(pos)) {
      if (pos > start) fn(text.substr(start, pos - start), charset);
      charset = CharsetMarkerDigit(text[pos + 1]) * 16 + CharsetMarkerDigit(text[pos + 2]);
      pos += 3;
      start = pos;
    } else {
      ++pos;
    }
  }
  if (start < text.size()) fn(text.substr(start), charset);
}
