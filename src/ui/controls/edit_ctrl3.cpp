#include "ui/controls/edit_ctrl3.h"

#include <algorithm>
#include <map>

#include "ui/controls/item_tag_button.h"
#include "ui/controls/navi_link_button.h"
#include "ui/controls/scroll_bar.h"
#include "ui/language.h"
#include "ui/markup.h"
#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kMarginX = 3;
constexpr int kBarGap = 10;
constexpr int kVkBack = 8;
constexpr int kVkInsert = 0x2D;
constexpr int kVkDelete = 0x2E;
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;
constexpr std::string_view kBreak = "\r\n";
constexpr std::string_view kItemOpen = "<ITEML>";
constexpr std::string_view kItemClose = "</ITEML>";
constexpr uint32_t kCharsLeftColour = 0xD6673A;

using editctrl::Input;
using editctrl::Width;

bool EndsHard(std::string_view line) { return line.size() >= 2 && line[line.size() - 2] == '\r'; }

// The line without its break bytes.
std::string_view TextPart(std::string_view line) { return EndsHard(line) ? line.substr(0, line.size() - 2) : line; }

}  // namespace

UIEditCtrl3::UIEditCtrl3() = default;

UIEditCtrl3::~UIEditCtrl3() = default;  // the buttons and the bar go with the children

UIScrollBar* UIEditCtrl3::MakeScrollBar(int width, int height) {
  auto* bar = new UIScrollBar3();
  bar->Create(width - kBarGap, 0, 1, height);
  return bar;
}

void UIEditCtrl3::OnCreate(int width, int height) {
  m_scrollBar = MakeScrollBar(width, height);
  AddChild(m_scrollBar);
}

void UIEditCtrl3::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  if (!m_scrollBar) return;
  m_scrollBar->Move(width - kBarGap, 0);
  m_scrollBar->Resize(m_scrollBar->m_w, height);
  UpdateScrollBar();
}

int UIEditCtrl3::GetWrapWidth() const {
  if (m_scrollBarShown && m_scrollBar) return m_w - 3 - m_scrollBar->m_w;
  return m_w - 6;
}

void UIEditCtrl3::SplitLines(std::string_view text, std::vector<std::string>& lines, std::vector<bool>& flags,
                             int width) {
  if (text.empty() || Width(text, text.size()) == 0) return;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    int sum = 0;
    bool hard = false;
    while (pos < text.size()) {
      if (text[pos] == '\r') {
        pos = std::min(text.size(), pos + 2);
        hard = true;
        break;
      }
      const size_t next = editctrl::NextChar(text, pos);
      const int w = Width(text.substr(pos, next - pos), next - pos);
      if (sum + w > width && pos > start) break;
      sum += w;
      pos = next;
    }
    lines.emplace_back(text.substr(start, pos - start));
    flags.push_back(hard);
  }
}

void UIEditCtrl3::KeepTagsWhole(std::vector<std::string>& lines, std::vector<bool>& flags) {
  for (size_t i = 0; i < lines.size(); ++i) {
    // A line grown by the text moved in front of it is wrapped again; what
    // does not fit goes in front of the next line, so no text is lost.
    std::vector<std::string> pieces;
    std::vector<bool> pieceFlags;
    SplitLines(lines[i], pieces, pieceFlags, m_w - 6);
    if (pieces.size() > 1) {
      std::string tail;
      for (size_t k = 1; k < pieces.size(); ++k) tail += pieces[k];
      const bool tailHard = pieceFlags.back();
      lines[i] = pieces[0];
      flags[i] = pieceFlags[0];
      if (i + 1 < lines.size()) {
        lines[i + 1] = tail + lines[i + 1];
      } else {
        lines.push_back(tail);
        flags.push_back(tailHard);
      }
    }
    // A shown name begun on a soft-broken line goes whole to the next line.
    // A line that ends at a break, or one whose "<" opens it, stays: moving
    // its tail would carry the break bytes along or empty the line, and the
    // next line, wrapped again, would do the same, pushing the text down a
    // line at every pass.
    if (flags[i] || i + 1 >= lines.size()) continue;
    const size_t lastClose = lines[i].rfind('>');
    const size_t open = lines[i].rfind('<');
    if (open == std::string::npos || open == 0 || (lastClose != std::string::npos && open < lastClose)) continue;
    if (lines[i + 1].find('>') == std::string::npos) continue;
    lines[i + 1] = lines[i].substr(open) + lines[i + 1];
    lines[i].resize(open);
  }
}

