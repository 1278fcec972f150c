#pragma once
// Chat history boxes: the lines of a chat window, each in its own colour with
// the name of who said it. Map-position links ("<NAVIL>") and item links
// ("<ITEML>") on a line become buttons placed over their text. The box shows
// at most 240 lines and keeps the raw messages (the history, also at most 240)
// so that it can wrap everything again when its width changes; reaching the
// limit drops the oldest half. Each history line keeps its wrapped rows, so a
// rewrap wraps again only after a width or font change.
//   UIChatHisBox     the main chat window's box: transparent, shadowed text,
//                    message 116 to the parent before every redraw.
//   UIChatHisBox2    whisper and chat-room windows: its own background.
//   UIMemberListBox  the chat-room member list.
//   UIChatHisBox3    nameless lines at a settable font height; can keep its
//                    view still while lines arrive.
// Sent to the parent: 6 (324, the line's name) on a double click over a line
// with a name; 116 (UIChatHisBox); 49 (UIMemberListBox, right release).

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/list_box.h"

inline constexpr int kChatHisMaxLines = 240;
inline constexpr int kMsgChatNameClicked = 324;  // first argument of 6: b is the name

// A history line wrapped to a row width with the font of the time: what a
// rewrap shows for it. Boxes of the same width share one (a line reaches
// several tabs at once), so a line is wrapped once, not once a tab.
struct UIChatRows {
  // A row: a piece of the text and its width in the chat font.
  struct Row {
    size_t start = 0;
    size_t length = 0;
    int width = 0;
  };
  std::string text;
  int width = 0;
  uint64_t fontKey[3] = {};  // text engine, glyph version, code page
  std::vector<Row> rows;

  std::string_view RowText(size_t r) const { return std::string_view(text).substr(rows[r].start, rows[r].length); }
};

// The item-link side of the chat boxes, implemented by the item tag code and
// set at start-up. Without one, item links stay plain text.
class UIChatItemLinks {
 public:
  virtual ~UIChatItemLinks() = default;
  // The item's display name for the body between "<ITEML>" and "</ITEML>";
  // false when the body does not decode or names an unknown item.
  virtual bool Decode(std::string_view body, std::string* name) = 0;
  // A tag button for the link showing text ("<name>"), sized to it; the box
  // adds it as its child and owns it from then on.
  virtual UIWindow* MakeButton(std::string_view body, const std::string& text) = 0;
  // When the button still shows the unknown-creator text, asks for the
  // creator's name (the box wraps everything again afterwards).
  virtual void RequestCreatorName(UIWindow* button) = 0;
};
void SetUIChatItemLinks(UIChatItemLinks* links);
UIChatItemLinks* GetUIChatItemLinks();

// The right-to-left flag of the Arabic language (set by the login mode); with
// service type 19 the chat rows are right-aligned.
void SetChatRightToLeft(bool on);
bool IsChatRightToLeft();

class UIChatHisBox : public UIListBox {
 public:
  // A link button on a shown line: the line it belongs to and its x offset
  // from the start of the line's text.
  struct LinkButton {
    UIWindow* button = nullptr;  // a child of the box
    int xOffset = 0;
  };
  // The buttons of one shown line (also none: every link line has its rows).
  struct LinkRow {
    int line = 0;
    std::vector<LinkButton> buttons;
  };

  UIChatHisBox();
  ~UIChatHisBox() override;

  void Resize(int width, int height) override;
  bool IsHudWindow() override { return true; }
  void SetShow(bool show) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnLBtnUp(int x, int y) override {}
  void Create(int x, int y, int width, int height, int transparent) override;
  void ResetContent() override;
  // One message as shown lines: one line, or several when it holds links.
  virtual void AddLine(std::string_view text, uint32_t colour, const char* name);
  // A shown line known to hold no link, its width in the chat font measured.
  void AddPlainRow(std::string_view row, int width, uint32_t colour, const char* name);
  // The rows of a plain text, each added as a plain row.
  void AddRows(const UIChatRows& rows, uint32_t colour, const char* name);

  // Wraps a message to the box and adds each piece.
  void AddChatText(std::string_view text, uint32_t colour, const char* name);
  // The text with each item link that decodes in the form the box shows it:
  // "<name>", the name shortened to half the box's width.
  std::string ConvertItemTags(std::string_view text) const;
  // Records a message so that it can be shown again after a width change.
  // The history keeps its colour codes; what a rewrap shows has none, as
  // the lines first shown by the chat windows.
  void AddHistoryLine(std::string_view text, uint32_t colour, const char* name);
  void Rewrap();
  void ResizeRewrap(int width, int height, bool rewrap);
  void CopyHistoryFrom(const UIChatHisBox& other);
  // A character's name became known: item links waiting for a creator's name
  // ask for it, then everything is wrapped again.
  void UpdateNamelessTags(const char* name);
  // The name of shown line index; null past the last line.
  const char* GetLineName(int index) const;

