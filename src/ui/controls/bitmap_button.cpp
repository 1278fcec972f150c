#include "ui/controls/bitmap_button.h"

#include <algorithm>

#include "app/globals.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {
const std::string kNoName;
}  // namespace

UIBitmapButton::UIBitmapButton() = default;
UIBitmapButton::~UIBitmapButton() = default;

bool UIBitmapButton::SetBitmapName(const char* name, int state) {
  if (!name) return false;
  const std::string lookedUp = g_serviceType == 0 ? std::string(name) : ResolveUiPath(name);
  UIBitmapView bitmap;
  if (!GetUiBitmap(lookedUp, &bitmap)) return false;
  m_bitmapWidth = std::max(m_bitmapWidth, bitmap.width);
  m_bitmapHeight = std::max(m_bitmapHeight, bitmap.height);
  switch (state) {
    case 0:
      m_normalName = name;
      break;
    case 1:
      m_overName = name;
      break;
    case 2:
      m_pressedName = name;
      break;
    case 3:
      m_disabledName = name;
      break;
    default:
      break;
  }
  return true;
}

const std::string& UIBitmapButton::FaceName() const {
  if (m_disabled && !m_disabledName.empty()) return m_disabledName;
  switch (m_state) {
    case 0:
      return m_normalName;
    case 1:
      return m_overName;
    case 2:
      return m_pressedName;
    default:
      return kNoName;  // a window's own marker state names no face
  }
}

void UIBitmapButton::DrawFace(const std::string& name) {
  UIBitmapView bitmap;
  if (!name.empty() && GetUiBitmap(ResolveUiPath(name), &bitmap)) DrawBitmap(0, 0, &bitmap, false);
}

void UIBitmapButton::OnDraw() {
  // No clear: the faces have the button's size and carry their own colour key.
  DrawFace(FaceName());
  if (m_invalidateParent && m_parent) m_parent->Invalidate();
}

UIBmpTextButton::~UIBmpTextButton() = default;

void UIBmpTextButton::OnDraw() {
  ClearDC(kColorKey);
  if (m_disabled == 1) {
    DrawFace(m_disabledName);
    DrawButtonCaption(*this, m_bmpCaption, m_state, true);
  } else if (m_state >= 0 && m_state <= 2) {
    DrawFace(FaceName());
    DrawButtonCaption(*this, m_bmpCaption, m_state, false);
  }
  if (m_invalidateParent == 1 && m_parent) m_parent->Invalidate();
}

UIBitmapButton2::~UIBitmapButton2() = default;

void UIBitmapButton2::Release(int x, int y, int message) {
  if (m_disabled || !HoldsCapture()) return;
  if (BeginRelease(x, y) && m_parent) m_parent->SendMsg(this, message, m_id, 0, 0, 0);
  EndPress();
}

void UIBitmapButton2::OnLBtnUp(int x, int y) { Release(x, y, kMsgBitmapButton2Click); }
void UIBitmapButton2::OnRBtnUp(int x, int y) { Release(x, y, kMsgBitmapButton2Right); }

void UIBitmapButton2::OnRBtnDown(int x, int y) {
  if (m_disabled) return;
  if (m_parent) m_parent->SendMsg(this, kMsgBitmapButton2Right, m_id, 0, 0, 0);
  Invalidate();
}

void UIBitmapButton2::OnDrop(int x, int y, const DragState* drag) {
  if (WindowMgr().GetWindow(kWndTrade)) {
    CancelDrag();
    return;
  }
  if (m_parent) m_parent->OnDrop(x, y, drag);
}
