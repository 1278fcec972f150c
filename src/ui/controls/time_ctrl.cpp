#include "ui/controls/time_ctrl.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"

namespace {
constexpr int kFieldLimit = 60;
}  // namespace

void UIShowAndEditTimeCtrl::OnCreate(int width, int height) {
  for (const int x : {0, 38}) {
    auto* field = new UIEditCtrlVarId();
    field->UIWindow::Create(20, 18);
    field->SetBackColor(232, 232, 232);
    field->SetFrameColor(192, 192, 192);
    field->m_noFrame = 0;
    field->m_maxLength = 2;
    field->Move(x, 0);
    field->SetText("0");
    field->m_id = kTimeFieldId;
    AddChild(field);
    (x == 0 ? m_minuteField : m_secondField) = field;
  }
}

void UIShowAndEditTimeCtrl::Create() {
  Resize(70, 18);
  OnCreate(70, 18);
  OnCreate2(70, 18);
}

void UIShowAndEditTimeCtrl::OnDraw() {
  ClearDC(kColorKey);
  TextOut(22, 3, "m", 0, 0, 12, 0, false);
  TextOut(60, 3, "s", 0, 0, 12, 0, false);
}

intptr_t UIShowAndEditTimeCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick || a != kTimeFieldId) return 0;
  auto* field = sender == m_minuteField || sender == m_secondField ? static_cast<UIEditCtrlVarId*>(sender) : nullptr;
  if (!field) return 0;
  const int value = std::min(std::atoi(field->GetText()), kFieldLimit);
  field->SetText(std::to_string(value).c_str());
  return 0;
}

void UIShowAndEditTimeCtrl::SetMinute(int m) {
  m_minute = m;
  if (m_minuteField) m_minuteField->SetText(std::to_string(m).c_str());
}

void UIShowAndEditTimeCtrl::SetSecond(int s) {
  m_second = s;
  if (m_secondField) m_secondField->SetText(std::to_string(s).c_str());
}
