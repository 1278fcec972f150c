#include "platform/message_box_view.h"

#include <algorithm>

#include "platform/font.h"

namespace plat {
namespace {

constexpr int kMargin = 14;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kMaxTextWidth = 520;
constexpr int kMinWidth = 260;
constexpr int kButtonHeight = 26;
constexpr int kButtonMinWidth = 84;
constexpr int kButtonPadX = 14;
constexpr int kButtonGap = 8;
constexpr int kBandPad = 10;

constexpr uint32_t kTextArea = 0xFFFFFFFF;
constexpr uint32_t kButtonBand = 0xFFF0F0F0;
constexpr uint32_t kBandEdge = 0xFFDFDFDF;
constexpr uint32_t kInk = 0xFF000000;
constexpr uint32_t kButtonFace = 0xFFE1E1E1;
constexpr uint32_t kButtonPressed = 0xFFCCE4F7;
constexpr uint32_t kButtonEdge = 0xFFADADAD;
constexpr uint32_t kFocusEdge = 0xFF0078D7;
constexpr uint32_t kIconInk = 0xFFFFFFFF;

struct IconLook {
  uint32_t colour;
  char32_t symbol;
};

IconLook LookOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Error:
      return {0xFFD03030, U'\u00D7'};
    case MsgIcon::Warning:
      return {0xFFE0A000, U'!'};
    case MsgIcon::Information:
      return {0xFF2060C0, U'i'};
    case MsgIcon::Question:
      return {0xFF2060C0, U'?'};
    case MsgIcon::None:
      break;
  }
  return {0, 0};
}

int TextWidth(Font& font, std::u32string_view text) {
  int w = 0, h = 0;
  font.Measure(text, &w, &h);
  return w;
}

std::u32string TrimEnd(std::u32string line) {
  while (!line.empty() && line.back() == U' ') line.pop_back();
  return line;
}

// The lines of the text, as many as the box has room for. Blank lines are
// held back until a line with text follows them, so a closing run of line
// breaks leaves no blank line below the text and costs a count, not a line
// each. Full once a line with text would go past the room: the rest of the
// text need not be laid out, the last line then says that it was cut.
class BoxLines {
 public:
  explicit BoxLines(size_t room) : m_room(room) {}
  bool Full() const { return m_full; }
  // No line with text fits any more: the next one makes the lines full.
  bool Brimming() const { return m_full || m_lines.size() + m_blanks >= m_room; }
  void SetFull() { m_full = true; }
  void Add(std::u32string line) {
    if (m_full) return;
    if (line.empty()) {
      ++m_blanks;
      return;
    }
    if (m_lines.size() + m_blanks >= m_room) {
      m_full = true;
      return;
    }
    m_lines.resize(m_lines.size() + m_blanks);
    m_blanks = 0;
    m_lines.push_back(std::move(line));
  }
  std::vector<std::u32string> Take() {
    if (m_full) {
      m_lines.resize(m_room - 1);
      m_lines.push_back(U"\u2026");
    }
    if (m_lines.empty()) m_lines.emplace_back();
    return std::move(m_lines);
  }

 private:
  size_t m_room;
  std::vector<std::u32string> m_lines;
  size_t m_blanks = 0;
  bool m_full = false;
};

// Breaks the text into lines, character by character: a paragraph at the
// last space that keeps the line within maxWidth; a word longer than a line
// between characters (which is also how text without spaces breaks). A line
// holds no more characters than it has pixels (characters past that draw
// nothing or over each other), so each line costs at most its width.
class Wrapper {
 public:
  Wrapper(Font& font, int maxWidth, BoxLines& out) : m_font(font), m_maxWidth(maxWidth), m_out(out) {}

  void Put(char32_t c) {
    ++m_taken;
    if (c == U'\n') {
      EndParagraph();
      return;
    }
    if (c == U'\r') return;
    if (c == U'\t') c = U' ';
    const int advance = Width(std::u32string_view(&c, 1));
    if (m_width + advance <= m_maxWidth && m_line.size() < static_cast<size_t>(m_maxWidth)) {
      m_line.push_back(c);
      m_width += advance;
      return;
    }
    if (c == U' ') {
      m_out.Add(TrimEnd(std::move(m_line)));
      Restart();
      return;
    }
    const size_t space = m_line.rfind(U' ');
    if (space != std::u32string::npos) {
      m_out.Add(TrimEnd(m_line.substr(0, space)));
      m_line.erase(0, space + 1);
      m_width = Width(m_line);
    } else if (!m_line.empty()) {
      m_out.Add(std::move(m_line));
      Restart();
    }
    m_line.push_back(c);
    m_width += advance;
  }

  void EndParagraph() {
    m_out.Add(TrimEnd(std::move(m_line)));
    Restart();
  }
  // The line begun holds more than blanks.
  bool HasText() const { return m_line.find_first_not_of(U' ') != std::u32string::npos; }
  // The characters laid out so far.
  size_t Taken() const { return m_taken; }

