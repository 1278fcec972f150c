#include "tools/label_painter.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/font.h"

namespace tools {
namespace {

// Liberation Sans: narrow enough for a word on a 40-pixel button.
constexpr char kLabelFace[] = "Arial";

// A label keeps this many pixels from the face's sides (the frame and one of
// face), and is at most FaceLabelCap(height) high.
constexpr int kFaceMargin = 2;
int FaceLabelCap(int faceHeight) { return std::min(faceHeight - 4, 13); }

uint32_t Shade(uint32_t colour, int delta) {
  const auto channel = [&](int shift) {
    const int v = static_cast<int>((colour >> shift) & 0xFF) + delta;
    return static_cast<uint32_t>(std::clamp(v, 0, 255)) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

void ArgbPicture::Fill(int x, int y, int w, int h, uint32_t colour) {
  for (int row = std::max(y, 0); row < y + h && row < height; ++row)
    for (int col = std::max(x, 0); col < x + w && col < width; ++col)
      pixels[static_cast<size_t>(row) * width + col] = colour;
}

void ArgbPicture::Frame(uint32_t colour) {
  Fill(0, 0, width, 1, colour);
  Fill(0, height - 1, width, 1, colour);
  Fill(0, 0, 1, height, colour);
  Fill(width - 1, 0, 1, height, colour);
}

int FitLabelHeight(std::string_view text, int width, int maxHeight, bool bold) {
  const std::u32string codePoints = plat::Utf8ToCodePoints(text);
  for (int height = maxHeight; height >= kMinLabelHeight; --height) {
    std::unique_ptr<plat::Font> font = plat::Font::Create(kLabelFace, height, bold);
    if (!font) return 0;
    int textW = 0;
    font->Measure(codePoints, &textW, nullptr);
    if (textW <= width) return height;
  }
  return 0;
}

bool DrawText(ArgbPicture& picture, std::string_view text, int x, int y, int height, bool bold, uint32_t colour) {
  std::unique_ptr<plat::Font> font = plat::Font::Create(kLabelFace, height, bold);
  if (!font) return false;
  const plat::FontCanvas canvas{picture.pixels.data(), picture.width, picture.height, picture.width};
  font->Draw(canvas, x, y, plat::Utf8ToCodePoints(text), colour);
  return true;
}

bool DrawLabel(ArgbPicture& picture, std::string_view text, int x, int y, int w, int h, int maxHeight, bool bold,
               uint32_t colour, uint32_t shadow) {
  const int room = shadow >> 24 ? w - 1 : w;
  const int height = FitLabelHeight(text, room, maxHeight, bold);
  std::unique_ptr<plat::Font> font = height ? plat::Font::Create(kLabelFace, height, bold) : nullptr;
  if (!font) return false;
  const std::u32string codePoints = plat::Utf8ToCodePoints(text);
  int textW = 0, textH = 0;
  font->Measure(codePoints, &textW, &textH);
  const plat::FontCanvas canvas{picture.pixels.data(), picture.width, picture.height, picture.width};
  const int left = x + (room - textW) / 2;
  const int top = y + (h - textH) / 2;
  if (shadow >> 24) font->Draw(canvas, left + 1, top + 1, codePoints, shadow);
  font->Draw(canvas, left, top, codePoints, colour);
  return true;
}

ArgbPicture ButtonFace(int w, int h, int state, uint32_t base, std::string_view label, bool* fits, int labelHeight) {
  ArgbPicture face(w, h, Shade(base, state == 1 ? 24 : state == 2 ? -24 : 0));
  face.Frame(Shade(base, -60));
  bool drawn = true;
  if (!label.empty()) {
    const int shift = state == 2 ? 1 : 0;
    const int cap = labelHeight > 0 ? std::min(labelHeight, FaceLabelCap(h)) : FaceLabelCap(h);
    drawn = DrawLabel(face, label, kFaceMargin + shift, 1 + shift, w - 2 * kFaceMargin, h - 2, cap, true, 0xFFFFFFFF,
                      Shade(base, -110));
  }
  if (fits) *fits = drawn;
  return face;
}

int ButtonLabelHeight(int w, int h, const std::vector<std::string_view>& labels) {
  int height = FaceLabelCap(h);
  for (std::string_view label : labels)
    height = std::min(height, FitLabelHeight(label, w - 2 * kFaceMargin - 1, height, true));
  return height;
}

ArgbPicture MarkFace(int w, int h, int state, uint32_t base, Mark mark) {
  ArgbPicture face = ButtonFace(w, h, state, base, {});
  constexpr uint32_t kInk = 0xFF203050;
  const int shift = state == 2 ? 1 : 0;
  const int cx = w / 2 + shift, cy = h / 2 + shift;
  // An odd span inside the frame, at least three pixels.
  const int span = std::max(3, (std::min(w, h) - 6) | 1), half = span / 2;
  switch (mark) {
    case Mark::kDot:
      face.Fill(cx - 1, cy - 1, 3, 3, kInk);
      break;
    case Mark::kPlus:
      face.Fill(cx, cy - half, 1, span, kInk);
      [[fallthrough]];
    case Mark::kMinus:
      face.Fill(cx - half, cy, span, 1, kInk);
      break;
    case Mark::kCross:
      for (int i = -half; i <= half; ++i) {
        face.Fill(cx + i, cy + i, 1, 1, kInk);
        face.Fill(cx + i, cy - i, 1, 1, kInk);
      }
      break;
    case Mark::kSquare:
      face.Fill(cx - half, cy - half, span, 1, kInk);
      face.Fill(cx - half, cy + half, span, 1, kInk);
      face.Fill(cx - half, cy - half, 1, span, kInk);
      face.Fill(cx + half, cy - half, 1, span, kInk);
      break;
    case Mark::kLeft:
    case Mark::kRight:
      // A head of half + 1 columns, its point toward the side named.
      for (int i = 0; i <= half; ++i) {
        const int x = mark == Mark::kLeft ? cx - half / 2 + i : cx + half / 2 - i;
        face.Fill(x, cy - i, 1, 2 * i + 1, kInk);
      }
      break;
    case Mark::kUp:
    case Mark::kDown:
      for (int i = 0; i <= half; ++i) {
        const int y = mark == Mark::kUp ? cy - half / 2 + i : cy + half / 2 - i;
        face.Fill(cx - i, y, 2 * i + 1, 1, kInk);
      }
      break;
  }
  return face;
}

}  // namespace tools
