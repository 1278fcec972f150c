#pragma once
// UIBitmapButton: a button whose face is one bitmap per state (normal, mouse
// over, pressed, and disabled while the disabled flag is set); every rule of
// UIButton holds. UIBmpTextButton draws a caption over the bitmaps;
// UIBitmapButton2 sends its own codes (100 left click, 101 right press and
// right click) and hands drops to its parent.

#include <string>

#include "ui/controls/button.h"

class UIBitmapButton : public UIButton {
 public:
  UIBitmapButton();
  ~UIBitmapButton() override;
  void OnDraw() override;
  // Loads the bitmap to measure it (the largest size grows) and stores the
  // name for state 0..3 (3: disabled); another state stores nothing. False,
  // changing nothing, when the bitmap cannot be had.
  bool SetBitmapName(const char* name, int state);

  int m_bitmapWidth = 0;  // largest of the bitmaps given
  int m_bitmapHeight = 0;
  std::string m_normalName, m_overName, m_pressedName, m_disabledName;
  uint8_t m_invalidateParent = 0;

 protected:
  // The name of the face in force: the disabled one when set and the button is
  // disabled, else that of the state (empty for another state).
  const std::string& FaceName() const;
  void DrawFace(const std::string& name);
};

class UIBmpTextButton : public UIBitmapButton {
 public:
  ~UIBmpTextButton() override;
  void OnDraw() override;
  // Replaces the caption and redraws.
  void SetCaption(const std::string& text) {
    m_bmpCaption = text;
    Invalidate();
  }
  std::string m_bmpCaption;
};

class UIBitmapButton2 : public UIBitmapButton {
 public:
  ~UIBitmapButton2() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;

 private:
  void Release(int x, int y, int message);
};