void UIEditCtrl3::WrapText(std::vector<std::string>& lines, std::vector<bool>& flags, std::string_view text) {
  SplitLines(text, lines, flags, GetWrapWidth());
}

int UIEditCtrl3::GetContentHeight() {
  std::vector<std::string> lines;
  std::vector<bool> flags;
  CLanguage* lang = Input();
  WrapText(lines, flags, (lang ? lang->GetCharsetMarker(0) : std::string()) + m_text);
  KeepTagsWhole(lines, flags);
  return static_cast<int>(lines.size()) * m_lineHeight;
}

bool UIEditCtrl3::IsHardLine(int line) const {
  return line >= 0 && line < static_cast<int>(m_lines.size()) && EndsHard(m_lines[static_cast<size_t>(line)]);
}

int UIEditCtrl3::LineLength(int line) const {
  return line >= 0 && line < static_cast<int>(m_lines.size())
             ? static_cast<int>(m_lines[static_cast<size_t>(line)].size())
             : 0;
}

void UIEditCtrl3::LimitLength() {
  m_lastCut = CutPosition();
  if (m_lastCut < 0) return;
  m_text.resize(static_cast<size_t>(m_lastCut));
  if (CLanguage* lang = Input(); lang && IsFocused()) {
    lang->ClearInput();
    lang->InsertText(m_text);
  }
  if (static_cast<int>(m_text.size()) < m_maxLength)
    m_text.append(static_cast<size_t>(m_maxLength) - m_text.size(), ' ');
}

void UIEditCtrl3::SetText(const char* text) {
  const std::string given = text ? text : "";
  // The buttons of the old text's item links do not stand over the new one.
  if (!m_loadingLinks) RemoveLinkButtons();
  UIEditCtrl2::SetText(given.c_str());
  // The shown text may keep links that did not decode: it is stored as it is.
  if (!m_loadingLinks && HasItemLinkTag(given)) LoadItemLinks(given);
  if (m_parent) m_parent->Invalidate();
}

void UIEditCtrl3::OnDraw() {
  // Unlike the one-line edit, a disabled box keeps its own background: the
  // read-only mail text and the sharing message show in the colour their
  // windows give them.
  ClearDC(static_cast<uint32_t>((m_backRed & 0xFF) | ((m_backGreen & 0xFF) << 8) | ((m_backBlue & 0xFF) << 16)));
  DrawText();
  if (m_parent) m_parent->Invalidate();
}

void UIEditCtrl3::OnWheel(int delta) {
  if (m_scrollBarShown) SendMsg(m_scrollBar, kMsgScrollV, delta < 0 ? 3 : -3);
}

int UIEditCtrl3::Scroll(int lines) {
  m_scrolledByUser = 1;
  const int old = m_firstVisibleLine;
  m_firstVisibleLine = std::clamp(m_firstVisibleLine + lines, 0, std::max(0, m_lineCount - VisibleLines()));
  if (m_scrollBar) {
    m_scrollBar->SetPos(m_firstVisibleLine);
    m_scrollBar->Invalidate();
  }
  Invalidate();
  if (m_parent) m_parent->Invalidate();
  return m_firstVisibleLine - old;
}

