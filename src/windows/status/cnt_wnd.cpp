#include "windows/status/cnt_wnd.h"

#include <cctype>
#include <string>

#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kDesignX = 200, kDesignY = 200;

}  // namespace

int UICntWnd::ParseCount(std::string_view text) {
  int value = 0, digits = 0;
  for (const char ch : text) {
    if (!std::isdigit(static_cast<unsigned char>(ch)) || digits == kMaxDigits) break;
    value = value * 10 + (ch - '0');
    ++digits;
  }
  return digits == 0 ? -1 : value;
}

void MakeCountBoxControls(UIFrameWnd& box, UIEditCtrl** field, UIStaticText** label) {
  auto* edit = new UIEditCtrl();
  edit->Create(80, 16);
  edit->Move(15, 22);
  edit->SetMaxLength(UICntWnd::kMaxDigits);
  edit->SetBackColor(232, 232, 232);
  box.AddChild(edit);

  auto* text = new UIStaticText();
  text->Create(box.m_w - 30, 15);
  text->Move(15, 6);
  box.AddChild(text);

  MakeBitmapButton(box, UICntWnd::kOkId, box.m_w - 55, box.m_h - 32, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"),
                   UiPath("btn_ok_b.bmp"));
  box.m_defPushId = UICntWnd::kOkId;
  *field = edit;
  *label = text;
}

void UICntWnd::OnCreate(int width, int height) {
  MakeCountBoxControls(*this, &m_countEdit, &m_label);
  SetFocusWnd(m_countEdit);
}

void UICntWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawSysBoxBorder(*this, 0, 0, 0, 0);
}

void UICntWnd::Confirm() {
  // A second OK before the box is gone sends nothing more.
  if (m_sent || !m_countEdit) return;
  const int count = ParseCount(m_countEdit->GetText());
  if (count < 0) return;
  m_sent = true;
  SendGameModeRequest(m_request, count);
  PostDeleteWnd(this);
}

intptr_t UICntWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgSetRequest:
      m_request = static_cast<int>(a);
      return 0;
    case kMsgSetLabel:
      if (a && m_label) {
        m_label->SetText(reinterpret_cast<const char*>(a), 0);
        Invalidate();
      }
      return 0;
    case kMsgSetStart:
      if (m_countEdit) {
        m_countEdit->SetText(std::to_string(a).c_str());
        m_countEdit->SelectAll();
      }
      return 0;
    case kMsgButtonClick:
      if (a == kOkId) {
        Confirm();
        return 0;
      }
      break;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

UICntWnd* OpenCountWnd(int request, const std::string& label, int start) {
  auto* box = new UICntWnd();
  box->Create(UICntWnd::kWidth, UICntWnd::kHeight);
  box->Move(CenterToScreenWidth(kDesignX), ScaleToScreenHeight(kDesignY));
  AddWnd(box);
  box->SendMsg(nullptr, UICntWnd::kMsgSetRequest, request);
  box->SendMsg(nullptr, UICntWnd::kMsgSetLabel, reinterpret_cast<intptr_t>(label.c_str()));
  box->SendMsg(nullptr, UICntWnd::kMsgSetStart, start);
  return box;
}
