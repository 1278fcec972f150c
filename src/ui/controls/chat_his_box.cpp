#include "ui/controls/chat_his_box.h"

#include <algorithm>
#include <array>

#include "app/globals.h"
#include "app/mode.h"
#include "platform/codepage.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl3.h"
#include "ui/controls/navi_link_button.h"
#include "ui/controls/scroll_bar.h"
#include "ui/markup.h"
#include "ui/text_engine.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kLineHeight = 14;
constexpr int kFontHeight = 12;
constexpr int kBarSize = 13;
constexpr int kBar3Size = 10;
constexpr int kRepairRows = 24;
constexpr uint32_t kLinkColour = 0x82F2E1;
constexpr uint32_t kMemberHighlight = 0xC8C832;
constexpr int kServiceTypeArabic = 19;
constexpr int kParked = -100;

// Set at start-up; see the header.
struct ChatBoxGlobals {
  UIChatItemLinks* itemLinks = nullptr;
  bool rightToLeft = false;
  // The texts wrapped last: a chat line reaches every tab of the same width
  // one after the other (its whole text, and its pieces in docked tabs).
  std::array<std::shared_ptr<const UIChatRows>, 8> recentRows;
  size_t nextRecent = 0;
  std::vector<UITextSpan> wrapped;  // kept for its capacity
  std::string stripped;             // a recorded line's shown text; kept for its capacity
  // Rows that no box holds any more, kept for their buffers.
  std::vector<std::shared_ptr<UIChatRows>> spareRows;
};
ChatBoxGlobals g_chatBox;
constexpr size_t kMaxSpareRows = 256;

// Lets go of rows; when nothing else holds them they become spares.
void ReleaseRows(std::shared_ptr<const UIChatRows>& rows) {
  if (rows && rows.use_count() == 1 && g_chatBox.spareRows.size() < kMaxSpareRows)
    g_chatBox.spareRows.push_back(std::const_pointer_cast<UIChatRows>(std::move(rows)));
  rows.reset();
}

// What the rows of a text depend on besides the text and the width: the
// widths of the characters in the chat font.
void CurrentFontKey(uint64_t (&key)[3]) {
  const UITextEngine* engine = GetUITextEngine();
  key[0] = GetUITextEngineSerial();
  key[1] = engine ? engine->GetGlyphVersion() : 0;
  key[2] = static_cast<uint64_t>(static_cast<int64_t>(plat::GetServiceCodePage()));
}

bool RowsFit(const UIChatRows& rows, std::string_view text, int width, const uint64_t (&key)[3]) {
  return rows.width == width && rows.fontKey[0] == key[0] && rows.fontKey[1] == key[1] && rows.fontKey[2] == key[2] &&
         rows.text == text;
}

// One link span of a message: where it stands and what the line shows for it.
struct LinkSpan {
  std::string body;   // between the tags (item links) or the whole span (map links)
  std::string shown;  // "<name>"; the raw span when it gives no button
  std::string full;   // map links: the whole "name x,y", the tooltip of a shortened caption
  bool button = false;
};

// The text a history line shows: without the colour codes the history
// keeps, as the chat window showed it first. The text itself when it holds
// none, else the copy made in buffer.
std::string_view ShownText(std::string_view text, std::string& buffer) {
  const char* end = text.data() + text.size();
  if (FindColorCode(text.data(), end) == end) return text;
  StripColorCodes(buffer, text);
  return buffer;
}

std::string Shortened(std::string_view text, int width) {
  std::string out;
  UIEditCtrl::GetShortenedText(out, text, width);
  return out;
}

}  // namespace

void SetUIChatItemLinks(UIChatItemLinks* links) { g_chatBox.itemLinks = links; }
UIChatItemLinks* GetUIChatItemLinks() { return g_chatBox.itemLinks; }
void SetChatRightToLeft(bool on) { g_chatBox.rightToLeft = on; }
bool IsChatRightToLeft() { return g_chatBox.rightToLeft; }

// --- UIChatHisBox -----------------------------------------------------------