intptr_t UIEditCtrl3::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  CLanguage* lang = Input();
  switch (message) {
    case kMsgEnter:
      if (lang && IsFocused()) lang->InsertText(kBreak);
      return 0;
    case kMsgScrollV:
      return Scroll(static_cast<int>(a));
    case kMsgPageUp:
      return Scroll(-(VisibleLines() - 1));
    case kMsgPageDown:
      return Scroll(VisibleLines() - 1);
    case kMsgUp:
      MoveUp();
      if (lang) lang->GetSelection(nullptr, &m_caretAtVerticalMove);
      return 0;
    case kMsgDown:
      MoveDown();
      if (lang) lang->GetSelection(nullptr, &m_caretAtVerticalMove);
      return 0;
    case kMsgKeyDown:
      m_scrolledByUser = 0;
      HandleKey(static_cast<int>(a));
      return kKeyHandled;
    default:
      // UIEditCtrl2 adds only its handling of Enter, which this box
      // replaces above.
      return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
  }
}

void UIEditCtrl3::HandleKey(int key) {
  CLanguage* lang = Input();
  m_verticalDistance = 0;
  m_caretAtVerticalMove = 0;
  if (!lang) return;
  const bool atLineStart = m_caretColumn == 0 && m_caretLine > 0 && IsHardLine(m_caretLine - 1);
  switch (key) {
    case kVkBack:
      // The character message that follows removes the other break byte.
      if (atLineStart) lang->OnChar(kVkBack, 0);
      break;
    case kVkEnd:
      lang->MoveCaretRight(LineLength(m_caretLine) - m_caretColumn - (IsHardLine(m_caretLine) ? 2 : 0));
      m_caretStaysAtLineEnd = 1;
      break;
    case kVkHome:
      lang->MoveCaretLeft(m_caretColumn);
      break;
    case kVkLeft:
      if (atLineStart) lang->OnKeyDown(kVkLeft, 0);
      lang->OnKeyDown(kVkLeft, 0);
      break;
    case kVkRight:
      if (IsHardLine(m_caretLine) && m_caretColumn == LineLength(m_caretLine) - 2) lang->OnKeyDown(kVkRight, 0);
      lang->OnKeyDown(kVkRight, 0);
      break;
    case kVkInsert:
    case kVkDelete:
    case 'C':
    case 'V':
    case 'X':
      lang->OnKeyDown(key, 0);
      break;
    default:
      break;
  }
}

int UIEditCtrl3::TargetColumn(const std::string& line) const {
  const std::string_view text = TextPart(line);
  int left = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t next = editctrl::NextChar(text, pos);
    const int right = left + Width(text.substr(pos, next - pos), next - pos);
    if (right > m_caretX) return static_cast<int>(m_caretX - left < right - m_caretX ? pos : next);
    left = right;
    pos = next;
  }
  return static_cast<int>(text.size());
}

void UIEditCtrl3::MoveUp() {
  CLanguage* lang = Input();
  if (!lang || !(m_lineCount >= 2 || (m_lineCount == 1 && IsHardLine(0)))) return;
  m_caretStaysAtLineEnd = 0;
  int caret = 0;
  lang->GetSelection(nullptr, &caret);
  int distance;
  if (m_verticalDistance != 0 && caret == m_caretAtVerticalMove && !m_lastMoveUp) {
    distance = m_verticalDistance;
  } else {
    distance = static_cast<int>(m_prevLine.size()) + m_caretColumn - TargetColumn(m_prevLine);
  }
  lang->MoveCaretLeft(distance);
  m_lastMoveUp = 1;
  m_lastMoveDown = 0;
  m_verticalDistance = distance;
  m_caretStaysAtLineEnd = 1;
}

