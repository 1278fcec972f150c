#include "ui/ui_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/globals.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "support/temp_dir.h"
#include "support/ui_fakes.h"
#include "ui/embed_font.h"
#include "ui/markup.h"
#include "ui/text_engine.h"
#include "ui/ui_surface.h"

namespace {

class Recorder : public UIWindow {
 public:
  std::vector<std::string>* calls;
  explicit Recorder(std::vector<std::string>* c) : calls(c) {}
  void OnCreate(int w, int h) override { calls->push_back("OnCreate"); }
  void OnCreate2(int w, int h) override {
    calls->push_back("OnCreate2 " + std::to_string(m_surface->GetPixel(0, 0) == kColorKey));
  }
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    calls->push_back("msg " + std::to_string(message));
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
};

class UIWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = plat::GetServiceCodePage();
    plat::SetServiceCodePage(949);
  }
  void TearDown() override { plat::SetServiceCodePage(m_saved); }
  testsupport::FakeTextEngine engine;
  int m_saved = 0;
};

TEST_F(UIWindowTest, CreateChildrenMessagesAndScreenPositions) {
  std::vector<std::string> calls;
  Recorder parent(&calls);
  parent.Create(20, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"OnCreate", "OnCreate2 1"}));
  auto* child = new Recorder(&calls);
  parent.AddChild(child);
  child->Move(3, 4);
  parent.Move(100, 200);
  int x = 1, y = 1;
  child->LocalToScreen(&x, &y);
  EXPECT_EQ(x, 104);
  EXPECT_EQ(y, 205);
  EXPECT_EQ(child->GetRootWindow(), &parent);
  calls.clear();
  child->SendMsg(nullptr, 1, 0, 0, 0, 0);
  child->SendMsg(nullptr, 7, 0, 0, 0, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"msg 1", "msg 1", "msg 7"}));
  parent.m_isDirty = child->m_isDirty = false;
  child->m_show = false;
  parent.InvalidateAll();
  EXPECT_TRUE(parent.m_isDirty);
  EXPECT_FALSE(child->m_isDirty);
  parent.RemoveChild(child, true);
  EXPECT_TRUE(parent.m_children.empty());
}

TEST_F(UIWindowTest, CanvasColoursClippingAndRoundBox) {
  UIWindow w;
  w.Create(6, 5);
  w.ClearDC(0xFF0000FF);  // red in GDI order
  EXPECT_EQ(w.m_surface->GetPixel(0, 0), 0xFFFF0000u);
  w.FillRect(-2, -2, 4, 4, 0x00FF0000);  // blue, clipped at the top-left
  EXPECT_EQ(w.m_surface->GetPixel(1, 1), 0x000000FFu);
  EXPECT_EQ(w.m_surface->GetPixel(2, 2), 0xFFFF0000u);
  w.FillRect(4, 3, 100000, INT32_MAX, 0x00000000);
  EXPECT_EQ(w.m_surface->GetPixel(5, 4), 0u);
  w.ClearDC(kColorKey);
  w.DrawRoundBox(0, 0, 6, 5, 0x00FFFFFF);
  EXPECT_EQ(w.m_surface->GetPixel(0, 0), kColorKey);  // corners cut
  EXPECT_EQ(w.m_surface->GetPixel(1, 0), 0x00FFFFFFu);
  EXPECT_EQ(w.m_surface->GetPixel(0, 1), 0x00FFFFFFu);
  EXPECT_EQ(w.m_surface->GetPixel(5, 4), kColorKey);
  EXPECT_EQ(w.m_surface->GetPixel(2, 2), kColorKey);
  const uint32_t pixels[] = {kColorKey, 0xFF123456, 0xFF654321, kColorKey};
  UIBitmapView bitmap{2, 2, pixels};
  w.DrawBitmap(4, 3, &bitmap, true);
  EXPECT_EQ(w.m_surface->GetPixel(5, 3), 0xFF123456u);
  EXPECT_EQ(w.m_surface->GetPixel(4, 4), 0xFF654321u);
  w.DrawBitmap(0, 0, nullptr, true);
  // Over every edge, and far outside: only what lands on the surface is copied.
  const uint32_t strip[] = {1, 2, 3, 4, 5, 6, 7, 8};  // 4 x 2
  const UIBitmapView stripView{4, 2, strip};
  w.ClearDC(kColorKey);
  w.DrawBitmap(-2, -1, &stripView, false);
  EXPECT_EQ(w.m_surface->GetPixel(0, 0), 7u);
  EXPECT_EQ(w.m_surface->GetPixel(1, 0), 8u);
  EXPECT_EQ(w.m_surface->GetPixel(2, 0), kColorKey);
  w.DrawBitmap(4, 4, &stripView, false);
  EXPECT_EQ(w.m_surface->GetPixel(4, 4), 1u);
  EXPECT_EQ(w.m_surface->GetPixel(5, 4), 2u);
  for (const auto& [x, y] : {std::pair{INT32_MIN, 0}, std::pair{INT32_MAX, 0}, std::pair{0, INT32_MIN},
                             std::pair{0, INT32_MAX}, std::pair{6, 0}, std::pair{-4, 0}})
    w.DrawBitmap(x, y, &stripView, true);
  EXPECT_EQ(w.m_surface->GetPixel(3, 2), kColorKey);
  EXPECT_EQ(w.m_surface->GetPixel(0, 1), kColorKey);
  UIWindow noSurface;
  noSurface.ClearDC(0);
  noSurface.DrawBitmap(0, 0, &bitmap, false);
}