UIChatHisBox::UIChatHisBox() {
  m_lineHeight = kLineHeight;
  m_items.reserve(kChatHisMaxLines);
  m_lineColors.reserve(kChatHisMaxLines);
  m_lineNames.reserve(kChatHisMaxLines);
  m_historyTexts.reserve(kChatHisMaxLines);
  m_historyColors.reserve(kChatHisMaxLines);
  m_historyNames.reserve(kChatHisMaxLines);
}
UIChatHisBox::~UIChatHisBox() = default;

UIScrollBar* UIChatHisBox::MakeVerticalBar() { return new UIScrollBar2(); }
UIScrollBar* UIChatHisBox::MakeHorizontalBar() { return new UIScrollBar2(); }

void UIChatHisBox::Create(int x, int y, int width, int height, int transparent) {
  UIListBox::Create(x, y, width, height, 1);  // always over the chat window's own backdrop
}

void UIChatHisBox::ResetContent() {
  UIListBox::ResetContent();
  m_lineColors.clear();
  m_lineNames.clear();
}

void UIChatHisBox::Resize(int width, int height) {
  UIListBox::Resize(width, height);
  const int top = m_vBarNeeded ? BottomTopLine() : 0;
  m_topLine = top;
  if (!m_vScroll) return;
  m_vScroll->SetPos(top);
  m_vScroll->Move(width - kBarSize, 0);
  if (m_vBarNeeded) m_vScroll->Invalidate();
}

void UIChatHisBox::SetShow(bool show) {
  m_show = show;
  if (show) Invalidate();
}

const char* UIChatHisBox::GetLineName(int index) const {
  if (index < 0 || index >= static_cast<int>(m_lineNames.size())) return nullptr;
  return m_lineNames[index].c_str();
}

std::shared_ptr<const UIChatRows> UIChatHisBox::RecentRows(std::string_view text) const {
  const int width = m_w - 16;
  uint64_t key[3];
  CurrentFontKey(key);
  const size_t slots = g_chatBox.recentRows.size();
  for (size_t back = 1; back <= slots; ++back) {  // the newest first: mostly the one found
    const std::shared_ptr<const UIChatRows>& recent =
        g_chatBox.recentRows[(g_chatBox.nextRecent + slots - back) % slots];
    if (recent && RowsFit(*recent, text, width, key)) return recent;
  }
  return nullptr;
}

std::shared_ptr<const UIChatRows> UIChatHisBox::PlainRows(std::string_view text) const {
  if (std::shared_ptr<const UIChatRows> recent = RecentRows(text)) return recent;
  return WrapPlainText(text);
}

std::shared_ptr<const UIChatRows> UIChatHisBox::WrapPlainText(std::string_view text) const {
  const int width = m_w - 16;
  uint64_t key[3];
  CurrentFontKey(key);
  std::shared_ptr<UIChatRows> rows;
  if (g_chatBox.spareRows.empty()) {
    rows = std::make_shared<UIChatRows>();
  } else {
    rows = std::move(g_chatBox.spareRows.back());
    g_chatBox.spareRows.pop_back();
    rows->rows.clear();
  }
  rows->text.assign(text);
  rows->width = width;
  std::copy(std::begin(key), std::end(key), rows->fontKey);
  std::vector<UITextSpan>& wrapped = g_chatBox.wrapped;
  wrapped.clear();
  WrapTextSpans(rows->text, wrapped, width);
  rows->rows.reserve(wrapped.size());
  for (const UITextSpan& span : wrapped) {
    const std::string_view row = std::string_view(rows->text).substr(span.start, span.length);
    rows->rows.push_back(UIChatRows::Row{span.start, span.length, GetTextWidth(row, 0, 0, kFontHeight, false)});
  }
  g_chatBox.recentRows[g_chatBox.nextRecent] = rows;
  g_chatBox.nextRecent = (g_chatBox.nextRecent + 1) % g_chatBox.recentRows.size();
  return rows;
}

void UIChatHisBox::PushString(std::vector<std::string>& strings, std::string_view text) {
  if (text.size() <= std::string().capacity() || m_spareStrings.empty()) {
    strings.emplace_back(text);
    return;
  }
  strings.push_back(std::move(m_spareStrings.back()));
  m_spareStrings.pop_back();
  strings.back().assign(text);
}