void UIEditCtrl3::MoveDown() {
  CLanguage* lang = Input();
  if (!lang) return;
  const bool oneHardLine = m_lineCount == 1 && IsHardLine(0) && m_bytesAfterCaret > 0;
  if (!(m_caretLine < m_lineCount - 1 || oneHardLine)) return;
  m_caretStaysAtLineEnd = 0;
  int caret = 0;
  lang->GetSelection(nullptr, &caret);
  int distance;
  if (m_verticalDistance != 0 && caret == m_caretAtVerticalMove && !m_lastMoveDown) {
    distance = m_verticalDistance;
  } else {
    distance = TargetColumn(m_nextLine) + m_bytesAfterCaret;
  }
  lang->MoveCaretRight(distance);
  m_lastMoveDown = 1;
  m_lastMoveUp = 0;
  m_verticalDistance = distance;
  m_caretStaysAtLineEnd = 1;
}

void UIEditCtrl3::UpdateScrollBar() {
  const int visible = VisibleLines();
  const int extra = m_lineCount - visible;
  if (extra < 0) {
    m_scrollBarShown = 0;
  } else if (extra == 1) {
    m_scrollBarShown = m_firstVisibleLine != 0;
  } else {
    m_scrollBarShown = m_lineCount != visible;
  }
  ApplyScrollBar();
}

void UIEditCtrl3::ApplyScrollBar() {
  const int visible = VisibleLines();
  if (m_scrollBarShown) {
    if (m_scrollBar) {
      m_scrollBar->SetRange(m_lineCount - visible, visible, m_lineCount);
      m_scrollBar->SetPos(m_firstVisibleLine);
    }
  } else {
    if (m_scrollBar) m_scrollBar->SetRange(0, visible, m_lineCount);
    m_firstVisibleLine = 0;
  }
  if (m_scrollBar) m_scrollBar->Invalidate();
}

void UIEditCtrl3::BuildSendLines() {
  m_sendLines = m_lines;
  for (UIWindow* child : m_linkChildren) {
    if (child->m_id != kNaviLinkControlId) continue;
    auto* link = static_cast<UINaviLinkButton*>(child);
    const std::string tag = MakeLinkTag(MakeNaviLinkText(link->m_payload, false));
    for (std::string& line : m_sendLines) {
      const size_t at = line.find(tag);
      if (at == std::string::npos) continue;
      line = line.substr(0, at) + link->m_payload + line.substr(at + tag.size());
      break;
    }
  }
}

void UIEditCtrl3::PlaceLinkChildren(int line, int y, int xOrigin) {
  const int first = m_firstVisibleLine;
  const int last = first + VisibleLines() - 1;
  const std::string& text = m_lines[static_cast<size_t>(line)];
  const bool brackets = text.find('<') != std::string::npos || text.find('>') != std::string::npos;
  CLanguage* lang = Input();
  for (UIWindow* child : m_linkChildren) {
    if (child->m_id != kNaviLinkControlId) continue;
    auto* link = static_cast<UINaviLinkButton*>(child);
    if (link->m_lineIndex < first || link->m_lineIndex > last) link->Move(-1000, -1000);
    if (!brackets) continue;
    const std::string shortened = [&] {
      std::string s;
      GetShortenedText(s, MakeNaviLinkText(link->m_payload, false), m_w / 2);
      return s;
    }();
    const std::string tag = "<" + shortened + ">";
    const size_t at = text.find(tag);
    if (at == std::string::npos) continue;
    link->m_lineIndex = line;
    link->Move(xOrigin + Width(text, at) - 1, y);
    if (!lang || !IsFocused() || editctrl::MailComposeBlocksSnapping()) continue;
    int start = 0;
    for (int i = 0; i < line; ++i) start += LineLength(i);
    CLanguage* marker = lang;
    start += static_cast<int>(at) - static_cast<int>(marker->GetCharsetMarker(0).size());
    const int length = static_cast<int>(shortened.size());
    int caret = 0;
    lang->GetSelection(nullptr, &caret);
    if (start < caret && caret < start + length + 2) {
      const int m = caret < start + length / 2 + 1 ? start + length + 2 : start;
      lang->SetSelection(m, m);
    }
  }
}

