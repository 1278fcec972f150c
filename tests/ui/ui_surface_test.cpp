#include "ui/ui_surface.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "ui/text_engine.h"

namespace {

// Inks a 4 x height box per character in the colour, so texts show in pixels.
class InkEngine : public UITextEngine {
 public:
  InkEngine() { SetUITextEngine(this); }
  ~InkEngine() override { SetUITextEngine(nullptr); }
  void Measure(std::string_view text, const UIFontSpec& font, int* width, int* height) override {
    *width = 4 * static_cast<int>(text.size());
    *height = font.height;
  }
  void Draw(UISurface& surface, int x, int y, std::string_view text, const UIFontSpec& font, uint32_t colour) override {
    ++draws;
    for (int row = y; row < y + font.height; ++row) {
      uint32_t* pixels = surface.Row(row);
      for (int col = std::max(x, 0); pixels && col < std::min(x + Measure4(text), surface.GetWidth()); ++col)
        pixels[col] = GdiToArgb(colour) + static_cast<uint32_t>(font.charset);
    }
  }
  static int Measure4(std::string_view text) { return 4 * static_cast<int>(text.size()); }
  uint64_t GetGlyphVersion() const override { return glyphVersion; }
  int draws = 0;
  uint64_t glyphVersion = 0;
};

// One drawing call: 'F' fill, 'B' bitmap (w x h of the colour with a colour-key
// corner, copied keyed), 'T' text, 'P' a written pixel, 'M' a pixel mixed with
// what is under it (read, then written).
struct Step {
  char op;
  int x, y, w, h;
  uint32_t colour;
  std::string text;
};

void Apply(UISurface& s, const Step& step) {
  switch (step.op) {
    case 'F':
      s.FillArgb(step.x, step.y, step.x + step.w, step.y + step.h, step.colour);
      break;
    case 'B': {
      std::vector<uint32_t> pixels(static_cast<size_t>(step.w * step.h), step.colour);
      pixels[0] = kColorKey;
      s.CopyBitmap(step.x, step.y, UIBitmapView{step.w, step.h, pixels.data()}, true);
      break;
    }
    case 'T':
      s.DrawText(step.x, step.y, step.text, 0, step.h, step.colour, false);
      break;
    case 'P':
      s.SetPixel(step.x, step.y, step.colour);
      break;
    case 'M':
      s.SetPixel(step.x, step.y, s.GetPixel(step.x, step.y) + step.colour);
      break;
  }
}

struct Frame {
  bool inFrame;  // between BeginFrame and EndFrame, as the window manager draws
  bool drawn;    // the surface's version moves
  std::vector<Step> steps;
};

struct Case {
  const char* name;
  std::vector<Frame> frames;
};

const Step kBack{'F', 0, 0, 16, 8, 0xFF000010u, ""};
const Step kText{'T', 1, 1, 0, 5, 0x0000FFu, "ab"};
const Step kIcon{'B', 10, 2, 3, 3, 0xFF00FF00u, ""};

const Case kCases[] = {
    {"SameFrameAgainIsNotDrawn",
     {{true, true, {kBack, kText, kIcon}}, {true, false, {kBack, kText, kIcon}}, {true, false, {kBack, kText, kIcon}}}},
    {"ChangedTextIsDrawnThenKept",
     {{true, true, {kBack, kText}},
      {true, true, {kBack, {'T', 1, 1, 0, 5, 0x0000FFu, "abc"}}},
      {true, false, {kBack, {'T', 1, 1, 0, 5, 0x0000FFu, "abc"}}}}},
    {"ColourPositionAndMarkerCount",
     {{true, true, {kBack, kText}},
      {true, true, {kBack, {'T', 1, 1, 0, 5, 0x00FF00u, "ab"}}},
      {true, true, {kBack, {'T', 2, 1, 0, 5, 0x00FF00u, "ab"}}},
      {true, true, {kBack, {'T', 2, 1, 0, 5, 0x00FF00u, "a|05b"}}}}},
    {"ChangedBitmapPixelsAreDrawn",
     {{true, true, {kBack, kIcon}}, {true, true, {kBack, {'B', 10, 2, 3, 3, 0xFF00FF01u, ""}}}}},
    {"ShorterFrameStillDrawsItsStart",
     {{true, true, {kBack, kText, kIcon}}, {true, true, {kBack}}, {true, false, {kBack}}}},
    {"LongerFrame", {{true, true, {kBack}}, {true, true, {kBack, kIcon}}, {true, false, {kBack, kIcon}}}},
    {"MixReadsWhatTheFrameDrewBeforeIt",
     {{true, true, {kBack, {'F', 0, 0, 1, 1, 0xFFFFFFFFu, ""}}}, {true, true, {kBack, {'M', 0, 0, 0, 0, 1, ""}}}}},
    {"UnlistedWritesAreDrawnEveryFrame",
     {{true, true, {{'M', 5, 5, 0, 0, 1, ""}}},
      {true, true, {{'M', 5, 5, 0, 0, 1, ""}}},
      {true, true, {kBack, {'P', 0, 0, 0, 0, 7, ""}}},
      {true, true, {kBack, {'P', 0, 0, 0, 0, 7, ""}}},
      {true, true, {kBack}},
      {true, false, {kBack}}}},
    {"DrawingOutsideAFrameIsNotTakenForTheLastFrame",
     {{true, true, {kBack}}, {false, true, {{'F', 0, 0, 16, 8, 0xFF123456u, ""}}}, {true, true, {kBack}}}},
    {"OperationsClippedAtTheEdges",
     {{true,
       true,
       {{'F', -4, -4, 40, 6, 0xFF0000FFu, ""},
        {'B', -1, 6, 3, 3, 0xFF00FF00u, ""},
        {'T', -2, 5, 0, 5, 0x00FF00u, "abcde"}}},
      {true,
       false,
       {{'F', -4, -4, 40, 6, 0xFF0000FFu, ""},
        {'B', -1, 6, 3, 3, 0xFF00FF00u, ""},
        {'T', -2, 5, 0, 5, 0x00FF00u, "abcde"}}}}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SurfaceFrames : public ::testing::TestWithParam<Case> {};

// The surface that compares frames ends every frame with the pixels of one
// that draws every call as it comes.
TEST_P(SurfaceFrames, EndEachFrameWithThePixelsOfPlainDrawing) {
  InkEngine engine;
  UISurface plain(16, 8), kept(16, 8);
  int frameNo = 0;
  for (const Frame& frame : GetParam().frames) {
    SCOPED_TRACE("frame " + std::to_string(frameNo++));
    const uint64_t before = kept.GetVersion();
    if (frame.inFrame) kept.BeginFrame();
    for (const Step& step : frame.steps) {
      Apply(plain, step);
      Apply(kept, step);
    }
    if (frame.inFrame) kept.EndFrame();
    EXPECT_EQ(kept.GetVersion() != before, frame.drawn);
    EXPECT_EQ(kept.GetPixels(), plain.GetPixels());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceFrames, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The same bytes read in another code page, drawn by another engine or after
// the engine's fonts changed are other glyphs.
TEST(SurfaceFramesText, RepeatedTextSkipsTheEngineUntilTheCodePageEngineOrFontsChange) {
  const int savedCodePage = plat::GetServiceCodePage();
  plat::SetServiceCodePage(949);
  InkEngine engine;
  UISurface surface(16, 8);
  const auto frame = [&surface] {
    surface.BeginFrame();
    Apply(surface, kText);
    surface.EndFrame();
  };
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(engine.draws, 1);
  plat::SetServiceCodePage(1252);
  frame();
  frame();
  EXPECT_EQ(engine.draws, 2);
  engine.glyphVersion = 7;  // an embedded font registered after the text was drawn
  frame();
  frame();
  EXPECT_EQ(engine.draws, 3);
  InkEngine other;
  frame();
  EXPECT_EQ(other.draws, 1);
  EXPECT_EQ(engine.draws, 3);
  plat::SetServiceCodePage(savedCodePage);
}

TEST(SurfaceVersions, NoTwoSurfacesShareAVersion) {
  UISurface a(2, 2), b(2, 2);
  EXPECT_NE(a.GetVersion(), b.GetVersion());
  const uint64_t first = a.GetVersion();
  a.FillArgb(0, 0, 1, 1, 5);
  EXPECT_NE(a.GetVersion(), first);
  EXPECT_NE(a.GetVersion(), b.GetVersion());
}

}  // namespace
