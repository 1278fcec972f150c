#include "ui/controls/resizer.h"

#include "app/mode.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"

namespace {
constexpr int kCursorArrow = 0;
constexpr int kCursorHand = 2;
constexpr int kStripHeight = 2;
}  // namespace

UIResizer::~UIResizer() = default;

bool UIResizer::HoldsCapture() const { return WindowMgr().GetCapture() == this; }

void UIResizer::SetBitmap(const char* name) {
  m_bitmapName = name ? name : "";
  int w = 0, h = 0;
  if (GetUiBitmapSize(ResolveUiPathForService(m_bitmapName), &w, &h)) {
    m_w = w;
    m_h = h;
  }
}

void UIResizer::SetColors(uint32_t strip, uint32_t background) {
  Invalidate();
  m_stripColour = strip;
  m_bgColour = background;
}

void UIResizer::OnDraw() {
  if (!m_bitmapName.empty()) {
    DrawUiBitmapAt(*this, 0, 0, ResolveUiPath(m_bitmapName), false);
    return;
  }
  ClearDC(m_bgColour);
  FillRect(0, 0, m_w, kStripHeight, m_stripColour);
}

void UIResizer::OnLBtnDown(int x, int y) {
  WindowMgr().SetCapture(this);
  LocalToScreen(&x, &y);
  m_startX = x;
  m_startY = y;
  if (m_parent) {
    m_parentW = m_parent->m_w;
    m_parentH = m_parent->m_h;
  }
}

void UIResizer::OnMouseMove(int x, int y) {
  if (!HoldsCapture()) return;
  LocalToScreen(&x, &y);
  const int dx = x - m_startX;
  const int dy = y - m_startY;
  int w = m_parentW, h = m_parentH;
  switch (m_resizeType) {
    case 0:
      w -= dx;
      break;
    case 1:
      w += dx;
      break;
    case 2:
      h -= dy;
      break;
    case 3:
      h += dy;
      break;
    case 4:
      w -= dx;
      h -= dy;
      break;
    case 5:
      w += dx;
      h -= dy;
      break;
    case 6:
      w -= dx;
      h += dy;
      break;
    case 7:
      w += dx;
      h += dy;
      break;
    default:
      break;
  }
  if (m_parent) m_parent->SendMsg(this, kMsgResize, m_resizeType, w, h, 0);
}

void UIResizer::OnLBtnUp(int x, int y) {
  if (!HoldsCapture()) return;
  if (m_parent) m_parent->ClampPos();
  WindowMgr().ReleaseCapture();
}

void UIResizer::OnMouseShape(int x, int y) {
  CMode* mode = GetCurrentUIMode();
  if (!mode) return;
  const bool onGrip = x >= 0 && x < m_w && y >= 0 && y < m_h;
  if (HoldsCapture() || onGrip) {
    mode->SetCursor(kCursorHand);
  } else {
    mode->SetCursor(kCursorArrow);
  }
}