void UIChatHisBox::KeepSpare(std::string&& text) {
  // Only strings with a buffer of their own are worth keeping.
  if (text.capacity() > std::string().capacity() && m_spareStrings.size() < static_cast<size_t>(kChatHisMaxLines))
    m_spareStrings.push_back(std::move(text));
}

void UIChatHisBox::DropFront(std::vector<std::string>& strings, size_t count) {
  count = std::min(count, strings.size());
  // Moved out first: erasing would hand their buffers to the strings it
  // destroys at the end.
  for (size_t i = 0; i < count; ++i) KeepSpare(std::move(strings[i]));
  strings.erase(strings.begin(), strings.begin() + static_cast<std::ptrdiff_t>(count));
}

void UIChatHisBox::AddHistoryLine(std::string_view text, uint32_t colour, const char* name) {
  // The history lists are public: one changed elsewhere leaves rows that
  // belong to no line (a rewrap checks each row's text as well).
  if (m_historyRows.size() != m_historyTexts.size()) m_historyRows.resize(m_historyTexts.size());
  if (m_historyTexts.size() >= static_cast<size_t>(m_maxLines)) {
    const size_t keepFrom = m_historyTexts.size() / 2;
    DropFront(m_historyTexts, keepFrom);
    m_historyColors.erase(m_historyColors.begin(), m_historyColors.begin() + keepFrom);
    m_historyNames.erase(m_historyNames.begin(), m_historyNames.begin() + keepFrom);
    for (size_t i = 0; i < keepFrom; ++i) ReleaseRows(m_historyRows[i]);
    m_historyRows.erase(m_historyRows.begin(), m_historyRows.begin() + keepFrom);
    Rewrap();
  }
  PushString(m_historyTexts, text);
  m_historyColors.push_back(colour);
  m_historyNames.emplace_back(name ? name : "");
  // Wrapped now, while the other tabs take the same line: a rewrap then
  // only shows the rows again. Only plain texts are wrapped here, so a text
  // wrapped lately needs no look for links.
  const std::string_view display = ShownText(text, g_chatBox.stripped);
  std::shared_ptr<const UIChatRows> rows = RecentRows(display);
  if (!rows && !HasLinkTag(display)) rows = WrapPlainText(display);
  m_historyRows.push_back(std::move(rows));
}

void UIChatHisBox::AddChatText(std::string_view text, uint32_t colour, const char* name) {
  std::shared_ptr<const UIChatRows> rows = RecentRows(text);
  if (!rows && HasLinkTag(text)) {
    AddLine(text, colour, name);  // link lines wrap themselves
    return;
  }
  if (!rows) rows = WrapPlainText(text);
  AddRows(*rows, colour, name);
}

void UIChatHisBox::AddRows(const UIChatRows& rows, uint32_t colour, const char* name) {
  for (size_t r = 0; r < rows.rows.size(); ++r) AddPlainRow(rows.RowText(r), rows.rows[r].width, colour, name);
}

void UIChatHisBox::AddLine(std::string_view text, uint32_t colour, const char* name) {
  AddLineSteps(text, colour, name, true);
}

void UIChatHisBox::AddPlainRow(std::string_view row, int width, uint32_t colour, const char* name) {
  AddLineSteps(row, colour, NamesLines() ? name : nullptr, FollowsNewLines(), std::max(width, 0));
}

void UIChatHisBox::DropOldestLines() {
  const int drop = GetItemCount() / 2;
  for (std::list<LinkRow>* rows : {&m_naviLinkRows, &m_itemTagRows}) {
    for (auto it = rows->begin(); it != rows->end();) {
      it->line -= drop;
      if (it->line >= 0) {
        ++it;
        continue;
      }
      for (const LinkButton& b : it->buttons) RemoveChild(b.button, true);
      it = rows->erase(it);
    }
  }
  DropFront(m_items, static_cast<size_t>(drop));
  m_lineColors.erase(m_lineColors.begin(), m_lineColors.begin() + std::min<size_t>(drop, m_lineColors.size()));
  m_lineNames.erase(m_lineNames.begin(), m_lineNames.begin() + std::min<size_t>(drop, m_lineNames.size()));
  UpdateScrollBars();
}

