#include "windows/items/crafting_windows.h"

#include <memory>

#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/make_target_wnds.h"
#include "windows/items/refining_wnd.h"

namespace {

constexpr int kCloseFrameButton = 178;
constexpr int kMsgMailClosed = 2991;
constexpr int kMsgBankClosed = 3013;

template <class Window>
UIWindowClass SelectionClass(int width, int height) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Window>(); };
  cls.width = width;
  cls.height = height;
  cls.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(185);
    *y = ScaleToScreenHeight(300) - 60;
  };
  return cls;
}

// The refining window comes with the inventory right beside it, bottoms
// aligned; the mail and bank windows, which also take items, give way.
void OpenBesideRefining(UIWindowMgr& mgr, UIWindow& refining) {
  if (UIWindow* inventory = mgr.MakeWindow(kWndItem))
    inventory->Move(refining.m_x + UIRefiningWnd::kWidth, refining.m_y + UIRefiningWnd::kHeight - inventory->m_h);
  if (UIWindow* inbox = mgr.GetWindow(kWndMailInbox)) {
    inbox->SendMsg(nullptr, kMsgButtonClick, kCloseFrameButton);
    mgr.DeleteWindow(kWndMailCompose);
    mgr.DeleteWindow(kWndMailRead);
    ShowChatLine(GetMsgStr(kMsgMailClosed), kChatRed);
  }
  if (mgr.GetWindow(kWndAccountValues)) {
    mgr.DeleteWindow(kWndAccountValues);
    ShowChatLine(GetMsgStr(kMsgBankClosed), kChatRed);
  }
}

}  // namespace

void RegisterCraftingWindows(UIWindowMgr& mgr) {
  mgr.RegisterWindowClass(
      kWndMakeItemList, SelectionClass<UIMakeTargetListWnd>(UIItemSelectListWnd::kWidth, UIItemSelectListWnd::kHeight));
  mgr.RegisterWindowClass(kWndMakeTargetProcess, SelectionClass<UIMakeTargetProcessWnd>(
                                                     UIMakeTargetProcessWnd::kWidth, UIMakeTargetProcessWnd::kHeight));
  mgr.RegisterWindowClass(kWndMakeTargetResult, SelectionClass<UIMakeTargetResultWnd>(UIMakeTargetResultWnd::kWidth,
                                                                                      UIMakeTargetResultWnd::kHeight));
  mgr.RegisterWindowClass(kWndRepairList,
                          SelectionClass<UIItemRepairWnd>(UIItemSelectListWnd::kWidth, UIItemSelectListWnd::kHeight));
  mgr.RegisterWindowClass(kWndRefineList,
                          SelectionClass<UIWeaponRefineWnd>(UIItemSelectListWnd::kWidth, UIItemSelectListWnd::kHeight));

  UIWindowClass refining;
  refining.construct = [] { return std::make_unique<UIRefiningWnd>(); };
  refining.width = UIRefiningWnd::kWidth;
  refining.height = UIRefiningWnd::kHeight;
  refining.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UIRefiningWnd::kWidth) / 2;
    *y = (sh - UIRefiningWnd::kHeight) / 2;
  };
  refining.onOpen = OpenBesideRefining;
  mgr.RegisterWindowClass(kWndRefining, std::move(refining));
}
