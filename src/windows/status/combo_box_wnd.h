#pragma once
// The open list of a drop-down as a top-level window, so that it is drawn
// above every window and not clipped by the one that opened it:
// UIComboBoxWnd (window 26) holds a text list, UIComboBoxIDWnd (window 260)
// a list of entries with ids. The opener fills the list through window
// messages (31 add, 40 select, 83 the window told of choices ...), sizes and
// places the window and names itself owner; the list's choice (message 39)
// then reaches the owner with this window as sender. Every other message,
// and a choice while there is no owner, goes to the list. Main thread only.

#include <cstdint>

#include "ui/controls/combo_box.h"
#include "ui/frame_wnd.h"

template <class List>
class UIComboListWnd : public UIFrameWnd, public UIComboBoxOwnerSink {
 public:
  void OnCreate(int width, int height) override;
  void Resize(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // Null keeps the owner named before.
  void SetOwner(UIWindow* owner) override;

  List* m_list = nullptr;

 private:
  UIWindow* m_owner = nullptr;  // not owned; checked alive before each use
};

class UIComboBoxWnd : public UIComboListWnd<UIComboBox> {};
class UIComboBoxIDWnd : public UIComboListWnd<UIComboBoxID> {};
