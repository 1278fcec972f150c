#include "windows/status/combo_box_wnd.h"

#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"

template <class List>
void UIComboListWnd<List>::OnCreate(int width, int height) {
  m_list = new List();
  m_list->Create(0, 0, width, height, 1);
  AddChild(m_list);
}

template <class List>
void UIComboListWnd<List>::Resize(int width, int height) {
  UIFrameWnd::Resize(width, height);
  if (!m_list) return;
  m_list->Resize(width, height);
  m_list->UpdateScrollBars();
  m_list->Invalidate();
}

template <class List>
void UIComboListWnd<List>::OnDraw() {
  ClearDC(kColorKey);  // only the list shows
}

template <class List>
void UIComboListWnd<List>::SetOwner(UIWindow* owner) {
  if (owner) m_owner = owner;
}

template <class List>
intptr_t UIComboListWnd<List>::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  // An owner that went away meanwhile is dropped rather than reached.
  if (m_owner && !IsWndAlive(m_owner)) m_owner = nullptr;
  if (message == kMsgComboChoice && m_owner) return m_owner->SendMsg(this, message, a, b, c, d);
  return m_list ? m_list->SendMsg(sender, message, a, b, c, d) : 0;
}

template class UIComboListWnd<UIComboBox>;
template class UIComboListWnd<UIComboBoxID>;
