#include "windows/status/talk_windows.h"

#include <memory>

#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/whisper_wnd.h"
#include "windows/status/chat_room_setting_wnds.h"
#include "windows/status/chat_room_wnd.h"
#include "windows/status/menu_wnd.h"
#include "windows/status/prohibit_list_wnd.h"

namespace {

template <class Window>
UIWindowClass ClassAt(int width, int height, int designX, int designY) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Window>(); };
  cls.width = width;
  cls.height = height;
  cls.place = [designX, designY](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(designX);
    *y = ScaleToScreenHeight(designY);
  };
  return cls;
}

}  // namespace

void RegisterTalkWindows(UIWindowMgr& mgr) {
  mgr.RegisterWindowClass(kWndMenu, ClassAt<UIMenuWnd>(4, 4, 200, 300));
  UIWindowClass make = ClassAt<UIChatRoomMakeWnd>(UIChatRoomMakeWnd::kWidth, UIChatRoomMakeWnd::kHeight, 185, 300);
  make.onOpen = [](UIWindowMgr& m, UIWindow& window) {
    const auto* made = dynamic_cast<const UIChatRoomMakeWnd*>(&window);
    if (made && made->IsBarred()) {
      m.DeleteWindow(kWndChatRoomMake);
      return;
    }
    // The title takes the keyboard once the window is on the screen (a focus
    // set while it is being made is lost: it is not in the manager yet).
    if (made && made->m_titleEdit) m.SetFocus(made->m_titleEdit);
  };
  mgr.RegisterWindowClass(kWndChatRoomMake, std::move(make));
  mgr.RegisterWindowClass(kWndChatRoomChange, ClassAt<UIChatRoomChangeWnd>(UIChatRoomMakeWnd::kWidth,
                                                                           UIChatRoomMakeWnd::kHeight, 185, 300));
  UIWindowClass room = ClassAt<UIChatRoomWnd>(UIChatRoomWnd::kWidth, UIChatRoomWnd::kHeight, 140, 90);
  // The talk line takes the keyboard once the room is on the screen.
  room.onOpen = [](UIWindowMgr& m, UIWindow& window) {
    if (auto* made = dynamic_cast<UIChatRoomWnd*>(&window); made && made->m_input) m.SetFocus(made->m_input);
  };
  mgr.RegisterWindowClass(kWndChatRoom, std::move(room));
  UIWindowClass password = ClassAt<UIPasswordWnd>(UIPasswordWnd::kWidth, UIPasswordWnd::kHeight, 200, 200);
  // The field takes the keyboard once the box is on the screen.
  password.onOpen = [](UIWindowMgr& m, UIWindow& window) {
    if (auto* box = dynamic_cast<UIPasswordWnd*>(&window); box && box->m_countEdit) m.SetFocus(box->m_countEdit);
  };
  mgr.RegisterWindowClass(kWndRoomPassword, std::move(password));
  mgr.RegisterWindowClass(kWndProhibitList,
                          ClassAt<UIProhibitListWnd>(UIProhibitListWnd::kWidth, UIProhibitListWnd::kHeight, 100, 100));
  InstallWhisperWindows(mgr);
}