void UIChatHisBox::AddLineSteps(std::string_view text, uint32_t colour, const char* name, bool follow, int plainWidth) {
  const bool atBottom = !m_vBarNeeded || m_topLine == BottomTopLine();
  if (GetItemCount() >= m_maxLines) DropOldestLines();
  m_lineNames.emplace_back(name ? name : "");
  m_lineColors.push_back(colour);
  if (plainWidth >= 0) {
    // What the list's AddItem does, with the width already known.
    PushString(m_items, text);
    m_contentWidth = std::max(m_contentWidth, plainWidth);
    UpdateScrollBars();
  } else if (HasItemLinkTag(text)) {
    AddLinkLine(text, colour, true);
  } else if (HasLinkTag(text)) {
    AddLinkLine(text, colour, false);
  } else {
    UIListBox::AddItem(text);
  }
  if (follow && m_vBarNeeded && atBottom) {
    m_topLine = BottomTopLine();
    if (m_vScroll) {
      m_vScroll->SetPos(m_topLine);
      m_vScroll->Invalidate();
    }
  }
  Invalidate();
}

std::string UIChatHisBox::ConvertItemTags(std::string_view text) const {
  if (!g_chatBox.itemLinks) return std::string(text);
  return RewriteTagSpans(text, "<ITEML>", "</ITEML>",
                         [this](std::string& out, std::string_view inner, std::string_view span) {
                           std::string name;
                           if (g_chatBox.itemLinks->Decode(inner, &name)) {
                             out += "<" + Shortened(name, m_w / 2) + ">";
                           } else {
                             out.append(span);
                           }
                         });
}

void UIChatHisBox::WrapLinkText(std::string_view text, std::vector<std::string>& rows, int width) {
  WrapText(text, rows, width);
}

