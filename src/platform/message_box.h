#pragma once
// Modal message boxes, drawn by the program itself in a small window of their
// own (no helper program, no process per box): the text, an icon and labelled
// buttons; Enter, Esc, Tab, the arrow keys and the mouse answer it, and it
// runs its own event loop until answered. Main thread only: SDL's windows
// belong to it.
//
// A box that cannot be shown (headless with TOLV_HEADLESS=1, no display, a
// video driver without a screen, a call from another thread) is written to
// standard error as "[message box] caption: text [buttons] -> answer" and
// answered at once: OK, or Cancel/No where the buttons offer it, so tests
// never start an update or a retry loop. Every box is also logged.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The text of a box, piece by piece, each piece saying what it is written
// in: in-program text (messages, names, paths) is in the service code page,
// while the program's own literals are UTF-8 in its sources. A literal that
// went through the service code page first would lose every character that
// page lacks (Korean words in a Latin service), so a box takes both as they
// are and converts each piece once, to UTF-8, when it is shown.
class BoxText {
 public:
  BoxText() = default;
  // In-program text, in the service code page. Implicit: it is what most
  // boxes show, and an ASCII literal is the same in every code page.
  BoxText(const char* serviceText);         // NOLINT(google-explicit-constructor)
  BoxText(const std::string& serviceText);  // NOLINT(google-explicit-constructor)
  BoxText(std::string_view serviceText);    // NOLINT(google-explicit-constructor)
  // One of the program's own UTF-8 literals (checked: a bad sequence shows
  // as U+FFFD).
  static BoxText Program(std::string_view utf8Literal);

  BoxText& operator+=(const BoxText& more);
  friend BoxText operator+(BoxText a, const BoxText& b) { return a += b; }

  // As shown, in UTF-8.
  std::string Utf8() const;
  // As in-program text, in the service code page (characters it cannot
  // hold are dropped).
  std::string InServiceCodePage() const;
  bool Empty() const { return m_pieces.empty(); }

 private:
  struct Piece {
    std::string bytes;
    bool program = false;  // UTF-8 literal; else service code page
  };
  std::vector<Piece> m_pieces;
};

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Error, Warning, Information, Question };
// Numeric values are the Windows dialog result codes the game compares with.
enum class MsgResult { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct MessageBoxRecord {
  std::string caption;  // in the service code page
  std::string text;
  std::string textUtf8;  // the text as shown
  MsgButtons buttons = MsgButtons::Ok;
  MsgResult answer = MsgResult::Ok;
  bool shown = false;  // in a window; else written to standard error
  MsgIcon icon = MsgIcon::None;
};

MsgResult ShowMessageBox(const BoxText& caption, const BoxText& text, MsgButtons buttons = MsgButtons::Ok,
                         MsgIcon icon = MsgIcon::None);

// A box with buttons of the caller's own, for dialogs the fixed sets do not
// cover (the crash report's Copy and Exit).
struct BoxButton {
  std::string label;  // UTF-8
  int id = 0;         // what choosing it answers
};
struct BoxSpec {
  std::string caption;  // UTF-8, the window's title
  std::string text;     // UTF-8; "\n" or "\r\n" breaks a line
  MsgIcon icon = MsgIcon::None;
  std::vector<BoxButton> buttons;  // left to right; at least one
  size_t enterButton = 0;          // focused at first: Enter chooses the focused button
  size_t escapeButton = 0;         // Esc and closing the window choose it
};
// Shows the box in its window and returns the id of the button chosen; empty
// when the box cannot be shown (see above), in which case nothing is written.
std::optional<int> ShowBoxWindow(const BoxSpec& spec);

// The boxes shown (or answered without a window) since the last clear.
// Thread-safe.
std::vector<MessageBoxRecord> GetMessageBoxLog();
void ClearMessageBoxLog();

}  // namespace plat
