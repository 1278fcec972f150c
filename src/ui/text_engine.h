#pragma once
// What the window code needs of a text renderer: the size of a text and
// drawing it onto a surface. Texts are in the service code page; the
// character set says how to read them (a "|" marker inside a text switches it,
// and the window code cuts texts at those markers before they get here). The
// real engine (FreeType, monochrome) is set at start-up; tests set a fake.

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
};

// The process-wide engine; null until start-up sets it (texts then measure 0
// and draw nothing). Not owned.
void SetUITextEngine(UITextEngine* engine);
UITextEngine* GetUITextEngine();
