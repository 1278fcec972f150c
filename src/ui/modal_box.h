#pragma once
// The kinds and answers of the window manager's modal message box
// (UIWindowMgr::MessageBox), the parameters its window is made from and the
// record the headless log keeps of each box.

#include <string>

// The modal message box. Its button kinds and the control ids it answers
// with: kind 0 and 1 one OK button (161), 2 Yes (164) and No (165), 4 one
// Cancel button (162).
inline constexpr int kBoxKindOk = 0;
inline constexpr int kBoxKindOkAlt = 1;
inline constexpr int kBoxKindYesNo = 2;
inline constexpr int kBoxKindCancel = 4;
inline constexpr int kBoxAnswerOk = 161;
inline constexpr int kBoxAnswerCancel = 162;
inline constexpr int kBoxAnswerYes = 164;
inline constexpr int kBoxAnswerNo = 165;
inline constexpr int kBoxAnswerNoButton = 517;  // Enter or Escape on a box without a default button
// A scripted headless answer that lets the box wait for a real button press.
inline constexpr int kBoxAnswerByInput = 0;

// What a box asked for while another modal window runs does.
enum class UIBoxJoin {
  kRefuse,     // nothing shows: the call answers 162 at once
  kJoin,       // the text is added to the open box (below its text), and the
               // call returns that box's answer once it is pressed; with no
               // box open, a box of its own
  kSecondBox,  // a second box opens over the open one and is answered first
};

struct UIMessageBoxParams {
  std::string text;
  int kind = kBoxKindOk;
  int flag = 0;  // non-zero: Yes is the Enter button of a Yes/No box
  std::string caption;
  int width = 280, height = 120;
};

// A box the manager showed, as the headless log keeps it.
struct UIBoxRecord {
  std::string text;
  std::string caption;
  int kind = 0;
  int flag = 0;
  int answer = 0;  // 0 while the box is open
};
