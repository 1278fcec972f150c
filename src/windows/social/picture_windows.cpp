#include "windows/social/picture_windows.h"

#include <memory>

#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/social/clan_wnd.h"
#include "windows/social/illust_wnd.h"
#include "windows/social/note_wnd.h"
#include "windows/social/picture_window_ids.h"
#include "windows/window_class_of.h"

void RegisterPictureWindows(UIWindowMgr& mgr) {
  // The game mode sizes and places the picture after making it.
  UIWindowClass illust = ClassOf<UIIllustWnd>(UIIllustWnd::kWidth, UIIllustWnd::kHeight);
  illust.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(200);
    *y = ScaleToScreenHeight(120);
  };
  mgr.RegisterWindowClass(kWndIllust, std::move(illust));

  UIWindowClass clan = ClassOf<UIClanInfoManageWnd>(UIClanWnd::kWidth, UIClanWnd::kHeight);
  clan.x = 0;
  clan.y = 147;
  clan.layout = mgr.AddLayoutRecord(
      std::make_unique<UILayoutRecord>("CLANWNDINFO", WindowLayoutRecord{clan.x, clan.y, clan.width, clan.height}));
  clan.onClose = [](UIWindowMgr&, UIWindow& window) { window.StoreInfo(); };
  mgr.RegisterWindowClass(kWndClan, std::move(clan));

  // Made empty and unplaced: whoever opens it fills it and moves it.
  UIWindowClass menu = ClassOf<UITransMenuWnd>(UITransMenuWnd::kWidth, UITransMenuWnd::kHeight);
  menu.onOpen = [](UIWindowMgr& m, UIWindow& window) {
    window.SetShow(true);
    m.PutOnTop(&window);
  };
  mgr.RegisterWindowClass(kWndTransMenu, std::move(menu));

  UIWindowClass warps = ClassOf<UIShowWarpWnd>(UIShowWarpWnd::kWidth, UIShowWarpWnd::kHeight);
  warps.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(200);
    *y = ScaleToScreenHeight(300);
  };
  mgr.RegisterWindowClass(kWndShowWarp, std::move(warps));
}