TEST_F(UIWindowTest, TextOperationsThroughTheEngine) {
  UIWindow w;
  w.Create(100, 20);
  EXPECT_EQ(UIWindow::GetTextWidth("ab\xB0\xA1", 0, 0, 12, false), 24);
  EXPECT_EQ(UIWindow::GetTextWidth("abcd", 2, 0, 12, false), 12);
  EXPECT_EQ(UIWindow::GetTextWidth("", 0, 0, 12, false), 0);
  w.TextOutWithShadow(10, 5, "hi", 0, 0x111111, 0x222222, 0, 12, false);
  ASSERT_EQ(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[0].x, 11);
  EXPECT_EQ(engine.log[0].colour, 0x222222u);
  engine.log.clear();
  w.TextOut(0, 0, "a|81\xB0\xA1", 0, 0, 12, 0, false);  // the marker is not drawn
  ASSERT_EQ(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[1].text, "\xB0\xA1");
  EXPECT_EQ(engine.log[1].font.charset, 0x81);
  EXPECT_EQ(engine.log[1].x, 6);
  engine.log.clear();
  uint32_t colour = 0x000001;
  w.TextOutWithColorCodes(0, 0, "a^FF0000bc", 0, &colour, 0, 12);
  ASSERT_EQ(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[0].colour, 0x000001u);
  EXPECT_EQ(engine.log[1].colour, 0x0000FFu);
  EXPECT_EQ(engine.log[1].x, 6);
  EXPECT_EQ(colour, 0x0000FFu);
  engine.log.clear();
  w.TextOutWithOutline(5, 5, "x", 0, 1, 2, 0, 12, false);
  ASSERT_EQ(engine.log.size(), 5u);
  EXPECT_EQ(engine.log[4].colour, 1u);
  engine.log.clear();
  w.DrawVerticalText(0, 0, "a\xB0\xA1", 0, 0, 12, 0);
  ASSERT_EQ(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[0].x, 3);  // centred on the 12-pixel character
  EXPECT_EQ(engine.log[1].y, 12);
  EXPECT_EQ(UIWindow::GetVerticalTextHeight("ab", 0, 0, 12, false), 24);
}

