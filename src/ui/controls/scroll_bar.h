#pragma once
// UIScrollBar: a child control that shows where its owner's content stands and
// turns presses and thumb drags into scroll requests to the owner. The bar
// never moves itself: the owner scrolls, writes the position back (SetPos) and
// invalidates the bar. Messages to the parent, sender the bar, b..d zero:
//   7 / 8   (vertical / horizontal) arrow: a = -1 or +1; thumb drag: a = the
//           positions still to move. The answer is the distance really moved.
//   9 / 10  vertical track before / after the thumb (a = 0).
//   11 / 12 horizontal track before / after the thumb (a = 0).
// A bar with a maximum of 0 is invisible and hands the mouse to its parent.
// The subclasses change only their constants and their drawing.

#include <string>

#include "ui/ui_surface.h"
#include "ui/ui_window.h"

class UIScrollBar : public UIWindow {
 public:
  // Part states: what the pointer is over, or 6 while the thumb is grabbed.
  enum { kPartNone = 0, kPartFirstArrow = 1, kPartSecondArrow = 2, kPartThumb = 3, kPartGrabbed = 6 };
  // Hit parts along the axis.
  enum {
    kHitNone = -1,
    kHitFirstArrow = 0,
    kHitTrackBefore = 1,
    kHitThumb = 2,
    kHitTrackAfter = 3,
    kHitSecondArrow = 4
  };

  UIScrollBar();
  ~UIScrollBar() override;

  void Resize(int width, int height) override;
  bool IsHudWindow() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseShape(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  virtual int GetThumbLength();

  // Orientation 1 vertical (thickness x length), 0 horizontal (length x
  // thickness), anything else length x length. The owner adds the bar as a
  // child afterwards; the bar has no range until SetRange.
  void Create(int x, int y, int orientation, int length);
  // The same with the arrow size and thickness given; another orientation than
  // 0 or 1 gives an empty surface.
  void Create(int x, int y, int length, int orientation, int arrowSize, int thickness);
  // Stores the range and lowers the position to the maximum when above it.
  void SetRange(int maximum, int page, int total);
  // No clamping and no redraw: the owner invalidates when it must.
  void SetPos(int position) { m_pos = position; }
  int GetPos() const { return m_pos; }

  int GetThumbOffset();
  int GetTrackTravel();
  int HitPart(int x, int y);
  // The length along the axis.
  int GetLength() const { return m_orientation == 1 ? m_h : m_w; }

  int m_partState = kPartNone;
  int m_max = 0;
  int m_pos = 0;
  int m_orientation = 1;
  int m_dragOriginX = 0, m_dragOriginY = 0;
  int m_dragSent = 0;
  int m_total = 0;
  int m_page = 0;
  int m_arrowSize = 13;
  int m_thickness = 13;
  bool m_minThumb = true;

 protected:
  // The named interface bitmap, the name passed through the path resolver
  // when resolve is set; an empty view (0 x 0) when it cannot be had.
  static UIBitmapView Load(const std::string& name, bool resolve = true);
  // Draws a loaded bitmap; nothing for an empty view.
  void Put(int x, int y, const UIBitmapView& bitmap, bool keyed);
  void DrawNamed(int x, int y, const std::string& name, bool keyed, bool resolve = true);
  // The vertical thumb of the base look (top, 4-pixel middle steps, bottom).
  void DrawVerticalThumb(const std::string& top, const std::string& mid, const std::string& bottom);
  // Sends the arrow/drag message of this orientation to the parent.
  intptr_t SendScroll(int a);
};

// The chat history boxes' bar: a dark track with a flat grey thumb.
class UIScrollBar2 : public UIScrollBar {
 public:
  UIScrollBar2();
  ~UIScrollBar2() override;
  void OnDraw() override;
};

// A light bar for the multi-line edit controls, the tree view and the third chat box.
class UIScrollBar3 : public UIScrollBar {
 public:
  UIScrollBar3();
  ~UIScrollBar3() override;
  void OnDraw() override;
};

// A thin horizontal bar with a fixed 12-pixel thumb.
class UIScrollBar4 : public UIScrollBar {
 public:
  UIScrollBar4();
  ~UIScrollBar4() override;
  void OnDraw() override;
  int GetThumbLength() override { return m_fixedThumb; }
  int m_fixedThumb = 12;
};

// A vertical bar drawn from bitmaps its owner names.
class UIScrollBar_Custom : public UIScrollBar {
 public:
  UIScrollBar_Custom();
  ~UIScrollBar_Custom() override;
  void OnDraw() override;
  void SetTrackBitmaps(const std::string& top, const std::string& middle, const std::string& bottom);
  void SetArrowBitmaps(const std::string& first, const std::string& second);
  void SetThumbBitmaps(const std::string& top, const std::string& middle, const std::string& bottom);

  // Names of bitmaps that could be had; empty for none.
  std::string m_trackTop, m_trackMid, m_trackBottom, m_arrowFirst, m_arrowSecond, m_thumbTop, m_thumbMid, m_thumbBottom;

 private:
  static std::string Checked(const std::string& name);
};

class UIScrollBar_Navi : public UIScrollBar {
 public:
  UIScrollBar_Navi();
  ~UIScrollBar_Navi() override;
  void OnDraw() override;
};

class UIAchScrollBar : public UIScrollBar {
 public:
  UIAchScrollBar();
  ~UIAchScrollBar() override;
  void OnDraw() override;
};

// Shows its background colour also when there is nothing to scroll. The
// sharing window gives it the colour of the message box it runs down.
class UITwitterScrollBar : public UIScrollBar {
 public:
  UITwitterScrollBar();
  ~UITwitterScrollBar() override;
  void OnDraw() override;
  uint32_t m_background = 0xFFF7CFBD;
};

// Places and sizes its thumb by the total, and picks the thumb's look by the
// part state (out, over, pressed).
class UILapineScrollBar : public UIScrollBar {
 public:
  UILapineScrollBar();
  ~UILapineScrollBar() override;
  void OnDraw() override;
};

class UITqdexScrollBar : public UIScrollBar {
 public:
  UITqdexScrollBar();
  ~UITqdexScrollBar() override;
  void OnDraw() override;
};
