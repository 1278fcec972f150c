#include "windows/npc/npc_windows.h"

#include <memory>

#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/npc/choose_warp_wnd.h"
#include "windows/npc/choose_wnd.h"
#include "windows/npc/item_choice_wnds.h"
#include "windows/npc/npc_edit_dialog_wnd.h"
#include "windows/npc/npc_text_edit_dialog_wnd.h"
#include "windows/npc/say_dialog_wnd.h"
#include "windows/npc/select_cart_wnd.h"
#include "windows/npc/slot_machine_wnds.h"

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

template <class Window>
void RegisterChoiceList(UIWindowMgr& mgr, int id, const char* layoutName,
                        UIOpenPolicy policy = UIOpenPolicy::ReturnOpen) {
  UIWindowClass cls = NpcClass<Window>(UIItemIdentifyWnd::kWidth, UIItemIdentifyWnd::kHeight, 200);
  if (layoutName)
    cls.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(layoutName, WindowLayoutRecord{}, false));
  cls.policy = policy;
  mgr.RegisterWindowClass(id, std::move(cls));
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

  // The item choice lists: 73 and 74 keep a saved place (none at first, so
  // the first opening resets it), 99 is made anew for every list.
  RegisterChoiceList<UIItemIdentifyWnd>(mgr, kWndItemIdentify, "ITEMIDENTIFYWNDINFO");
  RegisterChoiceList<UIItemCompositionWnd>(mgr, kWndItemComposition, "ITEMCOMPOSITIONWNDINFO");
  RegisterChoiceList<UIMakingArrowListWnd>(mgr, kWndMakingArrowList, nullptr);
  RegisterChoiceList<UIPetEggListWnd>(mgr, kWndPetEggList, nullptr);
  RegisterChoiceList<UISpellListWnd>(mgr, kWndSpellList, nullptr, UIOpenPolicy::RecreateWhenOpen);

  mgr.RegisterWindowClass(kWndSelectCart,
                          NpcClass<UISelectCartWnd>(UISelectCartWnd::kWidth, UISelectCartWnd::kRowHeight, 200));
  RegisterSlotMachineWindows(mgr);
}

void LinkItemIntoNpcTextInput(const CItemData* item) {
  if (auto* input = dynamic_cast<UINpcTextEditDialogWnd*>(WindowMgr().GetWindow(kWndNpcTextInput))) {
    input->InsertItemLink(item);
  }
}