TEST_F(UIWindowTest, WrapAndShorten) {
  std::vector<std::string> lines;
  UIWindow::WrapText("abcd^FF0000ef\r\ngh [ijk] l", lines, 24);
  // A run longer than a line is split like other text.
  EXPECT_EQ(lines, (std::vector<std::string>{"abcd^FF0000", "ef", "gh [", "ijk]", " l"}));
  lines.clear();
  UIWindow::WrapText("gh [ijk] l\nx", lines, 36);
  EXPECT_EQ(lines, (std::vector<std::string>{"gh ", "[ijk] ", "l", "x"}));
  lines.clear();
  UIWindow::WrapText("\xB0\xA1\xB0\xA1", lines, 5);  // narrower than one character
  EXPECT_EQ(lines, (std::vector<std::string>{"\xB0\xA1", "\xB0\xA1"}));
  EXPECT_EQ(UIWindow::ShortenText("abc", 18, 0, 12, false), "abc");
  EXPECT_EQ(UIWindow::ShortenText("a\xB0\xA1"
                                  "bc",
                                  24, 0, 12, false),
            "a...");
  EXPECT_EQ(UIWindow::ShortenText("abcdef", 5, 0, 12, false), "...");
}

// Texts from the pieces line breaking cares about (breaks, spaces, colour
// codes, brackets, double-byte characters, a lead byte at the end), made the
// same way every run.
std::vector<std::string> MixedTexts() {
  static const char* const kPieces[] = {"a",       "b",   " ", "\r", "\n",       "\r\n",
                                        "^FF0000", "^12", "[", "]",  "\xB0\xA1", "xyz"};
  std::vector<std::string> texts;
  uint32_t seed = 7;
  for (int t = 0; t < 400; ++t) {
    std::string text;
    const int pieces = t % 23;
    for (int i = 0; i < pieces; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += kPieces[(seed >> 16) % std::size(kPieces)];
    }
    if (t % 7 == 0) text += "\xB0";  // a lead byte without its trail
    texts.push_back(text);
  }
  return texts;
}

