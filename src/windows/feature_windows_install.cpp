#include "windows/feature_windows_install.h"

#include <memory>

#include "ui/controls/edit_ctrl_variants.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/charselect/change_name_wnd.h"
#include "windows/charselect/char_windows_host.h"
#include "windows/charselect/new_make_char_wnd.h"
#include "windows/charselect/new_select_char_wnd.h"
#include "windows/charselect/second_pwd_wnd.h"
#include "windows/charselect/sel_char_for_userver_wnd.h"
#include "windows/settings/snap_mgr.h"
#include "windows/social/normal_mb.h"
#include "windows/system/system_boxes.h"
#include "windows/windows_install.h"

namespace {

// The modal box's kinds map onto the generic box's: 0 and 1 one OK button.
int GenericKind(int kind) { return kind == kBoxKindOkAlt ? kBoxKindOk : kind; }

std::unique_ptr<UIWindow> MakeModalBox(const UIMessageBoxParams& params) {
  auto box = std::make_unique<UINormalMB>();
  SNormalMBParam setup;
  setup.text = params.text.c_str();
  setup.buttonKind = GenericKind(params.kind);
  setup.yesIsDefault = params.flag;
  setup.title = params.caption.c_str();
  setup.width = params.width;
  setup.height = params.height;
  box->Setup(setup);
  for (int id : {kBoxAnswerOk, kBoxAnswerCancel, kBoxAnswerYes, kBoxAnswerNo, kBoxAnswerNoButton}) {
    box->SetButtonAction(id, [id] { WindowMgr().SetModalResult(id); });
  }
  return box;
}

// The account-side windows of the character selection: the keypads, the
// unified-server choice and the rename window.
void RegisterAccountWindows(UIWindowMgr& mgr) {
  for (int id : {kWndSecondPasswordInput, kWndSecondPasswordEdit}) {
    UIWindowClass keypad;
    if (id == kWndSecondPasswordInput) {
      keypad.construct = [] { return std::make_unique<UISecondPasswordInputWnd>(); };
    } else {
      keypad.construct = [] { return std::make_unique<UISecondPasswordEditWnd>(); };
    }
    keypad.width = UISecondPasswordInputWnd::kWidth;
    keypad.height = UISecondPasswordInputWnd::kHeight;
    keypad.place = PlaceKeypadWindow;
    mgr.RegisterWindowClass(id, std::move(keypad));
  }

  UIWindowClass unified;
  unified.construct = [] { return std::make_unique<UISelCharForUServerWnd>(); };
  unified.size = [](int, int, int* w, int* h) {
    CharWindowsHost* host = GetCharWindowsHost();
    *w = UISelCharForUServerWnd::WidthFor(host ? host->CharCount() : 0);
    *h = UISelCharForUServerWnd::kHeight;
  };
  unified.place = [](int sw, int sh, int* x, int* y) {
    CharWindowsHost* host = GetCharWindowsHost();
    *x = (sw - UISelCharForUServerWnd::WidthFor(host ? host->CharCount() : 0)) / 2;
    *y = (sh - UISelCharForUServerWnd::kHeight) / 2;
  };
  mgr.RegisterWindowClass(kWndSelCharForUServer, std::move(unified));

  UIWindowClass rename;
  rename.construct = [] { return std::make_unique<UIChangeNameWnd>(); };
  rename.width = UIChangeNameWnd::kWidth;
  rename.height = UIChangeNameWnd::kHeight;
  rename.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(260);
    *y = CenterToScreenHeight(180);
  };
  // The name edit takes the keyboard once the window is in the manager's tree.
  rename.onOpen = [](UIWindowMgr& m, UIWindow& w) {
    if (auto* window = dynamic_cast<UIChangeNameWnd*>(&w)) m.SetFocus(window->GetEdit());
  };
  mgr.RegisterWindowClass(kWndChangeName, std::move(rename));
}

}  // namespace

void RegisterFeatureWindows(UIWindowMgr& mgr) {
  UIWindowClass wait;
  wait.construct = [] { return std::make_unique<UIWaitWnd>(); };
  wait.width = kSystemBoxWidth;
  wait.height = kSystemBoxHeight;
  wait.place = PlaceSystemBox;
  wait.policy = UIOpenPolicy::NewEachTime;
  mgr.RegisterWindowClass(kWndWait, std::move(wait));

  UIWindowClass notice;
  notice.construct = [] { return std::make_unique<UINoticeConfirmWnd>(); };
  notice.width = kSystemBoxWidth;
  notice.height = kSystemBoxHeight;
  notice.place = PlaceSystemBox;
  notice.policy = UIOpenPolicy::NewEachTime;
  mgr.RegisterWindowClass(kWndNoticeConfirm, std::move(notice));

  UIWindowClass list;
  list.construct = [] { return std::make_unique<UIToolTipWnd>(); };
  list.width = kListBoxWidth;
  list.height = kListBoxHeight;
  list.place = PlaceSystemBox;
  list.policy = UIOpenPolicy::NewEachTime;
  mgr.RegisterWindowClass(kWndListBox, std::move(list));

  UIWindowClass select;
  select.construct = [] { return std::make_unique<UINewSelectCharWnd>(); };
  select.width = UINewSelectCharWnd::kWidth;
  select.height = UINewSelectCharWnd::kHeight;
  select.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UINewSelectCharWnd::kWidth) / 2;
    *y = (sh - UINewSelectCharWnd::kHeight) / 2;
  };
  mgr.RegisterWindowClass(kWndNewSelectChar, std::move(select));

  UIWindowClass make;
  make.construct = [] { return std::make_unique<UINewMakeCharWnd>(); };
  make.width = UINewMakeCharWnd::kWidth;
  make.height = UINewMakeCharWnd::kHeight;
  make.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UINewMakeCharWnd::kWidth) / 2;
    *y = (sh - UINewMakeCharWnd::kHeight) / 2 - 70;
  };
  mgr.RegisterWindowClass(kWndNewMakeChar, std::move(make));

  RegisterAccountWindows(mgr);

  mgr.SetMessageBoxMaker(MakeModalBox);
  mgr.SetSnapGroup(&g_snapMgr);
}