void UIEditCtrl3::PlaceLinkButtons(int line, int y, int xOrigin) {
  const int first = m_firstVisibleLine;
  const int last = first + VisibleLines() - 1;
  for (const auto& row : m_linkRows) {
    for (UIItemTagButton* button : row) {
      if (button->m_line < first || button->m_line > last) {
        button->Move(-100, -100);
      } else if (button->m_line == line) {
        button->Move(xOrigin + button->m_xOffset - 1, y);
      }
    }
  }
}

void UIEditCtrl3::DrawText() {
  // The box wraps its lines instead of scrolling sideways: the one-line scroll
  // position the synchronisation keeps would push every line out to the left.
  const int xOrigin = kMarginX;
  CLanguage* lang = Input();
  const bool focused = lang && IsFocused();
  if (focused) SyncFromInput();
  const std::string marker = lang ? lang->GetCharsetMarker(0) : std::string();
  const std::string composed = marker + m_text;
  m_lines.clear();
  m_lineBreaks.clear();
  WrapText(m_lines, m_lineBreaks, composed);
  KeepTagsWhole(m_lines, m_lineBreaks);
  m_lineCount = static_cast<int>(m_lines.size());
  BuildSendLines();
  const int visible = VisibleLines();
  const int yShift = (m_id == kMailBodyEditId || m_id == kMailReadEditId) ? 1 : 0;
  const int markerLength = static_cast<int>(marker.size());
  int globalAnchor = 0, globalCaret = 0;
  if (focused) lang->GetSelection(&globalAnchor, &globalCaret);
  const int compositionLength = focused ? lang->GetCompositionLength() : 0;

  if (m_lineCount > 0) {
    const int lo = std::min(globalAnchor, globalCaret) + markerLength;
    const int hi = std::max(globalAnchor, globalCaret) + markerLength;
    int lineStart = 0;
    for (int n = 0; n < m_firstVisibleLine && n < m_lineCount; ++n) lineStart += LineLength(n);
    const int end = std::min(m_firstVisibleLine + visible, m_lineCount);
    for (int n = m_firstVisibleLine; n < end; ++n) {
      const std::string& line = m_lines[static_cast<size_t>(n)];
      const std::string_view text = TextPart(line);
      const int y = (n - m_firstVisibleLine) * m_lineHeight + yShift;
      if (focused && globalAnchor != globalCaret) {
        const int a = std::max(lo, lineStart) - lineStart;
        const int b = std::min(hi, lineStart + static_cast<int>(text.size())) - lineStart;
        if (a < b) {
          const int xa = Width(text, static_cast<size_t>(a));
          DrawSelectionAt(xOrigin + xa, y, Width(text, static_cast<size_t>(b)) - xa);
        }
      }
      PlaceLinkChildren(n, y, xOrigin);
      TextOut(xOrigin, y, text, 0, 0, 12, m_textColour, false);
      PlaceLinkButtons(n, y, xOrigin);
      lineStart += static_cast<int>(line.size());
    }
  }

  // Where the caret stands: its line, column and pixel offset.
  const int caretPos = (focused ? globalCaret : m_caret) + markerLength;
  int rest = caretPos;
  int caretLine = std::max(m_lineCount - 1, 0);
  int before = 0;
  for (int i = 0; i < m_lineCount; ++i) {
    const int length = LineLength(i);
    if (rest - length < 0 || (rest - length == 0 && (m_caretStaysAtLineEnd || i == m_lineCount - 1))) {
      caretLine = i;
      break;
    }
    rest -= length;
    before += length;
  }
  int column = m_lineCount > 0 ? caretPos - before : 0;
  if (m_lineCount > 0 && column == LineLength(caretLine) && IsHardLine(caretLine)) {
    ++caretLine;  // shown at the start of the line after the break
    column = 0;
  }
  const std::string currentLine = caretLine < m_lineCount ? m_lines[static_cast<size_t>(caretLine)] : std::string();
  if (focused && static_cast<int>(currentLine.size()) != m_caretLineLength) {
    m_caretLineLength = static_cast<int>(currentLine.size());
    m_scrolledByUser = 0;
  }
  m_caretLine = caretLine;
  m_caretColumn = column;
  m_bytesAfterCaret = static_cast<int>(currentLine.size()) - column;
  m_caretX = Width(currentLine, static_cast<size_t>(std::max(column, 0)));
  if (compositionLength > 0) {
    // The caret stands 2 pixels behind the syllable being composed, and the
    // candidate list opens under that caret.
    const int compositionEndX = Width(currentLine, static_cast<size_t>(column + compositionLength));
    m_caretColumn += 2;
    m_caretX = m_caretX + 2 + std::max(2, compositionEndX - m_caretX);
    PlaceCandidateWnd(m_caretX);
    PlaceKeyStrokeWnd(compositionEndX);
  }

  // Only the focused box has a caret to show and to follow: an unfocused one
  // (the received mail) drawn once in an even half-second would keep a
  // stray caret and open at its last page.
  const bool blink = editctrl::BlinkOn();
  if (focused && blink && IsCaretDrawable()) {
    const int x = m_lineCount > 0 ? xOrigin + m_caretX - 2 : 1;
    TextOut(x, (caretLine - m_firstVisibleLine) * m_lineHeight, "|", 0, 0, 12, m_textColour, false);
  }
  if (focused && blink && !m_scrolledByUser) {
    if (m_lastMoveUp) {
      if (caretLine < m_firstVisibleLine) m_firstVisibleLine = std::min(caretLine, std::max(m_lineCount - visible, 0));
    } else if (m_lastMoveDown) {
      if (caretLine > m_firstVisibleLine + visible - 1)
        m_firstVisibleLine = caretLine < visible ? 0 : caretLine - visible + 1;
    } else if (m_lineCount > visible) {
      m_firstVisibleLine = m_lineCount - visible + (caretLine >= m_lineCount ? 1 : 0);
    } else {
      m_firstVisibleLine = caretLine;
    }
    // A caret taken out of the view sideways (Left, Right, Home, End, typing)
    // brings the view along whichever vertical move came last.
    if (caretLine < m_firstVisibleLine) {
      m_firstVisibleLine = caretLine;
    } else if (caretLine > m_firstVisibleLine + visible - 1) {
      m_firstVisibleLine = std::max(caretLine - visible + 1, 0);
    }
  }
  m_prevLine =
      caretLine > 0 && caretLine - 1 < m_lineCount ? m_lines[static_cast<size_t>(caretLine - 1)] : std::string();
  m_nextLine = caretLine + 1 < m_lineCount ? m_lines[static_cast<size_t>(caretLine + 1)] : std::string();
  UpdateScrollBar();
}

