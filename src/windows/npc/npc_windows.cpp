#include "windows/npc/npc_windows.h"

#include <memory>

#include "ui/ui_ids.h"
#include "ui/window_class.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/npc/choose_warp_wnd.h"
#include "windows/npc/choose_wnd.h"
#include "windows/npc/npc_edit_dialog_wnd.h"
#include "windows/npc/npc_text_edit_dialog_wnd.h"
#include "windows/npc/say_dialog_wnd.h"

namespace {

// The NPC windows' first place on a 640 x 480 design: x 200, y as given.
template <class Window>
UIWindowClass NpcClass(int width, int height, int designY) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Window>(); };
  cls.width = width;
  cls.height = height;
  cls.place = [designY](int sw, int sh, int* x, int* y) {
    *x = 200 + (sw - 640) / 2;
    *y = designY * sh / 480;
  };
  return cls;
}

}  // namespace

void RegisterNpcWindows(UIWindowMgr& mgr) {
  UIWindowClass say = NpcClass<UISayDialogWnd>(UISayDialogWnd::kWidth, UISayDialogWnd::kHeight, 100);
  say.layout = mgr.AddLayoutRecord(
      std::make_unique<UILayoutRecord>("SAYDIALOGWNDINFO",
                                       WindowLayoutRecord{UISayDialogWnd::kDefaultX, UISayDialogWnd::kDefaultY,
                                                          UISayDialogWnd::kWidth, UISayDialogWnd::kHeight},
                                       true));
  mgr.RegisterWindowClass(kWndSayDialog, std::move(say));

  UIWindowClass choose = NpcClass<UIChooseWnd>(UIChooseWnd::kWidth, UIChooseWnd::kHeight, 300);
  choose.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(
      "CHOOSEWNDINFO",
      WindowLayoutRecord{UIChooseWnd::kDefaultX, UIChooseWnd::kDefaultY, UIChooseWnd::kWidth, UIChooseWnd::kHeight},
      true));
  mgr.RegisterWindowClass(kWndNpcMenu, std::move(choose));

  mgr.RegisterWindowClass(kWndChooseWarp,
                          NpcClass<UIChooseWarpWnd>(UIChooseWarpWnd::kWidth, UIChooseWarpWnd::kHeight, 300));
  // The inputs take the keyboard as soon as they stand in the manager.
  const auto focusField = [](UIWindowMgr&, UIWindow& window) { static_cast<UINpcEditDialogWnd&>(window).TakeFocus(); };
  UIWindowClass number = NpcClass<UINpcEditDialogWnd>(UINpcEditDialogWnd::kWidth, UINpcEditDialogWnd::kHeight, 200);
  number.onOpen = focusField;
  mgr.RegisterWindowClass(kWndNpcNumberInput, std::move(number));
  UIWindowClass text =
      NpcClass<UINpcTextEditDialogWnd>(UINpcTextEditDialogWnd::kWidth, UINpcTextEditDialogWnd::kHeight, 200);
  text.onOpen = focusField;
  mgr.RegisterWindowClass(kWndNpcTextInput, std::move(text));
}

void LinkItemIntoNpcTextInput(const CItemData* item) {
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  if (auto* input = mgr ? dynamic_cast<UINpcTextEditDialogWnd*>(mgr->GetWindow(kWndNpcTextInput)) : nullptr) {
    input->InsertItemLink(item);
  }
}
