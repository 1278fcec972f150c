#pragma once
// UIShowAndEditTimeCtrl: a duration as two small number fields, minutes "m"
// and seconds "s". A field's value is normalised (0 to 60) when the player
// presses Enter in it or leaves it; the control swallows every message, so
// nothing reaches its parent.

#include "ui/ui_window.h"

class UIEditCtrlVarId;

inline constexpr int kTimeFieldId = 161;

class UIShowAndEditTimeCtrl : public UIWindow {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // 70 x 18, with the two fields.
  void Create();
  void SetMinute(int m);
  void SetSecond(int s);

  UIEditCtrlVarId* m_minuteField = nullptr;  // children
  UIEditCtrlVarId* m_secondField = nullptr;
  int m_minute = 0;
  int m_second = 0;
};