  std::list<LinkRow> m_itemTagRows;
  std::list<LinkRow> m_naviLinkRows;
  std::vector<uint32_t> m_lineColors;  // GDI order, one per shown line
  int m_maxLines = kChatHisMaxLines;
  std::vector<std::string> m_lineNames;
  std::vector<std::string> m_historyTexts;
  std::vector<uint32_t> m_historyColors;
  std::vector<std::string> m_historyNames;
  // The rewrap rows of each history line; null for link lines, which make
  // their buttons again on every rewrap.
  std::vector<std::shared_ptr<const UIChatRows>> m_historyRows;

 protected:
  std::vector<std::string> m_shownBeforeRewrap;  // kept for its capacity
  // Strings of dropped rows and history lines, kept for their capacity: a
  // full box stores new lines in them instead of allocating (at most
  // kChatHisMaxLines of them).
  std::vector<std::string> m_spareStrings;
  // Adds text to strings, in one of the spares when it needs a buffer.
  void PushString(std::vector<std::string>& strings, std::string_view text);
  // Keeps a string no longer used as a spare.
  void KeepSpare(std::string&& text);
  // Erases the first count strings, keeping them as spares.
  void DropFront(std::vector<std::string>& strings, size_t count);
  UIScrollBar* MakeVerticalBar() override;
  UIScrollBar* MakeHorizontalBar() override;
  // The last page's top line.
  int BottomTopLine() const { return GetItemCount() + m_extraLines - GetVisibleRows(); }
  // The steps of AddLine; follow says whether the view may follow the line.
  // A plain width of 0 or more marks a row without links of that width.
  void AddLineSteps(std::string_view text, uint32_t colour, const char* name, bool follow, int plainWidth = -1);
  // Whether the view follows new lines from the bottom, and whether lines
  // keep their speakers' names.
  virtual bool FollowsNewLines() const { return true; }
  virtual bool NamesLines() const { return true; }
  // Breaks a link line's display text into rows.
  virtual void WrapLinkText(std::string_view text, std::vector<std::string>& rows, int width);
  virtual int LinkWrapWidth() const { return m_w - 16; }
  void DropOldestLines();
  // Rewrap for a history of plain lines in a following box, every line's
  // kept rows fitting: the rows, the view and the bars that adding the rows
  // one by one leaves, made at once; shown is what the box showed before
  // (its strings are reused).
  void RewrapPlainLines(std::vector<std::string>& shown);
  // The rows of a plain text at the rewrap width (m_w - 16), shared with the
  // other boxes that wrapped the same text lately.
  std::shared_ptr<const UIChatRows> PlainRows(std::string_view text) const;
  // The same, wrapped now (for a text that RecentRows did not find).
  std::shared_ptr<const UIChatRows> WrapPlainText(std::string_view text) const;
  // The same when the text was wrapped lately (then it is plain); else null.
  std::shared_ptr<const UIChatRows> RecentRows(std::string_view text) const;
  // The rows kept for history line index, wrapped again when the width or
  // the font changed.
  std::shared_ptr<const UIChatRows> KeptRows(size_t line);
  void AddLinkLine(std::string_view text, uint32_t colour, bool itemLinks);
  void DeleteAllLinkButtons();
  // Moves the buttons of drawn lines over their text and parks the others.
  void PlaceLinkButtons();
  // Draws row r (line index) at x with the line's colour, for the three looks.
  void DrawRows(bool shadow, int fontHeight, bool rightToLeft);
};

class UIChatHisBox2 : public UIChatHisBox {
 public:
  UIChatHisBox2();
  ~UIChatHisBox2() override;
  bool IsHudWindow() override { return false; }
  void OnDraw() override;
  void OnRBtnUp(int x, int y) override;
  void Create(int x, int y, int width, int height, int transparent) override;

  int m_bg2Red = 255, m_bg2Green = 255, m_bg2Blue = 255;

 protected:
  UIScrollBar* MakeVerticalBar() override;
};

class UIMemberListBox : public UIChatHisBox2 {
 public:
  UIMemberListBox();
  ~UIMemberListBox() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
};

class UIChatHisBox3 : public UIChatHisBox2 {
 public:
  UIChatHisBox3();
  ~UIChatHisBox3() override;
  void Resize(int width, int height) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // A nameless line; the view follows it only while the follow flag is set.
  virtual void AddLine(std::string_view text, uint32_t colour);
  void AddLine(std::string_view text, uint32_t colour, const char* name) override;
  // Cut character by character at the width left by the prefix; each piece
  // is added after the prefix.
  void AddChatText(std::string_view text, uint32_t colour, std::string_view prefix);

  int m_follow = 1;
  int m_fontHeight = 12;

 protected:
  void WrapLinkText(std::string_view text, std::vector<std::string>& rows, int width) override;
  int LinkWrapWidth() const override { return m_w - 24; }
  bool FollowsNewLines() const override { return m_follow != 0; }
  bool NamesLines() const override { return false; }
};
