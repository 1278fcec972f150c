#pragma once
// Synthetic input for whole-program tests (the TOLV_INPUT_SCRIPT hook): key
// presses and left clicks posted into the program's own message queue at
// given frames of the mode loop, so that a run under a virtual display is
// driven the same way at every speed of the machine. A key goes down at its
// frame and up at the next; a click moves the cursor and presses at its
// frame and releases at the next, because the mouse state is read once per
// frame and a press released within one frame is never seen.
//
// Text form: steps separated by ';', each "<frame> key <virtual key>",
// "<frame> click <x> <y>" or "<frame> drag <x1> <y1> <x2> <y2>" (client
// coordinates), numbers in decimal. A drag presses at (x1, y1) at its frame,
// moves the cursor one pixel towards (x2, y2) at the next (so that what was
// pressed sees a move before the long one), to (x2, y2) at the one after, and
// releases there at the fourth; "rdrag" does the same with the right button
// (the camera's turn). "<frame> altkey <virtual key>" presses the key with
// Alt (a system key with Alt's bit); "<frame> ctrlkey <virtual key>" holds
// Ctrl from its frame to the release. "<frame> text <word>" types the word at its frame:
// for each byte its key down, the character and its key up (a word of
// letters and digits: no blanks).
#include <string>
#include <string_view>
#include <vector>

struct InputStep {
  enum class Kind {
    kKeyDown,
    kKeyUp,
    kMouseDown,
    kMouseUp,
    kMouseMove,
    kRMouseDown,
    kRMouseUp,
    kAltKeyDown,
    kAltKeyUp,
    kCtrlKeyDown,
    kCtrlKeyUp,
    kChar
  };
  int frame = 0;
  Kind kind = Kind::kKeyDown;
  int a = 0, b = 0;  // the virtual key, or x and y
};

class CInputScript {
 public:
  // False (and no steps) when a step does not read; *error says which.
  bool Parse(std::string_view text, std::string* error = nullptr);
  // Posts the steps of frame as window messages, in script order.
  void PostDue(int frame) const;
  const std::vector<InputStep>& Steps() const { return m_steps; }

 private:
  std::vector<InputStep> m_steps;  // presses and their releases, by frame
};

// The frames of a list such as "40,120" (TOLV_SCREENSHOT_AT_FRAME); entries
// that are not positive numbers are skipped.
std::vector<int> ParseFrameList(std::string_view text);
