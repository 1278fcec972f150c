#pragma once
// UIItemDropCntWnd (window 15): the amount box. The window that takes an
// item drop that needs a quantity shows it and names a purpose code (message
// 13); the player types a number and presses OK (or Enter). The box limits
// the number to what the source holds, writes it into the drag as its count
// and asks the target window to complete the drop (message 38); then the
// drag ends and the box hides. The window manager keeps the box open once
// made and only shows and hides it. Main thread only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UIEditCtrl;
class UIStaticText;

class UIItemDropCntWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 182;
  static constexpr int kHeight = 46;
  static constexpr int kOkId = 161;

  UIItemDropCntWnd();
  ~UIItemDropCntWnd() override;

  void SetShow(bool show) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // 13 purpose (a; for 20 the field shows b), 29 the name (b), 6 with 161 OK.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int GetPurpose() const { return m_state; }

  UIEditCtrl* m_countEdit = nullptr;
  UIStaticText* m_nameText = nullptr;

 private:
  void ShowDragInFields();
  void Confirm(int value, int purpose);
};
