#pragma once
// List boxes: a column of text rows with a vertical scroll bar, a mouse-picked
// selection and scrolling by the bar, the wheel and messages. Three item
// kinds: UIListBox (a text), UIListBoxEx (a text with its own colour) and
// UIListBoxID (a numeric id with a text). They share every rule, kept once in
// UIListBoxCommon; what differs is how an item is stored and a few details
// (the list boxes say which in their constructors).
//
// Messages taken (SendMsg): 7 scroll by a rows, 9/10 a page up/down, 8 shift
// the text by a pixels, 11/12 by 15 pixels left/right (each answers the
// distance really moved); 18/19 select the previous/next row, 40 select row
// a (no notice to the parent); 98 an item link was clicked (UIListBox).
// Sent to the parent: 6 (control id, selected index, or the id for
// UIListBoxID) on a double click over a selection.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_window.h"

class UIScrollBar;

class UIListBoxCommon : public UIWindow {
 public:
  UIListBoxCommon();
  ~UIListBoxCommon() override;

  void Resize(int width, int height) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // Sizes and places the box, then OnCreate and OnCreate2; a non-zero low
  // byte of transparent makes it clear to the colour key.
  virtual void Create(int x, int y, int width, int height, int transparent);
  virtual void ResetContent();
  // The vertical bar's range from the item count and the visible rows.
  virtual void UpdateScrollBars();

  virtual int GetItemCount() const = 0;
  int GetVisibleRows() const { return m_lineHeight > 0 ? m_h / m_lineHeight : 0; }
  // The item under a point in the box (rows from the top line), or -1.
  virtual int ItemFromPoint(int x, int y);
  // The rows drawn: [top line, end).
  int GetDrawEnd() const;

  int m_bgRed = 255, m_bgGreen = 255, m_bgBlue = 255;  // low bytes count
  int m_curSel = 0;
  int m_topLine = 0;
  int m_hOffset = 0;
  int m_contentWidth = 0;
  int m_vBarNeeded = 0;
  int m_extraLines = 0;
  UIScrollBar* m_vScroll = nullptr;  // children
  UIScrollBar* m_hScroll = nullptr;
  int m_transparent = 0;
  int m_lineHeight = 16;
  uint32_t m_highlightColor = 0xFBDFCA;  // GDI order

 protected:
  virtual std::string_view ItemText(int index) const = 0;
  virtual void ClearItems() = 0;
  // The colour a row starts in, given the one carried from the row above.
  virtual uint32_t RowColour(int index, uint32_t carried) const { return carried; }
  // The colour the first drawn row starts in.
  virtual uint32_t DrawStartColour() const { return 0; }
  // The value sent with message 6 on a double click.
  virtual intptr_t SelectionValue() const { return m_curSel; }
  virtual UIScrollBar* MakeVerticalBar();
  virtual UIScrollBar* MakeHorizontalBar();
  // Counts the text's width towards the widest item.
  void NoteItemWidth(std::string_view text);
  // The background (or the colour key for a transparent box).
  virtual void ClearBackground();
  // The selection's highlight under a drawn row.
  virtual void DrawRowBackground(int index, int row);
  // Messages 7, 9 and 10; the rows really scrolled.
  int ScrollRows(int message, int a);
  // Messages 8, 11 and 12; the pixels really shifted.
  int ShiftText(int message, int a);
  void MoveSelection(int message, int a);

  bool m_resetTopLineOnResize = true;
  bool m_resetRedraws = true;  // ResetContent updates the bars and redraws
  bool m_scrollInvalidatesRoot = false;
};

class UIListBox : public UIListBoxCommon {
 public:
  UIListBox();
  ~UIListBox() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  virtual void AddItem(std::string_view text);
  int GetItemCount() const override { return static_cast<int>(m_items.size()); }
  // -1 too while the box takes no selections.
  int ItemFromPoint(int x, int y) override;
  // With the bar shown, its position becomes position (the top line stays).
  void SetScrollPos(int position);
  void SetTextColor(uint32_t colour) { m_textColor = colour; }
  int GetTextLength() const;
  // All items run together; length bytes of them, or all for 0. No
  // terminating zero. False for a null destination.
  bool CopyText(char* destination, int length) const;
  // Every item and a line end; 0 when the file cannot be opened, else 1.
  int SaveToFile(std::string_view path) const;

  std::vector<std::string> m_items;
  uint8_t m_selectable = 1;
  uint32_t m_textColor = 0;  // GDI order, the colour each redraw starts in

 protected:
  std::string_view ItemText(int index) const override;
  void ClearItems() override { m_items.clear(); }
  uint32_t DrawStartColour() const override { return m_textColor; }
};

struct UIListItemEx {
  std::string text;
  uint32_t colour = 0;  // GDI order
};

class UIListBoxEx : public UIListBoxCommon {
 public:
  UIListBoxEx();
  ~UIListBoxEx() override;
  virtual void AddItem(std::string_view text, uint32_t colour);
  int GetItemCount() const override { return static_cast<int>(m_items.size()); }
  // The record under index; an empty one is stored there first when none is.
  UIListItemEx& GetItem(int index) { return m_items[index]; }

  std::map<int, UIListItemEx> m_items;  // by insertion index

 protected:
  std::string_view ItemText(int index) const override;
  void ClearItems() override { m_items.clear(); }
  uint32_t RowColour(int index, uint32_t carried) const override;
};

struct UIListItemID {
  int id = 0;
  std::string text;
};

class UIListBoxID : public UIListBoxCommon {
 public:
  UIListBoxID();
  ~UIListBoxID() override;
  virtual void AddItem(std::string_view text, int id);
  int GetItemCount() const override { return static_cast<int>(m_items.size()); }
  // The id of the item at index, or 0.
  int GetItemId(int index) const;

  std::map<int, UIListItemID> m_items;  // by insertion index

 protected:
  std::string_view ItemText(int index) const override;
  void ClearItems() override { m_items.clear(); }
  intptr_t SelectionValue() const override { return GetItemId(m_curSel); }
};
