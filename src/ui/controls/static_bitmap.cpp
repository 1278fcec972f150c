#include "ui/controls/static_bitmap.h"

#include "resource/bitmap_res.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"

// ---------------------------------------------------------------------------
// UIStaticBitmap

UIStaticBitmap::~UIStaticBitmap() = default;

void UIStaticBitmap::SetBitmap(const char* name) {
  m_bitmapName = name ? name : "";
  int w = 0, h = 0;
  if (GetUiBitmapSize(ResolveUiPathForService(m_bitmapName), &w, &h)) {
    m_w = w;
    m_h = h;
  }
}

void UIStaticBitmap::SetToolTip(const char* text) {
  if (text) m_toolTip = text;
}

void UIStaticBitmap::OnDraw() {
  if (m_bitmapName.empty()) return;
  if (m_state == 0) DrawUiBitmapAt(*this, 0, 0, ResolveUiPath(m_bitmapName), false);
  if (m_state == 1) ClearDC(kColorKey);
}

void UIStaticBitmap::OnMouseHover(int x, int y) {
  if (m_passHover && m_parent) m_parent->OnMouseHover(x, y);
  ShowToolTipAt(*this, 0, -20, m_toolTip);
}

void UIStaticBitmap::OnLBtnDown(int x, int y) { ForwardToParent(*this, UIForwardedEvent::LBtnDown, x, y); }
void UIStaticBitmap::OnLBtnDblClk(int x, int y) { ForwardToParent(*this, UIForwardedEvent::LBtnDblClk, x, y); }
void UIStaticBitmap::OnMouseMove(int x, int y) { ForwardToParent(*this, UIForwardedEvent::MouseMove, x, y); }
void UIStaticBitmap::OnMouseShape(int x, int y) { ForwardToParent(*this, UIForwardedEvent::MouseShape, x, y); }
void UIStaticBitmap::OnLBtnUp(int x, int y) { ForwardToParent(*this, UIForwardedEvent::LBtnUp, x, y); }
void UIStaticBitmap::OnRBtnDown(int x, int y) { ForwardToParent(*this, UIForwardedEvent::RBtnDown, x, y); }
void UIStaticBitmap::OnRBtnUp(int x, int y) { ForwardToParent(*this, UIForwardedEvent::RBtnUp, x, y); }
void UIStaticBitmap::OnWheel(int delta) {
  if (m_parent) m_parent->OnWheel(delta);
}

// ---------------------------------------------------------------------------
// UISlotBitmap

UISlotBitmap::UISlotBitmap(int slotIndex, int addButtonMode) : m_addButtonMode(addButtonMode), m_slotIndex(slotIndex) {}
UISlotBitmap::~UISlotBitmap() = default;

void UISlotBitmap::OnCreate(int width, int height) {
  if (m_addButtonMode != 1) return;
  static const char* const kFaces[] = {"btn_add_out.bmp", "btn_add_over.bmp", "btn_add_press.bmp"};
  auto* button = new UIBitmapButton();
  for (int state = 0; state < 3; ++state) {
    const std::string name = std::string(kUiFolder) + "select_character\\" + kFaces[state];
    button->SetBitmapName(ResolveUiPathForService(name).c_str(), state);  // a missing one leaves the state bare
  }
  button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
  button->Move(static_cast<int>((m_w - button->m_w) * 0.5), static_cast<int>((m_h - button->m_h) * 0.5));
  button->m_id = kSlotAddButtonId;
  AddChild(button);
  m_addButton = button;
}

void UISlotBitmap::OnLBtnDown(int x, int y) {
  if (!m_parent) return;
  m_parent->SendMsg(this, kMsgSlotSelect, m_slotIndex, 0, 0, 0);
  m_parent->SendMsg(this, kMsgButtonClick, m_id, 0, 0, 0);
}

void UISlotBitmap::OnLBtnDblClk(int x, int y) {
  if (m_parent) m_parent->SendMsg(this, kMsgButtonClick, kSlotOkId, 0, 0, 0);
}

void UISlotBitmap::OnRBtnDown(int x, int y) {
  if (!m_parent) return;
  m_parent->SendMsg(this, kMsgSlotSelect, m_slotIndex, 0, 0, 0);
  m_parent->SendMsg(this, kMsgButtonClick, m_id, kSlotRightClickCode, 0, 0);
}

intptr_t UISlotBitmap::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgSlotSelect) {
    m_state = static_cast<int>(a);
    Invalidate();
    return 0;
  }
  if (message == kMsgButtonClick) {
    if (a == kSlotAddButtonId && m_parent)
      m_parent->SendMsg(this, kMsgButtonClick, kSlotAddButtonId, m_slotIndex, 0, 0);
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a, b, c, d);
}

// ---------------------------------------------------------------------------
// UICaptchaImage

UICaptchaImage::UICaptchaImage() : m_picture(std::make_unique<CBitmapRes>()) {}

UICaptchaImage::~UICaptchaImage() { m_picture->Reset(); }

void UICaptchaImage::OnDraw() {
  if (!m_picture->GetData()) return;
  UIBitmapView view;
  view.width = m_picture->GetWidth();
  view.height = m_picture->GetHeight();
  view.pixels = m_picture->GetData();
  DrawBitmap(0, 0, &view, true);
}

void UICaptchaImage::OnMouseHover(int x, int y) { ShowToolTipAt(*this, 0, -20, m_toolTip); }