void UIChatHisBox::AddLinkLine(std::string_view text, uint32_t colour, bool itemLinks) {
  const std::string_view open = itemLinks ? "<ITEML>" : "<NAVIL>";
  const std::string_view close = itemLinks ? "</ITEML>" : "</NAVIL>";
  if (itemLinks && (text.find(open) == std::string_view::npos || text.find(close) == std::string_view::npos)) {
    UIListBox::AddItem(text);
    return;
  }

  // The display text: every link span as "<name>", shortened to half the box.
  std::vector<LinkSpan> spans;
  std::string display;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = text.find(open, pos);
    const size_t end = start == std::string_view::npos ? start : text.find(close, start + open.size());
    if (end == std::string_view::npos) break;
    display.append(text.substr(pos, start - pos));
    const std::string_view span = text.substr(start, end + close.size() - start);
    LinkSpan link;
    link.shown = std::string(span);
    if (itemLinks) {
      link.body = std::string(text.substr(start + open.size(), end - start - open.size()));
      std::string name;
      if (g_chatBox.itemLinks && g_chatBox.itemLinks->Decode(link.body, &name)) {
        link.shown = "<" + Shortened(name, m_w / 2) + ">";
        link.button = true;
      }
    } else {
      link.body = std::string(span);
      const std::string plain = MakeNaviLinkText(span, false);
      if (plain != span) {
        link.shown = "<" + Shortened(plain, m_w / 2) + ">";
        link.full = plain;
        link.button = true;
      }
    }
    display += link.shown;
    spans.push_back(std::move(link));
    pos = end + close.size();
  }
  if (pos < text.size()) display.append(text.substr(pos));

  std::vector<std::string> rows;
  WrapLinkText(display, rows, LinkWrapWidth());
  // Keep every "<...>" on one row: a row ending inside a pair hands the part
  // from its "<" to the next row, and the rest is wrapped again.
  for (size_t r = 0; r + 1 < rows.size() && r < static_cast<size_t>(kRepairRows); ++r) {
    const size_t lt = rows[r].rfind('<');
    if (lt == std::string::npos || lt == 0 || rows[r].find('>', lt) != std::string::npos) continue;
    std::string rest = rows[r].substr(lt);
    rows[r].resize(lt);
    for (size_t k = r + 1; k < rows.size(); ++k) rest += rows[k];
    rows.resize(r + 1);
    WrapLinkText(rest, rows, LinkWrapWidth());
  }
  if (rows.empty()) rows.emplace_back();  // the line's colour and name are already in

  std::list<LinkRow>& rowList = itemLinks ? m_itemTagRows : m_naviLinkRows;
  size_t next = 0;  // the first link not yet placed: links are matched to rows in order
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string& row = rows[r];
    LinkRow linkRow;
    linkRow.line = GetItemCount();
    size_t at = 0;
    while (next < spans.size()) {
      if (!spans[next].button) {
        ++next;
        continue;
      }
      const size_t found = row.find(spans[next].shown, at);
      if (found == std::string::npos) break;  // it is on a later row
      const LinkSpan& link = spans[next];
      const int textWidth = GetTextWidth(link.shown, 0, 0, kFontHeight, false);
      UIWindow* button = nullptr;
      if (itemLinks) {
        button = g_chatBox.itemLinks->MakeButton(link.body, link.shown);
      } else {
        auto* navi = new UINaviLinkButton();
        navi->SetText(link.shown.c_str(), static_cast<int>(kLinkColour), 0, kFontHeight, false, false);
        navi->m_id = kNaviLinkControlId;
        navi->m_payload = link.body;
        // A caption cut to fit half the box still names the whole place when rested on.
        if (link.shown.size() < link.full.size() + 2) navi->SetToolTip(link.full.c_str());
        navi->Resize(textWidth + 1, navi->m_h);
        button = navi;
      }
      if (button) {
        AddChild(button);
        const int x = GetTextWidth(std::string_view(row).substr(0, found), 0, 0, kFontHeight, false) - m_hOffset;
        if (!itemLinks) {
          static_cast<UINaviLinkButton*>(button)->m_lineIndex = linkRow.line;
          static_cast<UINaviLinkButton*>(button)->m_linePos = x;
        }
        linkRow.buttons.push_back(LinkButton{button, x});
      }
      at = found + link.shown.size();
      ++next;
    }
    rowList.push_back(std::move(linkRow));
    if (r > 0) {
      m_lineColors.push_back(colour);
      m_lineNames.emplace_back();
    }
    UIListBox::AddItem(row);
  }
}

void UIChatHisBox::DeleteAllLinkButtons() {
  for (std::list<LinkRow>* rows : {&m_naviLinkRows, &m_itemTagRows}) {
    for (const LinkRow& row : *rows) {
      for (const LinkButton& b : row.buttons) RemoveChild(b.button, true);
    }
    rows->clear();
  }
}

void UIChatHisBox::Rewrap() {
  std::vector<std::string>& shown = m_shownBeforeRewrap;
  shown.swap(m_items);
  m_items.clear();
  ResetContent();
  DeleteAllLinkButtons();
  const size_t count = std::min({m_historyTexts.size(), m_historyColors.size(), m_historyNames.size()});
  if (m_historyRows.size() != m_historyTexts.size()) m_historyRows.resize(m_historyTexts.size());
  // Kept rows are of plain lines only: a line without fitting rows is
  // wrapped now unless it holds a link. Rows are of the shown texts.
  std::string stripped;
  bool plain = FollowsNewLines();
  if (plain) {
    uint64_t key[3];
    CurrentFontKey(key);
    const int width = m_w - 16;
    for (size_t i = 0; i < count && plain; ++i) {
      std::shared_ptr<const UIChatRows>& rows = m_historyRows[i];
      const std::string_view display = ShownText(m_historyTexts[i], stripped);
      if (rows && RowsFit(*rows, display, width, key)) continue;
      plain = !HasLinkTag(display);
      if (plain) rows = PlainRows(display);
    }
  }
  if (plain) RewrapPlainLines(shown);
  for (std::string& text : shown) KeepSpare(std::move(text));
  shown.clear();
  if (plain) return;
  // Adding lines may not touch the history; the loop still reads it afresh
  // each time and holds what it shows.
  for (size_t i = 0; i < m_historyTexts.size() && i < m_historyColors.size() && i < m_historyNames.size(); ++i) {
    const uint32_t colour = m_historyColors[i];
    const char* name = m_historyNames[i].c_str();
    const std::string_view display = ShownText(m_historyTexts[i], stripped);
    if (HasLinkTag(display)) {
      const std::string text(display);
      AddLine(text, colour, name);  // link lines wrap themselves
      continue;
    }
    AddRows(*KeptRows(i), colour, name);
  }
  UpdateScrollBars();
}

