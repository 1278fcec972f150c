#include "support/drawn_text.h"

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/gdi_text.h"
#include "platform/font.h"

namespace testsupport {

TextInk DrawnText(const std::string& utf8, int height, bool bold, int face) {
  TextInk ink;
  plat::Font* font = CFontCache::GetFont(face, height, 0, bold);
  if (!font) return ink;
  const std::u32string text = plat::Utf8ToCodePoints(utf8);
  font->Measure(text, &ink.width, &ink.height);
  std::vector<uint32_t> pixels(static_cast<size_t>(ink.width) * ink.height);
  font->Draw(plat::FontCanvas{pixels.data(), ink.width, ink.height, ink.width}, 0, 0, text, 0xFFFFFFFF);
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x)
      if (pixels[static_cast<size_t>(y) * ink.width + x]) ink.pixels.emplace_back(x, y);
  return ink;
}

}  // namespace testsupport
