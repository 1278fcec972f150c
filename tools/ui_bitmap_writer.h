#pragma once
// Writes the interface bitmaps of the default data (24-bit BMP files under
// the interface folder of a data folder): pictures, and the state faces of
// buttons with their words or signs. The first failure (a file that cannot
// be written, a word too long for its button) is kept and ends the writing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/label_painter.h"

namespace tools {

class UiBitmapWriter {
 public:
  // buttonBase: the face colour of buttons that name none.
  UiBitmapWriter(const std::string& dataFolder, std::string* error, uint32_t buttonBase)
      : m_folder(dataFolder), m_error(error), m_buttonBase(buttonBase) {}
  bool ok = true;

  // path: below the interface folder, '/' separated.
  void Bmp(const std::string& path, const ArgbPicture& picture);
  // The state faces of a button (normal, over, pressed): stem + endings[i],
  // each with the button's word; a null ending has no face. base 0: the
  // writer's button colour. labelHeight as for ButtonFace.
  void Button(const std::string& stem, std::string_view label, const char* const (&endings)[3], int w, int h,
              uint32_t base = 0, int labelHeight = 0);
  // The same for a button too small for a word: a sign instead.
  void Button(const std::string& stem, Mark mark, const char* const (&endings)[3], int w, int h, uint32_t base = 0);
  // A row of buttons of one size, their words at one height, which it returns.
  struct Labelled {
    std::string stem;
    const char* label;
    const char* const* endings;  // three, as for Button
  };
  int ButtonRow(const std::vector<Labelled>& row, int w, int h, uint32_t base = 0);
  // One labelled face (for the faces of single states, such as a disabled
  // one); a word too long for it fails the writer.
  ArgbPicture Face(const std::string& name, std::string_view label, int w, int h, int state, uint32_t base,
                   int labelHeight = 0);
  // A text file below the data folder.
  void Text(const std::string& path, std::string_view text);
  void Fail(const std::string& why);

 private:
  uint32_t Base(uint32_t base) const { return base ? base : m_buttonBase; }
  std::string m_folder;
  std::string* m_error;
  uint32_t m_buttonBase;
};

}  // namespace tools
