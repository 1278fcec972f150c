#pragma once
// UIButton: the push button every clickable button derives from. A press
// takes the mouse capture; a release inside while holding it is the click,
// which goes to the parent as message 6 (control id, data value), or to the
// current mode as message 0 for a parentless button. The state word holds 0
// normal, 1 mouse over, 2 pressed. Also the plain looks: UIBasicButton (a
// caption on a three-piece face), UINoneVisibleButton (an invisible click
// area), UIColorButton (a flat face in colour-chip colours) and UISkipButton
// (the "SKIP>" button of the movie window).

#include <cstdint>
#include <string>

#include "ui/ui_window.h"

inline constexpr int kButtonHoverSignal = 248;  // first argument of 6 from the basic information window's buttons
inline constexpr int kCloseButtonId = 178;
inline constexpr int kMinimizeButtonId = 179;

class UIButton : public UIWindow {
 public:
  UIButton();
  ~UIButton() override;

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnMousePos(int x, int y) override;
  void OnMouseShape(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  // Shows and enables (true) or hides and disables (false) in one step.
  virtual void SetActive(bool on);

  void SetState(int state);
  // Null is ignored; "" clears the tooltip.
  void SetToolTip(const char* text);
  std::string GetCaption() const { return m_caption; }
  bool IsInside(int x, int y) const { return x >= 0 && x < m_w && y >= 0 && y < m_h; }
  bool HoldsCapture() const;

  std::string m_caption;
  std::string m_toolTip;
  uint8_t m_disabled = 0;
  uint8_t m_defaultFace = 0;
  int m_dataValue = 0;

 protected:
  // The release of the capture ending a press: state 0 outside, 1 inside;
  // true for a release inside (the click). The caller sends and then calls
  // EndPress.
  bool BeginRelease(int x, int y);
  void EndPress();
  // The tooltip balloon 20 pixels above the button.
  void ShowToolTip();
};

// A caption on a face of three pieces of "basic_interface\btn_<look>_*.bmp".
class UIBasicButton : public UIButton {
 public:
  UIBasicButton();
  ~UIBasicButton() override;
  void OnDraw() override;
  // Resizes to width x the current height and keeps the caption; false for a
  // null caption or one wider than width.
  bool SetText(int width, const char* caption);

  std::string m_basicCaption;
  uint8_t m_invalidateParent = 0;
};

class UINoneVisibleButton : public UIButton {
 public:
  ~UINoneVisibleButton() override;
  void OnDraw() override;
};

class UIColorButton : public UIButton {
 public:
  UIColorButton();
  ~UIColorButton() override;
  void OnDraw() override;

  int m_hoverRed = 0, m_hoverGreen = 0, m_hoverBlue = 0;
  int m_normalRed = 0, m_normalGreen = 0, m_normalBlue = 0;
};

// A face drawn from textures straight to the screen after the window pass
// (the surface stays at the colour key). No window creates one at present.
class UITextureButton : public UIButton {
 public:
  ~UITextureButton() override;
  void OnDraw() override {}
  void OnLBtnUp(int x, int y) override;
  void PostRender() override;
  // Stores the texture for state 0 (normal), 1 (over), 2 (pressed) or 3
  // (disabled) and grows the largest size; false outside service type 0.
  bool SetTextureName(const char* name, int state);
  // The texture name shown now; empty when the state has none.
  const std::string& GetShownTextureName() const;

  int m_maxTextureWidth = 0;
  int m_maxTextureHeight = 0;
  std::string m_textureNames[4];  // normal, mouse over, pressed, disabled
  uint8_t m_isToggle = 0;
  uint8_t m_isToggled = 0;
};

class UISkipButton : public UIButton {
 public:
  ~UISkipButton() override;
  void OnDraw() override;
};

// The caption drawn twice for the raised or sunken look of a state (0 out,
// 1 over, 2 press) or of a disabled button; shared with UIBmpTextButton.
void DrawButtonCaption(UIWindow& window, const std::string& caption, int state, bool disabled);
