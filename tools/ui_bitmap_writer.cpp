#include "tools/ui_bitmap_writer.h"

#include "tools/data_writer.h"
#include "tools/picture_writer.h"

namespace tools {

void UiBitmapWriter::Bmp(const std::string& path, const ArgbPicture& picture) {
  if (!ok) return;
  const std::vector<uint8_t> bytes = WriteBmp24(picture.width, picture.height, picture.pixels);
  if (!WriteHostFile(m_folder, kUiHostFolder + path, bytes.data(), bytes.size())) Fail("cannot write " + path);
}

void UiBitmapWriter::Button(const std::string& stem, std::string_view label, const char* const (&endings)[3], int w,
                            int h, uint32_t base, int labelHeight) {
  for (int state = 0; state < 3; ++state)
    if (endings[state]) Bmp(stem + endings[state], Face(stem, label, w, h, state, Base(base), labelHeight));
}

void UiBitmapWriter::Button(const std::string& stem, Mark mark, const char* const (&endings)[3], int w, int h,
                            uint32_t base) {
  for (int state = 0; state < 3; ++state)
    if (endings[state]) Bmp(stem + endings[state], MarkFace(w, h, state, Base(base), mark));
}

int UiBitmapWriter::ButtonRow(const std::vector<Labelled>& row, int w, int h, uint32_t base) {
  std::vector<std::string_view> labels;
  for (const Labelled& b : row) labels.push_back(b.label);
  const int height = ButtonLabelHeight(w, h, labels);
  if (height == 0) Fail("the words of the row of " + row.front().stem + " do not fit");
  for (const Labelled& b : row) {
    for (int state = 0; state < 3; ++state)
      if (b.endings[state]) Bmp(b.stem + b.endings[state], Face(b.stem, b.label, w, h, state, Base(base), height));
  }
  return height;
}

ArgbPicture UiBitmapWriter::Face(const std::string& name, std::string_view label, int w, int h, int state,
                                 uint32_t base, int labelHeight) {
  bool fits = true;
  ArgbPicture face = ButtonFace(w, h, state, Base(base), label, &fits, labelHeight);
  if (!fits) Fail("the word \"" + std::string(label) + "\" does not fit " + name);
  return face;
}

void UiBitmapWriter::Text(const std::string& path, std::string_view text) {
  if (ok && !WriteHostFile(m_folder, path, text)) Fail("cannot write " + path);
}

void UiBitmapWriter::Fail(const std::string& why) {
  if (ok && m_error) *m_error = why;
  ok = false;
}

}  // namespace tools
