#include "ui/controls/text_view_ex.h"

#include <algorithm>
#include <string>

#include "ui/controls/scroll_bar.h"
#include "ui/controls/string_ctrl.h"
#include "ui/markup.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"

namespace {

constexpr int kRowHeight = 21;
constexpr int kWordGap = 5;
constexpr int kRightMargin = 15;
constexpr int kBuildSize = 100;
constexpr int kPictureRaise = 7;        // a word with an item picture stands this much higher
constexpr size_t kCloseCodeLength = 7;  // "^" and six characters
constexpr std::string_view kBlockEnd = "<\\end>";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsLineFeedWord(const UIString* word) { return word->m_text == "\n"; }

}  // namespace

UITextViewEX::~UITextViewEX() = default;

void UITextViewEX::Create(int x, int y, int width, int height, int transparent) {
  UITextViewer::Create(x, y, width, height, transparent);
  m_lineHeight = kRowHeight;
}

void UITextViewEX::RemoveWords() {
  for (UIString* word : m_words) RemoveChild(word, true);
  m_words.clear();
  m_rows.clear();
}

void UITextViewEX::ResetContent() {
  RemoveWords();
  UITextViewer::ResetContent();
}

UIString* UITextViewEX::MakeWord(std::string_view text) {
  auto* word = new UIString();
  word->Build(kBuildSize, kBuildSize, text);
  word->m_show = false;
  AddChild(word);
  m_words.push_back(word);
  return word;
}

int UITextViewEX::AddWords(std::string_view text, int glue, int red, int green, int blue) {
  text = TrimBlanks(text);
  std::vector<std::string_view> words;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    if (!end && !IsBlank(text[i]) && text[i] != '\n') continue;
    if (i > start) words.push_back(text.substr(start, i - start));
    if (!end && text[i] == '\n') words.push_back("\n");
    start = i + 1;
  }
  bool made = false;
  for (std::string_view w : words) {
    if (w == "\r") continue;
    UIString* word = MakeWord(w);
    word->m_glue = made ? 0 : glue;
    word->m_red = red;
    word->m_green = green;
    word->m_blue = blue;
    made = true;
  }
  return made ? 0 : glue;
}

void UITextViewEX::ParseText(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = std::min(text.find('<', pos), text.size());
    const std::string_view raw = text.substr(pos, open - pos);
    int glue = !raw.empty() && !IsBlank(raw.front()) ? 1 : 0;
    const std::string_view piece = TrimBlanks(raw);

    // Colour runs: "^RRGGBB" text "^" and six more characters.
    const char* const end = piece.data() + piece.size();
    const char* p = piece.data();
    while (p < end) {
      const char* run = FindColorCode(p, end);
      glue = AddWords(std::string_view(p, static_cast<size_t>(run - p)), glue, 0, 0, 0);
      if (run == end) break;
      uint32_t colour = 0;
      const char* runText = ParseColorCode(run, end, &colour);
      const char* runEnd = std::find(runText, end, '^');
      glue = AddWords(std::string_view(runText, static_cast<size_t>(runEnd - runText)), glue,
                      static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                      static_cast<int>((colour >> 16) & 0xFF));
      p = runEnd + std::min(kCloseCodeLength, static_cast<size_t>(end - runEnd));
    }

    if (open == text.size()) break;
    // A block without its "<\end>" runs to the end of the text.
    const size_t close = std::min(text.find(kBlockEnd, open), text.size());
    MakeWord(text.substr(open, close - open));
    pos = close + kBlockEnd.size();
  }
}

void UITextViewEX::AppendRow(size_t first, size_t end) {
  m_rows.emplace_back(m_words.begin() + static_cast<std::ptrdiff_t>(first),
                      m_words.begin() + static_cast<std::ptrdiff_t>(end));
}

void UITextViewEX::LayoutWords() {
  int x = 0;
  size_t rowStart = 0;
  for (size_t i = 0; i < m_words.size(); ++i) {
    const UIString* word = m_words[i];
    x += word->m_w + kWordGap;
    if (x + kRightMargin <= m_w && !IsLineFeedWord(word)) continue;
    AppendRow(rowStart, i);
    rowStart = i;
    x = IsLineFeedWord(word) ? 0 : word->m_w + kWordGap;
  }
  AppendRow(rowStart, m_words.size());
  UpdateScrollBars();
}

void UITextViewEX::UpdateScrollBars() {
  if (!m_vScroll) return;
  const int visible = m_h / kRowHeight;
  const int rows = static_cast<int>(m_rows.size());
  m_vBarNeeded = rows > visible ? 1 : 0;
  m_vScroll->SetRange(m_vBarNeeded ? rows - visible + m_extraLines : 0, visible, rows);
  m_vScroll->Invalidate();
}

int UITextViewEX::Scroll(int newTop) {
  const int visible = m_h / kRowHeight;
  const int old = m_topLine;
  const int last = std::max(0, static_cast<int>(m_rows.size()) + m_extraLines - visible);
  m_topLine = std::clamp(newTop, 0, last);
  if (m_vScroll) {
    m_vScroll->SetPos(m_topLine);
    m_vScroll->Invalidate();
  }
  Invalidate();
  if (m_transparent && m_parent) m_parent->Invalidate();
  return m_topLine - old;
}

intptr_t UITextViewEX::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  const int visible = m_h / kRowHeight;
  switch (message) {
    case kMsgScrollV:
      return Scroll(m_topLine + static_cast<int>(a));
    case kMsgPageUp:
      return Scroll(m_topLine - visible + 1);
    case kMsgPageDown:
      return Scroll(m_topLine + visible - 1);
    case kMsgUp:
    case kMsgDown:
      if (m_vBarNeeded) SendMsg(m_vScroll, kMsgScrollV, message == kMsgUp ? -1 : 1, 0, 0, 0);
      return 0;
    case kMsgAppendText:
      RemoveWords();
      if (const char* text = reinterpret_cast<const char*>(a)) ParseText(text);
      LayoutWords();
      Invalidate();
      return 0;
    default:
      // The list box's messages: the text viewer's own handling of them is
      // for its single lines, which this viewer replaces by words.
      return UIListBox::SendMsg(sender, message, a, b, c, d);
  }
}

void UITextViewEX::OnDraw() {
  ClearBackground();
  int y = 7;
  for (size_t r = 0; r < m_rows.size(); ++r) {
    if (static_cast<int>(r) < m_topLine) {
      for (UIString* word : m_rows[r]) word->m_show = false;
      continue;
    }
    int x = 0;
    for (UIString* word : m_rows[r]) {
      if (IsLineFeedWord(word)) continue;
      word->m_show = true;
      if (word->m_glue) x = std::max(0, x - kWordGap);
      word->Move(x, word->m_image.empty() ? y : y - kPictureRaise);
      x += word->m_w + kWordGap;
    }
    y += kRowHeight;
  }
  UpdateScrollBars();
}
