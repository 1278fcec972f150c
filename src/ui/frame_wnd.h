#pragma once
// UIFrameWnd: the top-level window most windows derive from. A left press in
// its title strip raises it, takes the mouse capture and drags it (faded to
// alpha 128 until the release); Move keeps a top-level frame on the screen;
// Enter and Escape press its default buttons. It also writes the window's
// events into a replay being recorded.

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/ui_window.h"

inline constexpr uint16_t kReplayEventPacketId = 0x08AE;
inline constexpr uint16_t kReplayEventSubId = 900;
inline constexpr uint16_t kReplayTextSubId = 907;
inline constexpr size_t kReplayTextFieldBytes = 100;

// The text colour and the second colour (GDI order) of a money amount by its
// size; the second is kNoSecondColour when the amount has none.
inline constexpr uint32_t kNoSecondColour = 0xFFFFFFFF;
void GetMoneyColor(uint32_t out[2], int64_t amount);

class UIFrameWnd : public UIWindow {
 public:
  static constexpr int kTitleStripHeight = 17;  // rows 0..16 start a drag
  static constexpr int kDragAlpha = 128;

  explicit UIFrameWnd(int renderMode = 0) : UIWindow(renderMode) {}

  bool IsFrameWnd() override { return true; }
  int GetKind() override { return 1; }
  // Stores the position; a top-level frame is kept inside the screen.
  void Move(int x, int y) override;
  void SaveDragOrigin() override;
  void DragMoveBy(int dx, int dy) override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  // 0 (Enter) and 1 (Escape) become message 6 with the default Enter or
  // Escape button id (nothing for id 0); 98 opens the item information window;
  // anything else goes to UIWindow::SendMsg.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // While a replay is recorded: the 26-byte event {u16 0x08AE, u16 900,
  // u16 26, u32 window id, the four values}.
  void RecordReplayEvent(int controlId, int state, int a, int b);
  // {u16 0x08AE, u16 sub-id, u16 total length, bytes}; refused when the total
  // does not fit 16 bits.
  void RecordReplayData(int subId, const std::vector<uint8_t>& bytes);
  // The 114-byte event {u16 0x08AE, u16 907, u16 114, u32 window id,
  // u32 value, 100 text bytes}: the text cut at a character boundary so that a
  // terminating zero fits, zero-padded.
  void RecordReplayText(int value, std::string_view text);

  // The text's pixel width less the width of one colour code ("^RRGGBB")
  // when the text holds one: a single-colour line measured as it shows.
  static int GetTextWidthNoColor(std::string_view text, int length, int face, int height, bool bold);

  // The text at (x, y) in the money colour of the amount (font height 12);
  // an amount with a second colour draws it again one pixel to the left in
  // that colour.
  void DrawMoneyText(int64_t amount, std::string_view text, int x, int y);

  int m_defPushId = kDefaultControlId;        // pressed by Enter
  int m_defCancelPushId = kDefaultControlId;  // pressed by Escape
  int m_windowId = -1;                        // set by UIWindowMgr::MakeWindow

 protected:
  bool m_dragging = false;
  int m_dragMouseX = 0, m_dragMouseY = 0;  // screen position of the mouse at the press
  int m_dragWndX = 0, m_dragWndY = 0;      // window position at the press
};

// A window whose scroll children move together by the vertical scroll
// offset. Message 7 (a = pixels, negative up) scrolls, clamped to the extent
// of the content.
class UIScrollWnd : public UIFrameWnd {
 public:
  explicit UIScrollWnd(int renderMode = 0) : UIFrameWnd(renderMode) {}
  // Adds the child to the scrolling area at its current position.
  void AddScrollChild(UIWindow* child);
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // The first operation scroll windows add: sets the vertical offset, clamped.
  virtual void SetScrollOffset(int offset);
  int GetScrollOffset() const { return m_scrollY; }
  int GetContentHeight() const;
  bool IsVertScrollActive() const { return m_vertScrollActive; }

 protected:
  struct ScrollChild {
    UIWindow* window;
    int x, y;  // position at scroll offset 0
  };
  std::vector<ScrollChild> m_scrollChildren;
  int m_scrollY = 0;
  bool m_vertScrollActive = false;
};
