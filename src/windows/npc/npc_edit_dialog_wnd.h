#pragma once
// UINpcEditDialogWnd (window 56): the NPC asks for a number. A one-line field
// showing "0" all selected (typing replaces it), a caption and an OK button
// (also Enter); OK sends the field read as a decimal number (request 99) and
// closes. There is no cancel: the player answers or the conversation ends.
// Main thread only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UIEditCtrl;

class UINpcEditDialogWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 176;
  static constexpr int kHeight = 46;
  static constexpr int kMaxLength = 12;    // bytes
  static constexpr int kCaptionMsg = 928;  // the caption of service type 15

  UINpcEditDialogWnd();
  ~UINpcEditDialogWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The field's text read as the answer: optional sign and leading digits,
  // anything after them ignored, no digits 0; a value beyond 32 bits is held
  // at the nearest 32-bit limit.
  static int ParseAnswer(const char* text);
  // The keyboard to the field, its text all selected (so typing replaces
  // it); once the window stands in the manager.
  void TakeFocus();

  UIEditCtrl* m_edit = nullptr;  // a child
  int m_npcId = -1;

 protected:
  // The field (edit width x 16 at (15, 22), grey background) and the OK button at (width - 55, height - 32); Enter
  // presses OK.
  void MakeControls(int width, int height, int editWidth, int maxLength, const char* text, int editId);
};