// Byte by byte: the rules of SplitTextLines spelt out.
std::vector<std::string> SplitOneByOne(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  bool atStart = true;
  for (size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      atStart = true;
      ++pos;
      continue;
    }
    if (c == '\r' || (atStart && c == ' ')) {
      ++pos;
      continue;
    }
    const size_t next = plat::NextCharPos(949, text, pos);
    if (!line.empty() && line.size() + (next - pos) > static_cast<size_t>(std::max(width, 0))) {
      lines.push_back(std::move(line));
      line.clear();
      atStart = true;
      continue;
    }
    line.append(text.substr(pos, next - pos));
    atStart = false;
    pos = next;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

TEST_F(UIWindowTest, SplitTextLinesTakesRunsAsSingleCharacters) {
  for (const std::string& text : MixedTexts()) {
    for (const int width : {-1, 0, 1, 2, 3, 5, 8, 94}) {
      std::vector<std::string> lines;
      SplitTextLines(text, lines, width);
      ASSERT_EQ(lines, SplitOneByOne(text, width)) << testing::PrintToString(text) << " at " << width;
    }
  }
}

// Character by character, each measured afresh: the rules of WrapText
// spelt out.
std::vector<std::string> WrapOneByOne(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  int used = 0;
  bool hasChars = false;
  auto endLine = [&] {
    lines.push_back(std::move(line));
    line.clear();
    used = 0;
    hasChars = false;
  };
  const char* const end = text.data() + text.size();
  for (size_t pos = 0; pos < text.size();) {
    if (IsColorCodeAt(text.data() + pos, end)) {
      line.append(text.substr(pos, 7));
      pos += 7;
      continue;
    }
    const char c = text[pos];
    if (c == '\r' || c == '\n') {
      endLine();
      pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
      continue;
    }
    if (c == '[' && hasChars) {
      const size_t close = text.find(']', pos);
      if (close != std::string_view::npos) {
        const int run = UIWindow::GetTextWidth(StripColorCodes(text.substr(pos, close + 1 - pos)), 0, 0, 12, false);
        if (used + run > width && run <= width) {
          endLine();
          continue;
        }
      }
    }
    const size_t next = plat::NextCharPos(949, text, pos);
    const int charWidth = UIWindow::GetTextWidth(text.substr(pos, next - pos), 0, 0, 12, false);
    if (hasChars && used + charWidth > width) {
      endLine();
      continue;
    }
    line.append(text.substr(pos, next - pos));
    used += charWidth;
    hasChars = true;
    pos = next;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

TEST_F(UIWindowTest, WrapTextKeepsLinesAsTheCharactersGo) {
  for (const std::string& text : MixedTexts()) {
    for (const int width : {0, 5, 6, 12, 13, 24, 40, 184}) {
      std::vector<std::string> lines;
      UIWindow::WrapText(text, lines, width);
      ASSERT_EQ(lines, WrapOneByOne(text, width)) << testing::PrintToString(text) << " at " << width;
    }
  }
}

// Sizes in the chat font are measured once and kept, but never taken over
// by another engine or across a change of the engine's glyphs.
TEST_F(UIWindowTest, KeptTextSizesFollowTheEngineAndItsGlyphs) {
  class Wide : public UITextEngine {
   public:
    void Measure(std::string_view text, const UIFontSpec& font, int* width, int* height) override {
      ++measures;
      *width = perByte * static_cast<int>(text.size());
      *height = font.height;
    }
    void Draw(UISurface&, int, int, std::string_view, const UIFontSpec&, uint32_t) override {}
    uint64_t GetGlyphVersion() const override { return version; }
    int perByte = 10;
    uint64_t version = 0;
    int measures = 0;
  };
  Wide wide;
  SetUITextEngine(&wide);
  EXPECT_EQ(UIWindow::GetTextWidth("hello", 0, 0, 12, false), 50);
  const int measured = wide.measures;
  EXPECT_EQ(UIWindow::GetTextWidth("hello", 0, 0, 12, false), 50);
  EXPECT_EQ(wide.measures, measured);
  EXPECT_EQ(UIWindow::GetTextWidth("hello", 0, 0, 14, false), 50);  // another size is measured
  EXPECT_EQ(wide.measures, measured + 1);
  std::vector<std::string> lines;
  UIWindow::WrapText("abcdef", lines, 30);
  EXPECT_EQ(lines, (std::vector<std::string>{"abc", "def"}));

  wide.perByte = 15;
  wide.version = 1;  // other glyphs
  EXPECT_EQ(UIWindow::GetTextWidth("hello", 0, 0, 12, false), 75);
  lines.clear();
  UIWindow::WrapText("abcdef", lines, 30);
  EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd", "ef"}));

  SetUITextEngine(&engine);  // the fixture's engine: 6 pixels a byte
  EXPECT_EQ(UIWindow::GetTextWidth("hello", 0, 0, 12, false), 30);
  lines.clear();
  UIWindow::WrapText("abcdef", lines, 30);
  EXPECT_EQ(lines, (std::vector<std::string>{"abcde", "f"}));
}

// A clipped texture quad shows the part of the scaled picture from (u, v) on,
// at most the clip's size: its quad size and its source rectangle in image
// pixels. The texture here is 200 x 100.
TEST_F(UIWindowTest, ClippedTextureQuadsShowOnlyThePartOfTheImageInside) {
  SetUITextureLookup([](const std::string& path, int* w, int* h) {
    if (path != "pic.bmp") return false;
    *w = 200;
    *h = 100;
    return true;
  });
  struct Case {
    const char* what;
    int clipW, clipH, percent, u, v;
    bool queued;
    int quadW, quadH;
    float srcX, srcY, srcW, srcH;
  };
  const Case cases[] = {
      {"whole", 240, 320, 100, 0, 0, true, 200, 100, 0, 0, 200, 100},
      {"cut left and top", 240, 320, 100, 61, 27, true, 139, 73, 61, 27, 139, 73},
      {"cut by the clip", 150, 40, 100, 0, 0, true, 150, 40, 0, 0, 150, 40},
      {"doubled, cut by the clip", 240, 320, 200, 100, 0, true, 240, 200, 50, 0, 120, 100},
      {"halved, cut left", 240, 320, 50, 20, 10, true, 80, 40, 40, 20, 160, 80},
      {"nothing left of it", 240, 320, 100, 200, 0, false, 0, 0, 0, 0, 0, 0},
      {"no scale", 240, 320, 0, 0, 0, false, 0, 0, 0, 0, 0, 0},
      {"negative offsets count as 0", 240, 320, 100, -5, -5, true, 200, 100, 0, 0, 200, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIWindow window;
    window.SetColorQuad(10, 10, 0);
    EXPECT_EQ(window.AddTextureQuadClipped(5, 7, "pic.bmp", 0xFFFFFFFFu, c.clipW, c.clipH, c.percent, c.u, c.v),
              c.queued);
    ASSERT_EQ(window.GetQuads().size(), c.queued ? 2u : 1u);
    if (!c.queued) continue;
    const UIRenderQuad& q = window.GetQuads()[1];
    EXPECT_EQ(std::make_pair(q.x, q.y), std::make_pair(5, 7));
    EXPECT_EQ(std::make_pair(q.width, q.height), std::make_pair(c.quadW, c.quadH));
    EXPECT_FLOAT_EQ(q.srcX, c.srcX);
    EXPECT_FLOAT_EQ(q.srcY, c.srcY);
    EXPECT_FLOAT_EQ(q.srcWidth, c.srcW);
    EXPECT_FLOAT_EQ(q.srcHeight, c.srcH);
  }
  UIWindow window;
  EXPECT_FALSE(window.AddTextureQuadClipped(0, 0, "other.bmp", 0xFFFFFFFFu, 240, 320, 100, 0, 0));
  SetUITextureLookup(nullptr);
  EXPECT_FALSE(window.AddTextureQuadClipped(0, 0, "pic.bmp", 0xFFFFFFFFu, 240, 320, 100, 0, 0));
  EXPECT_TRUE(window.GetQuads().empty());
}

TEST_F(UIWindowTest, DropAndMouseShapeTalkToTheMode) {
  testsupport::FakeMode mode;
  UIWindow w;
  DragState drag;
  w.OnDrop(0, 0, &drag);
  ASSERT_EQ(mode.messages.size(), 1u);
  EXPECT_EQ(mode.messages[0].message, 18);
  mode.SetCursor(3);
  w.OnMouseShape(0, 0);
  EXPECT_EQ(mode.GetCursorType(), 0);
}

class FakeEot : public UIEotLoader {
 public:
  int LoadEot(const std::vector<char>& image, const std::string& familyName, const std::string& root) override {
    names.push_back(familyName);
    return static_cast<int>(image.size());
  }
  std::vector<std::string> names;
};

TEST_F(UIWindowTest, EmbeddedFontsLoadInOrderAndAMissingFileEndsTheProgram) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  plat::CreateDirectory("System");
  plat::CreateDirectory("System\\Font");
  for (const char* name : kEmbedFontFiles)
    testsupport::WriteHostFile(dir.File(std::string("System/Font/") + name), "eot");
  FakeEot eot;
  EXPECT_EQ(CEmbedFont::LoadFont("RixKid_10.eot"), 0);  // no instance yet
  ASSERT_TRUE(CEmbedFont::CreateInstance(&eot));
  EXPECT_FALSE(CEmbedFont::CreateInstance(&eot));
  EXPECT_TRUE(CEmbedFont::LoadServiceFonts());
  EXPECT_EQ(eot.names.size(), 9u);
  EXPECT_EQ(eot.names.front(), "RixSquirrel_10.eot");
  EXPECT_EQ(GetEmbedFontFaceName(28), "RixJJangu_10.eot");
  EXPECT_EQ(GetEmbedFontFaceName(19), "");
  EXPECT_EQ(CEmbedFont::LoadFont("Missing.eot"), 0);
  EXPECT_EQ(g_quitFlag, 1);
  g_quitFlag = 0;
  CEmbedFont::DestroyInstance();
}

}  // namespace