void UIEditCtrl3::TakeText(std::string& out) {
  out.clear();
  for (const std::string& line : m_sendLines) out += line;
  m_sendLines.clear();
}

void UIEditCtrl3::SetLinkButtonColour(uint32_t colour) {
  for (auto& row : m_linkRows) {
    for (UIItemTagButton* button : row) {
      button->m_normalColour = button->m_overColour = colour;
      button->SetCurrentColor(colour);
    }
  }
}

void UIEditCtrl3::RemoveLinkButtons() {
  for (auto& row : m_linkRows) {
    for (UIItemTagButton* button : row) {
      WindowMgr().PostDeleteWindow(button);
      if (button->m_parent == this) RemoveChild(button, true);
    }
  }
  m_linkRows.clear();
}

void UIEditCtrl3::LoadItemLinks(const std::string& text) {
  RemoveLinkButtons();
  struct Link {
    std::string tag;
    std::string name;
    UIItemPtr item;
  };
  std::vector<Link> links;
  // The shown text: every decodable link replaced by its "<name>".
  std::string shown;
  size_t from = 0;
  while (true) {
    const size_t close = text.find(kItemClose, from);
    if (close == std::string::npos) break;
    const size_t open = text.rfind(kItemOpen, close);
    if (open == std::string::npos || open < from) {
      shown += text.substr(from, close + kItemClose.size() - from);
      from = close + kItemClose.size();
      continue;
    }
    std::string name;
    UIItemPtr item =
        DecodeItemLink(std::string_view(text).substr(open + kItemOpen.size(), close - open - kItemOpen.size()), &name);
    shown += text.substr(from, open - from);
    if (item) {
      Link link{MakeLinkTag(name), name, std::move(item)};
      shown += link.tag;
      links.push_back(std::move(link));
    } else {
      shown += text.substr(open, close + kItemClose.size() - open);  // left as it is
    }
    from = close + kItemClose.size();
  }
  shown += text.substr(std::min(from, text.size()));

  std::vector<std::string> lines;
  std::vector<bool> flags;
  WrapText(lines, flags, shown);
  KeepTagsWhole(lines, flags);
  m_lineCount = static_cast<int>(lines.size());
  UpdateScrollBar();
  if (m_scrollBarShown) {
    lines.clear();
    flags.clear();
    WrapText(lines, flags, shown);
    KeepTagsWhole(lines, flags);
  }
  // One button per link, on the line its shown name stands in.
  size_t next = 0, searchFrom = 0, lineStart = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<UIItemTagButton*> row;
    const size_t lineEnd = lineStart + lines[i].size();
    while (next < links.size()) {
      const size_t at = shown.find(links[next].tag, searchFrom);
      if (at == std::string::npos) {
        next = links.size();
        break;
      }
      if (at >= lineEnd) break;
      if (at < lineStart || at + links[next].tag.size() > lineEnd) {
        if (at < lineStart) {  // straddles a line break: no button
          searchFrom = at + links[next].tag.size();
          ++next;
          continue;
        }
        break;
      }
      auto* button = new UIItemTagButton();
      button->SetText(links[next].tag.c_str(), static_cast<int>(kLoadedLinkColour), 0, 12, false, false);
      button->SetToolTip(links[next].name.c_str());
      button->SetItem(std::move(links[next].item));
      button->m_id = kItemLinkControlId;
      button->SetWidthEllipsis(Width(links[next].tag, links[next].tag.size()) + 1, button->m_h);
      AddChild(button);
      button->m_line = static_cast<int>(i);
      button->m_xOffset = Width(lines[i], at - lineStart);
      row.push_back(button);
      searchFrom = at + links[next].tag.size();
      ++next;
    }
    m_linkRows.push_back(std::move(row));
    lineStart = lineEnd;
  }
  m_loadingLinks = true;
  SetText(shown.c_str());
  m_loadingLinks = false;
}

