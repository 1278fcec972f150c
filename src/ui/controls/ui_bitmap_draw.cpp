#include "ui/controls/ui_bitmap_draw.h"

#include "app/globals.h"
#include "app/mode.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_surface.h"
#include "ui/ui_window.h"

bool DrawUiBitmapAt(UIWindow& window, int x, int y, const std::string& name, bool colourKey) {
  UIBitmapView bitmap;
  if (!GetUiBitmap(name, &bitmap)) return false;
  window.DrawBitmap(x, y, &bitmap, colourKey);
  return true;
}

bool GetUiBitmapSize(const std::string& name, int* width, int* height) {
  UIBitmapView bitmap;
  const bool found = GetUiBitmap(name, &bitmap);
  *width = found ? bitmap.width : 0;
  *height = found ? bitmap.height : 0;
  return found;
}

void ShowToolTipAt(UIWindow& window, int x, int y, std::string_view text) {
  if (text.empty()) return;
  window.LocalToScreen(&x, &y);
  if (CMode* mode = GetCurrentUIMode()) mode->ShowBalloonText(std::string(text), x, y, 0xFFFFFFFF, 0);
}

std::string ResolveUiPathForService(std::string_view name) {
  return g_serviceType != 0 ? ResolveUiPath(name) : std::string(name);
}

void ForwardToParent(UIWindow& window, UIForwardedEvent event, int x, int y) {
  UIWindow* parent = window.m_parent;
  if (!parent) return;
  x += window.m_x;
  y += window.m_y;
  switch (event) {
    case UIForwardedEvent::LBtnDown:
      parent->OnLBtnDown(x, y);
      break;
    case UIForwardedEvent::LBtnDblClk:
      parent->OnLBtnDblClk(x, y);
      break;
    case UIForwardedEvent::MouseMove:
      parent->OnMouseMove(x, y);
      break;
    case UIForwardedEvent::MouseShape:
      parent->OnMouseShape(x, y);
      break;
    case UIForwardedEvent::LBtnUp:
      parent->OnLBtnUp(x, y);
      break;
    case UIForwardedEvent::RBtnDown:
      parent->OnRBtnDown(x, y);
      break;
    case UIForwardedEvent::RBtnUp:
      parent->OnRBtnUp(x, y);
      break;
  }
}