std::shared_ptr<const UIChatRows> UIChatHisBox::KeptRows(size_t line) {
  uint64_t key[3];
  CurrentFontKey(key);
  std::string stripped;
  const std::string_view display = ShownText(m_historyTexts[line], stripped);
  std::shared_ptr<const UIChatRows>& rows = m_historyRows[line];
  if (!rows || !RowsFit(*rows, display, m_w - 16, key)) rows = PlainRows(display);
  return rows;
}

void UIChatHisBox::RewrapPlainLines(std::vector<std::string>& shown) {
  const size_t count = std::min({m_historyTexts.size(), m_historyColors.size(), m_historyNames.size()});
  // The steps of AddLineSteps on counts alone: where the box halves itself,
  // where the view stands and whether the last row moved it.
  const int visible = GetVisibleRows();
  int items = 0;
  int top = m_topLine;
  bool bar = m_vBarNeeded != 0;
  bool moved = false;      // the view followed some row
  bool lastMoved = false;  // ... the last one
  int widest = m_contentWidth;
  size_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    const UIChatRows& rows = *m_historyRows[i];
    for (const UIChatRows::Row& shownRow : rows.rows) {
      const bool atBottom = !bar || top == items + m_extraLines - visible;
      if (items >= m_maxLines) {
        items -= items / 2;
        bar = items > visible;
      }
      ++items;
      bar = items > visible;
      widest = std::max(widest, shownRow.width);
      lastMoved = bar && atBottom;
      if (lastMoved) {
        top = items + m_extraLines - visible;
        moved = true;
      }
    }
    total += rows.rows.size();
  }
  if (total == 0) {
    UpdateScrollBars();
    return;
  }

  // The last rows: shown strings that are the same rows are moved, not copied.
  const size_t first = total - static_cast<size_t>(items);
  m_items.reserve(static_cast<size_t>(items));
  size_t row = 0;
  for (size_t i = 0; i < count; ++i) {
    const UIChatRows& rows = *m_historyRows[i];
    if (row + rows.rows.size() <= first) {
      row += rows.rows.size();
      continue;
    }
    static const std::string kNoName;
    const std::string& name = NamesLines() ? m_historyNames[i] : kNoName;
    for (size_t r = 0; r < rows.rows.size(); ++r) {
      if (row++ < first) continue;
      const std::string_view text = rows.RowText(r);
      // The same place from the end: the box may have dropped older rows.
      const size_t at = m_items.size() + shown.size();
      if (at >= static_cast<size_t>(items) && shown[at - static_cast<size_t>(items)] == text) {
        m_items.push_back(std::move(shown[at - static_cast<size_t>(items)]));
      } else {
        PushString(m_items, text);
      }
      m_lineColors.push_back(m_historyColors[i]);
      m_lineNames.emplace_back(name);
    }
  }
  m_contentWidth = widest;
  m_topLine = top;
  if (moved && !lastMoved && m_vScroll) m_vScroll->SetPos(top);
  UpdateScrollBars();
  if (lastMoved && m_vScroll) {
    m_vScroll->SetPos(top);
    m_vScroll->Invalidate();
  }
  Invalidate();
}

void UIChatHisBox::ResizeRewrap(int width, int height, bool rewrap) {
  const int oldWidth = m_w;
  Resize(width, height);
  if (width != oldWidth && rewrap) Rewrap();
}

