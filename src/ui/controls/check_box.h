#pragma once
// The two-state and option controls: UICheckBox (a box with a label that
// flips itself on a press and tells its parent), UIRadioBtn (a round option
// button with a label) and UIBmpRadioBtn (an option button drawn entirely
// from bitmaps). None of them takes the mouse capture: they act on the press.
// A radio button only reports the press (message 6); its owner keeps the
// group and sets each button's state with message 13.

#include <cstdint>
#include <string>

#include "ui/ui_window.h"

inline constexpr int kCheckBoxId = 190;
inline constexpr int kRadioBtnId = 192;

class UICheckBox : public UIWindow {
 public:
  UICheckBox();
  ~UICheckBox() override;

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnMouseShape(int x, int y) override;

  // Stores the two names, loads both bitmaps so they are cached, and the
  // label (null = empty).
  void SetBitmaps(const char* checkedName, const char* uncheckedName, const char* label);
  // Stores the names and takes the checked bitmap's size into m_w/m_h without
  // making a new surface (the creator calls Create with it when needed).
  void SetBitmapsAutoSize(const char* checkedName, const char* uncheckedName);
  // Width = label + bitmap of the current state + 3; nothing without a label.
  void FitWidthToLabel();
  // Ignored while disabled; tells the parent (message 6: id, state).
  void SetCheck(int state);
  void SetCheckNoNotify(int state);
  int GetCheck() const { return m_state; }
  void SetToolTip(const char* text);
  void SetHide(bool hide);

  int m_disabled = 0;
  std::string m_checkedName;
  std::string m_uncheckedName;
  std::string m_label;
  std::string m_toolTip;
  uint8_t m_hide = 0;
  uint32_t m_labelColour = 0;  // GDI order
  int m_labelFontHeight = 12;
  int m_groupId = -1;
  int m_grouped = 0;  // a grouped box also sends message 2 with its group id

 private:
  // The name for the state (resolved outside service type 0); empty for a
  // state other than 0 or 1.
  std::string BitmapNameFor(int state) const;
};

class UIRadioBtn : public UIWindow {
 public:
  UIRadioBtn();
  ~UIRadioBtn() override;

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  // 13 sets the state; every message returns 0 and goes no further.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;

  void SetText(const char* label);

  std::string m_label;
  int m_enabled = 1;
  int m_altLook = 0;  // checked state drawn with radiobtn_on1.bmp
  int m_value = 0;    // sent with message 6
  std::string m_toolTip;
  std::string m_customCheckedName;
  std::string m_customUncheckedName;
  int m_labelFontHeight = 12;
  uint32_t m_labelColour = 0;  // GDI order
};

class UIBmpRadioBtn : public UIWindow {
 public:
  UIBmpRadioBtn();
  ~UIBmpRadioBtn() override;

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;

  // kind 0 normal, 1 mouse over, 2 checked, 3 disabled. Grows the control to
  // the bitmap; false when the bitmap cannot be had.
  bool SetBitmapName(const char* name, int kind);

  std::string m_bitmapNames[4];
  uint8_t m_hover = 0;
  std::string m_toolTip;
  uint8_t m_disabled = 0;
};