// Both bars draw 5 pixels wide at the right edge but keep the common
// thickness: the lines wrap before the whole bar once it shows.
UIScrollBar* UITqdexEditCtrl3::MakeScrollBar(int width, int height) {
  auto* bar = new UITqdexScrollBar();
  bar->Create(width - 5, 0, 1, height);
  return bar;
}

UIScrollBar* UITwitterEditCtrl3::MakeScrollBar(int width, int height) {
  auto* bar = new UITwitterScrollBar();
  bar->Create(width - 5, 0, 1, height);
  return bar;
}

void UITwitterEditCtrl3::OnDraw() {
  UIEditCtrl3::OnDraw();
  const std::string left = std::to_string(m_maxLength - GetTextLength());
  const int x = m_w - GetTextWidth(left, 0, 0, 12, false) - 3;
  const int y = m_h - GetTextHeight(left, 0, 0, 12, false);
  TextOutRightAligned(x, y, left, 0, 0, 10, kCharsLeftColour, false);
}

void UITwitterEditCtrl3::UpdateScrollBar() {
  const int visible = VisibleLines();
  const int extra = m_lineCount - visible;
  m_scrollBarShown = m_firstVisibleLine != 0 && extra >= 0 && m_lineCount != visible;
  ApplyScrollBar();
}