void UIChatHisBox::CopyHistoryFrom(const UIChatHisBox& other) {
  m_historyTexts = other.m_historyTexts;
  m_historyColors = other.m_historyColors;
  m_historyNames = other.m_historyNames;
  m_historyRows = other.m_historyRows;
  Rewrap();
}

void UIChatHisBox::UpdateNamelessTags(const char* name) {
  if (g_chatBox.itemLinks) {
    for (const LinkRow& row : m_itemTagRows) {
      for (const LinkButton& b : row.buttons) g_chatBox.itemLinks->RequestCreatorName(b.button);
    }
  }
  Rewrap();
}

void UIChatHisBox::PlaceLinkButtons() {
  const int end = GetDrawEnd();
  for (const std::list<LinkRow>* rows : {&m_naviLinkRows, &m_itemTagRows}) {
    for (const LinkRow& row : *rows) {
      const bool drawn = row.line >= m_topLine && row.line < end;
      for (const LinkButton& b : row.buttons) {
        if (drawn) {
          b.button->Move(b.xOffset + 1, (row.line - m_topLine) * kLineHeight + 2);
        } else {
          b.button->Move(kParked, kParked);
        }
      }
    }
  }
}

void UIChatHisBox::DrawRows(bool shadow, int fontHeight, bool rightToLeft) {
  const int end = GetDrawEnd();
  for (int i = std::max(m_topLine, 0); i < end; ++i) {
    const int y = (i - m_topLine) * kLineHeight;
    const std::string& text = m_items[i];
    const uint32_t colour = i < static_cast<int>(m_lineColors.size()) ? m_lineColors[i] : 0;
    int x = 2;
    if (rightToLeft) x = m_w - GetTextWidth(text, 0, 0, fontHeight, false) - 19;
    if (shadow) TextOut(x + 1, y + 4, text, 0, 0, fontHeight, 0, false);
    TextOut(x, y + 3, text, 0, 0, fontHeight, colour, false);
  }
}

void UIChatHisBox::OnDraw() {
  ClearDC(kColorKey);
  if (m_parent && m_x >= 0 && m_y >= 0) m_parent->SendMsg(this, kMsgChatBoxDrawn, 0, 0, 0, 0);
  DrawRows(true, kFontHeight, g_serviceType == kServiceTypeArabic && g_chatBox.rightToLeft);
  PlaceLinkButtons();
}

void UIChatHisBox::OnLBtnDown(int x, int y) { m_curSel = ItemFromPoint(x, y); }

void UIChatHisBox::OnLBtnDblClk(int x, int y) {
  const char* name = GetLineName(m_curSel);
  if (!name || !*name || !m_parent) return;
  m_parent->SendMsg(this, kMsgButtonClick, kMsgChatNameClicked, reinterpret_cast<intptr_t>(name), 0, 0);
}

// --- UIChatHisBox2 ----------------------------------------------------------

UIChatHisBox2::UIChatHisBox2() = default;
UIChatHisBox2::~UIChatHisBox2() = default;

UIScrollBar* UIChatHisBox2::MakeVerticalBar() { return new UIScrollBar(); }

void UIChatHisBox2::Create(int x, int y, int width, int height, int transparent) {
  // Not UIChatHisBox::Create: this box draws its own backdrop.
  UIListBox::Create(x, y, width, height, 0);
}

void UIChatHisBox2::OnDraw() {
  ClearDC(static_cast<uint32_t>(m_bg2Red & 0xFF) | static_cast<uint32_t>(m_bg2Green & 0xFF) << 8 |
          static_cast<uint32_t>(m_bg2Blue & 0xFF) << 16);
  DrawRows(false, kFontHeight, g_serviceType == kServiceTypeArabic && g_chatBox.rightToLeft);
  PlaceLinkButtons();
}

