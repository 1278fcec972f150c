#pragma once
// Pictures: UIStaticBitmap (a named interface bitmap; clicks go on to the
// parent as with labels), UISlotBitmap (a picture that is a numbered,
// clickable slot with an optional "add" button in its middle: the character
// select and make windows) and UICaptchaImage (a picture held in memory).

#include <cstdint>
#include <memory>
#include <string>

#include "ui/ui_window.h"

class CBitmapRes;
class UIBitmapButton;

inline constexpr int kSlotAddButtonId = 180;
inline constexpr int kSlotOkId = 161;
inline constexpr int kSlotRightClickCode = 203;

class UIStaticBitmap : public UIWindow {
 public:
  ~UIStaticBitmap() override;

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnMouseShape(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;

  // Stores the name and takes the bitmap's size into m_w/m_h (the owner then
  // calls Create with it). A bitmap that cannot be had leaves the size as it is.
  void SetBitmap(const char* name);
  void SetToolTip(const char* text);

  std::string m_bitmapName;
  std::string m_toolTip;
  int m_passHover = 0;  // hovering is reported to the parent too
  // m_state: 0 the bitmap, 1 blank, anything else leaves the surface alone.
};

class UISlotBitmap : public UIStaticBitmap {
 public:
  explicit UISlotBitmap(int slotIndex, int addButtonMode = 0);
  ~UISlotBitmap() override;

  void OnCreate(int width, int height) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;

  int m_addButtonMode = 0;                // 1: an add button in the middle
  UIBitmapButton* m_addButton = nullptr;  // a child; null when not made
  int m_slotIndex = 0;
};

class UICaptchaImage : public UIWindow {
 public:
  UICaptchaImage();
  ~UICaptchaImage() override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;

  std::unique_ptr<CBitmapRes> m_picture;  // filled by the owner (LoadBMP)
  std::string m_toolTip;
};