 private:
  int Width(std::u32string_view text) {
    int w = 0, h = 0;
    m_font.Measure(text, &w, &h);
    return w;
  }
  void Restart() {
    m_line.clear();
    m_width = 0;
  }

  Font& m_font;
  int m_maxWidth;
  BoxLines& m_out;
  std::u32string m_line;
  int m_width = 0;  // of m_line
  size_t m_taken = 0;
};

// The lines of the box's text: the UTF-8 text is read a piece at a time, each
// piece ending before a character's first byte, and no further than the box
// has room for. laidOut: the characters that went into the lines.
std::vector<std::u32string> WrapText(Font& font, std::string_view utf8, int maxWidth, size_t room, size_t* laidOut) {
  constexpr size_t kPiece = 4096;
  const auto continuation = [&](size_t at) { return (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80; };
  BoxLines lines(room);
  Wrapper wrapper(font, maxWidth, lines);
  size_t start = 0;
  while (start < utf8.size() && !lines.Full()) {
    size_t end = std::min(utf8.size(), start + kPiece);
    // A sequence has at most three bytes after its first.
    for (int k = 0; k < 3 && end < utf8.size() && end > start + 1 && continuation(end); ++k) --end;
    for (const char32_t c : Utf8ToCodePoints(utf8.substr(start, end - start))) {
      wrapper.Put(c);
      if (lines.Full()) break;
    }
    start = end;
    // Past the room only blank lines can still be dropped: the text is cut
    // when anything else follows.
    if (lines.Brimming()) {
      if (wrapper.HasText() || utf8.substr(start).find_first_not_of(" \t\r\n") != std::string_view::npos)
        lines.SetFull();
      break;
    }
  }
  wrapper.EndParagraph();
  *laidOut = wrapper.Taken();
  return lines.Take();
}

void FillRect(uint32_t* pixels, int pitch, int width, int height, const BoxRect& r, uint32_t argb) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, width), y1 = std::min(r.y + r.h, height);
  for (int y = y0; y < y1; ++y)
    std::fill(pixels + static_cast<size_t>(y) * pitch + x0, pixels + static_cast<size_t>(y) * pitch + x1, argb);
}

void FrameRect(uint32_t* pixels, int pitch, int width, int height, const BoxRect& r, int thickness, uint32_t argb) {
  FillRect(pixels, pitch, width, height, {r.x, r.y, r.w, thickness}, argb);
  FillRect(pixels, pitch, width, height, {r.x, r.y + r.h - thickness, r.w, thickness}, argb);
  FillRect(pixels, pitch, width, height, {r.x, r.y, thickness, r.h}, argb);
  FillRect(pixels, pitch, width, height, {r.x + r.w - thickness, r.y, thickness, r.h}, argb);
}

}  // namespace

MessageBoxView::~MessageBoxView() = default;

std::unique_ptr<MessageBoxView> MessageBoxView::Create(const BoxSpec& spec, int maxWidth, int maxHeight) {
  if (spec.buttons.empty()) return nullptr;
  std::unique_ptr<MessageBoxView> view(new MessageBoxView());
  view->m_font = Font::Create("DejaVu Sans", -13, false);
  if (!view->m_font) return nullptr;
  view->m_icon = spec.icon;
  if (spec.icon != MsgIcon::None) view->m_iconFont = Font::Create("DejaVu Sans", -22, true);
  Font& font = *view->m_font;
  view->m_lineHeight = font.CellHeight();

  const int iconSpace = spec.icon != MsgIcon::None ? kIconSize + kIconGap : 0;
  const int textLimit = std::max(std::min(kMaxTextWidth, maxWidth - 2 * kMargin - iconSpace), 40);
  // What does not fit on the desktop is cut, the last line kept saying so;
  // only what the box has room for is laid out, however long the text.
  const int fixedHeight = 2 * kMargin + 2 * kBandPad + kButtonHeight;
  const size_t maxLines = static_cast<size_t>(std::max((maxHeight - fixedHeight) / view->m_lineHeight, 2));
  view->m_lines = WrapText(font, spec.text, textLimit, maxLines, &view->m_charactersLaidOut);

  int textWidth = 0;
  for (const std::u32string& line : view->m_lines) textWidth = std::max(textWidth, TextWidth(font, line));
  const int textHeight = static_cast<int>(view->m_lines.size()) * view->m_lineHeight;

  int buttonsWidth = 0;
  for (const BoxButton& b : spec.buttons) {
    Button button;
    button.label = Utf8ToCodePoints(b.label);
    button.id = b.id;
    button.rect.w = std::max(kButtonMinWidth, TextWidth(font, button.label) + 2 * kButtonPadX);
    button.rect.h = kButtonHeight;
    buttonsWidth += button.rect.w + (view->m_buttons.empty() ? 0 : kButtonGap);
    view->m_buttons.push_back(std::move(button));
  }

  const int contentHeight = std::max(textHeight, spec.icon != MsgIcon::None ? kIconSize : 0);
  view->m_width = std::max({2 * kMargin + iconSpace + textWidth, 2 * kMargin + buttonsWidth, kMinWidth});
  view->m_buttonBandTop = kMargin + contentHeight + kMargin;
  view->m_height = view->m_buttonBandTop + 2 * kBandPad + kButtonHeight;

  view->m_iconRect = {kMargin, kMargin + (contentHeight - kIconSize) / 2, kIconSize, kIconSize};
  view->m_textRect = {kMargin + iconSpace, kMargin + (contentHeight - textHeight) / 2, textWidth, textHeight};
  // The buttons sit at the right of the band below the text.
  int x = view->m_width - kMargin - buttonsWidth;
  for (Button& button : view->m_buttons) {
    button.rect.x = x;
    button.rect.y = view->m_buttonBandTop + kBandPad;
    x += button.rect.w + kButtonGap;
  }
  const size_t count = view->m_buttons.size();
  view->m_focus = std::min(spec.enterButton, count - 1);
  view->m_escape = std::min(spec.escapeButton, count - 1);
  return view;
}