void UIChatHisBox2::OnRBtnUp(int x, int y) {
  if (m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}

// --- UIMemberListBox --------------------------------------------------------

UIMemberListBox::UIMemberListBox() = default;
UIMemberListBox::~UIMemberListBox() = default;

void UIMemberListBox::OnDraw() {
  ClearDC(static_cast<uint32_t>(m_bg2Red & 0xFF) | static_cast<uint32_t>(m_bg2Green & 0xFF) << 8 |
          static_cast<uint32_t>(m_bg2Blue & 0xFF) << 16);
  if (m_curSel >= m_topLine && m_curSel < GetDrawEnd())
    FillRect(0, (m_curSel - m_topLine) * kLineHeight + 1, m_w, kLineHeight, kMemberHighlight);
  DrawRows(false, kFontHeight, false);
}

void UIMemberListBox::OnLBtnDown(int x, int y) {
  m_curSel = ItemFromPoint(x, y);
  Invalidate();
}

void UIMemberListBox::OnRBtnDown(int x, int y) {
  m_curSel = ItemFromPoint(x, y);
  Invalidate();
}

void UIMemberListBox::OnRBtnUp(int x, int y) {
  if (m_parent) m_parent->SendMsg(nullptr, kMsgMemberMenu, 0, 0, 0, 0);
}

void UIMemberListBox::OnMouseHover(int x, int y) {
  if (y < 0) return;
  const int row = m_topLine + y / kLineHeight;
  if (row < m_topLine || row >= GetDrawEnd()) return;
  const std::string& text = m_items[row];
  if (GetTextWidth(text, 0, 0, kFontHeight, false) <= m_w - 15 * m_vBarNeeded) return;
  int sx = -4, sy = (row - m_topLine) * kLineHeight;
  LocalToScreen(&sx, &sy);
  if (CMode* mode = GetCurrentUIMode()) mode->ShowBalloonText(text, sx, sy, 0xFFFFFFFF, 0);
}

// --- UIChatHisBox3 ----------------------------------------------------------

UIChatHisBox3::UIChatHisBox3() = default;
UIChatHisBox3::~UIChatHisBox3() = default;

void UIChatHisBox3::OnCreate(int width, int height) {
  auto* vertical = new UIScrollBar3();
  vertical->Create(width - kBar3Size, 0, 1, height);
  m_vScroll = vertical;
  AddChild(vertical);
  auto* horizontal = new UIScrollBar3();
  horizontal->Create(0, height - kBar3Size, 0, width - kBar3Size);
  m_hScroll = horizontal;
  AddChild(horizontal);
}

void UIChatHisBox3::Resize(int width, int height) {
  // Not the list box's Resize: the thinner bars are laid out below.
  UIWindow::Resize(width, height);
  if (m_vScroll) {
    m_vScroll->Resize(9, height);
    m_vScroll->Move(width - kBar3Size, 0);
  }
  if (m_hScroll) {
    m_hScroll->Resize(width - kBar3Size, 9);
    m_hScroll->Move(0, height - kBar3Size);
  }
  UpdateScrollBars();
}

void UIChatHisBox3::OnDraw() {
  UIListBoxCommon::ClearBackground();
  DrawRows(false, m_fontHeight, false);
  PlaceLinkButtons();
}

void UIChatHisBox3::AddLine(std::string_view text, uint32_t colour) {
  AddLineSteps(text, colour, nullptr, m_follow != 0);
}

void UIChatHisBox3::AddLine(std::string_view text, uint32_t colour, const char* name) { AddLine(text, colour); }

void UIChatHisBox3::WrapLinkText(std::string_view text, std::vector<std::string>& rows, int width) {
  std::vector<bool> hardBreaks;
  UIEditCtrl3::SplitLines(text, rows, hardBreaks, width);
}

void UIChatHisBox3::AddChatText(std::string_view text, uint32_t colour, std::string_view prefix) {
  std::vector<std::string> pieces;
  std::vector<bool> hardBreaks;
  UIEditCtrl3::SplitLines(text, pieces, hardBreaks, m_w - 2 * m_fontHeight * static_cast<int>(prefix.size()));
  for (std::string& piece : pieces) {
    if (piece.size() >= 2 && piece[piece.size() - 2] == '\r') piece.resize(piece.size() - 2);
    std::string line(prefix);
    line += piece;
    AddLine(line, colour);
  }
}
