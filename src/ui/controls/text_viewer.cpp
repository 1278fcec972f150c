#include "ui/controls/text_viewer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/text_button.h"
#include "ui/markup.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"

namespace {

UITextViewerHost g_textViewerHost;

constexpr int kDefaultLineBytes = 35;
constexpr int kCaptionLineBytes = 38;
constexpr int kViewerLineHeight = 18;
constexpr int kTextHeight = 12;
constexpr uint32_t kLinkColour = 0xF4934A;
constexpr uint32_t kLinkOverColour = 0xFF7864;
constexpr uint32_t kUrlColour = 0xE6A300;
constexpr uint32_t kUrlOverColour = 0xEFB700;

constexpr std::string_view kUrl[2] = {"<URL>", "</URL>"};
constexpr std::string_view kNavi[2] = {"<NAVI>", "</NAVI>"};
constexpr std::string_view kItem[2] = {"<ITEM>", "</ITEM>"};
constexpr std::string_view kTipBox[2] = {"<TIPBOX>", "</TIPBOX>"};

std::string Strip(std::string_view text, const std::string_view (&pair)[2]) {
  return StripTagPair(text, pair[0], pair[1]);
}

std::string ConvertChat(std::string text) { return ConvertChatText(text); }

// A link field read as a number: leading blanks, a sign and digits; an empty
// or non-numeric field is 0, and values beyond 32 bits saturate.
int FieldNumber(const std::string& field) {
  const long long value = std::strtoll(field.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The byte length of the first count characters of text (all of it when it
// has fewer).
size_t PrefixBytes(std::string_view text, int count) {
  const int codePage = plat::GetServiceCodePage();
  size_t pos = 0;
  for (int i = 0; i < count && pos < text.size(); ++i) pos = plat::NextCharPos(codePage, text, pos);
  return pos;
}

int CharCount(std::string_view text) {
  const int codePage = plat::GetServiceCodePage();
  int count = 0;
  for (size_t pos = 0; pos < text.size(); pos = plat::NextCharPos(codePage, text, pos)) ++count;
  return count;
}

int PrefixWidth(std::string_view text, int count) {
  const size_t bytes = PrefixBytes(text, count);
  if (bytes == 0) return 0;
  return UIWindow::GetTextWidth(text.substr(0, bytes), 0, 0, kTextHeight, false);
}

// The text as one link kind sees it: colour codes gone, the other kinds' tag
// pairs removed with their contents kept, in the order each kind always did.
std::string PrepareForKind(const std::string& text, int kind) {
  std::string s = StripColorCodes(text);
  switch (kind) {
    case kLinkItem:
      s = ConvertChat(Strip(Strip(s, kUrl), kNavi));
      return Strip(ExpandNaviLinks(s), kTipBox);
    case kLinkNavi:
      s = ConvertChat(Strip(Strip(s, kUrl), kItem));
      return ExpandNaviLinks(Strip(s, kTipBox));
    case kLinkTipBox:
      s = ConvertChat(Strip(Strip(Strip(s, kUrl), kNavi), kItem));
      return ExpandNaviLinks(s);
    default:  // URL
      s = ConvertChat(Strip(Strip(s, kNavi), kItem));
      return ExpandNaviLinks(Strip(s, kTipBox));
  }
}

}  // namespace

void SetUITextViewerHost(const UITextViewerHost& host) { g_textViewerHost = host; }
const UITextViewerHost& GetUITextViewerHost() { return g_textViewerHost; }

UITextViewer::UITextViewer() : m_backColour(GetColorChip(18, 2) | 0xFF000000u) { m_lineHeight = kViewerLineHeight; }

UITextViewer::~UITextViewer() = default;

void UITextViewer::SetBackColor(uint32_t colour) {
  m_backColour = colour | 0xFF000000u;
  Invalidate();
}

std::string UITextViewer::UnescapeNewlines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'r')) {
      out.push_back(text[i + 1] == 'n' ? '\n' : '\r');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

void UITextViewer::SetLinkFields(const std::string& payload, UITextButton* button) {
  if (payload.empty()) return;
  size_t start = 0;
  for (;;) {
    const size_t comma = payload.find(',', start);
    button->m_strings.push_back(payload.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

std::string UITextViewer::GetLinkField(const UITextButton* button, size_t n) {
  return n < button->m_strings.size() ? button->m_strings[n] : std::string();
}

int UITextViewer::GetLinkFieldCount(const UITextButton* button) { return static_cast<int>(button->m_strings.size()); }

int UITextViewer::GetPlainLength(std::string_view text) { return static_cast<int>(StripColorCodes(text).size()); }

std::pair<int, int> UITextViewer::LocateChar(int position, int linesAdded) const {
  const int count = static_cast<int>(m_items.size());
  const int first = std::max(0, count - linesAdded);
  int before = 0;
  for (int row = first; row < count; ++row) {
    const std::string plain = StripColorCodes(m_items[static_cast<size_t>(row)]);
    const size_t i = static_cast<size_t>(row - first);
    const int start = i < m_addedLineStarts.size() ? m_addedLineStarts[i] : before;
    const int length = CharCount(plain);
    if (start + length > position) return {row, PrefixWidth(plain, std::max(0, position - start)) + 2};
    before = start + length;
  }
  return {0, 0};
}

// The line splitters drop line feeds, carriage returns and the blanks at a
// break, so summing the rows' lengths would lose count of the characters
// before a link after the first line break. Each row is found in the shown
// text instead, from where the previous one ended.
void UITextViewer::NoteLineStarts(const std::string& shown, int linesAdded) {
  m_addedLineStarts.clear();
  const std::string plain = StripColorCodes(shown);
  const int count = static_cast<int>(m_items.size());
  size_t cursor = 0;
  int cursorChars = 0;
  int nextStart = 0;
  for (int row = std::max(0, count - linesAdded); row < count; ++row) {
    const std::string line = StripColorCodes(m_items[static_cast<size_t>(row)]);
    const size_t at = line.empty() ? std::string::npos : plain.find(line, cursor);
    int start = nextStart;
    if (at != std::string::npos) {
      start = cursorChars + CharCount(std::string_view(plain).substr(cursor, at - cursor));
      cursor = at + line.size();
      cursorChars = start + CharCount(line);
    }
    m_addedLineStarts.push_back(start);
    nextStart = start + CharCount(line);
  }
}

intptr_t UITextViewer::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgScrollV:
    case kMsgScrollH:
    case kMsgPageUp:
    case kMsgPageDown:
    case kMsgPageLeft:
    case kMsgPageRight: {
      const int oldOffset = m_hOffset;
      const intptr_t moved = UIListBox::SendMsg(sender, message, a, b, c, d);
      PlaceLinks(oldOffset);
      return moved;
    }
    case kMsgUp:
    case kMsgDown:
      if (m_vBarNeeded) SendMsg(m_vScroll, kMsgScrollV, message == kMsgUp ? -1 : 1, 0, 0, 0);
      return 0;
    case kMsgAppendText:
      AddText(reinterpret_cast<char*>(a), static_cast<int>(b), c != 0, d != 0);
      return 0;
    case kMsgTextButtonClick: {
      const auto it = std::find(m_links.begin(), m_links.end(), sender);
      if (it != m_links.end()) ActivateLink(*it, static_cast<int>(a));
      return 0;
    }
    default:
      return UIListBox::SendMsg(sender, message, a, b, c, d);
  }
}

void UITextViewer::AddText(char* text, int width, bool barRoomOrCrBreaks, bool byPixels) {
  if (!text) return;
  if (width == kCaptionLineWidth) {
    std::vector<std::string> lines;
    SplitTextLines(text, lines, kCaptionLineBytes);
    for (const std::string& line : lines) AddItem(line);
    m_captionMode = 1;
    Invalidate();
    return;
  }
  if (width == 0) width = kDefaultLineBytes;
  if (!HasTextViewerTags(text)) {
    AddLines(text, width, barRoomOrCrBreaks, byPixels);
  } else {
    // The caller's buffer gets the unescaped text back; it is never longer.
    const std::string unescaped = UnescapeNewlines(text);
    std::memcpy(text, unescaped.c_str(), unescaped.size() + 1);

    std::string shown = Strip(Strip(Strip(Strip(unescaped, kUrl), kNavi), kTipBox), kItem);
    shown = ExpandNaviLinks(ConvertChat(RemoveInfoSpans(shown)));
    const int added = AddLines(shown, width, barRoomOrCrBreaks, byPixels);
    NoteLineStarts(shown, added);

    const size_t before = m_links.size();
    for (const int kind : {kLinkItem, kLinkUrl, kLinkNavi, kLinkTipBox}) MakeLinks(unescaped, kind, added);
    m_addedLineStarts.clear();
    if (m_links.size() != before) SendMsg(nullptr, kMsgScrollV, 0, 0, 0, 0);
  }
  m_captionMode = 0;
  Invalidate();
}

int UITextViewer::AddLines(std::string_view text, int width, bool barRoomOrCrBreaks, bool byPixels) {
  std::vector<std::string> lines;
  if (byPixels) {
    int pixels = m_w - 4;
    if (barRoomOrCrBreaks && m_vScroll) pixels -= m_vScroll->m_w + 2;
    WrapText(text, lines, pixels);
  } else {
    SplitTextLinesEx(text, lines, width, barRoomOrCrBreaks);
  }
  for (const std::string& line : lines) AddItem(line);
  return static_cast<int>(lines.size());
}

void UITextViewer::MakeLinks(const std::string& text, int kind, int linesAdded) {
  const std::string prepared = PrepareForKind(text, kind);
  const std::string_view* pair = kind == kLinkItem   ? kItem
                                 : kind == kLinkNavi ? kNavi
                                 : kind == kLinkUrl  ? kUrl
                                                     : kTipBox;
  std::vector<TagSpanRecord> spans;
  CollectTagSpans(prepared, pair[0], pair[1], spans);
  if (spans.empty()) return;
  // URL links measure their x along the whole text, as one line.
  const std::string urlLine = kind == kLinkUrl ? Strip(RemoveInfoSpans(prepared), kUrl) : std::string();

  for (const TagSpanRecord& span : spans) {
    auto* button = new UITextButton();
    const bool url = kind == kLinkUrl;
    button->SetText(span.display.c_str(), static_cast<int>(url ? kUrlColour : kLinkColour), 0, kTextHeight, false,
                    true);
    button->m_overColour = url ? kUrlOverColour : kLinkOverColour;
    button->m_id = kind;
    button->SetWidthEllipsis(GetTextWidth(span.display, 0, 0, kTextHeight, false) + 1, button->m_h);
    SetLinkFields(span.payload, button);
    int row = 0, x = 0;
    if (url) {
      row = static_cast<int>(m_items.size()) - 1;
      x = PrefixWidth(urlLine, span.position) - m_hOffset + 2;
    } else {
      std::tie(row, x) = LocateChar(span.position, linesAdded);
    }
    button->m_textDataValue = row;
    button->Move(x, -100);
    AddChild(button);
    m_links.push_back(button);
    m_linkX.push_back(x);
  }
}

void UITextViewer::PlaceLinks(int oldOffset) {
  const int visibleEnd = m_topLine + GetVisibleRows() - m_extraLines;
  for (size_t i = 0; i < m_links.size(); ++i) {
    UITextButton* button = m_links[i];
    const int row = button->GetDataValue();
    if (row < m_topLine || row >= visibleEnd) {
      button->SetActive(false);
    } else {
      button->SetActive(true);
      button->Move(m_linkX[i] + oldOffset - m_hOffset, (row - m_topLine) * m_lineHeight + 3);
    }
  }
}

void UITextViewer::ActivateLink(UITextButton* button, int kind) {
  const UITextViewerHost& host = g_textViewerHost;
  const auto field = [button](size_t n) { return GetLinkField(button, n); };
  const bool hasFields = GetLinkFieldCount(button) > 0;
  switch (kind) {
    case kLinkUrl:
      if (!field(0).empty() && host.openBrowser)
        host.openBrowser(field(0), FieldNumber(field(1)), FieldNumber(field(2)), FieldNumber(field(3)) > 0);
      break;
    case kLinkNavi: {
      if (!hasFields) break;
      UINaviLinkRequest request;
      request.targetName = field(0);
      request.x = FieldNumber(field(1));
      request.y = FieldNumber(field(2));
      if (GetLinkFieldCount(button) < 4) {
        request.kind = 2;
        request.flagBits = 5;
        request.id = 1002;
      } else {
        request.kind = FieldNumber(field(3));
        const int v = FieldNumber(field(4));
        if (v == -222) {
          if (host.requestNavigation) host.requestNavigation("$$DB " + request.targetName, request.kind, false);
          break;
        }
        request.flagBits |= NaviOptionFlagBits(v);
        request.suppressWindow = FieldNumber(field(5)) == 0 ? 1 : 0;
        request.id = FieldNumber(field(6));
      }
      if (host.startNavigation) host.startNavigation(request);
      break;
    }
    case kLinkItem:
      if (hasFields && host.showLinkedItem) host.showLinkedItem(field(0), FieldNumber(field(1)));
      break;
    case kLinkTipBox:
      if (hasFields && host.showTipPage) host.showTipPage(FieldNumber(field(0)));
      break;
    default:
      break;
  }
}

void UITextViewer::ResetContent() {
  UIListBox::ResetContent();
  for (UITextButton* button : m_links) RemoveChild(button, true);
  m_links.clear();
  m_linkX.clear();
  Invalidate();
}

void UITextViewer::ClearBackground() {
  if (m_transparent) {
    ClearDC(kColorKey);
    if (m_parent) m_parent->Invalidate();
  } else {
    ClearDC(m_backColour);
  }
}

int UITextViewer::DrawEndRow() const {
  const int count = static_cast<int>(m_items.size());
  const int perPage = m_lineHeight - m_extraLines;
  const int end = perPage == 0 ? m_topLine + m_h : m_topLine + m_h / perPage;
  return std::min(count, end);
}

uint32_t UITextViewer::ColourAtTopLine() const {
  uint32_t colour = 0;
  const int above = std::min(m_topLine, static_cast<int>(m_items.size()));
  for (int i = 0; i < above; ++i) {
    const std::string& line = m_items[static_cast<size_t>(i)];
    const char* end = line.data() + line.size();
    for (const char* p = FindColorCode(line.data(), end); p != end; p = FindColorCode(p, end)) {
      p = ParseColorCode(p, end, &colour);
    }
  }
  return colour;
}

void UITextViewer::OnDraw() {
  ClearBackground();
  uint32_t colour = ColourAtTopLine();
  const int end = DrawEndRow();
  for (int i = std::max(m_topLine, 0); i < end; ++i) {
    const std::string& line = m_items[static_cast<size_t>(i)];
    const int y = (i - m_topLine) * m_lineHeight + 4;
    if (m_captionMode) {
      TextOutWithOutline(3, y, line, 0, 0, 0xFFFFFF, 0, kTextHeight, false);
    } else if (m_outlined) {
      TextOutWithColorCodesOutlined(3, y, line, 0, &colour, m_backColour, 0, kTextHeight, m_bold != 0);
    } else {
      TextOutWithColorCodes(3, y, line, 0, &colour, 0, kTextHeight);
    }
  }
}

UIAchTV::~UIAchTV() = default;

void UIAchTV::OnDraw() {
  if (m_transparent == 1) {
    ClearDC(kColorKey);
    if (m_parent) m_parent->Invalidate();
  } else {
    ClearDC(m_backColour);
  }
  const int count = static_cast<int>(m_items.size());
  const int end =
      m_lineHeight == m_extraLines ? m_topLine + m_h : std::min(count, m_topLine + GetVisibleRows() - m_extraLines);
  for (int i = std::max(m_topLine, 0); i < std::min(end, count); ++i) {
    const std::string& line = m_items[static_cast<size_t>(i)];
    const int y = (i - m_topLine) * m_lineHeight + 4;
    if (m_outlineColour) {
      TextOutWithOutline(3, y, line, 0, m_achTextColour, m_outlineColour, 0, kTextHeight, false);
    } else {
      TextOut(3, y, line, 0, 0, kTextHeight, m_achTextColour, false);
    }
    if (m_strikeThrough == 1) {
      FillRect(2, (i - m_topLine) * m_lineHeight + 10, GetTextWidth(line, 0, 0, kTextHeight, false) + 1, 1,
               m_achTextColour);
    }
  }
}

void UIAchTV::OnLBtnDown(int x, int y) {
  if (m_disabled == 1 || m_id == -1) return;
  if (m_parent) m_parent->SendMsg(nullptr, kMsgAchTextClick, m_id, 0, 0, 0);
}

void UIAchTV::ResetContent() {
  UITextViewer::ResetContent();
  m_strikeThrough = 0;
}

UIColoringTextViewer::~UIColoringTextViewer() = default;

void UIColoringTextViewer::OnDraw() {
  if (m_transparent) {
    ClearDC(kColorKey);
    if (m_parent) m_parent->Invalidate();
  } else {
    ClearDC(m_coloringBackColour);
  }
  const int count = static_cast<int>(m_items.size());
  int end = 0;
  if (m_rowLimit) {
    end = m_rowLimit;
  } else {
    const int perPage = m_lineHeight - m_extraLines;
    end = std::min(count, perPage == 0 ? m_topLine + m_h : m_topLine + m_h / perPage);
  }
  // The owner keeps the row limit within the lines; a larger one stops at the
  // last line rather than reading past it.
  end = std::min(end, count);
  for (int i = std::max(m_topLine, 0); i < end; ++i) {
    TextOutWithColorCodes(3, (i - m_topLine) * m_lineHeight + 4, m_items[static_cast<size_t>(i)], 0, &m_currentColour,
                          0, kTextHeight);
  }
}

intptr_t UIColoringTextViewer::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgAppendText) return UIListBox::SendMsg(sender, message, a, b, c, d);
  if (const char* text = reinterpret_cast<const char*>(a)) {
    std::vector<std::string> lines;
    SplitTextLinesEx(text, lines, kDefaultLineBytes, c != 0);
    for (const std::string& line : lines) AddItem(line);
  }
  Invalidate();
  return 0;
}

int NaviOptionFlagBits(int option) {
  int flags = 0;
  if (option >= 100) {
    flags |= 1;
    option -= 100;
  }
  if (option >= 10) {
    flags |= 2;
    option -= 10;
  }
  if (option > 0) flags |= 4;
  return flags;
}