void MessageBoxView::Draw(uint32_t* pixels, int pitch) const {
  const int w = m_width, h = m_height;
  FillRect(pixels, pitch, w, h, {0, 0, w, m_buttonBandTop}, kTextArea);
  FillRect(pixels, pitch, w, h, {0, m_buttonBandTop, w, h - m_buttonBandTop}, kButtonBand);
  FillRect(pixels, pitch, w, h, {0, m_buttonBandTop, w, 1}, kBandEdge);
  const FontCanvas canvas{pixels, w, h, pitch};

  if (m_icon != MsgIcon::None) {
    const IconLook look = LookOf(m_icon);
    const int r = kIconSize / 2;
    const int cx = m_iconRect.x + r, cy = m_iconRect.y + r;
    for (int y = -r; y < r; ++y) {
      for (int x = -r; x < r; ++x) {
        // Pixel centres inside the circle.
        if ((2 * x + 1) * (2 * x + 1) + (2 * y + 1) * (2 * y + 1) <= 4 * r * r) {
          FillRect(pixels, pitch, w, h, {cx + x, cy + y, 1, 1}, look.colour);
        }
      }
    }
    if (m_iconFont) {
      const std::u32string symbol(1, look.symbol);
      int sw = 0, sh = 0;
      m_iconFont->Measure(symbol, &sw, &sh);
      m_iconFont->Draw(canvas, cx - sw / 2, cy - sh / 2, symbol, kIconInk);
    }
  }

  for (size_t i = 0; i < m_lines.size(); ++i) {
    m_font->Draw(canvas, m_textRect.x, m_textRect.y + static_cast<int>(i) * m_lineHeight, m_lines[i], kInk);
  }

  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const Button& b = m_buttons[i];
    const bool pressed = m_pressed == static_cast<int>(i) && m_pressedIn;
    FillRect(pixels, pitch, w, h, b.rect, pressed ? kButtonPressed : kButtonFace);
    if (i == m_focus) {
      FrameRect(pixels, pitch, w, h, b.rect, 2, kFocusEdge);
    } else {
      FrameRect(pixels, pitch, w, h, b.rect, 1, kButtonEdge);
    }
    int lw = 0, lh = 0;
    m_font->Measure(b.label, &lw, &lh);
    m_font->Draw(canvas, b.rect.x + (b.rect.w - lw) / 2, b.rect.y + (b.rect.h - lh) / 2, b.label, kInk);
  }
}

int MessageBoxView::ButtonAt(int x, int y) const {
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i].rect.Contains(x, y)) return static_cast<int>(i);
  return -1;
}

int MessageBoxView::EscapeId() const { return m_buttons[m_escape].id; }

std::optional<int> MessageBoxView::Key(BoxKey key) {
  const size_t count = m_buttons.size();
  switch (key) {
    case BoxKey::Enter:
    case BoxKey::Space:
      return m_buttons[m_focus].id;
    case BoxKey::Escape:
      return EscapeId();
    case BoxKey::Tab:
    case BoxKey::Right:
      m_focus = (m_focus + 1) % count;
      break;
    case BoxKey::ShiftTab:
    case BoxKey::Left:
      m_focus = (m_focus + count - 1) % count;
      break;
  }
  return std::nullopt;
}

void MessageBoxView::MouseDown(int x, int y) {
  m_pressed = ButtonAt(x, y);
  m_pressedIn = m_pressed >= 0;
  if (m_pressed >= 0) m_focus = static_cast<size_t>(m_pressed);
}

bool MessageBoxView::MouseMove(int x, int y) {
  if (m_pressed < 0) return false;
  const bool in = ButtonAt(x, y) == m_pressed;
  if (in == m_pressedIn) return false;
  m_pressedIn = in;
  return true;
}

std::optional<int> MessageBoxView::MouseUp(int x, int y) {
  const int pressed = m_pressed;
  m_pressed = -1;
  m_pressedIn = false;
  if (pressed < 0 || ButtonAt(x, y) != pressed) return std::nullopt;
  return m_buttons[static_cast<size_t>(pressed)].id;
}

}  // namespace plat
