#pragma once
// The message box apart from its window: lays out the text, the icon and the
// buttons, draws them into a 32-bit canvas, and turns keys and clicks into
// the chosen button. It touches no window system, so it runs headless; the
// window in message_box.cpp only feeds it events and copies its pixels.
// Main thread only (it draws with plat::Font).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace plat {

class Font;

struct BoxRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

enum class BoxKey { Enter, Space, Escape, Tab, ShiftTab, Left, Right };

class MessageBoxView {
 public:
  // maxWidth x maxHeight: the most of the desktop the box may take; text
  // that does not fit is cut with an ellipsis line, and only what fits is
  // laid out (a text of megabytes costs what a screenful does). Null when
  // the box described has no button or no font face can be opened.
  static std::unique_ptr<MessageBoxView> Create(const BoxSpec& spec, int maxWidth, int maxHeight);
  ~MessageBoxView();
  MessageBoxView(const MessageBoxView&) = delete;
  MessageBoxView& operator=(const MessageBoxView&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  const BoxRect& ButtonRect(size_t index) const { return m_buttons[index].rect; }
  const BoxRect& TextRect() const { return m_textRect; }
  size_t Focus() const { return m_focus; }
  // The lines the text was broken into, as drawn.
  const std::vector<std::u32string>& Lines() const { return m_lines; }
  // How many characters of the text went into the layout: those of the
  // lines shown and a few kilobytes of blanks at most, however long the text.
  size_t CharactersLaidOut() const { return m_charactersLaidOut; }

  // Draws the whole box into Width() x Height() ARGB pixels, rows pitch
  // pixels apart.
  void Draw(uint32_t* pixels, int pitch) const;

  // Each answers the chosen button's id once a choice is made. A key acts on
  // its press; a click chooses the button it was pressed and released on.
  std::optional<int> Key(BoxKey key);
  void MouseDown(int x, int y);
  std::optional<int> MouseUp(int x, int y);
  // Moving off the pressed button shows it raised again (and back on it,
  // pressed): true when the look changed.
  bool MouseMove(int x, int y);
  int EscapeId() const;

 private:
  struct Button {
    std::u32string label;
    int id = 0;
    BoxRect rect;
  };
  MessageBoxView() = default;
  int ButtonAt(int x, int y) const;

  std::unique_ptr<Font> m_font;
  std::unique_ptr<Font> m_iconFont;
  MsgIcon m_icon = MsgIcon::None;
  std::vector<std::u32string> m_lines;
  size_t m_charactersLaidOut = 0;
  std::vector<Button> m_buttons;
  BoxRect m_textRect;
  BoxRect m_iconRect;
  int m_lineHeight = 0;
  int m_width = 0, m_height = 0;
  int m_buttonBandTop = 0;
  size_t m_focus = 0;
  size_t m_escape = 0;
  int m_pressed = -1;        // the button the mouse went down on
  bool m_pressedIn = false;  // and the mouse is still over it
};

}  // namespace plat
