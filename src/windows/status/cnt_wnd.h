#pragma once
// UICntWnd: the count box. A window that needs one number from the player
// (the game masters' prohibition minutes) makes it, names the game-mode
// request to send (message 80), the label (message 29) and the number to
// start from (message 81). OK (or Enter) sends the request with the typed
// number and closes the box; it has no window id. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/frame_wnd.h"

class UIEditCtrl;
class UIStaticText;

class UICntWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 182;
  static constexpr int kHeight = 46;
  static constexpr int kOkId = 161;
  static constexpr int kMaxDigits = 6;
  static constexpr int kMsgSetRequest = 80;  // a = game-mode request the OK sends
  static constexpr int kMsgSetLabel = 29;    // a = label text (const char*)
  static constexpr int kMsgSetStart = 81;    // a = number the field starts with

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int GetRequest() const { return m_request; }
  // The typed number: its leading digits, at most kMaxDigits of them; -1
  // when the field does not start with a digit.
  static int ParseCount(std::string_view text);

  UIEditCtrl* m_countEdit = nullptr;
  UIStaticText* m_label = nullptr;

 private:
  void Confirm();

  int m_request = 0;
  bool m_sent = false;
};

// The controls every number box shares: the number field (80 x 16 at
// (15, 22), at most kMaxDigits characters), the label above it and the OK
// button (161, also pressed by Enter) at the lower right.
void MakeCountBoxControls(UIFrameWnd& box, UIEditCtrl** field, UIStaticText** label);

// Makes a count box at the design place (200, 200) of the 640 x 480 layout,
// on top, set to send the request with the typed number, labelled and
// starting from the number. Null when it cannot be made.
UICntWnd* OpenCountWnd(int request, const std::string& label, int start);
